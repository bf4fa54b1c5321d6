/*
 * Declares the finishing records, each a DataTypeBase with its own type code, public value fields
 * and starting values. The fields are listed once more in DATATYPE_VALUE_FIELDS, and the copy
 * operators in the source file name them one by one, so a new field has to be added in both
 * places. Punching and stapling can be set and read through one combined value, while the record
 * stores separate fields. Trimming keeps its inputs beside the sizes derived from them, which
 * change only when calculate() runs or a field is assigned. Callers can write the fields directly,
 * and nothing is checked at that point.
 */
#pragma once

#include "DataTypesMedia.h"
#include "FinishingCodes.h"

// ===========================================================================
// Finishing records. The staple, punch, fold and perfect-binding records take
// their field codes from the shared code structs (FinishingCodes.h), which
// the capability tables use too.

class CDataTypePunchhole : public DataTypeBase, public CPunchCodes
{
public:
    // Kind and position in one value.
    enum EPunch : int32_t
    {
        PUNCH_NONE = 0,
        // Shares kind 1 with the four values that follow, but is stored with position 0.
        PUNCH_STANDARD = 1,
        // From here to 17 the values run in groups of four, always left, right, top, bottom. The
        // conversion methods compute with this order, so a value inserted or moved here would
        // break them.
        PUNCH_STANDARD_LEFT = 2,
        PUNCH_STANDARD_RIGHT = 3,
        PUNCH_STANDARD_TOP = 4,
        PUNCH_STANDARD_BOTTOM = 5,
        // Kind 2 starts here: 4 * (2 - 1) + 2 = 6, where the last 2 is the position for left.
        PUNCH_2_LEFT = 6,
        PUNCH_2_RIGHT = 7,
        PUNCH_2_TOP = 8,
        PUNCH_2_BOTTOM = 9,
        PUNCH_3_LEFT = 10,
        PUNCH_3_RIGHT = 11,
        PUNCH_3_TOP = 12,
        PUNCH_3_BOTTOM = 13,
        PUNCH_4_LEFT = 14,
        PUNCH_4_RIGHT = 15,
        PUNCH_4_TOP = 16,
        PUNCH_4_BOTTOM = 17,
        // Lies outside the groups of four and is stored as kind 5 with position 6. It is also the
        // upper limit that SetCurrentValue accepts.
        PUNCH_AS_IN_DOCUMENT = 18
    };
    // Held as a plain integer, so it can contain a number that the enum does not define. Copying
    // filters it; direct assignment does not.
    int32_t m_ePunchKind = PUNCHKIND_NONE;          // an EPunchKind
    // Its meaning depends on the kind. When the kind is 0, copying sets the position to 1, unless
    // the position was out of range.
    int32_t m_ePunchPosition = PUNCHPOSITION_LEFT;  // an EPunchPosition
    CDataTypePunchhole() : DataTypeBase(DT_PUNCHHOLE) {}
    DATATYPE_RECORD_COPY(CDataTypePunchhole)
    DATATYPE_VALUE_FIELDS(m_ePunchKind, m_ePunchPosition)
    // Values above 18 change nothing; the text is not read.
    void SetCurrentValue(EPunch value, const std::string& unused = std::string());
    // Gives PUNCH_NONE for any combination of kind and position that has no value of its own.
    void GetCurrentValue(EPunch& value) const;
};

