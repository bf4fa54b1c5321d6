// The staple side the catalogs see, and the saddle press kept in the same item.
#include "ProxySupport.h"

namespace
{
typedef TLQ550_CDataTypeProxyStapleSide StapleSide;

// Staple positions 0 to 13 and 15 as catalog sides; 14 is derived.
const StapleSide::EStapleSide kSideOfPosition[] = {
    StapleSide::STAPLESIDE_NONE,         StapleSide::STAPLESIDE_TOP,          StapleSide::STAPLESIDE_BOTTOM,
    StapleSide::STAPLESIDE_LEFT,         StapleSide::STAPLESIDE_RIGHT,        StapleSide::STAPLESIDE_CENTER,
    StapleSide::STAPLESIDE_TOP_LEFT,     StapleSide::STAPLESIDE_TOP_RIGHT,    StapleSide::STAPLESIDE_BOTTOM_LEFT,
    StapleSide::STAPLESIDE_BOTTOM_RIGHT, StapleSide::STAPLESIDE_LEFT_TOP,     StapleSide::STAPLESIDE_RIGHT_TOP,
    StapleSide::STAPLESIDE_LEFT_BOTTOM,  StapleSide::STAPLESIDE_RIGHT_BOTTOM,
};
// Position with no entry in the table: the side is worked out from the staple kind, binding edge
// and sheet orientation at each read. The setter never stores it.
const int32_t kDefaultPosition = 14;
const int32_t kAsInDocumentPosition = 15;
}  // namespace

// Turns the stored position into a side in one of three ways: by table, as the fixed side 1, or
// derived. A position outside 0 to 15 leaves the caller's value as it was.
int32_t TLQ550_CDataTypeProxyStapleSide::GetCurrentValue(EStapleSide& value, const std::string&,
                                                         EValueType eValueType) const
{
    int32_t status = ProxySupport::BaseStatus(*this, eValueType);
    const CDataTypeStaple staple = ProxySupport::Read<CDataTypeStaple>(DT_STAPLE);
    const int32_t position = staple.m_eStaplePosition;
    // The bound keeps the index inside the table, whose 14 entries cover positions 0 to 13; a new
    // entry must keep that order.
    if (position >= 0 && position < kDefaultPosition)
    {
        value = kSideOfPosition[position];
    }
    else if (position == kAsInDocumentPosition)
    {
        value = static_cast<EStapleSide>(1);
    }
    else if (position == kDefaultPosition)
    {
        const CDataTypeBindingEdge edge = ProxySupport::Read<CDataTypeBindingEdge>(DT_BINDING_EDGE);
        TLQ550_CDataTypeProxyPrintSheetOrientation::EPrintSheetInfoOrientation sheet =
            TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_PORTRAIT;
        // Asks for the current value whatever eValueType is, because the landscape rule for a
        // Z-folded small sheet applies to that type only.
        TLQ550_CDataTypeProxyPrintSheetOrientation(0).GetCurrentValue(sheet, std::string(), VALUETYPE_CURRENT);
        const bool knownEdge = edge.m_eBindingEdge == 0 || edge.m_eBindingEdge == 1;
        const bool knownSheet = sheet == 0 || sheet == 1;
        // Staple kinds 1 and 2 go to the top left corner whatever the edge and orientation are.
        // With an unknown edge or sheet neither branch sets the value, though the status still
        // becomes 8.
        if ((staple.m_eStapleKind == 1 || staple.m_eStapleKind == 2) && knownEdge && knownSheet)
            value = STAPLESIDE_TOP_LEFT;
        else if (knownEdge && knownSheet)
            // Long edge and landscape, or short edge and portrait: staple at the top.
            value = (edge.m_eBindingEdge == 0) == (sheet == 1) ? STAPLESIDE_TOP : STAPLESIDE_LEFT;
        status = 8;
    }
    return ProxySupport::MarkInitiator(status, DT_STAPLE);
}

bool TLQ550_CDataTypeProxyStapleSide::SetCurrentValue(EStapleSide value, const std::string&) const
{
    CDataTypeStaple staple = ProxySupport::Read<CDataTypeStaple>(DT_STAPLE);
    // Side 1 takes the separate position 15, so the sides after it move down by one: side 2 is
    // stored as position 1 and side 14 as position 13. Other values keep the stored position.
    if (value == 0)
        staple.m_eStaplePosition = 0;
    else if (value == 1)
        staple.m_eStaplePosition = kAsInDocumentPosition;
    else if (value >= 2 && value <= 14)
        staple.m_eStaplePosition = value - 1;
    return ProxySupport::WriteCorrection(DT_STAPLE, staple);
}

int32_t TLQ550_CDataTypeProxySaddlePress::GetCurrentValue(ESaddlePress& value, const std::string&,
                                                          EValueType eValueType) const
{
    const int32_t status = ProxySupport::BaseStatus(*this, eValueType);
    const CDataTypeStaple staple = ProxySupport::Read<CDataTypeStaple>(DT_STAPLE);
    // Any stored number other than 1 reads as off.
    value = staple.m_bSaddlePress == 1 ? SADDLEPRESS_ON : SADDLEPRESS_OFF;
    return ProxySupport::MarkInitiator(status, DT_STAPLE);
}

bool TLQ550_CDataTypeProxySaddlePress::SetCurrentValue(ESaddlePress& value, const std::string&) const
{
    // The flag shares its item with the staple position and kind, so the whole item is read first
    // and written back with those unchanged.
    CDataTypeStaple staple = ProxySupport::Read<CDataTypeStaple>(DT_STAPLE);
    staple.m_bSaddlePress = value == SADDLEPRESS_ON ? 1 : 0;
    return ProxySupport::WriteCorrection(DT_STAPLE, staple);
}
