// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drift_state.h"
#include "explorer_state.h"
#include "palette.h"
#include "program_modes.h"
#include "support/test_host.h"

using ringcore::DisplayMode;
using ringcore::DisplayServices;
using ringcore::packColour;
using ringcore::PackedColour;
using ringcore::PaletteTable;

namespace {

constexpr float seed = 41234.56F;

// The largest component down a band whose colour peaks at 0.99.
constexpr std::uint32_t bandPeaks[32] = {63, 57, 52, 47, 43, 39, 35, 32, 29, 26, 24, 22, 20, 18, 16, 15,
                                         13, 12, 11, 10, 9,  8,  7,  7,  6,  5,  5,  4,  4,  3,  3,  3};

// Red is the lowest byte of a packed colour, green the next and blue the one above.
std::uint32_t red(PackedColour c) {
    return c & 0xFFU;
}
std::uint32_t green(PackedColour c) {
    return (c >> 8U) & 0xFFU;
}
// There is no mask here, so a stray bit above the blue byte shows up as a wrong value instead of
// being dropped.
std::uint32_t blue(PackedColour c) {
    return c >> 16U;
}
std::uint32_t peak(PackedColour c) {
    return std::max({red(c), green(c), blue(c)});
}

// Two services run on the same seed. Tests let display do the work and take the expected draws
// from twin, so both must have used up the same number of draws whenever they are compared.
struct Palette : ::testing::Test {
    ringtest::TestHost host;
    DisplayServices display{host};
    // Seeded like `display`: replays its draws.
    ringtest::TestHost twinHost;
    DisplayServices twin{twinHost};
    ringcore::PatternSettings settings;
    PaletteTable palette{};

