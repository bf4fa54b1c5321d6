// The colour-set validator registered the way the plug-in's bridge registers
// it, on the store of the built Dovrin bundle, with the plug-in's own
// catalog-based constraint handler running it after every resolution.
#include "ColorSetInputValidator.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CNewConstraintHandler.h"
#include "DataStorage.h"
#include "MacDataModelInterface.h"
#include "StringServices.h"
#include "SystemUtils.h"

// The interface leaves this definition to each program. Returning the catalog-based handler here
// means that commits are really resolved, which is what gives a registered validator its turn.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CNewConstraintHandler(pCapabilities);
}

namespace
{
const std::string kDovrinBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kDovrinModel = "Vek Tarnline 3230 PS";

// What the plug-in's factory gives the bridge, less the handlers.
class ValidatorOnlyFactory : public IPrinterCommunicationFactory
{
public:
    // With null for every communication handler the colour set comes only from the lists a test
    // writes, and no printer is contacted.
    IConfigureDataModel* CreateSnmpHandler(IDataModel*) override { return nullptr; }
    IConfigureDataModel* CreateMediaCatalogHandler() override { return nullptr; }
    IConfigureDataModel* CreateMediaUsageHandler() override { return nullptr; }
    IConfigureDataModel* CreateDestinationsHandler() override { return nullptr; }
    IConfigureDataModel* CreateColorPresetsHandler() override { return nullptr; }
    IConstraint* CreateColorSetInputValidator() override { return NewColorSetInputValidator(); }
};

typedef std::map<std::string, std::wstring> Row;

// Holds one bridge per test. Values go in through the model interface, which triggers the
// resolution and then the validator, and are read back from the same store.
class ColorSetValidatorTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(&factory); }
    void TearDown() override
    {
        // The bridge goes first, while the bundle path it was opened with is still set.
        bridge.reset();
        TLQ550_SystemUtils::appBundlePath.clear();
    }

    // communication null: as the filter opens it, without a validator.
    void Open(IPrinterCommunicationFactory* communication)
    {
        // Destroys the old bridge before the new one is constructed. The next line alone would
        // construct the new one first, and for a moment two would exist.
        bridge.reset();
        bridge.reset(new MacDataModelInterface(kDovrinModel, kDovrinBundle, communication));
    }
    IDataModel& Model() { return *bridge->getDataModelInterfacePointer(); }
    // The same object as Model(), seen as its concrete class. The cast is unchecked and relies on
    // the bridge handing out a TLQ550_DataStorage.
    TLQ550_DataStorage& Store() { return *static_cast<TLQ550_DataStorage*>(bridge->getDataModelInterfacePointer()); }

    // All values of one call are committed together, so a test can change the follow mode and a
    // name without the validator seeing only one of them.
    bool Set(const DataModelValues& values) { return Model().TrySetDataItems(values); }
    // The result of the query is not checked: a key the model does not deliver reads as an empty
    // string.
    std::wstring Get(const std::string& key)
    {
        DataModelValues values;
        Model().TryGetDataItems({key}, values);
        return values[key];
    }
    // Reads the name from the colour mode record, the place where the validator's rewriting of the
    // name is observed.
    std::wstring PresetName()
    {
        CDataTypeColourMode mode;
        Store().getDataItem(DT_COLOUR_MODE, mode);
        return GetFixedText(mode.m_strColourPreset);
    }
    // Writes one row per name, each with a single property, and replaces the group's former list.
    // No names give an empty list, which counts as not loaded.
    bool SetList(const std::string& group, const std::string& property, const std::vector<std::wstring>& names)
    {
        std::list<DataModelDynamicItem> rows;
        for (const std::wstring& name : names)
        {
            DataModelDynamicItem row;
            row.m_propertyBag[property] = name;
            rows.push_back(row);
        }
        return Model().TrySetDynamicItems(group, rows);
    }
    bool SetPresets(const std::vector<Row>& presets)
    {
        std::list<DataModelDynamicItem> rows;
        for (const Row& preset : presets)
        {
            DataModelDynamicItem row;
            row.m_propertyBag = preset;
            rows.push_back(row);
        }
        return Model().TrySetDynamicItems("colorPresets", rows);
    }
    // Every list of the colour set.
    void LoadColourSet()
    {
        // The bar lists hold "None" and the other three do not, a difference several tests rely
        // on. The profiles include those of both presets below; otherwise the catalog check would
        // reset them and the presets could not stand.
        ASSERT_TRUE(SetList("RgbSourceProfiles", "RgbSourceProfile", {L"sRGB", L"AdobeRGB"}));
        ASSERT_TRUE(SetList("CmykSourceProfiles", "CmykSourceProfile", {L"FOGRA39_Coated", L"GRACoL"}));
        ASSERT_TRUE(SetList("ColorBarList", "ColorBar", {L"None", L"Bar 1"}));
        ASSERT_TRUE(SetList("InfoBarList", "InfoBar", {L"None", L"Info 1"}));
        ASSERT_TRUE(SetList("ColorMappingGroup", "ColorMappingGroupName", {L"Group 1"}));
    }

    // Declared before the bridge, so it is destroyed after the bridge that was given its address.
    ValidatorOnlyFactory factory;
    std::unique_ptr<MacDataModelInterface> bridge;
};

