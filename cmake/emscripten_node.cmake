# SPDX-License-Identifier: GPL-2.0-or-later
# emcc's links run Node.js tools that need the module acorn. Where node finds
# it by itself (emsdk, a global npm install) nothing more is needed; otherwise
# the folder of packaged Node.js modules that holds it (Debian's
# /usr/share/nodejs, /usr/lib/node_modules elsewhere) is every link's
# NODE_PATH, so that builds of build-web/ need no environment of their own.
find_program(RINGVIEW_NODE NAMES node nodejs)
if(NOT RINGVIEW_NODE)
  message(FATAL_ERROR "Node.js (node) not found on PATH: emcc needs it (Debian: nodejs)")
endif()
if(NOT DEFINED RINGVIEW_NODE_PATH)
  set(_ringview_node_path "")
  execute_process(COMMAND ${RINGVIEW_NODE} -e "require.resolve('acorn')" RESULT_VARIABLE _ringview_no_acorn
                  OUTPUT_QUIET ERROR_QUIET)
  if(_ringview_no_acorn)
    foreach(folder $ENV{NODE_PATH} /usr/share/nodejs /usr/lib/node_modules /usr/local/lib/node_modules)
      if(EXISTS ${folder}/acorn/package.json)
        set(_ringview_node_path ${folder})
        break()
      endif()
    endforeach()
    if(NOT _ringview_node_path)
      message(FATAL_ERROR "emcc's Node.js tools need the module acorn, which ${RINGVIEW_NODE} cannot find: install "
                          "it (Debian: node-acorn, or npm install -g acorn) or set RINGVIEW_NODE_PATH to its folder")
    endif()
  endif()
  set(RINGVIEW_NODE_PATH "${_ringview_node_path}" CACHE PATH "NODE_PATH for emcc's Node.js tools (empty: none needed)")
endif()
if(RINGVIEW_NODE_PATH)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${RINGVIEW_NODE_PATH})
endif()
