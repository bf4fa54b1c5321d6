// Media and cover keys of the settings model.
#include "DataModel.h"

#include <memory>

#include "DataStorage.h"
#include "StringServices.h"

namespace
{
typedef TLQ550_CDataTypeProxyMediaCollection MediaCollection;

// Codes held in m_eMediaTypeUsed. The read and write conversions of "Media type used" both map
// through them, and choosing a catalog media by id or JSON also sets kCatalogMedia, so renumbering
// them changes the meaning of records already in the store.
constexpr int32_t kPrinterDefaultMedia = 0;
constexpr int32_t kCatalogMedia = 1;
constexpr int32_t kCustomMedia = 2;

// Indexed by the cover type code: 0 is "None", 3 is "Both". ReadCoverPrintOn uses the code as
// index and WriteCoverPrintOn turns the index back into the enum, so the order must match
// ECoverType. Both functions hard-code the length 5 and need changing along with the table.
const wchar_t* const kCoverTypes[] = {L"None", L"Front", L"Back", L"Both", L"Empty"};

// An id as decimal text; text without a number counts as 0.
int32_t MediaIdOf(const std::wstring& value)
{
    int32_t id = 0;
    // Overwrites whatever a failed parse may have left in id, so callers get a definite number to
    // compare with kNoMediaId.
    if (!DataModel::TryParseLeadingNumber(value, id))
        id = 0;
    return id;
}

// Goes from the stored attribute record through a full media object, because the serializer
// belongs to TLQ550_CMedia and not to the record. Shared by the job media and both covers.
std::wstring MediaJson(const CDataTypeMediaAttributes& record)
{
    TLQ550_CMedia media = MediaCollection::GetMedia(record);
    return stringToWString(media.SerializedString());
}

// False, with the refusal logged under the key, when the text is no media JSON.
bool TryReadMediaJson(const char* key, const std::wstring& value, TLQ550_CMedia& media)
{
    // The label is built from the key, for instance: media record of "TempMediaJsonString". It is
    // a temporary string that dies at the end of this statement, so the pointer is valid only
    // during the call.
    return media.SerializeFromString(stringFromWString(value),
                                     ("media record of \"" + std::string(key) + "\"").c_str());
}

// The cover media record of one side.
CDataTypeMediaAttributes& CoverMedia(CDataTypeCovers& covers, bool front)
{
    // Returns a reference into the caller's record, so writing through it changes covers itself.
    // The result must not outlive that record.
    return front ? covers.m_frontCoverMedia : covers.m_backCoverMedia;
}

// Leaves value untouched when the covers record cannot be read; the false result is then the only
// signal.
bool ReadCoverMediaJson(TLQ550_DataStorage& store, bool front, std::wstring& value)
{
    auto covers = std::make_unique<CDataTypeCovers>();
    if (!store.getDataItem(DT_COVERS, *covers))
        return false;
    value = MediaJson(CoverMedia(*covers, front));
    return true;
}

// Works in two stages: the JSON is first resolved to a media id, adding the media to the
// collection if it has none, then the cover's attributes are filled from that id. Text that parses
// to an empty or default media counts as success but leaves the cover's media as it was.
bool WriteCoverMediaJson(TLQ550_DataStorage& store, bool front, const std::wstring& value, DATASRC eSource)
{
    TLQ550_CMedia media;
    const bool parsed = TryReadMediaJson(
        front ? "SelectedFrontCoverMediaJsonString" : "SelectedBackCoverMediaJsonString", value, media);
    // Stays at kNoMediaId for refused text, an empty media or one with the default attributes.
    // That value later tells the function to leave the cover alone.
    int32_t id = MediaCollection::kNoMediaId;
    if (parsed && !media.IsEmpty() && !MediaCollection::MediaHasDefaultMediaAttr(media))
    {
        // Looks for an existing id first, so that a media already in the collection is reused
        // instead of being added a second time.
        id = MediaCollection::GetID(media);
        if (id == MediaCollection::kNoMediaId)
            id = MediaCollection::AddMedia(media, DS_RENDERER_INTERNAL);
    }
    // Read only after the collection step, so a media added above has been handed to the
    // collection even if this read fails and the function returns false.
    auto covers = std::make_unique<CDataTypeCovers>();
    if (!store.getDataItem(DT_COVERS, *covers))
        return false;
    if (id != MediaCollection::kNoMediaId)
        MediaCollection::TryGetMediaAttributes(id, CoverMedia(*covers, front));
    // Written in every case, so that a batch ending here is still resolved.
    const bool written = store.setDataItem(eSource, DT_COVERS, *covers);
    // Refused text still reports false although the unchanged record was written; the two
    // conditions are kept apart so that the write is not skipped.
    return parsed && written;
}

bool ReadCoverMediaId(TLQ550_DataStorage& store, bool front, std::wstring& value)
{
    auto covers = std::make_unique<CDataTypeCovers>();
    if (!store.getDataItem(DT_COVERS, *covers))
        return false;
    value = StringOf(CoverMedia(*covers, front).m_iMediaId);
    return true;
}

// Takes an id as text, unlike WriteCoverMediaJson, and never adds to the collection: an id it does
// not know is logged and refused. Text that yields kNoMediaId is accepted as a valid "nothing
// chosen" and returns true, whereas convertMediaUsed returns false for the same input.
bool WriteCoverMediaId(TLQ550_DataStorage& store, bool front, const std::wstring& value, DATASRC eSource)
{
    auto covers = std::make_unique<CDataTypeCovers>();
    if (!store.getDataItem(DT_COVERS, *covers))
        return false;
    const int32_t id = MediaIdOf(value);
    if (id == MediaCollection::kNoMediaId)
    {
        // No media chosen: written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_COVERS, *covers);
        return true;
    }
    if (!MediaCollection::TryGetMediaAttributes(id, CoverMedia(*covers, front)))
    {
        DataModel::LogRefusedValue(front ? "Front cover media" : "Back cover media", value, "names no known media");
        store.setDataItem(eSource, DT_COVERS, *covers);
        return false;
    }
    // Reached only with a known id, so here the result of the store decides. The two earlier exits
    // ignore the store's result and return a fixed answer.
    return store.setDataItem(eSource, DT_COVERS, *covers);
}

// Text form carries the side as well as the state, for example "Front: Yes" or "Back: No".
// WriteCoverEnabled compares with these exact strings, so the two must change together.
bool ReadCoverEnabled(TLQ550_DataStorage& store, bool front, std::wstring& value)
{
    auto covers = std::make_unique<CDataTypeCovers>();
    if (!store.getDataItem(DT_COVERS, *covers))
        return false;
    // The two sides have separate enum types, so both are cast to int32_t to share one comparison.
    // A code other than 0 or 1 leaves value as the caller passed it, still with a true result.
    const int32_t used =
        front ? static_cast<int32_t>(covers->m_eFrontCoverUsed) : static_cast<int32_t>(covers->m_eBackCoverUsed);
    if (used == 0)
        value = front ? L"Front: No" : L"Back: No";
    else if (used == 1)
        value = front ? L"Front: Yes" : L"Back: Yes";
    return true;
}

// The text must match the side: "Back: Yes" sent for the front cover matches no branch. Unmatched
// text changes nothing, yet the record is written back and the store's result returned, so such
// text is not reported as an error.
bool WriteCoverEnabled(TLQ550_DataStorage& store, bool front, const std::wstring& value, DATASRC eSource)
{
    auto covers = std::make_unique<CDataTypeCovers>();
    if (!store.getDataItem(DT_COVERS, *covers))
        return false;
    if (front && value == L"Front: Yes")
        covers->m_eFrontCoverUsed = CDataTypeCovers::FRONTCOVER_USED;
    else if (front && value == L"Front: No")
        covers->m_eFrontCoverUsed = CDataTypeCovers::FRONTCOVER_NONE;
    else if (!front && value == L"Back: Yes")
        covers->m_eBackCoverUsed = CDataTypeCovers::BACKCOVER_USED;
    else if (!front && value == L"Back: No")
        covers->m_eBackCoverUsed = CDataTypeCovers::BACKCOVER_NONE;
    return store.setDataItem(eSource, DT_COVERS, *covers);
}

// Works on DT_COVER_TYPE, a different record from the DT_COVERS one used for the cover media and
// the enabled flag. Changing the print side therefore does not touch either of those.
bool ReadCoverPrintOn(TLQ550_DataStorage& store, bool front, std::wstring& value)
{
    CDataTypeCoverType record;
    if (!store.getDataItem(DT_COVER_TYPE, record))
        return false;
    const int32_t code = front ? record.m_eFrontCoverType : record.m_eBackCoverType;
    // Guards the table index. A code outside 0 to 4 leaves value unchanged and still returns true.
    if (code >= 0 && code < 5)
        value = kCoverTypes[code];
    return true;
}

bool WriteCoverPrintOn(TLQ550_DataStorage& store, bool front, const std::wstring& value, DATASRC eSource)
{
    CDataTypeCoverType record;
    if (!store.getDataItem(DT_COVER_TYPE, record))
        return false;
    // Searches the table for the text and uses the position as the code: "Back" matches at index
    // 2, so code 2 is stored. Without a match the old type stays and the record is written back as
    // it was. The comparison is exact, including case.
    for (int32_t code = 0; code < 5; ++code)
        if (value == kCoverTypes[code])
            (front ? record.m_eFrontCoverType : record.m_eBackCoverType) =
                static_cast<CDataTypeCoverType::ECoverType>(code);
    return store.setDataItem(eSource, DT_COVER_TYPE, record);
}
}  // namespace

