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
    : adapter_(adapter),
      input_(std::move(script), clockHundredths, ScriptedInput::ScriptClock::Virtual, ScriptedInput::AfterScript::End),
      textOut_(textOut),
      errorOut_(errorOut) {}

bool HeadlessHost::canShow(DisplayMode mode) {
    return adapterCanShow(adapter_, mode);
}

void HeadlessHost::modeChanged(const Screen& /*screen*/) {}

void HeadlessHost::paletteChanged(const Screen& /*screen*/) {}

// The recorder is offered the picture first, then a failed recording may end the run, and only
// then does the script get its turn, so a frame shows the screen as it stood before this poll's
// key.
bool HeadlessHost::pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) {
    if (activity == Activity::Drawing) {
        if (recorder_ != nullptr && pace_ > 0) {
            pairTicks_ += 100;  // one column pair
            if (ticks() >= nextFrameTicks_) {
                recorder_->offer(screen, recordingHundredths());
                const std::int64_t frameTicks = framePeriod * ticksPerHundredth_;
                // The next frame falls on the first multiple of the frame length after now, so
                // frames missed during a long step are skipped, not caught up. At pace 50 a frame
                // is 4 * 50 = 200 ticks and a pair 100: at 200 ticks the next is due at 400, two
                // pairs on.
                nextFrameTicks_ = (ticks() / frameTicks + 1) * frameTicks;
            }
        }
    } else if (recorder_ != nullptr && screenChanged) {
        recorder_->offer(screen, recordingHundredths());
    }
    if (endWhenRecordingFails_ && recorder_ != nullptr && !recorder_->error().empty()) {
        return false;
    }
    // An exhausted script ends the program, as if the window were closed.
    return input_.pump(activity, keys, false, {}, [&](const std::string& path) { takeShot(screen, path); });
}

std::int32_t HeadlessHost::clockHundredths(Activity activity) {
    // The empty time is never read: with ScriptClock::Virtual and AfterScript::End the clock stays
    // virtual to the end.
    return input_.clockHundredths(activity, {});
}

void HeadlessHost::writeTextMode(std::string_view text) {
    textOut_ << text << std::flush;
}

void HeadlessHost::restoreTextMode() {}

void HeadlessHost::takeShot(const Screen& screen, const std::string& path) {
    std::string error;
    if (!saveScreenshot(screen, path, error, shotAspect_)) {
        // A failed shot does not stop the run; the flag is never cleared, so one failure marks the
        // whole run.
        shotFailed_ = true;
        errorOut_ << "cannot write screenshot " << printableText(path) << ": " << error << '\n';
    }
}

}  // namespace ringcore
