// SPDX-License-Identifier: GPL-2.0-or-later
// The GIF recorder's rules (see gif_recording_rules.h) on screens a tenth of
// the modes' sides, 32x20 and 64x48: the same paths through the recorder at
// thousands of inputs a second.
#include <cstddef>
#include <cstdint>

#include "gif_recording_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ringfuzz::recordScreens(data, size, 10);
}
