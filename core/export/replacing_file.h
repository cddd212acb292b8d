// SPDX-License-Identifier: GPL-2.0-or-later
// An output file. A regular file (or a name not yet taken) is written under
// a temporary name in its own directory and renamed over the target only
// once complete, so that no reader ever sees it half written and a failed
// write leaves whatever was there before; a link at the target is replaced
// by the new file, never written through. A directory there is refused.
//
// What is not a regular file is written into directly, never renamed over:
// "-" (standard output), a name that leads to the process's standard output
// or error (/dev/stdout, or the file they were redirected to), a device, a
// pipe, and any name that leads into /proc (such as a process's descriptors).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace ringcore {

class ReplacingFile {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();  // removes the temporary file unless it was committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file (or opens what is written into directly);
    // returns its descriptor, or -1 with `error` set.
    int open(std::string& error);
    // Whether the file could be written, or why not, writing nothing: the
    // temporary file is created and removed again, and what is written into
    // directly is only checked (opening a pipe would wait for its reader,
    // and closing it end the reader's input).
    bool check(std::string& error);
    // The same, as a stdio stream that commit flushes and closes; null on failure.
    std::FILE* openStream(std::string& error);
    // The caller closes the descriptor from now on (e.g. a library that closes its file).
    void releaseDescriptor() { fd_ = -1; }
    // Flushes the bytes still held to the disk, closes them, and renames the
    // file into place; on failure the temporary file is removed.
    bool commit(std::string& error);

    [[nodiscard]] const std::string& path() const { return path_; }
    // Whether open wrote into what stands at the path instead of replacing it.
    [[nodiscard]] bool writesDirectly() const { return direct_; }

private:
    enum class Way : std::uint8_t { Refused, Temporary, Descriptor, Direct };
    // How the file is to be written; `standard` is the descriptor of Way::Descriptor.
    Way wayOf(int& standard, std::string& error) const;
    // Closes what open opened and removes its temporary file.
    void discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    std::FILE* stream_ = nullptr;
    bool direct_ = false;
};

// A named pipe held open for writing from the start of a run to its end:
// one that no process reads is found at once, and its reader's input does
// not end between the run's writes into it.
class HeldPipe {
public:
    HeldPipe() = default;
    ~HeldPipe();
    HeldPipe(const HeldPipe&) = delete;
    HeldPipe& operator=(const HeldPipe&) = delete;
    HeldPipe(HeldPipe&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    HeldPipe& operator=(HeldPipe&&) = delete;

    // Holds the pipe at `path`; true, holding nothing, if it is no pipe.
    // False, with `error`, for a pipe that nothing reads.
    bool hold(const std::string& path, std::string& error);

private:
    int fd_ = -1;
};

// Writes `content` to `path` through a ReplacingFile.
bool replaceFileContent(const std::string& path, std::string_view content, std::string& error);

// Whether two output names end up in the same place: the same name, or
// names of one existing file ("-" standing for standard output).
bool sameOutput(const std::string& a, const std::string& b);

}  // namespace ringcore
