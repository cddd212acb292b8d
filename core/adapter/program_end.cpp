// SPDX-License-Identifier: GPL-2.0-or-later
#include "program_end.h"

#include <csignal>

namespace ringcore {
namespace {
// Turns a ProgramEnd thrown out of the main routine into its exit status, 0 on plain return, and
// keeps the end request flag.
volatile std::sig_atomic_t endRequest = 0;
}

void requestEnd() noexcept {
    endRequest = 1;
}

bool endRequested() noexcept {
    return endRequest != 0;
}

int runWithDisplay(DisplayServices& display, ProgramMain programMain) {
    try {
        programMain(display);
    } catch (const ProgramEnd& end) {
        return end.exitStatus;
    }
    return 0;
}

}  // namespace ringcore
