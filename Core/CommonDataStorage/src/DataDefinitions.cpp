/*
 * Defines how the setting records are copied, range-checked and exchanged as JSON. The assignment
 * operators take a source member by member: where a field has a known range, a value outside it
 * becomes a fixed fallback, and text goes through SetFixedText with a character limit. The
 * predicates at the top sort write sources into groups that decide how a write is treated. The
 * punch and staple records translate between one combined value and their separate fields. Media,
 * page programme and tab captions each use one Serialize for both directions and correct what was
 * read after a storing pass.
 */
#include "DataDefinitions.h"

#include <cstring>

namespace
{
// Kept when 0 to count - 1 (compared unsigned, so negative values are out of
// range), else the fallback.
int32_t KeepBelow(int32_t value, uint32_t count, int32_t fallback)
{
    return static_cast<uint32_t>(value) < count ? value : fallback;
}

// Both ends belong to the range. A value outside is replaced by the fallback and not moved to the
// nearest end: 120 in -100 to 100 with fallback 0 gives 0, where Clamp would give 100.
int32_t KeepBetween(int32_t value, int32_t low, int32_t high, int32_t fallback)
{
    return value >= low && value <= high ? value : fallback;
}

// The test is done on the 32-bit number behind the enumerator, so a value that no enumerator names
// is caught before it is cast back.
template <class E>
E KeepEnumBelow(E value, uint32_t count, int32_t fallback)
{
    return static_cast<E>(KeepBelow(static_cast<int32_t>(value), count, fallback));
}

// Moves a value to the nearest end of the range. It expects low <= high; with the ends swapped, a
// value below low would still return low.
int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}

// Writes the lowest byte first whatever the byte order of the machine, so 516 (0x204) becomes 04
// 02 00 00. The caller must provide room for four bytes.
void PutLittleEndian(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}
}  // namespace

// ---------------------------------------------------------------------------
// Write sources

bool IsRecordTrigger(DATASRC eSource)
{
    // This is the widest group: all the start triggers plus DS_CONSTRAINT and DS_AUTOMATE.
    // DS_REGISTRY and DS_ROLLBACK are not in it. A new write source falls into the default branch
    // and is not recorded until it is listed here.
    switch (eSource)
    {
    case DS_CONSTRAINT: case DS_DEVMODE: case DS_DIALOG: case DS_INIT: case DS_PROTOCOL:
    case DS_AUTOMATE: case DS_COINITIATOR: case DS_NOINITIATOR: case DS_TEMPLATE:
        return true;
    default:
        return false;
    }
}

bool IsUserTrigger(DATASRC eSource)
{
    return eSource == DS_DIALOG;
}

bool IsCoInitiatorTrigger(DATASRC eSource)
{
    return eSource == DS_COINITIATOR;
}

bool IsInitiatorTrigger(DATASRC eSource)
{
    // These four sources are also start triggers. DS_DEVMODE, DS_NOINITIATOR and DS_TEMPLATE start
    // a run too but do not make the written item an initiator.
    switch (eSource)
    {
    case DS_DIALOG: case DS_INIT: case DS_PROTOCOL: case DS_COINITIATOR:
        return true;
    default:
        return false;
    }
}

bool IsStartTrigger(DATASRC eSource)
{
    // The initiator sources plus DS_DEVMODE, DS_NOINITIATOR and DS_TEMPLATE. DS_CONSTRAINT is left
    // out, so a value that the resolver writes back does not count as a start.
    switch (eSource)
    {
    case DS_DEVMODE: case DS_DIALOG: case DS_INIT: case DS_PROTOCOL: case DS_COINITIATOR:
    case DS_NOINITIATOR: case DS_TEMPLATE:
        return true;
    default:
        return false;
    }
}

bool IsTryCommitTrigger(DATASRC eSource)
{
    // Differs from the start triggers in two sources: DS_COINITIATOR starts but does not try to
    // commit, while DS_AUTOMATE tries to commit without being a start.
    switch (eSource)
    {
    case DS_DEVMODE: case DS_DIALOG: case DS_INIT: case DS_PROTOCOL: case DS_AUTOMATE:
    case DS_NOINITIATOR: case DS_TEMPLATE:
        return true;
    default:
        return false;
    }
}

bool IsStartTriggerDependent(DATASRC eSource)
{
    // Neither source is a start trigger, so no source can satisfy this test and IsStartTrigger at
    // once.
    return eSource == DS_CONSTRAINT || eSource == DS_ROLLBACK;
}

