// One Media resource per medium the process writers registered.
#include "JDFTicket.h"

#include "DataStorage.h"
#include "StringServices.h"

// Collects the media that the process writers refer to and later writes each as a Media resource.
// insertMediaRef adds a MediaRef to the markup and records the medium in m_MediaMap under its id.
// insertMedia walks that map, so it has to run after the last reference was made. The id is the
// base name plus suffixes that keep variants apart: media_job as a default medium with
// impositioned size becomes media_job_default_size_impositioned.
std::wstring TicketMedium::Id(const std::wstring& base) const
{
    std::wstring id = base;
    if (m_bDefault)
        id += L"_default";
    if (m_eSize == SIZE_FROM_CATALOG)
        id += L"_size_from_catalog";
    else if (m_eSize == SIZE_IMPOSITIONED)
        id += L"_size_impositioned";
    return id;
}

void CJDFTicket::insertMediaRef(XMLMarkup* pMarkup, const std::wstring& base, const TicketMedium& medium)
{
    const std::wstring id = medium.Id(base);
    pMarkup->AddGroup(L"MediaRef");
    pMarkup->AddAttrib(L"rRef", id);
    // emplace keeps the first entry of an id, so a second reference to the same medium adds a
    // MediaRef but no second Media.
    m_MediaMap.emplace(id, medium);
    pMarkup->EndGroup();
}

void CJDFTicket::insertMedia(XMLMarkup* pMarkup)
{
    for (const auto& entry : m_MediaMap)
        insertMediaItem(pMarkup, entry.first, entry.second);
}

void CJDFTicket::insertMediaItem(XMLMarkup* pMarkup, const std::wstring& key, const TicketMedium& medium)
{
    const CDataTypeMediaAttributes& attributes = medium.m_attributes;
    pMarkup->AddGroup(L"Media");
    pMarkup->AddAttrib(L"ID", key);
    pMarkup->AddAttrib(L"Class", L"Consumable");
    pMarkup->AddAttrib(L"Status", L"Available");
    // A default medium carries no catalog details, just the id, the fixed attributes and perhaps a
    // size and an orientation.
    if (!medium.m_bDefault)
    {
        pMarkup->AddAttrib(L"DescriptiveName", GetFixedText(attributes.m_strMediaName));
        pMarkup->AddAttrib(L"vek:CustomMediaType", GetFixedText(attributes.m_strMediaType));
        pMarkup->AddAttrib(L"MediaColorNameDetails", GetFixedText(attributes.m_strColorName));
        pMarkup->AddAttrib(L"Weight", StringOf(attributes.m_iWeight));
        // 3 holes give R3-generic; 1 hole, or more than 5, falls outside the generic patterns and
        // is written as HoleCount with the type Explicit.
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

    if (medium.m_eSize == TicketMedium::SIZE_IMPOSITIONED)
    {
        // This size comes from the effective width and height settings, not from the attributes of
        // the medium.
        int width = 0;
        int height = 0;
        TLQ550_CDataTypeMediaWidthProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, width);
        TLQ550_CDataTypeMediaHeightProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, height);
        pMarkup->AddAttrib(L"Dimension", TenthMillimetresToPoints(width) + L" " + TenthMillimetresToPoints(height));
    }
    else if (medium.m_eSize == TicketMedium::SIZE_FROM_CATALOG && attributes.m_iWidth != 0 && attributes.m_iLength != 0)
        pMarkup->AddAttrib(L"Dimension", TenthMillimetresToPoints(attributes.m_iWidth) + L" " +
                                             TenthMillimetresToPoints(attributes.m_iLength));

    // The feed edge belongs to the ticket and not to the medium, so each Media gets the same
    // orientation.
    CDataTypeFeedEdge feedEdge;
    ReadItem(DT_FEED_EDGE, feedEdge);
    if (feedEdge.m_eFeedEdge == 1 || feedEdge.m_eFeedEdge == 2)
    {
        insertGeneralID(pMarkup, L"vek:Orientation", feedEdge.m_eFeedEdge == 1 ? L"LongEdgeFeed" : L"ShortEdgeFeed");
    }
    pMarkup->EndGroup();
}
