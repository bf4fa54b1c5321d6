#pragma once

#include "DataTypesJob.h"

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
    TLQ550_CMedia(std::wstring name, std::wstring type, std::wstring colorName, int width, int length, int weight,
                  int punchCount, int cycleLength, bool isTab, bool isInsert);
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
    // False, with the record unchanged and the refusal logged naming what
    // was read, when the text does not parse or a member has the wrong type.
    bool SerializeFromString(const std::string& text, const char* what = "media record");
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
    int32_t m_iTabKind = 0;        // 0 plain, 3 pre-cut tabs; non-zero counts as tab media
    int32_t m_iImageableSide = 2;  // 2 printed; any other value is an insert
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

    DATATYPE_VALUE_FIELDS(m_iMediaId, m_strSelectionName, m_strMediaName, m_strMediaCode, m_strReserved1,
                          m_strReserved2, m_strMediaType, m_strColorName, m_strPaperSizeName, m_iTabKind,
                          m_iImageableSide, m_iReserved3, m_iReserved4, m_iReserved5, m_iReserved6, m_iReserved7,
                          m_iWeight, m_iPunchCount, m_iCycleLength, m_iWidth, m_iLength, m_iReserved8)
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
    DATATYPE_VALUE_FIELDS(m_eMediaTypeUsed, m_customMedia, m_jobMedia, m_catalogMedia, m_strCatalogName)
};

class CDataTypeCovers : public DataTypeBase
{
public:
    enum EFrontCoverUsed : int32_t
    {
        FRONTCOVER_NONE = 0,
        FRONTCOVER_USED = 1
    };
    enum EBackCoverUsed : int32_t
    {
        BACKCOVER_NONE = 0,
        BACKCOVER_USED = 1
    };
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
    // The selector "FrontCoverType" or "BackCoverType" names the field; any
    // other selector reads 0 and writes nothing. Always status 0.
    int32_t GetCurrentValue(ECoverType& value, const std::string& selector, EValueType eValueType) const;
    void SetCurrentValue(ECoverType value, const std::string& selector);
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
    DATATYPE_VALUE_FIELDS(m_mapMedia, m_vecMedia, m_defaultFrontCoverMedia, m_defaultBackCoverMedia, m_temporaryMedia,
                          m_media4, m_media5, m_media6, m_vecUnknownMedia, m_strReplaceMediaId)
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
