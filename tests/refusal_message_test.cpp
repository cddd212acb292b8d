// SPDX-License-Identifier: GPL-2.0-or-later
// Refusals of the options and of the key script are one line of printable
// text, whatever bytes the refused argument holds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "headless_host.h"
#include "key_script.h"
#include "platform_options.h"
#include "printable_text.h"

namespace {

// Accepts only bytes 32 to 126, so a line feed (10) or an escape (27) fails the check and the text
// must fit on one line. The cast puts each byte in 0 to 255, so 0xff is compared as 255 whether or
// not char is signed. An empty message fails too: a refusal has to say something.
bool printableLine(const std::string& message) {
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte > 126) {
            return false;
        }
    }
    return !message.empty();
}

TEST(PrintableText, ShowsEveryByteThatIsNotPrintableAsItsHexCode) {
    // The row that starts with a NUL gives its length, 5, because a string built from the bare
    // literal would stop at that NUL and be empty. A backslash in the text is shown doubled, so
    // typed text that looks like a hex code stays distinct from an escaped byte.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain --text=1", "plain --text=1"},
        {"a\nb", "a\\x0ab"},
        {std::string("\0\x1b[2J", 5), "\\x00\\x1b[2J"},
        {"\x7f\x80\xff", "\\x7f\\x80\\xff"},
        {"back\\slash", "back\\\\slash"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ringcore::printableText(c.text), c.shown) << c.shown;
    }
}

