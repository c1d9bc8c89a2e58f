# Installing and packaging. `cmake --install build --prefix DIR` puts the programs in DIR/bin, the
# clip module in DIR/lib/brindock (the programs find it from their own folder, so any prefix
# works), the sample store in DIR/share/brindock/sample-store, and the manual pages, desktop
# entry, icons, metainfo and documents in their usual places under DIR/share.
# `cmake --build build --target deb` makes the Debian package and its debug-symbols package
# (scripts/build-deb.sh).
include(GNUInstallDirs)

# Who maintains the Debian package, as "Name <address>".
set(BRINDOCK_MAINTAINER "Brindock developers <brindock@example.org>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")
if(NOT BRINDOCK_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ .]+>$")
  message(FATAL_ERROR "BRINDOCK_MAINTAINER must read 'Name <user@host.domain>', not "
                      "'${BRINDOCK_MAINTAINER}'")
endif()
if(BRINDOCK_MAINTAINER MATCHES "@localhost[>.]")
  message(FATAL_ERROR "BRINDOCK_MAINTAINER needs an address that can be written to, not "
                      "'${BRINDOCK_MAINTAINER}'")
endif()

foreach(program brindock brindock-storegen brindock-check brindock-shots brindock-replay)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# The clip decoder module, loaded by the program with its first clip from ../lib/brindock/
# beside its own folder: a private folder, not the linker's (no ldconfig).
install(TARGETS brindock_media LIBRARY DESTINATION lib/brindock)
if(BRINDOCK_FFMPEG STREQUAL "bundled")
  # The module then carries FFmpeg's libraries (LGPL 2.1 or later).
  install(FILES ${BRINDOCK_FFMPEG_PREFIX}/COPYING.LGPLv2.1
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brindock RENAME FFmpeg-COPYING.LGPLv2.1)
endif()

# The sample store (without the program built beside it and without saved selections) and
# brindock-sample, which copies it to the user's data folder on its first run and plays it.
install(DIRECTORY ${SAMPLE_STORE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brindock/sample-store
        PATTERN brindock EXCLUDE PATTERN brindock_media.so EXCLUDE PATTERN .storegen-stamp EXCLUDE REGEX "/GAME/[^/]+$" EXCLUDE)
configure_file(${CMAKE_SOURCE_DIR}/scripts/brindock-sample ${CMAKE_BINARY_DIR}/brindock-sample @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/brindock-sample DESTINATION ${CMAKE_INSTALL_BINDIR})

# Documents, manual pages (compressed, as installed manual pages are), the changelog.
set(VERSION ${PROJECT_VERSION})
set(KEYWORD ${BRINDOCK_LAUNCH_KEYWORD})
set(MAINTAINER ${BRINDOCK_MAINTAINER})
set(_pkg ${CMAKE_BINARY_DIR}/packaging)
set(_compressed)
file(GLOB _man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/*.1)
foreach(_page ${_man_pages} ${CMAKE_SOURCE_DIR}/packaging/changelog)
  get_filename_component(_name ${_page} NAME)
  configure_file(${_page} ${_pkg}/${_name} @ONLY)
  add_custom_command(OUTPUT ${_pkg}/${_name}.gz
    COMMAND gzip -9nfk ${_name}
    WORKING_DIRECTORY ${_pkg} DEPENDS ${_pkg}/${_name} VERBATIM)
  list(APPEND _compressed ${_pkg}/${_name}.gz)
  if(_name MATCHES "\\.1$")
    install(FILES ${_pkg}/${_name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
add_custom_target(compressed-docs ALL DEPENDS ${_compressed})
install(FILES ${_pkg}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brindock)

# The sample store on the desktop: its entry, the store's icon and its AppStream metainfo.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.brindock.Sample.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.brindock.Sample.metainfo.xml
  ${_pkg}/org.brindock.Sample.metainfo.xml @ONLY)
install(FILES ${_pkg}/org.brindock.Sample.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# What scripts/build-deb.sh needs to know from this configuration.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE _arch
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
file(WRITE ${_pkg}/deb.env
  "PACKAGE=brindock\nVERSION='${PROJECT_VERSION}'\nARCH='${_arch}'\nMAINTAINER='${BRINDOCK_MAINTAINER}'\n"
  "FFMPEG='${BRINDOCK_FFMPEG}'\nSOURCE='${CMAKE_SOURCE_DIR}'\n")
add_custom_target(deb
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build-deb.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/deb
  USES_TERMINAL VERBATIM)
