// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display.h"
#include "drift_state.h"
#include "explorer_state.h"
#include "renderer.h"
#include "rounding.h"
#include "support/test_host.h"

using ringcore::Activity;
using ringcore::DisplayMode;
using ringcore::KeyCode;
using ringcore::PatternSettings;
using ringcore::PrecisionLimits;
using ringtest::pixelAt;

namespace {

using ringdrift::driftLimits;
using ringview::explorerLimits;

DisplayMode modeOf(bool mcga) {
    return mcga ? DisplayMode::Mode320x200x256 : DisplayMode::Mode640x480x16;
}

// Writes just the zoom and the two flags, kept as 0 or 1. Geometry and isMcga must already be in
// place, so the callers run applyModeValues first.
void setFormula(PatternSettings& s, std::int32_t zoom, bool sum, bool cubed) {
    s.zoom = zoom;
    s.isSum = sum ? 1 : 0;
    s.isCubed = cubed ? 1 : 0;
}

// The settings each program has in the mode.
PatternSettings explorer(std::int32_t zoom, bool mcga, bool sum, bool cubed) {
    // A new state on each call keeps one case's settings out of the next; the caller gets its own
    // copy.
    ringview::ExplorerState state;
    ringview::applyModeValues(state, modeOf(mcga));
    setFormula(state.settings, zoom, sum, cubed);
    return state.settings;
}

PatternSettings drift(std::int32_t zoom, bool mcga, bool sum, bool cubed) {
    ringdrift::DriftState state;
    ringdrift::applyModeValues(state, modeOf(mcga));
    setFormula(state.settings, zoom, sum, cubed);
    return state.settings;
}

// display is constructed from host, so host has to stay declared before it. Each test gets a new
// fixture and so starts with unused counters, clock and screen.
struct RenderFixture : ::testing::Test {
    ringtest::TestHost host;
    ringcore::DisplayServices display{host};

