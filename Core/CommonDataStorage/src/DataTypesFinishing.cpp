/*
 * Copies finishing records field by field, converts punch and staple settings between one combined
 * value and the stored kind and position, derives trimming sizes, and turns a tray identifier into
 * a resource key. Some copy operators adjust fields on the way, so a copy can differ from its
 * source; others take the fields as they stand. The operators assign the record's own fields and
 * leave its DataTypeBase part alone. SetCurrentValue and GetCurrentValue work as pairs, so a code
 * written by one must be recognised by the other. Copying a trimming record does not run
 * calculate(); a caller that changes its method or inputs must do so.
 */
#include "DataTypesFinishing.h"

#include <cstring>

#include "RecordValueRules.h"

using namespace record_value_rules;

// ---------------------------------------------------------------------------
// Finishing records

CDataTypePunchhole& CDataTypePunchhole::operator=(const CDataTypePunchhole& other)
{
    // The kind has to be stored first, because the position below is chosen from the kind now held
    // here and not from the one in other.
    m_ePunchKind = KeepBelow(other.m_ePunchKind, 6, 0);
    // The unsigned cast catches negative positions with the same comparison: -1 becomes
    // 4294967295, which is above 6, and gives position 2. This test comes before the kind test, so
    // kind 0 with position 9 ends up with position 2, while kind 0 with any position from 0 to 6
    // ends up with position 1.
    if (static_cast<uint32_t>(other.m_ePunchPosition) > 6)
        m_ePunchPosition = 2;
    else if (m_ePunchKind == 0)
        m_ePunchPosition = 1;
    else
        m_ePunchPosition = other.m_ePunchPosition;
    return *this;
}

// Splits the combined value into kind and position. The values 0, 1 and 18 have fixed pairs of
// their own; the 16 values between are computed. Both fields are written together or not at all,
// so a rejected value leaves the record as it was.
void CDataTypePunchhole::SetCurrentValue(EPunch value, const std::string&)
{
    const int32_t punch = value;
    // Negative values are turned away as well; the arithmetic below relies on a range of 2 to 17
    // once the special values are handled.
    if (punch < 0 || punch > 18)
        return;
    if (punch == 0)
    {
        // No punching still gets position 1, the same pair that the copy operator makes for kind
        // 0.
        m_ePunchKind = 0;
        m_ePunchPosition = 1;
    }
    else if (punch == 1)
    {
        // Kind 1 is used twice: with position 0 here, and with positions 2 to 5 for the values 2
        // to 5 below. Only the position tells them apart.
        m_ePunchKind = 1;
        m_ePunchPosition = 0;
    }
    else if (punch == 18)
    {
        m_ePunchKind = 5;
        m_ePunchPosition = 6;
    }
    else
    {
        // The values 2 to 17 form four blocks of four, one block for each kind from 1 to 4, with
        // positions 2 to 5 inside a block. For example 11 gives kind 9 / 4 + 1 = 3 and position 9
        // % 4 + 2 = 3.
        m_ePunchKind = (punch - 2) / 4 + 1;
        m_ePunchPosition = (punch - 2) % 4 + 2;
    }
}

// Rebuilds the combined value from the two fields. A pair that SetCurrentValue never writes, such
// as kind 2 with position 0 or kind 5 with position 2, is reported as 0, the same as no punching,
// so callers cannot tell the two cases apart.
void CDataTypePunchhole::GetCurrentValue(EPunch& value) const
{
    int32_t punch = 0;
    // This reverses the block arithmetic of SetCurrentValue: kind 3 with position 3 gives 4 * 2 +
    // 3 = 11. The bounds on both fields are needed, since position 6 with kind 1 would otherwise
    // give 6, which belongs to kind 2 with position 2.
    if (m_ePunchKind >= 1 && m_ePunchKind <= 4 && m_ePunchPosition >= 2 && m_ePunchPosition <= 5)
        punch = 4 * (m_ePunchKind - 1) + m_ePunchPosition;
    else if (m_ePunchKind == 1 && m_ePunchPosition == 0)
        punch = 1;
    else if (m_ePunchKind == 5 && m_ePunchPosition == 6)
        punch = 18;
    value = static_cast<EPunch>(punch);
}

