// SPDX-License-Identifier: GPL-2.0-or-later
// The zoom entry's number syntax against a reference reading written
// independently: the line cut into its parts, digit strings for the value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "number_syntax.h"

namespace {

using ringcore::NumberReading;
using Outcome = NumberReading::Outcome;

// Reads the input as one line with readNumberText and again with a reference reading, and requires
// the two to agree. referenceReading strips blanks and one type mark, then sends "&" forms to
// radixReading and everything else through decimalLine to decimalReading. Syntax is settled before
// any conversion, so the standard conversion functions see digits only. Both paths end in valueOf,
// which decides the 32-bit range.
constexpr std::size_t longestLine = 255;

NumberReading valueOf(std::int64_t v) {
    // The test is made in 64 bits, before the narrowing. -2147483648 is still a value, while
    // 2147483648 is an overflow.
    if (v < INT32_MIN || v > INT32_MAX) {
        return {Outcome::Overflow, 0};
    }
    return {Outcome::Value, static_cast<std::int32_t>(v)};
}

std::string withoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// &H / &O digits: their value is the number, never negative.
NumberReading radixReading(const std::string& digits, int radix) {
    const std::string significant = withoutLeadingZeros(digits);
    // Eleven digits are at most 44 bits in hex and 33 in octal, so std::stoull cannot overflow.
    // Twelve octal digits already mean at least 2^33, so longer strings need no conversion. In
    // between valueOf decides: &HFFFFFFFF is 4294967295 and overflows instead of becoming -1.
    if (significant.size() > 11) {
        return {Outcome::Overflow, 0};
    }
    const unsigned long long magnitude = significant.empty() ? 0 : std::stoull(significant, nullptr, radix);
    return valueOf(static_cast<std::int64_t>(magnitude));
}

// sign (integer digits . fraction digits) x 10^exponent, rounded to the
// nearest integer with ties to even, by moving the decimal point in the
// digit string.
NumberReading decimalReading(bool negative, const std::string& intDigits, const std::string& fracDigits,
                             bool negativeExponent, const std::string& expDigits) {
    const std::string digits = intDigits + fracDigits;
    // Zero is settled before the exponent is looked at, so 0E999 is 0 and not an overflow. Below
    // this point some digit is nonzero.
    if (withoutLeadingZeros(digits).empty()) {
        return {Outcome::Value, 0};
    }
    const std::string exponentText = withoutLeadingZeros(expDigits);
    // Beyond 400 places either way the line's at most 255 digits decide nothing more.
    const long long exponent = exponentText.size() > 4 ? 400 : (exponentText.empty() ? 0 : std::stoll(exponentText));
    // Even a nonzero digit 254 places behind the point would move to at least 10^146 here. With a
    // negative exponent, 255 integer digits would still shrink far below one half and round to 0.
    if (!negativeExponent && exponent >= 400) {
        return {Outcome::Overflow, 0};
    }
    if (negativeExponent && exponent >= 400) {
        return {Outcome::Value, 0};
    }
    // The point's new place, counted from the start of digits, may fall outside them. 12.5E1 gives
    // 3 and the whole "125"; 12.5E-3 gives -1, so one zero is put in front and the fraction is
    // "0125".
    const long long point = static_cast<long long>(intDigits.size()) + (negativeExponent ? -exponent : exponent);
    std::string whole;
    std::string fraction;
    if (point <= 0) {
        fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(point));
        fraction = digits.substr(static_cast<std::size_t>(point));
    }
    whole = withoutLeadingZeros(whole);
    // Leading zeros are gone, so the length measures the size: twelve digits are far beyond 32
    // bits, and eleven always fit std::stoll.
    if (whole.size() > 11) {
        return {Outcome::Overflow, 0};
    }
    long long magnitude = whole.empty() ? 0 : std::stoll(whole);
    // Only a nonzero digit after a leading 5 lifts the fraction above one half: 2.5 gives 2, 3.5
    // gives 4 and 2.501 gives 3. The range is checked after rounding, so 2147483647.5 becomes
    // 2147483648 and overflows, while -2147483648.5 rounds to the even -2147483648 and is a value.
    const bool aboveHalf = !fraction.empty() && fraction[0] >= '5' &&
                           (fraction[0] > '5' || fraction.find_first_not_of('0', 1) != std::string::npos);
    const bool exactlyHalf = !fraction.empty() && fraction[0] == '5' && !aboveHalf;
    if (aboveHalf || (exactlyHalf && magnitude % 2 == 1)) {
        ++magnitude;
    }
    return valueOf(negative ? -magnitude : magnitude);
}

