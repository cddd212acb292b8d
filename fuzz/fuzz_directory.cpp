// SPDX-License-Identifier: GPL-2.0-or-later
#include "fuzz_directory.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace ringfuzz {

const std::filesystem::path& emptyDirectory(const char* name) {
    // The process id keeps fuzzers running side by side out of each other's files.
    static const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("ringfuzz-" + std::to_string(getpid()));
    static std::filesystem::path dir;
    // Callers get a reference to this one static path, so a call with another name changes what
    // earlier references show.
    dir = base / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<std::string> entriesOf(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace ringfuzz
