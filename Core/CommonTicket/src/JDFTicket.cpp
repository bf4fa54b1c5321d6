// The ticket object, its generation sequence and the working state the
// writers share: the page-programme copy with covers and tab pages worked in,
// the bundles and the private media collection.
#include "JDFTicket.h"

#include <algorithm>

#include "DataStorage.h"
#include "StringServices.h"

const wchar_t* const CJDFTicket::kExtensionNamespace = L"http://www.vek.example/JDF_Extension/1_00";
// Message-id style: the document is the part that follows the ticket.
const wchar_t* const CJDFTicket::kDocumentUrl = L"cid:job-document@ticket.vek.example";

CJDFTicket::CJDFTicket(ISystemCapabilities* pCapabilities) : m_pCapabilities(pCapabilities)
{
    JDFTicketInit();
}

CJDFTicket::CJDFTicket()
{
    JDFTicketInit();
}

CJDFTicket::~CJDFTicket() = default;

void CJDFTicket::JDFTicketInit()
{
    std::fill(std::begin(m_iProcessIndex), std::end(m_iProcessIndex), -1);
    m_bStitchingPartitioned = false;
}

TLQ550_DataStorage* CJDFTicket::Store()
{
    return TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
}

void CJDFTicket::GenerateTicket()
{
    insertCoversAndTabcaptionInPageProgram();
    GenerateBundles();
    m_bBundlesNeeded = CheckIfBundlesAreNeeded();

    XMLMarkup* pMarkup = &m_Markup;
    insertJdfHeader(pMarkup);
    insertCommentFields(pMarkup);
    insertResourcePool(pMarkup);
    insertResourceLinkpool(pMarkup);
    insertAuditPool(pMarkup);
    m_Markup.EndElem();

    m_strTicket = stringToWString(m_Markup.GetBuffer());
    // Parsed back so that Save can write it; Read does not depend on it.
    m_Markup.SetDoc(m_strTicket);
}

std::wstring GenerateJobTicket(ISystemCapabilities* pCapabilities, CTicket::PdlType eType)
{
    auto ticket = std::make_unique<CJDFTicket>(pCapabilities);
    ticket->SetPdlType(eType);
    ticket->GenerateTicket();
    return ticket->Read();
}

// ---- helpers ----------------------------------------------------------------

std::wstring CJDFTicket::ProcessId(EProcess eProcess, const wchar_t* prefix) const
{
    return prefix + StringOf(m_iProcessIndex[eProcess]);
}

std::wstring CJDFTicket::PageIndexText(int page)
{
    return StringOf(page >= 0 ? page - 1 : page);
}

std::wstring CJDFTicket::PageRangeText(int first, int last)
{
    if (first == last)
        return PageIndexText(first);
    return PageIndexText(first) + L" ~ " + PageIndexText(last);
}

std::wstring CJDFTicket::TenthMillimetresToPoints(int32_t tenths)
{
    const float points = static_cast<float>(tenths / 254.0 * 72.0);
    return PrecisionStringOf(points, 1);
}

// ---- step vocabulary ----------------------------------------------------------

bool CJDFTicket::isEndStep(const CDataTypePageProgrammer& program, int i)
{
    const SPageProgramStepDataTag& step = Step(program, i);
    return step.sRangeMin == 0 && step.sRangeMax == 0;
}

int CJDFTicket::GetPreviousPageRangeStep(int i) const
{
    for (; i >= 0 && isValidPageProgramIndex(i); --i)
    {
        if (isEndStep(m_PageProgram, i))
            return -1;
        if (!isInsertedSheet(Step(m_PageProgram, i)))
            return i;
    }
    return -1;
}

int CJDFTicket::GetNextPageRangeStep(int i) const
{
    for (; isValidPageProgramIndex(i); ++i)
    {
        if (isEndStep(m_PageProgram, i))
            return -1;
        if (!isInsertedSheet(Step(m_PageProgram, i)))
            return i;
    }
    return -1;
}

int CJDFTicket::GetBundleForStep(int step) const
{
    for (const Bundle& bundle : m_Bundles)
        if (std::find(bundle.m_vSteps.begin(), bundle.m_vSteps.end(), static_cast<uint32_t>(step)) !=
            bundle.m_vSteps.end())
            return static_cast<int>(bundle.m_uIndex);
    return -1;
}

