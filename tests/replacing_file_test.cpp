// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "replacing_file.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path freshDirectory(const std::string& name) {
    fs::path dir = fs::path(ringtest::scratchDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Through a stream, as the PNG writer does.
bool writeText(const fs::path& path, const std::string& text, std::string& error) {
    ringcore::ReplacingFile file(path.string());
    std::FILE* stream = file.openStream(error);
    return stream != nullptr && std::fwrite(text.data(), 1, text.size(), stream) == text.size() && file.commit(error);
}

// A link at the destination is replaced by the new file; what it points to,
// existing or not, is never written.
TEST(ReplacingFile, ReplacesALinkInsteadOfWritingThroughIt) {
    const fs::path dir = freshDirectory("replacing_file_links");
    std::ofstream(dir / "target") << "keep";
    fs::create_symlink("target", dir / "link");
    fs::create_symlink("nowhere", dir / "dangling");
    for (const char* name : {"link", "dangling"}) {
        std::string error;
        ASSERT_TRUE(writeText(dir / name, "new", error)) << name << ": " << error;
        ASSERT_TRUE(ringcore::replaceFileContent((dir / name).string(), "newer", error)) << name << ": " << error;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name))) << name;
        EXPECT_EQ(contents(dir / name), "newer") << name;
    }
    EXPECT_EQ(contents(dir / "target"), "keep");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "nowhere")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    fs::remove_all(dir);
}

// A write that fails half-way leaves the destination as it was, and no
// temporary file beside it.
TEST(ReplacingFile, AFailedWriteLeavesNothingBehind) {
    const fs::path dir = freshDirectory("replacing_file_failure");
    std::ofstream(dir / "old") << "old";
    for (const char* name : {"old", "new"}) {
        ringcore::ReplacingFile file((dir / name).string());
        std::string error;
        std::FILE* stream = file.openStream(error);
        ASSERT_NE(stream, nullptr) << error;
        std::fputs("half", stream);
    }  // given up before commit
    EXPECT_EQ(contents(dir / "old"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

// Neither a directory nor a device at the destination is replaced.
TEST(ReplacingFile, RefusesWhatIsNotARegularFile) {
    const fs::path dir = freshDirectory("replacing_file_refusals");
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {dir, std::strerror(EISDIR)},
        {"/dev/null", "not a regular file"},
        {dir / "missing" / "file", std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(writeText(c.path, "x", error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
        EXPECT_FALSE(ringcore::replaceFileContent(c.path.string(), "x", error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

}  // namespace
