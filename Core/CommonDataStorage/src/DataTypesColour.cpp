/*
 * Defines how the colour and image records take over each other's values, which is also where bad
 * values are corrected. The copy constructors call these operators, so a copy gets the same
 * treatment as an assignment. Texts are cut to their field, many enumerations and numbers are
 * replaced by a fallback when out of range, and the rest is copied as it is; the header is left
 * alone throughout. A new field must be added both to its operator here and to the record's field
 * list, or comparison will see a difference that assignment never removes.
 */
#include "DataTypesColour.h"

#include <cstring>

#include "RecordValueRules.h"

using namespace record_value_rules;

// ---------------------------------------------------------------------------
// Colour and image records

bool TLQ550_CDataTypeHalftone::operator==(const TLQ550_CDataTypeHalftone& other) const
{
    if (this == &other)
        return true;
    if (m_eHalftoneMode != other.m_eHalftoneMode)
        return false;
    // In this mode the whole-page screen plays no part, so two records that differ only there are
    // equal.
    if (m_eHalftoneMode == HALFTONEMODE_TEXT_GRAPHICS)
        return m_eHalftoneText == other.m_eHalftoneText && m_eHalftoneGraphics == other.m_eHalftoneGraphics;
    // Looser than IsSameValue, which compares all four fields: two records in mode 1 with screen 1
    // but different text screens are equal here and different there.
    return m_eHalftone == other.m_eHalftone;
}

TLQ550_CDataTypeHalftone& TLQ550_CDataTypeHalftone::operator=(const TLQ550_CDataTypeHalftone& other)
{
    if (this == &other)
        return *this;
    // Copied before it is checked; the default branch below replaces it if it is not a known mode.
    m_eHalftoneMode = other.m_eHalftoneMode;
    const int32_t screen = other.m_eHalftone;
    // The source's mode decides which screens are taken over and within which range. Screens that
    // the mode does not use are not copied, so the target keeps its own.
    switch (other.m_eHalftoneMode)
    {
        case HALFTONEMODE_PRO:
        // The last three arguments are the lowest and highest screen allowed and the one used
        // instead. Here 0 to 2 pass and 5 becomes 1.
        case HALFTONEMODE_3: m_eHalftone = static_cast<EHalftone>(KeepBetween(screen, 0, 2, 1)); break;
        // A screen of 7 becomes 2, the normal screen of this family.
        case HALFTONEMODE_5: m_eHalftone = static_cast<EHalftone>(KeepBetween(screen, 0, 4, 2)); break;
        case HALFTONEMODE_JDF_ZLINE: m_eHalftone = static_cast<EHalftone>(KeepBetween(screen, 3, 5, 3)); break;
        // Screens 9 to 14 pass; anything else becomes 12, the 125 lpi screen.
        case HALFTONEMODE_JDF_TL3000LINE: m_eHalftone = static_cast<EHalftone>(KeepBetween(screen, 9, 14, 12)); break;
        case HALFTONEMODE_TEXT_GRAPHICS: {
            const bool textValid = other.m_eHalftoneText >= 6 && other.m_eHalftoneText <= 8;
            const bool graphicsValid = other.m_eHalftoneGraphics >= 6 && other.m_eHalftoneGraphics <= 8;
            // Coarse is used only when both screens are invalid. If just one is, the valid one is
            // copied and the other keeps the target's value: text 7 with graphics 2, assigned to a
            // record whose graphics screen is 8, gives 7 and 8.
            if (!textValid && !graphicsValid)
            {
                m_eHalftoneText = HALFTONE_COARSE;
                m_eHalftoneGraphics = HALFTONE_COARSE;
            }
            if (textValid)
                m_eHalftoneText = other.m_eHalftoneText;
            if (graphicsValid)
                m_eHalftoneGraphics = other.m_eHalftoneGraphics;
            break;
        }
        default:
            // An unknown mode makes its screen meaningless too, so both are replaced as a pair.
            m_eHalftoneMode = HALFTONEMODE_3;
            m_eHalftone = HALFTONE3_NORMAL;
            break;
    }
    return *this;
}

CDataTypeResolution& CDataTypeResolution::operator=(const CDataTypeResolution& other)
{
    // Both values are copied without a range rule, so a number outside EResolution survives the
    // copy.
    m_eResolution = other.m_eResolution;
    m_ePSResolution = other.m_ePSResolution;
    return *this;
}

