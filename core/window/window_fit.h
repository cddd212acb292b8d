// SPDX-License-Identifier: GPL-2.0-or-later
// The window's size on the screen, fitted to the screen's usable area (what
// panels and docks leave): asked for by its scale, 320N x 240N; otherwise the
// largest that fits, in the 4:3 shape, as a whole multiple of 320x240 for the
// scalings that draw whole blocks only. Never below 320x240.
#pragma once

#include "window_options.h"

namespace ringcore {

struct WindowSize {
    int width = 320;
    int height = 240;
    int scale = 1;         // the whole scale, when one was asked for
    bool reduced = false;  // the scale asked for did not fit
};

// `requested` 0: the largest that fits; larger than that: reduced to it.
WindowSize fitWindow(int requested, Scaling scaling, int usableWidth, int usableHeight);

}  // namespace ringcore
