// SPDX-License-Identifier: GPL-2.0-or-later
// The screen saver's settings dialog.
#pragma once

#include <cstdint>
#include <optional>

#include "saver_command.h"

namespace ringcore {

// Shows the dialog with `settings`, owned by `owner` (a window handle) when
// given; returns the settings chosen with OK, or nothing on Cancel.
std::optional<SaverSettings> askSaverSettings(const SaverSettings& settings, std::optional<std::uint32_t> owner);

}  // namespace ringcore
