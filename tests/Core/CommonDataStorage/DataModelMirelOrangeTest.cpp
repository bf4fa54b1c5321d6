// The settings model answering through the Mirel Orange family's own tables.
#include <gtest/gtest.h>

#include "FinishingKeywordCases.h"
#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "StoreFixture.h"

namespace
{
// The identifier is the family name followed by the installed modules in alphabetical order, all
// joined by '$'. Taking off the leading "MirelOrange$" gives kMirelOrangeDefaultFinisher exactly,
// so a change to one text needs the same change in the other.
const char* const kMirelOrangeDefaultConfiguration =
    "MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$"
    "StackerL4_2$StackerStaplerQR$TrimmerH6$TrimmerQ7";
// This is the form kept in m_szFinisherConfiguration, without the family name. The finishing
// keyword test also passes it on as the finisher for the rows that name none of their own.
const char* const kMirelOrangeDefaultFinisher =
    "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$StackerL4_2$"
    "StackerStaplerQR$TrimmerH6$TrimmerQ7";

// Each test starts from a newly opened store with the family's default configuration. Tests that
// need other modules switch inside the test body, through UseFinisher or by writing a
// configuration key.
class DataModelMirelOrangeTest : public StoreFixture
{
protected:
    // The order matters: the base fixture comes first, then the family is chosen, and only then is
    // the store opened, so that it opens with this family selected. A failed assertion here keeps
    // the test body from running, which is why later code can dereference m_pSystemCapabilities
    // without a check of its own.
    void SetUp() override
    {
        StoreFixture::SetUp();
        UseFamily("MirelOrange");
        Open(CDataTypePrinterModel::PRINTERTYPE_NONE);
        ASSERT_NE(CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities, nullptr);
    }

    // A failed read comes back as a marker text instead of an empty string, so an EXPECT_EQ on the
    // result shows the failure and cannot mistake it for a stored empty value.
    std::wstring Get(const std::string& key) const
    {
        DataModelValues values;
        return store->TryGetDataItems({key}, values) ? values[key] : L"<read fails>";
    }
};

TEST_F(DataModelMirelOrangeTest, TheDefaultConfigurationIsCurrent)
{
    // The configuration is checked from two sides: the identifier from the static lookup, with the
    // family name, and the record in the store, without it. Both have to name the same modules.
    EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(),
              kMirelOrangeDefaultConfiguration);
    CDataTypeCurrentPrinterConfiguration record;
    ASSERT_TRUE(store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record));
    EXPECT_EQ(GetFixedText(record.m_szFinisherConfiguration), kMirelOrangeDefaultFinisher);
}

TEST_F(DataModelMirelOrangeTest, OutputLocationsOfTheDefaultConfiguration)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("outputLocations", rows));
    // The order is part of the expectation. The stapler's trays come before those of the L4
    // stackers, although StackerL4_1 sorts ahead of StackerStaplerQR in the identifier. Eight rows
    // result: three for the stapler, two for each of the two stackers and one for the binder. No
    // row is named after a puncher or a trimmer.
    const std::vector<std::wstring> names = {L"StackerStaplerQR_UpperTray",  L"StackerStaplerQR_LowerTray",
                                             L"StackerStaplerQR_SaddleTray", L"StackerL4_1_TopTray",
                                             L"StackerL4_1_StackTray",       L"StackerL4_2_TopTray",
                                             L"StackerL4_2_StackTray",       L"PerfectBinderN3_Tray"};
    // The size has to match before the loop, because names is indexed with positions taken from
    // rows.
    ASSERT_EQ(rows.size(), names.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].first, names[i]);
        EXPECT_FALSE(rows[i].second.m_title.empty());
    }
}

TEST_F(DataModelMirelOrangeTest, OutputLocationsFollowTheCurrentConfiguration)
{
    // Replacing the finisher has to replace the whole list: one tray for the external finisher and
    // two for the single HCS3 stacker, with nothing left over from the default configuration.
    UseFinisher(store, "ExternalFinisher$StackerHCS3_1");
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("outputLocations", rows));
    std::vector<std::wstring> names;
    for (const auto& row : rows)
        names.push_back(row.first);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"ExternalFinisher_Tray", L"StackerHCS3_1_TopTray",
                                                L"StackerHCS3_1_MainTray"}));
}

