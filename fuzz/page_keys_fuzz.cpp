// SPDX-License-Identifier: GPL-2.0-or-later
// The page's key translation: any name the browser may give a key, with any
// modifiers, is no key or one that "Copy link" writes down and the link's
// key script plays back as the same key; the browser's own keys never reach
// the program; an on-screen key's text is one key, written back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "key_script.h"
#include "page_keys.h"

namespace {

// Whether the script's text of `key` plays back as exactly `key`.
bool replaysAsItself(ringcore::KeyCode key) {
    const std::string text = ringcore::keyScriptText(key);
    std::string error;
    const auto steps = ringcore::parseKeyScript(text, error);
    return !text.empty() && steps && steps->size() == 1 && steps->front().key == key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const unsigned modifiers = data[0] & 15U;
    const std::string_view name(reinterpret_cast<const char*>(data + 1), size - 1);
    namespace modifier = ringcore::pageModifier;

    const auto key = ringcore::pageKey(name, modifiers);
    if (key) {
        ringfuzz::require((modifiers & (modifier::ctrl | modifier::alt | modifier::meta)) == 0,
                          "keys with Ctrl, Alt or Meta are the browser's");
        ringfuzz::require(name != "F5" && name != "F6" && name != "F11" && name != "F12",
                          "F5, F6, F11 and F12 are the browser's");
        ringfuzz::require(replaysAsItself(*key), "a page key is written down and played back as itself");
        ringfuzz::require(ringcore::pageKey(name, modifiers ^ modifier::shift) == key,
                          "Shift is in the name already: it changes nothing else");
        ringfuzz::require(ringcore::keyOfPageNumber(ringcore::pageKeyNumber(key)) == *key,
                          "the page's number of a key stands for that key");
        ringfuzz::require(ringcore::onScreenKey(ringcore::keyScriptText(*key)) == key,
                          "an on-screen key with the script's text types the same key");
    }
    if (const auto tapped = ringcore::onScreenKey(name)) {
        ringfuzz::require(replaysAsItself(*tapped), "an on-screen key is written down and played back as itself");
    }
    return 0;
}
