// Stitching, folding, hole making, cover application, gathering and trimming.
#include "JDFTicket.h"

#include <initializer_list>

#include "StringServices.h"

namespace
{
using StepTag = SPageProgramStepDataTag;

bool IsOneOf(int value, std::initializer_list<int> codes)
{
    for (int code : codes)
        if (value == code)
            return true;
    return false;
}
}  // namespace

// Tells whether next still belongs to the run that first opened. The stitching and gathering loops
// pass the run's first step each time, not the step just before next, so the rules are applied
// against the opening tags. The staple and the offset rule must both hold; failing one ends the
// run.
bool CJDFTicket::isCompatibleRunStep(const SPageProgramStepDataTag& first, const SPageProgramStepDataTag& next)
{
    const int s = first.eSubsetStaple;
    const int t = next.eSubsetStaple;
    // Steps join when neither is stapled, or when a start or middle is followed by a middle or end
    // of the same kind. Single start, middle and end form one run; a following single start is not
    // in the second set and opens a new one. An end as the first tag joins nothing.
    const bool staples = (s == StepTag::SUBSETSTAPLE_NONE && t == StepTag::SUBSETSTAPLE_NONE) ||
                         (IsOneOf(s, {StepTag::SUBSETSTAPLE_SINGLE_START, StepTag::SUBSETSTAPLE_SINGLE_MIDDLE}) &&
                          IsOneOf(t, {StepTag::SUBSETSTAPLE_SINGLE_MIDDLE, StepTag::SUBSETSTAPLE_SINGLE_END})) ||
                         (IsOneOf(s, {StepTag::SUBSETSTAPLE_DOUBLE_START, StepTag::SUBSETSTAPLE_DOUBLE_MIDDLE}) &&
                          IsOneOf(t, {StepTag::SUBSETSTAPLE_DOUBLE_MIDDLE, StepTag::SUBSETSTAPLE_DOUBLE_END}));
    const int o = first.eOffsetStacked;
    const int p = next.eOffsetStacked;
    // A start may be followed by steps without an offset tag, but a middle may not. An end as the
    // first tag again stands alone.
    const bool offsets =
        (o == StepTag::OFFSETSTACKED_NONE && p == StepTag::OFFSETSTACKED_NONE) ||
        (o == StepTag::OFFSETSTACKED_START &&
         IsOneOf(p, {StepTag::OFFSETSTACKED_NONE, StepTag::OFFSETSTACKED_MIDDLE, StepTag::OFFSETSTACKED_END})) ||
        (o == StepTag::OFFSETSTACKED_MIDDLE && IsOneOf(p, {StepTag::OFFSETSTACKED_MIDDLE, StepTag::OFFSETSTACKED_END}));
    return staples && offsets;
}

namespace
{
// Values for StitchType and NumberOfStitches, held as text because they go into the attributes
// unchanged.
struct Stitches
{
    const wchar_t* type;
    const wchar_t* count;
};

// No stitching is spelled out as a side stitch with a count of 0, so partitions without staples
// are written like the others.
const Stitches kNoStitches = {L"Side", L"0"};
const Stitches kCornerStitch = {L"Corner", L"1"};
const Stitches kTwoSideStitches = {L"Side", L"2"};
const Stitches kSaddleStitches = {L"Saddle", L"2"};

// What the whole-job staple setting makes of the stitching.
Stitches JobStitches(CDataTypeStaple::EStaple eStaple)
{
    using Staple = CDataTypeStaple;
    switch (eStaple)
    {
        case Staple::STAPLE_ONE:
        case Staple::STAPLE_TOP_LEFT:
        case Staple::STAPLE_TOP_RIGHT:
        case Staple::STAPLE_BOTTOM_LEFT:
        case Staple::STAPLE_BOTTOM_RIGHT: return kCornerStitch;
        case Staple::STAPLE_TWO:
        case Staple::STAPLE_DUAL_TOP:
        case Staple::STAPLE_DUAL_BOTTOM:
        case Staple::STAPLE_DUAL_LEFT:
        case Staple::STAPLE_DUAL_RIGHT: return kTwoSideStitches;
        case Staple::STAPLE_BOOKLET:
        case Staple::STAPLE_SADDLE:
        case Staple::STAPLE_SADDLE_TRIM:
        case Staple::STAPLE_SADDLE_PRESS: return kSaddleStitches;
        case Staple::STAPLE_OFF:
        case Staple::STAPLE_AS_IN_DOCUMENT:
        default: return kNoStitches;
    }
}

Stitches SubsetStitches(SPageProgramStepDataTag::ESubsetStapleTag eSubsetStaple)
{
    // Start, middle and end give the same stitches, so a run can be judged by its first step
    // alone.
    switch (eSubsetStaple)
    {
        case StepTag::SUBSETSTAPLE_SINGLE_START:
        case StepTag::SUBSETSTAPLE_SINGLE_MIDDLE:
        case StepTag::SUBSETSTAPLE_SINGLE_END: return kCornerStitch;
        case StepTag::SUBSETSTAPLE_DOUBLE_START:
        case StepTag::SUBSETSTAPLE_DOUBLE_MIDDLE:
        case StepTag::SUBSETSTAPLE_DOUBLE_END: return kTwoSideStitches;
        default: return kNoStitches;
    }
}

// Builds the blank-separated index lists for BundleItemIndex: 0 and then 2 give "0 2".
void Append(std::wstring& list, uint32_t index)
{
    if (!list.empty())
        list += L' ';
    list += StringOf(static_cast<int>(index));
}
}  // namespace

