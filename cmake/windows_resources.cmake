# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows programs' resources: the icon that Explorer and the task bar
# show (made from the PNG icons by ImageMagick, in the sizes Windows asks
# for), string 1, the name that the Screen Saver Settings list shows, the
# application manifest (data/windows/programs.manifest) that every program
# shares, and the version information that Explorer's Details tab and the
# installer show.
enable_language(RC)
find_program(RINGVIEW_CONVERT convert REQUIRED)

set(RING_PUBLISHER "Seed 34998479 maintainers")
set(RING_COPYRIGHT "Copyright 2026 ${RING_PUBLISHER}, GPL-2.0-or-later")
set(RING_DESCRIPTION_ringview "Ring View, the explorer of ring pictures")
set(RING_DESCRIPTION_ringdrift "Ring Drift, ring pictures that drift by themselves")

# ringview_windows_resources(TARGET PROGRAM [LABEL]): the program's icon and
# version information, and for a screen saver the name it is listed by.
function(ringview_windows_resources target program)
  set(dir ${CMAKE_BINARY_DIR}/resources)
  set(icon ${dir}/${program}.ico)
  set(rc ${dir}/${target}.rc)
  set(icons ${PROJECT_SOURCE_DIR}/data/icons)
  if(NOT TARGET ${program}_icon)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${RINGVIEW_CONVERT} ${icons}/256x256/${program}.png ${icons}/48x48/${program}.png
              ( ${icons}/48x48/${program}.png -resize 32x32 ) ( ${icons}/48x48/${program}.png -resize 16x16 )
              ${icon}
      DEPENDS ${icons}/256x256/${program}.png ${icons}/48x48/${program}.png
      VERBATIM)
    add_custom_target(${program}_icon DEPENDS ${icon})
  endif()
  set(manifest ${PROJECT_SOURCE_DIR}/data/windows/programs.manifest)
  # Resource type 24 is the manifest, and 1 the one the loader reads at start.
  set(text "1 ICON \"${icon}\"\n1 24 \"${manifest}\"\n")
  set(description "${RING_DESCRIPTION_${program}}")
  set(file_name ${program}.exe)
  if(ARGC GREATER 2)
    string(APPEND text "STRINGTABLE\nBEGIN\n  1 \"${ARGV2}\"\nEND\n")
    set(description "${ARGV2} screen saver")
    set(file_name ${program}.scr)
  endif()
  # FILEOS 0x40004: Windows NT; FILETYPE 1: an application. 040904B0: US
  # English strings in UTF-16.
  set(numbers ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
  string(APPEND text "1 VERSIONINFO\nFILEVERSION ${numbers}\nPRODUCTVERSION ${numbers}\n"
         "FILEOS 0x40004\nFILETYPE 1\nBEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"040904B0\"\n    BEGIN\n")
  foreach(entry IN ITEMS "CompanyName=${RING_PUBLISHER}" "FileDescription=${description}"
                         "FileVersion=${PROJECT_VERSION}" "InternalName=${program}"
                         "LegalCopyright=${RING_COPYRIGHT}" "OriginalFilename=${file_name}"
                         "ProductName=Ring View" "ProductVersion=${PROJECT_VERSION}")
    string(REGEX REPLACE "=.*" "" key "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" value "${entry}")
    string(APPEND text "      VALUE \"${key}\", \"${value}\"\n")
  endforeach()
  string(APPEND text "    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x409, 1200\n"
         "  END\nEND\n")
  file(WRITE ${rc} "${text}")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} ${program}_icon)
endfunction()