// Binds each text key to its conversion. Reader and writer share one name, and the parameter type
// of Read or Write selects the overload, so the signatures must stay distinct. "CoverDialogType"
// and "UnknownMedia" get only a reader here because they are derived, and "Iterator" only a writer
// because it triggers a step instead of holding a value.
void DataModel::RegisterMediaKeys(ConverterTable& table)
{
    table.Read("Media type used", &DataModel::convertMediaTypeUsed);
    table.Write("Media type used", &DataModel::convertMediaTypeUsed);
    table.Read("Media used", &DataModel::convertMediaUsed);
    table.Write("Media used", &DataModel::convertMediaUsed);
    table.Read("SelectedMediaJsonString", &DataModel::convertSelectedMediaJsonString);
    table.Write("SelectedMediaJsonString", &DataModel::convertSelectedMediaJsonString);
    table.Read("TempMediaJsonString", &DataModel::convertTempMediaJsonString);
    table.Write("TempMediaJsonString", &DataModel::convertTempMediaJsonString);
    table.Read("SelectedFrontCoverMediaJsonString", &DataModel::convertSelectedFrontCoverMediaJsonString);
    table.Write("SelectedFrontCoverMediaJsonString", &DataModel::convertSelectedFrontCoverMediaJsonString);
    table.Read("SelectedBackCoverMediaJsonString", &DataModel::convertSelectedBackCoverMediaJsonString);
    table.Write("SelectedBackCoverMediaJsonString", &DataModel::convertSelectedBackCoverMediaJsonString);
    table.Read("Front cover media", &DataModel::convertFrontCoverMedia);
    table.Write("Front cover media", &DataModel::convertFrontCoverMedia);
    table.Read("Back cover media", &DataModel::convertBackCoverMedia);
    table.Write("Back cover media", &DataModel::convertBackCoverMedia);
    table.Read("Front cover enabled", &DataModel::convertFrontCoverEnabled);
    table.Write("Front cover enabled", &DataModel::convertFrontCoverEnabled);
    table.Read("Back cover enabled", &DataModel::convertBackCoverEnabled);
    table.Write("Back cover enabled", &DataModel::convertBackCoverEnabled);
    table.Read("Front cover print on", &DataModel::convertFrontCoverPrintOn);
    table.Write("Front cover print on", &DataModel::convertFrontCoverPrintOn);
    table.Read("Back cover print on", &DataModel::convertBackCoverPrintOn);
    table.Write("Back cover print on", &DataModel::convertBackCoverPrintOn);
    table.Read("CoverDialogType", &DataModel::convertCoverDialogType);
    table.Read("UnknownMedia", &DataModel::convertUnknownMedia);
    table.Write("Iterator", &DataModel::convertIterator);
    table.Read("ReplaceMedia", &DataModel::convertReplaceMedia);
    table.Write("ReplaceMedia", &DataModel::convertReplaceMedia);
    table.Read("GlobalReplaceMediaDialog", &DataModel::convertGlobalReplaceMediaDialog);
    table.Write("GlobalReplaceMediaDialog", &DataModel::convertGlobalReplaceMediaDialog);
}

