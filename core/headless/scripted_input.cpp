// SPDX-License-Identifier: GPL-2.0-or-later
#include "scripted_input.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace ringcore {
namespace {

constexpr std::int64_t microsecondsPerHundredth = 10000;

// The local time of day, as the PC's clock reads it.
std::int32_t timeOfDay() {
    timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    tm local{};
    localtime_r(&real.tv_sec, &local);
    const int seconds = std::min(local.tm_sec, 59);  // a leap second must not reach 86400
    // The nanoseconds stay below 1000000000, so the division gives 0 to 99.
    return clockReading(local.tm_hour, local.tm_min, seconds, static_cast<std::int32_t>(real.tv_nsec / 10000000));
}

}  // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptStep> script, std::optional<std::int32_t> startClock,
                             ScriptClock scriptClock, AfterScript afterScript)
    : player_(std::move(script)), clock_(startClock), scriptClock_(scriptClock), afterScript_(afterScript) {}

bool ScriptedInput::pump(Activity activity, KeyQueue& keys, bool keyTyped, Time now,
                         const ScriptPlayer::ShotTaker& takeShot) {
    // Stored even once playback is over, before the early return, because clockHundredths compares
    // its own activity with that of the last poll.
    lastActivity_ = activity;
    if (!playing_) {
        return false;
    }
    // A typed key short-circuits the player, so the script pushes nothing at that poll, and
    // playing_ never becomes true again.
    playing_ = !keyTyped && player_.pump(activity, keys, takeShot);
    if (!playing_ && afterScript_ == AfterScript::TypedKeys) {
        live_ = true;
        if (scriptClock_ == ScriptClock::Virtual) {
            // Real time counts from the takeover, so the clock goes on from its last virtual value
            // without a jump. A Real clock keeps the start that its first reading set.
            realStart_ = now;
        }
    }
    return playing_;
}

std::int32_t ScriptedInput::clockHundredths(Activity activity, Time now) {
    if (!clock_) {
        clock_ = timeOfDay();
    }
    if (clockVirtual()) {
        if (activity == Activity::ClosingWait) {
            // Moves on even at a wait's first reading, which playedHundredths_ leaves out if no
            // poll has seen the wait yet.
            clock_ = (*clock_ + 1) % hundredthsPerDay;
            // The wait's first reading is its start: a wait lasts 100 hundredths.
            if (lastActivity_ == Activity::ClosingWait) {
                ++playedHundredths_;
            }
        }
        return *clock_;
    }
    if (!realStart_) {
        realStart_ = now;
    }
    // clock_ itself stays unchanged here, so rounding does not add up over readings: with a start
    // of 100, a reading 2500000 microseconds later gives 100 + 250 = 350.
    return static_cast<std::int32_t>((*clock_ + liveHundredths(now)) % hundredthsPerDay);
}

std::int64_t ScriptedInput::liveHundredths(Time now) const {
    return realStart_ ? (now - *realStart_).count() / microsecondsPerHundredth : 0;
}

}  // namespace ringcore
