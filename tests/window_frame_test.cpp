// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "window_frame.h"

using ringcore::Factors;
using ringcore::PixelRect;
using ringcore::ScaledFrame;
using ringcore::Scaling;

namespace {

// Checks how a screen of colour indices is laid out in a window and converted to 32-bit colours.
// The tests first pin down the pure calculations (the 4:3 picture, the whole factors, the blending
// taps) and then run ScaledFrame over whole pixel buffers. A frame is used in a fixed order:
// layOut sets the sizes and the scaling, picture tells where the image lies, and convert fills
// that area of the target. Most expected pixels come from Source, whose pattern makes a shifted
// row or column visible.
TEST(WindowFrame, LetterboxIsTheLargestCentredFourByThree) {
    struct Case {
        int width, height;
        PixelRect picture;
    };
    // Sizes round down, and the full width is kept if its height fits: 801 wide needs 600.75 rows,
    // taken as 600, and fits. 802 needs 601, one too many, so the height decides instead, giving
    // 800 columns with 1 left over on each side. A 1x1 window ends up with a picture of no rows.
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
            // Index k becomes the opaque grey with k in each channel, so no two indices share a
            // colour: index 2 is 0xFF020202.
            colours[k] = 0xFF000000U + static_cast<std::uint32_t>(k) * 0x010101U;
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Neighbours differ by 7 across and 13 down, modulo 256, so reading one pixel off
                // in either direction gives another colour. Indices do repeat farther apart.
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            }
        }
    }
    [[nodiscard]] std::uint32_t colourAt(int x, int y) const {
        return colours[pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)]];
    }
};