// Takes the five fields unchecked, so a kind or position out of range is carried over;
// GetCurrentValue then reports 0 for a pair it does not know, unless the press rule for position 5
// applies.
CDataTypeStaple& CDataTypeStaple::operator=(const CDataTypeStaple& other)
{
    m_eStapleKind = other.m_eStapleKind;
    m_eStaplePosition = other.m_eStaplePosition;
    m_bSaddleTrim = other.m_bSaddleTrim;
    m_bSaddlePress = other.m_bSaddlePress;
    m_iSaddlePressStrength = other.m_iSaddlePressStrength;
    return *this;
}

// Looks the value up in a table in place of computing it, because the kinds and positions follow
// no single formula. Both saddle flags are written on each accepted value, so a flag left from an
// earlier saddle setting is cleared by a change to, say, a corner staple.
void CDataTypeStaple::SetCurrentValue(EStaple value, const std::string&)
{
    struct Fields
    {
        int32_t kind, position, trim, press;
    };
    // The row number is the EStaple value, so rows must keep the order of that enum, and a new
    // value needs a new row, a larger array and a higher limit in the range check. Row 7, for
    // example, gives kind 2 with position 8. GetCurrentValue has to be extended in step.
    static const Fields kTable[16] = {{0, 0, 0, 0},  {2, 14, 0, 0}, {3, 14, 0, 0}, {1, 5, 0, 0},
                                      {4, 15, 0, 0}, {2, 6, 0, 0},  {2, 7, 0, 0},  {2, 8, 0, 0},
                                      {2, 9, 0, 0},  {3, 1, 0, 0},  {3, 2, 0, 0},  {3, 3, 0, 0},
                                      {3, 4, 0, 0},  {3, 5, 0, 0},  {3, 5, 1, 0},  {3, 5, 0, 1}};
    const int32_t staple = value;
    // This check also keeps the index inside the 16 rows.
    if (staple < 0 || staple > 15)
        return;
    m_eStapleKind = kTable[staple].kind;
    m_eStaplePosition = kTable[staple].position;
    m_bSaddleTrim = kTable[staple].trim;
    m_bSaddlePress = kTable[staple].press;
}

// Works back from the position first and then from the kind, since one position can belong to
// several kinds. For each row of the table in SetCurrentValue it gives back that row's number. A
// pair that matches no branch leaves 0, which reads as no stapling.
void CDataTypeStaple::GetCurrentValue(EStaple& value) const
{
    int32_t staple = 0;
    const int32_t position = m_eStaplePosition;
    if (position >= 1 && position <= 4)
    {
        // Positions 1 to 4 map to 9 to 12; position 3 with kind 3 gives 11.
        if (m_eStapleKind == 3)
            staple = 8 + position;
    }
    else if (position == 5)
    {
        // The saddle values 13 and 14 have the same kind and position and differ only in the trim
        // flag, where anything but 0 counts as set.
        if (m_eStapleKind == 3)
            staple = m_bSaddleTrim ? 14 : 13;
        else if (m_eStapleKind == 1)
            staple = 3;
        // This runs after the kind tests and overrides them, so with both flags set to 1 the
        // result is 15, not 14. Unlike the trim flag, the press flag counts only when it is
        // exactly 1.
        if (m_bSaddlePress == 1)
            staple = 15;
    }
    else if (position >= 6 && position <= 9)
    {
        // Positions 6 to 9 map to 5 to 8; position 8 with kind 2 gives 7, the reverse of row 7.
        if (m_eStapleKind == 2)
            staple = position - 1;
    }
    else if (position == 14)
    {
        if (m_eStapleKind == 1)
            staple = 4;
        else if (m_eStapleKind == 2)
            staple = 1;
        else if (m_eStapleKind == 3)
            staple = 2;
    }
    else if (position == 15)
    {
        if (m_eStapleKind == 4)
            staple = 4;
    }
    value = static_cast<EStaple>(staple);
}

// The text belongs to the Z-fold alone. Copying from a record with another fold type leaves the
// text out even if the source still holds some.
CDataTypeFolding& CDataTypeFolding::operator=(const CDataTypeFolding& other)
{
    // Needed because the text is reset before it is copied; assigning a Z-fold record to itself
    // would otherwise lose its text.
    if (this == &other)
        return *this;
    m_eFoldType = KeepBelow(other.m_eFoldType, 11, 0);
    m_bLargeSheetsOnly = other.m_bLargeSheetsOnly;
    // The cast gives the null pointer a character type, as SetFixedText is used with both wide and
    // narrow buffers.
    SetFixedText(m_strFoldText, static_cast<const wchar_t*>(nullptr));
    if (other.m_eFoldType == FOLD_Z_FOLD)
        SetFixedText(m_strFoldText, other.m_strFoldText, 32);
    return *this;
}

