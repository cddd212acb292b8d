// SPDX-License-Identifier: GPL-2.0-or-later
// Reading back PNG files written by the programs (screenshots) in tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ringtest {

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::array<std::uint8_t, 3>> palette;
};

// Reads an 8-bit palette PNG; false for anything else.
bool readIndexedPng(const std::string& path, IndexedImage& out);

// The pHYs chunk: pixels per unit on X and Y, and the unit; false without one.
bool readPngPhys(const std::string& path, std::uint32_t& x, std::uint32_t& y, int& unit);

// Reads any PNG as 8-bit RGB, row by row.
bool readRgbPng(const std::string& path, int& width, int& height, std::vector<std::array<std::uint8_t, 3>>& pixels);

}  // namespace ringtest
