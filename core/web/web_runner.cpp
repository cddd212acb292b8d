// SPDX-License-Identifier: GPL-2.0-or-later
#include "web_runner.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "display.h"
#include "gif_recorder.h"
#include "page_session.h"
#include "platform_options.h"
#include "screenshot.h"
#include "web_host.h"
#include "web_page.h"

namespace {

// The program's host (it stays while the ended program is suspended), the
// session's keys, the recording under way, and the text handed out last,
// for the page's buttons.
ringcore::WebHost* runningHost = nullptr;
ringcore::PageSession session;
std::unique_ptr<ringcore::GifRecorder> recording;
std::string handedOut;

const char* handOut(std::string text) {
    handedOut = std::move(text);
    return handedOut.c_str();
}

const ringcore::Screen* shownScreen() {
    return runningHost != nullptr ? runningHost->screen() : nullptr;
}

}  // namespace

// The page's buttons; the files are written into the module's memory file
// system, from which the page hands them to the browser as downloads.
extern "C" {

// The session as a key script, for "Copy link": the link's keys and every
// key taken since, without the one that ended the program.
EMSCRIPTEN_KEEPALIVE const char* ring_session_keys() {
    return handOut(session.keys().script());
}

// "Save PNG": the screen as the shots save it, at the 4:3 shape in whole
// blocks or exactly. Empty, or the reason it could not be saved.
EMSCRIPTEN_KEEPALIVE const char* ring_save_png(const char* path, int atAspect) {
    const ringcore::Screen* screen = shownScreen();
    std::string error;
    if (screen == nullptr) {
        error = "nothing is shown yet";
    } else {
        ringcore::saveScreenshot(*screen, path, error, atAspect != 0);
    }
    return handOut(error);
}

// "Record": a GIF of the screen from now on, at the 4:3 shape. Empty, or why not.
EMSCRIPTEN_KEEPALIVE const char* ring_record_start(const char* path) {
    if (shownScreen() == nullptr) {
        return handOut("nothing is shown yet");
    }
    recording = std::make_unique<ringcore::GifRecorder>(path, true);
    runningHost->record(recording.get());
    return handOut("");
}

// Ends the recording: a first line with the reason it failed (empty when it
// did not), then the files written, one a line.
EMSCRIPTEN_KEEPALIVE const char* ring_record_stop() {
    if (recording == nullptr || runningHost == nullptr) {
        return handOut("nothing is being recorded");
    }
    runningHost->record(nullptr);
    std::string error;
    recording->finish(runningHost->recordingHundredths(), error);
    std::string text = error;
    for (const std::string& path : recording->paths()) {
        text += '\n' + path;
    }
    recording.reset();
    return handOut(text);
}
}

namespace ringcore {

int runWebProgram(int argc, const char* const* argv, ProgramMain programMain) {
    // The module's file system starts with a umask of 0777, which would leave
    // the files the buttons write unreadable to the page.
    ::umask(022);
    const OptionsParse parsed = parsePlatformOptions(argc, argv);
    if (parsed.outcome != OptionsParse::Outcome::Run) {
        page::showMessage(parsed.error);
        page::programEnded(2);
        return 2;
    }
    const PlatformOptions& options = parsed.options;
    const bool hasShot = std::any_of(options.keys.begin(), options.keys.end(),
                                     [](const ScriptStep& step) { return step.kind == ScriptStep::Kind::Shot; });
    if (hasShot) {
        page::showMessage("bad key script: {shot:...} is not available in the browser (use Save PNG)");
        page::programEnded(2);
        return 2;
    }
    WebHost host(options.adapter, options.keys, options.scriptClock(), session);
    DisplayServices display(host);
    display.setObserver(&session);
    runningHost = &host;
    // endProgram ends the program inside the host, so this returns only if
    // the program's main routine itself returns.
    const int status = runWithDisplay(display, programMain);
    runningHost = nullptr;
    page::programEnded(status);
    return status;
}

}  // namespace ringcore
