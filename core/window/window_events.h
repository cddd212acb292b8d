// SPDX-License-Identifier: GPL-2.0-or-later
// Sleeping on the window's event queue while idle, woken at once by input.
//
// SDL_WaitEventTimeout is not used for this on X11: while it waits, SDL 2
// answers each event it queues by sending a wake-up message to the window
// over a second X connection. When that event is the key or close request
// that ends the program, the window is destroyed on the first connection
// before the X server has necessarily handled the message on the second; the
// server then reports BadWindow, and Xlib's default handler ends the process
// with status 1 when SDL closes that connection. Waiting on the X connection
// ourselves sends no such message.
#pragma once

struct SDL_Window;

namespace ringcore {

class EventWait {
public:
    // Finds the window's X connection; other video drivers fall back to SDL's wait.
    void attach(SDL_Window* window);
    void detach() { fd_ = -1; }
    // Returns once an event is queued, input arrives, or `timeoutMs` have passed.
    void wait(int timeoutMs) const;

private:
    int fd_ = -1;
};

}  // namespace ringcore