// Where names are UTF-8 (Windows), a printable character beyond ASCII is
// shown as itself; a C1 control, a malformed or cut sequence is not.
TEST(PrintableText, ShowsWholeUtf8CharactersWhereNamesAreUtf8) {
    // Bad sequences are escaped byte by byte, and reading resumes right after: in the row with
    // 0xc3 and a bracket, only 0xc3 becomes a code and the bracket is kept.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Users/J\xc3\xb6rg", "Users/J\xc3\xb6rg"},
        {"\xd0\x94\xd0\xbc.png \xe6\x97\xa5\xe6\x9c\xac.gif \xf0\x9f\x8e\xa8",
         "\xd0\x94\xd0\xbc.png \xe6\x97\xa5\xe6\x9c\xac.gif \xf0\x9f\x8e\xa8"},
        {"\xc2\x85\xc2\xa0", "\\xc2\\x85\xc2\xa0"},               // NEL is a control, NBSP is not
        {"\xc3", "\\xc3"},                                        // cut short
        {"\xc3(", "\\xc3("},                                      // no continuation
        {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                      // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},             // beyond U+10FFFF
        {"a\nb\x1b", "a\\x0ab\\x1b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ringcore::printableText(c.text, ringcore::TextShown::Utf8), c.shown) << c.shown;
    }
    // A long text is cut between characters.
    std::string names;
    // 200 two-byte characters make 400 bytes, and the odd size expected below can only come from a
    // shortened text.
    for (int i = 0; i < 200; ++i) {
        names += "\xd0\x94";
    }
    const std::string cut = ringcore::printableText(names, ringcore::TextShown::Utf8);
    EXPECT_LE(cut.size(), ringcore::mostShownText + 3);
    // Whole two-byte characters add up to an even size and the three dots make it odd. Half a
    // character left raw at the cut would make it even again.
    EXPECT_EQ(cut.size() % 2, 1U);
    EXPECT_TRUE(cut.starts_with("\xd0\x94") && cut.ends_with("\xd0\x94")) << cut;
}

TEST(RefusalMessage, KeyScriptTokensWithControlBytesStayOnOneLine) {
    // The expected text is the refused token with its braces. In the first row the keys before the
    // token are valid, and the fault lies in the wait.
    const struct {
        std::string script;
        std::string shows;
    } cases[] = {
        {"ae{wait:3\x1e}", "{wait:3\\x1e}"},
        {"{wait:\n1}", "{wait:\\x0a1}"},
        {"{Enter\r}", "{Enter\\x0d}"},
        {"{\x1b[31m}", "{\\x1b[31m}"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ringcore::parseKeyScript(c.script, error));
        EXPECT_TRUE(printableLine(error)) << error;
        // Searched for as a part of the message, so the wording around the token can change
        // without breaking the test.
        EXPECT_NE(error.find(c.shows), std::string::npos) << error;
    }
}

TEST(RefusalMessage, OptionValuesWithControlBytesStayOnOneLine) {
    // The control byte sits in an option's name in some rows and in its value in others. Values
    // that would be valid without their last byte, such as the headless display, must be refused
    // and not trimmed.
    const std::vector<std::string> arguments = {
        "--bogus\nline", "--\x17help",     "--scale=1\n",          "--clock=12:00:00.0\r",
        "--pace=\x1b",   "--window-id=\t", "--display=headless\n", "--keys={Nope\n}",
    };
    for (const std::string& argument : arguments) {
        const char* argv[] = {"ringview", "--display=headless", argument.c_str(), nullptr};
        const ringcore::OptionsParse parse = ringcore::parsePlatformOptions(3, argv);
        EXPECT_EQ(parse.outcome, ringcore::OptionsParse::Outcome::Error) << ringcore::printableText(argument);
        EXPECT_TRUE(printableLine(parse.error)) << parse.error;
    }
    // With a count of 1 there are no options on the command line, so the refused text can only be
    // the third argument of the call.
    const char* argv[] = {"ringdrift", nullptr};
    const ringcore::OptionsParse parse = ringcore::parsePlatformOptions(1, argv, "0x12\n34");
    EXPECT_EQ(parse.outcome, ringcore::OptionsParse::Outcome::Error);
    EXPECT_TRUE(printableLine(parse.error)) << parse.error;
}

// However long the text from outside, the message shows its start and its
// end and stays short.
TEST(PrintableText, CutsLongTextKeepingBothEnds) {
    // Each of the 131072 escape bytes is shown as four characters, 524288 in all if nothing were
    // cut, so the limit of 400 has to hold for the escaped text and not just for the input.
    const std::string huge = "start" + std::string(std::size_t{128} * 1024, '\x1b') + "end";
    const std::string shown = ringcore::printableText(huge);
    EXPECT_LE(shown.size(), 400U);
    EXPECT_TRUE(shown.starts_with("start\\x1b")) << shown;
    // A whole hex code next to each end shows that the cut does not split one.
    EXPECT_TRUE(shown.ends_with("\\x1bend")) << shown;
    EXPECT_NE(shown.find("..."), std::string::npos) << shown;

    // Plain letters this time, which escaping does not lengthen. The limit of 500 leaves room for
    // the message's own words around the shortened value.
    const std::string argument = "--display=" + std::string(std::size_t{128} * 1024, 'w');
    const char* argv[] = {"ringview", argument.c_str(), nullptr};
    const ringcore::OptionsParse parse = ringcore::parsePlatformOptions(2, argv);
    EXPECT_EQ(parse.outcome, ringcore::OptionsParse::Outcome::Error);
    EXPECT_LE(parse.error.size(), 500U);
}

// A shot's path reaches the message escaped: no escape sequence or line
// break of the path's own gets through.
TEST(RefusalMessage, ShotPathsInMessagesStayOnOneLine) {
    std::string error;
    const auto steps = ringcore::parseKeyScript("{shot:/no-such-directory/\x1b[2J\nfake.png}", error);
    // The script is accepted although the directory is missing: the path is tried only when the
    // shot is taken. The test must stop here on failure, as the steps are dereferenced below.
    ASSERT_TRUE(steps) << error;
    std::ostringstream out;
    std::ostringstream err;
    ringcore::HeadlessHost host(ringcore::AdapterClass::Vga, *steps, 0, out, err);
    ringcore::Screen screen;
    // The shot needs a picture to save, so the buffer is sized to the screen's geometry before the
    // host is given it.
    screen.pixels.assign(static_cast<std::size_t>(screen.geometry.width * screen.geometry.height), 0);
    ringcore::KeyQueue keys;
    host.pump(screen, false, ringcore::Activity::Idle, keys);
    const std::string message = err.str();
    ASSERT_TRUE(message.ends_with("\n")) << message;
    // The closing line break is taken off first, since printableLine would refuse it. Any other
    // line break in the message still fails.
    EXPECT_TRUE(printableLine(message.substr(0, message.size() - 1))) << message;
    EXPECT_NE(message.find("/no-such-directory/\\x1b[2J\\x0afake.png: "), std::string::npos) << message;
    EXPECT_TRUE(host.shotFailed());
}

}  // namespace
