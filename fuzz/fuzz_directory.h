// SPDX-License-Identifier: GPL-2.0-or-later
// A private, emptied directory for the targets that write files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ringfuzz {

// The same directory on every call, emptied first.
const std::filesystem::path& emptyDirectory(const char* name);

// The names in `dir`, sorted.
std::vector<std::string> entriesOf(const std::filesystem::path& dir);

}  // namespace ringfuzz
