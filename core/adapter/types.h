// SPDX-License-Identifier: GPL-2.0-or-later
// The types that both programs and the pattern engine share.
#pragma once

#include <array>
#include <cstdint>

namespace ringcore {

// The two emulated VGA BIOS graphics modes (13h and 12h).
enum class DisplayMode : std::uint8_t { Mode320x200x256, Mode640x480x16 };

// The parameters of one picture. Each program gives them its own values.
struct PatternSettings {
    std::int32_t zoom = 0;
    std::int32_t halfSize = 0;
    std::int32_t halfHeight = 0;
    std::int16_t colourCount = 0;
    std::int16_t isMcga = 0;
    std::int16_t isSum = 0;
    std::int16_t isCubed = 0;
};

// Zoom limits of the exact integer computation, indexed [isSum][isCubed][isMcga].
struct PrecisionLimits {
    std::int16_t limit[2][2][2] = {};

    [[nodiscard]] std::int16_t forSettings(const PatternSettings& s) const {
        return limit[s.isSum][s.isCubed][s.isMcga];
    }
};

// blue * 65536 + green * 256 + red, each component 0..63.
using PackedColour = std::uint32_t;

constexpr PackedColour packColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return blue * 65536U + green * 256U + red;
}

// The red, green and blue of a packed colour on the 8-bit scale of a
// screen or an image: each 6-bit v becomes (v << 2) | (v >> 4), so 0 stays 0,
// 63 becomes 255 and 42 becomes 170.
struct Rgb8 {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

constexpr std::uint8_t eightBitComponent(std::uint32_t sixBit) {
    const std::uint32_t v = sixBit & 63U;
    return static_cast<std::uint8_t>((v << 2U) | (v >> 4U));
}

constexpr Rgb8 eightBitColour(PackedColour colour) {
    return {eightBitComponent(colour), eightBitComponent(colour >> 8U), eightBitComponent(colour >> 16U)};
}

using PaletteTable = std::array<PackedColour, 256>;

// The result of pollKey: empty, one ordinary character, or NUL followed by a scan code.
class KeyCode {
public:
    constexpr KeyCode() = default;

    static constexpr KeyCode character(unsigned char c) { return KeyCode(1, c, 0); }
    static constexpr KeyCode extended(std::uint8_t scanCode) { return KeyCode(2, 0, scanCode); }

    [[nodiscard]] constexpr bool isEmpty() const { return length_ == 0; }
    [[nodiscard]] constexpr bool isExtended() const { return length_ == 2; }
    // The first character: NUL for an extended key; 0 when empty.
    [[nodiscard]] constexpr unsigned char first() const { return chars_[0]; }
    // The last character: the scan code of an extended key.
    [[nodiscard]] constexpr unsigned char last() const { return length_ == 2 ? chars_[1] : chars_[0]; }

    constexpr bool operator==(const KeyCode&) const = default;

private:
    constexpr KeyCode(std::uint8_t length, unsigned char a, unsigned char b) : length_(length), chars_{a, b} {}

    std::uint8_t length_ = 0;
    unsigned char chars_[2] = {0, 0};
};

// PC scan codes of the extended keys the programs and the platform know.
namespace scan {
constexpr std::uint8_t f1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t home = 71;
constexpr std::uint8_t up = 72;
constexpr std::uint8_t pageUp = 73;
constexpr std::uint8_t left = 75;
constexpr std::uint8_t right = 77;
constexpr std::uint8_t end = 79;
constexpr std::uint8_t down = 80;
constexpr std::uint8_t pageDown = 81;
constexpr std::uint8_t insert = 82;
constexpr std::uint8_t del = 83;
constexpr std::uint8_t f11 = 133;
constexpr std::uint8_t f12 = 134;
}  // namespace scan

namespace ascii {
constexpr unsigned char backspace = 8;
constexpr unsigned char tab = 9;
constexpr unsigned char enter = 13;
constexpr unsigned char escape = 27;
}  // namespace ascii

}  // namespace ringcore
