// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "explorer_state.h"
#include "zoom_arithmetic.h"

using ringview::stepFactors;
using ringview::zoomAfterStepDown;
using ringview::zoomAfterStepUp;

namespace {

// Checks single zoom steps up and down against exact integers, so that a change in rounding,
// factor precision or range handling shows. Two helpers look up the factor for a step index and
// apply one step; the run test feeds each result into the next step, so an early error carries on
// down the list. Step indices 0 and 1 add or subtract 1 or 2, while 2 to 5 scale by a factor and
// then move one further.
constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

// A failed step is recorded but not fatal: the old zoom comes back, so a run goes on and its list
// shows where it stuck.
std::int32_t up(std::int32_t zoom, std::int16_t stepIndex) {
    const auto next = zoomAfterStepUp(zoom, stepIndex, stepFactors[static_cast<std::size_t>(stepIndex)]);
    EXPECT_TRUE(next.has_value()) << "from " << zoom;
    return next.value_or(zoom);
}

std::int32_t down(std::int32_t zoom, std::int16_t stepIndex) {
    return zoomAfterStepDown(zoom, stepIndex, stepFactors[static_cast<std::size_t>(stepIndex)]);
}

// The nearest single to each decimal step size, written out in full.
TEST(ZoomArithmetic, StepTablesHoldTheNearestSingles) {
    // Singles widen to double without rounding, so these literals can be compared with ==. The 5%
    // factor lies just below 1.05, the 10% and 20% ones just above their decimals.
    const double exact[6] = {1.0, 2.0, 1.0499999523162841796875, 1.10000002384185791015625, 1.2000000476837158203125,
                             1.5};
    const std::string_view labels[6] = {"1  ", "2  ", "5% ", "10%", "20%", "50%"};
    ringview::ExplorerState state;
    ringview::initialiseExplorerState(state);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(static_cast<double>(state.stepFactors[i]), exact[i]) << "index " << i;
        EXPECT_EQ(state.stepLabels[i], labels[i]) << "index " << i;
    }
}

struct StepRun {
    bool upwards;
    std::int16_t stepIndex;
    std::int32_t from;
    // The zoom after each step, without `from` itself; its length sets how many steps are taken.
    std::vector<std::int32_t> zooms;
};

TEST(ZoomArithmetic, StepRunsOfEveryStepSize) {
    const StepRun runs[] = {
        {true, 0, 4, {5, 6, 7, 8, 9, 10}},
        {true, 1, 4, {6, 8, 10, 12, 14, 16}},
        {true, 2, 4, {5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 21}},
        {true, 3, 4, {5, 7, 9, 11, 13, 15, 18, 21, 24, 27, 31, 35}},
        {true, 4, 4, {6, 8, 11, 14, 18, 23, 29, 36, 44, 54, 66, 80}},
        {true, 5, 4, {7, 12, 19, 30, 46, 70, 106, 160, 241, 362, 544, 817}},
        {false, 0, 100, {99, 98, 97, 96}},
        {false, 1, 100, {98, 96, 94, 92}},
        {false, 2, 100, {94, 89, 84, 79, 74, 69, 65, 61, 57, 53, 49, 46}},
        {false, 3, 100, {90, 81, 73, 65, 58, 52, 46, 41, 36, 32, 28, 24}},
        {false, 4, 100, {82, 67, 55, 45, 36, 29, 23, 18, 14, 11, 8, 6}},
        {false, 5, 100, {66, 43, 28, 18, 11, 6, 4, 4}},
    };
    for (const StepRun& run : runs) {
        std::vector<std::int32_t> seen;
        std::int32_t zoom = run.from;
        for (std::size_t i = 0; i < run.zooms.size(); ++i) {
            zoom = run.upwards ? up(zoom, run.stepIndex) : down(zoom, run.stepIndex);
            seen.push_back(zoom);
        }
        EXPECT_EQ(seen, run.zooms) << (run.upwards ? "up" : "down") << " by "
                                   << ringview::stepLabels[static_cast<std::size_t>(run.stepIndex)];
    }
}

TEST(ZoomArithmetic, SinglePrecisionFactorsDecideNearHalves) {
    // A true tie would go to the even 12, so a factor held as the double 1.05 could fail here.
    EXPECT_EQ(up(10, 2), 11);    // 11.49999995..., not 11.5
    EXPECT_EQ(up(5, 3), 7);      // 6.50000011..., not 6.5
    EXPECT_EQ(down(15, 4), 11);  // 11.49999990..., not 11.5
}

TEST(ZoomArithmetic, TiesGoToTheEvenZoom) {
    struct Case {
        std::int32_t from;
        std::int32_t to;
    };
    // 5 x 1.5 + 1 is 8.5 and goes down to 8, while 7 x 1.5 + 1 is 11.5 and goes up to 12.
    for (const Case c : {Case{5, 8}, Case{7, 12}, Case{19, 30}, Case{241, 362}}) {
        EXPECT_EQ(up(c.from, 5), c.to) << "from " << c.from;
    }
}

TEST(ZoomArithmetic, DownStepsStopAtFour) {
    for (std::int32_t zoom = 4; zoom <= 8; ++zoom) {
        // From 8, 8 / 1.5 - 1 is 4.33, which rounds to 4; from 4 to 7 the result falls lower and
        // is raised to 4.
        EXPECT_EQ(down(zoom, 5), 4) << "from " << zoom;
    }
    EXPECT_EQ(down(9, 5), 5);
    EXPECT_EQ(down(10, 5), 6);
    EXPECT_EQ(down(5, 1), 4);
    EXPECT_EQ(down(4, 0), 4);
    // A zoom already below the floor is lifted to it, even by a step down.
    EXPECT_EQ(down(2, 0), 4);
}

TEST(ZoomArithmetic, UpStepsFailOnlyBeyondTheThirtyTwoBitRange) {
    // Called directly, since up() would count the expected nullopt as a failure.
    EXPECT_EQ(zoomAfterStepUp(largest, 0, stepFactors[0]), std::nullopt);
    EXPECT_EQ(zoomAfterStepUp(largest - 1, 0, stepFactors[0]), largest);
    EXPECT_EQ(zoomAfterStepUp(largest - 1, 1, stepFactors[1]), std::nullopt);
    // 1431655764 x 1.5 + 1 is 2147483647 exactly; one more gives 2147483648.5.
    EXPECT_EQ(zoomAfterStepUp(1431655764, 5, stepFactors[5]), largest);
    EXPECT_EQ(zoomAfterStepUp(1431655765, 5, stepFactors[5]), std::nullopt);
    EXPECT_EQ(zoomAfterStepUp(largest, 5, stepFactors[5]), std::nullopt);
}

TEST(ZoomArithmetic, DownStepsFromTheTopOfTheRange) {
    EXPECT_EQ(down(largest, 0), largest - 1);
    // This result needs more than a single's 24 significant bits, so only the factor may be
    // single, not the quotient.
    EXPECT_EQ(down(largest, 5), 1431655764);  // 1431655764.33...
}

}  // namespace