bool IsAlwaysValidChange(DATASRC eSource)
{
    // DS_DIALOG is absent, so a change made by the user does not count as valid by its source
    // alone. DS_REGISTRY appears in this group and in none of the others.
    switch (eSource)
    {
    case DS_DEVMODE: case DS_INIT: case DS_PROTOCOL: case DS_REGISTRY:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Job and layout records

CDataTypeCopy& CDataTypeCopy::operator=(const CDataTypeCopy& other)
{
    // The number of copies is taken as it is; no range is enforced at this point.
    m_iCopies = other.m_iCopies;
    return *this;
}

CDataTypeDuplex& CDataTypeDuplex::operator=(const CDataTypeDuplex& other)
{
    m_eDuplex = other.m_eDuplex;
    return *this;
}

CDataTypeOrientation& CDataTypeOrientation::operator=(const CDataTypeOrientation& other)
{
    // Two values are accepted, 0 and 1; a 2 or a negative number becomes 0.
    m_eOrientation = KeepEnumBelow(other.m_eOrientation, 2, 0);
    return *this;
}

CDataTypePageOrder& CDataTypePageOrder::operator=(const CDataTypePageOrder& other)
{
    m_ePageOrder = KeepEnumBelow(other.m_ePageOrder, 2, 0);
    return *this;
}

CDataTypeEnableAsInDocument& CDataTypeEnableAsInDocument::operator=(const CDataTypeEnableAsInDocument& other)
{
    m_bEnableAsInDocument = KeepBelow(other.m_bEnableAsInDocument, 2, 0);
    return *this;
}

CDataTypeEnablePageProgrammer& CDataTypeEnablePageProgrammer::operator=(const CDataTypeEnablePageProgrammer& other)
{
    // The fallback is 1 here, unlike the flag of the record above, so a damaged value leaves the
    // page programmer enabled.
    m_bEnablePageProgrammer = KeepBelow(other.m_bEnablePageProgrammer, 2, 1);
    return *this;
}

CDataTypeRotate180& CDataTypeRotate180::operator=(const CDataTypeRotate180& other)
{
    // A value other than 0 or 1 becomes 1, not 0.
    m_eRotate180 = KeepBelow(other.m_eRotate180, 2, 1);
    return *this;
}

CDataTypeMarginShift& CDataTypeMarginShift::operator=(const CDataTypeMarginShift& other)
{
    m_iMarginShift1 = other.m_iMarginShift1;
    m_iMarginShift2 = other.m_iMarginShift2;
    m_iMarginShift3 = other.m_iMarginShift3;
    return *this;
}

// The accepted codes have gaps: 6 and 8 are refused although their neighbours are valid, as are
// negative codes and those above 14. A plain upper limit could not express this.
bool CDataTypePagesPerSheet::IsValidValue(int32_t value)
{
    return (value >= 0 && value <= 5) || value == 7 || (value >= 9 && value <= 14);
}

CDataTypePagesPerSheet& CDataTypePagesPerSheet::operator=(const CDataTypePagesPerSheet& other)
{
    // A refused code becomes 0, so a source holding 8 is copied as 0.
    m_ePagesPerSheet = IsValidValue(other.m_ePagesPerSheet) ? other.m_ePagesPerSheet : 0;
    return *this;
}

CDataTypeScale& CDataTypeScale::operator=(const CDataTypeScale& other)
{
    // The two fallbacks differ, 0 for the fit flag and 1 for the scale kind. The manual factor
    // further down is copied without a check.
    m_bFitToPaperSize = KeepEnumBelow(other.m_bFitToPaperSize, 2, 0);
    m_eScaleKind = KeepBelow(other.m_eScaleKind, 2, 1);
    SetFixedText(m_strScaleName, other.m_strScaleName, 32);
    m_iManualFactor = other.m_iManualFactor;
    return *this;
}

CDataTypeJobName& CDataTypeJobName::operator=(const CDataTypeJobName& other)
{
    SetFixedText(m_strJobName, other.m_strJobName, 100);
    return *this;
}

CDataTypeOperatorMessage& CDataTypeOperatorMessage::operator=(const CDataTypeOperatorMessage& other)
{
    SetFixedText(m_strOperatorMessage, other.m_strOperatorMessage, 200);
    return *this;
}

CDataTypeRecipientName& CDataTypeRecipientName::operator=(const CDataTypeRecipientName& other)
{
    SetFixedText(m_strRecipientName, other.m_strRecipientName, 200);
    return *this;
}

CDataTypeMultipleQueues& CDataTypeMultipleQueues::operator=(const CDataTypeMultipleQueues& other)
{
    SetFixedText(m_strQueueLabel, other.m_strQueueLabel, 25);
    return *this;
}

CDataTypeAccounting& CDataTypeAccounting::operator=(const CDataTypeAccounting& other)
{
    // Self-assignment leaves early, so the text fields are never written from their own storage.
    if (this == &other)
        return *this;
    m_iAccountingMode = other.m_iAccountingMode;
    SetFixedText(m_strAccountingId, other.m_strAccountingId, 12);
    SetFixedText(m_strCostCentre, other.m_strCostCentre, 40);
    SetFixedText(m_strCustom, other.m_strCustom, 255);
    SetFixedText(m_strExtra1, other.m_strExtra1, 8);
    SetFixedText(m_strExtra2, other.m_strExtra2, 8);
    return *this;
}

CDataTypeEnableAccounting& CDataTypeEnableAccounting::operator=(const CDataTypeEnableAccounting& other)
{
    m_bEnableAccounting = KeepBelow(other.m_bEnableAccounting, 2, 0);
    return *this;
}

CDataTypeMailbox& CDataTypeMailbox::operator=(const CDataTypeMailbox& other)
{
    if (this == &other)
        return *this;
    // The print method is copied unchecked. The number field has a limit of 7 characters, the
    // three names one of 100.
    m_ePrintMethod = other.m_ePrintMethod;
    SetFixedText(m_strMailboxNumber, other.m_strMailboxNumber, 7);
    SetFixedText(m_strComputerName, other.m_strComputerName, 100);
    SetFixedText(m_strMailboxName, other.m_strMailboxName, 100);
    SetFixedText(m_strDestination, other.m_strDestination, 100);
    return *this;
}

CDataTypeEnableMailbox& CDataTypeEnableMailbox::operator=(const CDataTypeEnableMailbox& other)
{
    // Both fields know three states, 0 to 2, and fall back to 0 on their own: one bad value does
    // not reset the other.
    m_eMailboxDisabled = KeepBelow(other.m_eMailboxDisabled, 3, 0);
    m_eTessaryDestinationsOff = KeepBelow(other.m_eTessaryDestinationsOff, 3, 0);
    return *this;
}

CDataTypePath& CDataTypePath::operator=(const CDataTypePath& other)
{
    if (this == &other)
        return *this;
    // Each flag is checked separately and becomes 0 when it is neither 0 nor 1. The paths are
    // copied whatever the flags say.
    m_bFlag2 = KeepBelow(other.m_bFlag2, 2, 0);
    m_bFlag1 = KeepBelow(other.m_bFlag1, 2, 0);
    SetFixedText(m_strPath1, other.m_strPath1, 256);
    SetFixedText(m_strPath2, other.m_strPath2, 256);
    return *this;
}

CDataTypeTemplate& CDataTypeTemplate::operator=(const CDataTypeTemplate& other)
{
    if (this == &other)
        return *this;
    // The template text itself is held in the record, with a limit of 30000 characters. Copying
    // this record therefore costs far more than copying the others, which is a reason to pass it
    // by reference.
    SetFixedText(m_strTemplate, other.m_strTemplate, 30000);
    SetFixedText(m_strTemplatePath, other.m_strTemplatePath, 256);
    return *this;
}

TemplateSpecification::TemplateSpecification() : m_strPath(L"<Empty>"), m_strName(L"Empty") {}

TemplateSpecification::TemplateSpecification(const std::wstring& path, const std::wstring& name,
                                             const std::wstring& description, bool readOnly,
                                             bool custom)
    : m_strPath(path), m_strName(name), m_strDescription(description), m_bReadOnly(readOnly),
      m_bCustom(custom)
{
}

// The name is not passed in but derived from the path by NameFromPath, and the specification
// counts as not custom.
TemplateSpecification::TemplateSpecification(const std::wstring& path,
                                             const std::wstring& description, bool readOnly)
    : m_strPath(path), m_strName(NameFromPath(path)), m_strDescription(description),
      m_bReadOnly(readOnly), m_bCustom(false)
{
}

// Takes the last path component up to its first dot, so "jobs/v1.2/A4.draft.xml" gives "A4". Both
// slash kinds count as separators.
std::wstring TemplateSpecification::NameFromPath(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"/\\");
    // The folder part goes first, so that a dot in a folder name cannot cut the result short. A
    // path ending in a separator gives an empty name.
    const std::wstring file = separator == std::wstring::npos ? path : path.substr(separator + 1);
    // Without a dot, find returns npos and substr keeps the whole file name.
    return file.substr(0, file.find(L'.'));
}

CDataTypeTemplateCollection& CDataTypeTemplateCollection::operator=(const CDataTypeTemplateCollection& other)
{
    if (this == &other)
        return *this;
    m_templates = other.m_templates;
    m_currentTemplate = other.m_currentTemplate;
    m_reserved = other.m_reserved;
    return *this;
}

CDataTypeAdvanced& CDataTypeAdvanced::operator=(const CDataTypeAdvanced& other)
{
    // These five options are copied unchecked, so code that reads them has to cope with values
    // outside the known ones.
    m_eTrueTypeOption = other.m_eTrueTypeOption;
    m_ePsOutputOption = other.m_ePsOutputOption;
    m_eTrueTypeDownload = other.m_eTrueTypeDownload;
    m_iPsLanguageLevel = other.m_iPsLanguageLevel;
    m_ePrintOptimizations = other.m_ePrintOptimizations;
    return *this;
}

// ---------------------------------------------------------------------------
// Media records

static_assert(sizeof(wchar_t) == 4, "text fields hold 32-bit characters");
// Clear and the byte image rely on plain members at fixed places. A virtual function in
// TLQ550_CMedia would break the standard layout and stop the build here.
static_assert(std::is_standard_layout<TLQ550_CMedia>::value, "the media image needs a fixed layout");
// The last member ends at byte 514, and the four-byte alignment of the integers rounds the size up
// to 516.
static_assert(sizeof(TLQ550_CMedia) == TLQ550_CMedia::kImageSize, "the media image is 516 bytes");
// The offsets follow from the field sizes: a text of 41 characters of 4 bytes takes 164 bytes, so
// the texts start at 0, 164 and 328 and the five integers at 492. GetByteImage uses the same
// numbers, so a new or resized member means changing both places.
static_assert(offsetof(TLQ550_CMedia, m_strName) == 0, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_strType) == 164, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_strColorName) == 328, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_iWidth) == 492, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_iLength) == 496, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_iWeight) == 500, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_iPunchCount) == 504, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_iCycleLength) == 508, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_bIsTab) == 512, "media image layout");
static_assert(offsetof(TLQ550_CMedia, m_bIsInsert) == 513, "media image layout");

// Zeroes the whole object, including the two padding bytes at the end, which member-wise
// initialisation need not touch. This works only as long as the members are plain characters,
// integers and flags.
void TLQ550_CMedia::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

TLQ550_CMedia::TLQ550_CMedia()
{
    Clear();
}

TLQ550_CMedia::TLQ550_CMedia(std::wstring name, std::wstring type, std::wstring colorName, int width,
                             int length, int weight, int punchCount, int cycleLength, bool isTab,
                             bool isInsert)
{
    // Clearing first gives the unused text positions and the padding a defined content. The
    // numbers are stored as passed; the limit on the cycle length is applied in Serialize, not
    // here.
    Clear();
    SetFixedText(m_strName, name, 40);
    SetFixedText(m_strType, type, 40);
    SetFixedText(m_strColorName, colorName, 40);
    m_iWidth = width;
    m_iLength = length;
    m_iWeight = weight;
    m_iPunchCount = punchCount;
    m_iCycleLength = cycleLength;
    m_bIsTab = isTab;
    m_bIsInsert = isInsert;
}

// Fills the raw storage with zeros and leaves the copying to the assignment operator, so there is
// one place that lists the members.
TLQ550_CMedia::TLQ550_CMedia(const TLQ550_CMedia& other)
{
    Clear();
    *this = other;
}

