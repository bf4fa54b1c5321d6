/*
 * Turns text into whole or decimal numbers, converting only what its own character scan has
 * accepted. Whole numbers go through TryReadWholeNumberAt, and its callers add their rules on
 * blanks and on what may follow. Decimal numbers are measured by DecimalNumberLength and then
 * converted by ConvertDecimal from an ASCII copy, so wide and narrow text share one path. No state
 * is kept between calls.
 */
#include "NumberReader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
template <class Char>
bool IsBlank(Char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <class Char>
bool IsDigit(Char c)
{
    return c >= '0' && c <= '9';
}

// Length of the decimal number at the start of text, 0 when there is none.
template <class String>
std::size_t DecimalNumberLength(const String& text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
    {
        std::size_t fraction = 0;
        for (std::size_t j = i + 1; j < text.size() && IsDigit(text[j]); ++j)
            ++fraction;
        // A point counts only with a digit on at least one side, so "5." and ".5" are numbers and
        // "." is not.
        if (digits + fraction > 0)
        {
            i += 1 + fraction;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t firstExponentDigit = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        if (j > firstExponentDigit)
            i = j;  // an "e" without digits belongs to what follows
    }
    return i;
}

// Converts the checked number text (ASCII by construction).
template <class String>
bool ConvertDecimal(const String& text, std::size_t length, double& number)
{
    std::string ascii;
    ascii.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        ascii.push_back(static_cast<char>(text[i]));
    const char* first = ascii.data();
    // std::from_chars accepts a leading minus but no plus, so the plus is skipped here.
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto result = std::from_chars(first, ascii.data() + ascii.size(), value);
    // A value too large for a double, such as 1e999, is refused here although its form is right.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return false;
    number = value;
    return true;
}
}  // namespace

bool NumberReader::TryReadWholeNumberAt(const std::wstring& text, std::size_t& at, int32_t& number)
{
    std::size_t i = at;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
    {
        negative = text[i] == L'-';
        ++i;
    }
    const std::size_t firstDigit = i;
    // The negative limit is one larger, 2147483648 against 2147483647, so the smallest int32_t can
    // be read.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : static_cast<int64_t>(std::numeric_limits<int32_t>::max());
    int64_t magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        // Once past the limit the sum stops growing, so int64_t cannot overflow however many
        // digits follow.
        if (!tooLarge)
        {
            magnitude = magnitude * 10 + (text[i] - L'0');
            tooLarge = magnitude > limit;
        }
    }
    if (i == firstDigit || tooLarge)
        return false;
    number = static_cast<int32_t>(negative ? -magnitude : magnitude);
    at = i;
    return true;
}

bool NumberReader::TryReadWholeNumber(const std::wstring& text, int32_t& number)
{
    std::size_t at = 0;
    // A local result keeps number untouched when the text after the digits is refused, as in
    // "12a".
    int32_t parsed = 0;
    if (!TryReadWholeNumberAt(text, at, parsed))
        return false;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    if (at != text.size())
        return false;
    number = parsed;
    return true;
}

bool NumberReader::TryReadLeadingWholeNumber(const std::wstring& text, int32_t& number)
{
    std::size_t at = 0;
    return TryReadWholeNumberAt(text, at, number);
}

bool NumberReader::TryReadPlainWholeNumber(const std::wstring& text, int32_t& number)
{
    // TryReadWholeNumber tolerates blanks at both ends, so they are refused first; a blank between
    // sign and digits, as in "+ 5", fails there.
    if (text.empty() || IsBlank(text[0]) || IsBlank(text.back()))
        return false;
    return TryReadWholeNumber(text, number);
}

bool NumberReader::TryReadDecimalNumber(const std::wstring& text, double& number)
{
    const std::size_t length = DecimalNumberLength(text);
    return length != 0 && length == text.size() && ConvertDecimal(text, length, number);
}

bool NumberReader::TryReadDecimalNumber(const std::string& text, double& number)
{
    const std::size_t length = DecimalNumberLength(text);
    return length != 0 && length == text.size() && ConvertDecimal(text, length, number);
}

bool NumberReader::TryReadLeadingDecimalNumber(const std::string& text, double& number, std::string& rest)
{
    // "12.5mm" has length 4 and gives 12.5 with rest "mm"; in "2em" the e has no digits, so rest
    // is "em".
    const std::size_t length = DecimalNumberLength(text);
    if (length == 0 || !ConvertDecimal(text, length, number))
        return false;
    rest = text.substr(length);
    return true;
}
