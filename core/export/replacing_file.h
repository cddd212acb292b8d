// SPDX-License-Identifier: GPL-2.0-or-later
// A file written under a temporary name in its own directory and renamed over
// the target only once complete, so that no reader ever sees it half written
// and a failed write leaves whatever was there before.
#pragma once

#include <string>
#include <string_view>

namespace ringcore {

class ReplacingFile {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();  // removes the temporary file unless it was committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; returns its descriptor, or -1 with `error` set.
    int open(std::string& error);
    // The caller closes the descriptor from now on (e.g. a library that closes its file).
    void releaseDescriptor() { fd_ = -1; }
    // Closes the descriptor if still held and renames the file into place.
    bool commit(std::string& error);

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
};

// Writes `content` to `path` through a ReplacingFile.
bool replaceFileContent(const std::string& path, std::string_view content, std::string& error);

}  // namespace ringcore
