// SPDX-License-Identifier: GPL-2.0-or-later
// What the desktop's keyboard events mean to the programs: key codes as the
// PC keyboard gave them, and the two platform keys that never reach them.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string_view>

#include "display.h"

namespace ringcore {

struct KeyDown {
    enum class Action : std::uint8_t { None, Key, ToggleFullscreen, Screenshot };
    Action action = Action::None;
    KeyCode key;  // Action::Key
};

// A key pressed (or repeated by the desktop). Printable characters are not
// keys here: they come as typed text, in the case and layout typed.
KeyDown translateKeyDown(SDL_Keycode sym, std::uint16_t modifiers, bool repeat);

// Typed text (UTF-8): each printable ASCII character becomes one keystroke.
void pushTypedText(std::string_view text, KeyQueue& keys);

}  // namespace ringcore
