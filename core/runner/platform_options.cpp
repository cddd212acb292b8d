// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printable_text.h"

namespace ringcore {

namespace {

// Turns the command line into a PlatformOptions and prints the usage, both from a single table of
// options. parsePlatformOptions looks for help and version first, then walks the arguments: it
// finds each one's row in the table, lets that row's function check the value and store it, and
// notes the row as given. Checks that span several options run only after the walk, so the order
// of the arguments doesn't affect them, and the screen saver's environment variable is consulted
// last. An error at any stage replaces the whole result with one that carries just a message. The
// usage is built from the same rows, filtered by platform in the same way.
bool parseTwoDigits(std::string_view text, int limit, int& out) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
        return false;
    }
    out = (text[0] - '0') * 10 + (text[1] - '0');
    return out <= limit;
}

// HH:MM:SS.hh
bool parseClock(std::string_view text, std::int32_t& hundredths) {
    // The four parts are read into locals, so `hundredths` is untouched unless the whole text is
    // valid. The length test comes first because the fixed positions after it rely on exactly 11
    // characters; hours therefore need their leading zero, and 9:05:00.00 is refused.
    int h = 0;
    int m = 0;
    int s = 0;
    int c = 0;
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.' ||
        !parseTwoDigits(text.substr(0, 2), 23, h) || !parseTwoDigits(text.substr(3, 2), 59, m) ||
        !parseTwoDigits(text.substr(6, 2), 59, s) || !parseTwoDigits(text.substr(9, 2), 99, c)) {
        return false;
    }
    hundredths = clockReading(h, m, s, c);
    return true;
}

// A whole number from `lowest` to `highest`, in the given base, and nothing else.
template <typename T>
bool parseWhole(std::string_view text, T lowest, T highest, T& out, int base = 10) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // std::from_chars stops at the first character that isn't a digit of the base, so `end` has to
    // be compared with the end of the text: 3x would otherwise pass as 3. It skips no blanks and
    // takes no plus sign, and a number too large for T comes back through `ec`. `out` changes only
    // on success.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
        return false;
    }
    out = value;
    return true;
}

// Starts from a fresh result, so options already taken from earlier arguments are dropped and the
// caller sees defaults beside the error.
OptionsParse failure(std::string message) {
    OptionsParse result;
    result.outcome = OptionsParse::Outcome::Error;
    result.error = std::move(message);
    return result;
}

// An X window id or a Windows window handle, decimal or 0x hexadecimal.
std::optional<std::uint32_t> parseWindowId(std::string_view text) {
    // std::from_chars doesn't accept a 0x prefix even in base 16, so it is cut off here and only
    // selects the base: 0x1A is read as 1A and gives 26. A bare 0x leaves an empty text, which
    // parseWhole refuses, and the lower bound of 1 refuses a zero id.
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    std::uint32_t id = 0;
    if (!parseWhole<std::uint32_t>(hex ? text.substr(2) : text, 1, UINT32_MAX, id, hex ? 16 : 10)) {
        return std::nullopt;
    }
    return id;
}

// Where an option has an effect; Shown: wherever the drawing is seen, in a
// window or in a recording.
enum class Scope : std::uint8_t { Any, Window, Shown };

// The platforms an option works on, as bits.
enum PlatformSet : std::uint8_t {
    // Each bit's position is the enumerator's value in Platform: Unix is 0 and gives 1, Windows is
    // 1 and gives 2, so `everywhere` is 3. A platform added to the enum needs its own bit here and
    // a place in `everywhere`.
    onUnix = 1U << static_cast<unsigned>(Platform::Unix),
    onWindows = 1U << static_cast<unsigned>(Platform::Windows),
    everywhere = onUnix | onWindows,
};

bool worksOn(std::uint8_t platforms, Platform platform) {
    return (platforms & (1U << static_cast<unsigned>(platform))) != 0;
}

// One row of the option table. An empty `value` is what makes an option a flag, for the parser as
// well as for the usage. `apply` may be null only where `action` isn't Run, because the parser
// returns on such a row before it would call the function.
struct OptionSpec {
    std::string_view name;   // without the dashes
    std::string_view value;  // what the value looks like in the usage; empty: a flag
    Scope scope;
    std::uint8_t platforms;
    // What it does; a value typed at the shell stands between backquotes,
    // which the usage shows as the platform's shell quotes it.
    std::string_view help;
    // Takes the value into the options; returns an error line, or empty.
    std::string (*apply)(PlatformOptions& o, std::string_view value);
    // Run: an option of the run; otherwise the program does this instead of running.
    OptionsParse::Outcome action = OptionsParse::Outcome::Run;
};