    // Only display gets a mode, since twin merely supplies numbers. A fatal failure here keeps the
    // test body from running.
    void SetUp() override {
        display.seedRandom(seed);
        twin.seedRandom(seed);
        ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
        ringcore::setModeFlags(settings, DisplayMode::Mode320x200x256);
    }
    // The display's mode and the flags in settings have to change together, since newPalette is
    // handed both.
    void useSixteenColours() {
        ASSERT_TRUE(display.setMode(DisplayMode::Mode640x480x16));
        ringcore::setModeFlags(settings, DisplayMode::Mode640x480x16);
    }
    // Whether `display` has made exactly `count` draws so far.
    bool hasDrawn(int count) {
        // Twin skips count draws, and then the next draw of both must match. A successful check
        // uses up one more draw on each side, so they stay in step and a test can go on comparing.
        // The count starts from where twin stands.
        for (int i = 0; i < count; ++i) {
            twin.randomUnit();
        }
        return display.randomUnit() == twin.randomUnit();
    }
};

TEST_F(Palette, RampFactorIsDividedInSinglePrecision) {
    // Each factor is stored before the next is computed, so ramps[0] is the starting factor and
    // ramps[31] has been through 31 divisions.
    float ramp = ringcore::firstRampFactor;
    float ramps[32];
    for (float& r : ramps) {
        r = ramp;
        ramp = ringcore::nextRampFactor(ramp);
    }
    EXPECT_EQ(static_cast<double>(ramps[0]), 64.0);
    // Exact comparison is meant: dividing in double by 1.1 and rounding afterwards gives the next
    // float up, about 58.1818199, and such differences would carry on down the ramp.
    EXPECT_EQ(static_cast<double>(ramps[1]), 58.18181610107421875);
    EXPECT_EQ(static_cast<double>(ramps[2]), 52.892559051513671875);
    EXPECT_EQ(static_cast<double>(ramps[31]), 3.3343136310577392578125);
}

// The colour of a band is its three draws scaled by one factor so that the
// largest is 0.99; single-precision rounding may move each by a few units in
// the last place.
TEST_F(Palette, RandomColourPeaksAt099AndKeepsItsDrawsProportions) {
    for (int i = 0; i < 2000; ++i) {
        // Twin must draw in the order red, green, blue, three per colour, or every later
        // comparison shifts.
        const double r = twin.randomUnit();
        const double g = twin.randomUnit();
        const double b = twin.randomUnit();
        const ringcore::BandColour c = ringcore::randomColour(display);
        const double drawn = std::max({r, g, b});
        const double largest = std::max({c.red, c.green, c.blue});
        ASSERT_NEAR(largest, 0.99, 2e-7);
        // Draws of 0.2, 0.4 and 0.8 give a scale of 1.2375 and a colour of 0.2475, 0.495 and 0.99.
        const double scale = 0.99 / drawn;
        ASSERT_NEAR(c.red, r * scale, 3e-7 * std::max(1.0, r * scale));
        ASSERT_NEAR(c.green, g * scale, 3e-7 * std::max(1.0, g * scale));
        ASSERT_NEAR(c.blue, b * scale, 3e-7 * std::max(1.0, b * scale));
    }
}

TEST_F(Palette, BandsFadeFromTheirColourAndAreLoaded) {
    ringcore::newPalette(display, palette, settings, ringdrift::driftFixedEntries);
    // Eight bands of 32 entries fill the 256, and each band uses three draws for its whole length.
    for (std::size_t band = 0; band < 8; ++band) {
        const double r = twin.randomUnit();
        const double g = twin.randomUnit();
        const double b = twin.randomUnit();
        const double drawn = std::max({r, g, b});
        for (std::size_t j = 0; j < 32; ++j) {
            const std::size_t k = band * 32 + j;
            // Entries 0 and 15 are overwritten with fixed colours after the fade. Both lie in the
            // first band.
            if (k == 0 || k == 15) {
                continue;
            }
            const PackedColour c = palette[k];
            // The peak is exact, with no tolerance: 0.99 * 64 is 63.36 and gives 63, and one step
            // on 57.6 gives 57.
            ASSERT_EQ(peak(c), bandPeaks[j]) << "entry " << k;
            // The ideal fade of each draw; the single-precision route may land one below or above.
            const double fade = 0.99 * 64.0 / std::pow(1.1, static_cast<double>(j)) / drawn;
            ASSERT_NEAR(red(c), std::floor(r * fade), 1.0) << "entry " << k;
            ASSERT_NEAR(green(c), std::floor(g * fade), 1.0) << "entry " << k;
            ASSERT_NEAR(blue(c), std::floor(b * fade), 1.0) << "entry " << k;
        }
    }
    EXPECT_EQ(display.screen().registers, palette);
}

TEST_F(Palette, EachProgramWritesItsFixedEntries) {
    ringcore::newPalette(display, palette, settings, ringview::explorerFixedEntries);
    EXPECT_EQ(palette[0], 0U);
    // The explorer's fixed values are packed colours: 8255 is 32 * 256 + 63, so red 63, green 32
    // and no blue.
    EXPECT_EQ(palette[12], 8255U);
    EXPECT_EQ(palette[13], 4128831U);
    EXPECT_EQ(palette[14], 16191U);
    EXPECT_EQ(palette[15], 4144959U);
    // The neighbours 11 and 16 must still belong to their bands, which shows that the fixed
    // entries do not spill over.
    EXPECT_EQ(peak(palette[11]), bandPeaks[11]);
    EXPECT_EQ(peak(palette[16]), bandPeaks[16]);

    ringcore::newPalette(display, palette, settings, ringdrift::driftFixedEntries);
    EXPECT_EQ(palette[0], 0U);
    EXPECT_EQ(palette[15], packColour(63, 63, 63));
    // The second call refills the bands first, so the explorer's entries 12 to 14 must be gone,
    // not left over from the first call.
    for (std::size_t k = 12; k <= 14; ++k) {
        EXPECT_EQ(peak(palette[k]), bandPeaks[k]) << "entry " << k;
    }
    EXPECT_EQ(display.screen().registers, palette);
}

TEST_F(Palette, TheBandsTakeTwentyFourDraws) {
    ringcore::newPalette(display, palette, settings, ringview::explorerFixedEntries);
    // Eight bands times three draws; the fixed entries take none.
    EXPECT_TRUE(hasDrawn(24));
}

TEST_F(Palette, TwoCallsGiveDifferentTables) {
    ringcore::newPalette(display, palette, settings, ringview::explorerFixedEntries);
    // A copy is needed because newPalette rewrites the table in place. The generator runs on
    // between the calls, so the second table has other draws.
    const PaletteTable first = palette;
    ringcore::newPalette(display, palette, settings, ringview::explorerFixedEntries);
    EXPECT_NE(palette, first);
}

TEST_F(Palette, SixteenColoursAreDrawnBlueGreenRedAndLeaveTheRest) {
    ringcore::newPalette(display, palette, settings, ringview::explorerFixedEntries);
    const PaletteTable banded = palette;
    // This also moves twin past the first palette's draws. Without it the expected colours below
    // would start at the wrong draw.
    ASSERT_TRUE(hasDrawn(24));
    useSixteenColours();
    ringcore::newPalette(display, palette, settings, ringdrift::driftFixedEntries);
    for (std::size_t k = 0; k < 16; ++k) {
        // The order of these three lines is the point: blue, green, red. Entries 0 and 15 draw as
        // well although their colours are discarded; skipping them would shift the entries after
        // them.
        const auto b = static_cast<std::uint32_t>(twin.randomUnit() * 64.0F);
        const auto g = static_cast<std::uint32_t>(twin.randomUnit() * 64.0F);
        const auto r = static_cast<std::uint32_t>(twin.randomUnit() * 64.0F);
        const PackedColour expected = k == 0 ? 0U : k == 15 ? packColour(63, 63, 63) : packColour(r, g, b);
        EXPECT_EQ(palette[k], expected) << "entry " << k;
    }
    // Sixteen-colour mode leaves entries 16 to 255 of the caller's table as the banded call filled
    // them.
    EXPECT_TRUE(std::equal(palette.begin() + 16, palette.end(), banded.begin() + 16));
    EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 16, display.screen().registers.begin()));
}

TEST_F(Palette, SixteenColoursTakeFortyEightDraws) {
    useSixteenColours();
    ringcore::newPalette(display, palette, settings, ringview::explorerFixedEntries);
    EXPECT_EQ(palette[12], 8255U);
    // Sixteen entries times three draws, the fixed ones included.
    EXPECT_TRUE(hasDrawn(48));
}

}  // namespace
