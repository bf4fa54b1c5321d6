// Settings keys, write sources and the value records of the settings store.
//
// Every record begins with DataTypeBase. Assignment between two records of one
// class copies the value fields only (with the class's range corrections) and
// never the header, so a record keeps its key, valid word and status word.
// Text fields are fixed arrays of wide characters: a field of n characters
// holds n - 1 and a terminator, and is cleared before text is written into it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "JsonSerializer.h"
#include "PaperSizeServices.h"

// The key of one typed setting. Numbers are stored in settings: do not renumber.
enum DATATYPE : int32_t
{
    DT_NONE = 0,         // no setting; observers cannot attach under it
    DT_ALL = 1,          // every setting at once
    DT_TRANSACTION = 2,  // the transaction as an observer subject
    DT_STORE = 3,        // the store as an observer subject
    DT_ACCOUNTING = 5,
    DT_BINDING_EDGE = 7,
    DT_BOOKLET = 8,
    DT_COLLATE = 9,
    DT_COLOR = 10,
    DT_COLOR_TICKET = 11,
    DT_COLOUR_MODE = 12,
    DT_COPY = 13,
    DT_COVERS = 14,
    DT_DUPLEX = 15,
    DT_ENABLE_ACCOUNTING = 16,
    DT_ENABLE_AS_IN_DOCUMENT = 17,
    DT_ENABLE_COLOUR_PRE_SETS = 19,
    DT_ENABLE_MAILBOX = 20,
    DT_ENABLE_PAGE_PROGRAMMER = 22,
    DT_ENABLE_SNMP = 24,
    DT_HALFTONE = 25,
    DT_ICC_WORKFLOW = 26,
    DT_IMAGE_SHIFT = 27,
    DT_IMAGE_ALIGNMENT = 28,
    DT_IMAGE_SMOOTHING = 29,
    DT_JOB_NAME = 33,
    DT_MAILBOX = 34,
    DT_MARGIN_SHIFT = 35,
    DT_MEDIA_CATALOG = 36,
    DT_MEDIA_SIZE = 38,
    DT_MEDIA_SIZE_POLICY = 39,
    DT_MEDIA_STATUS = 40,
    DT_MIRRORED = 41,
    DT_MULTIPLE_QUEUES = 42,
    DT_NEGATIVE = 43,
    DT_OFFSET_STACK = 44,
    DT_OPERATOR_MESSAGE = 45,
    DT_ORIENTATION = 46,
    DT_OUTPUT_DEVICE = 47,
    DT_PAGE_ORDER = 48,
    DT_PAGE_PROGRAMMER = 49,
    DT_PAGES_PER_SHEET = 50,
    DT_PAPER_SIZE = 51,
    DT_APPLICATION_PAGE_SIZE = 52,
    DT_RENDER_PAGE_SIZE = 53,
    DT_PATH = 56,
    DT_PRINTER_MODEL = 57,
    DT_PUNCHHOLE = 58,
    DT_RECIPIENT_NAME = 59,
    DT_RESOLUTION = 60,
    DT_SCALE = 61,
    DT_SPOT_COLOUR = 63,
    DT_STAPLE = 64,
    DT_TAB_CAPTION = 65,
    DT_TEMPLATE = 66,
    DT_TONER_STATE = 67,
    DT_WATERMARK = 68,
    DT_FOLDING = 69,
    DT_ROTATE_180 = 72,
    DT_SLIM_TEXT = 73,
    DT_PERFECT_BINDING = 75,
    DT_BRIGHTNESS = 76,
    DT_CONTRAST = 77,
    DT_ENABLE_BRIGHTNESS_CONTRAST = 78,
    DT_FEED_EDGE = 79,
    DT_AUTO_DETECTED_CONFIGURATION = 80,
    DT_SHEET_ORDER = 82,
    DT_FACE_DIRECTION = 83,
    DT_HEADER_DIRECTION = 84,
    DT_ENGINE_PAPER_LIMITS = 85,
    DT_FATTENING = 86,
    DT_MIN_LINE_WIDTH_ADJUSTMENT = 87,
    DT_COLOUR_MANAGEMENT = 88,
    DT_CURRENT_PRINTER_CONFIGURATION = 89,
    DT_TRIMMING = 90,
    DT_USED_MEDIA = 91,
    DT_RENDERER_CONTEXT = 92,
    DT_SYSTEM_CAPABILITIES = 93,
    DT_COVER_TYPE = 94,
    DT_MEDIA_COLLECTION = 95,
    DT_PAPER_SIZES_COLLECTION = 96,
    DT_DRIVER_CONTEXT = 97,
    DT_TEMPLATE_COLLECTION = 99,
    DT_BOOKLET_TURN_EDGE = 100,
    DT_COLOR_PROFILES = 101,
    DT_STAPLE_STATUS = 102,
    DT_TONER_STATUS = 103,
    DT_GLOBAL_ACTIONS = 104,
    DT_ADVANCED = 105,
    DT_DEVICE_STATUS = 106,
    DT_PRINT_SIDE = 107,
    DT_CI_BARS = 108,
    DT_PRINTER_CONFIGURATION_DESCRIPTION = 109,
    DT_TESSARY_DESTINATIONS = 110,
    DT_ICC_PROFILES_CATALOG = 111,
    DT_MEDIA_WIDTH_PROXY = 113,
    DT_MEDIA_HEIGHT_PROXY = 114,
    DT_PROXY_PRINTER_CONFIGURATION = 115,
    DT_PROXY_DOCUMENT_PROPERTIES = 116,
    DT_PROXY_PRINT_SHEET_ORIENTATION = 117,
    DT_PROXY_OUTPUT_ORDER = 118,
    DT_PROXY_PUNCH_SIDE = 119,
    DT_PROXY_STAPLE_SIDE = 120,
    DT_PROXY_FEED_EDGE = 122,
    DT_PROXY_FOLDING = 123,
    DT_PROXY_MEDIA_BINDING_EDGE = 124,
    DT_PROXY_SADDLE_PRESS = 125,  // a value class without an item
    DT_PROXY_RENDERER_CONTEXT = 126,
    DT_TRIM_AMOUNT_WIDTH_PROXY = 127,
    DT_TRIM_AMOUNT_HEIGHT_PROXY = 128,
    DT_PROXY_MEDIA_COLLECTION = 129,
    DT_PROXY_OUTPUT_DEVICE = 130,
    DT_BIDI_PRINTER_INFORMATION = 131
};

// The reset of every item covers the keys up to this one.
constexpr DATATYPE DT_LAST_RESETTABLE = DT_ICC_PROFILES_CATALOG;

// Who writes a value. The source alone decides what a write does besides
// replacing the value (see the predicates below).
enum DATASRC : int32_t
{
    DS_CONSTRAINT = 0,         // corrections of the constraint resolution
    DS_DEVMODE = 1,
    DS_DIALOG = 2,             // a change by the user
    DS_INIT = 3,               // start-up and resets
    DS_PROTOCOL = 4,           // values reported by the printer
    DS_REGISTRY = 5,           // also replaces the item's default
    DS_ROLLBACK = 6,           // notification of restored items
    DS_AUTOMATE = 7,
    DS_COINITIATOR = 8,        // part of a batch resolved by a later write
    DS_NOINITIATOR = 9,
    DS_RENDERER_INTERNAL = 10,
    DS_TEMPLATE = 11,
    DS_UI_INTERNAL = 12        // no transaction, no record, no resolution
};

// Back up the old value and record the change in the transaction.
bool IsRecordTrigger(DATASRC eSource);
// The change goes to the end of the transaction's changed-item list.
bool IsUserTrigger(DATASRC eSource);
bool IsCoInitiatorTrigger(DATASRC eSource);
// The key of the change counts as the caller's own choice.
bool IsInitiatorTrigger(DATASRC eSource);
// Start a transaction when none is open.
bool IsStartTrigger(DATASRC eSource);
// Resolve and commit or roll back after the write.
bool IsTryCommitTrigger(DATASRC eSource);
bool IsStartTriggerDependent(DATASRC eSource);
// Refresh the item's session copy before the write.
bool IsAlwaysValidChange(DATASRC eSource);

// ---------------------------------------------------------------------------
// Text fields

// Clears the field, then copies at most maxChars characters of text (never
// more than the field holds), stopping at the text's terminator.
template <class C, std::size_t N>
void SetFixedText(C (&field)[N], const C* text, std::size_t maxChars = N - 1)
{
    for (std::size_t i = 0; i < N; ++i)
        field[i] = 0;
    if (text == nullptr)
        return;
    const std::size_t limit = maxChars < N - 1 ? maxChars : N - 1;
    for (std::size_t i = 0; i < limit && text[i] != 0; ++i)
        field[i] = text[i];
}

template <class C, std::size_t N>
void SetFixedText(C (&field)[N], const std::basic_string<C>& text, std::size_t maxChars = N - 1)
{
    for (std::size_t i = 0; i < N; ++i)
        field[i] = 0;
    const std::size_t limit = std::min(std::min(maxChars, N - 1), text.size());
    for (std::size_t i = 0; i < limit && text[i] != 0; ++i)
        field[i] = text[i];
}

// The field's text up to its terminator.
template <class C, std::size_t N>
std::basic_string<C> GetFixedText(const C (&field)[N])
{
    std::size_t length = 0;
    while (length < N && field[length] != 0)
        ++length;
    return std::basic_string<C>(field, length);
}

// ---------------------------------------------------------------------------
// Value comparison used by the store to tell a change: plain fields by value,
// fixed arrays element by element, containers by content.

template <class T>
bool SameValue(const T& a, const T& b);
template <class T, std::size_t N>
bool SameValue(const T (&a)[N], const T (&b)[N]);
template <class T>
bool SameValue(const std::vector<T>& a, const std::vector<T>& b);
template <class K, class T>
bool SameValue(const std::map<K, T>& a, const std::map<K, T>& b);
template <class C>
bool SameValue(const std::basic_string<C>& a, const std::basic_string<C>& b);

template <class T, std::size_t N>
bool SameValue(const T (&a)[N], const T (&b)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (!SameValue(a[i], b[i]))
            return false;
    return true;
}

template <class T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return a == b;
    else
        return a.IsSameValue(b);
}

template <class T>
bool SameValue(const std::vector<T>& a, const std::vector<T>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameValue(a[i], b[i]))
            return false;
    return true;
}

