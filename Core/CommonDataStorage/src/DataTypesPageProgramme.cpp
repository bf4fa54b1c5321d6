/*
 * Keeps the page programme and the tab captions, and moves both between memory, other records and
 * JSON. Both sit in fixed arrays, so Serialize copies them into vectors for writing and, when the
 * serializer is storing, copies what was read back into the arrays. The programme carries no step
 * count: its length is found by walking to the first end marker. Assignment between programmes
 * replaces out-of-range enum values, while caption assignment copies its enums and numbers as they
 * are and limits just the text lengths.
 */
#include "DataTypesPageProgramme.h"

#include <algorithm>
#include <cstring>

#include "RecordValueRules.h"

using namespace record_value_rules;

// ---------------------------------------------------------------------------
// Page programme and tab captions

void SPageProgramStepDataTag::Serialize(JsonSerializer& serializer)
{
    // The strings are the keys in the JSON, so renaming one breaks reading of data written before.
    // m_iMediaId is not among them: it is copied by assignment but does not travel through JSON.
    serializer.Serialize("eCover", eCover);
    serializer.Serialize("eProcess", eProcess);
    serializer.Serialize("eSubsetStaple", eSubsetStaple);
    serializer.Serialize("eOffsetStacked", eOffsetStacked);
    serializer.Serialize("sRangeMin", sRangeMin);
    serializer.Serialize("sRangeMax", sRangeMax);
    serializer.Serialize("mediaId", mediaId);
    serializer.Serialize("bJobMedia", bJobMedia);
    serializer.Serialize("sRepeatEnabled", sRepeatEnabled);
    serializer.Serialize("sSelected", sSelected);
    serializer.Serialize("sVisible", sVisible);
    serializer.Serialize("iListViewIndex", iListViewIndex);
}

void SPageProgramTag::Serialize(JsonSerializer& serializer)
{
    if (serializer.IsWriting())
    {
        // The whole array goes out, steps behind the end marker included, so the written list has
        // 250 elements whatever getNumberOfSteps returns.
        std::vector<SPageProgramStepDataTag> steps(std::begin(aPageProgramStepDataVector),
                                                   std::end(aPageProgramStepDataVector));
        serializer.Serialize("aPageProgramStepDataVector", steps);
    }
    else
    {
        std::vector<SPageProgramStepDataTag> steps;
        // A programme holds 250 steps; further elements are dropped.
        serializer.SerializeAtMost("aPageProgramStepDataVector", steps, kMaxSteps);
        // The array is touched only when the serializer stores; otherwise the steps read are
        // discarded with the local vector. The loop has no bound of its own and relies on the
        // kMaxSteps limit given to SerializeAtMost.
        if (serializer.IsStoring())
            for (std::size_t i = 0; i < steps.size(); ++i)
                aPageProgramStepDataVector[i] = steps[i];
    }
    serializer.Serialize("bDefaultFrontCoverMediaUsed", bDefaultFrontCoverMediaUsed);
    serializer.Serialize("bDefaultBackCoverMediaUsed", bDefaultBackCoverMediaUsed);
}

bool PageProgramStepDataIter::isLastPageProgramStep(int index) const
{
    // With ranges 1 to 4, 5 to -1 and 0 to 0, index 0 looks at step 1 and gives false, while index
    // 1 looks at step 2 and gives true. Index 249 has no following step, so the bounds test must
    // come before the array is read.
    const int next = index + 1;
    if (next < 0 || next > SPageProgramTag::kMaxSteps - 1)
        return true;
    // Both ends must be 0. A range such as 5 to -1 is a real step that runs to the last page.
    return m_pFirst[next].sRangeMin == 0 && m_pFirst[next].sRangeMax == 0;
}

CDataTypePageProgrammer::CDataTypePageProgrammer() : DataTypeBase(DT_PAGE_PROGRAMMER)
{
    // The steps are fresh already; only the first one differs from a fresh
    // step (what ResetProgram sets, without assigning all 250 again).
    m_sPageProgram.aPageProgramStepDataVector[0].sRangeMin = 1;
    // Step 0 now covers 1 to the last page, and step 1 still has its fresh range 0 to 0, which is
    // the end marker. A new record therefore counts as one step.
    m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax = -1;
}

