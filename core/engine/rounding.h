// SPDX-License-Identifier: GPL-2.0-or-later
// Conversion of an extended-precision real to a 32-bit integer, the way every
// real becomes an integer in these programs.
#pragma once

#include <cstdint>

namespace ringcore {

// A real rounded to the nearest 32-bit integer, ties to even; false when the
// rounded value does not fit.
bool roundToInt32(long double value, std::int32_t& out);

}  // namespace ringcore