template <class K, class T>
bool SameValue(const std::map<K, T>& a, const std::map<K, T>& b)
{
    if (a.size() != b.size())
        return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (!(ia->first == ib->first) || !SameValue(ia->second, ib->second))
            return false;
    return true;
}

template <class C>
bool SameValue(const std::basic_string<C>& a, const std::basic_string<C>& b)
{
    return a == b;
}

template <class Tuple, std::size_t... I>
bool SameFieldTuples(const Tuple& a, const Tuple& b, std::index_sequence<I...>)
{
    return (true && ... && SameValue(std::get<I>(a), std::get<I>(b)));
}

// Compares two tuples of references made by std::tie, field by field.
template <class... F>
bool SameFields(const std::tuple<F...>& a, const std::tuple<F...>& b)
{
    return SameFieldTuples(a, b, std::index_sequence_for<F...>());
}

// Records list their value fields once; equality of values follows.
#define DATATYPE_VALUE_FIELDS(...)                                 \
    auto ValueFields() const { return std::tie(__VA_ARGS__); }     \
    template <class O>                                             \
    bool IsSameValue(const O& other) const                         \
    {                                                              \
        return SameFields(ValueFields(), other.ValueFields());     \
    }

// Copy construction builds a fresh record and assigns the value to it, so a
// copy has the header of a new record (valid word 0).
#define DATATYPE_RECORD_COPY(Class)                  \
    Class(const Class& other) : Class() { *this = other; } \
    Class& operator=(const Class& other);

// ---------------------------------------------------------------------------
// The common header

class DataTypeBase
{
public:
    // Argument of the derived-value getters.
    enum EValueType : int32_t
    {
        VALUETYPE_CURRENT = 0,
        VALUETYPE_EFFECTIVE = 1
    };

    DATATYPE m_eDataType;
    int32_t m_iValid;   // 0 in a new record, 1 after a typed read and in the store's copies
    int32_t m_iStatus;  // set by the constructor; read by the derived-value getters

    // Header words only; the store tells a change by header and value together.
    bool IsSameHeader(const DataTypeBase& other) const
    {
        return m_eDataType == other.m_eDataType && m_iValid == other.m_iValid &&
               m_iStatus == other.m_iStatus;
    }

protected:
    explicit DataTypeBase(DATATYPE eDataType, int32_t iStatus = 2)
        : m_eDataType(eDataType), m_iValid(0), m_iStatus(iStatus)
    {
    }
    DataTypeBase(const DataTypeBase&) = default;
    // Never copies the header.
    DataTypeBase& operator=(const DataTypeBase&) { return *this; }
    ~DataTypeBase() = default;
};

// Header and value equal: what the store's change test and reset compare.
template <class T>
bool IsSameRecord(const T& a, const T& b)
{
    return a.IsSameHeader(b) && a.IsSameValue(b);
}

// A record of one 32-bit value behind the header; its assignment (with the
// class's range rule) is defined with the other assignments.
#define DATATYPE_SIMPLE_RECORD(Class, Key, Field, Default)                 \
    class Class : public DataTypeBase                                      \
    {                                                                      \
    public:                                                                \
        int32_t Field = Default;                                           \
        Class() : DataTypeBase(Key) {}                                     \
        DATATYPE_RECORD_COPY(Class)                                        \
        DATATYPE_VALUE_FIELDS(Field)                                       \
    };

// ===========================================================================
// Job and layout records

class CDataTypeCopy : public DataTypeBase
{
public:
    int32_t m_iCopies = 1;
    CDataTypeCopy() : DataTypeBase(DT_COPY) {}
    DATATYPE_RECORD_COPY(CDataTypeCopy)
    DATATYPE_VALUE_FIELDS(m_iCopies)
};

class CDataTypeDuplex : public DataTypeBase
{
public:
    enum EDuplex : int32_t { DUPLEX_ONE_SIDED = 0, DUPLEX_TWO_SIDED = 1, DUPLEX_AS_IN_DOCUMENT = 2 };
    EDuplex m_eDuplex = DUPLEX_TWO_SIDED;
    CDataTypeDuplex() : DataTypeBase(DT_DUPLEX) {}
    DATATYPE_RECORD_COPY(CDataTypeDuplex)
    DATATYPE_VALUE_FIELDS(m_eDuplex)
};

class CDataTypeOrientation : public DataTypeBase
{
public:
    enum EOrientation : int32_t { ORIENTATION_PORTRAIT = 0, ORIENTATION_LANDSCAPE = 1 };
    EOrientation m_eOrientation = ORIENTATION_PORTRAIT;
    CDataTypeOrientation() : DataTypeBase(DT_ORIENTATION) {}
    DATATYPE_RECORD_COPY(CDataTypeOrientation)
    DATATYPE_VALUE_FIELDS(m_eOrientation)
};

class CDataTypePageOrder : public DataTypeBase
{
public:
    enum EPageOrder : int32_t { PAGEORDER_FRONT_TO_BACK = 0, PAGEORDER_BACK_TO_FRONT = 1 };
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
    enum EPagesPerSheet : int32_t
    {
        PAGESPERSHEET_NORMAL = 0,
        PAGESPERSHEET_BOOKLET = 7,
        PAGESPERSHEET_SAMEUP_FLIPPED = 14
    };
    int32_t m_ePagesPerSheet = PAGESPERSHEET_NORMAL;
    CDataTypePagesPerSheet() : DataTypeBase(DT_PAGES_PER_SHEET) {}
    DATATYPE_RECORD_COPY(CDataTypePagesPerSheet)
    DATATYPE_VALUE_FIELDS(m_ePagesPerSheet)
    static bool IsValidValue(int32_t value);
};

class CDataTypeScale : public DataTypeBase
{
public:
    enum EScaleMode : int32_t { SCALEMODE_MANUAL = 0, SCALEMODE_FIT_TO_PAPER_SIZE = 1 };
    wchar_t m_strScaleName[33] = {};
    EScaleMode m_bFitToPaperSize = SCALEMODE_MANUAL;
    int32_t m_eScaleKind = 1;  // 1 print at 100 %, 0 use the manual factor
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
    wchar_t m_strAccountingId[13] = {};
    wchar_t m_strCostCentre[41] = {};
    wchar_t m_strCustom[256] = {};
    wchar_t m_strExtra1[9] = {};
    wchar_t m_strExtra2[9] = {};
    CDataTypeAccounting() : DataTypeBase(DT_ACCOUNTING) {}
    DATATYPE_RECORD_COPY(CDataTypeAccounting)
    DATATYPE_VALUE_FIELDS(m_iAccountingMode, m_strAccountingId, m_strCostCentre, m_strCustom,
                          m_strExtra1, m_strExtra2)
};

DATATYPE_SIMPLE_RECORD(CDataTypeEnableAccounting, DT_ENABLE_ACCOUNTING, m_bEnableAccounting, 0)

class CDataTypeMailbox : public DataTypeBase
{
public:
    // 0 print directly, 1 to a mailbox, 2 to the document box.
    int32_t m_ePrintMethod = 0;
    wchar_t m_strMailboxNumber[8] = {};
    wchar_t m_strComputerName[101] = {};
    wchar_t m_strMailboxName[101] = {};
    wchar_t m_strDestination[101] = {};
    CDataTypeMailbox() : DataTypeBase(DT_MAILBOX) {}
    DATATYPE_RECORD_COPY(CDataTypeMailbox)
    DATATYPE_VALUE_FIELDS(m_ePrintMethod, m_strMailboxNumber, m_strComputerName, m_strMailboxName,
                          m_strDestination)
};

class CDataTypeEnableMailbox : public DataTypeBase
{
public:
    int32_t m_eMailboxDisabled = 0;             // 0 the mailbox may be used, 1 or 2 not
    int32_t m_eTessaryDestinationsOff = 0;      // non-zero lists no document-box destinations
    CDataTypeEnableMailbox() : DataTypeBase(DT_ENABLE_MAILBOX) {}
    DATATYPE_RECORD_COPY(CDataTypeEnableMailbox)
    DATATYPE_VALUE_FIELDS(m_eMailboxDisabled, m_eTessaryDestinationsOff)
};

class CDataTypePath : public DataTypeBase
{
public:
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
    std::string m_szReserved;
    bool m_bReadOnly = false;
    bool m_bCustom = true;
    bool m_bReserved = false;

    // The empty template: path "<Empty>", name "Empty", custom.
    TemplateSpecification();
    TemplateSpecification(const std::wstring& path, const std::wstring& name,
                          const std::wstring& description, bool readOnly, bool custom);
    // Named after the file part of the path, without its extension.
    TemplateSpecification(const std::wstring& path, const std::wstring& description, bool readOnly);

    static std::wstring NameFromPath(const std::wstring& path);

    DATATYPE_VALUE_FIELDS(m_strPath, m_strName, m_strDescription, m_szReserved, m_bReadOnly,
                          m_bCustom, m_bReserved)
};

class CDataTypeTemplateCollection : public DataTypeBase
{
public:
    std::vector<TemplateSpecification> m_templates;
    TemplateSpecification m_currentTemplate;
    std::vector<int32_t> m_reserved;
    CDataTypeTemplateCollection() : DataTypeBase(DT_TEMPLATE_COLLECTION) {}
    DATATYPE_RECORD_COPY(CDataTypeTemplateCollection)
    DATATYPE_VALUE_FIELDS(m_templates, m_currentTemplate, m_reserved)
};

class CDataTypeAdvanced : public DataTypeBase
{
public:
    int32_t m_eTrueTypeOption = 1;      // 1 substitute device fonts, 2 download as soft fonts
    int32_t m_ePsOutputOption = 0;      // 0 speed, 1 portability, 2 EPS, 3 archive
    int32_t m_eTrueTypeDownload = 0;    // 0 automatic, 1 outline, 2 bitmap, 3 native
    int32_t m_iPsLanguageLevel = 3;
    int32_t m_ePrintOptimizations = 0;  // 0 enabled, 1 disabled
    CDataTypeAdvanced() : DataTypeBase(DT_ADVANCED) {}
    DATATYPE_RECORD_COPY(CDataTypeAdvanced)
    DATATYPE_VALUE_FIELDS(m_eTrueTypeOption, m_ePsOutputOption, m_eTrueTypeDownload,
                          m_iPsLanguageLevel, m_ePrintOptimizations)
};

// ===========================================================================
// Media records

