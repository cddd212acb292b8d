// SPDX-License-Identifier: GPL-2.0-or-later
// A session recorded as a key script replays, headless, to the same screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "drift.h"
#include "explorer.h"
#include "headless_host.h"
#include "key_script.h"
#include "platform_options.h"
#include "session_key_recorder.h"
#include "support/test_host.h"

using ringcore::Activity;
using ringcore::KeyCode;

namespace {

// A key that a session's user presses at the `count`-th poll of the given
// activity since the key before it; an empty key closes the display there.
struct Press {
    Activity during;
    int count;
    KeyCode key;
};

KeyCode ch(char c) {
    return KeyCode::character(static_cast<unsigned char>(c));
}

// Runs a session as a window would see it: keys at any poll, drawing
// included, and a clock that moves on with every reading. Returns the
// recorder's file and leaves the final screen in `finalScreen`.
std::string recordSession(ringcore::ProgramMain program, const std::vector<Press>& presses,
                          ringcore::Screen& finalScreen) {
    ringtest::TestHost host;
    host.recordActivities = false;
    host.clock = 13 * 360000 + 14 * 6000 + 15 * 100 + 15;  // read first as 13:14:15.16
    std::size_t next = 0;
    int seen = 0;
    host.onPoll = [&](int poll, Activity activity, ringcore::KeyQueue& keys) {
        if (poll > 1000000) {
            host.open = false;  // a press that never comes: end instead of hanging
        }
        if (next == presses.size() || activity != presses[next].during || ++seen < presses[next].count) {
            return;
        }
        if (presses[next].key.isEmpty()) {
            host.open = false;
        } else {
            keys.push(presses[next].key);
        }
        ++next;
        seen = 0;
    };
    ringcore::DisplayServices display(host);
    ringcore::SessionKeyRecorder recorder;
    display.setObserver(&recorder);
    EXPECT_EQ(ringcore::runWithDisplay(display, program), 0);
    EXPECT_EQ(next, presses.size()) << "the session ended before its last key";
    finalScreen = display.screen();
    return recorder.fileText("ringview", "", "session.keys");
}

// Replays a recorded file the way the manual shows: its first line and
// --keys= with its last as options of a headless run.
ringcore::Screen replay(ringcore::ProgramMain program, const std::string& file) {
    std::istringstream lines(file);
    std::string clockLine;
    std::string script;
    std::getline(lines, clockLine);
    for (std::string line; std::getline(lines, line);) {
        script = line;
    }
    const std::string keys = "--keys=" + script;
    const char* argv[] = {"ringview", "--display=headless", clockLine.c_str(), keys.c_str()};
    const ringcore::OptionsParse parsed = ringcore::parsePlatformOptions(4, argv);
    EXPECT_EQ(parsed.outcome, ringcore::OptionsParse::Outcome::Run) << parsed.error;
    std::ostringstream out;
    ringcore::HeadlessHost host(parsed.options.adapter, parsed.options.keys, parsed.options.scriptClock(), out, out);
    ringcore::DisplayServices display(host);
    EXPECT_EQ(ringcore::runWithDisplay(display, program), 0);
    return display.screen();
}

void expectSameScreen(const ringcore::Screen& a, const ringcore::Screen& b) {
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_TRUE(a.pixels == b.pixels) << "the pixels differ";
    EXPECT_TRUE(a.registers == b.registers) << "the palette differs";
}

TEST(SessionKeyRecorder, RingviewReplayEndsOnTheSessionsScreen) {
    const std::vector<Press> presses = {
        {Activity::Drawing, 3, ch('a')},        // cuts the first picture short, auto-zoom on
        {Activity::ClosingWait, 250, ch('-')},  // two waits run out (two auto steps) first
        {Activity::ClosingWait, 120, ch('p')},  // a random palette in the wait after the next
        {Activity::Drawing, 20, ch('h')},       // cubes, cutting the picture short
        {Activity::ClosingWait, 30, ch('e')},   // zoom entry typed while idle
        {Activity::Idle, 5, ch('3')},
        {Activity::Idle, 5, ch('1')},
        {Activity::Idle, 5, ch('{')},  // typed, then erased
        {Activity::Idle, 5, KeyCode::character(ringcore::ascii::backspace)},
        {Activity::Idle, 5, KeyCode::character(ringcore::ascii::enter)},
        {Activity::ClosingWait, 50, KeyCode::extended(ringcore::scan::up)},
        {Activity::ClosingWait, 50, ch('v')},
        {Activity::Idle, 5, ch('p')},   // after the wait ran out, a palette while idle
        {Activity::Idle, 40, ch('Q')},  // quits: left out of the script
    };
    ringcore::Screen session;
    const std::string file = recordSession(ringview::runExplorer, presses, session);
    EXPECT_EQ(file,
              "--clock=13:14:15.16\n"
              "# In a window: ringview --clock=13:14:15.16 --keys=\"$(tail -n 1 -- session.keys)\"\n"
              "# Headless, ending on a shot: ringview --display=headless --clock=13:14:15.16 "
              "--keys=\"$(tail -n 1 -- session.keys){shot:end.png}\"\n"
              "a{wait:2}-{wait:1}phe31{{{Backspace}{Enter}{Up}v{wait:1}p\n");
    expectSameScreen(replay(ringview::runExplorer, file), session);
}

TEST(SessionKeyRecorder, RingdriftReplayEndsOnTheSessionsScreen) {
    // ringdrift's labels draw random numbers only after a whole picture, so
    // this session's keys come between pictures, as a replay's do.
    const std::vector<Press> presses = {
        {Activity::ClosingWait, 350, ch('h')},  // three drift steps first
        {Activity::ClosingWait, 30, ch('5')},  {Activity::ClosingWait, 320, ch('p')},
        {Activity::ClosingWait, 40, ch('v')},  {Activity::ClosingWait, 220, KeyCode::extended(ringcore::scan::up)},
        {Activity::ClosingWait, 150, {}},  // closed in the middle of the second wait
    };
    ringcore::Screen session;
    const std::string file = recordSession(ringdrift::runDrift, presses, session);
    EXPECT_TRUE(file.starts_with("--clock=13:14:15.16\n# In a window: ")) << file;
    EXPECT_TRUE(file.ends_with("\n{wait:3}h5{wait:3}pv{wait:2}{Up}{wait:1}\n")) << file;
    expectSameScreen(replay(ringdrift::runDrift, file), session);
}

// The replay commands name the file as the shell reads it, with the
// session's other options.
TEST(SessionKeyRecorder, ReplayCommandsQuoteThePath) {
    const ringcore::SessionKeyRecorder recorder;
    const struct {
        const char* path;
        const char* word;
    } cases[] = {{"a/b-1.keys", "a/b-1.keys"},
                 {"my session.keys", "'my session.keys'"},
                 {"it's.keys", "'it'\\''s.keys'"},
                 {"-k.keys", "-k.keys"},
                 {"-", "FILE"},
                 {"line\nbreak", "FILE"}};
    for (const auto& c : cases) {
        const std::string file = recorder.fileText("ringdrift", "--mode=640x480", c.path);
        EXPECT_NE(file.find("# In a window: ringdrift --mode=640x480 --clock=12:00:00.00 --keys=\"$(tail -n 1 -- " +
                            std::string(c.word) + ")\"\n"),
                  std::string::npos)
            << file;
        EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4) << file;
    }
}

