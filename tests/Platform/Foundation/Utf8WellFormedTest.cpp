// IsWellFormedUtf8 answers as DecodeUtf8's flag does, without a buffer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utf8.h"

namespace
{

// Runs each case through both functions, which must give the same verdict for the same bytes.
TEST(Utf8WellFormedTest, AgreesWithTheDecoder)
{
    struct Case
    {
        std::string bytes;
        bool want;
    };
    // In the last case the fault sits behind 100000 plain bytes, so a scan that stops early or
    // skips the tail would wrongly accept it.
    const Case kCases[] = {
        // clang-format off
        {"", true},
        {std::string("a\0b", 3), true},
        {"\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", true},
        {"\xc3", false},                // cut short at the end
        {"\xe2\x82", false},
        {"\xe2\x82" "A", false},
        {"\xc0\xaf", false},            // overlong
        {"\xe0\x80\xaf", false},
        {"\xf0\x80\x80\xaf", false},
        {"\xed\xa0\x80", false},        // surrogate
        {"\xf4\x90\x80\x80", false},    // above U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\x80", false},                // lone continuation byte
        {"\xff", false},
        {std::string(100000, 'x') + "\xc3", false},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        const auto* in = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(IsWellFormedUtf8(in, c.bytes.size()), c.want) << c.bytes.size();
        // Well-formed text never has more characters than bytes. The extra element keeps the
        // buffer from being empty when the input is.
        std::vector<wchar_t> out(c.bytes.size() + 1);
        // Starts as false, so a decoder that never writes the flag fails on the valid cases.
        bool decoded = false;
        DecodeUtf8(in, c.bytes.size(), out.data(), &decoded);
        EXPECT_EQ(decoded, c.want) << c.bytes.size();
    }
}

}  // namespace
