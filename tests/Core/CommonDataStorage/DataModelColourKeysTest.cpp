/*
 * Checks the colour keys of the store in both directions: text written through Set must land in
 * the right record, and a stored code must read back as the right text. Three kinds of key behave
 * differently: keyword keys accept an unknown word but ignore it, number keys refuse bad input,
 * and free-text keys take the text and cut it to length. Later tests count the calls to the
 * constraint handler, because a batch is resolved once as a whole, while a lone write of the
 * preset follow mode is not resolved at all. Every test runs once for each model family.
 */
#include "FamilyModelFixture.h"

namespace
{
// Rows run in order on one store; a row that writes an unknown text shows
// that the value of the row before it stays.
struct WriteRead
{
    const char* key;
    // Null skips the write, so the row only checks what the key reads at that point.
    const wchar_t* value;
    // True in every row, even for an unknown word; only the text read back shows that such a write
    // changed nothing.
    bool result;
    const wchar_t* want;
};

// Keep the order when adding rows: "Sometimes" reads On only because On was written just before
// it. Keywords are matched with their case, so "by printer" leaves "By application" in place. The
// group name is looser and turns "none" into "None". Rows with null look at a neighbouring key to
// show that the RGB and CMYK settings do not overwrite each other.
const WriteRead kColourKeywords[] = {
    {"Colour management", L"On", true, L"On"},
    {"Colour management", L"Sometimes", true, L"On"},
    {"Colour management", L"Off", true, L"Off"},
    {"Colour management", L"Default", true, L"Default"},
    {"ColorConversion", L"By application", true, L"By application"},
    {"ColorConversion", L"by printer", true, L"By application"},
    {"ColorConversion", L"By printer", true, L"By printer"},
    {"colorTicket", L"BlackAndWhite", true, L"BlackAndWhite"},
    {"colorTicket", L"Color", true, L"Color"},
    {"colorTicket", L"Colour", true, L"Color"},
    {"colorTicket", L"Default", true, L"Default"},
    {"Brightness", L"BrightnessCustom", true, L"BrightnessCustom"},
    {"Brightness", L"ContrastDefault", true, L"BrightnessCustom"},
    {"Brightness", L"BrightnessDefault", true, L"BrightnessDefault"},
    {"Contrast", L"ContrastCustom", true, L"ContrastCustom"},
    {"Contrast", L"ContrastDefault", true, L"ContrastDefault"},
    {"SpotColourMatching", L"Off", true, L"Off"},
    {"SpotColourMatching", L"off", true, L"Off"},
    {"SpotColourMatching", L"On", true, L"On"},
    {"RgbRenderingIntent", L"Saturation", true, L"Saturation"},
    {"RgbRenderingIntent", L"Vivid", true, L"Saturation"},
    {"CmykRenderingIntent", L"Absolute", true, L"Absolute"},
    {"CmykRenderingIntent", L"Relative", true, L"Relative"},
    // Each intent belongs to its own colour space.
    {"RgbRenderingIntent", nullptr, true, L"Saturation"},
    {"RgbRenderingIntent", L"Perceptual", true, L"Perceptual"},
    {"CmykOverrule", L"true", true, L"true"},
    {"RgbOverrule", nullptr, true, L"false"},
    {"RgbOverrule", L"true", true, L"true"},
    {"RgbOverrule", L"yes", true, L"true"},
    {"RgbOverrule", L"false", true, L"false"},
    {"CmykOverrule", nullptr, true, L"true"},
    {"ColorMappingGroupName", L"none", true, L"None"},
    {"ColorMappingGroupName", L"Spot Group 7", true, L"Spot Group 7"},
    {"RgbSourceProfile", L"AdobeRGB", true, L"AdobeRGB"},
    {"CmykSourceProfile", L"Uncoated", true, L"Uncoated"},
    {"colorPreset", L"Photo", true, L"Photo"},
    // A free-text key: its empty value reads as success.
    {"colorPreset", L"", true, L""},
};

// Brightness and contrast values: whole numbers from -10 to 10, ten times
// that in the item; anything else is refused and the value stays.
struct Adjustment
{
    const wchar_t* value;
    // What Set returns; unlike an unknown keyword, a bad number makes the write fail.
    bool accepted;
    int32_t stored;  // the item after the write, starting from 30
};

// "5abc" and "2.5" must not be read as 5 and 2 by stopping at the first odd character, while
// spaces around the number and a plus sign are allowed. 2147483648 and -2147483649 lie one step
// outside the 32-bit range, and the twenty-digit row exceeds 64 bits as well, so a conversion that
// wraps around cannot pass as a small number.
const Adjustment kAdjustments[] = {
    {L"7", true, 70},
    {L"-10", true, -100},
    {L"10", true, 100},
    {L" +4 ", true, 40},
    {L"0", true, 0},
    {L"11", false, 30},
    {L"15", false, 30},
    {L"-11", false, 30},
    {L"abc", false, 30},
    {L"", false, 30},
    {L"5abc", false, 30},
    {L"2.5", false, 30},
    {L"-", false, 30},
    {L"2147483648", false, 30},
    {L"-2147483649", false, 30},
    {L"99999999999999999999", false, 30},
    {L"\x0661", false, 30},  // a digit of another script
};
}  // namespace

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own,
// which the instantiation at the end needs.
class DataModelColourKeysTest : public FamilyModelTest
{
};

