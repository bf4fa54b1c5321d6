/*
 * Checks values that proxies derive from stored records, such as sheet orientation, media size,
 * applied fold and punch side. A test writes the source records into the fixture's store and then
 * asks a proxy that is handed none of them, so the two meet only through that store. The proxy
 * gives its answer through a reference argument and a status as its return value. Current and
 * effective readings of the same records can differ, so those calls name the value type. Records
 * stay as written within a test, so later steps build on earlier ones.
 */
#include <memory>

#include <gtest/gtest.h>

#include "DataModelTestSupport.h"

namespace
{
typedef TLQ550_CDataTypeProxyPrintSheetOrientation SheetProxy;

// Starts each test from a small explicit sheet without a fold, so that a test only has to set the
// records it is about.
class DerivedProxiesTest : public ModelFixture
{
protected:
    // Reads the whole record, lets the caller alter it and stores it again, so fields the caller
    // does not touch keep their values. A failed store ends only this helper, not the test that
    // called it, because a fatal assertion just returns from the current function.
    template <class T, class F>
    void Change(DATATYPE key, F change, DATASRC source = DS_UI_INTERNAL)
    {
        T record;
        store->getDataItem(key, record);
        change(record);
        ASSERT_TRUE(store->setDataItem(source, key, record));
    }
    void Layout(CDataTypeOrientation::EOrientation orientation, int32_t pagesPerSheet)
    {
        Change<CDataTypeOrientation>(DT_ORIENTATION, [&](CDataTypeOrientation& r) { r.m_eOrientation = orientation; });
        Change<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET,
                                       [&](CDataTypePagesPerSheet& r) { r.m_ePagesPerSheet = pagesPerSheet; });
    }
    void Fold(int32_t type, int32_t largeSheetsOnly)
    {
        Change<CDataTypeFolding>(DT_FOLDING, [&](CDataTypeFolding& r) {
            r.m_eFoldType = type;
            r.m_bLargeSheetsOnly = largeSheetsOnly;
        });
    }
    // A4 paper, explicit A4 media size, sheets from 4200 on count as large.
    void SetUp() override
    {
        // The base fixture comes first because the changes below already go through the store.
        ModelFixture::SetUp();
        Change<CDataTypeMediaSize>(DT_MEDIA_SIZE, [](CDataTypeMediaSize& r) {
            SetFixedText(r.m_strMediaSize, L"A4");
            r.m_eSelection = 0;
        });
        // A4 is 2970 long in tenths of a millimetre and stays below this limit, while A3 at 4200
        // just reaches it. The fold tests rely on both sides of that border.
        Change<CDataTypeEnginePaperLimits>(DT_ENGINE_PAPER_LIMITS, [](CDataTypeEnginePaperLimits& r) {
            r.m_dLargeSheetLength = 4200;
            r.m_eLargeSheetUnit = PAPERSIZEUNIT_TENTH_MM;
        });
        Fold(0, 0);
    }
};