// A complete preset row. Its mapping group "None" is not in the loaded list, but a reset gives
// "None" as well, so the value stands.
const Row kOffice = {{"ColorPresetName", L"Office"},
                     {"colorTicket", L"Color"},
                     {"RgbSourceProfile", L"sRGB"},
                     {"RgbRenderingIntent", L"Perceptual"},
                     {"RgbOverrule", L"false"},
                     {"CmykSourceProfile", L"FOGRA39_Coated"},
                     {"CmykRenderingIntent", L"Perceptual"},
                     {"CmykOverrule", L"false"},
                     {"SpotColourMatching", L"On"},
                     {"Halftone graphics", L"HalftoneCoarse"},
                     {"Halftone text", L"HalftoneFine"},
                     {"ColorMappingGroupName", L"None"}};

// Takes the preset by value, so the row it starts from stays unchanged. Entries in the changes
// replace those of the same key and all others are inherited.
Row Variant(Row preset, const std::wstring& name, const Row& changes)
{
    preset["ColorPresetName"] = name;
    for (const auto& change : changes)
        preset[change.first] = change.second;
    return preset;
}

// Differs from the office preset in four settings besides its name. It must stay below kOffice, as
// objects of one source file are initialised in the order of their definitions.
const Row kPhoto = Variant(kOffice, L"Photo",
                           {{"RgbSourceProfile", L"AdobeRGB"},
                            {"RgbRenderingIntent", L"Relative"},
                            {"CmykSourceProfile", L"GRACoL"},
                            {"Halftone graphics", L"HalftoneVeryFine"}});

// The settings a preset row stands for, as model keys.
DataModelValues SettingsOf(const Row& preset)
{
    // The name identifies the row and is no setting of its own; the other property names serve
    // unchanged as model keys.
    DataModelValues values;
    for (const auto& entry : preset)
        if (entry.first != "ColorPresetName")
            values[entry.first] = entry.second;
    return values;
}

// A model key and one name that LoadColourSet puts into the matching list.
struct CatalogCase
{
    const char* key;
    const wchar_t* listed;
};
const CatalogCase kCatalogCases[] = {
    {"RgbSourceProfile", L"AdobeRGB"},
    {"CmykSourceProfile", L"GRACoL"},
    {"ColorBar", L"Bar 1"},
    {"InfoBar", L"Info 1"},
    {"ColorMappingGroupName", L"Group 1"},
};

TEST_F(ColorSetValidatorTest, ASelectionTheColourSetDoesNotListBecomesNone)
{
    LoadColourSet();
    for (const CatalogCase& c : kCatalogCases)
    {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(Set({{c.key, c.listed}}));
        EXPECT_EQ(Get(c.key), c.listed);
        // The listed name with its first letter in lower case, "adobeRGB" for "AdobeRGB": names
        // are compared with regard to case, so it counts as unlisted.
        std::wstring otherCase = c.listed;
        otherCase[0] = static_cast<wchar_t>(towlower(otherCase[0]));
        for (const std::wstring& unlisted : {std::wstring(L"Not listed"), otherCase})
        {
            // Goes back to a listed name first. Otherwise the "None" of the round before could
            // pass for the result of this one.
            ASSERT_TRUE(Set({{c.key, c.listed}}));
            ASSERT_TRUE(Set({{c.key, unlisted}}));
            EXPECT_EQ(Get(c.key), L"None") << stringFromWString(unlisted);
        }
    }
}

// Each selection is checked against its own list only. Loading the bars resets "Old bar" but
// leaves "Old RGB", whose list is still empty, until the RGB profiles are loaded too.
TEST_F(ColorSetValidatorTest, LoadingAColourSetResetsSelectionsItDoesNotList)
{
    ASSERT_TRUE(Set({{"ColorBar", L"Old bar"}, {"RgbSourceProfile", L"Old RGB"}}));
    ASSERT_TRUE(SetList("ColorBarList", "ColorBar", {L"Bar 1"}));
    EXPECT_EQ(Get("ColorBar"), L"None");
    EXPECT_EQ(Get("RgbSourceProfile"), L"Old RGB");
    ASSERT_TRUE(SetList("RgbSourceProfiles", "RgbSourceProfile", {L"sRGB"}));
    EXPECT_EQ(Get("RgbSourceProfile"), L"None");
}

