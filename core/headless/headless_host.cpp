// SPDX-License-Identifier: GPL-2.0-or-later
#include "headless_host.h"

#include <ostream>
#include <utility>

#include "printable_text.h"
#include "screenshot.h"

namespace ringcore {

namespace {
constexpr std::int64_t framePeriod = 4;  // hundredths: 25 frames a second of paced drawing
}  // namespace

HeadlessHost::HeadlessHost(AdapterClass adapter, std::vector<ScriptStep> script, std::int32_t clockHundredths,
                           std::ostream& textOut, std::ostream& errorOut)
    : adapter_(adapter), script_(std::move(script)), clock_(clockHundredths), textOut_(textOut), errorOut_(errorOut) {}

bool HeadlessHost::canShow(DisplayMode mode) {
    return adapterCanShow(adapter_, mode);
}

void HeadlessHost::modeChanged(const Screen& /*screen*/) {}

void HeadlessHost::paletteChanged(const Screen& /*screen*/) {}

// Keys arrive only once the picture is finished: in the closing wait, while
// the program polls idly, or while it reads a number.
bool HeadlessHost::pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) {
    const bool waitBegins = activity == Activity::ClosingWait && lastActivity_ != Activity::ClosingWait;
    lastActivity_ = activity;
    if (activity == Activity::Drawing) {
        if (recorder_ != nullptr && pace_ > 0) {
            ticks_ += 100;  // one column pair
            if (ticks_ >= nextFrameTicks_) {
                recorder_->offer(screen, recordingHundredths());
                const std::int64_t frameTicks = framePeriod * ticksPerHundredth_;
                nextFrameTicks_ = (ticks_ / frameTicks + 1) * frameTicks;
            }
        }
        return true;
    }
    if (recorder_ != nullptr && screenChanged) {
        recorder_->offer(screen, recordingHundredths());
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
            takeShot(screen, step.path);
            ++next_;
            break;
        case ScriptStep::Kind::Wait:
            if (activity == Activity::ClosingWait && step.waits > 0) {
                silentWait_ = true;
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
    return false;  // the script is exhausted: as if the window were closed
}

std::int32_t HeadlessHost::clockHundredths(Activity activity) {
    if (activity == Activity::ClosingWait) {
        clock_ = (clock_ + 1) % hundredthsPerDay;
        // The wait's first reading is its start: a wait lasts 100 hundredths on the recording.
        if (lastActivity_ == Activity::ClosingWait) {
            ticks_ += ticksPerHundredth_;
        }
    }
    return clock_;
}

void HeadlessHost::writeTextMode(std::string_view text) {
    textOut_ << text << std::flush;
}

void HeadlessHost::restoreTextMode() {}

void HeadlessHost::takeShot(const Screen& screen, const std::string& path) {
    std::string error;
    if (!saveScreenshot(screen, path, error, shotAspect_)) {
        shotFailed_ = true;
        errorOut_ << "cannot write screenshot " << printableText(path) << ": " << error << '\n';
    }
}

}  // namespace ringcore
