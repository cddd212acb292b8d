// SPDX-License-Identifier: GPL-2.0-or-later
// The display services: one emulated indexed-colour adapter (mode, pixels,
// palette registers, viewport, text cursor, fonts, keyboard queue, clock and
// random source). What differs between a real window and a headless run sits
// behind the small Host interface, which the adapter consults only when it must.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot_sixteens.h"
#include "program_end.h"
#include "types.h"

namespace ringcore {

// Everything that depends on the mode.
struct ModeGeometry {
    std::int16_t width;
    std::int16_t height;
    std::int16_t registers;  // palette registers, also the number of colour indices
    std::int16_t columns;    // text grid
    std::int16_t rows;
    std::int16_t cellHeight;  // character cells are 8 pixels wide
    std::int16_t scrollRows;  // the scrolling text area is rows 1..scrollRows
};

constexpr ModeGeometry geometryOf(DisplayMode mode) {
    return mode == DisplayMode::Mode320x200x256 ? ModeGeometry{320, 200, 256, 40, 25, 8, 24}
                                                : ModeGeometry{640, 480, 16, 80, 30, 16, 29};
}

// The standard VGA BIOS default palette of a mode (256 or 16 registers used).
const PaletteTable& defaultPalette(DisplayMode mode);

// The time-of-day clock: hundredths of a second since local midnight.
inline constexpr std::int32_t hundredthsPerSecond = 100;
inline constexpr std::int32_t secondsPerDay = 24 * 60 * 60;
inline constexpr std::int32_t hundredthsPerDay = secondsPerDay * hundredthsPerSecond;

// The clock's reading at a time of day.
constexpr std::int32_t clockReading(std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                                    std::int32_t hundredths) {
    return ((hours * 60 + minutes) * 60 + seconds) * hundredthsPerSecond + hundredths;
}

// What the program is doing when it polls the keyboard or reads the clock.
// The renderer says so; hosts use it to decide when to show frames, when to
// sleep and (headless) when a scripted key may arrive.
enum class Activity : std::uint8_t {
    Drawing,      // computing and plotting column pairs
    ClosingWait,  // the one-second wait after a finished picture
    Idle,         // polling with no picture being drawn, or reading a number
};

// The emulated screen as a host shows or saves it.
struct Screen {
    DisplayMode mode = DisplayMode::Mode320x200x256;
    ModeGeometry geometry = geometryOf(DisplayMode::Mode320x200x256);
    std::vector<std::uint8_t> pixels;  // width * height colour indices
    PaletteTable registers{};          // only the mode's first `geometry.registers` count
};

// Keystrokes in the order typed, each returned once. Like a full keyboard
// buffer, it drops newer keys once it holds `capacity`.
class KeyQueue {
public:
    static constexpr std::size_t capacity = 64;

    bool push(KeyCode key);
    KeyCode pop();
    [[nodiscard]] bool isEmpty() const { return count_ == 0; }

private:
    KeyCode keys_[capacity];
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

class DisplayServices;

// Watches what the program takes from the adapter and what its screen says:
// the key recorder of a session listens here, and the browser's reader.
class SessionObserver {
public:
    virtual ~SessionObserver() = default;

    // A reading of the clock, in hundredths of a second since midnight.
    virtual void clockRead(std::int32_t hundredths) = 0;
    // The program moves from one activity to another.
    virtual void activityChanged(Activity from, Activity to) = 0;
    // pollKey hands this key (never empty) to the program.
    virtual void keyTaken(KeyCode key) = 0;
    // The program ends: on its own (a quit key, a failed start) or because
    // the display was closed.
    virtual void programEnded(bool displayClosed) = 0;

    // What the screen says, for a host that reads it out: a character drawn
    // in the cell at (row, column); the scrolling text area, rows 1 to
    // `lastRow`, moved up by one row; readNumber reading a line or done; the
    // picture's caption (see DisplayServices::setCaption).
    virtual void characterDrawn(std::int16_t /*row*/, std::int16_t /*column*/, unsigned char /*code*/) {}
    virtual void textScrolled(std::int16_t /*lastRow*/) {}
    virtual void numberEntry(bool /*reading*/) {}
    virtual void captionChanged(std::string_view /*caption*/) {}
    // The program goes on by itself (see DisplayServices::setRunningByItself) or no longer.
    virtual void runningByItself(bool /*running*/) {}
};

// The platform under the adapter: a window, or the headless realisation.
class Host {
public:
    virtual ~Host() = default;

