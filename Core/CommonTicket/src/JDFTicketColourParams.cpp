// Screening, colour correction, colour space conversion, colorant control
// and trapping.
#include "JDFTicket.h"

#include <algorithm>

#include "StringServices.h"

using Halftone = TLQ550_CDataTypeHalftone;

// Decides from the stored halftone whether screening is described at all, then writes
// ScreeningParams. A null pMarkup turns the call into a question: the answer is returned before
// anything is written. The other bool insert methods here take null the same way, so the test for
// need has to stay ahead of the first AddGroup.
bool CJDFTicket::insertScreeningParams(XMLMarkup* pMarkup)
{
    Halftone halftone;
    halftone.m_eHalftone = static_cast<Halftone::EHalftone>(1);
    halftone.m_eHalftoneMode = Halftone::HALFTONEMODE_3;
    ReadItem(DT_HALFTONE, halftone);
    const int mode = halftone.m_eHalftoneMode;
    // The two line modes need an explicit m_eHalftone, as the printer default leaves nothing to
    // select. The text and graphics mode ignores m_eHalftone and goes by its two separate fields.
    // Any other mode writes no resource.
    if (mode == Halftone::HALFTONEMODE_JDF_ZLINE || mode == Halftone::HALFTONEMODE_JDF_TL3000LINE)
    {
        if (halftone.m_eHalftone == Halftone::HALFTONE_PRINTERDEFAULT)
            return false;
    }
    else if (mode != Halftone::HALFTONEMODE_TEXT_GRAPHICS)
        return false;
    if (pMarkup == nullptr)
        return true;

    pMarkup->AddGroup(L"ScreeningParams");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_SCREENING));
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Incomplete");
    if (mode == Halftone::HALFTONEMODE_JDF_ZLINE)
        insertScreeningParamsZLine(pMarkup, halftone.m_eHalftone);
    else if (mode == Halftone::HALFTONEMODE_JDF_TL3000LINE)
        insertScreeningParamsTl3000Line(pMarkup, halftone.m_eHalftone);
    else if (halftone.m_eHalftoneText == halftone.m_eHalftoneGraphics)
        insertHalftoneSettings(pMarkup, L"All", halftone.m_eHalftoneText);
    else
    {
        // Text and graphics differ here, so each gets its own ScreenSelector; the equal case above
        // needs just one.
        insertHalftoneSettings(pMarkup, L"ImagePhotographic ImageScreenShot LineArt SmoothShades",
                               halftone.m_eHalftoneGraphics);
        insertHalftoneSettings(pMarkup, L"Text", halftone.m_eHalftoneText);
    }
    pMarkup->EndGroup();
    return true;
}

void CJDFTicket::insertScreeningParamsTl3000Line(XMLMarkup* pMarkup, Halftone::EHalftone eHalftone)
{
    pMarkup->AddGroup(L"ScreenSelector");
    // The table is indexed by distance from HALFTONE_85LPI, so the five enumerators up to
    // HALFTONE_180LPI must stay consecutive and in this order: the second gives index 1 and "106".
    // A value outside the range writes no Frequency, but ScreeningType is still AM.
    static const wchar_t* const kFrequencies[] = {L"85", L"106", L"125", L"141", L"180"};
    if (eHalftone >= Halftone::HALFTONE_85LPI && eHalftone <= Halftone::HALFTONE_180LPI)
        pMarkup->AddAttrib(L"Frequency", kFrequencies[eHalftone - Halftone::HALFTONE_85LPI]);
    pMarkup->AddAttrib(L"ScreeningType", L"AM");
    pMarkup->EndGroup();
}

void CJDFTicket::insertScreeningParamsZLine(XMLMarkup* pMarkup, Halftone::EHalftone eHalftone)
{
    pMarkup->AddGroup(L"ScreenSelector");
    const int value = eHalftone;
    // Value 3 gives 200 with Line, 4 gives 200 with SimpleDot, 5 gives 125 with SimpleDot. Any
    // other value leaves an empty ScreenSelector.
    if (value >= 3 && value <= 5)
    {
        pMarkup->AddAttrib(L"Frequency", value == 5 ? L"125" : L"200");
        pMarkup->AddAttrib(L"ScreeningType", L"AM");
        pMarkup->AddAttrib(L"SpotFunction", value == 3 ? L"Line" : L"SimpleDot");
    }
    pMarkup->EndGroup();
}

void CJDFTicket::insertHalftoneSettings(XMLMarkup* pMarkup, const std::wstring& sourceObjects,
                                        Halftone::EHalftone eHalftone)
{
    pMarkup->AddGroup(L"ScreenSelector");
    // Values other than 6, 7 and 8 write no ScreeningFamily, so the selector then carries only its
    // SourceObjects.
    const int value = eHalftone;
    if (value == 6)
        pMarkup->AddAttrib(L"ScreeningFamily", L"Gradation");
    else if (value == 7)
        pMarkup->AddAttrib(L"ScreeningFamily", L"Resolution");
    else if (value == 8)
        pMarkup->AddAttrib(L"ScreeningFamily", L"ErrorDiffusion");
    pMarkup->AddAttrib(L"SourceObjects", sourceObjects);
    pMarkup->EndGroup();
}

