// SPDX-License-Identifier: GPL-2.0-or-later
// Headless recordings decoded back: each frame is the screen at its moment,
// with the exact palette and the virtual clock's delays.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "drift.h"
#include "explorer.h"
#include "gif_recorder.h"
#include "headless_host.h"
#include "support/gif_reader.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

using ringtest::GifAnimation;
using ringtest::Rgb;

std::string temp(const std::string& name) {
    return ringtest::scratchDir() + "/gif-" + name;
}

// Runs `program` headless with `script` ("{shot:N}" names a shot N in the
// temporary folder), recording into `gifPath` unless it is empty.
void run(ringcore::ProgramMain program, const std::string& script, const std::string& gifPath, int pace = 0,
         bool atAspect = false) {
    std::string text;
    for (std::size_t i = 0; i < script.size(); ++i) {
        text += script[i];
        if (script.compare(i, 6, "{shot:") == 0) {
            text += "shot:" + temp("");
            i += 5;
        }
    }
    std::string error;
    const auto steps = ringcore::parseKeyScript(text, error);
    ASSERT_TRUE(steps) << error;
    std::ostringstream out;
    ringcore::HeadlessHost host(ringcore::AdapterClass::Vga, *steps, 9 * 360000, out, out);
    ringcore::GifRecorder recorder(gifPath, atAspect);
    if (!gifPath.empty()) {
        host.record(&recorder, pace);
    }
    ringcore::DisplayServices display(host);
    EXPECT_EQ(ringcore::runWithDisplay(display, program), 0);
    EXPECT_EQ(out.str(), "");
    if (!gifPath.empty()) {
        ASSERT_TRUE(recorder.finish(host.recordingHundredths(), error)) << error;
    }
}

// "PREFIXn.png" (built up in place: GCC 12 warns wrongly about the sum of temporaries).
std::string numbered(const char* prefix, std::size_t n) {
    std::string name = prefix;
    name += std::to_string(n);
    name += ".png";
    return name;
}

GifAnimation decode(const std::string& path) {
    GifAnimation gif;
    std::string error;
    EXPECT_TRUE(ringtest::readGifAnimation(path, gif, error)) << path << ": " << error;
    EXPECT_TRUE(gif.loopsForever) << path;
    return gif;
}

// Whether the frame shows the shot: every pixel's colour, and the palette.
void expectFrameIsShot(const ringtest::GifFrameView& frame, const std::string& shotName, const std::string& what) {
    ringtest::IndexedImage shot;
    ASSERT_TRUE(ringtest::readIndexedPng(temp(shotName), shot)) << shotName;
    EXPECT_EQ(frame.colourMap, shot.palette) << what;
    ASSERT_EQ(frame.screen.size(), shot.pixels.size()) << what;
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        wrong += frame.screen[i] != shot.palette[shot.pixels[i]] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0U) << what << ": pixels unlike the shot";
}

TEST(GifRecording, RingdriftWaitsAreOneFramePerPictureASecondEach) {
    run(ringdrift::runDrift, "{wait:3}", temp("drift.gif"));
    run(ringdrift::runDrift, "{shot:d0.png}{wait:1}{shot:d1.png}{wait:1}{shot:d2.png}{wait:1}{shot:d3.png}", "");
    const GifAnimation gif = decode(temp("drift.gif"));
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 200);
    ASSERT_EQ(gif.frames.size(), 4U);
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(gif.frames[n].delay, 100) << n;
        EXPECT_FALSE(gif.frames[n].localMap) << n;
        expectFrameIsShot(gif.frames[n], numbered("d", n), numbered("frame ", n));
    }
    EXPECT_NE(gif.frames[0].screen, gif.frames[1].screen) << "the zoom drifts";
}

TEST(GifRecording, RingviewPaletteChangesGetTheirOwnColourMaps) {
    // The first picture a second; "p" while idle, then auto-zoom pictures in
    // the random palette; "P" brings back the default for the last.
    run(ringview::runExplorer, "{shot:v0.png}{wait:1}pa{shot:v1.png}{wait:1}{shot:v2.png}{wait:1}P{shot:v3.png}",
        temp("view.gif"));
    const GifAnimation gif = decode(temp("view.gif"));
    ASSERT_EQ(gif.frames.size(), 4U);
    const bool local[] = {false, true, true, false};
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(gif.frames[n].delay, 100) << n;
        EXPECT_EQ(gif.frames[n].localMap, local[n]) << n;
        expectFrameIsShot(gif.frames[n], numbered("v", n), numbered("frame ", n));
    }
    EXPECT_NE(gif.frames[1].colourMap, gif.frames[0].colourMap);
}

