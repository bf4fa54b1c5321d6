// The settings adapter: the declared attributes, what the catalogs read,
// weights, the options offered to the search and the choice of a value.
#include <functional>
#include <string>

#include "ConstraintTestSupport.h"
#include "FcatTestSupport.h"

namespace
{
using namespace vek::iface::fcat;

// Every test starts with an opened handler, settings loaded from the store, and a detector that
// declares more attributes and symbols than the adapter knows. That surplus is what the tests
// about undeclared names rely on.
class SettingsAdapterTest : public ConstraintStoreTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because Open and Load work on the store that it provides.
        ConstraintStoreTest::SetUp();
        Open({});
        detector = fcattest::FromSource(R"(
symbolic output_location HCS2_1_Tray CatchTray_Tray Finisher_BasicBin Mixed_Mixed Dovrin_ErrorBin
symbolic staple NONE ONE TWO MIXED
symbolic drv_booklet FALSE TRUE
symbolic drv_booklet_turnedge LEFT TOP RIGHT BOTTOM
symbolic drv_enable_snmp TRUE FALSE
symbolic info_orientation PORTRAIT LANDSCAPE MIXED
symbolic drv_enable_HCS1 DISABLED ENABLED
symbolic input_location Tray1 Tray2
numeric media_width 1 20000
numeric media_height 1 20000
numeric drv_copy_count 1 9999
rule 1 X : staple MIXED ; drv_booklet TRUE ; drv_booklet_turnedge TOP ; drv_enable_snmp FALSE ; info_orientation MIXED ; input_location Tray1 ; drv_enable_HCS1 ENABLED ; output_location Mixed_Mixed ; media_width 5 ; media_height 5 ; drv_copy_count 5
)");
        // A fatal failure here leaves SetUp before Load, and GoogleTest then skips the test body,
        // so no test dereferences a null detector.
        ASSERT_TRUE(detector);
        Load();
    }

    TLQ550_CSettings& Settings() { return Handler().GetSettings(); }
    // Seed changes the store only; this call carries the change into the settings. Reset comes
    // first so that values a previous case put into the containers do not survive the reload.
    void Load()
    {
        Settings().Reset();
        Settings().LoadAttributesFromDataStorage(RESOLVERRUNREASON_FIRST_PASS, store, DT_ALL);
    }
    std::shared_ptr<TLQ550_ISymbolicAttribute> Symbolic(const std::string& name)
    {
        // The result of the lookup is dereferenced at once, so the name must be one that the
        // detector text in SetUp declares with this kind.
        return detector->getNamedAttribute(name)->toSymbolicAtrribute();
    }
    std::shared_ptr<TLQ550_INumericAttribute> Numeric(const std::string& name)
    {
        return detector->getNamedAttribute(name)->toNumericAtrribute();
    }
    // Starts from an empty set, so the predicate holds exactly the listed symbols, including ones
    // the adapter does not declare.
    std::shared_ptr<TLQ550_ISymbolicPredicate> Values(const std::string& name, std::vector<std::string> symbols)
    {
        auto predicate = Symbolic(name)->fromSet(false);
        for (const auto& symbol : symbols)
            predicate->addSymbol(symbol);
        return predicate;
    }
    // Both ends of a range belong to it, so {2100, 2100} admits exactly one value.
    std::shared_ptr<TLQ550_INumericPredicate> Ranges(const std::string& name, std::vector<std::pair<int, int>> ranges)
    {
        auto predicate = Numeric(name)->fromRange(false);
        for (const auto& range : ranges)
            predicate->addRange(range.first, range.second);
        return predicate;
    }
    std::string Options(const std::string& name)
    {
        // Describe prints the symbols in byte order and not in the order of declaration, which is
        // what the expected strings below follow.
        return fcattest::Describe(Settings().GetResolveOptionsPredicate(Symbolic(name)));
    }
    std::string Symbol(const std::string& name)
    {
        const std::string* value = nullptr;
        Settings().getSymbolicValue(name, value);
        return value != nullptr ? *value : "<none>";
    }

    std::shared_ptr<TLQ550_IDetector> detector;
};

