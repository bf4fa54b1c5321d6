// The settings model answering through the Quarn family's own tables, with
// the family chosen by its model code or by the absence of one.
#include <gtest/gtest.h>

#include "FinishingKeywordCases.h"
#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "QuarnCapabilities.h"
#include "StoreFixture.h"

namespace
{
// The names are sorted and joined by "$", and Quarn itself is among them. The finisher text below
// is the same list without Quarn, so the two have to be changed together.
const char* const kQuarnDefaultConfiguration =
    "ExternalFinisher$FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$"
    "QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7";
const char* const kQuarnDefaultFinisher =
    "ExternalFinisher$FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$"
    "QMOptionalSaddleStitcherL4$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7";

// The bundle of the family folder as it stands, or with driver settings that
// name no model code at all.
enum class Selection
{
    ModelCode,
    NoModelCode
};

// Each test runs once with the family's own driver settings and once with settings that carry no
// model code. Both runs expect the same results, so a missing code has to lead to the same tables.
class DataModelQuarnTest : public StoreFixture, public ::testing::WithParamInterface<Selection>
{
protected:
    void SetUp() override
    {
        // The order matters: the base fixture first, then the family's bundle, then the
        // replacement settings if wanted, and the store opened last so that it starts from all of
        // them.
        StoreFixture::SetUp();
        UseFamily("Quarn");
        if (GetParam() == Selection::NoModelCode)
            UseDriverSettings(
                "<DeviceSpecificSettings>"
                "<Settings key=\"PSPEC_KEY_ILARGESHEETQTV4909VERSION\" value=\"1\"/>"
                "</DeviceSpecificSettings>");
        // No printer type is given, so the type cannot be what selects the family.
        Open(CDataTypePrinterModel::PRINTERTYPE_NONE);
        ISystemCapabilities* capabilities = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
        // Stops the test when another family, or none, was chosen; the cast gives null in both
        // cases. A fatal failure in SetUp keeps the test body from running, so no misleading table
        // mismatches follow.
        ASSERT_NE(dynamic_cast<CQuarnCapabilities*>(capabilities), nullptr);
    }

    std::wstring Get(const std::string& key) const
    {
        DataModelValues values;
        // A failed read returns a marker text, which keeps it apart from a key that holds an empty
        // text.
        return store->TryGetDataItems({key}, values) ? values[key] : L"<read fails>";
    }

    // Returns the row names in the order the store lists them and checks on the way that each row
    // has a title. It uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value.
    std::vector<std::wstring> OutputLocations()
    {
        DynamicItemList rows;
        EXPECT_TRUE(store->TryGetDynamicItems("outputLocations", rows));
        std::vector<std::wstring> names;
        for (const auto& row : rows)
        {
            names.push_back(row.first);
            EXPECT_FALSE(row.second.m_title.empty()) << stringFromWString(row.first);
        }
        return names;
    }
};

TEST_P(DataModelQuarnTest, TheDefaultConfigurationIsCurrent)
{
    // Nothing is written beforehand: opening the store has to make this configuration current by
    // itself.
    EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(),
              kQuarnDefaultConfiguration);
    CDataTypeCurrentPrinterConfiguration record;
    ASSERT_TRUE(store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record));
    EXPECT_EQ(GetFixedText(record.m_szFinisherConfiguration), kQuarnDefaultFinisher);
}

TEST_P(DataModelQuarnTest, OutputLocationsFollowTheCurrentConfiguration)
{
    // The vectors are compared element by element, so the order of the trays is part of the check,
    // and it is not alphabetical. Modules such as PuncherN3 and the two trimmers add no location
    // of their own.
    EXPECT_EQ(OutputLocations(),
              (std::vector<std::wstring>{L"StackerStaplerQM_UpperTray", L"StackerStaplerQM_LowerTray",
                                         L"StackerStaplerQM_SaddleTray", L"ExternalFinisher_Tray", L"FolderW8_Tray",
                                         L"StackerHCS3_1_TopTray", L"StackerHCS3_1_MainTray", L"StackerHCS3_2_TopTray",
                                         L"StackerHCS3_2_MainTray", L"PerfectBinderL4_Tray"}));
    // Replaces the whole finisher part, so the trays of the default modules disappear and each of
    // the two stackers brings three.
    UseFinisher(store, "StackerJ2_1$StackerJ2_2");
    EXPECT_EQ(OutputLocations(), (std::vector<std::wstring>{L"StackerJ2_1_TopTray", L"StackerJ2_1_StackTray1",
                                                            L"StackerJ2_1_StackTray2", L"StackerJ2_2_TopTray",
                                                            L"StackerJ2_2_StackTray1", L"StackerJ2_2_StackTray2"}));
    UseFinisher(store, "ExternalFinisher$StackerJ2_1");  // no configuration of the family
    // An unknown configuration is not an error for the reader: the helper still expects the call
    // to return true, with no rows.
    EXPECT_TRUE(OutputLocations().empty());
}