// The chosen tray's JDF name becomes the output bin of the ticket.
TEST_F(DataModelMirelOrangeTest, PrintDeliveryStoresTheJdfName)
{
    // The rows run in sequence against one store, so a refused row expects the bin left by the
    // last accepted one. CatchTray_Tray stores CopyTray_Tray, and the two refused rows after it
    // still find that value. Moving a row therefore changes what its neighbours must expect.
    const struct
    {
        const wchar_t* location;
        bool accepted;
        const wchar_t* bin;  // after the write
    } kRows[] = {
        {L"StackerStaplerQR_SaddleTray", true, L"StackerStapler_SaddleTray"},
        {L"StackerL4_2_StackTray", true, L"Stacker_2_StackTray"},
        {L"ExternalFinisher_Tray", true, L"ExternalFinisher"},
        {L"CatchTray_Tray", true, L"CopyTray_Tray"},
        {L"StackerStapler_UpperTray", false, L"CopyTray_Tray"},  // a JDF name is no location
        {L"Finisher_BasicBin", false, L"CopyTray_Tray"},         // another family's tray
        {L"PerfectBinderN3_Tray", true, L"PerfectBinder_Tray"},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.location));
        // Acceptance does not depend on the installed modules: ExternalFinisher_Tray is taken here
        // although the default configuration does not list it as an output location. What counts
        // is whether the family knows the location name.
        EXPECT_EQ(store->TrySetDataItems({{"PrintDelivery", row.location}}), row.accepted);
        CDataTypeOutputDevice device;
        ASSERT_TRUE(store->getDataItem(DT_OUTPUT_DEVICE, device));
        EXPECT_EQ(GetFixedText(device.m_strOutputBin), row.bin);
    }
    // Reading translates back: the record holds the bin PerfectBinder_Tray from the last row,
    // while the key answers with the location name that was written.
    EXPECT_EQ(Get("PrintDelivery"), L"PerfectBinderN3_Tray");
}

TEST_F(DataModelMirelOrangeTest, CurrentPrinterConfigurationFromDeviceCodes)
{
    // Device codes are turned into module names, and the names are stored in alphabetical order
    // whatever the order of the codes. In the second row Puncher becomes OptionalPuncher and
    // PuncherNV7 becomes OptionalPuncherNV7, while StackerStaplerQR is the same in both
    // vocabularies. In the third row OptionalPuncher drops out, since the code for that module is
    // Puncher.
    const struct
    {
        const wchar_t* codes;
        const char* finisher;
    } kRows[] = {
        {L"StackerStaplerQR$SaddleStitcher$TrimmerH6", "OptionalSaddleStitcher$StackerStaplerQR$TrimmerH6"},
        {L"PuncherNV7$Puncher$StackerStaplerQR", "OptionalPuncher$OptionalPuncherNV7$StackerStaplerQR"},
        // Module names are no device codes where the two differ; unknown codes drop out.
        {L"OptionalPuncher$PuncherN3$StackerHCS3_1$MirelOrange$NOSUCH", "PuncherN3$StackerHCS3_1"},
        {L"ExternalFinisher$StackerHCS3_2$StackerHCS3_1", "ExternalFinisher$StackerHCS3_1$StackerHCS3_2"},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.codes));
        // The write succeeds even when some of the codes are unknown; these are left out of the
        // stored configuration and do not cause a refusal.
        EXPECT_TRUE(store->TrySetDataItems({{"CurrentPrinterConfiguration", row.codes}}));
        CDataTypeCurrentPrinterConfiguration record;
        ASSERT_TRUE(store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record));
        EXPECT_EQ(GetFixedText(record.m_szFinisherConfiguration), row.finisher);
        // The key gives back the codes exactly as written, with their order and the unknown ones,
        // although the finisher record beside it holds only the translated and sorted names.
        EXPECT_EQ(Get("CurrentPrinterConfiguration"), row.codes);
    }
}

const char* const kMirelOrangePunchKitNV7 = "OptionalPuncher$OptionalPuncherNV7$StackerStaplerQR";