bool CJDFTicket::CheckIfBundlesAreNeeded() const
{
    for (const Bundle& bundle : m_Bundles)
        if (bundle.m_bOnlyInserts)
            return true;
    for (std::size_t k = 1; k < m_Bundles.size(); ++k)
    {
        const SPageProgramStepDataTag& a = Step(m_PageProgram, static_cast<int>(m_Bundles[k - 1].m_vSteps.back()));
        const SPageProgramStepDataTag& b = Step(m_PageProgram, static_cast<int>(m_Bundles[k].m_vSteps.front()));
        if ((isInsertedSheet(a) || isInsertedSheet(b)) && a.sRangeMax == b.sRangeMin)
            return true;
    }
    return false;
}

bool CJDFTicket::hasTabCaptions() const
{
    auto captions = std::make_unique<CDataTypeTabCaption>();
    ReadItem(DT_TAB_CAPTION, *captions);
    return captions->m_iCaptions > 0;
}

bool CJDFTicket::hasNoPageProgram(const CDataTypePageProgrammer& program) const
{
    return isFullRangeStep(program, 0) && isEndStep(program, 1) && !hasTabCaptions();
}

// ---- media ids ------------------------------------------------------------------

CDataTypeMediaCollection& CJDFTicket::MediaCollection()
{
    if (!m_pMediaCollection)
    {
        m_pMediaCollection = std::make_unique<CDataTypeMediaCollection>();
        ReadItem(DT_MEDIA_COLLECTION, *m_pMediaCollection);
    }
    return *m_pMediaCollection;
}

int32_t CJDFTicket::GetMediaIdForPPMediaAtStep(const CDataTypePageProgrammer& program, int i)
{
    const SPageProgramStepDataTag& step = Step(program, i);
    if (step.m_iMediaId != TLQ550_CDataTypeProxyMediaCollection::kNoMediaId)
        return step.m_iMediaId;
    if (step.mediaId == TLQ550_CMedia())
        return TLQ550_CDataTypeProxyMediaCollection::kNoMediaId;
    CDataTypeMediaCollection& collection = MediaCollection();
    for (const auto& entry : collection.m_mapMedia)
        if (entry.second == step.mediaId)
            return entry.first;
    return TLQ550_CDataTypeProxyMediaCollection::CreateID(step.mediaId, collection);
}

bool CJDFTicket::TryGetMediaAttributes(int32_t id, CDataTypeMediaAttributes& attributes)
{
    if (id == TLQ550_CDataTypeProxyMediaCollection::kNoMediaId)
        return false;
    const CDataTypeMediaCollection& collection = MediaCollection();
    auto it = collection.m_mapMedia.find(id);
    if (it != collection.m_mapMedia.end())
    {
        TLQ550_CDataTypeProxyMediaCollection::GetMediaAttributes(id, it->second, attributes);
        return true;
    }
    // Not in the collection: the catalog and the covers may still name it.
    return TLQ550_CDataTypeProxyMediaCollection::TryGetMediaAttributes(id, attributes);
}

// ---- page programme with covers and tab pages -------------------------------------

namespace
{
struct Sides
{
    bool front = false;
    bool back = false;
};

// The sides a cover prints, tab captions included.
Sides CoverSides(CDataTypeCoverType::ECoverType printSide, bool isTab, bool tabFront, bool tabBack)
{
    Sides sides;
    sides.front = printSide == CDataTypeCoverType::COVERTYPE_FRONT_SIDE ||
                  printSide == CDataTypeCoverType::COVERTYPE_BOTH_SIDES;
    sides.back = printSide == CDataTypeCoverType::COVERTYPE_BACK_SIDE ||
                 printSide == CDataTypeCoverType::COVERTYPE_BOTH_SIDES;
    if (isTab)
    {
        if (tabFront && (printSide == CDataTypeCoverType::COVERTYPE_BACK_SIDE ||
                         printSide == CDataTypeCoverType::COVERTYPE_EMPTY))
            sides.front = true;
        if (tabBack && (printSide == CDataTypeCoverType::COVERTYPE_FRONT_SIDE ||
                        printSide == CDataTypeCoverType::COVERTYPE_EMPTY))
            sides.back = true;
    }
    return sides;
}

SPageProgramStepDataTag::EProcessTag Process(int value)
{
    return static_cast<SPageProgramStepDataTag::EProcessTag>(value);
}
}  // namespace

