// SPDX-License-Identifier: GPL-2.0-or-later
// Adding a program to the current user's XScreenSaver list (~/.xscreensaver)
// in one step: a missing file is made from the system's defaults, so that
// every other saver stays listed; a file that is changed keeps its old text
// in a backup beside it; a daemon that runs is told to read the list again.
#pragma once

#include <ostream>
#include <string>

namespace ringcore {

// Says what was done in one line on `out` and returns 0, or names the fault
// in one line on `err` and returns 1 with ~/.xscreensaver as it was.
int installIntoXScreenSaver(const std::string& programName, const std::string& label, std::ostream& out,
                            std::ostream& err);

}  // namespace ringcore