TEST_F(DerivedProxiesTest, SheetOrientationTurnsForSideBySideLayouts)
{
    struct Case
    {
        CDataTypeOrientation::EOrientation orientation;
        // The stored code of the layout, not a number of pages. Code 1 turns the sheet in both
        // directions, portrait to landscape and landscape to portrait, while code 0 leaves it as
        // it is.
        int32_t pagesPerSheet;
        SheetProxy::EPrintSheetInfoOrientation sheet;
        // No row sets a binding edge, so this column holds for the one the store starts with.
        // Codes 9, 11 and 14 turn the sheet and also move the binding to the short edge; codes 1,
        // 3 and 7 turn it and keep the long edge.
        TLQ550_CDataTypeProxyMediaBindingEdge::EMediaBindingEdge edgeForLongBinding;
    };
    const auto P = CDataTypeOrientation::ORIENTATION_PORTRAIT;
    const auto L = CDataTypeOrientation::ORIENTATION_LANDSCAPE;
    const auto sheetP = SheetProxy::PRINTSHEET_PORTRAIT;
    const auto sheetL = SheetProxy::PRINTSHEET_LANDSCAPE;
    const auto edgeLong = TLQ550_CDataTypeProxyMediaBindingEdge::MEDIABINDINGEDGE_LONG;
    const auto edgeShort = TLQ550_CDataTypeProxyMediaBindingEdge::MEDIABINDINGEDGE_SHORT;
    const Case cases[] = {
        {P, 0, sheetP, edgeLong},  {L, 0, sheetL, edgeLong},   {P, 1, sheetL, edgeLong},   {L, 1, sheetP, edgeLong},
        {P, 2, sheetP, edgeLong},  {P, 3, sheetL, edgeLong},   {P, 7, sheetL, edgeLong},   {P, 9, sheetL, edgeShort},
        {P, 10, sheetP, edgeLong}, {P, 11, sheetL, edgeShort}, {P, 14, sheetL, edgeShort},
    };
    for (const Case& c : cases)
    {
        Layout(c.orientation, c.pagesPerSheet);
        SheetProxy::EPrintSheetInfoOrientation sheet = SheetProxy::PRINTSHEET_PORTRAIT;
        EXPECT_EQ(SheetProxy().GetCurrentValue(sheet, "", DataTypeBase::VALUETYPE_CURRENT), 0);
        EXPECT_EQ(sheet, c.sheet) << c.pagesPerSheet;
        // Starting from the short edge makes the rows that expect the long edge fail if the proxy
        // writes nothing.
        TLQ550_CDataTypeProxyMediaBindingEdge::EMediaBindingEdge edge = edgeShort;
        TLQ550_CDataTypeProxyMediaBindingEdge().GetCurrentValue(edge, "", DataTypeBase::VALUETYPE_CURRENT);
        EXPECT_EQ(edge, c.edgeForLongBinding) << c.pagesPerSheet;
    }
}

TEST_F(DerivedProxiesTest, ZFoldForLargeSheetsForcesTheLargeSheetSize)
{
    // Type 8 is the Z fold, here limited to large sheets. The A4 sheet is not large, so the
    // current size is raised to 2970 by 4200, which is A3, and status 2 reports the forced size.
    Fold(8, 1);
    int width = 0;
    int height = 0;
    EXPECT_EQ(TLQ550_CDataTypeMediaWidthProxy().ProxyGet(DataTypeBase::VALUETYPE_CURRENT, width), 2);
    EXPECT_EQ(TLQ550_CDataTypeMediaHeightProxy().ProxyGet(DataTypeBase::VALUETYPE_CURRENT, height), 2);
    EXPECT_EQ(width, 2970);
    EXPECT_EQ(height, 4200);
    // The effective size ignores the forcing and gives the A4 sheet itself. Both variables still
    // hold the A3 numbers, so the proxies must really overwrite them.
    EXPECT_EQ(TLQ550_CDataTypeMediaWidthProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, width), 0);
    EXPECT_EQ(TLQ550_CDataTypeMediaHeightProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, height), 0);
    EXPECT_EQ(width, 2100);
    EXPECT_EQ(height, 2970);

    // The media size becomes an initiator of the open change set: the mark is set.
    Change<CDataTypeMediaSize>(
        DT_MEDIA_SIZE, [](CDataTypeMediaSize& r) { SetFixedText(r.m_strMediaSize, L"A5"); }, DS_COINITIATOR);
    // The mark adds 1 to the status of either reading: 2 for the forced size becomes 3, and the
    // plain 0 becomes 1.
    EXPECT_EQ(TLQ550_CDataTypeMediaWidthProxy().ProxyGet(DataTypeBase::VALUETYPE_CURRENT, width), 3);
    EXPECT_EQ(TLQ550_CDataTypeMediaWidthProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, width), 1);
    // Closes the change set that the co-initiator opened, discarding it, so it does not stay open
    // past the test.
    store->m_transaction.Complete(CTransaction::CompletionAction::ROLLBACK, true);
}

