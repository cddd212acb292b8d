// SPDX-License-Identifier: GPL-2.0-or-later
// The page's keys: every PC key the browser names reaches the program as
// the key script writes it, the browser keeps its own, and an on-screen key
// is exactly one key of the script's syntax.
#include <gtest/gtest.h>

#include <string>

#include "key_script.h"
#include "page_keys.h"

namespace {

using ringcore::KeyCode;
using ringcore::pageKey;
namespace modifier = ringcore::pageModifier;

TEST(PageKeys, EveryPcKeyArrivesAsTheScriptWritesIt) {
    // Names on the left are the browser's, texts on the right are the script's. A lone brace is
    // doubled in the script, since a single one opens a named key.
    const struct {
        const char* browserName;
        const char* script;
    } cases[] = {
        {"Enter", "{Enter}"},
        {"Backspace", "{Backspace}"},
        {"Tab", "{Tab}"},
        {"Escape", "{Esc}"},
        {"ArrowUp", "{Up}"},
        {"ArrowDown", "{Down}"},
        {"ArrowLeft", "{Left}"},
        {"ArrowRight", "{Right}"},
        {"Home", "{Home}"},
        {"End", "{End}"},
        {"PageUp", "{PgUp}"},
        {"PageDown", "{PgDn}"},
        {"Insert", "{Ins}"},
        {"Delete", "{Del}"},
        {"F1", "{F1}"},
        {"F2", "{F2}"},
        {"F3", "{F3}"},
        {"F4", "{F4}"},
        {"F7", "{F7}"},
        {"F8", "{F8}"},
        {"F9", "{F9}"},
        {"F10", "{F10}"},
        {"~", "~"},
        {"{", "{{"},
        {"a", "a"},
        {"Q", "Q"},
        {" ", " "},
    };
    for (const auto& c : cases) {
        const auto key = pageKey(c.browserName, 0);
        // ASSERT, because the next line dereferences the key.
        ASSERT_TRUE(key.has_value()) << c.browserName;
        EXPECT_EQ(ringcore::keyScriptText(*key), c.script) << c.browserName;
        // Shift changes nothing here: the browser's name already carries its effect, as "Q"
        // against "q".
        EXPECT_EQ(pageKey(c.browserName, modifier::shift), key) << c.browserName;
    }
    // The scan codes themselves, where neighbours could be mixed up.
    EXPECT_EQ(pageKey("F2", 0), KeyCode::extended(60));
    // Comparing texts alone would miss a wrong number shared by both directions of the mapping, so
    // the codes are pinned as well.
    EXPECT_EQ(pageKey("F10", 0), KeyCode::extended(68));
    EXPECT_EQ(pageKey("Delete", 0), KeyCode::extended(83));
}

TEST(PageKeys, TheBrowserKeepsItsOwnKeys) {
    for (const char* own : {"F5", "F6", "F11", "F12"}) {
        EXPECT_FALSE(pageKey(own, 0).has_value()) << own;
    }
    // Ctrl, Alt or Meta gives the key back to the browser, and adding Shift to Ctrl does not
    // change that. Enter, accepted above when bare, shows that named keys follow the same rule.
    for (const unsigned held : {modifier::ctrl, modifier::alt, modifier::meta, modifier::ctrl | modifier::shift}) {
        EXPECT_FALSE(pageKey("r", held).has_value()) << held;
        EXPECT_FALSE(pageKey("Enter", held).has_value()) << held;
    }
    // These are modifiers pressed alone, names without a key in the program, and two edge cases of
    // length: \xc3\xa9 is one letter but two bytes in UTF-8, and \x7f is one byte but a control
    // code.
    for (const char* none : {"", "Shift", "Control", "Unidentified", "Dead", "\xc3\xa9", "\x7f", "PrintScreen"}) {
        EXPECT_FALSE(pageKey(none, 0).has_value()) << none;
    }
}

TEST(PageKeys, AnOnScreenKeyIsOneKeyOfTheScript) {
    // Enter and Backspace are plain characters 13 and 8, not extended codes, and the doubled brace
    // yields a single one.
    EXPECT_EQ(ringcore::onScreenKey("h"), KeyCode::character('h'));
    EXPECT_EQ(ringcore::onScreenKey("{Enter}"), KeyCode::character(13));
    EXPECT_EQ(ringcore::onScreenKey("{{"), KeyCode::character('{'));
    EXPECT_EQ(ringcore::onScreenKey("{Backspace}"), KeyCode::character(8));
    // Refused are the empty text, two keys in a row, script steps that are not keys, an unknown
    // name and a brace left open.
    for (const char* notOne : {"", "hh", "{wait:3}", "{shot:a.png}", "{Nope}", "{Enter", "{Up}{Up}"}) {
        EXPECT_FALSE(ringcore::onScreenKey(notOne).has_value()) << notOne;
    }
}

TEST(PageKeys, PageNumbersRoundTrip) {
    // Both kinds of key take part, because the number must also preserve whether a code is a
    // character or extended.
    for (const KeyCode key :
         {KeyCode::character('a'), KeyCode::character(13), KeyCode::extended(72), KeyCode::extended(134)}) {
        EXPECT_EQ(ringcore::keyOfPageNumber(ringcore::pageKeyNumber(key)), key);
    }
    // -1 stands for no key, so it must stay distinct from the number of a real one.
    EXPECT_EQ(ringcore::pageKeyNumber(std::nullopt), -1);
}

}  // namespace