// Holds a staple setting as kind and position, with flags for the saddle variants. The combined
// values cover these four fields but not the press strength, which therefore has to be set on its
// own.
class CDataTypeStaple : public DataTypeBase, public CStapleCodes
{
public:
    // Kind and position in one value.
    enum EStaple : int32_t
    {
        // The numbers serve as row indexes in the table of SetCurrentValue, so they must stay
        // consecutive from 0.
        STAPLE_OFF = 0,
        STAPLE_ONE = 1,
        STAPLE_TWO = 2,
        STAPLE_BOOKLET = 3,
        STAPLE_AS_IN_DOCUMENT = 4,
        // The four corners, 5 to 8, are one less than their stored positions 6 to 9, all with kind
        // 2.
        STAPLE_TOP_LEFT = 5,
        STAPLE_TOP_RIGHT = 6,
        STAPLE_BOTTOM_LEFT = 7,
        STAPLE_BOTTOM_RIGHT = 8,
        // The four double staples, 9 to 12, are 8 more than their stored positions 1 to 4, all
        // with kind 3.
        STAPLE_DUAL_TOP = 9,
        STAPLE_DUAL_BOTTOM = 10,
        STAPLE_DUAL_LEFT = 11,
        STAPLE_DUAL_RIGHT = 12,
        // The three saddle values share kind 3 and position 5; the trim and press flags tell them
        // apart, and SetCurrentValue sets at most one of the two.
        STAPLE_SADDLE = 13,
        STAPLE_SADDLE_TRIM = 14,
        STAPLE_SADDLE_PRESS = 15
    };
    int32_t m_eStapleKind = STAPLEKIND_NONE;          // an EStapleKind
    int32_t m_eStaplePosition = STAPLEPOSITION_NONE;  // an EStaplePosition
    // Any value but 0 counts as set when the combined value is read, provided the kind is 3 and
    // the position is 5.
    int32_t m_bSaddleTrim = 0;
    // Counts only when it is exactly 1, and then takes precedence over the trim flag at position
    // 5.
    int32_t m_bSaddlePress = 0;
    // Passed on by the copy operator, but neither read nor written by the combined value methods,
    // so it outlives a change to another staple value.
    int32_t m_iSaddlePressStrength = 0;
    CDataTypeStaple() : DataTypeBase(DT_STAPLE, 1) {}
    DATATYPE_RECORD_COPY(CDataTypeStaple)
    DATATYPE_VALUE_FIELDS(m_eStapleKind, m_eStaplePosition, m_bSaddleTrim, m_bSaddlePress, m_iSaddlePressStrength)
    // Values above 15 change nothing; the strength is never touched.
    void SetCurrentValue(EStaple value, const std::string& unused = std::string());
    void GetCurrentValue(EStaple& value) const;
};

class CDataTypeFolding : public DataTypeBase, public CFoldCodes
{
public:
    // Decides on copying whether the text below goes along.
    int32_t m_eFoldType = FOLD_NONE;  // an EFoldType
    int32_t m_bLargeSheetsOnly = 0;   // with a Z-fold: 1 folds large sheets only
    // Room for 32 characters and the terminator, matching the limit of 32 in the copy operator.
    // The text stays in this record if only the fold type is changed; it is dropped when the
    // record is copied.
    wchar_t m_strFoldText[33] = {};   // kept with a Z-fold only
    CDataTypeFolding() : DataTypeBase(DT_FOLDING, 1) {}
    DATATYPE_RECORD_COPY(CDataTypeFolding)
    DATATYPE_VALUE_FIELDS(m_eFoldType, m_bLargeSheetsOnly, m_strFoldText)
};

class CDataTypePerfectBinding : public DataTypeBase, public CPerfectBindCodes
{
public:
    // While this is off, a copy does not receive the cover media or the cover settings of its
    // source.
    EPerfectBind m_ePerfectBind = PERFECTBIND_OFF;
    EPerfectBindLocation m_eLocation = PERFECTBINDLOCATION_NONE;
    // Copied as a whole with binding on; with binding off the copy operator only sets its media id
    // to -1.
    CDataTypeMediaAttributes m_coverMedia;
    // The starting values 1 and 0 of the two cover settings are also written by the copy operator
    // when binding is off.
    int32_t m_iCoverSetting1 = 1;
    int32_t m_iCoverSetting2 = 0;
    CDataTypePerfectBinding() : DataTypeBase(DT_PERFECT_BINDING) {}
    DATATYPE_RECORD_COPY(CDataTypePerfectBinding)
    DATATYPE_VALUE_FIELDS(m_ePerfectBind, m_eLocation, m_coverMedia, m_iCoverSetting1, m_iCoverSetting2)
};

