// The arithmetic of one zoom step of each step size.
#pragma once

#include <cstdint>
#include <optional>

namespace ringview {

// The zoom after one up-step, or nothing when the rounded result leaves the
// 32-bit range (the step is then not carried out).
std::optional<std::int32_t> zoomAfterStepUp(std::int32_t zoom, std::int16_t stepIndex, float factor);

// The zoom after one down-step (never below 4).
std::int32_t zoomAfterStepDown(std::int32_t zoom, std::int16_t stepIndex, float factor);

// Indexes 0 and 1 add or subtract the factor, 2 to 5 multiply or divide by it.
extern const float stepFactors[6];
extern const char* const stepLabels[6];

}  // namespace ringview
