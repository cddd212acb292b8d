// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "png_writer.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace ringcore {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

std::string tempPath(const std::string& name) {
    return ringtest::scratchDir() + "/" + name;
}

TEST(PngWriter, SixteenColoursRoundTripWithExpandedComponents) {
    PaletteTable registers{};
    registers[0] = packColour(0, 0, 0);
    // Register components run from 0 to 63 and those in the file from 0 to 255. The figures
    // expected below agree with v * 4 + v / 16: 63 gives 252 + 3 = 255, 32 gives 128 + 2 = 130 and
    // 1 gives 4.
    registers[1] = packColour(63, 32, 1);
    registers[2] = packColour(1, 63, 32);
    registers[15] = packColour(32, 1, 63);
    registers[16] = packColour(63, 63, 63);  // beyond the 16 registers written
    const std::vector<std::uint8_t> pixels = {0, 1, 2, 15, 15, 2, 1, 0, 3, 4, 5, 6};
    const std::string path = tempPath("sixteen.png");
    std::string error;
    ASSERT_TRUE(writeIndexedPng(path, 4, 3, pixels, registers, 16, error)) << error;

    ringtest::IndexedImage image;
    ASSERT_TRUE(ringtest::readIndexedPng(path, image));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.pixels, pixels);
    // Exactly sixteen entries: register 16 was set above and must not reach the file.
    ASSERT_EQ(image.palette.size(), 16U);
    EXPECT_EQ(image.palette[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(image.palette[1], (Rgb{255, 130, 4}));
    EXPECT_EQ(image.palette[2], (Rgb{4, 255, 130}));
    EXPECT_EQ(image.palette[15], (Rgb{130, 4, 255}));

    int width = 0;
    int height = 0;
    std::vector<Rgb> rgb;
    // The same file read as RGB joins index and palette: pixel 4 has index 15, hence register 15's
    // colour, and pixel 7 has index 0.
    ASSERT_TRUE(ringtest::readRgbPng(path, width, height, rgb));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    ASSERT_EQ(rgb.size(), 12U);
    EXPECT_EQ(rgb[1], (Rgb{255, 130, 4}));
    EXPECT_EQ(rgb[4], (Rgb{130, 4, 255}));
    EXPECT_EQ(rgb[7], (Rgb{0, 0, 0}));
}

TEST(PngWriter, AllTwoHundredFiftySixIndicesRoundTrip) {
    PaletteTable registers{};
    for (std::uint32_t k = 0; k < 256; ++k) {
        // No two registers are alike, since k % 64 and k / 4 together determine k, so a shifted
        // palette entry shows. Register 32 is (32, 8, 31), which widens to (130, 32, 125).
        registers[k] = packColour(k % 64, k / 4, 63 - k % 64);
    }
    std::vector<std::uint8_t> pixels(std::size_t{32} * 8);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The 256 pixels count down from 255 to 0, so each index occurs once and none equals its
        // pixel's position.
        pixels[i] = static_cast<std::uint8_t>(255 - i);
    }
    const std::string path = tempPath("all.png");
    std::string error;
    ASSERT_TRUE(writeIndexedPng(path, 32, 8, pixels, registers, 256, error)) << error;

    ringtest::IndexedImage image;
    ASSERT_TRUE(ringtest::readIndexedPng(path, image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 8);
    EXPECT_EQ(image.pixels, pixels);
    ASSERT_EQ(image.palette.size(), 256U);
    EXPECT_EQ(image.palette[1], (Rgb{4, 0, 251}));
    EXPECT_EQ(image.palette[32], (Rgb{130, 32, 125}));
    EXPECT_EQ(image.palette[255], (Rgb{255, 255, 0}));
}

TEST(PngWriter, UnwritablePathsReportTheSystemReason) {
    const std::vector<std::uint8_t> pixels(4, 0);
    struct Case {
        std::string path;
        int errorNumber;
    };
    // One path lacks its parent directory, the other is itself a directory. The error must be the
    // system's text alone, with no path added.
    for (const auto& [path, errorNumber] :
         {Case{tempPath("no-such-directory/shot.png"), ENOENT}, {ringtest::scratchDir(), EISDIR}}) {
        std::string error;
        EXPECT_FALSE(writeIndexedPng(path, 2, 2, pixels, PaletteTable{}, 16, error)) << path;
        EXPECT_EQ(error, std::strerror(errorNumber)) << path;
    }
}

TEST(PngWriter, RefusesPixelsThatDoNotFillTheImage) {
    std::string error;
    // A 3x2 image needs 6 pixels and gets 5; any non-empty reason will do.
    EXPECT_FALSE(
        writeIndexedPng(tempPath("short.png"), 3, 2, std::vector<std::uint8_t>(5, 0), PaletteTable{}, 16, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ringcore
