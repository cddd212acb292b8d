// SPDX-License-Identifier: GPL-2.0-or-later
#include "gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "posix_files.h"
#include "replacing_file.h"
#include "screenshot.h"

namespace ringcore {
namespace {

// Turns a series of screens into GIF files through giflib, staying one frame behind: a new picture
// fixes the delay of the held one, which is then written as its difference from what a viewer sees
// so far. Writing opens a file when none is open, and a change of size closes it and begins the
// next. A ReplacingFile puts each file in place at its close, unless an error came first. The
// first failure stays in error_ and makes later offers do nothing; finish writes the held frame
// and reports it.
constexpr std::int64_t longestDelay = 65535;  // hundredths: the field's 16 bits
constexpr std::int64_t shortestLastDelay = 100;

// A colour map of the registers in use (16 or 256: a power of two, as GIF needs).
struct ColourMap {
    std::array<GifColorType, 256> colours{};
    ColorMapObject object{};

    // The map points into this object's own array, so a copy would still refer to the original's
    // colours. giflib duplicates what it is given, so a local one is enough.
    ColourMap(const PaletteTable& registers, int count) {
        for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
            const Rgb8 c = eightBitColour(registers[k]);
            colours[k] = {c.red, c.green, c.blue};
        }
        object.ColorCount = count;
        object.BitsPerPixel = count == 256 ? 8 : 4;
        object.SortFlag = false;
        object.Colors = colours.data();
    }
};

// Only the first `count` registers matter: in a 16-colour mode a change to a later one is no
// change of palette.
bool samePalette(const PaletteTable& a, const PaletteTable& b, int count) {
    return std::equal(a.begin(), a.begin() + count, b.begin());
}

// The name of the n-th file of a recording: NAME-2.gif, NAME-3.gif, ... The
// number goes before the extension; a name whose only dot is its first
// character (".gif", a hidden file) has none, and gets it at its end.
std::string partPath(const std::string& path, int n) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // The dot must lie beyond the name's first character, which also rules out dots in folders:
    // v1.2/clip becomes v1.2/clip-2, while out/clip.gif becomes out/clip-2.gif.
    const std::size_t cut = dot != std::string::npos && dot > nameStart ? dot : path.size();
    return path.substr(0, cut) + "-" + std::to_string(n) + path.substr(cut);
}

}  // namespace

bool GifRecorder::Frame::sameAs(const Screen& screen) const {
    return width == screen.geometry.width && height == screen.geometry.height && pixels == screen.pixels &&
           samePalette(registers, screen.registers, colours);
}

GifRecorder::GifRecorder(std::string path, bool atAspect) : path_(std::move(path)), atAspect_(atAspect) {}

GifRecorder::~GifRecorder() {
    if (gif_ != nullptr) {
        int status = 0;
        EGifCloseFile(gif_, &status);  // unfinished: the ReplacingFile removes it
    }
    if (!claimed_.empty()) {
        ::unlink(claimed_.c_str());
    }
}

void GifRecorder::fail(const std::string& what) {
    if (error_.empty()) {
        error_ = what;
        failedPath_ = current_;
    }
}

void GifRecorder::failInGif(int code) {
    // Read first, before another call can change errno.
    const int reason = errno;
    const bool written =
        code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_DISK_IS_FULL || code == E_GIF_ERR_CLOSE_FAILED;
    fail(written && reason != 0 ? std::strerror(reason) : GifErrorString(code));
}

