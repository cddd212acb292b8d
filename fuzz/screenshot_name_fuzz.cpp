// SPDX-License-Identifier: GPL-2.0-or-later
// The Print Screen name search: whatever stands at the names it would take
// (files, directories, dangling, looping or good links), the shot lands at
// the first name where nothing stands, and nothing that stood is changed.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "check.h"
#include "fuzz_directory.h"
#include "screenshot.h"

namespace fs = std::filesystem;

namespace {

// Sets up one directory entry for each input byte, saves a shot, and checks where it landed and
// what it left alone. nameAt gives the expected search order: index 0 has no suffix, index 1 ends
// in -2, index 2 in -3. The directory is listed before and after the save, so the two lists may
// differ only by the new file.
std::string nameAt(std::size_t n) {
    return n == 0 ? "ringview-20240105-070309.png" : "ringview-20240105-070309-" + std::to_string(n + 1) + ".png";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = ringfuzz::emptyDirectory("names");
    std::ofstream(dir / "target") << "kept";
    std::size_t firstFree = size;
    for (std::size_t n = 0; n < size && n < 64; ++n) {
        const fs::path at = dir / nameAt(n);
        switch (data[n] % 6) {
        case 0:  // left free
            firstFree = std::min(firstFree, n);
            break;
        case 1:
            std::ofstream(at) << "taken";
            break;
        case 2:
            fs::create_directory(at);
            break;
        case 3:
            // Following this link finds nothing, yet the name is taken.
            fs::create_symlink(dir / "nowhere", at);
            break;
        case 4:
            fs::create_symlink(at, at);
            break;
        case 5:
            fs::create_symlink(dir / "target", at);
            break;
        }
    }
    // With no free name among those set up, the next one is expected: three taken names give index
    // 3, the name ending in -4, and 64 or more bytes give at most index 64.
    firstFree = std::min(firstFree, std::min<std::size_t>(size, 64));
    const std::vector<std::string> before = ringfuzz::entriesOf(dir);

    ringcore::Screen screen;
    screen.pixels.assign(static_cast<std::size_t>(screen.geometry.width * screen.geometry.height), 1);
    // The month stays 0, which is January, so the fields match the 20240105-070309 in nameAt.
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    fs::path path;
    std::string error;
    ringfuzz::require(ringcore::saveNewScreenshot(screen, dir, "ringview", t, path, error), "the shot is saved");
    ringfuzz::require(path == dir / nameAt(firstFree), "at the first free name");
    ringfuzz::require(fs::is_regular_file(fs::symlink_status(path)) && fs::file_size(path) > 0,
                      "as a regular file, whole");
    std::vector<std::string> after = ringfuzz::entriesOf(dir);
    std::erase(after, path.filename().string());
    ringfuzz::require(after == before, "nothing else appears or goes");
    // A shot written through a link from case 5 would have replaced this text.
    std::ifstream target(dir / "target");
    std::string kept;
    target >> kept;
    ringfuzz::require(kept == "kept", "no link is written through");
    return 0;
}
