// SPDX-License-Identifier: GPL-2.0-or-later
// The foreign window on Windows: the preview pane of the Screen Saver
// Settings dialog, a window of another process's. The host draws into a
// child window of its own that fills the pane (what another process's
// window shows is not ours to paint), and which Windows destroys with the
// pane; nothing of the pane reaches this process's message queue, so its end
// is seen by asking whether the child still stands.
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

HWND makeChild(HWND pane) {
    WNDCLASSW type{};
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    type.lpszClassName = L"RingPreview";
    RegisterClassW(&type);
    RECT area{};
    GetClientRect(pane, &area);
    // Disabled: clicks and keys belong to the dialog, as the pane's would.
    return CreateWindowExW(0, type.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, area.right,
                           area.bottom, pane, nullptr, type.hInstance, nullptr);
}

}  // namespace

std::string ForeignWindow::unavailable() {
    return {};
}

std::string ForeignWindow::find(std::optional<std::uint32_t> id) {
    if (!id) {
        return "--root draws into the X root window; Windows has none";
    }
    const HWND pane = handleOf(*id);
    if (IsWindow(pane) == FALSE) {
        return "no window " + std::to_string(*id) + " to draw into";
    }
    watched = makeChild(pane);
    if (watched == nullptr) {
        return "cannot draw into window " + std::to_string(*id);
    }
    id_ = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(watched));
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
