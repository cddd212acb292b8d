// SPDX-License-Identifier: GPL-2.0-or-later
#include "replacing_file.h"

#ifdef __linux__
#include <linux/magic.h>
#include <sys/statfs.h>
#endif

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "posix_files.h"

namespace ringcore {
namespace {

// Decides how an output path must be written and carries that out. wayOf sorts the path into
// refused, a standard descriptor, direct or temporary; open acts on the answer, and commit
// flushes, closes and, for a temporary file, renames it over the target. The state between them is
// the descriptor or stream, the temporary name and the direct flag, and the destructor closes and
// removes whatever commit has not settled. commit therefore has to follow a successful open or
// openStream, after the last write.
std::string systemReason() {
    return std::strerror(errno);
}

// Opening a named pipe that no process reads (ENXIO).
constexpr const char* noReader = "no process reads the pipe";

// Standard output or error, when `standing` is the file behind it; else -1.
int standardDescriptorOf(const struct stat& standing) {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {};
        if (::fstat(fd, &open) == 0 && posix::sameFile(open, standing)) {
            return fd;
        }
    }
    return -1;
}

#ifdef __linux__
std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Whether `path`, or a link on the way from it, lies in /proc (as
// /dev/stdout leads to /proc/self/fd/1, even when that descriptor is closed):
// renaming over such a name would replace a system link.
bool leadsThroughProc(std::string path) {
    constexpr int mostLinks = 40;
    for (int hop = 0; hop < mostLinks; ++hop) {
        struct statfs system {};
        if (::statfs(parentOf(path).c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC) {
            return true;
        }
        struct stat standing {};
        if (::lstat(path.c_str(), &standing) != 0 || !S_ISLNK(standing.st_mode)) {
            return false;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) {
            return false;
        }
        std::string next = target.front() == '/' ? std::string() : parentOf(path) + '/';
        next.append(target.data(), static_cast<std::size_t>(length));
        path = std::move(next);
    }
    return false;
}
#else
bool leadsThroughProc(const std::string& /*path*/) {
    return false;  // no /proc
}
#endif

// The temporary file's pattern: the name and ".XXXXXX", the name cut short
// where the whole would not fit a directory entry.
std::string temporaryPattern(const std::string& path) {
    constexpr std::string_view suffix = ".XXXXXX";
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // With a NAME_MAX of 255 the name keeps at most 248 bytes, which leaves room for the 7 of the
    // suffix. The folder part stays whole, so the later rename does not cross file systems.
    return path.substr(0, nameStart) + path.substr(nameStart, NAME_MAX - suffix.size()) + std::string(suffix);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {}

ReplacingFile::~ReplacingFile() {
    discard();
}

void ReplacingFile::discard() {
    if (stream_ != nullptr) {
        std::fclose(std::exchange(stream_, nullptr));
    } else if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    direct_ = false;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

ReplacingFile::Way ReplacingFile::wayOf(int& standard, std::string& error) const {
    error.clear();
    standard = -1;
    if (path_.empty() || path_.back() == '/') {
        error = std::strerror(EISDIR);
        return Way::Refused;
    }
    if (path_ == "-") {
        standard = STDOUT_FILENO;
        return Way::Descriptor;
    }
    // stat follows links, so a link to a directory is refused and a link to a device is written
    // directly.
    struct stat standing {};
    const bool exists = ::stat(path_.c_str(), &standing) == 0;
    if (exists && S_ISDIR(standing.st_mode)) {
        error = std::strerror(EISDIR);
        return Way::Refused;
    }
    standard = exists ? standardDescriptorOf(standing) : -1;
    if (standard >= 0) {
        return Way::Descriptor;
    }
    // The /proc test also covers names that do not exist, such as a link to a closed descriptor. A
    // dangling link elsewhere goes the temporary way and is replaced by the rename.
    return (exists && !S_ISREG(standing.st_mode)) || leadsThroughProc(path_) ? Way::Direct : Way::Temporary;
}

bool ReplacingFile::check(std::string& error) {
    int standard = -1;
    switch (wayOf(standard, error)) {
    case Way::Refused:
        return false;
    case Way::Descriptor: {
        // Duplicating is what open would do, and it fails when the descriptor is closed.
        const int copy = posix::duplicate(standard);
        if (copy < 0) {
            error = systemReason();
            return false;
        }
        ::close(copy);
        return true;
    }
    case Way::Direct:
        if (::access(path_.c_str(), W_OK) != 0) {
            error = systemReason();
            return false;
        }
        return true;
    case Way::Temporary:
        break;
    }
    return open(error) >= 0;  // the destructor removes the temporary file
}

int ReplacingFile::open(std::string& error) {
    discard();  // a second open starts again (after check, say)
    int standard = -1;
    const Way way = wayOf(standard, error);
    if (way == Way::Refused) {
        return -1;
    }
    if (way != Way::Temporary) {
        fd_ = way == Way::Descriptor ? posix::duplicate(standard) : posix::openWithoutWaiting(path_.c_str());
        if (fd_ < 0) {
            error = errno == ENXIO ? noReader : systemReason();
        }
        direct_ = fd_ >= 0;
        return fd_;
    }
    const std::string pattern = temporaryPattern(path_);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = posix::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = systemReason();
        return -1;
    }
    temporary_ = name.data();
    // mkstemp makes it private; the finished file gets the usual permissions.
    const mode_t mask = posix::umask(0);
    posix::umask(mask);
    posix::fchmod(fd_, 0666 & ~mask);
    return fd_;
}

std::FILE* ReplacingFile::openStream(std::string& error) {
    if (open(error) < 0) {
        return nullptr;
    }
    stream_ = ::fdopen(fd_, "wb");
    if (stream_ == nullptr) {
        error = systemReason();
    }
    return stream_;
}

bool ReplacingFile::commit(std::string& error) {
    if (temporary_.empty() && !direct_) {
        error = "the file was never opened";
        return false;
    }
    bool written = true;
    if (stream_ != nullptr) {
        written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
        if (!written) {
            error = systemReason();
        }
    }
    // On some file systems a full disk shows only here.
    if (written && !direct_ && fd_ >= 0 && posix::fsync(fd_) != 0) {
        error = systemReason();
        written = false;
    }
    const int closed = stream_ != nullptr ? std::fclose(std::exchange(stream_, nullptr)) : fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    if (written && closed != 0) {
        error = systemReason();
        written = false;
    }
    if (written && !direct_ && !posix::rename(temporary_.c_str(), path_.c_str(), error)) {
        written = false;
    }
    if (written) {
        temporary_.clear();
    }
    return written;  // the destructor removes the temporary file of a failure
}

HeldPipe::~HeldPipe() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool HeldPipe::hold(const std::string& path, std::string& error) {
    struct stat standing {};
    if (path == "-" || ::stat(path.c_str(), &standing) != 0 || !S_ISFIFO(standing.st_mode)) {
        return true;  // no pipe: whatever fails shows when it is written
    }
    fd_ = posix::openWithoutWaiting(path.c_str());
    if (fd_ < 0) {
        error = errno == ENXIO ? noReader : systemReason();
        return false;
    }
    return true;
}

bool replaceFileContent(const std::string& path, std::string_view content, std::string& error) {
    ReplacingFile file(path);
    const int fd = file.open(error);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = posix::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of nothing counts as a failure, since retrying it could loop for ever.
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return file.commit(error);
}

bool sameOutput(const std::string& a, const std::string& b) {
    // The folder with its links followed, and the name: a link to a folder
    // leads to the same file as the folder's own name does.
    const auto normal = [](const std::string& path) {
        std::error_code ignored;
        const std::filesystem::path whole = std::filesystem::absolute(path, ignored).lexically_normal();
        std::filesystem::path folder = std::filesystem::weakly_canonical(whole.parent_path(), ignored);
        return (folder.empty() ? whole.parent_path() : folder) / whole.filename();
    };
    if (normal(a) == normal(b)) {
        return true;
    }
    const auto standing = [](const std::string& path, struct stat& found) {
        return path == "-" ? ::fstat(STDOUT_FILENO, &found) == 0 : ::stat(path.c_str(), &found) == 0;
    };
    struct stat first {};
    struct stat second {};
    return standing(a, first) && standing(b, second) && posix::sameFile(first, second);
}

}  // namespace ringcore
