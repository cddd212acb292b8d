// SPDX-License-Identifier: GPL-2.0-or-later
#include "extended_real.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "rounding.h"
#include "wide_integer.h"

namespace ringcore {

namespace {

// Whether significand x 2^exponent is 0 or lies in 2^-200 .. 2^200 with its
// significand's top bit set.
bool inDomain(std::int32_t exponent, std::uint64_t significand) {
    constexpr std::int32_t limit = 200;
    return significand == 0 || ((significand >> 63U) != 0 && exponent + 63 >= -limit && exponent + 63 < limit);
}

void checkDomain(bool ok, const char* what) {
    if constexpr (ExtendedReal::domainChecked) {
        if (!ok) {
            std::fprintf(stderr, "ExtendedReal: %s outside finite 2^-200 .. 2^200\n", what);
            std::abort();
        }
    }
}

// magnitude x 2^exponent rounded to a 64-bit significand, ties to even. Bits
// lost before the call must have been ORed into bit 0, below at least one
// more kept bit than the 64 (the usual guard and sticky bits).
ExtendedReal rounded(bool negative, std::int32_t exponent, Unsigned128 magnitude) {
    if (magnitude == Unsigned128{}) {
        return ExtendedReal::fromParts(negative, 0, 0);
    }
    const int length = bitLength(magnitude);
    if (length <= 64) {
        const int shift = 64 - length;
        return ExtendedReal::fromParts(negative, exponent - shift, magnitude.low << shift);
    }
    const int shift = length - 64;
    Unsigned128 kept = magnitude >> shift;
    const Unsigned128 rest = magnitude & lowBits(shift);
    const Unsigned128 half = Unsigned128{1} << (shift - 1);
    if (rest > half || (rest == half && (kept.low & 1U) != 0)) {
        kept = kept + Unsigned128{1};
    }
    std::int32_t e = exponent + shift;
    if (kept.high != 0) {  // rounded up to 2^64
        kept = kept >> 1;
        ++e;
    }
    return ExtendedReal::fromParts(negative, e, kept.low);
}

// The sum of two magnitudes with signs; a has the larger exponent.
ExtendedReal added(ExtendedReal a, ExtendedReal b, bool bNegative) {
    // a's significand at bit 62 above the 64, so that sums never reach 2^128.
    constexpr int headroom = 62;
    const Unsigned128 wideA = Unsigned128{a.significand()} << headroom;
    const std::int64_t distance = static_cast<std::int64_t>(a.exponent()) - b.exponent();
    Unsigned128 wideB;
    if (distance <= headroom) {
        wideB = Unsigned128{b.significand()} << static_cast<int>(headroom - distance);
    } else if (distance < 128) {
        const int shift = static_cast<int>(distance - headroom);
        wideB = Unsigned128{b.significand()} >> shift;
        if ((Unsigned128{b.significand()} & lowBits(shift)) != Unsigned128{}) {
            wideB = wideB | Unsigned128{1};  // sticky
        }
    } else {
        wideB = Unsigned128{1};  // sticky: far below a's last bit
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
    *this = rounded(isNegative, 0, Unsigned128{magnitude});
}

ExtendedReal::ExtendedReal(double value) {
    checkDomain(std::isfinite(value), "a double");
    // value = fraction x 2^e with 0.5 <= |fraction| < 1, and fraction x 2^53 an integer.
    constexpr int digits = std::numeric_limits<double>::digits;
    int e = 0;
    const double fraction = std::frexp(value, &e);
    const auto whole = static_cast<std::int64_t>(std::ldexp(fraction, digits));
    const std::uint64_t magnitude =
        whole < 0 ? 0U - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    *this = rounded(std::signbit(value), e - digits, Unsigned128{magnitude});
}

ExtendedReal ExtendedReal::fromParts(bool negative, std::int32_t exponent, std::uint64_t significand) {
    checkDomain(inDomain(exponent, significand), "a value");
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
    return rounded(a.negative_ != b.negative_, a.exponent_ + b.exponent_, product(a.significand_, b.significand_));
}

ExtendedReal operator/(ExtendedReal a, ExtendedReal b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.significand_ == 0) {
        return ExtendedReal::fromParts(negative, 0, 0);
    }
    // floor(a x 2^67 / b) has 68 bits, since both significands have their
    // top bit set: the first is whether a >= b, the next 64 the quotient of
    // the rest, three more that of its remainder; then a sticky bit for the
    // last remainder. Enough for the rounding to be exact.
    const std::uint64_t divisor = b.significand_;
    const bool first = a.significand_ >= divisor;
    std::uint64_t remainder = 0;
    const std::uint64_t middle =
        ringcore::quotient(Unsigned128{first ? a.significand_ - divisor : a.significand_, 0}, divisor, remainder);
    const std::uint64_t last = ringcore::quotient(Unsigned128{remainder >> 61U, remainder << 3U}, divisor, remainder);
    Unsigned128 quotient = (Unsigned128{first ? 1U : 0U, middle} << 3) | Unsigned128{last};
    quotient = (quotient << 1) | Unsigned128{remainder != 0 ? 1U : 0U};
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
    return roundShiftedToInt32(Unsigned128{significand_}, -exponent_, negative_, out);
}

}  // namespace ringcore
