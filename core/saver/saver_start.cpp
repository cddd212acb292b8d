// SPDX-License-Identifier: GPL-2.0-or-later
#include "saver_start.h"

#include <windows.h>

#include <cwctype>

#include "program_message.h"
#include "saver_dialog.h"
#include "saver_registry.h"

namespace ringcore {

// Checks the running executable's extension, and turns a saver's command line into a SaverStart.
// Saver and preview fill the options from the stored settings and leave the status empty; the
// other kinds set an exit status. A choice in the dialog reaches a later run only through the
// registry.
bool startedAsScreenSaver() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path cut short returns MAX_PATH, and its last four characters need not be the extension;
    // under four, the pointer below would precede the array.
    if (length < 4 || length >= MAX_PATH) {
        return false;
    }
    const wchar_t* extension = path + length - 4;
    return extension[0] == L'.' && std::towlower(extension[1]) == L's' && std::towlower(extension[2]) == L'c' &&
           std::towlower(extension[3]) == L'r';
}

SaverStart startScreenSaver(int argc, const char* const* argv, const std::string& programName) {
    const SaverCommand command = parseSaverCommand(argc, argv);
    SaverStart start;
    switch (command.kind) {
    case SaverCommand::Kind::Saver:
        start.options = saverOptions(loadSaverSettings());
        start.saverWindow = true;
        break;
    case SaverCommand::Kind::Preview:
        start.options = saverOptions(loadSaverSettings());
        start.options.push_back("--window-id=" + std::to_string(*command.window));
        break;
    case SaverCommand::Kind::Settings:
        if (const auto chosen = askSaverSettings(loadSaverSettings(), command.window)) {
            // Cancel also ends with 0; 1 means that the accepted settings were not fully saved.
            start.status = saveSaverSettings(*chosen) ? 0 : 1;
        } else {
            start.status = 0;
        }
        break;
    case SaverCommand::Kind::Password:
        start.status = 0;  // Windows itself asks for the password now
        break;
    case SaverCommand::Kind::Invalid:
        tellUser(programName, "expected a screen saver's /s, /p HWND, /c or /a");
        start.status = 2;
        break;
    }
    return start;
}

}  // namespace ringcore
