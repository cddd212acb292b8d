// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "explorer.h"
#include "panel.h"
#include "support/program_run.h"
#include "support/test_host.h"
#include "zoom_stepping.h"

using ringcore::Activity;
using ringcore::DisplayMode;
using ringcore::KeyCode;
using ringtest::pixelAt;
using ringtest::textShows;
using ringview::ExplorerState;

namespace {

// The explorer after start-up, driven one command pass at a time.
struct Explorer : ::testing::Test {
    // Declared before display, which is constructed from it and must be destroyed first.
    ringtest::TestHost host;
    ringcore::DisplayServices display{host};
    ExplorerState state;

    void SetUp() override {
        ringview::initialiseExplorerState(state);
        ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
        ringview::setPictureViewport(display, state);
        ringview::renderPicture(display, state);
        // Drops the polls of the start-up picture, so that pictureDrawn reports only on what a
        // test does afterwards.
        host.pollActivities.clear();
    }
    // Runs exactly one pass. Poll numbers restart at 0, so an onPoll hook can name a moment within
    // this pass. The key is passed by value, which lets a test hand in state.pendingKey itself.
    void press(KeyCode key) {
        host.pollActivities.clear();
        host.polls = 0;
        state.pendingKey = key;
        ringview::commandPass(display, state);
    }
    // Recognises a picture by a poll made while drawing, so an interrupted picture counts too,
    // while idle polls and the closing wait do not.
    bool pictureDrawn() const {
        return std::find(host.pollActivities.begin(), host.pollActivities.end(), Activity::Drawing) !=
               host.pollActivities.end();
    }
    // Keys typed at the polls that follow (for the zoom entry).
    void typeAhead(const std::string& text) {
        // The hook outlives this call and may be copied, so the remaining text is held in shared
        // ownership.
        auto pending = std::make_shared<std::string>(text);
        host.onPoll = [pending](int, Activity activity, ringcore::KeyQueue& keys) {
            // One character per idle poll. Polls made while drawing take none, so typed text
            // cannot interrupt the picture that follows the entry.
            if (activity == Activity::Idle && !pending->empty()) {
                keys.push(KeyCode::character(static_cast<unsigned char>(pending->front())));
                pending->erase(0, 1);
            }
        };
    }
};

// One key and its expected effect. autoBefore is put into the state ahead of the key; 1 before and
// 1 after means the key leaves auto-zoom running, 1 before and 0 after means it stops it.
struct KeyRow {
    const char* what;
    KeyCode key;
    std::int16_t autoBefore;
    bool redrawn;
    std::int16_t autoAfter;
    std::function<void(const ExplorerState&)> check;
};

TEST_F(Explorer, EveryRowOfTheKeyTable) {
    // The zoom is captured by value because the inner function is kept in the table after zoomIs
    // has returned.
    const auto zoomIs = [](std::int32_t z) { return [z](const ExplorerState& s) { EXPECT_EQ(s.settings.zoom, z); }; };
    const auto nothing = [](const ExplorerState&) {};
    const std::vector<KeyRow> rows = {
        {"a steps up and starts auto-zoom", KeyCode::character('a'), 0, true, 1, zoomIs(5)},
        {"r replots", KeyCode::character('r'), 1, true, 1, zoomIs(4)},
        {"- difference", KeyCode::character('-'), 1, true, 1, [](auto& s) { EXPECT_EQ(s.settings.isSum, 0); }},
        {"d difference", KeyCode::character('d'), 0, true, 0, [](auto& s) { EXPECT_EQ(s.settings.isSum, 0); }},
        {"+ sum", KeyCode::character('+'), 1, true, 1, [](auto& s) { EXPECT_EQ(s.settings.isSum, 1); }},
        {"= sum", KeyCode::character('='), 0, true, 0, [](auto& s) { EXPECT_EQ(s.settings.isSum, 1); }},
        {"h cubes", KeyCode::character('h'), 1, true, 1, [](auto& s) { EXPECT_EQ(s.settings.isCubed, 1); }},
        {"l squares", KeyCode::character('l'), 0, true, 0, [](auto& s) { EXPECT_EQ(s.settings.isCubed, 0); }},
        {"s without auto-zoom", KeyCode::character('s'), 0, false, 0, [](auto& s) { EXPECT_EQ(s.stepIndex, 1); }},
        {"s with auto-zoom", KeyCode::character('s'), 1, true, 0, [](auto& s) { EXPECT_EQ(s.stepIndex, 1); }},
        {"m in force", KeyCode::character('m'), 1, true, 0, zoomIs(4)},
        {"v", KeyCode::character('v'), 1, true, 0, [](auto& s) { EXPECT_EQ(s.panelColumn, 62); }},
        {"p", KeyCode::character('p'), 1, false, 1, nothing},
        {"P", KeyCode::character('P'), 1, false, 1, nothing},
        {"up arrow", KeyCode::extended(72), 1, true, 0, zoomIs(5)},
        {"down arrow at 4", KeyCode::extended(80), 1, true, 0, zoomIs(4)},
        {"left arrow", KeyCode::extended(75), 1, false, 1, nothing},
        {"F1", KeyCode::extended(59), 0, false, 0, nothing},
        {"capital A", KeyCode::character('A'), 1, false, 0, nothing},
        {"space", KeyCode::character(' '), 1, false, 0, zoomIs(4)},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Gives each row a fresh start at zoom 4 with squares and step index 0, and returns to the
        // small mode after the row for v. It must come before autoZoom is set, since it
        // initialises the whole state.
        SetUp();
        state.autoZoom = row.autoBefore;
        press(row.key);
        EXPECT_EQ(pictureDrawn(), row.redrawn);
        EXPECT_EQ(state.autoZoom, row.autoAfter);
        // Holds for rows with and without a picture: a key that has been acted on must not be
        // found again by the next pass.
        EXPECT_TRUE(state.pendingKey.isEmpty());
        row.check(state);
    }
}

TEST_F(Explorer, QuitKeysEndTheProgram) {
    for (const char key : {'q', 'Q'}) {
        state.pendingKey = KeyCode::character(static_cast<unsigned char>(key));
        try {
            ringview::commandPass(display, state);
            // Reached only if the pass returns, which a quit key must not let happen.
            ADD_FAILURE() << key;
        } catch (const ringcore::ProgramEnd& end) {
            EXPECT_EQ(end.exitStatus, 0);
        }
    }
}

TEST_F(Explorer, ACapitalLetterStopsAutoZoomAndRedrawsOnlyThePanel) {
    state.autoZoom = 1;
    // The flag was set directly, so the panel is drawn by hand to show the highlight colour 13
    // first; only then does the later 15 prove a redraw.
    ringview::drawPanel(display, state);
    EXPECT_TRUE(textShows(display.screen(), 10, 27, "a = auto", 13));
    // A marker inside the picture square, which a redrawn picture would overwrite.
    display.plot(50, 50, 201);
    press(KeyCode::character('H'));
    EXPECT_TRUE(textShows(display.screen(), 10, 27, "a = auto", 15));
    EXPECT_EQ(pixelAt(display.screen(), 50, 50), 201);
    EXPECT_EQ(state.settings.isCubed, 0);
}

TEST_F(Explorer, AKeyDuringAPictureIsTheNextCommandAndActsOnce) {
    host.onPoll = [](int poll, Activity, ringcore::KeyQueue& keys) {
        // press restarts the count, so poll 5 falls within the picture that h draws.
        if (poll == 5) {
            keys.push(KeyCode::character('p'));
        }
    };
    display.plot(199, 100, 201);  // column pair 99, which the interrupted picture never reaches
    press(KeyCode::character('h'));
    // The interrupted picture has left the key for the next pass; it has not been acted on yet.
    EXPECT_EQ(state.pendingKey, KeyCode::character('p'));
    const auto before = display.screen().registers;
    press(state.pendingKey);
    EXPECT_NE(display.screen().registers, before);
    EXPECT_TRUE(state.pendingKey.isEmpty());
    EXPECT_EQ(pixelAt(display.screen(), 199, 100), 201);  // left unfinished
    // Entry 12 is one of the fixed entries, so the new palette must keep the panel's highlight
    // colour.
    EXPECT_EQ(display.screen().registers[12], ringcore::packColour(63, 32, 0));
}

// The replot starts from a cleared square: a picture that a key interrupts
// at once leaves only its first column pair on black.
TEST_F(Explorer, RClearsThePictureBeforeItRedraws) {
    display.plot(10, 10, 201);
    host.onPoll = [](int poll, Activity, ringcore::KeyQueue& keys) {
        // Interrupts at the very first poll, before the picture can cover the marker; only the
        // clearing can then have removed it.
        if (poll == 0) {
            keys.push(KeyCode::character('P'));
        }
    };
    press(KeyCode::character('r'));
    EXPECT_EQ(state.pendingKey, KeyCode::character('P'));
    EXPECT_EQ(pixelAt(display.screen(), 10, 10), 0);
    EXPECT_EQ(pixelAt(display.screen(), 0, 0), 0);  // 7 in the finished picture
    EXPECT_TRUE(textShows(display.screen(), 1, 27, "ZOOM = 4 ", 15));
}

// The entry blanks the whole field, seven columns, before the prompt and
// again after it: no digit of a longer zoom stays beside a shorter one.
TEST_F(Explorer, TheZoomEntryBlanksTheWholeField) {
    state.settings.zoom = 123456;
    ringview::drawPanel(display, state);
    // A leading blank and six digits fill the seven columns of the field, which makes this the
    // longest zoom that one blanking covers.
    ASSERT_TRUE(textShows(display.screen(), 1, 33, " 123456 ", 15));
    // Must be set up before the press, because the number is read within that same pass.
    typeAhead("5\r");
    press(KeyCode::character(ringcore::ascii::enter));
    EXPECT_EQ(state.settings.zoom, 5);
    EXPECT_TRUE(textShows(display.screen(), 1, 27, "ZOOM = 5      ", 15));
}

TEST_F(Explorer, TheZoomEntryRefusesValuesBelowTwo) {
    // Covers zero, the value just below the limit, a negative number and an empty entry.
    for (const char* typed : {"0\r", "1\r", "-5\r", "\r"}) {
        typeAhead(typed);
        press(KeyCode::character(ringcore::ascii::enter));
        EXPECT_FALSE(pictureDrawn()) << typed;
        // The key stays pending, so the next pass would open the entry again.
        EXPECT_EQ(state.pendingKey, KeyCode::character(ringcore::ascii::enter)) << typed;
        EXPECT_TRUE(textShows(display.screen(), 1, 33, "       ", 15));
    }
    state.autoZoom = 1;
    // 2 is the lowest accepted value. Its acceptance also stops auto-zoom, and e opens the same
    // entry as Enter.
    typeAhead("2\r");
    press(KeyCode::character('e'));
    EXPECT_TRUE(pictureDrawn());
    EXPECT_EQ(state.settings.zoom, 2);
    EXPECT_EQ(state.autoZoom, 0);
    EXPECT_TRUE(textShows(display.screen(), 1, 27, "ZOOM = 2 ", 15));
    press(KeyCode::extended(80));
    // A down-step from 2 gives 1, which the floor raises to 4, so here stepping down makes the
    // zoom larger.
    EXPECT_EQ(state.settings.zoom, 4);
}

TEST_F(Explorer, ModeSwitchesAndPalettes) {
    press(KeyCode::character('p'));
    const auto generated = display.screen().registers;
    press(KeyCode::character('m'));  // the mode in force: the palette stays
    EXPECT_EQ(display.screen().registers, generated);
    press(KeyCode::character('v'));
    EXPECT_EQ(display.mode(), DisplayMode::Mode640x480x16);
    EXPECT_EQ(state.settings.halfSize, 240);
    EXPECT_TRUE(textShows(display.screen(), 1, 62, "ZOOM = 4 ", 15));
    // Opposite corners of the 480-pixel square have equal colours in the symmetric picture, so the
    // viewport must reach the last pixel.
    EXPECT_EQ(pixelAt(display.screen(), 479, 479), pixelAt(display.screen(), 0, 0));
    press(KeyCode::character('m'));
    // A real change of mode loads the default palette, unlike m in the mode already in force.
    EXPECT_EQ(display.screen().registers, ringcore::defaultPalette(DisplayMode::Mode320x200x256));
    EXPECT_EQ(state.panelColumn, 27);
    press(KeyCode::character('p'));
    press(KeyCode::character('P'));
    EXPECT_EQ(display.screen().registers, ringcore::defaultPalette(DisplayMode::Mode320x200x256));
}

TEST_F(Explorer, VOnAnMcgaDisplayOnlyWritesTheMessage) {
    // Changed after SetUp, so the small mode is already set and only the switch to 640x480 is
    // refused.
    host.adapter = ringcore::AdapterClass::Mcga;
    state.autoZoom = 1;
    const auto pixels = display.screen().pixels;
    press(KeyCode::character('v'));
    EXPECT_EQ(display.mode(), DisplayMode::Mode320x200x256);
    EXPECT_EQ(state.autoZoom, 1);
    EXPECT_EQ(state.panelColumn, 27);
    EXPECT_TRUE(state.pendingKey.isEmpty());
    EXPECT_TRUE(textShows(display.screen(), 1, 1, "VGA graphics required", 15));
    // Pixels are stored row by row, 320 to a row. The message is written, but the picture away
    // from it stays as it was.
    EXPECT_EQ(pixelAt(display.screen(), 100, 100), pixels[100 * 320 + 100]);
    press(KeyCode::character('m'));
    EXPECT_TRUE(pictureDrawn());
}

// steps counts the pictures, including the one drawn for the a key itself; lastZoom is the first
// zoom at or above the bound.
struct AutoZoomRun {
    std::int16_t stepIndex;
    int steps;
    std::int32_t lastZoom;
};

// Idle passes after "a" until one only polls: each picture drawn is one step.
TEST_F(Explorer, AutoZoomRunsToItsBound) {
    // Index 5 multiplies by 1.5 and adds 1: 4 gives 7, then 11.5, rounded to 12. The last step
    // passes 1000000, because the bound is tested before a step and not after it.
    for (const AutoZoomRun& run : {AutoZoomRun{5, 30, 1209727}, AutoZoomRun{2, 220, 1023957}}) {
        SetUp();
        state.stepIndex = run.stepIndex;
        press(KeyCode::character('a'));
        int pictures = 0;
        // The count limit ends the loop one picture too late if auto-zoom fails to stop, so the
        // test fails instead of hanging.
        while (pictureDrawn() && pictures <= run.steps) {
            ++pictures;
            ASSERT_TRUE(state.pendingKey.isEmpty());
            press(state.pendingKey);
        }
        EXPECT_EQ(pictures, run.steps);
        EXPECT_EQ(state.settings.zoom, run.lastZoom);
        // Reaching the bound ends the stepping but leaves the flag set and the panel entry
        // highlighted.
        EXPECT_EQ(state.autoZoom, 1);
        EXPECT_TRUE(textShows(display.screen(), 10, 27, "a = auto", 13));
    }
}

TEST_F(Explorer, AutoZoomByOnesStopsAtExactlyOneMillion) {
    // The a key itself steps to 999991 and nine idle passes add the rest, which makes ten
    // pictures.
    state.settings.zoom = 999990;
    press(KeyCode::character('a'));
    int pictures = 0;
    while (pictureDrawn() && pictures <= 10) {
        ++pictures;
        press(state.pendingKey);
    }
    EXPECT_EQ(pictures, 10);
    EXPECT_EQ(state.settings.zoom, 1000000);
}

TEST_F(Explorer, AutoZoomAtTwoStepsOnceAndStays) {
    state.settings.zoom = 2;
    press(KeyCode::character('a'));
    // The a key steps without testing the range, but 3 is not above the lower bound, so the
    // following idle pass only polls.
    EXPECT_EQ(state.settings.zoom, 3);
    EXPECT_EQ(state.autoZoom, 1);
    press(state.pendingKey);
    EXPECT_FALSE(pictureDrawn());
    EXPECT_EQ(state.settings.zoom, 3);
    EXPECT_TRUE(textShows(display.screen(), 10, 27, "a = auto", 13));
}

// What a page hears of the program going on by itself (it keeps the screen awake meanwhile).
class ByItselfWatcher final : public ringcore::SessionObserver {
public:
    // Records changes only: the a key and the idle pass after it both report true, yet one true is
    // expected.
    std::vector<bool> heard;
    void clockRead(std::int32_t) override {}
    void activityChanged(Activity, Activity) override {}
    void keyTaken(KeyCode) override {}
    void programEnded(bool) override {}
    void runningByItself(bool running) override { heard.push_back(running); }
};

TEST_F(Explorer, AutoZoomRunsByItselfUntilAKeyOrItsBoundStopsIt) {
    ByItselfWatcher watcher;
    display.setObserver(&watcher);
    press(KeyCode::character('a'));
    press(state.pendingKey);
    press(KeyCode::extended(72));  // up
    EXPECT_EQ(watcher.heard, (std::vector<bool>{true, false}));
    watcher.heard.clear();
    // The a key leads to 999999 and one idle pass to 1000000; the pass after that reports false
    // without drawing.
    state.settings.zoom = 999998;
    press(KeyCode::character('a'));
    while (pictureDrawn()) {
        press(state.pendingKey);
    }
    EXPECT_EQ(state.settings.zoom, 1000000);
    EXPECT_EQ(watcher.heard, (std::vector<bool>{true, false}));
    // The watcher is local and is destroyed before the fixture's display, so it has to be detached
    // here.
    display.setObserver(nullptr);
}

TEST_F(Explorer, AnUpStepThatWouldOverflowKeepsTheZoomAndRedraws) {
    // The largest 32-bit value: adding 1 leaves the range, so the step yields nothing and the old
    // zoom stays. The arrow key redraws the picture regardless.
    state.settings.zoom = 2147483647;
    press(KeyCode::extended(72));
    EXPECT_EQ(state.settings.zoom, 2147483647);
    EXPECT_TRUE(pictureDrawn());
    EXPECT_TRUE(textShows(display.screen(), 1, 27, "ZOOM =", 15));
}

TEST(ExplorerScript, SixPressesOfSShowTheFirstStepSizeAgain) {
    ringtest::ProgramRun run;
    // The index runs from 0 up to 5 and the sixth press wraps it to 0. The label's trailing blanks
    // overwrite the rest of "50%".
    EXPECT_EQ(run.run(ringview::runExplorer, "ssssss"), 0);
    EXPECT_TRUE(textShows(run.screen(), 23, 27, "step size=1  ", 15));
}

}  // namespace
