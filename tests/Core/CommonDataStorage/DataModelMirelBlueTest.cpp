// The settings model answering through the Mirel Blue family's own tables.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "FinishingKeywordCases.h"
#include "ISystemCapabilities.h"
#include "PrinterConfigurationServices.h"
#include "PrinterDriverSpecs.h"
#include "StoreFixture.h"

namespace
{
// Module names are joined with "$" in alphabetical order and the family name is sorted in among
// them. The finisher text below is the same list without "MirelBlue", so a change to one has to be
// made in the other.
const char* const kMirelBlueDefaultConfiguration =
    "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4";
const char* const kMirelBlueDefaultFinisher =
    "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$OptionalPuncher$OptionalPuncherNX7$PuncherL4";

class DataModelMirelBlueTest : public StoreFixture
{
protected:
    // The family is selected before the store is opened, so the store starts with that family's
    // default configuration. The capabilities pointer is checked with ASSERT because later tests
    // dereference it; a fatal failure in SetUp keeps the test body from running.
    void SetUp() override
    {
        StoreFixture::SetUp();
        UseFamily("MirelBlue");
        Open(CDataTypePrinterModel::PRINTERTYPE_NONE);
        ASSERT_NE(CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities, nullptr);
    }

    // Reads the stored record on every call, so it can be used before and after a write to see
    // whether the configuration changed.
    std::string Finisher()
    {
        return GetFixedText(Read<CDataTypeCurrentPrinterConfiguration>(store, DT_CURRENT_PRINTER_CONFIGURATION)
                                .m_szFinisherConfiguration);
    }
};

TEST_F(DataModelMirelBlueTest, TheDefaultConfigurationIsCurrent)
{
    EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(),
              kMirelBlueDefaultConfiguration);
    EXPECT_EQ(Finisher(), kMirelBlueDefaultFinisher);
}

TEST_F(DataModelMirelBlueTest, OutputLocationsOfTheDefaultConfiguration)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("outputLocations", rows));
    const std::vector<std::wstring> names = {L"BookletFinisherQ7_UpperTray", L"BookletFinisherQ7_LowerTray",
                                             L"BookletFinisherQ7_SampleTray", L"FolderY9_Tray"};
    // Has to be fatal, since the loop below uses one index for both lists. The order of the trays
    // is part of what is checked.
    ASSERT_EQ(rows.size(), names.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].first, names[i]);
        EXPECT_FALSE(rows[i].second.m_title.empty());
    }
}

const char* const kStapler = "OptionalPuncher$OptionalPuncherNY7$StapleFinisherQ7";

// A null first field goes with the default finisher that the test passes along, and the last field
// says whether the value is accepted. The same keyword can turn around with the hardware: "3 left"
// is refused by the default punch kit and accepted with kStapler, while "n top" is the reverse. In
// the last row even "None" is refused, because the modules form no configuration of this family.
const FinishingKeywordCase kMirelBlueFinishingCases[] = {
    {nullptr, "Binding", L"StapleOff", true},
    {nullptr, "Binding", L"StapleTopLeft", true},
    {nullptr, "Binding", L"StapleDualBottom", true},
    {nullptr, "Binding", L"StapleOne", false},
    {nullptr, "Binding", L"StapleBooklet", false},
    {nullptr, "Binding", L"StapleSaddle", false},
    {nullptr, "Binding", L"StapleSaddlePress", false},
    {nullptr, "Binding", L"PerfectBindLocationLeft", false},
    {nullptr, "SaddlePressStrength", L"2", false},
    {nullptr, "Folding", L"Tri-fold out", true},
    {nullptr, "Folding", L"Z-fold large sheets only", true},
    {nullptr, "Folding", L"Gate fold", false},
    {nullptr, "Folding", L"Multi half-fold", false},
    {nullptr, "Folding", L"Simple Gate Fold", false},
    {nullptr, "Punchhole", L"2 left", true},
    {nullptr, "Punchhole", L"n top", true},
    {nullptr, "Punchhole", L"3 left", false},
    {nullptr, "Punchhole", L"4 left", false},
    {nullptr, "TrimmingMethod", L"TrimSize", true},
    {nullptr, "TrimmingMethod", L"FinishedSize", false},
    {kStapler, "Binding", L"StapleTopRight", true},
    {kStapler, "Binding", L"StapleSaddle", false},
    {kStapler, "Folding", L"None", true},
    {kStapler, "Folding", L"Z-fold", false},
    {kStapler, "Punchhole", L"3 left", true},
    {kStapler, "Punchhole", L"2 bottom", true},
    {kStapler, "Punchhole", L"4 left", false},
    {kStapler, "Punchhole", L"n top", false},
    {kStapler, "TrimmingMethod", L"TrimSize", false},
    {kStapler, "TrimmingMethod", L"None", true},
    {"CopyTray", "Binding", L"StapleOff", true},
    {"CopyTray", "Binding", L"StapleTopLeft", false},
    {"InnerBookletTrimmerQ7$StapleFinisherQ7", "Folding", L"None", false},  // not a Mirel Blue configuration
};

