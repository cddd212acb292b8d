// SPDX-License-Identifier: GPL-2.0-or-later
// A column pair's pixels sixteen rows at a time, in WebAssembly with vector
// instructions, for columns that give the colours of sixteen rows at once
// (sixteenRows(i): rows i .. i + 15 as bytes, not yet capped), the first
// rows % 16 left to the caller's loop. In the
// browsers' engines a byte store from a vector register takes a shuffle as
// well, so the colours leave it as two 64-bit words that shifts take apart;
// with the screen's row stride a constant, every store's address is one of
// four bases plus a constant offset.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>

#include <concepts>
#include <utility>
#endif

namespace ringcore {

#ifdef __wasm_simd128__
template <typename ColourOf>
concept SixteenRowsAtOnce = requires(const ColourOf& colourOf, std::size_t y) {
    { colourOf.sixteenRows(y) } -> std::same_as<v128_t>;
};

// Rows first .. first + 15 of the four mirrored columns: row first + k at
// lowerRight + k x Stride and at upperTop + (15 - k) x Stride, each with the
// pixel toLeft beside it.
template <std::ptrdiff_t Stride>
[[gnu::always_inline]] inline void storeSixteenRows(v128_t colours, std::uint8_t* lowerRight, std::uint8_t* upperTop,
                                                    std::ptrdiff_t toLeft) {
    std::uint8_t* const lowerLeft = lowerRight + toLeft;
    std::uint8_t* const upperTopLeft = upperTop + toLeft;
    const auto eightRows = [&]<std::size_t... K>(std::uint64_t bytes, auto first, std::index_sequence<K...>) {
        const auto storeRow = [&](std::ptrdiff_t k, std::uint8_t colour) {
            lowerRight[k * Stride] = colour;
            lowerLeft[k * Stride] = colour;
            upperTop[(15 - k) * Stride] = colour;
            upperTopLeft[(15 - k) * Stride] = colour;
        };
        (storeRow(decltype(first)::value + static_cast<std::ptrdiff_t>(K),
                  static_cast<std::uint8_t>(bytes >> (8U * K))),  // the lowest byte: row k
         ...);
    };
    eightRows(wasm_u64x2_extract_lane(colours, 0), std::integral_constant<std::ptrdiff_t, 0>{},
              std::make_index_sequence<8>{});
    eightRows(wasm_u64x2_extract_lane(colours, 1), std::integral_constant<std::ptrdiff_t, 8>{},
              std::make_index_sequence<8>{});
}

// The column pair's rows rows % 16 .. rows - 1 (lowerRight: row 0 of the
// lower half, upperRight: row 0 of the upper one) sixteen at a time, every
// colour capped at highest, outwards, or inwards from the outer rows.
template <std::ptrdiff_t Stride, typename ColourOf>
void plotSixteens(std::uint8_t* lowerRight, std::uint8_t* upperRight, std::ptrdiff_t toLeft, std::uint8_t highest,
                  std::ptrdiff_t rows, bool inwards, const ColourOf& colourOf) {
    const std::ptrdiff_t head = rows % 16;
    const v128_t cap = wasm_u8x16_splat(highest);
    const std::ptrdiff_t blocks = rows / 16;
    for (std::ptrdiff_t b = 0; b < blocks; ++b) {
        const std::ptrdiff_t i = head + 16 * (inwards ? blocks - 1 - b : b);
        const v128_t colours = wasm_u8x16_min(colourOf.sixteenRows(static_cast<std::size_t>(i)), cap);
        storeSixteenRows<Stride>(colours, lowerRight + i * Stride, upperRight - (i + 15) * Stride, toLeft);
    }
}

// plotSixteens where the column allows it and the stride is one of the two
// screen modes': returns how many rows from row 0 on are left for the caller
// to plot (all of them where it did not apply).
template <typename ColourOf>
std::ptrdiff_t plotSixteensAtOnce(std::uint8_t* lowerRight, std::uint8_t* upperRight, std::ptrdiff_t stride,
                                  std::ptrdiff_t toLeft, std::uint8_t highest, std::ptrdiff_t rows, bool inwards,
                                  const ColourOf& colourOf) {
    if constexpr (SixteenRowsAtOnce<ColourOf>) {
        if (stride == 640) {
            plotSixteens<640>(lowerRight, upperRight, toLeft, highest, rows, inwards, colourOf);
            return rows % 16;
        }
        if (stride == 320) {
            plotSixteens<320>(lowerRight, upperRight, toLeft, highest, rows, inwards, colourOf);
            return rows % 16;
        }
    }
    return rows;
}
#endif

// Whether the target has plotSixteensAtOnce: elsewhere plotMirrored leaves
// out even the call, whose code would move its loops' registers.
#ifdef __wasm_simd128__
constexpr bool targetPlotsSixteens = true;
#else
constexpr bool targetPlotsSixteens = false;
#endif

}  // namespace ringcore
