// SPDX-License-Identifier: GPL-2.0-or-later
// The ring pattern renderer: draws one picture column pair by column pair
// from the centre outwards, polling the keyboard after every pair, then waits
// up to one second for a key.
#pragma once

#include <cstdint>
#include <string>

#include "display.h"
#include "types.h"

namespace ringcore {

// ringview's picture: the square in the viewport. The program draws its panel
// and empties its pending key before calling. A real-path overflow cuts the
// picture short. Returns the key that stopped the picture or its wait.
KeyCode renderExplorerPicture(DisplayServices& display, const PatternSettings& settings, const PrecisionLimits& limits);

// ringdrift's picture: the whole screen, then the zoom label at a random text
// row. A real-path overflow sets settings.zoom to 10.
KeyCode renderDriftPicture(DisplayServices& display, PatternSettings& settings, const PrecisionLimits& limits,
                           std::int16_t labelRows);

// How a picture's colours are computed: exactly in 32-bit integers up to the
// precision limit, above it in extended precision, as fixed-point sums of up
// to 64 bits (narrow) or of 128 bits (wide, more than 31 fraction bits).
enum class Computation : std::uint8_t { Integer, NarrowReal, WideReal };

Computation pictureComputation(const PatternSettings& settings, const PrecisionLimits& limits);

// What a picture shows, in words, as both renderers caption it for the host:
// "the sum of cubes at zoom 20".
std::string pictureCaption(const PatternSettings& settings);

// The text row of the zoom label: unit x labelRows + 1, ties to even.
std::int16_t labelRow(float unit, std::int16_t labelRows);

}  // namespace ringcore
