// Colour and colour preset keys of the settings model.
#include "DataModel.h"

#include <cstdint>

#include "DataStorage.h"
#include "LogToConsole.h"
#include "NumberReader.h"
#include "StringServices.h"
#include "SystemUtils.h"

namespace
{
// Brightness and contrast are shown as whole numbers; the items hold ten times that.
constexpr int32_t kAdjustmentScale = 10;
// The limit is in shown units, so the stored numbers run from -100 to 100. The refusal text in
// WriteAdjustment spells out -10 and 10 and has to change along with it.
constexpr int32_t kAdjustmentLimit = 10;

// Rendering intents by code.
const wchar_t* const kIntentKeywords[] = {L"Perceptual", L"Relative", L"Saturation", L"Absolute"};

// Returns the index of an exact match. On an unknown keyword intent keeps its value, which lets
// the intent writers ignore the result and store the old intent again.
bool IntentFromKeyword(const std::wstring& value, int32_t& intent)
{
    for (int32_t i = 0; i < 4; ++i)
        if (value == kIntentKeywords[i])
        {
            intent = i;
            return true;
        }
    return false;
}

// A code outside 0 to 3 leaves value as passed in.
void IntentToKeyword(int32_t intent, std::wstring& value)
{
    if (intent >= 0 && intent < 4)
        value = kIntentKeywords[intent];
}

// Reads the value shown for brightness or contrast.
template <class T>
void ReadAdjustment(TLQ550_DataStorage& store, DATATYPE eDataType, std::wstring& value)
{
    // T has to be the record type that belongs to eDataType, since nothing here ties the two
    // together. If the item can't be read, value stays as it was, and the calling converters still
    // return true.
    T record;
    if (store.getDataItem(eDataType, record))
        value = StringOf(record.m_iValue / kAdjustmentScale);
}

// Checks and stores a number for brightness or contrast. Only m_iValue changes, so the default or
// custom choice in the same record survives.
template <class T>
bool WriteAdjustment(const char* key, DATATYPE eDataType, const std::wstring& value, TLQ550_DataStorage& store,
                     DATASRC eSource)
{
    T record;
    if (!store.getDataItem(eDataType, record))
        return false;
    // The record is fetched before the text is checked, because the refusal path below needs it to
    // write back.
    int32_t number = 0;
    // The range is tested only once parsing has succeeded. Both ends are allowed: "10" and "-10"
    // pass, "11" is refused.
    if (!DataModel::TryParseWholeNumber(value, number) || number < -kAdjustmentLimit || number > kAdjustmentLimit)
    {
        DataModel::LogRefusedValue(key, value, "is no whole number from -10 to 10");
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, eDataType, record);
        // False tells the caller that the value was refused, whatever the write above returned.
        return false;
    }
    // The range check comes first, so the product can't overflow: "7" is stored as 70, and the
    // largest result is 100.
    record.m_iValue = number * kAdjustmentScale;
    return store.setDataItem(eSource, eDataType, record);
}

// Any non-zero flag counts as default. As in ReadAdjustment, a failed read leaves value alone
// without telling the caller.
template <class T>
void ReadDefaultFlag(TLQ550_DataStorage& store, DATATYPE eDataType, const wchar_t* defaultKeyword,
                     const wchar_t* customKeyword, std::wstring& value)
{
    T record;
    if (store.getDataItem(eDataType, record))
        value = record.m_bDefault != 0 ? defaultKeyword : customKeyword;
}

// A text that is neither keyword keeps the old flag, and the record is still written. The number
// in m_iValue is not touched, so switching to default and back brings the earlier custom value up
// again.
template <class T>
bool WriteDefaultFlag(DATATYPE eDataType, const wchar_t* defaultKeyword, const wchar_t* customKeyword,
                      const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource)
{
    T record;
    if (!store.getDataItem(eDataType, record))
        return false;
    if (value == defaultKeyword)
        record.m_bDefault = 1;
    else if (value == customKeyword)
        record.m_bDefault = 0;
    return store.setDataItem(eSource, eDataType, record);
}

// Group names are compared with "None" regardless of case, so "NONE" and "none" are both taken as
// no group.
bool IsNoneGroup(const std::wstring& name)
{
    return TLQ550_SystemUtils::CompareWStringNoCase(name, L"None") == 0;
}
}  // namespace

// ---- number parsing and refusals ---------------------------------------------

