// Layout preparation: whole-job attributes, the page cell and the partitions
// per layout run.
#include <memory>

#include "StringServices.h"
#include "TicketTestSupport.h"

namespace
{
using Names = std::vector<std::string>;

class TicketLayoutTest : public TicketTest
{
protected:
    void SetUp() override
    {
        TicketTest::SetUp();
        PlainSettings();
    }

    template <class T>
    void Simple(DATATYPE key, int32_t value, int32_t T::*field)
    {
        T record = Item<T>(key);
        record.*field = value;
        Put(key, record);
    }

    static constexpr const char* kLp = "//j:ResourcePool/j:LayoutPreparationParams";
};

TEST_P(TicketLayoutTest, WholeJobAttributesForNUpAndBooklet)
{
    struct Case
    {
        const char* what;
        int duplex;
        int pagesPerSheet;
        int orientation;
        int turnEdge;
        int rotate;  // 0 on
        Names attributes;
        Names values;
    };
    const Case kCases[] = {
        {"duplex one-up", 1, 0, 0, 0, 1, {"ID", "Class", "Status", "Rotate", "Sides"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "TwoSidedFlipY"}},
        {"rotated", 1, 0, 0, 0, 0, {"ID", "Class", "Status", "Rotate", "Sides"},
         {"ProcessID_0", "Parameter", "Available", "Rotate180", "TwoSidedFlipY"}},
        {"simplex 4-up landscape", 0, 2, 1, 0, 1, {"ID", "Class", "Status", "Rotate", "Sides", "NumberUp"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "OneSidedFront", "2 2"}},
        {"6-up same up portrait", 1, 11, 0, 0, 1,
         {"ID", "Class", "Status", "Rotate", "Sides", "NumberUp", "StepRepeat"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "TwoSidedFlipX", "3 2", "3 2 1"}},
        {"simplex booklet, portrait, turn right", 0, 7, 0, 2, 1,
         {"ID", "Class", "Status", "Rotate", "Sides", "BindingEdge", "PresentationDirection", "FoldCatalog",
          "PageDistributionScheme", "PageOrder", "NumberUp", "vek:SidesAfterFolding"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "TwoSidedFlipY", "Right", "FoldCatalog", "F4-1", "Saddle",
          "Reader", "2 1", "OneSidedFront"}},
        {"duplex booklet, landscape, turn bottom", 1, 7, 1, 3, 1,
         {"ID", "Class", "Status", "Rotate", "Sides", "BindingEdge", "PresentationDirection", "FoldCatalog",
          "PageDistributionScheme", "PageOrder", "NumberUp"},
         {"ProcessID_0", "Parameter", "Available", "Rotate0", "TwoSidedFlipY", "Right", "FoldCatalog", "F4-1", "Saddle",
          "Reader", "1 2"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Simple(DT_DUPLEX, c.duplex, reinterpret_cast<int32_t CDataTypeDuplex::*>(&CDataTypeDuplex::m_eDuplex));
        Simple(DT_PAGES_PER_SHEET, c.pagesPerSheet, &CDataTypePagesPerSheet::m_ePagesPerSheet);
        Simple(DT_ORIENTATION, c.orientation,
               reinterpret_cast<int32_t CDataTypeOrientation::*>(&CDataTypeOrientation::m_eOrientation));
        Simple(DT_BOOKLET_TURN_EDGE, c.turnEdge,
               reinterpret_cast<int32_t CDataTypeBookletTurnEdge::*>(&CDataTypeBookletTurnEdge::m_eTurnEdge));
        Simple(DT_ROTATE_180, c.rotate, &CDataTypeRotate180::m_eRotate180);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->AttributeNames(kLp), c.attributes);
        EXPECT_EQ(doc->Values(std::string(kLp) + "/@*"), c.values);
        EXPECT_EQ(doc->ChildNames(kLp), Names{"PageCell"});
    }
}

TEST_P(TicketLayoutTest, FoldingOrderAndAsInDocument)
{
    struct Case
    {
        const char* what;
        int fold;
        int printSide;
        int pagesPerSheet;
        const char* direction;
        const char* order;
    };
    const Case kCases[] = {
        {"half-fold, first page not inside", 7, 1, 0, "XyZ", "FoldGather"},
        {"multi half-fold", 1, 1, 0, "XyZ", "GatherFold"},
        {"half-fold, first page inside", 7, 0, 0, "<none>", "FoldGather"},
        {"booklet with half-fold", 7, 1, 7, "FoldCatalog", "FoldGather"},
        {"as in document", 10, 1, 0, "<none>", "<none>"},
        {"none", 0, 1, 0, "<none>", "<none>"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        CDataTypeFolding folding;
        folding.m_eFoldType = c.fold;
        Put(DT_FOLDING, folding);
        Simple(DT_PRINT_SIDE, c.printSide,
               reinterpret_cast<int32_t CDataTypePrintSide::*>(&CDataTypePrintSide::m_ePrintSide));
        Simple(DT_PAGES_PER_SHEET, c.pagesPerSheet, &CDataTypePagesPerSheet::m_ePagesPerSheet);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@PresentationDirection"), c.direction);
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@FinishingOrder"), c.order);
    }

    for (int asInDocument : {0, 1})
    {
        Simple(DT_DUPLEX, 2, reinterpret_cast<int32_t CDataTypeDuplex::*>(&CDataTypeDuplex::m_eDuplex));
        Simple(DT_ENABLE_AS_IN_DOCUMENT, asInDocument, &CDataTypeEnableAsInDocument::m_bEnableAsInDocument);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@Sides"), "<none>");
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@vek:RawModeExceptions"), asInDocument ? "Sides" : "<none>");
    }
}

TEST_P(TicketLayoutTest, PageCellShiftsAndPositions)
{
    struct Case
    {
        const char* what;
        int mode;
        CDataTypeImageShift::SImageShift shift;
        int pagesPerSheet;
        int alignX;
        int alignY;
        Names attributes;
        Names values;
        bool fitPolicy;
    };
    const Case kCases[] = {
        {"defaults", 0, {}, 0, 0, 0, {"PositionX", "PositionY"}, {"Center", "Center"}, false},
        {"independent", 1, {1, 2, -1.5, 0}, 0, 0, 0, {"PositionX", "PositionY", "ShiftFront", "ShiftBack"},
         {"Center", "Center", "2.835 -5.669", "-4.252 -0.000"}, false},
        {"back as front", 2, {1, 2, 7, 7}, 0, 1, 3, {"PositionX", "PositionY", "ShiftFront", "ShiftBack"},
         {"Left", "Top", "2.835 -5.669", "2.835 -5.669"}, false},
        {"back mirrors front", 3, {0, 2, 0, 0}, 0, 2, 4, {"PositionX", "PositionY", "ShiftFront", "ShiftBack"},
         {"Right", "Bottom", "0.000 -5.669", "-0.000 5.669"}, false},
        {"individual pages", 4, {1, 2, 3, 4}, 0, 5, 5, {"PositionX", "PositionY"}, {"Spine", "Spine"}, false},
        {"booklet", 0, {}, 7, 1, 3, {"PositionX", "PositionY"}, {"Center", "Center"}, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        auto shift = Item<CDataTypeImageShift>(DT_IMAGE_SHIFT);
        shift.m_eImageShiftMode = static_cast<CDataTypeImageShift::EImageShiftMode>(c.mode);
        shift.m_dShift[0] = c.shift;
        Put(DT_IMAGE_SHIFT, shift);
        Simple(DT_PAGES_PER_SHEET, c.pagesPerSheet, &CDataTypePagesPerSheet::m_ePagesPerSheet);
        CDataTypeImageAlignment alignment;
        alignment.m_eHorizontalAlignment = c.alignX;
        alignment.m_eVerticalAlignment = c.alignY;
        Put(DT_IMAGE_ALIGNMENT, alignment);
        std::unique_ptr<TicketDocument> doc = Generate();
        const std::string cell = std::string(kLp) + "/j:PageCell";
        EXPECT_EQ(doc->AttributeNames(cell + "/j:ImageShift"), c.attributes);
        EXPECT_EQ(doc->Values(cell + "/j:ImageShift/@*"), c.values);
        EXPECT_EQ(doc->Count(cell + "/j:FitPolicy[@RotatePolicy='RotateOrthogonal' and @SizePolicy='ReduceToFit']"),
                  c.fitPolicy ? 1 : 0);
    }
}

TLQ550_CMedia Medium(const wchar_t* name, int length, bool tab = false)
{
    return TLQ550_CMedia(name, L"Plain", L"White", 2100, length, 100, 0, tab ? 5 : 1, tab, false);
}

struct PartitionWant
{
    const char* runIndex;  // "<none>" for a partition without RunIndex
    const char* sides;
    Names sheets;          // SheetUsage of its InsertSheet children
    Names mediaRefs;       // rRef of their MediaRef
};

TEST_P(TicketLayoutTest, PartitionsPerLayoutRun)
{
    auto collection = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    collection.m_mapMedia[21] = Medium(L"A4", 2970);
    collection.m_mapMedia[22] = Medium(L"Long", 4200);
    collection.m_mapMedia[23] = Medium(L"Tab", 2970, true);
    collection.m_mapMedia[24] = Medium(L"Insert", 2970);
    Put(DT_MEDIA_COLLECTION, collection);
    auto on = [](SPageProgramStepDataTag step, int medium) {
        step.m_iMediaId = medium;
        return step;
    };
    struct Case
    {
        const char* what;
        int duplex;
        std::vector<SPageProgramStepDataTag> steps;
        bool partitioned;
        std::vector<PartitionWant> partitions;
        Names tabPositions;
    };
    const Case kCases[] = {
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
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Simple(DT_DUPLEX, c.duplex, reinterpret_cast<int32_t CDataTypeDuplex::*>(&CDataTypeDuplex::m_eDuplex));
        Put(DT_PAGE_PROGRAMMER, *Programme(c.steps));
        std::unique_ptr<TicketDocument> doc = Generate();
        ASSERT_TRUE(doc->IsParsed());
        EXPECT_EQ(doc->Value(std::string(kLp) + "/@PartIDKeys"), c.partitioned ? "RunIndex" : "<none>");
        const std::string parts = std::string(kLp) + "/j:LayoutPreparationParams";
        ASSERT_EQ(doc->Count(parts), static_cast<int>(c.partitions.size()));
        for (std::size_t k = 0; k < c.partitions.size(); ++k)
        {
            const std::string part = parts + "[" + std::to_string(k + 1) + "]";
            EXPECT_EQ(doc->Value(part + "/@RunIndex"), c.partitions[k].runIndex);
            EXPECT_EQ(doc->Value(part + "/@Sides"), c.partitions[k].sides);
            EXPECT_EQ(doc->Values(part + "/j:InsertSheet/@SheetUsage"), c.partitions[k].sheets);
            EXPECT_EQ(doc->Values(part + "/j:InsertSheet/j:Layout/j:MediaRef/@rRef"), c.partitions[k].mediaRefs);
        }
        EXPECT_EQ(doc->Values(parts + "/j:PageCell/j:ImageShift/@*"), c.tabPositions);
        EXPECT_EQ(doc->Count("//j:IncludeInBundleItem"), 0);
        // Every resource stays inside the resource pool.
        EXPECT_EQ(doc->ChildNames("/j:JDF"), (Names{"Comment", "ResourcePool", "ResourceLinkPool", "AuditPool"}));
        for (const std::string& ref : doc->Values("//j:InsertSheet/j:Layout/j:MediaRef/@rRef"))
            EXPECT_EQ(doc->Count("//j:ResourcePool/j:Media[@ID='" + ref + "']"), 1) << ref;
    }
    // The sheet-after step at step 0 writes its sheet into the resource itself.
    Put(DT_PAGE_PROGRAMMER, *Programme({on(PageStep(1, 1, 5), 24), on(PageStep(1, 4, 0), 21)}));
    std::unique_ptr<TicketDocument> doc = Generate();
    EXPECT_EQ(doc->Values(std::string(kLp) + "/j:InsertSheet/@SheetUsage"), Names{"Trailer"});
}

// The cover partitions carry the image shift the user set, from the main set.
TEST_P(TicketLayoutTest, CoverAndBodyPartitionsCarryTheUserShift)
{
    auto shift = Item<CDataTypeImageShift>(DT_IMAGE_SHIFT);
    shift.m_eImageShiftMode = CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY;
    shift.m_dShift[0] = {2, -1.5, 1, 0};
    shift.m_dShift[1] = {};
    Put(DT_IMAGE_SHIFT, shift);
    Simple(DT_DUPLEX, 1, reinterpret_cast<int32_t CDataTypeDuplex::*>(&CDataTypeDuplex::m_eDuplex));
    std::unique_ptr<TicketDocument> doc = Generate();
    const std::string parts = std::string(kLp) + "/j:LayoutPreparationParams";
    // The cover step 1 ~ 2 the ticket puts first, then the body.
    EXPECT_EQ(doc->Values(parts + "/@RunIndex"), (Names{"0 ~ 1", "2 ~ -1"}));
    EXPECT_EQ(doc->Value(parts + "[1]/j:PageCell/j:ImageShift/@ShiftFront"), "-4.252 5.669");
    EXPECT_EQ(doc->Value(parts + "[1]/j:PageCell/j:ImageShift/@ShiftBack"), "0.000 2.835");
    EXPECT_EQ(doc->Count(parts + "[2]/j:PageCell"), 0);
    EXPECT_EQ(doc->Value(std::string(kLp) + "/j:PageCell/j:ImageShift/@PositionX"), "Spine");
}

INSTANTIATE_TEST_SUITE_P(Families, TicketLayoutTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
}  // namespace
