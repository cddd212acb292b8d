// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "key_script.h"
#include "script_player.h"

using ringcore::Activity;
using ringcore::KeyCode;
using ringcore::ScriptStep;

namespace {

// Checks both halves of key scripts: how text becomes a list of steps, and at which polls those
// steps come out as keys. The parsing tests hand text to parseKeyScript and look at the steps or
// the error; the table of names also drives the way back, from key to text. The timing test goes
// through arrivals, which parses a script, plays it over a fixed row of polls and returns the poll
// index of each key. The tests share only constant data, so their order does not matter.
struct NamedKeyCase {
    const char* name;
    KeyCode key;
};

// Every name a script knows, with the character or the PC scan code it types.
const NamedKeyCase namedKeyCases[] = {
    {"Enter", KeyCode::character(13)}, {"Esc", KeyCode::character(27)},  {"Backspace", KeyCode::character(8)},
    {"Tab", KeyCode::character(9)},    {"Up", KeyCode::extended(72)},    {"Down", KeyCode::extended(80)},
    {"Left", KeyCode::extended(75)},   {"Right", KeyCode::extended(77)}, {"Home", KeyCode::extended(71)},
    {"End", KeyCode::extended(79)},    {"PgUp", KeyCode::extended(73)},  {"PgDn", KeyCode::extended(81)},
    {"Ins", KeyCode::extended(82)},    {"Del", KeyCode::extended(83)},   {"F1", KeyCode::extended(59)},
    {"F2", KeyCode::extended(60)},     {"F3", KeyCode::extended(61)},    {"F4", KeyCode::extended(62)},
    {"F5", KeyCode::extended(63)},     {"F6", KeyCode::extended(64)},    {"F7", KeyCode::extended(65)},
    {"F8", KeyCode::extended(66)},     {"F9", KeyCode::extended(67)},    {"F10", KeyCode::extended(68)},
    {"F11", KeyCode::extended(133)},   {"F12", KeyCode::extended(134)},
};

TEST(KeyScript, EachNameTypesItsKeyAndEachKeyIsWrittenByItsName) {
    for (const NamedKeyCase& c : namedKeyCases) {
        const std::string braced = std::string("{") + c.name + "}";
        std::string error;
        const auto steps = ringcore::parseKeyScript(braced, error);
        ASSERT_TRUE(steps) << braced << ": " << error;
        // Exactly one step, checked before indexing: a name read as separate characters would give
        // several.
        ASSERT_EQ(steps->size(), 1U) << braced;
        EXPECT_EQ((*steps)[0].kind, ScriptStep::Kind::Key) << braced;
        EXPECT_EQ((*steps)[0].key, c.key) << braced;
        // The way back must give the same spelling, braces and capitals included, so a renamed key
        // has to change in both directions.
        EXPECT_EQ(ringcore::keyScriptText(c.key), braced);
    }
}

TEST(KeyScript, ParsesCharactersWaitsAndShots) {
    std::string error;
    // A doubled opening brace types one, while a closing brace outside a name stands for itself:
    // "{{}" is the two keys "{" and "}". The space before the wait is a key too, which makes six
    // keys and eight steps.
    const auto steps = ringcore::parseKeyScript("aZ{{}~ {wait:3}{shot:/tmp/a b.png}", error);
    ASSERT_TRUE(steps) << error;
    const std::vector<KeyCode> keys = {KeyCode::character('a'), KeyCode::character('Z'), KeyCode::character('{'),
                                       KeyCode::character('}'), KeyCode::character('~'), KeyCode::character(' ')};
    ASSERT_EQ(steps->size(), keys.size() + 2);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ((*steps)[i].kind, ScriptStep::Kind::Key) << i;
        EXPECT_EQ((*steps)[i].key, keys[i]) << i;
    }
    EXPECT_EQ((*steps)[keys.size()].kind, ScriptStep::Kind::Wait);
    EXPECT_EQ((*steps)[keys.size()].waits, 3);
    EXPECT_EQ((*steps)[keys.size() + 1].kind, ScriptStep::Kind::Shot);
    EXPECT_EQ((*steps)[keys.size() + 1].path, "/tmp/a b.png");
}

TEST(KeyScript, RefusesMalformedScripts) {
    // Names are case-sensitive, a wait takes digits only and must not overflow, a shot needs a
    // path, and control or non-ASCII bytes are no keys.
    for (const char* script : {"{Foo}", "{enter}", "ab{Enter", "{", "{wait:}", "{wait:x}", "{wait:-1}",
                               "{wait:99999999999}", "{wait:3x}", "{shot:}", "{}", "a\nb", "a\x7f", "\x80"}) {
        std::string error;
        EXPECT_FALSE(ringcore::parseKeyScript(script, error)) << script;
        EXPECT_FALSE(error.empty()) << script;
    }
}

// A "{" as the very last byte, in a buffer that ends there (no terminating
// NUL behind it, so that the sanitizers see a read past the end).
TEST(KeyScript, RefusesABraceAtTheEndOfItsBuffer) {
    for (const std::string_view script : {"{", "ab{"}) {
        // Exactly as long as the script, so for "{" reading even one byte further leaves the
        // allocation.
        const auto bytes = std::make_unique<char[]>(script.size());
        std::memcpy(bytes.get(), script.data(), script.size());
        std::string error;
        EXPECT_FALSE(ringcore::parseKeyScript(std::string_view(bytes.get(), script.size()), error)) << script;
        EXPECT_NE(error.find("unterminated {"), std::string::npos) << error;
    }
}

// The poll at which each key of `script` arrives, over closing waits
// (a picture's one-second wait, read many times) and idle polls.
std::vector<int> arrivals(const std::string& script) {
    std::string error;
    auto steps = ringcore::parseKeyScript(script, error);
    // Not ASSERT_TRUE, which cannot be used in a function that returns a value; callers must pass
    // a script that parses.
    EXPECT_TRUE(steps) << error;
    ringcore::ScriptPlayer player(std::move(*steps));
    ringcore::KeyQueue keys;
    std::vector<int> at;
    const std::vector<Activity> polls = {
        Activity::Drawing,     Activity::ClosingWait, Activity::ClosingWait, Activity::Drawing, Activity::ClosingWait,
        Activity::ClosingWait, Activity::Drawing,     Activity::ClosingWait, Activity::Idle,    Activity::Idle};
    for (std::size_t n = 0; n < polls.size(); ++n) {
        // Shots are ignored here and leave no trace in the result.
        player.pump(polls[n], keys, [](const std::string&) {});
        // Emptied after every poll, so a key counts for the poll that released it, and keys
        // released together each get an entry.
        while (!keys.isEmpty()) {
            keys.pop();
            at.push_back(static_cast<int>(n));
        }
    }
    return at;
}

TEST(ScriptPlayer, ZeroWaitsAreNothing) {
    EXPECT_EQ(arrivals("{wait:0}a"), arrivals("a"));
    EXPECT_EQ(arrivals("a{wait:0}b"), arrivals("ab"));
    // Fixed positions, since the comparisons above would also hold if no key ever came. Poll 0 is
    // drawing, so "a" comes at 1, the first closing wait; a wait of one lets polls 1 and 2 pass
    // and "a" comes at 4, where the next closing wait begins.
    EXPECT_EQ(arrivals("a"), std::vector<int>{1});
    EXPECT_EQ(arrivals("{wait:1}a"), std::vector<int>{4});
}

}  // namespace
