// The configuration pane's rows whose names join several modules with "$"
// (a punch unit with its kit, perhaps with the saddle stitcher), in every
// family: on a configuration that holds one, its row must read as chosen,
// and committing the rows as shown must keep it.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DovrinConfigurations.h"
#include "FamilyConfigurationIdentifiers.h"
#include "ISystemCapabilities.h"
#include "MirelBlueConfigurations.h"
#include "MirelOrangeConfigurations.h"
#include "PrinterConfigurationServices.h"
#include "PrinterDriverSpecs.h"
#include "QuarnConfigurations.h"
#include "StringServices.h"
#include "X7Q3Configurations.h"
#include "FamilyModelFixture.h"

namespace
{
struct Family
{
    const char* folder;
    CDataTypePrinterModel::EPrinterType ePrinterType;
    const char* engine;
    // Modules a configuration needs beside a combination row of its own.
    const char* combinationNeeds;
    // How many combinations the family offers, as rows and as choices of a row.
    std::size_t combinations;
    // A configuration with a combination, one unrelated choice changed on
    // the pane, and the configuration that change must give.
    const char* finisher;
    const char* changedRow;
    const wchar_t* changedTo;
    const char* finisherAfter;
    // Every configuration of the family.
    std::vector<std::string> (*configurations)();
    // How many (configuration, row) pairs have a row that is on and whose
    // modules other rows that are on install as well.
    std::size_t overlaps;
};

// clang-format off
const Family kFamilies[] = {
    {"Dovrin", CDataTypePrinterModel::PRINTERTYPE_TARNLINE, "Dovrin", "", 0,
     "Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler", "HCS2_1", L"2",
     "Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW$StackerStapler",
     [] { return FamilyConfigurationIdentifiers(DovrinConfigurations); }, 0},
    {"MirelOrange", CDataTypePrinterModel::PRINTERTYPE_NONE, "MirelOrange", "StackerStaplerQR", 8,
     "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$StackerL4_2$"
     "StackerStaplerQR$TrimmerH6$TrimmerQ7", "StackerL4_1", L"1",
     "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$"
     "StackerStaplerQR$TrimmerH6$TrimmerQ7",
     [] { return FamilyConfigurationIdentifiers(MirelOrangeConfigurations); }, 864},
    {"Quarn", CDataTypePrinterModel::PRINTERTYPE_ZEMRA, "Quarn", "", 8,
     "QMOptionalPuncher$QMOptionalPuncherNV7$QMOptionalSaddleStitcherL4$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM",
     "StackerHCS3_1", L"1",
     "QMOptionalPuncher$QMOptionalPuncherNV7$QMOptionalSaddleStitcherL4$StackerHCS3_1$StackerStaplerQM",
     [] { return FamilyConfigurationIdentifiers(QuarnConfigurations); }, 0},
    {"X7Q3", CDataTypePrinterModel::PRINTERTYPE_NONE, "X7Q3", "", 14,
     "OptionalPuncher$OptionalPuncherMF5$OptionalSaddleStitcher$PuncherN3$StackerHCS3_1$StackerStaplerQZ",
     "PuncherN3", L"Disable",
     "OptionalPuncher$OptionalPuncherMF5$OptionalSaddleStitcher$StackerHCS3_1$StackerStaplerQZ",
     [] { return FamilyConfigurationIdentifiers(X7Q3Configurations); }, 0},
    {"MirelBlue", CDataTypePrinterModel::PRINTERTYPE_NONE, "MirelBlue", "", 12,
     "BookletFinisherQ7$FolderY9$OptionalPuncher$OptionalPuncherNH7$PuncherL4", "PuncherL4", L"Disable",
     "BookletFinisherQ7$FolderY9$OptionalPuncher$OptionalPuncherNH7",
     [] { return FamilyConfigurationIdentifiers(MirelBlueConfigurations); }, 0},
};
// clang-format on

// The stores of the families of the table, for the family fixture.
std::vector<ModelFamily> Stores()
{
    std::vector<ModelFamily> stores;
    for (const Family& family : kFamilies)
        stores.push_back({family.folder, family.ePrinterType});
    return stores;
}

class CombinationRowsTest : public FamilyModelTest
{
protected:
    void SetUp() override
    {
        FamilyModelTest::SetUp();
        for (const Family& family : kFamilies)
            if (std::string(family.folder) == GetParam().folder)
                m_family = &family;
        ASSERT_NE(m_family, nullptr);
        caps = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
        ASSERT_NE(caps, nullptr);
        // The pane's write-back takes only configurations with a catalog.
        caps->InitConfigLUT();
    }

