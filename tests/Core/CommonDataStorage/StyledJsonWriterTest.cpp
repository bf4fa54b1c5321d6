// The hand-written styled writer against jsoncpp's stream writer with the
// settings the store always used: the same bytes for every value.
#include "StyledJsonWriter.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <json/json.h>

#include "DataDefinitions.h"

namespace
{
std::string Reference(const Json::Value& root)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;
    builder["commentStyle"] = "None";
    return Json::writeString(builder, root);
}

// The reader's default settings accept a scalar as the root, which the "root scalar text" and
// "root number" cases rely on. A text that does not parse is reported but does not stop the test,
// so the comparison still runs on whatever root holds.
Json::Value Parsed(const std::string& text)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string error;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &error)) << text << "\n" << error;
    return root;
}

// Starting from arrayValue makes n = 0 an empty array; a default Json::Value would be null.
Json::Value Array(std::size_t n, const Json::Value& element)
{
    Json::Value array(Json::arrayValue);
    for (std::size_t i = 0; i < n; ++i)
        array.append(element);
    return array;
}

// The two-pointer constructor takes the length from the range, so a NUL byte stays inside the
// string. Building from a plain C string would cut it off there.
Json::Value StringWithBytes(const std::string& bytes)
{
    return Json::Value(bytes.data(), bytes.data() + bytes.size());
}

// The comparison covers all bytes, indentation included, and a difference lets the remaining cases
// run; the text in what tells which case it was.
void ExpectSame(const Json::Value& value, const std::string& what)
{
    EXPECT_EQ(WriteStyledJson(value), Reference(value)) << what;
}

TEST(StyledJsonWriterTest, TextsAsJsonWritesThem)
{
    struct Case
    {
        const char* what;
        const char* json;
    };
    const Case kCases[] = {
        // clang-format off
        {"null", "null"},
        {"booleans", "[true, false]"},
        {"integers", "[0, -1, 2147483647, -2147483648, 9223372036854775807, -9223372036854775808, "
                     "18446744073709551615]"},
        {"reals", "[0.5, -0.0, 1e300, 1.0, 3.0000000000000004, 0.1, 123456789012345678901234567890.0, 1e-7]"},
        {"empty containers", "{\"a\": [], \"b\": {}, \"c\": [[], {}], \"d\": [{}]}"},
        {"empty root array", "[]"},
        {"empty root object", "{}"},
        {"nested objects", "{\"outer\": {\"inner\": {\"deepest\": 1}, \"next\": 2}, \"z\": 3}"},
        {"objects in an array", "[{\"a\": 1}, {\"b\": [1, 2]}, 3, \"x\"]"},
        {"arrays in an array", "[[1, 2], [3], [[4]], []]"},
        {"array in an object", "{\"list\": [1, 2, 3], \"long\": [\"a fairly long text\", \"another fairly long text\", "
                               "\"and a third one\"]}"},
        {"names in byte order, shorter first", "{\"b\": 1, \"a\": 2, \"ab\": 3, \"B\": 4, \"\": 5, \"\\u00e9\": 6}"},
        {"escapes", "[\"quote \\\" backslash \\\\ slash /\", \"\\b\\f\\n\\r\\t\", \"\\u0001\\u001f\\u007f\", "
                    "\"\\u00e9t\\u00e9 \\u20ac \\ud83d\\ude00\"]"},
        {"escapes in names", "{\"a\\\"b\": {\"\\n\": [\"\\u0000\"]}}"},
        {"root scalar text", "\"only text\""},
        {"root number", "42"},
        // clang-format on
    };
    for (const Case& c : kCases)
        ExpectSame(Parsed(c.json), c.what);
}

