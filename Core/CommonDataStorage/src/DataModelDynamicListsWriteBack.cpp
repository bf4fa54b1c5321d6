// Dynamic lists written back: rows reported by the printer communication or
// chosen in the configuration pane become the value of one store item.
// Rows come from outside: a row whose number does not parse is skipped and
// logged, and every row starts from fresh values.
#include <memory>

#include "DataModel.h"
#include "DataStorage.h"
#include "LogToConsole.h"
#include "NumberReader.h"
#include "StringServices.h"

namespace
{
typedef std::list<DataModelDynamicItem> Rows;
typedef std::map<std::string, std::wstring> Properties;

// A whole decimal integer text within 32 bits, nothing around it.
bool ParseInteger(const std::wstring& text, int32_t& value)
{
    // The reader in NumberReader decides what counts as a plain whole number; on false the callers
    // here drop the row, so value is not used after a failed parse.
    return NumberReader::TryReadPlainWholeNumber(text, value);
}

// Reads the number of the property when present; false (logged) when the
// property is there but is no number.
bool TryReadNumber(const Properties& row, const char* key, const char* group, int32_t& field)
{
    // A missing property counts as success and leaves the field at the value the caller gave it,
    // so a default must be set before the call. The callers add a row to their list on true alone,
    // which is how one bad number drops the whole row.
    auto it = row.find(key);
    if (it == row.end())
        return true;
    if (ParseInteger(it->second, field))
        return true;
    TLQ550_LogToConsole("DataModel")
        .error("%s: row skipped, %s is not a number: %s", group, key, LogQuoted(stringFromWString(it->second)).c_str());
    return false;
}

// Sets the field from the keyword table; other texts leave it as it was.
void TryReadKeyword(const Properties& row, const char* key, const std::map<std::wstring, int32_t>& table,
                    int32_t& field)
{
    // The text must match a table entry exactly, case included. Unlike in TryReadNumber, an
    // unknown text is neither logged nor a reason to drop the row.
    auto it = row.find(key);
    if (it == row.end())
        return;
    auto keyword = table.find(it->second);
    if (keyword != table.end())
        field = keyword->second;
}

// Stores a record under the source DS_PROTOCOL and passes on the store's answer. It is a template
// because the item keys have different record classes.
template <class T>
bool Write(TLQ550_DataStorage& store, DATATYPE key, const T& record)
{
    return store.setDataItem(DS_PROTOCOL, key, record);
}

// Replaces the toner list as a whole. The stored record is read first so that its other fields
// survive the write, and the list is then cleared so that old toners do not stay beside the new
// ones. Rows with the levels "80", "abc" and no level at all give two toners, one at 80 and one at
// kLevelNotReported. Without rows an empty list is written.
bool SetToners(TLQ550_DataStorage& store, const Rows& rows)
{
    static const std::map<std::wstring, int32_t> kColours = {
        {L"TonerColorBlack", 0}, {L"TonerColorCyan", 1}, {L"TonerColorMagenta", 2}, {L"TonerColorYellow", 3}};
    static const std::map<std::wstring, int32_t> kStates = {
        {L"TonerStateFull", 0}, {L"TonerStateLow", 1}, {L"TonerStateEmpty", 2}};
    CDataTypeTonerStatus status;
    store.getDataItem(DT_TONER_STATUS, status);
    status.m_toners.clear();
    for (const DataModelDynamicItem& row : rows)
    {
        CDataTypeTonerStatus::CToner toner;
        // A row without a level (no supply points at its marker) has none:
        // never 0, never the previous row's.
        toner.m_iLevel = CDataTypeTonerStatus::kLevelNotReported;
        TryReadKeyword(row.m_propertyBag, "TonerColor", kColours, toner.m_eColor);
        TryReadKeyword(row.m_propertyBag, "TonerState", kStates, toner.m_eState);
        if (TryReadNumber(row.m_propertyBag, "TonerLevel", "TonerStatus", toner.m_iLevel))
            status.m_toners.push_back(toner);
    }
    return Write(store, DT_TONER_STATUS, status);
}

// Follows the same steps as SetToners, but a tray without MediaTrayLevel keeps the level of a
// fresh CMediaStatus; no special value for a missing level is set here. The display name is taken
// over as it comes, with no keyword table.
bool SetTrays(TLQ550_DataStorage& store, const Rows& rows)
{
    CDataTypeMediaStatus status;
    store.getDataItem(DT_MEDIA_STATUS, status);
    status.m_mediaStatus.clear();
    for (const DataModelDynamicItem& row : rows)
    {
        CDataTypeMediaStatus::CMediaStatus tray;
        auto name = row.m_propertyBag.find("MediaDisplayName");
        if (name != row.m_propertyBag.end())
            tray.m_strDisplayName = name->second;
        if (TryReadNumber(row.m_propertyBag, "MediaTrayLevel", "MediaStatus", tray.m_iLevel))
            status.m_mediaStatus.push_back(tray);
    }
    return Write(store, DT_MEDIA_STATUS, status);
}

// Unlike the toner and tray records, this one is not read from the store first. It is built from
// the rows alone, so whatever else the stored record held is replaced by fresh values.
bool SetStaplers(TLQ550_DataStorage& store, const Rows& rows)
{
    static const std::map<std::wstring, int32_t> kStates = {
        {L"StaplerStapleStateFull", 0}, {L"StaplerStapleStateLow", 1}, {L"StaplerStapleStateEmpty", 2}};
    CDataTypeStapleStatus status;
    for (const DataModelDynamicItem& row : rows)
    {
        CDataTypeStapleStatus::CStaple stapler;
        TryReadKeyword(row.m_propertyBag, "StaplerStapleState", kStates, stapler.m_eState);
        if (TryReadNumber(row.m_propertyBag, "StaplerID", "StapleStatus", stapler.m_iStaplerId))
            status.m_staples.push_back(stapler);
    }
    return Write(store, DT_STAPLE_STATUS, status);
}

bool SetDestinations(TLQ550_DataStorage& store, const Rows& rows)
{
    CDataTypeTessaryDestinations destinations;
    // A failed read ends the method before anything is written. The toner, tray, preset and
    // catalog functions ignore the result of their read and write in either case.
    if (!store.getDataItem(DT_TESSARY_DESTINATIONS, destinations))
        return false;
    destinations.m_destinations.clear();
    // Property names are not looked at: each value in a row becomes a destination, in the key
    // order of the map. A row with two properties therefore gives two destinations.
    for (const DataModelDynamicItem& row : rows)
        for (const auto& property : row.m_propertyBag)
            destinations.m_destinations.push_back(property.second);
    return Write(store, DT_TESSARY_DESTINATIONS, destinations);
}

// Replaces the preset list and chooses the current preset. Texts are collected in one pass over
// the properties of a row, coded fields afterwards through TryReadKeyword. No field is read as a
// number, so no row is dropped: three rows give three presets.
bool SetColourPresets(TLQ550_DataStorage& store, const Rows& rows)
{
    static const std::map<std::wstring, int32_t> kTickets = {{L"BlackAndWhite", 0}, {L"Color", 1}, {L"Default", 2}};
    static const std::map<std::wstring, int32_t> kIntents = {
        {L"Perceptual", 0}, {L"Relative", 1}, {L"Saturation", 2}, {L"Absolute", 3}};
    static const std::map<std::wstring, int32_t> kFlags = {{L"true", 1}, {L"false", 0}};
    // On is 0 and Off is 1 here, the reverse of kFlags, where true is 1. Using one table for the
    // other would invert the setting.
    static const std::map<std::wstring, int32_t> kSpotMatching = {{L"On", 0}, {L"Off", 1}};
    // The codes start at 6, so they cannot be derived from the position in the table.
    static const std::map<std::wstring, int32_t> kScreens = {
        {L"HalftoneCoarse", 6}, {L"HalftoneFine", 7}, {L"HalftoneVeryFine", 8}};

    auto profiles = std::make_unique<TLQ550_CDataTypeColorProfiles>();
    store.getDataItem(DT_COLOR_PROFILES, *profiles);
    profiles->m_presets.clear();
    // This flag lives across all rows, while isDefault is reset for each one. The first row with
    // DefaultColorPreset sets both, and later rows with that key change neither: with the key in
    // the second and third row, the second becomes the current preset.
    bool marked = false;
    for (const DataModelDynamicItem& row : rows)
    {
        const Properties& p = row.m_propertyBag;
        SColourMode preset;
        bool isDefault = false;
        for (const auto& property : p)
        {
            const std::string& key = property.first;
            const std::wstring& value = property.second;
            if (key == "ColorPresetName")
                preset.m_strName = value;
            else if (key == "ColorPresetDescription")
                preset.m_strDescription = value;
            else if (key == "DefaultColorPreset" && !marked)
                isDefault = marked = true;
            else if (key == "RgbSourceProfile")
                SetFixedText(preset.m_iccWorkflow.m_strRgbSourceProfile, value, 40);
            else if (key == "CmykSourceProfile")
                SetFixedText(preset.m_iccWorkflow.m_strCmykSourceProfile, value, 40);
            else if (key == "ColorMappingGroupName")
                SetFixedText(preset.m_strColorMappingGroupName, value, 100);
        }
        // These keys are matched letter for letter, including the small first letter of
        // "colorTicket" and the space in "Halftone text".
        TryReadKeyword(p, "colorTicket", kTickets, preset.m_eColorTicket);
        TryReadKeyword(p, "RgbRenderingIntent", kIntents, preset.m_iccWorkflow.m_eRgbRenderingIntent);
        TryReadKeyword(p, "RgbOverrule", kFlags, preset.m_iccWorkflow.m_bRgbOverrule);
        TryReadKeyword(p, "CmykRenderingIntent", kIntents, preset.m_iccWorkflow.m_eCmykRenderingIntent);
        TryReadKeyword(p, "CmykOverrule", kFlags, preset.m_iccWorkflow.m_bCmykOverrule);
        TryReadKeyword(p, "SpotColourMatching", kSpotMatching, preset.m_eSpotColourMatching);
        TryReadKeyword(p, "Halftone text", kScreens, preset.m_eHalftoneText);
        TryReadKeyword(p, "Halftone graphics", kScreens, preset.m_eHalftoneGraphics);
        profiles->m_presets.push_back(preset);
        // The copy is taken after texts and keywords are filled in; taken earlier it would lack
        // the coded fields.
        if (isDefault)
            profiles->m_currentPreset = preset;
    }
    // Without a marked row the first preset becomes the current one. The test for an empty list
    // must come first, because front() needs an element; with no rows the current preset stays as
    // it was read.
    if (!marked && !profiles->m_presets.empty())
        profiles->m_currentPreset = profiles->m_presets.front();
    return Write(store, DT_COLOR_PROFILES, *profiles);
}

// Replaces one list of the catalog. The lists share a single store item, so the whole catalog is
// read and written back, and the member pointer tells which list is cleared and refilled. A row
// without the property adds nothing.
bool SetCatalogList(TLQ550_DataStorage& store, const Rows& rows, const char* propertyKey,
                    std::vector<std::wstring> TLQ550_CDataTypeICCProfilesCatalog::*list)
{
    TLQ550_CDataTypeICCProfilesCatalog catalog;
    store.getDataItem(DT_ICC_PROFILES_CATALOG, catalog);
    (catalog.*list).clear();
    for (const DataModelDynamicItem& row : rows)
    {
        auto it = row.m_propertyBag.find(propertyKey);
        if (it != row.m_propertyBag.end())
            (catalog.*list).push_back(it->second);
    }
    return Write(store, DT_ICC_PROFILES_CATALOG, catalog);
}
}  // namespace

