// SPDX-License-Identifier: GPL-2.0-or-later
#include "web_page.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, ring_resize_canvas, (int width, int height), { Module.ringPage.resizeCanvas(width, height); });
// `rgba` arrives as a byte offset into the module's memory, so the array is a view of the pixels
// there, not a copy. It is made anew on each call because memory growth replaces HEAPU8.buffer and
// detaches old views. Its length counts bytes: 320 x 200 pixels give 256000.
EM_JS(void, ring_show_frame, (const void* rgba, int width, int height), {
    Module.ringPage.showFrame(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
EM_JS(int, ring_room_width, (), { return Module.ringPage.room().width; });
EM_JS(int, ring_room_height, (), { return Module.ringPage.room().height; });
EM_JS(int, ring_room_whole_pixels, (), { return Module.ringPage.room().wholePixels ? 1 : 0; });
EM_JS(void, ring_show_picture, (const void* rgba, int width, int height), {
    Module.ringPage.showPicture(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
EM_JS(int, ring_next_typed_key, (), { return Module.ringPage.nextTypedKey(); });
// The page's answer crosses as 1 or 0, and keyWaiting() turns it back into a bool.
EM_JS(int, ring_key_waiting, (), { return Module.ringPage.keyWaiting() ? 1 : 0; });
// Asyncify unwinds the C++ stack while the promise is pending and rewinds it once it settles, so
// the caller sees a plain blocking call.
EM_ASYNC_JS(void, ring_wait_for_key, (int milliseconds), { await Module.ringPage.waitForKey(milliseconds); });
EM_ASYNC_JS(void, ring_yield, (), { await Module.ringPage.yieldToBrowser(); });
EM_JS(double, ring_now, (), { return performance.now(); });
// UTF8ToString copies the text up to its first null byte, so the page may keep it after the C++
// string is gone.
EM_JS(void, ring_show_message, (const char* text), { Module.ringPage.showMessage(UTF8ToString(text)); });
EM_JS(void, ring_screen_text, (const char* text), { Module.ringPage.screenTextWritten(UTF8ToString(text)); });
EM_JS(void, ring_picture_caption, (const char* text), { Module.ringPage.pictureCaption(UTF8ToString(text)); });
EM_JS(void, ring_number_entry, (int reading), { Module.ringPage.numberEntry(reading !== 0); });
EM_JS(void, ring_running_by_itself, (int running), { Module.ringPage.runningByItself(running !== 0); });
EM_JS(void, ring_script_played, (), { Module.ringPage.scriptPlayed(); });
EM_JS(void, ring_program_ended, (int status), { Module.ringPage.programEnded(status); });
// clang-format on

namespace ringcore::page {

void resizeCanvas(int width, int height) {
    ring_resize_canvas(width, height);
}

void showFrame(const std::uint32_t* rgba, int width, int height) {
    ring_show_frame(rgba, width, height);
}

PictureRoom pictureRoom() {
    // Three separate calls into the page, made in this order; none of them yields, so no browser
    // event can change the room in between.
    return {ring_room_width(), ring_room_height(), ring_room_whole_pixels() != 0};
}

void showPicture(const std::uint32_t* rgba, int width, int height) {
    ring_show_picture(rgba, width, height);
}

int nextTypedKey() {
    return ring_next_typed_key();
}

bool keyWaiting() {
    return ring_key_waiting() != 0;
}

void waitForKey(int milliseconds) {
    // Page events run before this returns, and a button's exported function such as
    // ring_record_start may be among them, so callers must not assume that shared state is
    // unchanged.
    ring_wait_for_key(milliseconds);
}

void yieldToBrowser() {
    ring_yield();
}

double now() {
    return ring_now();
}

void showMessage(const std::string& text) {
    ring_show_message(text.c_str());
}

void screenTextWritten(const std::string& text) {
    ring_screen_text(text.c_str());
}

void pictureCaption(const std::string& caption) {
    ring_picture_caption(caption.c_str());
}

void numberEntry(bool reading) {
    ring_number_entry(reading ? 1 : 0);
}

void runningByItself(bool running) {
    ring_running_by_itself(running ? 1 : 0);
}

void scriptPlayed() {
    ring_script_played();
}

void programEnded(int exitStatus) {
    ring_program_ended(exitStatus);
}

}  // namespace ringcore::page
