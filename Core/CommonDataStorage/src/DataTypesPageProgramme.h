#pragma once

#include "DataTypesColour.h"

// ===========================================================================
// Page programme and tab captions

// One step of the page programme.
class SPageProgramStepDataTag : public ISerializedObject
{
public:
    enum ECoverTag : int32_t
    {
        COVER_BODY = 0,
        COVER_FRONT = 1,
        COVER_BACK = 2
    };
    enum EProcessTag : int32_t
    {
        PROCESS_NO_CHANGE = -1,  // as the pages before
        PROCESS_ONE_SIDED = 0,
        PROCESS_TWO_SIDED = 1,
        PROCESS_TWO_SIDED_FROM_FRONT = 2,  // the first page forced to a front side
        PROCESS_TWO_SIDED_FROM_BACK = 3,   // the first page forced to a back side
        PROCESS_SHEET_BEFORE = 4,          // an added sheet before the range
        PROCESS_SHEET_AFTER = 5,           // an added sheet after the range
        PROCESS_BACK_SIDE_ONLY = 6         // one-sided on the back side (the ticket's covers and tabs)
    };
    // Where the step stands in a stapled subset.
    enum ESubsetStapleTag : int32_t
    {
        SUBSETSTAPLE_NONE = 0,
        SUBSETSTAPLE_SINGLE_START = 1,
        SUBSETSTAPLE_SINGLE_MIDDLE = 2,
        SUBSETSTAPLE_SINGLE_END = 3,
        SUBSETSTAPLE_DOUBLE_START = 4,
        SUBSETSTAPLE_DOUBLE_MIDDLE = 5,
        SUBSETSTAPLE_DOUBLE_END = 6
    };
    // Where the step stands in an offset-stacked set.
    enum EOffsetStackedTag : int32_t
    {
        OFFSETSTACKED_NONE = 0,
        OFFSETSTACKED_START = 1,
        OFFSETSTACKED_MIDDLE = 2,
        OFFSETSTACKED_END = 3
    };

    ECoverTag eCover = COVER_BODY;
    EProcessTag eProcess = PROCESS_ONE_SIDED;
    ESubsetStapleTag eSubsetStaple = SUBSETSTAPLE_NONE;
    EOffsetStackedTag eOffsetStacked = OFFSETSTACKED_NONE;
    int16_t sRangeMin = 0;
    int16_t sRangeMax = 0;  // -1 up to the last page of the document
    int32_t m_iMediaId = -1;
    TLQ550_CMedia mediaId;  // the step's media record
    uint8_t bJobMedia = 0;
    int16_t sRepeatEnabled = 0;
    int16_t sSelected = 0;
    int16_t sVisible = 1;
    int16_t iListViewIndex = 0;

    SPageProgramStepDataTag() = default;
    SPageProgramStepDataTag(const SPageProgramStepDataTag&) = default;
    SPageProgramStepDataTag& operator=(const SPageProgramStepDataTag&) = default;
    virtual ~SPageProgramStepDataTag() = default;

    void Serialize(JsonSerializer& serializer) override;

    DATATYPE_VALUE_FIELDS(eCover, eProcess, eSubsetStaple, eOffsetStacked, sRangeMin, sRangeMax, m_iMediaId, mediaId,
                          bJobMedia, sRepeatEnabled, sSelected, sVisible, iListViewIndex)
};

class SPageProgramTag : public ISerializedObject
{
public:
    static constexpr int kMaxSteps = 250;
    SPageProgramStepDataTag aPageProgramStepDataVector[kMaxSteps];
    uint8_t bDefaultFrontCoverMediaUsed = 1;
    uint8_t bDefaultBackCoverMediaUsed = 1;

    SPageProgramTag() = default;
    SPageProgramTag(const SPageProgramTag&) = default;
    SPageProgramTag& operator=(const SPageProgramTag&) = default;
    virtual ~SPageProgramTag() = default;

    void Serialize(JsonSerializer& serializer) override;

    DATATYPE_VALUE_FIELDS(aPageProgramStepDataVector, bDefaultFrontCoverMediaUsed, bDefaultBackCoverMediaUsed)
};

