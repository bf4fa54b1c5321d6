// AppendUtf8 encodes in place after what the text already holds; whatever
// is no Unicode scalar value becomes U+FFFD.
#include <string>

#include <gtest/gtest.h>

#include "Utf8.h"

namespace
{

TEST(Utf8AppendTest, CharactersOfEveryLengthAndIllFormedOnes)
{
    struct Case
    {
        std::wstring text;
        std::string want;
    };
    std::string euros = "head";
    for (int i = 0; i < 300; ++i)
        euros += "\xe2\x82\xac";
    const Case kCases[] = {
        // clang-format off
        {L"", "head"},
        {std::wstring(L"a\0b", 3), std::string("heada\0b", 7)},
        {L"\u007f\u0080\u07ff\u0800\uffff\U00010000\U0010FFFF",
         "head\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
        {std::wstring(1, wchar_t(0xD800)) + L"x", "head\xef\xbf\xbdx"},
        {std::wstring(1, wchar_t(0x110000)), "head\xef\xbf\xbd"},
        {std::wstring(1, wchar_t(-1)) + L"A", "head\xef\xbf\xbd" "A"},
        {std::wstring(300, L'\u20ac'), euros},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        std::string out = "head";
        AppendUtf8(c.text, out);
        EXPECT_EQ(c.want, out);
    }
}

}  // namespace