// ---- the job's media ----------------------------------------------------------------------

bool DataModel::convertMediaTypeUsed(TLQ550_DataStorage& store, std::wstring& value) const
{
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    if (!store.getDataItem(DT_MEDIA_CATALOG, *catalog))
        return false;
    // An unlisted code leaves value as it came in, and the function still returns true.
    switch (catalog->m_eMediaTypeUsed)
    {
        case kPrinterDefaultMedia: value = L"Printer default media"; break;
        case kCatalogMedia: value = L"Media catalog"; break;
        case kCustomMedia: value = L"Custom media"; break;
        default: break;
    }
    return true;
}

// Changing the type also decides what happens to the job media record: the printer default resets
// it, custom media fills it from the temporary media, and the catalog type keeps it. Unknown text
// is refused with false after writing the record back.
bool DataModel::convertMediaTypeUsed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    if (!store.getDataItem(DT_MEDIA_CATALOG, *catalog))
        return false;
    if (value == L"Printer default media")
    {
        catalog->m_eMediaTypeUsed = kPrinterDefaultMedia;
        // Clears the previously chosen media, so that its id and attributes do not linger in a job
        // that now uses the printer default.
        catalog->m_jobMedia = CDataTypeMediaAttributes();
    }
    else if (value == L"Custom media")
    {
        catalog->m_eMediaTypeUsed = kCustomMedia;
        TLQ550_CMedia temporary;
        MediaCollection::TryGetTemporaryMedia(temporary);
        // The temporary media is identified by its checksum here, not by an id looked up with
        // GetID. The custom media should therefore be set through "TempMediaJsonString" before
        // this key is written, since its content is copied into the job media at this moment.
        MediaCollection::GetMediaAttributes(MediaCollection::GetChecksum(temporary), temporary, catalog->m_jobMedia);
    }
    else if (value == L"Media catalog")
    {
        // Only the type changes. The media itself is chosen through "Media used" or
        // "SelectedMediaJsonString", which set this type on their own.
        catalog->m_eMediaTypeUsed = kCatalogMedia;
    }
    else
    {
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
        return false;
    }
    return store.setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
}