// Media size names come from job options: one too large for a whole number
// of tenths of a millimetre counts as unknown.
TEST_F(DerivedProxiesTest, MediaSizeNamedBeyondAnyNumberCountsAsUnknown)
{
    struct Case
    {
        const wchar_t* name;
        int width;
        int height;
    };
    // Names give millimetres and the proxies tenths, so 100 becomes 1000. Each side is judged by
    // itself: in the last row the width survives although the height is too large and reads 0.
    const Case cases[] = {
        {L"100x200", 1000, 2000},
        {L"99999999999999x99999999999999", 0, 0},
        {L"100x99999999999999", 1000, 0},
    };
    IDataModel* model = store;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(
            model->TrySetDataItems({{"mediaSizeSelection", L"MediaSizeExplicit"}, {"outputMediaSize", c.name}}));
        // With no fold set, nothing forces a larger sheet, so both value types must give the same
        // size.
        for (auto valueType : {DataTypeBase::VALUETYPE_CURRENT, DataTypeBase::VALUETYPE_EFFECTIVE})
        {
            // A start of -1 tells a size reported as 0 from one that was never written.
            int width = -1;
            int height = -1;
            TLQ550_CDataTypeMediaWidthProxy().ProxyGet(valueType, width);
            TLQ550_CDataTypeMediaHeightProxy().ProxyGet(valueType, height);
            EXPECT_EQ(width, c.width) << stringFromWString(c.name);
            EXPECT_EQ(height, c.height) << stringFromWString(c.name);
        }
        // The key's read goes through the same proxies (the sanitizer build checks it).
        DataModelValues values;
        model->TryGetDataItems({"outputMediaSize"}, values);
    }
}

TEST_F(DerivedProxiesTest, FoldingReallyApplied)
{
    struct Case
    {
        int32_t type;
        int32_t largeOnly;
        const char* mediaSize;
        DataTypeBase::EValueType valueType;
        TLQ550_CDataTypeProxyFolding::EFoldingType want;
        // The status the proxy returns. 12 goes with the Z fold that is dropped because A4 is too
        // small for a fold limited to large sheets; the same fold on A3 is applied with status 0.
        int32_t status;
    };
    const auto current = DataTypeBase::VALUETYPE_CURRENT;
    const auto effective = DataTypeBase::VALUETYPE_EFFECTIVE;
    const Case cases[] = {
        {7, 0, "A4", current, TLQ550_CDataTypeProxyFolding::FOLDING_HALF_FOLD, 0},
        {8, 0, "A4", current, TLQ550_CDataTypeProxyFolding::FOLDING_Z_FOLD, 0},
        {8, 1, "A4", effective, TLQ550_CDataTypeProxyFolding::FOLDING_NONE, 12},
        {8, 1, "A3", current, TLQ550_CDataTypeProxyFolding::FOLDING_Z_FOLD, 0},
        {10, 0, "A4", effective, TLQ550_CDataTypeProxyFolding::FOLDING_AS_IN_DOCUMENT, 0},
    };
    for (const Case& c : cases)
    {
        Fold(c.type, c.largeOnly);
        // Only the name changes; the selection set up by the fixture stays, so the named size
        // remains the explicit one.
        Change<CDataTypeMediaSize>(DT_MEDIA_SIZE, [&](CDataTypeMediaSize& r) {
            SetFixedText(r.m_strMediaSize, stringToWString(c.mediaSize));
        });
        // No row expects a gate fold, so a proxy that leaves the variable alone is noticed.
        TLQ550_CDataTypeProxyFolding::EFoldingType fold = TLQ550_CDataTypeProxyFolding::FOLDING_GATE_FOLD;
        EXPECT_EQ(TLQ550_CDataTypeProxyFolding().GetCurrentValue(fold, "", c.valueType), c.status) << c.type;
        EXPECT_EQ(fold, c.want) << c.type;
    }
    // Effective values asked of a record marked 1 or 2.
    TLQ550_CDataTypeProxyFolding::EFoldingType fold;
    // Only the status is compared, since the variable has no value before this call.
    EXPECT_EQ(TLQ550_CDataTypeProxyFolding(1).GetCurrentValue(fold, "", effective), 10);
}

