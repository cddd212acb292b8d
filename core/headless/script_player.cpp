// SPDX-License-Identifier: GPL-2.0-or-later
#include "script_player.h"

#include <utility>

namespace ringcore {

// Feeds a key script to a polling program: pump walks the steps from next_ until one pushes a key
// or claims a closing wait, and silentWait_ then keeps the remaining polls of that wait empty.
ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> script) : script_(std::move(script)) {}

bool ScriptPlayer::pump(Activity activity, KeyQueue& keys, const ShotTaker& takeShot) {
    const bool waitBegins = activity == Activity::ClosingWait && lastActivity_ != Activity::ClosingWait;
    lastActivity_ = activity;
    if (activity == Activity::Drawing) {
        return true;
    }
    if (activity != Activity::ClosingWait || waitBegins) {
        silentWait_ = false;
    }
    if (silentWait_) {
        return true;
    }
    while (next_ < script_.size()) {
        ScriptStep& step = script_[next_];
        switch (step.kind) {
        case ScriptStep::Kind::Shot:
            takeShot(step.path);
            ++next_;
            break;
        case ScriptStep::Kind::Wait:
            if (activity == Activity::ClosingWait && step.waits > 0) {
                silentWait_ = true;
                // Counted down in the step itself: {wait:2} goes to 1 in the first closing wait
                // and stays current, then to 0 in the second, and only then does the script move
                // on.
                if (--step.waits == 0) {
                    ++next_;
                }
                return true;
            }
            // With no picture to come, the remaining waits are skipped.
            ++next_;
            break;
        case ScriptStep::Kind::Key:
            keys.push(step.key);
            ++next_;
            return true;
        }
    }
    return false;
}

}  // namespace ringcore
