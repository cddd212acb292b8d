// SPDX-License-Identifier: GPL-2.0-or-later
// A program's message to its user: one line `program: message` on the
// standard error, as command-line programs write theirs.
#pragma once

#include <string_view>

namespace ringcore {

// Writes `programName: message` and a newline to the standard error.
void tellUser(std::string_view programName, std::string_view message);

}  // namespace ringcore
