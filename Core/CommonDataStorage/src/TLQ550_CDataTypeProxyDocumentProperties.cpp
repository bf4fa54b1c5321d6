// Facts about the job as a whole that the catalogs constrain: tab media,
// covers, the page programme, equal set size after folding. Every operation
// reads the items afresh, in place where it only reads; copies of the large
// records live on the heap.
#include <cstring>
#include <memory>

#include "PaperSizeServices.h"
#include "ProxySupport.h"

namespace
{
// Answers yes-or-no questions about the whole job and, in the other direction, changes stored
// items to bring about a wanted answer. The Determine methods evaluate the current items and
// return kTrue or kFalse. Their IsInitiator partners evaluate the current items and the newest
// backups and report whether the answer differs between the two. The Remove and Set methods take
// the wanted value, return true at once when it asks for nothing, and otherwise reset or rewrite
// whole items and report whether the store accepted that. The predicates for job media and covers
// serve all three groups, so changing one shifts detection, change tracking and correction
// together.
typedef TLQ550_CDataTypeProxyDocumentProperties Properties;

const int32_t kTrue = Properties::PROPERTY_TRUE;
const int32_t kFalse = Properties::PROPERTY_FALSE;

using ProxySupport::ReadInPlace;

// The caller owns the copy and may edit it freely; the store sees nothing of that until the record
// is written back.
template <class T>
std::unique_ptr<T> ReadHeap(DATATYPE eDataType)
{
    auto record = std::make_unique<T>();
    ProxySupport::Store()->getDataItem(eDataType, *record);
    return record;
}

// Read at every check of the settings: the page programme is far too large
// to copy each time.
template <class T>
const T* PeekNewestBackup(DATATYPE eDataType)
{
    // Callers take a null pointer to mean there is no backup, and then report no change.
    return ProxySupport::Store()->peekNewestDataItemBackup<T>(eDataType);
}

// m_eMediaTypeUsed decides which record counts. With any value other than 1 or 2 the answer is
// false, even if m_jobMedia still carries a tab kind from earlier.
bool JobMediaIsTab(const CDataTypeMediaCatalog& catalog)
{
    if (catalog.m_eMediaTypeUsed == 1)
        return catalog.m_jobMedia.m_iTabKind != 0;
    if (catalog.m_eMediaTypeUsed == 2)
        return catalog.m_customMedia.m_iTabKind != 0;
    return false;
}

// Calls visit for every step the walk examines until it answers true: a
// first step over the whole document counts as no step, and a 0-to-0 range
// ends the programme.
template <class Visit>
bool AnyStep(const CDataTypePageProgrammer& programme, Visit visit)
{
    const SPageProgramStepDataTag* steps = programme.m_sPageProgram.aPageProgramStepDataVector;
    // The bound ends the walk when all kMaxSteps entries are filled and no 0-to-0 range follows.
    for (int i = 0; i < SPageProgramTag::kMaxSteps; ++i)
    {
        const SPageProgramStepDataTag& step = steps[i];
        // Only index 0 is tested for the whole document: a range of 1 to -1 at index 1 is visited
        // like any other step.
        if (i == 0 && step.sRangeMin == 1 && step.sRangeMax == -1)
            return false;
        if (step.sRangeMin == 0 && step.sRangeMax == 0)
            return false;
        if (visit(step))
            return true;
    }
    return false;
}

// The reset goes in under DS_CONSTRAINT, and the store's answer is passed on as the result.
bool ResetToDefault(DATATYPE eDataType)
{
    return ProxySupport::Store()->setDataItemToDefault(DS_CONSTRAINT, eDataType);
}

bool ResetPageProgramAndCaptions()
{
    // The first result is kept in a local so that the captions are reset even when the programme
    // reset is refused. If the programme gives false and the captions true, both were attempted
    // and the answer is false.
    const bool programme = ResetToDefault(DT_PAGE_PROGRAMMER);
    return ResetToDefault(DT_TAB_CAPTION) && programme;
}
}  // namespace

// The first record with the id wins. When none has it, out keeps what the caller put there.
bool TLQ550_CDataTypeProxyDocumentProperties::TryGetMediaAttributes(int32_t id, CDataTypeMediaAttributes& out,
                                                                    const CDataTypeMediaCatalog& catalog)
{
    for (const CDataTypeMediaAttributes& media : catalog.m_catalogMedia)
    {
        if (media.m_iMediaId == id)
        {
            out = media;
            return true;
        }
    }
    return false;
}