bool DataModel::convertMediaUsed(TLQ550_DataStorage& store, std::wstring& value) const
{
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    if (!store.getDataItem(DT_MEDIA_CATALOG, *catalog))
        return false;
    value = StringOf(catalog->m_jobMedia.m_iMediaId);
    return true;
}

// Picks the job media by id and switches the type to the catalog in the same write, so type and
// media cannot disagree. Both refusals, no id and an unknown id, leave the catalog unchanged and
// return false; only the unknown id is logged.
bool DataModel::convertMediaUsed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    if (!store.getDataItem(DT_MEDIA_CATALOG, *catalog))
        return false;
    const int32_t id = MediaIdOf(value);
    if (id == MediaCollection::kNoMediaId)
    {
        // No media chosen: written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
        return false;
    }
    // The lookup fills a copy, so whatever it leaves behind on failure stays out of the record
    // that is written back.
    CDataTypeMediaAttributes jobMedia = catalog->m_jobMedia;
    if (!MediaCollection::TryGetMediaAttributes(id, jobMedia))
    {
        LogRefusedValue("Media used", value, "names no known media");
        store.setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
        return false;
    }
    catalog->m_eMediaTypeUsed = kCatalogMedia;
    catalog->m_jobMedia = jobMedia;
    return store.setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
}

bool DataModel::convertSelectedMediaJsonString(TLQ550_DataStorage& store, std::wstring& value) const
{
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    if (!store.getDataItem(DT_MEDIA_CATALOG, *catalog))
        return false;
    value = MediaJson(catalog->m_jobMedia);
    return true;
}

// Same path as WriteCoverMediaJson, but for the job media and with the type switched to the
// catalog as well. Valid JSON that describes no media or the default one returns true on a
// successful write and keeps both the type and the media.
bool DataModel::convertSelectedMediaJsonString(const std::wstring& value, TLQ550_DataStorage& store,
                                               DATASRC eSource) const
{
    TLQ550_CMedia media;
    const bool parsed = TryReadMediaJson("SelectedMediaJsonString", value, media);
    int32_t id = MediaCollection::kNoMediaId;
    // No media, or the printer's default one, is no choice of a catalog media.
    const bool chosen = parsed && !media.IsEmpty() && !MediaCollection::MediaHasDefaultMediaAttr(media);
    if (chosen)
    {
        id = MediaCollection::GetID(media);
        // The new media is stored under DS_RENDERER_INTERNAL, while the catalog write below
        // carries the caller's eSource.
        if (id == MediaCollection::kNoMediaId)
            id = MediaCollection::AddMedia(media, DS_RENDERER_INTERNAL);
    }
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    if (!store.getDataItem(DT_MEDIA_CATALOG, *catalog))
        return false;
    if (chosen)
    {
        catalog->m_eMediaTypeUsed = kCatalogMedia;
        MediaCollection::TryGetMediaAttributes(id, catalog->m_jobMedia);
    }
    const bool written = store.setDataItem(eSource, DT_MEDIA_CATALOG, *catalog);
    // False for refused JSON even when the write succeeded, so the caller learns that its text had
    // no effect.
    return parsed && written;
}

