/*
 * Defines the media records: the compact TLQ550_CMedia with its byte image and JSON form, and the
 * assignment of the wider descriptions, covers, paper sizes and page sizes. The compact record
 * clears its whole memory before its fields are set, because GetByteImage writes every character
 * slot, including those behind a terminator. JSON passes both ways through one Serialize method,
 * which also bounds the cycle length on loading. The collections rely on the copy operations of
 * their elements. Operators of records derived from DataTypeBase copy the value fields and leave
 * the base part alone.
 */
#include "DataTypesMedia.h"

#include <cstring>

#include "RecordValueRules.h"

using namespace record_value_rules;

// ---------------------------------------------------------------------------
// Media records

static_assert(sizeof(wchar_t) == 4, "text fields hold 32-bit characters");
// offsetof is only guaranteed for standard-layout types, so the offset checks below depend on this
// one. A virtual method, or data members with mixed access, would break it.
static_assert(std::is_standard_layout<TLQ550_CMedia>::value, "the media image needs a fixed layout");
// Three texts of 41 * 4 = 164 bytes make 492, five 4-byte numbers reach 512 and two flags 514.
// Alignment to 4 then pads the end to 516.
static_assert(sizeof(TLQ550_CMedia) == TLQ550_CMedia::kImageSize, "the media image is 516 bytes");
// These checks tie the members to the offsets that GetByteImage spells out as numbers. Reordering
// or resizing a member stops the build here.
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

// Zeroes the padding and all text tails as well as the fields. This works only while the members
// are plain arrays, numbers and flags: a std::wstring member would be destroyed by it. The cast to
// void* avoids the warning GCC gives for clearing a class with its own constructors.
void TLQ550_CMedia::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

// The members have no initialisers in the header, so without this call they would hold
// indeterminate values.
TLQ550_CMedia::TLQ550_CMedia()
{
    Clear();
}

