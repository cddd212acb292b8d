# SPDX-License-Identifier: GPL-2.0-or-later
# zlib, libpng and giflib for the browser build, from Debian's source packages
# built with emcc into a prefix of the build tree (tools/web_libraries.sh; once,
# then cached), as the imported targets ZLIB::ZLIB, PNG::PNG and GIF::GIF that
# the native build finds on the system.
set(RINGVIEW_WEB_LIBRARIES ${CMAKE_BINARY_DIR}/libraries CACHE PATH "Prefix of the WebAssembly builds of zlib, libpng and giflib")
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 8)
  set(cores 8)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env EMCC=${CMAKE_C_COMPILER} EMAR=${CMAKE_AR}
          ${PROJECT_SOURCE_DIR}/tools/web_libraries.sh ${RINGVIEW_WEB_LIBRARIES} ${cores}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tools/web_libraries.sh could not build the libraries into ${RINGVIEW_WEB_LIBRARIES}")
endif()

foreach(library ZLIB:z PNG:png16 GIF:gif)
  string(REPLACE ":" ";" parts ${library})
  list(GET parts 0 package)
  list(GET parts 1 file)
  add_library(${package}::${package} STATIC IMPORTED GLOBAL)
  set_target_properties(${package}::${package} PROPERTIES
    IMPORTED_LOCATION ${RINGVIEW_WEB_LIBRARIES}/lib/lib${file}.a
    INTERFACE_INCLUDE_DIRECTORIES ${RINGVIEW_WEB_LIBRARIES}/include)
endforeach()
set_target_properties(PNG::PNG PROPERTIES INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
