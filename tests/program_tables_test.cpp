// SPDX-License-Identifier: GPL-2.0-or-later
// Each program's built-in tables, as start-up leaves them in its state,
// against the figures they are meant to hold.
#include <gtest/gtest.h>

#include <cstdint>

#include "drift_state.h"
#include "explorer_state.h"

using ringcore::DisplayMode;
using ringcore::PrecisionLimits;

namespace {

// One row of a limit table: the formula, then the limits in 640x480 and 320x200.
struct LimitRow {
    int isSum;
    int isCubed;
    std::int16_t vga;
    std::int16_t mcga;
};

void expectLimits(const PrecisionLimits& limits, const LimitRow (&rows)[4]) {
    for (const LimitRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "isSum " << row.isSum << ", isCubed " << row.isCubed);
        EXPECT_EQ(limits.limit[row.isSum][row.isCubed][0], row.vga);
        EXPECT_EQ(limits.limit[row.isSum][row.isCubed][1], row.mcga);
    }
}

TEST(ProgramTables, RingviewLimits) {
    ringview::ExplorerState state;
    ringview::initialiseExplorerState(state);
    expectLimits(state.limits, {{0, 0, 180, 460}, {0, 1, 7, 15}, {1, 0, 120, 320}, {1, 1, 7, 14}});
}

TEST(ProgramTables, RingdriftLimits) {
    ringdrift::DriftState state;
    ringdrift::initialiseDriftState(state);
    expectLimits(state.limits, {{0, 0, 140, 290}, {0, 1, 4, 7}, {1, 0, 110, 240}, {1, 1, 0, 7}});
}

// Both programs start with the sum of squares at zoom 4, nothing pending and
// an empty palette table.
template <typename State>
void expectStartingPicture(const State& state) {
    EXPECT_EQ(state.settings.zoom, 4);
    EXPECT_EQ(state.settings.isSum, 1);
    EXPECT_EQ(state.settings.isCubed, 0);
    EXPECT_TRUE(state.pendingKey.isEmpty());
    EXPECT_EQ(state.palette, ringcore::PaletteTable{});
}

TEST(ProgramTables, RingviewStartsAndSwitchesModes) {
    ringview::ExplorerState state;
    ringview::initialiseExplorerState(state);
    const auto& s = state.settings;
    expectStartingPicture(state);
    EXPECT_EQ(state.autoZoom, 0);
    EXPECT_EQ(state.stepIndex, 0);
    struct ModeRow {
        DisplayMode mode;
        std::int16_t isMcga;
        std::int16_t colourCount;
        std::int32_t halfSize;
        std::int16_t panelColumn;
    };
    // Start-up's values, then a switch to each mode.
    const ModeRow rows[] = {{DisplayMode::Mode320x200x256, 1, 256, 100, 27},
                            {DisplayMode::Mode640x480x16, 0, 16, 240, 62},
                            {DisplayMode::Mode320x200x256, 1, 256, 100, 27}};
    for (const ModeRow& row : rows) {
        if (&row != &rows[0]) {
            ringview::applyModeValues(state, row.mode);
        }
        SCOPED_TRACE(testing::Message() << "isMcga " << row.isMcga);
        EXPECT_EQ(s.isMcga, row.isMcga);
        EXPECT_EQ(s.colourCount, row.colourCount);
        EXPECT_EQ(s.halfSize, row.halfSize);
        EXPECT_EQ(s.halfHeight, row.halfSize);
        EXPECT_EQ(state.panelColumn, row.panelColumn);
        EXPECT_EQ(s.zoom, 4);  // a mode switch leaves the zoom
    }
}

TEST(ProgramTables, RingdriftStartsAndSwitchesModes) {
    ringdrift::DriftState state;
    ringdrift::initialiseDriftState(state);
    const auto& s = state.settings;
    expectStartingPicture(state);
    struct ModeRow {
        DisplayMode mode;
        std::int16_t isMcga;
        std::int32_t halfSize;
        std::int32_t halfHeight;
        std::int16_t colourCount;
        std::int16_t labelRows;
    };
    // Start-up's values, then a switch to each mode.
    const ModeRow rows[] = {{DisplayMode::Mode320x200x256, 1, 160, 100, 256, 22},
                            {DisplayMode::Mode640x480x16, 0, 320, 240, 16, 28},
                            {DisplayMode::Mode320x200x256, 1, 160, 100, 256, 22}};
    for (const ModeRow& row : rows) {
        if (&row != &rows[0]) {
            ringdrift::applyModeValues(state, row.mode);
        }
        SCOPED_TRACE(testing::Message() << "isMcga " << row.isMcga);
        EXPECT_EQ(s.isMcga, row.isMcga);
        EXPECT_EQ(s.halfSize, row.halfSize);
        EXPECT_EQ(s.halfHeight, row.halfHeight);
        EXPECT_EQ(s.colourCount, row.colourCount);
        EXPECT_EQ(state.labelRows, row.labelRows);
        EXPECT_EQ(s.zoom, 4);
    }
}

}  // namespace
