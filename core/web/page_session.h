// SPDX-License-Identifier: GPL-2.0-or-later
// What the page learns from the program's session: the keys for "Copy
// link", the text on the screen and the picture's caption for a screen
// reader, whether the zoom entry is reading a number (the page then
// offers its digits), and whether the program goes on by itself (the page
// keeps the screen awake).
#pragma once

#include <string>

#include "display.h"
#include "screen_text.h"
#include "session_key_recorder.h"

namespace ringcore {

class PageSession final : public SessionObserver {
public:
    void clockRead(std::int32_t hundredths) override { keys_.clockRead(hundredths); }
    void activityChanged(Activity from, Activity to) override { keys_.activityChanged(from, to); }
    void keyTaken(KeyCode key) override { keys_.keyTaken(key); }
    void programEnded(bool displayClosed) override { keys_.programEnded(displayClosed); }
    void characterDrawn(std::int16_t row, std::int16_t column, unsigned char code) override;
    void textScrolled(std::int16_t lastRow) override;
    void numberEntry(bool reading) override;
    void captionChanged(std::string_view caption) override;
    void runningByItself(bool running) override;

    // A new mode's empty text grid.
    void modeChanged(const ModeGeometry& geometry);
    // Hands what changed since the last call to the page.
    void tellPage();

    [[nodiscard]] const SessionKeyRecorder& keys() const { return keys_; }

private:
    SessionKeyRecorder keys_;
    ScreenText text_;
    std::string caption_;
    bool captionChanged_ = false;
};

}  // namespace ringcore
