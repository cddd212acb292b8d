// SPDX-License-Identifier: GPL-2.0-or-later
// The real computation of a picture, for zooms above the precision limit:
// extended precision, each conversion rounded to the nearest integer with
// ties to even, failing outside the 32-bit range.
//
// F has 24 significant bits and the coordinates stay below 512, so every
// term F x v^p is exact (F is zero or at least 2^-64 in every picture): the
// column terms are formed as extended reals, the row terms as integers in
// fixed point, and each pixel's sum or difference is an integer sum rounded
// as the extended one would be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "extended_real.h"
#include "inlining.h"
#include "renderer_formula.h"
#include "rounding.h"
#include "types.h"
#include "wide_integer.h"

namespace ringcore {

// F = (zoom / (2 x halfSize))^p, each step rounded to a single.
float scaleFactor(const PatternSettings& settings);

class RealColours {
public:
    explicit RealColours(const PatternSettings& settings);

    [[nodiscard]] std::size_t rows() const { return rowTerms_.size(); }

    // Whether each pixel's fixed-point sum takes 128 bits.
    [[nodiscard]] bool wide() const { return fractionBits_ > narrowFractionBits; }

    // T of column pair x; false on a column-term overflow.
    bool columnTerm(std::int32_t x, std::int32_t& out) const;

    // How many rows from row 0 on have values that fit with column term T.
    // The values grow with the row (sums) or fall (differences), so the rows
    // that overflow are all those from the first one that does.
    [[nodiscard]] std::size_t fittingRows(std::int32_t columnTerm) const;

    // Calls body(column) with column(T) giving the colour index of each row
    // that fits with column term T, for the picture's formula and colour count.
    template <typename Body>
    void withColumns(Body&& body) const {
        withFormula(isSum_, colourCount_, [&](auto isSum, auto colourCount) {
            if (wide()) {
                body([&](std::int32_t t) {
                    return WideColumn<decltype(isSum), decltype(colourCount)>{
                        rowTerms_.data(), Signed128(t) << fractionBits_, fractionBits_, colourCount};
                });
            } else {
                body([&](std::int32_t t) {
                    return NarrowColumn<decltype(isSum), decltype(colourCount)>{
                        rowRounding_.data(), static_cast<std::uint32_t>(t), colourCount};
                });
            }
        });
    }

private:
    // Beyond 31 fraction bits a pixel's exact sum may need more than 64 bits.
    static constexpr int narrowFractionBits = 31;

    // c = V rem colourCount for a value V of the formula. A sum is never
    // negative and a difference's |V| only at -2^31, whose remainder is 0
    // for every power of two: the modes' counts take the unsigned remainder.
    template <typename IsSum, typename ColourCount>
    RINGCORE_ALWAYS_INLINE static std::int16_t colourOf(std::int32_t value, ColourCount colourCount) {
        if constexpr (!IsSum{}) {
            value = wrappingAbs(value);
        }
        if constexpr (std::is_same_v<ColourCount, std::int16_t>) {
            return static_cast<std::int16_t>(value % colourCount);
        } else {
            return static_cast<std::int16_t>(static_cast<std::uint32_t>(value) %
                                             static_cast<std::uint32_t>(ColourCount::value));
        }
    }

    // A row's value with any column term T, up to 31 fraction bits: with
    // the row term's signed fixed-point value u (r for sums, -r for
    // differences), T + u / 2^bits rounded to the nearest with ties to even is
    // (T + offset) & mask, since T is a whole number: offset is the floor of
    // u / 2^bits, plus 1 when its rest lies above the half, and at a tie
    // plus 1 with mask ~1 (the even one of the two). Taken modulo 2^32, which
    // is exact for every value that fits.
    struct RowRounding {
        std::uint32_t offset;
        std::uint32_t mask;
    };

    template <typename IsSum, typename ColourCount>
    struct NarrowColumn {
        static constexpr bool twoRowsAStep = true;
        const RowRounding* rows;
        std::uint32_t columnTerm;
        ColourCount colourCount;

        RINGCORE_ALWAYS_INLINE std::int16_t operator()(std::size_t y) const {
            const RowRounding row = rows[y];
            return colourOf<IsSum>(static_cast<std::int32_t>((columnTerm + row.offset) & row.mask), colourCount);
        }
#ifdef __wasm_simd128__
        // The colour indices of rows y .. y + 15 (a constant colour count).
        RINGCORE_ALWAYS_INLINE v128_t sixteenRows(std::size_t y) const requires(std::is_empty_v<ColourCount>) {
            const v128_t term = wasm_u32x4_splat(columnTerm);
            return sixteenColourIndices<ColourCount>(y, [&](std::size_t at) {
                // Rows at .. at + 3 as offset, mask, offset, mask, ...
                const v128_t first = wasm_v128_load(rows + at);
                const v128_t second = wasm_v128_load(rows + at + 2);
                const v128_t offsets = wasm_i32x4_shuffle(first, second, 0, 2, 4, 6);
                const v128_t masks = wasm_i32x4_shuffle(first, second, 1, 3, 5, 7);
                const v128_t value = wasm_v128_and(wasm_i32x4_add(term, offsets), masks);
                if constexpr (IsSum{}) {
                    return value;
                } else {
                    return wasm_i32x4_abs(value);  // -2^31 stays, as wrappingAbs leaves it
                }
            });
        }
#endif
    };

    template <typename IsSum, typename ColourCount>
    struct WideColumn {
        const std::int64_t* rowTerms;
        Signed128 columnTerm;  // T x 2^fractionBits
        int fractionBits;
        ColourCount colourCount;

        RINGCORE_ALWAYS_INLINE std::int16_t operator()(std::size_t y) const {
            const Signed128 r(rowTerms[y]);
            std::int32_t value = 0;
            roundFixedToInt32<true>(IsSum{} ? columnTerm + r : columnTerm - r, fractionBits, value);
            return colourOf<IsSum>(value, colourCount);
        }
    };

    // Whether the value of row y fits with column term T.
    [[nodiscard]] bool fits(std::int32_t columnTerm, std::size_t y) const;

    bool isSum_;
    bool isCubed_;
    std::int16_t colourCount_;
    ExtendedReal scale_;  // F
    int fractionBits_;    // of the row terms
    // F x y^p x 2^fractionBits, exact; values far beyond the 32-bit range are
    // held as 2^62, which overflows any pixel as well.
    std::vector<std::int64_t> rowTerms_;
    std::vector<RowRounding> rowRounding_;  // up to 31 fraction bits
};

}  // namespace ringcore
