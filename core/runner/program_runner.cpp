// SPDX-License-Identifier: GPL-2.0-or-later
#include "program_runner.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "device_names.h"
#include "gif_recorder.h"
#include "headless_host.h"
#include "platform_options.h"
#include "printable_text.h"
#include "program_message.h"
#include "replacing_file.h"
#ifdef _WIN32
#include "saver_start.h"
#include "windows_console.h"
#endif
#include "session_key_recorder.h"
#include "start_mode_host.h"
#ifdef RINGVIEW_WINDOW
#include "window_host.h"
#endif
#ifndef _WIN32
#include "xscreensaver_install.h"
#endif
#include "xscreensaver_list.h"

#ifndef RINGVIEW_VERSION
#define RINGVIEW_VERSION "0"
#endif

namespace ringcore {
namespace {

void onTerminate(int /*signal*/) {
    requestEnd();
}

// While something is recorded, SIGTERM, SIGINT and SIGHUP (a closed
// terminal or ssh session) end the program as a closed window does, so that
// the recordings are finished and complete; on Windows, so do the console's
// Ctrl+C, Ctrl+Break and closing.
void endNormallyOnSignals() {
#ifdef _WIN32
    std::signal(SIGTERM, onTerminate);
    endNormallyOnConsoleEvents();
#else
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
#endif
}

#ifdef RINGVIEW_WINDOW
// Whether the recordings can be written where they are to go (see
// ReplacingFile::check), so that a missing or closed folder is told before
// the window opens rather than when the session ends.
bool outputsWritable(const PlatformOptions& options, const std::string& programName) {
    const struct {
        const std::string& path;
        const char* what;
    } outputs[] = {{options.record, "recording"}, {options.recordKeys, "key script"}};
    bool writable = true;
    for (const auto& output : outputs) {
        std::string error;
        if (!output.path.empty() && !ReplacingFile(output.path).check(error)) {
            tellUser(programName,
                     std::string("cannot write ") + output.what + ' ' + printableText(output.path) + ": " + error);
            writable = false;
        }
    }
    return writable;
}
#endif

// The options a replay of the session needs besides its clock and keys.
std::string replayOptions(const PlatformOptions& options) {
    std::string text;
    if (options.adapter == AdapterClass::Mcga) {
        text = "--adapter=mcga";
    } else if (options.adapter == AdapterClass::None) {
        text = "--adapter=none";
    }
    if (options.startMode == DisplayMode::Mode640x480x16) {
        text += text.empty() ? "--mode=640x480" : " --mode=640x480";
    }
    return text;
}

// Runs the program on `host` in its start mode, recording its keys when asked
// to; the host records the screen into `gif`, if any, which is finished here.
template <typename AnyHost>
int runRecorded(AnyHost& host, GifRecorder* gif, const PlatformOptions& options, const std::string& programName,
                ProgramMain programMain) {
    StartModeHost starting(host, options.startMode);
    DisplayServices display(starting);
    SessionKeyRecorder keyRecorder;
    if (!options.recordKeys.empty()) {
        display.setObserver(&keyRecorder);
        if (starting.givesAKey()) {
            keyRecorder.leaveOutFirstKey();
        }
    }
    // Puts what was recorded in place; returns the run's status.
    const auto finishOutputs = [&](int status) {
        std::string error;
        if (gif != nullptr) {
            const bool finished = gif->finish(host.recordingHundredths(), error);
            for (std::size_t n = 1; n < gif->paths().size(); ++n) {
                tellUser(programName,
                         "the screen mode changed, so the recording went on in " + printableText(gif->paths()[n]));
            }
            if (gif->endedAtModeChange()) {
                tellUser(programName, "the screen mode changed, so the recording in " + printableText(options.record) +
                                          " ended there: a stream holds one GIF");
            }
            if (!finished) {
                tellUser(programName, "cannot write recording " + printableText(gif->failedPath()) + ": " + error);
                status = status == 0 ? 1 : status;
            }
        }
        if (!options.recordKeys.empty() &&
            !replaceFileContent(options.recordKeys,
                                keyRecorder.fileText(programName, replayOptions(options), options.recordKeys), error)) {
            tellUser(programName, "cannot write key script " + printableText(options.recordKeys) + ": " + error);
            status = status == 0 ? 1 : status;
        }
        return status;
    };
    if constexpr (requires { host.onDisplayLost([] {}); }) {
        // A display server that goes away ends the program as a closed window does.
        host.onDisplayLost([&] { std::exit(finishOutputs(0)); });
    }
    const int status = runWithDisplay(display, programMain);
    if constexpr (requires { host.onDisplayLost([] {}); }) {
        host.onDisplayLost({});
    }
    const int endStatus = finishOutputs(status);
#ifdef _WIN32
    recordingsFinished();
#endif
    return endStatus;
}

struct Output {
    const char* option;  // where it was asked for
    const char* what;    // in messages
    std::string path;
};

// Every output the options name: the recording, the key script, the script's shots.
std::vector<Output> outputsOf(const PlatformOptions& options) {
    std::vector<Output> outputs;
    if (!options.record.empty()) {
        outputs.push_back({"--record", "recording", options.record});
    }
    if (!options.recordKeys.empty()) {
        outputs.push_back({"--record-keys", "key script", options.recordKeys});
    }
    for (const ScriptStep& step : options.keys) {
        if (step.kind == ScriptStep::Kind::Shot) {
            outputs.push_back({"{shot:}", "screenshot", step.path});
        }
    }
    return outputs;
}

// The first two outputs that would end up in one place, as an error line; empty if none.
std::string outputClash(const std::vector<Output>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (std::string_view(outputs[i].option) != outputs[j].option &&
                sameOutput(outputs[i].path, outputs[j].path)) {
                return std::string(outputs[i].option) + " and " + outputs[j].option + " both write to " +
                       printableText(outputs[j].path);
            }
        }
    }
    return {};
}

