// SPDX-License-Identifier: GPL-2.0-or-later
// The integer computation of a picture, for zooms up to the precision limit.
#pragma once

#include <libdivide.h>

#include <cstdint>
#include <vector>

#include "inlining.h"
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
// 0 .. 2^32 - 1 and D is at least 2.
#ifdef __wasm__
// WebAssembly has no 128-bit product, but a 32 x 32 -> 64-bit one: the
// quotient by libdivide's 32-bit reciprocal takes one product.
struct NarrowQuotient {
    std::uint32_t zoomPower;
    libdivide::divider<std::uint32_t> divisor;

    static NarrowQuotient of(std::uint32_t zoomPower, std::uint32_t divisor) {
        return {zoomPower, libdivide::divider<std::uint32_t>(divisor)};
    }

    RINGCORE_ALWAYS_INLINE std::uint32_t operator()(std::int32_t s) const {
        return (static_cast<std::uint32_t>(s) * zoomPower) / divisor;
    }
};
#else
// Two multiplications: with m = ceil(2^64 / D) = (2^64 + e) / D,
// 0 <= e < D, and P = qD + r, 0 <= r < D, P x m / 2^64 = q + (r + P x e /
// 2^64) / D, where P x e / 2^64 < 1, so the high half of P x m is q.
struct NarrowQuotient {
    std::uint32_t zoomPower;
    std::uint64_t reciprocal;  // m

    static NarrowQuotient of(std::uint32_t zoomPower, std::uint32_t divisor) {
        return {zoomPower, ~std::uint64_t{0} / divisor + 1};
    }

    // The high half of P x m: one instruction where the target has a 128-bit
    // product, two 64-bit products elsewhere, since P < 2^32.
    RINGCORE_ALWAYS_INLINE std::uint32_t operator()(std::int32_t s) const {
        const std::uint32_t product = static_cast<std::uint32_t>(s) * zoomPower;
        return static_cast<std::uint32_t>(productHigh(product, reciprocal));
    }
};
#endif

class IntegerColours {
public:
    explicit IntegerColours(const PatternSettings& settings);

    [[nodiscard]] std::size_t rows() const { return rowTerms_.size(); }

    // The colour indices c of column pair x, by row: a small value, so that
    // a loop over the rows keeps all of it in registers.
    template <typename IsSum, typename ColourCount, typename Quotient>
    struct Column {
        const std::int32_t* rowTerms;
        std::int32_t columnTerm;
        Quotient quotient;
        ColourCount colourCount;

        RINGCORE_ALWAYS_INLINE std::int16_t operator()(std::size_t y) const {
            const std::int32_t rowTerm = rowTerms[y];
            const std::int32_t s =
                IsSum{} ? wrappingSum(rowTerm, columnTerm) : wrappingAbs(wrappingDifference(columnTerm, rowTerm));
            // The narrow quotient is unsigned, and used only with a positive count.
            using Value = decltype(quotient(s));
            return static_cast<std::int16_t>(quotient(s) % static_cast<Value>(colourCount));
        }
    };

    // Calls body(column) with column(x) giving the Column of x, for the
    // picture's formula, colour count and quotient.
    template <typename Body>
    void withColumns(Body&& body) const {
        withFormula(isSum_, colourCount_, [&](auto isSum, auto colourCount) {
            const auto columns = [&](auto quotient) {
                body([&](std::int32_t x) {
                    return Column<decltype(isSum), decltype(colourCount), decltype(quotient)>{
                        rowTerms_.data(), wrappingPower(x, isCubed_), quotient, colourCount};
                });
            };
            if (narrow_) {
                columns(
                    NarrowQuotient::of(static_cast<std::uint32_t>(zoomPower_), static_cast<std::uint32_t>(divisor_)));
            } else {
                columns(WideQuotient{zoomPower_, divisor_});
            }
        });
    }

private:
    bool isSum_;
    bool isCubed_;
    std::int16_t colourCount_;
    std::int32_t zoomPower_;
    std::int32_t divisor_;
    bool narrow_;  // NarrowQuotient is exact for this picture, and its colour count positive
    std::vector<std::int32_t> rowTerms_;
};

}  // namespace ringcore
