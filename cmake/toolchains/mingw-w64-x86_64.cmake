# SPDX-License-Identifier: GPL-2.0-or-later
# 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix, whose
# threads come from winpthreads). Libraries are looked for in the toolchain's
# own folder and in RINGVIEW_WINDOWS_PREFIX (the libraries built for Windows
# by tools/windows_libraries.sh), never among the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RINGVIEW_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RINGVIEW_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RINGVIEW_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${RINGVIEW_MINGW}-windres)
set(CMAKE_AR ${RINGVIEW_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${RINGVIEW_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${RINGVIEW_MINGW})
if(RINGVIEW_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${RINGVIEW_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${RINGVIEW_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
