# Installing and packaging: the store program, the sample-store generator, the store
# validator and the contact-sheet maker go to bin/, the README to share/doc/brindock.
# `cpack -G DEB` builds the Debian package, whose dependencies are worked out from the
# libraries the programs link.
include(GNUInstallDirs)

foreach(program brindock brindock-storegen brindock-check brindock-shots brindock-replay)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# The clip decoder module, loaded by the program with its first clip.
if(TARGET brindock_media)
  install(TARGETS brindock_media LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/brindock)
  target_compile_definitions(brindock_platform_files PRIVATE
    BRINDOCK_MEDIA_INSTALLED="${CMAKE_INSTALL_FULL_LIBDIR}/brindock/brindock_media.so")
  # The module carries FFmpeg's libraries (LGPL 2.1 or later) when it is built with its own.
  if(BRINDOCK_FFMPEG STREQUAL "bundled")
    install(FILES ${BRINDOCK_FFMPEG_PREFIX}/COPYING.LGPLv2.1
      DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brindock RENAME FFmpeg-COPYING.LGPLv2.1)
  endif()
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brindock)

# The sample store (without the program built beside it and without saved selections) and
# brindock-sample, which copies it to the user's data folder on its first run and plays it.
install(DIRECTORY ${SAMPLE_STORE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brindock/sample-store
        PATTERN brindock EXCLUDE PATTERN brindock_media.so EXCLUDE PATTERN .storegen-stamp EXCLUDE REGEX "/GAME/[^/]+$" EXCLUDE)
configure_file(${CMAKE_SOURCE_DIR}/scripts/brindock-sample ${CMAKE_BINARY_DIR}/brindock-sample @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/brindock-sample DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_PACKAGE_NAME brindock)
set(CPACK_PACKAGE_VENDOR "Brindock")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Equipment store of a sports game, native on Linux, with its store-data tools")
set(CPACK_PACKAGE_CONTACT "Brindock developers <brindock@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_NAME brindock)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the store asks for by name, and those the sample-store generator draws with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation, fonts-dejavu-core")
include(CPack)
