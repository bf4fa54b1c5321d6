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
    // -1 stands for a process without a place in the ticket; ProcessId would give "ProcessID_-1"
    // for it.
    std::fill(std::begin(m_iProcessIndex), std::end(m_iProcessIndex), -1);
    m_bStitchingPartitioned = false;
}

TLQ550_DataStorage* CJDFTicket::Store()
{
    return TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
}

// The order is fixed: the page programme is completed first, the bundles are then cut from its
// steps, and CheckIfBundlesAreNeeded compares the steps on either side of each bundle boundary.
// The writers run last, on finished working state. GenerateBundles appends to m_Bundles without
// clearing it, so a second run on the same object would mix old and new bundles.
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
    // Each ticket needs a fresh object, because bundles and added media stay with the object that
    // generated them.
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
    // Pages 3 to 3 give "2", and 1 to -1 gives "0 ~ -1".
    if (first == last)
        return PageIndexText(first);
    return PageIndexText(first) + L" ~ " + PageIndexText(last);
}

std::wstring CJDFTicket::TenthMillimetresToPoints(int32_t tenths)
{
    // 254 tenths are one inch, which is 72 points: 2100 tenths (210 mm) come to about 595.28 and
    // are written as "595.3".
    const float points = static_cast<float>(tenths / 254.0 * 72.0);
    return PrecisionStringOf(points, 1);
}

// ---- step vocabulary ----------------------------------------------------------

bool CJDFTicket::isEndStep(const CDataTypePageProgrammer& program, int i)
{
    const SPageProgramStepDataTag& step = Step(program, i);
    // The range 0..0 is the end mark. A step put into the programme must carry another range, even
    // if it prints nothing, or every walk over the steps stops there.
    return step.sRangeMin == 0 && step.sRangeMax == 0;
}

int CJDFTicket::GetPreviousPageRangeStep(int i) const
{
    // The search includes step i itself, so a caller that wants a strictly earlier step passes i -
    // 1. A start of -1 simply gives -1.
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
    // Step i is included here too; the end mark or the end of the array gives -1.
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
    // A step of -1 becomes the largest uint32_t, which no bundle holds, so it also ends in -1.
    for (const Bundle& bundle : m_Bundles)
        if (std::find(bundle.m_vSteps.begin(), bundle.m_vSteps.end(), static_cast<uint32_t>(step)) !=
            bundle.m_vSteps.end())
            return static_cast<int>(bundle.m_uIndex);
    return -1;
}

bool CJDFTicket::CheckIfBundlesAreNeeded() const
{
    // A bundle made only of inserted sheets has no last page of its own (m_iLastPage stays 0), so
    // one such bundle is enough.
    for (const Bundle& bundle : m_Bundles)
        if (bundle.m_bOnlyInserts)
            return true;
    // Compares the last step of each bundle with the first step of the next. If either is an
    // inserted sheet and both meet at the same page, the page number alone does not separate the
    // bundles: an insert at 4..4 followed by a bundle starting with 4..10 gives true. Calling
    // back() and front() relies on GenerateBundles putting a step into each bundle it creates.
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
    // One step of 1..-1 followed by the end mark counts as no programme. Tab captions turn even
    // that into a programme, and CopyBodyStep then starts from the step's own process instead of
    // the duplex setting.
    return isFullRangeStep(program, 0) && isEndStep(program, 1) && !hasTabCaptions();
}

// ---- media ids ------------------------------------------------------------------

CDataTypeMediaCollection& CJDFTicket::MediaCollection()
{
    // Loaded once and then kept, so that a medium added for one step is found again by later
    // lookups; reloading would lose the added ids.
    if (!m_pMediaCollection)
    {
        m_pMediaCollection = std::make_unique<CDataTypeMediaCollection>();
        ReadItem(DT_MEDIA_COLLECTION, *m_pMediaCollection);
    }
    return *m_pMediaCollection;
}

