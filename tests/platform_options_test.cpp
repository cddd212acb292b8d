// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.h"
#include "platform_options.h"

using ringcore::KeyCode;
using ringcore::OptionsParse;
using ringcore::ScriptStep;

namespace {

// Puts a program name in front, because the parser gets its arguments as main() would, with the
// first entry being the program and not an option. The vector is taken by value, so the insertion
// changes only this copy and callers can go on using their own list.
OptionsParse parse(std::vector<const char*> args) {
    args.insert(args.begin(), "ringview");
    return ringcore::parsePlatformOptions(static_cast<int>(args.size()), args.data());
}

// A clock value becomes hundredths of a second since midnight: 23:59:59.50 is 86399 seconds, so
// 86399 * 100 + 50 = 8639950, half a second before the day ends.
TEST(PlatformOptions, AcceptsTheOptions) {
    const OptionsParse p = parse({"--display=headless", "--adapter=mcga", "--keys=ab", "--clock=23:59:59.50"});
    ASSERT_EQ(p.outcome, OptionsParse::Outcome::Run);
    EXPECT_EQ(p.options.display, ringcore::DisplayKind::Headless);
    EXPECT_EQ(p.options.adapter, ringcore::AdapterClass::Mcga);
    EXPECT_EQ(p.options.keys.size(), 2U);
    EXPECT_EQ(p.options.clock, 8639950);
    const OptionsParse d = parse({});
    EXPECT_EQ(d.options.display, ringcore::DisplayKind::Window);
    EXPECT_EQ(d.options.adapter, ringcore::AdapterClass::Vga);
    // Without --clock the option stays empty, so a caller can tell that no time was given.
    // scriptClock() then supplies noon: 12 * 360000 = 4320000.
    EXPECT_FALSE(d.options.clock);
    EXPECT_EQ(d.options.scriptClock(), 4320000);
    EXPECT_EQ(parse({"--help"}).outcome, OptionsParse::Outcome::Help);
    EXPECT_EQ(parse({"--display=headless", "--version"}).outcome, OptionsParse::Outcome::Version);
}

TEST(PlatformOptions, RefusesUnknownAndMalformedOptions) {
    // Near misses matter here as much as nonsense. 24:00:00.00 is the first time past the end of
    // the day, 12:00:00 lacks the hundredths and 1:00:00.00 has a one-digit hour. The bad key
    // script and a bad clock also appear without --display=headless, since they must be refused
    // for the window too. A plain word such as "zoom" is no option, and --display with nothing
    // after it lacks its value.
    const std::vector<std::vector<const char*>> bad = {
        {"--displays=headless"},
        {"--display=tv"},
        {"--adapter=ega"},
        {"--display=headless", "--clock=24:00:00.00"},
        {"--display=headless", "--clock=12:00:00"},
        {"--display=headless", "--clock=1:00:00.00"},
        {"--display=headless", "--keys={Foo}"},
        {"--keys={Foo}"},
        {"--clock=12:00"},
        {"zoom"},
        {"--scale=0"},
        {"--scale=x"},
        {"--display"},
    };
    for (const auto& args : bad) {
        const OptionsParse p = parse(args);
        EXPECT_EQ(p.outcome, OptionsParse::Outcome::Error) << args.back();
        EXPECT_FALSE(p.error.empty());
        // The message has to fit on one line, so it may not contain a line break anywhere, not
        // even at its end.
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

// The id may be hexadecimal or decimal: 0x2a00007 and 44040199 are the same number. It has to fit
// in 32 bits, so 0XFFFFFFFF (with a capital X as well) is the largest accepted and 4294967296, one
// more, is an error instead of wrapping round to 0.
TEST(PlatformOptions, WindowIdAndPace) {
    const OptionsParse p = parse({"--window-id=0x2a00007", "--pace=120"});
    ASSERT_EQ(p.outcome, OptionsParse::Outcome::Run);
    EXPECT_EQ(p.options.windowId, 0x2a00007U);
    EXPECT_EQ(p.options.pace, 120);
    EXPECT_EQ(parse({"--window-id=44040199"}).options.windowId, 44040199U);
    EXPECT_EQ(parse({"--window-id=0XFFFFFFFF"}).options.windowId, 0xFFFFFFFFU);
    const OptionsParse d = parse({});
    // No window is an empty option, not an id of 0, and 0 is refused when typed. For the pace, 0
    // is the value when none was given, which is why --pace=0 is an error as well.
    EXPECT_FALSE(d.options.windowId);
    EXPECT_EQ(d.options.pace, 0);
    for (const char* bad : {"--window-id=", "--window-id=0", "--window-id=0x", "--window-id=-5", "--window-id=+5",
                            "--window-id=0x1g", "--window-id=12a", "--window-id=4294967296", "--window-id=0x100000000",
                            "--window-id", "--pace=0", "--pace=-1", "--pace=100001", "--pace=1.5", "--pace="}) {
        EXPECT_EQ(parse({bad}).outcome, OptionsParse::Outcome::Error) << bad;
    }
}

// Pace and recording are judged together, after both are known: here --record comes after --pace
// and still makes it valid. --record-keys does not count as a recording, although its name begins
// the same way.
TEST(PlatformOptions, HeadlessPaceOnlyForARecording) {
    const OptionsParse recorded = parse({"--display=headless", "--pace=120", "--record=a.gif"});
    ASSERT_EQ(recorded.outcome, OptionsParse::Outcome::Run) << recorded.error;
    EXPECT_EQ(recorded.options.pace, 120);
    EXPECT_EQ(recorded.options.record, "a.gif");
    const OptionsParse bare = parse({"--display=headless", "--pace=120"});
    EXPECT_EQ(bare.outcome, OptionsParse::Outcome::Error);
    EXPECT_NE(bare.error.find("--record"), std::string::npos) << bare.error;
    EXPECT_EQ(parse({"--display=headless", "--pace=120", "--record-keys=k"}).outcome, OptionsParse::Outcome::Error);
}

// Options that contradict each other, or that the run would silently
// ignore, are refused with one line naming the conflict.
TEST(PlatformOptions, RefusesOptionsThatContradictEachOther) {
    // The texts are compared whole, so changing a message means changing it here. Options typed
    // with a single dash are still named with two in the message. In the last case both --root and
    // --window-id conflict with --fullscreen, and the message names --window-id.
    const struct {
        std::vector<const char*> args;
        std::string error;
    } cases[] = {
        {{"--display=headless", "--scale=2"}, "--scale has no effect with --display=headless: it is for the window"},
        {{"--fullscreen", "--display=headless"},
         "--fullscreen has no effect with --display=headless: it is for the window"},
        {{"--display=headless", "-window-id", "0x10"},
         "--window-id has no effect with --display=headless: it is for the window"},
        {{"--display=headless", "--root"}, "--root has no effect with --display=headless: it is for the window"},
        {{"--display=headless", "--scaling=nearest"},
         "--scaling has no effect with --display=headless: it is for the window"},
        {{"--display=headless", "--pace=10"},
         "--pace has no effect with --display=headless: nothing shows the drawing without --record"},
        {{"--fullscreen", "--window-id=0x10"}, "--fullscreen contradicts --window-id: a foreign window keeps its size"},
        {{"--window-id=0x10", "--scale=2"}, "--scale contradicts --window-id: a foreign window keeps its size"},
        {{"--root", "--fullscreen"}, "--fullscreen contradicts --root: a foreign window keeps its size"},
        {{"-root", "-window-id", "0x10", "-fullscreen"},
         "--fullscreen contradicts --window-id: a foreign window keeps its size"},
    };
    for (const auto& c : cases) {
        const OptionsParse p = parse(c.args);
        EXPECT_EQ(p.outcome, OptionsParse::Outcome::Error) << c.error;
        EXPECT_EQ(p.error, c.error);
        // The same contradictory arguments with --help at the end give the help, so a conflict
        // must not end the parse before the later arguments have been read.
        std::vector<const char*> asking = c.args;
        asking.push_back("--help");
        EXPECT_EQ(parse(asking).outcome, OptionsParse::Outcome::Help) << c.error;
    }
    // The neighbours of the refused cases, which must keep working: pace with a recording or a
    // window, and --scaling with a foreign window, where --scale is refused.
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"--display=headless", "--pace=10", "--record=a.gif"},
          {"--pace=10", "--scale=2", "--fullscreen", "--scaling=integer"},
          {"--window-id=0x10", "--pace=5", "--scaling=nearest"},
          {"--root", "--pace=5"},
          {"--keys=h-", "--clock=07:30:00.00", "--pace=5"}}) {
        const OptionsParse p = parse(args);
        EXPECT_EQ(p.outcome, OptionsParse::Outcome::Run) << args.front() << ' ' << args.back() << ": " << p.error;
    }
}

