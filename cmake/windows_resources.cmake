# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows programs' resources: the icon that Explorer and the task bar
# show (made from the PNG icons by ImageMagick, in the sizes Windows asks
# for), string 1, the name that the Screen Saver Settings list shows, and the
# application manifest (data/windows/programs.manifest) that every program shares.
enable_language(RC)
find_program(RINGVIEW_CONVERT convert REQUIRED)

# ringview_windows_resources(TARGET PROGRAM [LABEL]): the program's icon, and
# for a screen saver the name it is listed by.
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
  if(ARGC GREATER 2)
    string(APPEND text "STRINGTABLE\nBEGIN\n  1 \"${ARGV2}\"\nEND\n")
  endif()
  file(WRITE ${rc} "${text}")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} ${program}_icon)
endfunction()