TEST_F(ColorSetValidatorTest, WithoutAColourSetTheDefaultsStay)
{
    // SNMP off: no list is ever written, yet every commit runs the validator.
    ASSERT_TRUE(Set({{"Document orientation", L"Landscape"}}));
    EXPECT_EQ(Get("RgbSourceProfile"), L"sRGB");
    EXPECT_EQ(Get("CmykSourceProfile"), L"FOGRA39_Coated");
    EXPECT_EQ(Get("ColorBar"), L"None");
    // With no lists there is nothing to compare with, so names that differ from the defaults stand
    // as well.
    ASSERT_TRUE(Set({{"RgbSourceProfile", L"AdobeRGB"}, {"ColorMappingGroupName", L"Group 1"}}));
    EXPECT_EQ(Get("RgbSourceProfile"), L"AdobeRGB");
    EXPECT_EQ(Get("ColorMappingGroupName"), L"Group 1");
    // The ticket names the profiles once the colour presets are in use.
    CDataTypeEnableColourPreSets presets;
    ASSERT_TRUE(Store().getDataItem(DT_ENABLE_COLOUR_PRE_SETS, presets));
    presets.m_bEnabled = 1;
    ASSERT_TRUE(Store().setDataItem(DS_UI_INTERNAL, DT_ENABLE_COLOUR_PRE_SETS, presets));
    // One more commit after the presets were enabled, so the ticket below is taken from settings
    // that passed the validator again.
    ASSERT_TRUE(Set({{"RgbSourceProfile", L"sRGB"}}));
    const std::string ticket = bridge->getJDFTicket();
    EXPECT_NE(ticket.find("sRGB"), std::string::npos);
    EXPECT_NE(ticket.find("FOGRA39_Coated"), std::string::npos);
}

// The counterpart of the resets above: with the same lists but no validator the unlisted name
// stays, so it is the validator and not the constraint handler that resets it.
TEST_F(ColorSetValidatorTest, TheFiltersBridgeRegistersNoValidator)
{
    Open(nullptr);
    LoadColourSet();
    ASSERT_TRUE(Set({{"RgbSourceProfile", L"Not listed"}}));
    EXPECT_EQ(Get("RgbSourceProfile"), L"Not listed");
}

// Under follow name the preset's row overwrites the settings. The mode stays in the store, so a
// later change of the name alone is enough to switch to the other preset's values.
TEST_F(ColorSetValidatorTest, FollowNameGivesTheSettingsThePresetsValues)
{
    LoadColourSet();
    ASSERT_TRUE(SetPresets({kOffice, kPhoto}));
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowName"}, {"colorPreset", L"Photo"}}));
    EXPECT_EQ(PresetName(), L"Photo");
    for (const auto& setting : SettingsOf(kPhoto))
        EXPECT_EQ(Get(setting.first), setting.second) << setting.first;

    ASSERT_TRUE(Set({{"colorPreset", L"Office"}}));
    EXPECT_EQ(Get("RgbSourceProfile"), L"sRGB");
    EXPECT_EQ(Get("Halftone graphics"), L"HalftoneCoarse");
    EXPECT_EQ(PresetName(), L"Office");
}

// Under follow settings the direction is reversed: the settings decide the name, and the name
// never changes the settings.
TEST_F(ColorSetValidatorTest, FollowSettingsNamesThePresetMatchingTheSettings)
{
    LoadColourSet();
    const Row officeCopy = Variant(kOffice, L"Office copy", {});
    ASSERT_TRUE(SetPresets({kOffice, kPhoto, officeCopy}));
    // The presets' screens hold only once a preset was applied by name.
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowName"}, {"colorPreset", L"Photo"}}));
    ASSERT_EQ(Get("Halftone graphics"), L"HalftoneVeryFine");

    // The settings are still those of Photo from the step before, so the unknown name "Stale" is
    // replaced by "Photo".
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowSettings"}, {"colorPreset", L"Stale"}}));
    EXPECT_EQ(PresetName(), L"Photo");
    EXPECT_EQ(Get("RgbSourceProfile"), L"AdobeRGB");

    // Several match: the current name when it is one of them, else the first.
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowName"}, {"colorPreset", L"Office copy"}}));
    ASSERT_EQ(Get("RgbSourceProfile"), L"sRGB");
    // Office and Office copy have equal settings, so both match and the current name is kept. The
    // orientation belongs to no preset and does not disturb the match.
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowSettings"}, {"Document orientation", L"Landscape"}}));
    EXPECT_EQ(PresetName(), L"Office copy");
    // The settings are still the office ones, so Photo does not match. The current name is then no
    // candidate, and the first match in list order, Office, wins.
    ASSERT_TRUE(Set({{"colorPreset", L"Photo"}}));
    EXPECT_EQ(PresetName(), L"Office");
    EXPECT_EQ(Get("RgbSourceProfile"), L"sRGB");

    // None matches: no name, and the settings stay.
    ASSERT_TRUE(Set({{"RgbRenderingIntent", L"Saturation"}}));
    EXPECT_EQ(PresetName(), L"");
    EXPECT_EQ(Get("RgbRenderingIntent"), L"Saturation");
}

