// SPDX-License-Identifier: GPL-2.0-or-later
// The delivery rule of a key script, shared by the headless host and the
// browser's: keys arrive only once the picture is finished (in the closing
// wait, while the program polls idly, or while it reads a number), one key
// a poll; a wait lets closing waits run out without a key.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display.h"
#include "key_script.h"

namespace ringcore {

class ScriptPlayer {
public:
    using ShotTaker = std::function<void(const std::string& path)>;

    explicit ScriptPlayer(std::vector<ScriptStep> script);

    // Called on every poll with the program's activity: pushes the script's
    // next key into `keys` when one is due, hands shots to `takeShot`.
    // Returns false once the script is exhausted.
    bool pump(Activity activity, KeyQueue& keys, const ShotTaker& takeShot);

private:
    std::vector<ScriptStep> script_;
    std::size_t next_ = 0;
    Activity lastActivity_ = Activity::Idle;
    bool silentWait_ = false;  // the closing wait in progress runs out without a key
};

}  // namespace ringcore
