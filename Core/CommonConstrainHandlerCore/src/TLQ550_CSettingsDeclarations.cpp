// The 87 constrained attributes: the item each mirrors, its symbols with
// their values and weights, its weight, resolve space and save order.
#include "AttributeBindings.h"
#include "TLQ550_CNumericAttributeContainer.h"
#include "TLQ550_CSettings.h"

using namespace AttributeBindings;

namespace
{
// One symbol of an attribute. Lists are filled by position, so {"BACKASFRONT", 2, 2} is symbol,
// value, weight; swapping the two numbers would still compile.
struct Definition
{
    const char* symbol;
    // The number the bound item holds for this symbol. Within each list below a value occurs once,
    // so a stored number stands for one symbol at most.
    int32_t value;
    // Belongs to the symbol and does not follow from the value: in drv_imageshift, INDEPENDENT has
    // value 1 but weight 4. Several symbols of one attribute may share a weight.
    int weight;
};

// All that Declare needs for a container with int32_t values, apart from its binding. The tables
// fill it by position, so a new field in the middle shifts every row, and the module loop as well.
struct Declaration
{
    // Becomes the key in the settings' name map, so two declarations cannot share one.
    const char* name;
    // Not unique: perfect_bound and bind_location both use DT_PERFECT_BINDING and differ in the
    // member their binding reaches.
    DATATYPE key;
    int weight;
    // Tells apart attributes that share both key and binding: the two cover types differ only in
    // "FrontCoverType" and "BackCoverType", and the module switches only in the module they name.
    const char* selector;
    ResolveSpaceEnum space;
    // Puts the attribute in the second group when the settings are saved. Within a group the name
    // decides, so moving a row in the tables does not change the save order: drv_enable_Finisher
    // is still written before feed_direction, and that before media_height.
    bool saveLast;
    // Symbols the resolver must not offer. One may be listed here without being defined in
    // symbols.
    std::vector<const char*> excluded;
    std::vector<Definition> symbols;
};

// Serves the attributes whose item holds a number or an enum. output_location holds a string and
// the sizes and the copy count have no symbols, so those are built by hand instead of through
// Declare.
typedef TLQ550_CSymbolicAttributeContainer<int32_t> SymbolicContainer;

// Turns a declaration into a container: definitions first, then the resolve space, then the
// exclusions, the same sequence that output_location follows by hand. The caller gets a bare
// pointer and must pass it to Add, whose map of unique_ptr then owns it.
SymbolicContainer* Declare(const Declaration& d, Binding binding)
{
    // The binding came in by value, so it can be moved on; the table row it was copied from stays
    // intact.
    auto* pContainer = new SymbolicContainer(d.key, d.weight, d.selector, std::move(binding));
    pContainer->SetSaveLast(d.saveLast);
    for (const Definition& symbol : d.symbols)
        pContainer->AddDefinition(symbol.symbol, symbol.value, symbol.weight);
    pContainer->SetInitialResolveSpace(d.space);
    for (const char* symbol : d.excluded)
        pContainer->AddExcludeSymbol(symbol);
    return pContainer;
}

// This list and the next hold the same values with the weights exchanged: here FALSE weighs 1,
// there TRUE does. They are not interchangeable. These vectors are filled during static
// initialisation, so the containers must not be created from another file's static initialiser,
// where the lists may still be empty.
const std::vector<Definition> kFalseTrue = {{"FALSE", 0, 1}, {"TRUE", 1, 2}};
const std::vector<Definition> kTrueFalse = {{"TRUE", 1, 1}, {"FALSE", 0, 2}};
// Document properties: 0 is "TRUE".
const std::vector<Definition> kProperty = {{"FALSE", 1, 1}, {"TRUE", 0, 2}};
// All four edges weigh 1, so the weights do not rank them, unlike staple_location, where each side
// has its own weight.
const std::vector<Definition> kTurnEdge = {{"LEFT", 0, 1}, {"TOP", 1, 1}, {"RIGHT", 2, 1}, {"BOTTOM", 3, 1}};
// Shared by the front and the back cover, so a change here affects both. Each weight is the value
// plus one.
const std::vector<Definition> kCoverType = {{"COVER_TYPE_NONE", 0, 1},
                                            {"COVER_TYPE_FRONT", 1, 2},
                                            {"COVER_TYPE_BACK", 2, 3},
                                            {"COVER_TYPE_BOTH", 3, 4},
                                            {"COVER_TYPE_EMPTY", 4, 5}};
// None of the attributes that take this list defines MIXED; the exclusion names it all the same.
// plexity is the one that defines MIXED, as value 2, and it does not take this list, so duplex
// mode is not barred from it here.
const std::vector<const char*> kMixed = {"MIXED"};

const ResolveSpaceEnum ALL = RESOLVESPACE_ALL;
// Stands for RESOLVESPACE_INCLUDED. The attributes declared with it get no included symbol here;
// among them are those bound through ReadOnlyField, such as drv_running_in_wow64.
const ResolveSpaceEnum NONE = RESOLVESPACE_INCLUDED;

// Short names for the proxy types, since a Proxy binding needs each one twice: as the item and as
// the scope of its enum.
typedef TLQ550_CDataTypeProxyFeedEdge FeedEdge;
typedef TLQ550_CDataTypeProxyStapleSide StapleSide;
typedef TLQ550_CDataTypeProxySaddlePress SaddlePress;
typedef TLQ550_CDataTypeProxyFolding Folding;
typedef TLQ550_CDataTypeProxyPunchSide PunchSide;
typedef TLQ550_CDataTypeProxyPrintSheetOrientation SheetOrientation;
typedef TLQ550_CDataTypeProxyPrinterConfiguration Configuration;
}  // namespace

