// SPDX-License-Identifier: GPL-2.0-or-later
// The integer computation of a picture, for zooms up to the precision limit.
#pragma once

#include <libdivide.h>

#include <cstdint>
#include <vector>

#include "inlining.h"
#ifdef __wasm__
#include "narrow_parts_column.h"
#endif
#include "renderer_formula.h"
#include "types.h"
#include "wide_integer.h"

namespace ringcore {

// Q = (S x Z) / D truncated, exact for every S and Z: the product is formed
// in 64 bits, since a 32-bit product would wrap for the largest cube zooms
// and draw wrong colours. D is the same for every pixel: a multiplication
// by its reciprocal gives the quotient without a hardware division.
struct WideQuotient {
    std::int64_t zoomPower;
    libdivide::divider<std::int64_t> divisor;

    RINGCORE_ALWAYS_INLINE std::int64_t operator()(std::int32_t s) const {
        return (static_cast<std::int64_t>(s) * zoomPower) / divisor;
    }
};

// The same quotient for pictures where every product P = S x Z lies in
// 0 .. 2^32 - 1 and D is at least 2. Two multiplications: with
// m = ceil(2^64 / D) = (2^64 + e) / D, 0 <= e < D, and P = qD + r,
// 0 <= r < D, P x m / 2^64 = q + (r + P x e / 2^64) / D, where
// P x e / 2^64 < 1, so the high half of P x m is q.
struct NarrowQuotient {
    std::uint64_t reciprocal;  // m

    static NarrowQuotient of(std::uint32_t divisor) { return {~std::uint64_t{0} / divisor + 1}; }

    // The high half of P x m: one instruction where the target has a 128-bit
    // product, two 64-bit products elsewhere, since P < 2^32.
    RINGCORE_ALWAYS_INLINE std::uint32_t operator()(std::uint32_t product) const {
        return static_cast<std::uint32_t>(productHigh(product, reciprocal));
    }
};

class IntegerColours {
public:
    explicit IntegerColours(const PatternSettings& settings);

    [[nodiscard]] std::size_t rows() const { return rowTerms_.size(); }

    // The colour indices c of column pair x, by row: a small value, so that
    // a loop over the rows keeps all of it in registers. S wraps as 32-bit
    // arithmetic does, and S x Z takes 64 bits.
    template <typename IsSum, typename ColourCount>
    struct WideColumn {
        const std::int32_t* rowTerms;
        std::int32_t columnTerm;
        WideQuotient quotient;
        ColourCount colourCount;

        RINGCORE_ALWAYS_INLINE std::int16_t operator()(std::size_t y) const {
            const std::int32_t rowTerm = rowTerms[y];
            const std::int32_t s =
                IsSum{} ? wrappingSum(rowTerm, columnTerm) : wrappingAbs(wrappingDifference(columnTerm, rowTerm));
            return static_cast<std::int16_t>(quotient(s) % colourCount);
        }
    };

    // The same where every product S x Z fits in 32 bits unsigned: the row
    // terms are taken times Z once a picture, so that S x Z is the sum or the
    // difference of two products, exact since none of them wraps.
    template <typename IsSum, typename ColourCount>
    struct NarrowColumn {
        static constexpr bool twoRowsAStep = true;
        const std::uint32_t* rowProducts;
        std::uint32_t columnProduct;
        NarrowQuotient quotient;
        ColourCount colourCount;

        RINGCORE_ALWAYS_INLINE std::int16_t operator()(std::size_t y) const {
            const std::uint32_t rowProduct = rowProducts[y];
            std::uint32_t product = 0;
            if constexpr (IsSum{}) {
                product = columnProduct + rowProduct;
            } else {
                product = columnProduct >= rowProduct ? columnProduct - rowProduct : rowProduct - columnProduct;
            }
            return static_cast<std::int16_t>(quotient(product) % static_cast<std::uint32_t>(colourCount));
        }
    };

    // Calls body(column) with column(x) giving the Column of x, for the
    // picture's formula, colour count and quotient.
    template <typename Body>
    void withColumns(Body&& body) const {
        withFormula(isSum_, colourCount_, [&](auto isSum, auto colourCount) {
            if (narrow_) {
#ifdef __wasm__
                const auto divisor = static_cast<std::uint32_t>(divisor_);
                body([&](std::int32_t x) {
                    const std::uint32_t columnProduct = narrowProduct(wrappingPower(x, isCubed_));
                    return NarrowPartsColumn<decltype(isSum), decltype(colourCount)>::of(
                        rowProducts_, rowParts_, columnProduct, divisor, colourCount);
                });
#else
                const auto quotient = NarrowQuotient::of(static_cast<std::uint32_t>(divisor_));
                body([&](std::int32_t x) {
                    return NarrowColumn<decltype(isSum), decltype(colourCount)>{
                        rowProducts_.data(), narrowProduct(wrappingPower(x, isCubed_)), quotient, colourCount};
                });
#endif
            } else {
                body([&](std::int32_t x) {
                    return WideColumn<decltype(isSum), decltype(colourCount)>{
                        rowTerms_.data(), wrappingPower(x, isCubed_), WideQuotient{zoomPower_, divisor_}, colourCount};
                });
            }
        });
    }

private:
    // A term's product with Z in a narrow picture, where none wraps.
    [[nodiscard]] std::uint32_t narrowProduct(std::int32_t term) const {
        return static_cast<std::uint32_t>(term) * static_cast<std::uint32_t>(zoomPower_);
    }

    bool isSum_;
    bool isCubed_;
    std::int16_t colourCount_;
    std::int32_t zoomPower_;
    std::int32_t divisor_;
    bool narrow_;  // NarrowQuotient is exact for this picture, and its colour count positive
    std::vector<std::int32_t> rowTerms_;
    std::vector<std::uint32_t> rowProducts_;  // y^p x Z, when narrow
#ifdef __wasm__
    NarrowRowParts rowParts_;  // y^p x Z by D, when narrow
#endif
};

}  // namespace ringcore
