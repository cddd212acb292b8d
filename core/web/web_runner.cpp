// SPDX-License-Identifier: GPL-2.0-or-later
#include "web_runner.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "display.h"
#include "platform_options.h"
#include "session_key_recorder.h"
#include "web_host.h"
#include "web_page.h"

namespace {

// The program's host (it stays while the ended program is suspended), the
// session's keys, and the text handed out last, for the page's buttons.
ringcore::WebHost* runningHost = nullptr;
ringcore::SessionKeyRecorder sessionKeys;
std::string handedOut;

const ringcore::Screen* shownScreen() {
    return runningHost != nullptr ? runningHost->screen() : nullptr;
}

}  // namespace

extern "C" {

// The session as a key script, for "Copy link": the link's keys and every
// key taken since, without the one that ended the program.
EMSCRIPTEN_KEEPALIVE const char* ring_session_keys() {
    handedOut = sessionKeys.script();
    return handedOut.c_str();
}

// The emulated screen, for "Save PNG": colour indices, width x height, and
// the palette registers as packed 6-bit colours.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ring_screen_pixels() {
    const ringcore::Screen* s = shownScreen();
    return s != nullptr && !s->pixels.empty() ? s->pixels.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int ring_screen_width() {
    const ringcore::Screen* s = shownScreen();
    return s != nullptr ? s->geometry.width : 0;
}
EMSCRIPTEN_KEEPALIVE int ring_screen_height() {
    const ringcore::Screen* s = shownScreen();
    return s != nullptr ? s->geometry.height : 0;
}
EMSCRIPTEN_KEEPALIVE int ring_screen_registers() {
    const ringcore::Screen* s = shownScreen();
    return s != nullptr ? s->geometry.registers : 0;
}
EMSCRIPTEN_KEEPALIVE const ringcore::PackedColour* ring_screen_palette() {
    const ringcore::Screen* s = shownScreen();
    return s != nullptr ? s->registers.data() : nullptr;
}
}

namespace ringcore {

int runWebProgram(int argc, const char* const* argv, ProgramMain programMain) {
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
    WebHost host(options.adapter, options.keys, options.scriptClock());
    DisplayServices display(host);
    display.setObserver(&sessionKeys);
    runningHost = &host;
    // endProgram ends the program inside the host, so this returns only if
    // the program's main routine itself returns.
    const int status = runWithDisplay(display, programMain);
    runningHost = nullptr;
    page::programEnded(status);
    return status;
}

}  // namespace ringcore
