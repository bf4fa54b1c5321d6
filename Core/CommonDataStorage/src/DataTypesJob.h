/*
 * Declares the records that hold print job and layout settings, one class per group of settings,
 * each handing its own DT_ constant to DataTypeBase. Member initialisers supply the defaults, so a
 * new record has no uninitialised field. Every record's operator= is written out in
 * DataTypesJob.cpp, and DATATYPE_VALUE_FIELDS names the value fields, so a new field has to be
 * entered in both places. Text arrays are one element longer than the limit used on assignment.
 * TemplateSpecification stands apart as a plain value type without that base, kept inside the
 * template collection.
 */
#pragma once

#include "DataTypeBase.h"

// ===========================================================================
// Job and layout records

class CDataTypeCopy : public DataTypeBase
{
public:
    // Assignment takes over any number, zero and negative ones included.
    int32_t m_iCopies = 1;
    CDataTypeCopy() : DataTypeBase(DT_COPY) {}
    DATATYPE_RECORD_COPY(CDataTypeCopy)
    DATATYPE_VALUE_FIELDS(m_iCopies)
};

class CDataTypeDuplex : public DataTypeBase
{
public:
    // The fixed int32_t base means a variable of this type can validly hold a number without an
    // enumerator, such as 3. Code that switches on it should have a default branch.
    enum EDuplex : int32_t
    {
        DUPLEX_ONE_SIDED = 0,
        DUPLEX_TWO_SIDED = 1,
        DUPLEX_AS_IN_DOCUMENT = 2
    };
    // Starts at 1, not at the enum's zero, so a zeroed record would differ from a default one.
    EDuplex m_eDuplex = DUPLEX_TWO_SIDED;
    CDataTypeDuplex() : DataTypeBase(DT_DUPLEX) {}
    DATATYPE_RECORD_COPY(CDataTypeDuplex)
    DATATYPE_VALUE_FIELDS(m_eDuplex)
};

class CDataTypeOrientation : public DataTypeBase
{
public:
    // The values run from 0 without a gap, and operator= passes their count, 2, as its limit. A
    // new orientation has to continue the sequence and raise that limit.
    enum EOrientation : int32_t
    {
        ORIENTATION_PORTRAIT = 0,
        ORIENTATION_LANDSCAPE = 1
    };
    EOrientation m_eOrientation = ORIENTATION_PORTRAIT;
    CDataTypeOrientation() : DataTypeBase(DT_ORIENTATION) {}
    DATATYPE_RECORD_COPY(CDataTypeOrientation)
    DATATYPE_VALUE_FIELDS(m_eOrientation)
};

class CDataTypePageOrder : public DataTypeBase
{
public:
    // Tied to operator= in the same way as the orientation: two values from 0, limit 2, and front
    // to back as the value to fall back on.
    enum EPageOrder : int32_t
    {
        PAGEORDER_FRONT_TO_BACK = 0,
        PAGEORDER_BACK_TO_FRONT = 1
    };
    EPageOrder m_ePageOrder = PAGEORDER_FRONT_TO_BACK;
    CDataTypePageOrder() : DataTypeBase(DT_PAGE_ORDER) {}
    DATATYPE_RECORD_COPY(CDataTypePageOrder)
    DATATYPE_VALUE_FIELDS(m_ePageOrder)
};

// 1: plexity and similar settings come from the document.
DATATYPE_SIMPLE_RECORD(CDataTypeEnableAsInDocument, DT_ENABLE_AS_IN_DOCUMENT, m_bEnableAsInDocument, 0)
DATATYPE_SIMPLE_RECORD(CDataTypeEnablePageProgrammer, DT_ENABLE_PAGE_PROGRAMMER, m_bEnablePageProgrammer, 1)
// 0 rotates the page by 180 degrees, 1 does not.
DATATYPE_SIMPLE_RECORD(CDataTypeRotate180, DT_ROTATE_180, m_eRotate180, 1)

