// SPDX-License-Identifier: GPL-2.0-or-later
// The main of a program in the browser: the page passes its URL parameters
// as the headless options --keys, --clock and --adapter.
#pragma once

#include "program_end.h"

namespace ringcore {

int runWebProgram(int argc, const char* const* argv, ProgramMain programMain);

}  // namespace ringcore
