// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_frame.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

namespace ringcore {
namespace {

using Tap = ScaleTap;

// The source pixel under the centre of each of `count` target pixels.
std::vector<Tap> nearestTaps(int count, int sourceCount) {
    std::vector<Tap> taps(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::int64_t centre = (2 * static_cast<std::int64_t>(i) + 1) * sourceCount;
        const auto source = static_cast<int>(centre / (2 * static_cast<std::int64_t>(count)));
        taps[static_cast<std::size_t>(i)] = {source, source, 0};
    }
    return taps;
}

// Each source pixel repeated `factor` times.
std::vector<Tap> blockTaps(int sourceCount, int factor) {
    std::vector<Tap> taps(static_cast<std::size_t>(sourceCount) * static_cast<std::size_t>(factor));
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const int source = static_cast<int>(i) / factor;
        taps[i] = {source, source, 0};
    }
    return taps;
}

// Each 8-bit channel of a and b mixed as a (256 - w) / 256 + b w / 256.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t evens = (((a & 0x00FF00FFU) * v + (b & 0x00FF00FFU) * w) >> 8U) & 0x00FF00FFU;
    const std::uint32_t odds = ((((a >> 8U) & 0x00FF00FFU) * v + ((b >> 8U) & 0x00FF00FFU) * w) >> 8U) & 0x00FF00FFU;
    return evens | (odds << 8U);
}

// A colour with each 8-bit channel in a 16-bit lane: mix() on all four
// channels at once, with the same results.
std::uint64_t widen(std::uint32_t c) {
    return (c & 0x00FF00FFU) | (static_cast<std::uint64_t>((c >> 8U) & 0x00FF00FFU) << 32U);
}

std::uint32_t narrow(std::uint64_t c) {
    return static_cast<std::uint32_t>(c) | (static_cast<std::uint32_t>(c >> 32U) << 8U);
}

// mix() of widened colours; weight 0 gives a back unchanged.
std::uint64_t mixWide(std::uint64_t a, std::uint64_t b, std::uint64_t w) {
    return ((a * (256 - w) + b * w) >> 8U) & 0x00FF00FF00FF00FFU;
}

// Whether the taps take each target pixel from source pixels 2i and 2i + 1 half and half.
bool halvesExactly(const std::vector<Tap>& taps) {
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const auto first = static_cast<int>(2 * i);
        if (!(taps[i] == Tap{first, first + 1, 128})) {
            return false;
        }
    }
    return true;
}

// The bytes from p on, the first the lowest: one 16-bit or 32-bit load
// where the target allows it.
std::uint32_t twoBytes(const std::uint8_t* p) {
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8U;
}
std::uint32_t fourBytes(const std::uint8_t* p) {
    return twoBytes(p) | twoBytes(p + 2) << 16U;
}