int32_t CJDFTicket::GetMediaIdForPPMediaAtStep(const CDataTypePageProgrammer& program, int i)
{
    // The step's own id wins; without one the medium itself decides, and a medium equal to a
    // default-constructed TLQ550_CMedia counts as none. Searching the collection before calling
    // CreateID lets steps with the same medium share one id.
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
    // Without an id the caller's record stays as it was.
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
using StepTag = SPageProgramStepDataTag;

struct Sides
{
    bool front = false;
    bool back = false;
};

// The sides a cover prints, tab captions included.
Sides CoverSides(CDataTypeCoverType::ECoverType printSide, bool isTab, bool tabFront, bool tabBack)
{
    Sides sides;
    sides.front =
        printSide == CDataTypeCoverType::COVERTYPE_FRONT_SIDE || printSide == CDataTypeCoverType::COVERTYPE_BOTH_SIDES;
    sides.back =
        printSide == CDataTypeCoverType::COVERTYPE_BACK_SIDE || printSide == CDataTypeCoverType::COVERTYPE_BOTH_SIDES;
    // On a tab medium a caption adds the side that the cover type leaves blank. A cover set to
    // print its back, with captions on the front, ends up with both sides and so takes two
    // document pages.
    if (isTab)
    {
        if (tabFront &&
            (printSide == CDataTypeCoverType::COVERTYPE_BACK_SIDE || printSide == CDataTypeCoverType::COVERTYPE_EMPTY))
            sides.front = true;
        if (tabBack &&
            (printSide == CDataTypeCoverType::COVERTYPE_FRONT_SIDE || printSide == CDataTypeCoverType::COVERTYPE_EMPTY))
            sides.back = true;
    }
    return sides;
}

bool IsTabMedium(const CDataTypeMediaAttributes& attributes)
{
    return attributes.m_iTabKind == 3;
}
}  // namespace

CJDFTicket::CoverSettings CJDFTicket::ReadCoverSettings()
{
    CoverSettings settings;
    settings.covers = std::make_unique<CDataTypeCovers>();
    ReadItem(DT_COVERS, *settings.covers);
    ReadItem(DT_COVER_TYPE, settings.coverType);
    auto captions = std::make_unique<CDataTypeTabCaption>();
    ReadItem(DT_TAB_CAPTION, *captions);
    // A side counts only if its flag is 1 and there is at least one caption, so a flag that is on
    // without captions adds no pages.
    settings.tabFront = captions->m_ePrintTabOnFront == 1 && captions->m_iCaptions > 0;
    settings.tabBack = captions->m_ePrintTabOnBack == 1 && captions->m_iCaptions > 0;
    CDataTypePagesPerSheet pagesPerSheet;
    ReadItem(DT_PAGES_PER_SHEET, pagesPerSheet);
    settings.booklet = pagesPerSheet.m_ePagesPerSheet == CDataTypePagesPerSheet::PAGESPERSHEET_BOOKLET;
    CDataTypeDuplex duplex;
    ReadItem(DT_DUPLEX, duplex);
    settings.eDuplex = duplex.m_eDuplex;
    auto imageShift = std::make_unique<CDataTypeImageShift>();
    ReadItem(DT_IMAGE_SHIFT, *imageShift);
    settings.coverAndBodyShift = imageShift->m_eImageShiftMode == CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY;
    settings.frontCover = settings.covers->m_eFrontCoverUsed == CDataTypeCovers::FRONTCOVER_USED;
    settings.backCover = settings.covers->m_eBackCoverUsed == CDataTypeCovers::BACKCOVER_USED;
    return settings;
}

