# The clip interface stamp: the headers whose types cross between the program and the clip
# module, and the compiler that laid them out. A module built from other versions of them is
# refused. Targets that write or read the stamp link brindock_clip_interface, which brings it
# as BRINDOCK_CLIP_INTERFACE.
include_guard(GLOBAL)
set(_interface_headers
  ${PROJECT_SOURCE_DIR}/src/platform/clips/clip_source.h
  ${PROJECT_SOURCE_DIR}/src/platform/pictures/surface.h
  ${PROJECT_SOURCE_DIR}/src/platform/pictures/geometry.h)
set(_interface "${PROJECT_VERSION} ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")
foreach(_header ${_interface_headers})
  file(SHA256 ${_header} _hash)
  string(SUBSTRING ${_hash} 0 16 _hash)
  string(APPEND _interface " ${_hash}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_interface_headers})
add_library(brindock_clip_interface INTERFACE)
target_compile_definitions(brindock_clip_interface INTERFACE
  "BRINDOCK_CLIP_INTERFACE=\"brindock-clip ${_interface}\"")