TLQ550_CMedia& TLQ550_CMedia::operator=(const TLQ550_CMedia& other)
{
    // Without this test, assigning a medium to itself would wipe it, since Clear runs before
    // anything is read from the source.
    if (this == &other)
        return *this;
    // Removes the rest of a longer earlier text and any padding content, so that they do not stay
    // behind the new values.
    Clear();
    SetFixedText(m_strName, other.m_strName, 40);
    SetFixedText(m_strType, other.m_strType, 40);
    SetFixedText(m_strColorName, other.m_strColorName, 40);
    m_iWidth = other.m_iWidth;
    m_iLength = other.m_iLength;
    m_iWeight = other.m_iWeight;
    m_iPunchCount = other.m_iPunchCount;
    m_iCycleLength = other.m_iCycleLength;
    m_bIsTab = other.m_bIsTab;
    m_bIsInsert = other.m_bIsInsert;
    return *this;
}

// Compares texts through the getters and the rest member by member, so the padding bytes cannot
// make two media differ. A new member has to be added here as well, or media that differ only in
// it would count as equal.
bool TLQ550_CMedia::operator==(const TLQ550_CMedia& other) const
{
    return getName() == other.getName() && getType() == other.getType() &&
           getColorName() == other.getColorName() && m_iWidth == other.m_iWidth &&
           m_iLength == other.m_iLength && m_iWeight == other.m_iWeight &&
           m_iPunchCount == other.m_iPunchCount && m_iCycleLength == other.m_iCycleLength &&
           m_bIsTab == other.m_bIsTab && m_bIsInsert == other.m_bIsInsert;
}

// Empty means equal to a freshly constructed medium in every compared member. A medium with no
// texts but a cycle length of 1 is not empty.
bool TLQ550_CMedia::IsEmpty() const
{
    return *this == TLQ550_CMedia();
}

// Builds the 516 bytes from the members instead of copying the object, so the result has the same
// byte order on every machine. Bytes 514 and 515 are not written and stay 0 from the
// initialisation.
std::array<uint8_t, TLQ550_CMedia::kImageSize> TLQ550_CMedia::GetByteImage() const
{
    std::array<uint8_t, kImageSize> image{};
    const wchar_t* texts[3] = {m_strName, m_strType, m_strColorName};
    // Each text takes 41 characters of 4 bytes: character 2 of the type text goes to 1 * 164 + 2 *
    // 4 = 172. All 41 positions are written, also those after the end of the text.
    for (std::size_t field = 0; field < 3; ++field)
        for (std::size_t i = 0; i < 41; ++i)
            PutLittleEndian(&image[field * 164 + i * 4], static_cast<uint32_t>(texts[field][i]));
    const int32_t numbers[5] = {m_iWidth, m_iLength, m_iWeight, m_iPunchCount, m_iCycleLength};
    // The five integers follow the three texts at 492, 496, 500, 504 and 508. A negative number
    // keeps its two's complement pattern through the cast.
    for (std::size_t i = 0; i < 5; ++i)
        PutLittleEndian(&image[492 + i * 4], static_cast<uint32_t>(numbers[i]));
    image[512] = m_bIsTab ? 1 : 0;
    image[513] = m_bIsInsert ? 1 : 0;
    return image;
}

// One member list serves reading and writing, so the key names cannot drift apart. Numbers and
// flags are handed over directly, while the fixed text arrays take a detour through strings that
// are copied back only in a storing pass.
void TLQ550_CMedia::Serialize(JsonSerializer& serializer)
{
    std::wstring name = getName();
    std::wstring type = getType();
    std::wstring colorName = getColorName();
    serializer.Serialize("m_strName", name);
    serializer.Serialize("m_strType", type);
    serializer.Serialize("m_strColorName", colorName);
    serializer.Serialize("m_iWidth", m_iWidth);
    serializer.Serialize("m_iLength", m_iLength);
    serializer.Serialize("m_iWeight", m_iWeight);
    serializer.Serialize("m_iPunchCount", m_iPunchCount);
    serializer.Serialize("m_iCycleLength", m_iCycleLength);
    serializer.Serialize("m_bIsTab", m_bIsTab);
    serializer.Serialize("m_bIsInsert", m_bIsInsert);
    // Has to come after all members were read, because m_bIsTab selects the lower limit: a cycle
    // length of 0 becomes 1 for a tab medium and stays 0 for a plain one, and -3 on a plain medium
    // becomes 0.
    if (serializer.IsStoring())
    {
        SetFixedText(m_strName, name, 40);
        SetFixedText(m_strType, type, 40);
        SetFixedText(m_strColorName, colorName, 40);
        // Readers divide by the cycle length of tab media and index tab
        // sets with it; a plain medium may hold 0 (no media set).
        m_iCycleLength = Clamp(m_iCycleLength, m_bIsTab ? 1 : 0, kMaxCycleLength);
    }
}

bool TLQ550_CMedia::SerializeFromString(const std::string& text)
{
    return JsonText::ReadInto(*this, text, "media record");
}

std::string TLQ550_CMedia::SerializedString()
{
    // Runs the same Serialize as reading does, so a text produced here carries the keys that
    // SerializeFromString looks for.
    JsonSerializer writer(JsonSerializer::MODE_WRITE);
    Serialize(writer);
    return JsonText::Styled(writer.GetValue());
}

// A new record names "Automatic" in its selection, media and code fields. The remaining members
// get no value here.
CDataTypeMediaAttributes::CDataTypeMediaAttributes()
{
    SetFixedText(m_strSelectionName, L"Automatic");
    SetFixedText(m_strMediaName, L"Automatic");
    SetFixedText(m_strMediaCode, L"Automatic");
}

CDataTypeMediaAttributes& CDataTypeMediaAttributes::operator=(const CDataTypeMediaAttributes& other)
{
    // Returns before any text is copied onto itself.
    if (this == &other)
        return *this;
    m_iMediaId = other.m_iMediaId;
    m_iTabKind = other.m_iTabKind;
    m_iImageableSide = other.m_iImageableSide;
    // The reserved members are copied like the named ones, so whatever they carry survives a copy
    // of the record.
    m_iReserved3 = other.m_iReserved3;
    m_iReserved4 = other.m_iReserved4;
    m_iReserved5 = other.m_iReserved5;
    m_iReserved6 = other.m_iReserved6;
    m_iReserved7 = other.m_iReserved7;
    m_iWeight = other.m_iWeight;
    m_iPunchCount = other.m_iPunchCount;
    m_iCycleLength = other.m_iCycleLength;
    m_iWidth = other.m_iWidth;
    m_iLength = other.m_iLength;
    m_iReserved8 = other.m_iReserved8;
    SetFixedText(m_strSelectionName, other.m_strSelectionName, 40);
    SetFixedText(m_strMediaName, other.m_strMediaName, 40);
    SetFixedText(m_strMediaCode, other.m_strMediaCode, 256);
    SetFixedText(m_strReserved1, other.m_strReserved1, 40);
    SetFixedText(m_strReserved2, other.m_strReserved2, 40);
    SetFixedText(m_strMediaType, other.m_strMediaType, 40);
    SetFixedText(m_strColorName, other.m_strColorName, 40);
    SetFixedText(m_strPaperSizeName, other.m_strPaperSizeName, 40);
    return *this;
}

CDataTypeMediaCatalog& CDataTypeMediaCatalog::operator=(const CDataTypeMediaCatalog& other)
{
    if (this == &other)
        return *this;
    m_eMediaTypeUsed = other.m_eMediaTypeUsed;
    m_customMedia = other.m_customMedia;
    m_jobMedia = other.m_jobMedia;
    SetFixedText(m_strCatalogName, other.m_strCatalogName, 256);
    // All 12 catalogue places are copied by position, used or not. The number is written out here,
    // so it has to follow the size of m_catalogMedia.
    for (std::size_t i = 0; i < 12; ++i)
        m_catalogMedia[i] = other.m_catalogMedia[i];
    return *this;
}

CDataTypeCovers& CDataTypeCovers::operator=(const CDataTypeCovers& other)
{
    if (this == &other)
        return *this;
    // Each cover's medium is copied without looking at its used value, so a medium stays available
    // while its cover is switched off.
    m_eFrontCoverUsed = other.m_eFrontCoverUsed;
    m_frontCoverMedia = other.m_frontCoverMedia;
    m_eBackCoverUsed = other.m_eBackCoverUsed;
    m_backCoverMedia = other.m_backCoverMedia;
    return *this;
}

CDataTypeCoverType& CDataTypeCoverType::operator=(const CDataTypeCoverType& other)
{
    m_eFrontCoverType = other.m_eFrontCoverType;
    m_eBackCoverType = other.m_eBackCoverType;
    return *this;
}

