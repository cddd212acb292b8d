// SPDX-License-Identifier: GPL-2.0-or-later
#include "drift.h"
#include "web_runner.h"

// Starts the same runDrift through the web runner.
int main(int argc, char** argv) {
    return ringcore::runWebProgram(argc, argv, ringdrift::runDrift);
}