TEST_P(DataModelColourKeysTest, KeywordsRoundTrip)
{
    for (const WriteRead& row : kColourKeywords)
    {
        SCOPED_TRACE(std::string(row.key) + " = " + (row.value ? stringFromWString(row.value) : "(read only)"));
        if (row.value != nullptr)
        {
            EXPECT_EQ(Set(row.key, row.value), row.result);
        }
        EXPECT_EQ(Get(row.key), row.want);
    }
}

// Codes that match no keyword are handled per key: ticket 5 falls back to Default and conversion 7
// to By application, but rendering intent 4 makes the read fail.
TEST_P(DataModelColourKeysTest, StoredCodesWithoutKeyword)
{
    CDataTypeColorTicket ticket;
    ticket.m_eColorTicket = 5;
    Put(DT_COLOR_TICKET, ticket);
    EXPECT_EQ(Get("colorTicket"), L"Default");

    CDataTypeColor color;
    color.m_eColor = 7;
    Put(DT_COLOR, color);
    EXPECT_EQ(Get("ColorConversion"), L"By application");

    // Starts from the stored record so that the CMYK intent keeps its value and can be checked
    // next to the broken RGB one.
    CDataTypeICCWorkflow workflow = Item<CDataTypeICCWorkflow>(DT_ICC_WORKFLOW);
    workflow.m_eRgbRenderingIntent = 4;
    Put(DT_ICC_WORKFLOW, workflow);
    EXPECT_EQ(Get("RgbRenderingIntent"), kReadFails);
    EXPECT_EQ(Get("CmykRenderingIntent"), L"Perceptual");

    CDataTypeSpotColour spot;
    spot.m_eSpotColourMatching = 1;
    SetFixedText(spot.m_strColorMappingGroupName, std::wstring(L"NONE"));
    Put(DT_SPOT_COLOUR, spot);
    // The comparison with "None" ignores case on reading too, since "NONE" was stored directly.
    EXPECT_EQ(Get("ColorMappingGroupName"), L"None");
    EXPECT_EQ(Get("SpotColourMatching"), L"Off");
}

TEST_P(DataModelColourKeysTest, BrightnessAndContrastValues)
{
    for (const char* key : {"BrightnessValue", "ContrastValue"})
    {
        const DATATYPE item = std::string(key) == "BrightnessValue" ? DT_BRIGHTNESS : DT_CONTRAST;
        for (const Adjustment& row : kAdjustments)
        {
            SCOPED_TRACE(std::string(key) + " = \"" + stringFromWString(row.value) + "\"");
            CDataTypeBrightness brightness;
            CDataTypeContrast contrast;
            // Every row starts again from 30, a value no accepted row produces, so a refused write
            // can be told from one that went through.
            brightness.m_iValue = contrast.m_iValue = 30;
            brightness.m_bDefault = contrast.m_bDefault = 0;
            if (item == DT_BRIGHTNESS)
                Put(item, brightness);
            else
                Put(item, contrast);

            EXPECT_EQ(Set(key, row.value), row.accepted);
            const int32_t stored = item == DT_BRIGHTNESS ? Item<CDataTypeBrightness>(item).m_iValue
                                                         : Item<CDataTypeContrast>(item).m_iValue;
            const int32_t flag = item == DT_BRIGHTNESS ? Item<CDataTypeBrightness>(item).m_bDefault
                                                       : Item<CDataTypeContrast>(item).m_bDefault;
            EXPECT_EQ(stored, row.stored);
            EXPECT_EQ(flag, 0) << "the value never touches the default flag";
            // Reading divides by ten: "7" is stored as 70 and reads 7, and a refused row reads 3.
            EXPECT_EQ(Get(key), StringOf(row.stored / 10));
        }
    }
}