// The chosen tray's JDF name becomes the output bin of the ticket.
TEST_P(DataModelQuarnTest, PrintDeliveryStoresTheJdfName)
{
    // The rows share one store, and a refused location must leave the bin of the row before it, so
    // Folder_Tray is expected three times running. StackerJ2_2_StackTray1 is accepted although the
    // default configuration has no StackerJ2, so a location only has to belong to the family and
    // need not be installed. The JDF name drops the model part: StackerJ2_2 becomes Stacker_2, and
    // both StackerStaplerQM and StackerStaplerQW become StackerStapler.
    const struct
    {
        const wchar_t* location;
        bool accepted;
        const wchar_t* bin;  // after the write
    } kRows[] = {
        {L"StackerStaplerQM_SaddleTray", true, L"StackerStapler_SaddleTray"},
        {L"StackerJ2_2_StackTray1", true, L"Stacker_2_StackTray1"},
        {L"FolderW8_Tray", true, L"Folder_Tray"},
        {L"Folder_Tray", false, L"Folder_Tray"},          // a JDF name is no location
        {L"StackerL4_1_TopTray", false, L"Folder_Tray"},  // another family's tray
        {L"StackerStaplerQW_LowerTray", true, L"StackerStapler_LowerTray"},
        {L"PerfectBinderL4_Tray", true, L"PerfectBinder_Tray"},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.location));
        EXPECT_EQ(store->TrySetDataItems({{"PrintDelivery", row.location}}), row.accepted);
        CDataTypeOutputDevice device;
        ASSERT_TRUE(store->getDataItem(DT_OUTPUT_DEVICE, device));
        EXPECT_EQ(GetFixedText(device.m_strOutputBin), row.bin);
    }
    // The key translates back: the ticket holds PerfectBinder_Tray, but the read returns the
    // location name that was written.
    EXPECT_EQ(Get("PrintDelivery"), L"PerfectBinderL4_Tray");
}

TEST_P(DataModelQuarnTest, CurrentPrinterConfigurationFromDeviceCodes)
{
    // Codes are translated to module names and then sorted. In the first row StackerStaplerQW
    // becomes StackerStaplerQM and SaddleStitcherL4 becomes QMOptionalSaddleStitcherL4, which then
    // sorts to the front. In the third row just PuncherN3 and StackerJ2_1 remain of six entries.
    const struct
    {
        const wchar_t* codes;
        const char* finisher;
    } kRows[] = {
        {L"StackerStaplerQW$SaddleStitcherL4$TrimmerH6", "QMOptionalSaddleStitcherL4$StackerStaplerQM$TrimmerH6"},
        {L"PuncherNV7$QWPuncher$StackerStaplerQM", "QMOptionalPuncher$QMOptionalPuncherNV7$StackerStaplerQM"},
        // Module names are no device codes where the two differ; unknown codes drop out.
        {L"QMOptionalPuncher$PuncherN3$StackerJ2_1$Quarn$Scanner$NOSUCH", "PuncherN3$StackerJ2_1"},
        {L"ExternalFinisher$StackerHCS3_2$StackerHCS3_1", "ExternalFinisher$StackerHCS3_1$StackerHCS3_2"},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.codes));
        // The write succeeds even when some of the codes are dropped.
        EXPECT_TRUE(store->TrySetDataItems({{"CurrentPrinterConfiguration", row.codes}}));
        CDataTypeCurrentPrinterConfiguration record;
        ASSERT_TRUE(store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record));
        EXPECT_EQ(GetFixedText(record.m_szFinisherConfiguration), row.finisher);
        // The key returns the codes exactly as written, with their order and the unknown ones,
        // although the record holds the translated and sorted names.
        EXPECT_EQ(Get("CurrentPrinterConfiguration"), row.codes);
    }
}

// A smaller configuration with the NV7 kit in place of NK7 and no saddle stitcher, folder, binder
// or trimmer. It shows which keywords depend on the installed modules.
const char* const kQuarnPunchKitNV7 = "QMOptionalPuncher$QMOptionalPuncherNV7$StackerStaplerQM";

