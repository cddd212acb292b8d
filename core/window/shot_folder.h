// SPDX-License-Identifier: GPL-2.0-or-later
// Where Print Screen saves its shots: where each desktop's users look for them.
#pragma once

#include <filesystem>

namespace ringcore {

// The current folder on Unix (empty); on Windows the user's Pictures folder,
// or the current folder when the user has none.
std::filesystem::path shotFolder();

}  // namespace ringcore
