// The working state of a generation: bundles, the page-programme copy with
// covers and tab pages, and media ids that never reach the store.
#include <memory>
#include <tuple>

#include "StringServices.h"
#include "TicketTestSupport.h"

namespace
{
using Steps = std::vector<uint32_t>;

// One expected bundle. The steps are indexes into the case's step list. A last page of -1 is the
// open end of the document, and 0 means that no step but inserted sheets has been added.
struct BundleWant
{
    Steps steps;
    int32_t lastPage;
    bool onlyInserts;
    bool endsWithInsert;
};

// Writes each programme straight into the ticket's working copy, groups it and compares the
// bundles field by field, then checks the way back from a step to its bundle.
TEST(TicketBundles, GroupStepsFinishedTogether)
{
    struct Case
    {
        const char* what;
        std::vector<SPageProgramStepDataTag> steps;
        std::vector<BundleWant> want;
        // What CheckIfBundlesAreNeeded must answer. In this table it is true only where a bundle
        // holds nothing but inserts, or opens with an insert on the page where the bundle before
        // it ends.
        bool needed;
    };
    // PageStep takes first page, last page, process, staple tag and offset tag. Staple tags 1 2 3
    // stay together and a following 0 starts a new bundle; 1 3 1 3 stays one bundle, but 1 3 4 6
    // splits at the 4. Offset tags 0 1 split, while 1 0 do not. Processes 4 and 5 are inserted
    // sheets, which repeat a page number of a neighbouring range instead of taking one of their
    // own.
    const Case kCases[] = {
        // clang-format off
        {"end marker first", {}, {}, false},
        {"default programme", {PageStep(1, -1)}, {{{0}, -1, false, false}}, false},
        {"three plain ranges", {PageStep(1, 2), PageStep(3, 5), PageStep(6, 9)}, {{{0, 1, 2}, 9, false, false}}, false},
        {"staples 1 2 3 0", {PageStep(1, 2, 0, 1), PageStep(3, 4, 0, 2), PageStep(5, 6, 0, 3), PageStep(7, -1)},
         {{{0, 1, 2}, 6, false, false}, {{3}, -1, false, false}}, false},
        {"staples 1 3 1 3", {PageStep(1, 2, 0, 1), PageStep(3, 4, 0, 3), PageStep(5, 6, 0, 1), PageStep(7, 8, 0, 3)},
         {{{0, 1, 2, 3}, 8, false, false}}, false},
        {"staples 1 3 4 6", {PageStep(1, 2, 0, 1), PageStep(3, 4, 0, 3), PageStep(5, 6, 0, 4), PageStep(7, 8, 0, 6)},
         {{{0, 1}, 4, false, false}, {{2, 3}, 8, false, false}}, false},
        {"offset 0 1", {PageStep(1, 2, 0, 0, 0), PageStep(3, 4, 0, 0, 1)},
         {{{0}, 2, false, false}, {{1}, 4, false, false}}, false},
        {"offset 1 0", {PageStep(1, 2, 0, 0, 1), PageStep(3, 4, 0, 0, 0)}, {{{0, 1}, 4, false, false}}, false},
        {"insert begins a bundle", {PageStep(1, 1, 4, 1), PageStep(1, 5, 1, 3)}, {{{0, 1}, 5, false, false}}, false},
        {"insert alone", {PageStep(1, 4, 1, 1), PageStep(5, 8, 1, 3), PageStep(8, 8, 5)},
         {{{0, 1}, 8, false, false}, {{2}, 0, true, true}}, true},
        {"insert on the boundary page", {PageStep(1, 4, 1, 1), PageStep(4, 4, 5, 3), PageStep(5, -1, 1)},
         {{{0, 1}, 4, false, true}, {{2}, -1, false, false}}, false},
        {"insert opens next bundle on same page", {PageStep(1, 4, 1), PageStep(4, 4, 4, 1), PageStep(5, 8, 1, 3)},
         {{{0}, 4, false, false}, {{1, 2}, 8, false, false}}, true},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        auto ticket = std::make_unique<TicketUnderTest>();
        ticket->m_PageProgram = *Programme(c.steps);
        ticket->GenerateBundles();
        // Fatal because the loop indexes m_Bundles by the expected count; a wrong size ends the
        // test, later cases included.
        ASSERT_EQ(ticket->m_Bundles.size(), c.want.size());
        for (std::size_t k = 0; k < c.want.size(); ++k)
        {
            const Bundle& bundle = ticket->m_Bundles[k];
            EXPECT_EQ(bundle.m_uIndex, k);
            EXPECT_EQ(bundle.m_vSteps, c.want[k].steps);
            EXPECT_EQ(bundle.m_iLastPage, c.want[k].lastPage);
            EXPECT_EQ(bundle.m_bOnlyInserts, c.want[k].onlyInserts);
            EXPECT_EQ(bundle.m_bEndsWithInsert, c.want[k].endsWithInsert);
            // A bundle carries the tags of its first step, whatever the later ones say. For
            // staples 1 2 3 that is 1. Each expected bundle therefore needs at least one step.
            EXPECT_EQ(bundle.m_eSubsetStaple, c.steps[c.want[k].steps[0]].eSubsetStaple);
            EXPECT_EQ(bundle.m_eOffsetStacked, c.steps[c.want[k].steps[0]].eOffsetStacked);
            for (uint32_t step : c.want[k].steps)
                EXPECT_EQ(ticket->GetBundleForStep(static_cast<int>(step)), static_cast<int>(k));
        }
        EXPECT_EQ(ticket->CheckIfBundlesAreNeeded(), c.needed);
        // The index just past the given steps is the end step, which belongs to no bundle. With an
        // empty programme that is index 0.
        EXPECT_EQ(ticket->GetBundleForStep(static_cast<int>(c.steps.size())), -1);
    }
}

// Adds an insert, a printed range and another insert to one bundle, to show which fields follow
// the latest step and which do not.
TEST(TicketBundles, AddStepKeepsTheFirstStepsTags)
{
    using S = SPageProgramStepDataTag;
    Bundle bundle;
    // Set by hand because AddStep is expected only to clear this flag: an insert leaves it as it
    // is, and the first step that is no insert turns it off for good.
    bundle.m_bOnlyInserts = true;
    bundle.AddStep(0, 7, static_cast<S::ESubsetStapleTag>(4), static_cast<S::EOffsetStackedTag>(1), true);
    EXPECT_EQ(bundle.m_eSubsetStaple, 4);
    EXPECT_EQ(bundle.m_eOffsetStacked, 1);
    // The insert was added with page 7, yet the last page stays 0: inserts do not move it.
    EXPECT_EQ(bundle.m_iLastPage, 0);
    EXPECT_TRUE(bundle.m_bOnlyInserts);
    EXPECT_TRUE(bundle.m_bEndsWithInsert);
    bundle.AddStep(1, 9, static_cast<S::ESubsetStapleTag>(5), static_cast<S::EOffsetStackedTag>(2), false);
    // The second step brings tag 5, but the 4 of the first step stays. As a printed range it does
    // move the last page, to 9.
    EXPECT_EQ(bundle.m_eSubsetStaple, 4);
    EXPECT_EQ(bundle.m_iLastPage, 9);
    EXPECT_FALSE(bundle.m_bOnlyInserts);
    EXPECT_FALSE(bundle.m_bEndsWithInsert);
    bundle.AddStep(2, 11, static_cast<S::ESubsetStapleTag>(6), static_cast<S::EOffsetStackedTag>(2), true);
    // A later insert cannot make the bundle insert-only again, though it does end the bundle. Its
    // page 11 is ignored and the last page stays 9.
    EXPECT_FALSE(bundle.m_bOnlyInserts);
    EXPECT_TRUE(bundle.m_bEndsWithInsert);
    EXPECT_EQ(bundle.m_iLastPage, 9);
    EXPECT_EQ(bundle.m_vSteps, (Steps{0, 1, 2}));
}

// One step of the resulting programme: range, process, cover, job media.
using StepWant = std::tuple<int, int, int, int, int>;

// Used for the tab step and for the tab covers alike, so both describe the same medium.
TLQ550_CMedia TabMedium()
{
    return TLQ550_CMedia(L"Tabs", L"Tab", L"White", 2230, 2970, 160, 0, 5, true, false);
}

// A covers record holds media attributes rather than a TLQ550_CMedia. The id passed is -1, the
// value GetID gives for a medium that is not in the collection.
CDataTypeMediaAttributes Attributes(const TLQ550_CMedia& media)
{
    CDataTypeMediaAttributes attributes;
    TLQ550_CDataTypeProxyMediaCollection::GetMediaAttributes(-1, media, attributes);
    return attributes;
}

// Apply stages a case's settings in the store, a ticket made afterwards works covers and tab pages
// into its own programme, and Result turns that programme into tuples a table can state.
class TicketPageProgrammeTest : public TicketTest
{
protected:
    // The defaults describe a duplex job without programme, covers or captions, so a case names
    // only what differs.
    struct Settings
    {
        std::vector<SPageProgramStepDataTag> steps;  // empty: no page programme
        int front = 0;
        int back = 0;
        // As the cases use them: 0 leaves the cover unprinted, 1 prints its front, 2 its back and
        // 3 both sides; 4 leaves it empty.
        int frontSide = 3;
        int backSide = 3;
        bool tabCovers = false;
        int tabFront = 0;  // captions printed on the front, with captions
        int tabBack = 0;
        // 0 is simplex, 1 duplex and 2 as in the document.
        int duplex = 1;
        int pagesPerSheet = 0;
        int imageShift = 0;
    };

