// SPDX-License-Identifier: GPL-2.0-or-later
// What the two computations of a picture share: 32-bit arithmetic that wraps
// as two's complement, and the choice of formula and colour count made once
// per picture, so that the per-pixel loops are compiled for each case.
#pragma once

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ringcore {

// a x b modulo 2^32.
inline std::int32_t wrappingProduct(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

inline std::int32_t wrappingSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t wrappingDifference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// |v| by two's-complement negation: the most negative value stays as it is.
inline std::int32_t wrappingAbs(std::int32_t v) {
    return v < 0 ? static_cast<std::int32_t>(0U - static_cast<std::uint32_t>(v)) : v;
}

// v^2 or v^3, wrapping.
inline std::int32_t wrappingPower(std::int32_t v, bool cubed) {
    return cubed ? wrappingProduct(v, wrappingProduct(v, v)) : wrappingProduct(v, v);
}

// Calls body(isSum, colourCount) with isSum as a std::bool_constant and the
// two colour counts of the modes as constants (their remainders compile to
// masks); any other count is passed as it is.
template <typename Body>
void withFormula(bool isSum, std::int16_t colourCount, Body&& body) {
    const auto withCount = [&](auto sum) {
        switch (colourCount) {
        case 256:
            body(sum, std::integral_constant<std::int16_t, 256>{});
            return;
        case 16:
            body(sum, std::integral_constant<std::int16_t, 16>{});
            return;
        default:
            body(sum, colourCount);
        }
    };
    if (isSum) {
        withCount(std::true_type{});
    } else {
        withCount(std::false_type{});
    }
}

#ifdef __wasm_simd128__
// The colour indices of rows y .. y + 15, one byte each, from values(at):
// the values of rows at .. at + 3 in 32-bit lanes, whose remainder by a
// constant colour count that is a power of two is a mask.
template <typename ColourCount, typename Values>
[[gnu::always_inline]] inline v128_t sixteenColourIndices(std::size_t y, Values values) {
    static_assert((ColourCount::value & (ColourCount::value - 1)) == 0);
    const v128_t mask = wasm_u32x4_splat(static_cast<std::uint32_t>(ColourCount::value) - 1U);
    const auto four = [&](std::size_t at) { return wasm_v128_and(values(at), mask); };
    // Every index is below 256: the narrowings saturate nothing.
    return wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(four(y), four(y + 4)),
                                   wasm_i16x8_narrow_i32x4(four(y + 8), four(y + 12)));
}
#endif

}  // namespace ringcore
