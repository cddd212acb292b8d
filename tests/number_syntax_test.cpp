// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "number_syntax.h"

namespace ringcore {

// Failure messages name the outcome.
void PrintTo(NumberReading::Outcome outcome, std::ostream* out) {
    // An outcome without a case here prints nothing, so a new enumerator needs its own branch or
    // the failure message would show a blank name.
    switch (outcome) {
    case NumberReading::Outcome::Value:
        *out << "Value";
        break;
    case NumberReading::Outcome::RedoFromStart:
        *out << "RedoFromStart";
        break;
    case NumberReading::Outcome::Overflow:
        *out << "Overflow";
        break;
    }
}

namespace {

using Outcome = NumberReading::Outcome;

// The value counts only when outcome is Value. In rows that expect a refusal the 0 is a filler
// that the table test does not compare.
struct Case {
    std::string input;
    Outcome outcome;
    std::int32_t value;
};

// One-letter names for the rows below. O is the letter, so a row ending in "O, 0" reads as outcome
// Overflow with the filler value 0.
constexpr Outcome V = Outcome::Value;
constexpr Outcome R = Outcome::RedoFromStart;
constexpr Outcome O = Outcome::Overflow;

// Scaling by the exponent comes before rounding: 214748364.7e1 is exactly 2147483647, while
// rounding first would give 214748365 and then overflow. Rounding comes before the range check:
// 2147483647.5 ties to the even 2147483648 and overflows, but -2147483648.5 ties to -2147483648
// and fits. Hexadecimal and octal digits are magnitudes, not bit patterns, so &H80000000 overflows
// instead of turning negative. An ampersand in front starts a based number, octal when no letter
// follows, so &17 is 15; behind the digits it is a type mark, as in 12&.
const Case cases[] = {
    // Empty lines and blanks
    {"", V, 0},
    {"     ", V, 0},
    {"  42  ", V, 42},
    {"1 2", R, 0},
    {"- 1", R, 0},
    {"\t1", R, 0},
    // Plain decimals and signs
    {"0", V, 0},
    {"-0", V, 0},
    {"+17", V, 17},
    {"-17", V, -17},
    {"007", V, 7},
    {"--1", R, 0},
    {"+-1", R, 0},
    {"-", R, 0},
    {"+", R, 0},
    {".", R, 0},
    {"-.", R, 0},
    {".5", V, 0},
    {"5.", V, 5},
    {"1..2", R, 0},
    {"12x", R, 0},
    {"x", R, 0},
    // Ties go to the even integer, everything else to the nearest
    {"0.5", V, 0},
    {"1.5", V, 2},
    {"2.5", V, 2},
    {"3.5", V, 4},
    {"-2.5", V, -2},
    {"-3.5", V, -4},
    {"-0.5", V, 0},
    {"2.4999999999999999999999", V, 2},
    {"2.5000000000000000000001", V, 3},
    {"2.50000000000000000000000", V, 2},
    {"0.51", V, 1},
    {"0.49", V, 0},
    {"-0.51", V, -1},
    {"0.0000000000000000000000000000001", V, 0},
    // Exponents
    {"1e3", V, 1000},
    {"1E3", V, 1000},
    {"1d3", V, 1000},
    {"1D+3", V, 1000},
    {"12.5e-1", V, 1},
    {"25E-1", V, 2},
    {"35E-1", V, 4},
    {"5e-1", V, 0},
    {"15e-1", V, 2},
    {".000123e7", V, 1230},
    {"123000e-3", V, 123},
    {"1.E2", V, 100},
    {"-.5e1", V, -5},
    {"1E", R, 0},
    {"1E+", R, 0},
    {"1E-", R, 0},
    {"E5", R, 0},
    {".E5", R, 0},
    {"1e5e5", R, 0},
    {"1e2.5", R, 0},
    {"1E999999999999999999", O, 0},
    {"1E-999999999999999999", V, 0},
    {"0E999999999999", V, 0},
    {"-0.0E999999999999999999999", V, 0},
    {"0.000000000021474836475E20", O, 0},
    {"0.000000000021474836465E20", V, 2147483646},
    {"214748364.7e1", V, 2147483647},
    {"21474836475e-1", O, 0},
    {"21474836465e-1", V, 2147483646},
    // Range boundaries
    {"2147483647", V, 2147483647},
    {"2147483648", O, 0},
    {"2147483646.5", V, 2147483646},
    {"2147483647.4", V, 2147483647},
    {"2147483647.5", O, 0},
    {"-2147483648", V, -2147483647 - 1},
    {"-2147483648.5", V, -2147483647 - 1},
    {"-2147483648.50001", O, 0},
    {"-2147483649", O, 0},
    {"99999999999", O, 0},
    {"10000000000", O, 0},
    {"00000000000000000002147483647", V, 2147483647},
    // Hexadecimal and octal
    {"&H10", V, 16},
    {"&h1f", V, 31},
    {"&HaBc", V, 0xABC},
    {"&H7FFFFFFF", V, 2147483647},
    {"&H80000000", O, 0},
    {"&HFFFFFFFF", O, 0},
    {"&H100000000", O, 0},
    {"&H00000000007FFFFFFF", V, 2147483647},
    {"&H0000000000FFFFFFFF", O, 0},
    {"&H", R, 0},
    {"&HG", R, 0},
    {"&H1G", R, 0},
    {"&O17", V, 15},
    {"&o17", V, 15},
    {"&17", V, 15},
    {"&37777777777", O, 0},
    {"&17777777777", V, 2147483647},
    {"&20000000000", O, 0},
    {"&40000000000", O, 0},
    {"&000000000000017777777777", V, 2147483647},
    {"&000000000000037777777777", O, 0},
    {"&8", R, 0},
    {"&O8", R, 0},
    {"&O", R, 0},
    {"&", R, 0},
    {"-&H1", R, 0},
    {"+&17", R, 0},
    {"& H1", R, 0},
    {"&H 1", R, 0},
    {"&H1.5", R, 0},
    // Type marks
    {"12%", V, 12},
    {"7!", V, 7},
    {"3.5#", V, 4},
    {"12&", V, 12},
    {"&H10&", V, 16},
    {"&17#", V, 15},
    {"  12%  ", V, 12},
    {"12 %", R, 0},
    {"12%%", R, 0},
    {"12%&", R, 0},
    {"%", R, 0},
    {"1%e5", R, 0},
    {"12&H10", R, 0},
    // Syntax is checked before the range
    {"99999999999x", R, 0},
    {"&H100000000G", R, 0},
    {"1E999999999999999999 1", R, 0},
    {"2147483648%", O, 0},
};

TEST(NumberSyntax, ConvertsTypedLines) {
    for (const Case& c : cases) {
        const NumberReading r = readNumberText(c.input);
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. The quotes
        // around the input make blanks visible.
        EXPECT_EQ(r.outcome, c.outcome) << '"' << c.input << '"';
        if (c.outcome == Outcome::Value) {
            EXPECT_EQ(r.value, c.value) << '"' << c.input << '"';
        }
    }
}

// The limit is 255 characters. Nines at that length overflow by their size, while 255 blanks still
// read as an empty line, which shows that the length itself is accepted.
TEST(NumberSyntax, LongestLines) {
    EXPECT_EQ(readNumberText(std::string(255, '9')).outcome, Outcome::Overflow);
    EXPECT_EQ(readNumberText(std::string(255, ' ')).outcome, Outcome::Value);

    // One character more and the line is refused, whatever it holds: it is
    // never read as the shorter number its first 255 characters make.
    for (const std::string& line : {std::string(298, '0') + "12", std::string(256, ' '), std::string(255, '0') + "7"}) {
        // Without the limit these lines would read as 12, 0 and 7, so Overflow can come only from
        // their length. The first has 300 characters, the other two 256.
        EXPECT_EQ(readNumberText(line).outcome, Outcome::Overflow) << line.size() << " characters";
    }
    // 253 zeros and two digits make exactly 255 characters. Leading zeros must not count towards
    // the size of the number.
    const NumberReading longest = readNumberText(std::string(253, '0') + "12");
    EXPECT_EQ(longest.outcome, Outcome::Value);
    EXPECT_EQ(longest.value, 12);

    const NumberReading zeros = readNumberText(std::string(255, '0'));
    EXPECT_EQ(zeros.outcome, Outcome::Value);
    EXPECT_EQ(zeros.value, 0);

    // 0.000...01 x 10^254 is exactly 1; with one exponent less it is 0.1.
    const std::string tiny = "." + std::string(249, '0') + "1E";
    // The text before the exponent has 252 characters, so three exponent digits fill the line to
    // 255. The 1 stands in the 250th decimal place, and E250 moves it to the units. A reader that
    // drops far decimals before it applies the exponent would return 0.
    const NumberReading one = readNumberText(tiny + "250");
    EXPECT_EQ(one.outcome, Outcome::Value);
    EXPECT_EQ(one.value, 1);
    EXPECT_EQ(readNumberText(tiny + "249").value, 0);

    // A tie whose deciding digit is the very last character.
    const std::string nearlyHalf = "2." + std::string(1, '5') + std::string(251, '0');
    // The text is 254 characters long and equals 2.5 exactly, so the tie goes to the even 2.
    EXPECT_EQ(readNumberText(nearlyHalf).value, 2);
    // The substr keeps all 254 characters, and the added 1 is the 255th. It lifts the number just
    // above the tie, so the result is 3; ignoring late digits would give 2.
    EXPECT_EQ(readNumberText(nearlyHalf.substr(0, 254) + "1").value, 3);
}

// Plain decimal integers only (blanks, optional sign, digits, blanks); empty otherwise.
std::optional<NumberReading> referenceInteger(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
    bool negative = false;
    // At most one sign is taken. After a second one the digit loop finds nothing, and the function
    // returns empty.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i++] == '-';
    }
    std::string digits;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        digits += s[i++];
    }
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
    // Whatever the walk could not consume makes the line no plain integer. For "1 2" it stops at
    // the 2, so the reference gives no opinion.
    if (digits.empty() || i != s.size()) {
        return std::nullopt;
    }