// Describes stitching by bundle, or by run when no bundles are needed, and falls back to one
// setting for the whole job. m_bStitchingPartitioned records that a partitioned group was opened;
// it must be false on entry, because nothing here resets it and a leftover true would keep the
// fallback from opening its group. A null pMarkup never sets it, so the fallback then makes the
// answer true.
bool CJDFTicket::insertStitchingParams(XMLMarkup* pMarkup)
{
    const std::wstring id = ProcessId(PROCESS_STITCHING);
    bool result = false;
    CDataTypeStaple staple;
    ReadItem(DT_STAPLE, staple);
    CDataTypeStaple::EStaple eStaple = CDataTypeStaple::STAPLE_OFF;
    staple.GetCurrentValue(eStaple);

    if (m_bBundlesNeeded)
    {
        std::wstring unstapled;
        std::wstring single;
        std::wstring dual;
        for (const Bundle& bundle : m_Bundles)
        {
            // Bundles with any other tag are in no list.
            switch (bundle.m_eSubsetStaple)
            {
                case StepTag::SUBSETSTAPLE_NONE: Append(unstapled, bundle.m_uIndex); break;
                case StepTag::SUBSETSTAPLE_SINGLE_START:
                case StepTag::SUBSETSTAPLE_SINGLE_END: Append(single, bundle.m_uIndex); break;
                case StepTag::SUBSETSTAPLE_DOUBLE_START:
                case StepTag::SUBSETSTAPLE_DOUBLE_END: Append(dual, bundle.m_uIndex); break;
                default: break;
            }
        }
        // Unstapled bundles alone are no reason to partition; the whole-job block at the end then
        // takes over. Once one bundle is stapled, the unstapled ones are listed as well, with a
        // count of 0.
        if (!single.empty() || !dual.empty())
        {
            result = true;
            if (pMarkup != nullptr)
            {
                OpenParameters(pMarkup, L"StitchingParams", id, L"BundleItemIndex");
                m_bStitchingPartitioned = true;
                const struct
                {
                    const std::wstring& list;
                    Stitches stitches;
                } kParts[] = {{unstapled, kNoStitches}, {single, kCornerStitch}, {dual, kTwoSideStitches}};
                for (const auto& part : kParts)
                {
                    // Bundle 0 with a single staple and bundle 1 without give "1" with count 0,
                    // then "0" with count 1; the empty dual list writes nothing.
                    if (part.list.empty())
                        continue;
                    pMarkup->AddGroup(L"StitchingParams");
                    pMarkup->AddAttrib(L"BundleItemIndex", part.list);
                    pMarkup->AddAttrib(L"StitchType", part.stitches.type);
                    pMarkup->AddAttrib(L"NumberOfStitches", part.stitches.count);
                    pMarkup->EndGroup();
                }
            }
        }
    }
    else
    {
        // Runs that exist only because of offset stacking carry the job's
        // own stapling where their first step has no subset staple.
        bool anySubsetStaple = false;
        // One subset staple anywhere switches the job setting off for all runs, so untagged runs
        // are then written with 0 stitches.
        for (int i = 0; isValidPageProgramStep(m_PageProgram, i); ++i)
            if (Step(m_PageProgram, i).eSubsetStaple != StepTag::SUBSETSTAPLE_NONE)
                anySubsetStaple = true;

        int i = 0;
        // A step over the full range ends the loop, as does a run that grows to the full range
        // below. If no partition was written before that, the whole-job block describes the
        // stitching.
        while (isValidPageProgramStep(m_PageProgram, i) && !isFullRangeStep(m_PageProgram, i))
        {
            const SPageProgramStepDataTag& first = Step(m_PageProgram, i);
            int start = first.sRangeMin;
            int end = first.sRangeMax;
            int j = i + 1;
            // Inserted sheets stay inside the run but do not move its end, which follows the last
            // ordinary step: 1-4, a sheet and 5-8 give 1-8.
            for (; isValidPageProgramStep(m_PageProgram, j) && isCompatibleRunStep(first, Step(m_PageProgram, j)); ++j)
                if (!isInsertedSheet(Step(m_PageProgram, j)))
                    end = Step(m_PageProgram, j).sRangeMax;
            if (isFullRange(static_cast<short>(start), static_cast<short>(end)))
                break;
            const Stitches stitches = !anySubsetStaple && first.eSubsetStaple == StepTag::SUBSETSTAPLE_NONE
                                          ? JobStitches(eStaple)
                                          : SubsetStitches(first.eSubsetStaple);
            if (pMarkup != nullptr)
            {
                // Opened only with the first partition, so that a job without partial runs has no
                // group open when the whole-job block opens its own.
                if (!m_bStitchingPartitioned)
                {
                    OpenParameters(pMarkup, L"StitchingParams", id, L"RunIndex");
                    m_bStitchingPartitioned = true;
                }
                pMarkup->AddGroup(L"StitchingParams");
                pMarkup->AddAttrib(L"RunIndex", PageRangeText(start, end));
                pMarkup->AddAttrib(L"StitchType", stitches.type);
                pMarkup->AddAttrib(L"NumberOfStitches", stitches.count);
                pMarkup->EndGroup();
            }
            result = true;
            i = j;
        }
    }

    if (!m_bStitchingPartitioned)
    {
        result = true;
        if (pMarkup != nullptr)
        {
            const Stitches stitches = JobStitches(eStaple);
            OpenParameters(pMarkup, L"StitchingParams", id);
            // The raw mode attribute needs both a successful read and a flag of exactly 1. The
            // stitches are Side and 0 either way, as JobStitches maps this setting to none.
            if (eStaple == CDataTypeStaple::STAPLE_AS_IN_DOCUMENT)
            {
                CDataTypeEnableAsInDocument asInDocument;
                if (ReadItem(DT_ENABLE_AS_IN_DOCUMENT, asInDocument) && asInDocument.m_bEnableAsInDocument == 1)
                    pMarkup->AddAttrib(L"vek:RawMode", L"true");
            }
            pMarkup->AddAttrib(L"StitchType", stitches.type);
            pMarkup->AddAttrib(L"NumberOfStitches", stitches.count);
            if (eStaple == CDataTypeStaple::STAPLE_SADDLE_PRESS)
            {
                insertGeneralID(pMarkup, L"vek:SaddlePress", L"On");
                // A positive strength gets an explicit plus sign; zero and negative ones get no
                // prefix.
                insertGeneralID(pMarkup, L"vek:SaddlePressAdjustment",
                                (staple.m_iSaddlePressStrength > 0 ? L"+" : L"") +
                                    PrecisionStringOf(staple.m_iSaddlePressStrength, 0));
            }
        }
    }

    // When writing, a true result means that one StitchingParams is still open, whichever branch
    // opened it, so a single EndGroup closes it before the component follows.
    if (result && pMarkup != nullptr)
    {
        pMarkup->EndGroup();
        insertComponent(pMarkup, ProcessId(PROCESS_STITCHING, L"Product_"), L"PartialProduct");
    }
    return result;
}

