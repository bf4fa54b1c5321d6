/*
 * Checks chosen colour names against the catalog lists in the settings store and resets those the
 * lists do not hold. Resolve runs the name checks first and the preset check last, all on the same
 * store, with each check reading its records afresh and writing only when something must change.
 * Their results are combined into one flag, which can raise the caller's result to "resolved".
 */
#include "ColorSetInputValidator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "DataStorage.h"

namespace
{
typedef std::vector<std::wstring> NameList;

// Resets the name field of the item when the list does not hold its name
// exactly; "None" is treated like any other name.
template <class Record, std::size_t N>
bool CheckNameInList(TLQ550_DataStorage& store, DATATYPE eDataType, wchar_t (Record::*field)[N],
                     const NameList TLQ550_CDataTypeICCProfilesCatalog::*list)
{
    TLQ550_CDataTypeICCProfilesCatalog catalog;
    Record record;
    // If either item cannot be read there is nothing to compare, and the check reports no change.
    if (!store.getDataItem(DT_ICC_PROFILES_CATALOG, catalog) || !store.getDataItem(eDataType, record))
        return true;
    const NameList& names = catalog.*list;
    // No colour set loaded yet: the defaults stay.
    if (names.empty())
        return true;
    if (std::find(names.begin(), names.end(), GetFixedText(record.*field)) != names.end())
        return true;
    SetFixedText(record.*field, L"None");
    // Stored with DS_CONSTRAINT as its source, as are the other writes made during Resolve. The
    // false that follows tells Resolve that a setting was changed.
    store.setDataItem(DS_CONSTRAINT, eDataType, record);
    return false;
}

const int32_t kFollowNone = 0;
const int32_t kFollowName = 2;
const std::size_t kPresetNameWidth = 40;
}  // namespace

// Returns the result it was given unless a check changed something. Even then only the no-conflict
// and automatic-only results are replaced; all others pass through as they came.
ResolverResultEnum ColorSetInputValidator::Resolve(TLQ550_DataStorage* pDataStorage, ResolverResultEnum eResult)
{
    if (pDataStorage == nullptr)
        return eResult;
    TLQ550_DataStorage& store = *pDataStorage;
    bool unchanged = ValidateColorBarsInput(store);
    // The call stands to the left of && so that it runs even after an earlier check reported a
    // change; the other way round, short-circuiting would skip it.
    unchanged = ValidateInfoBarsInput(store) && unchanged;
    unchanged = ValidateColorMappingInput(store) && unchanged;
    unchanged = ValidateSRGBProfileInput(store) && unchanged;
    unchanged = ValidateCMYKProfileInput(store) && unchanged;
    // Last, so that it sees the profiles and mapping group as reset above.
    unchanged = ValidateColorPresetInput(store) && unchanged;
    if (!unchanged && (eResult == RESOLVERRESULT_NOCONFLICTS || eResult == RESOLVERRESULT_RESOLVED_ONLY_AUTO))
        return RESOLVERRESULT_RESOLVED;
    return eResult;
}

bool ColorSetInputValidator::ValidateColorBarsInput(TLQ550_DataStorage& store)
{
    return CheckNameInList(store, DT_CI_BARS, &CDataTypeCIBars::m_strColorBar,
                           &TLQ550_CDataTypeICCProfilesCatalog::m_colorBars);
}

bool ColorSetInputValidator::ValidateInfoBarsInput(TLQ550_DataStorage& store)
{
    // Shares its record with the colour bar check. As the record is read again here, a reset made
    // there is kept.
    return CheckNameInList(store, DT_CI_BARS, &CDataTypeCIBars::m_strInfoBar,
                           &TLQ550_CDataTypeICCProfilesCatalog::m_infoBars);
}

bool ColorSetInputValidator::ValidateColorMappingInput(TLQ550_DataStorage& store)
{
    return CheckNameInList(store, DT_SPOT_COLOUR, &CDataTypeSpotColour::m_strColorMappingGroupName,
                           &TLQ550_CDataTypeICCProfilesCatalog::m_colorMappingGroups);
}

bool ColorSetInputValidator::ValidateSRGBProfileInput(TLQ550_DataStorage& store)
{
    return CheckNameInList(store, DT_ICC_WORKFLOW, &CDataTypeICCWorkflow::m_strRgbSourceProfile,
                           &TLQ550_CDataTypeICCProfilesCatalog::m_rgbSourceProfiles);
}

bool ColorSetInputValidator::ValidateCMYKProfileInput(TLQ550_DataStorage& store)
{
    return CheckNameInList(store, DT_ICC_WORKFLOW, &CDataTypeICCWorkflow::m_strCmykSourceProfile,
                           &TLQ550_CDataTypeICCProfilesCatalog::m_cmykSourceProfiles);
}

// Brings the preset name and the settings into line. The follow mode decides which one leads:
// either the stored name applies its preset's settings, or the current settings determine the
// name.
bool ColorSetInputValidator::ValidateColorPresetInput(TLQ550_DataStorage& store)
{
    CDataTypeColourMode colourMode;
    TLQ550_CDataTypeColorProfiles profiles;
    if (!store.getDataItem(DT_COLOUR_MODE, colourMode) || !store.getDataItem(DT_COLOR_PROFILES, profiles))
        return true;
    // In this mode the preset name is left as it is, even if it matches nothing.
    if (profiles.m_eFollowMode == kFollowNone)
        return true;

    const std::wstring current = GetFixedText(colourMode.m_strColourPreset);
    std::wstring chosen;
    // A name that is no longer found falls through to the other branch, so the preset is then
    // looked for by its settings.
    if (profiles.m_eFollowMode == kFollowName && store.FindColorPresetWithName(current))
    {
        store.SetCustomColorPresetSettings(current, DS_CONSTRAINT);
        chosen = current;
    }
    else
    {
        SColourMode preset;
        // Without a match chosen stays empty, which clears a name that no longer describes the
        // settings.
        if (store.GetColorPresetMatchingCurrentSettings(preset))
            chosen = preset.m_strName;
    }
    // Compared as the field holds it, so a longer preset name is not written
    // again on every run.
    chosen = chosen.substr(0, kPresetNameWidth);
    // A 45-character preset name is cut to 40 above; once the field holds those 40, the next run
    // finds them equal and stops here.
    if (chosen == current)
        return true;
    SetFixedText(colourMode.m_strColourPreset, chosen, kPresetNameWidth);
    store.setDataItem(DS_CONSTRAINT, DT_COLOUR_MODE, colourMode);
    return false;
}

IConstraint* NewColorSetInputValidator()
{
    // Each call creates a new validator and returns it as a bare pointer through the constraint
    // interface.
    return new ColorSetInputValidator();
}
