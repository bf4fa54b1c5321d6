/*
 * Declares the value records for colour, halftone, image placement and watermark settings, each
 * tied to one store key by its constructor. The records share one shape: fields with initial
 * values, a copy macro that routes copying through the class's assignment, and a field list from
 * which IsSameValue is made. Smaller structs without a header, such as a preset or a page shift,
 * live inside the records and are compared through the same field list. The numbers are mostly
 * plain integers, so their permitted values are kept by the assignments and not by the types.
 */
#pragma once

#include "DataTypesFinishing.h"

// ===========================================================================
// Colour and image records

class TLQ550_CDataTypeHalftone : public DataTypeBase
{
public:
    // Which family of screens applies.
    enum EHalftoneMode : int32_t
    {
        // The mode must be set together with the screens, because assignment uses it to decide
        // which screens are valid.
        HALFTONEMODE_PRO = 0,
        HALFTONEMODE_3 = 1,
        HALFTONEMODE_5 = 2,
        HALFTONEMODE_JDF_ZLINE = 3,
        HALFTONEMODE_JDF_TL3000LINE = 4,
        HALFTONEMODE_TEXT_GRAPHICS = 5
    };
    // Numbers restart per family: a screen means something only with its mode.
    enum EHalftone : int32_t
    {
        HALFTONE5_FINE = 0,
        HALFTONE5_MEDIUMFINE = 1,
        HALFTONE5_NORMAL = 2,
        HALFTONE5_MEDIUMCOARSE = 3,
        HALFTONE5_COARSE = 4,
        HALFTONE3_FINE = 0,
        HALFTONE3_NORMAL = 1,
        HALFTONE3_COARSE = 2,
        HALFTONEPRO_125LPI_92VALUES = 0,
        HALFTONEPRO_106LPI_124VALUES = 1,
        // Screens 3 to 5 belong to HALFTONEMODE_JDF_ZLINE. The number 4 is therefore 200 lpi dots
        // in that mode but HALFTONE5_COARSE in HALFTONEMODE_5.
        HALFTONE_200LPI_LINES = 3,
        HALFTONE_200LPI_DOTS = 4,
        HALFTONE_125LPI_DOTS = 5,
        // Screens 6 to 8 are the ones accepted for text and graphics in
        // HALFTONEMODE_TEXT_GRAPHICS.
        HALFTONE_COARSE = 6,
        HALFTONE_FINE = 7,
        HALFTONE_VERYFINE = 8,
        // Screens 9 to 14 belong to HALFTONEMODE_JDF_TL3000LINE.
        HALFTONE_PRINTERDEFAULT = 9,
        HALFTONE_85LPI = 10,
        HALFTONE_106LPI = 11,
        HALFTONE_125LPI = 12,
        HALFTONE_141LPI = 13,
        HALFTONE_180LPI = 14
    };
    EHalftone m_eHalftone = HALFTONE3_NORMAL;        // the screen for the whole page
    // The initial 0 lies outside the 6 to 8 that mode 5 accepts, so set both screens when choosing
    // that mode. If both are still 0, assigning the record to another gives coarse for each.
    EHalftone m_eHalftoneText = HALFTONE5_FINE;      // mode 5 only
    EHalftone m_eHalftoneGraphics = HALFTONE5_FINE;  // mode 5 only
    EHalftoneMode m_eHalftoneMode = HALFTONEMODE_3;
    TLQ550_CDataTypeHalftone() : DataTypeBase(DT_HALFTONE) {}
    // Declares an assignment that must be defined by hand; the copy constructor builds a new
    // record and then calls it.
    DATATYPE_RECORD_COPY(TLQ550_CDataTypeHalftone)
    DATATYPE_VALUE_FIELDS(m_eHalftone, m_eHalftoneText, m_eHalftoneGraphics, m_eHalftoneMode)
    // Equal modes and equal screens of that mode; unused screens are ignored.
    bool operator==(const TLQ550_CDataTypeHalftone& other) const;
    bool operator!=(const TLQ550_CDataTypeHalftone& other) const { return !(*this == other); }
};