CDataTypeMediaCollection& CDataTypeMediaCollection::operator=(const CDataTypeMediaCollection& other)
{
    if (this == &other)
        return *this;
    // The known and the unknown media, the defaults and the map are replaced together. Copying
    // only some of them could leave the map and the lists describing different collections.
    m_vecMedia = other.m_vecMedia;
    m_vecUnknownMedia = other.m_vecUnknownMedia;
    m_defaultFrontCoverMedia = other.m_defaultFrontCoverMedia;
    m_defaultBackCoverMedia = other.m_defaultBackCoverMedia;
    m_temporaryMedia = other.m_temporaryMedia;
    m_media4 = other.m_media4;
    m_media5 = other.m_media5;
    m_media6 = other.m_media6;
    m_mapMedia = other.m_mapMedia;
    m_strReplaceMediaId = other.m_strReplaceMediaId;
    return *this;
}

CDataTypeMediaSize& CDataTypeMediaSize::operator=(const CDataTypeMediaSize& other)
{
    SetFixedText(m_strMediaSize, other.m_strMediaSize, 32);
    m_iReserved = other.m_iReserved;
    m_eSelection = other.m_eSelection;
    return *this;
}

CDataTypeMediaSizePolicy& CDataTypeMediaSizePolicy::operator=(const CDataTypeMediaSizePolicy& other)
{
    // The three policies are 0 to 2. A damaged value becomes 1, not the first policy.
    m_ePolicy = KeepBelow(other.m_ePolicy, 3, 1);
    return *this;
}

CDataTypePaperSize& CDataTypePaperSize::operator=(const CDataTypePaperSize& other)
{
    // The id, the name and the two measures are copied independently. Nothing here checks that
    // they describe the same paper, so whoever changes one must set the others too.
    m_iPaperSizeId = other.m_iPaperSizeId;
    SetFixedText(m_strPaperSizeName, other.m_strPaperSizeName, 32);
    m_iLength = other.m_iLength;
    m_iWidth = other.m_iWidth;
    return *this;
}

CDataTypePaperSizesCollection& CDataTypePaperSizesCollection::operator=(const CDataTypePaperSizesCollection& other)
{
    m_paperSizes1 = other.m_paperSizes1;
    m_paperSizes2 = other.m_paperSizes2;
    m_offeredPaperSizes = other.m_offeredPaperSizes;
    return *this;
}

CDataTypeUsedMedia& CDataTypeUsedMedia::operator=(const CDataTypeUsedMedia& other)
{
    SetFixedText(m_strUsedMedia, other.m_strUsedMedia, 512);
    m_iUsedMedia = other.m_iUsedMedia;
    return *this;
}

CDataTypeMediaStatus& CDataTypeMediaStatus::operator=(const CDataTypeMediaStatus& other)
{
    m_mediaStatus = other.m_mediaStatus;
    return *this;
}

CDataTypeApplicationPageSize& CDataTypeApplicationPageSize::operator=(const CDataTypeApplicationPageSize& other)
{
    m_dWidth = other.m_dWidth;
    m_dLength = other.m_dLength;
    return *this;
}

CDataTypeRenderPageSize& CDataTypeRenderPageSize::operator=(const CDataTypeRenderPageSize& other)
{
    m_dWidth = other.m_dWidth;
    m_dLength = other.m_dLength;
    return *this;
}

// ---------------------------------------------------------------------------
// Finishing records

CDataTypePunchhole& CDataTypePunchhole::operator=(const CDataTypePunchhole& other)
{
    // The kind is corrected first because the position below depends on the corrected value: a
    // source with kind 8 and position 3 ends as kind 0 and position 1.
    m_ePunchKind = KeepBelow(other.m_ePunchKind, 6, 0);
    // The range test comes before the test for kind 0, so a position outside 0 to 6 becomes 2 for
    // every kind. The cast makes negative positions large, so they are caught as well.
    if (static_cast<uint32_t>(other.m_ePunchPosition) > 6)
        m_ePunchPosition = 2;
    else if (m_ePunchKind == 0)
        m_ePunchPosition = 1;
    else
        m_ePunchPosition = other.m_ePunchPosition;
    return *this;
}

// Splits the combined value 0 to 18 into kind and position. The values 0, 1 and 18 have pairs of
// their own, and 2 to 17 run through four kinds with four positions each. GetCurrentValue is the
// reverse and must be changed together with this.
void CDataTypePunchhole::SetCurrentValue(EPunch value, const std::string&)
{
    const int32_t punch = value;
    // An unknown value leaves the stored pair as it was; the caller gets no sign of it.
    if (punch < 0 || punch > 18)
        return;
    if (punch == 0)
    {
        m_ePunchKind = 0;
        m_ePunchPosition = 1;
    }
    else if (punch == 1)
    {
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
        // Value 7 gives kind (7 - 2) / 4 + 1 = 2 and position (7 - 2) % 4 + 2 = 3. The ends of the
        // range are 2, giving kind 1 and position 2, and 17, giving kind 4 and position 5.
        m_ePunchKind = (punch - 2) / 4 + 1;
        m_ePunchPosition = (punch - 2) % 4 + 2;
    }
}

void CDataTypePunchhole::GetCurrentValue(EPunch& value) const
{
    // A pair that SetCurrentValue cannot produce, such as kind 2 with position 0, is reported as
    // 0.
    int32_t punch = 0;
    // Undoes the split: kind 2 and position 3 give 4 * (2 - 1) + 3 = 7. The limits on both fields
    // keep the result within 2 to 17, so it cannot meet the special values.
    if (m_ePunchKind >= 1 && m_ePunchKind <= 4 && m_ePunchPosition >= 2 && m_ePunchPosition <= 5)
        punch = 4 * (m_ePunchKind - 1) + m_ePunchPosition;
    else if (m_ePunchKind == 1 && m_ePunchPosition == 0)
        punch = 1;
    else if (m_ePunchKind == 5 && m_ePunchPosition == 6)
        punch = 18;
    value = static_cast<EPunch>(punch);
}

CDataTypeStaple& CDataTypeStaple::operator=(const CDataTypeStaple& other)
{
    // Staple fields are copied unchecked. A combination with no meaning is caught later, in
    // GetCurrentValue, which answers 0 for it.
    m_eStapleKind = other.m_eStapleKind;
    m_eStaplePosition = other.m_eStaplePosition;
    m_bSaddleTrim = other.m_bSaddleTrim;
    m_bSaddlePress = other.m_bSaddlePress;
    m_iSaddlePressStrength = other.m_iSaddlePressStrength;
    return *this;
}

// Turns the combined staple value into kind, position and the two saddle flags by table. The press
// strength is not part of the combined value and keeps its setting.
void CDataTypeStaple::SetCurrentValue(EStaple value, const std::string&)
{
    struct Fields { int32_t kind, position, trim, press; };
    // The row number is the staple value, so rows must not be moved or inserted. Row 10 stands for
    // kind 3 at position 2. Rows 13, 14 and 15 share kind 3 and position 5 and differ only in the
    // trim and press flags.
    static const Fields kTable[16] = {
        {0, 0, 0, 0}, {2, 14, 0, 0}, {3, 14, 0, 0}, {1, 5, 0, 0}, {4, 15, 0, 0},
        {2, 6, 0, 0}, {2, 7, 0, 0},  {2, 8, 0, 0},  {2, 9, 0, 0}, {3, 1, 0, 0},
        {3, 2, 0, 0}, {3, 3, 0, 0},  {3, 4, 0, 0},  {3, 5, 0, 0}, {3, 5, 1, 0},
        {3, 5, 0, 1}};
    const int32_t staple = value;
    // Guards the table access; a value outside the 16 rows changes nothing.
    if (staple < 0 || staple > 15)
        return;
    m_eStapleKind = kTable[staple].kind;
    m_eStaplePosition = kTable[staple].position;
    m_bSaddleTrim = kTable[staple].trim;
    m_bSaddlePress = kTable[staple].press;
}

