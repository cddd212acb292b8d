// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "screenshot.h"

namespace {

TEST(WindowScreenshot, NamedByProgramAndTimeNeverOverwriting) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "window_screenshot_names";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    const char* expected[] = {"ringdrift-20240105-070309.png", "ringdrift-20240105-070309-2.png",
                              "ringdrift-20240105-070309-3.png"};
    for (const char* name : expected) {
        const std::filesystem::path path = ringcore::freeScreenshotPath(dir, "ringdrift", t);
        EXPECT_EQ(path, dir / name);
        std::ofstream(path) << "taken";
    }
    EXPECT_EQ(ringcore::freeScreenshotPath(dir, "ringview", t), dir / "ringview-20240105-070309.png");
    EXPECT_EQ(ringcore::freeScreenshotPath({}, "ringview", t), "ringview-20240105-070309.png");
    std::filesystem::remove_all(dir);
}

}  // namespace
