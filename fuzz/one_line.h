// SPDX-License-Identifier: GPL-2.0-or-later
// Refusal messages are printed as one line of text.
#pragma once

#include <string_view>

namespace ringfuzz {

// Not empty, and nothing in it starts a new line or is not printable.
inline bool isOneLine(std::string_view message) {
    if (message.empty()) {
        return false;
    }
    for (const char c : message) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) {
            return false;
        }
    }
    return true;
}

}  // namespace ringfuzz