class CDataTypeResolution : public DataTypeBase
{
public:
    // The numbers do not rise with fineness: 600x2400 comes after 1200x1200. Compare them for
    // equality only, not for order.
    enum EResolution : int32_t
    {
        RESOLUTION_DEFAULT = 0,
        RESOLUTION_300X300 = 1,
        RESOLUTION_600X600 = 2,
        RESOLUTION_600X1200 = 3,
        RESOLUTION_1200X1200 = 4,
        RESOLUTION_600X2400 = 5
    };
    EResolution m_eResolution = RESOLUTION_DEFAULT;
    // Kept apart from m_eResolution, and filled from its own specification value when the defaults
    // are configured.
    EResolution m_ePSResolution = RESOLUTION_DEFAULT;
    CDataTypeResolution() : DataTypeBase(DT_RESOLUTION) {}
    DATATYPE_RECORD_COPY(CDataTypeResolution)
    DATATYPE_VALUE_FIELDS(m_eResolution, m_ePSResolution)
};

// Colour conversion: 1 by the printer, 0 by the application.
DATATYPE_SIMPLE_RECORD(CDataTypeColor, DT_COLOR, m_eColor, 1)
// 0 black and white, 1 colour, 2 printer default.
DATATYPE_SIMPLE_RECORD(CDataTypeColorTicket, DT_COLOR_TICKET, m_eColorTicket, 2)

class CDataTypeColourMode : public DataTypeBase
{
public:
    // Holds 40 characters and the terminator. Preset names in SColourMode have no such limit, so a
    // longer one is cut here and no longer equals the full name.
    wchar_t m_strColourPreset[41] = L"DEFAULT_COLOURMODE";  // name of the preset in use
    CDataTypeColourMode() : DataTypeBase(DT_COLOUR_MODE) {}
    DATATYPE_RECORD_COPY(CDataTypeColourMode)
    DATATYPE_VALUE_FIELDS(m_strColourPreset)
};

class CDataTypeICCWorkflow : public DataTypeBase
{
public:
    // Values of both intents, here and in a preset's SICCWorkflow.
    enum ERenderingIntent : int32_t
    {
        // The numbers are those of the ICC standard's rendering intents, so they must not be
        // renumbered.
        RENDERINGINTENT_PERCEPTUAL = 0,
        RENDERINGINTENT_RELATIVE_COLORIMETRIC = 1,
        RENDERINGINTENT_SATURATION = 2,
        RENDERINGINTENT_ABSOLUTE_COLORIMETRIC = 3
    };
    wchar_t m_strRgbSourceProfile[41] = L"sRGB";
    // Stored as an integer and not checked on assignment, so whoever sets it must keep it within 0
    // to 3.
    int32_t m_eRgbRenderingIntent = RENDERINGINTENT_PERCEPTUAL;  // an ERenderingIntent
    int32_t m_bRgbOverrule = 0;                                  // 1 the profile overrules embedded profiles
    wchar_t m_strCmykSourceProfile[41] = L"FOGRA39_Coated";
    int32_t m_eCmykRenderingIntent = RENDERINGINTENT_PERCEPTUAL;  // an ERenderingIntent
    int32_t m_bCmykOverrule = 0;
    CDataTypeICCWorkflow() : DataTypeBase(DT_ICC_WORKFLOW) {}
    DATATYPE_RECORD_COPY(CDataTypeICCWorkflow)
    DATATYPE_VALUE_FIELDS(m_strRgbSourceProfile, m_eRgbRenderingIntent, m_bRgbOverrule, m_strCmykSourceProfile,
                          m_eCmykRenderingIntent, m_bCmykOverrule)
};

// The colour management fields of a preset (those of CDataTypeICCWorkflow).
struct SICCWorkflow
{
    // Starts empty, whereas the store record starts with named profiles; a new preset has no
    // source profile until one is filled in.
    wchar_t m_strRgbSourceProfile[41] = {};
    int32_t m_eRgbRenderingIntent = 0;
    int32_t m_bRgbOverrule = 0;
    wchar_t m_strCmykSourceProfile[41] = {};
    int32_t m_eCmykRenderingIntent = 0;
    int32_t m_bCmykOverrule = 0;
    // Gives the struct its IsSameValue, which the comparison of the enclosing preset calls for
    // members of class type.
    DATATYPE_VALUE_FIELDS(m_strRgbSourceProfile, m_eRgbRenderingIntent, m_bRgbOverrule, m_strCmykSourceProfile,
                          m_eCmykRenderingIntent, m_bCmykOverrule)
};