namespace
{
using Fold = CDataTypeFolding;

const CJDFTicket::Turn kParamsOnly = {nullptr, nullptr};
const CJDFTicket::Turn kFoldAcross = {L"Rotate90", L"Rotate270"};
const CJDFTicket::Turn kZFoldTurn = {L"Flip180", L"Flip180"};
}  // namespace

const CJDFTicket::FoldRow* CJDFTicket::FoldRowOf(const CDataTypeFolding& folding)
{
    // The table is static, so the returned pointer stays valid after the call and the caller must
    // not free it. Each fold type has a single row, which makes the row order irrelevant.
    static const FoldRow kFolds[] = {
        {Fold::FOLD_NONE, nullptr, kParamsOnly, kParamsOnly},
        {Fold::FOLD_MULTI_HALF_FOLD, L"F4-1", kFoldAcross, kParamsOnly},
        {Fold::FOLD_MULTI_TRI_FOLD, L"F6-4", kFoldAcross, kParamsOnly},
        {Fold::FOLD_GATE_FOLD, L"F8-4", kFoldAcross, kParamsOnly},
        {Fold::FOLD_PARALLEL_FOLD, L"F8-2", kFoldAcross, kParamsOnly},
        {Fold::FOLD_TRI_FOLD_OUT, L"F6-1", kFoldAcross, kParamsOnly},
        {Fold::FOLD_TRI_FOLD, L"F6-4", kFoldAcross, kParamsOnly},
        {Fold::FOLD_HALF_FOLD, L"F4-1", kFoldAcross, kParamsOnly},
        {Fold::FOLD_Z_FOLD, L"F6-7", kZFoldTurn, kZFoldTurn},
        {Fold::FOLD_SIMPLE_GATE_FOLD, L"F6-3", kFoldAcross, kParamsOnly},
        // Not written as a process: the document folds.
        {Fold::FOLD_AS_IN_DOCUMENT, nullptr, kFoldAcross, kParamsOnly},
    };
    // A Z fold is accepted only with the large sheets flag at 0 or 1; any other value is treated
    // like an unlisted fold type.
    if (folding.m_eFoldType == Fold::FOLD_Z_FOLD && folding.m_bLargeSheetsOnly != 0 && folding.m_bLargeSheetsOnly != 1)
        return nullptr;
    for (const FoldRow& row : kFolds)
        if (row.eFoldType == folding.m_eFoldType)
            return &row;
    return nullptr;
}

