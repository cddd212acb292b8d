// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "font.h"

namespace ringcore {
namespace {

using Glyph = std::vector<std::uint8_t>;

Glyph glyph(int height, int code) {
    const auto c = static_cast<std::size_t>(code);
    if (height == 8) {
        return Glyph(std::begin(glyphs8x8[c]), std::end(glyphs8x8[c]));
    }
    return Glyph(std::begin(glyphs8x16[c]), std::end(glyphs8x16[c]));
}

bool isBlank(const Glyph& g) {
    return std::all_of(g.begin(), g.end(), [](std::uint8_t row) { return row == 0; });
}

// Index of the first row with ink.
std::size_t top(const Glyph& g) {
    return static_cast<std::size_t>(std::find_if(g.begin(), g.end(), [](std::uint8_t row) { return row != 0; }) -
                                    g.begin());
}

// The rows from the first to the last one with ink.
Glyph inked(const Glyph& g) {
    const auto last = std::find_if(g.rbegin(), g.rend(), [](std::uint8_t row) { return row != 0; }).base();
    return Glyph(g.begin() + static_cast<std::ptrdiff_t>(top(g)), last);
}

class FontTest : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(BothCellHeights, FontTest, ::testing::Values(8, 16));

TEST_P(FontTest, BlankCodesHaveNoInk) {
    for (const int code : {0, int{' '}, 255}) {  // 255 is the no-break space
        EXPECT_TRUE(isBlank(glyph(GetParam(), code))) << code;
    }
}

TEST_P(FontTest, ArrowsAreUpsideDownCopiesOfEachOther) {
    const Glyph up = glyph(GetParam(), 24);
    const Glyph down = glyph(GetParam(), 25);
    ASSERT_FALSE(isBlank(up));
    ASSERT_NE(up, down);
    EXPECT_NE(up, glyph(GetParam(), 'A'));
    Glyph flipped = inked(up);
    std::reverse(flipped.begin(), flipped.end());
    EXPECT_EQ(flipped, inked(down));
    // The head of the up arrow is at its top.
    EXPECT_GT(std::popcount(up[top(up) + 1]), std::popcount(up[top(up)]));
}

TEST_P(FontTest, LettersAreDistinctAndInked) {
    const Glyph a = glyph(GetParam(), 'A');
    EXPECT_FALSE(isBlank(a));
    EXPECT_NE(a, glyph(GetParam(), 'B'));
    EXPECT_NE(a, glyph(GetParam(), 'a'));
}

// Each accented letter is its base letter with a mark above it.
TEST_P(FontTest, AccentedLettersKeepTheBodyOfTheirBaseLetter) {
    struct Case {
        int accented;
        char base;
    };
    for (const auto& [accented, base] : {Case{0x81, 'u'}, {0x82, 'e'}, {0x84, 'a'}, {0x94, 'o'}}) {
        const Glyph letter = glyph(GetParam(), base);
        const Glyph withAccent = glyph(GetParam(), accented);
        const auto body = static_cast<std::ptrdiff_t>(top(letter));
        EXPECT_TRUE(std::equal(letter.begin() + body, letter.end(), withAccent.begin() + body)) << accented;
        EXPECT_LT(top(withAccent), top(letter)) << accented;
    }
}

// Codes whose glyphs sit elsewhere in the console fonts than in code page 437.
TEST_P(FontTest, LineDrawingCodesAreTheirShapes) {
    const Glyph full = glyph(GetParam(), 219);
    EXPECT_TRUE(std::all_of(full.begin(), full.end(), [](std::uint8_t row) { return row == 0xFF; }));

    for (const int code : {179, 186}) {  // single and double vertical
        const Glyph g = glyph(GetParam(), code);
        EXPECT_NE(g.front(), 0) << code;
        EXPECT_TRUE(std::all_of(g.begin(), g.end(), [&](std::uint8_t row) { return row == g.front(); })) << code;
    }
    for (const int code : {196, 205}) {  // single and double horizontal
        const Glyph g = glyph(GetParam(), code);
        EXPECT_FALSE(isBlank(g)) << code;
        EXPECT_TRUE(std::all_of(g.begin(), g.end(), [](std::uint8_t row) { return row == 0 || row == 0xFF; })) << code;
    }
}

}  // namespace
}  // namespace ringcore
