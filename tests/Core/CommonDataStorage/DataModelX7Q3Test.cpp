// The settings model answering through the X7Q3 family's own tables.
#include <gtest/gtest.h>

#include "FinishingKeywordCases.h"
#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "StoreFixture.h"

namespace
{
// Module names stand in alphabetical order, joined by "$", with the engine X7Q3 among them.
// Comparisons are on the whole string, so a new module has to go in at its sorted place.
const char* const kX7Q3DefaultConfiguration =
    "FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$StackerHCS3_1$"
    "StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3";
// The same list without the engine, which the current configuration record keeps in a field of its
// own.
const char* const kX7Q3DefaultFinisher =
    "FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$StackerHCS3_1$"
    "StackerStaplerQZ$TrimmerH6$TrimmerQ7";

class DataModelX7Q3Test : public StoreFixture
{
protected:
    // The family is chosen before Open, so that the store is built from the X7Q3 tables. The
    // assertion on the capabilities pointer stops a test before its body runs, because later code
    // dereferences the pointer without a check.
    void SetUp() override
    {
        StoreFixture::SetUp();
        UseFamily("X7Q3");
        Open(CDataTypePrinterModel::PRINTERTYPE_NONE);
        ASSERT_NE(CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities, nullptr);
    }

    // Reads the stored record anew on each call, so a result kept from before a write can be
    // compared with one taken after it.
    std::string Finisher()
    {
        return GetFixedText(Read<CDataTypeCurrentPrinterConfiguration>(store, DT_CURRENT_PRINTER_CONFIGURATION)
                                .m_szFinisherConfiguration);
    }
};

TEST_F(DataModelX7Q3Test, TheDefaultConfigurationIsCurrent)
{
    EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(), kX7Q3DefaultConfiguration);
    EXPECT_EQ(Finisher(), kX7Q3DefaultFinisher);
}

TEST_F(DataModelX7Q3Test, OutputLocationsOfTheDefaultConfiguration)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("outputLocations", rows));
    const std::vector<std::wstring> names = {
        L"StackerStaplerQZ_UpperTray", L"StackerStaplerQZ_LowerTray", L"StackerStaplerQZ_SaddleTray", L"FolderW8_Tray",
        L"StackerHCS3_1_TopTray",      L"StackerHCS3_1_MainTray",     L"PerfectBinderH6_Tray"};
    // The sizes must agree before the loop, which indexes names by the position in rows. The order
    // of the locations is part of the check.
    ASSERT_EQ(rows.size(), names.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].first, names[i]);
        EXPECT_FALSE(rows[i].second.m_title.empty());
    }
}

const char* const kZ3 = "OptionalPuncherExt2H$OptionalPuncherL4$OptionalSaddleStitcherZ3$StackerStaplerZ3";

// A row gives a finisher configuration, a keyword, a value and whether that value is expected to
// be available. Rows with a null configuration go with the default finisher that the test passes
// beside this table. Pairs of rows show the influence of the modules: PerfectBindLocationLeft
// holds for the default, which contains PerfectBinderH6, and fails for kZ3, which does not.
const FinishingKeywordCase kX7Q3FinishingCases[] = {
    {nullptr, "Binding", L"StapleTopLeft", true},
    {nullptr, "Binding", L"StapleSaddlePress", true},
    {nullptr, "Binding", L"StapleOne", false},
    {nullptr, "Binding", L"PerfectBindLocationLeft", true},
    {nullptr, "Folding", L"Tri-fold out", true},
    {nullptr, "Folding", L"Z-fold large sheets only", true},
    {nullptr, "Folding", L"Gate fold", false},
    {nullptr, "Punchhole", L"3 left", true},
    {nullptr, "Punchhole", L"n bottom", true},
    {nullptr, "Punchhole", L"4 left", false},
    {nullptr, "SaddlePressStrength", L"2", true},
    {nullptr, "TrimmingMethod", L"TrimSize", true},
    {nullptr, "TrimmingMethod", L"FinishedSize", true},
    {kZ3, "Binding", L"StapleDualBottom", true},
    {kZ3, "Binding", L"StapleSaddle", true},
    {kZ3, "Binding", L"PerfectBindLocationLeft", false},
    {kZ3, "Folding", L"Multi half-fold", true},
    {kZ3, "Folding", L"Z-fold", false},
    {kZ3, "Punchhole", L"2 top", true},
    {kZ3, "Punchhole", L"3 top", false},
    {kZ3, "Punchhole", L"n top", false},
    {kZ3, "TrimmingMethod", L"TrimSize", false},
    {kZ3, "TrimmingMethod", L"None", true},
    // TrimmerH6 without TrimmerQ7 or the binder offers no trimming method.
    {"OptionalSaddleStitcher$StackerStaplerQZ$TrimmerH6", "TrimmingMethod", L"TrimSize", false},
    {"StackerStaplerQZ$StackerStaplerZ3", "Folding", L"None", false},  // not an X7Q3 configuration
};