// Copies the cover media and cover settings only while binding is on. With binding off they get
// fixed values, so details left in the source do not travel along. The location is copied in both
// cases.
CDataTypePerfectBinding& CDataTypePerfectBinding::operator=(const CDataTypePerfectBinding& other)
{
    if (this == &other)
        return *this;
    m_ePerfectBind = other.m_ePerfectBind;
    m_eLocation = other.m_eLocation;
    // Tests the field assigned just above, so that assignment must stay ahead of this line.
    if (m_ePerfectBind != PERFECTBIND_OFF)
    {
        m_coverMedia = other.m_coverMedia;
        m_iCoverSetting1 = other.m_iCoverSetting1;
        m_iCoverSetting2 = other.m_iCoverSetting2;
    }
    else
    {
        // These are the values a new record starts with in the header; keep the two places in
        // step.
        m_iCoverSetting1 = 1;
        m_iCoverSetting2 = 0;
        // Only the media id is reset here. The other fields of m_coverMedia keep what this record
        // held before the assignment.
        m_coverMedia.m_iMediaId = -1;
    }
    return *this;
}

// Copies the inputs and the derived sizes alike, without recalculating, so sizes that are out of
// step with the inputs in the source stay out of step in the copy.
CDataTypeTrimming& CDataTypeTrimming::operator=(const CDataTypeTrimming& other)
{
    m_bNoTrimming = other.m_bNoTrimming;
    m_eMethod = other.m_eMethod;
    m_eCutStyle = KeepEnumBelow(other.m_eCutStyle, 3, CUTSTYLE_NONE);
    m_bTrimAmounts = KeepBelow(other.m_bTrimAmounts, 3, 1);
    m_dFinishedLongEdge = other.m_dFinishedLongEdge;
    m_dFinishedShortEdge = other.m_dFinishedShortEdge;
    m_dTrimLongEdge = other.m_dTrimLongEdge;
    m_dTrimShortEdge = other.m_dTrimShortEdge;
    m_dShortEdgeInput = other.m_dShortEdgeInput;
    m_dLongEdgeInput = other.m_dLongEdgeInput;
    return *this;
}

// Derives the finished sizes, trim amounts, flags and cut style from m_eMethod and the two inputs.
// The method and the inputs are only read, so repeated calls give the same result. An unknown
// method changes nothing, which leaves the results of an earlier call in place.
void CDataTypeTrimming::calculate()
{
    switch (m_eMethod)
    {
        // Returns the derived fields to their starting values, except m_bTrimAmounts, which keeps
        // the setting of the last method used.
        case 0:
            m_dTrimLongEdge = 0.0;
            m_dTrimShortEdge = 0.0;
            m_dFinishedLongEdge = 210.0;
            m_dFinishedShortEdge = 297.0;
            m_bNoTrimming = 1;
            m_eCutStyle = CUTSTYLE_NONE;
            break;
        // The inputs are the finished size. Long 200 and short 290 give a finished size of 200 by
        // 290, with both trim amounts at 0.
        case 1:
            m_dTrimLongEdge = 0.0;
            m_dTrimShortEdge = 0.0;
            m_dFinishedLongEdge = m_dLongEdgeInput;
            m_dFinishedShortEdge = m_dShortEdgeInput;
            m_bNoTrimming = 0;
            m_bTrimAmounts = 0;
            m_eCutStyle = CUTSTYLE_TWO;
            break;
        // The inputs are amounts to cut off, so the finished sizes go back to 210 and 297 and are
        // not reduced by the trim.
        case 2:
            m_dTrimLongEdge = m_dLongEdgeInput;
            m_dTrimShortEdge = m_dShortEdgeInput;
            m_dFinishedLongEdge = 210.0;
            m_dFinishedShortEdge = 297.0;
            m_bNoTrimming = 0;
            m_bTrimAmounts = 1;
            // The short edge input alone decides the cut style: long 5 with short 0 gives
            // CUTSTYLE_ONE, long 5 with short 3 gives CUTSTYLE_TWO.
            m_eCutStyle = m_dShortEdgeInput != 0.0 ? CUTSTYLE_TWO : CUTSTYLE_ONE;
            break;
        default: break;
    }
}

