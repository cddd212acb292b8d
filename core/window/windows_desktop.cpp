// SPDX-License-Identifier: GPL-2.0-or-later
// x11_desktop.h on Windows, whose desktop always manages its windows.
#include "x11_desktop.h"

namespace ringcore {

bool windowManagerRuns(SDL_Window* /*window*/) {
    return true;
}

}  // namespace ringcore
