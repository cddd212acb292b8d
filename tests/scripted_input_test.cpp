// SPDX-License-Identifier: GPL-2.0-or-later
// The key script played before typed keys, and the clock the hosts share.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <utility>

#include "scripted_input.h"

namespace {

using ringcore::Activity;
using ringcore::ScriptedInput;
using namespace std::chrono_literals;

constexpr ScriptedInput::Time second = 1s;

ScriptedInput input(const std::string& script, std::optional<std::int32_t> start, ScriptedInput::ScriptClock clock,
                    ScriptedInput::AfterScript after) {
    std::string error;
    auto steps = ringcore::parseKeyScript(script, error);
    EXPECT_TRUE(steps) << error;
    return {std::move(*steps), start, clock, after};
}

// Pumps once at `now`; returns how many keys arrived.
int keysAt(ScriptedInput& in, Activity activity, ScriptedInput::Time now, bool typed = false) {
    ringcore::KeyQueue keys;
    in.pump(activity, keys, typed, now, [](const std::string&) {});
    int count = 0;
    while (!keys.isEmpty()) {
        keys.pop();
        ++count;
    }
    return count;
}

TEST(ScriptedInput, TheVirtualClockMovesOnlyInClosingWaitsAndWrapsAtMidnight) {
    auto in = input("{wait:1}a", ringcore::hundredthsPerDay - 1, ScriptedInput::ScriptClock::Virtual,
                    ScriptedInput::AfterScript::TypedKeys);
    keysAt(in, Activity::Drawing, 0s);
    EXPECT_EQ(in.clockHundredths(Activity::Drawing, 50 * second), ringcore::hundredthsPerDay - 1);
    // The wait's first reading starts it; each later one lasts a hundredth.
    EXPECT_EQ(in.clockHundredths(Activity::ClosingWait, 60 * second), 0);
    EXPECT_EQ(in.playedHundredths(), 0);
    keysAt(in, Activity::ClosingWait, 70 * second);
    EXPECT_EQ(in.clockHundredths(Activity::ClosingWait, 80 * second), 1);
    EXPECT_EQ(in.playedHundredths(), 1);
    EXPECT_EQ(in.liveHundredths(90 * second), 0);
    EXPECT_TRUE(in.playing());
}

// However the playback ends, typed keys take over, and the clock runs in
// real time from the virtual clock's reading at the hand-over.
TEST(ScriptedInput, TypedKeysTakeOverAtTheScriptsEndOrAtATypedKey) {
    struct Case {
        const char* name;
        bool typed;      // a key typed at the second poll, in the script's wait
        int scriptKeys;  // keys of the script that arrived
    } const cases[] = {{"script ran out", false, 1}, {"key typed", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = input(c.typed ? "{wait:1}a" : "a", 1000, ScriptedInput::ScriptClock::Virtual,
                        ScriptedInput::AfterScript::TypedKeys);
        int arrived = keysAt(in, Activity::ClosingWait, 5 * second);
        arrived += keysAt(in, Activity::Idle, 6 * second, c.typed);
        arrived += keysAt(in, Activity::Idle, 7 * second);
        EXPECT_EQ(arrived, c.scriptKeys);
        EXPECT_FALSE(in.playing());
        const ScriptedInput::Time handOver = 6 * second;  // the script ran out at its second poll too
        EXPECT_EQ(in.clockHundredths(Activity::ClosingWait, handOver + 1500ms), 1000 + 150);
        EXPECT_EQ(in.liveHundredths(handOver + 1500ms), 150);
    }
}

TEST(ScriptedInput, ARunThatEndsWithItsScriptKeepsTheVirtualClock) {
    auto in = input("a", 500, ScriptedInput::ScriptClock::Virtual, ScriptedInput::AfterScript::End);
    EXPECT_EQ(keysAt(in, Activity::Idle, 0s), 1);
    keysAt(in, Activity::Idle, 1s);
    EXPECT_FALSE(in.playing());
    EXPECT_EQ(in.clockHundredths(Activity::Idle, 100 * second), 500);
    EXPECT_EQ(in.clockHundredths(Activity::ClosingWait, 200 * second), 501);
}

TEST(ScriptedInput, TheRealClockRunsFromTheFirstReadingWhileTheScriptPlays) {
    auto in = input("{wait:1}a", ringcore::clockReading(23, 59, 59, 0), ScriptedInput::ScriptClock::Real,
                    ScriptedInput::AfterScript::TypedKeys);
    EXPECT_EQ(in.clockHundredths(Activity::Idle, 1000 * second), ringcore::clockReading(23, 59, 59, 0));
    EXPECT_EQ(in.clockHundredths(Activity::ClosingWait, 1000 * second + 999ms), ringcore::clockReading(23, 59, 59, 99));
    EXPECT_EQ(in.clockHundredths(Activity::Idle, 1002 * second), ringcore::clockReading(0, 0, 1, 0));
    EXPECT_EQ(in.playedHundredths(), 0);
    EXPECT_TRUE(in.playing());
}

TEST(ScriptedInput, WithoutAStartReadingTheClockStartsAtTheTimeOfDay) {
    auto in = input("", std::nullopt, ScriptedInput::ScriptClock::Real, ScriptedInput::AfterScript::TypedKeys);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::int32_t expected = ringcore::clockReading(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0);
    const std::int32_t read = in.clockHundredths(Activity::Idle, 0s);
    // Within two seconds, across midnight too.
    const std::int32_t apart = (read - expected + ringcore::hundredthsPerDay) % ringcore::hundredthsPerDay;
    EXPECT_TRUE(apart <= 200 || apart >= ringcore::hundredthsPerDay - 200) << read << " vs " << expected;
}

}  // namespace
