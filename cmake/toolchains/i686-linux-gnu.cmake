# SPDX-License-Identifier: GPL-2.0-or-later
# Cross build for 32-bit x86 (Debian i386), where long double is the x87's
# own type: make test-cross ARCH=i386.
set(ringview_triplet i686-linux-gnu)
set(ringview_processor i686)
set(ringview_qemu i386)
set(ringview_debian_arch i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