TEST_F(DataModelMirelBlueTest, FinishingKeywordsAgainstTwoConfigurations)
{
    ExpectFinishingKeywordCases(store, kMirelBlueDefaultFinisher, kMirelBlueFinishingCases);
}

TEST_F(DataModelMirelBlueTest, PrintDeliveryStoresTheJdfName)
{
    // The key keeps the family's own tray name, while the stored bin uses a general one. Both
    // finishers map to the same prefix, so "BookletFinisherQ7_SampleTray" is stored as
    // "StackerStapler_SampleTray", and "FolderY9_Tray" becomes "Folder_Tray". A module name
    // without a tray is not a location and is refused.
    const struct
    {
        const wchar_t* location;
        bool known;
        const wchar_t* bin;
    } kRows[] = {
        {L"FolderY9_Tray", true, L"Folder_Tray"},
        {L"BookletFinisherQ7_SampleTray", true, L"StackerStapler_SampleTray"},
        {L"StapleFinisherQ7_UpperTray", true, L"StackerStapler_UpperTray"},
        // Listed by no configuration, yet named.
        {L"BookletFinisherQ7_SaddleTray", true, L"StackerStapler_SaddleTray"},
        {L"CopyTray_Tray", true, L"CopyTray_Tray"},
        {L"StackerStaplerQR_UpperTray", false, nullptr},  // another family's tray
        {L"FolderY9", false, nullptr},
    };
    // These carry the last accepted values from row to row, since a refused row must change
    // neither the key nor the bin. After the two refused rows at the end, "CopyTray_Tray" is still
    // expected for both.
    std::wstring location = L"Automatic";
    std::wstring bin = L"AutoSelect";
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.location));
        EXPECT_EQ(store->TrySetDataItems({{"PrintDelivery", row.location}}), row.known);
        if (row.known)
        {
            location = row.location;
            bin = row.bin;
        }
        DataModelValues read;
        ASSERT_TRUE(store->TryGetDataItems({"PrintDelivery"}, read));
        EXPECT_EQ(read["PrintDelivery"], location);
        EXPECT_EQ(GetFixedText(Read<CDataTypeOutputDevice>(store, DT_OUTPUT_DEVICE).m_strOutputBin), bin);
    }
}

