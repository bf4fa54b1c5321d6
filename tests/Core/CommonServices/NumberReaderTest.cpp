/*
 * Checks how strictly text is turned into numbers, for whole numbers in three degrees of
 * strictness and for decimal numbers with or without a remainder. Each test runs a table of texts
 * through the readers and checks the return value together with the output. Outputs start from a
 * marker value, which shows whether a failed read wrote to them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "NumberReader.h"

namespace
{
TEST(NumberReaderTest, WholeNumbers)
{
    struct Case
    {
        const wchar_t* text;
        bool whole;
        bool leading;
        bool plain;
        int32_t want;
    };
    // The flags separate the three readers: blanks around the number pass all but the plain one,
    // and trailing text passes only the leading one, so 12abc gives 12 there and 0x10 gives 0. A
    // number beyond 32 bits fails everywhere instead of being cut short. The lowest value is
    // written as -2147483647 - 1 because 2147483648 is no 32-bit literal.
    const Case kCases[] = {
        {L"42", true, true, true, 42},
        {L"-7", true, true, true, -7},
        {L"+7", true, true, true, 7},
        {L" 12 ", true, true, false, 12},
        {L"12abc", false, true, false, 12},
        {L"2147483647", true, true, true, 2147483647},
        {L"-2147483648", true, true, true, -2147483647 - 1},
        {L"2147483648", false, false, false, 0},
        {L"99999999999999999999", false, false, false, 0},
        {L"", false, false, false, 0},
        {L"-", false, false, false, 0},
        {L"+ 5", false, false, false, 0},
        {L"0x10", false, true, false, 0},
        {L"1.5", false, true, false, 1},
        {L"\x0661", false, false, false, 0},  // no digits outside ASCII
    };
    for (const Case& c : kCases)
    {
        int32_t whole = -99, leading = -99, plain = -99;
        EXPECT_EQ(NumberReader::TryReadWholeNumber(c.text, whole), c.whole) << c.text;
        EXPECT_EQ(NumberReader::TryReadLeadingWholeNumber(c.text, leading), c.leading) << c.text;
        EXPECT_EQ(NumberReader::TryReadPlainWholeNumber(c.text, plain), c.plain) << c.text;
        // A failed read must leave -99 in place.
        EXPECT_EQ(whole, c.whole ? c.want : -99) << c.text;
        EXPECT_EQ(leading, c.leading ? c.want : -99) << c.text;
        EXPECT_EQ(plain, c.plain ? c.want : -99) << c.text;
    }
    int32_t n = 0;
    // The explicit length 3 keeps the embedded null and the digit after it, so the reader sees
    // more than 1 and refuses. The literal is split because \02 would be read as a single escape.
    EXPECT_FALSE(NumberReader::TryReadWholeNumber(std::wstring(L"1\0"
                                                               L"2",
                                                               3),
                                                  n));
}

TEST(NumberReaderTest, DecimalNumbersIgnoreTheProcessLocale)
{
    // A locale with a decimal comma must not change what is read.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case
    {
        const char* text;
        bool ok;
        double want;
    };
    const Case kCases[] = {
        {"1.5", true, 1.5},  {"-0.25", true, -0.25}, {"+3", true, 3},   {".5", true, 0.5}, {"5.", true, 5},
        {"1e3", true, 1000}, {"2.5E-1", true, 0.25}, {"1,5", false, 0}, {"1e", false, 0},  {".", false, 0},
        {"", false, 0},      {" 1", false, 0},       {"1 ", false, 0},  {"inf", false, 0}, {"nan", false, 0},
        {"0x1p3", false, 0}, {"1e999", false, 0},    {"--1", false, 0},
    };
    for (const Case& c : kCases)
    {
        double narrow = -99, wide = -99;
        EXPECT_EQ(NumberReader::TryReadDecimalNumber(std::string(c.text), narrow), c.ok) << c.text;
        // The texts are plain ASCII, so widening them character by character gives the same text
        // for the wide overload.
        EXPECT_EQ(NumberReader::TryReadDecimalNumber(std::wstring(c.text, c.text + std::string(c.text).size()), wide),
                  c.ok)
            << c.text;
        EXPECT_DOUBLE_EQ(narrow, c.ok ? c.want : -99) << c.text;
        EXPECT_DOUBLE_EQ(wide, c.ok ? c.want : -99) << c.text;
    }
    // The C locale is process-wide, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(NumberReaderTest, LeadingDecimalNumbersLeaveTheRest)
{
    struct Case
    {
        const char* text;
        bool ok;
        double want;
        const char* rest;
    };
    // An e counts as an exponent only when digits follow: 1e2pt reads as 100 with pt left over,
    // while 3em reads as 3 and leaves em. On failure the remainder keeps its former content.
    const Case kCases[] = {
        {"612", true, 612, ""},       {"8.5in", true, 8.5, "in"}, {"21cm", true, 21, "cm"},
        {"210.0mm", true, 210, "mm"}, {"1e2pt", true, 100, "pt"}, {"3em", true, 3, "em"},
        {"x12", false, 0, "keep"},    {"", false, 0, "keep"},     {"-.5x", true, -0.5, "x"},
    };
    for (const Case& c : kCases)
    {
        double number = 0;
        std::string rest = "keep";
        EXPECT_EQ(NumberReader::TryReadLeadingDecimalNumber(c.text, number, rest), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(number, c.want) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}
}  // namespace