TEST_F(SettingsAdapterTest, EightySevenAttributesThirtyThreeSavedFirst)
{
    const auto& containers = Settings().GetContainers();
    EXPECT_EQ(containers.size(), 87u);
    size_t last = 0;
    // The containers not counted here are the 87 - 54 = 33 that are saved first. Adding an
    // attribute changes the total and one of the two groups.
    for (const auto& entry : containers)
        last += entry.second->IsSaveLast() ? 1 : 0;
    EXPECT_EQ(last, 54u);
    struct Row
    {
        const char* name;
        int weight;
        bool saveLast;
        bool symbolic;
    };
    // The sample covers symbolic and numeric attributes in both groups. Weights are not unique:
    // has_tabs and drv_duplex_tabs_allowed share 1000 but are saved in different groups.
    const Row kRows[] = {
        {"drv_auto_detect", 1, false, true},      {"drv_copy_count", 4, false, false},
        {"drv_pageprogram", 15, true, true},      {"trim_amount_width", 16, true, false},
        {"output_location", 64, true, true},      {"staple", 4096, false, true},
        {"media_height", 1048576, true, false},   {"info_orientation", 2097152, true, true},
        {"drv_enable_HCS1", 4194304, true, true}, {"drv_enable_snmp", 3, true, true},
        {"has_tabs", 1000, true, true},           {"drv_duplex_tabs_allowed", 1000, false, true},
    };
    for (const Row& row : kRows)
    {
        CAttributeContainerBase* container = Settings().FindContainer(row.name);
        // Must stop the test, since the lines below dereference the container.
        ASSERT_NE(container, nullptr) << row.name;
        EXPECT_EQ(container->AttributeWeight(), row.weight) << row.name;
        EXPECT_EQ(container->IsSaveLast(), row.saveLast) << row.name;
        EXPECT_EQ(container->IsSymbolicAttribute(), row.symbolic) << row.name;
    }
}

TEST_F(SettingsAdapterTest, AttributesTheDeclarationsLackAreUnknown)
{
    const std::string* value = nullptr;
    int number = 0;
    // input_location is known to the detector but has no container in the adapter; the fixture's
    // detector text does not declare the other two at all.
    for (const char* name : {"input_location", "media_weight", "number_of_sheets"})
    {
        EXPECT_EQ(Settings().getSymbolicValue(name, value), 0) << name;
        EXPECT_EQ(Settings().getNumericValue(name, number), 0) << name;
        EXPECT_EQ(Settings().GetAttributeWeight(name), kNoWeight) << name;
        // 2 keeps an unknown attribute out of the search, in line with the missing options and the
        // 2 from SelectResolveValue below.
        EXPECT_EQ(Settings().CanChange(name), 2) << name;
    }
    // An unknown attribute gives a null predicate. That differs from a known one with nothing to
    // offer, which gives an empty predicate.
    EXPECT_EQ(Settings().GetResolveOptionsPredicate(Symbolic("input_location")), nullptr);
    EXPECT_EQ(Settings().SelectResolveValue(Values("input_location", {"Tray2"})), 2);
}