TEST(GifRecording, PacedBuildUpIsAFrameEveryFourHundredths) {
    // 100 column pairs at 120 a second: frames at 0, 4, ... 80 hundredths,
    // then the finished picture at 83 (10000/120).
    run(ringview::runExplorer, "{shot:p.png}", temp("paced.gif"), 120);
    const GifAnimation gif = decode(temp("paced.gif"));
    ASSERT_EQ(gif.frames.size(), 22U);
    for (std::size_t n = 0; n < 20; ++n) {
        EXPECT_EQ(gif.frames[n].delay, 4) << n;
    }
    EXPECT_EQ(gif.frames[20].delay, 3);
    EXPECT_EQ(gif.frames[21].delay, 100);
    expectFrameIsShot(gif.frames[21], "p.png", "the finished picture");
    // Each frame shows more of the finished picture than the one before.
    std::size_t before = 0;
    for (const ringtest::GifFrameView& frame : gif.frames) {
        std::size_t done = 0;
        for (std::size_t i = 0; i < frame.screen.size(); ++i) {
            done += frame.screen[i] == gif.frames.back().screen[i] ? 1 : 0;
        }
        EXPECT_GT(done, before);
        before = done;
    }
}

TEST(GifRecording, AModeChangeGoesOnInASecondFile) {
    std::filesystem::remove(temp("modes-2.gif"));
    run(ringview::runExplorer, "{wait:1}v{shot:m.png}", temp("modes.gif"));
    const GifAnimation first = decode(temp("modes.gif"));
    const GifAnimation second = decode(temp("modes-2.gif"));
    EXPECT_EQ(first.width, 320);
    ASSERT_FALSE(second.frames.empty());
    EXPECT_EQ(second.width, 640);
    EXPECT_EQ(second.height, 480);
    expectFrameIsShot(second.frames.back(), "m.png", "the 640x480 picture");
}

TEST(GifRecording, AtTheShotAspectEachPixelIsAWholeBlock) {
    // A random palette's local map, then the 640x480 part, which is 4:3 already.
    const std::string script = "{wait:1}pa{wait:1}v";
    run(ringview::runExplorer, script, temp("plain.gif"));
    run(ringview::runExplorer, script, temp("shaped.gif"), 0, true);
    const struct {
        const char* plain;
        const char* shaped;
        int blockWidth;
        int blockHeight;
    } parts[] = {{"plain.gif", "shaped.gif", 5, 6}, {"plain-2.gif", "shaped-2.gif", 1, 1}};
    for (const auto& part : parts) {
        const GifAnimation plain = decode(temp(part.plain));
        const GifAnimation shaped = decode(temp(part.shaped));
        EXPECT_EQ(shaped.width, plain.width * part.blockWidth) << part.shaped;
        EXPECT_EQ(shaped.height, plain.height * part.blockHeight) << part.shaped;
        EXPECT_EQ(shaped.width * 3, shaped.height * 4) << part.shaped << " is not 4:3";
        ASSERT_EQ(shaped.frames.size(), plain.frames.size()) << part.shaped;
        for (std::size_t n = 0; n < plain.frames.size(); ++n) {
            const ringtest::GifFrameView& want = plain.frames[n];
            const ringtest::GifFrameView& got = shaped.frames[n];
            EXPECT_EQ(got.delay, want.delay) << part.shaped << " frame " << n;
            EXPECT_EQ(got.localMap, want.localMap) << part.shaped << " frame " << n;
            EXPECT_EQ(got.colourMap, want.colourMap) << part.shaped << " frame " << n;
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < got.screen.size(); ++i) {
                const std::size_t x = i % static_cast<std::size_t>(shaped.width);
                const std::size_t y = i / static_cast<std::size_t>(shaped.width);
                wrong += got.screen[i] != want.screen[y / static_cast<std::size_t>(part.blockHeight) *
                                                          static_cast<std::size_t>(plain.width) +
                                                      x / static_cast<std::size_t>(part.blockWidth)]
                             ? 1
                             : 0;
            }
            EXPECT_EQ(wrong, 0U) << part.shaped << " frame " << n;
        }
    }
}

