/*
 * Checks the merging of nested dictionaries and the conversion of dictionaries and strings to and
 * from wide text. Dictionaries are built from initializer lists through two short helpers, and
 * results are compared as whole values, so an unexpected extra entry fails as well. Conversion to
 * a map adds to what the map holds, and code points that are not valid come back as U+FFFD.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "PlatformDictionary.h"

namespace
{
PlatformValue S(const char* utf8)
{
    return PlatformValue::String(std::string(utf8));
}

PlatformValue D(const PlatformDictionary& d)
{
    return PlatformValue::Dictionary(d);
}

TEST(PlatformDictionaryTest, MergingMergesNestedDictionariesAndReplacesTheRest)
{
    struct Case
    {
        const char* name;
        PlatformDictionary first;
        PlatformDictionary second;
        PlatformDictionary want;
    };
    // Two dictionaries under the same key are merged, at deeper levels too. In any other pairing
    // the value of the second one wins, whether it is text or a dictionary.
    const Case kCases[] = {
        // clang-format off
        {"nested", {{"a", D({{"x", S("1")}})}}, {{"a", D({{"y", S("2")}})}, {"b", S("3")}},
         {{"a", D({{"x", S("1")}, {"y", S("2")}})}, {"b", S("3")}}},
        {"plain replaces", {{"a", S("1")}}, {{"a", S("2")}}, {{"a", S("2")}}},
        {"dictionary over text replaces it", {{"a", S("1")}}, {{"a", D({{"y", S("2")}})}}, {{"a", D({{"y", S("2")}})}}},
        {"text over dictionary replaces it", {{"a", D({{"y", S("2")}})}}, {{"a", S("1")}}, {{"a", S("1")}}},
        {"deep", {{"a", D({{"b", D({{"c", S("1")}})}})}}, {{"a", D({{"b", D({{"d", S("2")}})}})}},
         {{"a", D({{"b", D({{"c", S("1")}, {"d", S("2")}})}})}}},
        {"empty second", {{"a", S("1")}}, {}, {{"a", S("1")}}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        // The static form and the member form must agree, with the receiver of the member form in
        // the role of the first dictionary.
        EXPECT_EQ(PlatformDictionary::dictionaryByMerging(c.first, c.second), c.want) << c.name;
        EXPECT_EQ(c.first.dictionaryByMergingWith(c.second), c.want) << c.name;
    }
}

TEST(PlatformDictionaryTest, CMapKeepsExistingEntriesAndRefusesAnEmptyDictionary)
{
    std::map<std::string, std::wstring> map = {{"a", L"old"}};
    EXPECT_FALSE(PlatformDictionary().cMapFromDictionary(&map));
    EXPECT_EQ(map, (std::map<std::string, std::wstring>{{"a", L"old"}}));

    // Existing entries have priority, so "a" stays "old" and its new value is dropped. The number
    // under "n" is left out of the map, while the return value is still true.
    const PlatformDictionary d = {{"a", S("new")}, {"b", S("\xf0\x9f\x98\x80")}, {"n", PlatformValue::Number(3)}};
    EXPECT_TRUE(d.cMapFromDictionary(&map));
    EXPECT_EQ(map, (std::map<std::string, std::wstring>{{"a", L"old"}, {"b", std::wstring(1, wchar_t(0x1F600))}}));
}

TEST(PlatformDictionaryTest, DictionaryFromCMapRoundTrips)
{
    const std::map<std::string, std::wstring> map = {
        {"Layout", L"Booklet"}, {"JobName", L"\x00e9t\x00e9"}, {"", L""}, {"bad", std::wstring(1, wchar_t(0xD800))}};
    const PlatformDictionary d = PlatformDictionary::dictionaryWithCMap(&map);
    std::map<std::string, std::wstring> back;
    EXPECT_TRUE(d.cMapFromDictionary(&back));
    std::map<std::string, std::wstring> want = map;
    // A lone surrogate cannot be stored as UTF-8, so this entry comes back changed. The empty key
    // with its empty value has to survive.
    want["bad"] = std::wstring(1, wchar_t(0xFFFD));
    EXPECT_EQ(back, want);
}

TEST(PlatformStringTest, WideTextEqualityAndConversionThroughUtf8)
{
    const PlatformString text = *PlatformString::stringWithUTF8String("a\xf0\x9f\x98\x80");
    const wchar_t same[] = {L'a', wchar_t(0x1F600), 0};
    const wchar_t other[] = {L'a', 0};
    EXPECT_TRUE(text.isEqualToWideCharString(same));
    EXPECT_FALSE(text.isEqualToWideCharString(other));
    EXPECT_FALSE(text.isEqualToWideCharString(nullptr));
    EXPECT_EQ(PlatformString::UTF8StringWithWideString(same)->wString(), std::wstring(same));
    // 110000 (hex) is one past the last code point. It is replaced on its own, and the "x" before
    // it is kept.
    const wchar_t broken[] = {L'x', wchar_t(0x110000), 0};
    EXPECT_EQ(PlatformString::UTF8StringWithWideString(broken)->wString(), (std::wstring{L'x', wchar_t(0xFFFD)}));
    // Null gives an empty optional, which is why the results above can be dereferenced and this
    // one must not be.
    EXPECT_FALSE(PlatformString::UTF8StringWithWideString(nullptr).has_value());
}
}  // namespace
