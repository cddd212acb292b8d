// SPDX-License-Identifier: GPL-2.0-or-later
#include "start_mode_host.h"

namespace ringcore {

// Both programs start in 320x200 and switch to 640x480 on "v".
StartModeHost::StartModeHost(Host& inner, std::optional<DisplayMode> startMode)
    : inner_(inner),
      startKey_(startMode == DisplayMode::Mode640x480x16 ? std::optional(KeyCode::character('v')) : std::nullopt) {}

bool StartModeHost::pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) {
    if (startKey_) {
        keys.push(*startKey_);
        startKey_.reset();
    }
    return inner_.pump(screen, screenChanged, activity, keys);
}

}  // namespace ringcore
