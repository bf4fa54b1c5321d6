// Media identifiers and the media kept in the media collection item.
#include <algorithm>
#include <cmath>
#include <memory>

#include "DataStorage.h"
#include "PaperSizeServices.h"
#include "ProxySupport.h"
#include "SystemUtils.h"

namespace
{
// Keeps media reachable through a 32-bit id derived from their content. The storing methods read
// the collection item into a heap copy, change it, let CreateID enter the media in the id map and
// write the whole item back. TryGetMedia resolves an id from that map first and from the catalog
// and cover records second. The setters for temporary and default media also refresh records that
// refer to the temporary media; this has to follow the write, because the lookups read the store
// and not the copy.
TLQ550_DataStorage* Store()
{
    return TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
}
}  // namespace

// Adds up the image bytes, each taken as signed and multiplied by its position counted from 1, so
// order matters: bytes 1, 2 add 1 + 4 = 5, while 2, 1 add 2 + 2 = 4. A byte of 0xFF counts as -1
// and adds -3 at the third position.
int32_t TLQ550_CDataTypeProxyMediaCollection::GetChecksum(const TLQ550_CMedia& media)
{
    const std::array<uint8_t, TLQ550_CMedia::kImageSize> image = media.GetByteImage();
    // Wraps modulo 2^32; only the 32-bit result matters.
    uint32_t sum = 0;
    for (std::size_t i = 0; i < image.size(); ++i)
        sum +=
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(image[i]))) * static_cast<uint32_t>(i + 1);
    return static_cast<int32_t>(sum);
}

// Starts at the checksum and counts upwards until an id is free: if 700 belongs to a different
// media, 701 is tried next. The new entry goes only into the collection passed in, so the caller
// has to write that back for the id to resolve.
int32_t TLQ550_CDataTypeProxyMediaCollection::CreateID(const TLQ550_CMedia& media, CDataTypeMediaCollection& collection)
{
    // Unsigned, so that counting past the highest value wraps instead of overflowing.
    uint32_t candidate = static_cast<uint32_t>(GetChecksum(media));
    bool firstCandidate = true;
    for (;;)
    {
        const int32_t id = static_cast<int32_t>(candidate);
        // Has to come before the skip below, or a checksum of -1 would loop forever. That checksum
        // moves on to id 0, which still counts as the first candidate.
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

// Searches the stored collection by content. Media entered only in a caller's copy are not found
// until that copy is written, and the answer is then kNoMediaId.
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
    // Taken before the assignment below, while the copy still holds the former temporary media.
    const int32_t previousId = GetID(collection->m_temporaryMedia);
    collection->m_temporaryMedia = media;
    const int32_t id = CreateID(media, *collection);
    // Must precede ReplaceMedia, which looks up the new id in the stored collection.
    Store()->setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
    // Without this test, records that hold kNoMediaId because they have no media would be pointed
    // at the new one.
    if (previousId != kNoMediaId)
        ReplaceMedia(previousId, id, eSource);
    return id;
}

// Moves references from one id to another in the covers, the page programme and the catalog. The
// result is true when at least one cover, step, job or custom record was changed.
bool TLQ550_CDataTypeProxyMediaCollection::ReplaceMedia(int32_t oldId, int32_t newId, DATASRC eSource)
{
    bool replaced = false;

    auto covers = std::make_unique<CDataTypeCovers>();
    Store()->getDataItem(DT_COVERS, *covers);
    // A record is rewritten in full from the new media. If the new id cannot be resolved, the
    // record keeps its old id and content.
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
            // A step holds just the id here, so it is switched without looking the media up.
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
        // The catalog's media list is brought along only when a step changed. HasTabs with a
        // catalog looks step ids up in that list, so the new id has to be there too.
        for (CDataTypeMediaAttributes& record : catalog->m_catalogMedia)
            if (record.m_iMediaId == oldId)
                TryGetMediaAttributes(newId, record);
        Store()->setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
    }

    // Reads the catalog after the write above, so the job and custom records are changed on top of
    // the refreshed list. When no step changed, this is its first read.
    Store()->getDataItem(DT_MEDIA_CATALOG, *catalog);
    for (CDataTypeMediaAttributes* pRecord : {&catalog->m_jobMedia, &catalog->m_customMedia})
        if (pRecord->m_iMediaId == oldId && TryGetMediaAttributes(newId, *pRecord))
            replaced = true;
    Store()->setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
    return replaced;
}

