// SPDX-License-Identifier: GPL-2.0-or-later
// The Windows screen saver's command line and its settings. Any command line
// is read as one of the saver's forms: a preview has a pane (a window that
// is not zero), the saver itself none, and a handle read, printed again in
// decimal, reads back as the same form and window. Any settings become
// options the program takes: the mode, each choice's own key in the
// dialog's order, and a pace inside the dialog's range.
//
// The input's first five bytes are the settings (four choices, one bit each
// of the first byte; the pace, four bytes); the rest, split at NUL bytes,
// is the command line.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "platform_options.h"
#include "saver_command.h"

using ringcore::SaverCommand;
using ringcore::SaverSettings;

namespace {

SaverCommand parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"ringdrift.scr"};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return ringcore::parseSaverCommand(static_cast<int>(argv.size()), argv.data());
}

void checkCommand(const std::vector<std::string>& args) {
    const SaverCommand command = parse(args);
    using K = SaverCommand::Kind;
    ringfuzz::require(command.kind != K::Preview || (command.window && *command.window != 0), "a preview has a pane");
    ringfuzz::require(command.kind != K::Saver || !command.window, "the saver has no window");
    ringfuzz::require(!command.window || *command.window != 0, "a window handle is never zero");
    if (command.kind == K::Invalid || !command.window) {
        return;
    }
    const char letter = command.kind == K::Preview ? 'p' : command.kind == K::Settings ? 'c' : 'a';
    const std::string handle = std::to_string(*command.window);
    for (const std::vector<std::string>& again :
         {std::vector<std::string>{std::string("/") + letter, handle}, {std::string("/") + letter + ':' + handle}}) {
        const SaverCommand reread = parse(again);
        ringfuzz::require(reread.kind == command.kind && reread.window == command.window,
                          "a printed handle reads back as the same form and window");
    }
}

void checkSettings(const std::uint8_t* data) {
    SaverSettings settings;
    settings.startIn640x480 = (data[0] & 1U) != 0;
    settings.difference = (data[0] & 2U) != 0;
    settings.cubes = (data[0] & 4U) != 0;
    settings.randomPalette = (data[0] & 8U) != 0;
    std::memcpy(&settings.paceColumnPairsPerSecond, data + 1, sizeof settings.paceColumnPairsPerSecond);
    const std::vector<std::string> options = ringcore::saverOptions(settings);
    std::vector<const char*> argv{"ringdrift", "--display=headless", "--record=never-written.gif"};
    for (const std::string& option : options) {
        argv.push_back(option.c_str());
    }
    const ringcore::OptionsParse parsed = ringcore::parsePlatformOptions(static_cast<int>(argv.size()), argv.data());
    ringfuzz::require(parsed.outcome == ringcore::OptionsParse::Outcome::Run, "the settings' options are taken");
    const ringcore::PlatformOptions& o = parsed.options;
    ringfuzz::require(o.pace >= SaverSettings::slowestPaceColumnPairsPerSecond &&
                          o.pace <= SaverSettings::fastestPaceColumnPairsPerSecond,
                      "the pace stays in its range");
    ringfuzz::require(settings.paceColumnPairsPerSecond < SaverSettings::slowestPaceColumnPairsPerSecond ||
                          settings.paceColumnPairsPerSecond > SaverSettings::fastestPaceColumnPairsPerSecond ||
                          o.pace == settings.paceColumnPairsPerSecond,
                      "a pace inside the range is kept");
    ringfuzz::require(o.startMode.has_value() == settings.startIn640x480, "the mode is the one chosen");
    std::string keys;
    for (const ringcore::ScriptStep& step : o.keys) {
        ringfuzz::require(step.kind == ringcore::ScriptStep::Kind::Key, "the settings press keys only");
        keys += static_cast<char>(step.key.first());
    }
    const std::string wanted =
        std::string(settings.cubes ? "h" : "") + (settings.difference ? "-" : "") + (settings.randomPalette ? "p" : "");
    ringfuzz::require(keys == wanted, "each choice presses its own key, and no other");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t settingsSize = 5;
    if (size < settingsSize) {
        return 0;
    }
    checkSettings(data);
    std::vector<std::string> args;
    if (size > settingsSize) {
        args.emplace_back();
        for (std::size_t i = settingsSize; i < size; ++i) {
            if (data[i] == 0) {
                args.emplace_back();
            } else {
                args.back() += static_cast<char>(data[i]);
            }
        }
    }
    checkCommand(args);
    return 0;
}