// Values that are not multiples of ten can only come from a direct store. 79 reads 7 and -79 reads
// -7; rounding down would give -8, and -5 would read -1 instead of 0.
TEST_P(DataModelColourKeysTest, AdjustmentValuesReadCutTowardZero)
{
    for (int32_t stored : {79, -79, 5, -5, 100})
    {
        CDataTypeBrightness brightness;
        brightness.m_iValue = stored;
        Put(DT_BRIGHTNESS, brightness);
        EXPECT_EQ(Get("BrightnessValue"), StringOf(stored / 10)) << stored;
    }
}

// The two profile names and the preset name keep 40 characters, the mapping group keeps 100. The
// longer text is cut and the write still counts as a success.
TEST_P(DataModelColourKeysTest, LongNamesAreCut)
{
    const std::wstring sixty(60, L'p');
    EXPECT_TRUE(Set("RgbSourceProfile", sixty));
    EXPECT_EQ(Get("RgbSourceProfile"), sixty.substr(0, 40));
    EXPECT_TRUE(Set("CmykSourceProfile", sixty + L"x"));
    EXPECT_EQ(Get("CmykSourceProfile"), sixty.substr(0, 40));
    EXPECT_TRUE(Set("colorPreset", sixty));
    EXPECT_EQ(Get("colorPreset"), sixty.substr(0, 40));

    const std::wstring group(150, L'g');
    EXPECT_TRUE(Set("ColorMappingGroupName", group));
    EXPECT_EQ(Get("ColorMappingGroupName"), group.substr(0, 100));
    // A shorter name leaves nothing of the longer one behind.
    EXPECT_TRUE(Set("ColorMappingGroupName", L"short"));
    EXPECT_EQ(Get("ColorMappingGroupName"), L"short");
}

TEST_P(DataModelColourKeysTest, NewColourModeReadsItsDefaultName)
{
    EXPECT_EQ(Get("colorPreset"), L"DEFAULT_COLOURMODE");
}

TEST_P(DataModelColourKeysTest, PresetFollowModeIsNeverResolved)
{
    // Only the growth of the call list is compared, so calls made before this point do not matter.
    const std::size_t resolutions = ScriptableConstraintHandler::Current()->calls.size();
    // "Follow" is unknown and leaves the 1 of the row before it.
    const struct
    {
        const wchar_t* value;
        int32_t want;
    } kRows[] = {
        {L"ColorPresetFollowNone", 0},
        {L"ColorPresetFollowSettings", 1},
        {L"Follow", 1},
        {L"ColorPresetFollowName", 2},
    };
    for (const auto& row : kRows)
    {
        EXPECT_TRUE(Set("ColorPresetFollow", row.value));
        EXPECT_EQ(Item<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES).m_eFollowMode, row.want);
    }
    EXPECT_EQ(ScriptableConstraintHandler::Current()->calls.size(), resolutions);
    // Skipping the resolution must not leave the transaction open, or later writes would meet an
    // unfinished one.
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    // As the last key of a batch it still lets the batch be resolved.
    EXPECT_TRUE(store->TrySetDataItems({{"BrightnessValue", L"2"}, {"ColorPresetFollow", L"ColorPresetFollowNone"}}));
    EXPECT_EQ(ScriptableConstraintHandler::Current()->calls.size(), resolutions + 1);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    EXPECT_EQ(Item<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES).m_eFollowMode, 0);
    // Write only.
    EXPECT_EQ(Get("ColorPresetFollow"), kReadFails);
}

// The answer follows the list of groups in the profile catalog: false while it is empty, true with
// one entry.
TEST_P(DataModelColourKeysTest, ColourMappingGroupsPresent)
{
    EXPECT_EQ(Get("ColorMappingGroupPresent"), L"false");
    TLQ550_CDataTypeICCProfilesCatalog catalog;
    catalog.m_colorMappingGroups = {L"Corporate"};
    Put(DT_ICC_PROFILES_CATALOG, catalog);
    EXPECT_EQ(Get("ColorMappingGroupPresent"), L"true");
}

