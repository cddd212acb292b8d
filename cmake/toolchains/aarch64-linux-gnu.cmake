# SPDX-License-Identifier: GPL-2.0-or-later
# Cross build for 64-bit ARM (Debian arm64): make test-cross ARCH=aarch64.
set(ringview_triplet aarch64-linux-gnu)
set(ringview_processor aarch64)
set(ringview_qemu aarch64)
set(ringview_debian_arch arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
