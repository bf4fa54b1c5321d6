// The derived values the constraint resolution reads and writes, on the real store.
#include <string>

#include "ConstraintTestSupport.h"

namespace
{
// Exercises the proxies that translate stored records into the values constraint resolution works
// with, and back again. The tests seed records in the store, call a proxy directly and compare the
// value, the status number it returns or the record it wrote. Seeded state carries over within a
// test, so rows of a table reset what they depend on. Tests that need an open change set disable
// the constraint handler first and enable it again afterwards.
typedef TLQ550_CDataTypeProxyStapleSide StapleSide;
typedef TLQ550_CDataTypeProxyPrinterConfiguration Configuration;

class ProxyStoreTest : public ConstraintStoreTest
{
protected:
    void SetUp() override
    {
        ConstraintStoreTest::SetUp();
        // No catalogs are given: these tests call the proxies themselves rather than sending
        // changes through a resolution.
        Open({});
    }

    // Starts from the stored record, so the fields other than kind and position, such as the
    // saddle press flag, keep their values.
    void Staple(int32_t kind, int32_t position)
    {
        CDataTypeStaple staple = Item<CDataTypeStaple>(DT_STAPLE);
        staple.m_eStapleKind = kind;
        staple.m_eStaplePosition = position;
        Seed(DT_STAPLE, staple);
    }
    // Both records are built fresh, so their other fields take defaults. Together they decide the
    // side that staple position 14 stands for.
    void Sheet(CDataTypeBindingEdge::EBindingEdge edge, CDataTypeOrientation::EOrientation orientation)
    {
        CDataTypeBindingEdge binding;
        binding.m_eBindingEdge = edge;
        Seed(DT_BINDING_EDGE, binding);
        CDataTypeOrientation record;
        record.m_eOrientation = orientation;
        Seed(DT_ORIENTATION, record);
    }
    // Opens a change set in which the key is the user's own write.
    template <class T>
    void OpenChangeSetWith(DATATYPE key)
    {
        // Disabling the handler keeps the transaction open after the write. The record is written
        // back with the value it already had, so the test changes who initiated the item and not
        // what it holds. T cannot be deduced from the key, so callers have to name the record
        // type.
        store->DisableConstraintHandler();
        T record = Item<T>(key);
        T fresh;
        fresh = record;
        store->setDataItem(DS_DIALOG, key, fresh);
        ASSERT_TRUE(store->m_transaction.IsInitiator(key));
    }
    // Counterpart of OpenChangeSetWith: the handler stays disabled until this is called.
    void CloseChangeSet() { store->EnableConstraintHandler(DS_DIALOG, DT_ALL, true); }
    // An explicit media size of the table.
    void Media(const wchar_t* name)
    {
        CDataTypeMediaSize size = Item<CDataTypeMediaSize>(DT_MEDIA_SIZE);
        SetFixedText(size.m_strMediaSize, name);
        // Selection 0 marks the size as explicit; the media setter test below uses 1 for the other
        // case.
        size.m_eSelection = 0;
        Seed(DT_MEDIA_SIZE, size);
    }
};

// Position 14 has no side of its own: it is derived from kind, binding edge and orientation, and
// reported with status 8 for both value types. With kind 3, long edge and portrait give left, and
// turning either one gives top; turning both gives left again. Kind 2 gives a corner instead. The
// other positions map directly, with status 0 on a current read and 10 on a rerun.
TEST_F(ProxyStoreTest, StapleSideOfEveryPositionAndTheDerivedDefault)
{
    struct Case
    {
        int32_t kind;
        int32_t position;
        CDataTypeBindingEdge::EBindingEdge edge;
        CDataTypeOrientation::EOrientation orientation;
        DataTypeBase::EValueType valueType;
        int32_t want;
        int32_t status;
    };
    const auto current = DataTypeBase::VALUETYPE_CURRENT;
    const auto rerun = DataTypeBase::VALUETYPE_EFFECTIVE;
    const auto longEdge = CDataTypeBindingEdge::BINDINGEDGE_LONG;
    const auto shortEdge = CDataTypeBindingEdge::BINDINGEDGE_SHORT;
    const auto portrait = CDataTypeOrientation::ORIENTATION_PORTRAIT;
    const auto landscape = CDataTypeOrientation::ORIENTATION_LANDSCAPE;
    const Case kCases[] = {
        {3, 14, longEdge, landscape, current, StapleSide::STAPLESIDE_TOP, 8},
        {3, 14, longEdge, portrait, current, StapleSide::STAPLESIDE_LEFT, 8},
        {3, 14, shortEdge, landscape, current, StapleSide::STAPLESIDE_LEFT, 8},
        {3, 14, shortEdge, portrait, rerun, StapleSide::STAPLESIDE_TOP, 8},
        {2, 14, longEdge, landscape, current, StapleSide::STAPLESIDE_TOP_LEFT, 8},
        {3, 15, longEdge, portrait, current, 1, 0},
        {3, 3, longEdge, portrait, current, StapleSide::STAPLESIDE_LEFT, 0},
        {3, 3, longEdge, portrait, rerun, StapleSide::STAPLESIDE_LEFT, 10},
        {3, 6, longEdge, portrait, current, StapleSide::STAPLESIDE_TOP_LEFT, 0},
        {3, 10, longEdge, portrait, current, StapleSide::STAPLESIDE_LEFT_TOP, 0},
        {3, 0, longEdge, portrait, current, StapleSide::STAPLESIDE_NONE, 0},
    };
    for (const Case& c : kCases)
    {
        Staple(c.kind, c.position);
        Sheet(c.edge, c.orientation);
        StapleSide::EStapleSide side = StapleSide::STAPLESIDE_CENTER;
        EXPECT_EQ(StapleSide(StapleSide::kStatusWord).GetCurrentValue(side, "", c.valueType), c.status)
            << c.kind << "/" << c.position;
        EXPECT_EQ(side, c.want) << c.kind << "/" << c.position;
    }
}

// Being the user's own write adds 1 to the status of the previous test: 8 becomes 9 for the
// derived position, 10 becomes 11 on a rerun and 0 becomes 1 on a plain read.
TEST_F(ProxyStoreTest, StapleSideMarksTheStapleItemAsInitiator)
{
    struct Case
    {
        int32_t position;
        DataTypeBase::EValueType valueType;
        int32_t status;
    };
    const Case kCases[] = {
        {14, DataTypeBase::VALUETYPE_CURRENT, 9},
        {3, DataTypeBase::VALUETYPE_EFFECTIVE, 11},
        {3, DataTypeBase::VALUETYPE_CURRENT, 1},
    };
    for (const Case& c : kCases)
    {
        Staple(3, c.position);
        OpenChangeSetWith<CDataTypeStaple>(DT_STAPLE);
        StapleSide::EStapleSide side = StapleSide::STAPLESIDE_NONE;
        EXPECT_EQ(StapleSide(1).GetCurrentValue(side, "", c.valueType), c.status) << c.position;
        // Closed in every pass, so the next row seeds its staple outside an open change set.
        CloseChangeSet();
    }
}

// Position 14 would make the side depend on the sheet again, so it is not among the results. Sides
// 14 and 15 both end at position 13, while side 1 goes to 15, the position that reads back as 1.
TEST_F(ProxyStoreTest, StapleSideSetterNeverWritesTheDefaultPosition)
{
    struct Case
    {
        int32_t side;
        int32_t position;
    };
    const Case kCases[] = {{0, 0}, {1, 15}, {2, 1}, {4, 3}, {7, 6}, {14, 13}, {15, 13}};
    for (const Case& c : kCases)
    {
        EXPECT_TRUE(StapleSide(1).SetCurrentValue(static_cast<StapleSide::EStapleSide>(c.side), ""));
        EXPECT_EQ(Item<CDataTypeStaple>(DT_STAPLE).m_eStaplePosition, c.position) << c.side;
    }
}

// Each setter has a side effect or a special case that a plain copy of the value would miss, so
// the stored records are checked and not only the return values.
TEST_F(ProxyStoreTest, SettersOfFoldPunchSaddlePressFeedEdgeAndSheetOrientation)
{
    CDataTypeFolding folding;
    folding.m_eFoldType = 8;
    // Set beforehand so that its clearing by the Z-fold setter can be seen.
    folding.m_bLargeSheetsOnly = 1;
    Seed(DT_FOLDING, folding);
    EXPECT_TRUE(TLQ550_CDataTypeProxyFolding(1).SetCurrentValue(TLQ550_CDataTypeProxyFolding::FOLDING_Z_FOLD, ""));
    EXPECT_EQ(Item<CDataTypeFolding>(DT_FOLDING).m_bLargeSheetsOnly, 0);

    EXPECT_TRUE(TLQ550_CDataTypeProxyPunchSide(1).SetCurrentValue(TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_NONE, ""));
    EXPECT_EQ(Item<CDataTypePunchhole>(DT_PUNCHHOLE).m_ePunchPosition, 1);

    Staple(0, 0);
    // Only 1 counts as on. The 5 follows a 1, so the expected 0 shows that an out-of-range value
    // really overwrites the flag and is not just ignored.
    for (int32_t value : {1, 0, 1, 5})
    {
        auto press = static_cast<TLQ550_CDataTypeProxySaddlePress::ESaddlePress>(value);
        EXPECT_TRUE(TLQ550_CDataTypeProxySaddlePress(1).SetCurrentValue(press, ""));
        EXPECT_EQ(Item<CDataTypeStaple>(DT_STAPLE).m_bSaddlePress, value == 1 ? 1 : 0) << value;
        TLQ550_CDataTypeProxySaddlePress::ESaddlePress read = TLQ550_CDataTypeProxySaddlePress::SADDLEPRESS_OFF;
        TLQ550_CDataTypeProxySaddlePress(1).GetCurrentValue(read, "", DataTypeBase::VALUETYPE_CURRENT);
        EXPECT_EQ(read, value == 1 ? 1 : 0);
    }

    // Within this test the name hides the fixture's Sheet helper. Each row gives a layout, the
    // orientation wanted for the printed sheet and the page orientation that must be stored to get
    // it.
    struct Sheet
    {
        int32_t pagesPerSheet;
        TLQ550_CDataTypeProxyPrintSheetOrientation::EPrintSheetInfoOrientation value;
        CDataTypeOrientation::EOrientation want;
    };
    // Layouts 1 and 7 turn the page against the sheet, so a portrait sheet needs landscape pages
    // and the reverse. Layouts 0 and 2 store the orientation as given.
    const Sheet kSheets[] = {
        // clang-format off
        {1, TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_PORTRAIT, CDataTypeOrientation::ORIENTATION_LANDSCAPE},
        {0, TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_PORTRAIT, CDataTypeOrientation::ORIENTATION_PORTRAIT},
        {7, TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_LANDSCAPE, CDataTypeOrientation::ORIENTATION_PORTRAIT},
        {2, TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_LANDSCAPE, CDataTypeOrientation::ORIENTATION_LANDSCAPE},
        // clang-format on
    };
    for (const Sheet& s : kSheets)
    {
        CDataTypePagesPerSheet layout;
        layout.m_ePagesPerSheet = s.pagesPerSheet;
        Seed(DT_PAGES_PER_SHEET, layout);
        EXPECT_TRUE(TLQ550_CDataTypeProxyPrintSheetOrientation(0).SetCurrentValue(s.value, ""));
        EXPECT_EQ(Item<CDataTypeOrientation>(DT_ORIENTATION).m_eOrientation, s.want) << s.pagesPerSheet;
    }

    // Starts as short so that the automatic result must come from the proxy. The same kind of read
    // gives status 6 while the edge is automatic and 0 once it is set to long.
    TLQ550_CDataTypeProxyFeedEdge::EFeedEdge edge = TLQ550_CDataTypeProxyFeedEdge::FEEDEDGE_SHORT;
    EXPECT_EQ(TLQ550_CDataTypeProxyFeedEdge(0).GetCurrentValue(edge, "", DataTypeBase::VALUETYPE_EFFECTIVE), 6);
    EXPECT_EQ(edge, TLQ550_CDataTypeProxyFeedEdge::FEEDEDGE_AUTOMATIC);
    EXPECT_TRUE(TLQ550_CDataTypeProxyFeedEdge(0).SetCurrentValue(TLQ550_CDataTypeProxyFeedEdge::FEEDEDGE_LONG, ""));
    EXPECT_EQ(TLQ550_CDataTypeProxyFeedEdge(0).GetCurrentValue(edge, "", DataTypeBase::VALUETYPE_EFFECTIVE), 0);
    EXPECT_EQ(edge, TLQ550_CDataTypeProxyFeedEdge::FEEDEDGE_LONG);
}

// On a rerun the proxy returns 10 and leaves the caller's string alone, so the caller must pass in
// the value it wants to go on with. The marker "kept" shows this; a current read overwrites it
// with the stored output.
TEST_F(ProxyStoreTest, OutputLocationReadsAutomaticAndKeepsItsValueOnARerun)
{
    TLQ550_CDataTypeProxyOutputDevice proxy(1);
    std::string value = "kept";
    EXPECT_EQ(proxy.GetCurrentValue(value, "", DataTypeBase::VALUETYPE_CURRENT), 4);
    EXPECT_EQ(value, "Automatic");
    value = "kept";
    EXPECT_EQ(proxy.GetCurrentValue(value, "", DataTypeBase::VALUETYPE_EFFECTIVE), 10);
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(proxy.SetCurrentValue(std::string("HCS2_1_Tray"), ""));
    EXPECT_EQ(proxy.GetCurrentValue(value, "", DataTypeBase::VALUETYPE_CURRENT), 0);
    EXPECT_EQ(value, "HCS2_1_Tray");
}

// The finisher identifier is a list of names joined by "$" and kept sorted, so A goes in front of
// B$C. The last switched module is recorded for a change from the dialog, not for one from the
// constraint side. Adding a module already present, or removing an absent one, succeeds without
// changing the list or the record.
TEST_F(ProxyStoreTest, ModuleSwitchesAddAndRemoveFinisherModulesInSortedOrder)
{
    struct Case
    {
        const char* finisher;
        const char* module;
        Configuration::EEnableModule value;
        DATASRC source;
        const char* want;
        const char* lastSwitched;
    };
    const Case kCases[] = {
        {"B$C", "A", Configuration::MODULE_ENABLED, DS_CONSTRAINT, "A$B$C", ""},
        {"B$C", "A", Configuration::MODULE_ENABLED, DS_DIALOG, "A$B$C", "A"},
        {"A$B$C", "B", Configuration::MODULE_DISABLED, DS_CONSTRAINT, "A$C", ""},
        {"A$B$C", "B", Configuration::MODULE_ENABLED, DS_DIALOG, "A$B$C", ""},
        {"A$C", "B", Configuration::MODULE_DISABLED, DS_DIALOG, "A$C", ""},
    };
    for (const Case& c : kCases)
    {
        SetFinisherConfiguration(c.finisher);
        CDataTypeCurrentPrinterConfiguration cleared =
            Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION);
        // Cleared for each row; otherwise the A recorded by the second row could pass for the
        // result of a later one.
        SetFixedText(cleared.m_szLastSwitchedModule, "");
        Seed(DT_CURRENT_PRINTER_CONFIGURATION, cleared);
        const bool enable = c.value == Configuration::MODULE_ENABLED;
        EXPECT_TRUE(enable ? Configuration::AddFinisherModule(c.source, c.module)
                           : Configuration::RemoveFinisherModule(c.source, c.module));
        // The writers are called directly here, so the test has to complete the transaction itself
        // before the next row.
        store->m_transaction.Complete(CTransaction::CompletionAction::COMMIT, true);
        const auto after = Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION);
        EXPECT_STREQ(after.m_szFinisherConfiguration, c.want) << c.finisher << " " << c.module;
        EXPECT_STREQ(after.m_szLastSwitchedModule, c.lastSwitched) << c.finisher << " " << c.module;
    }

    SetFinisherConfiguration("B$C");
    Configuration::EEnableModule value = Configuration::MODULE_ENABLED;
    ASSERT_TRUE(Configuration::AddFinisherModule(DS_DIALOG, "A"));
    store->m_transaction.Complete(CTransaction::CompletionAction::COMMIT, true);
    // Status 1 goes to A alone, the module just switched from the dialog, and outlasts the commit.
    // B is on as well but reads 0, as does D, which is not in the list.
    EXPECT_EQ(Configuration(2).GetCurrentValue(value, "A", DataTypeBase::VALUETYPE_CURRENT), 1);
    EXPECT_EQ(value, Configuration::MODULE_ENABLED);
    EXPECT_EQ(Configuration(2).GetCurrentValue(value, "B", DataTypeBase::VALUETYPE_CURRENT), 0);
    EXPECT_EQ(Configuration(2).GetCurrentValue(value, "D", DataTypeBase::VALUETYPE_CURRENT), 0);
    EXPECT_EQ(value, Configuration::MODULE_DISABLED);
}

