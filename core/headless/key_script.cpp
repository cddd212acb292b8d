// SPDX-License-Identifier: GPL-2.0-or-later
#include "key_script.h"

#include <array>
#include <charconv>
#include <utility>

#include "printable_text.h"

namespace ringcore {
namespace {

// Turns key-script text into a list of steps, and a key back into script text, with one table of
// names serving both ways. parseKeyScript walks the text from left to right and passes what stands
// between braces to parseToken, which tries namedKey first and then the wait: and shot: forms. The
// first error ends the parse without a partial list. keyScriptText searches the same table, so a
// name it writes parses back to an equal key.
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// The size must match the number of rows: a spare element would have an empty name, which {} in a
// script would then match. F2 to F10 are counted up from scan::f1, while F11 and F12 have
// constants of their own.
constexpr std::array<NamedKey, 26> namedKeys = {{
    {"Enter", KeyCode::character(ascii::enter)},
    {"Esc", KeyCode::character(ascii::escape)},
    {"Backspace", KeyCode::character(ascii::backspace)},
    {"Tab", KeyCode::character(ascii::tab)},
    {"Up", KeyCode::extended(scan::up)},
    {"Down", KeyCode::extended(scan::down)},
    {"Left", KeyCode::extended(scan::left)},
    {"Right", KeyCode::extended(scan::right)},
    {"Home", KeyCode::extended(scan::home)},
    {"End", KeyCode::extended(scan::end)},
    {"PgUp", KeyCode::extended(scan::pageUp)},
    {"PgDn", KeyCode::extended(scan::pageDown)},
    {"Ins", KeyCode::extended(scan::insert)},
    {"Del", KeyCode::extended(scan::del)},
    {"F1", KeyCode::extended(scan::f1)},
    {"F2", KeyCode::extended(scan::f1 + 1)},
    {"F3", KeyCode::extended(scan::f1 + 2)},
    {"F4", KeyCode::extended(scan::f1 + 3)},
    {"F5", KeyCode::extended(scan::f1 + 4)},
    {"F6", KeyCode::extended(scan::f1 + 5)},
    {"F7", KeyCode::extended(scan::f1 + 6)},
    {"F8", KeyCode::extended(scan::f1 + 7)},
    {"F9", KeyCode::extended(scan::f1 + 8)},
    {"F10", KeyCode::extended(scan::f1 + 9)},
    {"F11", KeyCode::extended(scan::f11)},
    {"F12", KeyCode::extended(scan::f12)},
}};

constexpr std::int32_t mostWaits = 1000000000;

bool parseToken(std::string_view token, ScriptStep& step, std::string& error) {
    if (const std::optional<KeyCode> key = namedKey(token)) {
        step.kind = ScriptStep::Kind::Key;
        step.key = *key;
        return true;
    }
    if (token.starts_with("wait:")) {
        const std::string_view digits = token.substr(5);
        std::int32_t n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // from_chars stops at the first character that is no digit, so {wait:3x} is caught by the
        // end check, and a minus sign, which it accepts, by n < 0. {wait:0} passes and gives a
        // step with no waits.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 0 || n > mostWaits) {
            error = "bad wait count in {" + printableText(token) + "}";
            return false;
        }
        step.kind = ScriptStep::Kind::Wait;
        step.waits = n;
        return true;
    }
    if (token.starts_with("shot:")) {
        if (token.size() == 5) {
            error = "{shot:} needs a path";
            return false;
        }
        step.kind = ScriptStep::Kind::Shot;
        // The token is only a view into the script, so the step takes its own copy of the path.
        step.path = std::string(token.substr(5));
        return true;
    }
    error = "unknown key {" + printableText(token) + "}";
    return false;
}

}  // namespace

std::optional<KeyCode> namedKey(std::string_view name) {
    for (const NamedKey& named : namedKeys) {
        if (name == named.name) {
            return named.key;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<ScriptStep>> parseKeyScript(std::string_view script, std::string& error) {
    std::vector<ScriptStep> steps;
    std::size_t i = 0;
    while (i < script.size()) {
        const auto c = static_cast<unsigned char>(script[i]);
        // Tested before the single brace, which would otherwise take {{ as the start of a token:
        // {{Up} gives the four keys {, U, p and }.
        if (c == '{' && i + 1 < script.size() && script[i + 1] == '{') {
            steps.push_back({ScriptStep::Kind::Key, KeyCode::character('{'), 0, {}});
            i += 2;
            continue;
        }
        if (c == '{') {
            // The first } ends the token, so a path cannot contain one. For {Up} at i = 0, close
            // is 3, the token is the two characters from 1, and i moves on to 4.
            const std::size_t close = script.find('}', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated { at position " + std::to_string(i + 1);
                return std::nullopt;
            }
            ScriptStep step;
            if (!parseToken(script.substr(i + 1, close - i - 1), step, error)) {
                return std::nullopt;
            }
            steps.push_back(std::move(step));
            i = close + 1;
            continue;
        }
        if (c < 32 || c > 126) {
            error = "character " + std::to_string(c) + " at position " + std::to_string(i + 1) +
                    " is not printable; use a {name}";
            return std::nullopt;
        }
        steps.push_back({ScriptStep::Kind::Key, KeyCode::character(c), 0, {}});
        ++i;
    }
    return steps;
}

std::string keyScriptText(KeyCode key) {
    // A bare { would be read back as the start of a token.
    if (!key.isExtended() && key.first() == '{') {
        return "{{";
    }
    for (const NamedKey& named : namedKeys) {
        if (key == named.key) {
            // Appended piece by piece: "{" + name + "}" draws a false -Wrestrict from GCC 12.
            std::string text(1, '{');
            text.append(named.name);
            text.push_back('}');
            return text;
        }
    }
    if (!key.isExtended() && key.first() >= 32 && key.first() <= 126) {
        return std::string(1, static_cast<char>(key.first()));
    }
    return {};
}

}  // namespace ringcore