void CJDFTicket::insertCoversAndTabcaptionInPageProgram()
{
    auto source = std::make_unique<CDataTypePageProgrammer>();
    ReadItem(DT_PAGE_PROGRAMMER, *source);
    m_PageProgram = *source;
    const CDataTypePageProgrammer& P = *source;
    CDataTypePageProgrammer& Q = m_PageProgram;
    SPageProgramStepDataTag* q = Q.m_sPageProgram.aPageProgramStepDataVector;

    auto covers = std::make_unique<CDataTypeCovers>();
    ReadItem(DT_COVERS, *covers);
    CDataTypeCoverType coverType;
    ReadItem(DT_COVER_TYPE, coverType);
    auto captions = std::make_unique<CDataTypeTabCaption>();
    ReadItem(DT_TAB_CAPTION, *captions);
    const bool tabFront = captions->m_ePrintTabOnFront == 1 && captions->m_iCaptions > 0;
    const bool tabBack = captions->m_ePrintTabOnBack == 1 && captions->m_iCaptions > 0;
    CDataTypePagesPerSheet pagesPerSheet;
    ReadItem(DT_PAGES_PER_SHEET, pagesPerSheet);
    CDataTypeDuplex duplex;
    ReadItem(DT_DUPLEX, duplex);
    auto imageShift = std::make_unique<CDataTypeImageShift>();
    ReadItem(DT_IMAGE_SHIFT, *imageShift);

    const bool frontCover = covers->m_eFrontCoverUsed == CDataTypeCovers::FRONTCOVER_USED;
    const bool backCover = covers->m_eBackCoverUsed == CDataTypeCovers::BACKCOVER_USED;
    const bool noPageProgram = hasNoPageProgram(P);
    int lead = 0;
    int16_t shift = 0;

    if (imageShift->m_eImageShiftMode == CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY && !frontCover)
    {
        q[0] = Step(P, 0);
        q[0].bJobMedia = 0;
        q[0].eCover = SPageProgramStepDataTag::COVER_FRONT;
        // No medium: the "none" id, so that no real medium with id 0 is taken.
        q[0].m_iMediaId = TLQ550_CDataTypeProxyMediaCollection::kNoMediaId;
        q[0].mediaId = TLQ550_CMedia();
        q[0].sRangeMin = 1;
        if (duplex.m_eDuplex == CDataTypeDuplex::DUPLEX_TWO_SIDED)
        {
            q[0].eProcess = Process(1);
            q[0].sRangeMax = 2;
            shift = 2;
        }
        else
        {
            q[0].eProcess = Process(0);
            q[0].sRangeMax = 1;
            shift = 1;
        }
        lead = 1;
    }
    else if (frontCover)
    {
        SPageProgramStepDataTag& cover = q[lead];
        cover = Step(P, 0);
        cover.bJobMedia = 0;
        cover.eCover = SPageProgramStepDataTag::COVER_FRONT;
        cover.mediaId = TLQ550_CDataTypeProxyMediaCollection::GetMedia(covers->m_frontCoverMedia);
        // The body step's id must not stand for the cover's medium.
        cover.m_iMediaId = TLQ550_CDataTypeProxyMediaCollection::kNoMediaId;
        cover.m_iMediaId = GetMediaIdForPPMediaAtStep(Q, lead);
        const Sides sides = CoverSides(coverType.m_eFrontCoverType, covers->m_frontCoverMedia.m_iTabKind == 3,
                                       tabFront, tabBack);
        shift = static_cast<int16_t>(shift + (sides.front ? 1 : 0) + (sides.back ? 1 : 0));
        cover.sRangeMin = 1;
        cover.sRangeMax = 1;
        if (sides.front && sides.back)
        {
            if (duplex.m_eDuplex != CDataTypeDuplex::DUPLEX_TWO_SIDED &&
                pagesPerSheet.m_ePagesPerSheet == CDataTypePagesPerSheet::PAGESPERSHEET_BOOKLET)
                cover.eProcess = Process(0);
            else
            {
                cover.eProcess = Process(1);
                cover.sRangeMax = 2;
            }
        }
        else if (sides.front)
            cover.eProcess = Process(0);
        else if (sides.back)
            cover.eProcess = Process(6);
        else
            cover.eProcess = Process(4);
        lead += 1;
    }

    int i = 0;
    for (; isValidPageProgramStep(P, i) && lead + i < SPageProgramTag::kMaxSteps; ++i)
    {
        const int d = lead + i;
        const SPageProgramStepDataTag& p = Step(P, i);
        const int min = p.sRangeMin;
        const int max = p.sRangeMax;
        const int count = max >= 0 ? max - min + 1 : -1;
        const bool odd = count > 0 && count % 2 == 1;

        q[d] = p;
        if (noPageProgram)
        {
            q[d].bJobMedia = 1;
            if (duplex.m_eDuplex == CDataTypeDuplex::DUPLEX_ONE_SIDED)
                q[d].eProcess = Process(0);
            else if (duplex.m_eDuplex == CDataTypeDuplex::DUPLEX_TWO_SIDED)
                q[d].eProcess = Process(1);
        }
        else
            q[d].bJobMedia = 0;

        if (i == 0 && lead == 1)
        {
            // The inserted cover begins the subset and the offset-stacked
            // set: the first body step goes on with them.
            if (p.eSubsetStaple == 1)
                q[d].eSubsetStaple = static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(2);
            else if (p.eSubsetStaple == 4)
                q[d].eSubsetStaple = static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(5);
            if (p.eOffsetStacked == 1)
                q[d].eOffsetStacked = SPageProgramStepDataTag::OFFSETSTACKED_NONE;
        }

        int extra = 0;
        int a = 0;
        int c = 0;
        CDataTypeMediaAttributes attributes;
        if (TryGetMediaAttributes(GetMediaIdForPPMediaAtStep(P, i), attributes) && attributes.m_iTabKind == 3)
        {
            switch (static_cast<int>(p.eProcess))
            {
            case 0:
                if (tabBack)
                {
                    q[d].eProcess = Process(1);
                    extra = count;
                }
                break;
            case 1:
            case 2:
                if (tabBack && odd)
                    extra = 1;
                break;
            case 3:
                if (tabFront)
                {
                    q[d].eProcess = Process(2);
                    extra = 1;
                }
                break;
            case 4:
            case 5:
                if (tabFront && tabBack)
                    q[d].eProcess = Process(1);
                else if (tabFront)
                    q[d].eProcess = Process(0);
                else if (tabBack)
                    q[d].eProcess = Process(6);
                extra = (tabFront ? 1 : 0) + (tabBack ? 1 : 0);
                c = (tabFront || tabBack) ? 1 : 0;
                if (p.eProcess == 5)
                    a = c;
                break;
            default:
                break;
            }
        }

        q[d].sRangeMin = static_cast<int16_t>(a + (min >= 0 ? shift + min : min - extra));
        q[d].sRangeMax = static_cast<int16_t>(max >= 0 ? a + extra + max + shift - c : max);
        if (extra > 0 && q[d].sRangeMin < 0)
        {
            for (int k = d - 1; k >= 0; --k)
            {
                if (q[k].sRangeMax < 0)
                    q[k].sRangeMax = static_cast<int16_t>(q[k].sRangeMax - extra);
                if (q[k].sRangeMin >= 0)
                    break;
                q[k].sRangeMin = static_cast<int16_t>(q[k].sRangeMin - extra);
            }
        }
        shift = static_cast<int16_t>(shift + extra);
    }

    const int n = i;
    if (backCover && n >= 1 && lead + n + 1 < SPageProgramTag::kMaxSteps)
    {
        const int b = lead + n;
        q[b] = Step(P, n);
        q[b].bJobMedia = 0;
        q[b].eCover = SPageProgramStepDataTag::COVER_BACK;
        q[b].mediaId = TLQ550_CDataTypeProxyMediaCollection::GetMedia(covers->m_backCoverMedia);
        q[b].m_iMediaId = TLQ550_CDataTypeProxyMediaCollection::kNoMediaId;
        q[b].m_iMediaId = GetMediaIdForPPMediaAtStep(Q, b);

        using Staple = SPageProgramStepDataTag::ESubsetStapleTag;
        switch (static_cast<int>(Step(P, n - 1).eSubsetStaple))
        {
        case 3:
            q[b - 1].eSubsetStaple = static_cast<Staple>(2);
            q[b].eSubsetStaple = static_cast<Staple>(3);
            break;
        case 6:
            q[b - 1].eSubsetStaple = static_cast<Staple>(5);
            q[b].eSubsetStaple = static_cast<Staple>(6);
            break;
        case 1:
            q[b].eSubsetStaple = static_cast<Staple>(3);
            break;
        case 4:
            q[b].eSubsetStaple = static_cast<Staple>(6);
            break;
        default:
            break;
        }

        const Sides sides = CoverSides(coverType.m_eBackCoverType, covers->m_backCoverMedia.m_iTabKind == 3,
                                       tabFront, tabBack);
        q[b].sRangeMax = -1;
        if (sides.front && sides.back)
        {
            q[b].eProcess = Process(1);
            q[b].sRangeMin = -2;
            q[b - 1].sRangeMax = -3;
        }
        else if (sides.front)
        {
            q[b].eProcess = Process(0);
            q[b].sRangeMin = -1;
            q[b - 1].sRangeMax = -2;
        }
        else if (sides.back)
        {
            q[b].eProcess = Process(3);
            q[b].sRangeMin = -1;
            q[b - 1].sRangeMax = -2;
        }
        else
        {
            q[b].eProcess = Process(5);
            q[b].sRangeMin = -1;
        }
        q[b + 1] = SPageProgramStepDataTag();
    }
}