// Keeps what was entered (the method and two inputs) together with what follows from it. After
// changing any of the three, call calculate(), or the other fields still describe the earlier
// choice. The starting values are those of method 0, so a new record is consistent without a call.
class CDataTypeTrimming : public DataTypeBase
{
public:
    enum ETrimmingCutStyle : int32_t
    {
        CUTSTYLE_ONE = 0,
        CUTSTYLE_TWO = 1,
        CUTSTYLE_NONE = 2
    };
    int32_t m_bNoTrimming = 1;
    // Set by calculate(): none for method 0, two for method 1, and one or two for method 2,
    // depending on the short edge input.
    ETrimmingCutStyle m_eCutStyle = CUTSTYLE_NONE;
    // Methods 1 and 2 set this to 0 and 1; method 0 leaves it unchanged, so read it together with
    // m_bNoTrimming.
    int32_t m_bTrimAmounts = 1;          // 1 the sizes are trim amounts, 0 finished sizes
    double m_dFinishedLongEdge = 210.0;  // millimetres
    double m_dFinishedShortEdge = 297.0;
    double m_dTrimLongEdge = 0.0;
    double m_dTrimShortEdge = 0.0;
    // Any other number makes calculate() leave all fields alone.
    int32_t m_eMethod = 0;  // 0 none, 1 finished size, 2 trim size
    // The two inputs have no fixed meaning: they are the finished size under method 1 and the
    // amounts to cut off under method 2. Switching the method reinterprets the same numbers.
    double m_dShortEdgeInput = 0.0;
    double m_dLongEdgeInput = 0.0;
    CDataTypeTrimming() : DataTypeBase(DT_TRIMMING) {}
    DATATYPE_RECORD_COPY(CDataTypeTrimming)
    DATATYPE_VALUE_FIELDS(m_bNoTrimming, m_eCutStyle, m_bTrimAmounts, m_dFinishedLongEdge, m_dFinishedShortEdge,
                          m_dTrimLongEdge, m_dTrimShortEdge, m_eMethod, m_dShortEdgeInput, m_dLongEdgeInput)
    // Recomputes the dependent fields from the method and the two inputs.
    void calculate();
};

// Names the output location in three fixed buffers of 256 characters plus terminator. The
// identifier is narrow text, the other two are wide.
class CDataTypeOutputDevice : public DataTypeBase
{
public:
    wchar_t m_strOutputDeviceName[257] = {};
    // The starting text has no row in the table of OutputIdentifierToResourceString, so looking it
    // up gives an empty key.
    char m_szOutputIdentifier[257] = "Automatic";  // module and tray
    wchar_t m_strOutputBin[257] = L"AutoSelect";   // the location's name in the ticket
    CDataTypeOutputDevice() : DataTypeBase(DT_OUTPUT_DEVICE) {}
    DATATYPE_RECORD_COPY(CDataTypeOutputDevice)
    DATATYPE_VALUE_FIELDS(m_strOutputDeviceName, m_szOutputIdentifier, m_strOutputBin)
    // The resource key of the location's display name, or empty when the
    // identifier is unknown (the caller then shows the identifier itself).
    static void OutputIdentifierToResourceString(const std::string& identifier, int numberOfStackers,
                                                 std::wstring& resourceKey);
};

// The jogging choice and the separator sheets are independent; neither changes the other when the
// record is copied.
class CDataTypeOffsetStack : public DataTypeBase
{
public:
    enum EJogging : int32_t
    {
        JOGGING_OFF = 0,
        JOGGING_ON = 1
    };
    EJogging m_eJogging = JOGGING_ON;
    int32_t m_bSeparatorSheets = 0;
    CDataTypeOffsetStack() : DataTypeBase(DT_OFFSET_STACK) {}
    DATATYPE_RECORD_COPY(CDataTypeOffsetStack)
    DATATYPE_VALUE_FIELDS(m_eJogging, m_bSeparatorSheets)
};

class CDataTypeCollate : public DataTypeBase
{
public:
    enum ECollate : int32_t
    {
        COLLATE_BY_PAGE = 0,
        COLLATE_BY_SET = 1
    };
    ECollate m_eCollate = COLLATE_BY_SET;
    // Stored beside the collate choice, so m_eCollate keeps its value whichever way this is set.
    int32_t m_bAsInDocument = 0;
    CDataTypeCollate() : DataTypeBase(DT_COLLATE) {}
    DATATYPE_RECORD_COPY(CDataTypeCollate)
    DATATYPE_VALUE_FIELDS(m_eCollate, m_bAsInDocument)
};

class CDataTypeBooklet : public DataTypeBase
{
public:
    enum EBooklet : int32_t
    {
        BOOKLET_NONE = 0,
        BOOKLET_ON = 1
    };
    EBooklet m_eBooklet = BOOKLET_NONE;
    CDataTypeBooklet() : DataTypeBase(DT_BOOKLET) {}
    DATATYPE_RECORD_COPY(CDataTypeBooklet)
    DATATYPE_VALUE_FIELDS(m_eBooklet)
};