TEST(GifRecording, AFileThatCannotBeWrittenIsReported) {
    ringcore::GifRecorder recorder(temp("no-such-folder/x.gif"));
    ringcore::Screen screen;
    screen.pixels.assign(std::size_t{320} * 200, 3);
    recorder.offer(screen, 0);
    std::string error;
    EXPECT_FALSE(recorder.finish(10, error));
    EXPECT_EQ(error, "No such file or directory");
}

// A plain screen of `mode` in one colour.
ringcore::Screen plainScreen(ringcore::DisplayMode mode, std::uint8_t colour) {
    ringcore::Screen screen;
    screen.mode = mode;
    screen.geometry = ringcore::geometryOf(mode);
    screen.pixels.assign(
        static_cast<std::size_t>(screen.geometry.width) * static_cast<std::size_t>(screen.geometry.height), colour);
    screen.registers = ringcore::defaultPalette(mode);
    return screen;
}

// A fresh folder of the test's own.
std::string freshFolder(const std::string& name) {
    std::string dir = temp(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Longer than a GIF's delay field holds (655.35 s), a frame is shown for
// its whole time: 15 idle minutes record 15 minutes, in even parts.
TEST(GifRecording, AFrameHeldForMinutesKeepsItsWholeTime) {
    const std::string path = temp("idle.gif");
    ringcore::GifRecorder recorder(path);
    const auto mode = ringcore::DisplayMode::Mode320x200x256;
    const std::int64_t idle = std::int64_t{15} * 60 * 100;
    recorder.offer(plainScreen(mode, 3), 0);
    recorder.offer(plainScreen(mode, 4), idle);
    std::string error;
    ASSERT_TRUE(recorder.finish(idle + 100, error)) << error;
    const GifAnimation gif = decode(path);
    ASSERT_EQ(gif.frames.size(), 3U);
    EXPECT_EQ(gif.frames[0].delay, 45000);
    EXPECT_EQ(gif.frames[1].delay, 45000);
    EXPECT_EQ(gif.frames[1].screen, gif.frames[0].screen) << "the held frame, unchanged";
    EXPECT_EQ(gif.frames[2].delay, 100);
    EXPECT_NE(gif.frames[2].screen, gif.frames[0].screen);

    // Up to the field's largest delay the frame is one; a hundredth more makes two.
    for (const std::int64_t held : {std::int64_t{65535}, std::int64_t{65536}, std::int64_t{3 * 65535 + 2}}) {
        ringcore::GifRecorder edge(path);
        edge.offer(plainScreen(mode, 3), 0);
        edge.offer(plainScreen(mode, 4), held);
        ASSERT_TRUE(edge.finish(held + 100, error)) << error;
        const GifAnimation parts = decode(path);
        std::int64_t total = 0;
        for (std::size_t n = 0; n + 1 < parts.frames.size(); ++n) {
            EXPECT_LE(parts.frames[n].delay, 65535) << held;
            EXPECT_GE(parts.frames[n].delay, 32768) << held;
            total += parts.frames[n].delay;
        }
        EXPECT_EQ(total, held);
        EXPECT_EQ(parts.frames.size(), static_cast<std::size_t>((held + 65534) / 65535 + 1)) << held;
    }
}

// The file after a mode change: the number before the extension, or at the
// end of a name that has none.
TEST(GifRecording, TheNamesOfTheFilesAfterAModeChange) {
    const std::string dir = freshFolder("names");
    std::filesystem::create_directories(dir + "/a.d");
    const struct {
        const char* name;
        const char* second;
    } cases[] = {
        {"x.gif", "x-2.gif"},       {"a.b.gif", "a.b-2.gif"}, {".gif", ".gif-2"},
        {"a.d/.gif", "a.d/.gif-2"}, {"a.d/x", "a.d/x-2"},     {"x.", "x-2."},
    };
    for (const auto& c : cases) {
        ringcore::GifRecorder recorder(dir + "/" + c.name);
        recorder.offer(plainScreen(ringcore::DisplayMode::Mode320x200x256, 1), 0);
        recorder.offer(plainScreen(ringcore::DisplayMode::Mode640x480x16, 2), 100);
        std::string error;
        ASSERT_TRUE(recorder.finish(200, error)) << c.name << ": " << error;
        ASSERT_EQ(recorder.paths().size(), 2U) << c.name;
        EXPECT_EQ(recorder.paths()[1], dir + "/" + c.second) << c.name;
        EXPECT_EQ(decode(dir + "/" + c.second).width, 640) << c.name;
    }
}

// Names that are taken, by a file or a link, are passed over; each later
// mode change takes the next free one.
TEST(GifRecording, LaterFilesTakeTheNextFreeName) {
    const std::string dir = freshFolder("free");
    std::ofstream(dir + "/x-2.gif") << "keep";
    std::filesystem::create_symlink("nowhere", dir + "/x-3.gif");
    ringcore::GifRecorder recorder(dir + "/x.gif");
    const auto small = ringcore::DisplayMode::Mode320x200x256;
    const auto large = ringcore::DisplayMode::Mode640x480x16;
    recorder.offer(plainScreen(small, 1), 0);
    recorder.offer(plainScreen(large, 2), 100);
    recorder.offer(plainScreen(small, 3), 200);
    std::string error;
    ASSERT_TRUE(recorder.finish(300, error)) << error;
    EXPECT_EQ(recorder.paths(), (std::vector<std::string>{dir + "/x.gif", dir + "/x-4.gif", dir + "/x-5.gif"}));
    std::ifstream kept(dir + "/x-2.gif");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/x-3.gif"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/nowhere"));
    EXPECT_EQ(decode(dir + "/x-4.gif").width, 640);
    EXPECT_EQ(decode(dir + "/x-5.gif").width, 320);
}

