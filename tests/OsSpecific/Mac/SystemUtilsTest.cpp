/*
 * Pins the exact behaviour of the text helpers: URL coding, zlib compression, conversion between
 * narrow and wide text, number parsing and comparison without case. The tests are mostly tables of
 * input and expected output that run through one loop, so a new case is a new row. The helpers are
 * static and share no state here, so the order of the tests does not matter. Many rows fix the
 * answer for malformed input, which callers may rely on as much as on the normal results.
 */
#include "SystemUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

namespace
{

using Utils = TLQ550_SystemUtils;
// A limit no input here comes near.
const size_t kAnySize = size_t(1) << 30;

TEST(SystemUtilsTest, EncodeString)
{
    struct Case
    {
        std::string text;
        std::string want;
    };
    // Letters, digits and "-._~" stay as they are, a space becomes "+", and other bytes become
    // lower-case hex escapes. Coding is by byte, not by character, so the two bytes of U+00E9 give
    // two escapes.
    const Case kCases[] = {
        {"Paper size", "Paper+size"},
        {"a+b/c", "a%2bb%2fc"},
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"100%", "100%25"},
        {"\xC3\xA9", "%c3%a9"},
        {std::string("a\0b", 3), "a%00b"},
        {"{\"k\":1}", "%7b%22k%22%3a1%7d"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, Utils::EncodeString(c.text)) << c.text;
}

TEST(SystemUtilsTest, DecodeString)
{
    struct Case
    {
        std::string text;
        std::string want;
    };
    // Both cases of hex digits are accepted: 41 is "A" and 6a is "j". A percent sign without two
    // digits after it is dropped and what follows is kept, so "%4" gives "4".
    const Case kCases[] = {
        {"Paper+size", "Paper size"},    {"%41%6a", "Aj"}, {"%4A%4a", "JJ"}, {"50%", "50"},      {"%4", "4"},
        {"%00x", std::string("\0x", 2)}, {"a%2bb", "a+b"}, {"", ""},         {"plain", "plain"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, Utils::DecodeString(c.text)) << c.text;
}

TEST(SystemUtilsTest, FromHex)
{
    EXPECT_EQ(0, Utils::from_hex('0'));
    EXPECT_EQ(9, Utils::from_hex('9'));
    EXPECT_EQ(10, Utils::from_hex('a'));
    EXPECT_EQ(15, Utils::from_hex('F'));
}

TEST(SystemUtilsTest, CodecRoundTripsEveryByte)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    std::string encoded = Utils::EncodeString(all);
    // A NUL must leave as "%00", so that the encoded text can pass through C strings without being
    // cut.
    EXPECT_EQ(std::string::npos, encoded.find('\0'));
    EXPECT_EQ(all, Utils::DecodeString(encoded));
}

TEST(SystemUtilsTest, CompressionRoundTrips)
{
    std::string bytes;
    // The largest product is 199999 * 7919 = 1583792081, which still fits an int. The remainders
    // run from 0 to 250, so the data also contains NUL bytes.
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>((i * 7919) % 251);
    const std::string kInputs[] = {"", "x", std::string("\0\xff\0", 3), std::string(100000, 'a'), bytes};
    for (const std::string& input : kInputs)
    {
        EXPECT_EQ(input, Utils::DecompressString(Utils::CompressString(input, 9), kAnySize)) << input.size();
    }
    // Bytes after the end of the stream are ignored.
    EXPECT_EQ("abc", Utils::DecompressString(Utils::CompressString("abc", 9) + "trailing", kAnySize));
}

// Turns the outcome of a call into text that can be compared. An exception that is not a
// runtime_error passes through and fails the test.
std::string ErrorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "no exception";
}

TEST(SystemUtilsTest, CompressionErrors)
{
    std::string stream = Utils::CompressString("some text to compress", 9);
    std::string damaged = stream;
    // The first two bytes are the zlib header, so index 3 damages the compressed data behind it.
    // XOR with a nonzero value is certain to change the byte.
    damaged[3] = static_cast<char>(damaged[3] ^ 0x55);
    struct Case
    {
        const char* name;
        std::function<void()> call;
        std::string want;
    };
    // Input that ends before the stream does gives -5, and data that is not valid gives -3.
    // Cutting 3 bytes reaches only into the four-byte checksum at the end, so even a stream whose
    // text is complete counts as truncated.
    const Case kCases[] = {
        {"bad level", [] { Utils::CompressString("x", 42); }, "deflateInit failed while compressing."},
        {"empty", [] { Utils::DecompressString("", kAnySize); }, "Exception during zlib decompression: (-5) "},
        {"truncated", [&] { Utils::DecompressString(stream.substr(0, stream.size() - 3), kAnySize); },
         "Exception during zlib decompression: (-5) "},
        {"gzip header",
         [] { Utils::DecompressString(std::string("\x1f\x8b\x08\x00", 4) + std::string(20, '\0'), kAnySize); },
         "Exception during zlib decompression: (-3) incorrect header check"},
        {"damaged", [&] { Utils::DecompressString(damaged, kAnySize); }, "Exception during zlib decompression: (-3) "},
    };
    for (const Case& c : kCases)
    {
        std::string error = ErrorOf(c.call);
        // Position 0 makes this a prefix check. The detail that zlib adds after the code can then
        // differ without breaking the test.
        EXPECT_EQ(0u, error.find(c.want)) << c.name << ": " << error;
    }
}