// The printer reports the booklet finisher as "StapleFinisher" and the
// staple finisher under its own name.
TEST_F(DataModelMirelBlueTest, CurrentPrinterConfigurationFromDeviceCodes)
{
    // Codes are translated to module names and sorted: "StapleFinisherQ7$PuncherNH7$Puncher"
    // becomes "OptionalPuncher$OptionalPuncherNH7$StapleFinisherQ7". An unknown code is dropped
    // and does not spoil the rest, as the "NoSuchModule" row shows. In the last row the finisher
    // is what the codes would translate to; it is not expected in the store and serves only to
    // build the identifier below.
    const struct
    {
        const wchar_t* codes;
        const char* finisher;
        bool isConfiguration;
    } kRows[] = {
        {L"StapleFinisher$FolderY9$TrimmerQ7$Puncher$PuncherNX7$PuncherL4", kMirelBlueDefaultFinisher, true},
        {L"StapleFinisher", "BookletFinisherQ7", true},
        {L"StapleFinisherQ7$PuncherNH7$Puncher", "OptionalPuncher$OptionalPuncherNH7$StapleFinisherQ7", true},
        {L"TrimmerQ7$StapleFinisher", "BookletFinisherQ7$InnerBookletTrimmerQ7", true},
        {L"CopyTray$NoSuchModule", "CopyTray", true},
        // The trimmer with the staple finisher is no configuration of the
        // family: the one before stays.
        {L"StapleFinisherQ7$TrimmerQ7", "InnerBookletTrimmerQ7$StapleFinisherQ7", false},
    };
    ISystemCapabilities* caps = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.codes));
        const std::string before = Finisher();
        // Empty, and its read fails, until a configuration was taken.
        DataModelValues read;
        store->TryGetDataItems({"CurrentPrinterConfiguration"}, read);
        const std::wstring codesBefore = read["CurrentPrinterConfiguration"];
        // The write reports success even for the row that forms no configuration, so the rejection
        // can be seen only in the state that stayed the same.
        EXPECT_TRUE(store->TrySetDataItems({{"CurrentPrinterConfiguration", row.codes}}));
        EXPECT_EQ(Finisher(), row.isConfiguration ? row.finisher : before);
        std::list<std::string> modules = {"MirelBlue"};
        const std::string finisher = row.finisher;
        // Splits the finisher at each "$". When none is left, end becomes the length of the text,
        // so the last name is still added and the next start lies past the end and stops the loop.
        // For "BookletFinisherQ7", 17 characters long, one name is added and start becomes 18.
        for (std::size_t start = 0, end; start <= finisher.size(); start = end + 1)
        {
            end = finisher.find('$', start);
            if (end == std::string::npos)
                end = finisher.size();
            modules.push_back(finisher.substr(start, end - start));
        }
        // The family name was put first in the list, although it stands between the modules in the
        // default identifier; the order is left to this call.
        const std::string configuration = PrinterConfigurationServices::CreateConfigurationIdentifier(modules);
        // Cross-checks the flag of the row against the family's own tables: a known configuration
        // has at least one output location, an unknown one has none.
        EXPECT_EQ(!caps->GetOutputLocations(configuration).empty(), row.isConfiguration);
        ASSERT_TRUE(store->TryGetDataItems({"CurrentPrinterConfiguration"}, read));
        // The key returns the codes as they were sent, not the translated names, so the unknown
        // code of the fifth row is still in the text. The rejected last row leaves that text in
        // place.
        EXPECT_EQ(read["CurrentPrinterConfiguration"], row.isConfiguration ? row.codes : codesBefore);
    }
}

