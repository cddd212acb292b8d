// SPDX-License-Identifier: GPL-2.0-or-later
// The number syntax of a typed zoom entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ringcore {

struct NumberReading {
    enum class Outcome { Value, RedoFromStart, Overflow };
    Outcome outcome = Outcome::Value;
    std::int32_t value = 0;  // meaningful only for Outcome::Value
};

// The longest line the zoom entry reads; a longer one is an overflow.
inline constexpr std::size_t longestNumberLine = 255;

// Converts one typed line (any bytes) to a number.
NumberReading readNumberText(std::string_view line);

}  // namespace ringcore
