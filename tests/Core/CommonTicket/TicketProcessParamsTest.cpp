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

class TicketProcessTest : public TicketTest
{
protected:
    void SetUp() override
    {
        TicketTest::SetUp();
        PlainSettings();
    }

    // One settings-model key, as the filter sets it from a job option.
    void Key(const std::string& key, const std::wstring& value)
    {
        ASSERT_TRUE(Set(key, value)) << key << " = " << stringFromWString(value);
        ASSERT_EQ(Get(key), value) << key;
    }

    // Every linked resource exists, every parameter resource is linked, and
    // the Types list names one process per parameter resource.
    static void ExpectPoolsAgree(const TicketDocument& doc)
    {
        const Names ids = doc.Values("/j:JDF/j:ResourcePool/*/@ID");
        const std::set<std::string> idSet(ids.begin(), ids.end());
        EXPECT_EQ(idSet.size(), ids.size()) << "duplicate resource ids";
        for (const std::string& rRef : doc.Values("/j:JDF/j:ResourceLinkPool/*/@rRef"))
        {
            if (rRef.rfind("Product_", 0) == 0)
                continue;
            EXPECT_EQ(idSet.count(rRef), 1u) << "link to a missing resource " << rRef;
        }
        const Names links = doc.Values("/j:JDF/j:ResourceLinkPool/*/@rRef");
        const std::set<std::string> linked(links.begin(), links.end());
        std::set<std::string> processIds;
        for (const std::string& id : ids)
        {
            if (id.rfind("ProcessID_", 0) == 0 || id == "CCID" || id.rfind("media_", 0) == 0)
            {
                EXPECT_EQ(linked.count(id), 1u) << "resource not linked " << id;
            }
            if (id.rfind("ProcessID_", 0) == 0)
                processIds.insert(id);
        }
        std::string types = doc.Value("/j:JDF/@Types");
        std::size_t count = 1;
        for (char c : types)
            count += c == ' ' ? 1 : 0;
        // Imposition has no parameters of its own.
        EXPECT_EQ(processIds.size() + 1, count) << types;
        for (std::size_t index = 0; index < count; ++index)
            if (index != 1)
            {
                EXPECT_EQ(processIds.count("ProcessID_" + std::to_string(index)), 1u) << types;
            }
    }
};

// ---- stitching ------------------------------------------------------------------------

TEST_P(TicketProcessTest, StitchingFollowsEveryStapleKeyword)
{
    struct Case { const wchar_t* keyword; const char* type; const char* count; };
    const Case kCases[] = {
        {L"StapleOff", "Side", "0"},          {L"StapleOne", "Corner", "1"},
        {L"StapleTwo", "Side", "2"},          {L"StapleBooklet", "Saddle", "2"},
        {L"StapleAsInDoc", "Side", "0"},      {L"StapleTopLeft", "Corner", "1"},
        {L"StapleTopRight", "Corner", "1"},   {L"StapleBottomLeft", "Corner", "1"},
        {L"StapleBottomRight", "Corner", "1"}, {L"StapleDualTop", "Side", "2"},
        {L"StapleDualBottom", "Side", "2"},   {L"StapleDualLeft", "Side", "2"},
        {L"StapleDualRight", "Side", "2"},    {L"StapleSaddle", "Saddle", "2"},
        {L"StapleSaddleTrim", "Saddle", "2"}, {L"StapleSaddlePress", "Saddle", "2"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.keyword));
        CDataTypeStaple staple;
        staple.SetCurrentValue(static_cast<CDataTypeStaple::EStaple>(&c - kCases));
        Put(DT_STAPLE, staple);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:ResourcePool/j:StitchingParams/@StitchType"), c.type);
        EXPECT_EQ(doc->Value("//j:ResourcePool/j:StitchingParams/@NumberOfStitches"), c.count);
        EXPECT_EQ(doc->Value("//j:ResourcePool/j:StitchingParams/@ID"), "ProcessID_6");
        ExpectPoolsAgree(*doc);
    }
}

