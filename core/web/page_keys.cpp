// SPDX-License-Identifier: GPL-2.0-or-later
#include "page_keys.h"

#include <array>
#include <string>
#include <utility>

#include "key_script.h"

namespace ringcore {
namespace {

// The browser's names of the keys whose key script names differ; the other
// named keys (Enter, Tab, Backspace, Home, End, F1 to F12) share the name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> browserSpellings = {{
    {"Escape", "Esc"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
}};

// These are turned away before any name lookup, because namedKey would accept them as ordinary
// function keys.
constexpr std::array<std::string_view, 4> browsersOwnKeys = {"F5", "F6", "F11", "F12"};

// One more than the largest character code, 255, so the two ranges of page numbers cannot overlap.
constexpr int extendedBase = 256;

}  // namespace

std::optional<KeyCode> pageKey(std::string_view browserName, unsigned modifiers) {
    // Shift is not tested: the browser's name already includes its effect, as in "A" for Shift and
    // a.
    if ((modifiers & (pageModifier::ctrl | pageModifier::alt | pageModifier::meta)) != 0) {
        return std::nullopt;
    }
    if (browserName.size() == 1) {
        const auto c = static_cast<unsigned char>(browserName[0]);
        // A one-byte name is the character itself, and just printable ASCII passes.
        return c >= 32 && c <= 126 ? std::optional(KeyCode::character(c)) : std::nullopt;
    }
    for (const std::string_view own : browsersOwnKeys) {
        if (browserName == own) {
            return std::nullopt;
        }
    }
    for (const auto& [browser, script] : browserSpellings) {
        if (browserName == browser) {
            return namedKey(script);
        }
    }
    return namedKey(browserName);
}

std::optional<KeyCode> onScreenKey(std::string_view scriptText) {
    std::string error;
    const auto steps = parseKeyScript(scriptText, error);
    // A script that fails to parse, holds several steps or holds a step other than a key gives
    // nothing.
    if (!steps || steps->size() != 1 || steps->front().kind != ScriptStep::Kind::Key) {
        return std::nullopt;
    }
    return steps->front().key;
}

int pageKeyNumber(std::optional<KeyCode> key) {
    if (!key || key->isEmpty()) {
        return -1;
    }
    // An extended key with scan code 72 becomes 256 + 72 = 328, while "h" stays 104.
    return key->isExtended() ? extendedBase + key->last() : key->first();
}

// Undoes pageKeyNumber for numbers from 0 up. The -1 for no key must be filtered out first, since
// it would turn into character 255.
KeyCode keyOfPageNumber(int number) {
    return number >= extendedBase ? KeyCode::extended(static_cast<std::uint8_t>(number - extendedBase))
                                  : KeyCode::character(static_cast<unsigned char>(number));
}

}  // namespace ringcore
