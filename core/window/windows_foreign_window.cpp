// SPDX-License-Identifier: GPL-2.0-or-later
// The foreign window on Windows: the preview pane of the Screen Saver
// Settings dialog, a child window of another process's. Nothing of it
// reaches this process's message queue, so its end is seen by asking
// whether the handle still names a window.
#include <windows.h>

#include <string>

#include "foreign_window.h"

namespace ringcore {
namespace {

HWND watched = nullptr;

HWND handleOf(std::uint32_t id) {
    // Window handles carry 32 significant bits on 64-bit Windows too.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

std::string ForeignWindow::find(std::optional<std::uint32_t> id) {
    if (!id) {
        return "--root draws into the X root window; Windows has none";
    }
    if (IsWindow(handleOf(*id)) == FALSE) {
        return "no window " + std::to_string(*id) + " to draw into";
    }
    id_ = *id;
    watched = handleOf(*id);
    return {};
}

void ForeignWindow::watch(SDL_Window* /*window*/) const {}

bool ForeignWindow::seesEnd(const SDL_Event& /*event*/) const {
    return false;
}

bool ForeignWindow::refused() {
    return watched != nullptr && IsWindow(watched) == FALSE;
}

}  // namespace ringcore
