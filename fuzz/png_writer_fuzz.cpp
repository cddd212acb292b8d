// SPDX-License-Identifier: GPL-2.0-or-later
// The PNG writer: any small image and palette is written whole and reads
// back the same, pixels and palette, with no file left beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "fuzz_directory.h"
#include "png_writer.h"
#include "support/png_reader.h"

// Makes a small image from the input, writes it as a PNG, reads it back and compares the two.
// Three bytes choose width, height and palette size; the rest fill first the palette, then the
// pixels. Bytes that are lacking count as 0, so three are enough for a full image. The directory
// is listed before the read, and a single extra entry fails the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const int registerCount = (data[2] & 1) != 0 ? 256 : 16;
    std::size_t next = 3;
    const auto byte = [&]() -> std::uint8_t { return next < size ? data[next++] : 0; };
    ringcore::PaletteTable registers{};
    for (int k = 0; k < registerCount; ++k) {
        registers[static_cast<std::size_t>(k)] = ringcore::packColour(byte() & 63U, byte() & 63U, byte() & 63U);
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
    for (std::uint8_t& p : pixels) {
        // The remainder keeps each pixel within the registers in use: with 16 of them, 42 becomes
        // 10.
        p = static_cast<std::uint8_t>(byte() % registerCount);
    }

    const std::filesystem::path& dir = ringfuzz::emptyDirectory("png");
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ringfuzz::require(ringcore::writeIndexedPng(path, width, height, pixels, registers, registerCount, error),
                      "a valid image is written");
    ringfuzz::require(ringfuzz::entriesOf(dir) == std::vector<std::string>{"shot.png"},
                      "the PNG and nothing else is left");
    ringtest::IndexedImage image;
    ringfuzz::require(ringtest::readIndexedPng(path, image), "the PNG reads back");
    ringfuzz::require(image.width == width && image.height == height && image.pixels == pixels,
                      "the pixels read back the same");
    // The size must be settled first, since the loop below uses it to index registers.
    ringfuzz::require(image.palette.size() == static_cast<std::size_t>(registerCount),
                      "the palette has every register");
    for (std::size_t k = 0; k < image.palette.size(); ++k) {
        for (unsigned c = 0; c < 3; ++c) {
            const auto v = static_cast<std::uint8_t>((registers[k] >> (8 * c)) & 63U);
            // The top two bits are repeated at the bottom, so 6 bits span the full 8-bit range: 63
            // becomes 255, 32 becomes 130 and 0 stays 0.
            ringfuzz::require(image.palette[k][c] == static_cast<std::uint8_t>((v << 2) | (v >> 4)),
                              "each component reads back expanded from 6 bits");
        }
    }
    return 0;
}
