/*
 * Checks that the watermark keys write to the stored watermark item and read back as text, for
 * each model family. One table drives a sequence of writes on a single store, where later rows
 * build on earlier ones. The other tests store codes that have no keyword, write text longer than
 * the item holds, and feed malformed values to the keys.
 */
#include "FamilyModelFixture.h"

namespace
{
// Rows run in order on one store; a row with an unknown text shows that the
// value of the row before it stays.
struct WatermarkWriteRead
{
    const char* key;
    const wchar_t* value;
    bool result;
    const wchar_t* want;  // null: the read fails
};

// Keyword and number keys treat bad input differently. "Grey" returns true and leaves "Very light
// gray" in place, while the angle "abc" returns false and leaves 90. The large numbers probe the
// 32-bit limits: 4294967296 is 2 to the power 32 and must not wrap to 0, 2147483647 is the largest
// accepted, and one more is refused. Moving a row can change what its neighbours should read.
const WatermarkWriteRead kWatermarkRows[] = {
    {"Watermark enabled", L"Enabled", true, L"Enabled"},
    {"Watermark enabled", L"On", true, L"Enabled"},
    {"Watermark enabled", L"Disabled", true, L"Disabled"},
    {"Watermark type", L"Multiple", true, L"Multiple"},
    {"Watermark type", L"Single", true, L"Single"},
    {"Watermark color", L"Very light gray", true, L"Very light gray"},
    {"Watermark color", L"Grey", true, L"Very light gray"},
    {"Watermark color", L"Black", true, L"Black"},
    {"Watermark color", L"Gray", true, L"Gray"},
    {"Watermark color", L"Light gray", true, L"Light gray"},
    {"Watermark first page only", L"Yes", true, L"Yes"},
    {"Watermark first page only", L"yes", true, L"Yes"},
    {"Watermark first page only", L"No", true, L"No"},
    {"Watermark position", L"Print on foreground", true, L"Print on foreground"},
    {"Watermark position", L"Print on background", true, L"Print on background"},
    {"Watermark text string", L"CONFIDENTIAL", true, L"CONFIDENTIAL"},
    {"Watermark text string", L"Draft", true, L"Draft"},
    {"Watermark text string", L"", true, nullptr},
    // Angles: any whole number; font sizes: positive whole numbers.
    {"Watermark angle", L"-30", true, L"-30"},
    {"Watermark angle", L"0", true, L"0"},
    {"Watermark angle", L" 90 ", true, L"90"},
    {"Watermark angle", L"abc", false, L"90"},
    {"Watermark angle", L"45deg", false, L"90"},
    {"Watermark angle", L"4294967296", false, L"90"},
    {"Watermark angle", L"", false, L"90"},
    {"Watermark font size", L"72", true, L"72"},
    {"Watermark font size", L"0", false, L"72"},
    {"Watermark font size", L"-12", false, L"72"},
    {"Watermark font size", L"twelve", false, L"72"},
    {"Watermark font size", L"12.5", false, L"72"},
    {"Watermark font size", L"2147483647", true, L"2147483647"},
    {"Watermark font size", L"2147483648", false, L"2147483647"},
    {"Watermark font size", L"+1", true, L"1"},
};
}  // namespace

class DataModelWatermarkKeysTest : public FamilyModelTest
{
};

TEST_P(DataModelWatermarkKeysTest, KeysRoundTrip)
{
    // These starting values must be read before the loop, which overwrites all three.
    EXPECT_EQ(Get("Watermark enabled"), L"Disabled");
    EXPECT_EQ(Get("Watermark font size"), L"64");
    EXPECT_EQ(Get("Watermark angle"), L"45");
    for (const WatermarkWriteRead& row : kWatermarkRows)
    {
        SCOPED_TRACE(std::string(row.key) + " = " + stringFromWString(row.value));
        EXPECT_EQ(Set(row.key, row.value), row.result);
        // Reading after a refused write as well proves that the old value survived it.
        EXPECT_EQ(Get(row.key), row.want != nullptr ? std::wstring(row.want) : kReadFails);
    }
}

TEST_P(DataModelWatermarkKeysTest, CodesWithoutKeywordReadNothing)
{
    CDataTypeWatermark watermark = Item<CDataTypeWatermark>(DT_WATERMARK);
    // These codes lie outside the keywords, so the reads must fail instead of naming a wrong one.
    // The type is left alone and still reads "Single", which shows that one bad field does not
    // spoil the others.
    watermark.m_eEnabled = 2;
    watermark.m_eColor = 4;
    watermark.m_ePosition = -1;
    Put(DT_WATERMARK, watermark);
    EXPECT_EQ(Get("Watermark enabled"), kReadFails);
    EXPECT_EQ(Get("Watermark color"), kReadFails);
    EXPECT_EQ(Get("Watermark position"), kReadFails);
    EXPECT_EQ(Get("Watermark type"), L"Single");
}

TEST_P(DataModelWatermarkKeysTest, LongTextIsCutTo128Characters)
{
    std::wstring text;
    // The repeating alphabet makes a cut at the wrong place or a shifted text visible, which a
    // single repeated letter would hide in part.
    for (int i = 0; i < 200; ++i)
        text.push_back(static_cast<wchar_t>(L'a' + i % 26));
    EXPECT_TRUE(Set("Watermark text string", text));
    EXPECT_EQ(Get("Watermark text string"), text.substr(0, 128));
    EXPECT_TRUE(Set("Watermark text string", L"Copy"));
    EXPECT_EQ(Get("Watermark text string"), L"Copy");
    // "Copy" fills places 0 to 3 and place 4 ends it. Place 5 held an "f" from the long text, so a
    // 0 there shows that the old tail was cleared too.
    EXPECT_EQ(Item<CDataTypeWatermark>(DT_WATERMARK).m_strText[5], 0);
}

TEST_P(DataModelWatermarkKeysTest, MalformedValuesNeverThrow)
{
    ExpectKeysSurviveMalformedValues(
        store, {"Watermark enabled", "Watermark text string", "Watermark angle", "Watermark font size",
                "Watermark type", "Watermark color", "Watermark first page only", "Watermark position"});
    // Whatever was tried on the font size key, a zero or negative size must not have reached the
    // store.
    EXPECT_GT(Item<CDataTypeWatermark>(DT_WATERMARK).m_iFontSize, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, DataModelWatermarkKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