// A cover counts only when its used field is exactly 1, so a tab record behind an unused cover is
// ignored. The selector is compared case-sensitively, and any word other than the three gives
// false.
bool TLQ550_CDataTypeProxyDocumentProperties::HasTabs(const CDataTypeCovers& covers, const std::string& which)
{
    const bool front = covers.m_eFrontCoverUsed == 1 && covers.m_frontCoverMedia.m_iTabKind != 0;
    const bool back = covers.m_eBackCoverUsed == 1 && covers.m_backCoverMedia.m_iTabKind != 0;
    if (which == "BOTH")
        return front || back;
    if (which == "FRONT")
        return front;
    if (which == "BACK")
        return back;
    return false;
}

// Resolves each step's media id through the media collection as it is now. A step whose id cannot
// be resolved counts as having no tab, and the walk goes on.
bool TLQ550_CDataTypeProxyDocumentProperties::HasTabs(const CDataTypePageProgrammer& programme)
{
    return AnyStep(programme, [](const SPageProgramStepDataTag& step) {
        TLQ550_CMedia media;
        std::memset(static_cast<void*>(&media), 0, sizeof(media));
        return TLQ550_CDataTypeProxyMediaCollection::TryGetMedia(step.m_iMediaId, media) && media.m_bIsTab;
    });
}

// Works only on the two records passed in, so it can judge a backup as well as the current state.
// Ids are looked up in the catalog's media list alone, not in the media collection.
bool TLQ550_CDataTypeProxyDocumentProperties::HasTabs(const CDataTypePageProgrammer& programme,
                                                      const CDataTypeMediaCatalog& catalog)
{
    return AnyStep(programme, [&catalog](const SPageProgramStepDataTag& step) {
        CDataTypeMediaAttributes media;
        return TryGetMediaAttributes(step.m_iMediaId, media, catalog) && media.m_iTabKind != 0;
    });
}

int32_t TLQ550_CDataTypeProxyDocumentProperties::DetermineJobMediaHasTabs()
{
    return JobMediaIsTab(ReadInPlace<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG)) ? kTrue : kFalse;
}

int32_t TLQ550_CDataTypeProxyDocumentProperties::DetermineSheetIsTab()
{
    return DetermineJobMediaHasTabs();
}

// The selector goes unchanged to HasTabs, so an unknown word yields kFalse.
int32_t TLQ550_CDataTypeProxyDocumentProperties::DetermineCoverHasTabs(std::string which)
{
    return HasTabs(ReadInPlace<CDataTypeCovers>(DT_COVERS), which) ? kTrue : kFalse;
}

int32_t TLQ550_CDataTypeProxyDocumentProperties::DeterminePageProgramHasTabs()
{
    return HasTabs(ReadInPlace<CDataTypePageProgrammer>(DT_PAGE_PROGRAMMER)) ? kTrue : kFalse;
}

int32_t TLQ550_CDataTypeProxyDocumentProperties::DetermineJobHasTabs()
{
    // The programme walk, with a media lookup for each step, runs only when job media and both
    // covers have said no.
    if (DetermineJobMediaHasTabs() == kTrue || DetermineCoverHasTabs("BOTH") == kTrue ||
        DeterminePageProgramHasTabs() == kTrue)
        return kTrue;
    return kFalse;
}

int32_t TLQ550_CDataTypeProxyDocumentProperties::DetermineJobHasPageProgram()
{
    const auto& program = ReadInPlace<CDataTypePageProgrammer>(DT_PAGE_PROGRAMMER);
    // Two steps are a programme whatever they contain; with fewer, the first entry has to show
    // that it changes something.
    if (program.getNumberOfSteps() >= 2)
        return kTrue;
    const SPageProgramStepDataTag& first = program.m_sPageProgram.aPageProgramStepDataVector[0];
    // A lone step counts when eProcess lies in 2 to 5 or repeat is on. A step with eProcess 1 and
    // no repeat falls through to the captions test.
    if ((first.eProcess >= 2 && first.eProcess <= 5) || first.sRepeatEnabled != 0)
        return kTrue;
    // Captions matter only on tab job media; three captions on plain media still give kFalse.
    const auto& captions = ReadInPlace<CDataTypeTabCaption>(DT_TAB_CAPTION);
    if (captions.m_iCaptions > 0 && DetermineJobMediaHasTabs() == kTrue)
        return kTrue;
    return kFalse;
}