TEST_F(DerivedProxiesTest, ZFoldOfASmallSheetPrintsLandscape)
{
    Layout(CDataTypeOrientation::ORIENTATION_PORTRAIT, 0);
    Fold(8, 0);
    SheetProxy::EPrintSheetInfoOrientation sheet = SheetProxy::PRINTSHEET_PORTRAIT;
    // The fold turns the portrait A4 sheet in the current reading and status 2 tells so; the
    // effective reading below stays portrait with status 0.
    EXPECT_EQ(SheetProxy().GetCurrentValue(sheet, "", DataTypeBase::VALUETYPE_CURRENT), 2);
    EXPECT_EQ(sheet, SheetProxy::PRINTSHEET_LANDSCAPE);
    EXPECT_EQ(SheetProxy().GetCurrentValue(sheet, "", DataTypeBase::VALUETYPE_EFFECTIVE), 0);
    EXPECT_EQ(sheet, SheetProxy::PRINTSHEET_PORTRAIT);

    Change<CDataTypeImageShift>(DT_IMAGE_SHIFT, [](CDataTypeImageShift& r) {
        r.m_eImageShiftMode = CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY;
    });
    // The variable was portrait just before, so landscape must come from this call. With the image
    // shift set, the job value is landscape even for the effective type.
    EXPECT_EQ(SheetProxy().GetCurrentJobValue(sheet, "", DataTypeBase::VALUETYPE_EFFECTIVE), 0);
    EXPECT_EQ(sheet, SheetProxy::PRINTSHEET_LANDSCAPE);
}

TEST_F(DerivedProxiesTest, PunchSideFollowsTheBindingWhenPunchedAsBinding)
{
    struct Case
    {
        int32_t position;
        CDataTypeBindingEdge::EBindingEdge edge;
        CDataTypeOrientation::EOrientation orientation;
        TLQ550_CDataTypeProxyPunchSide::EPunchSide want;
        int32_t status;
    };
    const auto L = CDataTypeOrientation::ORIENTATION_LANDSCAPE;
    const auto P = CDataTypeOrientation::ORIENTATION_PORTRAIT;
    const auto shortEdge = CDataTypeBindingEdge::BINDINGEDGE_SHORT;
    const auto longEdge = CDataTypeBindingEdge::BINDINGEDGE_LONG;
    // Position 0 follows the binding: a long edge on portrait is the left side, and turning the
    // sheet or taking the short edge moves it to the top, while doing both brings it back to the
    // left. Status 8 marks such a derived side. Position 4 gives the top although the same binding
    // would give left, so a fixed position ignores the edge.
    const Case cases[] = {
        {0, shortEdge, L, TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_LEFT, 8},
        {0, shortEdge, P, TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_TOP, 8},
        {0, longEdge, L, TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_TOP, 8},
        {0, longEdge, P, TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_LEFT, 8},
        {4, longEdge, P, TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_TOP, 0},
        {6, longEdge, P, TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_AS_IN_DOCUMENT, 0},
    };
    for (const Case& c : cases)
    {
        Change<CDataTypePunchhole>(DT_PUNCHHOLE, [&](CDataTypePunchhole& r) {
            r.m_ePunchKind = 1;
            r.m_ePunchPosition = c.position;
        });
        Change<CDataTypeBindingEdge>(DT_BINDING_EDGE, [&](CDataTypeBindingEdge& r) { r.m_eBindingEdge = c.edge; });
        Layout(c.orientation, 0);
        // Bottom is expected by no row, so an unwritten result cannot pass.
        TLQ550_CDataTypeProxyPunchSide::EPunchSide side = TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_BOTTOM;
        EXPECT_EQ(TLQ550_CDataTypeProxyPunchSide().GetCurrentValue(side, "", DataTypeBase::VALUETYPE_CURRENT),
                  c.status);
        EXPECT_EQ(side, c.want) << c.position;
    }
}