bool TLQ550_CDataTypeProxyMediaCollection::TryGetMedia(int32_t id, TLQ550_CMedia& media)
{
    return TryGetMedia(id, media, ProxySupport::ReadInPlace<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG),
                       ProxySupport::ReadInPlace<CDataTypeCovers>(DT_COVERS));
}

// Catalog and covers come from the caller, but the id map is taken from the current store in
// either overload.
bool TLQ550_CDataTypeProxyMediaCollection::TryGetMedia(int32_t id, TLQ550_CMedia& media,
                                                       const CDataTypeMediaCatalog& catalog,
                                                       const CDataTypeCovers& covers)
{
    // Refused up front, as an empty record holding this id would otherwise match.
    if (id == kNoMediaId)
        return false;
    const auto& collection = ProxySupport::ReadInPlace<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    auto it = collection.m_mapMedia.find(id);
    if (it != collection.m_mapMedia.end())
    {
        media = it->second;
        return true;
    }
    // The order decides when several records share the id: job media, custom media, the catalog
    // list, front cover, back cover. The pointers refer to the caller's records and are used only
    // within this call.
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

// Rebuilds a media from a record; any tab kind other than 0 is reduced to a plain yes.
TLQ550_CMedia TLQ550_CDataTypeProxyMediaCollection::GetMedia(const CDataTypeMediaAttributes& attributes)
{
    return TLQ550_CMedia(GetFixedText(attributes.m_strMediaName), GetFixedText(attributes.m_strMediaType),
                         GetFixedText(attributes.m_strColorName), attributes.m_iWidth, attributes.m_iLength,
                         attributes.m_iWeight, attributes.m_iPunchCount, attributes.m_iCycleLength,
                         attributes.m_iTabKind != 0, attributes.m_iImageableSide != 2);
}

// Fills a record from a media, the counterpart of GetMedia. Selection name and media code are
// blanked, so what the record held there before is lost.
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
    // The name is not part of the media: it is worked out from the size, in millimetres or inches
    // according to the system setting.
    std::wstring paperSizeName;
    PaperSizeServices::GetPaperSizeQTVName(media.m_iWidth, media.m_iLength, paperSizeName, PAPERSIZEUNIT_TENTH_MM,
                                           TLQ550_SystemUtils::isMetricSystem() ? PAPERSIZEUNIT_MM : PAPERSIZEUNIT_INCH,
                                           1);
    SetFixedText(attributes.m_strPaperSizeName, paperSizeName, 40);
    // A media knows only whether it is a tab, so a record of kind 1 that passes through GetMedia
    // and back comes out as kind 3.
    attributes.m_iTabKind = media.m_bIsTab ? 3 : 0;
    // GetMedia tests this field against 2, so these two values keep insert and non-insert apart.
    attributes.m_iImageableSide = media.m_bIsInsert ? 0 : 2;
    attributes.m_iReserved4 = 0;
    attributes.m_iReserved5 = 0;
}

// Leaves the record untouched when the id is unknown; ReplaceMedia relies on that.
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
    // The output is overwritten even when the result is false, in which case it receives the empty
    // media.
    media = collection->m_temporaryMedia;
    return !collection->m_temporaryMedia.IsEmpty();
}