// Declares 20 attributes: 19 from the table and the copy count. With the 67 of the next method
// that makes 87, a total to keep in step when a row is added or removed. The weights are written
// out in full; no base is added to them here.
void TLQ550_CSettings::CreateAttributeContainersForBaseWeight0()
{
    struct Row
    {
        Declaration d;
        Binding binding;
    };
    // Two attributes may mirror one item on purpose: drv_booklet and drv_booklet_read share key,
    // binding and symbols and differ only in the resolve space, ALL against NONE. The turn edge
    // has the same pair. A change to the symbols or the binding of one belongs in the other too.
    const Row rows[] = {
        // clang-format off
        {{"drv_booklet", DT_BOOKLET, 2, "", ALL, false, {}, kFalseTrue}, Field(DT_BOOKLET, &CDataTypeBooklet::m_eBooklet)},
        {{"drv_booklet_read", DT_BOOKLET, 2, "", NONE, false, {}, kFalseTrue},
         Field(DT_BOOKLET, &CDataTypeBooklet::m_eBooklet)},
        {{"drv_booklet_turnedge_read", DT_BOOKLET_TURN_EDGE, 2, "", NONE, false, {}, kTurnEdge},
         Field(DT_BOOKLET_TURN_EDGE, &CDataTypeBookletTurnEdge::m_eTurnEdge)},
        {{"drv_booklet_turnedge", DT_BOOKLET_TURN_EDGE, 2, "", ALL, false, {}, kTurnEdge},
         Field(DT_BOOKLET_TURN_EDGE, &CDataTypeBookletTurnEdge::m_eTurnEdge)},
        {{"drv_orientation", DT_ORIENTATION, 10, "", NONE, false, {}, {{"PORTRAIT", 0, 1}, {"LANDSCAPE", 1, 2}}},
         Field(DT_ORIENTATION, &CDataTypeOrientation::m_eOrientation)},
        {{"drv_collate", DT_COLLATE, 2, "", ALL, false, {}, kFalseTrue}, Collate()},
        {{"drv_bindingedge", DT_BINDING_EDGE, 3, "", ALL, false, {}, {{"LEF", 0, 1}, {"SEF", 1, 2}}},
         Field(DT_BINDING_EDGE, &CDataTypeBindingEdge::m_eBindingEdge)},
        {{"drv_pageorder", DT_PAGE_ORDER, 3, "", ALL, false, {}, {{"FRONTTOBACK", 0, 1}, {"BACKTOFRONT", 1, 2}}},
         Field(DT_PAGE_ORDER, &CDataTypePageOrder::m_ePageOrder)},
        {{"drv_imageshift", DT_IMAGE_SHIFT, 15, "", ALL, false, {},
          {{"DEFAULT", 0, 1}, {"BACKASFRONT", 2, 2}, {"BACKMIRRORSFRONT", 3, 3}, {"INDEPENDENT", 1, 4},
           {"INDIVIDUAL", 4, 5}, {"COVERANDBODY", 5, 6}}},
         Field(DT_IMAGE_SHIFT, &CDataTypeImageShift::m_eImageShiftMode)},
        {{"drv_pagespersheet", DT_PAGES_PER_SHEET, 15, "", ALL, false, {},
          {{"PAGESPERSHEET1", 0, 1}, {"PAGESPERSHEET2", 1, 2}, {"PAGESPERSHEET4", 2, 2}, {"PAGESPERSHEET6", 3, 2},
           {"PAGESPERSHEET9", 4, 2}, {"PAGESPERSHEET16", 5, 2}, {"VEKBOOKLET", 7, 3}, {"PAGESPERSHEETSAMEUP", 9, 2},
           {"PAGESPERSHEETSAME4UP", 10, 2}, {"PAGESPERSHEETSAME6UP", 11, 2}, {"PAGESPERSHEETSAME9UP", 12, 2},
           {"PAGESPERSHEETSAME16UP", 13, 2}, {"PAGESPERSHEETSAMEUPFLIPPED", 14, 2}}},
         Field(DT_PAGES_PER_SHEET, &CDataTypePagesPerSheet::m_ePagesPerSheet)},
        {{"drv_pageprogram", DT_PROXY_DOCUMENT_PROPERTIES, 15, "", ALL, true, {}, kProperty}, JobHasPageProgram()},
        {{"drv_scalemode", DT_SCALE, 15, "", ALL, false, {}, {{"FITTOPAPER", 1, 1}, {"SCALEFACTOR", 0, 2}}},
         Field(DT_SCALE, &CDataTypeScale::m_bFitToPaperSize)},
        {{"drv_auto_detect", DT_AUTO_DETECTED_CONFIGURATION, 1, "", ALL, false, {}, kTrueFalse},
         Field(DT_AUTO_DETECTED_CONFIGURATION, &CDataTypeAutoDetectedConfiguration::m_eAutoDetect)},
        {{"drv_frontcover_used", DT_COVERS, 15, "", ALL, false, {}, kTrueFalse},
         Field(DT_COVERS, &CDataTypeCovers::m_eFrontCoverUsed)},
        {{"drv_backcover_used", DT_COVERS, 15, "", ALL, false, {}, kTrueFalse},
         Field(DT_COVERS, &CDataTypeCovers::m_eBackCoverUsed)},
        {{"drv_front_covertype", DT_COVER_TYPE, 3, "FrontCoverType", ALL, false, {}, kCoverType}, CoverType()},
        {{"drv_back_covertype", DT_COVER_TYPE, 3, "BackCoverType", ALL, false, {}, kCoverType}, CoverType()},
        {{"drv_running_in_wow64", DT_DRIVER_CONTEXT, 3, "", NONE, false, {}, kFalseTrue},
         ReadOnlyField(DT_DRIVER_CONTEXT, &CDataTypeDriverContext::m_eWoW64Context)},
        {{"drv_truetype_tab_font", DT_TAB_CAPTION, 3, "truetype", ALL, false, {}, kFalseTrue}, TrueTypeTabFont()},
        // clang-format on
    };
    // The rows are const and local, so each binding is copied into its container and nothing
    // refers to the table after the method returns, except for the string literals, which live as
    // long as the program.
    for (const Row& row : rows)
        Add(row.d.name, Declare(row.d, row.binding));

    // A count has no symbols, so there is nothing to define or exclude. The save-last flag is not
    // set here, unlike for the four sizes in the next method.
    auto* pCopies = new TLQ550_CNumericAttributeContainer(DT_COPY, 4, Copies());
    pCopies->SetInitialResolveSpace(ALL);
    Add("drv_copy_count", pCopies);
}

