// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform_options.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "printable_text.h"

namespace ringcore {

namespace {

bool parseTwoDigits(std::string_view text, int limit, int& out) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
        return false;
    }
    out = (text[0] - '0') * 10 + (text[1] - '0');
    return out <= limit;
}

// HH:MM:SS.hh
bool parseClock(std::string_view text, std::int32_t& hundredths) {
    int h = 0;
    int m = 0;
    int s = 0;
    int c = 0;
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.' ||
        !parseTwoDigits(text.substr(0, 2), 23, h) || !parseTwoDigits(text.substr(3, 2), 59, m) ||
        !parseTwoDigits(text.substr(6, 2), 59, s) || !parseTwoDigits(text.substr(9, 2), 99, c)) {
        return false;
    }
    hundredths = ((h * 60 + m) * 60 + s) * 100 + c;
    return true;
}

// A whole number from `lowest` to `highest`, in the given base, and nothing else.
template <typename T>
bool parseWhole(std::string_view text, T lowest, T highest, T& out, int base = 10) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
        return false;
    }
    out = value;
    return true;
}

OptionsParse failure(std::string message) {
    OptionsParse result;
    result.outcome = OptionsParse::Outcome::Error;
    result.error = std::move(message);
    return result;
}

}  // namespace

std::optional<std::uint32_t> parseWindowId(std::string_view text) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    std::uint32_t id = 0;
    if (!parseWhole<std::uint32_t>(hex ? text.substr(2) : text, 1, UINT32_MAX, id, hex ? 16 : 10)) {
        return std::nullopt;
    }
    return id;
}

OptionsParse parsePlatformOptions(int argc, const char* const* argv, const char* screenSaverWindow) {
    OptionsParse result;
    PlatformOptions& o = result.options;
    bool headlessOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const bool hasValue = eq != std::string_view::npos;
        const std::string_view value = hasValue ? arg.substr(eq + 1) : std::string_view{};
        if (arg == "--help") {
            result.outcome = OptionsParse::Outcome::Help;
            return result;
        }
        if (arg == "--version") {
            result.outcome = OptionsParse::Outcome::Version;
            return result;
        }
        if (name == "--display" && value == "window") {
            o.display = DisplayKind::Window;
        } else if (name == "--display" && value == "headless") {
            o.display = DisplayKind::Headless;
        } else if (name == "--adapter" && value == "vga") {
            o.adapter = AdapterClass::Vga;
        } else if (name == "--adapter" && value == "mcga") {
            o.adapter = AdapterClass::Mcga;
        } else if (name == "--adapter" && value == "none") {
            o.adapter = AdapterClass::None;
        } else if (name == "--keys" && hasValue) {
            std::string error;
            auto steps = parseKeyScript(value, error);
            if (!steps) {
                return failure("bad key script: " + error);
            }
            o.keys = std::move(*steps);
            headlessOnly = true;
        } else if (name == "--clock" && hasValue) {
            if (!parseClock(value, o.clockHundredths)) {
                return failure("bad clock '" + printableText(value) + "': expected HH:MM:SS.hh");
            }
            headlessOnly = true;
        } else if (name == "--scale" && hasValue) {
            if (!parseWhole(value, 1, 16, o.scale)) {
                return failure("bad scale '" + printableText(value) + "': expected a whole number from 1 to 16");
            }
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (name == "--window-id" && hasValue) {
            o.windowId = parseWindowId(value);
            if (!o.windowId) {
                return failure("bad window id '" + printableText(value) +
                               "': expected a decimal or 0x hex X window id");
            }
        } else if (name == "--pace" && hasValue) {
            if (!parseWhole(value, 1, 100000, o.pace)) {
                return failure("bad pace '" + printableText(value) + "': expected a whole number from 1 to 100000");
            }
        } else {
            return failure("unknown or malformed option '" + printableText(arg) + "'");
        }
    }
    if (headlessOnly && o.display != DisplayKind::Headless) {
        return failure("--keys and --clock need --display=headless");
    }
    if (o.display == DisplayKind::Window && !o.windowId && screenSaverWindow != nullptr && *screenSaverWindow != '\0') {
        o.windowId = parseWindowId(screenSaverWindow);
        if (!o.windowId) {
            return failure("bad XSCREENSAVER_WINDOW '" + printableText(screenSaverWindow) +
                           "': expected an X window id");
        }
    }
    return result;
}

std::string usageText(const std::string& programName) {
    return "usage: " + programName +
           " [--display=window|headless] [--adapter=vga|mcga|none]\n"
           "       [--scale=N] [--fullscreen] [--window-id=ID] [--pace=N]   (window only)\n"
           "       [--keys=SCRIPT] [--clock=HH:MM:SS.hh]   (headless only)\n"
           "       [--help] [--version]\n";
}

}  // namespace ringcore