void CJDFTicket::insertCoversAndTabcaptionInPageProgram()
{
    // The steps are read from this separate copy while m_PageProgram is rewritten. With a cover in
    // front, source step 0 goes to slot 1; reading from the same array would then find step 1
    // already overwritten.
    auto source = std::make_unique<CDataTypePageProgrammer>();
    ReadItem(DT_PAGE_PROGRAMMER, *source);
    m_PageProgram = *source;
    const CDataTypePageProgrammer& P = *source;
    const CoverSettings settings = ReadCoverSettings();
    const bool noPageProgram = hasNoPageProgram(P);

    // lead counts the steps put before the body; shift the document pages
    // that earlier steps take beyond the source ranges.
    int lead = 0;
    int16_t shift = 0;
    // At most one step goes in front of the body: a front cover in use rules out the one that the
    // image shift asks for.
    if (settings.coverAndBodyShift && !settings.frontCover)
    {
        shift = AddImageShiftCover(P, settings);
        lead = 1;
    }
    else if (settings.frontCover)
    {
        shift = AddFrontCover(P, lead, settings);
        lead += 1;
    }

    // Pages gained by one step move all later ones. After a two-page cover (shift 2) a body step
    // 1..4 becomes 3..6; if it also gains one tab page, the next step is moved by 3. Steps that no
    // longer fit into the array behind the cover are left out.
    int i = 0;
    for (; isValidPageProgramStep(P, i) && lead + i < SPageProgramTag::kMaxSteps; ++i)
        shift = static_cast<int16_t>(shift + CopyBodyStep(P, i, lead, shift, noPageProgram, settings));

    const int n = i;
    // The back cover changes the range and the subset of the body step before it, so there must be
    // one. It also needs two free slots, its own and one for the end mark.
    if (settings.backCover && n >= 1 && lead + n + 1 < SPageProgramTag::kMaxSteps)
        AddBackCover(P, n, lead, settings);
}

int16_t CJDFTicket::AddImageShiftCover(const CDataTypePageProgrammer& P, const CoverSettings& settings)
{
    SPageProgramStepDataTag& cover = m_PageProgram.m_sPageProgram.aPageProgramStepDataVector[0];
    // The copy supplies the fields not set below, among them the subset and offset tags of step 0,
    // which let the cover open the subset in the body's place.
    cover = Step(P, 0);
    cover.bJobMedia = 0;
    cover.eCover = StepTag::COVER_FRONT;
    // No medium: the "none" id, so that no real medium with id 0 is taken.
    cover.m_iMediaId = TLQ550_CDataTypeProxyMediaCollection::kNoMediaId;
    cover.mediaId = TLQ550_CMedia();
    cover.sRangeMin = 1;
    // The result tells how far the body moves. Two-sided, the cover takes pages 1..2 and a body of
    // 1..-1 becomes 3..-1; with another duplex mode it takes page 1 and the body becomes 2..-1.
    if (settings.eDuplex == CDataTypeDuplex::DUPLEX_TWO_SIDED)
    {
        cover.eProcess = StepTag::PROCESS_TWO_SIDED;
        cover.sRangeMax = 2;
        return 2;
    }
    cover.eProcess = StepTag::PROCESS_ONE_SIDED;
    cover.sRangeMax = 1;
    return 1;
}