bool CJDFTicket::insertFoldingParams(XMLMarkup* pMarkup)
{
    CDataTypeFolding folding;
    ReadItem(DT_FOLDING, folding);
    // Folding left to the document gets no process, while FOLD_NONE does get one, marked NoOp
    // below.
    if (folding.m_eFoldType == Fold::FOLD_AS_IN_DOCUMENT)
        return false;
    if (pMarkup == nullptr)
        return true;

    const FoldRow* row = FoldRowOf(folding);
    OpenParameters(pMarkup, L"FoldingParams", ProcessId(PROCESS_FOLDING));
    // A missing row and a row without a catalogue name, such as FOLD_NONE, both become NoOp.
    if (row != nullptr && row->catalog != nullptr)
        pMarkup->AddAttrib(L"FoldCatalog", row->catalog);
    else
        pMarkup->AddAttrib(L"NoOp", L"true");
    if (folding.m_eFoldType == Fold::FOLD_Z_FOLD && folding.m_bLargeSheetsOnly == 1)
        insertGeneralID(pMarkup, L"vek:ZFoldLargeSheetsOnly", L"true", L"boolean");
    pMarkup->EndGroup();
    insertComponent(pMarkup, ProcessId(PROCESS_FOLDING, L"Product_"), L"PartialProduct");
    return true;
}

bool CJDFTicket::insertHoleMakingParams(XMLMarkup* pMarkup)
{
    using Punch = CDataTypePunchhole;
    CDataTypePunchhole punch;
    punch.m_ePunchKind = Punch::PUNCHKIND_NONE;
    punch.m_ePunchPosition = Punch::PUNCHPOSITION_LEFT;
    ReadItem(DT_PUNCHHOLE, punch);
    const int kind = punch.m_ePunchKind;
    // As with folding, only the as-in-document kind drops the process; no holes at all is still
    // written, as NoOp.
    if (kind == Punch::PUNCHKIND_AS_IN_DOCUMENT)
        return false;
    if (pMarkup == nullptr)
        return true;
    OpenParameters(pMarkup, L"HoleMakingParams", ProcessId(PROCESS_HOLE_MAKING));
    // Three holes give "R3-generic". A kind not listed writes neither HoleType nor NoOp.
    switch (kind)
    {
        case Punch::PUNCHKIND_NONE: pMarkup->AddAttrib(L"NoOp", L"true"); break;
        case Punch::PUNCHKIND_STANDARD: pMarkup->AddAttrib(L"HoleType", L"S-generic"); break;
        case Punch::PUNCHKIND_2_HOLES:
        case Punch::PUNCHKIND_3_HOLES:
        case Punch::PUNCHKIND_4_HOLES:
            // The kind is the number of holes.
            pMarkup->AddAttrib(L"HoleType", L"R" + StringOf(kind) + L"-generic");
            break;
        default: break;
    }
    pMarkup->EndGroup();
    insertComponent(pMarkup, ProcessId(PROCESS_HOLE_MAKING, L"Product_"), L"PartialProduct");
    return true;
}

