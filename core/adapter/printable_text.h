// SPDX-License-Identifier: GPL-2.0-or-later
// Text from outside (options, key scripts, paths, the environment) shown
// inside a one-line message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ringcore {

// The longest text shown whole; longer text is cut to its two ends.
inline constexpr std::size_t mostShownText = 240;

// Which bytes beyond ASCII are shown as they are: none, or on Windows, whose
// programs take and show their names in UTF-8, each well-formed UTF-8
// sequence of a printable character.
enum class TextShown : unsigned char { Bytes, Utf8 };
#ifdef _WIN32
inline constexpr TextShown thisTextShown = TextShown::Utf8;
#else
inline constexpr TextShown thisTextShown = TextShown::Bytes;
#endif

// The text with every other byte that is not printable ASCII written as
// \xNN and every backslash doubled (but on Windows, whose paths separate
// their folders with it), so that the message stays one line of text; when
// that is longer than mostShownText, only its start and end, joined by "...".
std::string printableText(std::string_view text, TextShown shown = thisTextShown);

}  // namespace ringcore
