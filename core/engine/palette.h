// SPDX-License-Identifier: GPL-2.0-or-later
// Random palettes: eight fading bands in the 256-colour mode, sixteen
// independent colours in the 16-colour mode, then the program's fixed entries.
#pragma once

#include <cstdint>
#include <span>

#include "display.h"
#include "types.h"

namespace ringcore {

// Components from 0 to about 0.99.
struct BandColour {
    float red;
    float green;
    float blue;
};

// One fixed palette entry written over the random ones.
struct FixedEntry {
    std::int16_t index;
    PackedColour colour;
};

using FixedEntries = std::span<const FixedEntry>;

// The fade down a band: 64 at its first entry, then divided by 1.1 after
// each entry, rounded to single precision.
constexpr float firstRampFactor = 64.0F;
float nextRampFactor(float rampFactor);

// Three draws scaled so that the largest component is 0.99.
BandColour randomColour(DisplayServices& display);

// Fills the entries of the current mode, writes the fixed entries over them
// and loads the table.
void newPalette(DisplayServices& display, PaletteTable& palette, const PatternSettings& settings, FixedEntries fixed);

}  // namespace ringcore