TEST(SessionKeyRecorder, EveryKeyAScriptCanTypeReadsBackAsItself) {
    std::string error;
    for (int c = 32; c <= 126; ++c) {
        const KeyCode key = KeyCode::character(static_cast<unsigned char>(c));
        const auto steps = ringcore::parseKeyScript(ringcore::keyScriptText(key), error);
        ASSERT_TRUE(steps && steps->size() == 1) << c;
        EXPECT_EQ((*steps)[0].key, key) << c;
    }
    const auto named = ringcore::parseKeyScript(
        "{Enter}{Esc}{Backspace}{Tab}{Up}{Down}{Left}{Right}{Home}{End}"
        "{PgUp}{PgDn}{Ins}{Del}{F1}{F5}{F10}{F11}{F12}",
        error);
    ASSERT_TRUE(named);
    std::string again;
    for (const ringcore::ScriptStep& step : *named) {
        again += ringcore::keyScriptText(step.key);
    }
    EXPECT_EQ(again,
              "{Enter}{Esc}{Backspace}{Tab}{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}{F1}{F5}"
              "{F10}{F11}{F12}");
    EXPECT_EQ(ringcore::keyScriptText(KeyCode::extended(99)), "");
}

TEST(SessionKeyRecorder, ClockTextHasTwoDigitsEach) {
    EXPECT_EQ(ringcore::clockText(0), "00:00:00.00");
    EXPECT_EQ(ringcore::clockText(8639999), "23:59:59.99");
    EXPECT_EQ(ringcore::clockText(((7 * 60 + 5) * 60 + 9) * 100 + 3), "07:05:09.03");
}

}  // namespace
