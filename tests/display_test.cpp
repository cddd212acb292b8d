// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "display.h"
#include "headless_host.h"
#include "support/test_host.h"

using ringcore::DisplayMode;
using ringcore::DisplayServices;
using ringcore::KeyCode;
using ringcore::packColour;
using ringtest::pixelAt;
using ringtest::textShows;

namespace {

// Exercises DisplayServices on a test host whose adapter, clock and open flag the tests can alter.
// Fixture tests begin in the 320x200 mode set by SetUp, act through display and read the result
// back as pixels, palette registers and cursor position. The host is declared before display
// because display is built on it and has to be destroyed first. Tests outside the fixture build
// their own objects.
struct DisplayFixture : ::testing::Test {
    ringtest::TestHost host;
    DisplayServices display{host};

    // A fatal failure here keeps the test body from running, so no test works without a mode.
    void SetUp() override { ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256)); }
    const ringcore::Screen& screen() const { return display.screen(); }
};

TEST_F(DisplayFixture, SettingTheModeInForceKeepsEverything) {
    display.plot(5, 6, 77);
    ringcore::PaletteTable table{};
    table[3] = packColour(1, 2, 3);
    display.loadPalette(table);
    display.setViewport(0, 0, 199, 199);
    display.moveTextCursor(4, 9);
    display.setTextColour(3);

    ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
    EXPECT_EQ(pixelAt(screen(), 5, 6), 77);
    EXPECT_EQ(screen().registers[3], packColour(1, 2, 3));
    EXPECT_EQ(display.cursorRow(), 4);
    EXPECT_EQ(display.cursorColumn(), 9);
    EXPECT_EQ(display.textColour(), 3);
    // Column 250 is on the 320-pixel screen but right of the viewport's edge at 199, so a lost
    // viewport would let the 9 through.
    display.plot(250, 10, 9);  // still clipped to the 200x200 viewport
    EXPECT_EQ(pixelAt(screen(), 250, 10), 0);
}

TEST_F(DisplayFixture, AFailedSwitchChangesNothing) {
    // Changed after SetUp has set the small mode, so it is the switch to 640x480 that is refused.
    host.adapter = ringcore::AdapterClass::Mcga;
    display.setViewport(0, 0, 199, 199);
    display.plot(10, 10, 42);
    ringcore::PaletteTable table{};
    table[42] = packColour(9, 9, 9);
    display.loadPalette(table);
    display.moveTextCursor(3, 3);

    EXPECT_FALSE(display.setMode(DisplayMode::Mode640x480x16));
    EXPECT_EQ(display.mode(), DisplayMode::Mode320x200x256);
    EXPECT_EQ(screen().pixels.size(), 320U * 200U);
    EXPECT_EQ(pixelAt(screen(), 10, 10), 42);
    EXPECT_EQ(screen().registers[42], packColour(9, 9, 9));
    EXPECT_EQ(display.cursorRow(), 3);
    // The viewport has to survive the refused switch too; otherwise this pixel would be drawn.
    display.plot(250, 10, 9);
    EXPECT_EQ(pixelAt(screen(), 250, 10), 0);
}

TEST_F(DisplayFixture, ARealSwitchClearsHomesAndLoadsTheDefaults) {
    display.plot(1, 1, 5);
    display.setViewport(0, 0, 9, 9);
    display.moveTextCursor(5, 5);
    display.setTextColour(2);
    // An all-zero table turns register 15 black, so the white expected after the switch must come
    // from the new mode's defaults.
    ringcore::PaletteTable table{};
    display.loadPalette(table);

    ASSERT_TRUE(display.setMode(DisplayMode::Mode640x480x16));
    EXPECT_EQ(screen().geometry.width, 640);
    EXPECT_EQ(screen().pixels, std::vector<std::uint8_t>(std::size_t{640} * 480, 0));
    EXPECT_EQ(display.cursorRow(), 1);
    EXPECT_EQ(display.cursorColumn(), 1);
    EXPECT_EQ(display.textColour(), 15);
    EXPECT_EQ(screen().registers[15], packColour(63, 63, 63));
    // This point lies outside both the 10x10 viewport and the old 320x200 screen.
    display.plot(600, 400, 3);  // no viewport any more
    EXPECT_EQ(pixelAt(screen(), 600, 400), 3);

    ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
    EXPECT_EQ(screen().registers, ringcore::defaultPalette(DisplayMode::Mode320x200x256));
}

