// The side that is punched; "as binding" follows the binding edge and the
// orientation of the printed sheet.
#include "ProxySupport.h"

// Translates between the stored punch position and the punch side. Positions 1 to 6 are sides 0 to
// 5, while position 0 is worked out from the binding edge and the current sheet orientation and
// reported with status 8. The setter stores fixed positions only, so setting a side ends the
// derived mode.
int32_t TLQ550_CDataTypeProxyPunchSide::GetCurrentValue(EPunchSide& value, const std::string&,
                                                        EValueType eValueType) const
{
    int32_t status = ProxySupport::BaseStatus(*this, eValueType);
    const CDataTypePunchhole punch = ProxySupport::Read<CDataTypePunchhole>(DT_PUNCHHOLE);
    if (punch.m_ePunchPosition >= 1 && punch.m_ePunchPosition <= 6)
    {
        value = static_cast<EPunchSide>(punch.m_ePunchPosition - 1);
    }
    else if (punch.m_ePunchPosition == 0)
    {
        const CDataTypeBindingEdge edge = ProxySupport::Read<CDataTypeBindingEdge>(DT_BINDING_EDGE);
        TLQ550_CDataTypeProxyPrintSheetOrientation::EPrintSheetInfoOrientation sheet =
            TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_PORTRAIT;
        TLQ550_CDataTypeProxyPrintSheetOrientation(0).GetCurrentValue(sheet, std::string(), VALUETYPE_CURRENT);
        const bool landscape = sheet == TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_LANDSCAPE;
        const bool longEdge = edge.m_eBindingEdge == CDataTypeBindingEdge::BINDINGEDGE_LONG;
        // Long edge on a landscape sheet, or short edge on a portrait one, gives the top; the
        // other two pairs give the left.
        value = landscape == longEdge ? PUNCHSIDE_TOP : PUNCHSIDE_LEFT;
        status = 8;
    }
    return ProxySupport::MarkInitiator(status, DT_PUNCHHOLE);
}

bool TLQ550_CDataTypeProxyPunchSide::SetCurrentValue(EPunchSide value, const std::string&) const
{
    CDataTypePunchhole punch = ProxySupport::Read<CDataTypePunchhole>(DT_PUNCHHOLE);
    // A side outside the range keeps the stored position, yet the item is still written.
    if (value >= 0 && value <= 5)
        punch.m_ePunchPosition = value + 1;
    return ProxySupport::WriteCorrection(DT_PUNCHHOLE, punch);
}
