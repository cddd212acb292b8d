// SPDX-License-Identifier: GPL-2.0-or-later
#include "web_page.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, ring_resize_canvas, (int width, int height), { Module.ringPage.resizeCanvas(width, height); });
EM_JS(void, ring_show_frame, (const void* rgba, int width, int height), {
    Module.ringPage.showFrame(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
EM_JS(int, ring_next_typed_key, (), { return Module.ringPage.nextTypedKey(); });
EM_ASYNC_JS(void, ring_wait_for_key, (int milliseconds), { await Module.ringPage.waitForKey(milliseconds); });
EM_ASYNC_JS(void, ring_yield, (), { await Module.ringPage.yieldToBrowser(); });
EM_JS(double, ring_now, (), { return performance.now(); });
EM_JS(int, ring_local_clock, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 100 + Math.floor(d.getMilliseconds() / 10);
});
EM_JS(void, ring_show_message, (const char* text), { Module.ringPage.showMessage(UTF8ToString(text)); });
EM_JS(void, ring_script_played, (), { Module.ringPage.scriptPlayed(); });
EM_JS(void, ring_program_ended, (int status), { Module.ringPage.programEnded(status); });
EM_ASYNC_JS(void, ring_suspend_forever, (), { await new Promise(() => {}); });
// clang-format on

namespace ringcore::page {

void resizeCanvas(int width, int height) {
    ring_resize_canvas(width, height);
}

void showFrame(const std::uint32_t* rgba, int width, int height) {
    ring_show_frame(rgba, width, height);
}

int nextTypedKey() {
    return ring_next_typed_key();
}

void waitForKey(int milliseconds) {
    ring_wait_for_key(milliseconds);
}

void yieldToBrowser() {
    ring_yield();
}

double now() {
    return ring_now();
}

std::int32_t localClockHundredths() {
    return ring_local_clock();
}

void showMessage(const std::string& text) {
    ring_show_message(text.c_str());
}

void scriptPlayed() {
    ring_script_played();
}

void programEnded(int exitStatus) {
    ring_program_ended(exitStatus);
}

void suspendForever() {
    ring_suspend_forever();
    __builtin_unreachable();  // the promise never settles
}

}  // namespace ringcore::page
