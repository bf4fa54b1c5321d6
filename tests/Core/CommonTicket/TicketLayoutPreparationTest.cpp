// Layout preparation: whole-job attributes, the page cell and the partitions
// per layout run.
#include <memory>

#include "StringServices.h"
#include "TicketTestSupport.h"

namespace
{
using Names = std::vector<std::string>;

// Each case writes its settings, generates a ticket and compares parts of the resulting XML
// through XPath. The expected lists are ordered, so a change in the order in which attributes are
// written fails a test just as a wrong value does.
class TicketLayoutTest : public TicketTest
{
protected:
    // This override hides the base fixture's SetUp, so the base version has to be called
    // explicitly. PlainSettings then gives the tests a common starting point, and a case names
    // just the settings it changes.
    void SetUp() override
    {
        TicketTest::SetUp();
        PlainSettings();
    }

    // Partitions are nested elements with the same name as the resource itself. Because this path
    // demands ResourcePool as the direct parent, it selects the outer resource and never its
    // partitions.
    static constexpr const char* kLp = "//j:ResourcePool/j:LayoutPreparationParams";
};

// The cases build on one another and must stay in this order. "rotated" writes Rotate180 alone and
// still expects TwoSidedFlipY from the duplex settings of the case before it, and the landscape
// booklet relies on "Vek Booklet" still being selected.
TEST_P(TicketLayoutTest, WholeJobAttributesForNUpAndBooklet)
{
    struct Case
    {
        const char* what;
        Writes keys;
        Names attributes;
        Names values;
    };
    // NumberUp is columns then rows as text: 4-up gives "2 2", portrait 6-up gives "3 2", and Same
    // Up adds StepRepeat "3 2 1". A booklet gives "2 1" in portrait and "1 2" in landscape, and
    // drops StepRepeat although Layout is still "Same Up". The simplex booklet keeps TwoSidedFlipY
    // in Sides and says OneSidedFront in vek:SidesAfterFolding instead.
    const Case kCases[] = {
        // clang-format off
        {"duplex one-up",
         {{"Plexity", L"duplex"}, {"Layout", L"Normal"}, {"Document orientation", L"Portrait"},
          {"Booklet option", L"Left"}, {"Rotate180", L"Rotate180Off"}},
         {"ID", "Class", "Status", "Rotate", "Sides"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "TwoSidedFlipY"}},
        {"rotated", {{"Rotate180", L"Rotate180On"}}, {"ID", "Class", "Status", "Rotate", "Sides"},
         {"ProcessID_0", "Parameter", "Available", "Rotate180", "TwoSidedFlipY"}},
        {"simplex 4-up landscape",
         {{"Plexity", L"simplex"}, {"Layout", L"Multiple up"}, {"Pages per sheet", L"4-up"},
          {"Document orientation", L"Landscape"}, {"Rotate180", L"Rotate180Off"}},
         {"ID", "Class", "Status", "Rotate", "Sides", "NumberUp"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "OneSidedFront", "2 2"}},
        {"6-up same up portrait",
         {{"Plexity", L"duplex"}, {"Layout", L"Same Up"}, {"Pages per sheet", L"6-up"},
          {"Document orientation", L"Portrait"}},
         {"ID", "Class", "Status", "Rotate", "Sides", "NumberUp", "StepRepeat"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "TwoSidedFlipX", "3 2", "3 2 1"}},
        {"simplex booklet, portrait, turn right",
         {{"Plexity", L"simplex"}, {"Pages per sheet", L"Vek Booklet"}, {"Booklet option", L"Right"}},
         {"ID", "Class", "Status", "Rotate", "Sides", "BindingEdge", "PresentationDirection", "FoldCatalog",
          "PageDistributionScheme", "PageOrder", "NumberUp", "vek:SidesAfterFolding"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "TwoSidedFlipY", "Right", "FoldCatalog", "F4-1", "Saddle",
          "Reader", "2 1", "OneSidedFront"}},
        {"duplex booklet, landscape, turn bottom",
         {{"Plexity", L"duplex"}, {"Document orientation", L"Landscape"}, {"Booklet option", L"Bottom"}},
         {"ID", "Class", "Status", "Rotate", "Sides", "BindingEdge", "PresentationDirection", "FoldCatalog",
          "PageDistributionScheme", "PageOrder", "NumberUp"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "TwoSidedFlipY", "Right", "FoldCatalog", "F4-1", "Saddle",
          "Reader", "1 2"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Keys(c.keys);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->AttributeNames(kLp), c.attributes);
        // Names and values are read in two queries but compared position by position, so entry n
        // of one list belongs to entry n of the other in the table.
        EXPECT_EQ(doc->Values(std::string(kLp) + "/@*"), c.values);
        // A lone PageCell child also proves that these whole-job settings create no partitions and
        // no inserted sheets.
        EXPECT_EQ(doc->ChildNames(kLp), Names{"PageCell"});
    }
}

TEST_P(TicketLayoutTest, FoldingOrderAndAsInDocument)
{
    struct Case
    {
        const char* what;
        const wchar_t* fold;
        const wchar_t* firstPageInside;
        const wchar_t* layout;
        const char* direction;
        const char* order;
    };
    // PresentationDirection and FinishingOrder vary independently. Putting the first page inside
    // removes XyZ but keeps FoldGather, while a booklet replaces XyZ with FoldCatalog and leaves
    // the order alone. Multi half-fold is the case that gathers before it folds.
    const Case kCases[] = {
        {"half-fold, first page not inside", L"Half-fold", L"Off", L"1-up", "XyZ", "FoldGather"},
        {"multi half-fold", L"Multi half-fold", L"Off", L"1-up", "XyZ", "GatherFold"},
        {"half-fold, first page inside", L"Half-fold", L"On", L"1-up", "<none>", "FoldGather"},
        {"booklet with half-fold", L"Half-fold", L"Off", L"Vek Booklet", "FoldCatalog", "FoldGather"},
        {"as in document", L"as in document", L"Off", L"1-up", "<none>", "<none>"},
        {"none", L"None", L"Off", L"1-up", "<none>", "<none>"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // All three settings are written for each case, so unlike the whole-job test these rows do
        // not depend on their order.
        Keys({{"Folding", c.fold}, {"First page inside", c.firstPageInside}, {"Pages per sheet", c.layout}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@PresentationDirection"), c.direction);
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@FinishingOrder"), c.order);
    }

    // With plexity left to the document, the ticket must not state Sides at all. The AsInDocument
    // setting then decides whether Sides is listed as a raw mode exception: "true" lists it,
    // "false" leaves the attribute out.
    for (const wchar_t* asInDocument : {L"false", L"true"})
    {
        Keys({{"Plexity", L"as in document"}, {"AsInDocument", asInDocument}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@Sides"), "<none>");
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@vek:RawModeExceptions"),
                  std::wstring(asInDocument) == L"true" ? "Sides" : "<none>");
    }
}

// Shifts are entered in millimetres and written in points, with the vertical sign reversed on the
// front: 1 and 2 become 1 x 2.835 = 2.835 and -(2 x 2.8346) = -5.669.
TEST_P(TicketLayoutTest, PageCellShiftsAndPositions)
{
    struct Case
    {
        const char* what;
        const wchar_t* mode;
        Writes shift;
        const wchar_t* layout;
        const wchar_t* alignX;
        const wchar_t* alignY;
        Names attributes;
        Names values;
        // True where the page cell must also hold a FitPolicy that rotates orthogonally and
        // reduces to fit, which in this table is the booklet.
        bool fitPolicy;
    };
    auto shift = [](const wchar_t* fh, const wchar_t* fv, const wchar_t* bh, const wchar_t* bv) {
        return Writes{{"Front Horizontal Image Shift", fh},
                      {"Front Vertical Image Shift", fv},
                      {"Back Horizontal Image Shift", bh},
                      {"Back Vertical Image Shift", bv}};
    };
    const wchar_t* const kCenter = L"CenterAlignment";
    // The mode decides which shifts count. "Back As Front" ignores the 7s entered for the back and
    // repeats the front pair; "Back Mirrors Front" negates the front pair, so 0.000 -5.669 becomes
    // -0.000 5.669. "Individual Pages" writes no shift here although four are set. The booklet row
    // expects Center for both positions despite its left and top alignment. The "-0.000" texts are
    // part of the expected output.
    const Case kCases[] = {
        // clang-format off
        {"defaults", L"Printer Default", shift(L"0", L"0", L"0", L"0"), L"1-up", kCenter, kCenter,
         {"PositionX", "PositionY"}, {"Center", "Center"}, false},
        {"independent", L"Independent", shift(L"1", L"2", L"-1.5", L"0"), L"1-up", kCenter, kCenter,
         {"PositionX", "PositionY", "ShiftFront", "ShiftBack"}, {"Center", "Center", "2.835 -5.669", "-4.252 -0.000"},
         false},
        {"back as front", L"Back As Front", shift(L"1", L"2", L"7", L"7"), L"1-up", L"LeftAlignment", L"TopAlignment",
         {"PositionX", "PositionY", "ShiftFront", "ShiftBack"}, {"Left", "Top", "2.835 -5.669", "2.835 -5.669"}, false},
        {"back mirrors front", L"Back Mirrors Front", shift(L"0", L"2", L"0", L"0"), L"1-up", L"RightAlignment",
         L"BottomAlignment", {"PositionX", "PositionY", "ShiftFront", "ShiftBack"},
         {"Right", "Bottom", "0.000 -5.669", "-0.000 5.669"}, false},
        {"individual pages", L"Individual Pages", shift(L"1", L"2", L"3", L"4"), L"1-up", L"SpineAlignment",
         L"SpineAlignment", {"PositionX", "PositionY"}, {"Spine", "Spine"}, false},
        {"booklet", L"Printer Default", shift(L"0", L"0", L"0", L"0"), L"Vek Booklet", L"LeftAlignment",
         L"TopAlignment", {"PositionX", "PositionY"}, {"Center", "Center"}, true},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // The image shift mode, the four shifts and the alignments are joined into one list and
        // written in a single call, mode first. Each row sets the full group, so no shift is left
        // over from the previous row.
        Writes keys = {{"Image shift", c.mode}};
        keys.insert(keys.end(), c.shift.begin(), c.shift.end());
        keys.insert(keys.end(),
                    {{"Pages per sheet", c.layout}, {"XImageAlignment", c.alignX}, {"YImageAlignment", c.alignY}});
        Keys(keys);
        std::unique_ptr<TicketDocument> doc = Generate();
        const std::string cell = std::string(kLp) + "/j:PageCell";
        EXPECT_EQ(doc->AttributeNames(cell + "/j:ImageShift"), c.attributes);
        EXPECT_EQ(doc->Values(cell + "/j:ImageShift/@*"), c.values);
        // The predicate needs both policies on the same element, so a FitPolicy with just one of
        // them counts as zero.
        EXPECT_EQ(doc->Count(cell + "/j:FitPolicy[@RotatePolicy='RotateOrthogonal' and @SizePolicy='ReduceToFit']"),
                  c.fitPolicy ? 1 : 0);
    }
}

// Lengths are in tenths of a millimetre: 2970 is the 297 mm of A4. The tab flag changes two
// constructor arguments together, and they have to agree.
TLQ550_CMedia Medium(const wchar_t* name, int length, bool tab = false)
{
    return TLQ550_CMedia(name, L"Plain", L"White", 2100, length, 100, 0, tab ? 5 : 1, tab, false);
}

// Run indexes are zero-based and inclusive, while programme steps count pages from one. Steps 1 to
// 4 therefore become "0 ~ 3". A negative page counts from the end and is kept as it is, so 1 to -1
// becomes "0 ~ -1".
struct PartitionWant
{
    const char* runIndex;  // "<none>" for a partition without RunIndex
    const char* sides;
    Names sheets;     // SheetUsage of its InsertSheet children
    Names mediaRefs;  // rRef of their MediaRef
};

TEST_P(TicketLayoutTest, PartitionsPerLayoutRun)
{
    // The map keys matter: the inserted sheets use record 24, and the expected reference
    // "media_24_size_from_catalog" is built around that key. Renumbering a record means changing
    // the expected references too.
    auto collection = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    collection.m_mapMedia[21] = Medium(L"A4", 2970);
    collection.m_mapMedia[22] = Medium(L"Long", 4200);
    collection.m_mapMedia[23] = Medium(L"Tab", 2970, true);
    collection.m_mapMedia[24] = Medium(L"Insert", 2970);
    Put(DT_MEDIA_COLLECTION, collection);
    // A step names its medium by the record, as the programme's JSON carries it.
    auto on = [&collection](SPageProgramStepDataTag step, int medium) {
        step.mediaId = collection.m_mapMedia[medium];
        return step;
    };
    struct Case
    {
        const char* what;
        int duplex;
        std::vector<SPageProgramStepDataTag> steps;
        bool partitioned;
        std::vector<PartitionWant> partitions;
        // Page cell positions gathered from all partitions of the case, so a single tab partition
        // yields two entries.
        Names tabPositions;
    };
    // Neighbouring steps share a partition when sides and medium length agree: pages 1 to 4 and 5
    // to 8 on medium 21 join to "0 ~ 7", but putting the second step on the 420 mm medium splits
    // them into "0 ~ 3" and "4 ~ 7". A step's own sides win over the job's plexity, as the
    // one-sided first run in the duplex job of "sheets before and after" shows. Sheet steps make
    // no partition; they attach to the run they precede or follow.
    const Case kCases[] = {
        // clang-format off
        {"whole document, job plexity", 0, {on(PageStep(1, -1, 0), 21)}, false, {}, {}},
        {"whole document then a sheet after", 0, {on(PageStep(1, -1, 0), 21), on(PageStep(-1, -1, 5), 24)}, true,
         {{"0 ~ -1", "OneSidedFront", {"Trailer"}, {"media_24_size_from_catalog"}}}, {}},
        {"sheets before and after", 1,
         {on(PageStep(1, 1, 4), 24), on(PageStep(1, 3, 0), 21), on(PageStep(4, 10, 1), 21), on(PageStep(10, 10, 5), 24)},
         true,
         {{"0 ~ 2", "OneSidedFront", {"Header"}, {"media_24_size_from_catalog"}},
          {"3 ~ 9", "TwoSidedFlipY", {"Trailer"}, {"media_24_size_from_catalog"}}},
         {}},
        {"media lengths split runs", 1, {on(PageStep(1, 4, 1), 21), on(PageStep(5, 8, 1), 22)}, true,
         {{"0 ~ 3", "TwoSidedFlipY", {}, {}}, {"4 ~ 7", "TwoSidedFlipY", {}, {}}}, {}},
        {"same length joins", 1, {on(PageStep(1, 4, 1), 21), on(PageStep(5, 8, 1), 21)}, true,
         {{"0 ~ 7", "TwoSidedFlipY", {}, {}}}, {}},
        {"tab step", 1, {on(PageStep(1, 4, 1), 21), on(PageStep(5, 9, 0), 23), on(PageStep(10, -1, 1), 21)}, true,
         {{"0 ~ 3", "TwoSidedFlipY", {}, {}}, {"4 ~ 8", "OneSidedFront", {}, {}}, {"9 ~ -1", "TwoSidedFlipY", {}, {}}},
         {"Spine", "Center"}},
        {"negative range kept", 0, {on(PageStep(1, 5, 1), 21), on(PageStep(-3, -1, 6), 21)}, true,
         {{"0 ~ 4", "TwoSidedFlipY", {}, {}}, {"-3 ~ -1", "OneSidedBackFlipY", {}, {}}}, {}},
        // A sheet-after step that meets no open partition closes nothing.
        {"sheet after at step 0", 1, {on(PageStep(1, 1, 5), 24), on(PageStep(1, 4, 0), 21)}, true,
         {{"0 ~ 3", "OneSidedFront", {}, {}}}, {}},
        {"sheet after right after a sheet before", 1,
         {on(PageStep(1, 1, 4), 24), on(PageStep(1, 1, 5), 24), on(PageStep(1, -1, 0), 21)}, true,
         {{"0 ~ -1", "OneSidedFront", {}, {}}}, {}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Keys({{"Plexity", c.duplex == 1 ? L"duplex" : L"simplex"}});
        ProgrammeKey(*Programme(c.steps));
        std::unique_ptr<TicketDocument> doc = Generate();
        ASSERT_TRUE(doc->IsParsed());
        // PartIDKeys is expected exactly when the case has partitions. It names RunIndex as the
        // attribute that tells the partitions apart.
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@PartIDKeys"), c.partitioned ? "RunIndex" : "<none>");
        const std::string parts = std::string(kLp) + "/j:LayoutPreparationParams";
        // A wrong count has to stop the test here, because the loop below addresses the partitions
        // by position and would otherwise report a chain of misleading mismatches.
        ASSERT_EQ(doc->Count(parts), static_cast<int>(c.partitions.size()));
        for (std::size_t k = 0; k < c.partitions.size(); ++k)
        {
            // XPath positions start at one, while the expected vector starts at zero.
            const std::string part = parts + "[" + std::to_string(k + 1) + "]";
            EXPECT_EQ(doc->Value(part + "/@RunIndex"), c.partitions[k].runIndex);
            EXPECT_EQ(doc->Value(part + "/@Sides"), c.partitions[k].sides);
            EXPECT_EQ(doc->Values(part + "/j:InsertSheet/@SheetUsage"), c.partitions[k].sheets);
            EXPECT_EQ(doc->Values(part + "/j:InsertSheet/j:Layout/j:MediaRef/@rRef"), c.partitions[k].mediaRefs);
        }
        EXPECT_EQ(doc->Values(parts + "/j:PageCell/j:ImageShift/@*"), c.tabPositions);
        // The tab step's medium reaches the ticket as pre-cut tab stock.
        if (!c.tabPositions.empty())
        {
            EXPECT_EQ(doc->Values("//j:ResourcePool/j:Media[@DescriptiveName='Tab']/@MediaTypeDetails"),
                      Names{"PreCutTabs"});
        }
        // No step in this table opens or closes a bundle, so the attribute must be absent from the
        // whole ticket. InsertedSheetsJoinTheirBundles covers the opposite case.
        EXPECT_EQ(doc->Count("//@IncludeInBundleItem"), 0);
        // Every resource stays inside the resource pool.
        EXPECT_EQ(doc->ChildNames("/j:JDF"), (Names{"Comment", "ResourcePool", "ResourceLinkPool", "AuditPool"}));
        // Each reference from an inserted sheet must resolve to exactly one medium in the pool.
        // Zero would be a dangling reference and two a duplicate ID; the streamed text names the
        // culprit.
        for (const std::string& ref : doc->Values("//j:InsertSheet/j:Layout/j:MediaRef/@rRef"))
            EXPECT_EQ(doc->Count("//j:ResourcePool/j:Media[@ID='" + ref + "']"), 1) << ref;
    }
    // The sheet-after step at step 0 writes its sheet into the resource itself.
    ProgrammeKey(*Programme({on(PageStep(1, 1, 5), 24), on(PageStep(1, 4, 0), 21)}));
    // The table above already runs these steps but looks just at the nested partitions, where the
    // sheet does not appear. This query looks directly below the resource.
    std::unique_ptr<TicketDocument> doc = Generate();
    EXPECT_EQ(doc->Values(std::string(kLp) + "/j:InsertSheet/@SheetUsage"), Names{"Trailer"});
}

// With bundles needed, every inserted sheet says how it joins the bundles
// around it.
TEST_P(TicketLayoutTest, InsertedSheetsJoinTheirBundles)
{
    struct Case
    {
        const char* what;
        std::vector<SPageProgramStepDataTag> steps;
        Names usages;
        Names includes;
    };
    // In the fourth PageStep argument 1 opens a set and 3 closes it; a fifth argument of 1 marks
    // an offset set. In the first row pages 5 to 8 close a set and the next sheet opens another,
    // so the trailer between them stands alone as "New". The header that opens the set at page 9
    // is "None". In the second row the closing trailer at page 4 is "None", while the two trailers
    // after page 12 join the pages that follow as "After". With nothing following, the second of
    // two trailers joins the first as "Before".
    const Case kCases[] = {
        // clang-format off
        {"trailer alone, header opening a stapled set",
         {PageStep(1, 4, 1, 1), PageStep(5, 8, 1, 3), PageStep(8, 8, 5), PageStep(9, 9, 4, 1), PageStep(9, 12, 1, 3),
          PageStep(12, 12, 5, 3), PageStep(13, -1, 1)},
         {"Trailer", "Header", "Trailer"}, {"New", "None", "New"}},
        {"trailer ending its set, trailers opening the next",
         {PageStep(1, 4, 1, 1), PageStep(4, 4, 5, 3), PageStep(5, 8, 1, 1), PageStep(9, 12, 1, 3), PageStep(12, 12, 5),
          PageStep(12, 12, 5), PageStep(13, -1, 1)},
         {"Trailer", "Trailer", "Trailer"}, {"None", "After", "After"}},
        {"header opening a set, trailer joining the next",
         {PageStep(1, 4, 1), PageStep(4, 4, 4, 1), PageStep(5, 8, 1, 3), PageStep(8, 8, 5), PageStep(9, -1, 1)},
         {"Header", "Trailer"}, {"None", "After"}},
        {"header after a sheet of its bundle",
         {PageStep(1, 4, 1, 1), PageStep(5, 8, 1, 3), PageStep(8, 8, 5), PageStep(9, 9, 4), PageStep(9, 9, 4),
          PageStep(9, -1, 1, 4)},
         {"Trailer", "Header", "Header"}, {"New", "Before", "Before"}},
        {"two trailers alone", {PageStep(1, 4, 1, 1), PageStep(5, 8, 1, 3), PageStep(8, 8, 5), PageStep(8, 8, 5)},
         {"Trailer", "Trailer"}, {"New", "Before"}},
        {"every step its own offset set",
         {PageStep(1, 4, 1, 0, 1), PageStep(5, 8, 1, 0, 1), PageStep(8, 8, 5, 0, 1), PageStep(9, 9, 4, 0, 1),
          PageStep(9, -1, 1, 0, 1)},
         {"Trailer", "Header"}, {"New", "New"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        ProgrammeKey(*Programme(c.steps));
        // The test owns the ticket here so that it can read m_bBundlesNeeded once generation is
        // done.
        auto ticket = std::make_unique<TicketUnderTest>();
        std::unique_ptr<TicketDocument> doc = Generate(*ticket);
        // This guards the precondition of the test: without bundles the sheets carry no
        // IncludeInBundleItem, and the comparisons below would fail for an unrelated reason.
        ASSERT_TRUE(ticket->m_bBundlesNeeded);
        // The double slash finds sheets at any depth, both inside partitions and directly in the
        // resource.
        const std::string sheets = std::string(kLp) + "//j:InsertSheet";
        EXPECT_EQ(doc->Values(sheets + "/@SheetUsage"), c.usages);
        EXPECT_EQ(doc->Values(sheets + "/@IncludeInBundleItem"), c.includes);
        // The parentheses make [1] pick the first sheet of the whole result. Without them it would
        // pick the first sheet below each parent.
        EXPECT_EQ(doc->AttributeNames("(" + sheets + ")[1]"),
                  (Names{"SheetFormat", "SheetType", "SheetUsage", "IncludeInBundleItem"}));
    }
}

// A tab job medium places the page cell by the output height, before the
// booklet's fit policy and the cover-and-body shift.
TEST_P(TicketLayoutTest, TabJobMediumPlacesThePageCellByHeight)
{
    struct Case
    {
        const char* what;
        bool tab;
        int length;
        const wchar_t* layout;
        const wchar_t* shift;
        Names positions;  // and shifts
    };
    // The boundary is 320 mm and belongs to the lower side: 3200 still gives Spine and Center,
    // while 4500 swaps them. A tab medium overrides the left and top alignment set for each row,
    // and also the Center and Center a booklet would otherwise get. "Cover And Body" keeps these
    // positions and appends its shifts even when they are zero.
    const Case kCases[] = {
        // clang-format off
        {"297 mm", true, 2970, L"1-up", L"Printer Default", {"Spine", "Center"}},
        {"450 mm", true, 4500, L"1-up", L"Printer Default", {"Center", "Spine"}},
        {"exactly 320 mm", true, 3200, L"1-up", L"Printer Default", {"Spine", "Center"}},
        {"450 mm booklet", true, 4500, L"Vek Booklet", L"Printer Default", {"Center", "Spine"}},
        {"450 mm, cover and body", true, 4500, L"1-up", L"Cover And Body",
         {"Center", "Spine", "0.000 0.000", "-0.000 -0.000"}},
        {"plain medium 450 mm follows the alignment", false, 4500, L"1-up", L"Printer Default", {"Left", "Top"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // The size policy is written before the medium is selected, and the effective height is
        // checked further down to confirm that it follows the medium's own length.
        Keys({{"MediaSizePolicy", L"Media Size Policy As MediaCatalog Size"},
              {"Pages per sheet", c.layout},
              {"Image shift", c.shift},
              {"XImageAlignment", L"LeftAlignment"},
              {"YImageAlignment", L"TopAlignment"}});
        TLQ550_CMedia medium(c.tab ? L"Tabs" : L"Long", L"Plain", L"White", 2230, c.length, 160, 0, c.tab ? 5 : 1,
                             c.tab, false);
        ASSERT_TRUE(Set("SelectedMediaJsonString", stringToWString(medium.SerializedString())));
        // Confirms that the serialized medium was taken over as the job medium and recognised as a
        // tab or plain one, before any ticket is judged by it.
        ASSERT_EQ(Item<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG).m_jobMedia.m_iTabKind, c.tab ? 3 : 0);
        // Zero matches no length in the table, so the check below also fails if the proxy leaves
        // the variable untouched.
        int height = 0;
        TLQ550_CDataTypeMediaHeightProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, height);
        ASSERT_EQ(height, c.length);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Values(std::string(kLp) + "/j:PageCell/j:ImageShift/@*"), c.positions);
        // The tab medium reaches the ticket as pre-cut tab stock.
        const std::string ref = doc->Value("//j:ResourcePool/j:DigitalPrintingParams/j:MediaRef/@rRef");
        // The medium is looked up through the reference in the digital printing parameters, which
        // ties the check to the job's medium rather than to just any tab medium in the pool.
        EXPECT_EQ(doc->Value("//j:Media[@ID='" + ref + "']/@MediaTypeDetails"), c.tab ? "PreCutTabs" : "<none>");
        EXPECT_EQ(doc->Value("//j:Media[@ID='" + ref + "']/@MediaType"), c.tab ? "Paper" : "<none>");
    }
}

// The cover partitions carry the image shift the user set, from the main set.
TEST_P(TicketLayoutTest, CoverAndBodyPartitionsCarryTheUserShift)
{
    // The second shift set stays at zero: only the main set is the user's.
    ASSERT_EQ(Item<CDataTypeImageShift>(DT_IMAGE_SHIFT).m_dShift[1].m_dFrontHorizontal, 0.0);
    // Four different values are used so that a mix-up of sides or axes shows in the output.
    Keys({{"Image shift", L"Cover And Body"},
          {"Front Horizontal Image Shift", L"2"},
          {"Front Vertical Image Shift", L"-1.5"},
          {"Back Horizontal Image Shift", L"1"},
          {"Back Vertical Image Shift", L"0"},
          {"Plexity", L"duplex"}});
    std::unique_ptr<TicketDocument> doc = Generate();
    const std::string parts = std::string(kLp) + "/j:LayoutPreparationParams";
    // The cover step 1 ~ 2 the ticket puts first, then the body.
    EXPECT_EQ(doc->Values(parts + "/@RunIndex"), (Names{"0 ~ 1", "2 ~ -1"}));
    // The cover partition expects the vertical shift first and the horizontal second, with no sign
    // reversed: -1.5 x 2.8346 = -4.252 and 2 x 2.8346 = 5.669. The back follows the same pattern,
    // so horizontal 1 and vertical 0 give "0.000 2.835".
    EXPECT_EQ(doc->Value(parts + "[1]/j:PageCell/j:ImageShift/@ShiftFront"), "-4.252 5.669");
    EXPECT_EQ(doc->Value(parts + "[1]/j:PageCell/j:ImageShift/@ShiftBack"), "0.000 2.835");
    // The body partition has no page cell of its own. The cell on the resource itself, checked
    // next, is the one that carries the Spine position.
    EXPECT_EQ(doc->Count(parts + "[2]/j:PageCell"), 0);
    EXPECT_EQ(doc->Value(std::string(kLp) + "/j:PageCell/j:ImageShift/@PositionX"), "Spine");
}

// Each test above runs once per entry of kModelFamilies, so its expectations have to hold for all
// of those families. ModelFamilyName supplies the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Families, TicketLayoutTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
}  // namespace