CDataTypeOutputDevice& CDataTypeOutputDevice::operator=(const CDataTypeOutputDevice& other)
{
    // Keeps SetFixedText from being given the same buffer as source and target.
    if (this == &other)
        return *this;
    // The limit of 256 is one less than the 257 elements of each buffer, which leaves room for the
    // terminator.
    SetFixedText(m_strOutputDeviceName, other.m_strOutputDeviceName, 256);
    SetFixedText(m_szOutputIdentifier, other.m_szOutputIdentifier, 256);
    SetFixedText(m_strOutputBin, other.m_strOutputBin, 256);
    return *this;
}

// Searches the table from the top and takes the first row whose identifier matches exactly,
// including case, and whose condition fits the number of stackers. resourceKey is overwritten on
// every path, so the caller's old text never survives.
void CDataTypeOutputDevice::OutputIdentifierToResourceString(const std::string& identifier, int numberOfStackers,
                                                             std::wstring& resourceKey)
{
    enum Condition
    {
        ANY,
        ONE,
        TWO_OR_MORE,
        UP_TO_TWO,
        THREE
    };
    struct Row
    {
        const char* identifier;
        Condition condition;
        const wchar_t* key;
    };
    // An identifier may have several rows, told apart by their conditions. These do not overlap
    // today, so row order has no effect; it would if overlapping rows were added. Different
    // identifiers can share a key, as the Z3 trays do with the QZ trays. For HCS2_2_Tray, 2
    // stackers give the right stacker and 3 give the middle one, while 4 match no row.
    static const Row kRows[] = {
        {"BookletFinisherQ7_LowerTray", ANY, L"IDS_OUTPUT_BOOKLETFINISHERQ7_LOWERTRAY"},
        {"BookletFinisherQ7_SaddleTray", ANY, L"IDS_OUTPUT_BOOKLETFINISHERQ7_SADDLETRAY"},
        {"BookletFinisherQ7_SampleTray", ANY, L"IDS_OUTPUT_BOOKLETFINISHERQ7_SAMPLETRAY"},
        {"BookletFinisherQ7_UpperTray", ANY, L"IDS_OUTPUT_BOOKLETFINISHERQ7_UPPERTRAY"},
        {"CopyTray_Tray", ANY, L"IDS_OUTPUT_COPYTRAY_TRAY"},
        {"ExternalFinisher_Tray", ANY, L"IDS_OUTPUT_EXT_FINISHER"},
        {"Finisher_BasicBin", ANY, L"IDS_OUTPUT_FINISHER_CIC"},
        {"Finisher_UpperOutputBin", ANY, L"IDS_OUTPUT_UPPER_BIN"},
        {"FolderW8_Tray", ANY, L"IDS_OUTPUT_FOLDERW8_TRAY"},
        {"FolderY9_Tray", ANY, L"IDS_OUTPUT_FOLDERY9_TRAY"},
        {"HCS2_1_Tray", ONE, L"IDS_OUTPUT_HCS"},
        {"HCS2_1_Tray", TWO_OR_MORE, L"IDS_OUTPUT_STACKER_LEFT"},
        {"HCS2_2_Tray", UP_TO_TWO, L"IDS_OUTPUT_STACKER_RIGHT"},
        {"HCS2_2_Tray", THREE, L"IDS_OUTPUT_STACKER_MIDDLE"},
        {"HCS2_3_Tray", ANY, L"IDS_OUTPUT_STACKER_RIGHT"},
        {"OEM_Tray", ANY, L"IDS_OUTPUT_EXT_FINISHER"},
        {"PerfectBinderN3_Tray", ANY, L"IDS_OUTPUT_PERFECTBINDERN3_TRAY"},
        {"PerfectBinderL4_Tray", ANY, L"IDS_OUTPUT_PERFECTBINDERL4_TRAY"},
        {"PerfectBinderH6_Tray", ANY, L"IDS_OUTPUT_PERFECTBINDERH6_TRAY"},
        {"StackerL4_1_StackTray", ONE, L"IDS_OUTPUT_STACKERL4_STACKTRAY"},
        {"StackerL4_1_StackTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERL4_1_STACKTRAY"},
        {"StackerL4_2_StackTray", ONE, L"IDS_OUTPUT_STACKERL4_STACKTRAY"},
        {"StackerL4_2_StackTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERL4_2_STACKTRAY"},
        {"StackerL4_1_TopTray", ONE, L"IDS_OUTPUT_STACKERL4_TOPTRAY"},
        {"StackerL4_1_TopTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERL4_1_TOPTRAY"},
        {"StackerL4_2_TopTray", ONE, L"IDS_OUTPUT_STACKERL4_TOPTRAY"},
        {"StackerL4_2_TopTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERL4_2_TOPTRAY"},
        {"StackerJ2_1_StackTray", ONE, L"IDS_OUTPUT_STACKERJ2_STACKTRAY"},
        {"StackerJ2_1_StackTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERJ2_1_STACKTRAY"},
        {"StackerJ2_2_StackTray", ONE, L"IDS_OUTPUT_STACKERJ2_STACKTRAY"},
        {"StackerJ2_2_StackTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERJ2_2_STACKTRAY"},
        {"StackerJ2_1_StackTray1", ONE, L"IDS_OUTPUT_STACKERJ2_STACKTRAY1"},
        {"StackerJ2_1_StackTray1", TWO_OR_MORE, L"IDS_OUTPUT_STACKERJ2_1_STACKTRAY1"},
        {"StackerJ2_2_StackTray1", ONE, L"IDS_OUTPUT_STACKERJ2_STACKTRAY1"},
        {"StackerJ2_2_StackTray1", TWO_OR_MORE, L"IDS_OUTPUT_STACKERJ2_2_STACKTRAY1"},
        {"StackerJ2_1_StackTray2", ONE, L"IDS_OUTPUT_STACKERJ2_STACKTRAY2"},
        {"StackerJ2_1_StackTray2", TWO_OR_MORE, L"IDS_OUTPUT_STACKERJ2_1_STACKTRAY2"},
        {"StackerJ2_2_StackTray2", ONE, L"IDS_OUTPUT_STACKERJ2_STACKTRAY2"},
        {"StackerJ2_2_StackTray2", TWO_OR_MORE, L"IDS_OUTPUT_STACKERJ2_2_STACKTRAY2"},
        {"StackerJ2_1_TopTray", ONE, L"IDS_OUTPUT_STACKERJ2_TOPTRAY"},
        {"StackerJ2_1_TopTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERJ2_1_TOPTRAY"},
        {"StackerJ2_2_TopTray", ONE, L"IDS_OUTPUT_STACKERJ2_TOPTRAY"},
        {"StackerJ2_2_TopTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERJ2_2_TOPTRAY"},
        {"StackerHCS3_1_MainTray", ONE, L"IDS_OUTPUT_STACKERHCS3_MAINTRAY"},
        {"StackerHCS3_1_MainTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERHCS3_RIGHTSTACKERMAINTRAY"},
        {"StackerHCS3_2_MainTray", ONE, L"IDS_OUTPUT_STACKERHCS3_MAINTRAY"},
        {"StackerHCS3_2_MainTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERHCS3_LEFTSTACKERMAINTRAY"},
        {"StackerHCS3_1_TopTray", ONE, L"IDS_OUTPUT_STACKERHCS3_TOPTRAY"},
        {"StackerHCS3_1_TopTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERHCS3_RIGHTSTACKERTOPTRAY"},
        {"StackerHCS3_2_TopTray", ONE, L"IDS_OUTPUT_STACKERHCS3_TOPTRAY"},
        {"StackerHCS3_2_TopTray", TWO_OR_MORE, L"IDS_OUTPUT_STACKERHCS3_LEFTSTACKERTOPTRAY"},
        {"StackerStaplerQM_LowerTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQM_LOWERTRAY"},
        {"StackerStaplerQM_SaddleTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQM_SADDLETRAY"},
        {"StackerStaplerQM_UpperTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQM_UPPERTRAY"},
        {"StackerStaplerQR_LowerTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQR_LOWERTRAY"},
        {"StackerStaplerQR_SaddleTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQR_SADDLETRAY"},
        {"StackerStaplerQR_UpperTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQR_UPPERTRAY"},
        {"StackerStaplerQW_LowerTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQW_LOWERTRAY"},
        {"StackerStaplerQW_SaddleTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQW_SADDLETRAY"},
        {"StackerStaplerQW_UpperTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQW_UPPERTRAY"},
        {"StackerStaplerQZ_LowerTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQZ_LOWERTRAY"},
        {"StackerStaplerQZ_SaddleTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQZ_SADDLETRAY"},
        {"StackerStaplerQZ_UpperTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQZ_UPPERTRAY"},
        {"StackerStaplerZ3_LowerTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQZ_LOWERTRAY"},
        {"StackerStaplerZ3_SaddleTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQZ_SADDLETRAY"},
        {"StackerStaplerZ3_UpperTray", ANY, L"IDS_OUTPUT_STACKERSTAPLERQZ_UPPERTRAY"},
        {"StackerStapler_MainTray", ANY, L"IDS_OUTPUT_STACKERSTAPLER"},
        {"StackerStapler_TopTray", ANY, L"IDS_OUTPUT_STACKERTRAY"},
        {"StapleFinisherQ7_LowerTray", ANY, L"IDS_OUTPUT_STAPLEFINISHERQ7_LOWERTRAY"},
        {"StapleFinisherQ7_SampleTray", ANY, L"IDS_OUTPUT_STAPLEFINISHERQ7_SAMPLETRAY"},
        {"StapleFinisherQ7_UpperTray", ANY, L"IDS_OUTPUT_STAPLEFINISHERQ7_UPPERTRAY"},
    };
    const int n = numberOfStackers;
    for (const Row& row : kRows)
    {
        // A std::string is compared here, so the characters count and not the pointers.
        if (identifier != row.identifier)
            continue;
        bool holds = false;
        switch (row.condition)
        {
            case ANY: holds = true; break;
            case ONE: holds = n == 1; break;
            case TWO_OR_MORE: holds = n >= 2; break;
            // This also holds for 0 and below, whereas ONE and TWO_OR_MORE both fail for a count
            // of 0.
            case UP_TO_TWO: holds = n <= 2; break;
            case THREE: holds = n == 3; break;
        }
        // When the condition fails the search goes on, because a later row may hold the same
        // identifier with another condition.
        if (holds)
        {
            resourceKey = row.key;
            return;
        }
    }
    // Reached for an unknown identifier and also for a known one whose conditions all fail, such
    // as HCS2_1_Tray with a count of 0.
    resourceKey.clear();
}

