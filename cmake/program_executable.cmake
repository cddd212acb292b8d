# SPDX-License-Identifier: GPL-2.0-or-later
# ring_program_executable(NAME): the program NAME from its library
# NAME_program and the main.cpp (web_main.cpp in the browser build) of the
# folder it is called in. In the browser build NAME.js and NAME.wasm go into
# the site, for its page NAME.html; on Windows the program gets its icon and
# version resources.
function(ring_program_executable name)
  if(EMSCRIPTEN)
    add_executable(${name} web_main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_program ringcore_web)
    set_target_properties(${name} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${RINGVIEW_SITE_DIR})
  else()
    # WIN32: for Windows's GUI subsystem, so that no console window opens
    # beside the picture (core/runner/windows_console.h).
    add_executable(${name} WIN32 main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_program ringcore_runner)
    if(WIN32)
      ringview_windows_resources(${name} ${name})
    endif()
  endif()
endfunction()
