// SPDX-License-Identifier: GPL-2.0-or-later
#include "rounding.h"

#include <cmath>

namespace ringcore {

bool roundToInt32(long double value, std::int32_t& out) {
    const long double rounded = std::nearbyintl(value);  // the default mode: to nearest, ties to even
    if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L)) {
        return false;
    }
    out = static_cast<std::int32_t>(rounded);
    return true;
}

}  // namespace ringcore