// The name is not stored as a choice; it is found by comparing the current settings with the
// presets. The test therefore copies ticket, profiles, intents, spot colour and halftone into one
// preset. RgbOverrule is not copied, so a new SColourMode has to agree with the store on it;
// setting it to true later breaks the match.
TEST_P(DataModelColourKeysTest, PresetMatchingTheSettings)
{
    // No preset: neither key can be read.
    EXPECT_EQ(Get("ColorPresetName"), kReadFails);
    EXPECT_EQ(Get("ColorPresetDescription"), kReadFails);

    // A preset made of the current settings.
    SColourMode preset;
    preset.m_strName = L"Vivid";
    preset.m_strDescription = L"Bright colours";
    preset.m_eColorTicket = Item<CDataTypeColorTicket>(DT_COLOR_TICKET).m_eColorTicket;
    const CDataTypeICCWorkflow workflow = Item<CDataTypeICCWorkflow>(DT_ICC_WORKFLOW);
    SetFixedText(preset.m_iccWorkflow.m_strRgbSourceProfile, GetFixedText(workflow.m_strRgbSourceProfile));
    SetFixedText(preset.m_iccWorkflow.m_strCmykSourceProfile, GetFixedText(workflow.m_strCmykSourceProfile));
    preset.m_iccWorkflow.m_eRgbRenderingIntent = workflow.m_eRgbRenderingIntent;
    preset.m_iccWorkflow.m_eCmykRenderingIntent = workflow.m_eCmykRenderingIntent;
    const CDataTypeSpotColour spot = Item<CDataTypeSpotColour>(DT_SPOT_COLOUR);
    preset.m_eSpotColourMatching = spot.m_eSpotColourMatching;
    SetFixedText(preset.m_strColorMappingGroupName, GetFixedText(spot.m_strColorMappingGroupName));
    const TLQ550_CDataTypeHalftone halftone = Item<TLQ550_CDataTypeHalftone>(DT_HALFTONE);
    preset.m_eHalftoneText = halftone.m_eHalftoneText;
    preset.m_eHalftoneGraphics = halftone.m_eHalftoneGraphics;
    // Works on a copy of the stored record, so only the preset list is replaced.
    TLQ550_CDataTypeColorProfiles profiles = Item<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES);
    profiles.m_presets = {preset};
    Put(DT_COLOR_PROFILES, profiles);

    EXPECT_EQ(Get("ColorPresetName"), L"Vivid");
    EXPECT_EQ(Get("ColorPresetDescription"), L"Bright colours");
    // The settings move away from the preset.
    EXPECT_TRUE(Set("RgbOverrule", L"true"));
    EXPECT_EQ(Get("ColorPresetName"), kReadFails);
}

// Keys of a batch are handled in sorted order, not in the order written here. A refused key makes
// the call return false but neither stops the keys after it nor undoes those before it: contrast 4
// is stored as 40 in the first batch, and brightness 3 as 30 in the second, where contrast 12 is
// refused and 40 stays.
TEST_P(DataModelColourKeysTest, RefusedValueInABatchStillResolvesTheBatch)
{
    const std::size_t resolutions = ScriptableConstraintHandler::Current()->calls.size();
    // "BrightnessValue" sorts before "ContrastValue": the refused key comes first.
    EXPECT_FALSE(store->TrySetDataItems({{"ContrastValue", L"4"}, {"BrightnessValue", L"x"}}));
    EXPECT_EQ(Item<CDataTypeContrast>(DT_CONTRAST).m_iValue, 40);
    EXPECT_EQ(ScriptableConstraintHandler::Current()->calls.size(), resolutions + 1);
    // The refused key last: the batch is resolved all the same.
    EXPECT_FALSE(store->TrySetDataItems({{"BrightnessValue", L"3"}, {"ContrastValue", L"12"}}));
    EXPECT_EQ(Item<CDataTypeBrightness>(DT_BRIGHTNESS).m_iValue, 30);
    EXPECT_EQ(Item<CDataTypeContrast>(DT_CONTRAST).m_iValue, 40);
    // One resolution per batch, two in total, whichever position the refused key had.
    EXPECT_EQ(ScriptableConstraintHandler::Current()->calls.size(), resolutions + 2);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
}

TEST_P(DataModelColourKeysTest, MalformedValuesNeverThrow)
{
    // The list includes ColorPresetFollow, which can be written but not read.
    ExpectKeysSurviveMalformedValues(
        store,
        {"Colour management", "ColorConversion", "colorTicket", "Brightness", "BrightnessValue", "Contrast",
         "ContrastValue", "SpotColourMatching", "ColorMappingGroupName", "RgbRenderingIntent", "CmykRenderingIntent",
         "RgbOverrule", "CmykOverrule", "RgbSourceProfile", "CmykSourceProfile", "colorPreset", "ColorPresetFollow"});
    // Both adjustments end at 0, so no malformed text was taken for a number.
    EXPECT_EQ(Item<CDataTypeBrightness>(DT_BRIGHTNESS).m_iValue, 0);
    EXPECT_EQ(Item<CDataTypeContrast>(DT_CONTRAST).m_iValue, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, DataModelColourKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