class CDataTypeMarginShift : public DataTypeBase
{
public:
    // The three shifts are copied without a range rule, so negative values survive. A new record
    // starts at 0, 10 and 10.
    int32_t m_iMarginShift1 = 0;
    int32_t m_iMarginShift2 = 10;
    int32_t m_iMarginShift3 = 10;
    CDataTypeMarginShift() : DataTypeBase(DT_MARGIN_SHIFT) {}
    DATATYPE_RECORD_COPY(CDataTypeMarginShift)
    DATATYPE_VALUE_FIELDS(m_iMarginShift1, m_iMarginShift2, m_iMarginShift3)
};

// Layout and pages per sheet in one value: 0 one-up, 1 to 5 multiple-up,
// 7 booklet, 9 to 13 same-up, 14 same-up flipped (two pages).
class CDataTypePagesPerSheet : public DataTypeBase
{
public:
    // Names only three of the legal values. 1 to 5 and 9 to 13 have no enumerator, so a switch
    // over these names alone misses most multiple-up and same-up layouts.
    enum EPagesPerSheet : int32_t
    {
        PAGESPERSHEET_NORMAL = 0,
        PAGESPERSHEET_BOOKLET = 7,
        PAGESPERSHEET_SAMEUP_FLIPPED = 14
    };
    // Held as int32_t, so the unnamed layouts can be stored without a cast. operator= replaces
    // whatever IsValidValue refuses with 0.
    int32_t m_ePagesPerSheet = PAGESPERSHEET_NORMAL;
    CDataTypePagesPerSheet() : DataTypeBase(DT_PAGES_PER_SHEET) {}
    DATATYPE_RECORD_COPY(CDataTypePagesPerSheet)
    DATATYPE_VALUE_FIELDS(m_ePagesPerSheet)
    static bool IsValidValue(int32_t value);
};

class CDataTypeScale : public DataTypeBase
{
public:
    // Type of m_bFitToPaperSize, which is a two-value enum in spite of its prefix. operator=
    // therefore uses KeepEnumBelow for it and KeepBelow for the integer m_eScaleKind.
    enum EScaleMode : int32_t
    {
        SCALEMODE_MANUAL = 0,
        SCALEMODE_FIT_TO_PAPER_SIZE = 1
    };
    // 32 characters and a terminator; the 32 is repeated in operator=.
    wchar_t m_strScaleName[33] = {};
    EScaleMode m_bFitToPaperSize = SCALEMODE_MANUAL;
    int32_t m_eScaleKind = 1;       // 1 print at 100 %, 0 use the manual factor
    // Copied even while m_eScaleKind is 1, so switching back to the manual factor finds the last
    // number again. No range is applied on assignment.
    int32_t m_iManualFactor = 100;  // per cent
    CDataTypeScale() : DataTypeBase(DT_SCALE) {}
    DATATYPE_RECORD_COPY(CDataTypeScale)
    DATATYPE_VALUE_FIELDS(m_strScaleName, m_bFitToPaperSize, m_eScaleKind, m_iManualFactor)
};

class CDataTypeJobName : public DataTypeBase
{
public:
    wchar_t m_strJobName[101] = {};
    CDataTypeJobName() : DataTypeBase(DT_JOB_NAME) {}
    DATATYPE_RECORD_COPY(CDataTypeJobName)
    DATATYPE_VALUE_FIELDS(m_strJobName)
};

class CDataTypeOperatorMessage : public DataTypeBase
{
public:
    wchar_t m_strOperatorMessage[201] = {};
    CDataTypeOperatorMessage() : DataTypeBase(DT_OPERATOR_MESSAGE) {}
    DATATYPE_RECORD_COPY(CDataTypeOperatorMessage)
    DATATYPE_VALUE_FIELDS(m_strOperatorMessage)
};

