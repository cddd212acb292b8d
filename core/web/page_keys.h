// SPDX-License-Identifier: GPL-2.0-or-later
// What the page's keyboard and its on-screen keys mean to the programs. A
// key pressed on the picture arrives as the browser names it (the `key` of
// a keydown event) with its modifiers; an on-screen key carries its key in
// the key script's syntax. Both become the same keystrokes, so the session's
// key recorder cannot tell them apart. The browser keeps its own keys:
// everything with Ctrl, Alt or Meta, reload (F5), moving the focus out of
// the page (F6), full screen (F11) and its tools (F12).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "types.h"

namespace ringcore {

// The modifiers of a keydown event, as bits.
namespace pageModifier {
inline constexpr unsigned shift = 1U;
inline constexpr unsigned ctrl = 2U;
inline constexpr unsigned alt = 4U;
inline constexpr unsigned meta = 8U;
}  // namespace pageModifier

// The program's key for a key pressed on the picture; nothing when the key
// is the browser's or means nothing on a PC keyboard.
std::optional<KeyCode> pageKey(std::string_view browserName, unsigned modifiers);

// The key of an on-screen key: exactly one key in the key script's syntax
// ("h", "{{", "{Enter}"); nothing for anything else.
std::optional<KeyCode> onScreenKey(std::string_view scriptText);

// A key as one number between the page and the program: the character code,
// or 256 plus the scan code of an extended key; -1 for none.
int pageKeyNumber(std::optional<KeyCode> key);
KeyCode keyOfPageNumber(int number);

}  // namespace ringcore
