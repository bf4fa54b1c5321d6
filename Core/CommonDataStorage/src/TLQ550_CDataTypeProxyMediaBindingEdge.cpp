// The binding edge of the media: same-up layouts that turn the pages turn it.
#include "ProxySupport.h"

// Derives the media binding edge from the stored binding edge and the pages-per-sheet code, and
// only reads.
int32_t TLQ550_CDataTypeProxyMediaBindingEdge::GetCurrentValue(EMediaBindingEdge& value, const std::string&,
                                                               EValueType eValueType) const
{
    const int32_t status = ProxySupport::BaseStatus(*this, eValueType);
    const CDataTypeBindingEdge edge = ProxySupport::Read<CDataTypeBindingEdge>(DT_BINDING_EDGE);
    const int32_t pagesPerSheet = ProxySupport::Read<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET).m_ePagesPerSheet;
    const bool shortEdge = edge.m_eBindingEdge == CDataTypeBindingEdge::BINDINGEDGE_SHORT;
    const bool turned = pagesPerSheet == 9 || pagesPerSheet == 11 || pagesPerSheet == 14;
    // Unequal booleans act as an exclusive or: a long edge with code 9 gives short, a short edge
    // with code 9 gives long.
    value = shortEdge != turned ? MEDIABINDINGEDGE_SHORT : MEDIABINDINGEDGE_LONG;
    return status;
}