// Each row gives a finisher, a key, a keyword and the expected outcome; a null finisher stands for
// the default one. The same keyword can change sides between configurations: "2 left" holds for
// the default and fails with the NV7 kit, and "4 top" does the reverse. With TrimmerH6 as the only
// trimmer, TrimSize holds but FinishedSize does not. Folding "None" holds in both main
// configurations, so its failure in the last row comes from the module list alone.
const FinishingKeywordCase kMirelOrangeFinishingCases[] = {
    {nullptr, "Binding", L"StapleTopLeft", true},
    {nullptr, "Binding", L"StapleDualBottom", true},
    {nullptr, "Binding", L"StapleSaddle", true},
    {nullptr, "Binding", L"StapleSaddlePress", true},
    {nullptr, "Binding", L"StapleOne", false},
    {nullptr, "Binding", L"StapleAsInDoc", true},
    {nullptr, "Binding", L"PerfectBindLocationLeft", true},
    {nullptr, "Binding", L"PerfectBindLocationBottom", true},
    {nullptr, "Folding", L"None", true},
    {nullptr, "Folding", L"Multi half-fold", true},
    {nullptr, "Folding", L"Half-fold", false},
    {nullptr, "Punchhole", L"2 left", true},
    {nullptr, "Punchhole", L"n bottom", true},
    {nullptr, "Punchhole", L"4 top", false},
    {nullptr, "Punchhole", L"3 top", false},
    {nullptr, "SaddlePressStrength", L"2", true},
    {nullptr, "TrimmingMethod", L"TrimSize", true},
    {nullptr, "TrimmingMethod", L"FinishedSize", true},
    {kMirelOrangePunchKitNV7, "Binding", L"StapleTopLeft", true},
    {kMirelOrangePunchKitNV7, "Binding", L"StapleSaddle", false},
    {kMirelOrangePunchKitNV7, "Binding", L"PerfectBindLocationLeft", false},
    {kMirelOrangePunchKitNV7, "Folding", L"None", true},
    {kMirelOrangePunchKitNV7, "Folding", L"Multi half-fold", false},
    {kMirelOrangePunchKitNV7, "Punchhole", L"4 top", true},
    {kMirelOrangePunchKitNV7, "Punchhole", L"None", true},
    {kMirelOrangePunchKitNV7, "Punchhole", L"2 left", false},
    {kMirelOrangePunchKitNV7, "Punchhole", L"n left", false},
    {kMirelOrangePunchKitNV7, "SaddlePressStrength", L"2", false},
    {kMirelOrangePunchKitNV7, "TrimmingMethod", L"TrimSize", false},
    {kMirelOrangePunchKitNV7, "TrimmingMethod", L"None", true},
    {"OptionalSaddleStitcher$StackerStaplerQR$TrimmerH6", "TrimmingMethod", L"TrimSize", true},
    {"OptionalSaddleStitcher$StackerStaplerQR$TrimmerH6", "TrimmingMethod", L"FinishedSize", false},
    {"StackerStaplerQR$TrimmerH6", "Folding", L"None", false},  // not a Mirel Orange configuration
};

TEST_F(DataModelMirelOrangeTest, FinishingKeywordsAgainstTwoConfigurations)
{
    ExpectFinishingKeywordCases(store, kMirelOrangeDefaultFinisher, kMirelOrangeFinishingCases);
}