    // Sets the mode the settings ask for and fills their whole area with one colour. Tests that
    // pass 200 can then tell a pixel the renderer left alone from one it drew.
    void start(const PatternSettings& s, std::uint8_t background = 0) {
        ASSERT_TRUE(display.setMode(s.isMcga != 0 ? DisplayMode::Mode320x200x256 : DisplayMode::Mode640x480x16));
        // ringview's square, or ringdrift's whole screen.
        display.setViewport(0, 0, static_cast<std::int16_t>(2 * s.halfSize - 1),
                            static_cast<std::int16_t>(2 * s.halfHeight - 1));
        for (std::int16_t y = 0; y < 2 * s.halfHeight; ++y) {
            for (std::int16_t x = 0; x < 2 * s.halfSize; ++x) {
                display.plot(x, y, background);
            }
        }
    }
    // ringdrift's label stands in column 1 of a random row: keep it off rows 1 and 25.
    void keepLabelOffTheCorners() {
        // Tries seeds 1, 2, 3 and so on until the first random number gives a row from 2 to 22,
        // then seeds the real display with it. The draw is made on a twin because drawing on
        // display itself would use up the number meant for the label. This relies on the label row
        // being the first number drawn after seeding.
        for (float seed = 1.0F;; seed += 1.0F) {
            ringcore::DisplayServices twin(host);
            twin.seedRandom(seed);
            const std::int16_t row = ringcore::labelRow(twin.randomUnit(), 22);
            if (row > 1 && row < 23) {
                display.seedRandom(seed);
                return;
            }
        }
    }
    // The colour at pattern point (x, y), checked at all four mirrored pixels.
    // Without the left half where a label may cover it.
    int colourOf(const PatternSettings& s, int x, int y, bool leftHalfToo = true) {
        // The pattern has no middle pixel: its centre lies between two columns and two rows. With
        // halfSize 100, x = 0 is read at columns 100 and 99, and x = 99 at columns 199 and 0. A
        // mismatch between the mirrored pixels is reported here, while the lower right pixel is
        // what the caller gets.
        const auto& sc = display.screen();
        const int c = pixelAt(sc, s.halfSize + x, s.halfHeight + y);
        EXPECT_EQ(pixelAt(sc, s.halfSize + x, s.halfHeight - 1 - y), c);
        if (leftHalfToo) {
            EXPECT_EQ(pixelAt(sc, s.halfSize - 1 - x, s.halfHeight + y), c);
            EXPECT_EQ(pixelAt(sc, s.halfSize - 1 - x, s.halfHeight - 1 - y), c);
        }
        return c;
    }
};

TEST_F(RenderFixture, PicturePixelsOfKnownSettings) {
    struct Case {
        const char* what;
        PatternSettings settings;
        bool isDrift;
        int x, y, colour;
    };
    // Zooms 320 and 321 stand on either side of the switch from integer to real arithmetic, so a
    // moved limit or a change in rounding shows up as another colour at the corner.
    const Case cases[] = {
        {"default explorer corner", explorer(4, true, true, false), false, 99, 99, 7},
        {"default explorer centre", explorer(4, true, true, false), false, 0, 0, 0},
        {"default drift corner", drift(4, true, true, false), true, 159, 99, 5},
        {"integer path at the limit", explorer(320, true, true, false), false, 99, 99, 5},
        {"real path above the limit", explorer(321, true, true, false), false, 99, 99, 64},
        {"sum of cubes, exact product", explorer(14, true, true, true), false, 99, 99, 153},
        {"difference of cubes, exact product", explorer(7, false, false, true), false, 200, 0, 8},
        {"difference, real path", explorer(1000, false, false, true), false, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because rendering takes the settings by reference and may change them: an
        // overflowing drift picture sets the zoom to 10.
        PatternSettings s = c.settings;
        start(s, 200);
        keepLabelOffTheCorners();
        const KeyCode key = c.isDrift ? ringcore::renderDriftPicture(display, s, driftLimits, 22)
                                      : ringcore::renderExplorerPicture(display, s, explorerLimits);
        // An empty key means that nothing was pressed, so the picture and its closing wait both
        // ran to their end.
        EXPECT_TRUE(key.isEmpty());
        EXPECT_EQ(colourOf(s, c.x, c.y), c.colour);
    }
}

TEST_F(RenderFixture, DifferencesAreZeroOnTheDiagonals) {
    // On a diagonal both terms are equal and cancel whatever the factor is, so the same answer
    // holds from small zooms to large ones. Rounding the two terms differently would leave a
    // remainder here.
    for (const std::int32_t zoom : {4, 460, 461, 5000}) {
        PatternSettings s = explorer(zoom, true, false, false);
        start(s, 200);
        ringcore::renderExplorerPicture(display, s, explorerLimits);
        for (int d = 0; d < 100; ++d) {
            ASSERT_EQ(colourOf(s, d, d), 0) << zoom << " " << d;
        }
    }
}

TEST_F(RenderFixture, ExplorerColumnTermOverflowCutsThePictureOff) {
    PatternSettings s = explorer(100000, true, true, false);
    start(s, 200);
    EXPECT_TRUE(ringcore::renderExplorerPicture(display, s, explorerLimits).isEmpty());
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) {
            // The bounds agree with a factor of (100000 / 200)^2 = 250000. Column 92 gives 8464 *
            // 250000 = 2116000000, which fits 32 bits, while column 93 gives 2162250000, which
            // does not, and ends the picture. Within a drawn column the sum fits up to 8589 *
            // 250000 = 2147250000; at 8590 it is 2147500000, and those pixels keep the background.
            const bool drawn = x <= 92 && x * x + y * y <= 8589;
            // 200 cannot come up as a drawn colour here: 250000 mod 256 is 144, so each colour is
            // a multiple of 16, and 200 is not.
            ASSERT_EQ(colourOf(s, x, y) != 200, drawn) << x << "," << y;
        }
    }
    // 93 polls after drawn column pairs, one after the cut, then the wait.
    EXPECT_EQ(std::count(host.pollActivities.begin(), host.pollActivities.end(), Activity::Drawing), 94);
    // The clock is read over and over in the closing wait, so a high count shows that a picture
    // cut short still gets its wait.
    EXPECT_GT(host.clockReadings, 50);
}

