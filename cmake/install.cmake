# SPDX-License-Identifier: GPL-2.0-or-later
# What `make install` puts where, and the Debian package `make package` makes
# of it: both programs, their manual pages, desktop entries and icons, the
# screen-saver files, the changelog and the copyright file.

include(GNUInstallDirs)

set(RING_PROGRAMS ringview ringdrift)

# Games go to PREFIX/games, as Debian keeps them.
set(RING_BINDIR games)
install(TARGETS ${RING_PROGRAMS} RUNTIME DESTINATION ${RING_BINDIR})

# What starts the window (the screen saver, the desktop entries and their
# icons) comes only with the window host.
if(RINGVIEW_WINDOW)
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
endif()

# Manual pages and the changelog installed compressed, as Debian keeps them
# (-n: no name or time stamp inside, so that builds are reproducible).
find_program(GZIP gzip REQUIRED)
set(RING_COMPRESSED "")
foreach(page man/ringview.6 man/ringdrift.6 data/package/changelog)
  get_filename_component(name ${page} NAME)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/compressed/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/${page} > ${PROJECT_BINARY_DIR}/compressed/${name}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/${page}
    VERBATIM)
  list(APPEND RING_COMPRESSED ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${RING_COMPRESSED})
install(FILES ${PROJECT_BINARY_DIR}/compressed/changelog.gz ${PROJECT_SOURCE_DIR}/data/package/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

foreach(program ${RING_PROGRAMS})
  install(FILES ${PROJECT_BINARY_DIR}/compressed/${program}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  if(NOT RINGVIEW_WINDOW)
    continue()
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/data/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 48x48 128x128 256x256)
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}/${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
  endforeach()
endforeach()

# Software centres list the two programs from their AppStream files, named
# after the components' ids; the releases come from the changelog.
set(RINGVIEW_HOMEPAGE "https://example.org/ringview/" CACHE STRING
    "The programs' home page, whose gallery/ holds docs/gallery's pictures (the AppStream screenshots)")
set(RING_APPSTREAM_PREFIX example.c_seed_34998479)
if(RINGVIEW_WINDOW)
  file(READ ${PROJECT_SOURCE_DIR}/data/package/changelog changelog)
  string(REGEX MATCHALL "ringview \\(([^)]+)\\)[^\n]*\n|\n -- [^\n]*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+"
         entries "${changelog}")
  set(RING_APPSTREAM_RELEASES "")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  foreach(entry ${entries})
    if(entry MATCHES "^ringview \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
    elseif(entry MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)$")
      list(FIND months ${CMAKE_MATCH_2} month)
      math(EXPR month "${month} + 1")
      string(LENGTH "${CMAKE_MATCH_1}" digits)
      set(day ${CMAKE_MATCH_1})
      if(digits EQUAL 1)
        set(day 0${day})
      endif()
      if(month LESS 10)
        set(month 0${month})
      endif()
      string(APPEND RING_APPSTREAM_RELEASES
             "    <release version=\"${version}\" date=\"${CMAKE_MATCH_3}-${month}-${day}\"/>\n")
    endif()
  endforeach()
  foreach(program ${RING_PROGRAMS})
    set(metainfo ${PROJECT_BINARY_DIR}/metainfo/${RING_APPSTREAM_PREFIX}.${program}.metainfo.xml)
    configure_file(${PROJECT_SOURCE_DIR}/data/metainfo/${program}.metainfo.xml.in ${metainfo} @ONLY)
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
# The package holds what is installed, so only the programs and their
# compressed pages need building first (make package builds those), not the
# tests and benchmarks of the build tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME ringview)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Seed 34998479 maintainers <maintainers@users.noreply.c-seed-34998479.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ring pictures of the DOS era: an explorer and a screen saver")
set(CPACK_PACKAGE_DESCRIPTION
    "ringview opens a window showing an emulated 320x200 256-colour or\n\
640x480 16-colour VGA screen, on which every pixel is coloured by the sum\n\
or the difference of the squares or cubes of its distances from the\n\
centre; from the keyboard you zoom, change the formula and the palette, and\n\
save PNG shots.\n\
.\n\
ringdrift shows the same pictures while their zoom drifts by itself. It\n\
runs in a window or full screen, and as a screen saver for XScreenSaver\n\
(settings included) and MATE.\n\
.\n\
Both programs also run headless, driven by a key script, to write pictures\n\
to files.")
if(NOT RINGVIEW_WINDOW)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ring pictures of the DOS era, drawn headless into files")
  set(CPACK_PACKAGE_DESCRIPTION
      "ringview and ringdrift draw the ring pictures of two DOS-era VGA\n\
programs: every pixel of an emulated 320x200 256-colour or 640x480\n\
16-colour screen coloured by the sum or the difference of the squares or\n\
cubes of its distances from the centre.\n\
.\n\
This build has no window: both programs run headless, driven by a key\n\
script, and write PNG shots and GIF recordings.")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps works out the Depends line from the binaries' libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_time.cmake.in ${PROJECT_BINARY_DIR}/package_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_time.cmake)
include(CPack)