// ---- bundles ------------------------------------------------------------------------

void Bundle::AddStep(uint32_t step, int32_t rangeMax, SPageProgramStepDataTag::ESubsetStapleTag eSubsetStaple,
                     SPageProgramStepDataTag::EOffsetStackedTag eOffsetStacked, bool isInsert)
{
    if (m_bOnlyInserts)
        m_bOnlyInserts = isInsert;
    if (m_vSteps.empty())
    {
        m_eSubsetStaple = eSubsetStaple;
        m_eOffsetStacked = eOffsetStacked;
    }
    m_vSteps.push_back(step);
    if (isInsert)
        m_bEndsWithInsert = true;
    else
    {
        m_iLastPage = rangeMax;
        m_bEndsWithInsert = false;
    }
}

namespace
{
bool StaplesChain(int previous, int current)
{
    return ((previous == 1 || previous == 2) && (current == 2 || current == 3)) ||
           ((previous == 4 || previous == 5) && (current == 5 || current == 6)) ||
           (previous == 3 && current == 1) || (previous == 6 && current == 4) || (previous == 0 && current == 0);
}

bool OffsetStacksChain(int previous, int current)
{
    return (previous == 1 && (current == 0 || current == 2 || current == 3)) ||
           (previous == 2 && (current == 2 || current == 3)) || (previous == 0 && current == 0);
}
}  // namespace

