// The feed edge the catalogs see: a Z-fold on a large sheet forces the short edge.
#include "PaperSizeServices.h"
#include "ProxySupport.h"

// Works out the feed edge from the stored setting, the fold in force and the sheet size.
// GetCurrentValue asks the folding and media size proxies with the same value type, lets a Z-fold
// on a large sheet override the setting, and otherwise maps the stored number. SetCurrentValue
// touches the stored setting alone.
int32_t TLQ550_CDataTypeProxyFeedEdge::GetCurrentValue(EFeedEdge& value, const std::string&,
                                                       EValueType eValueType) const
{
    const int32_t base = ProxySupport::BaseStatus(*this, eValueType);
    const CDataTypeFeedEdge feedEdge = ProxySupport::Read<CDataTypeFeedEdge>(DT_FEED_EDGE);
    TLQ550_CDataTypeProxyFolding::EFoldingType fold = TLQ550_CDataTypeProxyFolding::FOLDING_NONE;
    TLQ550_CDataTypeProxyFolding(TLQ550_CDataTypeProxyFolding::kStatusWord)
        .GetCurrentValue(fold, std::string(), eValueType);
    int width = 0;
    int height = 0;
    TLQ550_CDataTypeMediaWidthProxy(0).ProxyGet(eValueType, width);
    TLQ550_CDataTypeMediaHeightProxy(0).ProxyGet(eValueType, height);
    const CDataTypeEnginePaperLimits limits = ProxySupport::Read<CDataTypeEnginePaperLimits>(DT_ENGINE_PAPER_LIMITS);

    int32_t status = base;
    if (fold == TLQ550_CDataTypeProxyFolding::FOLDING_Z_FOLD &&
        PaperSizeServices::IsLargeSheet(width, height, PAPERSIZEUNIT_TENTH_MM, limits.m_dLargeSheetLength,
                                        limits.m_eLargeSheetUnit))
    {
        value = FEEDEDGE_SHORT;
        status = 2;
    }
    else if (feedEdge.m_eFeedEdge == 0)
    {
        value = FEEDEDGE_AUTOMATIC;
        status = 6;
    }
    else if (feedEdge.m_eFeedEdge == 1 || feedEdge.m_eFeedEdge == 2)
    {
        value = static_cast<EFeedEdge>(feedEdge.m_eFeedEdge);
    }
    else
    {
        // An unknown stored number leaves the caller's value as it came in, so value must be
        // initialised before the call.
        status = value == FEEDEDGE_AUTOMATIC ? 6 : base;
    }
    return ProxySupport::MarkInitiator(status, DT_FEED_EDGE);
}

bool TLQ550_CDataTypeProxyFeedEdge::SetCurrentValue(EFeedEdge value, const std::string&) const
{
    CDataTypeFeedEdge feedEdge = ProxySupport::Read<CDataTypeFeedEdge>(DT_FEED_EDGE);
    // A value outside 0 to 2 is not taken over; the item is then written back with its old edge.
    if (value >= 0 && value <= 2)
        feedEdge.m_eFeedEdge = value;
    return ProxySupport::WriteCorrection(DT_FEED_EDGE, feedEdge);
}