// Media already in the list get their id from the stored collection; new ones are appended and
// entered in the id map of the copy. The caller writes the copy back.
int32_t TLQ550_CDataTypeProxyMediaCollection::AddMedia(const TLQ550_CMedia& media, std::vector<TLQ550_CMedia>& list,
                                                       CDataTypeMediaCollection& collection)
{
    if (std::find(list.begin(), list.end(), media) != list.end())
        return GetID(media);
    list.push_back(media);
    return CreateID(media, collection);
}

int32_t TLQ550_CDataTypeProxyMediaCollection::AddMedia(const TLQ550_CMedia& media, DATASRC eSource)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    // List and id map belong to the same copy, so the one write below stores both changes.
    const int32_t id = AddMedia(media, collection->m_vecMedia, *collection);
    Store()->setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
    return id;
}

bool TLQ550_CDataTypeProxyMediaCollection::AddMediaFromBiDi(const std::vector<TLQ550_CMedia>& media)
{
    // An empty report leaves the stored list as it is instead of clearing it.
    if (media.empty())
        return false;
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    // Only the list is replaced. The id map keeps its entries, so ids already used by covers or
    // steps still resolve.
    collection->m_vecMedia.clear();
    for (const TLQ550_CMedia& entry : media)
    {
        collection->m_vecMedia.push_back(entry);
        CreateID(entry, *collection);
    }
    Store()->setDataItem(DS_PROTOCOL, DT_MEDIA_COLLECTION, *collection);
    return true;
}

namespace
{
// Points a cover record that still shows the temporary media at the new
// default cover media, in the current value and in the default.
void RefillCoverRecord(bool front, DATASRC eSource)
{
    typedef TLQ550_CDataTypeProxyMediaCollection Proxy;
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    // Both ids come from the stored collection, so the new default media must be written before
    // this runs.
    const int32_t temporaryId = Proxy::GetID(collection->m_temporaryMedia);
    const int32_t defaultId =
        Proxy::GetID(front ? collection->m_defaultFrontCoverMedia : collection->m_defaultBackCoverMedia);
    auto refill = [&](CDataTypeCovers& covers) {
        const bool used = front ? covers.m_eFrontCoverUsed != CDataTypeCovers::FRONTCOVER_NONE
                                : covers.m_eBackCoverUsed != CDataTypeCovers::BACKCOVER_NONE;
        CDataTypeMediaAttributes& record = front ? covers.m_frontCoverMedia : covers.m_backCoverMedia;
        // A cover in use keeps its record even if it shows the temporary media; only an unused
        // cover that shows it is refilled. The result tells the caller whether there is anything
        // to write.
        if (used || record.m_iMediaId != temporaryId)
            return false;
        Proxy::TryGetMediaAttributes(defaultId, record);
        return true;
    };
    auto covers = std::make_unique<CDataTypeCovers>();
    Store()->getDataItem(DT_COVERS, *covers);
    if (refill(*covers))
        Store()->setDataItem(eSource, DT_COVERS, *covers);
    // The default is corrected as well, since a later reset of the covers would otherwise bring
    // the temporary media back.
    auto defaults = std::make_unique<CDataTypeCovers>();
    Store()->getDataItemDefault(DT_COVERS, *defaults);
    if (refill(*defaults))
        Store()->modifyDefault(DT_COVERS, *defaults);
}

// Width and length are in tenths of a millimetre; only the unit used for the name depends on the
// system setting.
std::wstring PaperSizeName(int32_t width, int32_t length)
{
    std::wstring name;
    PaperSizeServices::GetPaperSizeQTVName(width, length, name, PAPERSIZEUNIT_TENTH_MM,
                                           TLQ550_SystemUtils::isMetricSystem() ? PAPERSIZEUNIT_MM : PAPERSIZEUNIT_INCH,
                                           1);
    return name;
}
}  // namespace

int32_t TLQ550_CDataTypeProxyMediaCollection::SetDefaultFrontCoverMedia(const TLQ550_CMedia& media, DATASRC eSource)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    collection->m_defaultFrontCoverMedia = media;
    const int32_t id = CreateID(media, *collection);
    // Written before the refill, which reads the new default media back from the store.
    Store()->setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
    RefillCoverRecord(true, eSource);
    return id;
}