// Routes a group to the function that knows its rows and returns that function's answer. A group
// without a branch here gives true and nothing is written, so true does not prove that an item
// changed.
bool DataModel::TrySetDynamicItems(const std::string& groupKey, const std::list<DataModelDynamicItem>& items)
{
    // The pointer is dereferenced before the group is looked at, so m_pDataStorage must be set
    // even for a group that ends up ignored.
    TLQ550_DataStorage& store = *m_pDataStorage;
    typedef TLQ550_CDataTypeICCProfilesCatalog Catalog;
    if (groupKey == "TonerStatus")
        return SetToners(store, items);
    if (groupKey == "MediaStatus")
        return SetTrays(store, items);
    if (groupKey == "StapleStatus")
        return SetStaplers(store, items);
    if (groupKey == "DeviceStatus")
        return TrySetDeviceStatusDynamicItems(items);
    if (groupKey == "destinations")
        return SetDestinations(store, items);
    if (groupKey == "colorPresets")
        return SetColourPresets(store, items);
    if (groupKey == "RgbSourceProfiles")
        return SetCatalogList(store, items, "RgbSourceProfile", &Catalog::m_rgbSourceProfiles);
    if (groupKey == "CmykSourceProfiles")
        return SetCatalogList(store, items, "CmykSourceProfile", &Catalog::m_cmykSourceProfiles);
    if (groupKey == "ColorBarList")
        return SetCatalogList(store, items, "ColorBar", &Catalog::m_colorBars);
    if (groupKey == "InfoBarList")
        return SetCatalogList(store, items, "InfoBar", &Catalog::m_infoBars);
    if (groupKey == "ColorMappingGroup")
        return SetCatalogList(store, items, "ColorMappingGroupName", &Catalog::m_colorMappingGroups);
    if (groupKey == "ConfigurationModules")
        return TrySetModuleDynamicItems(items);
    return true;
}

