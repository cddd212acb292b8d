# SPDX-License-Identifier: GPL-2.0-or-later
# The browser build's toolchain (preset web), wherever emscripten is
# installed: its own toolchain file, in the folder that the environment's
# EMSCRIPTEN names, or else em-config's EMSCRIPTEN_ROOT, or else emcc's own.
# (`emcmake cmake` finds it by itself.)
set(_ringview_emscripten "$ENV{EMSCRIPTEN}")
if(NOT _ringview_emscripten)
  find_program(RINGVIEW_EM_CONFIG em-config)
  if(RINGVIEW_EM_CONFIG)
    execute_process(COMMAND ${RINGVIEW_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE _ringview_emscripten
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT _ringview_emscripten)
  find_program(RINGVIEW_EMCC emcc)
  if(RINGVIEW_EMCC)
    file(REAL_PATH ${RINGVIEW_EMCC} _ringview_emcc)
    get_filename_component(_ringview_emscripten ${_ringview_emcc} DIRECTORY)
  endif()
endif()
set(_ringview_toolchain "${_ringview_emscripten}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT _ringview_emscripten OR NOT EXISTS "${_ringview_toolchain}")
  message(FATAL_ERROR "emscripten not found (no EMSCRIPTEN in the environment, no em-config or emcc on PATH, "
                      "or no cmake/Modules/Platform/Emscripten.cmake beside them): install it (Debian: emscripten; "
                      "elsewhere emsdk) and put em-config on PATH, or set EMSCRIPTEN to its folder")
endif()
include("${_ringview_toolchain}")
