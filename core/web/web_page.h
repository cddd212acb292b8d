// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: the calls the browser's host makes into the
// page's script (core/web/pages/ring_page.js), which owns the canvas, the
// keyboard and the buttons.
#pragma once

#include <cstdint>
#include <string>

namespace ringcore::page {

// The canvas takes the mode's size.
void resizeCanvas(int width, int height);
// RGBA pixels, width x height, shown on the canvas.
void showFrame(const std::uint32_t* rgba, int width, int height);
// The next key typed on the canvas: -1 for none, a character code, or 256
// plus the scan code of an extended key.
int nextTypedKey();
// Back to the browser until a key is typed, or `milliseconds` have passed
// (never when negative).
void waitForKey(int milliseconds);
// Back to the browser for as short as it lets the page draw and take events.
void yieldToBrowser();
// Milliseconds from some fixed start, with a fraction.
double now();
// The time of day in hundredths of a second.
std::int32_t localClockHundredths();
// A message over the canvas (a malformed parameter, the program's text mode).
void showMessage(const std::string& text);
// The key script of the link has been played.
void scriptPlayed();
// The program has ended with its exit status.
void programEnded(int exitStatus);
// Leaves the program suspended for good: nothing of it runs any more.
[[noreturn]] void suspendForever();

}  // namespace ringcore::page
