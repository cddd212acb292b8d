// SPDX-License-Identifier: GPL-2.0-or-later
// The window's size on the screen: 320N x 240N for the largest whole N that
// fits the screen's usable area (what panels and docks leave), at least 1.
#pragma once

namespace ringcore {

struct WindowScale {
    int scale = 1;
    bool reduced = false;  // the scale asked for did not fit
};

// `requested` 0: the largest that fits; larger than that: reduced to it.
WindowScale fitWindowScale(int requested, int usableWidth, int usableHeight);

}  // namespace ringcore
