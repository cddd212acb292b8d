// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_icon.h"

#include <SDL.h>
#include <png.h>

#include <vector>

#include "window_icon_data.h"

namespace ringcore {

// Looks the program's name up in the built-in table, decodes the first matching PNG to RGBA pixels
// and hands them to SDL as the window's icon. Without a match, or when the PNG cannot be decoded,
// the window is left as it was.
void setWindowIcon(SDL_Window* window, std::string_view program) {
    for (std::size_t i = 0; i < embeddedIconCount; ++i) {
        const EmbeddedIcon& icon = embeddedIcons[i];
        if (icon.program != program) {
            continue;
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&image, icon.png, icon.size) == 0) {
            return;
        }
        image.format = PNG_FORMAT_RGBA;
        std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
            png_image_free(&image);
            return;
        }
        const auto width = static_cast<int>(image.width);
        const auto height = static_cast<int>(image.height);
        // The surface borrows the pixels rather than copying them, so the vector must outlive it.
        // A row takes 4 bytes a pixel: 128 for a width of 32.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, 4 * width, SDL_PIXELFORMAT_RGBA32);
        if (surface != nullptr) {
            SDL_SetWindowIcon(window, surface);
            SDL_FreeSurface(surface);
        }
        return;
    }
}

}  // namespace ringcore