TEST(DefaultPalette, HoldsTheStandardVgaValues) {
    const auto& p13 = ringcore::defaultPalette(DisplayMode::Mode320x200x256);
    const auto& p12 = ringcore::defaultPalette(DisplayMode::Mode640x480x16);
    struct Case {
        int index;
        std::uint32_t red, green, blue;
    };
    // Samples from each part of the table: the sixteen basic colours, the greys from 16 to 31, the
    // colour wheels from 32 to 247 and the black entries at the end.
    const Case cases[] = {
        {0, 0, 0, 0},      {1, 0, 0, 42},     {6, 42, 21, 0},   {7, 42, 42, 42},  {8, 21, 21, 21},   {12, 63, 21, 21},
        {13, 63, 21, 63},  {14, 63, 63, 21},  {15, 63, 63, 63}, {16, 0, 0, 0},    {17, 5, 5, 5},     {23, 24, 24, 24},
        {31, 63, 63, 63},  {32, 0, 0, 63},    {36, 63, 0, 63},  {40, 63, 0, 0},   {44, 63, 63, 0},   {48, 0, 63, 0},
        {52, 0, 63, 63},   {55, 0, 16, 63},   {56, 31, 31, 63}, {80, 45, 45, 63}, {104, 0, 0, 28},   {111, 28, 0, 7},
        {128, 14, 14, 28}, {152, 20, 20, 28}, {176, 0, 0, 16},  {200, 8, 8, 16},  {224, 11, 11, 16}, {247, 11, 12, 16},
        {248, 0, 0, 0},    {255, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p13[static_cast<std::size_t>(c.index)], packColour(c.red, c.green, c.blue)) << "register " << c.index;
    }
    // The 16-colour mode shares its sixteen entries with the start of the 256-colour table.
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(p12[static_cast<std::size_t>(k)], p13[static_cast<std::size_t>(k)]);
    }
}

TEST_F(DisplayFixture, PlotKeepsTheLowestEightBitsAndCapsInSixteenColours) {
    struct Case {
        std::int16_t colour;
        std::uint8_t in256;
        std::uint8_t in16;
    };
    // The low eight bits are taken first and the cap of 15 comes second. -14 becomes 242 and is
    // then capped to 15, but 256 becomes 0 and stays 0; capping first would have made it 15.
    const Case cases[] = {{7, 7, 7}, {-14, 242, 15}, {256, 0, 0}, {16, 16, 15}, {255, 255, 15}, {271, 15, 15}};
    for (const Case& c : cases) {
        display.plot(0, 0, c.colour);
        EXPECT_EQ(pixelAt(screen(), 0, 0), c.in256) << c.colour;
    }
    ASSERT_TRUE(display.setMode(DisplayMode::Mode640x480x16));
    for (const Case& c : cases) {
        display.plot(0, 0, c.colour);
        EXPECT_EQ(pixelAt(screen(), 0, 0), c.in16) << c.colour;
    }
}

TEST_F(DisplayFixture, PlotCountsFromTheViewportAndClipsToIt) {
    // Both corners are inclusive, so this viewport is 10 pixels wide and high, and coordinates 0
    // to 9 are inside it.
    display.setViewport(10, 20, 19, 29);
    display.plot(0, 0, 1);
    display.plot(9, 9, 2);
    // From here on each point is one pixel outside. Without clipping the three would land on (20,
    // 20), (9, 20) and (10, 30), which are checked below.
    display.plot(10, 0, 3);
    display.plot(-1, 0, 4);
    display.plot(0, 10, 5);
    EXPECT_EQ(pixelAt(screen(), 10, 20), 1);
    EXPECT_EQ(pixelAt(screen(), 19, 29), 2);
    EXPECT_EQ(pixelAt(screen(), 20, 20), 0);
    EXPECT_EQ(pixelAt(screen(), 9, 20), 0);
    EXPECT_EQ(pixelAt(screen(), 10, 30), 0);
}