// A later file that cannot be written is the one named, and nothing of it is left.
TEST(GifRecording, TheLaterFileThatFailedIsNamed) {
    const std::string dir = freshFolder("later");
    // The longest name there is: with "-2" it no longer fits.
    const std::string first = dir + "/" + std::string(NAME_MAX - 4, 'n') + ".gif";
    ringcore::GifRecorder recorder(first);
    recorder.offer(plainScreen(ringcore::DisplayMode::Mode320x200x256, 1), 0);
    recorder.offer(plainScreen(ringcore::DisplayMode::Mode640x480x16, 2), 100);
    std::string error;
    EXPECT_FALSE(recorder.finish(200, error));
    EXPECT_EQ(error, std::strerror(ENAMETOOLONG));
    EXPECT_EQ(recorder.failedPath(), dir + "/" + std::string(NAME_MAX - 4, 'n') + "-2.gif");
    EXPECT_EQ(decode(first).width, 320);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

// A later file whose name was claimed and whose writing then fails (here
// past the largest file size the process may write, as a disk that fills
// after the mode change) leaves nothing of itself behind.
TEST(GifRecording, ALaterFileThatFailsAfterItsNameWasTakenLeavesNothing) {
    const std::string dir = freshFolder("claimed");
    ringcore::Screen noisy = plainScreen(ringcore::DisplayMode::Mode640x480x16, 0);
    std::uint32_t seed = 1;
    for (std::uint8_t& pixel : noisy.pixels) {
        seed = seed * 1103515245U + 12345U;
        pixel = static_cast<std::uint8_t>((seed >> 16U) & 15U);
    }
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 16384;  // the plain first file fits, the noisy second does not
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ringcore::GifRecorder recorder(dir + "/x.gif");
    recorder.offer(plainScreen(ringcore::DisplayMode::Mode320x200x256, 1), 0);
    recorder.offer(noisy, 100);
    std::string error;
    const bool finished = recorder.finish(200, error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(finished);
    EXPECT_EQ(error, std::strerror(EFBIG));
    EXPECT_EQ(recorder.failedPath(), dir + "/x-2.gif");
    EXPECT_EQ(decode(dir + "/x.gif").width, 320);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

// Written into a device or a pipe, a recording is one GIF: it ends at the
// first change of mode, and no file appears beside the device.
TEST(GifRecording, AStreamEndsAtAModeChange) {
    const std::string dir = freshFolder("stream");
    std::filesystem::create_symlink("/dev/null", dir + "/null.gif");
    ringcore::GifRecorder recorder(dir + "/null.gif");
    recorder.offer(plainScreen(ringcore::DisplayMode::Mode320x200x256, 1), 0);
    recorder.offer(plainScreen(ringcore::DisplayMode::Mode640x480x16, 2), 100);
    recorder.offer(plainScreen(ringcore::DisplayMode::Mode640x480x16, 3), 200);
    std::string error;
    EXPECT_TRUE(recorder.finish(300, error)) << error;
    EXPECT_TRUE(recorder.endedAtModeChange());
    EXPECT_EQ(recorder.paths().size(), 1U);
    EXPECT_EQ(recorder.framesWritten(), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/null.gif"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

}  // namespace
