// Media identifiers and the media kept in the media collection item.
#include <memory>

#include "DataStorage.h"
#include "PaperSizeServices.h"
#include "SystemUtils.h"

namespace
{
TLQ550_DataStorage* Store()
{
    return TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
}
}  // namespace

int32_t TLQ550_CDataTypeProxyMediaCollection::GetChecksum(const TLQ550_CMedia& media)
{
    const std::array<uint8_t, TLQ550_CMedia::kImageSize> image = media.GetByteImage();
    // Wraps modulo 2^32; only the 32-bit result matters.
    uint32_t sum = 0;
    for (std::size_t i = 0; i < image.size(); ++i)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(image[i]))) *
               static_cast<uint32_t>(i + 1);
    return static_cast<int32_t>(sum);
}

int32_t TLQ550_CDataTypeProxyMediaCollection::CreateID(const TLQ550_CMedia& media,
                                                      CDataTypeMediaCollection& collection)
{
    uint32_t candidate = static_cast<uint32_t>(GetChecksum(media));
    bool firstCandidate = true;
    for (;;)
    {
        const int32_t id = static_cast<int32_t>(candidate);
        ++candidate;
        // -1 marks "no media" wherever ids are kept: never hand it out.
        if (id == kNoMediaId)
            continue;
        auto it = collection.m_mapMedia.find(id);
        if (it == collection.m_mapMedia.end())
        {
            collection.m_mapMedia[id] = media;
            return id;
        }
        // Only the first candidate is compared; probing past it does not compare.
        if (firstCandidate && it->second == media)
            return id;
        firstCandidate = false;
    }
}

int32_t TLQ550_CDataTypeProxyMediaCollection::GetID(const TLQ550_CMedia& media)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    for (const auto& entry : collection->m_mapMedia)
        if (entry.second == media)
            return entry.first;
    return kNoMediaId;
}

int32_t TLQ550_CDataTypeProxyMediaCollection::SetTemporaryMedia(const TLQ550_CMedia& media, DATASRC eSource)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    const int32_t previousId = GetID(collection->m_temporaryMedia);
    collection->m_temporaryMedia = media;
    const int32_t id = CreateID(media, *collection);
    Store()->setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
    if (previousId != kNoMediaId)
        ReplaceMedia(previousId, id, eSource);
    return id;
}

bool TLQ550_CDataTypeProxyMediaCollection::ReplaceMedia(int32_t oldId, int32_t newId, DATASRC eSource)
{
    bool replaced = false;

    auto covers = std::make_unique<CDataTypeCovers>();
    Store()->getDataItem(DT_COVERS, *covers);
    for (CDataTypeMediaAttributes* pRecord : {&covers->m_frontCoverMedia, &covers->m_backCoverMedia})
        if (pRecord->m_iMediaId == oldId && TryGetMediaAttributes(newId, *pRecord))
            replaced = true;
    Store()->setDataItem(eSource, DT_COVERS, *covers);

    auto program = std::make_unique<CDataTypePageProgrammer>();
    Store()->getDataItem(DT_PAGE_PROGRAMMER, *program);
    bool stepChanged = false;
    const int steps = program->getNumberOfSteps();
    for (int i = 0; i < steps; ++i)
    {
        SPageProgramStepDataTag& step = program->m_sPageProgram.aPageProgramStepDataVector[i];
        if (step.m_iMediaId == oldId)
        {
            step.m_iMediaId = newId;
            stepChanged = true;
        }
    }
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    if (stepChanged)
    {
        replaced = true;
        Store()->setDataItem(eSource, DT_PAGE_PROGRAMMER, *program);
        Store()->getDataItem(DT_MEDIA_CATALOG, *catalog);
        for (CDataTypeMediaAttributes& record : catalog->m_catalogMedia)
            if (record.m_iMediaId == oldId)
                TryGetMediaAttributes(newId, record);
        Store()->setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
    }

    Store()->getDataItem(DT_MEDIA_CATALOG, *catalog);
    for (CDataTypeMediaAttributes* pRecord : {&catalog->m_jobMedia, &catalog->m_customMedia})
        if (pRecord->m_iMediaId == oldId && TryGetMediaAttributes(newId, *pRecord))
            replaced = true;
    Store()->setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
    return replaced;
}