    // Writes every record a case can vary, even those left at their defaults, because the cases of
    // a test share one store and would otherwise inherit settings from the case before.
    void Apply(const Settings& s)
    {
        // An empty list stages the default-constructed programme, which works out as one range
        // over the whole document. Programme({}) is something else: it holds end steps only.
        auto program = s.steps.empty() ? std::make_unique<CDataTypePageProgrammer>() : Programme(s.steps);
        Put(DT_PAGE_PROGRAMMER, *program);
        // Reads the stored record first, so that fields not set here keep their values. The image
        // shift below is handled the same way.
        auto covers = Item<CDataTypeCovers>(DT_COVERS);
        covers.m_eFrontCoverUsed = static_cast<CDataTypeCovers::EFrontCoverUsed>(s.front);
        covers.m_eBackCoverUsed = static_cast<CDataTypeCovers::EBackCoverUsed>(s.back);
        const TLQ550_CMedia coverMedium =
            s.tabCovers ? TabMedium() : TLQ550_CMedia(L"Cover", L"Heavy", L"Blue", 2100, 2970, 250, 0, 1, false, false);
        covers.m_frontCoverMedia = Attributes(coverMedium);
        covers.m_backCoverMedia = Attributes(coverMedium);
        Put(DT_COVERS, covers);
        CDataTypeCoverType coverType;
        coverType.m_eFrontCoverType = static_cast<CDataTypeCoverType::ECoverType>(s.frontSide);
        coverType.m_eBackCoverType = static_cast<CDataTypeCoverType::ECoverType>(s.backSide);
        Put(DT_COVER_TYPE, coverType);
        auto captions = std::make_unique<CDataTypeTabCaption>();
        store->getDataItem(DT_TAB_CAPTION, *captions);
        // Printing on either side turns on three captions, enough for the pages 3 to 5 of the tab
        // step; otherwise there are none.
        captions->m_iCaptions = (s.tabFront || s.tabBack) ? 3 : 0;
        captions->m_ePrintTabOnFront = static_cast<CDataTypeTabCaption::EYesNo>(s.tabFront);
        captions->m_ePrintTabOnBack = static_cast<CDataTypeTabCaption::EYesNo>(s.tabBack);
        Put(DT_TAB_CAPTION, *captions);
        CDataTypeDuplex duplex;
        duplex.m_eDuplex = static_cast<CDataTypeDuplex::EDuplex>(s.duplex);
        Put(DT_DUPLEX, duplex);
        CDataTypePagesPerSheet pages;
        pages.m_ePagesPerSheet = s.pagesPerSheet;
        Put(DT_PAGES_PER_SHEET, pages);
        auto shift = Item<CDataTypeImageShift>(DT_IMAGE_SHIFT);
        shift.m_eImageShiftMode = static_cast<CDataTypeImageShift::EImageShiftMode>(s.imageShift);
        Put(DT_IMAGE_SHIFT, shift);
    }