// The compact media record. Its 516-byte little-endian image is fixed (media
// identifiers are computed over it): texts at 0, 164 and 328, numbers at 492
// to 508, flags at 512 and 513, two zero bytes. Every constructor and
// assignment zeroes all of it first, so nothing but zeros follows a terminator.
class TLQ550_CMedia
{
public:
    static constexpr std::size_t kImageSize = 516;
    // Longest cycle the media dialog accepts (three digits).
    static constexpr int32_t kMaxCycleLength = 999;

    wchar_t m_strName[41];
    wchar_t m_strType[41];
    wchar_t m_strColorName[41];
    int32_t m_iWidth;        // tenths of a millimetre
    int32_t m_iLength;       // tenths of a millimetre
    int32_t m_iWeight;       // grams per square metre
    int32_t m_iPunchCount;   // pre-punched holes, 0 none
    int32_t m_iCycleLength;  // sheets in one cycle of cyclic (tab) media, 1 plain
    bool m_bIsTab;
    bool m_bIsInsert;

    TLQ550_CMedia();
    TLQ550_CMedia(std::wstring name, std::wstring type, std::wstring colorName, int width,
                  int length, int weight, int punchCount, int cycleLength, bool isTab,
                  bool isInsert);
    TLQ550_CMedia(const TLQ550_CMedia& other);
    TLQ550_CMedia& operator=(const TLQ550_CMedia& other);

    // Texts compared up to their terminators, case-sensitive; all numbers and flags.
    bool operator==(const TLQ550_CMedia& other) const;
    bool operator!=(const TLQ550_CMedia& other) const { return !(*this == other); }
    bool IsSameValue(const TLQ550_CMedia& other) const { return *this == other; }

    std::wstring getName() const { return GetFixedText(m_strName); }
    std::wstring getType() const { return GetFixedText(m_strType); }
    std::wstring getColorName() const { return GetFixedText(m_strColorName); }

    // True when every field is zero (no media set).
    bool IsEmpty() const;

    // The record's byte image, built field by field in little-endian order.
    std::array<uint8_t, kImageSize> GetByteImage() const;

    void Serialize(JsonSerializer& serializer);
    // False, with the record unchanged, when the text does not parse or a
    // member has the wrong type.
    bool SerializeFromString(const std::string& text);
    std::string SerializedString();

private:
    void Clear();
};

// The wide media description held by the catalog, covers and perfect binding.
class CDataTypeMediaAttributes
{
public:
    int32_t m_iMediaId = -1;
    wchar_t m_strSelectionName[41] = {};
    wchar_t m_strMediaName[41] = {};
    wchar_t m_strMediaCode[257] = {};
    wchar_t m_strReserved1[41] = {};
    wchar_t m_strReserved2[41] = {};
    wchar_t m_strMediaType[41] = {};
    wchar_t m_strColorName[41] = {};
    wchar_t m_strPaperSizeName[41] = {};
    int32_t m_iTabKind = 0;         // 0 plain, 3 pre-cut tabs; non-zero counts as tab media
    int32_t m_iImageableSide = 2;   // 2 printed; any other value is an insert
    int32_t m_iReserved3 = 10137;
    int32_t m_iReserved4 = 0;
    int32_t m_iReserved5 = 0;
    int32_t m_iReserved6 = 0;
    int32_t m_iReserved7 = 0;
    int32_t m_iWeight = 80;
    int32_t m_iPunchCount = 0;
    int32_t m_iCycleLength = 1;
    int32_t m_iWidth = 0;
    int32_t m_iLength = 0;
    int32_t m_iReserved8 = 0;

    CDataTypeMediaAttributes();
    CDataTypeMediaAttributes(const CDataTypeMediaAttributes& other) : CDataTypeMediaAttributes() { *this = other; }
    CDataTypeMediaAttributes& operator=(const CDataTypeMediaAttributes& other);

    DATATYPE_VALUE_FIELDS(m_iMediaId, m_strSelectionName, m_strMediaName, m_strMediaCode,
                          m_strReserved1, m_strReserved2, m_strMediaType, m_strColorName,
                          m_strPaperSizeName, m_iTabKind, m_iImageableSide, m_iReserved3,
                          m_iReserved4, m_iReserved5, m_iReserved6, m_iReserved7, m_iWeight,
                          m_iPunchCount, m_iCycleLength, m_iWidth, m_iLength, m_iReserved8)
};

class CDataTypeMediaCatalog : public DataTypeBase
{
public:
    // 0 the printer's default media, 1 a media of the catalog, 2 the custom media.
    int32_t m_eMediaTypeUsed = 0;
    CDataTypeMediaAttributes m_customMedia;
    CDataTypeMediaAttributes m_jobMedia;
    CDataTypeMediaAttributes m_catalogMedia[12];
    wchar_t m_strCatalogName[257] = {};
    CDataTypeMediaCatalog() : DataTypeBase(DT_MEDIA_CATALOG) {}
    DATATYPE_RECORD_COPY(CDataTypeMediaCatalog)
    DATATYPE_VALUE_FIELDS(m_eMediaTypeUsed, m_customMedia, m_jobMedia, m_catalogMedia,
                          m_strCatalogName)
};

class CDataTypeCovers : public DataTypeBase
{
public:
    enum EFrontCoverUsed : int32_t { FRONTCOVER_NONE = 0, FRONTCOVER_USED = 1 };
    enum EBackCoverUsed : int32_t { BACKCOVER_NONE = 0, BACKCOVER_USED = 1 };
    EFrontCoverUsed m_eFrontCoverUsed = FRONTCOVER_NONE;
    EBackCoverUsed m_eBackCoverUsed = BACKCOVER_NONE;
    CDataTypeMediaAttributes m_frontCoverMedia;
    CDataTypeMediaAttributes m_backCoverMedia;
    CDataTypeCovers() : DataTypeBase(DT_COVERS) {}
    DATATYPE_RECORD_COPY(CDataTypeCovers)
    DATATYPE_VALUE_FIELDS(m_eFrontCoverUsed, m_eBackCoverUsed, m_frontCoverMedia, m_backCoverMedia)
};

class CDataTypeCoverType : public DataTypeBase
{
public:
    enum ECoverType : int32_t
    {
        COVERTYPE_NOT_PRINTED = 0,
        COVERTYPE_FRONT_SIDE = 1,
        COVERTYPE_BACK_SIDE = 2,
        COVERTYPE_BOTH_SIDES = 3,
        COVERTYPE_EMPTY = 4
    };
    ECoverType m_eFrontCoverType = COVERTYPE_BOTH_SIDES;
    ECoverType m_eBackCoverType = COVERTYPE_BOTH_SIDES;
    CDataTypeCoverType() : DataTypeBase(DT_COVER_TYPE) {}
    DATATYPE_RECORD_COPY(CDataTypeCoverType)
    DATATYPE_VALUE_FIELDS(m_eFrontCoverType, m_eBackCoverType)
};

class CDataTypeMediaCollection : public DataTypeBase
{
public:
    std::map<int32_t, TLQ550_CMedia> m_mapMedia;
    std::vector<TLQ550_CMedia> m_vecMedia;
    TLQ550_CMedia m_defaultFrontCoverMedia;
    TLQ550_CMedia m_defaultBackCoverMedia;
    TLQ550_CMedia m_temporaryMedia;  // all zero: none set
    TLQ550_CMedia m_media4;
    TLQ550_CMedia m_media5;
    TLQ550_CMedia m_media6;
    std::vector<TLQ550_CMedia> m_vecUnknownMedia;
    std::wstring m_strReplaceMediaId = L"-1";
    CDataTypeMediaCollection() : DataTypeBase(DT_MEDIA_COLLECTION) {}
    DATATYPE_RECORD_COPY(CDataTypeMediaCollection)
    DATATYPE_VALUE_FIELDS(m_mapMedia, m_vecMedia, m_defaultFrontCoverMedia, m_defaultBackCoverMedia,
                          m_temporaryMedia, m_media4, m_media5, m_media6, m_vecUnknownMedia,
                          m_strReplaceMediaId)
};

class CDataTypeMediaSize : public DataTypeBase
{
public:
    wchar_t m_strMediaSize[33] = L"A4";
    int32_t m_iReserved = 0;
    int32_t m_eSelection = 1;  // 0 chosen explicitly, 1 any other way
    CDataTypeMediaSize() : DataTypeBase(DT_MEDIA_SIZE) {}
    DATATYPE_RECORD_COPY(CDataTypeMediaSize)
    DATATYPE_VALUE_FIELDS(m_strMediaSize, m_iReserved, m_eSelection)
};

class CDataTypeMediaSizePolicy : public DataTypeBase
{
public:
    // 0 as the document's size, 1 as the media catalog's size, 2 explicit.
    int32_t m_ePolicy = 1;
    CDataTypeMediaSizePolicy() : DataTypeBase(DT_MEDIA_SIZE_POLICY) {}
    DATATYPE_RECORD_COPY(CDataTypeMediaSizePolicy)
    DATATYPE_VALUE_FIELDS(m_ePolicy)
};

class CDataTypePaperSize : public DataTypeBase
{
public:
    int32_t m_iPaperSizeId = -1;
    wchar_t m_strPaperSizeName[33] = {};
    int32_t m_iLength = 0;  // tenths of a millimetre
    int32_t m_iWidth = 0;
    CDataTypePaperSize() : DataTypeBase(DT_PAPER_SIZE) {}
    DATATYPE_RECORD_COPY(CDataTypePaperSize)
    DATATYPE_VALUE_FIELDS(m_iPaperSizeId, m_strPaperSizeName, m_iLength, m_iWidth)
};

// Sizes in thousandths of a millimetre.
struct PaperSizeSpecification
{
    std::wstring m_strName;
    int32_t m_iId = 0;
    double m_dWidth = 0.0;
    double m_dLength = 0.0;
    int32_t m_iReserved = 0;
    DATATYPE_VALUE_FIELDS(m_strName, m_iId, m_dWidth, m_dLength, m_iReserved)
};

class CDataTypePaperSizesCollection : public DataTypeBase
{
public:
    std::vector<PaperSizeSpecification> m_paperSizes1;
    std::vector<PaperSizeSpecification> m_paperSizes2;
    std::vector<PaperSizeSpecification> m_offeredPaperSizes;  // names the paper size setting accepts
    CDataTypePaperSizesCollection() : DataTypeBase(DT_PAPER_SIZES_COLLECTION) {}
    DATATYPE_RECORD_COPY(CDataTypePaperSizesCollection)
    DATATYPE_VALUE_FIELDS(m_paperSizes1, m_paperSizes2, m_offeredPaperSizes)
};

