// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/png_reader.h"

#include <png.h>

#include <cstdio>

namespace ringtest {
namespace {

// Opens a PNG file and owns the stdio handle and both libpng structures for as long as the object
// lives. The constructor reports no failure itself: it leaves `info_` null, and read() then
// returns false. The accessors are meant for use only after read() has returned true, and the rows
// and palette they lead to belong to libpng and go away with the object.
class PngFile {
public:
    explicit PngFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {
        png_byte signature[8];
        // A missing, short or non-PNG file stops here with both libpng pointers still null, which
        // the destructor copes with.
        if (file_ == nullptr || std::fread(signature, 1, 8, file_) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
            return;
        }
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        info_ = png_ != nullptr ? png_create_info_struct(png_) : nullptr;
    }
    ~PngFile() {
        png_destroy_read_struct(&png_, &info_, nullptr);
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    // A copy would free the same structures and close the same file twice.
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    // Decodes the whole image; libpng errors longjmp back here.
    bool read(int transforms) {
        if (info_ == nullptr) {
            return false;
        }
        // Returns 0 when first called; a libpng error during the calls below comes back here with
        // 1. No C++ object with a destructor may be created after this point, because the jump
        // would skip it.
        if (setjmp(png_jmpbuf(png_)) != 0) {
            return false;
        }
        png_init_io(png_, file_);
        // The constructor has already consumed the 8 signature bytes, so libpng must not expect
        // them again.
        png_set_sig_bytes(png_, 8);
        png_read_png(png_, info_, transforms, nullptr);
        return true;
    }

    [[nodiscard]] int width() const { return static_cast<int>(png_get_image_width(png_, info_)); }
    [[nodiscard]] int height() const { return static_cast<int>(png_get_image_height(png_, info_)); }
    [[nodiscard]] int colourType() const { return png_get_color_type(png_, info_); }
    [[nodiscard]] int bitDepth() const { return png_get_bit_depth(png_, info_); }
    [[nodiscard]] png_bytepp rows() const { return png_get_rows(png_, info_); }
    [[nodiscard]] png_structp png() const { return png_; }
    [[nodiscard]] png_infop info() const { return info_; }

private:
    // libpng requires that an error handler does not return, so this one jumps back into read().
    static void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void onWarning(png_structp, png_const_charp) {}

    std::FILE* file_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

bool readIndexedPng(const std::string& path, IndexedImage& out) {
    PngFile png(path);
    // No transformation is applied, so pixels stay palette indexes. read() comes first because the
    // other two tests need a decoded header. `out` is written only after all checks have passed.
    if (!png.read(PNG_TRANSFORM_IDENTITY) || png.colourType() != PNG_COLOR_TYPE_PALETTE || png.bitDepth() != 8) {
        return false;
    }
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png.png(), png.info(), &colours, &count) == 0) {
        return false;
    }
    out.width = png.width();
    out.height = png.height();
    out.pixels.clear();
    for (int y = 0; y < out.height; ++y) {
        // At 8 bits per pixel a row is exactly `width` bytes, so the rows join up without gaps.
        out.pixels.insert(out.pixels.end(), png.rows()[y], png.rows()[y] + out.width);
    }
    out.palette.clear();
    for (int k = 0; k < count; ++k) {
        out.palette.push_back({colours[k].red, colours[k].green, colours[k].blue});
    }
    return true;
}

bool readPngPhys(const std::string& path, std::uint32_t& x, std::uint32_t& y, int& unit) {
    PngFile png(path);
    // Local copies leave `x` and `y` unchanged on failure.
    png_uint_32 px = 0;
    png_uint_32 py = 0;
    if (!png.read(PNG_TRANSFORM_IDENTITY) || png_get_pHYs(png.png(), png.info(), &px, &py, &unit) == 0) {
        return false;
    }
    x = px;
    y = py;
    return true;
}

bool readRgbPng(const std::string& path, int& width, int& height, std::vector<std::array<std::uint8_t, 3>>& pixels) {
    PngFile png(path);
    // Palette and low-depth grey are expanded, 16-bit samples cut to 8, alpha dropped and grey
    // tripled, so different kinds of PNG end up with the same layout.
    const int toRgb =
        PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_STRIP_ALPHA | PNG_TRANSFORM_GRAY_TO_RGB;
    // The loop below reads three bytes per pixel, so any other channel count is refused.
    if (!png.read(toRgb) || png_get_channels(png.png(), png.info()) != 3) {
        return false;
    }
    width = png.width();
    height = png.height();
    pixels.clear();
    for (int y = 0; y < height; ++y) {
        const png_bytep row = png.rows()[y];
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // Pixel x starts at byte 3 * x: pixel 2 takes bytes 6, 7 and 8.
            pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
        }
    }
    return true;
}

}  // namespace ringtest