bool DataModel::TryParseWholeNumber(const std::wstring& text, int32_t& number)
{
    return NumberReader::TryReadWholeNumber(text, number);
}

bool DataModel::TryParseLeadingNumber(const std::wstring& text, int32_t& number)
{
    return NumberReader::TryReadLeadingWholeNumber(text, number);
}

// The reason completes the sentence, as in: "BrightnessValue" refused: (the value) is no whole
// number from -10 to 10. Both key and reason go to %s and must be null-terminated texts.
void DataModel::LogRefusedValue(const char* key, const std::wstring& value, const char* reason)
{
    TLQ550_LogToConsole logger("DataModel");
    // The temporary string behind c_str() lives until the end of this full expression, so the
    // pointer holds for the call. It must not be kept in a variable for later use.
    logger.error("\"%s\" refused: %s %s", key, LogQuoted(stringFromWString(value)).c_str(), reason);
}

// ---- registration -------------------------------------------------------------

void DataModel::RegisterColourKeys(ConverterTable& table)
{
    table.Read("Colour management", &DataModel::convertColourManagement);
    table.Write("Colour management", &DataModel::convertColourManagement);
    table.Read("ColorConversion", &DataModel::convertColorConversion);
    table.Write("ColorConversion", &DataModel::convertColorConversion);
    table.Read("colorTicket", &DataModel::convertColorTicket);
    table.Write("colorTicket", &DataModel::convertColorTicket);
    table.Read("Brightness", &DataModel::convertBrightnessMode);
    table.Write("Brightness", &DataModel::convertBrightnessMode);
    table.Read("BrightnessValue", &DataModel::convertBrightnessValue);
    table.Write("BrightnessValue", &DataModel::convertBrightnessValue);
    table.Read("Contrast", &DataModel::convertContrastMode);
    table.Write("Contrast", &DataModel::convertContrastMode);
    table.Read("ContrastValue", &DataModel::convertContrastValue);
    table.Write("ContrastValue", &DataModel::convertContrastValue);
    table.Read("SpotColourMatching", &DataModel::convertSpotColourMatching);
    table.Write("SpotColourMatching", &DataModel::convertSpotColourMatching);
    table.Read("ColorMappingGroupName", &DataModel::convertColorMappingGroupName);
    table.Write("ColorMappingGroupName", &DataModel::convertColorMappingGroupName);
    // Tells whether any groups exist, worked out from a dynamic list, so there is nothing to
    // write.
    table.Read("ColorMappingGroupPresent", &DataModel::convertColorMappingGroupPresent);
    // Both intents share one reader, which is handed the key and picks the field by it. The
    // writers get no key, so each intent needs its own.
    table.Read("RgbRenderingIntent", &DataModel::convertRenderingIntent);
    table.Read("CmykRenderingIntent", &DataModel::convertRenderingIntent);
    table.Write("RgbRenderingIntent", &DataModel::convertRgbRenderingIntent);
    table.Write("CmykRenderingIntent", &DataModel::convertCmykRenderingIntent);
    table.Read("RgbOverrule", &DataModel::convertRgbOverrule);
    table.Write("RgbOverrule", &DataModel::convertRgbOverrule);
    table.Read("CmykOverrule", &DataModel::convertCmykOverrule);
    table.Write("CmykOverrule", &DataModel::convertCmykOverrule);
    table.Read("RgbSourceProfile", &DataModel::convertRgbSourceProfile);
    table.Write("RgbSourceProfile", &DataModel::convertRgbSourceProfile);
    table.Read("CmykSourceProfile", &DataModel::convertCmykSourceProfile);
    table.Write("CmykSourceProfile", &DataModel::convertCmykSourceProfile);
    table.Read("colorPreset", &DataModel::convertColorPreset);
    table.Write("colorPreset", &DataModel::convertColorPreset);
    // The follow mode can be written but has no reader here, while the preset name and description
    // below are looked up and can only be read.
    table.Write("ColorPresetFollow", &DataModel::convertColorPresetFollow);
    table.Read("ColorPresetName", &DataModel::convertColorPresetName);
    table.Read("ColorPresetDescription", &DataModel::convertColorPresetDescription);
}

// ---- colour management, conversion and ticket ---------------------------------------

bool DataModel::convertColourManagement(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeColourManagement record;
    if (!store.getDataItem(DT_COLOUR_MANAGEMENT, record))
        return false;
    switch (record.m_eColourManagement)
    {
        case 0: value = L"Default"; break;
        case 1: value = L"On"; break;
        case 2: value = L"Off"; break;
        // An unknown code leaves value as passed in, and the read still succeeds.
        default: break;
    }
    return true;
}