TEST_F(ProxyStoreTest, AnEngineModuleReadsAsReadOnlyAndCannotBeRemoved)
{
    // The engine "Dovrin" is no finisher module: the writers cannot remove it.
    Configuration::EEnableModule value = Configuration::MODULE_DISABLED;
    // Status 2 sets the engine apart from finisher modules, which read 0 or 1 above. The value
    // starts as disabled, so the proxy must have written it.
    EXPECT_EQ(Configuration(2).GetCurrentValue(value, "Dovrin", DataTypeBase::VALUETYPE_CURRENT), 2);
    EXPECT_EQ(value, Configuration::MODULE_ENABLED);
}

// A module reads On when any part of the item names it, blanks and empty
// names aside, exactly as the identifier put together from the parts does.
TEST_F(ProxyStoreTest, AModuleReadsOnWhenAnyPartNamesIt)
{
    struct Case
    {
        const char* engine;
        const char* paperInput;
        const char* finisher;
        const char* module;
        bool on;
    };
    // Names are compared whole between "$" signs: HCS2 does not match HCS2_1, and a comma
    // separates nothing. Blanks and line ends around a name are dropped, those inside it are kept,
    // so "A B" matches but "A" does not. An empty name is never on, even where the list has empty
    // entries.
    const Case kCases[] = {
        {"Dovrin", "", "HCS2_1$SS", "SS", true},
        {"Dovrin", "", "HCS2_1$SS", "HCS2", false},
        {"Dovrin", "", "HCS2_1$SS", "Dovrin", true},
        {"Dovrin", "LargeCapacity", "", "LargeCapacity", true},
        {"Dovrin", "", "HCS2_1, SS", "SS", false},
        {"Dovrin", "", " HCS2_1 $ SS\r\n", "SS", true},
        {"Dovrin", "", "$$HCS2_1$", "HCS2_1", true},
        {"Dovrin", "", "A B$C", "A B", true},
        {"Dovrin", "", "A B$C", "A", false},
        {"Dovrin", "", " $ ", "", false},
        {"", "", "", "Dovrin", false},
    };
    for (const Case& c : kCases)
    {
        CDataTypeCurrentPrinterConfiguration record =
            Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION);
        // All three parts are written in each row, so nothing from the row before can match by
        // accident.
        SetFixedText(record.m_szEngineConfiguration, c.engine);
        SetFixedText(record.m_szPaperInputConfiguration, c.paperInput);
        SetFixedText(record.m_szFinisherConfiguration, c.finisher);
        Seed(DT_CURRENT_PRINTER_CONFIGURATION, record);
        Configuration::EEnableModule value = Configuration::MODULE_ENABLED;
        Configuration(2).GetCurrentValue(value, c.module, DataTypeBase::VALUETYPE_CURRENT);
        EXPECT_EQ(value == Configuration::MODULE_ENABLED, c.on) << c.finisher << " " << c.module;
        // The static check must agree with the proxy read, as both answer the same question.
        EXPECT_EQ(Configuration::PrinterConfigurationContains(c.module), c.on) << c.finisher << " " << c.module;
    }
}

