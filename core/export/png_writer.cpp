// SPDX-License-Identifier: GPL-2.0-or-later
#include "png_writer.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "replacing_file.h"

namespace ringcore {
namespace {

// Turns a buffer of palette indices into an indexed PNG through libpng. The arguments are checked
// first, then the registers become eight-bit colours, encode streams the rows into a
// ReplacingFile's stdio stream, and commit puts the finished file at its path. A libpng error
// jumps from the callback back into encode, which frees the libpng structs and returns false. The
// reason is left in a Failure that belongs to encode's caller, so it outlives the jump.
struct Failure {
    char message[160] = "";
};

// libpng requires that an error handler does not return, so this one jumps to the setjmp in
// encode. The text is copied first, cut to 159 characters and a terminator.
void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The system's reason for a failed write, rather than libpng's "Write Error".
void writeBytes(png_structp png, png_bytep bytes, png_size_t count) {
    if (std::fwrite(bytes, 1, count, static_cast<std::FILE*>(png_get_io_ptr(png))) != count) {
        png_error(png, std::strerror(errno));
    }
}

void flushBytes(png_structp png) {
    if (std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))) != 0) {
        png_error(png, std::strerror(errno));
    }
}

// libpng reports errors by longjmp, so nothing here may need a destructor.
bool encode(std::FILE* file, png_uint_32 width, png_uint_32 height, const std::uint8_t* pixels,
            const png_color* palette, int paletteSize, PixelAspect aspect, Failure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    // An error in the calls below lands here with the value 1, so this has to stand before the
    // first of them.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, file, writeBytes, flushBytes);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, paletteSize);
    png_set_pHYs(png, info, aspect.x, aspect.y, PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_write_row(png, pixels + static_cast<std::size_t>(y) * width);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
                     const PaletteTable& registers, int registerCount, std::string& error, PixelAspect aspect) {
    // encode reads height rows of width bytes without a check of its own: 320x200 needs exactly
    // 64000 indices.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = "the pixels do not match the image size";
        return false;
    }
    if (registerCount < 1 || registerCount > static_cast<int>(registers.size())) {
        error = "invalid palette size";
        return false;
    }
    // PNG's four-byte integers end at 2^31 - 1.
    if (aspect.x == 0 || aspect.y == 0 || aspect.x > 0x7FFFFFFFU || aspect.y > 0x7FFFFFFFU) {
        error = "invalid pixel aspect";
        return false;
    }
    std::array<png_color, 256> palette{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(registerCount); ++k) {
        const Rgb8 c = eightBitColour(registers[k]);
        palette[k] = {c.red, c.green, c.blue};
    }

    ReplacingFile file(path);
    std::FILE* stream = file.openStream(error);
    if (stream == nullptr) {
        return false;
    }
    Failure failure;
    if (!encode(stream, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), pixels.data(),
                palette.data(), registerCount, aspect, failure)) {
        // Returning without commit leaves the target as it was: the destructor of `file` closes
        // the stream and removes the temporary file.
        error = failure.message;
        return false;
    }
    return file.commit(error);
}

}  // namespace ringcore