namespace
{
// The step nearest the value, halves going up, within the limits.
int NearestStep(int value, int low, int high)
{
    // Integer division truncates toward zero, so negative values are rounded on their magnitude,
    // with 4 instead of 5 added to send halves up: 25 gives 30, -25 gives 29 / 10 * 10 = 20 and so
    // -20, -26 gives -30.
    const int step = value >= 0 ? (value + 5) / 10 * 10 : -((-value + 4) / 10 * 10);
    // Clamping comes after rounding, so the result is sure to be a multiple of ten only while the
    // limits are: 47 rounds to 50, and a limit of 40 makes it 40.
    return std::min(high, std::max(low, step));
}
}  // namespace

bool CJDFTicket::insertColorCorrectionParams(XMLMarkup* pMarkup)
{
    CDataTypeEnableBrightnessContrast brightnessContrast;
    ReadItem(DT_ENABLE_BRIGHTNESS_CONTRAST, brightnessContrast);
    CDataTypeEnableColourPreSets presets;
    ReadItem(DT_ENABLE_COLOUR_PRE_SETS, presets);
    if (!brightnessContrast.m_bEnabled && !presets.m_bEnabled)
        return false;
    CDataTypeBrightness brightness;
    ReadItem(DT_BRIGHTNESS, brightness);
    CDataTypeContrast contrast;
    ReadItem(DT_CONTRAST, contrast);
    CDataTypeColourMode colourMode;
    ReadItem(DT_COLOUR_MODE, colourMode);
    const bool customBrightness = !brightness.m_bDefault;
    const bool customContrast = !contrast.m_bDefault;
    // Enabled presets are reason enough. With only brightness and contrast enabled, at least one
    // of the two must differ from its default, or there is nothing to correct.
    const bool needed = presets.m_bEnabled || customBrightness || customContrast;
    if (pMarkup == nullptr || !needed)
        return needed;

    pMarkup->AddGroup(L"ColorCorrectionParams");
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_COLOR_CORRECTION));
    if (presets.m_bEnabled)
    {
        CDataTypeSpotColour spot;
        ReadItem(DT_SPOT_COLOUR, spot);
        pMarkup->AddAttrib(L"vek:MappingSelection",
                           spot.m_eSpotColourMatching == 0 ? L"UseLocalPrinterValues" : L"UsePDLValues");
        pMarkup->AddAttrib(L"vek:ColorPresetName", GetFixedText(colourMode.m_strColourPreset));
    }
    if (brightnessContrast.m_bEnabled)
    {
        pMarkup->AddGroup(L"ColorCorrectionOp");
        if (customBrightness)
            pMarkup->AddAttrib(L"AdjustLightness", StringOf(NearestStep(brightness.m_iValue, -30, 30)));
        // The contrast range starts at 0, so a negative value is written as 0, while brightness
        // keeps its sign down to -30.
        if (customContrast)
            pMarkup->AddAttrib(L"AdjustContrast", StringOf(NearestStep(contrast.m_iValue, 0, 40)));
        pMarkup->EndGroup();
    }
    pMarkup->EndGroup();
    // Called after EndGroup, so that the component does not end up inside the parameters.
    insertComponent(pMarkup, ProcessId(PROCESS_COLOR_CORRECTION, L"Product_"), L"PartialProduct");
    return true;
}

namespace
{
const wchar_t* const kNoProfile = L"None";

// A profile name as the last part of a "urn:icc:" reference: everything but
// the unreserved URI characters percent-encoded as UTF-8, so that blanks,
// "#", "%" and other scripts still give a valid URI.
std::wstring ProfileReference(const std::wstring& name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::wstring reference = L"urn:icc:";
    // The byte is unsigned so that c >> 4 stays within 0 to 15; a negative signed char would give
    // a negative index into kHex. A blank becomes %20, and the two bytes C3 A9 become %C3%A9.
    for (unsigned char c : stringFromWString(name))
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            reference += static_cast<wchar_t>(c);
        else
        {
            reference += L'%';
            reference += static_cast<wchar_t>(kHex[c >> 4]);
            reference += static_cast<wchar_t>(kHex[c & 0xF]);
        }
    }
    return reference;
}

// Any other value is written as perceptual.
const wchar_t* RenderingIntent(int intent)
{
    switch (intent)
    {
        case CDataTypeICCWorkflow::RENDERINGINTENT_RELATIVE_COLORIMETRIC: return L"RelativeColorimetric";
        case CDataTypeICCWorkflow::RENDERINGINTENT_SATURATION: return L"Saturation";
        case CDataTypeICCWorkflow::RENDERINGINTENT_ABSOLUTE_COLORIMETRIC: return L"AbsoluteColorimetric";
        default: return L"Perceptual";
    }
}

