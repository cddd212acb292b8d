# SPDX-License-Identifier: GPL-2.0-or-later
# Cross build for 32-bit ARM with hardware floating point (Debian armhf, as
# Raspberry Pi OS's 32-bit edition): make test-cross ARCH=armhf.
set(ringview_triplet arm-linux-gnueabihf)
set(ringview_processor armv7l)
set(ringview_qemu arm)
set(ringview_debian_arch armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
