// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_keys.h"

namespace ringcore {
namespace {

// Turns SDL's key presses and typed text into key codes by two routes that must not both deliver
// the same key. translateKeyDown tests the platform's own combinations first, then searches the
// control keys and, with Num Lock off, the keypad; a key found in neither comes back as no action.
// pushTypedText queues the printable characters.
struct KeyMapping {
    SDL_Keycode sym;
    KeyCode key;
};

// F2 to F10 count up from scan::f1, so F10 is f1 + 9; F11 and F12 have constants of their own.
// Keys that also produce typed text, such as letters, must stay out of this table or they would
// arrive twice.
constexpr KeyMapping controlKeys[] = {
    {SDLK_RETURN, KeyCode::character(ascii::enter)},    {SDLK_KP_ENTER, KeyCode::character(ascii::enter)},
    {SDLK_ESCAPE, KeyCode::character(ascii::escape)},   {SDLK_BACKSPACE, KeyCode::character(ascii::backspace)},
    {SDLK_TAB, KeyCode::character(ascii::tab)},         {SDLK_UP, KeyCode::extended(scan::up)},
    {SDLK_DOWN, KeyCode::extended(scan::down)},         {SDLK_LEFT, KeyCode::extended(scan::left)},
    {SDLK_RIGHT, KeyCode::extended(scan::right)},       {SDLK_HOME, KeyCode::extended(scan::home)},
    {SDLK_END, KeyCode::extended(scan::end)},           {SDLK_PAGEUP, KeyCode::extended(scan::pageUp)},
    {SDLK_PAGEDOWN, KeyCode::extended(scan::pageDown)}, {SDLK_INSERT, KeyCode::extended(scan::insert)},
    {SDLK_DELETE, KeyCode::extended(scan::del)},        {SDLK_F1, KeyCode::extended(scan::f1)},
    {SDLK_F2, KeyCode::extended(scan::f1 + 1)},         {SDLK_F3, KeyCode::extended(scan::f1 + 2)},
    {SDLK_F4, KeyCode::extended(scan::f1 + 3)},         {SDLK_F5, KeyCode::extended(scan::f1 + 4)},
    {SDLK_F6, KeyCode::extended(scan::f1 + 5)},         {SDLK_F7, KeyCode::extended(scan::f1 + 6)},
    {SDLK_F8, KeyCode::extended(scan::f1 + 7)},         {SDLK_F9, KeyCode::extended(scan::f1 + 8)},
    {SDLK_F10, KeyCode::extended(scan::f1 + 9)},        {SDLK_F11, KeyCode::extended(scan::f11)},
    {SDLK_F12, KeyCode::extended(scan::f12)},
};

// With Num Lock off the keypad is the PC's cursor pad; with it on, the
// digits arrive as typed text.
constexpr KeyMapping keypadKeys[] = {
    {SDLK_KP_8, KeyCode::extended(scan::up)},     {SDLK_KP_2, KeyCode::extended(scan::down)},
    {SDLK_KP_4, KeyCode::extended(scan::left)},   {SDLK_KP_6, KeyCode::extended(scan::right)},
    {SDLK_KP_7, KeyCode::extended(scan::home)},   {SDLK_KP_1, KeyCode::extended(scan::end)},
    {SDLK_KP_9, KeyCode::extended(scan::pageUp)}, {SDLK_KP_3, KeyCode::extended(scan::pageDown)},
    {SDLK_KP_0, KeyCode::extended(scan::insert)}, {SDLK_KP_PERIOD, KeyCode::extended(scan::del)},
};

template <std::size_t N>
KeyDown lookUp(const KeyMapping (&table)[N], SDL_Keycode sym) {
    for (const KeyMapping& m : table) {
        if (m.sym == sym) {
            return {KeyDown::Action::Key, m.key};
        }
    }
    return {};
}

}  // namespace

// The combinations are tested before the tables because Return, keypad Enter and F12 are listed
// there too: Alt+Enter would otherwise reach the program as a plain Enter.
KeyDown translateKeyDown(SDL_Keycode sym, std::uint16_t modifiers, bool repeat) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt) {
        // A held key acts once; its repeats are swallowed here instead of falling through to the
        // table as Enter.
        return {repeat ? KeyDown::Action::None : KeyDown::Action::ToggleFullscreen, {}};
    }
    // Ctrl+F12 as well: desktops commonly keep Print Screen for their own tool.
    if (sym == SDLK_PRINTSCREEN || (sym == SDLK_F12 && (modifiers & KMOD_CTRL) != 0)) {
        return {repeat ? KeyDown::Action::None : KeyDown::Action::Screenshot, {}};
    }
    const KeyDown control = lookUp(controlKeys, sym);
    // With Num Lock on, keypad 8 must end here as no action, since its digit comes as typed text;
    // going on would add a cursor-up to it.
    if (control.action != KeyDown::Action::None || (modifiers & KMOD_NUM) != 0) {
        return control;
    }
    return lookUp(keypadKeys, sym);
}

void pushTypedText(std::string_view text, KeyQueue& keys) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Bytes of a multi-byte UTF-8 character are all 128 or more, so an e with an acute accent
        // (195, 169) pushes nothing.
        if (code >= 32 && code < 127) {
            keys.push(KeyCode::character(code));
        }
    }
}

}  // namespace ringcore
