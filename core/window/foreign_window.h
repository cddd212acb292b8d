// SPDX-License-Identifier: GPL-2.0-or-later
// A window of another client's that the host draws into: a screen saver's
// window, or the root window. SDL is told of its new sizes, and its end (or
// X's complaints about it once it has gone) ends the program quietly instead
// of in Xlib's default error handler.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace ringcore {

class ForeignWindow {
public:
    // Why this build can draw into no other client's window; empty where it can.
    [[nodiscard]] static std::string unavailable();
    // Finds the window (`id`, or the root window when empty) on the display.
    // Returns the reason it cannot be drawn into, or empty.
    std::string find(std::optional<std::uint32_t> id);
    [[nodiscard]] std::uint32_t id() const { return id_; }

    // Has SDL's connection hear of the window's changes: its sizes in SDL's
    // own window events, its end through `seesEnd`.
    void watch(SDL_Window* window) const;
    // Whether the event (SDL_SYSWMEVENT) says that the window has gone.
    [[nodiscard]] bool seesEnd(const SDL_Event& event) const;
    // Whether X has refused a request on the window since it was found.
    [[nodiscard]] static bool refused();

private:
    std::uint32_t id_ = 0;
};

}  // namespace ringcore