// For --scale=0 this gives: bad scale '0': expected a whole number from 1 to 16. Only the value
// comes from the user, so it alone goes through printableText.
std::string badValue(std::string_view what, std::string_view value, std::string_view expected) {
    return "bad " + std::string(what) + " '" + printableText(value) + "': expected " + std::string(expected);
}

// The order of the rows is the order of the usage. A name may appear twice if the rows' platforms
// don't overlap, as window-id does; findOption would never reach the second of two overlapping
// rows. The names fullscreen, scale, window-id and root are also spelled out in the checks further
// down, so renaming one here means changing it there too. The functions capture nothing, which
// lets them convert to the plain pointer in OptionSpec.
const OptionSpec optionTable[] = {
    {"display", "window|headless", Scope::Any, everywhere, "show a window (the default), or run without one",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         if (v == "window") {
             o.display = DisplayKind::Window;
         } else if (v == "headless") {
             o.display = DisplayKind::Headless;
         } else {
             return badValue("display", v, "window or headless");
         }
         return {};
     }},
    {"adapter", "vga|mcga|none", Scope::Any, everywhere, "the emulated adapter: mcga lacks 640x480, none lacks both",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         if (v == "vga") {
             o.adapter = AdapterClass::Vga;
         } else if (v == "mcga") {
             o.adapter = AdapterClass::Mcga;
         } else if (v == "none") {
             o.adapter = AdapterClass::None;
         } else {
             return badValue("adapter", v, "vga, mcga or none");
         }
         return {};
     }},
    {"mode", "320x200|640x480", Scope::Any, everywhere, "the screen mode to start in, as if its key were pressed first",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         if (v == "320x200") {
             o.startMode = DisplayMode::Mode320x200x256;
         } else if (v == "640x480") {
             o.startMode = DisplayMode::Mode640x480x16;
         } else {
             return badValue("mode", v, "320x200 or 640x480");
         }
         return {};
     }},
    // Given more than once, the scripts are played one after the other.
    {"keys", "SCRIPT", Scope::Any, everywhere, "the keys to type first, e.g. `h{Enter}7{Enter}{shot:a.png}`",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         std::string error;
         auto steps = parseKeyScript(v, error);
         if (!steps) {
             return "bad key script: " + error;
         }
         o.keys.insert(o.keys.end(), steps->begin(), steps->end());
         return {};
     }},
    {"clock", "HH:MM:SS.hh", Scope::Any, everywhere, "the start time of day, and so the random seed",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         std::int32_t hundredths = 0;
         if (!parseClock(v, hundredths)) {
             return badValue("clock", v, "HH:MM:SS.hh");
         }
         o.clock = hundredths;
         return {};
     }},
    {"scale", "N", Scope::Window, everywhere, "a window of 320N x 240N (default: the largest 4:3 that fits)",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         // The bounds and the field must deduce the same T in parseWhole, so `scale` has to be an
         // int; the same holds for `pace`.
         return parseWhole(v, 1, 16, o.scale) ? std::string() : badValue("scale", v, "a whole number from 1 to 16");
     }},
    {"scaling", "sharp|integer|nearest", Scope::Window, everywhere,
     "even blocks fitted smoothly (default), even blocks, or plain",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         if (v == "sharp") {
             o.scaling = Scaling::Sharp;
         } else if (v == "integer") {
             o.scaling = Scaling::Integer;
         } else if (v == "nearest") {
             o.scaling = Scaling::Nearest;
         } else {
             return badValue("scaling", v, "sharp, integer or nearest");
         }
         return {};
     }},
    {"fullscreen", "", Scope::Window, everywhere, "start in full screen (Alt+Enter toggles it)",
     [](PlatformOptions& o, std::string_view) -> std::string {
         o.fullscreen = true;
         return {};
     }},
    {"window-id", "ID", Scope::Window, onUnix, "draw into this X window, as a screen-saver hack",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         // A bad id stores nullopt, but the error returned with it makes the parser discard these
         // options altogether.
         o.windowId = parseWindowId(v);
         return o.windowId ? std::string() : badValue("window id", v, "a decimal or 0x hex X window id");
     }},
    // What the screen saver's /p HWND becomes (core/saver): the preview pane.
    {"window-id", "HWND", Scope::Window, onWindows, "draw into this window, as the preview pane of a screen saver",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         o.windowId = parseWindowId(v);
         return o.windowId ? std::string() : badValue("window handle", v, "a decimal or 0x hex window handle");
     }},
    {"root", "", Scope::Window, onUnix,
     "draw into the saver's window (XSCREENSAVER_WINDOW) or the root window; --window-id wins",
     [](PlatformOptions& o, std::string_view) -> std::string {
         o.root = true;
         return {};
     }},
    {"pace", "N", Scope::Shown, everywhere, "draw at most N column pairs a second",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         return parseWhole(v, 1, 100000, o.pace) ? std::string()
                                                 : badValue("pace", v, "a whole number from 1 to 100000");
     }},
    {"shot-aspect", "", Scope::Any, everywhere, "shots and recordings at the 4:3 shape: 320x200 as 1600x1200",
     [](PlatformOptions& o, std::string_view) -> std::string {
         o.shotAspect = true;
         return {};
     }},
    {"record", "FILE.gif", Scope::Any, everywhere, "record the screen as an animated GIF",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         // An empty path in PlatformOptions means that nothing is recorded, so without this test
         // --record= would be accepted and silently do nothing. The same goes for --record-keys.
         if (v.empty()) {
             return "bad record file '': expected a file name";
         }
         o.record = std::string(v);
         return {};
     }},
    {"record-keys", "FILE", Scope::Any, everywhere, "write the session as a key script that replays it",
     [](PlatformOptions& o, std::string_view v) -> std::string {
         if (v.empty()) {
             return "bad record-keys file '': expected a file name";
         }
         o.recordKeys = std::string(v);
         return {};
     }},
    {"xscreensaver-line", "", Scope::Any, onUnix, "print the line that adds the program to ~/.xscreensaver", nullptr,
     OptionsParse::Outcome::XScreenSaverLine},
    {"xscreensaver-install", "", Scope::Any, onUnix, "add the program to this user's XScreenSaver list and exit",
     nullptr, OptionsParse::Outcome::XScreenSaverInstall},
};

