// SPDX-License-Identifier: GPL-2.0-or-later
#include "explorer.h"
#include "program_runner.h"

// Passes runExplorer to the shared runner and returns its exit status.
int main(int argc, char** argv) {
    return ringcore::runProgram(argc, argv, "ringview", "Ring View", ringview::runExplorer);
}
