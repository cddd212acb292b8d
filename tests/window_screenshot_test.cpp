// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "screenshot.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks that saving a screenshot picks a free file name and leaves whatever is already there
// alone. All tests save the same small screen at the same fixed time, so the names can be foretold
// and each further shot collides with the earlier ones. Each test works in a subfolder of its own
// in the scratch folder and removes it at the end. saveNewScreenshot returns success and hands
// back the path, or the reason for a failure, through its last two arguments.
std::tm shotTime() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    // Months count from 0 here, so this one appears as 01 in the file name.
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    return t;
}

ringcore::Screen smallScreen() {
    ringcore::Screen screen;
    // The pixel array must match the geometry, one byte per pixel; the index 7 itself doesn't
    // matter to these tests.
    screen.pixels.assign(static_cast<std::size_t>(screen.geometry.width * screen.geometry.height), 7);
    return screen;
}

// A fresh, empty directory of the test's own.
fs::path freshDirectory(const std::string& name) {
    fs::path dir = fs::path(ringtest::scratchDir()) / name;
    // Clears what an earlier run of the test in this process may have left, as leftover files
    // would change the numbering.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(WindowScreenshot, NamedByProgramAndTimeNeverOverwriting) {
    const fs::path dir = freshDirectory("window_screenshot_names");
    const char* expected[] = {"ringdrift-20240105-070309.png", "ringdrift-20240105-070309-2.png",
                              "ringdrift-20240105-070309-3.png"};
    // Each pass finds the names of the passes before taken, so the suffix goes from none to -2 and
    // then -3.
    for (const char* name : expected) {
        fs::path path;
        std::string error;
        EXPECT_TRUE(ringcore::saveNewScreenshot(smallScreen(), dir, "ringdrift", shotTime(), path, error)) << error;
        EXPECT_EQ(path, dir / name);
        EXPECT_GT(fs::file_size(dir / name), 0U);
    }
    fs::path path;
    std::string error;
    // Another program name has its own numbering, so this shot gets no suffix although the time is
    // the same.
    EXPECT_TRUE(ringcore::saveNewScreenshot(smallScreen(), dir, "ringview", shotTime(), path, error));
    EXPECT_EQ(path, dir / "ringview-20240105-070309.png");
    fs::remove_all(dir);
}

// What stands at the name never throws out of the search: the shot is saved
// at another name or reported with the system's reason.
TEST(WindowScreenshot, TroubleAtTheNameIsReportedNotThrown) {
    const fs::path dir = freshDirectory("window_screenshot_trouble");
    // The link points to its own name, so following it fails with an error instead of saying
    // whether a file exists.
    fs::create_symlink("ringview-20240105-070309.png", dir / "ringview-20240105-070309.png");  // a loop
    fs::path path;
    std::string error;
    bool saved = false;
    EXPECT_NO_THROW(saved = ringcore::saveNewScreenshot(smallScreen(), dir, "ringview", shotTime(), path, error));
    EXPECT_TRUE(saved) << error;
    EXPECT_EQ(path, dir / "ringview-20240105-070309-2.png");
    // symlink_status looks at the path itself, so a link to a regular file wouldn't pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));

    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is used as a directory.
    std::ofstream(dir / "plain") << "not a directory";
    EXPECT_NO_THROW(saved =
                        ringcore::saveNewScreenshot(smallScreen(), dir / "plain", "ringview", shotTime(), path, error));
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, std::strerror(ENOTDIR));
    fs::remove_all(dir);
}

// Shots taken at once in one directory, as by two windows in the same
// second, each get a name of their own: none is lost or overwritten.
TEST(WindowScreenshot, ShotsTakenAtOnceNeverShareAName) {
    const fs::path dir = freshDirectory("window_screenshot_race");
    constexpr int threads = 8;
    constexpr int shotsEach = 10;
    // Counted by all threads at once, hence atomic.
    std::atomic<int> saved = 0;
    {
        // Each jthread joins when the vector is destroyed, so the closing brace of this block
        // waits for all shots before anything is counted.
        std::vector<std::jthread> shooters;
        shooters.reserve(threads);
        for (int t = 0; t < threads; ++t) {
            shooters.emplace_back([&dir, &saved] {
                const ringcore::Screen screen = smallScreen();
                for (int k = 0; k < shotsEach; ++k) {
                    fs::path path;
                    std::string error;
                    // All 80 shots use the same program name and time, so every thread competes
                    // for the same run of names.
                    if (ringcore::saveNewScreenshot(screen, dir, "ringview", shotTime(), path, error)) {
                        ++saved;
                    }
                }
            });
        }
    }
    EXPECT_EQ(saved, threads * shotsEach);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_TRUE(entry.is_regular_file() && entry.file_size() > 0) << entry.path();
        ++files;
    }
    // Counts the files apart from the reported successes: if one shot replaced another, 80 would
    // be reported but fewer files found.
    EXPECT_EQ(files, threads * shotsEach);
    fs::remove_all(dir);
}

// A planted link at the next name, dangling or not, never receives the shot.
TEST(WindowScreenshot, NeverFollowsALinkAtTheName) {
    const fs::path dir = freshDirectory("window_screenshot_links");
    // The link's target doesn't exist, so writing through the link would create it.
    fs::create_symlink(dir / "planted", dir / "ringview-20240105-070309.png");
    fs::path path;
    std::string error;
    EXPECT_TRUE(ringcore::saveNewScreenshot(smallScreen(), dir, "ringview", shotTime(), path, error)) << error;
    EXPECT_EQ(path, dir / "ringview-20240105-070309-2.png");
    // Nothing may appear at the link's target, and the link must still be there: its name counts
    // as taken, and the shot goes to -2.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "planted")));
    EXPECT_TRUE(fs::is_symlink(dir / "ringview-20240105-070309.png"));
    fs::remove_all(dir);
}

}  // namespace