    // Whether the display can show the mode (the adapter's class).
    virtual bool canShow(DisplayMode mode) = 0;
    // The mode was switched (geometry, pixels and palette are new).
    virtual void modeChanged(const Screen& screen) = 0;
    // Palette registers changed.
    virtual void paletteChanged(const Screen& screen) = 0;
    // Called on every pollKey: show the screen if it is due, and push the
    // keystrokes that have arrived into `keys`. Returns false once the user
    // has closed the display (or the key script is exhausted).
    virtual bool pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) = 0;
    // The clock's reading: 0 to hundredthsPerDay - 1.
    virtual std::int32_t clockHundredths(Activity activity) = 0;
    // Text written while the start-up text mode is in force.
    virtual void writeTextMode(std::string_view text) = 0;
    // Back to the start-up text mode at the end of the program.
    virtual void restoreTextMode() = 0;
    // The program ends with `exitStatus`: the last call before endProgram
    // unwinds to runWithDisplay. The browser's host never returns from it
    // (see program_end.h).
    virtual void programEnding(int /*exitStatus*/) {}
    // The program goes on by itself (see DisplayServices::setRunningByItself)
    // or no longer: a host may keep the desktop's screen saver and blanking
    // away meanwhile, or ignore it.
    virtual void runningByItself(bool /*running*/) {}
};

class DisplayServices {
public:
    explicit DisplayServices(Host& host);

