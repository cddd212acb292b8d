// SPDX-License-Identifier: GPL-2.0-or-later
#include "renderer.h"

#include <algorithm>
#include <cmath>

#include "inlining.h"
#include "renderer_integer.h"
#include "renderer_real.h"
#include "rounding.h"

namespace ringcore {

std::int16_t labelRow(float unit, std::int16_t labelRows) {
    std::int32_t row = 1;
    roundToInt32(ExtendedReal(unit) * ExtendedReal(labelRows) + ExtendedReal(1), row);  // unit < 1: always fits
    return static_cast<std::int16_t>(row);
}

namespace {

enum class Program : std::uint8_t { Explorer, Drift };

class PictureRun {
public:
    PictureRun(DisplayServices& display, PatternSettings& settings, Program program)
        : display_(display), s_(settings), program_(program) {}

    // The column pairs of a picture, from the centre out: returns the key
    // that stopped them, or empty when all were drawn (or the picture was cut
    // short). ringdrift starts again here after a column-term overflow.
    KeyCode drawColumns(const PrecisionLimits& limits) {
        for (;;) {
            display_.moveTextCursor(1, 1);
            restart_ = false;
            const KeyCode key = pictureComputation(s_, limits) == Computation::Integer ? drawInteger() : drawReal();
            if (!restart_) {
                return key;
            }
        }
    }

private:
    // colourOf(y) for rows 0 .. rows - 1 at the four mirrored pixels of
    // (x, y), row by row, column first. A function of its own that never
    // reaches the poll, so that in the browser build Asyncify, which
    // instruments every function that can reach it, leaves the pixels' loop
    // as it was compiled.
    template <typename ColourOf>
    RINGCORE_NEVER_INLINE void plotColumnPair(std::int32_t x, std::size_t rows, ColourOf colourOf) {
        display_.plotMirrored(static_cast<std::int16_t>(s_.halfSize + x),
                              static_cast<std::int16_t>(s_.halfSize - 1 - x), static_cast<std::int16_t>(s_.halfHeight),
                              static_cast<std::int16_t>(s_.halfHeight - 1), rows, colourOf);
    }

    // The rows from `first` to the last of column pair x in one colour.
    void plotColumnPairRest(std::int32_t x, std::size_t first, std::int16_t colour) {
        const auto offset = static_cast<std::int32_t>(first);
        display_.plotMirrored(
            static_cast<std::int16_t>(s_.halfSize + x), static_cast<std::int16_t>(s_.halfSize - 1 - x),
            static_cast<std::int16_t>(s_.halfHeight + offset), static_cast<std::int16_t>(s_.halfHeight - 1 - offset),
            static_cast<std::size_t>(s_.halfHeight) - first, [colour](std::size_t) { return colour; });
    }

    KeyCode drawInteger() {
        const IntegerColours picture(s_);
        KeyCode key;
        picture.withColumns([&](auto column) {
            for (std::int32_t x = 0; x < s_.halfSize; ++x) {
                plotColumnPair(x, picture.rows(), column(x));
                key = display_.pollKey();
                if (!key.isEmpty()) {
                    return;
                }
            }
        });
        return key;
    }

    KeyCode drawReal() {
        const RealColours picture(s_);
        KeyCode key;
        picture.withColumns([&](auto column) {
            for (std::int32_t x = 0; x < s_.halfSize; ++x) {
                std::int32_t columnTerm = 0;
                if (!picture.columnTerm(x, columnTerm)) {
                    if (program_ == Program::Drift) {
                        s_.zoom = 10;
                        restart_ = true;
                        return;
                    }
                    // The outer columns are cut off; the poll and the wait follow.
                    key = display_.pollKey();
                    return;
                }
                const auto colourOf = column(columnTerm);
                const std::size_t rows = picture.fittingRows(columnTerm);
                // ringview: the rest of this column pair stays undrawn.
                plotColumnPair(x, rows, colourOf);
                if (program_ == Program::Drift && rows < picture.rows()) {
                    // The rows that overflow repeat the colour of the last one that fitted.
                    s_.zoom = 10;
                    plotColumnPairRest(x, rows, colourOf(rows - 1));
                }
                key = display_.pollKey();
                if (!key.isEmpty()) {
                    return;
                }
            }
        });
        return key;
    }

    DisplayServices& display_;
    PatternSettings& s_;
    Program program_;
    bool restart_ = false;
};

// The closing wait: up to one second for a key. The elapsed time is measured across
// the clock's fall-back to 0 at midnight, so the wait always ends.
KeyCode closingWait(DisplayServices& display) {
    display.setActivity(Activity::ClosingWait);
    const float start = display.clockSeconds();
    for (;;) {
        const KeyCode key = display.pollKey();
        if (!key.isEmpty()) {
            return key;
        }
        float elapsed = display.clockSeconds() - start;
        if (elapsed < 0.0F) {
            elapsed += static_cast<float>(secondsPerDay);
        }
        if (elapsed >= 1.0F) {
            return {};
        }
    }
}

class ActivityScope {
public:
    explicit ActivityScope(DisplayServices& display) : display_(display) { display_.setActivity(Activity::Drawing); }
    ~ActivityScope() { display_.setActivity(Activity::Idle); }
    ActivityScope(const ActivityScope&) = delete;
    ActivityScope& operator=(const ActivityScope&) = delete;

private:
    DisplayServices& display_;
};

}  // namespace

Computation pictureComputation(const PatternSettings& settings, const PrecisionLimits& limits) {
    if (settings.zoom <= limits.forSettings(settings)) {
        return Computation::Integer;
    }
    return RealColours(settings).wide() ? Computation::WideReal : Computation::NarrowReal;
}

std::string pictureCaption(const PatternSettings& settings) {
    return std::string("the ") + (settings.isSum != 0 ? "sum" : "difference") + " of " +
           (settings.isCubed != 0 ? "cubes" : "squares") + " at zoom " + std::to_string(settings.zoom);
}

KeyCode renderExplorerPicture(DisplayServices& display, const PatternSettings& settings,
                              const PrecisionLimits& limits) {
    const ActivityScope scope(display);
    display.setCaption(pictureCaption(settings));
    PatternSettings copy = settings;  // the explorer's renderer never changes the settings
    const KeyCode key = PictureRun(display, copy, Program::Explorer).drawColumns(limits);
    if (!key.isEmpty()) {
        return key;
    }
    return closingWait(display);
}

KeyCode renderDriftPicture(DisplayServices& display, PatternSettings& settings, const PrecisionLimits& limits,
                           std::int16_t labelRows) {
    const ActivityScope scope(display);
    display.setCaption(pictureCaption(settings));
    const KeyCode key = PictureRun(display, settings, Program::Drift).drawColumns(limits);
    if (!key.isEmpty()) {
        return key;
    }
    display.moveTextCursor(labelRow(display.randomUnit(), labelRows), 1);
    display.writeNumber(settings.zoom, true);
    return closingWait(display);
}

}  // namespace ringcore
