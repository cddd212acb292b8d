# SPDX-License-Identifier: GPL-2.0-or-later
# What `make install` puts where, and the Debian package `make package` makes
# of it: both programs, their manual pages, desktop entries and icons.

include(GNUInstallDirs)

set(RING_PROGRAMS ringview ringdrift)

# Games go to PREFIX/games, as Debian keeps them.
set(RING_BINDIR games)
install(TARGETS ${RING_PROGRAMS} RUNTIME DESTINATION ${RING_BINDIR})

# ringdrift as a screen saver: in XScreenSaver's folder of hacks (a link),
# with the description its settings dialog reads, and as a MATE theme, whose
# paths name the prefix chosen at install time.
install(FILES ${PROJECT_SOURCE_DIR}/data/xscreensaver/ringdrift.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(CODE "
  set(hacks \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${hacks}\")
  file(CREATE_LINK ../../${RING_BINDIR}/ringdrift \"\$ENV{DESTDIR}\${hacks}/ringdrift\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${hacks}/ringdrift\")
  set(RING_FULL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${RING_BINDIR}\")
  configure_file(${PROJECT_SOURCE_DIR}/data/screensavers/ringdrift.desktop.in
                 ${PROJECT_BINARY_DIR}/screensavers/ringdrift.desktop @ONLY)
  file(INSTALL ${PROJECT_BINARY_DIR}/screensavers/ringdrift.desktop
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/screensavers\")")

foreach(program ${RING_PROGRAMS})
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${PROJECT_SOURCE_DIR}/data/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 48x48 128x128 256x256)
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}/${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
  endforeach()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ringview)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ringview maintainers <maintainers@users.noreply.c-seed-34998479.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ring and band pictures of the DOS era: an explorer and a screen saver")
set(CPACK_PACKAGE_DESCRIPTION
    "Two full-screen programs that colour every pixel by the sum or difference\n\
of the squares or cubes of its distances from the centre, on an emulated\n\
indexed-colour VGA screen. ringview explores the pictures from the keyboard;\n\
ringdrift advances its zoom by itself and serves as a screen saver. Both also\n\
run headless, driven by a key script, and write PNG shots.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps works out the Depends line from the binaries' libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
