// SPDX-License-Identifier: GPL-2.0-or-later
#include "replacing_file.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "posix_files.h"

namespace ringcore {
namespace {

std::string systemReason() {
    return std::strerror(errno);
}

// Why nothing may replace what stands at `path`; empty if it may.
std::string standingInTheWay(const std::string& path) {
    struct stat standing {};
    if (posix::lstat(path.c_str(), &standing) != 0 || S_ISREG(standing.st_mode) || S_ISLNK(standing.st_mode)) {
        return {};
    }
    return S_ISDIR(standing.st_mode) ? std::strerror(EISDIR) : "not a regular file";
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {}

ReplacingFile::~ReplacingFile() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    } else if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

int ReplacingFile::open(std::string& error) {
    error = path_.empty() || path_.back() == '/' ? std::strerror(EISDIR) : standingInTheWay(path_);
    if (!error.empty()) {
        return -1;
    }
    std::string pattern = path_ + ".XXXXXX";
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
    if (temporary_.empty()) {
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
    if (written && fd_ >= 0 && posix::fsync(fd_) != 0) {
        error = systemReason();
        written = false;
    }
    const int closed = stream_ != nullptr ? std::fclose(std::exchange(stream_, nullptr)) : fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    if (written && closed != 0) {
        error = systemReason();
        written = false;
    }
    if (written && posix::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error = systemReason();
        written = false;
    }
    if (written) {
        temporary_.clear();
    }
    return written;  // the destructor removes the temporary file of a failure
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
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return file.commit(error);
}

}  // namespace ringcore
