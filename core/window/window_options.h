// SPDX-License-Identifier: GPL-2.0-or-later
// What the user chooses about the window: its size, full screen, a foreign
// window to draw into, and the drawing pace.
#pragma once

#include <cstdint>
#include <optional>

namespace ringcore {

struct WindowOptions {
    int scale = 3;  // 320N x 240N
    bool fullscreen = false;
    std::optional<std::uint32_t> windowId;  // draw into this X window instead
    std::int32_t pace = 0;                  // column pairs per second; 0: no limit
};

}  // namespace ringcore