int32_t TLQ550_CDataTypeProxyMediaCollection::SetDefaultBackCoverMedia(const TLQ550_CMedia& media, DATASRC eSource)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    collection->m_defaultBackCoverMedia = media;
    const int32_t id = CreateID(media, *collection);
    Store()->setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
    // Passing false selects the back cover record and the default back cover media.
    RefillCoverRecord(false, eSource);
    return id;
}

bool TLQ550_CDataTypeProxyMediaCollection::TryGetDefaultFrontCoverMedia(TLQ550_CMedia& media)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    // Handed out even if it is empty; the result tells the two cases apart.
    media = collection->m_defaultFrontCoverMedia;
    return !collection->m_defaultFrontCoverMedia.IsEmpty();
}

bool TLQ550_CDataTypeProxyMediaCollection::TryGetDefaultBackCoverMedia(TLQ550_CMedia& media)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    media = collection->m_defaultBackCoverMedia;
    return !collection->m_defaultBackCoverMedia.IsEmpty();
}

bool TLQ550_CDataTypeProxyMediaCollection::IsUserDefinedMedia(const TLQ550_CMedia& media)
{
    // The name is a fixed character array, so a zero first character means it is empty.
    return media.m_strName[0] != 0;
}

bool TLQ550_CDataTypeProxyMediaCollection::MediaHasDefaultMediaAttr(const TLQ550_CMedia& media)
{
    // Compares with a media built from a default-constructed record, so the defaults stay defined
    // in that type alone.
    return media == GetMedia(CDataTypeMediaAttributes());
}

// Joins the properties that are present, in a fixed order, with a comma and a space between them.
std::wstring TLQ550_CDataTypeProxyMediaCollection::GetMediaDisplayName(const TLQ550_CMedia& media)
{
    std::wstring line;
    auto append = [&line](const std::wstring& part) {
        if (!line.empty())
            line += L", ";
        line += part;
    };
    const std::wstring name = media.getName();
    if (!name.empty())
        append(name);
    // Both dimensions are needed; with one of them 0 the size is left out.
    if (media.m_iWidth != 0 && media.m_iLength != 0)
        append(PaperSizeName(media.m_iWidth, media.m_iLength));
    if (media.m_bIsTab)
        append(L"Tab inclusive");
    if (media.m_bIsInsert)
        append(L"Insert");
    // A cycle length of 1 is not treated as cyclic, so 5 adds "Cyclic (5)" and 1 adds nothing.
    if (media.m_iCycleLength > 1)
        append(L"Cyclic (" + std::to_wstring(media.m_iCycleLength) + L")");
    if (media.m_iWeight > 0)
    {
        // Outside metric systems the weight is converted to pounds and rounded to the nearest
        // whole number. Above 162 the index factor applies: 200 * 0.55311 = 110.6 gives 111 lb
        // index. Up to 162 the bond factor applies: 80 * 0.26598 = 21.3 gives 21 lb bond.
        if (TLQ550_SystemUtils::isMetricSystem())
            append(std::to_wstring(media.m_iWeight) + L" g/m2");
        else if (media.m_iWeight > 162)
            append(std::to_wstring(static_cast<long>(std::floor(media.m_iWeight * 0.55311 + 0.5))) + L" lb index");
        else
            append(std::to_wstring(static_cast<long>(std::floor(media.m_iWeight * 0.26598 + 0.5))) + L" lb bond");
    }
    if (!media.getType().empty())
        append(media.getType());
    if (!media.getColorName().empty())
        append(media.getColorName());
    if (media.m_iPunchCount != 0)
        append(L"Punched " + std::to_wstring(media.m_iPunchCount));
    // Text for a media without a name starts with a space: one with only a weight of 80 reads " 80
    // g/m2" on a metric system.
    return name.empty() ? L" " + line : line;
}
