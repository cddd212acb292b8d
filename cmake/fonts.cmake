# SPDX-License-Identifier: GPL-2.0-or-later
# Code page 437 glyph tables of the emulated adapter, generated at build time
# from the console fonts of Debian's console-setup-linux.
# Sets RINGCORE_FONT_SOURCE, to be listed among the sources of the adapter library.

set(RINGCORE_FONT_DIR /usr/share/consolefonts CACHE PATH "Directory of the PSF console fonts")

set(RINGCORE_FONT_8 ${RINGCORE_FONT_DIR}/Lat15-VGA8.psf.gz)
set(RINGCORE_FONT_16 ${RINGCORE_FONT_DIR}/Lat15-VGA16.psf.gz)
foreach(font ${RINGCORE_FONT_8} ${RINGCORE_FONT_16})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Console font ${font} not found: install the Debian package console-setup-linux "
                        "or set RINGCORE_FONT_DIR")
  endif()
endforeach()

# The generator runs on the build machine: in a cross build (the browser's)
# it is built apart with the build machine's own compiler.
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  find_program(RINGCORE_BUILD_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(psf_glyphs_dir ${CMAKE_BINARY_DIR}/build-machine-tools)
  ExternalProject_Add(psf_glyphs_build
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../tools
    BINARY_DIR ${psf_glyphs_dir}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${RINGCORE_BUILD_CXX} -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${psf_glyphs_dir}/psf_glyphs)
  set(psf_glyphs_command ${psf_glyphs_dir}/psf_glyphs)
  set(psf_glyphs_target psf_glyphs_build)
else()
  find_package(ZLIB REQUIRED)
  add_executable(psf_glyphs ${CMAKE_CURRENT_LIST_DIR}/../tools/psf_glyphs.cpp)
  target_link_libraries(psf_glyphs PRIVATE ZLIB::ZLIB)
  set(psf_glyphs_command psf_glyphs)
  set(psf_glyphs_target psf_glyphs)
endif()

set(font_glyphs_cpp ${CMAKE_BINARY_DIR}/generated/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${font_glyphs_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${psf_glyphs_command} ${RINGCORE_FONT_8} ${RINGCORE_FONT_16} ${font_glyphs_cpp}
  DEPENDS ${psf_glyphs_target} ${RINGCORE_FONT_8} ${RINGCORE_FONT_16}
  COMMENT "Generating the code page 437 glyph tables"
  VERBATIM)

# A custom command's rule only reaches targets of its own directory, so the
# generated source is compiled here and the adapter library takes the object file.
add_library(ringcore_fonts OBJECT ${font_glyphs_cpp})
target_include_directories(ringcore_fonts PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../core/adapter)
set(RINGCORE_FONT_SOURCE $<TARGET_OBJECTS:ringcore_fonts>)