    bool setMode(DisplayMode mode);
    void setViewport(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    void clearViewport();
    void loadPalette(const PaletteTable& table);
    void restoreDefaultPalette();

    // The pixel at viewport coordinates (x, y) takes the colour's lowest 8
    // bits, capped at the mode's highest register; points outside the
    // viewport are dropped silently.
    void plot(std::int16_t x, std::int16_t y, std::int16_t colour) {
        const auto cx = static_cast<std::uint16_t>(x);
        const auto cy = static_cast<std::uint16_t>(y);
        if (cx >= viewWidth_ || cy >= viewHeight_) {
            return;
        }
        auto index = static_cast<std::uint8_t>(colour);
        if (index > highestColour_) {
            index = highestColour_;
        }
        viewOrigin_[static_cast<std::ptrdiff_t>(cy) * rowStride_ + cx] = index;
    }

    // A column pair mirrored about a horizontal line: for i = 0 .. count - 1
    // the colour colourOf(i) is plotted at (right, lower + i), (left, lower + i),
    // (right, upper - i) and (left, upper - i), with the same result as plot
    // in this order. colourOf is called once for each i, in no set order.
    template <typename ColourOf>
    void plotMirrored(std::int16_t right, std::int16_t left, std::int16_t lower, std::int16_t upper, std::size_t count,
                      ColourOf colourOf) {
        if (count == 0) {
            return;
        }
        // Copies, since the byte stores below may alias the members.
        std::uint8_t* const origin = viewOrigin_;
        const std::ptrdiff_t stride = rowStride_;
        const std::uint8_t highest = highestColour_;
        const auto cr = static_cast<std::uint16_t>(right);
        const auto cl = static_cast<std::uint16_t>(left);
        auto rows = static_cast<std::ptrdiff_t>(count);
        // All 4 x count pixels inside the viewport and all different, so the
        // order of the stores does not matter.
        const bool inside = cr < viewWidth_ && cl < viewWidth_ && cr != cl && upper < lower && upper + 1 >= rows &&
                            lower + rows <= viewHeight_;
        if (!inside) {
            for (std::size_t i = 0; i < count; ++i) {
                const std::int16_t colour = colourOf(i);
                const auto offset = static_cast<std::int16_t>(i);
                const auto lowerRow = static_cast<std::int16_t>(lower + offset);
                const auto upperRow = static_cast<std::int16_t>(upper - offset);
                plot(right, lowerRow, colour);
                plot(left, lowerRow, colour);
                plot(right, upperRow, colour);
                plot(left, upperRow, colour);
            }
            return;
        }
        if constexpr (targetPlotsSixteens) {
            rows = plotSixteensAtOnce(origin + lower * stride + cr, origin + upper * stride + cr, stride,
                                      static_cast<std::ptrdiff_t>(cl) - static_cast<std::ptrdiff_t>(cr), highest, rows,
                                      (cr & 1U) != 0, colourOf);
        }
        // Every other column runs from the outer rows inwards, so that it
        // starts on the rows that the column before it left in the cache.
        // The rows' addresses step by a stride: no product per row.
        const bool inwards = (cr & 1U) != 0;
        const std::ptrdiff_t step = inwards ? -1 : 1;
        std::ptrdiff_t i = inwards ? rows - 1 : 0;
        std::uint8_t* below = origin + (lower + i) * stride + cr;
        std::uint8_t* above = origin + (upper - i) * stride + cr;
        const std::ptrdiff_t toLeft = static_cast<std::ptrdiff_t>(cl) - static_cast<std::ptrdiff_t>(cr);
        const std::ptrdiff_t move = step * stride;
        const std::ptrdiff_t end = inwards ? -1 : rows;
        const auto plotRow = [&](std::ptrdiff_t row, std::uint8_t* lowerPixel, std::uint8_t* upperPixel) {
            auto index = static_cast<std::uint8_t>(colourOf(static_cast<std::size_t>(row)));
            if (index > highest) {
                index = highest;
            }
            lowerPixel[0] = index;
            lowerPixel[toLeft] = index;
            upperPixel[0] = index;
            upperPixel[toLeft] = index;
        };
        // Where a row's colour takes a few instructions, two rows a step, so
        // that the loop's own work is done half as often.
        if constexpr (requires { ColourOf::twoRowsAStep; }) {
            if ((rows & 1) != 0) {
                plotRow(i, below, above);
                i += step;
                below += move;
                above -= move;
            }
            for (; i != end; i += 2 * step, below += 2 * move, above -= 2 * move) {
                plotRow(i, below, above);
                plotRow(i + step, below + move, above - move);
            }
        } else {
            // Written out rather than through plotRow: so the wide columns'
            // loop, whose colour takes many registers, measured a fifth
            // faster in the browser and a sixth natively.
            for (; i != end; i += step, below += move, above -= move) {
                auto index = static_cast<std::uint8_t>(colourOf(static_cast<std::size_t>(i)));
                if (index > highest) {
                    index = highest;
                }
                below[0] = index;
                below[toLeft] = index;
                above[0] = index;
                above[toLeft] = index;
            }
        }
    }

    void moveTextCursor(std::int16_t row, std::int16_t column);
    void setTextColour(std::int16_t colour);
    void writeText(std::string_view text, bool lineBreak);
    void writeNumber(std::int32_t value, bool lineBreak);
    std::int32_t readNumber(std::string_view prompt);

    KeyCode pollKey();
    float clockSeconds();
    void seedRandom(float seed);
    float randomUnit();
    [[noreturn]] void endProgram(int exitStatus = 0);

    // What the program is doing, for the host (see Activity).
    void setActivity(Activity activity);
    // What the picture on the screen shows, in words, for the observer.
    void setCaption(std::string_view caption);
    // Whether the program goes on by itself, watched without a key pressed
    // (ringdrift's drift, ringview's auto-zoom), for the host and the
    // observer: a window or a page keeps the screen awake meanwhile.
    void setRunningByItself(bool running);

    // Who watches the session (or null); the observer outlives the display.
    void setObserver(SessionObserver* observer) { observer_ = observer; }

    // Observers, for hosts and tests.
    [[nodiscard]] std::optional<DisplayMode> mode() const { return mode_; }
    [[nodiscard]] const Screen& screen() const { return screen_; }
    [[nodiscard]] std::int16_t cursorRow() const { return cursorRow_; }
    [[nodiscard]] std::int16_t cursorColumn() const { return cursorColumn_; }
    [[nodiscard]] std::int16_t textColour() const { return textColour_; }

private:
    void resetViewport();
    void drawCharacter(unsigned char code);
    void lineBreak();
    void scrollTextArea();
    void eraseLastEcho();
    void markChanged() { changed_ = true; }

    Host& host_;
    std::optional<DisplayMode> mode_;  // empty: the start-up text mode
    Screen screen_;

    // The viewport as plot sees it.
    std::uint8_t* viewOrigin_ = nullptr;
    std::ptrdiff_t rowStride_ = 0;
    std::uint16_t viewWidth_ = 0;
    std::uint16_t viewHeight_ = 0;
    std::uint8_t highestColour_ = 255;

    std::int16_t cursorRow_ = 1;
    std::int16_t cursorColumn_ = 1;
    std::int16_t textColour_ = 15;

    KeyQueue keys_;
    SessionObserver* observer_ = nullptr;
    bool ended_ = false;
    bool displayClosed_ = false;
    Activity activity_ = Activity::Idle;
    bool runningByItself_ = false;
    bool changed_ = false;
    std::uint64_t randomState_ = 0;
};

}  // namespace ringcore
