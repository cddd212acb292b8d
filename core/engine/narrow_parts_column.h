// SPDX-License-Identifier: GPL-2.0-or-later
// The narrow integer columns in WebAssembly, which has no 128-bit product:
// each product x^p x Z and y^p x Z taken apart once into its quotient by D
// and its rest, so that a pixel's quotient takes additions and comparisons
// of 32 bits only, sixteen rows at a time where vector instructions are on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "inlining.h"
#include "renderer_formula.h"

namespace ringcore {

// The rows' products R x Z = q D + r, 0 <= r < D.
struct NarrowRowParts {
    std::vector<std::uint32_t> quotients;
    std::vector<std::uint32_t> rests;

    static NarrowRowParts of(const std::vector<std::uint32_t>& products, std::uint32_t divisor) {
        NarrowRowParts parts;
        for (const std::uint32_t product : products) {
            parts.quotients.push_back(product / divisor);
            parts.rests.push_back(product % divisor);
        }
        return parts;
    }
};

// With the column's C x Z = qc D + rc and the row's R x Z = qr D + rr:
//   sum:        (C + R) Z / D = qc + qr, plus 1 where rc + rr >= D;
//   difference: |C - R| Z / D = qc - qr, less 1 where rc < rr, if C Z >= R Z;
//               qr - qc, less 1 where rr < rc, otherwise.
template <typename IsSum, typename ColourCount>
struct NarrowPartsColumn {
    static constexpr bool twoRowsAStep = true;
    const std::uint32_t* rowProducts;
    const std::uint32_t* rowQuotients;
    const std::uint32_t* rowRests;
    std::uint32_t columnProduct;
    std::uint32_t columnQuotient;  // qc
    std::uint32_t columnRest;      // rc
    std::uint32_t carryFrom;       // D - rc, 1 .. D: rr >= D - rc is rc + rr >= D without the sum
    ColourCount colourCount;

    static NarrowPartsColumn of(const std::vector<std::uint32_t>& products, const NarrowRowParts& rows,
                                std::uint32_t product, std::uint32_t divisor, ColourCount colourCount) {
        const std::uint32_t rest = product % divisor;
        return {
            products.data(), rows.quotients.data(), rows.rests.data(), product, product / divisor, rest, divisor - rest,
            colourCount};
    }

    RINGCORE_ALWAYS_INLINE std::int16_t operator()(std::size_t y) const {
        const std::uint32_t qr = rowQuotients[y];
        const std::uint32_t rr = rowRests[y];
        std::uint32_t q = 0;
        if constexpr (IsSum{}) {
            q = columnQuotient + qr + (rr >= carryFrom ? 1U : 0U);
        } else if (columnProduct >= rowProducts[y]) {
            q = columnQuotient - qr - (columnRest < rr ? 1U : 0U);
        } else {
            q = qr - columnQuotient - (rr < columnRest ? 1U : 0U);
        }
        return static_cast<std::int16_t>(q % static_cast<std::uint32_t>(colourCount));
    }

#ifdef __wasm_simd128__
    // The colour indices of rows y .. y + 15 (a constant colour count).
    RINGCORE_ALWAYS_INLINE v128_t sixteenRows(std::size_t y) const requires(std::is_empty_v<ColourCount>) {
        const v128_t qc = wasm_u32x4_splat(columnQuotient);
        return sixteenColourIndices<ColourCount>(y, [&](std::size_t at) {
            const v128_t qr = wasm_v128_load(rowQuotients + at);
            const v128_t rr = wasm_v128_load(rowRests + at);
            // A true comparison is all ones: -1.
            if constexpr (IsSum{}) {
                return wasm_i32x4_sub(wasm_i32x4_add(qc, qr), wasm_u32x4_ge(rr, wasm_u32x4_splat(carryFrom)));
            } else {
                const v128_t rc = wasm_u32x4_splat(columnRest);
                const v128_t columnFirst = wasm_i32x4_add(wasm_i32x4_sub(qc, qr), wasm_u32x4_lt(rc, rr));
                const v128_t rowFirst = wasm_i32x4_add(wasm_i32x4_sub(qr, qc), wasm_u32x4_lt(rr, rc));
                const v128_t columnLarger =
                    wasm_u32x4_ge(wasm_u32x4_splat(columnProduct), wasm_v128_load(rowProducts + at));
                return wasm_v128_bitselect(columnFirst, rowFirst, columnLarger);
            }
        });
    }
#endif
};

}  // namespace ringcore