TEST_P(TicketProcessTest, StapleAsInDocumentAndSaddlePress)
{
    struct Case
    {
        int eStaple;
        int asInDocument;
        int strength;
        Names attributes;
        Names generalIds;
    };
    const Names kPlain = {"ID", "Class", "Status", "StitchType", "NumberOfStitches"};
    const Case kCases[] = {
        {4, 0, 0, kPlain, {}},
        {4, 1, 0, {"ID", "Class", "Status", "vek:RawMode", "StitchType", "NumberOfStitches"}, {}},
        {15, 0, 3, kPlain, {"On", "+3"}},
        {15, 0, 0, kPlain, {"On", "0"}},
        {15, 0, -2, kPlain, {"On", "-2"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.strength);
        CDataTypeStaple staple;
        staple.SetCurrentValue(static_cast<CDataTypeStaple::EStaple>(c.eStaple));
        staple.m_iSaddlePressStrength = c.strength;
        Put(DT_STAPLE, staple);
        CDataTypeEnableAsInDocument asInDocument;
        asInDocument.m_bEnableAsInDocument = c.asInDocument;
        Put(DT_ENABLE_AS_IN_DOCUMENT, asInDocument);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->AttributeNames("//j:ResourcePool/j:StitchingParams"), c.attributes);
        EXPECT_EQ(doc->Values("//j:StitchingParams/j:GeneralID/@IDValue"), c.generalIds);
        if (!c.generalIds.empty())
        {
            EXPECT_EQ(doc->Values("//j:StitchingParams/j:GeneralID/@IDUsage"),
                      (Names{"vek:SaddlePress", "vek:SaddlePressAdjustment"}));
        }
    }
}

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
        int jobStaple;
        const char* partIdKeys;
        std::vector<RunPartition> partitions;
    };
    const Case kCases[] = {
        {"default programme", {PageStep(1, -1)}, 0, "<none>", {}},
        {"one stapled run", {PageStep(1, 5, 1, 1), PageStep(6, 10, 1, 3)}, 0, "RunIndex", {{"0 ~ 9", "Corner", "1"}}},
        {"stapled run over the whole document", {PageStep(1, 4, 1, 1), PageStep(5, -1, 1, 3)}, 0, "<none>", {}},
        {"mixed subsets", {PageStep(1, 3), PageStep(4, 6, 1, 4), PageStep(7, 9, 1, 6), PageStep(10, -1)}, 0, "RunIndex",
         {{"0 ~ 2", "Side", "0"}, {"3 ~ 8", "Side", "2"}, {"9 ~ -1", "Side", "0"}}},
        {"an end step stands alone", {PageStep(1, 3, 1, 3), PageStep(4, 6, 1, 3)}, 0, "RunIndex",
         {{"0 ~ 2", "Corner", "1"}, {"3 ~ 5", "Corner", "1"}}},
        {"inserted sheet keeps the run's end", {PageStep(1, 4, 1, 1), PageStep(4, 4, 5, 3), PageStep(5, -1)}, 0,
         "RunIndex", {{"0 ~ 3", "Corner", "1"}, {"4 ~ -1", "Side", "0"}}},
        // Runs that break only on offset stacking carry the job's stapling.
        {"offset sets, job stapled twice", {PageStep(1, 4, 1, 0, 1), PageStep(5, 8, 1, 0, 1), PageStep(9, -1, 1, 0, 1)},
         11, "RunIndex", {{"0 ~ 3", "Side", "2"}, {"4 ~ 7", "Side", "2"}, {"8 ~ -1", "Side", "2"}}},
        {"offset sets, job not stapled", {PageStep(1, 4, 1, 0, 1), PageStep(5, -1, 1, 0, 1)}, 0, "RunIndex",
         {{"0 ~ 3", "Side", "0"}, {"4 ~ -1", "Side", "0"}}},
        {"bundles: tags 0 1 0 4", {PageStep(1, 2, 1), PageStep(3, 4, 1, 1), PageStep(4, 4, 5, 3), PageStep(4, 6, 1),
                                   PageStep(7, 8, 1, 4), PageStep(9, -1, 1, 6)},
         0, "BundleItemIndex", {{"0 2", "Side", "0"}, {"1", "Corner", "1"}, {"3", "Side", "2"}}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Put(DT_PAGE_PROGRAMMER, *Programme(c.steps));
        CDataTypeStaple staple;
        staple.SetCurrentValue(static_cast<CDataTypeStaple::EStaple>(c.jobStaple));
        Put(DT_STAPLE, staple);
        std::unique_ptr<TicketDocument> doc = Generate();
        const std::string outer = "//j:ResourcePool/j:StitchingParams";
        EXPECT_EQ(doc->Value(outer + "/@PartIDKeys"), c.partIdKeys);
        ASSERT_EQ(doc->Count(outer + "/j:StitchingParams"), static_cast<int>(c.partitions.size()));
        for (std::size_t k = 0; k < c.partitions.size(); ++k)
        {
            const std::string part = outer + "/j:StitchingParams[" + std::to_string(k + 1) + "]";
            EXPECT_EQ(doc->Value(part + "/@" + c.partIdKeys), c.partitions[k].key);
            EXPECT_EQ(doc->Value(part + "/@StitchType"), c.partitions[k].type);
            EXPECT_EQ(doc->Value(part + "/@NumberOfStitches"), c.partitions[k].count);
        }
        // A partitioned stitching is linked by its parameters alone.
        if (!c.partitions.empty())
        {
            EXPECT_EQ(doc->Count("//j:ComponentLink[@CombinedProcessIndex='6']"), 0);
        }
        ExpectPoolsAgree(*doc);
    }
}