// Reads the temporary media from the collection class, not from the passed store, which is why
// that parameter is unnamed. It returns true even if no temporary media was found; value is then
// the serialized form of whatever the media object holds.
bool DataModel::convertTempMediaJsonString(TLQ550_DataStorage&, std::wstring& value) const
{
    TLQ550_CMedia media;
    MediaCollection::TryGetTemporaryMedia(media);
    value = stringToWString(media.SerializedString());
    return true;
}

// Replaces the temporary media only if the JSON parses. The job media is not touched: a job
// already set to custom media gets the new content when "Custom media" is written to "Media type
// used" again.
bool DataModel::convertTempMediaJsonString(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    TLQ550_CMedia media;
    if (!TryReadMediaJson("TempMediaJsonString", value, media))
    {
        // The custom media stays; written back so that a batch ending here is still resolved.
        auto collection = std::make_unique<CDataTypeMediaCollection>();
        if (store.getDataItem(DT_MEDIA_COLLECTION, *collection))
            store.setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
        return false;
    }
    // On success the new media goes through the collection class under the caller's source, so the
    // store parameter is used only on the refusal path above.
    MediaCollection::SetTemporaryMedia(media, eSource);
    return true;
}

// ---- covers ------------------------------------------------------------------------------

bool DataModel::convertSelectedFrontCoverMediaJsonString(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadCoverMediaJson(store, true, value);
}

bool DataModel::convertSelectedFrontCoverMediaJsonString(const std::wstring& value, TLQ550_DataStorage& store,
                                                         DATASRC eSource) const
{
    return WriteCoverMediaJson(store, true, value, eSource);
}

bool DataModel::convertSelectedBackCoverMediaJsonString(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadCoverMediaJson(store, false, value);
}

bool DataModel::convertSelectedBackCoverMediaJsonString(const std::wstring& value, TLQ550_DataStorage& store,
                                                        DATASRC eSource) const
{
    return WriteCoverMediaJson(store, false, value, eSource);
}

bool DataModel::convertFrontCoverMedia(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadCoverMediaId(store, true, value);
}

bool DataModel::convertFrontCoverMedia(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteCoverMediaId(store, true, value, eSource);
}

bool DataModel::convertBackCoverMedia(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadCoverMediaId(store, false, value);
}

bool DataModel::convertBackCoverMedia(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteCoverMediaId(store, false, value, eSource);
}

bool DataModel::convertFrontCoverEnabled(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadCoverEnabled(store, true, value);
}

bool DataModel::convertFrontCoverEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteCoverEnabled(store, true, value, eSource);
}

bool DataModel::convertBackCoverEnabled(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadCoverEnabled(store, false, value);
}

bool DataModel::convertBackCoverEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteCoverEnabled(store, false, value, eSource);
}

bool DataModel::convertFrontCoverPrintOn(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadCoverPrintOn(store, true, value);
}

bool DataModel::convertFrontCoverPrintOn(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteCoverPrintOn(store, true, value, eSource);
}

bool DataModel::convertBackCoverPrintOn(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadCoverPrintOn(store, false, value);
}

bool DataModel::convertBackCoverPrintOn(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteCoverPrintOn(store, false, value, eSource);
}

// Derives the dialog type from two other keys. Layout is tested first, so a booklet with
// "PerfectBindLocationLeft" still gives "Booklet". Failed lookups are not reported: two strings
// left empty give "Normal".
bool DataModel::convertCoverDialogType(TLQ550_DataStorage&, std::wstring& value) const
{
    std::wstring layout;
    std::wstring binding;
    TryGetDataItem("Layout", layout);
    TryGetDataItem("Binding", binding);
    if (layout == L"Booklet")
        value = L"Booklet";
    else if (binding == L"PerfectBindLocationBottom" || binding == L"PerfectBindLocationLeft" ||
             binding == L"PerfectBindLocationRight" || binding == L"PerfectBindLocationTop")
        value = L"PerfectBinder";
    else
        value = L"Normal";
    return true;
}

// ---- media the printer does not know ---------------------------------------------------

bool DataModel::convertUnknownMedia(TLQ550_DataStorage& store, std::wstring& value) const
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    if (!store.getDataItem(DT_MEDIA_COLLECTION, *collection))
        return false;
    value = collection->m_vecUnknownMedia.empty()
                ? std::wstring(L"None")
                : MediaCollection::GetMediaDisplayName(collection->m_vecUnknownMedia.front());
    return true;
}

