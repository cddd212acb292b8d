// SPDX-License-Identifier: GPL-2.0-or-later
// ringview on the headless host with any key script and its shots: the run
// ends; each shot reached is saved whole as an indexed PNG of the screen, or
// reported on one line, and then fails the run; no temporary file is left.
// A shot's path picks where it goes: '!' a missing directory, '/' a
// directory standing at the name, '@' a dangling link, anything else a
// fresh file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "display.h"
#include "explorer.h"
#include "fuzz_directory.h"
#include "headless_host.h"
#include "one_line.h"
#include "support/png_reader.h"

namespace fs = std::filesystem;
using ringcore::ScriptStep;

namespace {

constexpr std::size_t mostSteps = 48;
constexpr std::int32_t mostWaits = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto steps = ringcore::parseKeyScript(script, error);
    if (!steps || steps->size() > mostSteps) {
        return 0;
    }
    const fs::path& dir = ringfuzz::emptyDirectory("headless");
    std::vector<std::string> good;
    std::size_t bad = 0;
    for (ScriptStep& step : *steps) {
        step.waits = std::min(step.waits, mostWaits);
        if (step.kind != ScriptStep::Kind::Shot) {
            continue;
        }
        const std::string name = "shot-" + std::to_string(good.size() + bad) + ".png";
        switch (step.path[0]) {
        case '!':
            step.path = (dir / "missing" / name).string();
            ++bad;
            break;
        case '/':
            fs::create_directory(dir / name);
            step.path = (dir / name).string();
            ++bad;
            break;
        case '@':
            fs::create_symlink(dir / "nowhere", dir / name);
            step.path = (dir / name).string();
            good.push_back(name);
            break;
        default:
            step.path = (dir / name).string();
            good.push_back(name);
            break;
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    ringcore::HeadlessHost host(ringcore::AdapterClass::Vga, *steps, 0, out, err);
    ringcore::DisplayServices display(host);
    const int status = ringcore::runWithDisplay(display, ringview::runExplorer);
    ringfuzz::require(status == 0 || status == 1, "the run ends with status 0 or 1");

    // Shots before a mode is set fail too; each failure is one line.
    std::size_t reported = 0;
    std::istringstream lines(err.str());
    for (std::string line; std::getline(lines, line); ++reported) {
        ringfuzz::require(line.starts_with("cannot write screenshot ") && ringfuzz::isOneLine(line),
                          "a failed shot is reported on one line");
    }
    // Steps after the program has ended are never reached.
    ringfuzz::require(reported <= good.size() + bad && host.shotFailed() == (reported > 0),
                      "a failed shot is reported once, and fails the run");
    for (const std::string& name : good) {
        const fs::path path = dir / name;
        if (!fs::exists(fs::symlink_status(path)) || fs::is_symlink(fs::symlink_status(path))) {
            continue;  // not reached, or before a mode was set
        }
        ringtest::IndexedImage image;
        ringfuzz::require(ringtest::readIndexedPng(path.string(), image), "a saved shot reads back");
        ringfuzz::require((image.width == 320 && image.height == 200 && image.palette.size() == 256) ||
                              (image.width == 640 && image.height == 480 && image.palette.size() == 16),
                          "a saved shot has a mode's size and palette");
    }
    ringfuzz::require(!fs::exists(fs::symlink_status(dir / "nowhere")), "no link is written through");
    for (const std::string& name : ringfuzz::entriesOf(dir)) {
        ringfuzz::require(name.starts_with("shot-") && name.ends_with(".png"), "no temporary file is left");
    }
    return 0;
}