TEST(WindowFrame, ScalesEachPixelToItsShareOfTheFourByThreeArea) {
    struct Case {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
    };
    for (const Case& c : {Case{320, 200, 960, 720}, Case{640, 480, 960, 720}, Case{320, 200, 1000, 700},
                          Case{640, 480, 500, 400}, Case{320, 200, 320, 240}}) {
        const Source source(c.sourceWidth, c.sourceHeight);
        // The top byte differs from the 0xFF of all source colours, so a bar pixel can't be
        // mistaken for a picture pixel.
        const std::uint32_t bar = 0x12345678U;
        // The pitch is counted in pixels, not bytes.
        const std::ptrdiff_t pitch = c.targetWidth + 5;  // rows padded, as surfaces may be
        std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch * c.targetHeight), bar);
        ScaledFrame frame;
        frame.layOut(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
        const PixelRect p = frame.picture();
        ASSERT_EQ(p, ringcore::letterbox(c.targetWidth, c.targetHeight));
        // The target was filled with the bar colour beforehand, and convert must leave everything
        // outside the picture as it was.
        frame.convert(source.pixels.data(), source.colours, target.data(), pitch);
        for (int y = 0; y < c.targetHeight; ++y) {
            // Runs over the padding too, which lies outside the picture and so must still hold the
            // bar colour.
            for (int x = 0; x < pitch; ++x) {
                const std::uint32_t got = target[static_cast<std::size_t>(y * pitch + x)];
                // Doubling both sides keeps the half pixel of the centre in whole numbers. For 320
                // columns onto 960, the fifth target column (offset 4) gives 9 * 320 / 1920 = 1.5,
                // so source column 1.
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
    std::vector<std::uint32_t> target(std::size_t{960} * 720);
    ScaledFrame frame;
    frame.layOut(320, 200, 960, 720);
    frame.convert(source.pixels.data(), source.colours, target.data(), 960);
    // Columns: 3 window pixels each; rows: 3.6 on average (3 or 4).
    int totalRows = 0;
    // Walks down the first target column, counting how many rows show each source row. Adjacent
    // source rows differ in colour there, so a run ends exactly where the next source row begins.
    for (int sy = 0, y = 0; sy < 200; ++sy) {
        int run = 0;
        while (y < 720 && target[static_cast<std::size_t>(y) * 960] == source.colourAt(0, sy)) {
            ++run;
            ++y;
        }
        // A skipped source row would give a run of 0, and all later rows would then fail as well.
        EXPECT_TRUE(run == 3 || run == 4) << "source row " << sy;
        totalRows += run;
    }
    // The runs must use up the whole height, with no rows left over at the bottom.
    EXPECT_EQ(totalRows, 720);
    for (int x = 0; x < 960; ++x) {
        ASSERT_EQ(target[static_cast<std::size_t>(x)], source.colourAt(x / 3, 0));
    }
}

TEST(WindowFrame, IntegerFactorsAreTheLargestWholeOnesNearestTheFourByThreeShape) {
    struct Case {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
        // Target pixels per source pixel, across and then down.
        Factors factors;
    };
    // For 320x200 the 4:3 shape asks for 1.2 times as many rows as columns per pixel: 5 across
    // gives exactly 6 down, and 6 gives 7.2, so 7. The strips show that spare room in one
    // direction isn't used when it would distort the picture, and a target smaller than the source
    // still gets factor 1.
    for (const Case& c : {
             Case{320, 200, 1600, 1200, {5, 6}},                                    // exact 5x6 blocks
             Case{640, 480, 1600, 1200, {2, 2}}, Case{320, 200, 960, 720, {3, 3}},  // 4 rows would not fit
             Case{320, 200, 1920, 1440, {6, 7}}, Case{320, 200, 3200, 2400, {10, 12}},
             Case{320, 200, 3200, 200, {1, 1}},  // a wide strip: not 10 x 1
             Case{320, 200, 320, 2000, {1, 1}}, Case{640, 480, 960, 720, {1, 1}},
             Case{640, 480, 100, 100, {1, 1}},  // smaller than the source: still whole
         }) {
        EXPECT_EQ(ringcore::integerFactors(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight), c.factors)
            << c.sourceWidth << "x" << c.sourceHeight << " in " << c.targetWidth << "x" << c.targetHeight;
    }
}

TEST(WindowFrame, IntegerScalingShowsEachSourcePixelAsOneCentredBlock) {
    struct Case {
        int sourceWidth, sourceHeight, targetWidth, targetHeight, fx, fy;
    };
    for (const Case& c :
         {Case{320, 200, 1600, 1200, 5, 6}, Case{640, 480, 1600, 1200, 2, 2}, Case{320, 200, 1000, 700, 3, 3}}) {
        const Source source(c.sourceWidth, c.sourceHeight);
        const std::uint32_t bar = 0x12345678U;
        std::vector<std::uint32_t> target(static_cast<std::size_t>(c.targetWidth * c.targetHeight), bar);
        ScaledFrame frame;
        frame.layOut(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight, Scaling::Integer);
        const PixelRect p = frame.picture();
        // What the blocks leave over is split between both sides: 320x200 at 3x3 in 1000x700 is
        // 960x600, placed at 20,50.
        const PixelRect want{(c.targetWidth - c.sourceWidth * c.fx) / 2, (c.targetHeight - c.sourceHeight * c.fy) / 2,
                             c.sourceWidth * c.fx, c.sourceHeight * c.fy};
        ASSERT_EQ(p, want);
        frame.convert(source.pixels.data(), source.colours, target.data(), c.targetWidth);
        for (int y = 0; y < c.targetHeight; ++y) {
            for (int x = 0; x < c.targetWidth; ++x) {
                const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
                // Dividing the offset by the factor names the block: with the picture at 20 and a
                // factor of 3, column 27 shows source column 2.
                ASSERT_EQ(target[static_cast<std::size_t>(y * c.targetWidth + x)],
                          inside ? source.colourAt((x - p.x) / c.fx, (y - p.y) / c.fy) : bar)
                    << c.targetWidth << "x" << c.targetHeight << " at " << x << "," << y;
            }
        }
    }
}

// Where no whole factor fits (640x480 in a 320x240 window: --scale=1), the
// whole screen is shown as Sharp shows it, never its top-left corner.
TEST(WindowFrame, IntegerScalingInATargetSmallerThanTheSourceIsSharp) {
    for (const auto& [targetWidth, targetHeight] : {std::pair{320, 240}, std::pair{600, 400}}) {
        const Source source(640, 480);
        const auto size = static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight);
        std::vector<std::uint32_t> sharp(size, 0);
        std::vector<std::uint32_t> whole(size, 0);
        ScaledFrame frame;
        frame.layOut(640, 480, targetWidth, targetHeight, Scaling::Integer);
        ASSERT_EQ(frame.picture(), ringcore::letterbox(targetWidth, targetHeight)) << targetWidth;
        frame.convert(source.pixels.data(), source.colours, whole.data(), targetWidth);
        frame.layOut(640, 480, targetWidth, targetHeight, Scaling::Sharp);
        frame.convert(source.pixels.data(), source.colours, sharp.data(), targetWidth);
        EXPECT_EQ(whole, sharp) << targetWidth << "x" << targetHeight;
    }
}

TEST(WindowFrame, SharpScalingBlursEachEdgeByAtMostOnePixel) {
    // From the screen's own size up; a smaller window (--scale=1 in
    // 640x480) is tested above.
    for (const auto& [source, targets] : {std::pair{320, std::vector{320, 321, 960, 1000, 1280, 1600, 1920, 2133}},
                                          std::pair{640, std::vector{640, 641, 960, 1280, 1600, 1920, 2133}},
                                          std::pair{200, std::vector{200, 201, 600, 720, 1024, 1200, 1440, 1600}},
                                          std::pair{480, std::vector{480, 481, 720, 1024, 1200, 1440, 1600}}}) {
        for (const int target : targets) {
            // One tap per target pixel: it blends source pixels first and second, with weight as
            // the second one's share in 256ths.
            const std::vector<ringcore::ScaleTap> taps = ringcore::sharpTaps(target, source);
            ASSERT_EQ(taps.size(), static_cast<std::size_t>(target));
            std::vector<int> mixes(static_cast<std::size_t>(source), 0);  // pixels mixing k and k + 1
            int last = 0;
            for (const ringcore::ScaleTap& t : taps) {
                // Taps may stay on a source pixel or move on, but not go back.
                ASSERT_GE(t.first, last) << source << " to " << target;
                // An unmixed tap names the same pixel twice. A mixed one uses direct neighbours
                // only, and its weight stays below 256, which would be the second pixel alone.
                ASSERT_TRUE(t.weight == 0 ? t.second == t.first : t.second == t.first + 1 && t.weight < 256)
                    << source << " to " << target;
                // Counted by the left pixel of the pair, so each entry stands for one edge between
                // source pixels.
                mixes[static_cast<std::size_t>(t.first)] += t.weight != 0 ? 1 : 0;
                last = t.first;
            }
            EXPECT_EQ(taps.front().first, 0);
            // Together with the check before, this shows that the picture reaches from the first
            // source pixel to the last.
            EXPECT_EQ(taps.back().first, source - 1);
            EXPECT_LE(*std::max_element(mixes.begin(), mixes.end()), 1) << source << " to " << target;
        }
    }
}

// The weights exactly: a mixed pixel takes the second source pixel's share
// of its width, in 256ths, rounded to the nearest.
TEST(WindowFrame, SharpScalingWeighsEachShareRounded) {
    using ringcore::ScaleTap;
    struct Case {
        int count, sourceCount;
        std::vector<ScaleTap> taps;
    };
    // In the first case a target pixel is 5/6 of a source pixel wide. The second target pixel
    // covers 0.833 to 1.667, so 4/5 of it lies in source pixel 1, and 204.8 rounds to 205. In the
    // second case, a target pixel across two inner pixels of the same source pixel has nothing to
    // mix, so its weight is 0.
    for (const Case& c : {
             // 5 pixels onto 6 (as 200 rows onto 240): shares 4/5, 3/5, 2/5, 1/5 of 256.
             Case{6, 5, {{0, 0, 0}, {0, 1, 205}, {1, 2, 154}, {2, 3, 102}, {3, 4, 51}, {4, 4, 0}}},
             // Twice as large first (2:1), then 6 inner pixels onto 7: shares 4/6 and 2/6.
             Case{7, 3, {{0, 0, 0}, {0, 0, 0}, {0, 1, 171}, {1, 1, 0}, {1, 2, 85}, {2, 2, 0}, {2, 2, 0}}},
             // Exactly 2:1: blocks, nothing mixed.
             Case{4, 2, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}}},
         }) {
        EXPECT_EQ(ringcore::sharpTaps(c.count, c.sourceCount), c.taps) << c.sourceCount << " onto " << c.count;
    }
}

