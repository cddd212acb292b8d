// SPDX-License-Identifier: GPL-2.0-or-later
// 128-bit integers as two 64-bit words, for the extended reals and the real
// path's fixed point: the same code and the same bits on every target. Only
// the product of two 64-bit words and the quotient by one are chosen by
// target: the compiler's 128-bit integers where it has them and the processor
// a 128-bit product, 32-bit digits elsewhere (i686 and 32-bit ARM have no
// such type; WebAssembly has the type but makes its product by a library
// call). RINGCORE_PORTABLE_WIDE chooses the portable forms everywhere, so
// that one machine can test both.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(__wasm__) && !defined(RINGCORE_PORTABLE_WIDE)
#define RINGCORE_WIDE_PRODUCT_INSTRUCTION 1
#endif

namespace ringcore {

// An unsigned 128-bit integer, wrapping modulo 2^128.
struct Unsigned128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    constexpr Unsigned128() = default;
    constexpr explicit Unsigned128(std::uint64_t value) : low(value) {}
    constexpr Unsigned128(std::uint64_t highWord, std::uint64_t lowWord) : high(highWord), low(lowWord) {}

    friend constexpr bool operator==(const Unsigned128&, const Unsigned128&) = default;
    friend constexpr std::strong_ordering operator<=>(const Unsigned128&, const Unsigned128&) = default;

    friend constexpr Unsigned128 operator+(Unsigned128 a, Unsigned128 b) {
        const std::uint64_t sum = a.low + b.low;
        return {a.high + b.high + (sum < a.low ? 1U : 0U), sum};
    }
    friend constexpr Unsigned128 operator-(Unsigned128 a, Unsigned128 b) {
        return {a.high - b.high - (a.low < b.low ? 1U : 0U), a.low - b.low};
    }
    friend constexpr Unsigned128 operator&(Unsigned128 a, Unsigned128 b) { return {a.high & b.high, a.low & b.low}; }
    friend constexpr Unsigned128 operator|(Unsigned128 a, Unsigned128 b) { return {a.high | b.high, a.low | b.low}; }

    // Shifts by 0 to 127 bits.
    friend constexpr Unsigned128 operator<<(Unsigned128 v, int n) {
        if (n >= 64) {
            return {v.low << (n - 64), 0};
        }
        return n == 0 ? v : Unsigned128{(v.high << n) | (v.low >> (64 - n)), v.low << n};
    }
    friend constexpr Unsigned128 operator>>(Unsigned128 v, int n) {
        if (n >= 64) {
            return Unsigned128{v.high >> (n - 64)};
        }
        return n == 0 ? v : Unsigned128{v.high >> n, (v.low >> n) | (v.high << (64 - n))};
    }
};

// The lowest n bits set, 0 <= n < 128.
constexpr Unsigned128 lowBits(int n) {
    return (Unsigned128{1} << n) - Unsigned128{1};
}

// The number of significant bits: 0 for 0.
constexpr int bitLength(Unsigned128 v) {
    return v.high != 0 ? 128 - std::countl_zero(v.high) : 64 - std::countl_zero(v.low);
}

// a x b from four 32-bit products.
constexpr Unsigned128 portableProduct(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t word = 0xFFFFFFFFU;
    const std::uint64_t lowLow = (a & word) * (b & word);
    const std::uint64_t lowHigh = (a & word) * (b >> 32U);
    const std::uint64_t highLow = (a >> 32U) * (b & word);
    const std::uint64_t highHigh = (a >> 32U) * (b >> 32U);
    const std::uint64_t middle = (lowLow >> 32U) + (lowHigh & word) + (highLow & word);  // below 3 x 2^32
    return {highHigh + (lowHigh >> 32U) + (highLow >> 32U) + (middle >> 32U), (middle << 32U) | (lowLow & word)};
}