int16_t CJDFTicket::AddFrontCover(const CDataTypePageProgrammer& P, int lead, const CoverSettings& settings)
{
    SPageProgramStepDataTag& cover = m_PageProgram.m_sPageProgram.aPageProgramStepDataVector[lead];
    const CDataTypeMediaAttributes& medium = settings.covers->m_frontCoverMedia;
    cover = Step(P, 0);
    cover.bJobMedia = 0;
    cover.eCover = StepTag::COVER_FRONT;
    cover.mediaId = TLQ550_CDataTypeProxyMediaCollection::GetMedia(medium);
    // The body step's id must not stand for the cover's medium.
    cover.m_iMediaId = TLQ550_CDataTypeProxyMediaCollection::kNoMediaId;
    // The lookup now goes by the mediaId set above, so both assignments must come first. It reads
    // m_PageProgram, where the cover stands, and adds the medium to the private collection if it
    // is missing there.
    cover.m_iMediaId = GetMediaIdForPPMediaAtStep(m_PageProgram, lead);
    const Sides sides =
        CoverSides(settings.coverType.m_eFrontCoverType, IsTabMedium(medium), settings.tabFront, settings.tabBack);
    // A cover that prints nothing keeps 1..1 as well, although it takes no page, because 0..0
    // would end the programme at this step.
    cover.sRangeMin = 1;
    cover.sRangeMax = 1;
    if (sides.front && sides.back)
    {
        if (settings.eDuplex != CDataTypeDuplex::DUPLEX_TWO_SIDED && settings.booklet)
            cover.eProcess = StepTag::PROCESS_ONE_SIDED;
        else
        {
            cover.eProcess = StepTag::PROCESS_TWO_SIDED;
            cover.sRangeMax = 2;
        }
    }
    else if (sides.front)
        cover.eProcess = StepTag::PROCESS_ONE_SIDED;
    else if (sides.back)
        cover.eProcess = StepTag::PROCESS_BACK_SIDE_ONLY;
    else
        cover.eProcess = StepTag::PROCESS_SHEET_BEFORE;
    // A blank cover gives 0, so the body still starts at page 1; a cover printed on just its front
    // or just its back gives 1.
    return static_cast<int16_t>((sides.front ? 1 : 0) + (sides.back ? 1 : 0));
}

int CJDFTicket::CopyBodyStep(const CDataTypePageProgrammer& P, int i, int lead, int16_t shift, bool noPageProgram,
                             const CoverSettings& settings)
{
    SPageProgramStepDataTag* q = m_PageProgram.m_sPageProgram.aPageProgramStepDataVector;
    const int d = lead + i;
    const SPageProgramStepDataTag& p = Step(P, i);
    const int min = p.sRangeMin;
    const int max = p.sRangeMax;
    // A range that ends at a page counted from the document's end has no known length here, and -1
    // stands for that.
    const int count = max >= 0 ? max - min + 1 : -1;

    q[d] = p;
    // Without a page programme the duplex setting decides the sides; a mode other than these two
    // keeps the process of the step.
    if (noPageProgram)
    {
        q[d].bJobMedia = 1;
        if (settings.eDuplex == CDataTypeDuplex::DUPLEX_ONE_SIDED)
            q[d].eProcess = StepTag::PROCESS_ONE_SIDED;
        else if (settings.eDuplex == CDataTypeDuplex::DUPLEX_TWO_SIDED)
            q[d].eProcess = StepTag::PROCESS_TWO_SIDED;
    }
    else
        q[d].bJobMedia = 0;

    // The cover has copied the start tags of step 0. Were they also left on the first body step,
    // StaplesChain and OffsetStacksChain would see a start after a start, and GenerateBundles
    // would split the cover from its body.
    if (i == 0 && lead == 1)
    {
        // The inserted cover begins the subset and the offset-stacked
        // set: the first body step goes on with them.
        if (p.eSubsetStaple == StepTag::SUBSETSTAPLE_SINGLE_START)
            q[d].eSubsetStaple = StepTag::SUBSETSTAPLE_SINGLE_MIDDLE;
        else if (p.eSubsetStaple == StepTag::SUBSETSTAPLE_DOUBLE_START)
            q[d].eSubsetStaple = StepTag::SUBSETSTAPLE_DOUBLE_MIDDLE;
        if (p.eOffsetStacked == StepTag::OFFSETSTACKED_START)
            q[d].eOffsetStacked = StepTag::OFFSETSTACKED_NONE;
    }

    TabPages tab;
    CDataTypeMediaAttributes attributes;
    // The id comes first, as looking it up may add the medium to the private collection, where its
    // attributes are then found. For other media tab stays at zero, and the range only moves by
    // shift.
    if (TryGetMediaAttributes(GetMediaIdForPPMediaAtStep(P, i), attributes) && IsTabMedium(attributes))
        tab = AddTabPages(p, count, settings, q[d]);

    // Pages counted from the front move up by shift, while those counted from the end ignore it.
    // With shift 0 and captions on both sides, a sheet before page 5 (5..5) has extra 2 and sheet
    // 1 and becomes 5..6; a sheet after page 5 also has before 1 and becomes 6..7. A two-sided
    // 1..3 with one extra page becomes 1..4.
    q[d].sRangeMin = static_cast<int16_t>(tab.before + (min >= 0 ? shift + min : min - tab.extra));
    q[d].sRangeMax = static_cast<int16_t>(max >= 0 ? tab.before + tab.extra + max + shift - tab.sheet : max);
    // Pages added to a step that is counted from the end push the steps before it further from
    // that end.
    if (tab.extra > 0 && q[d].sRangeMin < 0)
        MoveOpenRangesBack(d, tab.extra);
    return tab.extra;
}