    static std::vector<StepWant> Result(const TicketUnderTest& ticket)
    {
        std::vector<StepWant> result;
        const SPageProgramStepDataTag* q = ticket.m_PageProgram.m_sPageProgram.aPageProgramStepDataVector;
        // The index is tested before the slot is read, so a full programme without an end step
        // stops at kMaxSteps.
        for (int i = 0; i < SPageProgramTag::kMaxSteps && !(q[i].sRangeMin == 0 && q[i].sRangeMax == 0); ++i)
            result.emplace_back(q[i].sRangeMin, q[i].sRangeMax, q[i].eProcess, q[i].eCover, q[i].bJobMedia);
        return result;
    }
};

TEST_P(TicketPageProgrammeTest, CoversAndTabPagesAreWorkedIn)
{
    // A simplex range on tab stock, the only step here with a medium of its own.
    SPageProgramStepDataTag tabStep = PageStep(3, 5, 0);
    tabStep.mediaId = TabMedium();
    SPageProgramStepDataTag stapledFirst = PageStep(1, 4, 1, 1);
    struct Case
    {
        const char* what;
        Settings settings;
        std::vector<StepWant> want;
    };
    Settings noProgramme;
    Settings simplex;
    simplex.duplex = 0;
    Settings asInDocument;
    asInDocument.duplex = 2;
    Settings frontOnFront;
    // The cover takes page 1, so both ranges move up by one: 1 to 4 becomes 2 to 5, and 5 to the
    // end becomes 6 to the end. The open end -1 is not shifted.
    frontOnFront.steps = {PageStep(1, 4, 1), PageStep(5, -1, 1)};
    frontOnFront.front = 1;
    frontOnFront.frontSide = 1;
    Settings frontNone = frontOnFront;
    // An unprinted cover uses no page of the document. It becomes an insert at page 1 and the
    // ranges keep their numbers.
    frontNone.frontSide = 0;
    Settings frontBothBookletSimplex = frontOnFront;
    frontBothBookletSimplex.frontSide = 3;
    frontBothBookletSimplex.duplex = 0;
    // In this booklet the cover uses up two pages although its own step names only page 1: the
    // range 1 to 4 becomes 3 to 6.
    frontBothBookletSimplex.pagesPerSheet = 7;
    Settings backBoth;
    // Negative pages count from the end. A back cover printed on both sides takes -2 to -1, so the
    // body stops at -3; printed on one side it takes only -1 and the body stops at -2.
    backBoth.steps = {PageStep(1, -1, 1)};
    backBoth.back = 1;
    Settings backOnEmpty;
    backOnEmpty.steps = {};
    backOnEmpty.back = 1;
    Settings backFrontOnly = backBoth;
    backFrontOnly.backSide = 1;
    Settings backNone = backBoth;
    backNone.backSide = 0;
    Settings tabBack;
    // With captions on the back, the three simplex tab pages become a duplex range of six, 3 to 8.
    // The steps behind move up by three: 6 to 9 becomes 9 to 12, and 10 becomes 13.
    tabBack.steps = {PageStep(1, 2, 0), tabStep, PageStep(6, 9, 0), PageStep(10, -1, 0)};
    tabBack.tabBack = 1;
    Settings coverAndBody;
    // This mode makes a cover of the first sheet without a covers setting: pages 1 and 2 in
    // duplex, page 1 alone in simplex.
    coverAndBody.imageShift = 5;
    Settings coverAndBodySimplex = coverAndBody;
    coverAndBodySimplex.duplex = 0;
    Settings stapledFront;
    // The cover is printed on its back only, which still takes one page: it is page 1 under
    // process 6, and the range 1 to 4 becomes 2 to 5.
    stapledFront.steps = {stapledFirst, PageStep(5, -1, 1, 3)};
    stapledFront.front = 1;
    stapledFront.frontSide = 2;
    Settings tabCoverEmpty;
    tabCoverEmpty.steps = {PageStep(1, -1, 1)};
    tabCoverEmpty.front = 1;
    // The cover itself is left empty, but the caption on its tab has to be printed, so it becomes
    // a printed step that takes page 1 rather than an insert.
    tabCoverEmpty.frontSide = 4;
    tabCoverEmpty.tabCovers = true;
    tabCoverEmpty.tabFront = 1;

    // Each tuple reads first page, last page, process, cover (1 front, 2 back) and job media.
    const Case kCases[] = {
        // clang-format off
        {"no programme, duplex", noProgramme, {{1, -1, 1, 0, 1}}},
        {"no programme, simplex", simplex, {{1, -1, 0, 0, 1}}},
        {"no programme, as in document", asInDocument, {{1, -1, 0, 0, 1}}},
        {"front cover on its front", frontOnFront, {{1, 1, 0, 1, 0}, {2, 5, 1, 0, 0}, {6, -1, 1, 0, 0}}},
        {"front cover not printed", frontNone, {{1, 1, 4, 1, 0}, {1, 4, 1, 0, 0}, {5, -1, 1, 0, 0}}},
        {"front cover both sides, simplex booklet", frontBothBookletSimplex,
         {{1, 1, 0, 1, 0}, {3, 6, 1, 0, 0}, {7, -1, 1, 0, 0}}},
        {"back cover both sides", backBoth, {{1, -3, 1, 0, 1}, {-2, -1, 1, 2, 0}}},
        {"back cover, front side", backFrontOnly, {{1, -2, 1, 0, 1}, {-1, -1, 0, 2, 0}}},
        {"back cover not printed", backNone, {{1, -1, 1, 0, 1}, {-1, -1, 5, 2, 0}}},
        {"tab captions on the back of a simplex tab step", tabBack,
         {{1, 2, 0, 0, 0}, {3, 8, 1, 0, 0}, {9, 12, 0, 0, 0}, {13, -1, 0, 0, 0}}},
        {"cover and body, duplex", coverAndBody, {{1, 2, 1, 1, 0}, {3, -1, 1, 0, 1}}},
        {"cover and body, simplex", coverAndBodySimplex, {{1, 1, 0, 1, 0}, {2, -1, 0, 0, 1}}},
        {"front cover, back side, before a stapled subset", stapledFront,
         {{1, 1, 6, 1, 0}, {2, 5, 1, 0, 0}, {6, -1, 1, 0, 0}}},
        {"tab front cover left empty prints its tab", tabCoverEmpty, {{1, 1, 0, 1, 0}, {2, -1, 1, 0, 0}}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Apply(c.settings);
        // Made anew for each case, because the insertion changes the ticket's own copy of the
        // programme.
        auto ticket = std::make_unique<TicketUnderTest>();
        ticket->insertCoversAndTabcaptionInPageProgram();
        EXPECT_EQ(Result(*ticket), c.want);
    }

    // The empty programme gets no back cover.
    Apply(backOnEmpty);
    // Replaces the default programme that Apply has just staged, since an empty step list cannot
    // express a programme that ends at once.
    auto program = Programme({});
    Put(DT_PAGE_PROGRAMMER, *program);
    auto ticket = std::make_unique<TicketUnderTest>();
    ticket->insertCoversAndTabcaptionInPageProgram();
    EXPECT_TRUE(Result(*ticket).empty());

    // The inserted cover begins the subset: the first body step moves into its middle.
    Apply(stapledFront);
    auto stapled = std::make_unique<TicketUnderTest>();
    stapled->insertCoversAndTabcaptionInPageProgram();
    // Slot 0 now holds the cover, so slot 1 is the former first step; its staple tag goes from 1,
    // beginning, to 2, middle.
    EXPECT_EQ(stapled->m_PageProgram.m_sPageProgram.aPageProgramStepDataVector[1].eSubsetStaple, 2);
}

// A page-programme medium the collection lacks gets its id in the ticket's
// own copy of the collection: the store stays as it was and no observer hears of it.
TEST_P(TicketPageProgrammeTest, NewMediumStaysOutOfTheStore)
{
    const TLQ550_CMedia medium(L"Fresh", L"Coated", L"Ivory", 2100, 2970, 120, 0, 1, false, false);
    auto before = std::make_unique<CDataTypeMediaCollection>();
    ASSERT_TRUE(store->getDataItem(DT_MEDIA_COLLECTION, *before));
    // The test means something only if the collection does not know the medium yet.
    ASSERT_EQ(TLQ550_CDataTypeProxyMediaCollection::GetID(medium), -1);
    auto expected = std::make_unique<CDataTypeMediaCollection>(*before);
    // Creating the id in a copy tells which one the ticket must arrive at, without touching the
    // store or fixing a number in the test.
    const int32_t expectedId = TLQ550_CDataTypeProxyMediaCollection::CreateID(medium, *expected);

    SPageProgramStepDataTag step = PageStep(1, -1, 1);
    step.mediaId = medium;
    auto program = Programme({step});
    Put(DT_PAGE_PROGRAMMER, *program);
    RecordingObserver observer;
    ASSERT_TRUE(store->Attach(DT_MEDIA_COLLECTION, &observer));
    ASSERT_TRUE(store->Attach(DT_TRANSACTION, &observer));
    // Drops whatever was recorded while attaching, so that only calls caused by the ticket count.
    observer.calls.clear();

    auto ticket = std::make_unique<TicketUnderTest>();
    EXPECT_EQ(ticket->GetMediaIdForPPMediaAtStep(*program, 0), expectedId);
    // The second request must find the entry the first one made; a further entry would give a
    // different id.
    EXPECT_EQ(ticket->GetMediaIdForPPMediaAtStep(*program, 0), expectedId);
    CDataTypeMediaAttributes attributes;
    ASSERT_TRUE(ticket->TryGetMediaAttributes(expectedId, attributes));
    EXPECT_EQ(GetFixedText(attributes.m_strMediaName), L"Fresh");
    // A complete generation with the same ticket, now holding the new medium, must not write the
    // collection back either.
    Generate(*ticket);

    auto after = std::make_unique<CDataTypeMediaCollection>();
    ASSERT_TRUE(store->getDataItem(DT_MEDIA_COLLECTION, *after));
    EXPECT_TRUE(after->IsSameValue(*before));
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(TLQ550_CDataTypeProxyMediaCollection::GetID(medium), -1);
    store->Detach(DT_MEDIA_COLLECTION, &observer);
    store->Detach(DT_TRANSACTION, &observer);
}

// The cover-and-body cover has no medium: a real medium with id 0 in the
// collection must not become its medium.
TEST_P(TicketPageProgrammeTest, CoverAndBodyCoverHasNoMedium)
{
    auto collection = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    // Id 0 is a valid key of the map, so a cover step whose id was merely left at zero would pick
    // up this medium.
    collection.m_mapMedia[0] = TLQ550_CMedia(L"Zero", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
    Put(DT_MEDIA_COLLECTION, collection);
    Settings coverAndBody;
    coverAndBody.imageShift = 5;
    Apply(coverAndBody);
    auto ticket = std::make_unique<TicketUnderTest>();
    ticket->insertCoversAndTabcaptionInPageProgram();
    // Slot 0 is the inserted cover. It must answer -1, an id for which the attribute lookup then
    // fails.
    EXPECT_EQ(ticket->GetMediaIdForPPMediaAtStep(ticket->m_PageProgram, 0), -1);
    CDataTypeMediaAttributes attributes;
    EXPECT_FALSE(
        ticket->TryGetMediaAttributes(ticket->GetMediaIdForPPMediaAtStep(ticket->m_PageProgram, 0), attributes));
}

// The front cover's medium is the cover's, not the first body step's.
TEST_P(TicketPageProgrammeTest, FrontCoverTakesItsOwnMedium)
{
    SPageProgramStepDataTag body = PageStep(1, -1, 1);
    // A recognisable id that marks the body step: it must turn up in slot 1 and not in slot 0.
    body.m_iMediaId = 4242;
    auto program = Programme({body});
    Put(DT_PAGE_PROGRAMMER, *program);
    auto covers = Item<CDataTypeCovers>(DT_COVERS);
    covers.m_eFrontCoverUsed = CDataTypeCovers::FRONTCOVER_USED;
    const TLQ550_CMedia coverMedium(L"Cover", L"Heavy", L"Blue", 2100, 2970, 250, 0, 1, false, false);
    covers.m_frontCoverMedia = Attributes(coverMedium);
    Put(DT_COVERS, covers);
    auto ticket = std::make_unique<TicketUnderTest>();
    ticket->insertCoversAndTabcaptionInPageProgram();
    const int32_t id = ticket->GetMediaIdForPPMediaAtStep(ticket->m_PageProgram, 0);
    EXPECT_NE(id, 4242);
    CDataTypeMediaAttributes attributes;
    // The cover's id is assigned by the ticket and not known here, so the medium is identified by
    // its name.
    ASSERT_TRUE(ticket->TryGetMediaAttributes(id, attributes));
    EXPECT_EQ(GetFixedText(attributes.m_strMediaName), L"Cover");
    EXPECT_EQ(ticket->GetMediaIdForPPMediaAtStep(ticket->m_PageProgram, 1), 4242);
}

// A cover put in front of a first range that is stapled and offset-stacked
// begins both the subset and the offset-stacked set: the ticket staples and
// stacks cover and range as one set, in the run form and in the bundle form
// (which an inserted sheet on a range boundary calls for). The tags are those
// the page programmer writes when the first two ranges are stapled and
// offset-stacked.
TEST_P(TicketPageProgrammeTest, ACoverBeginsTheStapledOffsetStackedSetOfTheFirstRange)
{
    using Names = std::vector<std::string>;
    struct Case
    {
        const char* what;
        bool bundles;
        int offset;         // the offset-stack tag of the set's first step
        bool coverAndBody;  // the image shift's cover rather than a front cover
        Names stitchingParts;
        Names stitchTypes;
        Names gatheringParts;
        Names offsetDirections;
        std::vector<int> offsetTags;  // of the ticket's programme
    };
    // With a front cover the ranges 1 to 4 and 5 to 8 become pages 2 to 5 and 6 to 9. RunIndex
    // counts from 0, so cover and ranges are "0 ~ 8" and the rest "9 ~ -1". The cover-and-body
    // cover takes two pages in duplex, hence "0 ~ 9". In the bundle form the parts are bundle
    // numbers instead, and without offset stacking no gathering parts are written at all, where
    // the run form writes "None".
    const Case kCases[] = {
        // clang-format off
        {"run form, offset-stacked", false, 1, false, {"0 ~ 8", "9 ~ -1"}, {"Corner", "Side"}, {"0 ~ 8", "9 ~ -1"},
         {"Alternate", "Alternate"}, {1, 0, 0, 1}},
        {"run form, not offset-stacked", false, 0, false, {"0 ~ 8", "9 ~ -1"}, {"Corner", "Side"}, {"0 ~ 8", "9 ~ -1"},
         {"None", "None"}, {0, 0, 0, 0}},
        {"run form, cover and body", false, 1, true, {"0 ~ 9", "10 ~ -1"}, {"Corner", "Side"}, {"0 ~ 9", "10 ~ -1"},
         {"Alternate", "Alternate"}, {1, 0, 0, 1}},
        {"bundle form, offset-stacked", true, 1, false, {"1", "0"}, {"Side", "Corner"}, {"0 1"}, {"Alternate"},
         {1, 0, 0, 1, 0}},
        {"bundle form, not offset-stacked", true, 0, false, {"1", "0"}, {"Side", "Corner"}, {}, {},
         {0, 0, 0, 0, 0}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Settings settings;
        // Only the step that begins a set carries the offset tag; the second range belongs to the
        // same set and has 0.
        settings.steps = {PageStep(1, 4, 1, 1, c.offset), PageStep(5, 8, 1, 3, 0)};
        if (c.bundles)
            settings.steps.insert(settings.steps.end(), {PageStep(8, 8, 5, 0, c.offset), PageStep(9, -1, 1, 0, 0)});
        else
            settings.steps.push_back(PageStep(9, -1, 1, 0, c.offset));
        // The cover comes from one source at a time: either the covers setting or the image shift.
        settings.front = c.coverAndBody ? 0 : 1;
        settings.frontSide = 1;
        settings.imageShift = c.coverAndBody ? 5 : 0;
        Keys({{"Binding", L"StapleOff"}});
        // Applied after the key, so the records staged here are the last ones written before the
        // ticket is generated.
        Apply(settings);

        auto ticket = std::make_unique<TicketUnderTest>();
        std::unique_ptr<TicketDocument> doc = Generate(*ticket);
        // Confirms the form before the queries below rely on it to choose their attribute.
        EXPECT_EQ(ticket->m_bBundlesNeeded, c.bundles);
        std::vector<int> offsetTags;
        const SPageProgramStepDataTag* q = ticket->m_PageProgram.m_sPageProgram.aPageProgramStepDataVector;
        for (int i = 0; !(q[i].sRangeMin == 0 && q[i].sRangeMax == 0); ++i)
            offsetTags.push_back(q[i].eOffsetStacked);
        // With offset stacking in the run form the tags are 1, 0, 0, 1: the cover has taken over
        // the 1 of the first range, which drops to 0, and the last range begins a set of its own.
        EXPECT_EQ(offsetTags, c.offsetTags);

        const std::string key = c.bundles ? "BundleItemIndex" : "RunIndex";
        // The name appears twice because a partitioned JDF resource nests its parts as elements of
        // the same name; the inner ones carry the part key.
        const std::string stitching = "//j:ResourcePool/j:StitchingParams/j:StitchingParams";
        EXPECT_EQ(doc->Values(stitching + "/@" + key), c.stitchingParts);
        EXPECT_EQ(doc->Values(stitching + "/@StitchType"), c.stitchTypes);
        const std::string gathering = "//j:ResourcePool/j:GatheringParams/j:GatheringParams";
        EXPECT_EQ(doc->Values(gathering + "/@" + key), c.gatheringParts);
        EXPECT_EQ(doc->Values(gathering + "/j:Disjointing/@OffsetDirection"), c.offsetDirections);
    }
}

// Runs each TEST_P above once for every entry of kModelFamilies; the two bundle tests take no
// parameter and run once.
INSTANTIATE_TEST_SUITE_P(Families, TicketPageProgrammeTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
}  // namespace