// One colour preset.
class SColourMode
{
public:
    // Unlimited in length here, unlike the fixed text fields of the store records.
    std::wstring m_strName;
    std::wstring m_strDescription;
    int32_t m_eColorTicket = 0;
    SICCWorkflow m_iccWorkflow;
    int32_t m_eSpotColourMatching = 0;
    wchar_t m_strColorMappingGroupName[101] = L"None";
    // These four are plain integers and start at 0, so a new preset begins with HALFTONEMODE_PRO
    // and not with mode 3 as the halftone record does. Nothing here corrects them; the range rules
    // apply only once they are in a halftone record and that is assigned.
    int32_t m_eHalftoneMode = 0;
    int32_t m_eHalftone = 0;
    int32_t m_eHalftoneText = 0;      // 6, 7 or 8
    int32_t m_eHalftoneGraphics = 0;  // 6, 7 or 8
    DATATYPE_VALUE_FIELDS(m_strName, m_strDescription, m_eColorTicket, m_iccWorkflow, m_eSpotColourMatching,
                          m_strColorMappingGroupName, m_eHalftoneMode, m_eHalftone, m_eHalftoneText,
                          m_eHalftoneGraphics)
};

class TLQ550_CDataTypeColorProfiles : public DataTypeBase
{
public:
    // The order counts: the same presets in another order compare as a different value.
    std::vector<SColourMode> m_presets;
    // A full copy and not a reference into m_presets, so editing the list leaves it unchanged and
    // both must be updated together.
    SColourMode m_currentPreset;  // the printer's default preset, else the first
    int32_t m_eFollowMode = 2;    // 0 not at all, 1 follows the settings, 2 follows the preset name
    TLQ550_CDataTypeColorProfiles() : DataTypeBase(DT_COLOR_PROFILES) {}
    DATATYPE_RECORD_COPY(TLQ550_CDataTypeColorProfiles)
    DATATYPE_VALUE_FIELDS(m_presets, m_currentPreset, m_eFollowMode)
};

// Lists of names only. All five start empty, and they are compared entry by entry in order, so
// re-sorting a list counts as a change.
class TLQ550_CDataTypeICCProfilesCatalog : public DataTypeBase
{
public:
    std::vector<std::wstring> m_rgbSourceProfiles;
    std::vector<std::wstring> m_cmykSourceProfiles;
    std::vector<std::wstring> m_colorBars;
    std::vector<std::wstring> m_infoBars;
    std::vector<std::wstring> m_colorMappingGroups;
    TLQ550_CDataTypeICCProfilesCatalog() : DataTypeBase(DT_ICC_PROFILES_CATALOG) {}
    DATATYPE_RECORD_COPY(TLQ550_CDataTypeICCProfilesCatalog)
    DATATYPE_VALUE_FIELDS(m_rgbSourceProfiles, m_cmykSourceProfiles, m_colorBars, m_infoBars, m_colorMappingGroups)
};

class CDataTypeSpotColour : public DataTypeBase
{
public:
    // Zero means on, so do not test this field as if it were a flag.
    int32_t m_eSpotColourMatching = 0;  // 0 on, 1 off
    wchar_t m_strColorMappingGroupName[101] = L"None";
    CDataTypeSpotColour() : DataTypeBase(DT_SPOT_COLOUR) {}
    DATATYPE_RECORD_COPY(CDataTypeSpotColour)
    DATATYPE_VALUE_FIELDS(m_eSpotColourMatching, m_strColorMappingGroupName)
};

