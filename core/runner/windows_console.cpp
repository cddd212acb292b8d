// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows_console.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "program_end.h"

namespace ringcore {
namespace {

// Set once the recordings are complete; a manual-reset event, made before
// the handler is installed.
HANDLE finished = nullptr;

// Windows gives a handler of the console closing 5 s before it ends the process.
constexpr DWORD longestWait = 4500;

// The console's own code page, given back when the program ends.
UINT consolePage = 0;

void restoreConsolePage() {
    SetConsoleOutputCP(consolePage);
}

bool handedOver(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    requestEnd();
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        WaitForSingleObject(finished, longestWait);
    }
    return TRUE;
}

}  // namespace

void useParentConsole() {
    const bool output = handedOver(STD_OUTPUT_HANDLE);
    const bool error = handedOver(STD_ERROR_HANDLE);
    // Attached, the program also receives the console's Ctrl+Break and closing.
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
        return;
    }
    // The messages are UTF-8, as the names in them are; the console shows
    // its output in its own code page until told otherwise.
    consolePage = GetConsoleOutputCP();
    if (consolePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != 0) {
        std::atexit(restoreConsolePage);
    }
    if (!output) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!error) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

void endNormallyOnConsoleEvents() {
    finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void recordingsFinished() {
    if (finished != nullptr) {
        SetEvent(finished);
    }
}

}  // namespace ringcore