bool TLQ550_CDataTypeProxyMediaCollection::TryGetMedia(int32_t id, TLQ550_CMedia& media)
{
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    auto covers = std::make_unique<CDataTypeCovers>();
    Store()->getDataItem(DT_MEDIA_CATALOG, *catalog);
    Store()->getDataItem(DT_COVERS, *covers);
    return TryGetMedia(id, media, *catalog, *covers);
}

bool TLQ550_CDataTypeProxyMediaCollection::TryGetMedia(int32_t id, TLQ550_CMedia& media,
                                                      const CDataTypeMediaCatalog& catalog,
                                                      const CDataTypeCovers& covers)
{
    if (id == kNoMediaId)
        return false;
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    auto it = collection->m_mapMedia.find(id);
    if (it != collection->m_mapMedia.end())
    {
        media = it->second;
        return true;
    }
    std::vector<const CDataTypeMediaAttributes*> records = {&catalog.m_jobMedia, &catalog.m_customMedia};
    for (const CDataTypeMediaAttributes& record : catalog.m_catalogMedia)
        records.push_back(&record);
    records.push_back(&covers.m_frontCoverMedia);
    records.push_back(&covers.m_backCoverMedia);
    for (const CDataTypeMediaAttributes* pRecord : records)
    {
        if (pRecord->m_iMediaId == id)
        {
            media = GetMedia(*pRecord);
            return true;
        }
    }
    return false;
}

TLQ550_CMedia TLQ550_CDataTypeProxyMediaCollection::GetMedia(const CDataTypeMediaAttributes& attributes)
{
    return TLQ550_CMedia(GetFixedText(attributes.m_strMediaName), GetFixedText(attributes.m_strMediaType),
                         GetFixedText(attributes.m_strColorName), attributes.m_iWidth, attributes.m_iLength,
                         attributes.m_iWeight, attributes.m_iPunchCount, attributes.m_iCycleLength,
                         attributes.m_iTabKind != 0, attributes.m_iImageableSide != 2);
}

void TLQ550_CDataTypeProxyMediaCollection::GetMediaAttributes(int32_t id, const TLQ550_CMedia& media,
                                                             CDataTypeMediaAttributes& attributes)
{
    attributes.m_iMediaId = id;
    SetFixedText(attributes.m_strSelectionName, L"");
    SetFixedText(attributes.m_strMediaCode, L"");
    SetFixedText(attributes.m_strReserved1, L"");
    SetFixedText(attributes.m_strReserved2, L"");
    SetFixedText(attributes.m_strMediaName, media.m_strName, 40);
    SetFixedText(attributes.m_strMediaType, media.m_strType, 40);
    SetFixedText(attributes.m_strColorName, media.m_strColorName, 40);
    attributes.m_iWeight = media.m_iWeight;
    attributes.m_iPunchCount = media.m_iPunchCount;
    attributes.m_iCycleLength = media.m_iCycleLength;
    attributes.m_iWidth = media.m_iWidth;
    attributes.m_iLength = media.m_iLength;
    std::wstring paperSizeName;
    PaperSizeServices::GetPaperSizeQTVName(media.m_iWidth, media.m_iLength, paperSizeName,
                                           PAPERSIZEUNIT_TENTH_MM,
                                           TLQ550_SystemUtils::isMetricSystem() ? PAPERSIZEUNIT_MM
                                                                                : PAPERSIZEUNIT_INCH,
                                           1);
    SetFixedText(attributes.m_strPaperSizeName, paperSizeName, 40);
    attributes.m_iTabKind = media.m_bIsTab ? 3 : 0;
    attributes.m_iImageableSide = media.m_bIsInsert ? 0 : 2;
    attributes.m_iReserved4 = 0;
    attributes.m_iReserved5 = 0;
}

bool TLQ550_CDataTypeProxyMediaCollection::TryGetMediaAttributes(int32_t id, CDataTypeMediaAttributes& attributes)
{
    TLQ550_CMedia media;
    if (!TryGetMedia(id, media))
        return false;
    GetMediaAttributes(id, media, attributes);
    return true;
}

bool TLQ550_CDataTypeProxyMediaCollection::TryGetTemporaryMedia(TLQ550_CMedia& media)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    media = collection->m_temporaryMedia;
    return !collection->m_temporaryMedia.IsEmpty();
}