// Walks the steps of a programme from its first step.
class PageProgramStepDataIter
{
public:
    explicit PageProgramStepDataIter(const SPageProgramStepDataTag* pFirst) : m_pFirst(pFirst) {}
    // True when step index + 1 does not exist or is an end marker (range 0 to 0).
    bool isLastPageProgramStep(int index) const;

private:
    const SPageProgramStepDataTag* m_pFirst;
};

// The page programme: up to 250 steps; the first step after step 0 whose
// range is 0 to 0 ends it. About 140 KB: keep it off the stack.
class CDataTypePageProgrammer : public DataTypeBase, public ISerializedObject
{
public:
    SPageProgramTag m_sPageProgram;

    CDataTypePageProgrammer();
    DATATYPE_RECORD_COPY(CDataTypePageProgrammer)
    virtual ~CDataTypePageProgrammer() = default;
    DATATYPE_VALUE_FIELDS(m_sPageProgram)

    void Serialize(JsonSerializer& serializer) override;
    // Back to one step over the whole document, default cover media.
    virtual void ResetProgram();
    // 1 to 250.
    int getNumberOfSteps() const;
};

class CDataTypeTabCaption : public DataTypeBase, public ISerializedObject
{
public:
    static constexpr int kMaxCaptions = 125;
    static constexpr int kMinSetSize = 1;
    static constexpr int kMaxSetSize = 20;

    // The numbers are the dialog buttons that choose them.
    enum EAlignment : int32_t
    {
        ALIGNMENT_TOP = 3290,
        ALIGNMENT_CENTRE = 3296,
        ALIGNMENT_BOTTOM = 3297
    };
    enum ERotation : int32_t
    {
        ROTATION_VERTICAL = 3295,
        ROTATION_90 = 3292,
        ROTATION_270 = 3294
    };
    enum EYesNo : int32_t
    {
        NO = 0,
        YES = 1
    };

    EAlignment m_eAlignment = ALIGNMENT_CENTRE;
    ERotation m_eRotation = ROTATION_90;
    EYesNo m_eBold = NO;
    EYesNo m_eItalic = NO;
    int32_t m_iSetSize = 5;    // tabs in one tab set
    int32_t m_iTopBottom = 0;  // millimetres
    int32_t m_iFontSize = 12;  // points
    int32_t m_iMargin = 0;     // millimetres
    EYesNo m_eTrueTypeFonts = NO;
    EYesNo m_ePrintTabOnFront = YES;
    EYesNo m_ePrintTabOnBack = NO;
    int32_t m_iCaptions = 0;
    int32_t m_iCharset = 0;
    wchar_t m_strSelectedFont[41] = L"Courier";
    wchar_t m_pstrCaptions[kMaxCaptions][83] = {};

    CDataTypeTabCaption() : DataTypeBase(DT_TAB_CAPTION) {}
    DATATYPE_RECORD_COPY(CDataTypeTabCaption)
    virtual ~CDataTypeTabCaption() = default;
    DATATYPE_VALUE_FIELDS(m_eAlignment, m_eRotation, m_eBold, m_eItalic, m_iSetSize, m_iTopBottom, m_iFontSize,
                          m_iMargin, m_eTrueTypeFonts, m_ePrintTabOnFront, m_ePrintTabOnBack, m_iCaptions, m_iCharset,
                          m_strSelectedFont, m_pstrCaptions)

    void Serialize(JsonSerializer& serializer) override;
    std::wstring getFont() const { return GetFixedText(m_strSelectedFont); }
    // The captions from the first up to, not including, the first empty one.
    std::vector<std::wstring> getCaptions() const;
    // All 125 captions, empty ones included.
    std::vector<std::wstring> getCaptionsForSerialization() const;
    // Caption i becomes element i cut to 82 characters, or empty; elements
    // from 125 on are ignored.
    void setCaptionsFormSerialization(const std::vector<std::wstring>& captions);
    // The used captions: all fields emptied, the texts copied in order (82
    // characters each at most), "m_iCaptions" set to their number. Texts
    // beyond 125 are ignored.
    void setCaptions(const std::vector<std::wstring>& captions);
};
