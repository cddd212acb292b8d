// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_picture.h"

#include <SDL.h>

namespace ringcore {

// Draws one frame from layout and colours kept between calls, so an unchanged window and mode cost
// only the conversion and the update. The surface is asked for on every call because SDL replaces
// it when the window is resized.
bool WindowPicture::show(const Screen& screen, Scaling scaling) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        return false;
    }
    const Layout wanted{
        surface, surface->w, surface->h, screen.geometry.width, screen.geometry.height, screen.geometry.registers};
    // An emptied layout_ has a null surface and so never equals wanted, which forces a new layout
    // after modeChanged().
    if (!(layout_ == wanted)) {
        frame_.layOut(wanted.sourceWidth, wanted.sourceHeight, wanted.width, wanted.height, scaling,
                      wanted.colourCount);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        layout_ = wanted;
        coloursStale_ = true;  // the surface's pixel format may be another
    }
    if (coloursStale_) {
        for (std::size_t k = 0; k < colours_.size(); ++k) {
            const Rgb8 rgb = eightBitColour(screen.registers[k]);
            colours_[k] = SDL_MapRGB(surface->format, rgb.red, rgb.green, rgb.blue);
        }
        coloursStale_ = false;
    }
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    // SDL's pitch counts bytes, convert's step 32-bit pixels: 2560 bytes make 640.
    frame_.convert(screen.pixels.data(), colours_, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4);
    if (locked) {
        SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(window_);
    return true;
}

}  // namespace ringcore
