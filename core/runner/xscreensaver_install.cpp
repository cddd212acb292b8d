// SPDX-License-Identifier: GPL-2.0-or-later
#include "xscreensaver_install.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "printable_text.h"
#include "replacing_file.h"
#include "xscreensaver_list.h"

// Adds a saver's entry to the user's ~/.xscreensaver by reading the file into a string, letting
// addEntry edit that string, and writing the result back. If the text holds no list, one is copied
// from the system's defaults and addEntry runs a second time. Every check and edit happens in
// memory before the first write, so a fault found until then leaves the disk untouched. A file
// that exists is backed up first, then replaced, and only after that is the daemon approached
// through xscreensaver-command. Reading passes its failure on in errno, writing in an error
// string.
extern char** environ;

namespace ringcore {

namespace {

// Where XScreenSaver's package puts its defaults: Debian's place first, then
// that of most other systems.
constexpr std::array<std::string_view, 3> appDefaultsFiles = {
    "/etc/X11/app-defaults/XScreenSaver",
    "/usr/share/X11/app-defaults/XScreenSaver",
    "/usr/local/share/X11/app-defaults/XScreenSaver",
};

// The whole file; nothing with errno set if it cannot be read.
std::optional<std::string> readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 8192> block{};
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        // A signal can interrupt the read before any byte arrives; that is no failure, so the same
        // read is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // close may overwrite errno, and the caller needs the read's own value to tell a
            // missing file from an unreadable one. At the end of the file n is 0 and the text is
            // returned, so an empty file gives an empty string, not nullopt.
            const int readError = errno;
            ::close(fd);
            if (n < 0) {
                errno = readError;
                return std::nullopt;
            }
            return text;
        }
        text.append(block.data(), static_cast<std::size_t>(n));
    }
}

// Writes the file whole, with the permissions given.
bool writeFile(const std::string& path, const std::string& text, mode_t mode, std::string& error) {
    ReplacingFile file(path);
    const int fd = file.open(error);
    if (fd < 0) {
        return false;
    }
    // fchmod ignores the umask, so the file gets exactly the mode asked for, and gets it before
    // any text is written.
    if (::fchmod(fd, mode) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // write may take fewer bytes than offered: of 10000 bytes a first call may take 4096, and the
    // next then offers the remaining 5904. commit is reached only once done equals the full size.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return file.commit(error);
}

// Runs xscreensaver-command with one option, its output dropped (its own
// complaint that no daemon runs is told in the one line instead); returns
// whether it ended with status 0.
bool daemonCommand(const char* option) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::array<char*, 3> argv = {const_cast<char*>("xscreensaver-command"), const_cast<char*>(option), nullptr};
    pid_t pid = 0;
    // The command is looked up in PATH. posix_spawnp returns its error number instead of setting
    // errno; a command that cannot be run shows up either here or as a non-zero exit status, and
    // both give false.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A command killed by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Asks the daemon of this display, if one runs, to start again and so read
// the list anew; returns whether one was told. -restart's own status says
// little: the daemon may start again before it answers.
bool tellDaemon() {
    const char* display = std::getenv("DISPLAY");
    // -time serves as the probe: it changes nothing and must succeed before -restart is sent.
    // Without a DISPLAY no process is started at all.
    if (display == nullptr || *display == '\0' || !daemonCommand("-time")) {
        return false;
    }
    daemonCommand("-restart");
    return true;
}

}  // namespace

int installIntoXScreenSaver(const std::string& programName, const std::string& label, std::ostream& out,
                            std::ostream& err) {
    const auto fault = [&](const std::string& line) {
        err << programName << ": " << line << '\n';
        return 1;
    };
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return fault("HOME is not set: no ~/.xscreensaver to add " + label + " to");
    }
    const std::string path = std::string(home) + "/.xscreensaver";
    const std::string shown = printableText(path);

    std::optional<std::string> text = readFile(path);
    // Only ENOENT means that a new file may be made. Any other failure, such as a refused
    // permission, must stop here, or an existing file would be taken for an empty one and
    // overwritten.
    const bool made = !text && errno == ENOENT;
    if (!text && !made) {
        return fault("cannot read " + shown + ": " + std::strerror(errno));
    }
    struct stat status {};
    // The mode read here is given to both the backup and the new file further down. For a missing
    // file status stays zeroed and is not used.
    if (!made && (::stat(path.c_str(), &status) != 0 || ::access(path.c_str(), W_OK) != 0)) {
        return fault("cannot change " + shown + ": " + std::strerror(errno) + "; it is left as it was");
    }
    if (made) {
        text.emplace();
    }
    // addEntry edits the text in place, so the backup's content has to be copied before it runs.
    const std::string original = *text;

    ListChange change = addEntry(*text, label, programName);
    std::string defaultsPath;
    if (change == ListChange::NoList) {
        // No list of the user's own yet: the system's, with every saver it holds.
        std::optional<std::string> defaults;
        // The search ends at the first file that can be read; the later ones are tried only if the
        // earlier ones cannot be opened or read.
        for (const std::string_view candidate : appDefaultsFiles) {
            defaults = readFile(std::string(candidate));
            if (defaults) {
                defaultsPath = candidate;
                break;
            }
        }
        // An empty list stands for both cases: no defaults file could be read, or the one read has
        // no programs resource.
        const std::string list = defaults ? listFromDefaults(*defaults) : std::string();
        if (list.empty()) {
            return fault("found no list of savers in XScreenSaver's defaults (" + std::string(appDefaultsFiles[0]) +
                         "): is XScreenSaver installed?");
        }
        // The list has to start on a line of its own, or findResource would not see its name at
        // the start of a line.
        if (!text->empty() && !text->ends_with('\n')) {
            *text += '\n';
        }
        *text += list;
        // On NoList the first call left the text alone, so this one works on the user's settings
        // followed by the copied list.
        change = addEntry(*text, label, programName);
    }
    // Returning before any write also keeps a second run from replacing the earlier backup with a
    // file that already holds the entry.
    if (change == ListChange::AlreadyListed) {
        out << programName << ": " << label << " is in " << shown << " already: nothing changed\n";
        return 0;
    }

    std::string error;
    std::string said;
    if (made) {
        if (!writeFile(path, *text, 0644, error)) {
            return fault("cannot write " + shown + ": " + error);
        }
        said = "made " + shown + " from " + defaultsPath + " with " + label + " added to its savers";
    } else {
        const std::string backup = path + ".before-" + programName;
        // The backup comes first: if it fails, the user's file has not been touched. The mask
        // drops the file type bits from st_mode, so 0100644 becomes 0644.
        if (!writeFile(backup, original, status.st_mode & 07777, error)) {
            return fault("cannot keep a backup of " + shown + " in " + printableText(backup) + ": " + error +
                         "; it is left as it was");
        }
        if (!writeFile(path, *text, status.st_mode & 07777, error)) {
            return fault("cannot write " + shown + ": " + error + "; it is left as it was");
        }
        said = "added " + label + " to the savers in " + shown + " (the old file is " + printableText(backup) + ")";
    }
    // The daemon is asked only now, with the new file in place for it to read. Its answer picks
    // the end of the message; the exit status is 0 either way.
    out << programName << ": " << said
        << (tellDaemon() ? "; XScreenSaver was told to read it again\n" : "; XScreenSaver reads it when it starts\n");
    return 0;
}

}  // namespace ringcore
