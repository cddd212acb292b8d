// SPDX-License-Identifier: GPL-2.0-or-later
// The key script of a headless run: typed characters, named keys, waits that
// run out without a key, and screenshots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "types.h"

namespace ringcore {

struct ScriptStep {
    enum class Kind : std::uint8_t { Key, Wait, Shot };
    Kind kind = Kind::Key;
    KeyCode key;             // Kind::Key
    std::int32_t waits = 0;  // Kind::Wait: closing waits that run out without a key
    std::string path;        // Kind::Shot
};

// Parses a script; on a malformed one returns nothing and sets `error`.
std::optional<std::vector<ScriptStep>> parseKeyScript(std::string_view script, std::string& error);

// The key of a {name} (without the braces), if the script knows the name.
std::optional<KeyCode> namedKey(std::string_view name);

// The key as a script types it: a printable character as it is ("{{" for a
// "{"), any other key by its name in braces. Empty for a key without a name.
std::string keyScriptText(KeyCode key);

}  // namespace ringcore