class CDataTypeCIBars : public DataTypeBase
{
public:
    // A new record names no bar but already has a side and an alignment, which apply as soon as a
    // bar is chosen.
    wchar_t m_strColorBar[101] = L"None";
    int32_t m_eColorBarPosition = 2;   // 0 top, 1 bottom, 2 left, 3 right
    int32_t m_eColorBarAlignment = 1;  // 0 start, 1 centre, 2 end
    wchar_t m_strInfoBar[101] = L"None";
    // Uses the same numbers as the colour bar; the initial 3 puts this bar on the right, opposite
    // the colour bar.
    int32_t m_eInfoBarPosition = 3;
    int32_t m_eInfoBarAlignment = 1;
    CDataTypeCIBars() : DataTypeBase(DT_CI_BARS) {}
    DATATYPE_RECORD_COPY(CDataTypeCIBars)
    DATATYPE_VALUE_FIELDS(m_strColorBar, m_eColorBarPosition, m_eColorBarAlignment, m_strInfoBar, m_eInfoBarPosition,
                          m_eInfoBarAlignment)
};

class CDataTypeImageShift : public DataTypeBase
{
public:
    enum EImageShiftMode : int32_t
    {
        IMAGESHIFT_PRINTER_DEFAULT = 0,
        IMAGESHIFT_INDEPENDENT = 1,
        IMAGESHIFT_BACK_AS_FRONT = 2,
        IMAGESHIFT_BACK_MIRRORS_FRONT = 3,
        IMAGESHIFT_INDIVIDUAL_PAGES = 4,
        IMAGESHIFT_COVER_AND_BODY = 5
    };
    // Millimetres.
    struct SImageShift
    {
        // Compared exactly, with no tolerance: a shift computed as 0.1 + 0.2 differs from one
        // entered as 0.3 and counts as a change.
        double m_dFrontHorizontal = 0.0;
        double m_dFrontVertical = 0.0;
        double m_dBackHorizontal = 0.0;
        double m_dBackVertical = 0.0;
        DATATYPE_VALUE_FIELDS(m_dFrontHorizontal, m_dFrontVertical, m_dBackHorizontal, m_dBackVertical)
    };
    // A page-range shift of mode 4.
    struct SPageEntry
    {
        // Holds up to 100 characters and is empty in a new entry.
        wchar_t m_strPageRange[101] = {};
        SImageShift m_shift;
        DATATYPE_VALUE_FIELDS(m_strPageRange, m_shift)
    };
    // Assignment copies the mode unchecked and takes all shifts with it, not just those the mode
    // uses.
    EImageShiftMode m_eImageShiftMode = IMAGESHIFT_PRINTER_DEFAULT;
    SImageShift m_dShift[2];  // the main shift, then one kept with the value
    // A fixed set of ten, and the assignment loop uses the same number; change both together.
    SPageEntry m_entries[10];
    CDataTypeImageShift() : DataTypeBase(DT_IMAGE_SHIFT) {}
    DATATYPE_RECORD_COPY(CDataTypeImageShift)
    DATATYPE_VALUE_FIELDS(m_eImageShiftMode, m_dShift, m_entries)
};

class CDataTypeImageAlignment : public DataTypeBase
{
public:
    // One set for both directions: each uses centre, spine and its own two.
    enum EImageAlignment : int32_t
    {
        IMAGEALIGNMENT_CENTER = 0,
        IMAGEALIGNMENT_LEFT = 1,
        IMAGEALIGNMENT_RIGHT = 2,
        IMAGEALIGNMENT_TOP = 3,
        IMAGEALIGNMENT_BOTTOM = 4,
        IMAGEALIGNMENT_SPINE = 5
    };
    // Nothing stops a vertical value such as IMAGEALIGNMENT_TOP from being stored here, as the
    // type is a plain integer and assignment copies it unchecked.
    int32_t m_eHorizontalAlignment = IMAGEALIGNMENT_CENTER;  // centre, left, right or spine
    int32_t m_eVerticalAlignment = IMAGEALIGNMENT_CENTER;    // centre, top, bottom or spine
    CDataTypeImageAlignment() : DataTypeBase(DT_IMAGE_ALIGNMENT) {}
    DATATYPE_RECORD_COPY(CDataTypeImageAlignment)
    DATATYPE_VALUE_FIELDS(m_eHorizontalAlignment, m_eVerticalAlignment)
};