TEST(WindowFrame, SharpScalingMixesTheTwoColoursChannelByChannel) {
    // Black and a bright colour side by side, 2 x 1 in a 4:3 area of 3 x 2:
    // the middle column covers half of each.
    const std::uint8_t pixels[] = {0, 1};
    // Index 0 stays all zero, its top byte included, so the blend shows in all four channels.
    ScaledFrame::Colours colours{};
    colours[1] = 0xFFC08040U;
    ScaledFrame frame;
    frame.layOut(2, 1, 3, 3, Scaling::Sharp);
    ASSERT_EQ(frame.picture(), (PixelRect{0, 0, 3, 2}));
    std::vector<std::uint32_t> target(9, 0);
    frame.convert(pixels, colours, target.data(), 3);
    // These are the offsets of the first pixel in the picture's two rows. The target's third row
    // lies below the picture and isn't checked.
    for (const std::size_t row : {0U, 3U}) {
        EXPECT_EQ(target[row], 0U);
        // Half of each channel, rounded down: 0xFF gives 0x7F, 0xC0 gives 0x60, 0x80 gives 0x40
        // and 0x40 gives 0x20.
        EXPECT_EQ(target[row + 1], 0x7F604020U);
        EXPECT_EQ(target[row + 2], 0xFFC08040U);
    }
}