TEST_F(DataModelX7Q3Test, FinishingKeywordsAgainstTwoConfigurations)
{
    ExpectFinishingKeywordCases(store, kX7Q3DefaultFinisher, kX7Q3FinishingCases);
}

TEST_F(DataModelX7Q3Test, PrintDeliveryStoresTheJdfName)
{
    // The key keeps the location name as written, while the output device record gets a bin name
    // without the model part: FolderW8_Tray is stored as Folder_Tray. A module name without a
    // tray, such as FolderW8, is refused. The null bins belong to refused rows and are not read.
    const struct
    {
        const wchar_t* location;
        bool known;
        const wchar_t* bin;
    } kRows[] = {
        {L"FolderW8_Tray", true, L"Folder_Tray"},
        {L"StackerStaplerZ3_UpperTray", true, L"StackerStapler_UpperTray"},
        {L"ExternalFinisher_Tray", true, L"ExternalFinisher"},
        {L"Finisher_BasicBin", false, nullptr},  // another family's tray
        {L"FolderW8", false, nullptr},
    };
    // These two carry the expected state from row to row, starting with the values before the
    // first write. After the refused Finisher_BasicBin they still hold ExternalFinisher_Tray and
    // ExternalFinisher.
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

// Both optional punch units report "Puncher": the stacker-stapler and kit
// reported with it say which unit it is.
TEST_F(DataModelX7Q3Test, CurrentPrinterConfigurationFromDeviceCodes)
{
    // The finisher column is the translated list in sorted order, whatever the order of the codes.
    // Puncher becomes OptionalPuncherL4 beside StackerStaplerZ3 and PuncherExt2H, but
    // OptionalPuncher beside StackerStaplerQZ and PuncherMJ5. The unknown code NoSuchModule is
    // dropped and the rest still counts.
    const struct
    {
        const wchar_t* codes;
        const char* finisher;
        bool isConfiguration;
    } kRows[] = {
        {L"StackerStaplerZ3$Puncher$PuncherExt2H", "OptionalPuncherExt2H$OptionalPuncherL4$StackerStaplerZ3", true},
        {L"PuncherExtS4H$SaddleStitcherZ3$Puncher$StackerStaplerZ3",
         "OptionalPuncherExtS4H$OptionalPuncherL4$OptionalSaddleStitcherZ3$StackerStaplerZ3", true},
        {L"StackerStaplerQZ$Puncher$PuncherMJ5", "OptionalPuncher$OptionalPuncherMJ5$StackerStaplerQZ", true},
        {L"Puncher$PuncherMG5$SaddleStitcher$StackerStaplerQZ$TrimmerH6$PuncherN3",
         "OptionalPuncher$OptionalPuncherMG5$OptionalSaddleStitcher$PuncherN3$StackerStaplerQZ$TrimmerH6", true},
        // Without a kit nothing tells the units apart: the family's answer
        // holds, and makes no configuration, so the one before stays.
        {L"StackerStaplerZ3$Puncher", "OptionalPuncher$StackerStaplerZ3", false},
        // A kit of the other unit completes no option of the reported stacker-stapler.
        {L"StackerStaplerZ3$Puncher$PuncherMJ5", "OptionalPuncher$OptionalPuncherMJ5$StackerStaplerZ3", false},
        {L"CopyTray$NoSuchModule", "CopyTray", true},
    };
    ISystemCapabilities* caps = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.codes));
        // Taken ahead of the write, because a row that makes no configuration must leave this
        // value in place.
        const std::string before = Finisher();
        // Empty, and its read fails, until a configuration was taken.
        DataModelValues read;
        store->TryGetDataItems({"CurrentPrinterConfiguration"}, read);
        // If the read failed, the index operator adds an empty entry, so codesBefore is then an
        // empty text.
        const std::wstring codesBefore = read["CurrentPrinterConfiguration"];
        // The write reports success even for the rows that change nothing, so the checks below
        // have to tell the two outcomes apart.
        EXPECT_TRUE(store->TrySetDataItems({{"CurrentPrinterConfiguration", row.codes}}));
        EXPECT_EQ(Finisher(), row.isConfiguration ? row.finisher : before);
        const std::string configuration = std::string(row.finisher) + "$X7Q3";
        // The capabilities are asked directly, with the engine appended: a list that is no
        // configuration has no output locations. This confirms the flag in the table independently
        // of the store.
        EXPECT_EQ(!caps->GetOutputLocations(configuration).empty(), row.isConfiguration);
        // The key must be readable from the first row on, so the table has to begin with a row
        // that is a configuration.
        ASSERT_TRUE(store->TryGetDataItems({"CurrentPrinterConfiguration"}, read));
        // The codes come back exactly as written, including NoSuchModule, although the finisher
        // text no longer contains it.
        EXPECT_EQ(read["CurrentPrinterConfiguration"], row.isConfiguration ? row.codes : codesBefore);
    }
    // The module table's own answer is unchanged.
    EXPECT_EQ(caps->GetModuleIdentifier("Puncher"), "OptionalPuncher");
}