CJDFTicket::TabPages CJDFTicket::AddTabPages(const SPageProgramStepDataTag& p, int count, const CoverSettings& settings,
                                             SPageProgramStepDataTag& step)
{
    const bool tabFront = settings.tabFront;
    const bool tabBack = settings.tabBack;
    TabPages tab;
    switch (p.eProcess)
    {
        case StepTag::PROCESS_ONE_SIDED:
            // Each page gets a caption page on the back of its sheet, so a range 3..5 gains three
            // pages. Captions on the front add nothing here, as that side is already printed.
            if (tabBack)
            {
                step.eProcess = StepTag::PROCESS_TWO_SIDED;
                tab.extra = count;
            }
            break;
        case StepTag::PROCESS_TWO_SIDED:
        case StepTag::PROCESS_TWO_SIDED_FROM_FRONT:
            // An odd number of pages leaves the last back empty, and the caption fills it: three
            // pages gain one, four gain none. An open range has count -1 and gains none.
            if (tabBack && count > 0 && count % 2 == 1)
                tab.extra = 1;
            break;
        case StepTag::PROCESS_TWO_SIDED_FROM_BACK:
            // The range starts on a back, so the front of its first sheet is free for one caption
            // page.
            if (tabFront)
            {
                step.eProcess = StepTag::PROCESS_TWO_SIDED_FROM_FRONT;
                tab.extra = 1;
            }
            break;
        case StepTag::PROCESS_SHEET_BEFORE:
        case StepTag::PROCESS_SHEET_AFTER:
            // Captions turn the inserted sheet into a printed one, and isInsertedSheet then no
            // longer holds for it. Without captions the process stays and all three counts remain
            // 0.
            if (tabFront && tabBack)
                step.eProcess = StepTag::PROCESS_TWO_SIDED;
            else if (tabFront)
                step.eProcess = StepTag::PROCESS_ONE_SIDED;
            else if (tabBack)
                step.eProcess = StepTag::PROCESS_BACK_SIDE_ONLY;
            tab.extra = (tabFront ? 1 : 0) + (tabBack ? 1 : 0);
            // The range of an inserted sheet names the page it lies next to, not a page it prints.
            // CopyBodyStep subtracts this 1 from the range end, so that only the caption pages are
            // counted.
            tab.sheet = (tabFront || tabBack) ? 1 : 0;
            // A sheet that follows page 5 prints from page 6 on, so both ends of a range counted
            // from the front move up by one.
            if (p.eProcess == StepTag::PROCESS_SHEET_AFTER)
                tab.before = tab.sheet;
            break;
        default: break;
    }
    return tab;
}

void CJDFTicket::MoveOpenRangesBack(int d, int extra)
{
    SPageProgramStepDataTag* q = m_PageProgram.m_sPageProgram.aPageProgramStepDataVector;
    // Goes backwards until a step starts at a page counted from the front. The end of a step is
    // corrected before its start is tested, so a step 1..-1 still becomes 1..-2 for one extra page
    // before the loop stops there.
    for (int k = d - 1; k >= 0; --k)
    {
        if (q[k].sRangeMax < 0)
            q[k].sRangeMax = static_cast<int16_t>(q[k].sRangeMax - extra);
        if (q[k].sRangeMin >= 0)
            break;
        q[k].sRangeMin = static_cast<int16_t>(q[k].sRangeMin - extra);
    }
}