    // An all-zero number must return here: erasing up to npos would empty the string, and
    // std::stoll throws on an empty one.
    const std::size_t nonZero = digits.find_first_not_of('0');
    if (nonZero == std::string::npos) {
        return NumberReading{Outcome::Value, 0};
    }
    digits.erase(0, nonZero);
    // With leading zeros gone, eleven digits mean at least 10000000000, far outside 32 bits. The
    // check also keeps std::stoll from throwing on long input; ten digits fit a long long.
    if (digits.size() > 10) {
        return NumberReading{Outcome::Overflow, 0};
    }
    const long long magnitude = std::stoll(digits);
    // The sign goes on before the range check because the range is lopsided: -2147483648 fits and
    // 2147483648 does not.
    const long long v = negative ? -magnitude : magnitude;
    if (v < INT32_MIN || v > INT32_MAX) {
        return NumberReading{Outcome::Overflow, 0};
    }
    return NumberReading{Outcome::Value, static_cast<std::int32_t>(v)};
}

TEST(NumberSyntax, RandomLinesAgreeWithPlainIntegerReference) {
    const std::string alphabet = " +-.0123456789eEdD&hHoO!#%xA";
    // The fixed seed gives the same 300000 lines on every run, so a failure can be repeated.
    std::mt19937 rng(20240607);
    for (int n = 0; n < 300000; ++n) {
        // Lengths run from 0 to 13, so empty lines occur and so do integers too long for 32 bits.
        std::string line(rng() % 14, ' ');
        for (char& ch : line) {
            ch = alphabet[rng() % alphabet.size()];
        }

        const NumberReading r = readNumberText(line);
        // No accepted number contains an 'x' or a blank between non-blanks.
        const std::size_t begin = line.find_first_not_of(' ');
        const std::size_t end = line.find_last_not_of(' ');
        // An all-blank line has no begin, and that test comes first, so it does not count as
        // having an inner blank.
        const bool innerBlank =
            begin != std::string::npos && line.substr(begin, end - begin + 1).find(' ') != std::string::npos;
        // This holds even when the digits alone would overflow, because bad syntax outranks range.
        if (line.find('x') != std::string::npos || innerBlank) {
            ASSERT_EQ(r.outcome, Outcome::RedoFromStart) << '"' << line << '"';
        }

        // Lines with a point, an exponent, a base prefix or a type mark give no reference and pass
        // with the check above alone.
        if (const auto expected = referenceInteger(line)) {
            ASSERT_EQ(r.outcome, expected->outcome) << '"' << line << '"';
            // The value is compared for Overflow too, so a refused integer must carry 0, as the
            // reference does.
            ASSERT_EQ(r.value, expected->value) << '"' << line << '"';
        }
    }
}

}  // namespace
}  // namespace ringcore
