// SPDX-License-Identifier: GPL-2.0-or-later
// The session key recorder over whole headless sessions of either program,
// with or without a start mode: the script it writes replays, from its
// --clock line, to the screen the session ended on, and records itself.
// The first byte picks the program (bit 0), the start mode (bits 1-2) and
// the adapter (bit 3); the rest is the session's key script, its shots left
// out.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "display.h"
#include "drift.h"
#include "explorer.h"
#include "headless_host.h"
#include "platform_options.h"
#include "session_key_recorder.h"
#include "start_mode_host.h"

using ringcore::ScriptStep;

namespace {

constexpr std::size_t mostSteps = 40;
constexpr std::int32_t mostWaits = 2;

struct Session {
    ringcore::Screen screen;
    std::string file;  // the recorder's two lines
};

Session run(ringcore::ProgramMain program, std::optional<ringcore::DisplayMode> startMode,
            ringcore::AdapterClass adapter, std::vector<ScriptStep> steps, std::int32_t clock) {
    std::ostringstream out;
    ringcore::HeadlessHost host(adapter, std::move(steps), clock, out, out);
    ringcore::StartModeHost starting(host, startMode);
    ringcore::DisplayServices display(starting);
    ringcore::SessionKeyRecorder recorder;
    display.setObserver(&recorder);
    if (starting.givesAKey()) {
        recorder.leaveOutFirstKey();
    }
    ringcore::runWithDisplay(display, program);
    return {display.screen(), recorder.fileText("ringview", "", "session.keys")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    auto steps = ringcore::parseKeyScript(script, error);
    if (!steps || steps->size() > mostSteps) {
        return 0;
    }
    std::erase_if(*steps, [](const ScriptStep& s) { return s.kind == ScriptStep::Kind::Shot; });
    for (ScriptStep& step : *steps) {
        step.waits = std::min(step.waits, mostWaits);
    }
    const ringcore::ProgramMain program = (data[0] & 1) != 0 ? ringdrift::runDrift : ringview::runExplorer;
    const int mode = (data[0] >> 1) & 3;
    const std::optional<ringcore::DisplayMode> startMode =
        mode == 1   ? std::optional(ringcore::DisplayMode::Mode320x200x256)
        : mode == 2 ? std::optional(ringcore::DisplayMode::Mode640x480x16)
                    : std::nullopt;
    const auto adapter = (data[0] & 8) != 0 ? ringcore::AdapterClass::Mcga : ringcore::AdapterClass::Vga;
    const std::int32_t clock = ringcore::clockReading(23, 59, 58, 50);  // the replay crosses midnight too
    const Session session = run(program, startMode, adapter, std::move(*steps), clock);

    // The file as a replay reads it: the --clock option first, the script last.
    const std::size_t newline = session.file.find('\n');
    ringfuzz::require(newline != std::string::npos && session.file.back() == '\n', "the file is whole lines");
    const std::string clockOption = session.file.substr(0, newline);
    const std::size_t lastLine = session.file.rfind('\n', session.file.size() - 2) + 1;
    const std::string replayScript = session.file.substr(lastLine, session.file.size() - lastLine - 1);
    const char* args[] = {"ringview", "--display=headless", clockOption.c_str()};
    const ringcore::OptionsParse parsed = ringcore::parsePlatformOptions(3, args);
    ringfuzz::require(parsed.outcome == ringcore::OptionsParse::Outcome::Run, "the --clock line is an option");
    auto replaySteps = ringcore::parseKeyScript(replayScript, error);
    ringfuzz::require(replaySteps.has_value(), "the script line is a key script");

    const Session replay = run(program, startMode, adapter, std::move(*replaySteps), parsed.options.scriptClock());
    ringfuzz::require(replay.screen.mode == session.screen.mode && replay.screen.pixels == session.screen.pixels,
                      "the replay ends on the session's screen");
    ringfuzz::require(replay.screen.registers == session.screen.registers,
                      "the replay ends with the session's palette");
    ringfuzz::require(replay.file == session.file, "the replay records the same session");
    return 0;
}
