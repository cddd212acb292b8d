// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "drift.h"
#include "renderer.h"
#include "support/program_run.h"
#include "support/test_host.h"

using ringcore::DisplayMode;
using ringcore::KeyCode;
using ringdrift::DriftState;
using ringtest::textShows;

namespace {

// Tests the drift program at two levels: the fixture passes single keys to handleKey on a display
// already in the 320x200 mode, while the DriftProgram tests run runDrift as a whole from a key
// script. Settings carry over from one press to the next within a test, so the expected zooms
// depend on the order of the presses. A test that needs a picture calls renderDriftPicture itself
// and stores the returned key where it matters.
struct Drift : ::testing::Test {
    ringtest::TestHost host;
    ringcore::DisplayServices display{host};
    DriftState state;

    void SetUp() override {
        ringdrift::initialiseDriftState(state);
        ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
    }
    void press(KeyCode key) {
        state.pendingKey = key;
        ringdrift::handleKey(display, state);
    }
    // Quitting arrives as a ProgramEnd exception, which this turns into true after checking for
    // status 0. A key that lets handleKey return gives false.
    bool ends(KeyCode key) {
        try {
            press(key);
        } catch (const ringcore::ProgramEnd& end) {
            EXPECT_EQ(end.exitStatus, 0);
            return true;
        }
        return false;
    }
};

TEST_F(Drift, StartsWithItsOwnStateAndLimits) {
    EXPECT_EQ(state.settings.zoom, 4);
    // Half of 320 by 200: the drift picture fills the screen, unlike the explorer's square.
    EXPECT_EQ(state.settings.halfSize, 160);
    EXPECT_EQ(state.settings.halfHeight, 100);
    EXPECT_EQ(state.settings.colourCount, 256);
    EXPECT_EQ(state.settings.isSum, 1);
    EXPECT_EQ(state.settings.isCubed, 0);
    EXPECT_EQ(state.labelRows, 22);
    // Indexed [isSum][isCubed][isMcga], so this is the sum of squares in the 256-colour mode. The
    // explorer's table has 320 here, which tells the two tables apart.
    EXPECT_EQ(state.limits.limit[1][0][1], 240);
    EXPECT_EQ(state.limits.limit[1][1][0], 0);
    EXPECT_EQ(state.limits.limit[0][0][0], 140);
}

TEST_F(Drift, TellsTheHostItGoesOnByItself) {
    // The host closes at poll 3, which ends the otherwise continuing run with ProgramEnd.
    host.onPoll = [this](int poll, ringcore::Activity, ringcore::KeyQueue&) { host.open = poll < 3; };
    EXPECT_THROW(ringdrift::runDrift(display), ringcore::ProgramEnd);
    EXPECT_TRUE(host.runsByItself);
}

TEST_F(Drift, KeysWithoutAMeaningEndTheProgram) {
    // Commands are case-sensitive: capitals such as D and H count as unknown characters and end
    // the program. P is left out because it is a command.
    for (const char c : {'q', 'Q', 'D', 'H', 'L', 'M', 'V', 'A', 'x', '!', ' ', '\r', '\x1b', '\t', '/'}) {
        EXPECT_TRUE(ends(KeyCode::character(static_cast<unsigned char>(c)))) << static_cast<int>(c);
    }
    // Unknown extended keys do not end the program. Scan codes 72 and 80 are absent because they
    // are the zoom arrows.
    for (const int scan : {75, 77, 59, 68, 133, 71, 83}) {
        const DriftState before = state;
        EXPECT_FALSE(ends(KeyCode::extended(static_cast<std::uint8_t>(scan)))) << scan;
        // An ignored key must not count as a drift step either.
        EXPECT_EQ(state.settings.zoom, before.settings.zoom);
    }
}

TEST_F(Drift, FormulaModeAndZoomKeys) {
    press(KeyCode::character('d'));
    EXPECT_EQ(state.settings.isSum, 0);
    press(KeyCode::character('+'));
    EXPECT_EQ(state.settings.isSum, 1);
    press(KeyCode::character('-'));
    press(KeyCode::character('='));
    EXPECT_EQ(state.settings.isSum, 1);
    press(KeyCode::character('h'));
    EXPECT_EQ(state.settings.isCubed, 1);
    press(KeyCode::character('l'));
    EXPECT_EQ(state.settings.isCubed, 0);
    press(KeyCode::character('1'));
    // What '1' selects depends on the mode: 17 here, 35 after the switch to 640x480. The switch
    // itself leaves the zoom at 17.
    EXPECT_EQ(state.settings.zoom, 17);
    press(KeyCode::character('v'));
    EXPECT_EQ(display.mode(), DisplayMode::Mode640x480x16);
    EXPECT_EQ(state.settings.halfSize, 320);
    EXPECT_EQ(state.settings.halfHeight, 240);
    EXPECT_EQ(state.settings.colourCount, 16);
    EXPECT_EQ(state.labelRows, 28);
    EXPECT_EQ(state.settings.zoom, 17);
    press(KeyCode::character('1'));
    EXPECT_EQ(state.settings.zoom, 35);
    press(KeyCode::extended(72));
    EXPECT_EQ(state.settings.zoom, 36);
    press(KeyCode::character('0'));
    press(KeyCode::extended(80));
    EXPECT_EQ(state.settings.zoom, 4);
    press(KeyCode::character('m'));
    EXPECT_EQ(state.settings.halfSize, 160);
    EXPECT_EQ(state.labelRows, 22);
    // An empty key stands for a picture that nobody interrupted; with squares the zoom then grows
    // by 2, from 4 to 6.
    press(KeyCode());
    EXPECT_EQ(state.settings.zoom, 6);  // the drift
}

TEST_F(Drift, PalettesAndModesInForceKeepThePicture) {
    press(KeyCode::character('p'));
    const auto generated = display.screen().registers;
    EXPECT_EQ(generated[0], 0U);
    EXPECT_EQ(generated[15], ringcore::packColour(63, 63, 63));
    // A marker pixel: a cleared or redrawn screen would lose it.
    display.plot(7, 7, 99);
    press(KeyCode::character('m'));
    EXPECT_EQ(display.screen().registers, generated);
    EXPECT_EQ(ringtest::pixelAt(display.screen(), 7, 7), 99);
    press(KeyCode::character('P'));
    EXPECT_EQ(display.screen().registers, ringcore::defaultPalette(DisplayMode::Mode320x200x256));
    // Restoring the defaults changes the display's registers but leaves the generated table in the
    // state.
    EXPECT_EQ(state.palette, generated);
}

TEST_F(Drift, VOnAnMcgaAdapterWritesTheMessageAndChangesNothing) {
    // Changed only after SetUp has set the small mode, so the switch to 640x480 is the first to
    // meet the lesser adapter.
    host.adapter = ringcore::AdapterClass::Mcga;
    const DriftState before = state;
    press(KeyCode::character('v'));
    EXPECT_EQ(display.mode(), DisplayMode::Mode320x200x256);
    EXPECT_EQ(state.settings.halfSize, before.settings.halfSize);
    EXPECT_EQ(state.labelRows, 22);
    EXPECT_TRUE(state.pendingKey.isEmpty());
    EXPECT_TRUE(textShows(display.screen(), 1, 1, "VGA graphics required", 15));
}

TEST_F(Drift, CubesClimbByOneUntilAPictureOverflows) {
    press(KeyCode::character('h'));
    state.settings.zoom = 1000;
    // Each round draws a picture and handles its empty key. With cubes the step is 1, so three
    // rounds lead from 1000 to 1003.
    for (int i = 0; i < 3; ++i) {
        state.pendingKey = ringcore::renderDriftPicture(display, state.settings, state.limits, state.labelRows);
        EXPECT_TRUE(state.pendingKey.isEmpty());
        ringdrift::handleKey(display, state);
    }
    EXPECT_EQ(state.settings.zoom, 1003);
    state.settings.zoom = 200000;  // its cube terms leave the 32-bit range
    ringcore::renderDriftPicture(display, state.settings, state.limits, state.labelRows);
    // The overflowing picture resets the zoom in the settings it was given, and the next drift
    // step goes on from 10.
    EXPECT_EQ(state.settings.zoom, 10);
    ringdrift::handleKey(display, state);
    EXPECT_EQ(state.settings.zoom, 11);
}

TEST(DriftProgram, TheThirdPictureShowsZoomNine) {
    ringtest::ProgramRun run;
    EXPECT_EQ(run.run(ringdrift::runDrift, "{wait:2}"), 0);
    bool labelled = false;
    // The label's row is not fixed, so all of them are searched; the blanks around the 9 keep
    // longer numbers from matching.
    for (int row = 1; row <= 23; ++row) {
        labelled = labelled || textShows(run.screen(), row, 1, " 9 ", 15);
    }
    EXPECT_TRUE(labelled);
    EXPECT_EQ(run.screen().registers, ringcore::defaultPalette(DisplayMode::Mode320x200x256));
}

TEST(DriftProgram, StartUpTriesOnlyTheSmallMode) {
    ringtest::ProgramRun run;
    EXPECT_EQ(run.run(ringdrift::runDrift, "", ringcore::AdapterClass::None), 1);
    EXPECT_EQ(run.out.str(), "MCGA or VGA graphics required\n");
}

TEST(DriftProgram, EndsOnTheFirstKeyWithoutAMeaning) {
    ringtest::ProgramRun run;
    // Left is passed over, h selects cubes and Esc ends the run.
    EXPECT_EQ(run.run(ringdrift::runDrift, "{Left}h{Esc}"), 0);
    EXPECT_EQ(run.display->mode(), ringcore::DisplayMode::Mode320x200x256);
}

}  // namespace