// The same keyword can change its answer with the configuration: "2 left" is accepted by default
// and "4 top" refused, and with the NV7 kit it is the other way round. FinishedSize is accepted
// with both trimmers installed but refused with TrimmerH6 alone, which still allows TrimSize.
// Switching a feature off works without the module for it, as StapleOff on StackerJ2_1 shows, but
// in a configuration the family does not know even None and StapleOff are refused.
const FinishingKeywordCase kQuarnFinishingCases[] = {
    {nullptr, "Binding", L"StapleTopLeft", true},
    {nullptr, "Binding", L"StapleDualBottom", true},
    {nullptr, "Binding", L"StapleSaddle", true},
    {nullptr, "Binding", L"StapleSaddleTrim", true},
    // No saddle press in this family, whatever the configuration.
    {nullptr, "Binding", L"StapleSaddlePress", false},
    {nullptr, "SaddlePressStrength", L"2", false},
    {nullptr, "Binding", L"StapleOne", false},
    {nullptr, "Binding", L"StapleAsInDoc", true},
    {nullptr, "Binding", L"PerfectBindLocationLeft", true},
    {nullptr, "Binding", L"PerfectBindLocationBottom", true},
    {nullptr, "Folding", L"None", true},
    {nullptr, "Folding", L"Multi half-fold", true},
    {nullptr, "Folding", L"Half-fold", true},
    {nullptr, "Folding", L"Z-fold", true},
    {nullptr, "Folding", L"Tri-fold out", true},
    {nullptr, "Folding", L"Gate fold", false},
    {nullptr, "Folding", L"Multi tri-fold", false},
    {nullptr, "Punchhole", L"2 left", true},
    {nullptr, "Punchhole", L"n bottom", true},
    {nullptr, "Punchhole", L"4 top", false},
    {nullptr, "Punchhole", L"3 top", false},
    {nullptr, "TrimmingMethod", L"TrimSize", true},
    {nullptr, "TrimmingMethod", L"FinishedSize", true},
    {kQuarnPunchKitNV7, "Binding", L"StapleTopLeft", true},
    {kQuarnPunchKitNV7, "Binding", L"StapleSaddle", false},
    {kQuarnPunchKitNV7, "Binding", L"PerfectBindLocationLeft", false},
    {kQuarnPunchKitNV7, "Folding", L"None", true},
    {kQuarnPunchKitNV7, "Folding", L"Multi half-fold", false},
    {kQuarnPunchKitNV7, "Folding", L"Half-fold", false},
    {kQuarnPunchKitNV7, "Punchhole", L"4 top", true},
    {kQuarnPunchKitNV7, "Punchhole", L"None", true},
    {kQuarnPunchKitNV7, "Punchhole", L"2 left", false},
    {kQuarnPunchKitNV7, "Punchhole", L"n left", false},
    {kQuarnPunchKitNV7, "TrimmingMethod", L"TrimSize", false},
    {kQuarnPunchKitNV7, "TrimmingMethod", L"None", true},
    {"QMOptionalSaddleStitcherL4$StackerStaplerQM$TrimmerH6", "TrimmingMethod", L"TrimSize", true},
    {"QMOptionalSaddleStitcherL4$StackerStaplerQM$TrimmerH6", "TrimmingMethod", L"FinishedSize", false},
    {"StackerJ2_1", "Binding", L"StapleOff", true},
    {"StackerJ2_1", "Binding", L"StapleTopLeft", false},
    {"StackerStaplerQM$TrimmerH6", "Folding", L"None", false},  // not a Quarn configuration
    {"StackerStaplerQM$TrimmerH6", "Binding", L"StapleOff", false},
};

TEST_P(DataModelQuarnTest, FinishingKeywordsAgainstTwoConfigurations)
{
    // The default finisher is handed over for the rows whose first field is nullptr; the other
    // rows name their own.
    ExpectFinishingKeywordCases(store, kQuarnDefaultFinisher, kQuarnFinishingCases);
}

TEST_P(DataModelQuarnTest, ConfigurationModulesShowTheDefaultSelection)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("ConfigurationModules", rows));
    std::map<std::wstring, std::wstring> current;
    std::vector<std::wstring> names;
    for (const auto& row : rows)
    {
        names.push_back(row.first);
        // at() throws when a row has no such entry, so a missing current value fails the test
        // instead of passing as an empty text.
        current[row.first] = row.second.m_propertyBag.at("CURRENT_KEY");
        // Disable is the first value offered in each row, including the rows whose module is
        // switched on.
        EXPECT_EQ(row.second.m_propertyBag.at("0_ID"), L"Disable") << stringFromWString(row.first);
    }
    // Modules that belong to a group get no row of their own: StackerHCS3_2 is covered by
    // StackerHCS3_1, and the punch kits and the saddle stitcher by StackerStaplerQM. StackerJ2_1
    // is listed although it is not installed.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"ExternalFinisher", L"FolderW8", L"PerfectBinderL4", L"PuncherN3",
                                                L"StackerJ2_1", L"StackerHCS3_1", L"StackerStaplerQM", L"TrimmerQ7",
                                                L"TrimmerH6"}));
    EXPECT_EQ(current[L"ExternalFinisher"], L"Enable");
    EXPECT_EQ(current[L"StackerJ2_1"], L"Disable");
    // A count of stackers, standing for StackerHCS3_1 and StackerHCS3_2.
    EXPECT_EQ(current[L"StackerHCS3_1"], L"2");
    // Several options installed together are shown as one value joined by "$".
    EXPECT_EQ(current[L"StackerStaplerQM"], L"QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4");
    EXPECT_EQ(current[L"TrimmerQ7"], L"Enable");
}