// Numbers are stored as given. The cycle length in particular is not bounded here, as it is when
// Serialize loads a record.
TLQ550_CMedia::TLQ550_CMedia(std::wstring name, std::wstring type, std::wstring colorName, int width, int length,
                             int weight, int punchCount, int cycleLength, bool isTab, bool isInsert)
{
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

// Goes through operator=, so a field added there is copied here too.
TLQ550_CMedia::TLQ550_CMedia(const TLQ550_CMedia& other)
{
    Clear();
    *this = other;
}

TLQ550_CMedia& TLQ550_CMedia::operator=(const TLQ550_CMedia& other)
{
    // Needed for correctness, not speed: Clear would wipe the source before anything was read from
    // it.
    if (this == &other)
        return *this;
    // Removes what a longer old text would otherwise leave behind the new terminator, which would
    // end up in the byte image.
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

// Compares field by field and not with memcmp, so padding and characters behind a terminator do
// not count. A new field has to be added here as well, or records differing only in it compare
// equal.
bool TLQ550_CMedia::operator==(const TLQ550_CMedia& other) const
{
    return SameFixedText(m_strName, other.m_strName) && SameFixedText(m_strType, other.m_strType) &&
           SameFixedText(m_strColorName, other.m_strColorName) && m_iWidth == other.m_iWidth &&
           m_iLength == other.m_iLength && m_iWeight == other.m_iWeight && m_iPunchCount == other.m_iPunchCount &&
           m_iCycleLength == other.m_iCycleLength && m_bIsTab == other.m_bIsTab && m_bIsInsert == other.m_bIsInsert;
}

// Compares with a freshly cleared record. A record with nothing set but a cycle length of 1 is
// therefore not empty.
bool TLQ550_CMedia::IsEmpty() const
{
    return *this == TLQ550_CMedia();
}

std::array<uint8_t, TLQ550_CMedia::kImageSize> TLQ550_CMedia::GetByteImage() const
{
    // The braces zero the whole array, which is what fills bytes 514 and 515; nothing below writes
    // them.
    std::array<uint8_t, kImageSize> image{};
    const wchar_t* texts[3] = {m_strName, m_strType, m_strColorName};
    // All 41 slots of each text are written, not just those up to the terminator, so equal records
    // give equal images only if their tails are zero. Character 3 of the colour name, field 2,
    // starts at 2 * 164 + 3 * 4 = 340.
    for (std::size_t field = 0; field < 3; ++field)
        for (std::size_t i = 0; i < 41; ++i)
            PutLittleEndian(&image[field * 164 + i * 4], static_cast<uint32_t>(texts[field][i]));
    const int32_t numbers[5] = {m_iWidth, m_iLength, m_iWeight, m_iPunchCount, m_iCycleLength};
    // The fifth number, the cycle length, lands at 492 + 4 * 4 = 508. The cast to unsigned keeps
    // the bit pattern of negative numbers, so -1 becomes four 0xFF bytes.
    for (std::size_t i = 0; i < 5; ++i)
        PutLittleEndian(&image[492 + i * 4], static_cast<uint32_t>(numbers[i]));
    image[512] = m_bIsTab ? 1 : 0;
    image[513] = m_bIsInsert ? 1 : 0;
    return image;
}

// Serves both directions: the serializer's mode decides whether members are written out or filled
// in. The keys are spelled out as strings, so renaming a member does not change the stored form,
// but changing a key does.
void TLQ550_CMedia::Serialize(JsonSerializer& serializer)
{
    // The texts travel as std::wstring copies, because the members are fixed arrays. When writing,
    // these copies are all that is needed.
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
    // On loading, the copies have to go back into the arrays. This block must follow the calls
    // above, since the lower bound of the cycle length depends on the m_bIsTab just read: a tab
    // medium with 0 is raised to 1, a plain one keeps 0.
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

bool TLQ550_CMedia::SerializeFromString(const std::string& text, const char* what)
{
    return JsonText::ReadInto(*this, text, what);
}

// Reuses Serialize in write mode, so reading and writing share one list of members. It cannot be
// const, because Serialize may also change the record.
std::string TLQ550_CMedia::SerializedString()
{
    JsonSerializer writer(JsonSerializer::MODE_WRITE);
    Serialize(writer);
    return JsonText::Styled(writer.GetValue());
}

// Runs after the header's initialisers have zeroed the arrays, so only the three texts with a
// non-empty default are set. The copy constructor delegates here first and then assigns over
// everything.
CDataTypeMediaAttributes::CDataTypeMediaAttributes()
{
    SetFixedText(m_strSelectionName, L"Automatic");
    SetFixedText(m_strMediaName, L"Automatic");
    SetFixedText(m_strMediaCode, L"Automatic");
}

CDataTypeMediaAttributes& CDataTypeMediaAttributes::operator=(const CDataTypeMediaAttributes& other)
{
    if (this == &other)
        return *this;
    m_iMediaId = other.m_iMediaId;
    m_iTabKind = other.m_iTabKind;
    m_iImageableSide = other.m_iImageableSide;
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
    // The media code is the one long text, 256 characters in an array of 257; the other texts
    // share the limit 40.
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
    // A built-in array cannot be assigned as a whole, so each element goes through its own
    // operator=. The 12 has to match the array length in the header.
    for (std::size_t i = 0; i < 12; ++i)
        m_catalogMedia[i] = other.m_catalogMedia[i];
    return *this;
}

// Both media are copied whatever the flags say, so a cover that is switched off keeps its medium
// for when it is switched on again.
CDataTypeCovers& CDataTypeCovers::operator=(const CDataTypeCovers& other)
{
    if (this == &other)
        return *this;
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

// Each compact record, in the vectors and the map too, is copied by its own constructor or
// operator, both of which clear first. That keeps the byte images of the copies free of leftovers.
CDataTypeMediaCollection& CDataTypeMediaCollection::operator=(const CDataTypeMediaCollection& other)
{
    if (this == &other)
        return *this;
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
    if (this == &other)
        return *this;
    SetFixedText(m_strMediaSize, other.m_strMediaSize, 32);
    m_iReserved = other.m_iReserved;
    m_eSelection = other.m_eSelection;
    return *this;
}

CDataTypeMediaSizePolicy& CDataTypeMediaSizePolicy::operator=(const CDataTypeMediaSizePolicy& other)
{
    // Three policies, 0 to 2, with 1, the catalog's size, as both the header's default and the
    // last argument.
    m_ePolicy = KeepBelow(other.m_ePolicy, 3, 1);
    return *this;
}

CDataTypePaperSize& CDataTypePaperSize::operator=(const CDataTypePaperSize& other)
{
    if (this == &other)
        return *this;
    m_iPaperSizeId = other.m_iPaperSizeId;
    SetFixedText(m_strPaperSizeName, other.m_strPaperSizeName, 32);
    m_iLength = other.m_iLength;
    m_iWidth = other.m_iWidth;
    return *this;
}

// No early return is needed, since std::vector copes with being assigned to itself.
CDataTypePaperSizesCollection& CDataTypePaperSizesCollection::operator=(const CDataTypePaperSizesCollection& other)
{
    m_paperSizes1 = other.m_paperSizes1;
    m_paperSizes2 = other.m_paperSizes2;
    m_offeredPaperSizes = other.m_offeredPaperSizes;
    return *this;
}

CDataTypeUsedMedia& CDataTypeUsedMedia::operator=(const CDataTypeUsedMedia& other)
{
    if (this == &other)
        return *this;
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

// Writes value on every path, so an unknown selector gives the caller a defined result, not an old
// one. The comparison is exact and case-sensitive: "frontCoverType" matches neither name. The
// value type parameter is left unnamed because it has no influence.
int32_t CDataTypeCoverType::GetCurrentValue(ECoverType& value, const std::string& selector, EValueType) const
{
    if (selector == "FrontCoverType")
        value = m_eFrontCoverType;
    else if (selector == "BackCoverType")
        value = m_eBackCoverType;
    else
        value = COVERTYPE_NOT_PRINTED;
    return 0;
}

// Stores the value without a range check. A selector that matches neither name changes nothing,
// and the caller gets no sign of it because the method returns void.
void CDataTypeCoverType::SetCurrentValue(ECoverType value, const std::string& selector)
{
    if (selector == "FrontCoverType")
        m_eFrontCoverType = value;
    else if (selector == "BackCoverType")
        m_eBackCoverType = value;
}
