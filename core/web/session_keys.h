// SPDX-License-Identifier: GPL-2.0-or-later
// The keys a live session has taken, as a key script that replays it: every
// key in the order typed, with {wait:N} for the closing waits that ran out
// without a key before it (and after the last one).
#pragma once

#include <cstdint>
#include <string>

#include "display.h"

namespace ringcore {

class SessionKeys {
public:
    // On every poll, before its keys are taken.
    void activity(Activity activity);
    void keyTaken(KeyCode key);
    [[nodiscard]] std::string script() const;

private:
    [[nodiscard]] std::string pendingWaits() const;

    std::string text_;
    Activity last_ = Activity::Idle;
    bool keyInWait_ = false;
    std::int32_t waits_ = 0;  // ran out since the last key
};

}  // namespace ringcore