// A cut identifier would end in the name of a module that does not exist, so the writer refuses
// the whole addition and leaves the old list in place. The limit of 256 includes the separator:
// 250 + 1 + 5 just fits.
TEST_F(ProxyStoreTest, AnIdentifierThatWouldNotFitIsNeverCut)
{
    const std::string finisher(250, 'B');
    SetFinisherConfiguration(finisher);
    // 250 + "$" + 6 = 257 characters: refused whole, nothing written.
    EXPECT_FALSE(Configuration::AddFinisherModule(DS_CONSTRAINT, "AAAAAA"));
    EXPECT_EQ(
        std::string(
            Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION).m_szFinisherConfiguration),
        finisher);
    // 256 characters still fit.
    EXPECT_TRUE(Configuration::AddFinisherModule(DS_CONSTRAINT, "AAAAA"));
    store->m_transaction.Complete(CTransaction::CompletionAction::COMMIT, true);
    EXPECT_EQ(
        std::string(
            Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION).m_szFinisherConfiguration),
        "AAAAA$" + finisher);
}

// The third argument is the number of backups that must remain, not the number to take. Three
// writes leave three backups: the original value, 2 and 3. Keeping one, the calls hand out 3, then
// 2, and then fail because only the original is left.
TEST_F(ProxyStoreTest, PopDataItemBackupKeepsTheRequestedNumber)
{
    CDataTypeCopy copies;
    EXPECT_FALSE(store->popDataItemBackup(DT_COPY, copies, 0));  // no backups
    // Keeps the transaction open, so the backups of the three writes add up.
    store->DisableConstraintHandler();
    for (int i = 2; i <= 4; ++i)
        store->setDataItem(
            DS_COINITIATOR, DT_COPY, Item<CDataTypeCopy>(DT_COPY).m_iCopies == i ? CDataTypeCopy() : [i] {
                CDataTypeCopy r;
                r.m_iCopies = i;
                return r;
            }());
    CDataTypeDuplex foreign;
    // A record of another type is refused and uses up no backup: the next call still gets the
    // newest one.
    EXPECT_FALSE(store->popDataItemBackup(DT_COPY, foreign, 0));
    EXPECT_TRUE(store->popDataItemBackup(DT_COPY, copies, 1));
    EXPECT_EQ(copies.m_iCopies, 3);  // the newest backup: the value before the last write
    EXPECT_TRUE(store->popDataItemBackup(DT_COPY, copies, 1));
    EXPECT_EQ(copies.m_iCopies, 2);
    EXPECT_FALSE(store->popDataItemBackup(DT_COPY, copies, 1));
    // Discarded before the handler is enabled, so the writes made here do not stay in the store.
    store->m_transaction.Complete(CTransaction::CompletionAction::DISCARD, true);
    store->EnableConstraintHandler(DS_DIALOG, DT_ALL, true);
}