class CDataTypeWatermark : public DataTypeBase
{
public:
    // Counts the other way round from a flag: a new record is disabled, and setting 0 turns the
    // watermark on.
    int32_t m_eEnabled = 1;  // 0 enabled, 1 disabled
    // Empty in a new record; the configured default puts a text here without touching m_eEnabled.
    wchar_t m_strText[129] = {};
    int32_t m_iAngle = 45;     // degrees
    int32_t m_iFontSize = 64;  // points
    int32_t m_eType = 0;       // 0 single, 1 multiple
    int32_t m_eColor = 1;      // 0 very light grey, 1 light grey, 2 grey, 3 black
    // An ordinary flag, unlike m_eEnabled: 1 limits the watermark to the first page.
    int32_t m_bFirstPageOnly = 0;
    int32_t m_ePosition = 0;  // 0 behind the page content, 1 in front
    CDataTypeWatermark() : DataTypeBase(DT_WATERMARK) {}
    DATATYPE_RECORD_COPY(CDataTypeWatermark)
    DATATYPE_VALUE_FIELDS(m_eEnabled, m_strText, m_iAngle, m_iFontSize, m_eType, m_eColor, m_bFirstPageOnly,
                          m_ePosition)
};

class CDataTypeBrightness : public DataTypeBase
{
public:
    int32_t m_iValue = 0;    // -100 to 100
    // Separate from the value: setting m_iValue alone leaves this at 1, which still means printer
    // default, so clear it when storing a custom value.
    uint8_t m_bDefault = 1;  // 1 printer default, 0 custom value
    CDataTypeBrightness() : DataTypeBase(DT_BRIGHTNESS) {}
    DATATYPE_RECORD_COPY(CDataTypeBrightness)
    DATATYPE_VALUE_FIELDS(m_iValue, m_bDefault)
};

class CDataTypeContrast : public DataTypeBase
{
public:
    // Out of range, it becomes 0 on assignment and m_bDefault is copied as it was.
    int32_t m_iValue = 0;    // -100 to 100
    uint8_t m_bDefault = 1;  // 1 printer default, 0 custom value
    CDataTypeContrast() : DataTypeBase(DT_CONTRAST) {}
    DATATYPE_RECORD_COPY(CDataTypeContrast)
    DATATYPE_VALUE_FIELDS(m_iValue, m_bDefault)
};

class CDataTypeEnableBrightnessContrast : public DataTypeBase
{
public:
    // Off in a new record; the configured default replaces it from the driver specifications.
    uint8_t m_bEnabled = 0;
    CDataTypeEnableBrightnessContrast() : DataTypeBase(DT_ENABLE_BRIGHTNESS_CONTRAST) {}
    DATATYPE_RECORD_COPY(CDataTypeEnableBrightnessContrast)
    DATATYPE_VALUE_FIELDS(m_bEnabled)
};

class CDataTypeEnableColourPreSets : public DataTypeBase
{
public:
    // Assignment stores only 0 or 1 here, whatever non-zero byte the source holds.
    uint8_t m_bEnabled = 0;
    CDataTypeEnableColourPreSets() : DataTypeBase(DT_ENABLE_COLOUR_PRE_SETS) {}
    DATATYPE_RECORD_COPY(CDataTypeEnableColourPreSets)
    DATATYPE_VALUE_FIELDS(m_bEnabled)
};

// 0 printer default, 1 on, 2 off.
DATATYPE_SIMPLE_RECORD(CDataTypeImageSmoothing, DT_IMAGE_SMOOTHING, m_eImageSmoothing, 0)
DATATYPE_SIMPLE_RECORD(CDataTypeFattening, DT_FATTENING, m_eFattening, 0)
DATATYPE_SIMPLE_RECORD(CDataTypeColourManagement, DT_COLOUR_MANAGEMENT, m_eColourManagement, 0)
// 0 printer default, 1 on, 2 normal, 3 light, 4 off.
DATATYPE_SIMPLE_RECORD(CDataTypeMinLineWidthAdjustment, DT_MIN_LINE_WIDTH_ADJUSTMENT, m_eAdjustment, 0)
DATATYPE_SIMPLE_RECORD(CDataTypeSlimText, DT_SLIM_TEXT, m_bSlimText, 0)
// 0 mirrored, 1 not mirrored.
DATATYPE_SIMPLE_RECORD(CDataTypeMirrored, DT_MIRRORED, m_eMirrored, 1)
DATATYPE_SIMPLE_RECORD(CDataTypeNegative, DT_NEGATIVE, m_eNegative, 1)