class CDataTypeUsedMedia : public DataTypeBase
{
public:
    wchar_t m_strUsedMedia[513] = {};
    int32_t m_iUsedMedia = 0;
    CDataTypeUsedMedia() : DataTypeBase(DT_USED_MEDIA) {}
    DATATYPE_RECORD_COPY(CDataTypeUsedMedia)
    DATATYPE_VALUE_FIELDS(m_strUsedMedia, m_iUsedMedia)
};

class CDataTypeMediaStatus : public DataTypeBase
{
public:
    struct CMediaStatus
    {
        std::wstring m_strDisplayName;  // the printer's "MediaDisplayName"
        int32_t m_iLevel = 0;           // the printer's "MediaTrayLevel"
        DATATYPE_VALUE_FIELDS(m_strDisplayName, m_iLevel)
    };
    std::vector<CMediaStatus> m_mediaStatus;
    CDataTypeMediaStatus() : DataTypeBase(DT_MEDIA_STATUS) {}
    DATATYPE_RECORD_COPY(CDataTypeMediaStatus)
    DATATYPE_VALUE_FIELDS(m_mediaStatus)
};

class CDataTypeApplicationPageSize : public DataTypeBase
{
public:
    double m_dWidth = 0.0;
    double m_dLength = 0.0;
    CDataTypeApplicationPageSize() : DataTypeBase(DT_APPLICATION_PAGE_SIZE, 1) {}
    DATATYPE_RECORD_COPY(CDataTypeApplicationPageSize)
    DATATYPE_VALUE_FIELDS(m_dWidth, m_dLength)
};

class CDataTypeRenderPageSize : public DataTypeBase
{
public:
    double m_dWidth = 0.0;
    double m_dLength = 0.0;
    CDataTypeRenderPageSize() : DataTypeBase(DT_RENDER_PAGE_SIZE, 1) {}
    DATATYPE_RECORD_COPY(CDataTypeRenderPageSize)
    DATATYPE_VALUE_FIELDS(m_dWidth, m_dLength)
};

// ===========================================================================
// Finishing records

class CDataTypePunchhole : public DataTypeBase
{
public:
    // Kind and position in one value: 0 none, 1 standard, 2 to 5 standard
    // holes left/right/top/bottom, 6 to 9 two holes, 10 to 13 three holes,
    // 14 to 17 four holes, 18 as in the document.
    enum EPunch : int32_t { PUNCH_NONE = 0, PUNCH_STANDARD = 1, PUNCH_AS_IN_DOCUMENT = 18 };
    int32_t m_ePunchKind = 0;      // 0 none, 1 standard, 2 to 4 holes, 5 as in the document
    int32_t m_ePunchPosition = 2;  // 0 standard, 1 none, 2 left, 3 right, 4 top, 5 bottom, 6 as in the document
    CDataTypePunchhole() : DataTypeBase(DT_PUNCHHOLE) {}
    DATATYPE_RECORD_COPY(CDataTypePunchhole)
    DATATYPE_VALUE_FIELDS(m_ePunchKind, m_ePunchPosition)
    // Values above 18 change nothing; the text is not read.
    void SetCurrentValue(EPunch value, const std::string& unused = std::string());
    void GetCurrentValue(EPunch& value) const;
};

class CDataTypeStaple : public DataTypeBase
{
public:
    // 0 off, 1 one staple, 2 two staples, 3 booklet, 4 as in the document,
    // 5 to 8 one staple in a corner, 9 to 12 two staples top/bottom/left/right,
    // 13 saddle, 14 saddle with trimming, 15 saddle with pressing.
    enum EStaple : int32_t { STAPLE_OFF = 0, STAPLE_SADDLE_PRESS = 15 };
    int32_t m_eStapleKind = 0;      // 0 none, 1 booklet, 2 one, 3 two, 4 as in the document
    int32_t m_eStaplePosition = 0;  // 0 none, 1 to 4 sides, 5 saddle, 6 to 9 corners, 14 any, 15 as in the document
    int32_t m_bSaddleTrim = 0;
    int32_t m_bSaddlePress = 0;
    int32_t m_iSaddlePressStrength = 0;
    CDataTypeStaple() : DataTypeBase(DT_STAPLE, 1) {}
    DATATYPE_RECORD_COPY(CDataTypeStaple)
    DATATYPE_VALUE_FIELDS(m_eStapleKind, m_eStaplePosition, m_bSaddleTrim, m_bSaddlePress,
                          m_iSaddlePressStrength)
    // Values above 15 change nothing; the strength is never touched.
    void SetCurrentValue(EStaple value, const std::string& unused = std::string());
    void GetCurrentValue(EStaple& value) const;
};

class CDataTypeFolding : public DataTypeBase
{
public:
    enum EFoldType : int32_t { FOLD_NONE = 0, FOLD_Z_FOLD = 8, FOLD_AS_IN_DOCUMENT = 10 };
    int32_t m_eFoldType = FOLD_NONE;
    int32_t m_bLargeSheetsOnly = 0;  // with a Z-fold: 1 folds large sheets only
    wchar_t m_strFoldText[33] = {};  // kept with a Z-fold only
    CDataTypeFolding() : DataTypeBase(DT_FOLDING, 1) {}
    DATATYPE_RECORD_COPY(CDataTypeFolding)
    DATATYPE_VALUE_FIELDS(m_eFoldType, m_bLargeSheetsOnly, m_strFoldText)
};

class CDataTypePerfectBinding : public DataTypeBase
{
public:
    enum EPerfectBind : int32_t { PERFECTBIND_OFF = 0, PERFECTBIND_ON = 1 };
    enum EPerfectBindLocation : int32_t
    {
        PERFECTBINDLOCATION_NONE = 0,
        PERFECTBINDLOCATION_TOP = 1,
        PERFECTBINDLOCATION_BOTTOM = 2,
        PERFECTBINDLOCATION_LEFT = 3,
        PERFECTBINDLOCATION_RIGHT = 4
    };
    EPerfectBind m_ePerfectBind = PERFECTBIND_OFF;
    EPerfectBindLocation m_eLocation = PERFECTBINDLOCATION_NONE;
    CDataTypeMediaAttributes m_coverMedia;
    int32_t m_iCoverSetting1 = 1;
    int32_t m_iCoverSetting2 = 0;
    CDataTypePerfectBinding() : DataTypeBase(DT_PERFECT_BINDING) {}
    DATATYPE_RECORD_COPY(CDataTypePerfectBinding)
    DATATYPE_VALUE_FIELDS(m_ePerfectBind, m_eLocation, m_coverMedia, m_iCoverSetting1,
                          m_iCoverSetting2)
};

class CDataTypeTrimming : public DataTypeBase
{
public:
    enum ETrimmingCutStyle : int32_t { CUTSTYLE_ONE = 0, CUTSTYLE_TWO = 1, CUTSTYLE_NONE = 2 };
    int32_t m_bNoTrimming = 1;
    ETrimmingCutStyle m_eCutStyle = CUTSTYLE_NONE;
    int32_t m_bTrimAmounts = 1;  // 1 the sizes are trim amounts, 0 finished sizes
    double m_dFinishedLongEdge = 210.0;  // millimetres
    double m_dFinishedShortEdge = 297.0;
    double m_dTrimLongEdge = 0.0;
    double m_dTrimShortEdge = 0.0;
    int32_t m_eMethod = 0;  // 0 none, 1 finished size, 2 trim size
    double m_dShortEdgeInput = 0.0;
    double m_dLongEdgeInput = 0.0;
    CDataTypeTrimming() : DataTypeBase(DT_TRIMMING) {}
    DATATYPE_RECORD_COPY(CDataTypeTrimming)
    DATATYPE_VALUE_FIELDS(m_bNoTrimming, m_eCutStyle, m_bTrimAmounts, m_dFinishedLongEdge,
                          m_dFinishedShortEdge, m_dTrimLongEdge, m_dTrimShortEdge, m_eMethod,
                          m_dShortEdgeInput, m_dLongEdgeInput)
    // Recomputes the dependent fields from the method and the two inputs.
    void calculate();
};