bool DataModel::convertColourManagement(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeColourManagement record;
    if (!store.getDataItem(DT_COLOUR_MANAGEMENT, record))
        return false;
    // The codes must match the switch in the reader. With an unknown keyword no branch applies,
    // and the record goes back with its old code.
    if (value == L"Default")
        record.m_eColourManagement = 0;
    else if (value == L"On")
        record.m_eColourManagement = 1;
    else if (value == L"Off")
        record.m_eColourManagement = 2;
    return store.setDataItem(eSource, DT_COLOUR_MANAGEMENT, record);
}

bool DataModel::convertColorConversion(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeColor record;
    if (!store.getDataItem(DT_COLOR, record))
        return false;
    // Only code 1 reads as "By printer"; every other code, not just 0, is shown as "By
    // application".
    value = record.m_eColor == 1 ? L"By printer" : L"By application";
    return true;
}

bool DataModel::convertColorConversion(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeColor record;
    if (!store.getDataItem(DT_COLOR, record))
        return false;
    // The keywords contain a space and are compared exactly. Any other text keeps the stored code.
    if (value == L"By application")
        record.m_eColor = 0;
    else if (value == L"By printer")
        record.m_eColor = 1;
    return store.setDataItem(eSource, DT_COLOR, record);
}

bool DataModel::convertColorTicket(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeColorTicket record;
    if (!store.getDataItem(DT_COLOR_TICKET, record))
        return false;
    // Every code other than 0 and 1 reads as "Default", whereas the writer stores just 2 for it.
    // An unexpected code such as 5 therefore shows as "Default" and becomes 2 once that keyword is
    // written back.
    if (record.m_eColorTicket == 0)
        value = L"BlackAndWhite";
    else if (record.m_eColorTicket == 1)
        value = L"Color";
    else
        value = L"Default";
    return true;
}

bool DataModel::convertColorTicket(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeColorTicket record;
    if (!store.getDataItem(DT_COLOR_TICKET, record))
        return false;
    // Each keyword has its own code, and an unknown one changes nothing, so the following write
    // stores the record as it was read.
    if (value == L"BlackAndWhite")
        record.m_eColorTicket = 0;
    else if (value == L"Color")
        record.m_eColorTicket = 1;
    else if (value == L"Default")
        record.m_eColorTicket = 2;
    return store.setDataItem(eSource, DT_COLOR_TICKET, record);
}

// ---- brightness and contrast --------------------------------------------------------

bool DataModel::convertBrightnessMode(TLQ550_DataStorage& store, std::wstring& value) const
{
    // The result of the fetch is not passed on: if the item can't be read, value stays as it came
    // in and the converter still returns true. The colour management readers above return false in
    // that case.
    ReadDefaultFlag<CDataTypeBrightness>(store, DT_BRIGHTNESS, L"BrightnessDefault", L"BrightnessCustom", value);
    return true;
}

bool DataModel::convertBrightnessMode(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The keywords must be the same pair, in the same order, as in the reader. Swapping them in
    // one place would turn default into custom on a round trip.
    return WriteDefaultFlag<CDataTypeBrightness>(DT_BRIGHTNESS, L"BrightnessDefault", L"BrightnessCustom", value, store,
                                                 eSource);
}

bool DataModel::convertBrightnessValue(TLQ550_DataStorage& store, std::wstring& value) const
{
    // The number is shown whatever the default flag says, so a caller that wants the effective
    // setting has to read "Brightness" as well.
    ReadAdjustment<CDataTypeBrightness>(store, DT_BRIGHTNESS, value);
    return true;
}

bool DataModel::convertBrightnessValue(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The key is passed only for the refusal message. Writing a number does not switch the mode to
    // custom; that takes a separate write of "Brightness".
    return WriteAdjustment<CDataTypeBrightness>("BrightnessValue", DT_BRIGHTNESS, value, store, eSource);
}

bool DataModel::convertContrastMode(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Contrast has its own item and keywords but shares the template with brightness, so a change
    // there affects both.
    ReadDefaultFlag<CDataTypeContrast>(store, DT_CONTRAST, L"ContrastDefault", L"ContrastCustom", value);
    return true;
}

