// SPDX-License-Identifier: GPL-2.0-or-later
// The extended-precision real of the programs' arithmetic: a 64-bit
// significand, every result rounded to the nearest with ties to even, the
// results of an x87 unit in its default extended precision, bit for bit.
// The engine carries it itself, since long double is that format only on
// x86 (WebAssembly's is the 113-bit quad format). It is used once per
// picture or zoom step, never per pixel.
//
// Finite values only, well inside the exponent range: the programs' reals lie
// between 2^-200 and 2^200, so there are no infinities, NaNs or subnormals.
// Builds with assertions (and the sanitizer build) stop at a value made
// outside that domain.
#pragma once

#include <cstdint>

namespace ringcore {

class ExtendedReal {
public:
#if !defined(NDEBUG) || defined(RINGCORE_CHECK_DOMAIN)
    static constexpr bool domainChecked = true;
#else
    static constexpr bool domainChecked = false;
#endif

    constexpr ExtendedReal() = default;
    explicit ExtendedReal(std::int64_t value);  // exact
    explicit ExtendedReal(std::int32_t value) : ExtendedReal(static_cast<std::int64_t>(value)) {}
    explicit ExtendedReal(double value);  // exact
    explicit ExtendedReal(float value) : ExtendedReal(static_cast<double>(value)) {}

    // negative x significand x 2^exponent; a nonzero significand has its top
    // bit set. Every value, results included, is made here.
    static ExtendedReal fromParts(bool negative, std::int32_t exponent, std::uint64_t significand);

    friend ExtendedReal operator+(ExtendedReal a, ExtendedReal b);
    friend ExtendedReal operator-(ExtendedReal a, ExtendedReal b);
    friend ExtendedReal operator*(ExtendedReal a, ExtendedReal b);
    friend ExtendedReal operator/(ExtendedReal a, ExtendedReal b);  // b nonzero

    // Rounded to single precision, ties to even (a normal single's range only).
    [[nodiscard]] float toFloat() const;
    // Rounded to the nearest 32-bit integer, ties to even; false when the
    // rounded value does not fit.
    bool roundToInt32(std::int32_t& out) const;

    [[nodiscard]] bool negative() const {
        return negative_;
    }
    [[nodiscard]] std::int32_t exponent() const {
        return exponent_;
    }
    [[nodiscard]] std::uint64_t significand() const {
        return significand_;
    }

private:
    bool negative_ = false;
    std::int32_t exponent_ = 0;
    std::uint64_t significand_ = 0;  // 0 for zero
};

}  // namespace ringcore