class CDataTypeOutputDevice : public DataTypeBase
{
public:
    wchar_t m_strOutputDeviceName[257] = {};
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

class CDataTypeOffsetStack : public DataTypeBase
{
public:
    enum EJogging : int32_t { JOGGING_OFF = 0, JOGGING_ON = 1 };
    EJogging m_eJogging = JOGGING_ON;
    int32_t m_bSeparatorSheets = 0;
    CDataTypeOffsetStack() : DataTypeBase(DT_OFFSET_STACK) {}
    DATATYPE_RECORD_COPY(CDataTypeOffsetStack)
    DATATYPE_VALUE_FIELDS(m_eJogging, m_bSeparatorSheets)
};

class CDataTypeCollate : public DataTypeBase
{
public:
    enum ECollate : int32_t { COLLATE_BY_PAGE = 0, COLLATE_BY_SET = 1 };
    ECollate m_eCollate = COLLATE_BY_SET;
    int32_t m_bAsInDocument = 0;
    CDataTypeCollate() : DataTypeBase(DT_COLLATE) {}
    DATATYPE_RECORD_COPY(CDataTypeCollate)
    DATATYPE_VALUE_FIELDS(m_eCollate, m_bAsInDocument)
};

class CDataTypeBooklet : public DataTypeBase
{
public:
    enum EBooklet : int32_t { BOOKLET_NONE = 0, BOOKLET_ON = 1 };
    EBooklet m_eBooklet = BOOKLET_NONE;
    CDataTypeBooklet() : DataTypeBase(DT_BOOKLET) {}
    DATATYPE_RECORD_COPY(CDataTypeBooklet)
    DATATYPE_VALUE_FIELDS(m_eBooklet)
};

class CDataTypeBindingEdge : public DataTypeBase
{
public:
    enum EBindingEdge : int32_t { BINDINGEDGE_LONG = 0, BINDINGEDGE_SHORT = 1 };
    EBindingEdge m_eBindingEdge = BINDINGEDGE_LONG;
    CDataTypeBindingEdge() : DataTypeBase(DT_BINDING_EDGE) {}
    DATATYPE_RECORD_COPY(CDataTypeBindingEdge)
    DATATYPE_VALUE_FIELDS(m_eBindingEdge)
};

class CDataTypeBookletTurnEdge : public DataTypeBase
{
public:
    enum EBookletTurnEdge : int32_t { TURNEDGE_LEFT = 0, TURNEDGE_TOP = 1, TURNEDGE_RIGHT = 2, TURNEDGE_BOTTOM = 3 };
    EBookletTurnEdge m_eTurnEdge = TURNEDGE_LEFT;
    CDataTypeBookletTurnEdge() : DataTypeBase(DT_BOOKLET_TURN_EDGE) {}
    DATATYPE_RECORD_COPY(CDataTypeBookletTurnEdge)
    DATATYPE_VALUE_FIELDS(m_eTurnEdge)
};

class CDataTypePrintSide : public DataTypeBase
{
public:
    enum EFoldingPrintSide : int32_t { PRINTSIDE_FIRST_PAGE_INSIDE = 0, PRINTSIDE_FIRST_PAGE_NOT_INSIDE = 1 };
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
    enum EOutputSheetOrder : int32_t { SHEETORDER_AUTOMATIC = 0, SHEETORDER_NORMAL = 1, SHEETORDER_REVERSED = 2 };
    EOutputSheetOrder m_eSheetOrder = SHEETORDER_AUTOMATIC;
    CDataTypeSheetOrder() : DataTypeBase(DT_SHEET_ORDER) {}
    DATATYPE_RECORD_COPY(CDataTypeSheetOrder)
    DATATYPE_VALUE_FIELDS(m_eSheetOrder)
};

class CDataTypeFaceDirection : public DataTypeBase
{
public:
    enum EOutputFaceDirection : int32_t { FACEDIRECTION_AUTOMATIC = 0, FACEDIRECTION_DOWN = 1, FACEDIRECTION_UP = 2 };
    EOutputFaceDirection m_eFaceDirection = FACEDIRECTION_AUTOMATIC;
    CDataTypeFaceDirection() : DataTypeBase(DT_FACE_DIRECTION) {}
    DATATYPE_RECORD_COPY(CDataTypeFaceDirection)
    DATATYPE_VALUE_FIELDS(m_eFaceDirection)
};

class CDataTypeHeaderDirection : public DataTypeBase
{
public:
    enum EOutputHeaderDirection : int32_t { HEADERDIRECTION_AUTOMATIC = 0, HEADERDIRECTION_DOWN = 1, HEADERDIRECTION_UP = 2 };
    EOutputHeaderDirection m_eHeaderDirection = HEADERDIRECTION_AUTOMATIC;
    CDataTypeHeaderDirection() : DataTypeBase(DT_HEADER_DIRECTION) {}
    DATATYPE_RECORD_COPY(CDataTypeHeaderDirection)
    DATATYPE_VALUE_FIELDS(m_eHeaderDirection)
};

// ===========================================================================
// Colour and image records

class TLQ550_CDataTypeHalftone : public DataTypeBase
{
public:
    // Which family of screens applies.
    enum EHalftoneMode : int32_t
    {
        HALFTONEMODE_PRO = 0,
        HALFTONEMODE_3 = 1,
        HALFTONEMODE_5 = 2,
        HALFTONEMODE_JDF_ZLINE = 3,
        HALFTONEMODE_JDF_TL3000LINE = 4,
        HALFTONEMODE_TEXT_GRAPHICS = 5
    };
    // Numbers restart per family: a screen means something only with its mode.
    enum EHalftone : int32_t
    {
        HALFTONE5_FINE = 0,
        HALFTONE5_MEDIUMFINE = 1,
        HALFTONE5_NORMAL = 2,
        HALFTONE5_MEDIUMCOARSE = 3,
        HALFTONE5_COARSE = 4,
        HALFTONE3_FINE = 0,
        HALFTONE3_NORMAL = 1,
        HALFTONE3_COARSE = 2,
        HALFTONEPRO_125LPI_92VALUES = 0,
        HALFTONEPRO_106LPI_124VALUES = 1,
        HALFTONE_200LPI_LINES = 3,
        HALFTONE_200LPI_DOTS = 4,
        HALFTONE_125LPI_DOTS = 5,
        HALFTONE_COARSE = 6,
        HALFTONE_FINE = 7,
        HALFTONE_VERYFINE = 8,
        HALFTONE_PRINTERDEFAULT = 9,
        HALFTONE_85LPI = 10,
        HALFTONE_106LPI = 11,
        HALFTONE_125LPI = 12,
        HALFTONE_141LPI = 13,
        HALFTONE_180LPI = 14
    };
    EHalftone m_eHalftone = HALFTONE3_NORMAL;  // the screen for the whole page
    EHalftone m_eHalftoneText = HALFTONE5_FINE;      // mode 5 only
    EHalftone m_eHalftoneGraphics = HALFTONE5_FINE;  // mode 5 only
    EHalftoneMode m_eHalftoneMode = HALFTONEMODE_3;
    TLQ550_CDataTypeHalftone() : DataTypeBase(DT_HALFTONE) {}
    DATATYPE_RECORD_COPY(TLQ550_CDataTypeHalftone)
    DATATYPE_VALUE_FIELDS(m_eHalftone, m_eHalftoneText, m_eHalftoneGraphics, m_eHalftoneMode)
    // Equal modes and equal screens of that mode; unused screens are ignored.
    bool operator==(const TLQ550_CDataTypeHalftone& other) const;
    bool operator!=(const TLQ550_CDataTypeHalftone& other) const { return !(*this == other); }
};

class CDataTypeResolution : public DataTypeBase
{
public:
    enum EResolution : int32_t
    {
        RESOLUTION_DEFAULT = 0,
        RESOLUTION_300X300 = 1,
        RESOLUTION_600X600 = 2,
        RESOLUTION_600X1200 = 3,
        RESOLUTION_1200X1200 = 4,
        RESOLUTION_600X2400 = 5
    };
    EResolution m_eResolution = RESOLUTION_DEFAULT;
    EResolution m_ePSResolution = RESOLUTION_DEFAULT;
    CDataTypeResolution() : DataTypeBase(DT_RESOLUTION) {}
    DATATYPE_RECORD_COPY(CDataTypeResolution)
    DATATYPE_VALUE_FIELDS(m_eResolution, m_ePSResolution)
};

// Colour conversion: 1 by the printer, 0 by the application.
DATATYPE_SIMPLE_RECORD(CDataTypeColor, DT_COLOR, m_eColor, 1)
// 0 black and white, 1 colour, 2 printer default.
DATATYPE_SIMPLE_RECORD(CDataTypeColorTicket, DT_COLOR_TICKET, m_eColorTicket, 2)

class CDataTypeColourMode : public DataTypeBase
{
public:
    wchar_t m_strColourPreset[41] = L"DEFAULT_COLOURMODE";  // name of the preset in use
    CDataTypeColourMode() : DataTypeBase(DT_COLOUR_MODE) {}
    DATATYPE_RECORD_COPY(CDataTypeColourMode)
    DATATYPE_VALUE_FIELDS(m_strColourPreset)
};

class CDataTypeICCWorkflow : public DataTypeBase
{
public:
    wchar_t m_strRgbSourceProfile[41] = L"sRGB";
    int32_t m_eRgbRenderingIntent = 0;  // 0 perceptual, 1 relative, 2 saturation, 3 absolute
    int32_t m_bRgbOverrule = 0;         // 1 the profile overrules embedded profiles
    wchar_t m_strCmykSourceProfile[41] = L"FOGRA39_Coated";
    int32_t m_eCmykRenderingIntent = 0;
    int32_t m_bCmykOverrule = 0;
    CDataTypeICCWorkflow() : DataTypeBase(DT_ICC_WORKFLOW) {}
    DATATYPE_RECORD_COPY(CDataTypeICCWorkflow)
    DATATYPE_VALUE_FIELDS(m_strRgbSourceProfile, m_eRgbRenderingIntent, m_bRgbOverrule,
                          m_strCmykSourceProfile, m_eCmykRenderingIntent, m_bCmykOverrule)
};

// The colour management fields of a preset (those of CDataTypeICCWorkflow).
struct SICCWorkflow
{
    wchar_t m_strRgbSourceProfile[41] = {};
    int32_t m_eRgbRenderingIntent = 0;
    int32_t m_bRgbOverrule = 0;
    wchar_t m_strCmykSourceProfile[41] = {};
    int32_t m_eCmykRenderingIntent = 0;
    int32_t m_bCmykOverrule = 0;
    DATATYPE_VALUE_FIELDS(m_strRgbSourceProfile, m_eRgbRenderingIntent, m_bRgbOverrule,
                          m_strCmykSourceProfile, m_eCmykRenderingIntent, m_bCmykOverrule)
};

// One colour preset.
class SColourMode
{
public:
    std::wstring m_strName;
    std::wstring m_strDescription;
    int32_t m_eColorTicket = 0;
    SICCWorkflow m_iccWorkflow;
    int32_t m_eSpotColourMatching = 0;
    wchar_t m_strColorMappingGroupName[101] = L"None";
    int32_t m_eHalftoneMode = 0;
    int32_t m_eHalftone = 0;
    int32_t m_eHalftoneText = 0;      // 6, 7 or 8
    int32_t m_eHalftoneGraphics = 0;  // 6, 7 or 8
    DATATYPE_VALUE_FIELDS(m_strName, m_strDescription, m_eColorTicket, m_iccWorkflow,
                          m_eSpotColourMatching, m_strColorMappingGroupName, m_eHalftoneMode,
                          m_eHalftone, m_eHalftoneText, m_eHalftoneGraphics)
};

class TLQ550_CDataTypeColorProfiles : public DataTypeBase
{
public:
    std::vector<SColourMode> m_presets;
    SColourMode m_currentPreset;  // the printer's default preset, else the first
    int32_t m_eFollowMode = 2;    // 0 not at all, 1 follows the settings, 2 follows the preset name
    TLQ550_CDataTypeColorProfiles() : DataTypeBase(DT_COLOR_PROFILES) {}
    DATATYPE_RECORD_COPY(TLQ550_CDataTypeColorProfiles)
    DATATYPE_VALUE_FIELDS(m_presets, m_currentPreset, m_eFollowMode)
};

class TLQ550_CDataTypeICCProfilesCatalog : public DataTypeBase
{
public:
    std::vector<std::wstring> m_rgbSourceProfiles;
    std::vector<std::wstring> m_cmykSourceProfiles;
    std::vector<std::wstring> m_colorBars;
    std::vector<std::wstring> m_infoBars;
    std::vector<std::wstring> m_colorMappingGroups;
    TLQ550_CDataTypeICCProfilesCatalog() : DataTypeBase(DT_ICC_PROFILES_CATALOG) {}
    DATATYPE_RECORD_COPY(TLQ550_CDataTypeICCProfilesCatalog)
    DATATYPE_VALUE_FIELDS(m_rgbSourceProfiles, m_cmykSourceProfiles, m_colorBars, m_infoBars,
                          m_colorMappingGroups)
};

class CDataTypeSpotColour : public DataTypeBase
{
public:
    int32_t m_eSpotColourMatching = 0;  // 0 on, 1 off
    wchar_t m_strColorMappingGroupName[101] = L"None";
    CDataTypeSpotColour() : DataTypeBase(DT_SPOT_COLOUR) {}
    DATATYPE_RECORD_COPY(CDataTypeSpotColour)
    DATATYPE_VALUE_FIELDS(m_eSpotColourMatching, m_strColorMappingGroupName)
};

class CDataTypeCIBars : public DataTypeBase
{
public:
    wchar_t m_strColorBar[101] = L"None";
    int32_t m_eColorBarPosition = 2;   // 0 top, 1 bottom, 2 left, 3 right
    int32_t m_eColorBarAlignment = 1;  // 0 start, 1 centre, 2 end
    wchar_t m_strInfoBar[101] = L"None";
    int32_t m_eInfoBarPosition = 3;
    int32_t m_eInfoBarAlignment = 1;
    CDataTypeCIBars() : DataTypeBase(DT_CI_BARS) {}
    DATATYPE_RECORD_COPY(CDataTypeCIBars)
    DATATYPE_VALUE_FIELDS(m_strColorBar, m_eColorBarPosition, m_eColorBarAlignment, m_strInfoBar,
                          m_eInfoBarPosition, m_eInfoBarAlignment)
};

class CDataTypeImageShift : public DataTypeBase
{
public:
    enum EImageShiftMode : int32_t
    {
        IMAGESHIFT_PRINTER_DEFAULT = 0,
        IMAGESHIFT_INDEPENDENT = 1,
        IMAGESHIFT_BACK_AS_FRONT = 2,
        IMAGESHIFT_BACK_MIRRORS_FRONT = 3,
        IMAGESHIFT_INDIVIDUAL_PAGES = 4,
        IMAGESHIFT_COVER_AND_BODY = 5
    };
    // Millimetres.
    struct SImageShift
    {
        double m_dFrontHorizontal = 0.0;
        double m_dFrontVertical = 0.0;
        double m_dBackHorizontal = 0.0;
        double m_dBackVertical = 0.0;
        DATATYPE_VALUE_FIELDS(m_dFrontHorizontal, m_dFrontVertical, m_dBackHorizontal, m_dBackVertical)
    };
    // A page-range shift of mode 4.
    struct SPageEntry
    {
        wchar_t m_strPageRange[101] = {};
        SImageShift m_shift;
        DATATYPE_VALUE_FIELDS(m_strPageRange, m_shift)
    };
    EImageShiftMode m_eImageShiftMode = IMAGESHIFT_PRINTER_DEFAULT;
    SImageShift m_dShift[2];  // the main shift, then one kept with the value
    SPageEntry m_entries[10];
    CDataTypeImageShift() : DataTypeBase(DT_IMAGE_SHIFT) {}
    DATATYPE_RECORD_COPY(CDataTypeImageShift)
    DATATYPE_VALUE_FIELDS(m_eImageShiftMode, m_dShift, m_entries)
};

class CDataTypeImageAlignment : public DataTypeBase
{
public:
    int32_t m_eHorizontalAlignment = 0;  // 0 centre, 1 left, 2 right, 5 spine
    int32_t m_eVerticalAlignment = 0;    // 0 centre, 3 top, 4 bottom, 5 spine
    CDataTypeImageAlignment() : DataTypeBase(DT_IMAGE_ALIGNMENT) {}
    DATATYPE_RECORD_COPY(CDataTypeImageAlignment)
    DATATYPE_VALUE_FIELDS(m_eHorizontalAlignment, m_eVerticalAlignment)
};

class CDataTypeWatermark : public DataTypeBase
{
public:
    int32_t m_eEnabled = 1;  // 0 enabled, 1 disabled
    wchar_t m_strText[129] = {};
    int32_t m_iAngle = 45;     // degrees
    int32_t m_iFontSize = 64;  // points
    int32_t m_eType = 0;       // 0 single, 1 multiple
    int32_t m_eColor = 1;      // 0 very light grey, 1 light grey, 2 grey, 3 black
    int32_t m_bFirstPageOnly = 0;
    int32_t m_ePosition = 0;   // 0 behind the page content, 1 in front
    CDataTypeWatermark() : DataTypeBase(DT_WATERMARK) {}
    DATATYPE_RECORD_COPY(CDataTypeWatermark)
    DATATYPE_VALUE_FIELDS(m_eEnabled, m_strText, m_iAngle, m_iFontSize, m_eType, m_eColor,
                          m_bFirstPageOnly, m_ePosition)
};

class CDataTypeBrightness : public DataTypeBase
{
public:
    int32_t m_iValue = 0;  // -100 to 100
    uint8_t m_bDefault = 1;  // 1 printer default, 0 custom value
    CDataTypeBrightness() : DataTypeBase(DT_BRIGHTNESS) {}
    DATATYPE_RECORD_COPY(CDataTypeBrightness)
    DATATYPE_VALUE_FIELDS(m_iValue, m_bDefault)
};

class CDataTypeContrast : public DataTypeBase
{
public:
    int32_t m_iValue = 0;  // -100 to 100
    uint8_t m_bDefault = 1;  // 1 printer default, 0 custom value
    CDataTypeContrast() : DataTypeBase(DT_CONTRAST) {}
    DATATYPE_RECORD_COPY(CDataTypeContrast)
    DATATYPE_VALUE_FIELDS(m_iValue, m_bDefault)
};

class CDataTypeEnableBrightnessContrast : public DataTypeBase
{
public:
    uint8_t m_bEnabled = 0;
    CDataTypeEnableBrightnessContrast() : DataTypeBase(DT_ENABLE_BRIGHTNESS_CONTRAST) {}
    DATATYPE_RECORD_COPY(CDataTypeEnableBrightnessContrast)
    DATATYPE_VALUE_FIELDS(m_bEnabled)
};

class CDataTypeEnableColourPreSets : public DataTypeBase
{
public:
    uint8_t m_bEnabled = 0;
    CDataTypeEnableColourPreSets() : DataTypeBase(DT_ENABLE_COLOUR_PRE_SETS) {}
    DATATYPE_RECORD_COPY(CDataTypeEnableColourPreSets)
    DATATYPE_VALUE_FIELDS(m_bEnabled)
};

// 0 printer default, 1 on, 2 off.
DATATYPE_SIMPLE_RECORD(CDataTypeImageSmoothing, DT_IMAGE_SMOOTHING, m_eImageSmoothing, 0)
DATATYPE_SIMPLE_RECORD(CDataTypeFattening, DT_FATTENING, m_eFattening, 0)
DATATYPE_SIMPLE_RECORD(CDataTypeColourManagement, DT_COLOUR_MANAGEMENT, m_eColourManagement, 0)
// 0 printer default, 1 on, 2 normal, 3 light, 4 off.
DATATYPE_SIMPLE_RECORD(CDataTypeMinLineWidthAdjustment, DT_MIN_LINE_WIDTH_ADJUSTMENT, m_eAdjustment, 0)
DATATYPE_SIMPLE_RECORD(CDataTypeSlimText, DT_SLIM_TEXT, m_bSlimText, 0)
// 0 mirrored, 1 not mirrored.
DATATYPE_SIMPLE_RECORD(CDataTypeMirrored, DT_MIRRORED, m_eMirrored, 1)
DATATYPE_SIMPLE_RECORD(CDataTypeNegative, DT_NEGATIVE, m_eNegative, 1)

// ===========================================================================
// Page programme and tab captions

// One step of the page programme.
class SPageProgramStepDataTag : public ISerializedObject
{
public:
    enum ECoverTag : int32_t { COVER_BODY = 0, COVER_FRONT = 1, COVER_BACK = 2 };
    // -1 as the pages before, 0 one-sided, 1 two-sided, 2 and 3 two-sided
    // starting on a front or back side, 4 and 5 an added sheet before or after.
    enum EProcessTag : int32_t { PROCESS_NO_CHANGE = -1, PROCESS_ONE_SIDED = 0, PROCESS_TWO_SIDED = 1 };
    // 1 to 3 single staple start/middle/end of a subset, 4 to 6 double staple.
    enum ESubsetStapleTag : int32_t { SUBSETSTAPLE_NONE = 0 };
    // 1 to 3 start/middle/end of an offset-stacked set.
    enum EOffsetStackedTag : int32_t { OFFSETSTACKED_NONE = 0 };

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

