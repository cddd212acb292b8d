// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated screen drawn into one SDL window's surface: scaled and
// letterboxed as the window's size asks, laid out anew when that size or the
// mode changes, its colour table made anew after a change of palette.
#pragma once

#include "display.h"
#include "window_frame.h"
#include "window_options.h"

struct SDL_Window;
struct SDL_Surface;

namespace ringcore {

class WindowPicture {
public:
    explicit WindowPicture(SDL_Window* window) : window_(window) {}

    void modeChanged() { layout_ = {}; }
    void paletteChanged() { coloursStale_ = true; }

    // Draws `screen` into the window and shows it; false when the window has
    // no surface of 32-bit pixels.
    bool show(const Screen& screen, Scaling scaling);

private:
    // What the scaled frame and the colour table were made for.
    struct Layout {
        const SDL_Surface* surface = nullptr;
        int width = 0;
        int height = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
        int colourCount = 0;
        bool operator==(const Layout&) const = default;
    };

    SDL_Window* window_;
    ScaledFrame frame_;
    ScaledFrame::Colours colours_{};
    Layout layout_;
    bool coloursStale_ = true;
};

}  // namespace ringcore
