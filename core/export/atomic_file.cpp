// SPDX-License-Identifier: GPL-2.0-or-later
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace ringcore {
namespace {

// Beside the destination, hidden, and short enough for any file system.
std::filesystem::path temporaryName(const std::filesystem::path& destination, unsigned attempt) {
    constexpr std::size_t longestStem = 200;
    const std::string name = destination.filename().string().substr(0, longestStem);
    // Keeping to the destination's own directory keeps the rename in commit within one file
    // system; rename cannot cross from one to another.
    return destination.parent_path() /
           ("." + name + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp");
}

// Reads errno, so call it before any close or unlink that could overwrite the reason.
std::string systemReason() {
    return std::strerror(errno);
}

}  // namespace

AtomicFile::~AtomicFile() {
    abandon();
}

bool AtomicFile::open(const std::filesystem::path& destination, std::string& error) {
    abandon();
    struct stat standing {};
    if (destination.empty() || destination.filename().empty()) {
        error = std::strerror(EISDIR);
        return false;
    }
    // lstat judges a link itself, not its target. A missing destination passes, since lstat then
    // fails; other trouble with the path shows when the temporary file is created.
    if (lstat(destination.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode) && !S_ISLNK(standing.st_mode)) {
        error = S_ISDIR(standing.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        return false;
    }
    // Stale names from an earlier run of the same process id are skipped.
    static std::atomic<unsigned> attempts = 0;
    for (int tries = 0; tries < 100; ++tries) {
        const std::filesystem::path name = temporaryName(destination, attempts++);
        // O_EXCL makes the check and the creation one step: a name already taken, even by a link,
        // gives EEXIST and the next number is tried.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            error = systemReason();
            return false;
        }
        file_ = fdopen(fd, "wb");
        if (file_ == nullptr) {
            error = systemReason();
            ::close(fd);
            unlink(name.c_str());
            return false;
        }
        // Set only once the stream exists, so after a failed open the destructor finds nothing to
        // remove.
        destination_ = destination;
        temporary_ = name;
        return true;
    }
    error = std::strerror(EEXIST);
    return false;
}

bool AtomicFile::commit(std::string& error) {
    if (file_ == nullptr) {
        error = "the file is not open";
        return false;
    }
    // The stream's buffer must reach the descriptor before fsync can send it to the disk, and both
    // come before the rename, so the destination's name never passes to bytes still unwritten.
    // ferror catches failures of earlier writes.
    bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0 && fsync(fileno(file_)) == 0;
    if (!written) {
        error = systemReason();
    }
    // Closed even after a failure, to free the stream; the close's own error is reported only when
    // there was none before.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && !closed) {
        error = systemReason();
        written = false;
    }
    if (written && std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
        error = systemReason();
        written = false;
    }
    if (!written) {
        unlink(temporary_.c_str());
    }
    // Forgotten on both outcomes, so that a later abandon does not unlink this name again.
    temporary_.clear();
    return written;
}

void AtomicFile::abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool writeFileAtomically(const std::filesystem::path& destination,
                         const std::function<bool(std::FILE* stream, std::string& error)>& write, std::string& error) {
    AtomicFile file;
    if (!file.open(destination, error)) {
        return false;
    }
    if (!write(file.stream(), error)) {
        return false;
    }
    return file.commit(error);
}

}  // namespace ringcore
