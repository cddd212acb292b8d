// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "display.h"
#include "headless_host.h"
#include "support/test_host.h"

using ringcore::DisplayMode;
using ringtest::textShows;

namespace {

// Types `script` into readNumber("?") at row 1, column 33 of the 320x200 mode.
struct Entry {
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<ringcore::HeadlessHost> host;
    std::unique_ptr<ringcore::DisplayServices> display;

    std::int32_t read(const std::string& script) {
        std::string error;
        auto steps = ringcore::parseKeyScript(script, error);
        EXPECT_TRUE(steps) << error;
        host = std::make_unique<ringcore::HeadlessHost>(ringcore::AdapterClass::Vga, *steps, 0, out, err);
        display = std::make_unique<ringcore::DisplayServices>(*host);
        EXPECT_TRUE(display->setMode(DisplayMode::Mode320x200x256));
        display->moveTextCursor(1, 33);
        return display->readNumber("?");
    }
    const ringcore::Screen& screen() const { return display->screen(); }
};

TEST(ReadNumber, EchoesTheLineAndBreaksAfterEnter) {
    Entry e;
    EXPECT_EQ(e.read("250{Enter}"), 250);
    EXPECT_TRUE(textShows(e.screen(), 1, 33, "?250", 15));
    EXPECT_EQ(e.display->cursorRow(), 2);
    EXPECT_EQ(e.display->cursorColumn(), 1);
}

TEST(ReadNumber, BackspaceErasesTheLastCharacterAndItsEcho) {
    Entry e;
    EXPECT_EQ(e.read("19{Backspace}2{Enter}"), 12);
    EXPECT_TRUE(textShows(e.screen(), 1, 33, "?12 ", 15));
    Entry f;
    EXPECT_EQ(f.read("{Backspace}{Backspace}7{Enter}"), 7);  // nothing to erase: the prompt stays
    EXPECT_TRUE(textShows(f.screen(), 1, 33, "?7", 15));
}

TEST(ReadNumber, AnEmptyLineIsZero) {
    Entry e;
    EXPECT_EQ(e.read("{Enter}"), 0);
    Entry f;
    EXPECT_EQ(f.read("   {Enter}"), 0);
}

TEST(ReadNumber, UnreadableTextAsksAgain) {
    Entry e;
    EXPECT_EQ(e.read("12x{Enter}5{Enter}"), 5);
    // Enter breaks to row 2; then a line break, the message and a break.
    EXPECT_TRUE(textShows(e.screen(), 3, 1, "Redo from start", 15));
    EXPECT_TRUE(textShows(e.screen(), 4, 1, "?5", 15));
}

TEST(ReadNumber, OutOfRangeValuesReportOverflowThenAskAgain) {
    Entry e;
    EXPECT_EQ(e.read("2147483648{Enter}-2147483648{Enter}"), -2147483648);
    // The echo wrapped onto row 2; Enter breaks to row 3, then a break.
    EXPECT_TRUE(textShows(e.screen(), 2, 1, "648", 15));
    EXPECT_TRUE(textShows(e.screen(), 4, 1, "Overflow", 15));
    EXPECT_TRUE(textShows(e.screen(), 5, 1, "Redo from start", 15));
}

// A line longer than 255 characters is refused as an overflow, never read as
// the shorter number its first 255 characters make; backspaces take back the
// characters beyond the limit first.
TEST(ReadNumber, ALineLongerThan255CharactersIsAnOverflow) {
    Entry e;
    EXPECT_EQ(e.read(std::string(298, '0') + "12{Enter}3{Enter}"), 3);
    bool overflow = false;
    for (int row = 1; row <= 24; ++row) {
        overflow = overflow || textShows(e.screen(), row, 1, "Overflow", 15);
    }
    EXPECT_TRUE(overflow);

    Entry f;
    EXPECT_EQ(f.read(std::string(254, '0') + "9{Enter}"), 9);
    Entry f2;
    EXPECT_EQ(f2.read(std::string(254, '0') + "97{Enter}4{Enter}"), 4);
    Entry g;
    EXPECT_EQ(g.read(std::string(254, '0') + "978{Backspace}{Backspace}{Enter}"), 9);
    Entry h;
    EXPECT_EQ(h.read(std::string(254, '0') + "978{Backspace}{Enter}5{Enter}"), 5);
    Entry i;
    EXPECT_EQ(i.read(std::string(254, '0') + "978{Backspace}{Backspace}{Backspace}{Enter}"), 0);
}

// Of a longer line, exactly the first 255 characters are echoed.
TEST(ReadNumber, EchoesAtMost255Characters) {
    for (const std::size_t typed : {std::size_t{254}, std::size_t{255}, std::size_t{256}, std::size_t{300}}) {
        Entry e;
        e.read(std::string(typed, '1') + "{Enter}3{Enter}");
        std::size_t shown = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 40; ++column) {
                shown += textShows(e.screen(), row, column, "1", 15) ? 1 : 0;
            }
        }
        EXPECT_EQ(shown, std::min<std::size_t>(typed, 255)) << typed << " typed";
    }
}

TEST(ReadNumber, SyntaxCases) {
    struct Case {
        const char* typed;
        std::int32_t value;
    };
    const Case cases[] = {
        {" 42 ", 42},   {"-7", -7},   {"2.5", 2},   {"3.5", 4},  {"1E3", 1000},
        {"1.5D2", 150}, {"&H1F", 31}, {"&O17", 15}, {"&17", 15}, {"12%", 12},
    };
    for (const Case& c : cases) {
        Entry e;
        EXPECT_EQ(e.read(std::string(c.typed) + "{Enter}"), c.value) << c.typed;
    }
}

TEST(ReadNumber, TheProgramEndsWhenTheKeysRunOut) {
    Entry e;
    EXPECT_THROW(e.read("12"), ringcore::ProgramEnd);
}

}  // namespace
