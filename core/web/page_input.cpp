// SPDX-License-Identifier: GPL-2.0-or-later
// The page's keys into the program's: the page writes a key's name into a
// buffer of the program's memory and asks what it means (page_keys.h).
#include <emscripten/emscripten.h>

#include <array>
#include <string_view>

#include "page_keys.h"

namespace {

// Longer names are no keys of the programs.
std::array<char, 32> keyName{};

std::string_view nameOfLength(int length) {
    return length >= 0 && static_cast<std::size_t>(length) <= keyName.size()
               ? std::string_view(keyName.data(), static_cast<std::size_t>(length))
               : std::string_view();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* ring_key_name() {
    return keyName.data();
}
EMSCRIPTEN_KEEPALIVE int ring_key_name_size() {
    return static_cast<int>(keyName.size());
}

// A keydown on the picture: the key's page number, or -1 when it is the
// browser's or no key of the programs.
EMSCRIPTEN_KEEPALIVE int ring_page_key(int length, int modifiers) {
    return ringcore::pageKeyNumber(ringcore::pageKey(nameOfLength(length), static_cast<unsigned>(modifiers)));
}

// An on-screen key's data-key: its page number, or -1.
EMSCRIPTEN_KEEPALIVE int ring_on_screen_key(int length) {
    return ringcore::pageKeyNumber(ringcore::onScreenKey(nameOfLength(length)));
}
}