void CJDFTicket::AddBackCover(const CDataTypePageProgrammer& P, int n, int lead, const CoverSettings& settings)
{
    SPageProgramStepDataTag* q = m_PageProgram.m_sPageProgram.aPageProgramStepDataVector;
    const CDataTypeMediaAttributes& medium = settings.covers->m_backCoverMedia;
    const int b = lead + n;
    // Step n is the source's end mark; its 0..0 range is replaced below.
    q[b] = Step(P, n);
    q[b].bJobMedia = 0;
    q[b].eCover = StepTag::COVER_BACK;
    q[b].mediaId = TLQ550_CDataTypeProxyMediaCollection::GetMedia(medium);
    q[b].m_iMediaId = TLQ550_CDataTypeProxyMediaCollection::kNoMediaId;
    // As with the front cover, the id has to be cleared first, or the lookup would return it
    // unchanged.
    q[b].m_iMediaId = GetMediaIdForPPMediaAtStep(m_PageProgram, b);

    // The cover ends the last body step's subset.
    switch (Step(P, n - 1).eSubsetStaple)
    {
        case StepTag::SUBSETSTAPLE_SINGLE_END:
            q[b - 1].eSubsetStaple = StepTag::SUBSETSTAPLE_SINGLE_MIDDLE;
            q[b].eSubsetStaple = StepTag::SUBSETSTAPLE_SINGLE_END;
            break;
        case StepTag::SUBSETSTAPLE_DOUBLE_END:
            q[b - 1].eSubsetStaple = StepTag::SUBSETSTAPLE_DOUBLE_MIDDLE;
            q[b].eSubsetStaple = StepTag::SUBSETSTAPLE_DOUBLE_END;
            break;
        // A subset that starts in the last body step consisted of that step alone, so the cover
        // can end it directly. The test reads the source because CopyBodyStep may already have
        // turned the start into a middle behind a front cover; front cover, body and back cover
        // then read start, middle, end.
        case StepTag::SUBSETSTAPLE_SINGLE_START: q[b].eSubsetStaple = StepTag::SUBSETSTAPLE_SINGLE_END; break;
        case StepTag::SUBSETSTAPLE_DOUBLE_START: q[b].eSubsetStaple = StepTag::SUBSETSTAPLE_DOUBLE_END; break;
        default: break;
    }

    const Sides sides =
        CoverSides(settings.coverType.m_eBackCoverType, IsTabMedium(medium), settings.tabFront, settings.tabBack);
    // The cover takes the last pages of the document, and the body step before it has to end ahead
    // of them: a cover printed on both sides is -2..-1 and the body ends at -3. A sheet without
    // print takes no page, so the body keeps its end.
    q[b].sRangeMax = -1;
    if (sides.front && sides.back)
    {
        q[b].eProcess = StepTag::PROCESS_TWO_SIDED;
        q[b].sRangeMin = -2;
        q[b - 1].sRangeMax = -3;
    }
    else if (sides.front)
    {
        q[b].eProcess = StepTag::PROCESS_ONE_SIDED;
        q[b].sRangeMin = -1;
        q[b - 1].sRangeMax = -2;
    }
    else if (sides.back)
    {
        q[b].eProcess = StepTag::PROCESS_TWO_SIDED_FROM_BACK;
        q[b].sRangeMin = -1;
        q[b - 1].sRangeMax = -2;
    }
    else
    {
        q[b].eProcess = StepTag::PROCESS_SHEET_AFTER;
        q[b].sRangeMin = -1;
    }
    // The cover has replaced the old end mark, so a new one goes behind it; the caller has checked
    // that this slot exists.
    q[b + 1] = SPageProgramStepDataTag();
}

// ---- bundles ------------------------------------------------------------------------