TEST_F(DisplayFixture, ClearViewportLeavesTextBesideIt) {
    display.moveTextCursor(1, 27);
    display.writeText("ZOOM =", false);
    // Drawn before the viewport exists but inside its area: clearing goes by screen position, not
    // by what was plotted through the viewport.
    display.plot(150, 150, 9);
    display.setViewport(0, 0, 199, 199);
    display.plot(50, 50, 9);
    display.clearViewport();
    EXPECT_EQ(pixelAt(screen(), 50, 50), 0);
    EXPECT_EQ(pixelAt(screen(), 150, 150), 0);
    // Column 27 starts at x 208, beyond the cleared area.
    EXPECT_TRUE(textShows(screen(), 1, 27, "ZOOM =", 15));
    // Clearing leaves the cursor behind the six characters: 27 + 6 = 33.
    EXPECT_EQ(display.cursorColumn(), 33);
}

TEST_F(DisplayFixture, TextRepaintsWholeCellsInTheTextColour) {
    // Fills the two 8x8 cells the text will cover with colour 99, so that background the text
    // failed to repaint would still be there.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            display.plot(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 99);
        }
    }
    display.setTextColour(4);
    display.writeText("A\x18", false);
    EXPECT_TRUE(textShows(screen(), 1, 1, "A\x18", 4));
    // Character 0x18 takes up a cell like the letter and is not treated as a control code.
    EXPECT_EQ(display.cursorColumn(), 3);
}

TEST_F(DisplayFixture, WriteNumberFormats) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    // A number is a blank or a minus sign, its digits and a closing blank. The literal 2147483648
    // does not fit 32 bits and gets a wider type, so its negation is exact and converts to the
    // lowest 32-bit value.
    const Case cases[] = {
        {0, " 0 "}, {-7, "-7 "}, {4, " 4 "}, {2147483647, " 2147483647 "}, {-2147483648, "-2147483648 "}};
    for (const Case& c : cases) {
        display.moveTextCursor(3, 1);
        display.writeNumber(c.value, false);
        EXPECT_TRUE(textShows(screen(), 3, 1, c.text, 15)) << c.value;
        // The cursor ends right behind the closing blank, for example in column 4 after the three
        // characters of \" 0 \".
        EXPECT_EQ(display.cursorColumn(), 1 + static_cast<int>(std::string_view(c.text).size())) << c.value;
    }
}

TEST_F(DisplayFixture, TextThatDoesNotFitStartsOnTheNextRow) {
    display.moveTextCursor(1, 33);
    // The number is moved as a whole to row 2 and not split at the edge.
    display.writeNumber(1234567, false);  // 9 characters, 8 columns left
    EXPECT_TRUE(textShows(screen(), 2, 1, " 1234567 ", 15));
    EXPECT_EQ(display.cursorRow(), 2);

    display.moveTextCursor(5, 33);
    display.writeNumber(123456, false);  // 8 characters end in column 40
    EXPECT_TRUE(textShows(screen(), 5, 33, " 123456 ", 15));
    EXPECT_EQ(display.cursorRow(), 5);
    EXPECT_EQ(display.cursorColumn(), 41);  // the wrap is pending

    display.moveTextCursor(7, 1);  // column 1: no break first, the text wraps
    // No row could hold 45 characters, so 40 fill row 7 and 5 go to row 8, leaving the cursor in
    // column 6.
    display.writeText(std::string(45, 'x'), false);
    EXPECT_TRUE(textShows(screen(), 7, 1, std::string(40, 'x'), 15));
    EXPECT_TRUE(textShows(screen(), 8, 1, "xxxxx ", 15));
    EXPECT_EQ(display.cursorRow(), 8);
    EXPECT_EQ(display.cursorColumn(), 6);
}

