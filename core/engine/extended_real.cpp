// SPDX-License-Identifier: GPL-2.0-or-later
#include "extended_real.h"

#include <bit>
#include <cmath>
#include <limits>

namespace ringcore {

namespace {

__extension__ typedef unsigned __int128 Wide;

int bitLength(Wide v) {
    const auto high = static_cast<std::uint64_t>(v >> 64U);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// magnitude x 2^exponent rounded to a 64-bit significand, ties to even. Bits
// lost before the call must have been ORed into bit 0, below at least one
// more kept bit than the 64 (the usual guard and sticky bits).
ExtendedReal rounded(bool negative, std::int32_t exponent, Wide magnitude) {
    if (magnitude == 0) {
        return ExtendedReal::fromParts(negative, 0, 0);
    }
    const int length = bitLength(magnitude);
    if (length <= 64) {
        const int shift = 64 - length;
        return ExtendedReal::fromParts(negative, exponent - shift, static_cast<std::uint64_t>(magnitude) << shift);
    }
    const int shift = length - 64;
    Wide kept = magnitude >> shift;
    const Wide rest = magnitude & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1U) != 0)) {
        ++kept;
    }
    std::int32_t e = exponent + shift;
    if (kept >> 64U != 0) {  // rounded up to 2^64
        kept >>= 1U;
        ++e;
    }
    return ExtendedReal::fromParts(negative, e, static_cast<std::uint64_t>(kept));
}

// The sum of two magnitudes with signs; a has the larger exponent.
ExtendedReal added(ExtendedReal a, ExtendedReal b, bool bNegative) {
    // a's significand at bit 62 above the 64, so that sums never reach 2^128.
    constexpr int headroom = 62;
    const Wide wideA = Wide{a.significand()} << headroom;
    const std::int64_t distance = static_cast<std::int64_t>(a.exponent()) - b.exponent();
    Wide wideB = 0;
    if (distance <= headroom) {
        wideB = Wide{b.significand()} << (headroom - distance);
    } else if (distance < 128) {
        const int shift = static_cast<int>(distance - headroom);
        wideB = Wide{b.significand()} >> shift;
        if ((Wide{b.significand()} & ((Wide{1} << shift) - 1)) != 0) {
            wideB |= 1U;  // sticky
        }
    } else {
        wideB = 1;  // sticky: far below a's last bit
    }
    const std::int32_t exponent = a.exponent() - headroom;
    if (a.negative() == bNegative) {
        return rounded(a.negative(), exponent, wideA + wideB);
    }
    if (wideA >= wideB) {
        // An exact zero is +0 when rounding to nearest.
        return rounded(wideA == wideB ? false : a.negative(), exponent, wideA - wideB);
    }
    return rounded(bNegative, exponent, wideB - wideA);
}

ExtendedReal sum(ExtendedReal a, ExtendedReal b, bool bNegative) {
    if (b.significand() == 0) {
        return a.significand() == 0 ? ExtendedReal::fromParts(a.negative() && bNegative, 0, 0) : a;
    }
    if (a.significand() == 0) {
        return ExtendedReal::fromParts(bNegative, b.exponent(), b.significand());
    }
    if (a.exponent() >= b.exponent()) {
        return added(a, b, bNegative);
    }
    return added(ExtendedReal::fromParts(bNegative, b.exponent(), b.significand()), a, a.negative());
}

}  // namespace

ExtendedReal::ExtendedReal(std::int64_t value) {
    const bool isNegative = value < 0;
    const std::uint64_t magnitude =
        isNegative ? 0U - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    *this = rounded(isNegative, 0, magnitude);
}

ExtendedReal::ExtendedReal(double value) {
    // value = fraction x 2^e with 0.5 <= |fraction| < 1, and fraction x 2^53 an integer.
    constexpr int digits = std::numeric_limits<double>::digits;
    int e = 0;
    const double fraction = std::frexp(value, &e);
    const auto whole = static_cast<std::int64_t>(std::ldexp(fraction, digits));
    const std::uint64_t magnitude =
        whole < 0 ? 0U - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    *this = rounded(std::signbit(value), e - digits, magnitude);
}

ExtendedReal ExtendedReal::fromParts(bool negative, std::int32_t exponent, std::uint64_t significand) {
    ExtendedReal r;
    r.negative_ = negative;
    r.exponent_ = significand == 0 ? 0 : exponent;
    r.significand_ = significand;
    return r;
}

ExtendedReal operator+(ExtendedReal a, ExtendedReal b) {
    return sum(a, b, b.negative_);
}

ExtendedReal operator-(ExtendedReal a, ExtendedReal b) {
    return sum(a, b, !b.negative_);
}

ExtendedReal operator*(ExtendedReal a, ExtendedReal b) {
    return rounded(a.negative_ != b.negative_, a.exponent_ + b.exponent_, Wide{a.significand_} * b.significand_);
}

ExtendedReal operator/(ExtendedReal a, ExtendedReal b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.significand_ == 0) {
        return ExtendedReal::fromParts(negative, 0, 0);
    }
    // (a x 2^64) / b has 64 or 65 bits; three more quotient bits and a
    // sticky bit for the remainder make the rounding exact.
    const Wide numerator = Wide{a.significand_} << 64U;
    Wide quotient = numerator / b.significand_;
    Wide remainder = numerator % b.significand_;
    remainder <<= 3U;
    quotient = (quotient << 3U) | (remainder / b.significand_);
    remainder %= b.significand_;
    quotient = (quotient << 1U) | (remainder != 0 ? 1U : 0U);
    return rounded(negative, a.exponent_ - b.exponent_ - 68, quotient);
}

float ExtendedReal::toFloat() const {
    if (significand_ == 0) {
        return negative_ ? -0.0F : 0.0F;
    }
    constexpr int dropped = 64 - std::numeric_limits<float>::digits;
    std::uint64_t kept = significand_ >> dropped;
    const std::uint64_t rest = significand_ & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1U) != 0)) {
        ++kept;  // 2^24 at most, still exact as a single
    }
    const float magnitude = std::ldexp(static_cast<float>(kept), exponent_ + dropped);
    return negative_ ? -magnitude : magnitude;
}

bool ExtendedReal::roundToInt32(std::int32_t& out) const {
    // |value| >= 2^63 when the exponent is not negative, below 1/2 under -64.
    if (significand_ == 0 || exponent_ < -64) {
        out = 0;
        return true;
    }
    if (exponent_ >= 0) {
        return false;
    }
    const int shift = -exponent_;
    const Wide whole = Wide{significand_};
    Wide kept = whole >> shift;
    const Wide rest = whole & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1U) != 0)) {
        ++kept;
    }
    const Wide limit = negative_ ? Wide{1} << 31U : (Wide{1} << 31U) - 1;
    if (kept > limit) {
        return false;
    }
    const auto magnitude = static_cast<std::int64_t>(kept);
    out = static_cast<std::int32_t>(negative_ ? -magnitude : magnitude);
    return true;
}

}  // namespace ringcore
