// SPDX-License-Identifier: GPL-2.0-or-later
// The console of a Windows program built for the GUI subsystem, which
// Windows starts without one: from Explorer no console window opens, and
// from a console (cmd, PowerShell) the help, the version and the messages
// still appear there, or in the files they are redirected to.
#pragma once

namespace ringcore {

// Attaches the program to its parent's console, if it has one, shows UTF-8
// there until the program ends, and writes standard output and error there
// where Windows handed the program no file or pipe for them.
void useParentConsole();

// From now on, Ctrl+C, Ctrl+Break, a closed console, a log-off and a
// shut-down end the program as a closed window does. Windows ends the
// process when its handler of the last three returns, so the handler waits
// (a few seconds at most) until recordingsFinished is called.
void endNormallyOnConsoleEvents();
void recordingsFinished();

}  // namespace ringcore
