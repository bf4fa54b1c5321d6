// Trim amounts in tenths of a millimetre over the trimming item, which holds
// either the finished size or the amounts themselves, in millimetres.
#include <algorithm>

#include "ProxySupport.h"

namespace
{
// The effective media size, with a half fold's sheet halved.
void FoldedMediaSize(int& width, int& height)
{
    width = 0;
    height = 0;
    TLQ550_CDataTypeMediaWidthProxy(0).ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, width);
    TLQ550_CDataTypeMediaHeightProxy(0).ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, height);
    const int32_t fold = ProxySupport::Read<CDataTypeFolding>(DT_FOLDING).m_eFoldType;
    if (fold == 1 || fold == 7 || fold == 10)
    {
        // The old width is kept because the next line overwrites it before the height needs it.
        // The longer edge is halved and the shorter becomes the height: 2970 by 4200 gives 2100 by
        // 2970, and so does 4200 by 2970. A width of zero or less is not halved.
        const int w = width;
        width = w > 0 ? std::max(w, height) / 2 : w;
        height = std::min(w, height);
    }
}

// The mode in m_bTrimAmounts decides which pair of fields counts. With any other number the
// getters give 0 and the setters change no field.
const int32_t kFinishedSizeGiven = 0;
const int32_t kTrimAmountsGiven = 1;
}  // namespace

int TLQ550_CDataTypeTrimAmountWidthProxy::GetMediaWidth() const
{
    int width = 0;
    int height = 0;
    FoldedMediaSize(width, height);
    return width;
}

int TLQ550_CDataTypeTrimAmountHeightProxy::GetMediaHeight() const
{
    int width = 0;
    int height = 0;
    FoldedMediaSize(width, height);
    return height;
}

int32_t TLQ550_CDataTypeTrimAmountWidthProxy::ProxyGet(int& amount) const
{
    const CDataTypeTrimming trimming = ProxySupport::Read<CDataTypeTrimming>(DT_TRIMMING);
    amount = 0;
    // The whole difference is one trim: a folded width of 2100 and a finished edge of 205 mm give
    // 2100 - 2050 = 50, or 5 mm. The cast drops any fraction of a tenth.
    if (trimming.m_bTrimAmounts == kFinishedSizeGiven)
        amount = GetMediaWidth() - static_cast<int>(trimming.m_dFinishedLongEdge * 10);
    else if (trimming.m_bTrimAmounts == kTrimAmountsGiven)
        amount = static_cast<int>(trimming.m_dTrimLongEdge * 10);
    // Without a cut style the amount is 0 in both modes, whatever sizes are stored.
    if (trimming.m_eCutStyle == CDataTypeTrimming::CUTSTYLE_NONE)
        amount = 0;
    return 0;
}

int32_t TLQ550_CDataTypeTrimAmountHeightProxy::ProxyGet(int& amount) const
{
    const CDataTypeTrimming trimming = ProxySupport::Read<CDataTypeTrimming>(DT_TRIMMING);
    amount = 0;
    // The height difference is shared by two equal trims, hence the half: 2970 and a finished edge
    // of 287 mm give (2970 - 2870) * 0.5 = 50.
    if (trimming.m_bTrimAmounts == kFinishedSizeGiven)
        amount = static_cast<int>((GetMediaHeight() - trimming.m_dFinishedShortEdge * 10) * 0.5);
    else if (trimming.m_bTrimAmounts == kTrimAmountsGiven)
        amount = static_cast<int>(trimming.m_dTrimShortEdge * 10);
    if (trimming.m_eCutStyle == CDataTypeTrimming::CUTSTYLE_NONE)
        amount = 0;
    return 0;
}

bool TLQ550_CDataTypeTrimAmountWidthProxy::ProxySet(int& amount) const
{
    CDataTypeTrimming trimming = ProxySupport::Read<CDataTypeTrimming>(DT_TRIMMING);
    // Writes the field the current mode reads and leaves the mode and cut style alone.
    if (trimming.m_bTrimAmounts == kFinishedSizeGiven)
        trimming.m_dFinishedLongEdge = (GetMediaWidth() - amount) / 10.0;
    else if (trimming.m_bTrimAmounts == kTrimAmountsGiven)
        trimming.m_dTrimLongEdge = amount / 10.0;
    return ProxySupport::WriteCorrection(DT_TRIMMING, trimming);
}

bool TLQ550_CDataTypeTrimAmountHeightProxy::ProxySet(int& amount) const
{
    CDataTypeTrimming trimming = ProxySupport::Read<CDataTypeTrimming>(DT_TRIMMING);
    // Inverse of the getter, so the amount is taken off twice: 2970 - 2 * 50 = 2870, stored as 287
    // mm. Both must use the same factor.
    if (trimming.m_bTrimAmounts == kFinishedSizeGiven)
        trimming.m_dFinishedShortEdge = (GetMediaHeight() - 2 * amount) / 10.0;
    else if (trimming.m_bTrimAmounts == kTrimAmountsGiven)
        trimming.m_dTrimShortEdge = amount / 10.0;
    return ProxySupport::WriteCorrection(DT_TRIMMING, trimming);
}
