// SPDX-License-Identifier: GPL-2.0-or-later
// How a program ends: endProgram never returns to the program's loops.
//
// endProgram throws ProgramEnd, and runWithDisplay, the only place that calls
// a program's main routine, catches it and returns its exit status. The
// programs keep no resources of their own beyond their state record, so the
// unwinding has nothing to release but that; the tests run whole programs
// in-process and get control back the same way. The browser build keeps the
// same mechanism: with Asyncify, emscripten's JavaScript-based exceptions
// (-fexceptions) survive the program's suspensions, which its native
// WebAssembly exceptions do not, and an exception is thrown once per run,
// so its cost there is only code size.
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
