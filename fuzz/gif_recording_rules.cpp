// SPDX-License-Identifier: GPL-2.0-or-later
#include "gif_recording_rules.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check.h"
#include "display.h"
#include "fuzz_directory.h"
#include "gif_recorder.h"
#include "support/gif_reader.h"

namespace fs = std::filesystem;
using ringtest::Rgb;

namespace {

// The thirteenth offer ends the run early: recordScreens then returns before finish, so none of
// the checks on the files take place for that input.
constexpr int mostOffers = 12;

// What a viewer shows of a screen: one colour per pixel.
std::vector<Rgb> colours(const ringcore::Screen& screen) {
    // The palette is applied here, so screens that differ in pixel values or registers but look
    // alike give equal lists. Expected and decoded pictures are compared in this form.
    std::vector<Rgb> shown(screen.pixels.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ringcore::Rgb8 c = ringcore::eightBitColour(screen.registers[screen.pixels[i]]);
        shown[i] = {c.red, c.green, c.blue};
    }
    return shown;
}

// One distinct picture of a file and its total time. The model's list and the list decoded from a
// GIF both use it, so the two can be compared entry by entry.
struct Shown {
    int width = 0;
    std::vector<Rgb> picture;
    std::int64_t hundredths = 0;
};

// Adds a picture shown for `hundredths`, merged into the one before if it looks the same.
void append(std::vector<Shown>& list, Shown shown) {
    // Width is not compared, as each list holds the pictures of one file. The same picture for 5
    // and then 3 hundredths becomes one entry of 8.
    if (!list.empty() && list.back().picture == shown.picture) {
        list.back().hundredths += shown.hundredths;
    } else {
        list.push_back(std::move(shown));
    }
}

// Registers past the mode's own count are left out, as no pixel can use them. The geometry needs
// no comparison: within one run it follows from the mode.
bool sameScreen(const ringcore::Screen& a, const ringcore::Screen& b) {
    return a.mode == b.mode && a.pixels == b.pixels &&
           std::equal(a.registers.begin(), a.registers.begin() + a.geometry.registers, b.registers.begin());
}

// A cleared screen of `mode`, each side divided by `divisor`.
ringcore::Screen cleared(ringcore::DisplayMode mode, int divisor) {
    ringcore::Screen screen;
    screen.mode = mode;
    screen.geometry = ringcore::geometryOf(mode);
    // With a divisor of 10, 320x200 becomes 32x20 and 640x480 becomes 64x48. This must come before
    // the pixels are sized from the geometry.
    screen.geometry.width = static_cast<std::int16_t>(screen.geometry.width / divisor);
    screen.geometry.height = static_cast<std::int16_t>(screen.geometry.height / divisor);
    screen.pixels.assign(
        static_cast<std::size_t>(screen.geometry.width) * static_cast<std::size_t>(screen.geometry.height), 0);
    screen.registers = ringcore::defaultPalette(mode);
    return screen;
}

}  // namespace