TEST(WindowFrame, SharpScalingAtWholeFactorsIsIntegerScaling) {
    struct Case {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
    };
    // The targets are exactly 4:3 and give whole factors of 5x6, 2x2 and 1x1, so no target pixel
    // straddles an edge.
    for (const Case& c : {Case{320, 200, 1600, 1200}, Case{640, 480, 1280, 960}, Case{640, 480, 640, 480}}) {
        const Source source(c.sourceWidth, c.sourceHeight);
        const auto size = static_cast<std::size_t>(c.targetWidth) * static_cast<std::size_t>(c.targetHeight);
        std::vector<std::uint32_t> sharp(size, 0);
        std::vector<std::uint32_t> whole(size, 0);
        ScaledFrame frame;
        frame.layOut(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight, Scaling::Sharp);
        frame.convert(source.pixels.data(), source.colours, sharp.data(), c.targetWidth);
        // The same frame is laid out again; the second conversion must follow the new scaling with
        // nothing kept from the first.
        frame.layOut(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight, Scaling::Integer);
        frame.convert(source.pixels.data(), source.colours, whole.data(), c.targetWidth);
        EXPECT_EQ(sharp, whole) << c.sourceWidth << "x" << c.sourceHeight << " in " << c.targetWidth;
    }
}