// Folds the job media to get a reference size, then folds the covers in use and the media of each
// programme step and compares. The first difference ends the search with kFalse.
int32_t TLQ550_CDataTypeProxyDocumentProperties::DetermineJobHasEqualSetSizeAfterFolding()
{
    using ProxySupport::Read;
    // Under any policy other than 1 sizes are not compared at all and the answer is kTrue.
    if (Read<CDataTypeMediaSizePolicy>(DT_MEDIA_SIZE_POLICY).m_ePolicy != 1)
        return kTrue;
    const CDataTypeFolding folding = Read<CDataTypeFolding>(DT_FOLDING);
    // Fold types outside 1 to 10 become 0 before the cast, so a stored 11 is treated like 0.
    const auto fold = static_cast<PaperSizeServices::EFoldingType>(
        folding.m_eFoldType >= 1 && folding.m_eFoldType <= 10 ? folding.m_eFoldType : 0);
    const auto scope = folding.m_bLargeSheetsOnly == 1 ? PaperSizeServices::FOLDSCOPE_LARGE_SHEETS_ONLY
                                                       : PaperSizeServices::FOLDSCOPE_ALL_SHEETS;
    const CDataTypeEnginePaperLimits limits = Read<CDataTypeEnginePaperLimits>(DT_ENGINE_PAPER_LIMITS);
    const auto& catalog = ReadInPlace<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG);
    // The size stays 0 by 0 when the catalog uses neither job nor custom media.
    int jobWidth = 0;
    int jobHeight = 0;
    if (catalog.m_eMediaTypeUsed == 1)
    {
        jobWidth = catalog.m_jobMedia.m_iWidth;
        jobHeight = catalog.m_jobMedia.m_iLength;
    }
    else if (catalog.m_eMediaTypeUsed == 2)
    {
        jobWidth = catalog.m_customMedia.m_iWidth;
        jobHeight = catalog.m_customMedia.m_iLength;
    }

    auto folded = [&](int width, int height, int& outWidth, int& outHeight) {
        double w = 0.0;
        double h = 0.0;
        PaperSizeServices::GetFoldedSize(fold, scope, width, height, PAPERSIZEUNIT_TENTH_MM, w, h,
                                         PAPERSIZEUNIT_TENTH_MM, limits.m_limits, limits.m_dLargeSheetLength,
                                         limits.m_eLargeSheetUnit, 15);
        // The cast drops the fraction, so 2100.7 becomes 2100. Reference and sheets pass through
        // the same cast, and differences below a tenth of a millimetre can vanish in it.
        outWidth = static_cast<int>(w);
        outHeight = static_cast<int>(h);
    };
    int referenceWidth = 0;
    int referenceHeight = 0;
    folded(jobWidth, jobHeight, referenceWidth, referenceHeight);
    // A reference dimension of 0 never mismatches and takes the sheet's.
    auto mismatch = [&](int width, int height) {
        // With a reference of 0 by 0, a sheet folded to 2100 by 2970 passes and becomes the
        // reference; a later one of 2970 by 4200 then differs. Width and height are filled in
        // separately.
        int w = 0;
        int h = 0;
        folded(width, height, w, h);
        const bool differs =
            (referenceWidth != 0 && w != referenceWidth) || (referenceHeight != 0 && h != referenceHeight);
        if (referenceWidth == 0)
            referenceWidth = w;
        if (referenceHeight == 0)
            referenceHeight = h;
        return differs;
    };

    const auto& covers = ReadInPlace<CDataTypeCovers>(DT_COVERS);
    bool found = false;
    if (covers.m_eFrontCoverUsed == 1)
        found = mismatch(covers.m_frontCoverMedia.m_iWidth, covers.m_frontCoverMedia.m_iLength);
    if (!found && covers.m_eBackCoverUsed == 1)
        found = mismatch(covers.m_backCoverMedia.m_iWidth, covers.m_backCoverMedia.m_iLength);
    if (!found)
    {
        const auto& programme = ReadInPlace<CDataTypePageProgrammer>(DT_PAGE_PROGRAMMER);
        // A step whose media is not found is passed over rather than counted as a mismatch.
        found = AnyStep(programme, [&](const SPageProgramStepDataTag& step) {
            TLQ550_CMedia media;
            std::memset(static_cast<void*>(&media), 0, sizeof(media));
            return TLQ550_CDataTypeProxyMediaCollection::TryGetMedia(step.m_iMediaId, media) &&
                   mismatch(media.m_iWidth, media.m_iLength);
        });
    }
    return found ? kFalse : kTrue;
}

bool TLQ550_CDataTypeProxyDocumentProperties::DetermineJobMediaHasTabsIsInitiator()
{
    auto backup = PeekNewestBackup<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG);
    if (!backup)
        return false;
    // Compares the two answers, not the records: swapping one tab media for another is no change
    // here.
    return JobMediaIsTab(ReadInPlace<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG)) != JobMediaIsTab(*backup);
}

bool TLQ550_CDataTypeProxyDocumentProperties::DetermineSheetIsTabIsInitiator()
{
    return DetermineJobMediaHasTabsIsInitiator();
}

bool TLQ550_CDataTypeProxyDocumentProperties::DetermineCoverHasTabsIsInitiator(std::string which)
{
    auto backup = PeekNewestBackup<CDataTypeCovers>(DT_COVERS);
    if (!backup)
        return false;
    return HasTabs(ReadInPlace<CDataTypeCovers>(DT_COVERS), which) != HasTabs(*backup, which);
}

