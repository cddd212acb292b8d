// SPDX-License-Identifier: GPL-2.0-or-later
// A file that appears whole or not at all: it is written as a temporary file
// beside its destination and renamed into place only once complete, so a
// failed write leaves nothing behind, and a link standing at the destination
// is replaced, never written through.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace ringcore {

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();  // an uncommitted file is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file for `destination`, which may be missing, a
    // regular file or a link (to be replaced). Returns false with the
    // system's reason in `error`.
    bool open(const std::filesystem::path& destination, std::string& error);

    // Where the bytes go until commit; null unless open.
    [[nodiscard]] std::FILE* stream() const { return file_; }

    // Flushes the bytes to the disk and renames the file into place. On
    // failure the temporary file is removed and `error` gives the reason.
    bool commit(std::string& error);

    // Removes the temporary file; the destination is left as it was.
    void abandon();

private:
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
};

// Writes `destination` whole or not at all: `write` fills the stream and
// returns false with `error` set when it cannot.
bool writeFileAtomically(const std::filesystem::path& destination,
                         const std::function<bool(std::FILE* stream, std::string& error)>& write, std::string& error);

}  // namespace ringcore
