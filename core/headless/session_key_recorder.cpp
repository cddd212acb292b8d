// SPDX-License-Identifier: GPL-2.0-or-later
#include "session_key_recorder.h"

#include <algorithm>

#include "key_script.h"

namespace ringcore {
namespace {

constexpr std::int32_t noonHundredths = 12 * 60 * 60 * 100;

// No waits give no text at all, so keys taken in a row stand side by side in the script.
std::string waitText(std::int64_t waits) {
    return waits > 0 ? "{wait:" + std::to_string(waits) + "}" : std::string();
}

// The path as a shell word: as it is, in single quotes, or (holding a
// character that would break the file's lines) a placeholder.
std::string shellWord(std::string_view path) {
    // Taking unsigned char keeps bytes above 127 from turning negative; they are not plain, but
    // they pass the control character test below and end up quoted.
    const auto plain = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/' ||
               c == '_' || c == '-' || c == '+' || c == ',';
    };
    // Standard output: the name of the file it went to is not known, and
    // "tail -n 1 -" would read the terminal.
    if (path == "-") {
        return "FILE";
    }
    if (!path.empty() && std::all_of(path.begin(), path.end(), plain)) {
        return std::string(path);
    }
    if (path.empty() || std::any_of(path.begin(), path.end(), [](unsigned char c) { return c < 32 || c == 127; })) {
        return "FILE";
    }
    std::string word = "'";
    for (const char c : path) {
        // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped
        // quote added and the word reopened: it's becomes 'it'\''s'.
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

}  // namespace

std::string clockText(std::int32_t hundredths) {
    const auto twoDigits = [](std::int32_t n) {
        return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    };
    // An hour is 360000 hundredths and a minute 6000: 4512345 gives 12, 752 % 60 = 32, 45123 % 60
    // = 3 and 45, so 12:32:03.45.
    return twoDigits(hundredths / 360000) + ':' + twoDigits(hundredths / 6000 % 60) + ':' +
           twoDigits(hundredths / 100 % 60) + '.' + twoDigits(hundredths % 100);
}

void SessionKeyRecorder::clockRead(std::int32_t hundredths) {
    // Later readings are ignored, as the replay needs only the value the clock started from.
    if (!start_) {
        start_ = hundredths;
    }
}

void SessionKeyRecorder::activityChanged(Activity from, Activity to) {
    if (to == Activity::ClosingWait) {
        keyInWait_ = false;
    } else if (from == Activity::ClosingWait && !keyInWait_) {
        // A wait counts only when it is left with no key recorded in it; keyTaken sets keyInWait_
        // for the others.
        ++waits_;
    }
}

void SessionKeyRecorder::keyTaken(KeyCode key) {
    if (leaveOut_ > 0) {
        --leaveOut_;
        return;
    }
    keys_ += waitText(waits_);
    waits_ = 0;
    // Taken after the wait text is added, so that programEnded can cut off the key and keep the
    // waits before it.
    lastKeyStart_ = keys_.size();
    keys_ += keyScriptText(key);
    keyInWait_ = true;
}

void SessionKeyRecorder::programEnded(bool displayClosed) {
    // Waits that ran out after the last key show that it did not end the program, so it stays; it
    // also stays when the display was closed. Otherwise "a{wait:2}q" is cut to "a{wait:2}".
    if (!displayClosed && waits_ == 0 && lastKeyStart_ != std::string::npos) {
        keys_.resize(lastKeyStart_);
    }
}

std::string SessionKeyRecorder::script() const {
    return keys_ + waitText(waits_);
}

std::string SessionKeyRecorder::fileText(std::string_view program, std::string_view options,
                                         std::string_view path) const {
    std::string clock = "--clock=" + clockText(start_.value_or(noonHundredths));
    std::string command(program);
    command += options.empty() ? "" : " ";
    command += options;
    // The double quote opened here is closed in the return below, which lets the headless command
    // add its shot inside the same argument. The "--" keeps a path that begins with a dash from
    // being read as an option of tail.
    const std::string keys = " --keys=\"$(tail -n 1 -- " + shellWord(path) + ")";
    return clock + "\n# In a window: " + command + " " + clock + keys + "\"\n# Headless, ending on a shot: " + command +
           " --display=headless " + clock + keys + "{shot:end.png}\"\n" + script() + "\n";
}

}  // namespace ringcore
