// SPDX-License-Identifier: GPL-2.0-or-later
// Code page 437 glyphs of the emulated adapter, generated from the console
// fonts of console-setup into font_glyphs.cpp by tools/update_font_glyphs.sh.
// One byte per pixel row, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

namespace ringcore {

extern const std::uint8_t glyphs8x8[256][8];
extern const std::uint8_t glyphs8x16[256][16];

}  // namespace ringcore