void Bundle::AddStep(uint32_t step, int32_t rangeMax, SPageProgramStepDataTag::ESubsetStapleTag eSubsetStaple,
                     SPageProgramStepDataTag::EOffsetStackedTag eOffsetStacked, bool isInsert)
{
    // The flag can only change from true to false, so one page-range step settles it for good. As
    // it is preset to false, GenerateBundles sets it itself for the first step.
    if (m_bOnlyInserts)
        m_bOnlyInserts = isInsert;
    if (m_vSteps.empty())
    {
        m_eSubsetStaple = eSubsetStaple;
        m_eOffsetStacked = eOffsetStacked;
    }
    m_vSteps.push_back(step);
    // An inserted sheet leaves the last page alone: after a range 1..10 and an insert, m_iLastPage
    // is still 10.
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
// Whether a step with the current tag goes on with the subset of the step before.
bool StaplesChain(StepTag::ESubsetStapleTag previous, StepTag::ESubsetStapleTag current)
{
    // Subsets of the same kind that follow each other directly share a bundle: single start, end,
    // start, end gives one bundle. A start after a start opens a new one, and single and double
    // staples do not mix.
    switch (previous)
    {
        case StepTag::SUBSETSTAPLE_NONE: return current == StepTag::SUBSETSTAPLE_NONE;
        case StepTag::SUBSETSTAPLE_SINGLE_START:
        case StepTag::SUBSETSTAPLE_SINGLE_MIDDLE:
            return current == StepTag::SUBSETSTAPLE_SINGLE_MIDDLE || current == StepTag::SUBSETSTAPLE_SINGLE_END;
        case StepTag::SUBSETSTAPLE_DOUBLE_START:
        case StepTag::SUBSETSTAPLE_DOUBLE_MIDDLE:
            return current == StepTag::SUBSETSTAPLE_DOUBLE_MIDDLE || current == StepTag::SUBSETSTAPLE_DOUBLE_END;
        // A subset that ends is followed at once by one that starts.
        case StepTag::SUBSETSTAPLE_SINGLE_END: return current == StepTag::SUBSETSTAPLE_SINGLE_START;
        case StepTag::SUBSETSTAPLE_DOUBLE_END: return current == StepTag::SUBSETSTAPLE_DOUBLE_START;
        default: return false;
    }
}

bool OffsetStacksChain(StepTag::EOffsetStackedTag previous, StepTag::EOffsetStackedTag current)
{
    // Nothing joins a set that has ended, since an end tag falls to the default. A start tag joins
    // nothing before it either, so each start opens a new bundle.
    switch (previous)
    {
        case StepTag::OFFSETSTACKED_NONE: return current == StepTag::OFFSETSTACKED_NONE;
        case StepTag::OFFSETSTACKED_START:
            return current == StepTag::OFFSETSTACKED_NONE || current == StepTag::OFFSETSTACKED_MIDDLE ||
                   current == StepTag::OFFSETSTACKED_END;
        case StepTag::OFFSETSTACKED_MIDDLE:
            return current == StepTag::OFFSETSTACKED_MIDDLE || current == StepTag::OFFSETSTACKED_END;
        default: return false;
    }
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
            // With a bundle present, j is at least 1, so step j - 1 exists; this relies on
            // m_Bundles being empty when the loop begins.
            const SPageProgramStepDataTag& previous = Step(m_PageProgram, j - 1);
            // Both tags must chain, so a break in either opens a new bundle. A programme whose
            // steps carry neither staple nor offset tags ends up as one bundle with index 0.
            joins = StaplesChain(previous.eSubsetStaple, step.eSubsetStaple) &&
                    OffsetStacksChain(previous.eOffsetStacked, step.eOffsetStacked);
        }
        if (joins)
        {
            m_Bundles.back().AddStep(static_cast<uint32_t>(j), step.sRangeMax, step.eSubsetStaple, step.eOffsetStacked,
                                     isInsert);
            continue;
        }
        Bundle bundle;
        // The index equals the position in m_Bundles, and GetBundleForStep returns it.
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
