// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "window_frame.h"

using ringcore::PixelRect;
using ringcore::ScaledFrame;

namespace {

TEST(WindowFrame, LetterboxIsTheLargestCentredFourByThree) {
    struct Case {
        int width, height;
        PixelRect picture;
    };
    for (const Case& c : {
             Case{960, 720, {0, 0, 960, 720}},
             Case{1280, 720, {160, 0, 960, 720}},
             Case{640, 720, {0, 120, 640, 480}},
             Case{2560, 1600, {213, 0, 2133, 1600}},  // HiDPI drawable of a 16:10 screen
             Case{801, 600, {0, 0, 801, 600}},
             Case{802, 600, {1, 0, 800, 600}},
             Case{3, 2, {0, 0, 3, 2}},
             Case{1, 1, {0, 0, 1, 0}},
         }) {
        EXPECT_EQ(ringcore::letterbox(c.width, c.height), c.picture) << c.width << "x" << c.height;
    }
}

// Each source pixel's own colour index, so the target shows where it came from.
struct Source {
    int width, height;
    std::vector<std::uint8_t> pixels;
    ScaledFrame::Colours colours{};

    Source(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {
        for (std::size_t k = 0; k < 256; ++k) {
            colours[k] = 0xFF000000U + static_cast<std::uint32_t>(k) * 0x010101U;
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            }
        }
    }
    [[nodiscard]] std::uint32_t colourAt(int x, int y) const {
        return colours[pixels[static_cast<std::size_t>(y * width + x)]];
    }
};

TEST(WindowFrame, ScalesEachPixelToItsShareOfTheFourByThreeArea) {
    struct Case {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
    };
    for (const Case& c : {Case{320, 200, 960, 720}, Case{640, 480, 960, 720}, Case{320, 200, 1000, 700},
                          Case{640, 480, 500, 400}, Case{320, 200, 320, 240}}) {
        const Source source(c.sourceWidth, c.sourceHeight);
        const std::uint32_t bar = 0x12345678U;
        const std::ptrdiff_t pitch = c.targetWidth + 5;  // rows padded, as surfaces may be
        std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch * c.targetHeight), bar);
        ScaledFrame frame;
        frame.layOut(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
        const PixelRect p = frame.picture();
        ASSERT_EQ(p, ringcore::letterbox(c.targetWidth, c.targetHeight));
        frame.convert(source.pixels.data(), source.colours, target.data(), pitch);
        for (int y = 0; y < c.targetHeight; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const std::uint32_t got = target[static_cast<std::size_t>(y * pitch + x)];
                const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
                // The source pixel under the centre of the target pixel.
                const std::uint32_t want = inside
                                               ? source.colourAt((2 * (x - p.x) + 1) * c.sourceWidth / (2 * p.width),
                                                                 (2 * (y - p.y) + 1) * c.sourceHeight / (2 * p.height))
                                               : bar;
                ASSERT_EQ(got, want) << c.sourceWidth << "x" << c.sourceHeight << " in " << c.targetWidth << "x"
                                     << c.targetHeight << " at " << x << "," << y;
            }
        }
    }
}

TEST(WindowFrame, EverySourcePixelIsShownAndThe320x200PixelsAre1Point2TimesTaller) {
    const Source source(320, 200);
    std::vector<std::uint32_t> target(960U * 720U);
    ScaledFrame frame;
    frame.layOut(320, 200, 960, 720);
    frame.convert(source.pixels.data(), source.colours, target.data(), 960);
    // Columns: 3 window pixels each; rows: 3.6 on average (3 or 4).
    int totalRows = 0;
    for (int sy = 0, y = 0; sy < 200; ++sy) {
        int run = 0;
        while (y < 720 && target[static_cast<std::size_t>(y) * 960] == source.colourAt(0, sy)) {
            ++run;
            ++y;
        }
        EXPECT_TRUE(run == 3 || run == 4) << "source row " << sy;
        totalRows += run;
    }
    EXPECT_EQ(totalRows, 720);
    for (int x = 0; x < 960; ++x) {
        ASSERT_EQ(target[static_cast<std::size_t>(x)], source.colourAt(x / 3, 0));
    }
}

}  // namespace