// The key of source pixels a and b at `at` and after it, each of 16
// colours: a | b << 4. A pixel of 16 or more gives some other key, never a
// larger one.
std::uint32_t pairKey(const std::uint8_t* row, std::size_t at) {
    const std::uint32_t both = twoBytes(row + at);
    return (both | both >> 4U) & 0xFFU;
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

// Each target pixel takes the share of each source pixel it covers on the
// inner image (a box filter): the inner image is no larger than the target,
// so a target pixel covers at most one edge between two source pixels, and
// that edge is blurred into this one pixel alone.
std::vector<ScaleTap> sharpTaps(int count, int sourceCount) {
    const std::int64_t factor = std::max(1, count / sourceCount);
    const std::int64_t inner = sourceCount * factor;
    const std::int64_t n = count;
    std::vector<ScaleTap> taps(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < n; ++i) {
        // The target pixel covers [lo, hi) of the inner image, in 1/n of an inner pixel.
        const std::int64_t lo = i * inner;
        const std::int64_t hi = lo + inner;
        const std::int64_t block = factor * n;  // a source pixel's span
        const std::int64_t first = lo / block;
        const std::int64_t edge = (first + 1) * block;
        std::uint32_t weight = 0;
        if (edge < hi && first + 1 < sourceCount) {
            weight = static_cast<std::uint32_t>(((hi - edge) * 512 + inner) / (2 * inner));
        }
        ScaleTap& tap = taps[static_cast<std::size_t>(i)];
        if (weight == 0 || weight >= 256) {
            const auto only = static_cast<int>(weight == 0 ? first : first + 1);
            tap = {only, only, 0};
        } else {
            tap = {static_cast<int>(first), static_cast<int>(first + 1), weight};
        }
    }
    return taps;
}

Factors integerFactors(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    // The 4:3 correction fy / fx = 3 sourceWidth / (4 sourceHeight), in lowest terms.
    const int wide = 3 * sourceWidth;
    const int tall = 4 * sourceHeight;
    const int common = std::gcd(wide, tall);
    const std::int64_t up = wide / common;      // fy = fx * up / across
    const std::int64_t across = tall / common;  // 6 / 5 at 320x200, 1 / 1 at 640x480
    const int mostX = std::max(1, targetWidth / sourceWidth);
    const int mostY = std::max(1, targetHeight / sourceHeight);
    // fx as large as fits, but no wider than the tallest fy allows; then the
    // fy nearest to the correction that fits (halves rounded up).
    const auto x = static_cast<int>(std::clamp<std::int64_t>(
        (std::int64_t{2} * mostY * across + up) / (std::int64_t{2} * up), 1, static_cast<std::int64_t>(mostX)));
    const auto y = static_cast<int>(std::clamp<std::int64_t>(
        (std::int64_t{2} * x * up + across) / (std::int64_t{2} * across), 1, static_cast<std::int64_t>(mostY)));
    return {x, y};
}

void ScaledFrame::layOut(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, Scaling scaling,
                         int colourCount) {
    sourceWidth_ = sourceWidth;
    // No whole factor fits a target smaller than the source: Sharp then,
    // rather than a crop to the source's top-left corner.
    if (scaling == Scaling::Integer && (sourceWidth > targetWidth || sourceHeight > targetHeight)) {
        scaling = Scaling::Sharp;
    }
    if (scaling == Scaling::Integer) {
        const Factors f = integerFactors(sourceWidth, sourceHeight, targetWidth, targetHeight);
        const int w = std::min(sourceWidth * f.x, targetWidth);
        const int h = std::min(sourceHeight * f.y, targetHeight);
        picture_ = {(targetWidth - w) / 2, (targetHeight - h) / 2, w, h};
        columns_ = blockTaps(sourceWidth, f.x);
        rows_ = blockTaps(sourceHeight, f.y);
        columns_.resize(static_cast<std::size_t>(w));
        rows_.resize(static_cast<std::size_t>(h));
    } else {
        picture_ = letterbox(targetWidth, targetHeight);
        if (scaling == Scaling::Sharp) {
            columns_ = sharpTaps(picture_.width, sourceWidth);
            rows_ = sharpTaps(picture_.height, sourceHeight);
        } else {
            columns_ = nearestTaps(picture_.width, sourceWidth);
            rows_ = nearestTaps(picture_.height, sourceHeight);
        }
    }
    columnsMix_ = std::any_of(columns_.begin(), columns_.end(), [](const Tap& t) { return t.weight != 0; });
    // 256 colours scaled down with mixed rows: straight from the source.
    rowsShrink_ = colourCount > 16 && picture_.height < sourceHeight &&
                  std::any_of(rows_.begin(), rows_.end(), [](const Tap& t) { return t.weight != 0; });
    // A source of 16 colours mixes its columns through tables of its pixel
    // pairs, or halves through a table of its 2 x 2 blocks, built once for
    // its colours.
    halves_ = colourCount <= 16 && halvesExactly(columns_) && halvesExactly(rows_);
    pairTaps_.clear();
    pairWeights_.clear();
    if (colourCount <= 16 && columnsMix_ && !halves_) {
        for (const Tap& t : columns_) {
            // The last column alone (weight 0) is the second of the pair before it.
            const bool last = t.first + 1 == sourceWidth;
            const std::uint32_t weight = last ? 256 : t.weight;
            auto found = std::find(pairWeights_.begin(), pairWeights_.end(), weight);
            if (found == pairWeights_.end()) {
                found = pairWeights_.insert(found, weight);
            }
            const auto table = static_cast<std::size_t>(found - pairWeights_.begin()) * 256;
            pairTaps_.push_back({static_cast<std::size_t>(last ? t.first - 1 : t.first), table});
        }
    }
    tablesHeld_ = false;
    pairKeys_.assign(pairTaps_.empty() ? 0 : 2 * static_cast<std::size_t>(sourceWidth - 1), 0);
    wideColours_.assign(256, 0);
    firstLine_.assign(static_cast<std::size_t>(picture_.width), 0);
    secondLine_.assign(static_cast<std::size_t>(picture_.width), 0);
}

void ScaledFrame::scaleLine(const std::uint8_t* in, const Colours& colours, std::uint32_t* out) const {
    if (!pairTaps_.empty()) {
        const std::uint32_t* tables = pairTables_.data();
        std::transform(pairTaps_.begin(), pairTaps_.end(), out,
                       [&](const PairTap& t) { return tables[t.table + pairKey(in, t.at)]; });
    } else if (columnsMix_) {
        const std::uint64_t* wide = wideColours_.data();
        std::transform(columns_.begin(), columns_.end(), out,
                       [&](const Tap& t) { return narrow(mixWide(wide[in[t.first]], wide[in[t.second]], t.weight)); });
    } else {
        std::transform(columns_.begin(), columns_.end(), out, [&](const Tap& t) { return colours[in[t.first]]; });
    }
}

void ScaledFrame::scaleLines(const std::uint8_t* upper, const std::uint8_t* lower, const Colours& colours) {
    if (pairTaps_.empty()) {
        scaleLine(upper, colours, firstLine_.data());
        scaleLine(lower, colours, secondLine_.data());
        return;
    }
    // The key of every pair of adjacent pixels of both rows first (a loop
    // the compiler can vectorise), then one pass over the taps for both.
    const std::size_t pairs = static_cast<std::size_t>(sourceWidth_) - 1;
    std::uint8_t* upperKeys = pairKeys_.data();
    std::uint8_t* lowerKeys = upperKeys + pairs;
    for (std::size_t x = 0; x < pairs; ++x) {
        upperKeys[x] = static_cast<std::uint8_t>(upper[x] | upper[x + 1] << 4U);
        lowerKeys[x] = static_cast<std::uint8_t>(lower[x] | lower[x + 1] << 4U);
    }
    const std::uint32_t* tables = pairTables_.data();
    std::uint32_t* upperOut = firstLine_.data();
    std::uint32_t* lowerOut = secondLine_.data();
    for (const PairTap& t : pairTaps_) {
        const std::uint32_t* table = tables + t.table;
        *upperOut++ = table[upperKeys[t.at]];
        *lowerOut++ = table[lowerKeys[t.at]];
    }
}

// Each target pixel mixed straight from its four source pixels (weight 0
// keeps the first alone), every colour widened once a frame: with fewer
// target rows than source rows, this costs less than scaling each source
// row once and mixing the rows after.
void ScaledFrame::shrink(const std::uint8_t* source, std::uint32_t* line, std::ptrdiff_t pitch) const {
    const std::uint64_t* wide = wideColours_.data();
    for (const Tap& row : rows_) {
        const std::uint8_t* upper = source + static_cast<std::ptrdiff_t>(row.first) * sourceWidth_;
        const std::uint8_t* lower = source + static_cast<std::ptrdiff_t>(row.second) * sourceWidth_;
        const std::uint64_t weight = row.weight;
        std::transform(columns_.begin(), columns_.end(), line, [&](const Tap& t) {
            const std::uint64_t top = mixWide(wide[upper[t.first]], wide[upper[t.second]], t.weight);
            const std::uint64_t bottom = mixWide(wide[lower[t.first]], wide[lower[t.second]], t.weight);
            return narrow(mixWide(top, bottom, weight));
        });
        line += pitch;
    }
}

void ScaledFrame::followColours(const Colours& colours) {
    if (tablesHeld_ && std::equal(tableColours_.begin(), tableColours_.end(), colours.begin())) {
        return;
    }
    std::copy_n(colours.begin(), tableColours_.size(), tableColours_.begin());
    tablesHeld_ = true;
    std::array<std::uint64_t, 16> wide{};
    std::transform(tableColours_.begin(), tableColours_.end(), wide.begin(), widen);
    pairTables_.resize(pairWeights_.size() * 256);
    for (std::size_t table = 0; table < pairWeights_.size(); ++table) {
        for (std::size_t key = 0; key < 256; ++key) {
            pairTables_[table * 256 + key] = narrow(mixWide(wide[key & 15U], wide[key >> 4U], pairWeights_[table]));
        }
    }
    if (!halves_) {
        halfTable_.clear();
        return;
    }
    // Each pair of a row mixed once, then the pairs of the two rows.
    std::array<std::uint64_t, 256> halves{};
    for (std::size_t pair = 0; pair < 256; ++pair) {
        halves[pair] = mixWide(wide[pair & 15U], wide[pair >> 4U], 128);
    }
    halfTable_.resize(65536);
    for (std::size_t key = 0; key < halfTable_.size(); ++key) {
        const std::size_t upper = (key & 0x000FU) | (key >> 4U & 0x00F0U);        // u0 | u1 << 4
        const std::size_t lower = (key >> 4U & 0x000FU) | (key >> 8U & 0x00F0U);  // l0 | l1 << 4
        halfTable_[key] = narrow(mixWide(halves[upper], halves[lower], 128));
    }
}

void ScaledFrame::shrinkByHalf(const std::uint8_t* source, std::uint32_t* line, std::ptrdiff_t pitch) const {
    const auto width = static_cast<std::size_t>(picture_.width);
    for (const Tap& row : rows_) {
        const std::uint8_t* upper = source + static_cast<std::ptrdiff_t>(row.first) * sourceWidth_;
        const std::uint8_t* lower = source + static_cast<std::ptrdiff_t>(row.second) * sourceWidth_;
        // Upper bytes u0 u1 and lower l0 l1 as twoBytes(upper) |
        // twoBytes(lower) << 4: the key u0 | l0 << 4 | u1 << 8 | l1 << 12
        // (cut to 16 bits, for pixels of 16 or more). Two blocks at a time
        // from four bytes of each row, the second's key in the upper half.
        std::size_t x = 0;
        for (; x + 2 <= width; x += 2) {
            const std::uint32_t keys = fourBytes(upper + 2 * x) | fourBytes(lower + 2 * x) << 4U;
            line[x] = halfTable_[keys & 0xFFFFU];
            line[x + 1] = halfTable_[keys >> 16U];
        }
        if (x < width) {
            line[x] = halfTable_[(twoBytes(upper + 2 * x) | twoBytes(lower + 2 * x) << 4U) & 0xFFFFU];
        }
        line += pitch;
    }
}

void ScaledFrame::convert(const std::uint8_t* source, const Colours& colours, std::uint32_t* target,
                          std::ptrdiff_t pitch) {
    std::uint32_t* line = target + picture_.y * pitch + picture_.x;
    if (halves_) {
        followColours(colours);
        shrinkByHalf(source, line, pitch);
        return;
    }
    if (!pairTaps_.empty()) {
        followColours(colours);
    } else if (columnsMix_ || rowsShrink_) {
        std::transform(colours.begin(), colours.end(), wideColours_.begin(), widen);
    }
    if (rowsShrink_) {
        shrink(source, line, pitch);
        return;
    }
    const auto width = static_cast<std::size_t>(picture_.width);
    const auto sourceRow = [&](int row) { return source + static_cast<std::ptrdiff_t>(row) * sourceWidth_; };
    const std::uint32_t* previous = nullptr;
    int previousRow = -1;
    int firstRow = -1;   // the source row in firstLine_
    int secondRow = -1;  // the source row in secondLine_
    for (const Tap& row : rows_) {
        if (row.weight == 0) {
            if (row.first == previousRow) {
                // Rows scaled up from one source row are the same: copy.
                std::memcpy(line, previous, width * sizeof *line);
            } else if (row.first == secondRow) {
                // The row below the last mixed one, scaled already.
                std::memcpy(line, secondLine_.data(), width * sizeof *line);
            } else {
                scaleLine(sourceRow(row.first), colours, line);
            }
            previous = line;
            previousRow = row.first;
        } else {
            if (row.first == secondRow) {
                // Mixing moves one source row down: the lower line becomes the upper.
                firstLine_.swap(secondLine_);
                std::swap(firstRow, secondRow);
            }
            if (firstRow != row.first && secondRow != row.second) {
                scaleLines(sourceRow(row.first), sourceRow(row.second), colours);
                firstRow = row.first;
                secondRow = row.second;
            }
            if (firstRow != row.first) {
                scaleLine(sourceRow(row.first), colours, firstLine_.data());
                firstRow = row.first;
            }
            if (secondRow != row.second) {
                scaleLine(sourceRow(row.second), colours, secondLine_.data());
                secondRow = row.second;
            }
            for (std::size_t x = 0; x < width; ++x) {
                line[x] = mix(firstLine_[x], secondLine_[x], row.weight);
            }
            previousRow = -1;
        }
        line += pitch;
    }
}

}  // namespace ringcore