TEST_F(DisplayFixture, ALineBreakAfterTheLastColumnMovesDownOnce) {
    display.moveTextCursor(1, 27);
    // These 14 characters fill columns 27 to 40 exactly. The line break takes the place of the
    // pending wrap; carrying out both would end on row 3.
    display.writeText("- = difference", true);
    EXPECT_EQ(display.cursorRow(), 2);
    EXPECT_EQ(display.cursorColumn(), 1);

    display.moveTextCursor(4, 39);
    display.writeText("ab", false);
    display.writeText("c", false);  // the pending wrap comes first
    EXPECT_TRUE(textShows(screen(), 5, 1, "c", 15));
}

TEST_F(DisplayFixture, ALineBreakOnTheBottomRowScrollsTheTextArea) {
    ASSERT_TRUE(display.setMode(DisplayMode::Mode640x480x16));
    for (int y = 0; y < 480; ++y) {
        // Gives each pixel row a colour by its position within a 16-pixel text row, so blanked
        // rows can be told from kept ones.
        display.plot(0, static_cast<std::int16_t>(y), static_cast<std::int16_t>(y % 16));
    }
    display.moveTextCursor(29, 70);
    // With no text to draw, the line break alone causes the scroll.
    display.writeText("", true);
    for (int y = 0; y < 448; ++y) {
        ASSERT_EQ(pixelAt(screen(), 0, y), (y + 16) % 16) << y;
    }
    // Text row 29 covers y 448 to 463; it is the row that the scroll leaves blank.
    for (int y = 448; y < 464; ++y) {
        ASSERT_EQ(pixelAt(screen(), 0, y), 0) << y;
    }
    // Text row 30 covers y 464 to 479 and takes no part in the scroll.
    for (int y = 464; y < 480; ++y) {
        ASSERT_EQ(pixelAt(screen(), 0, y), y % 16) << y;
    }
    EXPECT_EQ(display.cursorRow(), 29);
    EXPECT_EQ(display.cursorColumn(), 1);

    display.moveTextCursor(30, 1);  // the fixed last row scrolls the area too
    display.writeText("z", true);
    EXPECT_EQ(display.cursorRow(), 29);
    // The z is still on row 30, although the cursor has gone back to row 29.
    EXPECT_TRUE(textShows(screen(), 30, 1, "z", 15));
}

TEST(TextMode, TextBeforeTheFirstModeGoesToTheTerminal) {
    ringtest::TestHost host;
    host.adapter = ringcore::AdapterClass::None;
    DisplayServices display(host);
    // No adapter means no mode can be set, so the text goes to the host's text mode, with the line
    // break as a newline.
    EXPECT_FALSE(display.setMode(DisplayMode::Mode320x200x256));
    display.writeText("MCGA or VGA graphics required", true);
    EXPECT_EQ(host.textMode, "MCGA or VGA graphics required\n");
}

TEST(KeyQueue, DeliversInOrderOnceAndDropsNewerKeysWhenFull) {
    ringcore::KeyQueue queue;
    // The queue holds 64 keys, so the last six of these 70 are dropped and the oldest survive.
    for (int i = 0; i < 70; ++i) {
        queue.push(KeyCode::character(static_cast<unsigned char>('0' + i)));
    }
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(queue.pop(), KeyCode::character(static_cast<unsigned char>('0' + i)));
    }
    EXPECT_TRUE(queue.pop().isEmpty());
    // A queue that has been full and then emptied accepts keys again.
    queue.push(KeyCode::extended(72));
    EXPECT_EQ(queue.pop(), KeyCode::extended(72));
    EXPECT_TRUE(queue.isEmpty());
}