bool CJDFTicket::insertCoverApplicationParams(XMLMarkup* pMarkup)
{
    auto binding = std::make_unique<CDataTypePerfectBinding>();
    ReadItem(DT_PERFECT_BINDING, *binding);
    if (binding->m_ePerfectBind != CDataTypePerfectBinding::PERFECTBIND_ON)
        return false;
    if (pMarkup == nullptr)
        return true;

    OpenParameters(pMarkup, L"CoverApplicationParams", ProcessId(PROCESS_COVER_APPLICATION));
    pMarkup->EndGroup();

    const bool noPageProgram = hasNoPageProgram(m_PageProgram);
    // Written out here rather than through insertComponent, so that the partitions can be nested
    // before EndGroup.
    pMarkup->AddGroup(L"Component");
    pMarkup->AddAttrib(L"ComponentType", L"PartialProduct");
    pMarkup->AddAttrib(L"Class", L"Quantity");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_COVER_APPLICATION, L"Product_"));
    pMarkup->AddAttrib(L"Status", L"Unavailable");
    if (!noPageProgram)
    {
        pMarkup->AddAttrib(L"PartIDKeys", L"RunIndex");
        // Every valid step gets a partition with its own range, inserted sheets included; steps
        // are not joined into runs as they are for stitching.
        for (int i = 0; isValidPageProgramStep(m_PageProgram, i); ++i)
        {
            pMarkup->AddGroup(L"Component");
            pMarkup->AddAttrib(L"RunIndex",
                               PageRangeText(Step(m_PageProgram, i).sRangeMin, Step(m_PageProgram, i).sRangeMax));
            pMarkup->EndGroup();
        }
    }
    pMarkup->EndGroup();
    return true;
}

namespace
{
void InsertGatheringPartition(XMLMarkup* pMarkup, const wchar_t* key, const std::wstring& value, bool alternate)
{
    pMarkup->AddGroup(L"GatheringParams");
    pMarkup->AddAttrib(key, value);
    pMarkup->AddGroup(L"Disjointing");
    pMarkup->AddAttrib(L"OffsetDirection", alternate ? L"Alternate" : L"None");
    pMarkup->EndGroup();
    pMarkup->EndGroup();
}
}  // namespace