TEST_F(RenderFixture, AKeyEndsThePictureAfterItsColumnPair) {
    PatternSettings s = explorer(4, true, true, false);
    start(s, 200);
    // Polls are numbered from 0, one after each column pair, so the key arrives once pair 9 is
    // drawn. That makes ten polls in all, with pair 10 still showing the background.
    host.onPoll = [](int poll, Activity, ringcore::KeyQueue& keys) {
        if (poll == 9) {
            keys.push(KeyCode::character('h'));
        }
    };
    EXPECT_EQ(ringcore::renderExplorerPicture(display, s, explorerLimits), KeyCode::character('h'));
    EXPECT_EQ(host.polls, 10);
    EXPECT_EQ(host.clockReadings, 0);  // no wait
    EXPECT_NE(colourOf(s, 9, 50), 200);
    EXPECT_EQ(colourOf(s, 10, 50), 200);
}

TEST_F(RenderFixture, AKeyPendingAtTheLastColumnPairIsTakenByItsPoll) {
    PatternSettings s = explorer(4, true, true, false);
    start(s);
    host.onPoll = [](int poll, Activity, ringcore::KeyQueue& keys) {
        // The square has 100 column pairs, so poll 99 is the last one of the drawing. The key must
        // be returned from that poll; if it were missed, a ClosingWait poll would follow and be
        // the last activity.
        if (poll == 99) {
            keys.push(KeyCode::extended(80));
        }
    };
    EXPECT_EQ(ringcore::renderExplorerPicture(display, s, explorerLimits), KeyCode::extended(80));
    EXPECT_EQ(host.polls, 100);
    EXPECT_EQ(host.pollActivities.back(), Activity::Drawing);
}

TEST_F(RenderFixture, TheWaitEndsOneSecondAfterItBeganAndAKeyEndsItAtOnce) {
    PatternSettings s = explorer(4, true, true, false);
    start(s);
    host.clock = 8639950;  // 23:59:59.50: the wait crosses midnight
    EXPECT_TRUE(ringcore::renderExplorerPicture(display, s, explorerLimits).isEmpty());
    // The clock counts hundredths and starts again at 8640000. 8639951 + 100 = 8640051, which
    // wraps to 51. A wait that compared the clock with the unwrapped end would never finish.
    EXPECT_EQ(host.clock, 51);  // t0 read 23:59:59.51, the wait ends 100 hundredths later

    // The hook's poll number has to start from 0 again for the second picture. Polls 0 to 99 then
    // belong to the drawing, and 120 falls inside the wait.
    host.polls = 0;
    host.onPoll = [](int poll, Activity, ringcore::KeyQueue& keys) {
        if (poll == 120) {
            keys.push(KeyCode::character('q'));
        }
    };
    EXPECT_EQ(ringcore::renderExplorerPicture(display, s, explorerLimits), KeyCode::character('q'));
    EXPECT_EQ(host.pollActivities.back(), Activity::ClosingWait);
}

TEST_F(RenderFixture, DriftLabelsTheZoomAfterTheLastColumnPair) {
    PatternSettings s = drift(4, true, true, false);
    start(s);
    display.seedRandom(1.0F);
    // The twin gets the same seed, so its first number foretells the row the renderer will choose.
    ringcore::DisplayServices twin(host);
    twin.seedRandom(1.0F);
    const std::int16_t row = ringcore::labelRow(twin.randomUnit(), 22);
    EXPECT_TRUE(ringcore::renderDriftPicture(display, s, driftLimits, 22).isEmpty());
    EXPECT_TRUE(ringtest::textShows(display.screen(), row, 1, " 4 ", 15));
    // Writing the label ends its line, which leaves the cursor on the row below.
    EXPECT_EQ(display.cursorRow(), row + 1);
}

TEST(LabelRow, RoundsHalvesToEven) {
    struct Case {
        float unit;
        std::int16_t rows;
        std::int16_t row;
    };
    // The 1 is added before rounding, and the ties show it: 0.25 * 22 + 1 = 6.5 gives 6, whereas
    // rounding 5.5 first and then adding 1 would give 7. The units 0 and just under 1 give the
    // outermost rows, 1 and 23 for 22 rows.
    const Case cases[] = {{0.125F, 28, 4}, {0.375F, 28, 12},      {0.25F, 22, 6},        {0.75F, 22, 18},
                          {0.0F, 22, 1},   {0.99999994F, 22, 23}, {0.99999994F, 28, 29}, {0.0178F, 28, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ringcore::labelRow(c.unit, c.rows), c.row) << c.unit;
    }
}