TEST(Clock, CountsHundredthsAndFallsBackAtMidnight) {
    ringtest::TestHost host;
    DisplayServices display(host);
    host.clock = 8639998;  // 23:59:59.98, the next reading is .99
    const float before = display.clockSeconds();
    EXPECT_FLOAT_EQ(before, 86399.99F);
    // The second reading reaches 8640000 hundredths, a full day, and starts again at 0.
    EXPECT_EQ(display.clockSeconds(), 0.0F);
    // Code that measures a time span has to expect a later reading that is smaller than an earlier
    // one.
    EXPECT_LT(display.clockSeconds(), before);
    // This is 4529677 hundredths; the reading advances the clock by one, which gives 45296.78
    // seconds.
    host.clock = 12 * 360000 + 34 * 6000 + 56 * 100 + 77;
    EXPECT_EQ(display.clockSeconds(), static_cast<float>(45296.78));
}

// Screens and images show a 6-bit component on the 8-bit scale: the ends
// stay the ends and every step lies within one unit of v x 255 / 63.
TEST(ColourConversion, SixBitComponentsSpanTheEightBitScale) {
    struct Case {
        std::uint32_t sixBit;
        std::uint8_t eightBit;
    };
    // The scaled value is rounded: 1 gives 4.05 and becomes 4, 62 gives 250.95 and becomes 251.
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{21, 85}, Case{42, 170}, Case{62, 251}, Case{63, 255}}) {
        EXPECT_EQ(ringcore::eightBitComponent(c.sixBit), c.eightBit) << c.sixBit;
    }
    // Starts below 0 so that the first value, 0, also passes the strictly rising check.
    int previous = -1;
    for (std::uint32_t v = 0; v < 64; ++v) {
        const int shown = ringcore::eightBitComponent(v);
        EXPECT_GT(shown, previous) << v;
        EXPECT_LT(std::abs(shown - static_cast<double>(v) * 255.0 / 63.0), 1.0) << v;
        previous = shown;
    }
    const ringcore::Rgb8 orange = ringcore::eightBitColour(packColour(63, 32, 0));
    EXPECT_EQ(orange.red, 255);
    // 32 x 255 / 63 is about 129.5 and is shown as 130.
    EXPECT_EQ(orange.green, 130);
    EXPECT_EQ(orange.blue, 0);
}

TEST(Random, UnitsAreMultiplesOfTwoToTheMinus24AndSeedsRepeat) {
    ringtest::TestHost host;
    DisplayServices a(host);
    DisplayServices b(host);
    a.seedRandom(43210.5F);
    // Both displays share one host yet must give the same series, so draws from one may not
    // advance the other.
    b.seedRandom(43210.5F);
    std::set<int> sixtyFourths;
    for (int i = 0; i < 20000; ++i) {
        const float u = a.randomUnit();
        ASSERT_EQ(u, b.randomUnit());
        ASSERT_GE(u, 0.0F);
        ASSERT_LT(u, 1.0F);
        // 16777216 is 2 to the 24th. Multiplying a float by a power of two is exact here, so a
        // whole product proves a multiple of 2 to the minus 24.
        ASSERT_EQ(u * 16777216.0F, std::floor(u * 16777216.0F));
        // With 20000 draws over 64 equal intervals, about 312 each, an interval that stays empty
        // points to a poor spread.
        sixtyFourths.insert(static_cast<int>(std::floor(u * 64.0F)));
    }
    EXPECT_EQ(sixtyFourths.size(), 64U);
    EXPECT_EQ(*sixtyFourths.begin(), 0);
    EXPECT_EQ(*sixtyFourths.rbegin(), 63);
    // Floats near 43210 are 1/256 apart, so this is a different seed from 43210.5.
    b.seedRandom(43210.51F);
    EXPECT_NE(a.randomUnit(), b.randomUnit());
}

TEST(EndProgram, EndsThroughProgramEndWithTheStatus) {
    ringtest::TestHost host;
    DisplayServices display(host);
    try {
        display.endProgram(0);
        // Reached only if endProgram returns, which it must not do.
        FAIL();
    } catch (const ringcore::ProgramEnd& end) {
        EXPECT_EQ(end.exitStatus, 0);
    }
    host.open = false;  // a closed window ends the program as quitting does
    EXPECT_THROW(display.pollKey(), ringcore::ProgramEnd);
}

}  // namespace