// The first output named as one of Windows's devices, as an error line; empty if none.
std::string deviceOutput(const std::vector<Output>& outputs) {
    for (const Output& output : outputs) {
        if (isWindowsDeviceName(output.path)) {
            return std::string(output.option) + " cannot write " + printableText(output.path) +
                   ": Windows keeps that name for a device";
        }
    }
    return {};
}

// The outputs that are named pipes, held open for the whole run; false,
// each told, if one has no reader (the program would wait for ever).
bool holdPipes(const std::vector<Output>& outputs, std::vector<HeldPipe>& held, const std::string& programName) {
    bool read = true;
    for (const Output& output : outputs) {
        std::string error;
        if (!held.emplace_back().hold(output.path, error)) {
            tellUser(programName,
                     std::string("cannot write ") + output.what + ' ' + printableText(output.path) + ": " + error);
            read = false;
        }
    }
    return read;
}

// Writes the text of --help and the like; a failed write is reported once, with status 1.
int printed(const std::string& programName, const std::string& text) {
    std::cout << text << std::flush;
    if (std::cout) {
        return 0;
    }
    tellUser(programName, "cannot write to standard output");
    return 1;
}

// A refused command line: its fault in one line, and where the options are told.
void refuse(const std::string& programName, const std::string& fault) {
    tellUser(programName, fault);
    std::cerr << "Try '" << programName << " --help' for more information.\n";
}

}  // namespace

int runProgram(int argc, const char* const* argv, const std::string& programName, const std::string& label,
               ProgramMain programMain) {
#ifdef _WIN32
    useParentConsole();
#endif
    // A message to a pipe whose reader has gone is lost, and the program goes on.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
    // A .scr takes the screen saver's command line, and its settings become options.
    SaverStart saver;
    std::vector<const char*> saverArguments{argv[0]};
    if (startedAsScreenSaver()) {
        saver = startScreenSaver(argc, argv, programName);
        if (saver.status) {
            return *saver.status;
        }
        for (const std::string& option : saver.options) {
            saverArguments.push_back(option.c_str());
        }
        argc = static_cast<int>(saverArguments.size());
        argv = saverArguments.data();
    }
#endif
    const OptionsParse parsed = parsePlatformOptions(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    switch (parsed.outcome) {
    case OptionsParse::Outcome::Help:
        return printed(programName, usageText(programName));
    case OptionsParse::Outcome::Version:
        return printed(programName, programName + " " + RINGVIEW_VERSION + "\n");
    case OptionsParse::Outcome::XScreenSaverLine:
        // An entry of the programs: list, with the name its list shows;
        // the list ends every entry in \n\ .
        return printed(programName, xscreensaverEntry(label, programName) + '\n');
    case OptionsParse::Outcome::XScreenSaverInstall:
#ifdef _WIN32
        tellUser(programName, "XScreenSaver runs under X11, not on Windows");
        return 1;
#else
        return installIntoXScreenSaver(programName, label, std::cout, std::cerr);
#endif
    case OptionsParse::Outcome::Error:
        refuse(programName, parsed.error);
        return 2;
    case OptionsParse::Outcome::Run:
        break;
    }
#ifdef _WIN32
    PlatformOptions options = parsed.options;
    options.saverWindow = saver.saverWindow;
#else
    const PlatformOptions& options = parsed.options;
#endif
    const std::vector<Output> outputs = outputsOf(options);
    if (const std::string clash = outputClash(outputs); !clash.empty()) {
        refuse(programName, clash);
        return 2;
    }
    if (const std::string device = deviceOutput(outputs); thisPlatform == Platform::Windows && !device.empty()) {
        tellUser(programName, device);
        return 2;
    }
    std::vector<HeldPipe> pipes;
    pipes.reserve(outputs.size());
    if (!holdPipes(outputs, pipes, programName)) {
        return 1;
    }
    if (!options.record.empty() || !options.recordKeys.empty()) {
        endNormallyOnSignals();
    }
    const auto gif =
        options.record.empty() ? nullptr : std::make_unique<GifRecorder>(options.record, options.shotAspect);
    if (gif != nullptr) {
        std::vector<std::string> others;
        for (const Output& output : outputs) {
            if (output.path != options.record) {
                others.push_back(output.path);
            }
        }
        gif->passOver(std::move(others));
    }
    if (options.display == DisplayKind::Headless) {
        HeadlessHost host(options.adapter, options.keys, options.scriptClock(), std::cout, std::cerr);
        host.setShotAspect(options.shotAspect);
        host.record(gif.get(), options.pace);
        // With nothing else to write, a recording that failed ends the run.
        host.endWhenRecordingFails(outputs.size() == 1 && gif != nullptr);
        const int status = runRecorded(host, gif.get(), options, programName, programMain);
        // The script runs to its end; a lost shot still fails the run.
        return status == 0 && host.shotFailed() ? 1 : status;
    }
#ifdef RINGVIEW_WINDOW
    if (!outputsWritable(options, programName)) {
        return 1;
    }
    WindowHost host(options.adapter, options, programName);
    host.setShotAspect(options.shotAspect);
    host.record(gif.get());
    host.play(options.keys, options.clock);
    const int status = runRecorded(host, gif.get(), options, programName, programMain);
    if (!host.failure().empty()) {
        tellUser(programName, host.failure());
    }
    return status;
#else
    // Built with RINGVIEW_WINDOW=OFF: the window, the default display, is
    // then an option this build cannot honour.
    tellUser(programName, "built without a window: only --display=headless runs");
    return 2;
#endif
}

}  // namespace ringcore