// The module rows written back select a configuration when the family's
// catalogs know it, and change nothing when they do not.
TEST_P(DataModelQuarnTest, ModuleValuesSelectOnlyQuarnConfigurations)
{
    CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities->InitConfigLUT();
    // Builds the JSON for all nine module rows. Five values vary; FolderW8, PerfectBinderL4 and
    // PuncherN3 stay on and StackerJ2_1 stays off. Mind the argument order: trimmerH6 comes before
    // trimmerQ7, while the text lists TrimmerQ7 first, as the rows are read.
    const auto rows = [](const wchar_t* external, const wchar_t* trimmerH6, const wchar_t* trimmerQ7,
                         const wchar_t* hcs3, const wchar_t* stapler) {
        const auto row = [](const wchar_t* name, const wchar_t* value) {
            // The spelling "propertBag" is part of the format: the first case below changes the
            // configuration through it.
            return std::wstring(L"{\"") + name + L"\": {\"propertBag\": {\"CURRENT_KEY\": \"" + value + L"\"}}}";
        };
        return L"{\"ConfigurationModulesValues\": [" + row(L"ExternalFinisher", external) + L"," +
               row(L"FolderW8", L"Enable") + L"," + row(L"PerfectBinderL4", L"Enable") + L"," +
               row(L"PuncherN3", L"Enable") + L"," + row(L"StackerJ2_1", L"Disable") + L"," +
               row(L"StackerHCS3_1", hcs3) + L"," + row(L"StackerStaplerQM", stapler) + L"," +
               row(L"TrimmerQ7", trimmerQ7) + L"," + row(L"TrimmerH6", trimmerH6) + L"]}";
    };
    const auto finisher = [this]() {
        CDataTypeCurrentPrinterConfiguration record;
        store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
        return GetFixedText(record.m_szFinisherConfiguration);
    };
    // Taken before the first write, because the last case uses it to restore the default
    // selection.
    const std::wstring asRead = Get("ConfigurationModulesValues");
    // The text read has blanks around the colon and the text built above has none before it; the
    // cases write both forms back.
    EXPECT_NE(asRead.find(L"\"CURRENT_KEY\" : \"QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4\""),
              std::wstring::npos)
        << stringFromWString(asRead);
    // The cases build on each other. In the first, the three fixed modules, one stacker and the
    // stapler with its NV7 kit give the finisher shown. The second also enables TrimmerH6, which
    // no known configuration has without the saddle stitcher, so it must leave the first result
    // unchanged. The third brings the default back.
    const struct
    {
        const char* what;
        std::wstring json;
        const char* finisher;  // after the write
    } kRows[] = {
        {"another kit, no saddle stitcher, one stacker",
         rows(L"Disable", L"Disable", L"Disable", L"1", L"QMOptionalPuncher$QMOptionalPuncherNV7"),
         "FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNV7$StackerHCS3_1$StackerStaplerQM"},
        {"a trimmer without the saddle stitcher is no configuration",
         rows(L"Disable", L"Enable", L"Disable", L"1", L"QMOptionalPuncher$QMOptionalPuncherNV7"),
         "FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNV7$StackerHCS3_1$StackerStaplerQM"},
        {"the values first read", asRead, kQuarnDefaultFinisher},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(row.what);
        // True even for the case that selects nothing, so the finisher read next is the real
        // check.
        EXPECT_TRUE(store->TrySetDataItems({{"ConfigurationModulesValues", row.json}}));
        EXPECT_EQ(finisher(), row.finisher);
    }
    // Compares the complete id too, so the part outside the finisher field must have survived the
    // three writes.
    EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(),
              kQuarnDefaultConfiguration);
}

INSTANTIATE_TEST_SUITE_P(Selections, DataModelQuarnTest,
                         ::testing::Values(Selection::ModelCode, Selection::NoModelCode),
                         [](const ::testing::TestParamInfo<Selection>& info) {
                             return info.param == Selection::ModelCode ? "QRNX" : "NoModelCode";
                         });
}  // namespace
