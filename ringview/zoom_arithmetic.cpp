// SPDX-License-Identifier: GPL-2.0-or-later
#include "zoom_arithmetic.h"

#include "rounding.h"

namespace ringview {

namespace {

constexpr std::int32_t lowestZoom = 4;

bool isAdditive(std::int16_t stepIndex) {
    return stepIndex <= 1;
}

}  // namespace

std::optional<std::int32_t> zoomAfterStepUp(std::int32_t zoom, std::int16_t stepIndex, float factor) {
    // Extended precision: zoom x factor needs at most 55 bits, so both forms are exact.
    const ringcore::ExtendedReal z(zoom);
    const ringcore::ExtendedReal f(factor);
    const ringcore::ExtendedReal value = isAdditive(stepIndex) ? z + f : z * f + ringcore::ExtendedReal(1);
    std::int32_t next = 0;
    if (!ringcore::roundToInt32(value, next)) {
        return std::nullopt;
    }
    return next;
}

std::int32_t zoomAfterStepDown(std::int32_t zoom, std::int16_t stepIndex, float factor) {
    const ringcore::ExtendedReal z(zoom);
    const ringcore::ExtendedReal f(factor);
    const ringcore::ExtendedReal value = isAdditive(stepIndex) ? z - f : z / f - ringcore::ExtendedReal(1);
    // Ties to even. The value lies below the old zoom or below 0, so it can leave
    // the 32-bit range only downwards, where the floor of 4 applies anyway.
    std::int32_t rounded = lowestZoom;
    if (!ringcore::roundToInt32(value, rounded) || rounded < lowestZoom) {
        return lowestZoom;
    }
    return rounded;
}

}  // namespace ringview