bool DataModel::convertContrastMode(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteDefaultFlag<CDataTypeContrast>(DT_CONTRAST, L"ContrastDefault", L"ContrastCustom", value, store,
                                               eSource);
}

bool DataModel::convertContrastValue(TLQ550_DataStorage& store, std::wstring& value) const
{
    // The division drops the fraction toward zero: a stored 37 shows as 3 and -37 as -3.
    ReadAdjustment<CDataTypeContrast>(store, DT_CONTRAST, value);
    return true;
}

bool DataModel::convertContrastValue(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Follows the same limits and scale as brightness, so "-4" is stored as -40.
    return WriteAdjustment<CDataTypeContrast>("ContrastValue", DT_CONTRAST, value, store, eSource);
}

// ---- spot colour ----------------------------------------------------------------------

bool DataModel::convertSpotColourMatching(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeSpotColour record;
    if (!store.getDataItem(DT_SPOT_COLOUR, record))
        return false;
    // Here 0 means "On" and 1 means "Off", the reverse of the usual flag, so the field can't be
    // tested as a boolean. Other codes leave value as passed in.
    if (record.m_eSpotColourMatching == 0)
        value = L"On";
    else if (record.m_eSpotColourMatching == 1)
        value = L"Off";
    return true;
}

bool DataModel::convertSpotColourMatching(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeSpotColour record;
    if (!store.getDataItem(DT_SPOT_COLOUR, record))
        return false;
    // Keeps the same reversed codes as the reader. The group name in the record is carried along
    // unchanged.
    if (value == L"On")
        record.m_eSpotColourMatching = 0;
    else if (value == L"Off")
        record.m_eSpotColourMatching = 1;
    return store.setDataItem(eSource, DT_SPOT_COLOUR, record);
}

bool DataModel::convertColorMappingGroupName(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeSpotColour record;
    if (!store.getDataItem(DT_SPOT_COLOUR, record))
        return false;
    const std::wstring name = GetFixedText(record.m_strColorMappingGroupName);
    // Any spelling of "None" held in the record is returned in this one form, so callers can
    // compare it exactly.
    value = IsNoneGroup(name) ? L"None" : name;
    return true;
}

bool DataModel::convertColorMappingGroupName(const std::wstring& value, TLQ550_DataStorage& store,
                                             DATASRC eSource) const
{
    CDataTypeSpotColour record;
    if (!store.getDataItem(DT_SPOT_COLOUR, record))
        return false;
    // "none" is stored as "None", and any other name goes in with its case kept, up to 100
    // characters. The matching switch in the same record is not altered by choosing a group.
    SetFixedText(record.m_strColorMappingGroupName, IsNoneGroup(value) ? std::wstring(L"None") : value, 100);
    return store.setDataItem(eSource, DT_SPOT_COLOUR, record);
}

bool DataModel::convertColorMappingGroupPresent(TLQ550_DataStorage&, std::wstring& value) const
{
    DynamicItemList rows;
    // The list has to be fetched and hold at least one row. Failing to fetch it gives "false" and
    // is not reported as an error.
    value = TryGetDynamicItems("ColorMappingGroup", rows) && !rows.empty() ? L"true" : L"false";
    return true;
}

// ---- ICC workflow ------------------------------------------------------------------------

bool DataModel::convertRenderingIntent(TLQ550_DataStorage& store, std::wstring& value, const std::string& key) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    // Any key other than "CmykRenderingIntent" falls to the RGB field, so a further key bound to
    // this reader would get the RGB intent. An invalid code leaves value alone.
    IntentToKeyword(key == "CmykRenderingIntent" ? record.m_eCmykRenderingIntent : record.m_eRgbRenderingIntent, value);
    return true;
}

bool DataModel::convertRgbRenderingIntent(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    // The result is ignored on purpose of the rule above: an unknown keyword leaves the field as
    // read, and the write still goes ahead.
    IntentFromKeyword(value, record.m_eRgbRenderingIntent);
    return store.setDataItem(eSource, DT_ICC_WORKFLOW, record);
}

bool DataModel::convertCmykRenderingIntent(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    // Only the CMYK intent changes. The RGB intent, the overrule flags and both profiles sit in
    // the same record and are written back as read.
    IntentFromKeyword(value, record.m_eCmykRenderingIntent);
    return store.setDataItem(eSource, DT_ICC_WORKFLOW, record);
}

bool DataModel::convertRgbOverrule(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    value = record.m_bRgbOverrule != 0 ? L"true" : L"false";
    return true;
}