TEST_F(RenderFixture, DriftPixelOverflowRepeatsTheLastGoodColourAndLabelsTen) {
    // Sums of squares at this zoom: column terms fit, sums with the larger
    // rows leave the 32-bit range.
    PatternSettings s = drift(92160, true, true, false);
    start(s, 200);
    // Rendering overwrites s.zoom with 10, so the geometry for reading the pixels is taken from a
    // copy made beforehand.
    const PatternSettings before = s;
    ringcore::renderDriftPicture(display, s, driftLimits, 22);
    EXPECT_EQ(s.zoom, 10);
    // F = 288^2 = 82944: every column term fits (159^2 F < 2^31), sums
    // overflow from x^2 + y^2 > 25890 on.
    const long double f = 82944.0L;
    // Columns 0 and 120 never overflow, since 120^2 + 99^2 = 24201. Column 140 does from y = 80 on
    // (19600 + 6400 = 26000) and repeats the colour of y = 79; column 159 does from y = 25 on and
    // repeats that of y = 24.
    for (int x : {0, 120, 140, 159}) {
        // Starts afresh in each column. At y = 0 the sum is the column term alone, which fits, so
        // -1 is replaced before it can be compared.
        int lastGood = -1;
        for (int y = 0; y < 100; ++y) {
            const long double v = f * x * x + f * y * y;
            // The left half is skipped because no seed was chosen here, so the label may stand in
            // any of its rows.
            const int c = colourOf(before, x, y, false);
            // Exactly 2147483647.5 would round to the even 2147483648, one past the largest 32-bit
            // value, so the limit itself counts as overflow.
            if (v < 2147483647.5L) {
                lastGood = static_cast<int>(static_cast<long long>(std::nearbyintl(v)) % 256);
                ASSERT_EQ(c, lastGood) << x << "," << y;
            } else {
                ASSERT_EQ(c, lastGood) << x << "," << y;
            }
        }
    }
    bool labelled = false;
    // The row is random, so every row that labelRow can give for 22 is searched.
    for (int row = 1; row <= 23; ++row) {
        labelled = labelled || ringtest::textShows(display.screen(), row, 1, " 10 ", 15);
    }
    EXPECT_TRUE(labelled);
}

TEST_F(RenderFixture, DriftColumnTermOverflowStartsAgainAtTen) {
    PatternSettings s = drift(2000000000, true, true, false);
    start(s, 200);
    ringcore::renderDriftPicture(display, s, driftLimits, 22);
    EXPECT_EQ(s.zoom, 10);
    PatternSettings ten = drift(10, true, true, false);
    // A host and display of its own keep the reference picture apart from the one under test.
    ringtest::TestHost otherHost;
    ringcore::DisplayServices other(otherHost);
    ASSERT_TRUE(other.setMode(DisplayMode::Mode320x200x256));
    ringcore::renderDriftPicture(other, ten, driftLimits, 22);
    // Away from the label, the picture is the one at zoom 10.
    int same = 0;
    // Column 300 lies far to the right of the label, which starts in text column 1. All 200 rows
    // must agree, so no pixel of the abandoned picture or the background may remain in it.
    for (int y = 0; y < 200; ++y) {
        same += pixelAt(display.screen(), 300, y) == pixelAt(other.screen(), 300, y) ? 1 : 0;
    }
    EXPECT_EQ(same, 200);
}

TEST(RoundToInt32, TiesToEvenAndRange) {
    struct Case {
        double value;
        bool fits;
        std::int32_t result;
    };
    // Ties at the ends of the range go different ways: 2147483647.5 rounds to the even 2147483648
    // and no longer fits, but -2147483648.5 rounds to the even -2147483648, which does. That value
    // is written as -2147483647 - 1 because 2147483648 is too large for an int literal.
    const Case cases[] = {{2.5, true, 2},
                          {3.5, true, 4},
                          {-2.5, true, -2},
                          {2147483647.4, true, 2147483647},
                          {2147483647.5, false, 0},
                          {-2147483648.5, true, -2147483647 - 1},
                          {-2147483648.6, false, 0},
                          {1e30, false, 0}};
    for (const Case& c : cases) {
        std::int32_t out = 0;
        EXPECT_EQ(ringcore::roundToInt32(ringcore::ExtendedReal(c.value), out), c.fits) << c.value;
        // What out holds after a failed conversion is left open.
        if (c.fits) {
            EXPECT_EQ(out, c.result);
        }
    }
}

}  // namespace