class CDataTypeBindingEdge : public DataTypeBase
{
public:
    enum EBindingEdge : int32_t
    {
        BINDINGEDGE_LONG = 0,
        BINDINGEDGE_SHORT = 1
    };
    // An enum field, but the copy operator does not check its range, so a number cast into it from
    // outside is passed on unchanged.
    EBindingEdge m_eBindingEdge = BINDINGEDGE_LONG;
    CDataTypeBindingEdge() : DataTypeBase(DT_BINDING_EDGE) {}
    DATATYPE_RECORD_COPY(CDataTypeBindingEdge)
    DATATYPE_VALUE_FIELDS(m_eBindingEdge)
};

class CDataTypeBookletTurnEdge : public DataTypeBase
{
public:
    enum EBookletTurnEdge : int32_t
    {
        TURNEDGE_LEFT = 0,
        TURNEDGE_TOP = 1,
        TURNEDGE_RIGHT = 2,
        TURNEDGE_BOTTOM = 3
    };
    // Copied unchecked like the binding edge; code that switches on it should allow for a value
    // outside 0 to 3.
    EBookletTurnEdge m_eTurnEdge = TURNEDGE_LEFT;
    CDataTypeBookletTurnEdge() : DataTypeBase(DT_BOOKLET_TURN_EDGE) {}
    DATATYPE_RECORD_COPY(CDataTypeBookletTurnEdge)
    DATATYPE_VALUE_FIELDS(m_eTurnEdge)
};

class CDataTypePrintSide : public DataTypeBase
{
public:
    enum EFoldingPrintSide : int32_t
    {
        PRINTSIDE_FIRST_PAGE_INSIDE = 0,
        PRINTSIDE_FIRST_PAGE_NOT_INSIDE = 1
    };
    // Starts at 1, not at 0, so a zeroed field would not equal a new record.
    EFoldingPrintSide m_ePrintSide = PRINTSIDE_FIRST_PAGE_NOT_INSIDE;
    CDataTypePrintSide() : DataTypeBase(DT_PRINT_SIDE, 1) {}
    DATATYPE_RECORD_COPY(CDataTypePrintSide)
    DATATYPE_VALUE_FIELDS(m_ePrintSide)
};

// 0 automatic, 1 long edge first, 2 short edge first.
DATATYPE_SIMPLE_RECORD(CDataTypeFeedEdge, DT_FEED_EDGE, m_eFeedEdge, 0)

class CDataTypeSheetOrder : public DataTypeBase
{
public:
    enum EOutputSheetOrder : int32_t
    {
        SHEETORDER_AUTOMATIC = 0,
        SHEETORDER_NORMAL = 1,
        SHEETORDER_REVERSED = 2
    };
    // The value 0 doubles as the starting value and as the default given to KeepEnumBelow on
    // copying; keep the automatic choice at 0. The same holds for the face and header directions
    // below.
    EOutputSheetOrder m_eSheetOrder = SHEETORDER_AUTOMATIC;
    CDataTypeSheetOrder() : DataTypeBase(DT_SHEET_ORDER) {}
    DATATYPE_RECORD_COPY(CDataTypeSheetOrder)
    DATATYPE_VALUE_FIELDS(m_eSheetOrder)
};

class CDataTypeFaceDirection : public DataTypeBase
{
public:
    enum EOutputFaceDirection : int32_t
    {
        FACEDIRECTION_AUTOMATIC = 0,
        FACEDIRECTION_DOWN = 1,
        FACEDIRECTION_UP = 2
    };
    EOutputFaceDirection m_eFaceDirection = FACEDIRECTION_AUTOMATIC;
    CDataTypeFaceDirection() : DataTypeBase(DT_FACE_DIRECTION) {}
    DATATYPE_RECORD_COPY(CDataTypeFaceDirection)
    DATATYPE_VALUE_FIELDS(m_eFaceDirection)
};

class CDataTypeHeaderDirection : public DataTypeBase
{
public:
    enum EOutputHeaderDirection : int32_t
    {
        HEADERDIRECTION_AUTOMATIC = 0,
        HEADERDIRECTION_DOWN = 1,
        HEADERDIRECTION_UP = 2
    };
    EOutputHeaderDirection m_eHeaderDirection = HEADERDIRECTION_AUTOMATIC;
    CDataTypeHeaderDirection() : DataTypeBase(DT_HEADER_DIRECTION) {}
    DATATYPE_RECORD_COPY(CDataTypeHeaderDirection)
    DATATYPE_VALUE_FIELDS(m_eHeaderDirection)
};