// Both backups are needed, because the old programme has to be resolved against the old catalog.
// Looking up its ids in the current one could hide or invent a change.
bool TLQ550_CDataTypeProxyDocumentProperties::DeterminePageProgramHasTabsIsInitiator()
{
    auto catalogBackup = PeekNewestBackup<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG);
    auto programmeBackup = PeekNewestBackup<CDataTypePageProgrammer>(DT_PAGE_PROGRAMMER);
    if (!catalogBackup || !programmeBackup)
        return false;
    const bool now = HasTabs(ReadInPlace<CDataTypePageProgrammer>(DT_PAGE_PROGRAMMER),
                             ReadInPlace<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG));
    return now != HasTabs(*programmeBackup, *catalogBackup);
}

bool TLQ550_CDataTypeProxyDocumentProperties::DetermineJobHasTabsIsInitiator()
{
    return DetermineJobMediaHasTabsIsInitiator() || DetermineCoverHasTabsIsInitiator("BOTH") ||
           DeterminePageProgramHasTabsIsInitiator();
}

// Any value but kTrue means tabs must go. The whole catalog item is reset, not only the job media
// record, and a job media without tabs is left untouched.
bool TLQ550_CDataTypeProxyDocumentProperties::RemoveJobMediaTabsIfNotAllowed(int32_t value)
{
    if (value == kTrue || !JobMediaIsTab(ReadInPlace<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG)))
        return true;
    return ResetToDefault(DT_MEDIA_CATALOG);
}

bool TLQ550_CDataTypeProxyDocumentProperties::RemoveSheetIsTabIfNotAllowed(int32_t value)
{
    return RemoveJobMediaTabsIfNotAllowed(value);
}

bool TLQ550_CDataTypeProxyDocumentProperties::RemoveCoverTabsIfNotAllowed(int32_t value, std::string which)
{
    if (value == kTrue || !HasTabs(ReadInPlace<CDataTypeCovers>(DT_COVERS), which))
        return true;
    // Resets both covers together, even when the selector named only one of them.
    return ResetToDefault(DT_COVERS);
}

bool TLQ550_CDataTypeProxyDocumentProperties::RemovePageProgramTabsIfNotAllowed(int32_t value)
{
    if (value == kTrue || !HasTabs(ReadInPlace<CDataTypePageProgrammer>(DT_PAGE_PROGRAMMER)))
        return true;
    return ResetPageProgramAndCaptions();
}

bool TLQ550_CDataTypeProxyDocumentProperties::RemoveJobTabsIfNotAllowed(int32_t value)
{
    if (value == kTrue)
        return true;
    // Each result is stored before it is combined, so a refusal for one item does not keep the
    // others from being corrected.
    const bool media = RemoveJobMediaTabsIfNotAllowed(kFalse);
    const bool covers = RemoveCoverTabsIfNotAllowed(kFalse, "BOTH");
    return RemovePageProgramTabsIfNotAllowed(kFalse) && media && covers;
}

bool TLQ550_CDataTypeProxyDocumentProperties::SetJobHasPageProgram(int32_t value)
{
    // Only kFalse triggers a reset, whereas the tab removers act on everything except kTrue.
    if (value != kFalse)
        return true;
    return ResetPageProgramAndCaptions();
}

bool TLQ550_CDataTypeProxyDocumentProperties::SetCoverHasTabs(int32_t value, const std::string& selector)
{
    // An empty selector has to become BOTH, since HasTabs matches it to no cover and nothing would
    // be removed.
    return RemoveCoverTabsIfNotAllowed(value, selector.empty() ? std::string("BOTH") : selector);
}

// Does not measure anything: it takes away what could differ, namely both covers, the choice of
// job media and the page programme.
bool TLQ550_CDataTypeProxyDocumentProperties::SetJobHasEqualSetSizeAfterFolding(int32_t value)
{
    if (value != kTrue)
        return true;
    auto covers = ReadHeap<CDataTypeCovers>(DT_COVERS);
    covers->m_eFrontCoverUsed = CDataTypeCovers::FRONTCOVER_NONE;
    covers->m_eBackCoverUsed = CDataTypeCovers::BACKCOVER_NONE;
    bool accepted = ProxySupport::WriteCorrection(DT_COVERS, *covers);
    auto catalog = ReadHeap<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG);
    // With type 0 the job media no longer counts as tab, so once this is stored, captions alone do
    // not make a page programme in the test below.
    catalog->m_eMediaTypeUsed = 0;
    // The write stands left of the && so that it runs even if the covers were refused.
    accepted = ProxySupport::WriteCorrection(DT_MEDIA_CATALOG, *catalog) && accepted;
    if (DetermineJobHasPageProgram() == kTrue)
        accepted = ResetPageProgramAndCaptions() && accepted;
    return accepted;
}
