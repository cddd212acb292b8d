// SPDX-License-Identifier: GPL-2.0-or-later
// The names that Windows keeps for its devices in every folder: a file named
// aux.gif is the serial port, and writing to it waits on the port or fails
// with a misleading reason.
#pragma once

#include <string_view>

namespace ringcore {

// Whether the last name of `path` (folders end at / or \, a drive at :) is
// a device name of Windows: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9,
// in any case, with any extension and trailing spaces.
bool isWindowsDeviceName(std::string_view path);

}  // namespace ringcore
