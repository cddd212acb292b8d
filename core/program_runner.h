// Runs a program's main routine on the display realisation that the platform
// options choose, and returns its exit status.
#pragma once

#include <string>

#include "display.h"

namespace ringcore {

using ProgramMain = void (*)();

// The display services of the running program.
DisplayServices& activeDisplay();

// Runs `programMain` with `display` as the active display services until it
// calls endProgram; returns the exit status it gave.
int runWithDisplay(DisplayServices& display, ProgramMain programMain);

// The process's main: parses the platform options, opens the display and runs
// the program.
int runProgram(int argc, const char* const* argv, const std::string& programName, ProgramMain programMain);

}  // namespace ringcore
