/*
 * Checks that PlatformString accepts only well-formed text and hands it back unchanged, embedded
 * nulls included. The factories for wide and UTF-8 input return an optional that is empty for
 * ill-formed text, while the one for repeated characters returns a string directly and puts U+FFFD
 * in place of a bad character. The cases rely on a wchar_t that holds any code point in one
 * element.
 */
#include "PlatformString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

TEST(PlatformStringTest, WideTextMustHoldScalarValues)
{
    struct Case
    {
        std::wstring text;
        bool valid;
    };
    // 0xD800 and 0xDFFF are the two ends of the surrogate range, and 0x110000 is the first value
    // past the last code point. The embedded null needs the explicit length 3, or the literal
    // would end after "a".
    const Case kCases[] = {
        {L"", true},
        {L"A\u00e9\U0001F600", true},
        {std::wstring(L"a\0b", 3), true},
        {std::wstring(1, wchar_t(0xD800)), false},
        {std::wstring(1, wchar_t(0xDFFF)), false},
        {std::wstring(1, wchar_t(0x110000)), false},
        {std::wstring(1, wchar_t(-1)), false},
    };
    for (const Case& c : kCases)
    {
        std::optional<PlatformString> s = PlatformString::stringWithStdWString(c.text);
        ASSERT_EQ(c.valid, s.has_value());
        if (s)
        {
            EXPECT_EQ(c.text, s->wString());
        }
    }
    EXPECT_FALSE(PlatformString::stringWithWideCharString(nullptr).has_value());
    EXPECT_EQ(L"ab", PlatformString::stringWithWideCharString(L"ab\0cd")->wString());
}

TEST(PlatformStringTest, Utf8IsStrict)
{
    struct Case
    {
        std::string bytes;
        bool valid;
        std::wstring want;
    };
    // The literal "\xC3" "A" is split because a hex escape takes in every hex digit after it, and
    // A is one.
    const Case kCases[] = {
        // clang-format off
        {"", true, L""},
        {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, L"A\u00e9\u20ac\U0001F600"},
        {std::string("a\0b", 3), true, std::wstring(L"a\0b", 3)},
        {"\xC3", false, L""},
        {"\xC3" "A", false, L""},
        {"\xC0\xAF", false, L""},
        {"\xED\xA0\x80", false, L""},
        {"\xF4\x90\x80\x80", false, L""},
        {"\xFF", false, L""},
        {"\x80", false, L""},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        std::optional<PlatformString> s = PlatformString::stringWithUTF8String(c.bytes);
        ASSERT_EQ(c.valid, s.has_value()) << c.bytes;
        if (s)
        {
            EXPECT_EQ(c.want, s->wString());
            EXPECT_EQ(c.bytes, s->UTF8String());
        }
    }
}

TEST(PlatformStringTest, RepeatedChar)
{
    EXPECT_EQ(L"", PlatformString::stringWithRepeatedChar(L'+', 0).wString());
    EXPECT_EQ(L"+++", PlatformString::stringWithRepeatedChar(L'+', 3).wString());
    EXPECT_EQ(L"\ufffd", PlatformString::stringWithRepeatedChar(wchar_t(0xD800), 1).wString());
}

TEST(PlatformStringTest, WideBufferIsTerminatedCopy)
{
    // The PlatformString is a temporary that dies at the end of this statement, so the buffer has
    // to be a copy of its own. The caller owns it and releases it with std::free, not delete.
    wchar_t* buffer = PlatformString::stringWithUTF8String("x\xC3\xA9")->getUTF8WideString();
    EXPECT_EQ(std::wstring(L"x\u00e9"), buffer);
    std::free(buffer);
}

TEST(PlatformStringTest, caseInsensitiveCompare)
{
    struct Case
    {
        std::wstring a;
        std::wstring b;
        int want;
    };
    // Case is folded before comparing: by raw value "a" (97) would sort after "B" (66), yet -1 is
    // wanted. When one text is the start of the other, the longer one is greater.
    const Case kCases[] = {
        {L"Letter", L"lETTER", 0},
        {L"\u00c0\u00de", L"\u00e0\u00fe", 0},
        {L"\u00d7", L"\u00f7", -1},  // multiplication and division signs are no letters
        {L"\u0100\u0139\u0147\u0178\u017d", L"\u0101\u013a\u0148\u00ff\u017e", 0},
        {L"\u0131", L"I", 1},  // dotless i is not "I"
        {L"\u0386\u0388\u038c\u038f\u03a3", L"\u03ac\u03ad\u03cc\u03ce\u03c2", 0},
        {L"\u0401\u0416", L"\u0451\u0436", 0},
        {L"a", L"B", -1},
        {L"b", L"A", 1},
        {L"abc", L"ab", 1},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(c.want, PlatformString::stringWithStdWString(c.a)->caseInsensitiveCompare(
                              *PlatformString::stringWithStdWString(c.b)))
            << PlatformString::stringWithStdWString(c.a)->UTF8String();
    }
}

}  // namespace