class CDataTypeRecipientName : public DataTypeBase
{
public:
    wchar_t m_strRecipientName[201] = {};
    CDataTypeRecipientName() : DataTypeBase(DT_RECIPIENT_NAME) {}
    DATATYPE_RECORD_COPY(CDataTypeRecipientName)
    DATATYPE_VALUE_FIELDS(m_strRecipientName)
};

class CDataTypeMultipleQueues : public DataTypeBase
{
public:
    wchar_t m_strQueueLabel[26] = {};
    CDataTypeMultipleQueues() : DataTypeBase(DT_MULTIPLE_QUEUES) {}
    DATATYPE_RECORD_COPY(CDataTypeMultipleQueues)
    DATATYPE_VALUE_FIELDS(m_strQueueLabel)
};

class CDataTypeAccounting : public DataTypeBase
{
public:
    int32_t m_iAccountingMode = 0;
    // These five arrays match the limits 12, 40, 255, 8 and 8 in operator=. Enlarging an array
    // alone does not let a copy keep more text.
    wchar_t m_strAccountingId[13] = {};
    wchar_t m_strCostCentre[41] = {};
    wchar_t m_strCustom[256] = {};
    wchar_t m_strExtra1[9] = {};
    wchar_t m_strExtra2[9] = {};
    CDataTypeAccounting() : DataTypeBase(DT_ACCOUNTING) {}
    DATATYPE_RECORD_COPY(CDataTypeAccounting)
    DATATYPE_VALUE_FIELDS(m_iAccountingMode, m_strAccountingId, m_strCostCentre, m_strCustom, m_strExtra1, m_strExtra2)
};

// The macro takes the place of a written-out class for a record with one field, but the assignment
// operator is still defined by hand in DataTypesJob.cpp. The 0 here and the 0 passed to KeepBelow
// there should stay equal.
DATATYPE_SIMPLE_RECORD(CDataTypeEnableAccounting, DT_ENABLE_ACCOUNTING, m_bEnableAccounting, 0)

class CDataTypeMailbox : public DataTypeBase
{
public:
    enum EPrintMethod : int32_t
    {
        PRINTMETHOD_DIRECT = 0,
        PRINTMETHOD_MAILBOX = 1,      // to the mailbox of waiting jobs
        PRINTMETHOD_DOCUMENT_BOX = 2  // to the document box named in m_strDestination
    };
    // An integer, so comparing it with the enumerators works by implicit conversion. operator=
    // copies it unchanged, which means numbers other than the three can be present.
    int32_t m_ePrintMethod = PRINTMETHOD_DIRECT;  // an EPrintMethod
    wchar_t m_strMailboxNumber[8] = {};
    wchar_t m_strComputerName[101] = {};
    wchar_t m_strMailboxName[101] = {};
    wchar_t m_strDestination[101] = {};
    CDataTypeMailbox() : DataTypeBase(DT_MAILBOX) {}
    DATATYPE_RECORD_COPY(CDataTypeMailbox)
    DATATYPE_VALUE_FIELDS(m_ePrintMethod, m_strMailboxNumber, m_strComputerName, m_strMailboxName, m_strDestination)
};

class CDataTypeEnableMailbox : public DataTypeBase
{
public:
    int32_t m_eMailboxDisabled = 0;         // 0 the mailbox may be used, 1 or 2 not
    int32_t m_eTessaryDestinationsOff = 0;  // non-zero lists no document-box destinations
    CDataTypeEnableMailbox() : DataTypeBase(DT_ENABLE_MAILBOX) {}
    DATATYPE_RECORD_COPY(CDataTypeEnableMailbox)
    DATATYPE_VALUE_FIELDS(m_eMailboxDisabled, m_eTessaryDestinationsOff)
};

class CDataTypePath : public DataTypeBase
{
public:
    // Both flags are integers that operator= passes through KeepBelow with 2 and 0, the 0 being
    // the same as the default here.
    int32_t m_bFlag1 = 0;
    int32_t m_bFlag2 = 0;
    wchar_t m_strPath1[257] = {};
    wchar_t m_strPath2[257] = {};
    CDataTypePath() : DataTypeBase(DT_PATH) {}
    DATATYPE_RECORD_COPY(CDataTypePath)
    DATATYPE_VALUE_FIELDS(m_bFlag1, m_bFlag2, m_strPath1, m_strPath2)
};