CDataTypeOffsetStack& CDataTypeOffsetStack::operator=(const CDataTypeOffsetStack& other)
{
    // The last argument is the value a new record starts with, here and in the collate and booklet
    // operators below.
    m_eJogging = KeepEnumBelow(other.m_eJogging, 2, JOGGING_ON);
    m_bSeparatorSheets = KeepBelow(other.m_bSeparatorSheets, 2, 0);
    return *this;
}

CDataTypeCollate& CDataTypeCollate::operator=(const CDataTypeCollate& other)
{
    m_eCollate = KeepEnumBelow(other.m_eCollate, 2, COLLATE_BY_SET);
    m_bAsInDocument = KeepBelow(other.m_bAsInDocument, 2, 0);
    return *this;
}

CDataTypeBooklet& CDataTypeBooklet::operator=(const CDataTypeBooklet& other)
{
    m_eBooklet = KeepEnumBelow(other.m_eBooklet, 2, BOOKLET_NONE);
    return *this;
}

CDataTypeBindingEdge& CDataTypeBindingEdge::operator=(const CDataTypeBindingEdge& other)
{
    // Taken without a range check, as are the turn edge and the print side in the next two
    // operators.
    m_eBindingEdge = other.m_eBindingEdge;
    return *this;
}

CDataTypeBookletTurnEdge& CDataTypeBookletTurnEdge::operator=(const CDataTypeBookletTurnEdge& other)
{
    m_eTurnEdge = other.m_eTurnEdge;
    return *this;
}

