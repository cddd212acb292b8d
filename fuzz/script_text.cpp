// SPDX-License-Identifier: GPL-2.0-or-later
#include "script_text.h"

#include <cstdint>

#include "check.h"

namespace ringfuzz {
namespace {

using ringcore::KeyCode;
using ringcore::ScriptStep;

struct Name {
    const char* text;
    KeyCode key;
};

// The names of the keys a script can give, written out by hand.
const std::vector<Name>& keyNames() {
    static const std::vector<Name> names = [] {
        std::vector<Name> n = {
            {"Enter", KeyCode::character(13)}, {"Esc", KeyCode::character(27)},  {"Backspace", KeyCode::character(8)},
            {"Tab", KeyCode::character(9)},    {"Up", KeyCode::extended(72)},    {"Down", KeyCode::extended(80)},
            {"Left", KeyCode::extended(75)},   {"Right", KeyCode::extended(77)}, {"Home", KeyCode::extended(71)},
            {"End", KeyCode::extended(79)},    {"PgUp", KeyCode::extended(73)},  {"PgDn", KeyCode::extended(81)},
            {"Ins", KeyCode::extended(82)},    {"Del", KeyCode::extended(83)},   {"F11", KeyCode::extended(133)},
            {"F12", KeyCode::extended(134)},
        };
        static const char* const f[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
        for (std::uint8_t i = 0; i < 10; ++i) {
            n.push_back({f[i], KeyCode::extended(static_cast<std::uint8_t>(59 + i))});
        }
        return n;
    }();
    return names;
}

std::string keyText(const KeyCode& key) {
    const unsigned char c = key.first();
    if (!key.isExtended() && c >= 32 && c <= 126) {
        return c == '{' ? std::string("{{") : std::string(1, static_cast<char>(c));
    }
    for (const Name& name : keyNames()) {
        if (name.key == key) {
            return std::string("{") + name.text + "}";
        }
    }
    fail("a key step is a printable character or a named key");
}

}  // namespace

std::string scriptText(const std::vector<ScriptStep>& steps) {
    std::string text;
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
        case ScriptStep::Kind::Wait:
            text += "{wait:" + std::to_string(step.waits) + "}";
            break;
        case ScriptStep::Kind::Shot:
            text += "{shot:" + step.path + "}";
            break;
        case ScriptStep::Kind::Key:
            text += keyText(step.key);
            break;
        }
    }
    return text;
}

bool sameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].key != b[i].key || a[i].waits != b[i].waits || a[i].path != b[i].path) {
            return false;
        }
    }
    return true;
}

}  // namespace ringfuzz