void CJDFTicket::GenerateBundles()
{
    for (int j = 0; isValidPageProgramStep(m_PageProgram, j); ++j)
    {
        const SPageProgramStepDataTag& step = Step(m_PageProgram, j);
        const bool isInsert = isInsertedSheet(step);
        bool joins = false;
        if (!m_Bundles.empty())
        {
            const SPageProgramStepDataTag& previous = Step(m_PageProgram, j - 1);
            joins = StaplesChain(previous.eSubsetStaple, step.eSubsetStaple) &&
                    OffsetStacksChain(previous.eOffsetStacked, step.eOffsetStacked);
        }
        if (joins)
        {
            m_Bundles.back().AddStep(static_cast<uint32_t>(j), step.sRangeMax, step.eSubsetStaple,
                                     step.eOffsetStacked, isInsert);
            continue;
        }
        Bundle bundle;
        bundle.m_uIndex = static_cast<uint32_t>(m_Bundles.size());
        bundle.m_vSteps.push_back(static_cast<uint32_t>(j));
        bundle.m_eSubsetStaple = step.eSubsetStaple;
        bundle.m_eOffsetStacked = step.eOffsetStacked;
        bundle.m_bOnlyInserts = isInsert;
        bundle.m_bEndsWithInsert = isInsert;
        bundle.m_iLastPage = isInsert ? 0 : step.sRangeMax;
        m_Bundles.push_back(bundle);
    }
}
