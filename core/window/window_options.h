// SPDX-License-Identifier: GPL-2.0-or-later
// What the user chooses about the window: its size, full screen, a foreign
// window to draw into, how the emulated screen is scaled, and the drawing pace.
#pragma once

#include <cstdint>
#include <optional>

namespace ringcore {

// How the emulated screen is scaled to the window at the period's 4:3 shape.
enum class Scaling : std::uint8_t {
    Sharp,    // whole factors first, then a smooth fit to the window
    Integer,  // whole factors only, letterboxed
    Nearest,  // nearest neighbour straight to the window
};

struct WindowOptions {
    int scale = 0;  // 320N x 240N; 0: the largest that fits the screen
    bool fullscreen = false;
    std::optional<std::uint32_t> windowId;  // draw into this X window instead
    bool root = false;                      // draw into the root window
    Scaling scaling = Scaling::Sharp;
    std::int32_t pace = 0;  // column pairs per second; 0: no limit
    // A screen saver's own window (Windows): over every display, without a
    // pointer, ended by any key, click or move of the mouse.
    bool saverWindow = false;
};

}  // namespace ringcore
