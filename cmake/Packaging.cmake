# Installing and packaging. `cmake --install build --prefix DIR` puts the programs in DIR/bin, the
# clip module in DIR/lib/brindock (the programs find it from their own folder, so any prefix
# works), the sample store in DIR/share/brindock/sample-store, and the manual pages, desktop
# entry, icons, metainfo and the README in their usual places under DIR/share. The Debian
# packages are built from debian/ by dpkg-buildpackage (scripts/build-deb.sh), which compresses
# the manual pages and adds the copyright file and the changelog.
include(GNUInstallDirs)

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

# The sample store, without the program built beside it and without its GAME folder: the store
# writes its selections only where that folder exists, and the installed copy is not the
# player's. brindock-sample copies the store to the user's data folder on its first run, makes
# the GAME folder there and plays it.
install(DIRECTORY ${SAMPLE_STORE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brindock/sample-store
        PATTERN brindock EXCLUDE PATTERN brindock_media.so EXCLUDE PATTERN .storegen-stamp EXCLUDE
        REGEX "/sample-store/GAME(/.*)?$" EXCLUDE)
configure_file(${CMAKE_SOURCE_DIR}/scripts/brindock-sample ${CMAKE_BINARY_DIR}/brindock-sample @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/brindock-sample DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages, with the version and the launch keyword filled in, and the README.
set(VERSION ${PROJECT_VERSION})
set(KEYWORD ${BRINDOCK_LAUNCH_KEYWORD})
set(_pkg ${CMAKE_BINARY_DIR}/packaging)
file(GLOB _man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/*.1)
foreach(_page ${_man_pages})
  get_filename_component(_name ${_page} NAME)
  configure_file(${_page} ${_pkg}/${_name} @ONLY)
  install(FILES ${_pkg}/${_name} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What differs from the original, which the README links.
install(FILES ${CMAKE_SOURCE_DIR}/docs/DIFFERENCES.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The sample store on the desktop: its entry, the store's icon and its AppStream metainfo.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.brindock.Sample.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.brindock.Sample.metainfo.xml
  ${_pkg}/org.brindock.Sample.metainfo.xml @ONLY)
install(FILES ${_pkg}/org.brindock.Sample.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
