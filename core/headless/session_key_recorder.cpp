// SPDX-License-Identifier: GPL-2.0-or-later
#include "session_key_recorder.h"

#include "key_script.h"

namespace ringcore {
namespace {

constexpr std::int32_t noonHundredths = 12 * 60 * 60 * 100;

std::string waitText(std::int64_t waits) {
    return waits > 0 ? "{wait:" + std::to_string(waits) + "}" : std::string();
}

}  // namespace

std::string clockText(std::int32_t hundredths) {
    const auto twoDigits = [](std::int32_t n) {
        return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    };
    return twoDigits(hundredths / 360000) + ':' + twoDigits(hundredths / 6000 % 60) + ':' +
           twoDigits(hundredths / 100 % 60) + '.' + twoDigits(hundredths % 100);
}

void SessionKeyRecorder::clockRead(std::int32_t hundredths) {
    if (!start_) {
        start_ = hundredths;
    }
}

void SessionKeyRecorder::activityChanged(Activity from, Activity to) {
    if (to == Activity::ClosingWait) {
        keyInWait_ = false;
    } else if (from == Activity::ClosingWait && !keyInWait_) {
        ++waits_;
    }
}

void SessionKeyRecorder::keyTaken(KeyCode key) {
    if (leaveOut_ > 0) {
        --leaveOut_;
        return;
    }
    keys_ += waitText(waits_);
    waits_ = 0;
    lastKeyStart_ = keys_.size();
    keys_ += keyScriptText(key);
    keyInWait_ = true;
}

void SessionKeyRecorder::programEnded(bool displayClosed) {
    if (!displayClosed && waits_ == 0 && lastKeyStart_ != std::string::npos) {
        keys_.resize(lastKeyStart_);
    }
}

std::string SessionKeyRecorder::script() const {
    return keys_ + waitText(waits_);
}

std::string SessionKeyRecorder::fileText() const {
    return "--clock=" + clockText(start_.value_or(noonHundredths)) + "\n" + script() + "\n";
}

}  // namespace ringcore
