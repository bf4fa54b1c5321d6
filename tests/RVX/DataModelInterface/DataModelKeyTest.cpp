#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>

#include "DataDefinitions.h"
#include "DataModelKey.h"
#include "SystemUtils.h"

namespace
{
// Every character of the longest escaped form the JSON writer gives one.
template <std::size_t N>
void FillWithEscapes(wchar_t (&field)[N])
{
    SetFixedText(field, std::wstring(N - 1, L'\x01'));
}

// The largest page programme the model can hold, as JSON text.
std::string LargestProgrammeText()
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    for (SPageProgramStepDataTag& step : programme->m_sPageProgram.aPageProgramStepDataVector)
    {
        const int32_t longest = std::numeric_limits<int32_t>::min();
        step.eCover = static_cast<SPageProgramStepDataTag::ECoverTag>(longest);
        step.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(longest);
        step.eSubsetStaple = static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(longest);
        step.eOffsetStacked = static_cast<SPageProgramStepDataTag::EOffsetStackedTag>(longest);
        step.sRangeMin = step.sRangeMax = step.sRepeatEnabled = step.sSelected = step.sVisible = step.iListViewIndex =
            std::numeric_limits<int16_t>::min();
        step.bJobMedia = 255;
        FillWithEscapes(step.mediaId.m_strName);
        FillWithEscapes(step.mediaId.m_strType);
        FillWithEscapes(step.mediaId.m_strColorName);
        step.mediaId.m_iWidth = step.mediaId.m_iLength = step.mediaId.m_iWeight = step.mediaId.m_iPunchCount =
            step.mediaId.m_iCycleLength = longest;
        step.mediaId.m_bIsTab = step.mediaId.m_bIsInsert = false;
    }
    return programme->SerializedString();
}

// The largest tab captions the model can hold, as JSON text.
std::string LargestCaptionsText()
{
    auto captions = std::make_unique<CDataTypeTabCaption>();
    for (auto& caption : captions->m_pstrCaptions)
        FillWithEscapes(caption);
    FillWithEscapes(captions->m_strSelectedFont);
    captions->m_iCaptions = CDataTypeTabCaption::kMaxCaptions;
    return captions->SerializedString();
}

TEST(DataModelKeyTest, TableHasItsEntriesInOrderWithTheirFlags)
{
    const DataModelKeyTable table = BuildDataModelKeyTable();
    // 101 entries, then the eight watermark keys.
    ASSERT_EQ(table.size(), 109u);
    EXPECT_EQ(table[0]->iDataKey, "CurrentPrinterConfiguration");
    EXPECT_EQ(table[87]->iDataKey, "Document orientation");
    EXPECT_EQ(table[96]->iDataKey, "Document orientation");
    EXPECT_EQ(table[100]->iDataKey, "Back Vertical Image Shift");

    // Positions from 1. The community name (4) is restored from presets
    // but never read from job options.
    const std::set<std::size_t> kNotReadByFilter = {1, 2, 4, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};
    const std::set<std::size_t> kNotRestored = {1,  53, 54, 55, 72, 73, 77, 78, 79, 80,
                                                81, 82, 83, 84, 85, 86, 87, 88, 89};
    for (std::size_t position = 1; position <= table.size(); ++position)
    {
        const DataModelKey& entry = *table[position - 1];
        EXPECT_EQ((entry.presetToDM & DataModelKey::FILTER_READS) != 0, !kNotReadByFilter.count(position)) << position;
        EXPECT_EQ((entry.presetToDM & DataModelKey::PRESET_RESTORES) != 0, !kNotRestored.count(position)) << position;
        EXPECT_EQ(entry.isWriteToPreset, position < 77 || position > 88) << position;
        const bool compressed = position == 11 || position == 12;
        EXPECT_EQ(static_cast<bool>(entry.processDataForDataModel), compressed) << position;
        EXPECT_EQ(static_cast<bool>(entry.processDataForPreset), compressed) << position;
    }
    EXPECT_EQ(table[3]->iDataKey, "SNMPCommunityName");
    EXPECT_EQ(table[88]->defaultVal, std::optional<std::string>("Classic64bit"));
    EXPECT_EQ(table[55]->defaultVal, std::optional<std::string>(""));
    EXPECT_EQ(table[71]->defaultVal, std::optional<std::string>(""));
    EXPECT_FALSE(table[20]->defaultVal.has_value());
}

