// SPDX-License-Identifier: GPL-2.0-or-later
#include "drift.h"
#include "program_runner.h"

// Passes the command line and runDrift to runProgram, returning its status.
int main(int argc, char** argv) {
    return ringcore::runProgram(argc, argv, "ringdrift", "Ring Drift", ringdrift::runDrift);
}
