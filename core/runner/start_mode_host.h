// SPDX-License-Identifier: GPL-2.0-or-later
// The start mode (--mode): a host between the program and the real one that
// queues the mode's key before any other, so that the program switches as if
// the user had pressed it first. The key is taken at the first look at the
// keyboard, after the first column pair, before anything has been shown.
#pragma once

#include <optional>

#include "display.h"

namespace ringcore {

class StartModeHost final : public Host {
public:
    StartModeHost(Host& inner, std::optional<DisplayMode> startMode);

    // Whether the program's first key is the start mode's (none is needed
    // for the mode the programs start in).
    [[nodiscard]] bool givesAKey() const { return startKey_.has_value(); }

    bool canShow(DisplayMode mode) override { return inner_.canShow(mode); }
    void modeChanged(const Screen& screen) override { inner_.modeChanged(screen); }
    void paletteChanged(const Screen& screen) override { inner_.paletteChanged(screen); }
    bool pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) override;
    std::int32_t clockHundredths(Activity activity) override { return inner_.clockHundredths(activity); }
    void writeTextMode(std::string_view text) override { inner_.writeTextMode(text); }
    void restoreTextMode() override { inner_.restoreTextMode(); }
    void runningByItself(bool running) override { inner_.runningByItself(running); }

private:
    Host& inner_;
    std::optional<KeyCode> startKey_;
};

}  // namespace ringcore
