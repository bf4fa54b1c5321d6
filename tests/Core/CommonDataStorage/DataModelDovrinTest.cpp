// The settings model answering through the Dovrin family's own tables.
#include <gtest/gtest.h>

#include "FinishingKeywordCases.h"
#include "PrinterDriverSpecs.h"
#include "StoreFixture.h"

namespace
{
// Installed module ids joined by '$', with the engine's own id in front. Without the leading
// "Dovrin$" it is the same text as kDefaultFinisher, so the two constants have to change together.
const char* const kDefaultConfiguration =
    "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler";
const char* const kDefaultFinisher = "Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler";

class DataModelDovrinTest : public StoreFixture
{
protected:
    // The base fixture is set up first, then the family is chosen, and the printer model is opened
    // last. A fatal failure in SetUp keeps gtest from running the test body, so the tests may
    // count on m_pSystemCapabilities being there.
    void SetUp() override
    {
        StoreFixture::SetUp();
        UseFamily("Dovrin");
        Open(CDataTypePrinterModel::PRINTERTYPE_TARNLINE);
        ASSERT_NE(CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities, nullptr);
    }
};

TEST_F(DataModelDovrinTest, TheDefaultConfigurationIsCurrent)
{
    EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(), kDefaultConfiguration);
}

TEST_F(DataModelDovrinTest, OutputLocationsOfTheDefaultConfiguration)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("outputLocations", rows));
    const std::vector<std::wstring> names = {L"Finisher_UpperOutputBin",
                                             L"Finisher_BasicBin",
                                             L"StackerStapler_MainTray",
                                             L"StackerStapler_TopTray",
                                             L"HCS2_1_Tray",
                                             L"HCS2_2_Tray",
                                             L"HCS2_3_Tray"};
    // Stops the test on a different row count, because the loop and the fixed indexes 4 to 6 below
    // would otherwise read past the end.
    ASSERT_EQ(rows.size(), names.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].first, names[i]);
        EXPECT_EQ(rows[i].second.m_iconIds, std::vector<int>{11048});
        EXPECT_FALSE(rows[i].second.m_title.empty());
    }
    // Three stackers: left, middle, right.
    EXPECT_EQ(rows[4].second.m_title, L"IDS_OUTPUT_STACKER_LEFT");
    EXPECT_EQ(rows[5].second.m_title, L"IDS_OUTPUT_STACKER_MIDDLE");
    EXPECT_EQ(rows[6].second.m_title, L"IDS_OUTPUT_STACKER_RIGHT");
    EXPECT_EQ(rows[0].second.m_title, L"IDS_OUTPUT_UPPER_BIN");
}

// A configuration with one stacker, a folder and its punch kit, but no finisher or stapler module,
// so the answers differ from the default one: "StapleTopLeft" turns false while "Z-fold" turns
// true.
const char* const kFolder = "HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW";

// Order matters within a row: configuration, model key, keyword, and whether the keyword is
// expected to be valid. The same keyword appears under both configurations where the answer flips,
// as "n left" does: true for the default one, false for kFolder.
const FinishingKeywordCase kCases[] = {
    {nullptr, "Binding", L"StapleTopLeft", true},
    {nullptr, "Binding", L"StapleDualRight", true},
    {nullptr, "Binding", L"StapleSaddle", false},
    {nullptr, "Binding", L"StapleAsInDoc", true},
    {nullptr, "Binding", L"PerfectBindLocationLeft", false},
    {nullptr, "Folding", L"None", true},
    {nullptr, "Folding", L"Z-fold", false},
    {nullptr, "Punchhole", L"n left", true},
    {nullptr, "Punchhole", L"2 left", false},
    {nullptr, "SaddlePressStrength", L"2", false},
    {nullptr, "TrimmingMethod", L"TrimSize", false},
    {nullptr, "TrimmingMethod", L"None", true},
    {kFolder, "Binding", L"StapleTopLeft", false},
    {kFolder, "Binding", L"StapleOff", true},
    {kFolder, "Folding", L"Z-fold", true},
    {kFolder, "Folding", L"Z-fold large sheets only", true},
    {kFolder, "Folding", L"Half-fold", true},
    {kFolder, "Folding", L"Gate fold", false},
    {kFolder, "Punchhole", L"4 top", true},
    {kFolder, "Punchhole", L"3 top", false},
    {kFolder, "Punchhole", L"n left", false},
    {"Finisher$Mystery", "Folding", L"None", false},  // not a Dovrin configuration
};

TEST_F(DataModelDovrinTest, FinishingKeywordsAgainstTwoConfigurations)
{
    ExpectFinishingKeywordCases(store, kDefaultFinisher, kCases);
}

TEST_F(DataModelDovrinTest, ValidFinishingKeywordsReadBackAsWritten)
{
    // These three pairs are also rows of kCases expected to be valid, so a change of the default
    // configuration's abilities shows up in both tests.
    const DataModelValues written = {{"Binding", L"StapleTopLeft"}, {"Punchhole", L"n left"}, {"Folding", L"None"}};
    ASSERT_TRUE(store->IsValidSetting(written));
    EXPECT_TRUE(store->TrySetDataItems(written));
    DataModelValues read;
    EXPECT_TRUE(store->TryGetDataItems({"Binding", "Punchhole", "Folding"}, read));
    // The map starts out empty and is compared as a whole, so a missing key or an extra one fails
    // as well as a wrong value.
    EXPECT_EQ(read, written);
}

TEST_F(DataModelDovrinTest, ConfigurationModulesSelectTheInstalledStackers)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("ConfigurationModules", rows));
    ASSERT_FALSE(rows.empty());
    bool sawStacker = false;
    for (const auto& row : rows)
    {
        if (row.first == L"HCS2_1")
        {
            // Without this flag the test would pass even if no row had the key "HCS2_1", since the
            // check inside would simply not run.
            sawStacker = true;
            // The stackers share one row under the first one's id, and its current choice is their
            // number: HCS2_1, HCS2_2 and HCS2_3 in kDefaultConfiguration give "3".
            EXPECT_EQ(row.second.m_propertyBag.at("CURRENT_KEY"), L"3");
        }
        EXPECT_EQ(row.second.m_propertyBag.at("0_ID"), L"Disable");
    }
    EXPECT_TRUE(sawStacker);
}
}  // namespace
