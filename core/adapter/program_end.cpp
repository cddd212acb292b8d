// SPDX-License-Identifier: GPL-2.0-or-later
#include "program_end.h"

namespace ringcore {

int runWithDisplay(DisplayServices& display, ProgramMain programMain) {
    try {
        programMain(display);
    } catch (const ProgramEnd& end) {
        return end.exitStatus;
    }
    return 0;
}

}  // namespace ringcore