    // Makes the finisher part current, after checking that the engine and it
    // are a configuration of the family.
    void UseFinisher(const std::string& finisher)
    {
        std::string complete = m_family->engine;
        PrinterConfigurationServices::AppendToConfigurationIdentifier(complete, finisher);
        ASSERT_TRUE(caps->IsKnownConfiguration(complete)) << complete;
        CDataTypeCurrentPrinterConfiguration record;
        store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
        SetFixedText(record.m_szFinisherConfiguration,
                     PrinterConfigurationServices::NormalizeConfigurationIdentifier(finisher).c_str());
        ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_CURRENT_PRINTER_CONFIGURATION, record));
    }

    // Each row of the pane with the value it shows.
    std::map<std::string, std::wstring> Shown()
    {
        DynamicItemList rows;
        EXPECT_TRUE(store->TryGetDynamicItems("ConfigurationModules", rows));
        std::map<std::string, std::wstring> shown;
        for (const auto& row : rows)
            shown[stringFromWString(row.first)] = row.second.m_propertyBag.at("CURRENT_KEY");
        return shown;
    }

    std::string Finisher()
    {
        CDataTypeCurrentPrinterConfiguration record;
        store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
        return GetFixedText(record.m_szFinisherConfiguration);
    }

    const Family* m_family = nullptr;
    ISystemCapabilities* caps = nullptr;
};

TEST_P(CombinationRowsTest, AnInstalledCombinationReadsAsChosen)
{
    const Family& family = *m_family;
    const auto joined = [](const std::string& name) { return name.find('$') != std::string::npos; };
    std::size_t combinations = 0;
    for (const CModuleSpecification& row : caps->GetOutputFinisherModules())
    {
        // A combination row is switched on; a combination choice is chosen
        // on its row, which must be installed for it.
        std::vector<std::pair<std::string, std::string>> cases;
        if (joined(row.m_strModuleName))
        {
            EXPECT_EQ(row.m_iModuleKind, CModuleSpecification::MODULEKIND_SINGLE) << row.m_strModuleName;
            cases.push_back({std::string(family.combinationNeeds) + "$" + row.m_strModuleName, "Enable"});
        }
        for (const CModuleSpecification& choice : row.m_vOptions)
        {
            if (joined(choice.m_strModuleName))
                cases.push_back({row.m_strModuleName + "$" + choice.m_strModuleName, choice.m_strModuleName});
        }
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.first);
            ++combinations;
            UseFinisher(c.first);
            EXPECT_EQ(Shown()[row.m_strModuleName], stringToWString(c.second));
        }
    }
    EXPECT_EQ(combinations, family.combinations);
}

TEST_P(CombinationRowsTest, CommittingTheRowsAsShownKeepsTheCombination)
{
    const Family& family = *m_family;
    UseFinisher(family.finisher);
    std::map<std::string, std::wstring> shown = Shown();
    ASSERT_EQ(shown.count(family.changedRow), 1u);
    shown[family.changedRow] = family.changedTo;
    // The pane commits every row, each as it shows it.
    std::list<DataModelDynamicItem> rows(1);
    for (const auto& row : shown)
        rows.front().m_propertyBag[row.first] = row.second;
    EXPECT_TRUE(store->TrySetDynamicItems("ConfigurationModules", rows));
    EXPECT_EQ(Finisher(), family.finisherAfter);
    // Shown anew, every row reads as committed.
    EXPECT_EQ(Shown(), shown);
}

