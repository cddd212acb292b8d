// SPDX-License-Identifier: GPL-2.0-or-later
#include "session_keys.h"

#include "key_script.h"

namespace ringcore {

void SessionKeys::activity(Activity activity) {
    // Leaving a closing wait in which no key was taken means that it ran out.
    if (last_ == Activity::ClosingWait && activity != Activity::ClosingWait && !keyInWait_) {
        ++waits_;
    }
    if (activity == Activity::ClosingWait && last_ != Activity::ClosingWait) {
        // A new wait starts without a key; keyTaken sets the mark again.
        keyInWait_ = false;
    }
    last_ = activity;
}

void SessionKeys::keyTaken(KeyCode key) {
    // Waits that ran out come before the key that followed them: two of them and then h give
    // "{wait:2}h".
    text_ += pendingWaits() + keyScriptText(key);
    waits_ = 0;
    keyInWait_ = last_ == Activity::ClosingWait;
}

std::string SessionKeys::script() const {
    return text_ + pendingWaits();
}

std::string SessionKeys::pendingWaits() const {
    return waits_ > 0 ? "{wait:" + std::to_string(waits_) + "}" : std::string();
}

}  // namespace ringcore
