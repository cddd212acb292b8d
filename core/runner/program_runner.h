// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a program's main routine on the display realisation that the platform
// options choose, and returns its exit status.
#pragma once

#include <string>

#include "program_end.h"

namespace ringcore {

// The process's main: parses the platform options, opens the display and runs
// the program. `label` is the name that lists of programs show ("Ring Drift").
int runProgram(int argc, const char* const* argv, const std::string& programName, const std::string& label,
               ProgramMain programMain);

}  // namespace ringcore