bool DataModel::convertRgbOverrule(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    // Just the exact texts "true" and "false" count; "1" or "True" keeps the stored flag.
    if (value == L"true")
        record.m_bRgbOverrule = 1;
    else if (value == L"false")
        record.m_bRgbOverrule = 0;
    return store.setDataItem(eSource, DT_ICC_WORKFLOW, record);
}

bool DataModel::convertCmykOverrule(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    // Any non-zero flag reads as "true", while the writer stores exactly 1.
    value = record.m_bCmykOverrule != 0 ? L"true" : L"false";
    return true;
}

bool DataModel::convertCmykOverrule(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    // The two overrule flags are independent, so setting this one leaves the RGB flag as it was.
    if (value == L"true")
        record.m_bCmykOverrule = 1;
    else if (value == L"false")
        record.m_bCmykOverrule = 0;
    return store.setDataItem(eSource, DT_ICC_WORKFLOW, record);
}

bool DataModel::convertRgbSourceProfile(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    value = GetFixedText(record.m_strRgbSourceProfile);
    return true;
}

bool DataModel::convertRgbSourceProfile(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    // At most 40 characters are taken over. The name is not checked against any list here, and the
    // overrule flag stays as it is.
    SetFixedText(record.m_strRgbSourceProfile, value, 40);
    return store.setDataItem(eSource, DT_ICC_WORKFLOW, record);
}

bool DataModel::convertCmykSourceProfile(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    value = GetFixedText(record.m_strCmykSourceProfile);
    return true;
}

bool DataModel::convertCmykSourceProfile(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeICCWorkflow record;
    if (!store.getDataItem(DT_ICC_WORKFLOW, record))
        return false;
    // Has the same limit of 40 as the RGB profile; the fetch before it keeps the other ICC
    // settings in the record.
    SetFixedText(record.m_strCmykSourceProfile, value, 40);
    return store.setDataItem(eSource, DT_ICC_WORKFLOW, record);
}

// ---- colour presets ------------------------------------------------------------------------

bool DataModel::convertColorPreset(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeColourMode record;
    if (!store.getDataItem(DT_COLOUR_MODE, record))
        return false;
    value = GetFixedText(record.m_strColourPreset);
    return true;
}

bool DataModel::convertColorPreset(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeColourMode record;
    if (!store.getDataItem(DT_COLOUR_MODE, record))
        return false;
    // Stores the preset name only. The settings that belong to a preset are not applied in this
    // converter.
    SetFixedText(record.m_strColourPreset, value, 40);
    return store.setDataItem(eSource, DT_COLOUR_MODE, record);
}

bool DataModel::convertColorPresetFollow(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    TLQ550_CDataTypeColorProfiles record;
    if (!store.getDataItem(DT_COLOR_PROFILES, record))
        return false;
    // An unknown keyword keeps the stored follow mode, and both writes below still take place.
    if (value == L"ColorPresetFollowNone")
        record.m_eFollowMode = 0;
    else if (value == L"ColorPresetFollowSettings")
        record.m_eFollowMode = 1;
    else if (value == L"ColorPresetFollowName")
        record.m_eFollowMode = 2;
    // The change itself is stored under the internal source and not under the caller's. If this
    // write fails, the one for eSource is skipped and the key fails.
    if (!store.setDataItem(DS_UI_INTERNAL, DT_COLOR_PROFILES, record))
        return false;
    // Now unchanged: this write only resolves a batch that earlier keys opened.
    return store.setDataItem(eSource, DT_COLOR_PROFILES, record);
}

bool DataModel::convertColorPresetName(TLQ550_DataStorage& store, std::wstring& value) const
{
    SColourMode preset;
    // The name comes from the preset that matches the current settings, not from the stored
    // m_strColourPreset, so it can differ from what "colorPreset" returns. Without a match value
    // stays as passed in, and the read still succeeds.
    if (store.GetColorPresetMatchingCurrentSettings(preset))
        value = preset.m_strName;
    return true;
}

bool DataModel::convertColorPresetDescription(TLQ550_DataStorage& store, std::wstring& value) const
{
    SColourMode preset;
    // Runs its own lookup, separate from the one for the name. If the settings change between the
    // two reads, name and description can belong to different presets.
    if (store.GetColorPresetMatchingCurrentSettings(preset))
        value = preset.m_strDescription;
    return true;
}
