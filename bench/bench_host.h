// SPDX-License-Identifier: GPL-2.0-or-later
// What the benchmarks share: a host that costs nothing and ends every closing
// wait at its first poll, the screens of the two programs' pictures, and the
// digest that tells pictures apart.
#pragma once

#include <cstdint>
#include <vector>

#include "display.h"

namespace ringbench {

class BenchHost final : public ringcore::Host {
public:
    bool canShow(ringcore::DisplayMode) override { return true; }
    void modeChanged(const ringcore::Screen&) override {}
    void paletteChanged(const ringcore::Screen&) override {}
    bool pump(const ringcore::Screen&, bool, ringcore::Activity activity, ringcore::KeyQueue& keys) override {
        if (activity == ringcore::Activity::ClosingWait) {
            keys.push(ringcore::KeyCode::character(' '));
        }
        return true;
    }
    std::int32_t clockHundredths(ringcore::Activity) override { return 0; }
    void writeTextMode(std::string_view) override {}
    void restoreTextMode() override {}
};

// ringview's square of 2 x halfSize pixels in its viewport, or (drift)
// ringdrift's whole screen.
inline void preparePicture(ringcore::DisplayServices& display, bool mcga, std::int32_t halfSize, bool drift) {
    display.setMode(mcga ? ringcore::DisplayMode::Mode320x200x256 : ringcore::DisplayMode::Mode640x480x16);
    if (!drift) {
        const auto last = static_cast<std::int16_t>(2 * halfSize - 1);
        display.setViewport(0, 0, last, last);
    }
}

// FNV-1a over the pixels.
inline std::uint64_t digestOf(const std::vector<std::uint8_t>& pixels) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const std::uint8_t p : pixels) {
        h = (h ^ p) * 1099511628211ULL;
    }
    return h;
}

}  // namespace ringbench
