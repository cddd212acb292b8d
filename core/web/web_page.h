// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: the calls the browser's host makes into the
// page's script (core/web/pages/ring_page.js), which owns the canvases, the
// keyboard, the on-screen keys and the buttons.
#pragma once

#include <cstdint>
#include <string>

namespace ringcore::page {

// The exact screen (canvas#screen) takes the mode's size.
void resizeCanvas(int width, int height);
// RGBA pixels, width x height, on the exact screen.
void showFrame(const std::uint32_t* rgba, int width, int height);

// The room for the picture the user sees, in device pixels, and whether the
// user asked for whole-pixel blocks.
struct PictureRoom {
    int width = 0;
    int height = 0;
    bool wholePixels = false;
    bool operator==(const PictureRoom&) const = default;
};
PictureRoom pictureRoom();
// The scaled picture, width x height RGBA device pixels (#picture).
void showPicture(const std::uint32_t* rgba, int width, int height);

// The next key typed or tapped: -1 for none, else its page number
// (page_keys.h).
int nextTypedKey();
// Whether a key is waiting, without taking it.
bool keyWaiting();
// Back to the browser until a key is typed, the picture's room changes, or
// `milliseconds` have passed (never when negative). While the page is
// hidden it waits until it is shown.
void waitForKey(int milliseconds);
// Back to the browser for as short as it lets the page draw and take events
// (while the page is hidden: until it is shown).
void yieldToBrowser();
// Milliseconds from some fixed start, with a fraction.
double now();

// A message over the picture (a malformed parameter, the program's text mode).
void showMessage(const std::string& text);
// Rows of text the program has just written on its screen, for a screen reader.
void screenTextWritten(const std::string& text);
// What the picture shows, in words.
void pictureCaption(const std::string& caption);
// The zoom entry reads a number, or is done.
void numberEntry(bool reading);
// The program goes on by itself (the page keeps the screen awake), or no longer.
void runningByItself(bool running);
// The key script of the link has been played.
void scriptPlayed();
// The program has ended with its exit status.
void programEnded(int exitStatus);

}  // namespace ringcore::page
