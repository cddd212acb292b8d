// SPDX-License-Identifier: GPL-2.0-or-later
// The screen's text as a screen reader gets it: the rows the program wrote,
// through the adapter's own text output, scrolling included.
#include <gtest/gtest.h>

#include "display.h"
#include "screen_text.h"
#include "support/test_host.h"

namespace {

using ringcore::DisplayMode;

// Passes drawn characters and scrolling on to the text, the only two events that change it. The
// other overrides do nothing.
class TextWatcher final : public ringcore::SessionObserver {
public:
    ringcore::ScreenText text;
    void clockRead(std::int32_t) override {}
    void activityChanged(ringcore::Activity, ringcore::Activity) override {}
    void keyTaken(ringcore::KeyCode) override {}
    void programEnded(bool) override {}
    void characterDrawn(std::int16_t row, std::int16_t column, unsigned char code) override {
        text.draw(row, column, code);
    }
    void textScrolled(std::int16_t lastRow) override { text.scroll(lastRow); }
};

class ScreenTextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        display.setObserver(&watcher);
        ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
        // Sized after the mode is set, to the 25 rows and 40 columns of text that 320x200 shows.
        watcher.text.reset(25, 40);
    }
    ringtest::TestHost host;
    ringcore::DisplayServices display{host};
    TextWatcher watcher;
};

TEST_F(ScreenTextFixture, TheRowsWrittenReadTopToBottomWithoutTheBlanksAround) {
    // Row 2 is written before row 1 on purpose: the text must come out in screen order, not in the
    // order of writing.
    display.moveTextCursor(2, 27);
    display.writeText("<ENTER> = zoom", false);
    display.moveTextCursor(1, 27);
    display.writeText("ZOOM =", false);
    display.writeNumber(4, true);
    display.moveTextCursor(19, 27);
    // Codes 0x18 and 0x19 are the arrows of the PC character set and must be read out as Unicode
    // arrows.
    display.writeText(std::string{'\x18', '\x19'} + " = step", false);
    EXPECT_EQ(watcher.text.takeWritten(), "ZOOM = 4\n<ENTER> = zoom\n\u2191\u2193 = step");
    // Taking the text clears what counts as written, so a second call has nothing to give.
    EXPECT_EQ(watcher.text.takeWritten(), "");
    // Rewritten in part, a row reads whole.
    display.moveTextCursor(1, 33);
    // The new characters start in column 33, right after the six of "ZOOM =", and cover the old
    // number. The untouched start of the row is read out with them.
    display.writeText("?20", false);
    EXPECT_EQ(watcher.text.takeWritten(), "ZOOM =?20");
}

TEST_F(ScreenTextFixture, ScrollingMovesTheTextUp) {
    display.moveTextCursor(23, 1);
    display.writeText("Redo from start", true);
    display.writeText("?", true);  // on row 24, the bottom of the area: scrolls
    // Both rows have moved up by one, and each must still be reported once, with its text intact.
    EXPECT_EQ(watcher.text.takeWritten(), "Redo from start\n?");
    display.writeText("x", false);
    EXPECT_EQ(watcher.text.takeWritten(), "x");
}

}  // namespace
