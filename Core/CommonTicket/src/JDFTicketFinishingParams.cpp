// Stitching, folding, hole making, cover application, gathering and trimming.
#include "JDFTicket.h"

#include "StringServices.h"

bool CJDFTicket::isCompatibleRunStep(const SPageProgramStepDataTag& first, const SPageProgramStepDataTag& next)
{
    const int s = first.eSubsetStaple;
    const int t = next.eSubsetStaple;
    const bool staples = (s == 0 && t == 0) || ((s == 1 || s == 2) && (t == 2 || t == 3)) ||
                         ((s == 4 || s == 5) && (t == 5 || t == 6));
    const int o = first.eOffsetStacked;
    const int p = next.eOffsetStacked;
    const bool offsets = (o == 0 && p == 0) || (o == 1 && (p == 0 || p == 2 || p == 3)) ||
                         (o == 2 && (p == 2 || p == 3));
    return staples && offsets;
}

namespace
{
struct Stitches
{
    const wchar_t* type;
    const wchar_t* count;
};

// What the whole-job staple setting makes of the stitching.
Stitches JobStitches(int eStaple)
{
    switch (eStaple)
    {
    case 1: case 5: case 6: case 7: case 8:
        return {L"Corner", L"1"};
    case 2: case 9: case 10: case 11: case 12:
        return {L"Side", L"2"};
    case 3: case 13: case 14: case 15:
        return {L"Saddle", L"2"};
    default:
        return {L"Side", L"0"};
    }
}

Stitches SubsetStitches(int eSubsetStaple)
{
    if (eSubsetStaple >= 4 && eSubsetStaple <= 6)
        return {L"Side", L"2"};
    if (eSubsetStaple >= 1 && eSubsetStaple <= 3)
        return {L"Corner", L"1"};
    return {L"Side", L"0"};
}

void OpenPartitioned(XMLMarkup* pMarkup, const wchar_t* element, const std::wstring& id, const wchar_t* keys)
{
    pMarkup->AddGroup(element);
    pMarkup->AddAttrib(L"ID", id);
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    pMarkup->AddAttrib(L"PartIDKeys", keys);
}

void Append(std::wstring& list, uint32_t index)
{
    if (!list.empty())
        list += L' ';
    list += StringOf(static_cast<int>(index));
}
}  // namespace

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
            const int tag = bundle.m_eSubsetStaple;
            if (tag == 0)
                Append(unstapled, bundle.m_uIndex);
            else if (tag == 1 || tag == 3)
                Append(single, bundle.m_uIndex);
            else if (tag == 4 || tag == 6)
                Append(dual, bundle.m_uIndex);
        }
        if (!single.empty() || !dual.empty())
        {
            result = true;
            if (pMarkup != nullptr)
            {
                OpenPartitioned(pMarkup, L"StitchingParams", id, L"BundleItemIndex");
                m_bStitchingPartitioned = true;
                const struct { const std::wstring& list; Stitches stitches; } kParts[] = {
                    {unstapled, {L"Side", L"0"}}, {single, {L"Corner", L"1"}}, {dual, {L"Side", L"2"}}};
                for (const auto& part : kParts)
                {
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
        for (int i = 0; isValidPageProgramStep(m_PageProgram, i); ++i)
            if (Step(m_PageProgram, i).eSubsetStaple != 0)
                anySubsetStaple = true;

        int i = 0;
        while (isValidPageProgramStep(m_PageProgram, i) && !isFullRangeStep(m_PageProgram, i))
        {
            const SPageProgramStepDataTag& first = Step(m_PageProgram, i);
            int start = first.sRangeMin;
            int end = first.sRangeMax;
            int j = i + 1;
            for (; isValidPageProgramStep(m_PageProgram, j) && isCompatibleRunStep(first, Step(m_PageProgram, j)); ++j)
                if (!isInsertedSheet(Step(m_PageProgram, j)))
                    end = Step(m_PageProgram, j).sRangeMax;
            if (isFullRange(static_cast<short>(start), static_cast<short>(end)))
                break;
            const Stitches stitches =
                !anySubsetStaple && first.eSubsetStaple == 0 ? JobStitches(eStaple) : SubsetStitches(first.eSubsetStaple);
            if (pMarkup != nullptr)
            {
                if (!m_bStitchingPartitioned)
                {
                    OpenPartitioned(pMarkup, L"StitchingParams", id, L"RunIndex");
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
            pMarkup->AddGroup(L"StitchingParams");
            pMarkup->AddAttrib(L"ID", id);
            pMarkup->AddAttrib(L"Class", L"Parameter");
            pMarkup->AddAttrib(L"Status", L"Available");
            if (eStaple == 4)
            {
                CDataTypeEnableAsInDocument asInDocument;
                if (ReadItem(DT_ENABLE_AS_IN_DOCUMENT, asInDocument) && asInDocument.m_bEnableAsInDocument == 1)
                    pMarkup->AddAttrib(L"vek:RawMode", L"true");
            }
            pMarkup->AddAttrib(L"StitchType", stitches.type);
            pMarkup->AddAttrib(L"NumberOfStitches", stitches.count);
            if (eStaple == CDataTypeStaple::STAPLE_SADDLE_PRESS)
            {
                pMarkup->AddGroup(L"GeneralID");
                pMarkup->AddAttrib(L"IDUsage", L"vek:SaddlePress");
                pMarkup->AddAttrib(L"IDValue", L"On");
                pMarkup->EndGroup();
                pMarkup->AddGroup(L"GeneralID");
                pMarkup->AddAttrib(L"IDUsage", L"vek:SaddlePressAdjustment");
                pMarkup->AddAttrib(L"IDValue", (staple.m_iSaddlePressStrength > 0 ? L"+" : L"") +
                                                   PrecisionStringOf(staple.m_iSaddlePressStrength, 0));
                pMarkup->EndGroup();
            }
        }
    }

    if (result && pMarkup != nullptr)
    {
        pMarkup->EndGroup();
        insertComponent(pMarkup, ProcessId(PROCESS_STITCHING, L"Product_"), L"PartialProduct");
    }
    return result;
}

bool CJDFTicket::insertFoldingParams(XMLMarkup* pMarkup)
{
    CDataTypeFolding folding;
    ReadItem(DT_FOLDING, folding);
    const int fold = folding.m_eFoldType;
    if (fold == CDataTypeFolding::FOLD_AS_IN_DOCUMENT)
        return false;
    if (pMarkup == nullptr)
        return true;

    static const wchar_t* const kCatalog[] = {nullptr, L"F4-1", L"F6-4", L"F8-4", L"F8-2", L"F6-1",
                                              L"F6-4",  L"F4-1", L"F6-7", L"F6-3"};
    const wchar_t* catalog = fold >= 1 && fold <= 9 ? kCatalog[fold] : nullptr;
    if (fold == CDataTypeFolding::FOLD_Z_FOLD && folding.m_bLargeSheetsOnly != 0 && folding.m_bLargeSheetsOnly != 1)
        catalog = nullptr;
    pMarkup->AddGroup(L"FoldingParams");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_FOLDING));
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    if (catalog != nullptr)
        pMarkup->AddAttrib(L"FoldCatalog", catalog);
    else
        pMarkup->AddAttrib(L"NoOp", L"true");
    if (fold == CDataTypeFolding::FOLD_Z_FOLD && folding.m_bLargeSheetsOnly == 1)
    {
        pMarkup->AddGroup(L"GeneralID");
        pMarkup->AddAttrib(L"IDUsage", L"vek:ZFoldLargeSheetsOnly");
        pMarkup->AddAttrib(L"DataType", L"boolean");
        pMarkup->AddAttrib(L"IDValue", L"true");
        pMarkup->EndGroup();
    }
    pMarkup->EndGroup();
    insertComponent(pMarkup, ProcessId(PROCESS_FOLDING, L"Product_"), L"PartialProduct");
    return true;
}

bool CJDFTicket::insertHoleMakingParams(XMLMarkup* pMarkup)
{
    CDataTypePunchhole punch;
    punch.m_ePunchKind = 0;
    punch.m_ePunchPosition = 2;
    ReadItem(DT_PUNCHHOLE, punch);
    const int kind = punch.m_ePunchKind;
    if (kind == 5)
        return false;
    if (pMarkup == nullptr)
        return true;
    pMarkup->AddGroup(L"HoleMakingParams");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_HOLE_MAKING));
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    if (kind == 0)
        pMarkup->AddAttrib(L"NoOp", L"true");
    else if (kind == 1)
        pMarkup->AddAttrib(L"HoleType", L"S-generic");
    else if (kind >= 2 && kind <= 4)
        pMarkup->AddAttrib(L"HoleType", L"R" + StringOf(kind) + L"-generic");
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

    pMarkup->AddGroup(L"CoverApplicationParams");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_COVER_APPLICATION));
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    pMarkup->EndGroup();

    const bool noPageProgram = hasNoPageProgram(m_PageProgram);
    pMarkup->AddGroup(L"Component");
    pMarkup->AddAttrib(L"ComponentType", L"PartialProduct");
    pMarkup->AddAttrib(L"Class", L"Quantity");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_COVER_APPLICATION, L"Product_"));
    pMarkup->AddAttrib(L"Status", L"Unavailable");
    if (!noPageProgram)
    {
        pMarkup->AddAttrib(L"PartIDKeys", L"RunIndex");
        for (int i = 0; isValidPageProgramStep(m_PageProgram, i); ++i)
        {
            pMarkup->AddGroup(L"Component");
            pMarkup->AddAttrib(L"RunIndex", PageRangeText(Step(m_PageProgram, i).sRangeMin, Step(m_PageProgram, i).sRangeMax));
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
            if (bundle.m_eOffsetStacked == 0)
                Append(plain, bundle.m_uIndex);
            else if (bundle.m_eOffsetStacked == 1 || bundle.m_eOffsetStacked == 3)
                Append(offset, bundle.m_uIndex);
        }
        needed = !offset.empty();
        if (needed && pMarkup != nullptr)
        {
            OpenPartitioned(pMarkup, L"GatheringParams", id, L"BundleItemIndex");
            if (!plain.empty())
                InsertGatheringPartition(pMarkup, L"BundleItemIndex", plain, false);
            InsertGatheringPartition(pMarkup, L"BundleItemIndex", offset, true);
        }
    }
    else if (!hasNoPageProgram(m_PageProgram))
    {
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
            for (int j = i + 1; isValidPageProgramStep(m_PageProgram, j) && isCompatibleRunStep(first, Step(m_PageProgram, j)); ++j)
            {
                last = j;
                if (!isInsertedSheet(Step(m_PageProgram, j)))
                    end = Step(m_PageProgram, j).sRangeMax;
            }
            if (isFullRange(first.sRangeMin, static_cast<short>(end)))
                break;
            if (Step(m_PageProgram, last).bJobMedia == 0 || first.eOffsetStacked == 1)
            {
                if (pMarkup != nullptr)
                {
                    if (!needed)
                        OpenPartitioned(pMarkup, L"GatheringParams", id, L"RunIndex");
                    InsertGatheringPartition(pMarkup, L"RunIndex", PageRangeText(first.sRangeMin, end),
                                             first.eOffsetStacked == 1 || lastInsertOffset == 1);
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
    pMarkup->AddGroup(L"TrimmingParams");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_TRIMMING));
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    const bool both = trimming.m_eCutStyle != CDataTypeTrimming::CUTSTYLE_ONE;
    if (trimming.m_bTrimAmounts == 1)
    {
        pMarkup->AddGroup(L"GeneralID");
        pMarkup->AddAttrib(L"IDUsage", L"vek:CutWidth");
        pMarkup->AddAttrib(L"IDValue", MillimetresToPoints(trimming.m_dTrimLongEdge));
        pMarkup->EndGroup();
        if (both)
        {
            pMarkup->AddGroup(L"GeneralID");
            pMarkup->AddAttrib(L"IDUsage", L"vek:CutHeight");
            pMarkup->AddAttrib(L"IDValue", MillimetresToPoints(trimming.m_dTrimShortEdge));
            pMarkup->EndGroup();
        }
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