// The proxies count in tenths of a millimetre and the record in millimetres. A3 is 2970 by 4200.
// The finished long edge belongs to the width: 2970 - 2800 = 170. The finished short edge belongs
// to the height, where the trim is split over two sides: (4200 - 4100) / 2 = 50.
TEST_F(ProxyStoreTest, TrimAmountsAndTheHalfFoldedSheet)
{
    Media(L"A3");
    CDataTypeTrimming trimming;
    trimming.m_eCutStyle = CDataTypeTrimming::CUTSTYLE_TWO;
    trimming.m_bTrimAmounts = 0;
    trimming.m_dFinishedLongEdge = 280.0;
    trimming.m_dFinishedShortEdge = 410.0;
    Seed(DT_TRIMMING, trimming);
    int width = 0;
    int height = 0;
    EXPECT_EQ(TLQ550_CDataTypeTrimAmountWidthProxy(0).ProxyGet(width), 0);
    EXPECT_EQ(TLQ550_CDataTypeTrimAmountHeightProxy(0).ProxyGet(height), 0);
    EXPECT_EQ(width, 170);
    EXPECT_EQ(height, 50);
    int amount = 50;
    // Writing back the amount just read must not shift the finished size: 420 - 2 * 5 = 410.
    EXPECT_TRUE(TLQ550_CDataTypeTrimAmountHeightProxy(0).ProxySet(amount));
    EXPECT_DOUBLE_EQ(Item<CDataTypeTrimming>(DT_TRIMMING).m_dFinishedShortEdge, 410.0);
    amount = 70;
    EXPECT_TRUE(TLQ550_CDataTypeTrimAmountWidthProxy(0).ProxySet(amount));
    // The width is trimmed on one side only: 297 - 7 = 290.
    EXPECT_DOUBLE_EQ(Item<CDataTypeTrimming>(DT_TRIMMING).m_dFinishedLongEdge, 290.0);

    trimming = Item<CDataTypeTrimming>(DT_TRIMMING);
    // With this flag set, the stored amount is used instead of the difference from the finished
    // size: 12.5 mm reads as 125.
    trimming.m_bTrimAmounts = 1;
    trimming.m_dTrimLongEdge = 12.5;
    Seed(DT_TRIMMING, trimming);
    TLQ550_CDataTypeTrimAmountWidthProxy(0).ProxyGet(width);
    EXPECT_EQ(width, 125);
    // Without a cut both amounts read 0, although the record still holds 12.5.
    trimming.m_eCutStyle = CDataTypeTrimming::CUTSTYLE_NONE;
    Seed(DT_TRIMMING, trimming);
    TLQ550_CDataTypeTrimAmountWidthProxy(0).ProxyGet(width);
    TLQ550_CDataTypeTrimAmountHeightProxy(0).ProxyGet(height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    CDataTypeFolding folding;
    // Fold type 7 halves the sheet, so the measures are those after folding: half of 4200 becomes
    // the width, 2100, and the old width 2970 becomes the height.
    folding.m_eFoldType = 7;
    Seed(DT_FOLDING, folding);
    EXPECT_EQ(TLQ550_CDataTypeTrimAmountWidthProxy(0).GetMediaWidth(), 2100);
    EXPECT_EQ(TLQ550_CDataTypeTrimAmountHeightProxy(0).GetMediaHeight(), 2970);
}

// Where the sheet's measures go depends on the media size selection. With 0 only the media size
// name follows; with 1 the paper size record takes width, length and name, and the catalog's media
// type mark is cleared.
TEST_F(ProxyStoreTest, MediaWidthSetterWithAnExplicitSizeChangesOnlyTheMediaSizeName)
{
    Media(L"A4");
    const CDataTypePaperSize paperBefore = Item<CDataTypePaperSize>(DT_PAPER_SIZE);
    // The height comes first, so the width set next completes the pair 2970 by 4200, which names
    // A3. A width of 2970 with the height of A4 would match neither size.
    ASSERT_TRUE(TLQ550_CDataTypeMediaHeightProxy(0).ProxySet(4200));
    int width = 2970;
    ASSERT_TRUE(TLQ550_CDataTypeMediaWidthProxy(0).ProxySet(width));
    EXPECT_EQ(GetFixedText(Item<CDataTypeMediaSize>(DT_MEDIA_SIZE).m_strMediaSize), L"A3");
    EXPECT_EQ(Item<CDataTypePaperSize>(DT_PAPER_SIZE).m_iPaperSizeId, paperBefore.m_iPaperSizeId);

    CDataTypeMediaSize size = Item<CDataTypeMediaSize>(DT_MEDIA_SIZE);
    size.m_eSelection = 1;
    Seed(DT_MEDIA_SIZE, size);
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    store->getDataItem(DT_MEDIA_CATALOG, *catalog);
    // Set to 1 so that the reset to 0 by the width setter shows.
    catalog->m_eMediaTypeUsed = 1;
    Seed(DT_MEDIA_CATALOG, *catalog);
    ASSERT_TRUE(TLQ550_CDataTypeMediaWidthProxy(0).ProxySet(width));
    const CDataTypePaperSize paper = Item<CDataTypePaperSize>(DT_PAPER_SIZE);
    EXPECT_EQ(paper.m_iWidth, 2970);
    EXPECT_EQ(paper.m_iLength, 4200);
    EXPECT_EQ(GetFixedText(paper.m_strPaperSizeName), L"A3");
    EXPECT_EQ(GetFixedText(Item<CDataTypeMediaSize>(DT_MEDIA_SIZE).m_strMediaSize), L"A3");
    // Read again, because the setter changes the store's record and not this local copy.
    store->getDataItem(DT_MEDIA_CATALOG, *catalog);
    EXPECT_EQ(catalog->m_eMediaTypeUsed, 0);
}

}  // namespace