TEST(DataModelKeyTest, WatermarkKeysReachTheFilterAndPresets)
{
    const DataModelKeyTable table = BuildDataModelKeyTable();
    const char* const kWatermarkKeys[] = {"Watermark enabled",         "Watermark text string", "Watermark angle",
                                          "Watermark font size",       "Watermark type",        "Watermark color",
                                          "Watermark first page only", "Watermark position"};
    for (const char* key : kWatermarkKeys)
    {
        int found = 0;
        for (const auto& entry : table)
        {
            if (entry->iDataKey != key)
                continue;
            ++found;
            EXPECT_TRUE(entry->isWriteToPreset) << key;
            EXPECT_EQ(entry->presetToDM, DataModelKey::PRESET_RESTORES | DataModelKey::FILTER_READS) << key;
            EXPECT_FALSE(entry->processDataForDataModel) << key;
        }
        EXPECT_EQ(found, 1) << key;
    }
}

TEST(DataModelKeyTest, OptionNamesAreThePrefixAndTheEncodedKey)
{
    struct Case
    {
        const char* key;
        const char* want;
    };
    const Case kCases[] = {
        {"HostName", "com.vek.print.printsettings.HostName"},
        {"Document orientation", "com.vek.print.printsettings.Document+orientation"},
        {"Pages per sheet", "com.vek.print.printsettings.Pages+per+sheet"},
        {"Front Horizontal Image Shift", "com.vek.print.printsettings.Front+Horizontal+Image+Shift"},
        {"a/b=c", "com.vek.print.printsettings.a%2fb%3dc"},
        {"", "com.vek.print.printsettings."},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FQDNForDataKey(c.key), c.want);
}

TEST(DataModelKeyTest, CompressedValuesRoundTripInPlainCharacters)
{
    const std::string json =
        "{\"steps\":[{\"sRangeMin\":1,\"sRangeMax\":4,\"eProcess\":2}],\"name\":\"\xc3\xa9t\xc3\xa9\"}";
    const std::optional<std::string> encoded = CompressAndEncode(json);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(encoded->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~+%"),
              std::string::npos);
    EXPECT_EQ(DecodeAndInflate(*encoded), std::optional<std::string>(json));
}

// The ceiling leaves room above the largest values the model can hold; one
// byte past it is refused.
TEST(DataModelKeyTest, CompressedValuesStopAtTheirCeiling)
{
    const std::string programme = LargestProgrammeText();
    const std::string captions = LargestCaptionsText();
    RecordProperty("programmeBytes", static_cast<int>(programme.size()));
    RecordProperty("captionsBytes", static_cast<int>(captions.size()));
    for (const std::string* largest : {&programme, &captions})
    {
        EXPECT_LE(largest->size() * 3 / 2, kMaxInflatedValueBytes) << largest->size();
        EXPECT_EQ(DecodeAndInflate(*CompressAndEncode(*largest)), std::optional<std::string>(*largest));
    }
    EXPECT_GE(programme.size(), captions.size());

    const std::string atCeiling(kMaxInflatedValueBytes, ' ');
    EXPECT_EQ(DecodeAndInflate(*CompressAndEncode(atCeiling)), std::optional<std::string>(atCeiling));
    EXPECT_THROW(DecodeAndInflate(*CompressAndEncode(atCeiling + " ")), std::runtime_error);
}

TEST(DataModelKeyTest, DamagedCompressedValuesFail)
{
    EXPECT_THROW(DecodeAndInflate("not-compressed"), std::runtime_error);
    EXPECT_THROW(DecodeAndInflate(""), std::runtime_error);
    // Inflates fine but is no UTF-8 text.
    EXPECT_EQ(DecodeAndInflate(*CompressAndEncode("\xff\xfe")), std::nullopt);
}
}  // namespace
