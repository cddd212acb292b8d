// SPDX-License-Identifier: GPL-2.0-or-later
// The number syntax of a typed zoom entry.
#pragma once

#include <cstdint>
#include <string_view>

namespace ringcore {

struct NumberReading {
    enum class Outcome { Value, RedoFromStart, Overflow };
    Outcome outcome = Outcome::Value;
    std::int32_t value = 0;  // meaningful only for Outcome::Value
};

// Converts one typed line (at most 255 characters, any bytes) to a number.
NumberReading readNumberText(std::string_view line);

}  // namespace ringcore