// The width counts brackets, commas and spaces as well as the values. For 23 sevens that is 23
// digits, 22 separators of two characters and four for the brackets with their spaces: 23 + 44 + 4
// = 71, one line. With 24 it is 24 + 46 + 4 = 74, which already breaks the array up. Two texts of
// 33 letters take 35 columns each with their quotes, so 70 + 2 + 4 = 76 breaks too.
TEST(StyledJsonWriterTest, ArraysOnOneLineOrSeveral)
{
    // One line below 74 columns and 25 elements, several lines from there.
    struct Case
    {
        const char* what;
        std::size_t n;
        Json::Value element;
    };
    const Case kCases[] = {
        {"23 small numbers", 23, Json::Value(7)},
        {"24 small numbers reach the margin", 24, Json::Value(7)},
        {"25 elements", 25, Json::Value(Json::arrayValue)},
        {"24 empty objects", 24, Json::Value(Json::objectValue)},
        {"2 long texts", 2, Json::Value(std::string(33, 'x'))},
        {"2 texts one short of the margin", 2, Json::Value(std::string(32, 'x'))},
        {"300 numbers", 300, Json::Value(-12)},
        {"3 nulls", 3, Json::Value()},
        {"one real", 1, Json::Value(2.5)},
    };
    for (const Case& c : kCases)
    {
        const Json::Value array = Array(c.n, c.element);
        ExpectSame(array, c.what);
        Json::Value object(Json::objectValue);
        object["key"] = array;
        // A pair of the same arrays tests the line choice for an array inside an array, at a
        // deeper indentation.
        object["list"] = Array(2, array);
        ExpectSame(object, std::string(c.what) + " in an object");
    }
}

TEST(StyledJsonWriterTest, BytesOfAnyKindInTexts)
{
    std::string every;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    ExpectSame(StringWithBytes(every), "every byte");
    ExpectSame(StringWithBytes(std::string("a\0b", 3)), "a NUL inside");
    // 0xff and 0xfe occur nowhere in valid UTF-8, and 0xc3 at the very end announces a second byte
    // that does not follow, so a decoder that trusts the lead byte would read past the text.
    ExpectSame(StringWithBytes("\xff\xfe ill-formed \xc3"), "ill-formed UTF-8");
    Json::Value object(Json::objectValue);
    // The explicit length of 5 keeps the NUL and the letters after it in the member name.
    object[std::string("n\0ame", 5)] = StringWithBytes(every);
    ExpectSame(object, "a NUL in a name");
}

// JSON has no notation for infinity or NaN, so these values are built directly instead of being
// parsed. What counts is that both writers put the same text in their place. The smallest denormal
// and the largest double test the ends of the finite range.
TEST(StyledJsonWriterTest, RealsThatAreNoNumbers)
{
    for (double real : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan(""),
                        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                        -std::numeric_limits<double>::lowest()})
        ExpectSame(Json::Value(real), std::to_string(real));
}

TEST(StyledJsonWriterTest, TheStoredSettingsValues)
{
    // The large values the store writes for every job, with every step and
    // caption filled.
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    for (int i = 0; i < 250; ++i)
    {
        SPageProgramStepDataTag& step = programme->m_sPageProgram.aPageProgramStepDataVector[i];
        step.sRangeMin = static_cast<int16_t>(i + 1);
        // Every third step gets -1 as its upper end, the others the number after their lower end:
        // i = 1 gives 2 to 3, i = 3 gives 4 to -1. Negative and positive numbers thus both occur.
        step.sRangeMax = static_cast<int16_t>(i % 3 ? i + 2 : -1);
        // The accented letter and the quote in the name make the text pass through both the UTF-8
        // conversion and the escaping.
        step.mediaId = TLQ550_CMedia(L"Tab \u00e9\"", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
    }
    auto captions = std::make_unique<CDataTypeTabCaption>();
    std::vector<std::wstring> texts;
    for (int i = 0; i < CDataTypeTabCaption::kMaxCaptions; ++i)
        texts.push_back(L"Chapter " + std::to_wstring(i) + L"\n\u00fcber \"quoted\"");
    captions->setCaptionsFormSerialization(texts);
    // The casts give both pointers the common base type, since an initializer list needs a single
    // element type.
    for (ISerializedObject* object :
         {static_cast<ISerializedObject*>(programme.get()), static_cast<ISerializedObject*>(captions.get())})
    {
        JsonSerializer writer(JsonSerializer::MODE_WRITE);
        object->Serialize(writer);
        ExpectSame(writer.GetValue(), "settings value");
        // SerializedString is the text the object itself produces; it must be the reference text
        // plus exactly one newline, while WriteStyledJson gives none.
        EXPECT_EQ(object->SerializedString(), Reference(writer.GetValue()) + "\n");
    }
}
}  // namespace
