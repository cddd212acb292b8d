// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "zoom_drift.h"

using ringdrift::driftZoom;
using ringdrift::presetZoom;

namespace {

// Checks how the zoom moves from one picture to the next, and the zooms set by digit and arrow
// keys. For squares the drift has three bands set by halfSize: below it the zoom grows by half,
// from it to ten times it by a tenth plus one, and beyond that by one. Cubes skip the bands and go
// up by one. The helpers build settings and apply the drift once or repeatedly, changing the zoom
// in place.
constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

ringcore::PatternSettings squares(std::int32_t halfSize, std::int32_t zoom) {
    ringcore::PatternSettings s;
    s.halfSize = halfSize;
    s.zoom = zoom;
    s.isCubed = 0;
    return s;
}

std::int32_t drifted(std::int32_t halfSize, std::int32_t zoom) {
    ringcore::PatternSettings s = squares(halfSize, zoom);
    driftZoom(s);
    return s.zoom;
}

// The zoom of `count` successive pictures, the first at `zoom`.
std::vector<std::int32_t> pictures(std::int32_t halfSize, std::int32_t zoom, std::size_t count) {
    ringcore::PatternSettings s = squares(halfSize, zoom);
    std::vector<std::int32_t> zooms;
    // The zoom is stored before it drifts, so the first entry is the starting value and the last
    // drift is not seen.
    for (std::size_t i = 0; i < count; ++i) {
        zooms.push_back(s.zoom);
        driftZoom(s);
    }
    return zooms;
}

TEST(ZoomDrift, SquaresIn320x200FromTheStart) {
    // 9 x 1.5 is 13.5 and goes to the even 14. The band changes at 162, the first zoom not below
    // 160: 162 x 1.1 + 1 gives 179. 1692 is past 1600, so single steps follow.
    const std::vector<std::int32_t> expected = {4,   6,   9,   14,  21,   32,   48,   72,   108,  162,  179,  198,
                                                219, 242, 267, 295, 326,  360,  397,  438,  483,  532,  586,  646,
                                                712, 784, 863, 950, 1046, 1152, 1268, 1396, 1537, 1692, 1693, 1694};
    EXPECT_EQ(pictures(160, 4, expected.size()), expected);
}

TEST(ZoomDrift, SquaresIn640x480FromTheStart) {
    const std::vector<std::int32_t> start = {4, 6, 9, 14, 21, 32, 48, 72, 108, 162, 243, 364, 401, 442, 487};
    const std::vector<std::int32_t> all = pictures(320, 4, 60);
    ASSERT_EQ(std::vector<std::int32_t>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
    // On by the tenth-plus-one step to 3034, 3338, then by one.
    std::size_t i = start.size() - 1;
    // Starts at the last zoom listed above and checks each step against a fresh single drift, so
    // the next zoom may depend on nothing but the current one and halfSize.
    while (all[i] != 3034) {
        // Keeps the four-entry slice after the loop inside the list, and ends the test if 3034
        // never comes.
        ASSERT_LT(i + 4, all.size());
        ASSERT_EQ(all[i + 1], drifted(320, all[i]));
        // Stops at once if the run jumps over 3034.
        ASSERT_LT(all[i], 3034);
        ++i;
    }
    EXPECT_EQ(std::vector<std::int32_t>(all.begin() + static_cast<std::ptrdiff_t>(i),
                                        all.begin() + static_cast<std::ptrdiff_t>(i) + 4),
              (std::vector<std::int32_t>{3034, 3338, 3339, 3340}));
}

TEST(ZoomDrift, AfterAResetToTen) {
    // 15 x 1.5 is 22.5 and goes down to 22, 33 x 1.5 is 49.5 and goes up to 50.
    EXPECT_EQ(pictures(160, 10, 10), (std::vector<std::int32_t>{10, 15, 22, 33, 50, 75, 112, 168, 186, 206}));
}

TEST(ZoomDrift, BoundariesAndTheSinglePrecisionFactor) {
    struct Case {
        std::int32_t from;
        std::int32_t to;
    };
    const Case cases[] = {
        {159, 238},    // 238.5: ties to even
        {160, 177},    // z = halfSize: the tenth-plus-one step
        {1600, 1761},  // z = 10 x halfSize: still that step
        {1601, 1602},  // beyond: by one
        {165, 183},    // 165 x 1.10000002 + 1 is just above 182.5
    };
    for (const Case c : cases) {
        EXPECT_EQ(drifted(160, c.from), c.to) << "from " << c.from;
    }
}

TEST(ZoomDrift, CubesGoUpByOneAtAnySize) {
    // The zooms lie in all three bands that squares would have at halfSize 160.
    for (const std::int32_t zoom : {4, 10, 159, 160, 1600, 1000000, largest - 1}) {
        ringcore::PatternSettings s = squares(160, zoom);
        s.isCubed = 1;
        driftZoom(s);
        EXPECT_EQ(s.zoom, zoom + 1);
    }
}

TEST(ZoomDrift, StopsAtTheTopOfTheRange) {
    EXPECT_EQ(drifted(160, largest), largest);
    ringcore::PatternSettings cubes = squares(160, largest);
    cubes.isCubed = 1;
    driftZoom(cubes);
    EXPECT_EQ(cubes.zoom, largest);
    // The tenth-plus-one step of a huge halfSize would pass 2^31.
    EXPECT_EQ(drifted(2000000000, 2000000000), largest);
}

TEST(ZoomDrift, PresetsOfBothModes) {
    struct Row {
        unsigned char digit;
        std::int32_t small;
        std::int32_t large;
    };
    const Row rows[] = {
        {'0', 4, 4},      {'1', 17, 35},     {'2', 53, 106},    {'3', 176, 352},    {'4', 400, 800},
        {'5', 720, 1440}, {'6', 1360, 2720}, {'7', 2640, 5280}, {'8', 5200, 10400}, {'9', 10320, 20640},
    };
    for (const Row& r : rows) {
        // The digit is passed as its character, '0' to '9', not as a number. '0' gives 4 at both
        // sizes, while the others grow with halfSize.
        EXPECT_EQ(presetZoom(r.digit, 160), r.small) << r.digit;
        EXPECT_EQ(presetZoom(r.digit, 320), r.large) << r.digit;
    }
}

TEST(ZoomDrift, PresetsRoundHalvesToEven) {
    EXPECT_EQ(presetZoom('4', 161), 402);  // 402.5
    EXPECT_EQ(presetZoom('4', 163), 408);  // 407.5
    // A true tie would give the even 16.
    EXPECT_EQ(presetZoom('3', 15), 17);    // 16.50000036, not 16.5
    EXPECT_EQ(presetZoom('1', 161), 17);   // truncated
}

TEST(ZoomDrift, Arrows) {
    EXPECT_EQ(ringdrift::zoomAfterUpArrow(4), 5);
    EXPECT_EQ(ringdrift::zoomAfterUpArrow(largest - 1), largest);
    EXPECT_EQ(ringdrift::zoomAfterUpArrow(largest), largest);
    EXPECT_EQ(ringdrift::zoomAfterDownArrow(100), 99);
    EXPECT_EQ(ringdrift::zoomAfterDownArrow(5), 4);
    EXPECT_EQ(ringdrift::zoomAfterDownArrow(4), 4);
    // The floor of 4 also lifts a zoom that starts below it.
    EXPECT_EQ(ringdrift::zoomAfterDownArrow(2), 4);
}

}  // namespace
