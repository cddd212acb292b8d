# SPDX-License-Identifier: GPL-2.0-or-later
# A cross build with Debian's cross compiler g++-TRIPLET and the target's
# multiarch libraries (libpng-dev:ARCH and so on, under /usr/lib/TRIPLET),
# whose programs and tests run under qemu-user. The toolchain file of each
# target sets ringview_triplet, ringview_processor, ringview_qemu and
# ringview_debian_arch, then includes this; tools/setup.sh cross ARCH
# installs what it needs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ringview_processor})
# g++-TRIPLET, or clang++ aimed at TRIPLET (-DCMAKE_CXX_COMPILER=clang++),
# which takes the cross compiler's libstdc++.
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${ringview_triplet}-g++)
endif()
set(CMAKE_CXX_COMPILER_TARGET ${ringview_triplet})
# find_package and find_library look in lib/TRIPLET, where multiarch keeps
# the target's libraries and their CMake files; the build machine's lie
# under lib/x86_64-linux-gnu (or another TRIPLET) and are never taken.
set(CMAKE_LIBRARY_ARCHITECTURE ${ringview_triplet})
# qemu finds the target's loader and the cross compiler's runtime
# (libstdc++) under /usr/TRIPLET, the multiarch libraries where they are.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${ringview_qemu} -L /usr/${ringview_triplet})
# The Debian package (make package) is of the target's architecture.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ringview_debian_arch})
