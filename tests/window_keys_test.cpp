// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_keys.h"

using ringcore::KeyCode;
using ringcore::KeyDown;
using ringcore::translateKeyDown;

namespace {

// Checks the two ways keyboard input becomes PC key codes. Key-down events go through
// translateKeyDown, which answers with an action and, for a program key, its code. Typed
// characters go through pushTypedText into a KeyQueue, which the tests empty with drain to see
// what arrived. The two ways must not overlap: a printable key yields no action as a key down, or
// its character would arrive twice.
struct KeyCase {
    SDL_Keycode sym;
    std::uint16_t modifiers;
    KeyDown::Action action;
    // Stays empty unless the action is Key.
    KeyCode key;
};

TEST(WindowKeys, KeyDownsAsThePcKeyboardGaveThem) {
    using A = KeyDown::Action;
    // Extended codes are PC scan codes, such as 72 for Up. Num Lock changes only the keypad keys,
    // so Down keeps its code with it on, and Shift leaves Tab at 9.
    const std::vector<KeyCase> cases = {
        {SDLK_RETURN, 0, A::Key, KeyCode::character(13)},
        {SDLK_KP_ENTER, 0, A::Key, KeyCode::character(13)},
        {SDLK_ESCAPE, 0, A::Key, KeyCode::character(27)},
        {SDLK_BACKSPACE, 0, A::Key, KeyCode::character(8)},
        {SDLK_TAB, KMOD_LSHIFT, A::Key, KeyCode::character(9)},
        {SDLK_UP, 0, A::Key, KeyCode::extended(72)},
        {SDLK_DOWN, KMOD_NUM, A::Key, KeyCode::extended(80)},
        {SDLK_LEFT, 0, A::Key, KeyCode::extended(75)},
        {SDLK_RIGHT, 0, A::Key, KeyCode::extended(77)},
        {SDLK_HOME, 0, A::Key, KeyCode::extended(71)},
        {SDLK_END, 0, A::Key, KeyCode::extended(79)},
        {SDLK_PAGEUP, 0, A::Key, KeyCode::extended(73)},
        {SDLK_PAGEDOWN, 0, A::Key, KeyCode::extended(81)},
        {SDLK_INSERT, 0, A::Key, KeyCode::extended(82)},
        {SDLK_DELETE, 0, A::Key, KeyCode::extended(83)},
        {SDLK_F1, 0, A::Key, KeyCode::extended(59)},
        {SDLK_F5, 0, A::Key, KeyCode::extended(63)},
        {SDLK_F10, 0, A::Key, KeyCode::extended(68)},
        {SDLK_F11, 0, A::Key, KeyCode::extended(133)},
        {SDLK_F12, 0, A::Key, KeyCode::extended(134)},
        // The keypad is the cursor pad with Num Lock off; with it on, its digits are typed text.
        {SDLK_KP_8, 0, A::Key, KeyCode::extended(72)},
        {SDLK_KP_3, 0, A::Key, KeyCode::extended(81)},
        {SDLK_KP_PERIOD, 0, A::Key, KeyCode::extended(83)},
        {SDLK_KP_8, KMOD_NUM, A::None, {}},
        // Platform keys.
        {SDLK_RETURN, KMOD_LALT, A::ToggleFullscreen, {}},
        {SDLK_KP_ENTER, KMOD_RALT, A::ToggleFullscreen, {}},
        {SDLK_PRINTSCREEN, 0, A::Screenshot, {}},
        {SDLK_F12, KMOD_LCTRL, A::Screenshot, {}},
        {SDLK_F12, KMOD_RCTRL, A::Screenshot, {}},
        {SDLK_F12, KMOD_LSHIFT, A::Key, KeyCode::extended(134)},
        // Modifiers alone, and printable keys (their text comes separately).
        {SDLK_LSHIFT, KMOD_LSHIFT, A::None, {}},
        {SDLK_RCTRL, KMOD_RCTRL, A::None, {}},
        {SDLK_LALT, KMOD_LALT, A::None, {}},
        {SDLK_LGUI, 0, A::None, {}},
        {SDLK_CAPSLOCK, 0, A::None, {}},
        {SDLK_a, 0, A::None, {}},
        {SDLK_a, KMOD_LSHIFT, A::None, {}},
        {SDLK_SPACE, 0, A::None, {}},
    };
    for (const KeyCase& c : cases) {
        // The last argument tells whether the event is a repeat from a held key; here each is a
        // first press.
        const KeyDown down = translateKeyDown(c.sym, c.modifiers, false);
        EXPECT_EQ(down.action, c.action) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(down.key, c.key) << SDL_GetKeyName(c.sym);
    }
}

TEST(WindowKeys, HeldKeysRepeatButPlatformKeysActOnce) {
    EXPECT_EQ(translateKeyDown(SDLK_UP, 0, true).key, KeyCode::extended(72));
    EXPECT_EQ(translateKeyDown(SDLK_BACKSPACE, 0, true).key, KeyCode::character(8));
    // If repeats counted, holding Alt+Enter would flip between window and full screen for as long
    // as the keys were down.
    EXPECT_EQ(translateKeyDown(SDLK_RETURN, KMOD_LALT, true).action, KeyDown::Action::None);
    EXPECT_EQ(translateKeyDown(SDLK_PRINTSCREEN, 0, true).action, KeyDown::Action::None);
    EXPECT_EQ(translateKeyDown(SDLK_F12, KMOD_LCTRL, true).action, KeyDown::Action::None);
}

// Takes keys out until pop returns the empty code, which marks the end of the queue. The queue is
// empty afterwards, so one test can check several inputs in turn. Typed text must not produce
// extended codes, so one of those fails the test.
std::string drain(ringcore::KeyQueue& keys) {
    std::string out;
    for (KeyCode k = keys.pop(); !k.isEmpty(); k = keys.pop()) {
        EXPECT_FALSE(k.isExtended());
        out += static_cast<char>(k.first());
    }
    return out;
}

TEST(WindowKeys, TypedTextInTheCaseTypedPrintableAsciiOnly) {
    ringcore::KeyQueue keys;
    ringcore::pushTypedText("aZ +q", keys);
    EXPECT_EQ(drain(keys), "aZ +q");
    // Control characters come as key downs; other scripts have no PC code here.
    ringcore::pushTypedText("\r\t\x1b\x7f", keys);
    // A character of several UTF-8 bytes is dropped whole, with none of its bytes passed on as a
    // key. The x between two such characters still arrives.
    ringcore::pushTypedText("\xc3\xa9x\xe2\x82\xac", keys);
    EXPECT_EQ(drain(keys), "x");
}

TEST(WindowKeys, AFloodOfTextKeepsTheOldestKeys) {
    ringcore::KeyQueue keys;
    const std::string flood(100, 'k');
    ringcore::pushTypedText("first", keys);
    // 105 characters are offered in all, more than the queue is expected to hold.
    ringcore::pushTypedText(flood, keys);
    const std::string got = drain(keys);
    EXPECT_EQ(got.size(), ringcore::KeyQueue::capacity);
    // A full queue turns new keys away rather than pushing out old ones, so what was typed first
    // survives.
    EXPECT_EQ(got.substr(0, 5), "first");
}

}  // namespace