// Separates the bundles or runs that are offset from those that are not. A null pMarkup walks the
// same path, so the answer matches what a writing call would return.
bool CJDFTicket::insertGatheringParams(XMLMarkup* pMarkup)
{
    const std::wstring id = ProcessId(PROCESS_GATHERING);
    bool needed = false;
    if (m_bBundlesNeeded)
    {
        std::wstring plain;
        std::wstring offset;
        for (const Bundle& bundle : m_Bundles)
        {
            switch (bundle.m_eOffsetStacked)
            {
                case StepTag::OFFSETSTACKED_NONE: Append(plain, bundle.m_uIndex); break;
                case StepTag::OFFSETSTACKED_START:
                case StepTag::OFFSETSTACKED_END: Append(offset, bundle.m_uIndex); break;
                default: break;
            }
        }
        // Only an offset bundle makes gathering necessary. The plain ones are then listed first
        // with direction None, so that both kinds are described.
        needed = !offset.empty();
        if (needed && pMarkup != nullptr)
        {
            OpenParameters(pMarkup, L"GatheringParams", id, L"BundleItemIndex");
            if (!plain.empty())
                InsertGatheringPartition(pMarkup, L"BundleItemIndex", plain, false);
            InsertGatheringPartition(pMarkup, L"BundleItemIndex", offset, true);
        }
    }
    else if (!hasNoPageProgram(m_PageProgram))
    {
        // Holds the offset tag of the latest inserted sheet met outside a run, with -1 before the
        // first. Sheets absorbed into a run do not change it, and it stays in force for later runs
        // until another sheet replaces it.
        int lastInsertOffset = -1;
        int i = 0;
        while (isValidPageProgramStep(m_PageProgram, i))
        {
            const SPageProgramStepDataTag& first = Step(m_PageProgram, i);
            if (isInsertedSheet(first))
            {
                lastInsertOffset = first.eOffsetStacked;
                ++i;
                continue;
            }
            int end = first.sRangeMax;
            int last = i;
            // end follows the last ordinary step, while last follows steps of any kind. The first
            // gives the page range, the second the media test and the place to go on from.
            for (int j = i + 1;
                 isValidPageProgramStep(m_PageProgram, j) && isCompatibleRunStep(first, Step(m_PageProgram, j)); ++j)
            {
                last = j;
                if (!isInsertedSheet(Step(m_PageProgram, j)))
                    end = Step(m_PageProgram, j).sRangeMax;
            }
            if (isFullRange(first.sRangeMin, static_cast<short>(end)))
                break;
            const bool startsSet = first.eOffsetStacked == StepTag::OFFSETSTACKED_START;
            // A run is written if its last step has bJobMedia at 0 or if it starts a set. It
            // alternates when it starts a set itself or when the remembered inserted sheet did;
            // otherwise its direction is None.
            if (Step(m_PageProgram, last).bJobMedia == 0 || startsSet)
            {
                if (pMarkup != nullptr)
                {
                    // needed doubles as the sign that the group is open, so it may be set only
                    // after this test.
                    if (!needed)
                        OpenParameters(pMarkup, L"GatheringParams", id, L"RunIndex");
                    InsertGatheringPartition(pMarkup, L"RunIndex", PageRangeText(first.sRangeMin, end),
                                             startsSet || lastInsertOffset == StepTag::OFFSETSTACKED_START);
                }
                needed = true;
            }
            i = last + 1;
        }
    }
    if (needed && pMarkup != nullptr)
    {
        pMarkup->EndGroup();
        insertComponent(pMarkup, ProcessId(PROCESS_GATHERING, L"Product_"), L"PartialProduct");
    }
    return needed;
}

namespace
{
std::wstring MillimetresToPoints(double millimetres)
{
    // An inch is 25.4 mm or 72 points: 10 mm gives 28.346, written with one decimal as 28.3.
    return PrecisionStringOf(millimetres / 25.4 * 72.0, 1);
}
}  // namespace

bool CJDFTicket::insertTrimmingParams(XMLMarkup* pMarkup)
{
    CDataTypeTrimming trimming;
    trimming.m_bNoTrimming = 1;
    trimming.m_eCutStyle = CDataTypeTrimming::CUTSTYLE_NONE;
    trimming.m_bTrimAmounts = 1;
    ReadItem(DT_TRIMMING, trimming);
    if (trimming.m_bNoTrimming != 0)
        return false;
    if (pMarkup == nullptr)
        return true;
    OpenParameters(pMarkup, L"TrimmingParams", ProcessId(PROCESS_TRIMMING));
    // With CUTSTYLE_ONE only the long edge is written; any other style writes both.
    const bool both = trimming.m_eCutStyle != CDataTypeTrimming::CUTSTYLE_ONE;
    // At 1 the amounts to cut off are written as general IDs, at 0 the finished size as Width and
    // Height. Any other value writes neither.
    if (trimming.m_bTrimAmounts == 1)
    {
        insertGeneralID(pMarkup, L"vek:CutWidth", MillimetresToPoints(trimming.m_dTrimLongEdge));
        if (both)
            insertGeneralID(pMarkup, L"vek:CutHeight", MillimetresToPoints(trimming.m_dTrimShortEdge));
    }
    else if (trimming.m_bTrimAmounts == 0)
    {
        pMarkup->AddAttrib(L"Width", MillimetresToPoints(trimming.m_dFinishedLongEdge));
        if (both)
            pMarkup->AddAttrib(L"Height", MillimetresToPoints(trimming.m_dFinishedShortEdge));
    }
    pMarkup->EndGroup();
    insertComponent(pMarkup, ProcessId(PROCESS_TRIMMING, L"Product_"), L"PartialProduct");
    return true;
}
