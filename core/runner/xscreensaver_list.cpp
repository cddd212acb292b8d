// SPDX-License-Identifier: GPL-2.0-or-later
#include "xscreensaver_list.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringcore {

namespace {

// Finds and edits the list of savers as lines of text, without touching any file. The text is cut
// into views, findResource gives the range of lines that a resource spans, and the changed lines
// are joined again with a newline after each. A newline at the end yields no extra empty line, so
// "a\nb" and "a\nb\n" both give two lines. The views point into the caller's text and are valid
// only until it is changed, which is why addEntry assigns its result as the last step.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find('\n', from);
        const std::size_t to = end == std::string_view::npos ? text.size() : end;
        lines.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return lines;
}

std::string_view withoutTrailingBlanks(std::string_view line) {
    const std::size_t last = line.find_last_not_of(" \t\r");
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

// The backslash must be the very last character; with a blank after it the line is not continued.
bool continued(std::string_view line) {
    return line.ends_with('\\');
}

struct Resource {
    std::size_t first;       // the line naming the resource
    std::size_t last;        // its last line, the first one not continued
    std::size_t valueStart;  // where the value begins on the first line
};

// The resource named by one of `keys` (such as "programs:") at the start of a line.
std::optional<Resource> findResource(const std::vector<std::string_view>& lines,
                                     std::initializer_list<std::string_view> keys) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t start = lines[i].find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            continue;
        }
        for (const std::string_view key : keys) {
            if (lines[i].substr(start).starts_with(key)) {
                std::size_t last = i;
                // The bound matters when the text's final line ends in a backslash: the resource
                // then stops there.
                while (continued(lines[last]) && last + 1 < lines.size()) {
                    ++last;
                }
                // The value's position counts leading blanks too: for "  programs:" it is 2 + 9 =
                // 11.
                return Resource{i, last, start + key.size()};
            }
        }
        // Continued lines of other resources cannot begin one.
        while (continued(lines[i]) && i + 1 < lines.size()) {
            // This stops on the resource's last line, and the loop's own step then moves past it.
            ++i;
        }
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

std::string xscreensaverEntry(std::string_view label, std::string_view programName) {
    // In the file the ending reads as three characters: a backslash, an n and the backslash that
    // continues the line.
    return "  \"" + std::string(label) + "\"  " + std::string(programName) + " --root  \\n\\";
}

ListChange addEntry(std::string& text, std::string_view label, std::string_view programName) {
    const std::vector<std::string_view> lines = linesOf(text);
    const std::optional<Resource> list = findResource(lines, {"programs:"});
    if (!list) {
        return ListChange::NoList;
    }
    // The quotes are part of the search, so the label Ring does not match an entry called "Ring
    // Drift".
    std::string quoted = "\"";
    quoted.append(label).push_back('"');
    for (std::size_t i = list->first; i <= list->last; ++i) {
        if (lines[i].substr(i == list->first ? list->valueStart : 0).find(quoted) != std::string_view::npos) {
            return ListChange::AlreadyListed;
        }
    }
    std::vector<std::string> changed(lines.begin(), lines.end());
    // The old last line is continued, ending its entry first if it holds one.
    const std::string_view last = withoutTrailingBlanks(lines[list->last]);
    std::string& end = changed[list->last];
    // Three endings are possible. A bare "programs:" has no entry to end and becomes "programs:
    // \". A line ending in \n lacks just the continuing backslash. Any other line, such as "foo
    // --root", gets both and becomes "foo --root  \n\".
    if (list->last == list->first && last.size() == list->valueStart) {
        end = std::string(last) + " \\";
    } else if (last.ends_with("\\n")) {
        end = std::string(last) + "\\";
    } else {
        end = std::string(last) + "  \\n\\";
    }
    std::string entry = xscreensaverEntry(label, programName);
    // The new entry is now the last line, so its continuing backslash goes; otherwise the setting
    // below would be read as part of the list.
    entry.pop_back();
    changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(list->last) + 1, entry);
    text = joined(changed);
    return ListChange::Added;
}

std::string listFromDefaults(std::string_view appDefaults) {
    const std::vector<std::string_view> lines = linesOf(appDefaults);
    const std::optional<Resource> list = findResource(lines, {"*programs:", "XScreenSaver.programs:"});
    if (!list) {
        return {};
    }
    // The defaults' name is swapped for the one the user's file uses: "*programs: \" becomes
    // "programs: \". The value and the continued lines are copied unchanged.
    std::vector<std::string> copied{"programs:" + std::string(lines[list->first].substr(list->valueStart))};
    copied.insert(copied.end(), lines.begin() + static_cast<std::ptrdiff_t>(list->first) + 1,
                  lines.begin() + static_cast<std::ptrdiff_t>(list->last) + 1);
    return joined(copied);
}

}  // namespace ringcore