TEST_F(SettingsAdapterTest, WhatTheCatalogsReadOfStoredValues)
{
    struct Case
    {
        const char* what;
        // Runs inside the loop, when its row is reached. What it seeds stays in the store for the
        // later rows, so the row that expects automatic output has to precede the ones that seed a
        // tray.
        std::function<void()> seed;
        const char* name;
        const char* symbol;
        // 1 means that a value is set and 2 that the value is automatic; 0, for an unknown
        // attribute, does not occur in this table.
        int answer;
    };
    const Case kCases[] = {
        {"automatic output", [] {}, "output_location", "Mixed_Mixed", 2},
        {"a declared tray",
         [this] {
             CDataTypeOutputDevice device;
             SetFixedText(device.m_szOutputIdentifier, "HCS2_1_Tray");
             Seed(DT_OUTPUT_DEVICE, device);
         },
         "output_location", "HCS2_1_Tray", 1},
        {"an undeclared tray has no symbol",
         [this] {
             // The store accepts the tray although the adapter declares no symbol for it. The read
             // still answers 1, with a pointer to an empty string and not a null one.
             CDataTypeOutputDevice device;
             SetFixedText(device.m_szOutputIdentifier, "CatchTray_Tray");
             Seed(DT_OUTPUT_DEVICE, device);
         },
         "output_location", "", 1},
        {"two staples",
         [this] {
             CDataTypeStaple staple;
             staple.m_eStapleKind = 3;
             Seed(DT_STAPLE, staple);
         },
         "staple", "TWO", 1},
        {"booklet layout",
         [this] {
             CDataTypePagesPerSheet layout;
             layout.m_ePagesPerSheet = 7;
             Seed(DT_PAGES_PER_SHEET, layout);
         },
         "drv_pagespersheet", "VEKBOOKLET", 1},
        {"a module of the configuration", [] {}, "drv_enable_HCS1", "ENABLED", 1},
        {"a module it lacks", [] {}, "drv_enable_TrimmerQ7", "DISABLED", 1},
        {"a document property: TRUE is 0", [] {}, "equal_set_size_after_folding", "TRUE", 1},
        {"numeric containers read FALSE", [] {}, "media_width", "FALSE", 1},
        {"automatic sheet order", [] {}, "sheet_order", "NORMAL", 2},
    };
    for (const Case& c : kCases)
    {
        c.seed();
        Load();
        // Null again for each row, so a pointer left by the previous row cannot satisfy the check
        // below.
        const std::string* value = nullptr;
        EXPECT_EQ(Settings().getSymbolicValue(c.name, value), c.answer) << c.what;
        ASSERT_NE(value, nullptr) << c.what;
        EXPECT_EQ(*value, c.symbol) << c.what;
    }
}

TEST_F(SettingsAdapterTest, OptionsNeverHoldExcludedOrUndeclaredSymbols)
{
    // The detector declares five trays. CatchTray_Tray, Mixed_Mixed and Dovrin_ErrorBin are
    // dropped, which leaves two.
    EXPECT_EQ(Options("output_location"), "output_location{Finisher_BasicBin,HCS2_1_Tray}");
    EXPECT_EQ(Options("staple"), "staple{NONE,ONE,TWO}");
    // All three declared symbols are dropped, so the search receives an empty predicate and has
    // nothing to try.
    EXPECT_EQ(Options("info_orientation"), "info_orientation{}");
    EXPECT_EQ(Options("drv_booklet"), "drv_booklet{FALSE,TRUE}");
    EXPECT_EQ(fcattest::Describe(Settings().GetResolveOptionsPredicate(Numeric("media_width"))),
              "media_width{1..20000}");
    // The remembered solution, copied: narrowing the options leaves it whole.
    CAttributeContainerBase* staple = Settings().FindContainer("staple");
    auto remembered = Values("staple", {"MIXED", "ONE", "TWO"});
    staple->SetResolverSpacePredicate(remembered);
    // Switches the starting point from the full set to the remembered predicate. NONE is therefore
    // missing below although it is a valid staple value, and MIXED is filtered out as before.
    staple->SetCurrentResolveSpace(RESOLVESPACE_PREVIOUS);
    EXPECT_EQ(Options("staple"), "staple{ONE,TWO}");
    // The container shares this predicate with the caller, so removing MIXED in place would have
    // left 2 here and damaged the remembered solution.
    EXPECT_EQ(remembered->numberOfSymbols(), 3);
}

