# SPDX-License-Identifier: GPL-2.0-or-later
# Writes OUTPUT, a C++ source holding the PNG files ICONS (a ;-list, each
# named PROGRAM.png) as byte arrays, for the window's icon.
# Run as: cmake -DOUTPUT=... -DICONS=... -P embed_icons.cmake
set(body "// Generated from the program icons by cmake/embed_icons.cmake.\n#include \"window_icon_data.h\"\n\nnamespace ringcore {\nnamespace {\n")
set(table "")
foreach(icon ${ICONS})
  get_filename_component(program ${icon} NAME_WE)
  file(READ ${icon} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char ${program}Png[] = {${bytes}};\n")
  string(APPEND table "    {\"${program}\", ${program}Png, ${size}},\n")
endforeach()
string(APPEND body "}  // namespace\n\nconst EmbeddedIcon embeddedIcons[] = {\n${table}};\n")
string(APPEND body "const std::size_t embeddedIconCount = sizeof embeddedIcons / sizeof embeddedIcons[0];\n\n}  // namespace ringcore\n")
file(WRITE ${OUTPUT} "${body}")
