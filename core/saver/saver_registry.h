// SPDX-License-Identifier: GPL-2.0-or-later
// The screen saver's settings, kept per user in the registry under
// HKEY_CURRENT_USER\Software\ringview\ringdrift.
#pragma once

#include "saver_command.h"

namespace ringcore {

// The saved settings; the defaults for those never saved.
SaverSettings loadSaverSettings();
// Returns whether they were saved.
bool saveSaverSettings(const SaverSettings& settings);

}  // namespace ringcore
