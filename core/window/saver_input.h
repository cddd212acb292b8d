// SPDX-License-Identifier: GPL-2.0-or-later
// What ends a screen saver's own window: a key, a click, a turn of the wheel
// or a real move of the mouse. The first motion event only reports where the
// pointer stands, and the pointer may tremble by a few pixels, also from one
// monitor's window into the next: positions are the desktop's.
#pragma once

#include <optional>

union SDL_Event;

namespace ringcore {

class SaverInput {
public:
    // Pixels the pointer may stray, in either direction, without ending it.
    static constexpr int stillPixels = 4;

    // Whether the event ends the saver.
    bool ends(const SDL_Event& event);

private:
    struct Point {
        int x;
        int y;
    };
    std::optional<Point> rest_;  // where the pointer first stood
};

}  // namespace ringcore
