// SPDX-License-Identifier: GPL-2.0-or-later
// The process main's handling of the options, on a headless display: any
// command line ends with status 0 (run, help, version, the xscreensaver line)
// or 2 with one short line naming the fault, then the line pointing to
// --help. The input's NUL bytes separate the arguments.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "display.h"
#include "one_line.h"
#include "platform_options.h"
#include "program_runner.h"

namespace {

int programRuns = 0;

void countRun(ringcore::DisplayServices& /*display*/) {
    ++programRuns;
}

// Captures std::cout and std::cerr while it lives.
class Captured {
public:
    Captured() : out_(std::cout.rdbuf(outText.rdbuf())), err_(std::cerr.rdbuf(errText.rdbuf())) {}
    ~Captured() {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    std::ostringstream outText;
    std::ostringstream errText;

private:
    std::streambuf* out_;
    std::streambuf* err_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never a window, and no files: every --display, --record and
    // --xscreensaver-install option is dropped, and headless comes first.
    std::vector<std::string> args = {"ringview", "--display=headless"};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t from = 0; from <= input.size() && args.size() < 24;) {
        const std::size_t nul = input.find('\0', from);
        const std::size_t to = nul == std::string_view::npos ? input.size() : nul;
        const std::string_view arg = input.substr(from, to - from);
        if (arg.find("display") == std::string_view::npos && arg.find("record") == std::string_view::npos &&
            arg.find("install") == std::string_view::npos) {
            args.emplace_back(arg);
        }
        from = to + 1;
    }
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);

    const int runsBefore = programRuns;
    int status = 0;
    std::string out;
    std::string err;
    {
        Captured captured;
        status = ringcore::runProgram(static_cast<int>(args.size()), argv.data(), "ringview", "Ring View", countRun);
        out = captured.outText.str();
        err = captured.errText.str();
    }
    const bool ran = programRuns != runsBefore;
    ringfuzz::require(status == 0 || status == 2, "the status is 0 or 2");
    if (status == 2) {
        const std::string first = err.substr(0, err.find('\n'));
        ringfuzz::require(first.starts_with("ringview: ") && ringfuzz::isOneLine(first) && first.size() < 600,
                          "a refusal is one short line");
        ringfuzz::require(err.substr(first.size() + 1) == "Try 'ringview --help' for more information.\n",
                          "the pointer to --help follows a refusal");
        ringfuzz::require(!ran && out.empty(), "a refused command line runs nothing and prints nothing else");
    } else {
        ringfuzz::require(err.empty(), "nothing goes to stderr unless refused");
        ringfuzz::require(ran == out.empty(), "the program runs unless something was asked to be printed");
    }
    return 0;
}
