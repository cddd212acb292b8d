// SPDX-License-Identifier: GPL-2.0-or-later
// Refusals of the options and of the key script are one line of printable
// text, whatever bytes the refused argument holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.h"
#include "platform_options.h"
#include "printable_text.h"

namespace {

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

TEST(RefusalMessage, KeyScriptTokensWithControlBytesStayOnOneLine) {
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
        EXPECT_NE(error.find(c.shows), std::string::npos) << error;
    }
}

TEST(RefusalMessage, OptionValuesWithControlBytesStayOnOneLine) {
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
    const char* argv[] = {"ringdrift", nullptr};
    const ringcore::OptionsParse parse = ringcore::parsePlatformOptions(1, argv, "0x12\n34");
    EXPECT_EQ(parse.outcome, ringcore::OptionsParse::Outcome::Error);
    EXPECT_TRUE(printableLine(parse.error)) << parse.error;
}

}  // namespace