// Builds the failure list from the rows alone, so a call without rows stores a status without
// failures. An unknown level text does not cost the row its place in the list; a DeviceFailureID
// that is no number does.
bool DataModel::TrySetDeviceStatusDynamicItems(const std::list<DataModelDynamicItem>& items)
{
    static const std::map<std::wstring, int32_t> kLevels = {
        {L"OK", 0}, {L"MRE", 1}, {L"PE", 2}, {L"Power down", 3}, {L"Unknown error", 4}};
    CDataTypeDeviceStatus status;
    for (const DataModelDynamicItem& row : items)
    {
        CDataTypeDeviceStatus::CFailure failure;
        TryReadKeyword(row.m_propertyBag, "DeviceFailureLevel", kLevels, failure.m_eLevel);
        if (TryReadNumber(row.m_propertyBag, "DeviceFailureID", "DeviceStatus", failure.m_iFailureId))
            status.m_failures.push_back(failure);
    }
    return Write(*m_pDataStorage, DT_DEVICE_STATUS, status);
}

// Merges all rows into one map before handing it on in a single call. When two rows carry the same
// property the later one wins: "1" followed by "2" passes on "2". The values go to SetModuleValues
// instead of through Write.
bool DataModel::TrySetModuleDynamicItems(const std::list<DataModelDynamicItem>& items)
{
    std::map<std::string, std::wstring> values;
    for (const DataModelDynamicItem& row : items)
        for (const auto& property : row.m_propertyBag)
            values[property.first] = property.second;
    return TLQ550_CDataTypeProxyPrinterConfiguration::SetModuleValues(values);
}
