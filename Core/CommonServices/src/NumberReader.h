// The one place that reads numbers from text: decimal only, by the classic
// "C" rules whatever the process locale; no hexadecimal, "inf" or "nan".
// Every call leaves its outputs untouched when it answers false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class NumberReader
{
public:
    NumberReader() = delete;

    // Blanks, an optional sign and at least one digit from position at, the
    // value within int32_t; at then stands behind the last digit.
    static bool TryReadWholeNumberAt(const std::wstring& text, std::size_t& at, int32_t& number);
    // The whole text is a whole number, blanks allowed around it.
    static bool TryReadWholeNumber(const std::wstring& text, int32_t& number);
    // The text begins with a whole number (blanks ahead allowed); anything may follow.
    static bool TryReadLeadingWholeNumber(const std::wstring& text, int32_t& number);
    // The whole text is exactly an optional sign and digits: no blanks.
    static bool TryReadPlainWholeNumber(const std::wstring& text, int32_t& number);

    // The whole text is a finite decimal number: optional sign, digits with
    // an optional point and fraction (at least one digit in all), optional
    // exponent. No blanks.
    static bool TryReadDecimalNumber(const std::wstring& text, double& number);
    static bool TryReadDecimalNumber(const std::string& text, double& number);
    // The longest start of the text that is such a number; rest is what
    // follows it (a unit, say).
    static bool TryReadLeadingDecimalNumber(const std::string& text, double& number, std::string& rest);
};
