// SPDX-License-Identifier: GPL-2.0-or-later
// Shots carry the mode's pixel aspect, and --shot-aspect writes them at the
// 4:3 shape in whole-pixel blocks.
#include <gtest/gtest.h>

#include <sstream>

#include "explorer.h"
#include "headless_host.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

// Runs ringview headless with `script` (whose shots land in the test's
// temporary folder under the names given) and reads back `name`.
ringtest::IndexedImage shotOf(const std::string& keys, bool atAspect, const std::string& name) {
    // The shot step goes after `keys`, so it captures the picture those keys lead to.
    const std::string path = ringtest::scratchDir() + "/" + name;
    std::string error;
    const auto steps = ringcore::parseKeyScript(keys + "{shot:" + path + "}", error);
    EXPECT_TRUE(steps) << error;
    std::ostringstream out;
    ringcore::HeadlessHost host(ringcore::AdapterClass::Vga, *steps, 12 * 360000, out, out);
    host.setShotAspect(atAspect);
    ringcore::DisplayServices display(host);
    EXPECT_EQ(ringcore::runWithDisplay(display, ringview::runExplorer), 0);
    // Both output streams of the host are `out`, so a message on either one fails the test.
    EXPECT_EQ(out.str(), "");
    ringtest::IndexedImage image;
    EXPECT_TRUE(ringtest::readIndexedPng(path, image)) << path;
    return image;
}

// What one display mode must produce. The blocks have to bring the mode to 4:3: 320x200 in blocks
// of 5x6 becomes 1600x1200, while 640x480 already has that shape and keeps blocks of 1x1.
struct ModeCase {
    const char* keys;  // before the shot
    int width;
    int height;
    // Pixels per unit, so the inverse of the pixel's shape: a pixel 5 wide and 6 high gives 6 on X
    // and 5 on Y.
    std::uint32_t physX;
    std::uint32_t physY;
    int blockWidth;
    int blockHeight;
};

const ModeCase modeCases[] = {
    {"p", 320, 200, 6, 5, 5, 6},  // a random palette, so that every register is its own
    {"vp", 640, 480, 1, 1, 1, 1},
};

TEST(ShotShape, EveryShotCarriesTheModesPixelAspect) {
    for (const ModeCase& c : modeCases) {
        // Has to name the same file as the shot on the next line, since the pHYs chunk is read in
        // a second pass over it.
        const std::string path = ringtest::scratchDir() + "/aspect-" + std::to_string(c.width) + ".png";
        const ringtest::IndexedImage image = shotOf(c.keys, false, "aspect-" + std::to_string(c.width) + ".png");
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        int unit = -1;
        ASSERT_TRUE(ringtest::readPngPhys(path, x, y, unit)) << c.width;
        EXPECT_EQ(x, c.physX) << c.width;
        EXPECT_EQ(y, c.physY) << c.width;
        EXPECT_EQ(unit, 0) << "the unit is unknown: an aspect only";
    }
}

TEST(ShotShape, ShotAspectIsThePlainShotInWholeBlocksWithTheSamePalette) {
    for (const ModeCase& c : modeCases) {
        const std::string tag = std::to_string(c.width);
        const ringtest::IndexedImage plain = shotOf(c.keys, false, "plain-" + tag + ".png");
        const ringtest::IndexedImage shaped = shotOf(c.keys, true, "shaped-" + tag + ".png");
        // These sizes must hold before the pixel loop, because they keep y / blockHeight and x /
        // blockWidth inside the plain image.
        ASSERT_EQ(shaped.width, plain.width * c.blockWidth);
        ASSERT_EQ(shaped.height, plain.height * c.blockHeight);
        EXPECT_EQ(shaped.width * 3, shaped.height * 4) << "not 4:3";
        // With equal palettes, comparing indexes below amounts to comparing colours.
        EXPECT_EQ(shaped.palette, plain.palette);
        // Mismatches are counted and reported once; a separate expectation per pixel could print
        // up to 1600 x 1200 failures.
        int wrong = 0;
        for (int y = 0; y < shaped.height; ++y) {
            for (int x = 0; x < shaped.width; ++x) {
                // Each shaped pixel maps back to the plain pixel whose block covers it. With 5x6
                // blocks, x = 7 and y = 13 give column 1 of row 2, index 2 * 320 + 1 = 641.
                const auto want =
                    plain.pixels[static_cast<std::size_t>(y / c.blockHeight) * static_cast<std::size_t>(plain.width) +
                                 static_cast<std::size_t>(x / c.blockWidth)];
                wrong += shaped.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shaped.width) +
                                       static_cast<std::size_t>(x)] != want
                             ? 1
                             : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << c.width;
        std::uint32_t px = 0;
        std::uint32_t py = 0;
        int unit = -1;
        ASSERT_TRUE(ringtest::readPngPhys(ringtest::scratchDir() + "/shaped-" + tag + ".png", px, py, unit));
        // Only the ratio matters here, so the two densities are compared with each other and not
        // with fixed numbers.
        EXPECT_EQ(px, py) << "blocks make square pixels";
    }
}

}  // namespace
