// SPDX-License-Identifier: GPL-2.0-or-later
// Headless recordings decoded back: each frame is the screen at its moment,
// with the exact palette and the virtual clock's delays.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "drift.h"
#include "explorer.h"
#include "gif_recorder.h"
#include "headless_host.h"
#include "support/gif_reader.h"
#include "support/png_reader.h"

namespace {

using ringtest::GifAnimation;
using ringtest::Rgb;

std::string temp(const std::string& name) {
    return ::testing::TempDir() + "/gif-" + name;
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

}  // namespace
