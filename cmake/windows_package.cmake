# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows build's zip: both programs, the screen saver, and the README
# (cmake/windows_readme.cmake) and licence as text files with Windows line
# ends; and the installer of the
# same files, made by NSIS (data/windows/installer.nsi).
set(RING_ZIP_NAME ringview-${PROJECT_VERSION}-windows-x86_64)
set(RING_ZIP_DIR ${CMAKE_BINARY_DIR}/zip/${RING_ZIP_NAME})
set(RING_ZIP ${CMAKE_BINARY_DIR}/${RING_ZIP_NAME}.zip)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/zip)
add_custom_command(OUTPUT ${RING_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${RING_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RING_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:ringview> $<TARGET_FILE:ringdrift> $<TARGET_FILE:ringdrift_saver>
          ${RING_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -DHEAD=${PROJECT_SOURCE_DIR}/data/windows/readme_windows.txt
          -DMANUAL=${PROJECT_SOURCE_DIR}/README.md -DVERSION=${PROJECT_VERSION} -DOUTPUT=${RING_ZIP_DIR}/README.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_readme.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/LICENSE -DOUTPUT=${RING_ZIP_DIR}/LICENSE.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${RING_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${RING_ZIP} --format=zip ${RING_ZIP_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/zip
  DEPENDS ringview ringdrift ringdrift_saver ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/data/windows/readme_windows.txt ${PROJECT_SOURCE_DIR}/cmake/windows_readme.cmake
          ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
  VERBATIM)

find_program(RINGVIEW_MAKENSIS makensis REQUIRED)
set(RING_SETUP ${CMAKE_BINARY_DIR}/ringview-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${RING_SETUP}
  COMMAND ${RINGVIEW_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DPUBLISHER=${RING_PUBLISHER}
          -DCOPYRIGHT=${RING_COPYRIGHT} -DFILES=${RING_ZIP_DIR} -DICON=${CMAKE_BINARY_DIR}/resources/ringview.ico
          -DOUTFILE=${RING_SETUP} ${PROJECT_SOURCE_DIR}/data/windows/installer.nsi
  DEPENDS ${RING_ZIP} ringview_icon ${PROJECT_SOURCE_DIR}/data/windows/installer.nsi
  VERBATIM)
# One target for both, so that the zip's folder is made once.
add_custom_target(windows_zip ALL DEPENDS ${RING_ZIP} ${RING_SETUP})