TEST_F(SettingsAdapterTest, AnEngineModuleOffersNothing)
{
    // The stored record is read first so that only the engine text changes and its other fields
    // keep their values.
    CDataTypeCurrentPrinterConfiguration configuration =
        Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION);
    SetFixedText(configuration.m_szEngineConfiguration, "Dovrin$HCS2_1");
    Seed(DT_CURRENT_PRINTER_CONFIGURATION, configuration);
    Load();
    // Naming HCS2_1 in the engine text makes the module's attribute read-only. Its options are
    // then empty, although the detector declares both ENABLED and DISABLED.
    EXPECT_TRUE(Settings().FindContainer("drv_enable_HCS1")->IsReadOnly());
    EXPECT_EQ(Options("drv_enable_HCS1"), "drv_enable_HCS1{}");
}

TEST_F(SettingsAdapterTest, PredicateWeights)
{
    CDataTypeStaple staple;
    // Kind 2 reads as ONE, the current value that the staple rows are weighed against.
    staple.m_eStapleKind = 2;
    Seed(DT_STAPLE, staple);
    Load();
    struct Case
    {
        std::shared_ptr<TLQ550_IPredicate> predicate;
        int weight;
    };
    // A predicate that still admits the current value costs the attribute's weight alone.
    // Otherwise the cheapest admitted value is added: NONE adds 1 and TWO adds 3, so {TWO, NONE}
    // gives 4097 and {TWO} gives 4099. An automatic attribute costs 0 whatever its own weight, and
    // one without a container costs kNoWeight with nothing added.
    const Case kCases[] = {
        {Values("staple", {"ONE", "TWO"}), 4096},       // keeps its value
        {Values("staple", {"TWO", "NONE"}), 4096 + 1},  // the cheapest value
        {Values("staple", {"TWO"}), 4096 + 3},
        {Values("staple", {"MIXED"}), 4096 + kNoWeight},  // undeclared: no weight
        {Values("output_location", {"HCS2_1_Tray"}), 0},  // automatic
        {Ranges("media_width", {{1, 5}}), 1048576},
        {Values("input_location", {"Tray1"}), kNoWeight},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Settings().GetPredicateWeight(c.predicate), c.weight) << fcattest::Describe(c.predicate);
}

// The answers seen here are 0 for a changed value, 1 for an automatic attribute that was given a
// value, 2 when nothing is to be saved, and 3 when no value can be taken. The calls build on one
// another, since each starts from the value the last one left.
TEST_F(SettingsAdapterTest, ChoosingAValue)
{
    CDataTypeStaple staple;
    staple.m_eStapleKind = 2;
    Seed(DT_STAPLE, staple);
    Load();
    // Equal weights: the first name in byte order; an undeclared one never.
    EXPECT_EQ(Settings().SelectResolveValue(Values("drv_booklet_turnedge", {"TOP", "RIGHT"})), 0);
    // The detector lists TOP before RIGHT, so this result shows that declaration order does not
    // decide.
    EXPECT_EQ(Symbol("drv_booklet_turnedge"), "RIGHT");
    // The booklet is already FALSE, so the predicate is met without a change.
    EXPECT_EQ(Settings().SelectResolveValue(Values("drv_booklet", {"FALSE"})), 2);
    // The output is still automatic at this point, hence 1 and not 0. CatchTray_Tray is passed
    // over because the adapter does not declare it.
    EXPECT_EQ(Settings().SelectResolveValue(Values("output_location", {"CatchTray_Tray", "HCS2_1_Tray"})), 1);
    EXPECT_EQ(Symbol("output_location"), "HCS2_1_Tray");
    EXPECT_EQ(Settings().SelectResolveValue(Values("output_location", {"CatchTray_Tray"})), 3);
    EXPECT_EQ(Settings().SelectResolveValue(Values("staple", {"ONE", "TWO"})), 2);
    // ONE is no longer allowed, so the value has to move. NONE weighs 1 and TWO weighs 3, and the
    // lighter one wins.
    EXPECT_EQ(Settings().SelectResolveValue(Values("staple", {"NONE", "TWO"})), 0);
    EXPECT_EQ(Symbol("staple"), "NONE");
    // A numeric attribute moves to the nearest bound; the earlier wins a tie.
    Settings().FindContainer("drv_copy_count")->SetResolverValue(500);
    // From 500 the bounds 200 and 800 are both 300 away, and 200 comes earlier.
    EXPECT_EQ(Settings().SelectResolveValue(Ranges("drv_copy_count", {{100, 200}, {800, 900}})), 0);
    EXPECT_EQ(Settings().FindContainer("drv_copy_count")->GetNumericValue(), 200);
    // Starts from the 200 just chosen: 1000 is 800 away, 10 is 190 and 20 is 180. The nearest
    // bound wins although its range is listed second.
    EXPECT_EQ(Settings().SelectResolveValue(Ranges("drv_copy_count", {{1000, 2000}, {10, 20}})), 0);
    EXPECT_EQ(Settings().FindContainer("drv_copy_count")->GetNumericValue(), 20);
    // A read-only container takes the value in memory, answers 2 and is not saved.
    CAttributeContainerBase* snmp = Settings().FindContainer("drv_enable_snmp");
    EXPECT_EQ(Settings().SelectResolveValue(Values("drv_enable_snmp", {"FALSE"})), 2);
    EXPECT_EQ(Symbol("drv_enable_snmp"), "FALSE");
    // The value in memory is now FALSE while the store keeps SNMP_ON. Code that reads the store
    // will not see what the search assumed.
    EXPECT_FALSE(snmp->SaveValueToDataStorage(store));
    EXPECT_EQ(Item<CDataTypeEnableSNMP>(DT_ENABLE_SNMP).m_eEnableSNMP, CDataTypeEnableSNMP::SNMP_ON);
}

