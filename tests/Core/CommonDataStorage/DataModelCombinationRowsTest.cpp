// The configuration pane's rows whose names join several modules with "$"
// (a punch unit with its kit, perhaps with the saddle stitcher), in every
// family: on a configuration that holds one, its row must read as chosen,
// and committing the rows as shown must keep it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ISystemCapabilities.h"
#include "PrinterConfigurationServices.h"
#include "PrinterDriverSpecs.h"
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
};

// clang-format off
const Family kFamilies[] = {
    {"Dovrin", CDataTypePrinterModel::PRINTERTYPE_TARNLINE, "Dovrin", "", 0,
     "Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler", "HCS2_1", L"2",
     "Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW$StackerStapler"},
    {"MirelOrange", CDataTypePrinterModel::PRINTERTYPE_NONE, "MirelOrange", "StackerStaplerQR", 8,
     "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$StackerL4_2$"
     "StackerStaplerQR$TrimmerH6$TrimmerQ7", "StackerL4_1", L"1",
     "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$"
     "StackerStaplerQR$TrimmerH6$TrimmerQ7"},
    {"Quarn", CDataTypePrinterModel::PRINTERTYPE_ZEMRA, "Quarn", "", 8,
     "QMOptionalPuncher$QMOptionalPuncherNV7$QMOptionalSaddleStitcherL4$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM",
     "StackerHCS3_1", L"1",
     "QMOptionalPuncher$QMOptionalPuncherNV7$QMOptionalSaddleStitcherL4$StackerHCS3_1$StackerStaplerQM"},
    {"X7Q3", CDataTypePrinterModel::PRINTERTYPE_NONE, "X7Q3", "", 14,
     "OptionalPuncher$OptionalPuncherMF5$OptionalSaddleStitcher$PuncherN3$StackerHCS3_1$StackerStaplerQZ",
     "PuncherN3", L"Disable",
     "OptionalPuncher$OptionalPuncherMF5$OptionalSaddleStitcher$StackerHCS3_1$StackerStaplerQZ"},
    {"MirelBlue", CDataTypePrinterModel::PRINTERTYPE_NONE, "MirelBlue", "", 12,
     "BookletFinisherQ7$FolderY9$OptionalPuncher$OptionalPuncherNH7$PuncherL4", "PuncherL4", L"Disable",
     "BookletFinisherQ7$FolderY9$OptionalPuncher$OptionalPuncherNH7"},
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

INSTANTIATE_TEST_SUITE_P(EveryFamily, CombinationRowsTest, ::testing::ValuesIn(Stores()), ModelFamilyName);
}  // namespace