CDataTypePrintSide& CDataTypePrintSide::operator=(const CDataTypePrintSide& other)
{
    m_ePrintSide = other.m_ePrintSide;
    return *this;
}

CDataTypeFeedEdge& CDataTypeFeedEdge::operator=(const CDataTypeFeedEdge& other)
{
    m_eFeedEdge = KeepBelow(other.m_eFeedEdge, 3, 0);
    return *this;
}

CDataTypeSheetOrder& CDataTypeSheetOrder::operator=(const CDataTypeSheetOrder& other)
{
    // The bound of 3 matches the three enumerators, numbered 0 to 2. The face and header direction
    // operators use the same bound, so a new enumerator in any of these enums means changing its
    // operator too.
    m_eSheetOrder = KeepEnumBelow(other.m_eSheetOrder, 3, 0);
    return *this;
}

CDataTypeFaceDirection& CDataTypeFaceDirection::operator=(const CDataTypeFaceDirection& other)
{
    m_eFaceDirection = KeepEnumBelow(other.m_eFaceDirection, 3, 0);
    return *this;
}

CDataTypeHeaderDirection& CDataTypeHeaderDirection::operator=(const CDataTypeHeaderDirection& other)
{
    m_eHeaderDirection = KeepEnumBelow(other.m_eHeaderDirection, 3, 0);
    return *this;
}