    DATATYPE_VALUE_FIELDS(eCover, eProcess, eSubsetStaple, eOffsetStacked, sRangeMin, sRangeMax,
                          m_iMediaId, mediaId, bJobMedia, sRepeatEnabled, sSelected, sVisible,
                          iListViewIndex)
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

    DATATYPE_VALUE_FIELDS(aPageProgramStepDataVector, bDefaultFrontCoverMediaUsed,
                          bDefaultBackCoverMediaUsed)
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
    enum EAlignment : int32_t { ALIGNMENT_TOP = 3290, ALIGNMENT_CENTRE = 3296, ALIGNMENT_BOTTOM = 3297 };
    enum ERotation : int32_t { ROTATION_VERTICAL = 3295, ROTATION_90 = 3292, ROTATION_270 = 3294 };
    enum EYesNo : int32_t { NO = 0, YES = 1 };

    EAlignment m_eAlignment = ALIGNMENT_CENTRE;
    ERotation m_eRotation = ROTATION_90;
    EYesNo m_eBold = NO;
    EYesNo m_eItalic = NO;
    int32_t m_iSetSize = 5;     // tabs in one tab set
    int32_t m_iTopBottom = 0;   // millimetres
    int32_t m_iFontSize = 12;   // points
    int32_t m_iMargin = 0;      // millimetres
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
    DATATYPE_VALUE_FIELDS(m_eAlignment, m_eRotation, m_eBold, m_eItalic, m_iSetSize, m_iTopBottom,
                          m_iFontSize, m_iMargin, m_eTrueTypeFonts, m_ePrintTabOnFront,
                          m_ePrintTabOnBack, m_iCaptions, m_iCharset, m_strSelectedFont,
                          m_pstrCaptions)

