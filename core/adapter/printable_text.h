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

// The text with every byte that is not printable ASCII written as \xNN and
// every backslash doubled (but on Windows, whose paths separate their folders
// with it), so that the message stays one line of text; when
// that is longer than mostShownText, only its start and end, joined by "...".
std::string printableText(std::string_view text);

}  // namespace ringcore