TEST_F(ColorSetValidatorTest, FollowNoneLeavesNameAndSettingsAlone)
{
    LoadColourSet();
    ASSERT_TRUE(SetPresets({kOffice, kPhoto}));
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowName"}, {"colorPreset", L"Office"}}));
    // The new profile contradicts the Office preset, yet under follow none the name is not
    // corrected.
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowNone"}, {"RgbSourceProfile", L"AdobeRGB"}}));
    EXPECT_EQ(PresetName(), L"Office");
    EXPECT_EQ(Get("RgbSourceProfile"), L"AdobeRGB");
    ASSERT_TRUE(Set({{"colorPreset", L"Photo"}}));
    // Photo would have brought "Relative"; the value shows that naming a preset copied nothing.
    EXPECT_EQ(Get("RgbRenderingIntent"), L"Perceptual");
    // A true answer means that the check had nothing to correct.
    EXPECT_TRUE(ColorSetInputValidator().ValidateColorPresetInput(Store()));
}

// Fixes the order of the checks, catalogs before presets. The reset first turns "Gone" into
// "None", which no longer equals the preset's "Gone", so the name becomes empty. In the opposite
// order the row would still match and be named "Stale".
TEST_F(ColorSetValidatorTest, ThePresetCheckSeesTheProfilesAfterTheirReset)
{
    LoadColourSet();
    // A preset whose profile the colour set does not list: its values can
    // never stand, so under follow settings no preset matches.
    const Row stale = Variant(kOffice, L"Stale", {{"RgbSourceProfile", L"Gone"}});
    ASSERT_TRUE(SetPresets({stale}));
    DataModelValues values = SettingsOf(stale);
    values["ColorPresetFollow"] = L"ColorPresetFollowSettings";
    ASSERT_TRUE(Set(values));
    EXPECT_EQ(Get("RgbSourceProfile"), L"None");
    EXPECT_EQ(PresetName(), L"");
}

// The checks and their answers, on a store the validator is not registered
// with, so that each case starts from the state it sets up.
class ColorSetValidatorChecksTest : public ColorSetValidatorTest
{
protected:
    // Replaces the base class's SetUp and opens the store without a validator. Values then stay as
    // a test wrote them until it calls a check itself.
    void SetUp() override
    {
        Open(nullptr);
        LoadColourSet();
    }
    ColorSetInputValidator validator;
};

