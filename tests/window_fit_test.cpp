// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "window_fit.h"

namespace {

using ringcore::Scaling;

TEST(WindowFit, TheLargestSizeThatFitsTheUsableAreaWholeMultiplesWhereTheScalingDrawsOnlyThose) {
    struct Case {
        // 0 leaves the size to fitWindow; a scale n asks for n times 320x240, so 5 means
        // 1600x1200.
        int requested;
        Scaling scaling;
        int width, height;
        int fitWidth, fitHeight;
        // True only where a requested scale had to give way: 5 needs 1200 rows and 1080 hold four
        // times 240, so 1280x960 comes back even for Sharp. The 320x240 minimum leaves it false,
        // though it overflows a 300x200 area.
        bool reduced;
    };
    // Without a request, Sharp takes the largest exact 4:3 size: 695 rows hold 231 units of 3,
    // giving 231 * 4 = 924 by 693. Integer and Nearest round down to whole multiples: 693 / 240
    // gives 2, so 640x480.
    for (const Case& c : {
             Case{0, Scaling::Integer, 1280, 720, 960, 720, false},  // a laptop screen: not 1280x960
             Case{0, Scaling::Integer, 1280, 693, 640, 480, false},  // the same with a panel
             Case{0, Scaling::Nearest, 1280, 693, 640, 480, false},
             Case{0, Scaling::Sharp, 1280, 693, 924, 693, false},  // 4:3, the whole height
             Case{0, Scaling::Sharp, 1278, 695, 924, 693, false},  // a frame: 4:3 whatever is left
             Case{0, Scaling::Sharp, 1920, 1080, 1440, 1080, false},
             Case{0, Scaling::Sharp, 1000, 1200, 1000, 750, false},  // a portrait screen: the whole width
             Case{0, Scaling::Integer, 1920, 1080, 1280, 960, false},
             Case{0, Scaling::Integer, 3840, 2160, 2880, 2160, false},
             Case{0, Scaling::Integer, 300, 200, 320, 240, false},  // smaller than 320x240: still that
             Case{0, Scaling::Sharp, 300, 200, 320, 240, false},
             Case{2, Scaling::Sharp, 1920, 1080, 640, 480, false},  // a scale asked for is kept
             Case{4, Scaling::Integer, 1920, 1080, 1280, 960, false},
             Case{5, Scaling::Sharp, 1920, 1080, 1280, 960, true},
             Case{16, Scaling::Integer, 1280, 720, 960, 720, true},
             Case{1, Scaling::Sharp, 300, 200, 320, 240, false},
         }) {
        const ringcore::WindowSize got = ringcore::fitWindow(c.requested, c.scaling, c.width, c.height);
        // Called only when an expectation fails, since GoogleTest evaluates the streamed message
        // only then.
        const auto name = [&c] {
            return std::to_string(c.requested) + " with scaling " + std::to_string(static_cast<int>(c.scaling)) +
                   " in " + std::to_string(c.width) + "x" + std::to_string(c.height);
        };
        EXPECT_EQ(got.width, c.fitWidth) << name();
        EXPECT_EQ(got.height, c.fitHeight) << name();
        EXPECT_EQ(got.reduced, c.reduced) << name();
    }
}

}  // namespace
