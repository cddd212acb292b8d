// SPDX-License-Identifier: GPL-2.0-or-later
// The window's key translation: any key with any modifiers gives no key, one
// of the PC's keys, or one of the two platform actions; typed text gives one
// keystroke for each printable ASCII byte.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "check.h"
#include "window_keys.h"

using ringcore::KeyDown;

// Splits the input into a key press (four bytes of key symbol, two of modifiers, one for the
// repeat flag) and typed text from byte 7 on. The press goes through translateKeyDown and its
// result is compared with rules worked out here from the same values. The text goes through a
// KeyQueue, which is then emptied and matched against the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) {
        return 0;
    }
    std::int32_t sym = 0;
    std::memcpy(&sym, data, sizeof sym);
    const auto modifiers = static_cast<std::uint16_t>(data[4] | (data[5] << 8));
    const bool repeat = (data[6] & 1) != 0;
    const KeyDown down = ringcore::translateKeyDown(sym, modifiers, repeat);
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    // Comparing two truth values checks both directions: the action must come when the condition
    // holds and must not come otherwise.
    ringfuzz::require((down.action == KeyDown::Action::ToggleFullscreen) == (enter && alt && !repeat),
                      "Alt+Enter, and only it, toggles full screen, once per press");
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shotKey = sym == SDLK_PRINTSCREEN || (sym == SDLK_F12 && ctrl);
    ringfuzz::require((down.action == KeyDown::Action::Screenshot) == (shotKey && !repeat),
                      "Print Screen and Ctrl+F12, and only they, take a shot, once per press");
    if (down.action == KeyDown::Action::Key) {
        const ringcore::KeyCode key = down.key;
        ringfuzz::require(!key.isEmpty(), "a key has a code");
        ringfuzz::require(!(sym >= 32 && sym < 127), "printable characters come as typed text, not as keys");
        ringfuzz::require(!(enter && alt), "Alt+Enter is never a key");
        // Translates the same press with the repeat flag turned round, so holding a key down
        // cannot change its code.
        ringfuzz::require(key == ringcore::translateKeyDown(sym, modifiers, !repeat).key,
                          "a repeated key is the same key");
    }

    const std::string_view text(reinterpret_cast<const char*>(data + 7), size - 7);
    ringcore::KeyQueue keys;
    ringcore::pushTypedText(text, keys);
    std::size_t printable = 0;
    for (const char c : text) {
        // The cast matters where char is signed, as bytes from 128 up would otherwise be negative.
        printable += static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127 ? 1 : 0;
    }
    std::size_t pushed = 0;
    std::size_t at = 0;
    while (!keys.isEmpty()) {
        const ringcore::KeyCode key = keys.pop();
        // Skips bytes that type nothing. For a, newline, b the pops match offsets 0 and 2.
        while (static_cast<unsigned char>(text[at]) < 32 || static_cast<unsigned char>(text[at]) >= 127) {
            ++at;
        }
        ringfuzz::require(key == ringcore::KeyCode::character(static_cast<unsigned char>(text[at])),
                          "each printable byte is typed as itself, in order");
        ++at;
        ++pushed;
    }
    // Text longer than the queue's capacity must leave exactly its first capacity printable bytes.
    ringfuzz::require(pushed == std::min(printable, ringcore::KeyQueue::capacity),
                      "every printable byte is typed, up to the keyboard buffer");
    return 0;
}