// A rewrite turns "no conflicts" and "only automatic" into "resolved", but never hides "no
// solution". If nothing was rewritten, the given result is passed on.
TEST_F(ColorSetValidatorChecksTest, ResolveAnswersResolvedOnlyWhenSomethingWasRewritten)
{
    struct Case
    {
        const char* shows;
        const wchar_t* profile;
        ResolverResultEnum given;
        ResolverResultEnum want;
    };
    const Case kCases[] = {
        {"reset, no conflicts", L"Gone", RESOLVERRESULT_NOCONFLICTS, RESOLVERRESULT_RESOLVED},
        {"nothing, no conflicts", L"AdobeRGB", RESOLVERRESULT_NOCONFLICTS, RESOLVERRESULT_NOCONFLICTS},
        {"reset, resolved", L"Gone", RESOLVERRESULT_RESOLVED, RESOLVERRESULT_RESOLVED},
        {"nothing, resolved", L"AdobeRGB", RESOLVERRESULT_RESOLVED, RESOLVERRESULT_RESOLVED},
        {"reset, only automatic", L"Gone", RESOLVERRESULT_RESOLVED_ONLY_AUTO, RESOLVERRESULT_RESOLVED},
        {"nothing, only automatic", L"AdobeRGB", RESOLVERRESULT_RESOLVED_ONLY_AUTO, RESOLVERRESULT_RESOLVED_ONLY_AUTO},
        {"reset, no solution", L"Gone", RESOLVERRESULT_NO_SOLUTION, RESOLVERRESULT_NO_SOLUTION},
    };
    // Without presets and with follow none, only the catalog checks can
    // rewrite; every list holds the other current names.
    ASSERT_TRUE(SetList("ColorMappingGroup", "ColorMappingGroupName", {L"None", L"Group 1"}));
    // The mapping list above now holds "None" so that its check passes. Without that it would
    // report a rewrite in every case, and the rows that expect no change would answer "resolved".
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowNone"}}));
    for (const Case& c : kCases)
    {
        ASSERT_TRUE(Set({{"RgbSourceProfile", c.profile}}));
        EXPECT_EQ(validator.Resolve(&Store(), c.given), c.want) << c.shows;
        // The profile is reset for each "Gone" case, also for the one whose result remains "no
        // solution".
        EXPECT_EQ(Get("RgbSourceProfile"), std::wstring(c.profile) == L"Gone" ? L"None" : c.profile) << c.shows;
    }
    // Without a store nothing can be checked, and the given result comes back unchanged.
    EXPECT_EQ(validator.Resolve(nullptr, RESOLVERRESULT_NOCONFLICTS), RESOLVERRESULT_NOCONFLICTS);
}

// The checks answer true when the selection may stand and false when it is not in a loaded list,
// and "None" gets no exemption from that.
TEST_F(ColorSetValidatorChecksTest, NoneStaysOnlyWhereTheListHoldsIt)
{
    // The bar lists hold "None"; the mapping group and profile lists do not.
    ASSERT_TRUE(Set({{"ColorBar", L"None"}, {"InfoBar", L"None"}}));
    EXPECT_TRUE(validator.ValidateColorBarsInput(Store()));
    EXPECT_TRUE(validator.ValidateInfoBarsInput(Store()));
    ASSERT_TRUE(Set({{"ColorMappingGroupName", L"None"}}));
    EXPECT_FALSE(validator.ValidateColorMappingInput(Store()));
    // Asked twice on purpose: the first call leaves "None", which is still not listed, so the
    // second answers false again. This check never settles as long as the list lacks "None".
    EXPECT_FALSE(validator.ValidateColorMappingInput(Store()));
    EXPECT_EQ(Get("ColorMappingGroupName"), L"None");
    // The selection is still "None" from above; only the list changed, and that alone turns the
    // answer to false.
    ASSERT_TRUE(SetList("ColorBarList", "ColorBar", {L"Bar 1"}));
    EXPECT_FALSE(validator.ValidateColorBarsInput(Store()));
    // An empty list: nothing loaded, nothing checked.
    ASSERT_TRUE(SetList("ColorBarList", "ColorBar", {}));
    ASSERT_TRUE(Set({{"ColorBar", L"Anything"}}));
    EXPECT_TRUE(validator.ValidateColorBarsInput(Store()));
    EXPECT_EQ(Get("ColorBar"), L"Anything");
}

// The steps build on one another, as each starts from the name and settings the previous check
// left in the store.
TEST_F(ColorSetValidatorChecksTest, PresetCheckAnswers)
{
    ASSERT_TRUE(SetPresets({kOffice, kPhoto}));
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowName"}, {"colorPreset", L"Photo"}}));
    // Follow name with an existing name: values copied, name kept.
    EXPECT_TRUE(validator.ValidateColorPresetInput(Store()));
    EXPECT_EQ(Get("RgbSourceProfile"), L"AdobeRGB");
    // Follow name with an unknown name: the matching preset's name.
    ASSERT_TRUE(Set({{"colorPreset", L"Unknown"}}));
    // No row is called "Unknown", so the name is looked up from the settings. These are Photo's
    // since the copy above, hence "Photo", and false because the name was rewritten.
    EXPECT_FALSE(validator.ValidateColorPresetInput(Store()));
    EXPECT_EQ(PresetName(), L"Photo");
    // Follow settings, nothing matches: the name is emptied once.
    ASSERT_TRUE(Set({{"ColorPresetFollow", L"ColorPresetFollowSettings"}, {"RgbRenderingIntent", L"Absolute"}}));
    // "Absolute" matches neither preset, so the first call empties the name and answers false. The
    // second finds it empty already, has nothing to rewrite and answers true.
    EXPECT_FALSE(validator.ValidateColorPresetInput(Store()));
    EXPECT_EQ(PresetName(), L"");
    EXPECT_TRUE(validator.ValidateColorPresetInput(Store()));
}

}  // namespace