TEST_F(DerivedProxiesTest, JobTabsAndPageProgramme)
{
    using Documents = TLQ550_CDataTypeProxyDocumentProperties;
    // Both functions answer 0 when the job has the thing and 1 when it has not, the reverse of a
    // boolean.
    EXPECT_EQ(Documents::DetermineJobMediaHasTabs(), 1);
    EXPECT_EQ(Documents::DetermineJobHasPageProgram(), 1);

    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    store->getDataItem(DT_MEDIA_CATALOG, *catalog);
    catalog->m_eMediaTypeUsed = 1;
    catalog->m_jobMedia.m_iTabKind = 3;
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_MEDIA_CATALOG, *catalog));
    EXPECT_EQ(Documents::DetermineJobMediaHasTabs(), 0);
    // Tab media alone does not count as a page programme; captions or a suitable programme step
    // are needed.
    EXPECT_EQ(Documents::DetermineJobHasPageProgram(), 1);

    auto captions = std::make_unique<CDataTypeTabCaption>();
    store->getDataItem(DT_TAB_CAPTION, *captions);
    captions->m_iCaptions = 2;
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_TAB_CAPTION, *captions));
    EXPECT_EQ(Documents::DetermineJobHasPageProgram(), 0);
    // The captions must be cleared first, otherwise they would keep the answer at 0 and hide what
    // the programme steps do.
    captions->m_iCaptions = 0;
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_TAB_CAPTION, *captions));

    auto program = std::make_unique<CDataTypePageProgrammer>();
    store->getDataItem(DT_PAGE_PROGRAMMER, *program);
    // A two-sided step in the first place is not enough to count as a page programme, while
    // process value 4 in the same place is.
    program->m_sPageProgram.aPageProgramStepDataVector[0].eProcess = SPageProgramStepDataTag::PROCESS_TWO_SIDED;
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_PAGE_PROGRAMMER, *program));
    EXPECT_EQ(Documents::DetermineJobHasPageProgram(), 1);
    program->m_sPageProgram.aPageProgramStepDataVector[0].eProcess =
        static_cast<SPageProgramStepDataTag::EProcessTag>(4);
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_PAGE_PROGRAMMER, *program));
    EXPECT_EQ(Documents::DetermineJobHasPageProgram(), 0);
}

TEST_F(DerivedProxiesTest, OutputDeviceStoresLocationAndTicketName)
{
    // The proxy takes the ticket name from this table, so the entry has to exist before the
    // location is set.
    capabilities.jdfNames["HCS2_1_Tray"] = "LargeCapacity-1";
    TLQ550_CDataTypeProxyOutputDevice::SetCurrentValue(DS_UI_INTERNAL, "HCS2_1_Tray");
    CDataTypeOutputDevice device;
    store->getDataItem(DT_OUTPUT_DEVICE, device);
    EXPECT_EQ(GetFixedText(device.m_szOutputIdentifier), "HCS2_1_Tray");
    EXPECT_EQ(GetFixedText(device.m_strOutputBin), L"LargeCapacity-1");

    // The table has no name for this location. The identifier is still stored, cut from 300 to 256
    // characters, and the bin keeps the name of the earlier choice.
    TLQ550_CDataTypeProxyOutputDevice::SetCurrentValue(DS_UI_INTERNAL, std::string(300, 'x'));
    store->getDataItem(DT_OUTPUT_DEVICE, device);
    EXPECT_EQ(GetFixedText(device.m_szOutputIdentifier), std::string(256, 'x'));
    EXPECT_EQ(GetFixedText(device.m_strOutputBin), L"LargeCapacity-1");
}
}  // namespace