// Empty text passes, so callers that need at least one digit test for that themselves.
bool allOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::string_view decimalDigits = "0123456789";

NumberReading decimalLine(std::string_view number) {
    const bool negative = number.starts_with('-');
    if (negative || number.starts_with('+')) {
        number.remove_prefix(1);
    }
    // Only the first marker splits the line. A second one stays in the exponent and fails its
    // digit test, as a second point does in the fraction.
    const std::size_t marker = number.find_first_of("EeDd");
    const std::string_view mantissa = number.substr(0, marker);
    std::string_view exponent = marker == std::string_view::npos ? std::string_view() : number.substr(marker + 1);
    const std::size_t point = mantissa.find('.');
    const std::string_view intDigits = mantissa.substr(0, point);
    const std::string_view fracDigits =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    // Either side of the point may be empty, but not both: "5." and ".5" are numbers, "." is not.
    if (!allOf(intDigits, decimalDigits) || !allOf(fracDigits, decimalDigits) ||
        intDigits.size() + fracDigits.size() == 0) {
        return {Outcome::RedoFromStart, 0};
    }
    const bool negativeExponent = exponent.starts_with('-');
    if (negativeExponent || exponent.starts_with('+')) {
        exponent.remove_prefix(1);
    }
    // A marker must be followed by digits, so "1E" and "1E+" are refused, while a line without a
    // marker has an empty exponent that counts as 0.
    if (!allOf(exponent, decimalDigits) || (marker != std::string_view::npos && exponent.empty())) {
        return {Outcome::RedoFromStart, 0};
    }
    return decimalReading(negative, std::string(intDigits), std::string(fracDigits), negativeExponent,
                          std::string(exponent));
}

// Blanks, the number, one type mark, blanks; a line longer than the entry
// reads is an overflow.
NumberReading referenceReading(std::string_view line) {
    if (line.size() > longestLine) {
        return {Outcome::Overflow, 0};
    }
    const std::size_t first = line.find_first_not_of(' ');
    // A line that is empty or all blanks reads as 0, not as a syntax error. After this return
    // number holds at least one character, which number.back() needs.
    if (first == std::string_view::npos) {
        return {Outcome::Value, 0};
    }
    std::string_view number = line.substr(first, line.find_last_not_of(' ') + 1 - first);
    // One mark only: "5%" is 5, but "5%%" keeps a mark and is refused. A lone "&" is taken as a
    // mark too, and the empty rest is refused for want of digits.
    if (std::string_view("!#%&").find(number.back()) != std::string_view::npos) {
        number.remove_suffix(1);
    }
    if (number.starts_with("&H") || number.starts_with("&h")) {
        const std::string_view digits = number.substr(2);
        return !digits.empty() && allOf(digits, "0123456789ABCDEFabcdef") ? radixReading(std::string(digits), 16)
                                                                          : NumberReading{Outcome::RedoFromStart, 0};
    }
    if (number.starts_with('&')) {
        // The letter is optional for octal, so "&17" and "&O17" both read as 15. Hex has been
        // dealt with above, so "&H" never arrives here.
        const std::string_view digits = number.substr(number.starts_with("&O") || number.starts_with("&o") ? 2 : 1);
        return !digits.empty() && allOf(digits, "01234567") ? radixReading(std::string(digits), 8)
                                                            : NumberReading{Outcome::RedoFromStart, 0};
    }
    return decimalLine(number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const NumberReading reading = ringcore::readNumberText(line);
    const NumberReading expected = referenceReading(line);
    ringfuzz::require(reading.outcome == expected.outcome, "the outcome follows the syntax and the range");
    // Values are compared only for the Value outcome; what the other outcomes carry in that field
    // is left open.
    ringfuzz::require(reading.outcome != Outcome::Value || reading.value == expected.value,
                      "the value is the line's number rounded to the nearest integer, ties to even");
    return 0;
}
