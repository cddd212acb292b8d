// SPDX-License-Identifier: GPL-2.0-or-later
// A host for tests: a chosen adapter class, a clock that moves on by one
// hundredth per reading, and keys pushed by the test at chosen polls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display.h"
#include "platform_options.h"

namespace ringtest {

class TestHost final : public ringcore::Host {
public:
    ringcore::AdapterClass adapter = ringcore::AdapterClass::Vga;
    std::int32_t clock = ringcore::clockReading(12, 0, 0, 0);
    // Called on every poll with the poll's index (from 0) and activity.
    std::function<void(int poll, ringcore::Activity, ringcore::KeyQueue&)> onPoll;
    bool open = true;
    // A wait that never ends closes the display (endProgram) instead of
    // hanging the test: no picture of the tests needs this many readings.
    int clockReadingLimit = 1'000'000;
    int polls = 0;
    int clockReadings = 0;
    std::vector<ringcore::Activity> pollActivities;
    bool recordActivities = true;  // into pollActivities
    std::string textMode;
    bool runsByItself = false;  // what the program last told the host

    bool canShow(ringcore::DisplayMode mode) override { return ringcore::adapterCanShow(adapter, mode); }
    void modeChanged(const ringcore::Screen&) override {}
    void paletteChanged(const ringcore::Screen&) override {}
    bool pump(const ringcore::Screen&, bool, ringcore::Activity activity, ringcore::KeyQueue& keys) override {
        if (recordActivities) {
            pollActivities.push_back(activity);
        }
        if (onPoll) {
            onPoll(polls, activity, keys);
        }
        ++polls;
        return open && clockReadings < clockReadingLimit;
    }
    std::int32_t clockHundredths(ringcore::Activity) override {
        ++clockReadings;
        clock = (clock + 1) % ringcore::hundredthsPerDay;
        return clock;
    }
    void writeTextMode(std::string_view text) override { textMode += text; }
    void restoreTextMode() override {}
    void runningByItself(bool running) override { runsByItself = running; }
};

// The pixels of a text cell as drawn with `colour` on background 0.
bool cellShows(const ringcore::Screen& screen, int row, int column, unsigned char code, std::uint8_t colour);

// Whether `text` stands at (row, column) in `colour`, cell by cell.
bool textShows(const ringcore::Screen& screen, int row, int column, std::string_view text, std::uint8_t colour);

// The colour index at screen pixel (x, y).
std::uint8_t pixelAt(const ringcore::Screen& screen, int x, int y);

}  // namespace ringtest
