// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "display.h"
#include "explorer_state.h"
#include "panel.h"
#include "support/test_host.h"

using ringcore::DisplayMode;
using ringtest::textShows;

namespace {

// Each flag is 1 or 0 and selects which of its panel lines is highlighted; stepIndex picks the
// label on row 23.
struct PanelCase {
    DisplayMode mode;
    std::int16_t isSum, isCubed, autoZoom, stepIndex;
    std::int32_t zoom;
};

class PanelLayout : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelLayout, RowsColumnsTextsAndHighlights) {
    const PanelCase& p = GetParam();
    ringtest::TestHost host;
    ringcore::DisplayServices display(host);
    ASSERT_TRUE(display.setMode(p.mode));
    ringview::ExplorerState state;
    ringview::initialiseExplorerState(state);
    // The case's own values are assigned after both setup calls, so that neither can overwrite
    // them.
    ringview::applyModeValues(state, p.mode);
    state.settings.isSum = p.isSum;
    state.settings.isCubed = p.isCubed;
    state.autoZoom = p.autoZoom;
    state.stepIndex = p.stepIndex;
    state.settings.zoom = p.zoom;

    ringview::drawPanel(display, state);

    const auto& s = display.screen();
    // The panel starts at column 27 or 62. Its longest label has 14 characters, so in the narrow
    // mode it ends exactly at column 40.
    const int c = p.mode == DisplayMode::Mode320x200x256 ? 27 : 62;
    // A line in force has its own colour and any other is 15, so each pair of opposites must show
    // exactly one highlight.
    const auto lit = [](bool on, std::uint8_t colour) { return on ? colour : std::uint8_t{15}; };
    EXPECT_TRUE(textShows(s, 1, c, "ZOOM =", 15));
    // The number has a blank on each side: 4 becomes " 4 ". With 123456 the field takes eight
    // characters, columns 33 to 40, the most that fits there.
    const std::string zoomField = std::string(1, ' ').append(std::to_string(p.zoom)).append(1, ' ');
    EXPECT_TRUE(textShows(s, 1, c + 6, zoomField, 15));
    EXPECT_TRUE(textShows(s, 2, c, "<ENTER> = zoom", 15));
    EXPECT_TRUE(textShows(s, 4, c, "+ = sum", lit(p.isSum == 1, 14)));
    EXPECT_TRUE(textShows(s, 5, c, "- = difference", lit(p.isSum == 0, 14)));
    EXPECT_TRUE(textShows(s, 7, c, "m = MCGA", 15));
    EXPECT_TRUE(textShows(s, 8, c, "v = VGA", 15));
    EXPECT_TRUE(textShows(s, 10, c, "a = auto", lit(p.autoZoom == 1, 13)));
    EXPECT_TRUE(textShows(s, 11, c, "r = replot", 15));
    EXPECT_TRUE(textShows(s, 13, c, "s = step size", 15));
    EXPECT_TRUE(textShows(s, 14, c, "p = palette", 15));
    EXPECT_TRUE(textShows(s, 16, c, "h = cubed", lit(p.isCubed == 1, 12)));
    EXPECT_TRUE(textShows(s, 17, c, "l = squared", lit(p.isCubed == 0, 12)));
    // Characters 18 and 19 hexadecimal are the up and down arrows of the PC character set.
    EXPECT_TRUE(textShows(s, 19, c, "\x18\x19 = step", 15));
    EXPECT_TRUE(textShows(s, 20, c, "q = quit", 15));
    EXPECT_TRUE(textShows(
        s, 23, c, std::string("step size=").append(state.stepLabels[static_cast<std::size_t>(p.stepIndex)]), 15));
    // Drawing must leave the text colour at 15, whichever lines were highlighted.
    EXPECT_EQ(display.textColour(), 15);
    // Nothing written on the empty rows, nothing left of the panel.
    for (const int row : {3, 6, 9, 12, 15, 18, 21, 22, 24}) {
        EXPECT_TRUE(textShows(s, row, c, std::string(14, ' '), 15)) << row;
    }
    // Row 2 is where a zoom too wide for row 1 would land, so it must be blank left of the panel
    // in these cases.
    EXPECT_TRUE(textShows(s, 2, 1, std::string(static_cast<std::size_t>(c - 1), ' '), 15));
}

// The zooms reach the widest number that fits on row 1 in the narrow mode and the largest 32-bit
// value in the wide one.
INSTANTIATE_TEST_SUITE_P(BothModes, PanelLayout,
                         ::testing::Values(PanelCase{DisplayMode::Mode320x200x256, 1, 0, 0, 0, 4},
                                           PanelCase{DisplayMode::Mode320x200x256, 0, 1, 1, 2, 123456},
                                           PanelCase{DisplayMode::Mode640x480x16, 1, 0, 0, 5, 4},
                                           PanelCase{DisplayMode::Mode640x480x16, 0, 1, 1, 3, 2147483647}));

TEST(Panel, ASevenDigitZoomGoesOverThePictureOnRowTwo) {
    ringtest::TestHost host;
    ringcore::DisplayServices display(host);
    ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
    ringview::ExplorerState state;
    ringview::initialiseExplorerState(state);
    // Seven digits and two blanks need nine columns, but only eight remain from column 33, so the
    // whole field moves to the start of row 2.
    state.settings.zoom = 1209727;
    ringview::drawPanel(display, state);
    EXPECT_TRUE(textShows(display.screen(), 2, 1, " 1209727 ", 15));
    // The number must move as a whole: no part of it stays behind the label on row 1.
    EXPECT_TRUE(textShows(display.screen(), 1, 33, std::string(8, ' '), 15));
}

}  // namespace
