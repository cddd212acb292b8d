// SPDX-License-Identifier: GPL-2.0-or-later
// The standard VGA BIOS default palettes, as 6-bit DAC values.
#include <array>

#include "display.h"

namespace ringcore {
namespace {

// Black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones.
constexpr std::array<PackedColour, 16> textColours = {
    packColour(0, 0, 0),    packColour(0, 0, 42),   packColour(0, 42, 0),   packColour(0, 42, 42),
    packColour(42, 0, 0),   packColour(42, 0, 42),  packColour(42, 21, 0),  packColour(42, 42, 42),
    packColour(21, 21, 21), packColour(21, 21, 63), packColour(21, 63, 21), packColour(21, 63, 63),
    packColour(63, 21, 21), packColour(63, 21, 63), packColour(63, 63, 21), packColour(63, 63, 63),
};

constexpr std::array<std::uint32_t, 16> greyRamp = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Each ramp runs through 24 hues (blue, magenta, red, yellow, green, cyan and
// back towards blue) between a low level a[0] and a high level a[4]; three
// saturations per intensity, three intensities.
constexpr std::uint32_t rampLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},  // high intensity
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},  // medium
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},  // low
};

// (red, green, blue) level indexes of the 24 hues of a ramp.
constexpr std::uint8_t hueSteps[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

PaletteTable makeTextPalette() {
    PaletteTable table{};
    for (std::size_t k = 0; k < textColours.size(); ++k) {
        table[k] = textColours[k];
    }
    return table;
}

PaletteTable makeMode13Palette() {
    PaletteTable table = makeTextPalette();
    std::size_t k = 16;
    for (const std::uint32_t g : greyRamp) {
        table[k++] = packColour(g, g, g);
    }
    for (const auto& levels : rampLevels) {
        for (const auto& hue : hueSteps) {
            table[k++] = packColour(levels[hue[0]], levels[hue[1]], levels[hue[2]]);
        }
    }
    // Entries 248..255 stay black.
    return table;
}

}  // namespace

const PaletteTable& defaultPalette(DisplayMode mode) {
    static const PaletteTable mode13 = makeMode13Palette();
    static const PaletteTable mode12 = makeTextPalette();
    return mode == DisplayMode::Mode320x200x256 ? mode13 : mode12;
}

}  // namespace ringcore
