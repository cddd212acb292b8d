// SPDX-License-Identifier: GPL-2.0-or-later
#include "printable_text.h"

namespace ringcore {

std::string printableText(std::string_view text) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            shown += "\\\\";
        } else if (byte >= 32 && byte <= 126) {
            shown += c;
        } else {
            shown += "\\x";
            shown += hexDigits[byte >> 4U];
            shown += hexDigits[byte & 15U];
        }
    }
    return shown;
}

}  // namespace ringcore