// Most weights here form a ladder of doublings: 16 for the trim amounts, 32 for trimming, 64 for
// the output location, 128 for feed_direction, and so on up to 4194304 for the modules. Attributes
// that describe the same thing share a step, as face_direction and drv_face_direction do at 1024.
// Those with weight 3 or 1000 stand outside the ladder.
void TLQ550_CSettings::CreateAttributeContainersForBaseWeightN()
{
    // The binding is typed for int here, so these rows cannot share the symbolic table below.
    struct Numeric
    {
        const char* name;
        DATATYPE key;
        int weight;
        TLQ550_CAttributeBinding<int> binding;
    };
    // Width and height carry equal weights in both pairs, so neither dimension outranks the other
    // by weight.
    const Numeric numerics[] = {
        {"trim_amount_width", DT_TRIM_AMOUNT_WIDTH_PROXY, 16, TrimAmountWidth()},
        {"trim_amount_height", DT_TRIM_AMOUNT_HEIGHT_PROXY, 16, TrimAmountHeight()},
        {"media_width", DT_MEDIA_WIDTH_PROXY, 1048576, MediaWidth()},
        {"media_height", DT_MEDIA_HEIGHT_PROXY, 1048576, MediaHeight()},
    };
    for (const Numeric& numeric : numerics)
    {
        auto* pContainer = new TLQ550_CNumericAttributeContainer(numeric.key, numeric.weight, numeric.binding);
        pContainer->SetSaveLast(true);
        pContainer->SetInitialResolveSpace(ALL);
        Add(numeric.name, pContainer);
    }

    // The output location: "Automatic" reads as "Mixed_Mixed"; every other
    // symbol is the output identifier of the same name.
    const std::vector<std::pair<const char*, int>> kTrays = {
        {"HCS2_1_Tray", 1},
        {"HCS2_2_Tray", 2},
        {"HCS2_3_Tray", 3},
        {"Finisher_BasicBin", 4},
        {"StackerStapler_MainTray", 5},
        {"Finisher_UpperOutputBin", 6},
        {"StackerStapler_TopTray", 7},
        {"OEM_Tray", 8},
        {"StackerStaplerQM_LowerTray", 1},
        {"StackerStaplerQM_UpperTray", 2},
        {"StackerStaplerQM_SaddleTray", 3},
        {"FolderW8_Tray", 3},
        {"StackerJ2_1_TopTray", 3},
        {"StackerJ2_1_StackTray1", 3},
        {"StackerJ2_1_StackTray2", 3},
        {"StackerJ2_2_TopTray", 3},
        {"StackerJ2_2_StackTray1", 3},
        {"StackerJ2_2_StackTray2", 3},
        {"StackerHCS3_1_TopTray", 3},
        {"StackerHCS3_1_MainTray", 3},
        {"StackerHCS3_2_TopTray", 3},
        {"StackerHCS3_2_MainTray", 3},
        {"PerfectBinderL4_Tray", 3},
        {"ExternalFinisher_Tray", 3},
        {"Mixed_Mixed", 15},
        {"StackerStaplerQR_UpperTray", 1},
        {"StackerStaplerQR_LowerTray", 2},
        {"StackerStaplerQR_SaddleTray", 3},
        {"StackerL4_1_TopTray", 3},
        {"StackerL4_1_StackTray", 3},
        {"StackerL4_2_TopTray", 3},
        {"StackerL4_2_StackTray", 3},
        {"PerfectBinderN3_Tray", 3},
        {"FolderY9_Tray", 3},
        {"StapleFinisherQ7_UpperTray", 3},
        {"StapleFinisherQ7_LowerTray", 3},
        {"StapleFinisherQ7_SampleTray", 3},
        {"BookletFinisherQ7_UpperTray", 3},
        {"BookletFinisherQ7_LowerTray", 3},
        {"BookletFinisherQ7_SaddleTray", 3},
        {"BookletFinisherQ7_SampleTray", 3},
        {"CopyTray_Tray", 3},
        {"StackerStaplerQW_LowerTray", 1},
        {"StackerStaplerQW_UpperTray", 2},
        {"StackerStaplerQW_SaddleTray", 3},
        {"StackerJ2_1_StackTray", 3},
        {"StackerJ2_2_StackTray", 3},
        {"StackerStaplerQZ_LowerTray", 1},
        {"StackerStaplerQZ_UpperTray", 2},
        {"StackerStaplerQZ_SaddleTray", 3},
        {"PerfectBinderH6_Tray", 3},
        // The Z3 stacker-stapler's trays, weighed as its QZ twin's: without
        // them no configuration with that module could ever be chosen.
        {"StackerStaplerZ3_LowerTray", 1},
        {"StackerStaplerZ3_UpperTray", 2},
        {"StackerStaplerZ3_SaddleTray", 3},
    };
    // The only symbolic container here whose values are strings: the item holds an output
    // identifier, not an enum number.
    auto* pOutput =
        new TLQ550_CSymbolicAttributeContainer<std::string>(DT_PROXY_OUTPUT_DEVICE, 64, "", OutputLocation());
    pOutput->SetSaveLast(true);
    // Weights repeat freely across modules, and the order inside a module is not uniform: the QM
    // lower tray weighs 1 and its upper tray 2, while for QR it is the other way round.
    for (const auto& tray : kTrays)
    {
        // Made a std::string so that the comparison below looks at the text; comparing the bare
        // const char* would compare addresses.
        const std::string symbol = tray.first;
        pOutput->AddDefinition(symbol, symbol == "Mixed_Mixed" ? std::string("Automatic") : symbol, tray.second);
    }
    pOutput->SetInitialResolveSpace(ALL);
    // Defined above and excluded here: the definition lets a stored "Automatic" be read as a
    // symbol, while the exclusion keeps the resolver from choosing it.
    pOutput->AddExcludeSymbol("Mixed_Mixed");
    // Has no definition above; it is excluded by name only.
    pOutput->AddExcludeSymbol("Dovrin_ErrorBin");
    Add("output_location", pOutput);

    struct Row
    {
        Declaration d;
        Binding binding;
    };
    // The numbers of a row fit its own binding only. UP is 1 in face_direction but 2 in
    // drv_face_direction, where 0 is DEFAULT, and NORMAL is 0 in sheet_order but 1 in
    // drv_sheet_order, though each pair shares a key. Nor are values counts: in staple, ONE is 2
    // and TWO is 3.
    const Row rows[] = {
        // clang-format off
        {{"trimming", DT_TRIMMING, 32, "", ALL, false, kMixed, {{"NONE", 2, 1}, {"ONE_SIDE", 0, 2}, {"THREE_SIDES", 1, 3}}},
         Trimming()},
        {{"feed_direction", DT_PROXY_FEED_EDGE, 128, "", ALL, true, kMixed, {{"LEF", 1, 1}, {"SEF", 2, 2}}},
         Proxy<FeedEdge, FeedEdge::EFeedEdge>(DT_PROXY_FEED_EDGE)},
        {{"header_direction", DT_HEADER_DIRECTION, 256, "", ALL, false, {}, {{"UP", 2, 1}, {"DOWN", 1, 2}}},
         HeaderDirection()},
        {{"stack_method", DT_OFFSET_STACK, 512, "", ALL, false, kMixed, {{"NONE", 0, 1}, {"OFFSET", 1, 2}}},
         Field(DT_OFFSET_STACK, &CDataTypeOffsetStack::m_eJogging)},
        {{"face_direction", DT_FACE_DIRECTION, 1024, "", ALL, false, {}, {{"UP", 1, 1}, {"DOWN", 0, 2}}},
         EngineFaceDirection()},
        {{"drv_face_direction", DT_FACE_DIRECTION, 1024, "", ALL, false, {},
          {{"DEFAULT", 0, 1}, {"UP", 2, 2}, {"DOWN", 1, 3}}},
         DriverFaceDirection()},
        {{"sheet_order", DT_SHEET_ORDER, 2048, "", ALL, false, {}, {{"NORMAL", 0, 1}, {"REVERSE", 1, 2}}},
         EngineSheetOrder()},
        {{"drv_sheet_order", DT_SHEET_ORDER, 2048, "", ALL, false, {},
          {{"DEFAULT", 0, 1}, {"NORMAL", 1, 2}, {"REVERSE", 2, 3}}},
         DriverSheetOrder()},
        {{"staple", DT_STAPLE, 4096, "", ALL, false, kMixed, {{"NONE", 0, 1}, {"ONE", 2, 2}, {"TWO", 3, 3}}},
         StapleCount()},
        {{"staple_location", DT_PROXY_STAPLE_SIDE, 8192, "", ALL, true, kMixed,
          {{"NONE", 0, 1}, {"LEFT_TOP", 11, 2}, {"TOP_LEFT", 7, 3}, {"LEFT", 4, 4}, {"TOP", 2, 5},
           {"RIGHT_TOP", 12, 6}, {"TOP_RIGHT", 8, 7}, {"RIGHT", 5, 8}, {"LEFT_BOTTOM", 13, 9},
           {"BOTTOM_LEFT", 9, 10}, {"BOTTOM", 3, 11}, {"RIGHT_BOTTOM", 14, 12}, {"BOTTOM_RIGHT", 10, 13},
           {"CENTER", 6, 14}}},
         Proxy<StapleSide, StapleSide::EStapleSide>(DT_PROXY_STAPLE_SIDE)},
        {{"saddle_press", DT_PROXY_SADDLE_PRESS, 16384, "", ALL, false, kMixed, kFalseTrue},
         Proxy<SaddlePress, SaddlePress::ESaddlePress>(DT_PROXY_SADDLE_PRESS)},
        {{"perfect_bound", DT_PERFECT_BINDING, 32768, "", ALL, false, kMixed, {{"NONE", 0, 1}, {"BOUND", 1, 2}}},
         Field(DT_PERFECT_BINDING, &CDataTypePerfectBinding::m_ePerfectBind)},
        {{"bind_location", DT_PERFECT_BINDING, 65536, "", ALL, false, kMixed,
          {{"NONE", 0, 1}, {"LEFT", 3, 2}, {"TOP", 1, 3}, {"RIGHT", 4, 4}, {"BOTTOM", 2, 5}}},
         Field(DT_PERFECT_BINDING, &CDataTypePerfectBinding::m_eLocation)},
        {{"fold", DT_PROXY_FOLDING, 131072, "", ALL, false, kMixed,
          {{"NONE", 0, 1}, {"Z_FOLD", 8, 2}, {"HALF_FOLD", 7, 2}, {"GATE_FOLD", 3, 2}, {"PARALLEL_FOLD", 4, 2},
           {"TRI_FOLD_IN", 6, 2}, {"TRI_FOLD_OUT", 5, 2}, {"MULTI_HALF_FOLD", 1, 2}, {"MULTI_TRI_FOLD_IN", 2, 2},
           {"SIMPLE_GATE_FOLD", 9, 2}}},
         Proxy<Folding, Folding::EFoldingType>(DT_PROXY_FOLDING)},
        {{"punch", DT_PUNCHHOLE, 262144, "", ALL, false, kMixed,
          {{"NONE", 0, 1}, {"TWO", 2, 2}, {"THREE", 3, 2}, {"FOUR", 4, 2}, {"CUSTOM", 1, 3}}},
         Field(DT_PUNCHHOLE, &CDataTypePunchhole::m_ePunchKind)},
        {{"punch_location", DT_PROXY_PUNCH_SIDE, 524288, "", ALL, true, kMixed,
          {{"NONE", 0, 1}, {"LEFT", 1, 2}, {"TOP", 3, 3}, {"RIGHT", 2, 4}, {"BOTTOM", 4, 5}}},
         Proxy<PunchSide, PunchSide::EPunchSide>(DT_PROXY_PUNCH_SIDE)},
        {{"info_orientation", DT_PROXY_PRINT_SHEET_ORIENTATION, 2097152, "", NONE, true, {},
          {{"PORTRAIT", 0, 1}, {"LANDSCAPE", 1, 2}}},
         Proxy<SheetOrientation, SheetOrientation::EPrintSheetInfoOrientation>(DT_PROXY_PRINT_SHEET_ORIENTATION)},
        {{"drv_enable_snmp", DT_ENABLE_SNMP, 3, "", NONE, true, {}, kTrueFalse},
         ReadOnlyField(DT_ENABLE_SNMP, &CDataTypeEnableSNMP::m_eEnableSNMP)},
        {{"plexity", DT_DUPLEX, 3, "", ALL, true, {}, {{"SIMPLEX", 0, 1}, {"DUPLEX", 1, 2}, {"MIXED", 2, 3}}},
         Field(DT_DUPLEX, &CDataTypeDuplex::m_eDuplex)},
        {{"print_side", DT_PRINT_SIDE, 3, "", ALL, true, kMixed, {{"OUTSIDE", 1, 1}, {"INSIDE", 0, 2}}}, PrintSide()},
        {{"drv_media_has_tabs", DT_PROXY_DOCUMENT_PROPERTIES, 3, "", ALL, true, {}, kProperty}, JobMediaHasTabs()},
        {{"drv_frontcover_has_tabs", DT_PROXY_DOCUMENT_PROPERTIES, 3, "FRONT", ALL, true, {}, kProperty},
         CoverHasTabs()},
        {{"drv_backcover_has_tabs", DT_PROXY_DOCUMENT_PROPERTIES, 3, "BACK", ALL, true, {}, kProperty},
         CoverHasTabs()},
        {{"drv_duplex_tabs_allowed", DT_SYSTEM_CAPABILITIES, 1000, "", NONE, false, {}, kFalseTrue},
         ReadOnlyField(DT_SYSTEM_CAPABILITIES, &CDataTypeSystemCapabilities::m_eDuplexTab)},
        {{"is_tab", DT_PROXY_DOCUMENT_PROPERTIES, 1000, "", ALL, true, {}, kProperty}, SheetIsTab()},
        {{"equal_set_size_after_folding", DT_PROXY_DOCUMENT_PROPERTIES, 1000, "", ALL, true, {}, kProperty},
         JobHasEqualSetSizeAfterFolding()},
        {{"has_tabs", DT_PROXY_DOCUMENT_PROPERTIES, 1000, "", ALL, true, {}, kProperty}, JobHasTabs()},
        // clang-format on
    };
    for (const Row& row : rows)
        Add(row.d.name, Declare(row.d, row.binding));

    // Attribute name, then the selector that names the module. The second cannot be derived from
    // the first: drv_enable_HCS1 selects "HCS2_1" and drv_enable_PUFO selects "PuncherFolder".
    const std::pair<const char*, const char*> kModules[] = {
        {"drv_enable_StackerStaplerQM", "StackerStaplerQM"},
        {"drv_enable_StackerStaplerQR", "StackerStaplerQR"},
        {"drv_enable_StackerStaplerQZ", "StackerStaplerQZ"},
        {"drv_enable_PUFO", "PuncherFolder"},
        {"drv_enable_HLMR", "Holmire"},
        {"drv_enable_HCS1", "HCS2_1"},
        {"drv_enable_Finisher", "Finisher"},
        {"drv_enable_PUFO_PKUS", "PuncherFolder_Punchkit_US"},
        {"drv_enable_PUFO_PKROW", "PuncherFolder_Punchkit_ROW"},
        {"drv_enable_HLMR_PKUS", "Puncher_Punchkit_US"},
        {"drv_enable_HLMR_PKROW", "Puncher_Punchkit_ROW"},
        {"drv_enable_SS", "StackerStapler"},
        {"drv_enable_OEM", "OEM"},
        {"drv_enable_QMOptionalPuncherNK7", "QMOptionalPuncherNK7"},
        {"drv_enable_QMOptionalPuncherNP7", "QMOptionalPuncherNP7"},
        {"drv_enable_QMOptionalPuncherNS7", "QMOptionalPuncherNS7"},
        {"drv_enable_QMOptionalPuncherNV7", "QMOptionalPuncherNV7"},
        {"drv_enable_OptionalPuncherNK7", "OptionalPuncherNK7"},
        {"drv_enable_OptionalPuncherNP7", "OptionalPuncherNP7"},
        {"drv_enable_OptionalPuncherNS7", "OptionalPuncherNS7"},
        {"drv_enable_OptionalPuncherNV7", "OptionalPuncherNV7"},
        {"drv_enable_OptionalPuncherNX7", "OptionalPuncherNX7"},
        {"drv_enable_OptionalPuncherNY7", "OptionalPuncherNY7"},
        {"drv_enable_OptionalPuncherNZ7", "OptionalPuncherNZ7"},
        {"drv_enable_OptionalPuncherNH7", "OptionalPuncherNH7"},
        {"drv_enable_OptionalPuncherMJ5", "OptionalPuncherMJ5"},
        {"drv_enable_OptionalPuncherMF5", "OptionalPuncherMF5"},
        {"drv_enable_OptionalPuncherMG5", "OptionalPuncherMG5"},
        {"drv_enable_StapleFinisherQ7", "StapleFinisherQ7"},
        {"drv_enable_BookletFinisherQ7", "BookletFinisherQ7"},
        {"drv_enable_InnerBookletTrimmerQ7", "InnerBookletTrimmerQ7"},
        {"drv_enable_QMOptionalSaddleStitcher", "QMOptionalSaddleStitcherL4"},
        {"drv_enable_OptionalSaddleStitcher", "OptionalSaddleStitcher"},
        {"drv_enable_TrimmerH6", "TrimmerH6"},
        {"drv_enable_TrimmerQ7", "TrimmerQ7"},
    };
    // The 35 switches differ only in name and selector. They are built in their own loop because
    // each needs one more setting after Declare, which the table rows have no field for.
    for (const auto& module : kModules)
    {
        // All switches are saved in the last group, as are output_location and the sizes. There
        // the names put them ahead of both: drv_ sorts before media_, output_ and trim_.
        const Declaration d{module.first, DT_PROXY_PRINTER_CONFIGURATION,         4194304, module.second, ALL, true,
                            {},           {{"DISABLED", 0, 1}, {"ENABLED", 1, 2}}};
        SymbolicContainer* pContainer =
            Declare(d, Proxy<Configuration, Configuration::EEnableModule>(DT_PROXY_PRINTER_CONFIGURATION));
        // A module of the engine or paper-input part cannot be switched here.
        pContainer->SetFixedWhenReadOnly(true);
        Add(module.first, pContainer);
    }
}
