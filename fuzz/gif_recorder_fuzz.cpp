// SPDX-License-Identifier: GPL-2.0-or-later
// The GIF recorder over any sequence of screens of the modes' own sizes (see
// gif_recording_rules.h).
#include <cstddef>
#include <cstdint>

#include "gif_recording_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ringfuzz::recordScreens(data, size, 1);
}