// Here a choice for one dimension sets the other as well, so the sheet stays a consistent pair. A
// width may become W, h or L, and a height L, 2w or 2W. Taking h = 1500 as the width makes the
// height 2 x 1000 = 2000.
TEST_F(SettingsAdapterTest, TheMediaRuleTestsWidthsWithWidthsAndHeightsWithHeights)
{
    // The default paper is A4 (W 2100, L 2970); the current sheet w x h.
    struct Case
    {
        const char* name;
        int w;
        int h;
        // A range of a single value leaves room for one candidate, so each row tests one way of
        // reaching a sheet.
        std::pair<int, int> range;
        int answer;
        int wantWidth;
        int wantHeight;
    };
    const Case kCases[] = {
        {"media_width", 1000, 1500, {2100, 2100}, 0, 2100, 2970},   // W: the default sheet
        {"media_height", 1000, 1500, {2970, 2970}, 0, 2100, 2970},  // L
        {"media_width", 1000, 1500, {1500, 1500}, 0, 1500, 2000},   // h: two current sheets
        {"media_height", 1000, 1500, {2000, 2000}, 0, 1500, 2000},  // 2w
        {"media_width", 1000, 1500, {2970, 2970}, 0, 2970, 4200},   // L: two default sheets
        {"media_height", 1000, 1500, {4200, 4200}, 0, 2970, 4200},  // 2W
        {"media_width", 1000, 1500, {2000, 2000}, 3, 1000, 1500},   // 2w is a height
        {"media_height", 1000, 1500, {2100, 2100}, 3, 1000, 1500},  // W is a width
    };
    for (const Case& c : kCases)
    {
        // Brings back the stored values before the current sheet is set, since the previous row
        // changed both dimensions.
        Load();
        Settings().FindContainer("media_width")->SetResolverValue(c.w);
        Settings().FindContainer("media_height")->SetResolverValue(c.h);
        // With answer 3 both dimensions must stay at 1000 x 1500; a half-applied pair would be a
        // sheet that nobody chose.
        EXPECT_EQ(Settings().SelectResolveValue(Ranges(c.name, {c.range})), c.answer) << c.name << c.range.first;
        EXPECT_EQ(Settings().FindContainer("media_width")->GetNumericValue(), c.wantWidth) << c.name << c.range.first;
        EXPECT_EQ(Settings().FindContainer("media_height")->GetNumericValue(), c.wantHeight) << c.name << c.range.first;
    }
}

}  // namespace
