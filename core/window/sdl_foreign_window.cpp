// SPDX-License-Identifier: GPL-2.0-or-later
// foreign_window.h in a build without X11 (RINGVIEW_X11=OFF): another
// client's window (a screen saver's, the root window) can be had only over
// X, so none is.
#include "foreign_window.h"

namespace ringcore {

std::string ForeignWindow::unavailable() {
    return "--window-id and --root draw into an X window, and this build has no X11 (RINGVIEW_X11=OFF)";
}

std::string ForeignWindow::find(std::optional<std::uint32_t> /*id*/) {
    return unavailable();
}

void ForeignWindow::watch(SDL_Window* /*window*/) const {}

bool ForeignWindow::seesEnd(const SDL_Event& /*event*/) const {
    return false;
}

bool ForeignWindow::refused() {
    return false;
}

}  // namespace ringcore
