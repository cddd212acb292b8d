// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/gif_reader.h"

#include <gif_lib.h>

#include <cstring>

namespace ringtest {

// Decodes a GIF with giflib and composes its frames on one canvas, storing a copy of the canvas
// after each frame together with that frame's colour map and delay. The canvas carries over
// between frames, so they have to be handled in file order. A file giflib rejects leaves `out`
// untouched; a frame that fails a check here ends the loop with false and leaves the frames
// gathered so far.
bool readGifAnimation(const std::string& path, GifAnimation& out, std::string& error) {
    int status = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &status);
    if (gif == nullptr) {
        error = GifErrorString(status);
        return false;
    }
    if (DGifSlurp(gif) == GIF_ERROR) {
        error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &status);
        return false;
    }
    out = {};
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    // Black shows wherever no frame has painted yet.
    std::vector<Rgb> canvas(static_cast<std::size_t>(out.width * out.height), Rgb{0, 0, 0});
    bool ok = true;
    for (int i = 0; i < gif->ImageCount && ok; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // The loop count sits in the block after the name, hence the check that one follows.
            // Its three bytes are 1 and a 16-bit count, low byte first; a count of 0 means
            // forever.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < image.ExtensionBlockCount) {
                const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
                out.loopsForever =
                    data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
            }
        }
        GraphicsControlBlock control{};
        // A frame without a graphics control block counts as opaque and has no delay.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        // A frame's own map takes precedence over the global one.
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        // Keeps the writes below inside the canvas. Interlaced frames are refused here too, under
        // the same message.
        if (map == nullptr || d.Left < 0 || d.Top < 0 || d.Left + d.Width > out.width ||
            d.Top + d.Height > out.height || d.Interlace) {
            error = "frame " + std::to_string(i) + " lies outside the screen or has no colour map";
            ok = false;
            break;
        }
        GifFrameView frame;
        frame.localMap = d.ColorMap != nullptr;
        frame.delay = control.DelayTime;
        for (int k = 0; k < map->ColorCount; ++k) {
            frame.colourMap.push_back({map->Colors[k].Red, map->Colors[k].Green, map->Colors[k].Blue});
        }
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // A transparent pixel leaves what earlier frames painted there.
                if (index == control.TransparentColor) {
                    continue;
                }
                // The frame is still finished after a bad index, so the remainder below keeps the
                // lookup inside the map.
                if (index >= map->ColorCount) {
                    error = "index beyond the colour map";
                    ok = false;
                }
                canvas[static_cast<std::size_t>(d.Top + y) * static_cast<std::size_t>(out.width) +
                       static_cast<std::size_t>(d.Left + x)] =
                    frame.colourMap[static_cast<std::size_t>(index % map->ColorCount)];
            }
        }
        frame.screen = canvas;
        out.frames.push_back(std::move(frame));
        // The canvas is never cleared or rolled back, so frames that ask for either would be
        // composed wrongly and count as an error.
        if (control.DisposalMode == DISPOSE_BACKGROUND || control.DisposalMode == DISPOSE_PREVIOUS) {
            error = "frame " + std::to_string(i) + " is disposed of: the recorder never does that";
            ok = false;
        }
    }
    // The images and colour maps read above belong to `gif`, so it is closed only after the last
    // use.
    DGifCloseFile(gif, &status);
    return ok;
}

}  // namespace ringtest
