// SPDX-License-Identifier: GPL-2.0-or-later
#include "printable_text.h"

namespace ringcore {
namespace {

// How a byte is shown: itself, a doubled backslash, or \xNN.
std::string shownByte(char c) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
#ifndef _WIN32
    // A backslash is doubled, so that a \xNN of the text is not taken for a
    // byte; on Windows, whose paths separate their folders with it, it stands.
    if (c == '\\') {
        return "\\\\";
    }
#endif
    if (byte >= 32 && byte <= 126) {
        return std::string(1, c);
    }
    return {'\\', 'x', hexDigits[byte >> 4U], hexDigits[byte & 15U]};
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        shown += shownByte(c);
    }
    if (shown.size() <= mostShownText) {
        return shown;
    }
    // Both ends, whole bytes each: the start names the thing, the end
    // (of a path: the file name) often tells most.
    constexpr std::size_t half = mostShownText / 2;
    std::string head;
    for (std::size_t i = 0; head.size() + shownByte(text[i]).size() <= half; ++i) {
        head += shownByte(text[i]);
    }
    std::string tail;
    for (std::size_t i = text.size(); tail.size() + shownByte(text[i - 1]).size() <= half; --i) {
        tail.insert(0, shownByte(text[i - 1]));
    }
    return head + "..." + tail;
}

}  // namespace ringcore
