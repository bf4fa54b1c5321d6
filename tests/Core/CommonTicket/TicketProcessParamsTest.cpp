// The process parameters: finishing, colour, printing; the header's process
// list and the link pool agree with what the resource pool holds.
#include <clocale>
#include <locale>
#include <map>
#include <memory>
#include <set>

#include "StringServices.h"
#include "TicketTestSupport.h"

namespace
{
using Names = std::vector<std::string>;

// Shared fixture for the tests below. Each one writes keys, calls Generate and queries the
// resulting document by XPath. The fixture is made anew for every test, but the cases inside one
// test share it, so a key written for one case stays set until a later case writes it again.
class TicketProcessTest : public TicketTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and PlainSettings after it, so a test's own Keys calls
        // are laid over the plain settings and not the other way round.
        TicketTest::SetUp();
        PlainSettings();
    }
};

// ---- stitching ------------------------------------------------------------------------

TEST_P(TicketProcessTest, StitchingFollowsEveryStapleKeyword)
{
    struct Case
    {
        const wchar_t* keyword;
        const char* type;
        const char* count;
    };
    // The position decides the result: a single corner staple gives Corner with 1, two staples
    // along an edge give Side with 2, and the saddle variants give Saddle with 2. StapleOff and
    // StapleAsInDoc still write a stitching resource, as Side with 0 stitches, so the process does
    // not disappear when nothing is stapled.
    const Case kCases[] = {
        {L"StapleOff", "Side", "0"},           {L"StapleOne", "Corner", "1"},
        {L"StapleTwo", "Side", "2"},           {L"StapleBooklet", "Saddle", "2"},
        {L"StapleAsInDoc", "Side", "0"},       {L"StapleTopLeft", "Corner", "1"},
        {L"StapleTopRight", "Corner", "1"},    {L"StapleBottomLeft", "Corner", "1"},
        {L"StapleBottomRight", "Corner", "1"}, {L"StapleDualTop", "Side", "2"},
        {L"StapleDualBottom", "Side", "2"},    {L"StapleDualLeft", "Side", "2"},
        {L"StapleDualRight", "Side", "2"},     {L"StapleSaddle", "Saddle", "2"},
        {L"StapleSaddleTrim", "Saddle", "2"},  {L"StapleSaddlePress", "Saddle", "2"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.keyword));
        Keys({{"Binding", c.keyword}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:ResourcePool/j:StitchingParams/@StitchType"), c.type);
        EXPECT_EQ(doc->Value("//j:ResourcePool/j:StitchingParams/@NumberOfStitches"), c.count);
        // The number is the place in the process list, counted from zero. LayoutPreparation is 0
        // and vek:Mailbox is 5, so stitching is 6 as long as neither folding nor hole making comes
        // before it.
        EXPECT_EQ(doc->Value("//j:ResourcePool/j:StitchingParams/@ID"), "ProcessID_6");
    }
}

TEST_P(TicketProcessTest, StapleAsInDocumentAndSaddlePress)
{
    struct Case
    {
        const wchar_t* staple;
        const wchar_t* asInDocument;
        const wchar_t* strength;
        Names attributes;
        Names generalIds;
    };
    const Names kPlain = {"ID", "Class", "Status", "StitchType", "NumberOfStitches"};
    // StapleAsInDoc with AsInDocument true adds vek:RawMode to the attributes and changes nothing
    // else. Saddle press writes two general IDs, a fixed On and the strength with its sign: 3
    // becomes +3, -2 stays -2 and 0 has no sign. A strength of 0 still counts as switched on.
    const Case kCases[] = {
        // clang-format off
        {L"StapleAsInDoc", L"false", L"0", kPlain, {}},
        {L"StapleAsInDoc", L"true", L"0", {"ID", "Class", "Status", "vek:RawMode", "StitchType", "NumberOfStitches"},
         {}},
        {L"StapleSaddlePress", L"false", L"3", kPlain, {"On", "+3"}},
        {L"StapleSaddlePress", L"false", L"0", kPlain, {"On", "0"}},
        {L"StapleSaddlePress", L"false", L"-2", kPlain, {"On", "-2"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.strength));
        // All three keys are written for each case, so neither a strength nor an AsInDocument
        // value is left over from the row before.
        Keys({{"Binding", c.staple}, {"SaddlePressStrength", c.strength}, {"AsInDocument", c.asInDocument}});
        std::unique_ptr<TicketDocument> doc = Generate();
        // The names are compared as an ordered list, so vek:RawMode has to stand between Status
        // and StitchType; having it somewhere in the element is not enough.
        EXPECT_EQ(doc->AttributeNames("//j:ResourcePool/j:StitchingParams"), c.attributes);
        EXPECT_EQ(doc->Values("//j:StitchingParams/j:GeneralID/@IDValue"), c.generalIds);
        // Rows without general IDs have already been shown to have none by the comparison above.
        // For the others the usages must come in the same order as the values, so that On belongs
        // to vek:SaddlePress and the number to the adjustment.
        if (!c.generalIds.empty())
        {
            EXPECT_EQ(doc->Values("//j:StitchingParams/j:GeneralID/@IDUsage"),
                      (Names{"vek:SaddlePress", "vek:SaddlePressAdjustment"}));
        }
    }
}

// One expected child of a partitioned StitchingParams. A RunIndex key is an inclusive page range
// counted from zero, where -1 stands for the end of the document; a BundleItemIndex key lists item
// numbers separated by blanks.
struct RunPartition
{
    const char* key;  // RunIndex or BundleItemIndex
    const char* type;
    const char* count;
};

TEST_P(TicketProcessTest, StitchingPartitionsFollowThePageProgramme)
{
    struct Case
    {
        const char* what;
        std::vector<SPageProgramStepDataTag> steps;
        const wchar_t* jobStaple;
        const char* partIdKeys;
        std::vector<RunPartition> partitions;
    };
    // Steps count pages from one and keys from zero, so pages 1 to 10 become "0 ~ 9". In the
    // fourth argument 1 opens and 3 closes a corner-stapled run, and 4 opens and 6 closes a run
    // with two side staples. Steps 4-6 and 7-9 with 4 and 6 therefore merge into "3 ~ 8", while
    // two closing steps in a row stay two partitions. One run over the whole document is not
    // partitioned. The bundle row differs from the inserted-sheet row in that the next run starts
    // at page 4 again; there, items with equal stapling share a partition, as in "0 2".
    const Case kCases[] = {
        // clang-format off
        {"default programme", {PageStep(1, -1)}, L"StapleOff", "<none>", {}},
        {"one stapled run", {PageStep(1, 5, 1, 1), PageStep(6, 10, 1, 3)}, L"StapleOff", "RunIndex",
         {{"0 ~ 9", "Corner", "1"}}},
        {"stapled run over the whole document", {PageStep(1, 4, 1, 1), PageStep(5, -1, 1, 3)}, L"StapleOff", "<none>",
         {}},
        {"mixed subsets", {PageStep(1, 3), PageStep(4, 6, 1, 4), PageStep(7, 9, 1, 6), PageStep(10, -1)}, L"StapleOff",
         "RunIndex", {{"0 ~ 2", "Side", "0"}, {"3 ~ 8", "Side", "2"}, {"9 ~ -1", "Side", "0"}}},
        {"an end step stands alone", {PageStep(1, 3, 1, 3), PageStep(4, 6, 1, 3)}, L"StapleOff", "RunIndex",
         {{"0 ~ 2", "Corner", "1"}, {"3 ~ 5", "Corner", "1"}}},
        {"inserted sheet keeps the run's end", {PageStep(1, 4, 1, 1), PageStep(4, 4, 5, 3), PageStep(5, -1)},
         L"StapleOff", "RunIndex", {{"0 ~ 3", "Corner", "1"}, {"4 ~ -1", "Side", "0"}}},
        // Runs that break only on offset stacking carry the job's stapling.
        {"offset sets, job stapled twice", {PageStep(1, 4, 1, 0, 1), PageStep(5, 8, 1, 0, 1), PageStep(9, -1, 1, 0, 1)},
         L"StapleDualLeft", "RunIndex", {{"0 ~ 3", "Side", "2"}, {"4 ~ 7", "Side", "2"}, {"8 ~ -1", "Side", "2"}}},
        {"offset sets, job stapled once", {PageStep(1, 4, 1, 0, 1), PageStep(5, -1, 1, 0, 1)}, L"StapleTopLeft",
         "RunIndex", {{"0 ~ 3", "Corner", "1"}, {"4 ~ -1", "Corner", "1"}}},
        {"offset sets, job not stapled", {PageStep(1, 4, 1, 0, 1), PageStep(5, -1, 1, 0, 1)}, L"StapleOff", "RunIndex",
         {{"0 ~ 3", "Side", "0"}, {"4 ~ -1", "Side", "0"}}},
        {"bundles: tags 0 1 0 4", {PageStep(1, 2, 1), PageStep(3, 4, 1, 1), PageStep(4, 4, 5, 3), PageStep(4, 6, 1),
                                   PageStep(7, 8, 1, 4), PageStep(9, -1, 1, 6)},
         L"StapleOff", "BundleItemIndex", {{"0 2", "Side", "0"}, {"1", "Corner", "1"}, {"3", "Side", "2"}}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        ProgrammeKey(*Programme(c.steps));
        Keys({{"Binding", c.jobStaple}});
        std::unique_ptr<TicketDocument> doc = Generate();
        const std::string outer = "//j:ResourcePool/j:StitchingParams";
        EXPECT_EQ(doc->Value(outer + "/@PartIDKeys"), c.partIdKeys);
        // The count is asserted because the loop below addresses the partitions by position. It
        // also catches surplus partitions, which the loop would never look at.
        ASSERT_EQ(doc->Count(outer + "/j:StitchingParams"), static_cast<int>(c.partitions.size()));
        for (std::size_t k = 0; k < c.partitions.size(); ++k)
        {
            // XPath positions start at one and the table at zero, hence k + 1.
            const std::string part = outer + "/j:StitchingParams[" + std::to_string(k + 1) + "]";
            EXPECT_EQ(doc->Value(part + "/@" + c.partIdKeys), c.partitions[k].key);
            EXPECT_EQ(doc->Value(part + "/@StitchType"), c.partitions[k].type);
            EXPECT_EQ(doc->Value(part + "/@NumberOfStitches"), c.partitions[k].count);
        }
        // A partitioned stitching is linked by its parameters alone.
        if (!c.partitions.empty())
        {
            // Index 6 is stitching, the process after vek:Mailbox. The offset rows matter most
            // here: StapleDualLeft on an unpartitioned job does get component links, as
            // FinishingLinksTurnTheSheet shows.
            EXPECT_EQ(doc->Count("//j:ComponentLink[@CombinedProcessIndex='6']"), 0);
        }
    }
}

// ---- link-pool orientations of the finishing processes ----------------------------------------

TEST_P(TicketProcessTest, FinishingLinksTurnTheSheet)
{
    using Sheet = TLQ550_CDataTypeProxyPrintSheetOrientation;
    // A finishing process that needs the sheet turned gets a component link before its parameters
    // for the way in and one after them for the way out. A process that takes the sheet as it lies
    // gets its parameter link alone, and then orientations is empty.
    struct Case
    {
        const char* what;
        const wchar_t* orientation;  // of the document, 1-up
        const wchar_t* punch;
        const wchar_t* fold;
        const wchar_t* staple;
        Names links;  // the finishing links after the mailbox link
        Names orientations;
    };
    const Names kPunchLinks = {"ComponentLink", "HoleMakingParamsLink", "ComponentLink", "StitchingParamsLink"};
    const Names kFoldLinks = {"ComponentLink", "FoldingParamsLink", "ComponentLink", "StitchingParamsLink"};
    // Nothing follows the outgoing component here, since stitching is itself the last finishing
    // process. In the punch and fold lists the stitching link still comes after it.
    const Names kStapleLinks = {"ComponentLink", "StitchingParamsLink", "ComponentLink"};
    const wchar_t* const kPortrait = L"Portrait";
    const wchar_t* const kLandscape = L"Landscape";
    // This keyword and the next leave their process out of the ticket altogether. The keyword None
    // is different: it keeps the process and its link and marks the parameters NoOp.
    const wchar_t* const kNoPunch = L"As in document";
    const wchar_t* const kNoFold = L"as in document";
    // Punching needs no turn for the left edge on portrait or the top edge on landscape. Going
    // from portrait to landscape takes a quarter turn off: punch top goes from 90 to none, punch
    // left from none to 270, and StapleTopLeft from Flip90 to Flip0. The second orientation undoes
    // the first: Rotate90 is paired with Rotate270, Rotate180 with itself, and a flip with the
    // same flip, since flipping twice restores the sheet.
    const Case kCases[] = {
        // clang-format off
        {"punch left on portrait", kPortrait, L"2 left", kNoFold, L"StapleOff", {"HoleMakingParamsLink", "StitchingParamsLink"},
         {}},
        {"punch right on portrait", kPortrait, L"2 right", kNoFold, L"StapleOff", kPunchLinks, {"Rotate180", "Rotate180"}},
        {"punch top on portrait", kPortrait, L"2 top", kNoFold, L"StapleOff", kPunchLinks, {"Rotate90", "Rotate270"}},
        {"punch bottom on portrait", kPortrait, L"2 bottom", kNoFold, L"StapleOff", kPunchLinks, {"Rotate270", "Rotate90"}},
        {"punch left on landscape", kLandscape, L"2 left", kNoFold, L"StapleOff", kPunchLinks, {"Rotate270", "Rotate90"}},
        {"punch right on landscape", kLandscape, L"3 right", kNoFold, L"StapleOff", kPunchLinks, {"Rotate90", "Rotate270"}},
        {"punch top on landscape", kLandscape, L"4 top", kNoFold, L"StapleOff", {"HoleMakingParamsLink", "StitchingParamsLink"},
         {}},
        {"punch bottom on landscape", kLandscape, L"2 bottom", kNoFold, L"StapleOff", kPunchLinks, {"Rotate180", "Rotate180"}},
        {"half-fold on portrait", kPortrait, kNoPunch, L"Half-fold", L"StapleOff", kFoldLinks, {"Rotate90", "Rotate270"}},
        {"half-fold on landscape", kLandscape, kNoPunch, L"Half-fold", L"StapleOff", {"FoldingParamsLink", "StitchingParamsLink"},
         {}},
        {"z-fold", kPortrait, kNoPunch, L"Z-fold", L"StapleOff", kFoldLinks, {"Flip180", "Flip180"}},
        {"z-fold on landscape", kLandscape, kNoPunch, L"Z-fold large sheets only", L"StapleOff", kFoldLinks,
         {"Flip180", "Flip180"}},
        {"no fold keeps its link", kPortrait, kNoPunch, L"None", L"StapleOff", {"FoldingParamsLink", "StitchingParamsLink"}, {}},
        {"two staples left", kPortrait, kNoPunch, kNoFold, L"StapleDualLeft", kStapleLinks, {"Flip0", "Flip0"}},
        {"staple top left", kPortrait, kNoPunch, kNoFold, L"StapleTopLeft", kStapleLinks, {"Flip90", "Flip90"}},
        {"staple bottom right", kPortrait, kNoPunch, kNoFold, L"StapleBottomRight", kStapleLinks, {"Flip270", "Flip270"}},
        {"two staples right", kPortrait, kNoPunch, kNoFold, L"StapleDualRight", kStapleLinks, {"Flip180", "Flip180"}},
        {"two staples left on landscape", kLandscape, kNoPunch, kNoFold, L"StapleDualLeft", kStapleLinks,
         {"Flip270", "Flip270"}},
        {"staple top left on landscape", kLandscape, kNoPunch, kNoFold, L"StapleTopLeft", kStapleLinks, {"Flip0", "Flip0"}},
        {"staple bottom right on landscape", kLandscape, kNoPunch, kNoFold, L"StapleBottomRight", kStapleLinks,
         {"Flip180", "Flip180"}},
        {"two staples right on landscape", kLandscape, kNoPunch, kNoFold, L"StapleDualRight", kStapleLinks,
         {"Flip90", "Flip90"}},
        {"saddle on landscape", kLandscape, kNoPunch, kNoFold, L"StapleSaddle", kStapleLinks, {"Flip0", "Flip0"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // Each row writes all four keys, so a punch or fold from an earlier row cannot add links
        // to a later one.
        Keys({{"Document orientation", c.orientation},
              {"Punchhole", c.punch},
              {"Folding", c.fold},
              {"Binding", c.staple}});
        Sheet::EPrintSheetInfoOrientation sheet{};
        Sheet().GetCurrentValue(sheet, std::string(), DataTypeBase::VALUETYPE_EFFECTIVE);
        // The expected turns hold only if the document orientation has reached the effective sheet
        // orientation, so this is settled before the ticket is looked at. The comparison with
        // kLandscape is between pointers, not texts: a new row has to use the named constants, not
        // a literal of its own.
        ASSERT_EQ(sheet, c.orientation == kLandscape ? Sheet::PRINTSHEET_LANDSCAPE : Sheet::PRINTSHEET_PORTRAIT);
        std::unique_ptr<TicketDocument> doc = Generate();
        const Names all = doc->ChildNames("/j:JDF/j:ResourceLinkPool");
        Names finishing;
        bool after = false;
        for (const std::string& name : all)
        {
            // Once the expected number of links is collected, the next component link belongs to
            // the final product and ends the search. For punch right on portrait, four links are
            // taken and the fifth, a ComponentLink, stops the loop. A surplus link of another kind
            // is still collected and fails the comparison.
            if (name == "ComponentLink" && finishing.size() == c.links.size())
                break;
            if (after)
                finishing.push_back(name);
            // The flag is set after the push, so the mailbox link itself is not counted among the
            // finishing links.
            if (name == "vek:MailboxDetailsLink")
                after = true;
        }
        EXPECT_EQ(finishing, c.links);
        EXPECT_EQ(doc->Values("//j:ComponentLink[@CombinedProcessIndex]/@Orientation"), c.orientations);
        if (c.orientations.size() == 2)
        {
            const Names refs = doc->Values("//j:ComponentLink[@CombinedProcessIndex]/@rRef");
            const Names index = doc->Values("//j:ComponentLink[@CombinedProcessIndex]/@CombinedProcessIndex");
            ASSERT_EQ(refs.size(), 2u);
            // The incoming component is the product of the process before, the outgoing one the
            // product of this process. With the process at index 6 the links refer to Product_5
            // and Product_6.
            EXPECT_EQ(refs[0], "Product_" + std::to_string(std::stoi(index[0]) - 1));
            EXPECT_EQ(refs[1], "Product_" + index[1]);
            EXPECT_EQ(doc->Values("//j:ComponentLink[@CombinedProcessIndex]/@Usage"), (Names{"Input", "Output"}));
        }
    }
}

// ---- folding and hole making ---------------------------------------------------------------

TEST_P(TicketProcessTest, FoldingPerKeyword)
{
    struct Case
    {
        const wchar_t* keyword;
        const char* catalog;
        const char* noOp;
        int largeSheets;
    };
    // The catalogue number does not identify the keyword: Half-fold and Multi half-fold share
    // F4-1, and Tri-fold and Multi tri-fold share F6-4. Both Z-folds are F6-7, and only the
    // general ID for large sheets tells them apart. None has no catalogue entry but NoOp set to
    // true.
    const Case kCases[] = {
        {L"None", "<none>", "true", 0},
        {L"Multi half-fold", "F4-1", "<none>", 0},
        {L"Multi tri-fold", "F6-4", "<none>", 0},
        {L"Gate fold", "F8-4", "<none>", 0},
        {L"Parallel fold", "F8-2", "<none>", 0},
        {L"Tri-fold out", "F6-1", "<none>", 0},
        {L"Tri-fold", "F6-4", "<none>", 0},
        {L"Half-fold", "F4-1", "<none>", 0},
        {L"Z-fold", "F6-7", "<none>", 0},
        {L"Z-fold large sheets only", "F6-7", "<none>", 1},
        {L"Simple Gate Fold", "F6-3", "<none>", 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.keyword));
        Keys({{"Folding", c.keyword}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:FoldingParams/@FoldCatalog"), c.catalog);
        EXPECT_EQ(doc->Value("//j:FoldingParams/@NoOp"), c.noOp);
        EXPECT_EQ(doc->Count("//j:FoldingParams/j:GeneralID[@IDUsage='vek:ZFoldLargeSheetsOnly' and @IDValue='true']"),
                  c.largeSheets);
        // Folding must be in the process list for every keyword of the table, None included,
        // because a NoOp process is still listed.
        EXPECT_NE(doc->Value("/j:JDF/@Types").find("Folding"), std::string::npos);
    }
    // The last row has left a real fold set, so this also shows that the keyword takes the process
    // and its parameters away again.
    Keys({{"Folding", L"as in document"}});
    std::unique_ptr<TicketDocument> doc = Generate();
    EXPECT_EQ(doc->Count("//j:FoldingParams"), 0);
    EXPECT_EQ(doc->Value("/j:JDF/@Types").find("Folding"), std::string::npos);
}

TEST_P(TicketProcessTest, HoleMakingPerKeyword)
{
    struct Case
    {
        const wchar_t* keyword;
        const char* holeType;
        const char* noOp;
    };
    // The hole type depends on the number of holes alone, and n gives S-generic. The edge leaves
    // no trace in these attributes; it shows in the orientations of the component links, which
    // FinishingLinksTurnTheSheet covers.
    const Case kCases[] = {
        {L"None", "<none>", "true"},           {L"n left", "S-generic", "<none>"},
        {L"n right", "S-generic", "<none>"},   {L"n top", "S-generic", "<none>"},
        {L"n bottom", "S-generic", "<none>"},  {L"2 left", "R2-generic", "<none>"},
        {L"2 right", "R2-generic", "<none>"},  {L"2 top", "R2-generic", "<none>"},
        {L"2 bottom", "R2-generic", "<none>"}, {L"3 left", "R3-generic", "<none>"},
        {L"3 right", "R3-generic", "<none>"},  {L"3 top", "R3-generic", "<none>"},
        {L"3 bottom", "R3-generic", "<none>"}, {L"4 left", "R4-generic", "<none>"},
        {L"4 right", "R4-generic", "<none>"},  {L"4 top", "R4-generic", "<none>"},
        {L"4 bottom", "R4-generic", "<none>"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.keyword));
        Keys({{"Punchhole", c.keyword}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:HoleMakingParams/@HoleType"), c.holeType);
        EXPECT_EQ(doc->Value("//j:HoleMakingParams/@NoOp"), c.noOp);
        // The whole list is compared, which fixes hole making between the mailbox and stitching,
        // and keeps it there for None as well.
        EXPECT_EQ(doc->Value("/j:JDF/@Types"),
                  "LayoutPreparation Imposition Interpreting Rendering DigitalPrinting "
                  "vek:Mailbox HoleMaking Stitching");
    }
    // As in the document: no hole-making process at all.
    Keys({{"Punchhole", L"As in document"}});
    std::unique_ptr<TicketDocument> doc = Generate();
    EXPECT_EQ(doc->Count("//j:HoleMakingParams"), 0);
    EXPECT_EQ(doc->Value("/j:JDF/@Types"), kPlainTypes);
}

// ---- trimming ---------------------------------------------------------------------------------

TEST_P(TicketProcessTest, TrimmingSingleAndDoubleCuts)
{
    struct Case
    {
        const wchar_t* method;
        const wchar_t* longEdge;
        const wchar_t* shortEdge;
        const char* width;
        const char* height;
        Names cuts;
    };
    // The keys are in millimetres and the ticket in points with one decimal: 210 * 72 / 25.4 =
    // 595.28, written as 595.3, and 5 mm gives 14.2. FinishedSize writes width and height and no
    // cuts, TrimSize the reverse. A short edge of 0 drops the second cut, but a long edge of 0 is
    // kept as "0.0", so that the short edge's 8.5 remains the second value.
    const Case kCases[] = {
        {L"FinishedSize", L"210", L"297", "595.3", "841.9", {}},
        {L"TrimSize", L"5", L"0", "<none>", "<none>", {"14.2"}},
        {L"TrimSize", L"5", L"2.5", "<none>", "<none>", {"14.2", "7.1"}},
        {L"TrimSize", L"0", L"3", "<none>", "<none>", {"0.0", "8.5"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.method) + " " + stringFromWString(c.longEdge));
        Keys({{"TrimmingMethod", c.method}, {"TrimSizeLongEdge", c.longEdge}, {"TrimSizeShortEdge", c.shortEdge}});
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:TrimmingParams/@Width"), c.width);
        EXPECT_EQ(doc->Value("//j:TrimmingParams/@Height"), c.height);
        EXPECT_EQ(doc->Values("//j:TrimmingParams/j:GeneralID/@IDValue"), c.cuts);
        // Trimming comes directly after stitching, which is process 6 in a plain job.
        EXPECT_EQ(doc->Value("//j:TrimmingParams/@ID"), "ProcessID_7");
        EXPECT_EQ(doc->Value("/j:JDF/@Types"), std::string(kPlainTypes) + " Trimming");
        // The final product stands between gathering and trimming.
        const Names links = doc->ChildNames("/j:JDF/j:ResourceLinkPool");
        // Stepping back two from the end is only valid with at least two links, so a shorter list
        // must stop the test here.
        ASSERT_GE(links.size(), 2u);
        EXPECT_EQ(Names(links.end() - 2, links.end()), (Names{"ComponentLink", "TrimmingParamsLink"}));
    }
}

// The filter sets a job's options as one change set: the ticket is the one
// that the same keys give when a pane sets them one by one.
TEST_P(TicketProcessTest, OneChangeSetGivesTheTicketOfSingleKeys)
{
    // All rows write the same ten keys, so moving from one row to another leaves none of them at
    // its former value by omission. A key added to one row belongs in the others too.
    const Writes kRows[] = {
        // clang-format off
        {{"Binding", L"StapleDualLeft"}, {"Document orientation", L"Landscape"}, {"Folding", L"Z-fold"},
         {"Punchhole", L"2 right"}, {"Plexity", L"duplex"}, {"Layout", L"Same Up"}, {"Pages per sheet", L"6-up"},
         {"TrimmingMethod", L"TrimSize"}, {"TrimSizeLongEdge", L"5"}, {"NumberOfCopies", L"3"}},
        {{"Binding", L"PerfectBindLocationTop"}, {"Document orientation", L"Portrait"}, {"Folding", L"Half-fold"},
         {"Punchhole", L"4 top"}, {"Plexity", L"simplex"}, {"Layout", L"Multiple up"}, {"Pages per sheet", L"4-up"},
         {"TrimmingMethod", L"FinishedSize"}, {"TrimSizeLongEdge", L"297"}, {"NumberOfCopies", L"1"}},
        {{"Binding", L"StapleSaddlePress"}, {"Document orientation", L"Portrait"}, {"Folding", L"None"},
         {"Punchhole", L"None"}, {"Plexity", L"duplex"}, {"Layout", L"Vek Booklet"},
         {"Pages per sheet", L"Vek Booklet"}, {"TrimmingMethod", L"TrimSize"}, {"TrimSizeLongEdge", L"2.5"},
         {"NumberOfCopies", L"2"}},
        // clang-format on
    };
    const std::size_t count = sizeof kRows / sizeof kRows[0];
    for (std::size_t k = 0; k < count; ++k)
    {
        const Writes& before = kRows[k];
        // The rows are taken in a ring, 0 to 1, 1 to 2 and 2 to 0, so each serves once as the
        // starting state and once as the target.
        const Writes& row = kRows[(k + 1) % count];
        SCOPED_TRACE(k);
        Keys(before);
        DataModelValues batch;
        for (const auto& write : row)
            batch[write.first] = write.second;
        // Both checks are assertions because comparing tickets means nothing if the change set was
        // refused or its transaction is still open.
        ASSERT_TRUE(store->TrySetDataItems(batch));
        ASSERT_TRUE(store->m_transaction.IsCompleted());
        Generate();
        // The text is copied out before the second Generate replaces lastText. The time stamp is
        // removed from both texts, as the two tickets are generated at different moments.
        const std::wstring fromBatch = WithoutTimeStamp(lastText);
        // Going back to the starting row gives both routes the same origin. Without it the single
        // keys would be written over a store that already holds their values, and the comparison
        // would prove little.
        Keys(before);
        Keys(row);
        Generate();
        EXPECT_EQ(stringFromWString(fromBatch), stringFromWString(WithoutTimeStamp(lastText)));
    }
}

// Runs every test above once for each entry of kModelFamilies, with ModelFamilyName supplying the
// suffix of the test name. The expected values therefore have to hold for all families alike.
INSTANTIATE_TEST_SUITE_P(Families, TicketProcessTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
}  // namespace
