// SPDX-License-Identifier: GPL-2.0-or-later
#include "explorer.h"
#include "web_runner.h"

// Passes runExplorer to the web runner and returns its status.
int main(int argc, char** argv) {
    return ringcore::runWebProgram(argc, argv, ringview::runExplorer);
}
