// SPDX-License-Identifier: GPL-2.0-or-later
// What every host does with the key script and the clock. The script plays
// first, with ScriptPlayer's delivery rule; then, or as soon as the user
// types a key, typed keys take over, in the hosts that have them. The
// clock's first reading is the script's (the time of day without one); from
// there it runs in real time, or, while the script plays, virtually: it
// moves on a hundredth at each reading of a closing wait and stands still
// otherwise, so that a run shows the same pictures however fast it goes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "display.h"
#include "key_script.h"
#include "script_player.h"

namespace ringcore {

class ScriptedInput {
public:
    // A reading of a steady clock.
    using Time = std::chrono::microseconds;

    enum class ScriptClock {
        Virtual,  // while the script plays; in real time from its end
        Real,     // in real time from the first reading
    };
    enum class AfterScript {
        TypedKeys,  // typed keys take over
        End,        // the run ends, and the clock stays as it was
    };

    ScriptedInput(std::vector<ScriptStep> script, std::optional<std::int32_t> startClock, ScriptClock scriptClock,
                  AfterScript afterScript);

    // Called on every poll at `now`: pushes the script's next key into
    // `keys` when one is due and hands its shots to `takeShot`; `keyTyped`
    // (a key the user typed since the last poll) ends the playback first.
    // Returns whether the script still plays.
    bool pump(Activity activity, KeyQueue& keys, bool keyTyped, Time now, const ScriptPlayer::ShotTaker& takeShot);
    [[nodiscard]] bool playing() const { return playing_; }

    // The clock at `now`, in hundredths of the day.
    std::int32_t clockHundredths(Activity activity, Time now);

    // The hundredths the closing waits lasted on the virtual clock.
    [[nodiscard]] std::int64_t playedHundredths() const { return playedHundredths_; }
    // The hundredths since the clock began to run in real time; 0 before.
    [[nodiscard]] std::int64_t liveHundredths(Time now) const;

private:
    [[nodiscard]] bool clockVirtual() const { return scriptClock_ == ScriptClock::Virtual && !live_; }

    ScriptPlayer player_;
    std::optional<std::int32_t> clock_;  // the virtual clock, or the real one's first reading
    ScriptClock scriptClock_;
    AfterScript afterScript_;
    bool playing_ = true;
    bool live_ = false;                       // typed keys have taken over
    Activity lastActivity_ = Activity::Idle;  // at the last poll
    std::int64_t playedHundredths_ = 0;
    std::optional<Time> realStart_;  // when the clock began to run in real time
};

}  // namespace ringcore