// Scaled down or up, each picture pixel is its column taps' mix on its two
// source rows, then those two mixed by its row tap, channel by channel: in
// both modes' colour counts (16 colours mix through tables of pixel pairs,
// and of 2 x 2 blocks where halved exactly), at each size, after each change
// of palette. One frame is laid out for every case in turn, and its source
// pixels are random, so that every pair and block of colours shows.
TEST(WindowFrame, SharpScalingMixesColumnsThenRows) {
    const auto mix = [](std::uint32_t a, std::uint32_t b, std::uint32_t w) {
        std::uint32_t out = 0;
        for (unsigned shift = 0; shift < 32; shift += 8) {
            const std::uint32_t mixed = (((a >> shift) & 0xFFU) * (256 - w) + ((b >> shift) & 0xFFU) * w) >> 8U;
            out |= mixed << shift;
        }
        return out;
    };
    struct Case {
        int sourceWidth, sourceHeight, colourCount, targetWidth, targetHeight;
    };
    ScaledFrame frame;
    std::minstd_rand random(29);
    // Every channel its own; each case begins with the colours the case
    // before ended with, then the last of the 16 colours alone changes, and
    // then all of them.
    ScaledFrame::Colours colours{};
    for (std::size_t k = 0; k < 256; ++k) {
        colours[k] = static_cast<std::uint32_t>(k) * 0x9E3779B9U;
    }
    for (const Case& c : {
             Case{640, 480, 16, 320, 240},   // halved exactly
             Case{6, 4, 16, 3, 2},           // halved, an odd width
             Case{640, 480, 16, 301, 227},   // columns of many weights
             Case{640, 480, 16, 1000, 750},  // scaled up
             Case{7, 5, 16, 4, 3},
             Case{640, 480, 256, 320, 240},  // more colours than the mode has: halved without the tables
             Case{640, 480, 256, 301, 227},
             Case{320, 200, 256, 250, 171},
             Case{7, 5, 256, 4, 3},
             Case{320, 200, 256, 333, 250},
         }) {
        const auto size = static_cast<std::size_t>(c.sourceWidth) * static_cast<std::size_t>(c.sourceHeight);
        std::vector<std::uint8_t> pixels(size);
        std::generate(pixels.begin(), pixels.end(),
                      [&] { return static_cast<std::uint8_t>(random() % static_cast<unsigned>(c.colourCount)); });
        frame.layOut(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight, Scaling::Sharp, c.colourCount);
        const PixelRect& picture = frame.picture();
        const auto columns = ringcore::sharpTaps(picture.width, c.sourceWidth);
        const auto rows = ringcore::sharpTaps(picture.height, c.sourceHeight);
        for (const std::uint32_t change : {0U, 1U, 2U}) {
            if (change == 1) {
                colours[15] ^= 0x00FF00FFU;
            } else if (change == 2) {
                std::reverse(colours.begin(), colours.begin() + c.colourCount);
            }
            std::vector<std::uint32_t> target(static_cast<std::size_t>(c.targetWidth * c.targetHeight), 0);
            frame.convert(pixels.data(), colours, target.data(), c.targetWidth);
            const auto at = [&](int x, int y) { return colours[pixels[y * c.sourceWidth + x]]; };
            int wrong = 0;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    const ringcore::ScaleTap& col = columns[static_cast<std::size_t>(x)];
                    const ringcore::ScaleTap& row = rows[static_cast<std::size_t>(y)];
                    const std::uint32_t upper = mix(at(col.first, row.first), at(col.second, row.first), col.weight);
                    const std::uint32_t lower = mix(at(col.first, row.second), at(col.second, row.second), col.weight);
                    const int shown = (picture.y + y) * c.targetWidth + picture.x + x;
                    wrong += target[static_cast<std::size_t>(shown)] != mix(upper, lower, row.weight) ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << c.sourceWidth << "x" << c.sourceHeight << " of " << c.colourCount << " colours in "
                                << c.targetWidth << "x" << c.targetHeight << ", palette change " << change;
        }
    }
}

// A layout for 16 colours given larger indices reads nothing beyond its
// tables (which ASan would see) and leaves the bars alone.
TEST(WindowFrame, LargerIndicesThanTheColourCountStayInsideTheTables) {
    for (const auto& [targetWidth, targetHeight] : {std::pair{320, 240}, std::pair{301, 227}}) {
        std::vector<std::uint8_t> pixels(std::size_t{640} * 480);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<std::uint8_t>(255 - i % 7);
        }
        ScaledFrame::Colours colours{};
        ScaledFrame frame;
        frame.layOut(640, 480, targetWidth, targetHeight, Scaling::Sharp, 16);
        const std::uint32_t bar = 0x12345678U;
        std::vector<std::uint32_t> target(static_cast<std::size_t>(targetWidth * targetHeight), bar);
        frame.convert(pixels.data(), colours, target.data(), targetWidth);
        const PixelRect& p = frame.picture();
        EXPECT_EQ(std::count(target.begin(), target.end(), bar),
                  static_cast<std::ptrdiff_t>(targetWidth * targetHeight - p.width * p.height))
            << targetWidth << "x" << targetHeight;
    }
}

}  // namespace
