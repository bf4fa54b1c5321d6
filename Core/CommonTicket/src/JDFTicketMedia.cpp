// One Media resource per medium the process writers registered.
#include "JDFTicket.h"

#include "DataStorage.h"
#include "StringServices.h"

void CJDFTicket::insertMedia(XMLMarkup* pMarkup)
{
    for (const auto& entry : m_MediaMap)
        insertMediaItem(pMarkup, entry.first, &entry.second);
}

void CJDFTicket::insertMediaItem(XMLMarkup* pMarkup, std::wstring key, const CDataTypeMediaAttributes* pAttributes)
{
    const CDataTypeMediaAttributes attributes = *pAttributes;
    const bool isDefault = key.find(L"_default") != std::wstring::npos;
    const bool sizeImpositioned = key.find(L"_size_impositioned") != std::wstring::npos;
    const bool sizeFromCatalog = key.find(L"_size_from_catalog") != std::wstring::npos;

    pMarkup->AddGroup(L"Media");
    pMarkup->AddAttrib(L"ID", key);
    pMarkup->AddAttrib(L"Class", L"Consumable");
    pMarkup->AddAttrib(L"Status", L"Available");
    if (!isDefault)
    {
        pMarkup->AddAttrib(L"DescriptiveName", GetFixedText(attributes.m_strMediaName));
        pMarkup->AddAttrib(L"vek:CustomMediaType", GetFixedText(attributes.m_strMediaType));
        pMarkup->AddAttrib(L"MediaColorNameDetails", GetFixedText(attributes.m_strColorName));
        pMarkup->AddAttrib(L"Weight", StringOf(attributes.m_iWeight));
        const int holes = attributes.m_iPunchCount;
        if (holes == 0)
            pMarkup->AddAttrib(L"HoleType", L"None");
        else if (holes >= 2 && holes <= 5)
            pMarkup->AddAttrib(L"HoleType", L"R" + StringOf(holes) + L"-generic");
        else
        {
            pMarkup->AddAttrib(L"HoleCount", StringOf(holes));
            pMarkup->AddAttrib(L"HoleType", L"Explicit");
        }
        pMarkup->AddAttrib(L"MediaSetCount", StringOf(attributes.m_iCycleLength));
        if (attributes.m_iTabKind == 3)
        {
            pMarkup->AddAttrib(L"MediaType", L"Paper");
            pMarkup->AddAttrib(L"MediaTypeDetails", L"PreCutTabs");
        }
        if (attributes.m_iImageableSide != 2)
            pMarkup->AddAttrib(L"ImagableSide", L"Neither");
    }

    if (sizeImpositioned)
    {
        int width = 0;
        int height = 0;
        TLQ550_CDataTypeMediaWidthProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, width);
        TLQ550_CDataTypeMediaHeightProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, height);
        pMarkup->AddAttrib(L"Dimension", TenthMillimetresToPoints(width) + L" " + TenthMillimetresToPoints(height));
    }
    else if (sizeFromCatalog && attributes.m_iWidth != 0 && attributes.m_iLength != 0)
        pMarkup->AddAttrib(L"Dimension", TenthMillimetresToPoints(attributes.m_iWidth) + L" " +
                                             TenthMillimetresToPoints(attributes.m_iLength));

    CDataTypeFeedEdge feedEdge;
    ReadItem(DT_FEED_EDGE, feedEdge);
    if (feedEdge.m_eFeedEdge == 1 || feedEdge.m_eFeedEdge == 2)
    {
        insertGeneralID(pMarkup, L"vek:Orientation", feedEdge.m_eFeedEdge == 1 ? L"LongEdgeFeed" : L"ShortEdgeFeed");
    }
    pMarkup->EndGroup();
}
