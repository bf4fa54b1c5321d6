// Orientation of the printed sheet: the document's, turned by layouts that
// put pages side by side, and landscape for a Z-fold of a small sheet.
#include "PaperSizeServices.h"
#include "ProxySupport.h"

// Derives the sheet orientation from the stored document orientation and layout, and turns a
// requested sheet orientation back into a document orientation. GetCurrentValue works out the
// layout result first and then lets a Z-fold override it; GetCurrentJobValue starts from that
// result and may swap it once more. SetCurrentValue inverts the layout step only, so its list of
// layouts has to match the one in GetCurrentValue.
int32_t TLQ550_CDataTypeProxyPrintSheetOrientation::GetCurrentValue(EPrintSheetInfoOrientation& value,
                                                                    const std::string&, EValueType eValueType) const
{
    int32_t status = ProxySupport::BaseStatus(*this, eValueType);
    const CDataTypeOrientation orientation = ProxySupport::Read<CDataTypeOrientation>(DT_ORIENTATION);
    const int32_t pagesPerSheet = ProxySupport::Read<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET).m_ePagesPerSheet;
    const bool portrait = orientation.m_eOrientation == CDataTypeOrientation::ORIENTATION_PORTRAIT;
    const bool turned = pagesPerSheet == 1 || pagesPerSheet == 3 || pagesPerSheet == 7 || pagesPerSheet == 9 ||
                        pagesPerSheet == 11 || pagesPerSheet == 14;
    // Comparing the two flags flips the orientation for the listed layouts and keeps it for the
    // rest: portrait with layout 1 is true == true, so landscape; portrait with layout 0 is true
    // == false, so portrait.
    value = portrait == turned ? PRINTSHEET_LANDSCAPE : PRINTSHEET_PORTRAIT;

    TLQ550_CDataTypeProxyFolding::EFoldingType fold = TLQ550_CDataTypeProxyFolding::FOLDING_NONE;
    TLQ550_CDataTypeProxyFolding(1).GetCurrentValue(fold, std::string(), eValueType);
    const CDataTypeEnginePaperLimits limits = ProxySupport::Read<CDataTypeEnginePaperLimits>(DT_ENGINE_PAPER_LIMITS);
    int width = 0;
    int height = 0;
    TLQ550_CDataTypeMediaWidthProxy().ProxyGet(VALUETYPE_EFFECTIVE, width);
    TLQ550_CDataTypeMediaHeightProxy().ProxyGet(VALUETYPE_EFFECTIVE, height);
    // Only the current value is overridden; for other value types the layout result and base
    // status stand, even with a Z-fold.
    if (eValueType == VALUETYPE_CURRENT && fold == TLQ550_CDataTypeProxyFolding::FOLDING_Z_FOLD &&
        !PaperSizeServices::IsLargeSheet(width, height, PAPERSIZEUNIT_TENTH_MM, limits.m_dLargeSheetLength,
                                         limits.m_eLargeSheetUnit))
    {
        value = PRINTSHEET_LANDSCAPE;
        status = 2;
    }
    return ProxySupport::MarkInitiator(status, DT_ORIENTATION);
}

int32_t TLQ550_CDataTypeProxyPrintSheetOrientation::GetCurrentJobValue(EPrintSheetInfoOrientation& value,
                                                                       const std::string& name,
                                                                       EValueType eValueType) const
{
    const int32_t status = GetCurrentValue(value, name, eValueType);
    const CDataTypeImageShift shift = ProxySupport::Read<CDataTypeImageShift>(DT_IMAGE_SHIFT);
    // The swap follows the Z-fold rule, so a sheet forced to landscape there comes out as portrait
    // here.
    if (shift.m_eImageShiftMode == CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY)
        value = value == PRINTSHEET_PORTRAIT ? PRINTSHEET_LANDSCAPE : PRINTSHEET_PORTRAIT;
    return status;
}

bool TLQ550_CDataTypeProxyPrintSheetOrientation::SetCurrentValue(EPrintSheetInfoOrientation value,
                                                                 const std::string&) const
{
    CDataTypeOrientation orientation = ProxySupport::Read<CDataTypeOrientation>(DT_ORIENTATION);
    const int32_t layout = ProxySupport::Read<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET).m_ePagesPerSheet;
    // These layouts turn the page on the sheet.
    const bool turns = layout == 1 || layout == 3 || layout == 7 || layout == 9 || layout == 11 || layout == 14;
    // With layout 1, a request for 0 stores a landscape document, which GetCurrentValue turns into
    // a portrait sheet.
    const bool landscape = turns ? value == 0 : value != 0;
    orientation.m_eOrientation =
        landscape ? CDataTypeOrientation::ORIENTATION_LANDSCAPE : CDataTypeOrientation::ORIENTATION_PORTRAIT;
    return ProxySupport::WriteCorrection(DT_ORIENTATION, orientation);
}
