// SPDX-License-Identifier: GPL-2.0-or-later
// Text from outside (options, key scripts) shown inside a one-line message.
#pragma once

#include <string>
#include <string_view>

namespace ringcore {

// The text with every byte that is not printable ASCII written as \xNN and
// every backslash doubled, so that the message stays one line of text.
std::string printableText(std::string_view text);

}  // namespace ringcore