// XScreenSaver's settings dialog appends the preview's window to the
// programs: entry, --root included: the window id wins, in either spelling.
TEST(PlatformOptions, WindowIdWinsOverRoot) {
    for (const std::vector<const char*>& args : {std::vector<const char*>{"--root", "--window-id", "0x601C3E"},
                                                 {"-root", "-window-id", "0x601C3E"},
                                                 {"--window-id=0x601C3E", "--root"}}) {
        const OptionsParse p = parse(args);
        ASSERT_EQ(p.outcome, OptionsParse::Outcome::Run) << p.error;
        EXPECT_EQ(p.options.windowId, 0x601C3EU);
        // The id does not clear the root flag. Both are set in the result, so code that reads the
        // options has to look at windowId first.
        EXPECT_TRUE(p.options.root);
    }
}

// Each --keys adds its script to the ones before: a saver's settings each
// give one.
TEST(PlatformOptions, KeyScriptsFollowOneAnother) {
    // The lone "-" after -keys is taken as its value, a script of one key, and not as another
    // option. {wait:2} counts as a single step, which makes four in all.
    const OptionsParse p = parse({"--keys=h", "-keys", "-", "--keys=p{wait:2}"});
    ASSERT_EQ(p.outcome, OptionsParse::Outcome::Run) << p.error;
    ASSERT_EQ(p.options.keys.size(), 4U);
    EXPECT_EQ(p.options.keys[0].key, KeyCode::character('h'));
    EXPECT_EQ(p.options.keys[1].key, KeyCode::character('-'));
    EXPECT_EQ(p.options.keys[2].key, KeyCode::character('p'));
    EXPECT_EQ(p.options.keys[3].kind, ScriptStep::Kind::Wait);
}