// Reads the table of SetCurrentValue backwards, grouped by position. A pair that matches no branch
// leaves the result at 0.
void CDataTypeStaple::GetCurrentValue(EStaple& value) const
{
    int32_t staple = 0;
    const int32_t position = m_eStaplePosition;
    if (position >= 1 && position <= 4)
    {
        if (m_eStapleKind == 3)
            staple = 8 + position;
    }
    else if (position == 5)
    {
        if (m_eStapleKind == 3)
            staple = m_bSaddleTrim ? 14 : 13;
        else if (m_eStapleKind == 1)
            staple = 3;
        // Tested last, so that press wins over trim: with both flags set the answer is 15 and not
        // 14.
        if (m_bSaddlePress == 1)
            staple = 15;
    }
    else if (position >= 6 && position <= 9)
    {
        if (m_eStapleKind == 2)
            staple = position - 1;
    }
    else if (position == 14)
    {
        // Kind 1 at position 14 reads as the same value 4 as kind 4 at position 15. Writing that
        // value back stores kind 4 and position 15, so the pair does not survive a round trip.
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

CDataTypeFolding& CDataTypeFolding::operator=(const CDataTypeFolding& other)
{
    if (this == &other)
        return *this;
    // Fold types 0 to 10 are accepted, others become 0.
    m_eFoldType = KeepBelow(other.m_eFoldType, 11, 0);
    m_bLargeSheetsOnly = other.m_bLargeSheetsOnly;
    SetFixedText(m_strFoldText, static_cast<const wchar_t*>(nullptr));
    // The text is taken over for a Z fold only, so a text left in a source with another fold type
    // does not travel along.
    if (other.m_eFoldType == FOLD_Z_FOLD)
        SetFixedText(m_strFoldText, other.m_strFoldText, 32);
    return *this;
}

CDataTypePerfectBinding& CDataTypePerfectBinding::operator=(const CDataTypePerfectBinding& other)
{
    if (this == &other)
        return *this;
    m_ePerfectBind = other.m_ePerfectBind;
    m_eLocation = other.m_eLocation;
    // The cover details count only while binding is on. When it is off, the source's details are
    // ignored and fixed values are set instead.
    if (m_ePerfectBind != PERFECTBIND_OFF)
    {
        m_coverMedia = other.m_coverMedia;
        m_iCoverSetting1 = other.m_iCoverSetting1;
        m_iCoverSetting2 = other.m_iCoverSetting2;
    }
    else
    {
        m_iCoverSetting1 = 1;
        m_iCoverSetting2 = 0;
        // Only the id of the cover medium is reset. Its other members keep what the target held
        // before, so the id has to be looked at before they are used.
        m_coverMedia.m_iMediaId = -1;
    }
    return *this;
}

CDataTypeTrimming& CDataTypeTrimming::operator=(const CDataTypeTrimming& other)
{
    // The first flag and the method are copied as they are. The method may therefore hold a value
    // that calculate does not know.
    m_bNoTrimming = other.m_bNoTrimming;
    m_eMethod = other.m_eMethod;
    m_eCutStyle = KeepEnumBelow(other.m_eCutStyle, 3, CUTSTYLE_NONE);
    // Three values are accepted although the name suggests a flag: 0, 1 and 2, with 1 as the
    // fallback.
    m_bTrimAmounts = KeepBelow(other.m_bTrimAmounts, 3, 1);
    m_dFinishedLongEdge = other.m_dFinishedLongEdge;
    m_dFinishedShortEdge = other.m_dFinishedShortEdge;
    m_dTrimLongEdge = other.m_dTrimLongEdge;
    m_dTrimShortEdge = other.m_dTrimShortEdge;
    m_dShortEdgeInput = other.m_dShortEdgeInput;
    m_dLongEdgeInput = other.m_dLongEdgeInput;
    return *this;
}

// Derives trim amounts, finished size, flags and cut style from the method and the two input
// measures. It has to be called again after the method or an input changes, since the assignment
// operator copies the results without recomputing them.
void CDataTypeTrimming::calculate()
{
    switch (m_eMethod)
    {
    // Without trimming the inputs are ignored and the finished size goes back to 210 by 297.
    // m_bTrimAmounts keeps its value in this case, unlike in the other two.
    case 0:
        m_dTrimLongEdge = 0.0;
        m_dTrimShortEdge = 0.0;
        m_dFinishedLongEdge = 210.0;
        m_dFinishedShortEdge = 297.0;
        m_bNoTrimming = 1;
        m_eCutStyle = CUTSTYLE_NONE;
        break;
    // The inputs are read as the finished size, so the trim amounts are 0 and m_bTrimAmounts is
    // cleared.
    case 1:
        m_dTrimLongEdge = 0.0;
        m_dTrimShortEdge = 0.0;
        m_dFinishedLongEdge = m_dLongEdgeInput;
        m_dFinishedShortEdge = m_dShortEdgeInput;
        m_bNoTrimming = 0;
        m_bTrimAmounts = 0;
        m_eCutStyle = CUTSTYLE_TWO;
        break;
    // The inputs are read as the amounts to cut off, and the finished size is set to its fixed
    // values instead of being computed from them.
    case 2:
        m_dTrimLongEdge = m_dLongEdgeInput;
        m_dTrimShortEdge = m_dShortEdgeInput;
        m_dFinishedLongEdge = 210.0;
        m_dFinishedShortEdge = 297.0;
        m_bNoTrimming = 0;
        m_bTrimAmounts = 1;
        // Inputs of 5.0 for the long edge and 0.0 for the short edge give one cut; any other short
        // edge amount gives two. The long edge input does not affect the choice.
        m_eCutStyle = m_dShortEdgeInput != 0.0 ? CUTSTYLE_TWO : CUTSTYLE_ONE;
        break;
    // An unknown method leaves all results of the last calculation in place.
    default:
        break;
    }
}

CDataTypeOutputDevice& CDataTypeOutputDevice::operator=(const CDataTypeOutputDevice& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strOutputDeviceName, other.m_strOutputDeviceName, 256);
    SetFixedText(m_szOutputIdentifier, other.m_szOutputIdentifier, 256);
    SetFixedText(m_strOutputBin, other.m_strOutputBin, 256);
    return *this;
}

// Finds the text resource for an output tray. Some trays are named differently depending on how
// many stackers are installed, so a row must match the identifier exactly, including case, and its
// condition must hold for the number of stackers.
void CDataTypeOutputDevice::OutputIdentifierToResourceString(const std::string& identifier,
                                                             int numberOfStackers,
                                                             std::wstring& resourceKey)
{
    enum Condition { ANY, ONE, TWO_OR_MORE, UP_TO_TWO, THREE };
    struct Row
    {
        const char* identifier;
        Condition condition;
        const wchar_t* key;
    };
    // An identifier has either one ANY row or two rows whose conditions exclude each other, so the
    // order of the rows does not matter. Keep it that way when adding one, because the search
    // stops at the first match. Several identifiers may share a key, as ExternalFinisher_Tray and
    // OEM_Tray do.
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
        if (identifier != row.identifier)
            continue;
        // Stays false when the condition fails, and the search then goes on to the identifier's
        // other row. With three stackers, HCS2_2_Tray fails UP_TO_TWO and takes the THREE row, the
        // middle stacker; with two it is the right one.
        bool holds = false;
        switch (row.condition)
        {
        case ANY: holds = true; break;
        case ONE: holds = n == 1; break;
        case TWO_OR_MORE: holds = n >= 2; break;
        case UP_TO_TWO: holds = n <= 2; break;
        case THREE: holds = n == 3; break;
        }
        if (holds)
        {
            resourceKey = row.key;
            return;
        }
    }
    // Reached for an unknown identifier and for a count that no row covers, such as HCS2_1_Tray
    // with 0 stackers or HCS2_2_Tray with 4. Clearing keeps a key from an earlier call from being
    // taken for the answer.
    resourceKey.clear();
}

CDataTypeOffsetStack& CDataTypeOffsetStack::operator=(const CDataTypeOffsetStack& other)
{
    // A damaged jogging value becomes on, while damaged separator sheets become off.
    m_eJogging = KeepEnumBelow(other.m_eJogging, 2, JOGGING_ON);
    m_bSeparatorSheets = KeepBelow(other.m_bSeparatorSheets, 2, 0);
    return *this;
}

CDataTypeCollate& CDataTypeCollate::operator=(const CDataTypeCollate& other)
{
    // Other values than the two known ones turn into collating by set.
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
    // The binding edge is copied unchecked, as are the turn edge and the print side in the next
    // two records.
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
    // Three edges are known, 0 to 2; anything else becomes 0.
    m_eFeedEdge = KeepBelow(other.m_eFeedEdge, 3, 0);
    return *this;
}

