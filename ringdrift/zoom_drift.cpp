// SPDX-License-Identifier: GPL-2.0-or-later
#include "zoom_drift.h"

#include <cstddef>
#include <limits>

#include "rounding.h"

namespace ringdrift {

namespace {

constexpr std::int32_t largestZoom = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t lowestArrowZoom = 4;

// 1.1 as a single: 1.10000002384185791015625.
constexpr double growth = static_cast<double>(1.1F);

// Multipliers of the presets '3' to '9'.
constexpr double presetFactors[7] = {growth, 2.5, 4.5, 8.5, 16.5, 32.5, 64.5};

// value x factor + addend, rounded half to even. Zooms are positive, so a
// result out of the 32-bit range lies above it: it stops at 2147483647
// rather than failing. Formed in extended reals, which are integer arithmetic:
// the product of a 32-bit value and a factor of at most 24 significant bits
// is exact in their 64-bit significand (as it is in double for every value
// the drift multiplies), and the sum is rounded once, the same on every
// target: no fused multiply-add can change it.
std::int32_t roundedZoom(std::int32_t value, double factor, double addend) {
    const ringcore::ExtendedReal real =
        ringcore::ExtendedReal(value) * ringcore::ExtendedReal(factor) + ringcore::ExtendedReal(addend);
    std::int32_t zoom = 0;
    if (!ringcore::roundToInt32(real, zoom)) {
        return largestZoom;
    }
    return zoom;
}

}  // namespace

std::int32_t presetZoom(unsigned char digit, std::int32_t halfSize) {
    switch (digit) {
    case '0':
        return 4;
    case '1':
        return halfSize / 9;
    case '2':
        return halfSize / 3;
    default:
        return roundedZoom(halfSize, presetFactors[static_cast<std::size_t>(digit - '3')], 0.0);
    }
}

// No step leaves the 32-bit range: each stops at 2147483647 instead.
void driftZoom(ringcore::PatternSettings& settings) {
    const std::int32_t z = settings.zoom;
    const std::int32_t h = settings.halfSize;
    // Beyond ten times halfSize (so beyond halfSize too) squares step by one, as cubes always do.
    if (settings.isCubed == 1 || static_cast<std::int64_t>(z) > 10 * static_cast<std::int64_t>(h)) {
        settings.zoom = zoomAfterUpArrow(z);
    } else if (z < h) {
        settings.zoom = roundedZoom(z, 1.5, 0.0);
    } else {
        settings.zoom = roundedZoom(z, growth, 1.0);
    }
}

std::int32_t zoomAfterUpArrow(std::int32_t zoom) {
    return zoom == largestZoom ? largestZoom : zoom + 1;
}

std::int32_t zoomAfterDownArrow(std::int32_t zoom) {
    // zoom - 1 < 4 exactly when zoom <= 4; this form cannot wrap.
    return zoom <= lowestArrowZoom ? lowestArrowZoom : zoom - 1;
}

}  // namespace ringdrift