void InsertSourceProfile(XMLMarkup* pMarkup, const wchar_t* colourSpace, const std::wstring& profile, bool overrule,
                         int intent)
{
    // Tagging and converting are separate operations for the same SourceCS. With overrule, a named
    // profile gives Retag and "None" gives Untag; without it the operation is Tag. Only Untag goes
    // without a FileSpec, as it has no profile to point to.
    const bool none = profile == kNoProfile;
    pMarkup->AddGroup(L"ColorSpaceConversionOp");
    pMarkup->AddAttrib(L"SourceCS", colourSpace);
    pMarkup->AddAttrib(L"Operation", overrule ? (none ? L"Untag" : L"Retag") : L"Tag");
    if (!(none && overrule))
    {
        pMarkup->AddGroup(L"FileSpec");
        pMarkup->AddAttrib(L"ResourceUsage", L"SourceProfile");
        pMarkup->AddAttrib(L"MimeType", L"application/vnd.iccprofile");
        pMarkup->AddAttrib(L"URL", ProfileReference(profile));
        pMarkup->EndGroup();
    }
    pMarkup->EndGroup();
    // The conversion starts from a named profile, so "None" ends after the first operation.
    if (!none)
    {
        pMarkup->AddGroup(L"ColorSpaceConversionOp");
        pMarkup->AddAttrib(L"Operation", L"Convert");
        pMarkup->AddAttrib(L"RenderingIntent", RenderingIntent(intent));
        pMarkup->AddAttrib(L"SourceCS", colourSpace);
        pMarkup->EndGroup();
    }
}
}  // namespace

bool CJDFTicket::insertColorSpaceConversionParams(XMLMarkup* pMarkup)
{
    CDataTypeEnableColourPreSets presets;
    ReadItem(DT_ENABLE_COLOUR_PRE_SETS, presets);
    CDataTypeICCWorkflow workflow;
    ReadItem(DT_ICC_WORKFLOW, workflow);
    CDataTypeColourManagement management;
    ReadItem(DT_COLOUR_MANAGEMENT, management);
    // Either setting alone is enough. With colour management only, no source profiles are written,
    // as those depend on the presets.
    if (!presets.m_bEnabled && management.m_eColourManagement == 0)
        return false;
    if (pMarkup == nullptr)
        return true;

    pMarkup->AddGroup(L"ColorSpaceConversionParams");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_COLOR_SPACE_CONVERSION));
    // Only 1 and 2 are spelled out, as On and Off; another value writes no entry.
    if (management.m_eColourManagement == 1 || management.m_eColourManagement == 2)
        insertGeneralID(pMarkup, L"vek:EnhancedColorRendering", management.m_eColourManagement == 1 ? L"On" : L"Off");
    CDataTypeSpotColour spot;
    ReadItem(DT_SPOT_COLOUR, spot);
    const std::wstring group = GetFixedText(spot.m_strColorMappingGroupName);
    // The mapping group is written only while m_eSpotColourMatching is 0, the value that
    // insertColorCorrectionParams turns into UseLocalPrinterValues. An empty name or "None" counts
    // as no group.
    if (group != kNoProfile && !group.empty() && spot.m_eSpotColourMatching == 0)
        insertGeneralID(pMarkup, L"vek:ColorMappingGroup", group);
    if (presets.m_bEnabled)
    {
        InsertSourceProfile(pMarkup, L"RGB", GetFixedText(workflow.m_strRgbSourceProfile), workflow.m_bRgbOverrule != 0,
                            workflow.m_eRgbRenderingIntent);
        InsertSourceProfile(pMarkup, L"CMYK", GetFixedText(workflow.m_strCmykSourceProfile),
                            workflow.m_bCmykOverrule != 0, workflow.m_eCmykRenderingIntent);
    }
    pMarkup->EndGroup();
    return true;
}

bool CJDFTicket::insertColorantControl(XMLMarkup* pMarkup)
{
    CDataTypeColorTicket ticket;
    ReadItem(DT_COLOR_TICKET, ticket);
    // The value 2 needs no resource. Of the rest, 1 gives DeviceCMYK and everything else
    // DeviceGray.
    const bool needed = ticket.m_eColorTicket != 2;
    if (pMarkup == nullptr || !needed)
        return needed;
    OpenParameters(pMarkup, L"ColorantControl", L"CCID");
    pMarkup->AddAttrib(L"ProcessColorModel", ticket.m_eColorTicket == 1 ? L"DeviceCMYK" : L"DeviceGray");
    pMarkup->AddAttrib(L"SettingsPolicy", L"MustHonor");
    pMarkup->EndGroup();
    return true;
}

bool CJDFTicket::insertTrappingDetails(XMLMarkup* pMarkup)
{
    CDataTypeEnableColourPreSets presets;
    ReadItem(DT_ENABLE_COLOUR_PRE_SETS, presets);
    const bool needed = presets.m_bEnabled != 0;
    if (pMarkup == nullptr || !needed)
        return needed;
    CDataTypeSlimText slimText;
    ReadItem(DT_SLIM_TEXT, slimText);
    OpenParameters(pMarkup, L"TrappingDetails", ProcessId(PROCESS_TRAPPING));
    // The element is written whenever presets are on, so slim text switched off shows as NoOp true
    // rather than as a missing element.
    pMarkup->AddAttrib(L"NoOp", slimText.m_bSlimText == 0 ? L"true" : L"false");
    pMarkup->EndGroup();
    return true;
}