CDataTypeSheetOrder& CDataTypeSheetOrder::operator=(const CDataTypeSheetOrder& other)
{
    // Sheet order has three states, and so do the face and header directions below. Each falls
    // back to 0 when the source is outside 0 to 2.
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

// ---------------------------------------------------------------------------
// Colour and image records

bool TLQ550_CDataTypeHalftone::operator==(const TLQ550_CDataTypeHalftone& other) const
{
    if (this == &other)
        return true;
    if (m_eHalftoneMode != other.m_eHalftoneMode)
        return false;
    if (m_eHalftoneMode == HALFTONEMODE_TEXT_GRAPHICS)
        return m_eHalftoneText == other.m_eHalftoneText &&
               m_eHalftoneGraphics == other.m_eHalftoneGraphics;
    return m_eHalftone == other.m_eHalftone;
}

// Which screens are valid depends on the mode, so the source's mode selects the range and the
// fallback. After copying a source with an invalid screen, the two records may compare as unequal.
TLQ550_CDataTypeHalftone& TLQ550_CDataTypeHalftone::operator=(const TLQ550_CDataTypeHalftone& other)
{
    if (this == &other)
        return *this;
    m_eHalftoneMode = other.m_eHalftoneMode;
    // Held as a plain number because the ranges below belong to different modes and share the
    // single enumeration.
    const int32_t screen = other.m_eHalftone;
    switch (other.m_eHalftoneMode)
    {
    case HALFTONEMODE_PRO:
    case HALFTONEMODE_3:
        m_eHalftone = static_cast<EHalftone>(KeepBetween(screen, 0, 2, 1));
        break;
    case HALFTONEMODE_5:
        // Mode 5 accepts 0 to 4; a screen of 7, valid only as a text or graphics screen, becomes
        // 2.
        m_eHalftone = static_cast<EHalftone>(KeepBetween(screen, 0, 4, 2));
        break;
    case HALFTONEMODE_JDF_ZLINE:
        m_eHalftone = static_cast<EHalftone>(KeepBetween(screen, 3, 5, 3));
        break;
    case HALFTONEMODE_JDF_TL3000LINE:
        m_eHalftone = static_cast<EHalftone>(KeepBetween(screen, 9, 14, 12));
        break;
    case HALFTONEMODE_TEXT_GRAPHICS:
    {
        // Text and graphics screens share the range 6 to 8 but are judged separately. When one of
        // the two is valid, only that one is copied and the target's other screen stays. When
        // neither is, both become coarse.
        const bool textValid = other.m_eHalftoneText >= 6 && other.m_eHalftoneText <= 8;
        const bool graphicsValid = other.m_eHalftoneGraphics >= 6 && other.m_eHalftoneGraphics <= 8;
        if (!textValid && !graphicsValid)
        {
            m_eHalftoneText = HALFTONE_COARSE;
            m_eHalftoneGraphics = HALFTONE_COARSE;
        }
        if (textValid)
            m_eHalftoneText = other.m_eHalftoneText;
        if (graphicsValid)
            m_eHalftoneGraphics = other.m_eHalftoneGraphics;
        break;
    }
    default:
        // An unknown mode is not kept: mode and screen are replaced together, so that the screen
        // fits the mode.
        m_eHalftoneMode = HALFTONEMODE_3;
        m_eHalftone = HALFTONE3_NORMAL;
        break;
    }
    return *this;
}

CDataTypeResolution& CDataTypeResolution::operator=(const CDataTypeResolution& other)
{
    // The two resolutions are independent and copied unchecked.
    m_eResolution = other.m_eResolution;
    m_ePSResolution = other.m_ePSResolution;
    return *this;
}

CDataTypeColor& CDataTypeColor::operator=(const CDataTypeColor& other)
{
    m_eColor = other.m_eColor;
    return *this;
}

CDataTypeColorTicket& CDataTypeColorTicket::operator=(const CDataTypeColorTicket& other)
{
    m_eColorTicket = other.m_eColorTicket;
    return *this;
}

CDataTypeColourMode& CDataTypeColourMode::operator=(const CDataTypeColourMode& other)
{
    SetFixedText(m_strColourPreset, other.m_strColourPreset, 40);
    return *this;
}

TLQ550_CDataTypeColorProfiles& TLQ550_CDataTypeColorProfiles::operator=(const TLQ550_CDataTypeColorProfiles& other)
{
    if (this == &other)
        return *this;
    // The presets, the current one and the follow mode belong together and are replaced in one go.
    m_presets = other.m_presets;
    m_currentPreset = other.m_currentPreset;
    m_eFollowMode = other.m_eFollowMode;
    return *this;
}

CDataTypeICCWorkflow& CDataTypeICCWorkflow::operator=(const CDataTypeICCWorkflow& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strRgbSourceProfile, other.m_strRgbSourceProfile, 40);
    SetFixedText(m_strCmykSourceProfile, other.m_strCmykSourceProfile, 40);
    // Each colour space has its own intent and overrule flag, copied without a range check. Only
    // the profile names are limited, to 40 characters.
    m_eRgbRenderingIntent = other.m_eRgbRenderingIntent;
    m_bRgbOverrule = other.m_bRgbOverrule;
    m_eCmykRenderingIntent = other.m_eCmykRenderingIntent;
    m_bCmykOverrule = other.m_bCmykOverrule;
    return *this;
}

TLQ550_CDataTypeICCProfilesCatalog& TLQ550_CDataTypeICCProfilesCatalog::operator=(
    const TLQ550_CDataTypeICCProfilesCatalog& other)
{
    m_rgbSourceProfiles = other.m_rgbSourceProfiles;
    m_cmykSourceProfiles = other.m_cmykSourceProfiles;
    m_colorBars = other.m_colorBars;
    m_infoBars = other.m_infoBars;
    m_colorMappingGroups = other.m_colorMappingGroups;
    return *this;
}

CDataTypeSpotColour& CDataTypeSpotColour::operator=(const CDataTypeSpotColour& other)
{
    // Matching is 0 or 1 and falls back to 0. The group name is kept even when matching is 0, so
    // it is still there when matching is turned on again.
    m_eSpotColourMatching = KeepBelow(other.m_eSpotColourMatching, 2, 0);
    SetFixedText(m_strColorMappingGroupName, other.m_strColorMappingGroupName, 100);
    return *this;
}

CDataTypeCIBars& CDataTypeCIBars::operator=(const CDataTypeCIBars& other)
{
    if (this == &other)
        return *this;
    // The fallback positions differ, 2 for the colour bar and 3 for the info bar, so two damaged
    // positions do not put both bars in the same place.
    m_eColorBarPosition = KeepBelow(other.m_eColorBarPosition, 4, 2);
    m_eColorBarAlignment = KeepBelow(other.m_eColorBarAlignment, 3, 1);
    m_eInfoBarPosition = KeepBelow(other.m_eInfoBarPosition, 4, 3);
    m_eInfoBarAlignment = KeepBelow(other.m_eInfoBarAlignment, 3, 1);
    SetFixedText(m_strColorBar, other.m_strColorBar, 100);
    SetFixedText(m_strInfoBar, other.m_strInfoBar, 100);
    return *this;
}

CDataTypeImageShift& CDataTypeImageShift::operator=(const CDataTypeImageShift& other)
{
    if (this == &other)
        return *this;
    m_eImageShiftMode = other.m_eImageShiftMode;
    m_dShift[0] = other.m_dShift[0];
    m_dShift[1] = other.m_dShift[1];
    // Ten page ranges, each with its own shift, are copied by index. A range and its shift must
    // stay in the same entry.
    for (std::size_t i = 0; i < 10; ++i)
    {
        SetFixedText(m_entries[i].m_strPageRange, other.m_entries[i].m_strPageRange, 100);
        m_entries[i].m_shift = other.m_entries[i].m_shift;
    }
    return *this;
}

CDataTypeImageAlignment& CDataTypeImageAlignment::operator=(const CDataTypeImageAlignment& other)
{
    m_eHorizontalAlignment = other.m_eHorizontalAlignment;
    m_eVerticalAlignment = other.m_eVerticalAlignment;
    return *this;
}

CDataTypeWatermark& CDataTypeWatermark::operator=(const CDataTypeWatermark& other)
{
    if (this == &other)
        return *this;
    // Only the text is limited here. Angle, size, type, colour and position are taken over as they
    // are, even when the watermark is not enabled.
    m_eEnabled = other.m_eEnabled;
    SetFixedText(m_strText, other.m_strText, 128);
    m_iAngle = other.m_iAngle;
    m_iFontSize = other.m_iFontSize;
    m_eType = other.m_eType;
    m_eColor = other.m_eColor;
    m_bFirstPageOnly = other.m_bFirstPageOnly;
    m_ePosition = other.m_ePosition;
    return *this;
}

CDataTypeBrightness& CDataTypeBrightness::operator=(const CDataTypeBrightness& other)
{
    // A value outside -100 to 100 becomes the neutral 0 and not the nearest end, so 101 gives 0.
    // The default flag is copied as it is and not adjusted to the corrected value.
    m_iValue = KeepBetween(other.m_iValue, -100, 100, 0);
    m_bDefault = other.m_bDefault;
    return *this;
}

