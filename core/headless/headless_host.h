// SPDX-License-Identifier: GPL-2.0-or-later
// The headless realisation: an in-memory screen, a virtual clock that moves on
// only while the program waits, and keystrokes from a key script.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "adapter_class.h"
#include "display.h"
#include "gif_recorder.h"
#include "key_script.h"
#include "scripted_input.h"

namespace ringcore {

class HeadlessHost final : public Host {
public:
    HeadlessHost(AdapterClass adapter, std::vector<ScriptStep> script, std::int32_t clockHundredths,
                 std::ostream& textOut, std::ostream& errorOut);

    // Shots at the 4:3 shape, in whole-pixel blocks.
    void setShotAspect(bool atAspect) { shotAspect_ = atAspect; }

    // Records the screen into `recorder`: every finished picture and every
    // change the script makes, and with `pace` > 0 the build-up of each
    // picture at `pace` column pairs per second, a frame every 1/25 s.
    void record(GifRecorder* recorder, std::int32_t pace) {
        recorder_ = recorder;
        ticksPerHundredth_ = pace > 0 ? pace : 1;
        pace_ = pace;
    }
    // Whether the run ends once the recording has failed (when nothing else is written).
    void endWhenRecordingFails(bool end) { endWhenRecordingFails_ = end; }
    // The recording's clock: the virtual clock's waits plus the paced drawing.
    [[nodiscard]] std::int64_t recordingHundredths() const { return ticks() / ticksPerHundredth_; }

    bool canShow(DisplayMode mode) override;
    void modeChanged(const Screen& screen) override;
    void paletteChanged(const Screen& screen) override;
    bool pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) override;
    std::int32_t clockHundredths(Activity activity) override;
    void writeTextMode(std::string_view text) override;
    void restoreTextMode() override;

    // Whether a shot of the script could not be written.
    [[nodiscard]] bool shotFailed() const { return shotFailed_; }

private:
    void takeShot(const Screen& screen, const std::string& path);
    // The recording's clock in ticks: a hundredth of a second is
    // ticksPerHundredth_ ticks, a paced column pair 100.
    [[nodiscard]] std::int64_t ticks() const { return pairTicks_ + input_.playedHundredths() * ticksPerHundredth_; }

    AdapterClass adapter_;
    ScriptedInput input_;
    std::ostream& textOut_;
    std::ostream& errorOut_;
    bool shotAspect_ = false;
    GifRecorder* recorder_ = nullptr;
    std::int64_t pairTicks_ = 0;  // of the paced column pairs
    std::int64_t ticksPerHundredth_ = 1;
    std::int32_t pace_ = 0;
    std::int64_t nextFrameTicks_ = 0;
    bool shotFailed_ = false;
    bool endWhenRecordingFails_ = false;
};

}  // namespace ringcore