// The options given, in order, each once.
class GivenOptions {
public:
    // Rows are compared by name, so a repeated option keeps its first position. Its value is still
    // applied every time: with --scale=2 --scale=4 the scale is 4, and one entry is kept. The
    // pointers refer to the static table and stay valid.
    void add(const OptionSpec* row) {
        if (!has(row->name)) {
            given_.push_back(row);
        }
    }
    [[nodiscard]] bool has(std::string_view name) const {
        return std::any_of(given_.begin(), given_.end(), [name](const OptionSpec* s) { return s->name == name; });
    }
    // First in command-line order, not table order, so a message names the option the user typed
    // earliest.
    [[nodiscard]] const OptionSpec* first(Scope scope) const {
        const auto found =
            std::find_if(given_.begin(), given_.end(), [scope](const OptionSpec* s) { return s->scope == scope; });
        return found != given_.end() ? *found : nullptr;
    }

private:
    std::vector<const OptionSpec*> given_;
};

// One line naming the first conflict among the options given; empty if none.
std::string conflict(const GivenOptions& given, const PlatformOptions& o) {
    const auto dashed = [](std::string_view name) { return "--" + std::string(name); };
    if (o.display == DisplayKind::Headless) {
        if (const OptionSpec* row = given.first(Scope::Window)) {
            return dashed(row->name) + " has no effect with --display=headless: it is for the window";
        }
        // --pace is accepted in a headless run as soon as --record names a file, since the
        // recording then shows the pacing.
        if (const OptionSpec* row = given.first(Scope::Shown); row != nullptr && o.record.empty()) {
            return dashed(row->name) +
                   " has no effect with --display=headless: nothing shows the drawing without --record";
        }
        return {};
    }
    // Reached only with a window display. For --root --scale=2 the line reads: --scale contradicts
    // --root: a foreign window keeps its size.
    for (const std::string_view foreign : {"window-id", "root"}) {
        if (!given.has(foreign)) {
            continue;
        }
        for (const std::string_view own : {"fullscreen", "scale"}) {
            if (given.has(own)) {
                return dashed(own) + " contradicts " + dashed(foreign) + ": a foreign window keeps its size";
            }
        }
    }
    return {};
}

