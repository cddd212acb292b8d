// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "window_fit.h"

namespace {

// Checks how many times a 320x240 picture fits into a given area, from a table of requests and
// areas. The smaller of the two whole quotients counts: 1280x720 gives 4 across and 3 down, so 3.
// A request of 0 takes that largest scale.
TEST(WindowFit, TheLargestWholeScaleThatFitsTheUsableArea) {
    struct Case {
        int requested, width, height, scale;
        // Set only when a request was cut down to fit: 5 in 1920x1080 becomes 4.
        bool reduced;
    };
    for (const Case& c : {
             Case{0, 1280, 720, 3, false},  // a laptop screen: 960x720, not 1280x960
             Case{0, 1280, 693, 2, false},  // the same with a panel
             Case{0, 1920, 1080, 4, false},
             Case{0, 3840, 2160, 9, false},
             Case{0, 1280, 1024, 4, false},
             Case{0, 300, 200, 1, false},  // smaller than 320x240: still 1
             Case{2, 1920, 1080, 2, false},
             Case{4, 1920, 1080, 4, false},
             Case{5, 1920, 1080, 4, true},
             Case{16, 1280, 720, 3, true},
             Case{1, 300, 200, 1, false},
         }) {
        const ringcore::WindowScale got = ringcore::fitWindowScale(c.requested, c.width, c.height);
        EXPECT_EQ(got.scale, c.scale) << c.requested << " in " << c.width << "x" << c.height;
        EXPECT_EQ(got.reduced, c.reduced) << c.requested << " in " << c.width << "x" << c.height;
    }
}

}  // namespace
