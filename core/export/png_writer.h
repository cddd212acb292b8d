// SPDX-License-Identifier: GPL-2.0-or-later
// Saving an indexed-colour image with the palette registers as its PLTE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "types.h"

namespace ringcore {

// The pHYs chunk's pixels per unit on X and on Y, without a unit: the pixel
// is Y wide for every X tall.
struct PixelAspect {
    std::uint32_t x = 1;
    std::uint32_t y = 1;
    bool operator==(const PixelAspect&) const = default;
};

// Saves an 8-bit indexed PNG: width*height colour indices, and a PLTE of
// `registerCount` entries (256 or 16) taken from `registers`, in their
// eight-bit form (eightBitColour), and a pHYs of `aspect`. Returns false and
// sets `error` to a short reason (e.g. from strerror) when the file cannot be
// written.
bool writeIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
                     const PaletteTable& registers, int registerCount, std::string& error, PixelAspect aspect = {});

}  // namespace ringcore
