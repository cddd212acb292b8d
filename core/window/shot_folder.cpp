// SPDX-License-Identifier: GPL-2.0-or-later
#include "shot_folder.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace ringcore {

// Asks the Windows shell for the folder; if that fails, the path simply stays empty.
std::filesystem::path shotFolder() {
#ifdef _WIN32
    PWSTR folder = nullptr;
    std::filesystem::path path;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &folder) == S_OK) {
        path = folder;
    }
    // The shell's string is the caller's to free, even after a failure; path holds its own copy.
    CoTaskMemFree(folder);
    return path;
#else
    return {};
#endif
}

}  // namespace ringcore
