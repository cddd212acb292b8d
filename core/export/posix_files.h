// SPDX-License-Identifier: GPL-2.0-or-later
// The POSIX file calls that the shots and recordings are written with, and
// whether two descriptions are of one file. On
// Windows they are made of the C runtime's: files are opened in binary mode
// (the runtime's default would turn every line feed into CR LF), there are no
// links to refuse, and a rename replaces the file at the target, as it does
// on POSIX (the runtime's rename refuses a target that exists).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC O_NOINHERIT
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef S_ISLNK
#define S_ISLNK(mode) false
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef NAME_MAX
#define NAME_MAX 255
#endif

namespace ringcore::posix {
inline int lstat(const char* path, struct stat* status) {
    return ::stat(path, status);
}
inline int mkostemp(char* pattern, int /*flags*/) {
    return ::mkstemp(pattern);  // binary, and not inherited by children
}
inline int fchmod(int /*fd*/, int /*mode*/) {
    return 0;  // the folder's permissions are the file's
}
inline int fsync(int fd) {
    return ::_commit(fd);
}
inline mode_t umask(mode_t mask) {
    return static_cast<mode_t>(::umask(mask));
}
inline ssize_t write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, static_cast<unsigned>(size));
}
// Renames `from` over `to`; on failure says why, in the runtime's words
// where it has them.
inline bool rename(const char* from, const char* to, std::string& reason) {
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0) {
        return true;
    }
    const DWORD failure = GetLastError();
    switch (failure) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        reason = std::strerror(ENOSPC);
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
        reason = std::strerror(ENOENT);
        break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        reason = "the file is open in another program";
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        reason = std::strerror(EACCES);
        break;
    default:
        reason = "Windows error " + std::to_string(failure);
        break;
    }
    return false;
}
inline int duplicate(int fd) {
    return ::_dup(fd);
}
inline int openWithoutWaiting(const char* path) {
    return ::open(path, O_WRONLY | O_CLOEXEC);  // no named pipes
}
// The runtime's stat gives no file serial numbers: files are told apart by name alone.
inline bool sameFile(const struct stat& /*a*/, const struct stat& /*b*/) {
    return false;
}
}  // namespace ringcore::posix
#else
namespace ringcore::posix {
using ::fchmod;
using ::fsync;
using ::lstat;
using ::mkostemp;
using ::umask;
using ::write;
inline bool rename(const char* from, const char* to, std::string& reason) {
    if (std::rename(from, to) == 0) {
        return true;
    }
    reason = std::strerror(errno);
    return false;
}
inline int duplicate(int fd) {
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}
inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
// Opens what is written into directly; a named pipe that nothing reads
// fails at once (ENXIO) instead of waiting for a reader, and one that is
// read is then written with waits as any file.
inline int openWithoutWaiting(const char* path) {
    const int fd = ::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}
}  // namespace ringcore::posix
#endif
