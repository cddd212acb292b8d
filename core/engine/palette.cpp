// SPDX-License-Identifier: GPL-2.0-or-later
#include "palette.h"

#include <cmath>

namespace ringcore {

namespace {

constexpr std::int16_t bandCount = 8;
constexpr float largestComponent = 0.99F;

// The product of two singles is exact in double; only the floor rounds.
std::uint32_t flooredProduct(float component, float factor) {
    return static_cast<std::uint32_t>(std::floor(static_cast<double>(component) * static_cast<double>(factor)));
}

void fillBands(DisplayServices& display, PaletteTable& palette, std::int16_t colourCount) {
    for (std::int16_t band = 1; band <= bandCount; ++band) {
        const BandColour colour = randomColour(display);
        const auto first = static_cast<std::int16_t>((band - 1) * colourCount / bandCount);
        const auto last = static_cast<std::int16_t>(band * colourCount / bandCount - 1);
        float ramp = firstRampFactor;
        for (std::int16_t k = first; k <= last; ++k) {
            palette[static_cast<std::size_t>(k)] =
                packColour(flooredProduct(colour.red, ramp), flooredProduct(colour.green, ramp),
                           flooredProduct(colour.blue, ramp));
            ramp = nextRampFactor(ramp);
        }
    }
}

// Each draw is below 1 and a multiple of 2^-24, so u x 64 is exact and its floor at most 63.
std::uint32_t randomComponent(DisplayServices& display) {
    return static_cast<std::uint32_t>(std::floor(display.randomUnit() * 64.0F));
}

void fillSixteen(DisplayServices& display, PaletteTable& palette) {
    for (std::size_t k = 0; k < 16; ++k) {
        const std::uint32_t blue = randomComponent(display);
        const std::uint32_t green = randomComponent(display);
        const std::uint32_t red = randomComponent(display);
        palette[k] = packColour(red, green, blue);
    }
}

}  // namespace

float nextRampFactor(float rampFactor) {
    return rampFactor / 1.1F;  // the quotient rounded to single
}

BandColour randomColour(DisplayServices& display) {
    for (;;) {
        const float red = display.randomUnit();
        const float green = display.randomUnit();
        const float blue = display.randomUnit();
        float largest = 0.0F;
        if (red >= green) {
            largest = blue >= red ? blue : red;
        } else {
            largest = blue >= green ? blue : green;
        }
        // Three zero draws leave nothing to scale up to 0.99 (1 / 0 is no
        // finite factor), so they are drawn again.
        if (largest == 0.0F) {
            continue;
        }
        // Every float operation here rounds to single precision.
        float scale = 1.0F / largest;
        scale = largestComponent * scale;
        return {red * scale, green * scale, blue * scale};
    }
}

void newPalette(DisplayServices& display, PaletteTable& palette, const PatternSettings& settings, FixedEntries fixed) {
    if (settings.isMcga == 1) {
        fillBands(display, palette, settings.colourCount);
    } else {
        fillSixteen(display, palette);
    }
    for (const FixedEntry& entry : fixed) {
        palette[static_cast<std::size_t>(entry.index)] = entry.colour;
    }
    display.loadPalette(palette);
}

}  // namespace ringcore
