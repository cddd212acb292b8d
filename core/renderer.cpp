#include "renderer.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace ringcore {

bool roundToInt32(long double value, std::int32_t& out) {
    const long double rounded = std::nearbyintl(value);  // the default mode: to nearest, ties to even
    if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L)) {
        return false;
    }
    out = static_cast<std::int32_t>(rounded);
    return true;
}

std::int16_t labelRow(float unit, std::int16_t labelRows) {
    std::int32_t row = 1;
    roundToInt32(static_cast<long double>(unit) * labelRows + 1.0L, row);  // unit < 1: always fits
    return static_cast<std::int16_t>(row);
}

namespace {

enum class Program : std::uint8_t { Explorer, Drift };

// The largest halfHeight of either program (240 in 640x480).
constexpr std::size_t mostRows = 240;

// Multiplication modulo 2^32, as the integer computation defines it.
std::int32_t wrappingProduct(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

std::int32_t integerPower(std::int32_t v, bool cubed) {
    return cubed ? wrappingProduct(v, wrappingProduct(v, v)) : wrappingProduct(v, v);
}

// |a| by two's-complement negation: the most negative value stays as it is.
std::int32_t wrappingAbs(std::int32_t v) {
    return v < 0 ? static_cast<std::int32_t>(0U - static_cast<std::uint32_t>(v)) : v;
}

class PictureRun {
public:
    PictureRun(DisplayServices& display, PatternSettings& settings, Program program)
        : display_(display), s_(settings), program_(program) {}

    // Steps 2 to 5 of a picture: returns the key that stopped it, or empty
    // when every column pair was drawn (or the picture was cut short).
    KeyCode drawColumns(const PrecisionLimits& limits) {
        for (;;) {
            display_.moveTextCursor(1, 1);
            restart_ = false;
            const KeyCode key = s_.zoom <= limits.forSettings(s_) ? drawInteger() : drawReal();
            if (!restart_) {
                return key;
            }
        }
    }

private:
    // The four mirrored pixels of pattern point (x, y), column first.
    void plotFour(std::int32_t x, std::int32_t y, std::int16_t colour) {
        const auto right = static_cast<std::int16_t>(s_.halfSize + x);
        const auto left = static_cast<std::int16_t>(s_.halfSize - 1 - x);
        const auto lower = static_cast<std::int16_t>(s_.halfHeight + y);
        const auto upper = static_cast<std::int16_t>(s_.halfHeight - 1 - y);
        display_.plot(right, lower, colour);
        display_.plot(left, lower, colour);
        display_.plot(right, upper, colour);
        display_.plot(left, upper, colour);
    }

    KeyCode drawInteger() {
        const bool cubed = s_.isCubed != 0;
        const std::int32_t zoomPower = integerPower(s_.zoom, cubed);
        const std::int32_t divisor =
            cubed ? wrappingProduct(8, integerPower(s_.halfSize, true)) : wrappingProduct(4, integerPower(s_.halfSize, false));
        const std::int16_t colours = s_.colourCount;
        std::array<std::int32_t, mostRows> rowTerm{};
        for (std::int32_t y = 0; y < s_.halfHeight; ++y) {
            rowTerm[static_cast<std::size_t>(y)] = integerPower(y, cubed);
        }
        for (std::int32_t x = 0; x < s_.halfSize; ++x) {
            const std::int32_t columnTerm = integerPower(x, cubed);
            for (std::int32_t y = 0; y < s_.halfHeight; ++y) {
                const std::int32_t rowValue = rowTerm[static_cast<std::size_t>(y)];
                const std::int32_t sum = s_.isSum != 0 ? rowValue + columnTerm : std::abs(columnTerm - rowValue);
                // Formed exactly in 64 bits: a 32-bit product would wrap for the
                // largest cube zooms and draw wrong colours.
                const std::int64_t product = static_cast<std::int64_t>(sum) * zoomPower;
                const std::int64_t quotient = product / divisor;
                plotFour(x, y, static_cast<std::int16_t>(quotient % colours));
            }
            const KeyCode key = display_.pollKey();
            if (!key.isEmpty()) {
                return key;
            }
        }
        return {};
    }

    // The real computation: extended precision, each conversion rounded to
    // the nearest integer with ties to even.
    KeyCode drawReal() {
        const bool cubed = s_.isCubed != 0;
        const float f0 = static_cast<float>(static_cast<long double>(s_.zoom) /
                                            (static_cast<long double>(s_.halfSize) * 2.0L));
        const long double f0x = f0;
        const auto scale = static_cast<long double>(static_cast<float>(cubed ? f0x * f0x * f0x : f0x * f0x));
        const auto term = [&](std::int32_t v) {
            const long double lv = v;
            return cubed ? scale * lv * lv * lv : scale * lv * lv;
        };
        std::array<long double, mostRows> rowTerm{};
        for (std::int32_t y = 0; y < s_.halfHeight; ++y) {
            rowTerm[static_cast<std::size_t>(y)] = term(y);
        }
        const std::int16_t colours = s_.colourCount;
        for (std::int32_t x = 0; x < s_.halfSize; ++x) {
            std::int32_t columnTerm = 0;
            if (!roundToInt32(term(x), columnTerm)) {
                if (program_ == Program::Drift) {
                    s_.zoom = 10;
                    restart_ = true;
                    return {};
                }
                // The outer columns are cut off; the poll and the wait follow.
                return display_.pollKey();
            }
            const long double column = columnTerm;
            std::int16_t lastGood = 0;
            for (std::int32_t y = 0; y < s_.halfHeight; ++y) {
                const long double r = rowTerm[static_cast<std::size_t>(y)];
                std::int32_t value = 0;
                if (!roundToInt32(s_.isSum != 0 ? column + r : column - r, value)) {
                    if (program_ == Program::Explorer) {
                        break;  // the rest of this column pair stays undrawn
                    }
                    s_.zoom = 10;
                    plotFour(x, y, lastGood);
                    continue;
                }
                if (s_.isSum == 0) {
                    value = wrappingAbs(value);
                }
                lastGood = static_cast<std::int16_t>(value % colours);
                plotFour(x, y, lastGood);
            }
            const KeyCode key = display_.pollKey();
            if (!key.isEmpty()) {
                return key;
            }
        }
        return {};
    }

    DisplayServices& display_;
    PatternSettings& s_;
    Program program_;
    bool restart_ = false;
};

// Step 7: up to one second for a key. The elapsed time is measured across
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
            elapsed += 86400.0F;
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

KeyCode renderExplorerPicture(DisplayServices& display, const PatternSettings& settings,
                              const PrecisionLimits& limits) {
    const ActivityScope scope(display);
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
    const KeyCode key = PictureRun(display, settings, Program::Drift).drawColumns(limits);
    if (!key.isEmpty()) {
        return key;
    }
    display.moveTextCursor(labelRow(display.randomUnit(), labelRows), 1);
    display.writeNumber(settings.zoom, true);
    return closingWait(display);
}

}  // namespace ringcore
