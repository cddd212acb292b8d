// SPDX-License-Identifier: GPL-2.0-or-later
// An animated GIF of the emulated screen, written frame by frame as the host
// offers them: the exact palette (a local colour map on every frame whose
// palette is not the first frame's), looping for ever, each frame shown
// until the next one on the recording's clock.
//
// Only what changed since the frame before is written: the rectangle around
// the changed pixels, with an index that none of them uses made transparent
// for the unchanged ones. A frame whose palette changed is written whole.
// Two frames are held in memory however long the recording (the one whose
// delay is not known yet, and the picture a viewer shows so far).
//
// A GIF keeps one size: when the screen mode changes, the recording goes on
// in a new file, NAME-2.gif, NAME-3.gif, ..., each time the next name that
// is free (claimed by creating it, never through a link, as the shots do).
// A recording written into a stream (standard output, a pipe: see
// ReplacingFile) ends at the first mode change instead.
//
// A frame shown for longer than a GIF delay can say (655.35 s) is followed
// by frames that change nothing, so that the recording keeps its real time.
//
// At the 4:3 shape each pixel is written as the shots' whole block (5x6 in
// 320x200, so 1600x1200); changes are still found on the emulated screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display.h"

struct GifFileType;

namespace ringcore {

class ReplacingFile;

class GifRecorder {
public:
    explicit GifRecorder(std::string path, bool atAspect = false);
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // The names the run's other outputs write to: a later file never takes
    // one of them, though it is free when the mode changes.
    void passOver(std::vector<std::string> names) { passOver_ = std::move(names); }

    // The screen as it stands at `hundredths` (on a clock that never goes
    // back). A frame at the same time as the one before replaces it; one
    // equal to the one before is left out.
    void offer(const Screen& screen, std::int64_t hundredths);
    // Writes the last frame, shown for the time up to `hundredths` but at
    // least a second, and puts the files in place. False, with the first
    // failure in `error`, when a file could not be written.
    bool finish(std::int64_t hundredths, std::string& error);

    // The files begun so far (the first, then those after mode changes).
    [[nodiscard]] const std::vector<std::string>& paths() const { return paths_; }
    // The file that the first failure was in.
    [[nodiscard]] const std::string& failedPath() const { return failedPath_; }
    // Whether a stream's recording ended at a change of mode.
    [[nodiscard]] bool endedAtModeChange() const { return endedAtModeChange_; }
    [[nodiscard]] int framesWritten() const { return framesWritten_; }
    // The first failure so far (the recording stops there); empty while all is well.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    struct Frame {
        int width = 0;
        int height = 0;
        int colours = 0;
        DisplayMode mode = DisplayMode::Mode320x200x256;
        std::vector<std::uint8_t> pixels;
        PaletteTable registers{};
        bool sameAs(const Screen& screen) const;
    };

    bool open(const Frame& first);
    bool close();
    void write(const Frame& frame, std::int64_t delay);
    void fail(const std::string& what);
    // A giflib failure: a write's the system's reason, the rest giflib's.
    void failInGif(int code);
    bool claimNextPart();

    std::string path_;
    bool atAspect_;
    int blockWidth_ = 1;  // of the file being written
    int blockHeight_ = 1;
    std::vector<std::string> paths_;
    std::vector<std::string> passOver_;
    std::unique_ptr<ReplacingFile> file_;
    GifFileType* gif_ = nullptr;
    Frame held_;  // the frame whose delay is not known yet
    bool holding_ = false;
    std::int64_t heldTime_ = 0;
    Frame shown_;            // what a viewer shows after the frames written
    PaletteTable global_{};  // the file's global colour map
    std::vector<std::uint8_t> line_;
    int framesWritten_ = 0;
    std::string error_;
    std::string current_;     // the file being opened or written
    std::string failedPath_;  // where error_ happened
    std::string claimed_;     // a later part's name, created empty, until its file is complete
    int nextPart_ = 2;
    bool endedAtModeChange_ = false;
};

}  // namespace ringcore
