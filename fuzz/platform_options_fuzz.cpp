// SPDX-License-Identifier: GPL-2.0-or-later
// The platform options: any command line is refused with a one-line message
// or gives options within their ranges, which read back the same once
// written out as a command line again. The input's NUL bytes separate the
// environment's XSCREENSAVER_WINDOW (first, empty for none) and the arguments.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "one_line.h"
#include "platform_options.h"
#include "script_text.h"

namespace {

using ringcore::OptionsParse;
using ringcore::PlatformOptions;

// Builds argv as main would get it: a program name first and a null pointer last, which the count
// leaves out. The pointers refer to the strings in `args`, which outlive the call.
OptionsParse parse(const std::vector<std::string>& args, const char* screenSaverWindow = nullptr) {
    std::vector<const char*> argv = {"ringview"};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);
    return ringcore::parsePlatformOptions(static_cast<int>(argv.size() - 1), argv.data(), screenSaverWindow);
}

// Splits hundredths into the clock option's form: 4529678 gives 12 hours, 754 % 60 = 34 minutes,
// 45296 % 60 = 56 seconds and 78 hundredths, so 12:34:56.78.
std::string clockText(std::int32_t hundredths) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", hundredths / 360000, hundredths / 6000 % 60,
                  hundredths / 100 % 60, hundredths % 100);
    return text;
}

// The reverse of parse, for the round trip. Most options are written just when they differ from
// their unset value, so a new option must be added both here and to the final comparison, or the
// round trip will not cover it.
std::vector<std::string> commandLine(const PlatformOptions& o) {
    const bool headless = o.display == ringcore::DisplayKind::Headless;
    std::vector<std::string> args = {headless ? "--display=headless" : "--display=window"};
    switch (o.adapter) {
    case ringcore::AdapterClass::Vga:
        args.emplace_back("--adapter=vga");
        break;
    case ringcore::AdapterClass::Mcga:
        args.emplace_back("--adapter=mcga");
        break;
    case ringcore::AdapterClass::None:
        args.emplace_back("--adapter=none");
        break;
    }
    if (o.scale != 0) {
        args.push_back("--scale=" + std::to_string(o.scale));
    }
    if (o.fullscreen) {
        args.emplace_back("--fullscreen");
    }
    // Written in decimal, whatever form the id had in the input.
    if (o.windowId) {
        args.push_back("--window-id=" + std::to_string(*o.windowId));
    }
    if (o.root) {
        args.emplace_back("--root");
    }
    // A headless run's scaling is not written out, yet it is compared later, so both parses must
    // leave it at the same value.
    if (!headless) {
        // Indexed by the enumerator's number without a check, so the texts must keep the order of
        // the enumerators and cover all of them.
        const char* scaling[] = {"sharp", "integer", "nearest"};
        args.push_back(std::string("--scaling=") + scaling[static_cast<int>(o.scaling)]);
    }
    if (o.pace != 0) {
        args.push_back("--pace=" + std::to_string(o.pace));
    }
    if (o.startMode) {
        // Any mode other than 320x200 is written as 640x480, so a third mode would need its own
        // text.
        args.emplace_back(*o.startMode == ringcore::DisplayMode::Mode320x200x256 ? "--mode=320x200" : "--mode=640x480");
    }
    if (o.shotAspect) {
        args.emplace_back("--shot-aspect");
    }
    if (!o.record.empty()) {
        args.push_back("--record=" + o.record);
    }
    if (!o.recordKeys.empty()) {
        args.push_back("--record-keys=" + o.recordKeys);
    }
    if (o.clock) {
        args.push_back("--clock=" + clockText(*o.clock));
    }
    // Written even if there are no keys, so the parser must accept an empty script too.
    args.push_back("--keys=" + ringfuzz::scriptText(o.keys));
    return args;
}