    void Serialize(JsonSerializer& serializer) override;
    std::wstring getFont() const { return GetFixedText(m_strSelectedFont); }
    // All 125 captions, empty ones included.
    std::vector<std::wstring> getCaptionsForSerialization() const;
    // Caption i becomes element i cut to 82 characters, or empty; elements
    // from 125 on are ignored.
    void setCaptionsFormSerialization(const std::vector<std::wstring>& captions);
};

// ===========================================================================
// Printer, status and workflow records

class CDataTypePrinterModel : public DataTypeBase
{
public:
    // The printer families chosen by the driver specifications.
    enum EPrinterType : int32_t
    {
        PRINTERTYPE_NONE = 0,
        PRINTERTYPE_TARNLINE = 1,
        PRINTERTYPE_CORVANE = 2,
        PRINTERTYPE_CORVANE_D = 3,
        PRINTERTYPE_BRISKLEN = 4,
        PRINTERTYPE_ZEMRA = 5
    };
    EPrinterType m_ePrinterType = PRINTERTYPE_NONE;
    int32_t m_bKnownPrinter = 1;
    CDataTypePrinterModel() : DataTypeBase(DT_PRINTER_MODEL) {}
    DATATYPE_RECORD_COPY(CDataTypePrinterModel)
    DATATYPE_VALUE_FIELDS(m_ePrinterType, m_bKnownPrinter)
};

class CDataTypeEnableSNMP : public DataTypeBase
{
public:
    enum EEnableSNMP : int32_t { SNMP_OFF = 0, SNMP_ON = 1 };
    EEnableSNMP m_eEnableSNMP = SNMP_ON;
    int32_t m_eConnectionStatus = 0;  // 0 not connected, 1 connecting, 2 connected
    wchar_t m_strHostName[41] = {};
    wchar_t m_strCommunity[21] = L"public";
    int32_t m_iReserved = 1;
    CDataTypeEnableSNMP() : DataTypeBase(DT_ENABLE_SNMP) {}
    DATATYPE_RECORD_COPY(CDataTypeEnableSNMP)
    DATATYPE_VALUE_FIELDS(m_eEnableSNMP, m_eConnectionStatus, m_strHostName, m_strCommunity,
                          m_iReserved)
};

class CDataTypeDriverContext : public DataTypeBase
{
public:
    enum EWoW64Context : int32_t { WOW64_NONE = 0, WOW64_ACTIVE = 1 };
    EWoW64Context m_eWoW64Context = WOW64_NONE;
    int32_t m_eEmulationType = 0;  // 0 PostScript, 1 PCL, 2 XPS, 3 XPS to PostScript
    std::wstring m_strProductName;
    std::wstring m_strVersionNumber;
    // Any value but 0 makes the transaction discard change sets unresolved.
    int32_t m_eConstraintMode = 2;
    std::wstring m_strComputerName;
    std::wstring m_strPrinterName;
    std::wstring m_strUiLanguage = L"US";
    CDataTypeDriverContext() : DataTypeBase(DT_DRIVER_CONTEXT) {}
    DATATYPE_RECORD_COPY(CDataTypeDriverContext)
    DATATYPE_VALUE_FIELDS(m_eWoW64Context, m_eEmulationType, m_strProductName, m_strVersionNumber,
                          m_eConstraintMode, m_strComputerName, m_strPrinterName, m_strUiLanguage)
};

class CDataTypeCurrentPrinterConfiguration : public DataTypeBase
{
public:
    char m_szFinisherConfiguration[257] = {};
    char m_szEngineConfiguration[257] = {};
    char m_szPaperInputConfiguration[257] = {};
    char m_szReserved[257] = {};
    char m_szConfigurationAsSet[257] = {};  // the text last written as the configuration
    uint8_t m_bReserved = 0;
    CDataTypeCurrentPrinterConfiguration() : DataTypeBase(DT_CURRENT_PRINTER_CONFIGURATION) {}
    DATATYPE_RECORD_COPY(CDataTypeCurrentPrinterConfiguration)
    DATATYPE_VALUE_FIELDS(m_szFinisherConfiguration, m_szEngineConfiguration,
                          m_szPaperInputConfiguration, m_szReserved, m_szConfigurationAsSet,
                          m_bReserved)
};

class CDataTypeAutoDetectedConfiguration : public DataTypeBase
{
public:
    enum EAutoDetectConfiguration : int32_t { AUTODETECT_OFF = 0, AUTODETECT_ON = 1 };
    EAutoDetectConfiguration m_eAutoDetect = AUTODETECT_ON;
    char m_szDetectedConfiguration[257] = {};
    CDataTypeAutoDetectedConfiguration() : DataTypeBase(DT_AUTO_DETECTED_CONFIGURATION) {}
    DATATYPE_RECORD_COPY(CDataTypeAutoDetectedConfiguration)
    DATATYPE_VALUE_FIELDS(m_eAutoDetect, m_szDetectedConfiguration)
};

class CDataTypePrinterConfigurationDescription : public DataTypeBase
{
public:
    wchar_t m_strDescription[257] = {};
    CDataTypePrinterConfigurationDescription() : DataTypeBase(DT_PRINTER_CONFIGURATION_DESCRIPTION) {}
    DATATYPE_RECORD_COPY(CDataTypePrinterConfigurationDescription)
    DATATYPE_VALUE_FIELDS(m_strDescription)
};

class CDataTypeBidiPrinterInformation : public DataTypeBase
{
public:
    wchar_t m_strPrinterLocation[101] = {};
    CDataTypeBidiPrinterInformation() : DataTypeBase(DT_BIDI_PRINTER_INFORMATION) {}
    DATATYPE_RECORD_COPY(CDataTypeBidiPrinterInformation)
    DATATYPE_VALUE_FIELDS(m_strPrinterLocation)
};

class CDataTypeSystemCapabilities : public DataTypeBase
{
public:
    enum EDuplexTab : int32_t { DUPLEXTAB_NOT_ALLOWED = 0, DUPLEXTAB_ALLOWED = 1 };
    EDuplexTab m_eDuplexTab = DUPLEXTAB_NOT_ALLOWED;
    int32_t m_bTabStapleAllowed = 0;
    int32_t m_iReserved = 0;
    CDataTypeSystemCapabilities() : DataTypeBase(DT_SYSTEM_CAPABILITIES) {}
    DATATYPE_RECORD_COPY(CDataTypeSystemCapabilities)
    DATATYPE_VALUE_FIELDS(m_eDuplexTab, m_bTabStapleAllowed, m_iReserved)
};

class CDataTypeEnginePaperLimits : public DataTypeBase
{
public:
    double m_dLargeSheetLength = 0.0;  // from this length on a sheet counts as large
    EPaperSizeUnit m_eLargeSheetUnit = PAPERSIZEUNIT_TENTH_MM;
    PaperSizeLimits m_limits = {0.0, 9999.0, 0.0, 9999.0, PAPERSIZEUNIT_TENTH_MM};
    CDataTypeEnginePaperLimits() : DataTypeBase(DT_ENGINE_PAPER_LIMITS) {}
    DATATYPE_RECORD_COPY(CDataTypeEnginePaperLimits)
    DATATYPE_VALUE_FIELDS(m_dLargeSheetLength, m_eLargeSheetUnit, m_limits.m_dMinWidth,
                          m_limits.m_dMaxWidth, m_limits.m_dMinHeight, m_limits.m_dMaxHeight,
                          m_limits.m_eUnit)
};

class CDataTypeTessaryDestinations : public DataTypeBase
{
public:
    std::vector<std::wstring> m_destinations;  // document-box destinations of the printer
    CDataTypeTessaryDestinations() : DataTypeBase(DT_TESSARY_DESTINATIONS) {}
    DATATYPE_RECORD_COPY(CDataTypeTessaryDestinations)
    DATATYPE_VALUE_FIELDS(m_destinations)
};

class CDataTypeStapleStatus : public DataTypeBase
{
public:
    struct CStaple
    {
        int32_t m_iStaplerId = 0;
        int32_t m_eState = 0;  // 0 full, 1 low, 2 empty
        int32_t m_iReserved = 0;
        DATATYPE_VALUE_FIELDS(m_iStaplerId, m_eState, m_iReserved)
    };
    std::vector<CStaple> m_staples;
    CDataTypeStapleStatus() : DataTypeBase(DT_STAPLE_STATUS) {}
    DATATYPE_RECORD_COPY(CDataTypeStapleStatus)
    DATATYPE_VALUE_FIELDS(m_staples)
};

class CDataTypeTonerStatus : public DataTypeBase
{
public:
    struct CToner
    {
        int32_t m_eColor = 0;  // 0 black, 1 cyan, 2 magenta, 3 yellow
        int32_t m_eState = 0;  // 0 full, 1 low, 2 empty
        int32_t m_iLevel = 0;
        DATATYPE_VALUE_FIELDS(m_eColor, m_eState, m_iLevel)
    };
    std::vector<CToner> m_toners;
    CDataTypeTonerStatus() : DataTypeBase(DT_TONER_STATUS) {}
    DATATYPE_RECORD_COPY(CDataTypeTonerStatus)
    DATATYPE_VALUE_FIELDS(m_toners)
};

class CDataTypeDeviceStatus : public DataTypeBase
{
public:
    struct CFailure
    {
        int32_t m_iFailureId = 0;
        int32_t m_eLevel = 0;  // 0 OK, 1 "MRE", 2 "PE", 3 power down, 4 unknown error
        DATATYPE_VALUE_FIELDS(m_iFailureId, m_eLevel)
    };
    std::vector<CFailure> m_failures;
    CDataTypeDeviceStatus() : DataTypeBase(DT_DEVICE_STATUS) {}
    DATATYPE_RECORD_COPY(CDataTypeDeviceStatus)
    DATATYPE_VALUE_FIELDS(m_failures)
};

// The dialog flags; 1 reads as active.
class CDataTypeGlobalActions : public DataTypeBase
{
public:
    uint8_t m_bAccountingDialog = 0;
    uint8_t m_bReplaceMediaDialog = 0;
    uint8_t m_bConstraintDialog = 0;         // "GlobalConstraintDialog"
    uint8_t m_bUnicodeConstraintDialog = 0;  // "GlobalUnicodeConstraintDialog"
    uint8_t m_bTemplatePathWarningDialog = 0;
    CDataTypeGlobalActions() : DataTypeBase(DT_GLOBAL_ACTIONS) {}
    DATATYPE_RECORD_COPY(CDataTypeGlobalActions)
    DATATYPE_VALUE_FIELDS(m_bAccountingDialog, m_bReplaceMediaDialog, m_bConstraintDialog,
                          m_bUnicodeConstraintDialog, m_bTemplatePathWarningDialog)
};

class CDataTypeRendererContext : public DataTypeBase
{
public:
    int32_t m_aiValues[12][2] = {};
    CDataTypeRendererContext() : DataTypeBase(DT_RENDERER_CONTEXT) {}
    DATATYPE_RECORD_COPY(CDataTypeRendererContext)
    DATATYPE_VALUE_FIELDS(m_aiValues)
};

DATATYPE_SIMPLE_RECORD(CDataTypeTonerState, DT_TONER_STATE, m_iTonerState, 0)

// ===========================================================================
// Derived-value proxies: header-only records; the settings model computes
// their values from other items. Callers build one locally with status 0 or 1.

class CModuleSpecification;

#define DATATYPE_PROXY_RECORD_BODY(Class, Key)                                   \
public:                                                                          \
    explicit Class(int32_t iStatus = 0) : DataTypeBase(Key, iStatus) {}          \
    Class(const Class& other) : DataTypeBase(other) {}                           \
    Class& operator=(const Class&) { return *this; }                             \
    bool IsSameValue(const Class&) const { return true; }

// Getters of the derived values return a status: 0 plain, 2 forced by the
// Z-fold rule, 8 punch side derived from the binding, 10 effective value
// asked of a record with status 1 or 2, 12 Z-fold for large sheets asked as
// effective value; the lowest bit set when the source item is an initiator
// of the change set in progress.

// The output media width (height) in tenths of a millimetre.
class TLQ550_CDataTypeMediaWidthProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeMediaWidthProxy, DT_MEDIA_WIDTH_PROXY)
public:
    int32_t ProxyGet(EValueType eValueType, int& width) const;
};
class TLQ550_CDataTypeMediaHeightProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeMediaHeightProxy, DT_MEDIA_HEIGHT_PROXY)
public:
    int32_t ProxyGet(EValueType eValueType, int& height) const;
};
class TLQ550_CDataTypeProxyPrinterConfiguration : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyPrinterConfiguration, DT_PROXY_PRINTER_CONFIGURATION)
public:
    // Engine, paper-input and finisher configurations joined in normal form.
    static std::string GetCurrentPrinterConfigurationId();
    static std::string GetCurrentEngineConfigurationId();
    static std::string GetCurrentFinisherConfigurationId();
    static int32_t GetNumberOfStackers();
    static bool PrinterConfigurationContainsAllModules(const std::string& modules);
    // The values the configuration pane offers for a finishing module,
    // "Disable" first.
    static std::vector<std::string> GetModuleValues(CModuleSpecification module);
    static std::string GetSelectedModuleValue(CModuleSpecification module, const std::string& configuration);
    // Stores the finisher configuration the per-module values select, when
    // the capability object knows it; false (nothing stored) otherwise.
    static bool SetModuleValues(const std::map<std::string, std::wstring>& values);
};
class TLQ550_CDataTypeProxyDocumentProperties : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyDocumentProperties, DT_PROXY_DOCUMENT_PROPERTIES)
public:
    // 0 yes, 1 no.
    static int32_t DetermineJobMediaHasTabs();
    static int32_t DetermineJobHasPageProgram();
};
class TLQ550_CDataTypeProxyPrintSheetOrientation : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyPrintSheetOrientation, DT_PROXY_PRINT_SHEET_ORIENTATION)
public:
    enum EPrintSheetInfoOrientation : int32_t { PRINTSHEET_PORTRAIT = 0, PRINTSHEET_LANDSCAPE = 1 };
    // The name is not read.
    int32_t GetCurrentValue(EPrintSheetInfoOrientation& value, const std::string& name,
                            EValueType eValueType) const;
    // Turned over for image shift "Cover and Body".
    int32_t GetCurrentJobValue(EPrintSheetInfoOrientation& value, const std::string& name,
                               EValueType eValueType) const;
};
class CDataTypeProxyOutputOrder : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(CDataTypeProxyOutputOrder, DT_PROXY_OUTPUT_ORDER)
};
class TLQ550_CDataTypeProxyPunchSide : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyPunchSide, DT_PROXY_PUNCH_SIDE)
public:
    enum EPunchSide : int32_t
    {
        PUNCHSIDE_NONE = 0,
        PUNCHSIDE_LEFT = 1,
        PUNCHSIDE_RIGHT = 2,
        PUNCHSIDE_TOP = 3,
        PUNCHSIDE_BOTTOM = 4,
        PUNCHSIDE_AS_IN_DOCUMENT = 5
    };
    int32_t GetCurrentValue(EPunchSide& value, const std::string& name, EValueType eValueType) const;
};
class TLQ550_CDataTypeProxyStapleSide : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyStapleSide, DT_PROXY_STAPLE_SIDE)
};
class TLQ550_CDataTypeProxyFeedEdge : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyFeedEdge, DT_PROXY_FEED_EDGE)
};
class TLQ550_CDataTypeProxyFolding : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyFolding, DT_PROXY_FOLDING)
public:
    // The fold type numbers of CDataTypeFolding.
    enum EFoldingType : int32_t
    {
        FOLDING_NONE = 0,
        FOLDING_MULTI_HALF_FOLD = 1,
        FOLDING_MULTI_TRI_FOLD = 2,
        FOLDING_GATE_FOLD = 3,
        FOLDING_PARALLEL_FOLD = 4,
        FOLDING_TRI_FOLD_OUT = 5,
        FOLDING_TRI_FOLD = 6,
        FOLDING_HALF_FOLD = 7,
        FOLDING_Z_FOLD = 8,
        FOLDING_SIMPLE_GATE_FOLD = 9,
        FOLDING_AS_IN_DOCUMENT = 10
    };
    // The fold really applied.
    int32_t GetCurrentValue(EFoldingType& value, const std::string& name, EValueType eValueType) const;
};
class TLQ550_CDataTypeProxyMediaBindingEdge : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyMediaBindingEdge, DT_PROXY_MEDIA_BINDING_EDGE)
public:
    enum EMediaBindingEdge : int32_t { MEDIABINDINGEDGE_LONG = 0, MEDIABINDINGEDGE_SHORT = 1 };
    int32_t GetCurrentValue(EMediaBindingEdge& value, const std::string& name, EValueType eValueType) const;
};
class TLQ550_CDataTypeProxySaddlePress : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxySaddlePress, DT_PROXY_SADDLE_PRESS)
};
class TLQ550_CDataTypeProxyRendererContext : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyRendererContext, DT_PROXY_RENDERER_CONTEXT)
};
class TLQ550_CDataTypeTrimAmountWidthProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeTrimAmountWidthProxy, DT_TRIM_AMOUNT_WIDTH_PROXY)
};
class TLQ550_CDataTypeTrimAmountHeightProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeTrimAmountHeightProxy, DT_TRIM_AMOUNT_HEIGHT_PROXY)
};
class TLQ550_CDataTypeProxyOutputDevice : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyOutputDevice, DT_PROXY_OUTPUT_DEVICE)
public:
    // Stores the location and, when the capability object knows one, its
    // output name for the ticket.
    static void SetCurrentValue(DATASRC eSource, const std::string& locationName);
};