// The modules a row adds with a value, as the pane's write-back reads it.
std::vector<std::string> ModulesOf(const CModuleSpecification& row, const std::string& value)
{
    std::vector<std::string> modules;
    const std::string separator = PrinterConfigurationServices::SeparatorSymbol;
    if (value == "Disable")
        return modules;
    if (row.m_iModuleKind == CModuleSpecification::MODULEKIND_INSTANCES)
    {
        // The rows read "1", "2", ...: the first that many instances.
        const std::size_t count = std::stoul(value);
        for (std::size_t i = 0; i < count && i < row.m_vInstances.size(); ++i)
            modules.push_back(row.m_vInstances[i].m_strModuleName);
        return modules;
    }
    StringServices<std::string>::SplitString(row.m_strModuleName, separator, modules, false);
    if (row.m_iModuleKind == CModuleSpecification::MODULEKIND_OPTIONS && value != "Enable")
        StringServices<std::string>::SplitString(value, separator, modules, false);
    return modules;
}

// Rows overlap (a punch unit with its kit, the same with the saddle
// stitcher, a punch choice of two finishers): a row reads on when all its
// modules are installed, whichever rows add them. So a row switched off
// while the rows still on add all its modules is refused and the
// configuration stays; any other row switched off alone gives the
// configuration the remaining rows make when the family knows it, and the
// rows then read as committed.
TEST_P(CombinationRowsTest, EveryRowSwitchedOffAloneIsOffOrRefused)
{
    const Family& family = *m_family;
    std::map<std::string, CModuleSpecification> specs;
    for (const CModuleSpecification& row : caps->GetOutputFinisherModules())
        specs.emplace(row.m_strModuleName, row);
    std::size_t overlaps = 0;
    std::vector<std::string> faults;
    for (const std::string& identifier : family.configurations())
    {
        std::string finisher = identifier;
        PrinterConfigurationServices::RemoveFromConfigurationIdentifier(finisher, family.engine);
        UseFinisher(finisher);
        const std::map<std::string, std::wstring> shown = Shown();
        for (const auto& off : shown)
        {
            if (off.second == L"Disable")
                continue;
            std::set<std::string> others;
            for (const auto& row : shown)
                if (row.first != off.first)
                    for (const std::string& module : ModulesOf(specs.at(row.first), stringFromWString(row.second)))
                        others.insert(module);
            const std::vector<std::string> own = ModulesOf(specs.at(off.first), stringFromWString(off.second));
            const bool covered =
                std::all_of(own.begin(), own.end(), [&](const std::string& m) { return others.count(m) > 0; });
            std::string remaining;
            for (const std::string& module : others)
                PrinterConfigurationServices::AppendToConfigurationIdentifier(remaining, module);
            std::string complete = family.engine;
            PrinterConfigurationServices::AppendToConfigurationIdentifier(complete, remaining);
            const bool want = !covered && !remaining.empty() && caps->IsKnownConfiguration(complete);
            overlaps += covered ? 1 : 0;

            std::map<std::string, std::wstring> committed = shown;
            committed[off.first] = L"Disable";
            std::list<DataModelDynamicItem> rows(1);
            for (const auto& row : committed)
                rows.front().m_propertyBag[row.first] = row.second;
            const bool taken = store->TrySetDynamicItems("ConfigurationModules", rows);
            const std::string after = Finisher();
            const std::string where = identifier + " without " + off.first;
            if (taken != want)
                faults.push_back(where + (want ? ": refused" : ": taken"));
            if (want && (Shown() != committed ||
                         after != PrinterConfigurationServices::NormalizeConfigurationIdentifier(remaining)))
                faults.push_back(where + ": not taken as shown, got " + after);
            if (!want && after != PrinterConfigurationServices::NormalizeConfigurationIdentifier(finisher))
                faults.push_back(where + ": not refused, got " + after);
            if (faults.size() >= 10)
                break;
            if (want)
                UseFinisher(finisher);
        }
        if (faults.size() >= 10)
            break;
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_EQ(overlaps, family.overlaps);
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, CombinationRowsTest, ::testing::ValuesIn(Stores()), ModelFamilyName);
}  // namespace
