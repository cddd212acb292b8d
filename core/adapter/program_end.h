// SPDX-License-Identifier: GPL-2.0-or-later
// How a program ends: endProgram never returns to the program's loops.
//
// endProgram throws ProgramEnd, and runWithDisplay, the only place that calls
// a program's main routine, catches it and returns its exit status. The
// programs keep no resources of their own beyond their state record, so the
// unwinding has nothing to release but that; the tests run whole programs
// in-process and get control back the same way.
//
// The browser build has no exceptions: its host's programEnding shows the end
// on the page and leaves the program suspended for good (Asyncify), so the
// throw is never reached; nothing runs after it, and the page starts a new
// run by loading itself again. emscripten's native WebAssembly exceptions
// break its Asyncify pass, and its JavaScript-based ones (-fexceptions) send
// every call that might throw through JavaScript: a quarter of the time of a
// picture, since every poll of the keyboard is such a call.
#pragma once

namespace ringcore {

class DisplayServices;

struct ProgramEnd {
    int exitStatus;
};

// A program's main routine: runExplorer or runDrift.
using ProgramMain = void (*)(DisplayServices& display);

// Runs `programMain` on `display` until it calls endProgram; returns the exit
// status it gave.
int runWithDisplay(DisplayServices& display, ProgramMain programMain);

// A request from outside (a signal handler may make it) to end as if the
// display were closed: the next pollKey ends the program normally, so that
// what is being recorded gets finished.
void requestEnd() noexcept;
bool endRequested() noexcept;

}  // namespace ringcore