CDataTypeColor& CDataTypeColor::operator=(const CDataTypeColor& other)
{
    m_eColor = other.m_eColor;
    return *this;
}

CDataTypeColorTicket& CDataTypeColorTicket::operator=(const CDataTypeColorTicket& other)
{
    m_eColorTicket = other.m_eColorTicket;
    return *this;
}

CDataTypeColourMode& CDataTypeColourMode::operator=(const CDataTypeColourMode& other)
{
    // Needed for correctness: SetFixedText clears the target before it reads the source, so
    // assigning a record to itself would erase its text.
    if (this == &other)
        return *this;
    // The limit is the array size less one, 41 - 1, which leaves room for the terminator; the
    // other text limits here follow the same rule.
    SetFixedText(m_strColourPreset, other.m_strColourPreset, 40);
    return *this;
}

TLQ550_CDataTypeColorProfiles& TLQ550_CDataTypeColorProfiles::operator=(const TLQ550_CDataTypeColorProfiles& other)
{
    if (this == &other)
        return *this;
    // Presets are copied member by member, since SColourMode has no assignment of its own; their
    // numbers get no range correction here.
    m_presets = other.m_presets;
    m_currentPreset = other.m_currentPreset;
    m_eFollowMode = other.m_eFollowMode;
    return *this;
}

CDataTypeICCWorkflow& CDataTypeICCWorkflow::operator=(const CDataTypeICCWorkflow& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strRgbSourceProfile, other.m_strRgbSourceProfile, 40);
    SetFixedText(m_strCmykSourceProfile, other.m_strCmykSourceProfile, 40);
    // The intents and overrule flags are taken over as they are; only the two profile names are
    // limited.
    m_eRgbRenderingIntent = other.m_eRgbRenderingIntent;
    m_bRgbOverrule = other.m_bRgbOverrule;
    m_eCmykRenderingIntent = other.m_eCmykRenderingIntent;
    m_bCmykOverrule = other.m_bCmykOverrule;
    return *this;
}

TLQ550_CDataTypeICCProfilesCatalog& TLQ550_CDataTypeICCProfilesCatalog::operator=(
    const TLQ550_CDataTypeICCProfilesCatalog& other)
{
    m_rgbSourceProfiles = other.m_rgbSourceProfiles;
    m_cmykSourceProfiles = other.m_cmykSourceProfiles;
    m_colorBars = other.m_colorBars;
    m_infoBars = other.m_infoBars;
    m_colorMappingGroups = other.m_colorMappingGroups;
    return *this;
}

CDataTypeSpotColour& CDataTypeSpotColour::operator=(const CDataTypeSpotColour& other)
{
    if (this == &other)
        return *this;
    // Two values are allowed, 0 and 1; a 2 falls back to 0, which is on.
    m_eSpotColourMatching = KeepBelow(other.m_eSpotColourMatching, 2, 0);
    SetFixedText(m_strColorMappingGroupName, other.m_strColorMappingGroupName, 100);
    return *this;
}

CDataTypeCIBars& CDataTypeCIBars::operator=(const CDataTypeCIBars& other)
{
    if (this == &other)
        return *this;
    // Each bar falls back to its own initial side, so a position of 4 becomes 2 (left) for the
    // colour bar and 3 (right) for the information bar. An alignment of 3 becomes 1, centre, for
    // both.
    m_eColorBarPosition = KeepBelow(other.m_eColorBarPosition, 4, 2);
    m_eColorBarAlignment = KeepBelow(other.m_eColorBarAlignment, 3, 1);
    m_eInfoBarPosition = KeepBelow(other.m_eInfoBarPosition, 4, 3);
    m_eInfoBarAlignment = KeepBelow(other.m_eInfoBarAlignment, 3, 1);
    SetFixedText(m_strColorBar, other.m_strColorBar, 100);
    SetFixedText(m_strInfoBar, other.m_strInfoBar, 100);
    return *this;
}

