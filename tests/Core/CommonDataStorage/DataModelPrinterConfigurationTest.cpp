/*
 * Tests how printer modules become the values offered to the user, how the current configuration
 * picks one of them, and how chosen values turn back into a stored finisher configuration. A
 * configuration id is a list of module names joined by "$" and sorted, put together from the
 * engine, finisher and paper input fields of one record. Two helpers build modules with instances
 * or options. The store tests fill the record first and then question the proxy; the last one
 * writes module rows and looks at the finisher field that results.
 */
#include <gtest/gtest.h>

#include "DataModelTestSupport.h"

namespace
{
typedef TLQ550_CDataTypeProxyPrinterConfiguration ConfigurationProxy;

// Builds a stacker group in which the module itself is the first instance. The entry equal to name
// is skipped so that it is not counted twice: three names starting with HCS2_1 add two instances
// and offer the counts 1 to 3.
CModuleSpecification Instances(const std::string& name, std::initializer_list<const char*> instances)
{
    CModuleSpecification module("STACKER", 5, name, "", false);
    for (const char* instance : instances)
    {
        if (std::string(instance) == name)
            continue;
        module.AddInstance(CModuleSpecification("STACKER", 5, instance, "", false));
    }
    return module;
}

// With requiresOption the module cannot be merely switched on: Holmire offers Disable and its
// kits, while Folder, which does not need one, also offers Enable.
CModuleSpecification Options(const std::string& name, bool requiresOption, std::initializer_list<const char*> options)
{
    CModuleSpecification module("PUNCHER", 7, name, "", requiresOption);
    for (const char* option : options)
        module.m_vOptions.emplace_back("PUNCHKIT", 0, option, "", false);
    // Filling the option vector directly does not touch the kind, so it has to be set by hand.
    module.m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    return module;
}

TEST(PrinterConfigurationModuleValues, OfferedValuesByKind)
{
    CModuleSpecification unknownKind("X", 1, "Odd", "", false);
    unknownKind.m_iModuleKind = 7;
    struct Case
    {
        CModuleSpecification module;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {CModuleSpecification("FINISHER", 3, "Finisher", "", false), {"Disable", "Enable"}},
        {Instances("HCS2_1", {"HCS2_1", "HCS2_2", "HCS2_3"}), {"Disable", "1", "2", "3"}},
        {Options("Holmire", true, {"Kit_ROW", "Kit_US"}), {"Disable", "Kit_ROW", "Kit_US"}},
        {Options("Folder", false, {"Folder_Kit"}), {"Disable", "Enable", "Folder_Kit"}},
        {unknownKind, {"Disable"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigurationProxy::GetModuleValues(c.module), c.want) << c.module.m_strModuleName;
}

using PrinterConfigurationTest = ModelFixture;

TEST_F(PrinterConfigurationTest, SelectedValueFollowsTheConfiguration)
{
    SetConfiguration("Engine", "Holmire$Kit_ROW$Kit_ROW2$HCS2_1$HCS2_3");
    const std::string configuration = ConfigurationProxy::GetCurrentPrinterConfigurationId();
    // The names were stored with Holmire first and come back sorted.
    EXPECT_EQ(configuration, "Engine$HCS2_1$HCS2_3$Holmire$Kit_ROW$Kit_ROW2");
    struct Case
    {
        CModuleSpecification module;
        const char* want;
    };
    // HCS2_1 gives 3 although HCS2_2 is not installed, so the highest installed instance counts
    // and not how many there are. Holmire with just Kit_US to choose from gives Enable, because
    // the module is present but none of its options is. Where several options match, the longer
    // text is selected in both rows, whether it is listed first or last.
    const Case cases[] = {
        {CModuleSpecification("FINISHER", 3, "Finisher", "", false), "Disable"},
        {CModuleSpecification("PUNCHER", 3, "Holmire", "", false), "Enable"},
        {Instances("HCS2_1", {"HCS2_1", "HCS2_2", "HCS2_3"}), "3"},
        {Options("Holmire", true, {"Kit_US"}), "Enable"},
        {Options("Holmire", true, {"Kit_ROW$Kit_ROW2", "Kit_ROW", "Kit_US"}), "Kit_ROW$Kit_ROW2"},
        {Options("Holmire", true, {"Kit_ROW", "Kit_ROW2"}), "Kit_ROW2"},
        // A single entry that joins modules is on when all of them are installed.
        {CModuleSpecification("", 0, "Holmire$Kit_ROW", "", false), "Enable"},
        {CModuleSpecification("", 0, "HCS2_3$Holmire$Kit_ROW2", "", false), "Enable"},
        {CModuleSpecification("", 0, "Holmire$Kit_US", "", false), "Disable"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigurationProxy::GetSelectedModuleValue(c.module, configuration), c.want)
            << c.module.m_strModuleName << " " << c.want;
}

TEST_F(PrinterConfigurationTest, PiecesAndStackers)
{
    CDataTypeCurrentPrinterConfiguration record;
    store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
    // The blanks around the name must not reach the id.
    SetFixedText(record.m_szEngineConfiguration, " Engine ");
    SetFixedText(record.m_szPaperInputConfiguration, "Input");
    SetFixedText(record.m_szFinisherConfiguration, "HCS2_2$Finisher$HCS2_1");
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_CURRENT_PRINTER_CONFIGURATION, record));
    EXPECT_EQ(ConfigurationProxy::GetCurrentEngineConfigurationId(), "Engine");
    EXPECT_EQ(ConfigurationProxy::GetCurrentFinisherConfigurationId(), "Finisher$HCS2_1$HCS2_2");
    EXPECT_EQ(ConfigurationProxy::GetCurrentPrinterConfigurationId(), "Engine$Finisher$HCS2_1$HCS2_2$Input");
    // HCS2_1 and HCS2_2 count; Finisher in the same field does not.
    EXPECT_EQ(ConfigurationProxy::GetNumberOfStackers(), 2);
    // The two names come from different fields, finisher and paper input, so the check has to look
    // at the whole configuration.
    EXPECT_TRUE(ConfigurationProxy::PrinterConfigurationContainsAllModules("HCS2_1$Input"));
    EXPECT_FALSE(ConfigurationProxy::PrinterConfigurationContainsAllModules("HCS2_3"));
}

TEST_F(PrinterConfigurationTest, ModuleRowsWrittenBackSelectTheFinisherConfiguration)
{
    capabilities.modules = {CModuleSpecification("FINISHER", 3, "Finisher", "", false),
                            Instances("HCS2_1", {"HCS2_1", "HCS2_2", "HCS2_3"}),
                            Options("Holmire", true, {"Kit_ROW$Kit_Extra", "Kit_US"})};
    // A write succeeds when the engine plus the selected modules, sorted, give one of these ids.
    // Engine alone is missing from the list, which is why switching everything off is refused.
    capabilities.knownConfigurations = {"Engine$Finisher", "Engine$HCS2_1$HCS2_2", "Engine$Finisher$HCS2_1$HCS2_2",
                                        "Engine$HCS2_1$Holmire$Kit_Extra$Kit_ROW", "Engine$HCS2_1$HCS2_2$HCS2_3"};
    struct Case
    {
        const char* name;
        // One item may carry several modules, or each module may have its own item; the cases use
        // both shapes.
        std::list<DataModelDynamicItem> rows;
        bool stored;
        const char* finisher;  // afterwards
    };
    // Modules that no row names count as off: "  9 stackers" alone replaces Finisher. That text is
    // read as 9 and limited to the three instances, giving Engine$HCS2_1$HCS2_2$HCS2_3. A negative
    // count or a word selects no stacker, which leaves Engine alone and is refused.
    const Case cases[] = {
        // clang-format off
        {"EverythingDisabled",
         {{{{"Finisher", L"Disable"}, {"HCS2_1", L"Disable"}}}}, false, "Finisher"},
        {"TwoStackersWithoutFinisher",
         {{{{"Finisher", L"Disable"}}}, {{{"HCS2_1", L"2"}}}}, true, "HCS2_1$HCS2_2"},
        {"LaterRowReplacesEarlier",
         {{{{"Finisher", L"Disable"}, {"HCS2_1", L"1"}}}, {{{"Finisher", L"Enable"}, {"HCS2_1", L"2"}}}},
         true, "Finisher$HCS2_1$HCS2_2"},
        {"AlternativeSplitIntoModules",
         {{{{"HCS2_1", L"1"}, {"Holmire", L"Kit_ROW$Kit_Extra"}}}}, true, "HCS2_1$Holmire$Kit_Extra$Kit_ROW"},
        {"UnknownConfiguration", {{{{"HCS2_1", L"1"}, {"Holmire", L"Kit_US"}}}}, false, "Finisher"},
        {"CountBeyondTheInstances", {{{{"HCS2_1", L"  9 stackers"}}}}, true, "HCS2_1$HCS2_2$HCS2_3"},
        {"CountTooLargeToRead", {{{{"HCS2_1", L"+99999999999999999999"}}}}, true, "HCS2_1$HCS2_2$HCS2_3"},
        {"CountThatIsNoNumber", {{{{"HCS2_1", L"many"}}}}, false, "Finisher"},
        {"NegativeCount", {{{{"HCS2_1", L"-99999999999999999999"}}}}, false, "Finisher"},
        {"UnknownModuleName", {{{{"Mystery", L"Enable"}}}}, false, "Finisher"},
        // clang-format on
    };
    for (const Case& c : cases)
    {
        // Starts each case from the same state, so a refused write has to leave exactly Finisher
        // behind.
        SetConfiguration("Engine", "Finisher");
        EXPECT_EQ(store->TrySetDynamicItems("ConfigurationModules", c.rows), c.stored) << c.name;
        EXPECT_EQ(ConfigurationProxy::GetCurrentFinisherConfigurationId(), c.finisher) << c.name;
    }
    DropCapabilities();
    // Engine$Finisher was a known configuration above; without capabilities the same choice is
    // refused.
    EXPECT_FALSE(store->TrySetDynamicItems("ConfigurationModules", {{{{"Finisher", L"Enable"}}}}));
}
}  // namespace
