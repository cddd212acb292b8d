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
#include "key_script.h"

namespace ringcore {

class HeadlessHost final : public Host {
public:
    HeadlessHost(AdapterClass adapter, std::vector<ScriptStep> script, std::int32_t clockHundredths,
                 std::ostream& textOut, std::ostream& errorOut);

    // Shots at the 4:3 shape, in whole-pixel blocks.
    void setShotAspect(bool atAspect) { shotAspect_ = atAspect; }

    bool canShow(DisplayMode mode) override;
    void modeChanged(const Screen& screen) override;
    void paletteChanged(const Screen& screen) override;
    bool pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) override;
    std::int32_t clockHundredths(Activity activity) override;
    void writeTextMode(std::string_view text) override;
    void restoreTextMode() override;

private:
    void takeShot(const Screen& screen, const std::string& path);

    AdapterClass adapter_;
    std::vector<ScriptStep> script_;
    std::size_t next_ = 0;
    std::int32_t clock_;
    std::ostream& textOut_;
    std::ostream& errorOut_;
    Activity lastActivity_ = Activity::Idle;
    bool silentWait_ = false;  // the closing wait in progress runs out without a key
    bool shotAspect_ = false;
};

}  // namespace ringcore
