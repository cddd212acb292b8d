// SPDX-License-Identifier: GPL-2.0-or-later
#include "web_runner.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <string>

#include "display.h"
#include "page_session.h"
#include "platform_options.h"
#include "web_host.h"
#include "web_page.h"

namespace {

// The program's host (it stays while the ended program is suspended), the
// session's keys, and the text handed out last, for the page's buttons.
ringcore::WebHost* runningHost = nullptr;
ringcore::PageSession session;
std::string handedOut;

const ringcore::Screen* shownScreen() {
    return runningHost != nullptr ? runningHost->screen() : nullptr;
}

}  // namespace

extern "C" {

// The session as a key script, for "Copy link": the link's keys and every
// key taken since, without the one that ended the program.
EMSCRIPTEN_KEEPALIVE const char* ring_session_keys() {
    handedOut = session.keys().script();
    return handedOut.c_str();
}

// The emulated screen, for "Save PNG": colour indices, width x height, and
// the palette registers' colours.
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
// The palette registers as 8-bit red, green and blue, register by register.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ring_screen_palette_rgb() {
    static std::array<std::uint8_t, 3 * 256> rgb{};
    const ringcore::Screen* s = shownScreen();
    if (s == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < s->registers.size(); ++i) {
        const ringcore::Rgb8 c = ringcore::eightBitColour(s->registers[i]);
        rgb[3 * i] = c.red;
        rgb[3 * i + 1] = c.green;
        rgb[3 * i + 2] = c.blue;
    }
    return rgb.data();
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
    WebHost host(options.adapter, options.keys, options.clockHundredths, session);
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
