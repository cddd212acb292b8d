// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "explorer.h"
#include "headless_host.h"
#include "support/program_run.h"

using ringcore::Activity;

namespace {

// The virtual clock moves one hundredth per reading, and only while the
// closing wait reads it; it falls back to 0 at midnight.
TEST(HeadlessClock, MovesOneHundredthPerReadingOfTheClosingWait) {
    std::ostringstream out;
    std::ostringstream err;
    ringcore::HeadlessHost host(ringcore::AdapterClass::Vga, {}, 8639998, out, err);
    EXPECT_EQ(host.clockHundredths(Activity::Drawing), 8639998);
    EXPECT_EQ(host.clockHundredths(Activity::Idle), 8639998);
    EXPECT_EQ(host.clockHundredths(Activity::ClosingWait), 8639999);
    EXPECT_EQ(host.clockHundredths(Activity::ClosingWait), 0);
    EXPECT_EQ(host.clockHundredths(Activity::ClosingWait), 1);
}

// One silent closing wait is one virtual second: its first reading and the
// hundred that follow it.
TEST(HeadlessClock, ASilentClosingWaitLastsOneVirtualSecond) {
    ringtest::ProgramRun run;
    const std::int32_t noon = 12 * 60 * 60 * 100;
    EXPECT_EQ(run.run(ringview::runExplorer, "{wait:1}q", ringcore::AdapterClass::Vga, noon), 0);
    EXPECT_EQ(run.host->clockHundredths(Activity::Idle), noon + 101);
}

}  // namespace
