// SPDX-License-Identifier: GPL-2.0-or-later
// ringdrift as a Windows screen saver: a copy of the program named .scr,
// started by Windows with the screen saver's command line (saver_command.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ringcore {

// Whether this process runs from a file named *.scr.
bool startedAsScreenSaver();

// What the screen saver's command line asks for: either an exit status at
// once (the settings dialog has been shown, or there is nothing to do), or
// the program run with `options` (its own option syntax), in a window of
// the saver's own when `saverWindow` is set.
struct SaverStart {
    std::optional<int> status;
    std::vector<std::string> options;
    bool saverWindow = false;
};
SaverStart startScreenSaver(int argc, const char* const* argv, const std::string& programName);

}  // namespace ringcore
