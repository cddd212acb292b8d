// SPDX-License-Identifier: GPL-2.0-or-later
#include "number_syntax.h"

#include <cstddef>

namespace ringcore {
namespace {

using Outcome = NumberReading::Outcome;

constexpr NumberReading redo() {
    return {Outcome::RedoFromStart, 0};
}
constexpr NumberReading overflow() {
    return {Outcome::Overflow, 0};
}
constexpr NumberReading value(std::int32_t v) {
    return {Outcome::Value, v};
}

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Value of c as a digit of the given radix (8 or 16), or -1.
int digitValue(char c, int radix) {
    int d = -1;
    if (c >= '0' && c <= '9') {
        d = c - '0';
    } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
    }
    return d < radix ? d : -1;
}

bool isTypeMark(char c) {
    return c == '!' || c == '#' || c == '%' || c == '&';
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    [[nodiscard]] std::string_view slice(std::size_t from) const { return text_.substr(from, pos_ - from); }
    void advance() { ++pos_; }

    bool accept(char c) {
        if (atEnd() || text_[pos_] != c) {
            return false;
        }
        ++pos_;
        return true;
    }
    bool acceptEither(char a, char b) { return accept(a) || accept(b); }

    void skipBlanks() {
        while (accept(' ')) {
        }
    }
    std::string_view takeDecimalDigits() {
        const std::size_t from = pos_;
        while (!atEnd() && isDecimalDigit(text_[pos_])) {
            ++pos_;
        }
        return slice(from);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// After the number: one optional type mark, blanks, then nothing.
bool onlyBlanksLeft(Scanner& in) {
    if (isTypeMark(in.peek())) {
        in.advance();
    }
    in.skipBlanks();
    return in.atEnd();
}

constexpr std::uint64_t largestValue = 2147483647;

// Digits after "&", "&H" or "&O". The digits' value is the number, so
// anything above 2147483647 (80000000h, 20000000000 octal) is an overflow.
NumberReading readRadixNumber(Scanner& in, int radix) {
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    std::size_t count = 0;
    for (int d = digitValue(in.peek(), radix); d >= 0; d = digitValue(in.peek(), radix)) {
        in.advance();
        ++count;
        if (!tooLarge) {
            magnitude = magnitude * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
            tooLarge = magnitude > largestValue;
        }
    }
    if (count == 0 || !onlyBlanksLeft(in)) {
        return redo();
    }
    if (tooLarge) {
        return overflow();
    }
    return value(static_cast<std::int32_t>(magnitude));
}

// Large enough that any saturated exponent decides the result on its own,
// small enough that adding a digit position cannot overflow.
constexpr std::int64_t exponentCap = 1'000'000'000'000;

// The digits of the mantissa, integer part followed by fraction part, read as one
// sequence with the decimal point after the integer digits.
class Mantissa {
public:
    Mantissa(std::string_view intDigits, std::string_view fracDigits) : int_(intDigits), frac_(fracDigits) {}

    [[nodiscard]] std::size_t size() const { return int_.size() + frac_.size(); }
    [[nodiscard]] std::size_t pointPosition() const { return int_.size(); }
    [[nodiscard]] int at(std::size_t i) const {
        const char c = i < int_.size() ? int_[i] : frac_[i - int_.size()];
        return c - '0';
    }

private:
    std::string_view int_;
    std::string_view frac_;
};

// Rounds mantissa x 10^exponent exactly to the nearest integer, ties to even.
// Returns false when the result is certain to exceed 32 bits.
bool roundExactly(const Mantissa& m, std::int64_t exponent, std::uint64_t& result) {
    result = 0;
    std::size_t first = 0;
    while (first < m.size() && m.at(first) == 0) {
        ++first;
    }
    if (first == m.size()) {
        return true;
    }
    std::size_t last = m.size() - 1;
    while (m.at(last) == 0) {
        --last;
    }

    // Significant digits d[0..n-1] (d[0] and d[n-1] non-zero); value is 0.d0d1... x 10^k.
    const std::size_t n = last - first + 1;
    const auto digit = [&](std::size_t j) { return j < n ? m.at(first + j) : 0; };
    const std::int64_t k = static_cast<std::int64_t>(m.pointPosition()) - static_cast<std::int64_t>(first) + exponent;
    if (k > 10) {
        return false;  // at least 10^10
    }
    if (k < 0) {
        return true;  // below 0.1
    }

    const auto integerDigits = static_cast<std::size_t>(k);
    for (std::size_t j = 0; j < integerDigits; ++j) {
        result = result * 10 + static_cast<std::uint64_t>(digit(j));
    }
    const int firstFraction = digit(integerDigits);
    const bool moreFraction = integerDigits + 1 < n;
    if (firstFraction > 5 || (firstFraction == 5 && (moreFraction || result % 2 == 1))) {
        ++result;
    }
    return true;
}

NumberReading readDecimalNumber(Scanner& in) {
    const bool negative = in.accept('-');
    if (!negative) {
        in.accept('+');
    }

    const std::string_view intDigits = in.takeDecimalDigits();
    std::string_view fracDigits;
    if (in.accept('.')) {
        fracDigits = in.takeDecimalDigits();
    }
    if (intDigits.empty() && fracDigits.empty()) {
        return redo();
    }

    std::int64_t exponent = 0;
    if (in.acceptEither('E', 'e') || in.acceptEither('D', 'd')) {
        const bool negativeExponent = in.accept('-');
        if (!negativeExponent) {
            in.accept('+');
        }
        const std::string_view expDigits = in.takeDecimalDigits();
        if (expDigits.empty()) {
            return redo();
        }
        for (const char c : expDigits) {
            if (exponent < exponentCap) {
                exponent = exponent * 10 + (c - '0');
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (!onlyBlanksLeft(in)) {
        return redo();
    }

    std::uint64_t magnitude = 0;
    if (!roundExactly(Mantissa(intDigits, fracDigits), exponent, magnitude)) {
        return overflow();
    }
    if (!negative) {
        if (magnitude > largestValue) {
            return overflow();
        }
        return value(static_cast<std::int32_t>(magnitude));
    }
    if (magnitude > largestValue + 1) {
        return overflow();
    }
    return value(static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude)));
}

}  // namespace

NumberReading readNumberText(std::string_view line) {
    // Never read a cut line as a shorter number.
    if (line.size() > longestNumberLine) {
        return overflow();
    }
    Scanner in(line);
    in.skipBlanks();
    if (in.atEnd()) {
        return value(0);
    }
    if (in.accept('&')) {
        if (in.acceptEither('H', 'h')) {
            return readRadixNumber(in, 16);
        }
        in.acceptEither('O', 'o');
        return readRadixNumber(in, 8);
    }
    return readDecimalNumber(in);
}

}  // namespace ringcore