// Performs one replacement step and ignores the written text. The new id must have been stored
// through "ReplaceMedia" beforehand. With unknown media A and B and the stored id 7, the first
// write points uses of A to 7, removes A and raises the dialog flag because B remains; the second
// handles B and leaves the flag alone.
bool DataModel::convertIterator(const std::wstring&, TLQ550_DataStorage& store, DATASRC eSource) const
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    if (!store.getDataItem(DT_MEDIA_COLLECTION, *collection))
        return false;
    // Nothing to replace: written back unchanged, so that a batch ending here is still resolved.
    if (collection->m_vecUnknownMedia.empty())
    {
        store.setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
        return true;
    }
    int32_t newId = MediaCollection::kNoMediaId;
    if (!TryParseLeadingNumber(collection->m_strReplaceMediaId, newId))
        newId = MediaCollection::kNoMediaId;
    // No replacement chosen counts as success, but the unknown media stays at the front of the
    // list and is offered again.
    if (newId == MediaCollection::kNoMediaId)
    {
        store.setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
        return true;
    }
    TLQ550_CMedia replacement;
    // Loaded only to prove that the id exists; ReplaceMedia below works with the two ids.
    if (!MediaCollection::TryGetMedia(newId, replacement))
    {
        // Replacing by nothing would point the page programme at a media that does not exist.
        LogRefusedValue("ReplaceMedia", collection->m_strReplaceMediaId, "names no known media");
        store.setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
        return false;
    }
    // A media without id is used nowhere by id; re-pointing "no media" would change unrelated settings.
    const int32_t oldId = MediaCollection::GetID(collection->m_vecUnknownMedia.front());
    if (oldId != MediaCollection::kNoMediaId)
        MediaCollection::ReplaceMedia(oldId, newId, eSource);
    // Removed even when it had no id, because otherwise the same entry would stay in front and
    // block the ones behind it. The list is known to be non-empty here, which erase of begin()
    // requires.
    collection->m_vecUnknownMedia.erase(collection->m_vecUnknownMedia.begin());
    bool result = store.setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
    // More unknown media remain, so the dialog is requested again. The flag is set only after the
    // shortened list has been stored, so a reader reacting to it finds the next media in front.
    if (!collection->m_vecUnknownMedia.empty())
    {
        CDataTypeGlobalActions actions;
        store.getDataItem(DT_GLOBAL_ACTIONS, actions);
        actions.m_bReplaceMediaDialog = 1;
        result = store.setDataItem(eSource, DT_GLOBAL_ACTIONS, actions);
    }
    return result;
}

bool DataModel::convertReplaceMedia(TLQ550_DataStorage& store, std::wstring& value) const
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    if (!store.getDataItem(DT_MEDIA_COLLECTION, *collection))
        return false;
    value = collection->m_strReplaceMediaId;
    return true;
}

// Stores the text as given, without checking that it is a number or a known media. That check
// happens in convertIterator, which keeps this text afterwards, so it applies to the following
// media too unless it is overwritten.
bool DataModel::convertReplaceMedia(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    if (!store.getDataItem(DT_MEDIA_COLLECTION, *collection))
        return false;
    collection->m_strReplaceMediaId = value;
    return store.setDataItem(eSource, DT_MEDIA_COLLECTION, *collection);
}

// A nonzero flag reads as "Active". convertIterator sets it while unknown media remain but does
// not reset it, so clearing it takes a write of "Inactive" to this key.
bool DataModel::convertGlobalReplaceMediaDialog(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeGlobalActions record;
    if (!store.getDataItem(DT_GLOBAL_ACTIONS, record))
        return false;
    value = record.m_bReplaceMediaDialog != 0 ? L"Active" : L"Inactive";
    return true;
}

bool DataModel::convertGlobalReplaceMediaDialog(const std::wstring& value, TLQ550_DataStorage& store,
                                                DATASRC eSource) const
{
    CDataTypeGlobalActions record;
    if (!store.getDataItem(DT_GLOBAL_ACTIONS, record))
        return false;
    if (value == L"Active")
        record.m_bReplaceMediaDialog = 1;
    else if (value == L"Inactive")
        record.m_bReplaceMediaDialog = 0;
    // Text other than the two words leaves the flag as it was; the record is still written and the
    // store's result returned.
    return store.setDataItem(eSource, DT_GLOBAL_ACTIONS, record);
}