// About 120 KB: keep it off the stack.
class CDataTypeTemplate : public DataTypeBase
{
public:
    // 30001 and 257 characters of 4 bytes each make 121,032 bytes. The array lies inside the
    // object, so even a record with a short template takes up all of it.
    wchar_t m_strTemplate[30001] = {};
    wchar_t m_strTemplatePath[257] = {};
    CDataTypeTemplate() : DataTypeBase(DT_TEMPLATE) {}
    DATATYPE_RECORD_COPY(CDataTypeTemplate)
    DATATYPE_VALUE_FIELDS(m_strTemplate, m_strTemplatePath)
};

// One settings template; "_CUSTOM_" identifies the custom template.
class TemplateSpecification
{
public:
    std::wstring m_strPath;
    std::wstring m_strName;
    std::wstring m_strDescription;  // the template's icon
    // No constructor sets this field or m_bReserved. They start empty and false, yet both are
    // listed in DATATYPE_VALUE_FIELDS.
    std::string m_szReserved;
    bool m_bReadOnly = false;
    // Takes effect in the default constructor only; the other two set the flag themselves.
    bool m_bCustom = true;
    bool m_bReserved = false;

    // The empty template: path "<Empty>", name "Empty", custom.
    TemplateSpecification();
    // Stores all five settings as given and derives nothing from the path.
    TemplateSpecification(const std::wstring& path, const std::wstring& name, const std::wstring& description,
                          bool readOnly, bool custom);
    // Named after the file part of the path, without its extension.
    TemplateSpecification(const std::wstring& path, const std::wstring& description, bool readOnly);

    // Static, because a constructor calls it while the object's members are still being
    // initialised.
    static std::wstring NameFromPath(const std::wstring& path);

    // Copying needs no hand-written operator here, since each member copies itself; a new field
    // only has to join this list.
    DATATYPE_VALUE_FIELDS(m_strPath, m_strName, m_strDescription, m_szReserved, m_bReadOnly, m_bCustom, m_bReserved)
};

class CDataTypeTemplateCollection : public DataTypeBase
{
public:
    std::vector<TemplateSpecification> m_templates;
    // A separate object, not a reference into m_templates. Changing or removing an entry of the
    // list leaves it as it was, and until it is set it is the empty template.
    TemplateSpecification m_currentTemplate;
    std::vector<int32_t> m_reserved;
    CDataTypeTemplateCollection() : DataTypeBase(DT_TEMPLATE_COLLECTION) {}
    DATATYPE_RECORD_COPY(CDataTypeTemplateCollection)
    DATATYPE_VALUE_FIELDS(m_templates, m_currentTemplate, m_reserved)
};

// Holds five independent choices. operator= copies them without a range rule, so readers can meet
// numbers outside the ones listed beside the fields.
class CDataTypeAdvanced : public DataTypeBase
{
public:
    int32_t m_eTrueTypeOption = 1;    // 1 substitute device fonts, 2 download as soft fonts
    int32_t m_ePsOutputOption = 0;    // 0 speed, 1 portability, 2 EPS, 3 archive
    int32_t m_eTrueTypeDownload = 0;  // 0 automatic, 1 outline, 2 bitmap, 3 native
    int32_t m_iPsLanguageLevel = 3;
    int32_t m_ePrintOptimizations = 0;  // 0 enabled, 1 disabled
    CDataTypeAdvanced() : DataTypeBase(DT_ADVANCED) {}
    DATATYPE_RECORD_COPY(CDataTypeAdvanced)
    DATATYPE_VALUE_FIELDS(m_eTrueTypeOption, m_ePsOutputOption, m_eTrueTypeDownload, m_iPsLanguageLevel,
                          m_ePrintOptimizations)
};