TEST_F(DataModelMirelOrangeTest, ConfigurationModulesShowTheDefaultSelection)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("ConfigurationModules", rows));
    // Two views of the same rows: the vector keeps their order for the position checks, and the
    // map finds a module's current choice by its name.
    std::map<std::wstring, std::wstring> current;
    std::vector<std::wstring> names;
    for (const auto& row : rows)
    {
        names.push_back(row.first);
        // Using at() makes a missing property throw and fail the test, where operator[] on a map
        // would quietly supply an empty text.
        current[row.first] = row.second.m_propertyBag.at("CURRENT_KEY");
        EXPECT_EQ(row.second.m_propertyBag.at("0_ID"), L"Disable") << stringFromWString(row.first);
    }
    // The count is asserted first because fixed positions up to 11 are read next.
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names[3], L"StackerL4_1");
    // A combination is one row whose name joins its modules with '$', so the three modules are
    // switched together.
    EXPECT_EQ(names[11], L"OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher");
    // Both L4 stackers, no HCS3 stacker, no external finisher.
    EXPECT_EQ(current[L"StackerL4_1"], L"2");
    // A stacker kind has one row, named after its first unit, whose value is the number of units
    // or "Disable" for none. Two L4 stackers therefore show as "2", while a module that can only
    // be present or absent shows "Enable" or "Disable".
    EXPECT_EQ(current[L"StackerHCS3_1"], L"Disable");
    EXPECT_EQ(current[L"ExternalFinisher"], L"Disable");
    EXPECT_EQ(current[L"TrimmerQ7"], L"Enable");
}
// Module choices written back become the configuration when the family has
// a catalog for it: rows left out are off, a stacker count names that many
// units, a combination row installs all of its modules.
TEST_F(DataModelMirelOrangeTest, ModuleChoicesWrittenBackMakeAConfiguration)
{
    // This comes before the first write, as the choices can only become a configuration that the
    // family's catalog holds. The pointer was checked in SetUp.
    CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities->InitConfigLUT();
    // Builds the JSON object for one module row. Name and value are inserted without escaping, so
    // neither may contain a quote or a backslash.
    const auto row = [](const wchar_t* name, const wchar_t* value) {
        return std::wstring(L"{\"") + name + L"\": {\"propertBag\": {\"CURRENT_KEY\": \"" + value + L"\"}}}";
    };
    // Joins the row objects with commas into the array that the key expects; an empty list gives
    // an empty array.
    const auto rows = [](const std::vector<std::wstring>& list) {
        std::wstring json = L"{\"ConfigurationModulesValues\": [";
        for (std::size_t i = 0; i < list.size(); ++i)
            json += (i == 0 ? L"" : L",") + list[i];
        return json + L"]}";
    };
    // The rows build on one another. Both combinations without a configuration expect the result
    // of the punch kit row before them, which shows that such a write leaves the current
    // configuration alone. In the first row the count "2" for StackerHCS3_1 expands to
    // StackerHCS3_1 and StackerHCS3_2. The last row names a single stacker, and the stapler and
    // punch modules disappear because they are left out.
    const struct
    {
        const char* what;
        std::wstring json;
        const char* finisher;  // afterwards
    } kRows[] = {
        {"two HCS3 stackers with the external finisher",
         rows({row(L"ExternalFinisher", L"Enable"), row(L"StackerHCS3_1", L"2"), row(L"StackerStaplerQR", L"Enable")}),
         "ExternalFinisher$StackerHCS3_1$StackerHCS3_2$StackerStaplerQR"},
        {"a punch unit with its kit",
         rows({row(L"StackerStaplerQR", L"Enable"), row(L"OptionalPuncher$OptionalPuncherNV7", L"Enable")}),
         "OptionalPuncher$OptionalPuncherNV7$StackerStaplerQR"},
        {"no configuration: the external finisher with an L4 stacker",
         rows({row(L"ExternalFinisher", L"Enable"), row(L"StackerL4_1", L"1")}),
         "OptionalPuncher$OptionalPuncherNV7$StackerStaplerQR"},
        {"no configuration: a trimmer without the saddle stitcher",
         rows({row(L"StackerStaplerQR", L"Enable"), row(L"TrimmerH6", L"Enable")}),
         "OptionalPuncher$OptionalPuncherNV7$StackerStaplerQR"},
        {"one L4 stacker", rows({row(L"StackerL4_1", L"1")}), "StackerL4_1"},
    };
    for (const auto& r : kRows)
    {
        SCOPED_TRACE(r.what);
        // The return value is not looked at, since the table includes choices that form no
        // configuration; the stored record afterwards decides.
        store->TrySetDataItems({{"ConfigurationModulesValues", r.json}});
        CDataTypeCurrentPrinterConfiguration record;
        ASSERT_TRUE(store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record));
        EXPECT_EQ(GetFixedText(record.m_szFinisherConfiguration), r.finisher);
    }
}
}  // namespace