// Compares whole arguments, so an option's name inside a longer argument does not count.
bool given(const std::vector<std::string>& args, std::string_view option) {
    for (const std::string& arg : args) {
        if (arg == option) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Parses the input once and checks the outcome. Accepted options go on to the range checks, then
// through commandLine and a second parse, which must give the same options.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> chunks;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The <= lets an empty input still give one empty chunk, so front() below is valid, and a
    // closing NUL give a last empty argument. "A", NUL, "--root" becomes two chunks. Splitting
    // stops at 32, and the rest of the input is ignored.
    for (std::size_t from = 0; from <= input.size() && chunks.size() < 32;) {
        const std::size_t nul = input.find('\0', from);
        const std::size_t to = nul == std::string_view::npos ? input.size() : nul;
        chunks.emplace_back(input.substr(from, to - from));
        from = to + 1;
    }
    const std::string screenSaverWindow = chunks.front();
    const std::vector<std::string> args(chunks.begin() + 1, chunks.end());

    // An empty first chunk becomes a null pointer, which stands for a variable that is not set.
    const OptionsParse result = parse(args, screenSaverWindow.empty() ? nullptr : screenSaverWindow.c_str());
    switch (result.outcome) {
    case OptionsParse::Outcome::Help:
        // This holds one way: help needs one of these arguments, but an argument list with one of
        // them may have another outcome.
        ringfuzz::require(given(args, "--help") || given(args, "-help") || given(args, "-h"),
                          "help only when asked for");
        return 0;
    case OptionsParse::Outcome::Version:
        ringfuzz::require(given(args, "--version") || given(args, "-version") || given(args, "-v"),
                          "the version only when asked for");
        return 0;
    case OptionsParse::Outcome::XScreenSaverLine:
        ringfuzz::require(given(args, "--xscreensaver-line") || given(args, "-xscreensaver-line"),
                          "the xscreensaver line only when asked for");
        return 0;
    case OptionsParse::Outcome::XScreenSaverInstall:
        ringfuzz::require(given(args, "--xscreensaver-install") || given(args, "-xscreensaver-install"),
                          "the install only when asked for");
        return 0;
    case OptionsParse::Outcome::Error:
        ringfuzz::require(ringfuzz::isOneLine(result.error), "a refused command line has a one-line message");
        return 0;
    case OptionsParse::Outcome::Run:
        break;
    }
    const PlatformOptions& o = result.options;
    ringfuzz::require(o.scale >= 0 && o.scale <= 16, "the scale lies in 0..16");
    // The upper bound is excluded, as a whole day would be midnight again. An unset clock passes.
    ringfuzz::require(!o.clock || (*o.clock >= 0 && *o.clock < ringcore::hundredthsPerDay),
                      "the clock lies within one day");
    ringfuzz::require(o.pace >= 0 && o.pace <= 100000, "the pace lies in 0..100000");
    // The absence of an id is the empty optional, so 0 is not needed to mean it.
    ringfuzz::require(!o.windowId || *o.windowId != 0, "a window id is not 0");
    // For a window the first test settles it. A headless run may have a pace if it also names a
    // recording, since the frames' times then matter.
    ringfuzz::require(o.display == ringcore::DisplayKind::Window || (o.scale == 0 && !o.fullscreen && !o.windowId &&
                                                                     !o.root && (o.pace == 0 || !o.record.empty())),
                      "a headless run has no window options, and a pace only with a recording");
    // Scale and full screen describe a window the program opens itself, so neither may be combined
    // with a window id or the root window.
    ringfuzz::require(!(o.fullscreen || o.scale != 0) || !(o.windowId || o.root),
                      "a window of its own size is never a foreign one");

    // The same screen saver window is passed again, so both parses see the same environment and
    // any difference comes from the written arguments.
    const OptionsParse again = parse(commandLine(o), screenSaverWindow.empty() ? nullptr : screenSaverWindow.c_str());
    // Checked before the second set of options is read, as they mean something just for a run.
    ringfuzz::require(again.outcome == OptionsParse::Outcome::Run, "accepted options written out are accepted");
    const PlatformOptions& p = again.options;
    // The key steps go through sameSteps, while the other fields are compared directly. Optional
    // fields must agree on being unset as well as on their value.
    ringfuzz::require(p.display == o.display && p.adapter == o.adapter && p.scale == o.scale &&
                          p.fullscreen == o.fullscreen && p.clock == o.clock && p.windowId == o.windowId &&
                          p.root == o.root && p.scaling == o.scaling && p.pace == o.pace &&
                          p.startMode == o.startMode && p.shotAspect == o.shotAspect && p.record == o.record &&
                          p.recordKeys == o.recordKeys && ringfuzz::sameSteps(p.keys, o.keys),
                      "accepted options written out read back the same");
    return 0;
}
