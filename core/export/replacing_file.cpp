// SPDX-License-Identifier: GPL-2.0-or-later
#include "replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace ringcore {

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

int ReplacingFile::open(std::string& error) {
    std::string pattern = path_ + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
        error = std::strerror(errno);
        return -1;
    }
    temporary_ = name.data();
    // mkstemp makes it private; the finished file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    return fd_;
}

bool ReplacingFile::commit(std::string& error) {
    if (fd_ >= 0) {
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) {
            error = std::strerror(errno);
            return false;
        }
    }
    if (temporary_.empty() || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error = temporary_.empty() ? "the file was never opened" : std::strerror(errno);
        return false;
    }
    temporary_.clear();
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
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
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