CDataTypeContrast& CDataTypeContrast::operator=(const CDataTypeContrast& other)
{
    m_iValue = KeepBetween(other.m_iValue, -100, 100, 0);
    m_bDefault = other.m_bDefault;
    return *this;
}

CDataTypeEnableBrightnessContrast& CDataTypeEnableBrightnessContrast::operator=(
    const CDataTypeEnableBrightnessContrast& other)
{
    // Every value other than 0 counts as on and is stored as 1. A 2 gives 1 here, whereas the
    // KeepBelow flags would replace it with their fallback.
    m_bEnabled = other.m_bEnabled != 0 ? 1 : 0;
    return *this;
}

CDataTypeEnableColourPreSets& CDataTypeEnableColourPreSets::operator=(const CDataTypeEnableColourPreSets& other)
{
    m_bEnabled = other.m_bEnabled != 0 ? 1 : 0;
    return *this;
}

CDataTypeImageSmoothing& CDataTypeImageSmoothing::operator=(const CDataTypeImageSmoothing& other)
{
    // The states 0 to 2 are kept, others become 0. Fattening and colour management below follow
    // the same rule.
    m_eImageSmoothing = KeepBelow(other.m_eImageSmoothing, 3, 0);
    return *this;
}

CDataTypeFattening& CDataTypeFattening::operator=(const CDataTypeFattening& other)
{
    m_eFattening = KeepBelow(other.m_eFattening, 3, 0);
    return *this;
}

CDataTypeColourManagement& CDataTypeColourManagement::operator=(const CDataTypeColourManagement& other)
{
    m_eColourManagement = KeepBelow(other.m_eColourManagement, 3, 0);
    return *this;
}

CDataTypeMinLineWidthAdjustment& CDataTypeMinLineWidthAdjustment::operator=(
    const CDataTypeMinLineWidthAdjustment& other)
{
    // This field has five steps, 0 to 4, more than the three-state fields above; 5 becomes 0.
    m_eAdjustment = KeepBelow(other.m_eAdjustment, 5, 0);
    return *this;
}

CDataTypeSlimText& CDataTypeSlimText::operator=(const CDataTypeSlimText& other)
{
    m_bSlimText = KeepBelow(other.m_bSlimText, 2, 0);
    return *this;
}

CDataTypeMirrored& CDataTypeMirrored::operator=(const CDataTypeMirrored& other)
{
    // The fallback is 1, as for the negative setting below; a damaged value does not become 0.
    m_eMirrored = KeepBelow(other.m_eMirrored, 2, 1);
    return *this;
}

CDataTypeNegative& CDataTypeNegative::operator=(const CDataTypeNegative& other)
{
    m_eNegative = KeepBelow(other.m_eNegative, 2, 1);
    return *this;
}

// ---------------------------------------------------------------------------
// Page programme and tab captions