TEST(SystemUtilsTest, DecompressStopsAtTheGivenLimit)
{
    // Below, at and past a buffer's worth of output.
    for (size_t limit : {size_t(0), size_t(1), size_t(32767), size_t(32768), size_t(32769), size_t(1) << 20})
    {
        // The limit is inclusive: output of exactly that size is returned, and one byte more
        // raises. With limit 0 the empty text passes and a single "z" does not.
        const std::string atLimit = Utils::CompressString(std::string(limit, 'z'), 9);
        EXPECT_EQ(limit, Utils::DecompressString(atLimit, limit).size());
        const std::string overLimit = Utils::CompressString(std::string(limit + 1, 'z'), 9);
        EXPECT_EQ("Exception during zlib decompression: (-4) inflated text exceeds " + std::to_string(limit) + " bytes",
                  ErrorOf([&] { Utils::DecompressString(overLimit, limit); }));
    }
}

TEST(SystemUtilsTest, Utf8ToWstringKeepsItsQuestionMarkRule)
{
    struct Case
    {
        std::string bytes;
        std::wstring want;
    };
    // An incomplete sequence becomes one question mark, and decoding resumes at the byte that
    // broke it. In E2 82 C3 A9 the first two bytes give "?", and C3 A9 is still read as U+00E9. In
    // C3 FF both bytes fail separately, hence two marks.
    const Case kCases[] = {
        // clang-format off
        {"A\xC3\xA9", L"A\u00e9"},
        {"\xC3", L"?"},
        {"\xC3" "A", L"?A"},
        {"\xE2\x82\xC3\xA9", L"?\u00e9"},
        {"\xFF", L"?"},
        {"\x80", L"?"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {"\xC3\xFF", L"??"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"", L""},
        // clang-format on
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, Utils::utf8ToWstring(c.bytes));
    std::wstring out = L"old";
    // The overload with an output parameter replaces the old content even when there is nothing to
    // convert.
    Utils::utf8ToWstring("", out);
    EXPECT_EQ(L"", out);
}

TEST(SystemUtilsTest, WstringToStringKeepsLowBits)
{
    // Characters above FF lose their high bits: U+0131 becomes 31, the digit "1". The expected
    // literal is split because the "1" would otherwise be read as part of the hex escape.
    EXPECT_EQ(
        "A\xE9"
        "1",
        Utils::wstringToString(L"A\u00e9\u0131"));
}

TEST(SystemUtilsTest, WstringToInt)
{
    struct Case
    {
        const wchar_t* text;
        int want;
    };
    // Leading white space and one sign are accepted, and parsing stops at the first character that
    // is not a digit. Values out of range are clamped, so 2147483648 gives INT_MAX. A space after
    // the sign means that there is no number, hence 0.
    const Case kCases[] = {
        {L" 42abc", 42},
        {L"-7", -7},
        {L"abc", 0},
        {L"", 0},
        {L"+5", 5},
        {L"\t\n 9", 9},
        {L"- 3", 0},
        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"-99999999999999999999", INT_MIN},
        {L"99999999999999999999", INT_MAX},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, Utils::wstringToInt(c.text)) << c.text;
}

TEST(SystemUtilsTest, CompareWStringNoCase)
{
    struct Case
    {
        std::wstring a;
        std::wstring b;
        int want;
    };
    // "B" against "a" gives 1 because case is removed first; by raw code, 42 against 61 (hex), "B"
    // would be smaller. Text with an invalid code point gives -1 on whichever side it stands, so
    // swapping the arguments does not turn the sign there.
    const Case kCases[] = {
        {L"Letter", L"LETTER", 0},
        {L"a4", L"A5", -1},
        {L"B", L"a", 1},
        {L"\u00c9T\u00c9", L"\u00e9t\u00e9", 0},
        {L"\u0110", L"\u0111", 0},
        {L"\u041f\u0420\u0418\u041d\u0422\u0415\u0420", L"\u043f\u0440\u0438\u043d\u0442\u0435\u0440", 0},
        {L"\u03a3\u039f\u03a6\u0399\u0391", L"\u03c3\u03bf\u03c6\u03b9\u03b1", 0},
        {L"ab", L"ABC", -1},
        {L"", L"", 0},
        {std::wstring(1, wchar_t(0xD800)), L"x", -1},
        {L"x", std::wstring(1, wchar_t(0x110000)), -1},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(c.want, Utils::CompareWStringNoCase(c.a, c.b)) << Utils::wstringToString(c.a);
    }
}

TEST(SystemUtilsTest, IsHexStringIsAlwaysFalse)
{
    EXPECT_FALSE(Utils::IsHexString(L"deadbeef"));
    EXPECT_FALSE(Utils::IsHexString(L""));
}

}  // namespace