TEST_F(DataModelMirelBlueTest, ConfigurationModulesOfTheDefaultConfiguration)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("ConfigurationModules", rows));
    std::vector<std::wstring> titles;
    for (const auto& row : rows)
        titles.push_back(row.first);
    // Fatal, because the checks below pick rows by position and kCurrent runs parallel to this
    // list.
    ASSERT_EQ(titles, (std::vector<std::wstring>{L"BookletFinisherQ7", L"CopyTray", L"FolderY9", L"PuncherL4",
                                                 L"StapleFinisherQ7"}));
    // A module with options reports the chosen option combination instead of "Enable". The
    // combination lists the puncher before the trimmer, which differs from the alphabetical order
    // used in the configuration text.
    const wchar_t* const kCurrent[] = {L"OptionalPuncher$OptionalPuncherNX7$InnerBookletTrimmerQ7", L"Disable",
                                       L"Enable", L"Enable", L"Disable"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].second.m_propertyBag.at("CURRENT_KEY"), kCurrent[i]) << stringFromWString(titles[i]);
    // "BookletFinisherQ7" offers "Disable", "Enable" and its nine options in order.
    const auto& booklet = rows[0].second.m_propertyBag;
    EXPECT_EQ(booklet.at("0_ID"), L"Disable");
    EXPECT_EQ(booklet.at("1_ID"), L"Enable");
    EXPECT_EQ(booklet.at("2_ID"), L"OptionalPuncher$OptionalPuncherNX7");
    EXPECT_EQ(booklet.at("6_ID"), L"InnerBookletTrimmerQ7");
    EXPECT_EQ(booklet.at("10_ID"), L"OptionalPuncher$OptionalPuncherNH7$InnerBookletTrimmerQ7");
    // Entries 0 and 1 are the two fixed choices, so nine options fill 2 to 10 and number 11 must
    // be missing.
    EXPECT_EQ(booklet.count("11_ID"), 0u);
    // The copy tray only "Disable" and "Enable".
    EXPECT_EQ(rows[1].second.m_propertyBag.at("1_ID"), L"Enable");
    EXPECT_EQ(rows[1].second.m_propertyBag.count("2_ID"), 0u);
    // Row 4 is the staple finisher. Its last entry is number 5, which leaves four options after
    // "Disable" and "Enable".
    EXPECT_EQ(rows[4].second.m_propertyBag.at("5_ID"), L"OptionalPuncher$OptionalPuncherNH7");
    EXPECT_EQ(rows[4].second.m_propertyBag.count("6_ID"), 0u);
}

// Module choices written back become the current configuration only when
// the family knows the configuration they form.
TEST_F(DataModelMirelBlueTest, ChosenModulesBecomeCurrentWhenTheyFormAConfiguration)
{
    // The dialog's constraint resolution fills the catalog tables first.
    CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities->InitConfigLUT();
    // Each row holds the module choices written in one call, whether they are taken, and the
    // finisher text expected afterwards.
    struct Row
    {
        const char* name;
        std::list<DataModelDynamicItem> rows;
        bool stored;
        const char* finisher;  // afterwards
    };
    // The rows run on one store and build on each other. The first has to disable the folder and
    // "PuncherL4", which belong to the default configuration. Rows three and four are refused, so
    // they repeat the finisher from row two. Because the refused fourth row did not switch off the
    // staple finisher, the last row has to disable it again before the copy tray can stand alone.
    const Row kRows[] = {
        // clang-format off
        {"the trimmer alone in the booklet finisher",
         {{{{"BookletFinisherQ7", L"InnerBookletTrimmerQ7"}, {"FolderY9", L"Disable"}, {"PuncherL4", L"Disable"}}}},
         true, "BookletFinisherQ7$InnerBookletTrimmerQ7"},
        {"a kit in the staple finisher",
         {{{{"BookletFinisherQ7", L"Disable"}, {"StapleFinisherQ7", L"OptionalPuncher$OptionalPuncherNZ7"}}}}, true,
         "OptionalPuncher$OptionalPuncherNZ7$StapleFinisherQ7"},
        {"both finishers", {{{{"BookletFinisherQ7", L"Enable"}, {"StapleFinisherQ7", L"Enable"}}}}, false,
         "OptionalPuncher$OptionalPuncherNZ7$StapleFinisherQ7"},
        {"the copy tray with the folder", {{{{"CopyTray", L"Enable"}, {"FolderY9", L"Enable"},
                                             {"StapleFinisherQ7", L"Disable"}}}},
         false, "OptionalPuncher$OptionalPuncherNZ7$StapleFinisherQ7"},
        {"the copy tray alone", {{{{"CopyTray", L"Enable"}, {"StapleFinisherQ7", L"Disable"}}}}, true, "CopyTray"},
        // clang-format on
    };
    for (const Row& row : kRows)
    {
        // A refused combination is dropped as a whole: the call returns false and no single choice
        // from it reaches the stored configuration.
        EXPECT_EQ(store->TrySetDynamicItems("ConfigurationModules", row.rows), row.stored) << row.name;
        EXPECT_EQ(Finisher(), row.finisher) << row.name;
    }
}
}  // namespace