TEST(PlatformOptions, ScreenSaverWindowFromTheEnvironment) {
    // The variable's text is passed in as an argument, so the test neither reads nor changes the
    // real environment.
    const auto parseWith = [](std::vector<const char*> args, const char* env) {
        args.insert(args.begin(), "ringdrift");
        return ringcore::parsePlatformOptions(static_cast<int>(args.size()), args.data(), env);
    };
    EXPECT_EQ(parseWith({}, "0x600001").options.windowId, 0x600001U);
    EXPECT_EQ(parseWith({}, "6291457").options.windowId, 6291457U);
    // --window-id wins; an empty variable names no window; headless never uses it.
    EXPECT_EQ(parseWith({"--window-id=7"}, "0x600001").options.windowId, 7U);
    EXPECT_FALSE(parseWith({}, "").options.windowId);
    EXPECT_FALSE(parseWith({"--display=headless"}, "0x600001").options.windowId);
    // Headless does not even check the variable, so junk in it cannot stop such a run. For a
    // window the same junk is an error, and the message names the variable because the user typed
    // no option that could be blamed.
    EXPECT_EQ(parseWith({"--display=headless"}, "junk").outcome, OptionsParse::Outcome::Run);
    const OptionsParse bad = parseWith({}, "junk");
    EXPECT_EQ(bad.outcome, OptionsParse::Outcome::Error);
    EXPECT_NE(bad.error.find("XSCREENSAVER_WINDOW"), std::string::npos);
}

TEST(PlatformOptions, UsageNamesEveryOption) {
    const std::string usage = ringcore::usageText("ringview");
    // The "=" is part of the search: "--scale=" is not satisfied by a mention of "--scaling=".
    for (const char* option : {"--display=", "--adapter=", "--scale=", "--fullscreen",
                               "--window-id=", "--pace=", "--keys=", "--clock=", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace

// Windows has no X windows and no XScreenSaver, and cmd.exe quotes with
// double quotes only.
TEST(PlatformOptions, WindowsKnowsOnlyWhatWorksThere) {
    // The platform is passed explicitly, so the Windows text is tested on whichever system runs
    // the tests. The lone quote in the list bars every apostrophe from that text, including one in
    // an ordinary word.
    const std::string usage = ringcore::usageText("ringview.exe", ringcore::Platform::Windows);
    for (const char* foreign : {"X window", "--root", "XSCREENSAVER_WINDOW", "xscreensaver", "'"}) {
        EXPECT_EQ(usage.find(foreign), std::string::npos) << foreign;
    }
    EXPECT_NE(usage.find("e.g. \"h{Enter}7{Enter}{shot:a.png}\""), std::string::npos) << usage;
    EXPECT_NE(usage.find("--record=FILE.gif"), std::string::npos);
    EXPECT_NE(ringcore::usageText("ringview").find("e.g. 'h{Enter}7{Enter}{shot:a.png}'"), std::string::npos);

    const auto parseOnWindows = [](std::vector<const char*> args, const char* env) {
        args.insert(args.begin(), "ringview.exe");
        return ringcore::parsePlatformOptions(static_cast<int>(args.size()), args.data(), env,
                                              ringcore::Platform::Windows);
    };
    for (const char* foreign : {"--root", "-root", "--xscreensaver-line"}) {
        const OptionsParse p = parseOnWindows({foreign, "0x10"}, nullptr);
        EXPECT_EQ(p.outcome, OptionsParse::Outcome::Error) << foreign;
        // Position 0 means that the message begins with these words: the options are unknown on
        // Windows, not merely in conflict.
        EXPECT_EQ(p.error.find("unknown or malformed option"), 0U) << p.error;
    }
    const OptionsParse run = parseOnWindows({"--scaling=nearest"}, "0x600001");
    EXPECT_EQ(run.outcome, OptionsParse::Outcome::Run);
    // The variable held a well-formed id, yet no window is set: on Windows it is ignored.
    EXPECT_FALSE(run.options.windowId);
    // The saver's preview pane, by its window handle.
    EXPECT_EQ(parseOnWindows({"--window-id=65626"}, nullptr).options.windowId, 65626U);
    EXPECT_NE(usage.find("--window-id=HWND"), std::string::npos);
}
