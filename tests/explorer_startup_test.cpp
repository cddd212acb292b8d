// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "explorer.h"
#include "support/png_reader.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/test_host.h"

using ringcore::AdapterClass;
using ringtest::pixelAt;
using ringtest::textShows;

namespace {

TEST(ExplorerStartUp, DrawsTheDefaultPictureWithItsPanel) {
    ringtest::ProgramRun run;
    EXPECT_EQ(run.run(ringview::runExplorer, ""), 0);
    const auto& s = run.screen();
    EXPECT_EQ(s.mode, ringcore::DisplayMode::Mode320x200x256);
    EXPECT_EQ(s.registers, ringcore::defaultPalette(ringcore::DisplayMode::Mode320x200x256));
    for (const auto& [x, y] : {std::pair{199, 199}, {0, 199}, {199, 0}, {0, 0}}) {
        EXPECT_EQ(pixelAt(s, x, y), 7);
    }
    EXPECT_EQ(pixelAt(s, 100, 100), 0);
    EXPECT_EQ(pixelAt(s, 200, 100), 0);  // outside the picture square
    EXPECT_TRUE(textShows(s, 1, 27, "ZOOM = 4 ", 15));
    EXPECT_TRUE(textShows(s, 4, 27, "+ = sum", 14));
    EXPECT_TRUE(textShows(s, 17, 27, "l = squared", 12));
    EXPECT_TRUE(textShows(s, 10, 27, "a = auto", 15));
    EXPECT_TRUE(textShows(s, 23, 27, "step size=1  ", 15));
    EXPECT_TRUE(run.out.str().empty());
}

TEST(ExplorerStartUp, WithoutTheModeOnlyTheMessageAndExitStatusOne) {
    ringtest::ProgramRun run;
    EXPECT_EQ(run.run(ringview::runExplorer, "q", AdapterClass::None), 1);
    EXPECT_EQ(run.out.str(), "MCGA or VGA graphics required\n");
    EXPECT_FALSE(run.display->mode().has_value());
}

TEST(ExplorerStartUp, ShotsSaveTheScreenWithThePalette) {
    const std::string path = ringtest::scratchDir() + "/startup.png";
    ringtest::ProgramRun run;
    EXPECT_EQ(run.run(ringview::runExplorer, "{shot:" + path + "}{shot:/nonexistent-dir/x.png}"), 0);
    EXPECT_NE(run.err.str().find("/nonexistent-dir/x.png"), std::string::npos);
    ringtest::IndexedImage image;
    ASSERT_TRUE(ringtest::readIndexedPng(path, image));
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    EXPECT_EQ(image.pixels, run.screen().pixels);
    ASSERT_EQ(image.palette.size(), 256U);
    EXPECT_EQ(image.palette[1], (std::array<std::uint8_t, 3>{0, 0, 170}));  // 42 -> 170
    EXPECT_EQ(image.palette[15], (std::array<std::uint8_t, 3>{255, 255, 255}));
}

// The seed reads 23:59:59.51; the first closing wait begins at .52 and must
// end one second later, at 00:00:00.52; the quit key comes at the first idle poll after it. Should
// the wait miss its end, the test host's reading limit closes the display
// within a fraction of a second and the key is never delivered.
TEST(ExplorerStartUp, TheClosingWaitEndsAcrossMidnight) {
    ringtest::TestHost host;
    host.clock = 8639950;
    host.clockReadingLimit = 10000;
    bool waited = false;
    bool quitDelivered = false;
    host.onPoll = [&](int, ringcore::Activity activity, ringcore::KeyQueue& keys) {
        waited = waited || activity == ringcore::Activity::ClosingWait;
        if (waited && activity == ringcore::Activity::Idle && !quitDelivered) {
            keys.push(ringcore::KeyCode::character('q'));
            quitDelivered = true;
        }
    };
    ringcore::DisplayServices display(host);
    EXPECT_EQ(ringcore::runWithDisplay(display, ringview::runExplorer), 0);
    EXPECT_TRUE(quitDelivered);
    EXPECT_EQ(host.clock, 52);
}

}  // namespace
