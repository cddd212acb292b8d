// SPDX-License-Identifier: GPL-2.0-or-later
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ringtest {
namespace {

// Makes one folder with a unique name and hands out its path. It is a function-local static, so
// later calls return the same path and its destructor clears it away at normal exit.
struct ScratchFolder {
    std::string path;

    ScratchFolder() {
        const std::string pattern = (std::filesystem::path(testing::TempDir()) / "ringtests-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated
        // copy.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) {
            std::perror(pattern.c_str());
            std::abort();
        }
        path = name.data();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& scratchDir() {
    static const ScratchFolder folder;
    return folder.path;
}

}  // namespace ringtest