void SPageProgramStepDataTag::Serialize(JsonSerializer& serializer)
{
    // The JSON carries mediaId but not m_iMediaId. A step that is read back therefore keeps the
    // m_iMediaId it had, while the assignment in CDataTypePageProgrammer copies both.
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

// The steps live in a fixed array but travel as a list. Writing copies the whole array into a
// vector, while reading fills a fresh vector and moves its elements into the array only in a
// storing pass.
void SPageProgramTag::Serialize(JsonSerializer& serializer)
{
    if (serializer.IsWriting())
    {
        std::vector<SPageProgramStepDataTag> steps(std::begin(aPageProgramStepDataVector),
                                                   std::end(aPageProgramStepDataVector));
        serializer.Serialize("aPageProgramStepDataVector", steps);
    }
    else
    {
        // Starts empty, so its size afterwards tells how many steps were read. Array elements
        // beyond that number are not touched by the copy, so a shorter programme read over a
        // longer one keeps the old tail.
        std::vector<SPageProgramStepDataTag> steps;
        serializer.Serialize("aPageProgramStepDataVector", steps);
        // A programme holds 250 steps; further elements are dropped.
        if (serializer.IsStoring())
            for (std::size_t i = 0; i < steps.size() && i < static_cast<std::size_t>(kMaxSteps); ++i)
                aPageProgramStepDataVector[i] = steps[i];
    }
    serializer.Serialize("bDefaultFrontCoverMediaUsed", bDefaultFrontCoverMediaUsed);
    serializer.Serialize("bDefaultBackCoverMediaUsed", bDefaultBackCoverMediaUsed);
}

// There is no stored count. A step is the last when its successor has a range of 0 to 0, or when
// the array ends after it.
bool PageProgramStepDataIter::isLastPageProgramStep(int index) const
{
    const int next = index + 1;
    // Checked before the array is read. For index 249 the successor would be 250, outside the 250
    // steps, so step 249 is always the last. An index of -1 is allowed and tests the very first
    // step.
    if (next < 0 || next > SPageProgramTag::kMaxSteps - 1)
        return true;
    return m_pFirst[next].sRangeMin == 0 && m_pFirst[next].sRangeMax == 0;
}

// A new record starts as a valid programme with one step, so getNumberOfSteps works from the
// beginning.
CDataTypePageProgrammer::CDataTypePageProgrammer() : DataTypeBase(DT_PAGE_PROGRAMMER)
{
    ResetProgram();
}

// Blanks every step and then opens the first one, in this order; the other way round, the range
// set below would be lost.
void CDataTypePageProgrammer::ResetProgram()
{
    for (SPageProgramStepDataTag& step : m_sPageProgram.aPageProgramStepDataVector)
        step = SPageProgramStepDataTag();
    // A range of 1 to -1 differs from the 0 to 0 that marks the end, so code that scans for that
    // mark does not take the first step for it.
    m_sPageProgram.aPageProgramStepDataVector[0].sRangeMin = 1;
    m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax = -1;
    m_sPageProgram.bDefaultFrontCoverMediaUsed = 1;
    m_sPageProgram.bDefaultBackCoverMediaUsed = 1;
}

// Walks forward until a step reports itself as the last, so the cost grows with the length of the
// programme. Steps behind the first 0 to 0 range are not counted, even when they hold data.
int CDataTypePageProgrammer::getNumberOfSteps() const
{
    PageProgramStepDataIter iter(m_sPageProgram.aPageProgramStepDataVector);
    int index = 0;
    while (!iter.isLastPageProgramStep(index))
        ++index;
    // The index is zero-based, so the count is one more and lies between 1 and 250. The first step
    // is counted without being looked at, so the result is never 0.
    return index + 1;
}

// Copies all 250 steps, also those behind the end mark, and corrects the enumerators of each. The
// DataTypeBase part is not assigned, so the target keeps its own base state.
CDataTypePageProgrammer& CDataTypePageProgrammer::operator=(const CDataTypePageProgrammer& other)
{
    if (this == &other)
        return *this;
    for (int i = 0; i < SPageProgramTag::kMaxSteps; ++i)
    {
        SPageProgramStepDataTag& step = m_sPageProgram.aPageProgramStepDataVector[i];
        const SPageProgramStepDataTag& source = other.m_sPageProgram.aPageProgramStepDataVector[i];
        // The cover accepts 0 to 2, so -1 becomes 0 here, unlike in the three fields that follow.
        step.eCover = KeepEnumBelow(source.eCover, 3, 0);
        // -1 is a valid value for the process, the subset staple and the offset stacking, so the
        // unsigned test of KeepBelow would wrongly refuse it. The upper limits are 6, 6 and 3, and
        // the fallback is 0 each time.
        step.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(KeepBetween(source.eProcess, -1, 6, 0));
        step.eSubsetStaple =
            static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(KeepBetween(source.eSubsetStaple, -1, 6, 0));
        step.eOffsetStacked =
            static_cast<SPageProgramStepDataTag::EOffsetStackedTag>(KeepBetween(source.eOffsetStacked, -1, 3, 0));
        step.m_iMediaId = source.m_iMediaId;
        step.mediaId = source.mediaId;
        step.bJobMedia = source.bJobMedia;
        // The range is copied unchecked and must stay so: 0 to 0 marks the end of the programme,
        // and ResetProgram uses -1 as an upper end.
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
    // The set size and the number of captions are not limited here. That happens when they are
    // read through Serialize, so values set in code must already be in range.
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
    SetFixedText(m_strSelectedFont, other.m_strSelectedFont, 40);
    // All kMaxCaptions texts are copied, not only the first m_iCaptions, so captions beyond the
    // present count survive for a later increase. The limit is 82 characters each.
    for (int i = 0; i < kMaxCaptions; ++i)
        SetFixedText(m_pstrCaptions[i], other.m_pstrCaptions[i], 82);
    return *this;
}

// Returns exactly kMaxCaptions entries, empty ones included, so that a caption's place in the list
// is its index in the record.
std::vector<std::wstring> CDataTypeTabCaption::getCaptionsForSerialization() const
{
    std::vector<std::wstring> captions;
    captions.reserve(kMaxCaptions);
    for (int i = 0; i < kMaxCaptions; ++i)
        captions.push_back(GetFixedText(m_pstrCaptions[i]));
    return captions;
}

// Reverses getCaptionsForSerialization. Entries beyond kMaxCaptions are ignored, and positions the
// list does not reach are also set, so a short list does not leave old captions behind it.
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

// The caption array and the font go through local variables. They are filled only for writing and
// copied back only when storing, so any other pass leaves the captions and the font alone.
void CDataTypeTabCaption::Serialize(JsonSerializer& serializer)
{
    std::vector<std::wstring> captions;
    std::wstring font;
    if (serializer.IsWriting())
    {
        captions = getCaptionsForSerialization();
        font = getFont();
    }
    serializer.Serialize("m_pstrCaptions", captions);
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
    // Runs last, once the counts have been read and can be limited: a caption count of -4 becomes
    // 0, and a set size below kMinSetSize becomes kMinSetSize.
    if (serializer.IsStoring())
    {
        setCaptionsFormSerialization(captions);
        SetFixedText(m_strSelectedFont, font, 40);
        // Both index and divide when the captions are laid out.
        m_iCaptions = Clamp(m_iCaptions, 0, kMaxCaptions);
        m_iSetSize = Clamp(m_iSetSize, kMinSetSize, kMaxSetSize);
    }
}

// ---------------------------------------------------------------------------
// Printer, status and workflow records

CDataTypePrinterModel& CDataTypePrinterModel::operator=(const CDataTypePrinterModel& other)
{
    m_ePrinterType = other.m_ePrinterType;
    // The flag is derived from the type and not taken from the source: types 1 to 6 set it and
    // PRINTERTYPE_NONE clears it. For any other type the target keeps its earlier flag.
    if (m_ePrinterType >= 1 && m_ePrinterType <= 6)
        m_bKnownPrinter = 1;
    else if (m_ePrinterType == PRINTERTYPE_NONE)
        m_bKnownPrinter = 0;
    return *this;
}

CDataTypeEnableSNMP& CDataTypeEnableSNMP::operator=(const CDataTypeEnableSNMP& other)
{
    if (this == &other)
        return *this;
    // A damaged switch value turns SNMP on, while a damaged connection status becomes 0. Host name
    // and community are limited to 40 and 20 characters.
    m_eEnableSNMP = KeepEnumBelow(other.m_eEnableSNMP, 2, SNMP_ON);
    m_eConnectionStatus = KeepBelow(other.m_eConnectionStatus, 3, 0);
    m_iReserved = KeepBelow(other.m_iReserved, 2, 1);
    SetFixedText(m_strHostName, other.m_strHostName, 40);
    SetFixedText(m_strCommunity, other.m_strCommunity, 20);
    return *this;
}

CDataTypeDriverContext& CDataTypeDriverContext::operator=(const CDataTypeDriverContext& other)
{
    if (this == &other)
        return *this;
    m_eWoW64Context = KeepEnumBelow(other.m_eWoW64Context, 2, WOW64_NONE);
    m_eEmulationType = KeepBelow(other.m_eEmulationType, 4, 0);
    // The fallback is 2, the highest of the three modes, and not 0 as for the emulation type above
    // it.
    m_eConstraintMode = KeepBelow(other.m_eConstraintMode, 3, 2);
    m_strProductName = other.m_strProductName;
    m_strVersionNumber = other.m_strVersionNumber;
    m_strComputerName = other.m_strComputerName;
    m_strPrinterName = other.m_strPrinterName;
    m_strUiLanguage = other.m_strUiLanguage;
    return *this;
}

CDataTypeCurrentPrinterConfiguration& CDataTypeCurrentPrinterConfiguration::operator=(
    const CDataTypeCurrentPrinterConfiguration& other)
{
    if (this == &other)
        return *this;
    // The configuration is held as separate texts of up to 256 characters and copied whole. No
    // text is checked against another, so a change to one of them has to be carried over by the
    // caller.
    SetFixedText(m_szFinisherConfiguration, other.m_szFinisherConfiguration, 256);
    SetFixedText(m_szEngineConfiguration, other.m_szEngineConfiguration, 256);
    SetFixedText(m_szPaperInputConfiguration, other.m_szPaperInputConfiguration, 256);
    SetFixedText(m_szReserved, other.m_szReserved, 256);
    SetFixedText(m_szConfigurationAsSet, other.m_szConfigurationAsSet, 256);
    m_bReserved = other.m_bReserved;
    return *this;
}

CDataTypeAutoDetectedConfiguration& CDataTypeAutoDetectedConfiguration::operator=(
    const CDataTypeAutoDetectedConfiguration& other)
{
    SetFixedText(m_szDetectedConfiguration, other.m_szDetectedConfiguration, 256);
    // Any value other than the two known ones switches detection on.
    m_eAutoDetect = KeepEnumBelow(other.m_eAutoDetect, 2, AUTODETECT_ON);
    return *this;
}

CDataTypePrinterConfigurationDescription& CDataTypePrinterConfigurationDescription::operator=(
    const CDataTypePrinterConfigurationDescription& other)
{
    SetFixedText(m_strDescription, other.m_strDescription, 256);
    return *this;
}

CDataTypeBidiPrinterInformation& CDataTypeBidiPrinterInformation::operator=(
    const CDataTypeBidiPrinterInformation& other)
{
    SetFixedText(m_strPrinterLocation, other.m_strPrinterLocation, 100);
    return *this;
}

CDataTypeSystemCapabilities& CDataTypeSystemCapabilities::operator=(const CDataTypeSystemCapabilities& other)
{
    // Both capabilities fall back to the refusing side: a damaged value means no duplex on tabs
    // and no stapling of tabs.
    m_eDuplexTab = KeepEnumBelow(other.m_eDuplexTab, 2, DUPLEXTAB_NOT_ALLOWED);
    m_bTabStapleAllowed = KeepBelow(other.m_bTabStapleAllowed, 2, 0);
    m_iReserved = other.m_iReserved;
    return *this;
}

CDataTypeEnginePaperLimits& CDataTypeEnginePaperLimits::operator=(const CDataTypeEnginePaperLimits& other)
{
    // The length is meaningful only together with its unit, so the two must be copied as a pair;
    // no conversion takes place.
    m_dLargeSheetLength = other.m_dLargeSheetLength;
    m_eLargeSheetUnit = other.m_eLargeSheetUnit;
    m_limits = other.m_limits;
    return *this;
}

CDataTypeTessaryDestinations& CDataTypeTessaryDestinations::operator=(const CDataTypeTessaryDestinations& other)
{
    m_destinations = other.m_destinations;
    return *this;
}

CDataTypeStapleStatus& CDataTypeStapleStatus::operator=(const CDataTypeStapleStatus& other)
{
    m_staples = other.m_staples;
    return *this;
}

CDataTypeTonerStatus& CDataTypeTonerStatus::operator=(const CDataTypeTonerStatus& other)
{
    m_toners = other.m_toners;
    return *this;
}

CDataTypeDeviceStatus& CDataTypeDeviceStatus::operator=(const CDataTypeDeviceStatus& other)
{
    m_failures = other.m_failures;
    return *this;
}

CDataTypeGlobalActions& CDataTypeGlobalActions::operator=(const CDataTypeGlobalActions& other)
{
    // Each dialog has its own flag and all five are copied, so a request still pending in the
    // source is pending in the copy too.
    m_bAccountingDialog = other.m_bAccountingDialog;
    m_bReplaceMediaDialog = other.m_bReplaceMediaDialog;
    m_bConstraintDialog = other.m_bConstraintDialog;
    m_bUnicodeConstraintDialog = other.m_bUnicodeConstraintDialog;
    m_bTemplatePathWarningDialog = other.m_bTemplatePathWarningDialog;
    return *this;
}

CDataTypeRendererContext& CDataTypeRendererContext::operator=(const CDataTypeRendererContext& other)
{
    // Twelve pairs of numbers are copied by position. The 12 is written out and must match the
    // first dimension of m_aiValues.
    for (std::size_t i = 0; i < 12; ++i)
    {
        m_aiValues[i][0] = other.m_aiValues[i][0];
        m_aiValues[i][1] = other.m_aiValues[i][1];
    }
    return *this;
}

CDataTypeTonerState& CDataTypeTonerState::operator=(const CDataTypeTonerState& other)
{
    m_iTonerState = other.m_iTonerState;
    return *this;
}
