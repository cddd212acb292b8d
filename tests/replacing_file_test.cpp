// SPDX-License-Identifier: GPL-2.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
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

// Opened again (after a check, say), the first temporary file goes: only the
// committed file is left, and nothing at all when none is committed.
TEST(ReplacingFile, OpenedTwiceLeavesOneFile) {
    const fs::path dir = freshDirectory("replacing_file_twice");
    for (const bool committed : {true, false}) {
        {
            ringcore::ReplacingFile file((dir / "out").string());
            std::string error;
            ASSERT_TRUE(file.check(error)) << error;
            ASSERT_GE(file.open(error), 0) << error;
            const int fd = file.open(error);
            ASSERT_GE(fd, 0) << error;
            ASSERT_EQ(::write(fd, "x", 1), 1);
            ASSERT_TRUE(!committed || file.commit(error)) << error;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), committed ? 1 : 0);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::remove_all(dir);
}

// A directory at the destination is refused, as is a missing directory.
TEST(ReplacingFile, RefusesADirectory) {
    const fs::path dir = freshDirectory("replacing_file_refusals");
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {dir, std::strerror(EISDIR)},
        {dir.string() + "/", std::strerror(EISDIR)},
        {dir / "missing" / "file", std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(writeText(c.path, "x", error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
        EXPECT_FALSE(ringcore::replaceFileContent(c.path.string(), "x", error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

// The finished file has the permissions the umask leaves, not the
// temporary file's private ones.
TEST(ReplacingFile, TheFileGetsThePermissionsOfTheUmask) {
    const fs::path dir = freshDirectory("replacing_file_modes");
    const mode_t saved = ::umask(0);
    for (const mode_t mask : {022, 027, 077}) {
        ::umask(mask);
        std::string error;
        ASSERT_TRUE(writeText(dir / "stream", "x", error)) << error;
        ASSERT_TRUE(ringcore::replaceFileContent((dir / "whole").string(), "x", error)) << error;
        for (const char* name : {"stream", "whole"}) {
            struct stat written {};
            ASSERT_EQ(::stat((dir / name).c_str(), &written), 0);
            EXPECT_EQ(written.st_mode & 0777U, 0666U & ~mask) << name << " under umask " << std::oct << mask;
        }
    }
    ::umask(saved);
    fs::remove_all(dir);
}

// A name that fits a directory entry is written, however little room its
// temporary file's suffix leaves; a longer one fails with the system's reason.
TEST(ReplacingFile, NamesUpToTheLongestDirectoryEntry) {
    const fs::path dir = freshDirectory("replacing_file_long_names");
    for (std::size_t length = 245; length <= NAME_MAX; ++length) {
        const fs::path path = dir / std::string(length, 'n');
        std::string error;
        EXPECT_TRUE(ringcore::replaceFileContent(path.string(), "x", error)) << length << ": " << error;
        EXPECT_TRUE(writeText(path, "y", error)) << length << ": " << error;
        EXPECT_EQ(contents(path), "y") << length;
    }
    std::string error;
    EXPECT_FALSE(ringcore::replaceFileContent((dir / std::string(NAME_MAX + 1, 'n')).string(), "x", error));
    EXPECT_EQ(error, std::strerror(ENAMETOOLONG));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), NAME_MAX - 245 + 1);
    fs::remove_all(dir);
}

// What reads from the pipe `fd` until it is closed.
std::string drained(int fd) {
    std::string text;
    std::array<char, 256> buffer{};
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return text;
}

// A device, a pipe, a link to either, and a link into a process's
// descriptors are written into, never replaced; a full device fails with
// the system's reason.
TEST(ReplacingFile, WritesIntoWhatIsNotARegularFile) {
    const fs::path dir = freshDirectory("replacing_file_streams");
    fs::create_symlink("/dev/null", dir / "null");
    std::string error;
    for (const fs::path& path : {fs::path("/dev/null"), dir / "null"}) {
        EXPECT_TRUE(writeText(path, "x", error)) << path << ": " << error;
        EXPECT_TRUE(ringcore::replaceFileContent(path.string(), "x", error)) << path << ": " << error;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(dir / "null"));
    for (const char* path : {"/dev/full"}) {
        EXPECT_FALSE(writeText(path, "x", error)) << path;
        EXPECT_EQ(error, std::strerror(ENOSPC));
        EXPECT_FALSE(ringcore::replaceFileContent(path, "x", error)) << path;
        EXPECT_EQ(error, std::strerror(ENOSPC));
    }

    // A named pipe, and a link to a pipe's descriptor as /dev/stdout is one.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe(pipe.data()), 0);
    fs::create_symlink("/proc/self/fd/" + std::to_string(pipe[1]), dir / "descriptor");
    // Checked without being opened: opening it to write would wait for a reader.
    EXPECT_TRUE(ringcore::ReplacingFile((dir / "fifo").string()).check(error)) << error;
    // Its reading end opened first (without waiting for a writer), so that
    // opening it to write does not wait either.
    const int fifo = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fifo, 0);
    EXPECT_TRUE(ringcore::replaceFileContent((dir / "fifo").string(), "through the fifo", error)) << error;
    EXPECT_EQ(drained(fifo), "through the fifo");
    ::close(fifo);
    EXPECT_TRUE(writeText(dir / "descriptor", "through the descriptor", error)) << error;
    ::close(pipe[1]);
    EXPECT_EQ(drained(pipe[0]), "through the descriptor");
    ::close(pipe[0]);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_symlink(dir / "descriptor"));

    // The descriptor is closed now: the link dangles, and is still not replaced.
    EXPECT_FALSE(ringcore::ReplacingFile((dir / "descriptor").string()).check(error));
    EXPECT_FALSE(ringcore::replaceFileContent((dir / "descriptor").string(), "x", error));
    EXPECT_EQ(error, std::strerror(ENOENT));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "descriptor")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    fs::remove_all(dir);
}

TEST(ReplacingFile, SameOutput) {
    const fs::path dir = freshDirectory("replacing_file_same");
    std::ofstream(dir / "file") << "x";
    fs::create_symlink("file", dir / "link");
    const std::string d = dir.string();
    EXPECT_TRUE(ringcore::sameOutput(d + "/new.gif", d + "/./new.gif"));
    EXPECT_TRUE(ringcore::sameOutput(d + "/file", d + "/link"));
    EXPECT_TRUE(ringcore::sameOutput("-", "-"));
    // Through a link to the folder, to a file not yet there.
    fs::create_directory(dir / "real");
    fs::create_directory_symlink("real", dir / "alias");
    EXPECT_TRUE(ringcore::sameOutput(d + "/real/x.gif", d + "/alias/x.gif"));
    EXPECT_TRUE(ringcore::sameOutput(d + "/alias/../alias/x.gif", d + "/real/./x.gif"));
    EXPECT_FALSE(ringcore::sameOutput(d + "/real/x.gif", d + "/alias/y.gif"));
    EXPECT_FALSE(ringcore::sameOutput(d + "/new.gif", d + "/new.keys"));
    EXPECT_FALSE(ringcore::sameOutput(d + "/file", d + "/new.gif"));
    fs::remove_all(dir);
}

}  // namespace