TEST_F(DataModelX7Q3Test, ConfigurationModulesOfTheDefaultConfiguration)
{
    DynamicItemList rows;
    ASSERT_TRUE(store->TryGetDynamicItems("ConfigurationModules", rows));
    std::vector<std::wstring> titles;
    for (const auto& row : rows)
        titles.push_back(row.first);
    // The order is checked too, and the lookups by index below depend on it: rows[7] is
    // StackerStaplerZ3 and rows[8] is TrimmerQ7.
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"CopyTray", L"ExternalFinisher", L"FolderW8", L"PerfectBinderH6",
                                                 L"PuncherN3", L"StackerHCS3_1", L"StackerStaplerQZ",
                                                 L"StackerStaplerZ3", L"TrimmerQ7", L"TrimmerH6"}));
    // The current key follows from the default configuration: Disable for an absent module, Enable
    // for a present one without options, and the joined option names for StackerStaplerQZ, which
    // has three of them fitted.
    const struct
    {
        const wchar_t* module;
        const wchar_t* current;
    } kCurrent[] = {
        {L"CopyTray", L"Disable"},
        {L"ExternalFinisher", L"Disable"},
        {L"FolderW8", L"Enable"},
        {L"StackerStaplerQZ", L"OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher"},
        {L"StackerStaplerZ3", L"Disable"},
        {L"TrimmerQ7", L"Enable"},
    };
    for (const auto& c : kCurrent)
    {
        for (const auto& row : rows)
        {
            // A module missing from rows would skip the comparison silently; the title list above
            // is what catches that.
            if (row.first != c.module)
                continue;
            EXPECT_EQ(row.second.m_propertyBag.at("CURRENT_KEY"), c.current) << stringFromWString(c.module);
        }
    }
    // "StackerStaplerZ3" offers "Disable", "Enable" and its nine options in order.
    const auto& z3 = rows[7].second.m_propertyBag;
    EXPECT_EQ(z3.at("0_ID"), L"Disable");
    EXPECT_EQ(z3.at("1_ID"), L"Enable");
    EXPECT_EQ(z3.at("2_ID"), L"OptionalPuncherExt23H$OptionalPuncherL4");
    EXPECT_EQ(z3.at("6_ID"), L"OptionalSaddleStitcherZ3");
    EXPECT_EQ(z3.at("10_ID"), L"OptionalPuncherExtS4H$OptionalPuncherL4$OptionalSaddleStitcherZ3");
    // Two fixed entries and nine options take the indexes 0 to 10, so 11 must be absent.
    EXPECT_EQ(z3.count("11_ID"), 0u);
    // TrimmerQ7 has no options, so its list ends after the two fixed entries.
    EXPECT_EQ(rows[8].second.m_propertyBag.count("2_ID"), 0u);
}
}  // namespace