// The high 64 bits of a x b for a below 2^32 from two 64-bit products: with
// b = h 2^32 + l, a h + (a l >> 32) stays below 2^64.
constexpr std::uint64_t portableProductHigh(std::uint32_t a, std::uint64_t b) {
    const std::uint64_t high = std::uint64_t{a} * (b >> 32U);
    const std::uint64_t low = std::uint64_t{a} * (b & 0xFFFFFFFFU);
    return (high + (low >> 32U)) >> 32U;
}

// n / d and its remainder, for d with its top bit set and n.high < d (so
// that the quotient fits 64 bits): long division in 32-bit digits, each
// estimated from d's top digit and corrected at most twice.
constexpr std::uint64_t portableQuotient(Unsigned128 n, std::uint64_t d, std::uint64_t& remainder) {
    constexpr std::uint64_t digit = std::uint64_t{1} << 32U;
    const std::uint64_t dHigh = d >> 32U;
    const std::uint64_t dLow = d & (digit - 1);
    // One 32-bit digit of the quotient of top:next by d, where top < d;
    // returns top:next - digit x d, which is below d.
    const auto step = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& q) {
        q = top / dHigh;
        std::uint64_t rest = top - q * dHigh;
        while (q >= digit || q * dLow > ((rest << 32U) | next)) {
            --q;
            rest += dHigh;
            if (rest >= digit) {
                break;
            }
        }
        return ((top << 32U) | next) - q * d;
    };
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    const std::uint64_t middle = step(n.high, n.low >> 32U, high);
    remainder = step(middle, n.low & (digit - 1), low);
    return (high << 32U) | low;
}

#ifdef RINGCORE_WIDE_PRODUCT_INSTRUCTION
__extension__ using Native128 = unsigned __int128;

inline std::uint64_t quotient(Unsigned128 n, std::uint64_t d, std::uint64_t& remainder) {
    const Native128 wide = (static_cast<Native128>(n.high) << 64U) | n.low;
    remainder = static_cast<std::uint64_t>(wide % d);
    return static_cast<std::uint64_t>(wide / d);
}

inline Unsigned128 product(std::uint64_t a, std::uint64_t b) {
    const Native128 p = static_cast<Native128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64U), static_cast<std::uint64_t>(p)};
}

inline std::uint64_t productHigh(std::uint32_t a, std::uint64_t b) {
    return static_cast<std::uint64_t>((static_cast<Native128>(a) * b) >> 64U);
}
#else
constexpr Unsigned128 product(std::uint64_t a, std::uint64_t b) {
    return portableProduct(a, b);
}

constexpr std::uint64_t productHigh(std::uint32_t a, std::uint64_t b) {
    return portableProductHigh(a, b);
}

constexpr std::uint64_t quotient(Unsigned128 n, std::uint64_t d, std::uint64_t& remainder) {
    return portableQuotient(n, d, remainder);
}
#endif

// A signed 128-bit integer: two's complement in an Unsigned128.
struct Signed128 {
    Unsigned128 bits;

    constexpr Signed128() = default;
    constexpr explicit Signed128(std::int64_t value)
        : bits(value < 0 ? ~std::uint64_t{0} : 0U, static_cast<std::uint64_t>(value)) {}
    constexpr explicit Signed128(Unsigned128 twosComplement) : bits(twosComplement) {}

    [[nodiscard]] constexpr bool negative() const { return (bits.high >> 63U) != 0; }
    [[nodiscard]] constexpr Unsigned128 magnitude() const { return negative() ? Unsigned128{} - bits : bits; }

    friend constexpr Signed128 operator+(Signed128 a, Signed128 b) { return Signed128(a.bits + b.bits); }
    friend constexpr Signed128 operator-(Signed128 a, Signed128 b) { return Signed128(a.bits - b.bits); }
    // v x 2^n modulo 2^128, 0 <= n < 128.
    friend constexpr Signed128 operator<<(Signed128 v, int n) { return Signed128(v.bits << n); }
};

}  // namespace ringcore
