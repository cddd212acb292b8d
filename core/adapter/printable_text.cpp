// SPDX-License-Identifier: GPL-2.0-or-later
#include "printable_text.h"

#include <vector>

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

// The length of the well-formed UTF-8 sequence of a printable character
// beyond ASCII at the start of `text`; 0 if there is none.
std::size_t printableSequence(std::string_view text) {
    const auto at = [text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U; };
    const unsigned lead = at(0);
    const auto follows = [&at](std::size_t i, unsigned low, unsigned high) { return at(i) >= low && at(i) <= high; };
    // The second byte's range excludes the C1 controls, overlong forms,
    // surrogates and what lies beyond U+10FFFF.
    struct Form {
        unsigned firstLead, lastLead, low, high;
        std::size_t length;
    };
    static constexpr Form forms[] = {
        {0xC2, 0xC2, 0xA0, 0xBF, 2}, {0xC3, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
        {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
        {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    for (const Form& form : forms) {
        if (lead < form.firstLead || lead > form.lastLead) {
            continue;
        }
        if (!follows(1, form.low, form.high)) {
            return 0;
        }
        for (std::size_t i = 2; i < form.length; ++i) {
            if (!follows(i, 0x80, 0xBF)) {
                return 0;
            }
        }
        return form.length;
    }
    return 0;
}

// The text as the pieces it is shown in, one for each byte or character.
std::vector<std::string> shownPieces(std::string_view text, TextShown shown) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t sequence = shown == TextShown::Utf8 ? printableSequence(text.substr(i)) : 0;
        if (sequence > 0) {
            pieces.emplace_back(text.substr(i, sequence));
            i += sequence;
        } else {
            pieces.push_back(shownByte(text[i]));
            ++i;
        }
    }
    return pieces;
}

}  // namespace

std::string printableText(std::string_view text, TextShown shown) {
    const std::vector<std::string> pieces = shownPieces(text, shown);
    std::string whole;
    for (const std::string& piece : pieces) {
        whole += piece;
    }
    if (whole.size() <= mostShownText) {
        return whole;
    }
    // Both ends, whole pieces each: the start names the thing, the end
    // (of a path: the file name) often tells most.
    constexpr std::size_t half = mostShownText / 2;
    std::string head;
    for (std::size_t i = 0; head.size() + pieces[i].size() <= half; ++i) {
        head += pieces[i];
    }
    std::string tail;
    for (std::size_t i = pieces.size(); tail.size() + pieces[i - 1].size() <= half; --i) {
        tail.insert(0, pieces[i - 1]);
    }
    return head + "..." + tail;
}

}  // namespace ringcore