// ---- link-pool orientations of the finishing processes ----------------------------------------

TEST_P(TicketProcessTest, FinishingLinksTurnTheSheet)
{
    TLQ550_CDataTypeProxyPrintSheetOrientation::EPrintSheetInfoOrientation sheet{};
    TLQ550_CDataTypeProxyPrintSheetOrientation().GetCurrentValue(sheet, std::string(), DataTypeBase::VALUETYPE_EFFECTIVE);
    ASSERT_EQ(sheet, TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_PORTRAIT);
    struct Case
    {
        const char* what;
        int punchCode;    // CDataTypePunchhole::EPunch, -1 as in document
        int fold;
        int staple;       // CDataTypeStaple::EStaple
        Names links;      // the finishing links after the mailbox link
        Names orientations;
    };
    const Case kCases[] = {
        {"punch left on portrait", 6, 10, 0, {"HoleMakingParamsLink", "StitchingParamsLink"}, {}},
        {"punch right on portrait", 7, 10, 0,
         {"ComponentLink", "HoleMakingParamsLink", "ComponentLink", "StitchingParamsLink"}, {"Rotate180", "Rotate180"}},
        {"punch top on portrait", 8, 10, 0,
         {"ComponentLink", "HoleMakingParamsLink", "ComponentLink", "StitchingParamsLink"}, {"Rotate90", "Rotate270"}},
        {"half-fold on portrait", 18, 7, 0,
         {"ComponentLink", "FoldingParamsLink", "ComponentLink", "StitchingParamsLink"}, {"Rotate90", "Rotate270"}},
        {"z-fold", 18, 8, 0, {"ComponentLink", "FoldingParamsLink", "ComponentLink", "StitchingParamsLink"},
         {"Flip180", "Flip180"}},
        {"no fold keeps its link", 18, 0, 0, {"FoldingParamsLink", "StitchingParamsLink"}, {}},
        {"two staples left", 18, 10, 11, {"ComponentLink", "StitchingParamsLink", "ComponentLink"}, {"Flip0", "Flip0"}},
        {"staple top left", 18, 10, 5, {"ComponentLink", "StitchingParamsLink", "ComponentLink"}, {"Flip90", "Flip90"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        CDataTypePunchhole punch;
        punch.SetCurrentValue(static_cast<CDataTypePunchhole::EPunch>(c.punchCode));
        Put(DT_PUNCHHOLE, punch);
        CDataTypeFolding folding;
        folding.m_eFoldType = c.fold;
        Put(DT_FOLDING, folding);
        CDataTypeStaple staple;
        staple.SetCurrentValue(static_cast<CDataTypeStaple::EStaple>(c.staple));
        Put(DT_STAPLE, staple);
        std::unique_ptr<TicketDocument> doc = Generate();
        const Names all = doc->ChildNames("/j:JDF/j:ResourceLinkPool");
        Names finishing;
        bool after = false;
        for (const std::string& name : all)
        {
            if (name == "ComponentLink" && finishing.size() == c.links.size())
                break;
            if (after)
                finishing.push_back(name);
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
            EXPECT_EQ(refs[0], "Product_" + std::to_string(std::stoi(index[0]) - 1));
            EXPECT_EQ(refs[1], "Product_" + index[1]);
            EXPECT_EQ(doc->Values("//j:ComponentLink[@CombinedProcessIndex]/@Usage"), (Names{"Input", "Output"}));
        }
        ExpectPoolsAgree(*doc);
    }
}

// ---- folding and hole making ---------------------------------------------------------------

TEST_P(TicketProcessTest, FoldingPerKeyword)
{
    struct Case { const wchar_t* keyword; const char* catalog; const char* noOp; int largeSheets; };
    const Case kCases[] = {
        {L"None", "<none>", "true", 0},          {L"Multi half-fold", "F4-1", "<none>", 0},
        {L"Multi tri-fold", "F6-4", "<none>", 0}, {L"Gate fold", "F8-4", "<none>", 0},
        {L"Parallel fold", "F8-2", "<none>", 0},  {L"Tri-fold out", "F6-1", "<none>", 0},
        {L"Tri-fold", "F6-4", "<none>", 0},       {L"Half-fold", "F4-1", "<none>", 0},
        {L"Z-fold", "F6-7", "<none>", 0},         {L"Z-fold large sheets only", "F6-7", "<none>", 1},
        {L"Simple Gate Fold", "F6-3", "<none>", 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.keyword));
        Key("Folding", c.keyword);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:FoldingParams/@FoldCatalog"), c.catalog);
        EXPECT_EQ(doc->Value("//j:FoldingParams/@NoOp"), c.noOp);
        EXPECT_EQ(doc->Count("//j:FoldingParams/j:GeneralID[@IDUsage='vek:ZFoldLargeSheetsOnly' and @IDValue='true']"),
                  c.largeSheets);
        EXPECT_NE(doc->Value("/j:JDF/@Types").find("Folding"), std::string::npos);
        ExpectPoolsAgree(*doc);
    }
    CDataTypeFolding asInDocument;
    asInDocument.m_eFoldType = CDataTypeFolding::FOLD_AS_IN_DOCUMENT;
    Put(DT_FOLDING, asInDocument);
    std::unique_ptr<TicketDocument> doc = Generate();
    EXPECT_EQ(doc->Count("//j:FoldingParams"), 0);
    EXPECT_EQ(doc->Value("/j:JDF/@Types").find("Folding"), std::string::npos);
}

TEST_P(TicketProcessTest, HoleMakingPerKeyword)
{
    struct Case { int code; const wchar_t* keyword; const char* holeType; const char* noOp; };
    const Case kCases[] = {
        {0, L"None", "<none>", "true"},          {2, L"n left", "S-generic", "<none>"},
        {6, L"2 left", "R2-generic", "<none>"},  {12, L"3 top", "R3-generic", "<none>"},
        {10, L"3 left", "R3-generic", "<none>"}, {17, L"4 bottom", "R4-generic", "<none>"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.keyword));
        CDataTypePunchhole punch;
        punch.SetCurrentValue(static_cast<CDataTypePunchhole::EPunch>(c.code));
        Put(DT_PUNCHHOLE, punch);
        EXPECT_EQ(Get("Punchhole"), c.keyword);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:HoleMakingParams/@HoleType"), c.holeType);
        EXPECT_EQ(doc->Value("//j:HoleMakingParams/@NoOp"), c.noOp);
        ExpectPoolsAgree(*doc);
    }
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
    const Case kCases[] = {
        {L"FinishedSize", L"210", L"297", "595.3", "841.9", {}},
        {L"TrimSize", L"5", L"0", "<none>", "<none>", {"14.2"}},
        {L"TrimSize", L"5", L"2.5", "<none>", "<none>", {"14.2", "7.1"}},
        {L"TrimSize", L"0", L"3", "<none>", "<none>", {"0.0", "8.5"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.method) + " " + stringFromWString(c.longEdge));
        CDataTypeTrimming trimming;
        trimming.m_eMethod = stringFromWString(c.method) == "FinishedSize" ? 1 : 2;
        trimming.m_dLongEdgeInput = std::stod(stringFromWString(c.longEdge));
        trimming.m_dShortEdgeInput = std::stod(stringFromWString(c.shortEdge));
        trimming.calculate();
        Put(DT_TRIMMING, trimming);
        EXPECT_EQ(Get("TrimmingMethod"), c.method);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:TrimmingParams/@Width"), c.width);
        EXPECT_EQ(doc->Value("//j:TrimmingParams/@Height"), c.height);
        EXPECT_EQ(doc->Values("//j:TrimmingParams/j:GeneralID/@IDValue"), c.cuts);
        EXPECT_EQ(doc->Value("//j:TrimmingParams/@ID"), "ProcessID_7");
        EXPECT_EQ(doc->Value("/j:JDF/@Types"), std::string(kPlainTypes) + " Trimming");
        // The final product stands between gathering and trimming.
        const Names links = doc->ChildNames("/j:JDF/j:ResourceLinkPool");
        ASSERT_GE(links.size(), 2u);
        EXPECT_EQ(Names(links.end() - 2, links.end()), (Names{"ComponentLink", "TrimmingParamsLink"}));
        ExpectPoolsAgree(*doc);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, TicketProcessTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
}  // namespace