CDataTypeImageShift& CDataTypeImageShift::operator=(const CDataTypeImageShift& other)
{
    if (this == &other)
        return *this;
    m_eImageShiftMode = other.m_eImageShiftMode;
    m_dShift[0] = other.m_dShift[0];
    m_dShift[1] = other.m_dShift[1];
    // All ten entries are copied whatever the mode, so page shifts survive a switch to another
    // mode. The bound must match the length of m_entries.
    for (std::size_t i = 0; i < 10; ++i)
    {
        SetFixedText(m_entries[i].m_strPageRange, other.m_entries[i].m_strPageRange, 100);
        m_entries[i].m_shift = other.m_entries[i].m_shift;
    }
    return *this;
}

CDataTypeImageAlignment& CDataTypeImageAlignment::operator=(const CDataTypeImageAlignment& other)
{
    m_eHorizontalAlignment = other.m_eHorizontalAlignment;
    m_eVerticalAlignment = other.m_eVerticalAlignment;
    return *this;
}

CDataTypeWatermark& CDataTypeWatermark::operator=(const CDataTypeWatermark& other)
{
    if (this == &other)
        return *this;
    m_eEnabled = other.m_eEnabled;
    // Only the text is limited; angle, font size and the enumerations are copied unchecked.
    SetFixedText(m_strText, other.m_strText, 128);
    m_iAngle = other.m_iAngle;
    m_iFontSize = other.m_iFontSize;
    m_eType = other.m_eType;
    m_eColor = other.m_eColor;
    m_bFirstPageOnly = other.m_bFirstPageOnly;
    m_ePosition = other.m_ePosition;
    return *this;
}

CDataTypeBrightness& CDataTypeBrightness::operator=(const CDataTypeBrightness& other)
{
    // A value out of range is replaced and not clamped: 100 stays 100, but 101 becomes 0.
    m_iValue = KeepBetween(other.m_iValue, -100, 100, 0);
    m_bDefault = other.m_bDefault;
    return *this;
}

CDataTypeContrast& CDataTypeContrast::operator=(const CDataTypeContrast& other)
{
    m_iValue = KeepBetween(other.m_iValue, -100, 100, 0);
    m_bDefault = other.m_bDefault;
    return *this;
}

CDataTypeEnableBrightnessContrast& CDataTypeEnableBrightnessContrast::operator=(
    const CDataTypeEnableBrightnessContrast& other)
{
    // Turns any non-zero byte into 1, so two enabled records also compare equal field by field.
    m_bEnabled = other.m_bEnabled != 0 ? 1 : 0;
    return *this;
}

CDataTypeEnableColourPreSets& CDataTypeEnableColourPreSets::operator=(const CDataTypeEnableColourPreSets& other)
{
    m_bEnabled = other.m_bEnabled != 0 ? 1 : 0;
    return *this;
}

CDataTypeImageSmoothing& CDataTypeImageSmoothing::operator=(const CDataTypeImageSmoothing& other)
{
    // Allows 0 to 2; a 3 becomes 0, the printer default.
    m_eImageSmoothing = KeepBelow(other.m_eImageSmoothing, 3, 0);
    return *this;
}

CDataTypeFattening& CDataTypeFattening::operator=(const CDataTypeFattening& other)
{
    m_eFattening = KeepBelow(other.m_eFattening, 3, 0);
    return *this;
}

CDataTypeColourManagement& CDataTypeColourManagement::operator=(const CDataTypeColourManagement& other)
{
    m_eColourManagement = KeepBelow(other.m_eColourManagement, 3, 0);
    return *this;
}

CDataTypeMinLineWidthAdjustment& CDataTypeMinLineWidthAdjustment::operator=(
    const CDataTypeMinLineWidthAdjustment& other)
{
    // This setting has five values, so 4 is still kept and 5 becomes 0.
    m_eAdjustment = KeepBelow(other.m_eAdjustment, 5, 0);
    return *this;
}

CDataTypeSlimText& CDataTypeSlimText::operator=(const CDataTypeSlimText& other)
{
    m_bSlimText = KeepBelow(other.m_bSlimText, 2, 0);
    return *this;
}

CDataTypeMirrored& CDataTypeMirrored::operator=(const CDataTypeMirrored& other)
{
    // The fallback is 1, not mirrored, the same as a new record, so a bad value does not flip the
    // page.
    m_eMirrored = KeepBelow(other.m_eMirrored, 2, 1);
    return *this;
}

CDataTypeNegative& CDataTypeNegative::operator=(const CDataTypeNegative& other)
{
    m_eNegative = KeepBelow(other.m_eNegative, 2, 1);
    return *this;
}