// The row of an option that works on `platform`; null if none.
const OptionSpec* findOption(std::string_view name, Platform platform) {
    for (const OptionSpec& row : optionTable) {
        if (row.name == name && worksOn(row.platforms, platform)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

OptionsParse parsePlatformOptions(int argc, const char* const* argv, const char* screenSaverWindow, Platform platform) {
    OptionsParse result;
    PlatformOptions& o = result.options;
    // --help and --version are honoured wherever they stand.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The whole argument has to match, so --record=-h is still an ordinary option with a
        // value.
        if (arg == "--help" || arg == "-help" || arg == "-h") {
            result.outcome = OptionsParse::Outcome::Help;
            return result;
        }
        if (arg == "--version" || arg == "-version" || arg == "-v") {
            result.outcome = OptionsParse::Outcome::Version;
            return result;
        }
    }
    GivenOptions given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view body;
        // The two-dash test has to come first, because such an argument also starts with a single
        // dash and would keep one of them in its name.
        if (arg.starts_with("--")) {
            body = arg.substr(2);
        } else if (arg.starts_with("-")) {
            body = arg.substr(1);
        } else {
            return failure("unknown or malformed option '" + printableText(arg) + "'");
        }
        // Only the first equals sign separates name and value, so a file name or key script may
        // contain more of them. With none, `eq` is npos and the substr below takes the whole body
        // as the name.
        const std::size_t eq = body.find('=');
        const OptionSpec* row = findOption(body.substr(0, eq), platform);
        // A flag refuses any equals sign, even with nothing after it, as in --fullscreen=.
        if (row == nullptr || (row->value.empty() && eq != std::string_view::npos)) {
            return failure("unknown or malformed option '" + printableText(arg) + "'");
        }
        // Returns at once: arguments after this one aren't examined and conflicts aren't checked,
        // though a bad argument before it has already ended the parse.
        if (row->action != OptionsParse::Outcome::Run) {
            result.outcome = row->action;
            return result;
        }
        std::string_view value;
        if (!row->value.empty()) {
            if (eq != std::string_view::npos) {
                value = body.substr(eq + 1);
            } else if (i + 1 < argc) {
                // The next argument is consumed whatever it looks like, even with a leading dash,
                // and the increment keeps the loop from reading it again as an option.
                value = argv[++i];
            } else {
                return failure("option '" + printableText(arg) + "' needs a value: " + std::string(row->value));
            }
        }
        std::string error = row->apply(o, value);
        if (!error.empty()) {
            return failure(std::move(error));
        }
        given.add(row);
    }
    if (std::string error = conflict(given, o); !error.empty()) {
        return failure(std::move(error));
    }
    // A window of the program's own, asked for by its size, is kept.
    const bool ownWindow = given.has("fullscreen") || given.has("scale");
    // The variable counts only if nothing on the command line has settled the matter. A headless
    // run ignores it, even when it is malformed, and --window-id, --fullscreen or --scale override
    // it. --root doesn't, so with --root the variable's window is taken if there is one, and
    // otherwise only the `root` flag is left set.
    if (platform == Platform::Unix && o.display == DisplayKind::Window && !o.windowId && !ownWindow &&
        screenSaverWindow != nullptr && *screenSaverWindow != '\0') {
        o.windowId = parseWindowId(screenSaverWindow);
        // A variable that is set but unreadable is an error, not a reason to fall back to a window
        // of the program's own.
        if (!o.windowId) {
            return failure("bad XSCREENSAVER_WINDOW '" + printableText(screenSaverWindow) +
                           "': expected an X window id");
        }
    }
    return result;
}

std::string usageText(const std::string& programName, Platform platform) {
    std::string text = "usage: " + programName + " [OPTION]...\n";
    const auto line = [&text](std::string form, std::string_view help) {
        constexpr std::size_t column = 36;
        // Pads the form to 36 characters so that the help texts line up; a form of 36 or more gets
        // a single space instead, so the two never run together.
        form.resize(std::max(form.size() + 1, column), ' ');
        text += form;
        text += help;
        text += '\n';
    };
    const char quote = platform == Platform::Windows ? '"' : '\'';
    for (const OptionSpec& row : optionTable) {
        if (!worksOn(row.platforms, platform)) {
            continue;
        }
        std::string form = "  --";
        form += row.name;
        if (!row.value.empty()) {
            form += '=';
            form += row.value;
        }
        // The table's text is a view of a string literal, so it is copied before its backquotes
        // are replaced. The key script example thus appears in single quotes on Unix and double
        // quotes on Windows.
        std::string help(row.help);
        std::replace(help.begin(), help.end(), '`', quote);
        if (row.scope == Scope::Window) {
            help += " (window)";
        } else if (row.scope == Scope::Shown) {
            help += " (window or recording)";
        }
        line(form, help);
    }
    // These two have no row in the table because the parser recognises them before it looks up any
    // option, so their usage lines are written by hand.
    line("  -h, --help", "print this help and exit");
    line("  -v, --version", "print the version and exit");
    return text;
}

}  // namespace ringcore
