/*
 * Checks the string helpers: splitting, trimming, replacing, line splitting, number formatting and
 * conversion between UTF-8 and wide text. Most tests run a table of inputs through one function,
 * and the split table serves both the vector and the list form. The wide cases hold one code point
 * per wchar_t and so need a 32-bit wchar_t; with 16 bits the loop of the round trip test would not
 * end.
 */
#include "StringServices.h"

#include <gtest/gtest.h>

#include <locale>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace
{

struct SplitCase
{
    const char* text;
    const char* sep;
    bool keepEmpty;
    int want;
    std::vector<std::string> pieces;
};

// The separator is matched as a whole text, not as a set of characters: "A$B$C" split at "$B"
// gives "A" and "$C". The search goes on behind a match, so "aaa" split at "aa" gives "" and "a".
// Empty text or an empty separator gives no pieces, even when empty ones are kept.
const SplitCase kSplitCases[] = {
    {"a,,b", ",", false, 2, {"a", "b"}},
    {"a,,b", ",", true, 3, {"a", "", "b"}},
    {",a,", ",", false, 1, {"a"}},
    {",a,", ",", true, 3, {"", "a", ""}},
    {"abc", ",", false, 1, {"abc"}},
    {"", ",", true, 0, {}},
    {"abc", "", true, 0, {}},
    {"A$B$C", "$B", false, 2, {"A", "$C"}},
    {"aaa", "aa", true, 2, {"", "a"}},
    {",", ",", false, 0, {}},
};

TEST(StringServicesTest, SplitStringNarrowVectorAndList)
{
    for (const SplitCase& c : kSplitCases)
    {
        // A fresh container for each case, since SplitString appends to what is already there.
        std::vector<std::string> v;
        EXPECT_EQ(c.want, StringServices<std::string>::SplitString(c.text, c.sep, v, c.keepEmpty)) << c.text;
        EXPECT_EQ(c.pieces, v) << c.text;
        std::list<std::string> l;
        EXPECT_EQ(c.want, StringServices<std::string>::SplitString(c.text, c.sep, l, c.keepEmpty)) << c.text;
        EXPECT_EQ(std::list<std::string>(c.pieces.begin(), c.pieces.end()), l) << c.text;
    }
}

TEST(StringServicesTest, SplitStringAppendsAndCountsWholeOutput)
{
    std::vector<std::string> out = {"x"};
    // The vector form returns the size of the whole output: the "x" already there plus two new
    // pieces makes 3.
    EXPECT_EQ(3, StringServices<std::string>::SplitString("a,b", ",", out, false));
    EXPECT_EQ((std::vector<std::string>{"x", "a", "b"}), out);
    // The list form counts only its own pieces.
    std::list<std::string> list = {"x"};
    EXPECT_EQ(2, StringServices<std::string>::SplitString("a,b", ",", list, false));
    EXPECT_EQ(3u, list.size());
}

TEST(StringServicesTest, SplitStringWide)
{
    std::vector<std::wstring> out;
    EXPECT_EQ(3, StringServices<std::wstring>::SplitString(L"\u00e9|x||y", L"|", out, false));
    EXPECT_EQ((std::vector<std::wstring>{L"\u00e9", L"x", L"y"}), out);
}

TEST(StringServicesTest, Trim)
{
    struct Case
    {
        const char* text;
        const char* set;
        const char* want;
    };
    // The second text is a set of characters to strip from both ends. Blanks inside stay, and an
    // empty set strips nothing.
    const Case kCases[] = {
        {"  a b  ", " ", "a b"}, {"   ", " ", ""},   {" \t a\t ", " \t", "a"},
        {"", " ", ""},           {"abc", "", "abc"}, {"xax", "x", "a"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, StringServices<std::string>::Trim(c.text, c.set)) << c.text;
}

TEST(StringServicesTest, Replace)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* pattern;
        const wchar_t* replacement;
        const wchar_t* want;
    };
    // Inserted text is not searched again, so "aa" with "a" replaced by "aa" ends at "aaaa". An
    // empty pattern leaves the text unchanged.
    const Case kCases[] = {
        {L"%d of %d", L"%d", L"%s", L"%s of %s"},
        {L"aa", L"a", L"aa", L"aaaa"},
        {L"abc", L"x", L"y", L"abc"},
        {L"abab", L"ab", L"", L""},
        {L"abc", L"", L"y", L"abc"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, Replace(c.text, c.pattern, c.replacement)) << c.text;
}

TEST(StringServicesTest, SplitOnNewline)
{
    struct Case
    {
        std::wstring text;
        std::vector<std::wstring> want;
    };
    // A run of break characters acts as one separator, so "d\n\ne" gives no empty piece between
    // its letters. At the start or end a run leaves one empty piece, and empty text gives a single
    // empty piece.
    const Case kCases[] = {
        {L"a\r\nb\rc\u2028d\n\ne", {L"a", L"b", L"c", L"d", L"e"}},
        {L"", {L""}},
        {L"\n\na", {L"", L"a"}},
        {L"a\r\n", {L"a", L""}},
        {L"one", {L"one"}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, splitOnNewline(c.text));
}

TEST(StringServicesTest, NumberFormatting)
{
    EXPECT_EQ(L"-5", StringOf(-5));
    EXPECT_EQ(L"42", StringOf(42));
    // The smallest int is written as a difference because 2147483648 does not fit an int, and the
    // plain literal would have a wider type.
    EXPECT_EQ(L"-2147483648", StringOf(-2147483647 - 1));
    EXPECT_EQ(L"007", WidthStringOf(7, 3));
    EXPECT_EQ(L"1234", WidthStringOf(1234, 2));
    // The width includes the sign and the zeros go in front of it, so -5 at width 3 becomes "0-5".
    EXPECT_EQ(L"0-5", WidthStringOf(-5, 3));
    EXPECT_EQ(L"5", WidthStringOf(5, 0));
    EXPECT_EQ(L"3.14", PrecisionStringOf(3.14159, 2));
    EXPECT_EQ(L"0.50", PrecisionStringOf(0.5, 2));
    EXPECT_EQ(L"2", PrecisionStringOf(2.0, 0));
    // Exact halves go to the even neighbour: 2.5 gives "2" and 3.5 gives "4".
    EXPECT_EQ(L"2", PrecisionStringOf(2.5, 0));
    EXPECT_EQ(L"4", PrecisionStringOf(3.5, 0));
    EXPECT_EQ(L"-0.1", PrecisionStringOf(-0.125, 1));
}

// A process locale with "," as decimal point must not leak into ticket numbers.
struct CommaPoint : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit: groups of three digits. Under this locale 12345
    // would print as "12.345".
    std::string do_grouping() const override { return "\3"; }
};

TEST(StringServicesTest, NumberFormattingIgnoresGlobalLocale)
{
    // The new locale owns the facet and deletes it, so no delete is needed here.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    std::wstring fraction = PrecisionStringOf(1234.5, 1);
    std::wstring whole = StringOf(12345);
    // Restored before the checks, so that neither their messages nor later tests run under the
    // comma locale.
    std::locale::global(previous);
    EXPECT_EQ(L"1234.5", fraction);
    EXPECT_EQ(L"12345", whole);
}

TEST(StringServicesTest, Utf8ToWide)
{
    struct Case
    {
        std::string bytes;
        std::wstring want;
    };
    // A sequence cut short gives one U+FFFD for the bytes that fitted, and the byte that broke it
    // is read afresh: E2 82 C3 A9 becomes U+FFFD and U+00E9. Bytes that cannot begin or continue a
    // valid sequence give one U+FFFD each. The literal "\xC3" "A" is in two parts because the A
    // would otherwise be read as a further hex digit.
    const Case kCases[] = {
        // clang-format off
        {"A\xC3\xA9", L"A\u00e9"},
        {"\xE2\x82\xAC", L"\u20ac"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {std::string("ab\0cd", 5), L"ab"},  // stops at the first zero byte
        {"\xC3", L"\ufffd"},
        {"\xC3" "A", L"\ufffdA"},
        {"\xE2\x82\xC3\xA9", L"\ufffd\u00e9"},
        {"\xFF", L"\ufffd"},
        {"\xC0\xAF", L"\ufffd\ufffd"},          // overlong "/"
        {"\xED\xA0\x80", L"\ufffd\ufffd\ufffd"},  // surrogate
        {"\xF4\x90\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"},  // above U+10FFFF
        {"\x80x", L"\ufffdx"},
        {"", L""},
        // clang-format on
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, stringToWString(c.bytes));
}

TEST(StringServicesTest, WideToUtf8)
{
    struct Case
    {
        std::wstring text;
        std::string want;
    };
    // Surrogates and values beyond U+10FFFF cannot be encoded and come out as EF BF BD, the UTF-8
    // form of U+FFFD.
    const Case kCases[] = {
        {L"A\u00e9", "A\xC3\xA9"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::wstring(L"ab\0cd", 5), "ab"},
        {std::wstring(1, wchar_t(0xD800)), "\xEF\xBF\xBD"},
        {std::wstring(1, wchar_t(0x110000)), "\xEF\xBF\xBD"},
        {std::wstring(1, wchar_t(-1)), "\xEF\xBF\xBD"},
        {L"", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, stringFromWString(c.text));
}

TEST(StringServicesTest, RawBuffersAreTerminatedAndOwnedByCaller)
{
    // The buffers must be released with std::free, not delete[].
    wchar_t* wide = stringToWideString("x\xC3\xA9");
    ASSERT_NE(nullptr, wide);
    EXPECT_EQ(std::wstring(L"x\u00e9"), wide);
    std::free(wide);
    char* narrow = stringWithWideString(L"x\u00e9");
    ASSERT_NE(nullptr, narrow);
    EXPECT_EQ(std::string("x\xC3\xA9"), narrow);
    std::free(narrow);
}

TEST(StringServicesTest, RoundTripOfEveryScalarValueRange)
{
    std::wstring all;
    // Starts at 1 because a zero would end the conversion. Values below 0x800, with one or two
    // UTF-8 bytes, are all taken; above that a step of 97 samples the longer forms.
    for (wchar_t c = 1; c <= 0x10FFFF; c += (c < 0x800 ? 1 : 97))
    {
        // Surrogates would come back as U+FFFD and break the comparison.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        all.push_back(c);
    }
    EXPECT_EQ(all, stringToWString(stringFromWString(all)));
}

}  // namespace