void CDataTypePageProgrammer::ResetProgram()
{
    // Going step by step needs a temporary of just one step; assigning a fresh SPageProgramTag
    // would put a temporary of the whole array on the stack.
    for (SPageProgramStepDataTag& step : m_sPageProgram.aPageProgramStepDataVector)
        step = SPageProgramStepDataTag();
    m_sPageProgram.aPageProgramStepDataVector[0].sRangeMin = 1;
    m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax = -1;
    // A fresh SPageProgramTag has the same two flags set, so a reset record matches a newly
    // constructed one.
    m_sPageProgram.bDefaultFrontCoverMediaUsed = 1;
    m_sPageProgram.bDefaultBackCoverMediaUsed = 1;
}

int CDataTypePageProgrammer::getNumberOfSteps() const
{
    // Step 0 itself is never tested, so the result is 1 even if its range is 0 to 0. The walk ends
    // at index 249 at the latest, because the iterator reports the last array element as the last
    // step; that gives the upper limit of 250.
    PageProgramStepDataIter iter(m_sPageProgram.aPageProgramStepDataVector);
    int index = 0;
    while (!iter.isLastPageProgramStep(index))
        ++index;
    return index + 1;
}

CDataTypePageProgrammer& CDataTypePageProgrammer::operator=(const CDataTypePageProgrammer& other)
{
    if (this == &other)
        return *this;
    // The steps are copied field by field because the defaulted assignment of SPageProgramTag
    // would skip the enum checks. A field added to the step has to be added here too, or it is
    // lost on assignment. All 250 steps are copied, not just those before the end marker.
    for (int i = 0; i < SPageProgramTag::kMaxSteps; ++i)
    {
        SPageProgramStepDataTag& step = m_sPageProgram.aPageProgramStepDataVector[i];
        const SPageProgramStepDataTag& source = other.m_sPageProgram.aPageProgramStepDataVector[i];
        // The limit 3 lies one past COVER_BACK, and the fallback 0 is COVER_BODY.
        step.eCover = KeepEnumBelow(source.eCover, 3, 0);
        // The bounds are PROCESS_NO_CHANGE (-1) and PROCESS_BACK_SIDE_ONLY (6), and the fallback 0
        // is PROCESS_ONE_SIDED. A new process value needs a higher upper bound here.
        step.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(KeepBetween(source.eProcess, -1, 6, 0));
        step.eSubsetStaple =
            static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(KeepBetween(source.eSubsetStaple, -1, 6, 0));
        // The upper bound 3 is OFFSETSTACKED_END, and the fallback 0 means the step is in no
        // offset-stacked set.
        step.eOffsetStacked =
            static_cast<SPageProgramStepDataTag::EOffsetStackedTag>(KeepBetween(source.eOffsetStacked, -1, 3, 0));
        step.m_iMediaId = source.m_iMediaId;
        step.mediaId = source.mediaId;
        step.bJobMedia = source.bJobMedia;
        // The range is copied without a check, since -1 and the pair 0 to 0 carry meaning.
        step.sRangeMin = source.sRangeMin;
        step.sRangeMax = source.sRangeMax;
        step.sRepeatEnabled = source.sRepeatEnabled;
        step.sSelected = source.sSelected;
        step.sVisible = source.sVisible;
        step.iListViewIndex = source.iListViewIndex;
    }
    m_sPageProgram.bDefaultFrontCoverMediaUsed = other.m_sPageProgram.bDefaultFrontCoverMediaUsed;
    m_sPageProgram.bDefaultBackCoverMediaUsed = other.m_sPageProgram.bDefaultBackCoverMediaUsed;
    return *this;
}

void CDataTypePageProgrammer::Serialize(JsonSerializer& serializer)
{
    serializer.Serialize("m_sPageProgram", m_sPageProgram);
}

CDataTypeTabCaption& CDataTypeTabCaption::operator=(const CDataTypeTabCaption& other)
{
    if (this == &other)
        return *this;
    m_eAlignment = other.m_eAlignment;
    m_eRotation = other.m_eRotation;
    m_eBold = other.m_eBold;
    m_eItalic = other.m_eItalic;
    m_iSetSize = other.m_iSetSize;
    m_iTopBottom = other.m_iTopBottom;
    m_iFontSize = other.m_iFontSize;
    m_iMargin = other.m_iMargin;
    m_eTrueTypeFonts = other.m_eTrueTypeFonts;
    m_ePrintTabOnFront = other.m_ePrintTabOnFront;
    m_ePrintTabOnBack = other.m_ePrintTabOnBack;
    m_iCaptions = other.m_iCaptions;
    m_iCharset = other.m_iCharset;
    // The limit is one less than the array length of 41, which leaves room for the terminator. The
    // same holds for the captions, with 82 characters in 83.
    SetFixedText(m_strSelectedFont, other.m_strSelectedFont, 40);
    for (int i = 0; i < kMaxCaptions; ++i)
        SetFixedText(m_pstrCaptions[i], other.m_pstrCaptions[i], 82);
    return *this;
}