namespace ringfuzz {

// Plays the bytes into the recorder and, beside it, into a model of the files it should write.
// After finish, the files are decoded and held against the model, then the directory against the
// names both sides used.
int recordScreens(const std::uint8_t* data, std::size_t size, int divisor) {
    // Each divisor's target has its own directory, since emptyDirectory clears what an earlier
    // call left there.
    const fs::path& dir = ringfuzz::emptyDirectory(divisor == 1 ? "gif" : "gif-small");
    const std::string path = (dir / "rec.gif").string();
    ringcore::GifRecorder recorder(path);
    ringcore::Screen screen = cleared(ringcore::DisplayMode::Mode320x200x256, divisor);
    std::int64_t now = 0;
    int offers = 0;
    int taken = 0;  // later names taken so far: rec-2.gif, rec-3.gif, ...
    std::vector<std::string> obstacles;

    // What the recorder is to write, file by file: the frame it holds back
    // until the next one shows its time, as a viewer sees the frames.
    std::vector<std::vector<Shown>> expected;
    // Its duration is unknown until a different screen or the end arrives. Empty means that
    // nothing has been offered yet.
    std::optional<ringcore::Screen> held;
    std::int64_t heldAt = 0;
    // Width stands for the mode here, as the two modes differ in it. Going from 320 to 640 and
    // back to 320, each shown for some time, gives three files, not two.
    const auto emit = [&expected](const ringcore::Screen& s, std::int64_t hundredths) {
        if (expected.empty() || expected.back().front().width != s.geometry.width) {
            expected.emplace_back();
        }
        append(expected.back(), {s.geometry.width, colours(s), hundredths});
    };

    std::size_t at = 0;
    // Past the end it gives 0, so an operation cut short still gets all its arguments.
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const std::uint8_t op = next();
        switch (op & 7) {
        case 0:
        case 1:
            screen =
                cleared((op & 7) == 0 ? ringcore::DisplayMode::Mode320x200x256 : ringcore::DisplayMode::Mode640x480x16,
                        divisor);
            break;
        // The start lies inside the screen and the rectangle is at least one pixel each way. On a
        // width of 320, bytes 128 and 128 give left 160 and right 321, cut to 320.
        case 2: {
            const int width = screen.geometry.width;
            const int height = screen.geometry.height;
            const int left = next() * width / 256;
            const int top = next() * height / 256;
            const int right = std::min(width, left + 1 + next() * width / 256);
            const int bottom = std::min(height, top + 1 + next() * height / 256);
            // The remainder keeps every pixel a valid index into the mode's registers.
            const auto colour = static_cast<std::uint8_t>(next() % screen.geometry.registers);
            for (int y = top; y < bottom; ++y) {
                std::fill_n(screen.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width + left, right - left,
                            colour);
            }
            break;
        }
        case 3: {
            const std::size_t k = next() % static_cast<std::size_t>(screen.geometry.registers);
            const auto component = [&next]() { return static_cast<ringcore::PackedColour>(next() & 63); };
            // Red and green are read in statements of their own because the operands of | have no
            // fixed order of evaluation. Red 63, green 0, blue 1 packs to 0x1003F.
            const ringcore::PackedColour red = component();
            const ringcore::PackedColour green = component();
            screen.registers[k] = component() << 16U | green << 8U | red;
            break;
        }
        case 5: {
            // The high byte is read first, on its own line, to fix the order. Bytes 1 and 44 make
            // 300 hundredths, or 1200 with bit 3 set. Time can stand still but not run backwards.
            const std::int64_t high = next();
            const std::int64_t hundredths = high << 8 | next();
            now += (op & 8) != 0 ? hundredths * 4 : hundredths;
            break;
        }
        case 6: {
            // Counted even if the name turns out to be in use, so the next such operation tries
            // the following number. The first one tries rec-2.gif.
            ++taken;
            const fs::path name = dir / ("rec-" + std::to_string(taken + 1) + ".gif");
            const std::uint8_t kind = next();
            // symlink_status looks at the link itself; following it would make a dangling link
            // seem a free name.
            if (fs::exists(fs::symlink_status(name))) {
                break;  // the recording's own file by now
            }
            if (kind == 'f') {
                std::ofstream(name) << "keep";
            } else if (kind == 'd') {
                fs::create_directory(name);
            } else {
                // The target does not exist. Writing through the link would create it, and the
                // final listing of the directory would show the extra name.
                fs::create_symlink(dir / "nowhere", name);
            }
            obstacles.push_back(name.filename().string());
            break;
        }
        // Operation 7 lands here as well as 4, so every byte is a valid operation.
        default:
            if (++offers > mostOffers) {
                return 0;
            }
            recorder.offer(screen, now);
            // heldAt stays as it was, so the held screen's time runs on across the repeated offer.
            if (held && sameScreen(*held, screen)) {
                break;
            }
            // A screen replaced at the very time it was offered is dropped. With A and B both
            // offered at 100 and C at 150, A is not expected at all and B is expected for 50.
            if (held && now > heldAt) {
                emit(*held, now - heldAt);
            }
            held = screen;
            heldAt = now;
            break;
        }
    }
    // One hundredth past the last offer, so the held frame has some time even if none passed after
    // it.
    const std::int64_t end = now + 1;
    std::string error;
    ringfuzz::require(recorder.finish(end, error) == held.has_value(), "a recording of frames finishes");
    if (!held) {
        // The obstacles are sorted because entriesOf returns sorted names.
        ringfuzz::require(
            ringfuzz::entriesOf(dir) ==
                [&] {
                    std::vector<std::string> names = obstacles;
                    std::sort(names.begin(), names.end());
                    return names;
                }(),
            "a recording of nothing leaves nothing");
        return 0;
    }
    // The last picture is expected for at least 100 hundredths: held from 450 with the end at 501,
    // it counts 100 rather than 51.
    emit(*held, std::max<std::int64_t>(end - heldAt, 100));

    ringfuzz::require(recorder.paths().size() == expected.size(), "a file for each run of one mode");
    std::vector<std::string> names = obstacles;
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const fs::path file = recorder.paths()[n];
        ringfuzz::require(file.parent_path() == dir, "every file beside the first");
        // The first name is free at the start, as obstacles begin at rec-2.gif.
        ringfuzz::require(n == 0 ? file.filename() == "rec.gif"
                                 : std::find(obstacles.begin(), obstacles.end(), file.filename()) == obstacles.end(),
                          "a later file takes a free name");
        names.push_back(file.filename().string());
        ringtest::GifAnimation gif;
        ringfuzz::require(ringtest::readGifAnimation(file.string(), gif, error) && gif.loopsForever,
                          "each file is a whole, looping GIF");
        std::vector<Shown> decoded;
        // A GIF frame's delay has 16 bits, so a picture held for 100000 hundredths needs more than
        // one frame. Merging equal neighbours adds their delays up again.
        for (ringtest::GifFrameView& frame : gif.frames) {
            append(decoded, {gif.width, std::move(frame.screen), frame.delay});
        }
        // Checked before the loop, which indexes both lists by the same k.
        ringfuzz::require(decoded.size() == expected[n].size(), "each file shows its screens");
        for (std::size_t k = 0; k < decoded.size(); ++k) {
            ringfuzz::require(decoded[k].picture == expected[n][k].picture, "each screen as offered");
            ringfuzz::require(decoded[k].hundredths == expected[n][k].hundredths, "each screen for its time");
        }
    }
    std::sort(names.begin(), names.end());
    ringfuzz::require(ringfuzz::entriesOf(dir) == names, "the taken names are kept, and nothing else is left");
    for (const std::string& name : obstacles) {
        const fs::path p = dir / name;
        // The order matters: file_size would throw on a dangling link, so links and directories
        // are settled first. The 4 is the length of "keep".
        ringfuzz::require(fs::is_symlink(p) || fs::is_directory(p) || fs::file_size(p) == 4,
                          "a taken name is left as it was");
    }
    return 0;
}

}  // namespace ringfuzz