bool GifRecorder::claimNextPart() {
    constexpr int mostParts = 10000;
    for (; nextPart_ <= mostParts; ++nextPart_) {
        current_ = partPath(path_, nextPart_);
        if (std::any_of(passOver_.begin(), passOver_.end(),
                        [&](const std::string& name) { return sameOutput(name, current_); })) {
            continue;
        }
        // O_EXCL makes testing and taking the name one step: an existing file or link gives EEXIST
        // and the next number is tried, while another error ends the search.
        const int fd = ::open(current_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            claimed_ = current_;
            ++nextPart_;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    fail(std::strerror(errno));
    return false;
}

void GifRecorder::offer(const Screen& screen, std::int64_t hundredths) {
    if (screen.pixels.empty() || !error_.empty()) {
        return;
    }
    // heldTime_ stays as it was, so the held frame's delay runs from when it first appeared.
    if (holding_ && held_.sameAs(screen)) {
        return;
    }
    // With A offered at 0, B at 10 and C at 10, A is written with delay 10, B is never written,
    // and C is held.
    if (holding_ && hundredths > heldTime_) {
        write(held_, hundredths - heldTime_);
    }
    held_.width = screen.geometry.width;
    held_.height = screen.geometry.height;
    held_.colours = screen.geometry.registers;
    held_.mode = screen.mode;
    held_.pixels = screen.pixels;
    held_.registers = screen.registers;
    heldTime_ = hundredths;
    holding_ = true;
}

bool GifRecorder::finish(std::int64_t hundredths, std::string& error) {
    if (holding_) {
        // A frame held since 500 and finished at 530 gets 100 rather than 30.
        write(held_, std::max(hundredths - heldTime_, shortestLastDelay));
        holding_ = false;
    }
    if (paths_.empty()) {
        current_ = path_;
        fail("nothing was shown to record");
    }
    if (gif_ != nullptr) {
        close();
    }
    error = error_;
    return error_.empty();
}

bool GifRecorder::open(const Frame& first) {
    // The first file is the one named; each later one takes the next free name.
    current_ = path_;
    if (!paths_.empty() && !claimNextPart()) {
        return false;
    }
    paths_.push_back(current_);
    file_ = std::make_unique<ReplacingFile>(current_);
    std::string reason;
    const int fd = file_->open(reason);
    if (fd < 0) {
        fail(reason);
        return false;
    }
    int status = 0;
    gif_ = EGifOpenFileHandle(fd, &status);
    if (gif_ == nullptr) {
        failInGif(status);
        return false;
    }
    file_->releaseDescriptor();  // EGifCloseFile closes it
    EGifSetGifVersion(gif_, true);
    global_ = first.registers;
    const ShotBlock block = atAspect_ ? shotBlockOf(first.mode) : ShotBlock{1, 1};
    blockWidth_ = block.width;
    blockHeight_ = block.height;
    ColourMap map(first.registers, first.colours);
    // Loop for ever: the NETSCAPE2.0 application extension, count 0.
    const GifByteType loop[] = {1, 0, 0};
    if (EGifPutScreenDesc(gif_, first.width * blockWidth_, first.height * blockHeight_, 8, 0, &map.object) ==
            GIF_ERROR ||
        EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        failInGif(gif_->Error);
        return false;
    }
    // With no pixels in shown_ the sizes differ, so the file's first frame is written whole.
    shown_ = Frame{};
    return true;
}

bool GifRecorder::close() {
    int status = 0;
    const int closed = EGifCloseFile(gif_, &status);
    // Cleared whether or not the close succeeded, so the destructor does not close it again and
    // write knows to open the next part.
    gif_ = nullptr;
    if (closed == GIF_ERROR) {
        failInGif(status);
    }
    std::string reason;
    if (error_.empty() && !file_->commit(reason)) {
        fail(reason);
    }
    file_.reset();
    if (!claimed_.empty() && !error_.empty()) {
        ::unlink(claimed_.c_str());
    }
    // Cleared once the file is complete, or the destructor would delete the finished part.
    claimed_.clear();
    return error_.empty();
}

void GifRecorder::write(const Frame& frame, std::int64_t delay) {
    if (!error_.empty() || endedAtModeChange_) {
        return;
    }
    // A delay beyond the field's 16 bits: the rest in frames that change
    // nothing, in parts as even as can be.
    if (delay > longestDelay) {
        // A delay of 65537 gives 2 parts, 32769 and 32768. The first call makes shown_ equal to
        // the frame, so the later ones find no change; if it fails, error_ stops them.
        const std::int64_t parts = (delay + longestDelay - 1) / longestDelay;
        for (std::int64_t k = 0; k < parts; ++k) {
            write(k == 0 ? frame : shown_, delay / parts + (k < delay % parts ? 1 : 0));
        }
        return;
    }
    if (gif_ != nullptr && (frame.width != shown_.width || frame.height != shown_.height)) {
        // What is written into directly (standard output, a pipe) holds one GIF.
        const bool stream = file_->writesDirectly();
        // close resets file_, so writesDirectly has to be asked before it.
        close();
        if (stream) {
            endedAtModeChange_ = true;
            return;
        }
    }
    if (gif_ == nullptr && !open(frame)) {
        return;
    }
    // The rectangle of changed pixels; all of it when the palette or the size changed.
    int left = 0;
    int top = 0;
    int right = frame.width - 1;
    int bottom = frame.height - 1;
    // Under a new palette even an unchanged index means another colour, while the viewer keeps the
    // old colours on screen, so the full picture has to be sent.
    const bool whole =
        shown_.pixels.size() != frame.pixels.size() || !samePalette(shown_.registers, frame.registers, frame.colours);
    std::array<bool, 256> used{};
    if (!whole) {
        // The bounds start inside out, so the first changed pixel sets all four and no change
        // leaves right < left.
        left = frame.width;
        top = frame.height;
        right = -1;
        bottom = -1;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x);
                if (frame.pixels[i] != shown_.pixels[i]) {
                    used[frame.pixels[i]] = true;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
    }
    int transparent = NO_TRANSPARENT_COLOR;
    if (!whole) {
        // Searched within the colour map only: in a 16-colour frame whose changed pixels use 0, 1
        // and 3, index 2 is chosen. When all are taken, unchanged pixels are written in their own
        // colour, which looks the same.
        const auto free = std::find(used.begin(), used.begin() + frame.colours, false);
        if (free != used.begin() + frame.colours) {
            transparent = static_cast<int>(free - used.begin());
        }
    }
    if (right < left) {  // nothing changed: the frame before is shown for longer
        // An image needs at least one pixel: the corner one is sent and, being unchanged, is
        // written as transparent.
        left = right = top = bottom = 0;
        transparent = frame.pixels[0] == 0 ? 1 : 0;
    }
    GraphicsControlBlock control{};
    // The picture so far stays on screen under the next frame, which partial rectangles and
    // transparent pixels rely on.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delay);
    control.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // Compared with the global map, not the frame before: a palette that returns to the first one
    // needs no local map.
    const bool local = !samePalette(global_, frame.registers, frame.colours);
    ColourMap map(frame.registers, frame.colours);
    // Changes at (10,20) and (14,21) give width 5 and height 2; in 5x6 blocks that is a 25x12
    // image at (50,120).
    const int width = right - left + 1;
    if (!local && gif_->Image.ColorMap != nullptr) {
        // giflib forgets the last frame's local map, unfreed, when the next has none.
        GifFreeMapObject(gif_->Image.ColorMap);
        gif_->Image.ColorMap = nullptr;
    }
    // The rectangle and its lines in the file's blocks.
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR ||
        EGifPutImageDesc(gif_, left * blockWidth_, top * blockHeight_, width * blockWidth_,
                         (bottom - top + 1) * blockHeight_, false, local ? &map.object : nullptr) == GIF_ERROR) {
        failInGif(gif_->Error);
        return;
    }
    const auto blockWidth = static_cast<std::size_t>(blockWidth_);
    line_.resize(static_cast<std::size_t>(width) * blockWidth);
    for (int y = top; y <= bottom; ++y) {
        const std::size_t row =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(left);
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const std::uint8_t pixel = frame.pixels[row + x];
            // Transparency is tested first, since for a whole frame shown_ may have no pixels to
            // compare.
            std::fill_n(line_.begin() + static_cast<std::ptrdiff_t>(x * blockWidth), blockWidth,
                        transparent != NO_TRANSPARENT_COLOR && pixel == shown_.pixels[row + x]
                            ? static_cast<std::uint8_t>(transparent)
                            : pixel);
        }
        for (int copy = 0; copy < blockHeight_; ++copy) {
            if (EGifPutLine(gif_, line_.data(), static_cast<int>(line_.size())) == GIF_ERROR) {
                failInGif(gif_->Error);
                return;
            }
        }
    }
    // Updated only after the last line is written, as the next difference is measured from it.
    // Frames that only prolong a delay are counted too.
    shown_ = frame;
    ++framesWritten_;
}

}  // namespace ringcore