std::vector<std::wstring> CDataTypeTabCaption::getCaptions() const
{
    std::vector<std::wstring> captions;
    // The index is checked first so that a full set of 125 captions does not read past the array.
    // m_iCaptions plays no part: texts "A", "", "B" give just "A", even if the count is 3.
    for (int i = 0; i < kMaxCaptions && m_pstrCaptions[i][0] != L'\0'; ++i)
        captions.push_back(GetFixedText(m_pstrCaptions[i]));
    return captions;
}

std::vector<std::wstring> CDataTypeTabCaption::getCaptionsForSerialization() const
{
    std::vector<std::wstring> captions;
    captions.reserve(kMaxCaptions);
    // Empty captions keep their place, so "A", "", "B" comes back from JSON with "B" still third.
    for (int i = 0; i < kMaxCaptions; ++i)
        captions.push_back(GetFixedText(m_pstrCaptions[i]));
    return captions;
}

void CDataTypeTabCaption::setCaptionsFormSerialization(const std::vector<std::wstring>& captions)
{
    for (int i = 0; i < kMaxCaptions; ++i)
    {
        if (static_cast<std::size_t>(i) < captions.size())
            SetFixedText(m_pstrCaptions[i], captions[i], 82);
        else
            SetFixedText(m_pstrCaptions[i], static_cast<const wchar_t*>(nullptr));
    }
}

void CDataTypeTabCaption::setCaptions(const std::vector<std::wstring>& captions)
{
    setCaptionsFormSerialization(captions);
    // The count covers empty elements as well: "A", "", "B" sets 3, and 130 elements set 125.
    // setCaptionsFormSerialization leaves the count alone, because Serialize reads it as a value
    // of its own.
    m_iCaptions = static_cast<int32_t>(std::min<std::size_t>(captions.size(), kMaxCaptions));
}

void CDataTypeTabCaption::Serialize(JsonSerializer& serializer)
{
    std::vector<std::wstring> captions;
    std::wstring font;
    // The texts pass through local strings because the members are fixed arrays. They must be
    // filled before the calls below when writing, and are copied back at the end when storing.
    if (serializer.IsWriting())
    {
        captions = getCaptionsForSerialization();
        font = getFont();
    }
    // Captions past the 125th are ignored.
    serializer.SerializeAtMost("m_pstrCaptions", captions, kMaxCaptions);
    serializer.Serialize("m_strSelectedFont", font);
    serializer.Serialize("m_eAlignment", m_eAlignment);
    serializer.Serialize("m_eRotation", m_eRotation);
    serializer.Serialize("m_eBold", m_eBold);
    serializer.Serialize("m_eItalic", m_eItalic);
    serializer.Serialize("m_iSetSize", m_iSetSize);
    serializer.Serialize("m_iTopBottom", m_iTopBottom);
    serializer.Serialize("m_iFontSize", m_iFontSize);
    serializer.Serialize("m_iMargin", m_iMargin);
    serializer.Serialize("m_eTrueTypeFonts", m_eTrueTypeFonts);
    serializer.Serialize("m_ePrintTabOnFront", m_ePrintTabOnFront);
    serializer.Serialize("m_ePrintTabOnBack", m_ePrintTabOnBack);
    serializer.Serialize("m_iCaptions", m_iCaptions);
    serializer.Serialize("m_iCharset", m_iCharset);
    if (serializer.IsStoring())
    {
        setCaptionsFormSerialization(captions);
        SetFixedText(m_strSelectedFont, font, 40);
        // Both index and divide when the captions are laid out.
        m_iCaptions = Clamp(m_iCaptions, 0, kMaxCaptions);
        // The lower bound is 1, so a set size of 0 read from JSON cannot become a divisor; 30
        // would become 20.
        m_iSetSize = Clamp(m_iSetSize, kMinSetSize, kMaxSetSize);
    }
}
