// SPDX-License-Identifier: GPL-2.0-or-later
// The arithmetic of one zoom step of each step size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ringview {

// The zoom after one up-step, or nothing when the rounded result leaves the
// 32-bit range (the step is then not carried out).
std::optional<std::int32_t> zoomAfterStepUp(std::int32_t zoom, std::int16_t stepIndex, float factor);

// The zoom after one down-step (never below 4).
std::int32_t zoomAfterStepDown(std::int32_t zoom, std::int16_t stepIndex, float factor);

// The built-in step sizes. Indexes 0 and 1 add or subtract the factor, 2 to 5
// multiply or divide by it; each factor is the single nearest the decimal.
inline constexpr std::array<float, 6> stepFactors = {1.0F, 2.0F, 1.05F, 1.1F, 1.2F, 1.5F};
inline constexpr std::array<std::string_view, 6> stepLabels = {"1  ", "2  ", "5% ", "10%", "20%", "50%"};

}  // namespace ringview
