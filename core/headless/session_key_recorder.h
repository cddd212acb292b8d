// SPDX-License-Identifier: GPL-2.0-or-later
// Records a session as a key script that a headless run replays: every key
// the program takes, and between them the closing waits that ran out without
// a key, as {wait:N}. With the clock the session started at, the replay
//   --display=headless --clock=START --keys=SCRIPT
// draws the same pictures and ends on the same screen. (A picture that a key
// cut short is drawn whole in the replay, where keys arrive only between
// pictures.) The key that ended the program is left out: the replay ends
// there all the same, as its script runs out, and a {shot:PATH} added to
// the script then shows the end.
//
// The file holds the line "--clock=HH:MM:SS.hh", two comment lines that
// give the commands replaying it in a window and headless, and the script
// as its last line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display.h"

namespace ringcore {

class SessionKeyRecorder final : public SessionObserver {
public:
    void clockRead(std::int32_t hundredths) override;
    void activityChanged(Activity from, Activity to) override;
    void keyTaken(KeyCode key) override;
    void programEnded(bool displayClosed) override;

    // The first key taken is not the session's own but the start mode's
    // (--mode), which the replay gives the same way.
    void leaveOutFirstKey() { leaveOut_ = 1; }

    // The clock's first reading (the program's random seed), if any yet.
    [[nodiscard]] std::optional<std::int32_t> startClock() const { return start_; }
    // The script so far, waits that ran out at the end included.
    [[nodiscard]] std::string script() const;
    // The file's content: the --clock line (12:00:00.00 when the program
    // never read the clock), the replay commands of `program` with the
    // session's other `options` (e.g. "--mode=640x480") for the file at
    // `path`, and the script line.
    [[nodiscard]] std::string fileText(std::string_view program, std::string_view options, std::string_view path) const;

private:
    std::optional<std::int32_t> start_;
    std::string keys_;
    int leaveOut_ = 0;                              // keys still to leave out
    std::int64_t waits_ = 0;                        // waits run out since the last key
    bool keyInWait_ = false;                        // the closing wait in progress was ended by a key
    std::size_t lastKeyStart_ = std::string::npos;  // where the last key's text begins in keys_
};

// HH:MM:SS.hh
std::string clockText(std::int32_t hundredths);

}  // namespace ringcore
