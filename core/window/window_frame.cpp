// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_frame.h"

#include <algorithm>
#include <cstring>

namespace ringcore {
namespace {

// The source pixel under the centre of each of `count` target pixels.
std::vector<int> nearestSources(int count, int sourceCount) {
    std::vector<int> sources(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::int64_t centre = (2 * static_cast<std::int64_t>(i) + 1) * sourceCount;
        sources[static_cast<std::size_t>(i)] = static_cast<int>(centre / (2 * static_cast<std::int64_t>(count)));
    }
    return sources;
}

}  // namespace

PixelRect letterbox(int width, int height) {
    int w = width;
    int h = static_cast<int>(static_cast<std::int64_t>(width) * 3 / 4);
    if (h > height) {
        h = height;
        w = static_cast<int>(static_cast<std::int64_t>(height) * 4 / 3);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

void ScaledFrame::layOut(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    sourceWidth_ = sourceWidth;
    picture_ = letterbox(targetWidth, targetHeight);
    sourceColumn_ = nearestSources(picture_.width, sourceWidth);
    sourceRow_ = nearestSources(picture_.height, sourceHeight);
}

void ScaledFrame::convert(const std::uint8_t* source, const Colours& colours, std::uint32_t* target,
                          std::ptrdiff_t pitch) const {
    std::uint32_t* line = target + picture_.y * pitch + picture_.x;
    const std::uint32_t* previous = nullptr;
    int previousRow = -1;
    const auto width = static_cast<std::size_t>(picture_.width);
    for (const int row : sourceRow_) {
        if (row == previousRow) {
            // Rows scaled up from one source row are the same: copy.
            std::memcpy(line, previous, width * sizeof *line);
        } else {
            const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(row) * sourceWidth_;
            std::transform(sourceColumn_.begin(), sourceColumn_.end(), line,
                           [&](int column) { return colours[in[column]]; });
        }
        previous = line;
        previousRow = row;
        line += pitch;
    }
}

}  // namespace ringcore