// Owns every rule about media identifiers.
class TLQ550_CDataTypeProxyMediaCollection : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyMediaCollection, DT_PROXY_MEDIA_COLLECTION)
public:
    // The marker of "no media"; never handed out as an identifier.
    static constexpr int32_t kNoMediaId = -1;

    // The weighted checksum of the media's byte image.
    static int32_t GetChecksum(const TLQ550_CMedia& media);
    // Files the media in the collection value (not in the store) and gives its id.
    static int32_t CreateID(const TLQ550_CMedia& media, CDataTypeMediaCollection& collection);
    // Id of the first equal entry of the stored collection, or -1.
    static int32_t GetID(const TLQ550_CMedia& media);
    // Appends the media to the list unless an equal one is there.
    static int32_t AddMedia(const TLQ550_CMedia& media, std::vector<TLQ550_CMedia>& list,
                            CDataTypeMediaCollection& collection);
    static int32_t AddMedia(const TLQ550_CMedia& media, DATASRC eSource);
    // Replaces the printer's media list; an empty list changes nothing (false).
    static bool AddMediaFromBiDi(const std::vector<TLQ550_CMedia>& media);
    static int32_t SetDefaultFrontCoverMedia(const TLQ550_CMedia& media, DATASRC eSource);
    static int32_t SetDefaultBackCoverMedia(const TLQ550_CMedia& media, DATASRC eSource);
    // Stores the custom media and re-points uses of its previous id.
    static int32_t SetTemporaryMedia(const TLQ550_CMedia& media, DATASRC eSource);
    static bool ReplaceMedia(int32_t oldId, int32_t newId, DATASRC eSource);
    static bool TryGetMedia(int32_t id, TLQ550_CMedia& media);
    static bool TryGetMedia(int32_t id, TLQ550_CMedia& media, const CDataTypeMediaCatalog& catalog,
                            const CDataTypeCovers& covers);
    static TLQ550_CMedia GetMedia(const CDataTypeMediaAttributes& attributes);
    static void GetMediaAttributes(int32_t id, const TLQ550_CMedia& media,
                                   CDataTypeMediaAttributes& attributes);
    static bool TryGetMediaAttributes(int32_t id, CDataTypeMediaAttributes& attributes);
    static bool TryGetTemporaryMedia(TLQ550_CMedia& media);
    static bool TryGetDefaultFrontCoverMedia(TLQ550_CMedia& media);
    static bool TryGetDefaultBackCoverMedia(TLQ550_CMedia& media);
    static bool IsUserDefinedMedia(const TLQ550_CMedia& media);
    // Equal to the media of a fresh attribute record ("Automatic", 80 g/m2).
    static bool MediaHasDefaultMediaAttr(const TLQ550_CMedia& media);
    // One line: name, size, tab, insert, cycle, weight, type, colour, punching.
    static std::wstring GetMediaDisplayName(const TLQ550_CMedia& media);
};
