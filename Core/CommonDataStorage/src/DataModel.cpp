// Key dispatch of the settings model.
#include "DataModel.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "DataStorage.h"
#include "NumberReader.h"

namespace
{
// Readable and writable.
const char* const kReadWriteKeys[] = {
    "PageOrder",
    "Document orientation",
    "Paper size",
    "binding edge",
    "outputMediaSize",
    "mediaSizeSelection",
    "Media type used",
    "Media used",
    "PageProgrammerDataTypeJSONString",
    "SerializedTabCaptionDataType",
    "SelectedBackCoverMediaJsonString",
    "SelectedFrontCoverMediaJsonString",
    "SelectedMediaJsonString",
    "TempMediaJsonString",
    "Front cover enabled",
    "Front cover print on",
    "Front cover media",
    "Back cover enabled",
    "Back cover print on",
    "Back cover media",
    "PageProgrammerEnabled",
    "Page programmer used",
    "AsInDocument",
    "Plexity",
    "Layout",
    "Pages per sheet",
    "Booklet option",
    "MailBoxName",
    "ComputerName",
    "Image shift",
    "Front Horizontal Image Shift",
    "Front Vertical Image Shift",
    "Back Horizontal Image Shift",
    "Back Vertical Image Shift",
    "Image Shift Individual Pages page range 1",
    "Image Shift Individual Pages page range 2",
    "Image Shift Individual Pages page range 3",
    "Image Shift Individual Pages page range 4",
    "Image Shift Individual Pages page range 5",
    "Image Shift Individual Pages page range 6",
    "Image Shift Individual Pages page range 7",
    "Image Shift Individual Pages page range 8",
    "Image Shift Individual Pages page range 9",
    "Image Shift Individual Pages page range 10",
    "ScaleType",
    "ScaleFactor",
    "Mirrored",
    "ColorConversion",
    "Brightness",
    "BrightnessValue",
    "Contrast",
    "ContrastValue",
    "Halftone",
    "Halftone text",
    "Halftone graphics",
    "HalftoneDeviceDefault",
    "Resolution",
    "ResolutionDeviceDefault",
    "Fattening",
    "Minimum line width",
    "Image smoothing",
    "Colour management",
    "colorPreset",
    "colorTicket",
    "SpotColourMatching",
    "ColorMappingGroupName",
    "RgbRenderingIntent",
    "CmykRenderingIntent",
    "RgbOverrule",
    "CmykOverrule",
    "RgbSourceProfile",
    "CmykSourceProfile",
    "Watermark enabled",
    "Watermark text string",
    "Watermark angle",
    "Watermark font size",
    "Watermark type",
    "Watermark color",
    "Watermark first page only",
    "Watermark position",
    "Binding",
    "SaddlePressStrength",
    "Punchhole",
    "Folding",
    "First page inside",
    "TrimmingMethod",
    "TrimSizeLongEdge",
    "TrimSizeShortEdge",
    "Sort",
    "OffsetStacked",
    "SeparatorSheet",
    "FaceUpDown",
    "HeaderUpDown",
    "FeedEdge",
    "Order",
    "Rotate180",
    "NumberOfCopies",
    "MailboxEnabled",
    "Destination",
    "ColorBar",
    "ColorBarPosition",
    "ColorBarAlignment",
    "InfoBar",
    "InfoBarPosition",
    "InfoBarAlignment",
    "XImageAlignment",
    "YImageAlignment",
    "PrintDelivery",
    "UILanguage",
    "ProductName",
    "HostName",
    "EnableSNMP",
    "SNMPCommunityName",
    "PrinterLocation",
    "BidiConnectionStatus",
    "AccountingEnabled",
    "AccountingId",
    "AccountingCostCentre",
    "AccountingCustom",
    "Label",
    "RecipientName",
    "OperatorNote",
    "TTOption",
    "PSOutputOption",
    "TTFontDownloadOption",
    "PostScriptLanguageLevel",
    "PrintOptimizations",
    "GlobalAccountingDialog",
    "GlobalConstraintDialog",
    "GlobalUnicodeConstraintDialog",
    "GlobalReplaceMediaDialog",
    "GlobalTemplatePathWarningDialog",
    "JobName",
    "Iterator",
    "ReplaceMedia",
    "AutoDetect",
    "CurrentPrinterConfiguration",
    "ConfigurationModulesValues",
    "MediaSizePolicy",
    "IsTabStapleAllowed",
    "IsTabDuplexAllowed",
};

// KnownKeys enters this list after the read-write one and overwrites what is there, so a key put
// in both lists would lose its write direction.
const char* const kReadOnlyKeys[] = {
    "Contains tabs",
    "Cover and Body Front Horizontal Image Shift",
    "Cover and Body Front Vertical Image Shift",
    "Cover and Body Back Horizontal Image Shift",
    "Cover and Body Back Vertical Image Shift",
    "ColorMappingGroupPresent",
    "PrintMethod",
    "ColorBarsPresent",
    "InfoBarsPresent",
    "PrinterName",
    "ConfigurationDescription",
    "CurrentTemplateName",
    "CurrentTemplateCustom",
    "CurrentTemplateReadOnly",
    "DeviceStatus",
    "TonerStatus",
    "StapleStatus",
    "UnknownMedia",
    "CoverDialogType",
    "PreviewBsideMediaVisible",
    "PreviewPagesSwapped",
    "PreviewPagesTumbled",
    "PreviewScaleState",
    "PreviewTilePaperLayout",
    "PrinterAboutDescription",
    "PrinterVersionNumber",
    "ColorPresetName",
    "ColorPresetDescription",
};

// No reading exists to check such a key against, so its write result alone decides whether it
// counts as taken.
const char* const kWriteOnlyKeys[] = {"ColorPresetFollow"};

// Their read succeeds with an empty value too.
const std::set<std::string> kFreeTextKeys = {
    "ComputerName",     "colorPreset", "HostName",      "AccountingId", "AccountingCostCentre",
    "AccountingCustom", "Label",       "RecipientName", "OperatorNote", "CurrentTemplateName",
};

// Their write reports success whatever the converter answers. The JSON keys
// and "PrintDelivery" are not among them: their converters answer false only
// when they refuse the value, and the caller must learn of that.
const std::set<std::string> kAlwaysTrueWriteKeys = {
    "Document orientation",
    "binding edge",
    "Media type used",
    "Media used",
    "PageProgrammerEnabled",
    "Page programmer used",
    "EnableSNMP",
    "SNMPCommunityName",
    "PrinterLocation",
    "AutoDetect",
    "CurrentPrinterConfiguration",
    "ConfigurationModulesValues",
};
// Their value is a record as JSON text, which reads back in the writer's own
// form: their converters say whether they took it.
const std::set<std::string> kJsonRecordKeys = {
    "PageProgrammerDataTypeJSONString",  "SerializedTabCaptionDataType", "SelectedBackCoverMediaJsonString",
    "SelectedFrontCoverMediaJsonString", "SelectedMediaJsonString",      "TempMediaJsonString",
    "ConfigurationModulesValues",
};

// The same text, or two numbers of the same value ("297" and "297.000000").
bool SameValue(const std::wstring& held, const std::wstring& asked)
{
    if (held == asked)
        return true;
    // The numbers are compared exactly, without a tolerance: "2.5" equals "2.50" but not
    // "2.500001". Texts that are not both numbers, such as "Yes" and "No", count as different.
    double heldNumber = 0;
    double askedNumber = 0;
    return NumberReader::TryReadDecimalNumber(held, heldNumber) &&
           NumberReader::TryReadDecimalNumber(asked, askedNumber) && heldNumber == askedNumber;
}
}  // namespace

// ---- ConverterTable ----------------------------------------------------------

void ConverterTable::Read(const std::string& key, ReadConverter converter)
{
    // The converter's bool is dropped here, so leaving the value empty is its one way to report
    // failure. Registering a key again replaces its earlier converter.
    m_reads[key] = [converter](const DataModel& model, TLQ550_DataStorage& store, std::wstring& value,
                               const std::string&) { (model.*converter)(store, value); };
}

void ConverterTable::Read(const std::string& key, KeyedReadConverter converter)
{
    // Passes the requested key on, so that one converter can tell the keys it serves apart; the
    // plain form above ignores that argument.
    m_reads[key] = [converter](const DataModel& model, TLQ550_DataStorage& store, std::wstring& value,
                               const std::string& name) { (model.*converter)(store, value, name); };
}

void ConverterTable::Write(const std::string& key, WriteConverter converter)
{
    // Unlike a read, a write returns the converter's answer; TrySetDataItem decides whether the
    // caller gets to see it.
    m_writes[key] = [converter](const DataModel& model, const std::string&, const std::wstring& value,
                                TLQ550_DataStorage& store,
                                DATASRC eSource) { return (model.*converter)(value, store, eSource); };
}

void ConverterTable::Write(const std::string& key, KeyedWriteConverter converter)
{
    // Both write forms are stored under one call signature, which lets the dispatcher call them
    // without knowing which kind was registered.
    m_writes[key] = [converter](const DataModel& model, const std::string& name, const std::wstring& value,
                                TLQ550_DataStorage& store,
                                DATASRC eSource) { return (model.*converter)(name, value, store, eSource); };
}

const ConverterTable::ReadCall* ConverterTable::FindRead(const std::string& key) const
{
    // The pointer returned refers to the map's own entry. It stays valid while other keys are
    // added, because a std::map does not move its entries.
    auto it = m_reads.find(key);
    return it == m_reads.end() ? nullptr : &it->second;
}

const ConverterTable::WriteCall* ConverterTable::FindWrite(const std::string& key) const
{
    auto it = m_writes.find(key);
    return it == m_writes.end() ? nullptr : &it->second;
}

// ---- DataModel -----------------------------------------------------------------

const std::map<std::string, DataModel::KeyInfo>& DataModel::KnownKeys()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference and iterators into it.
    static const std::map<std::string, KeyInfo> keys = [] {
        std::map<std::string, KeyInfo> table;
        for (const char* key : kReadWriteKeys)
            table[key] = KeyInfo{true, true};
        for (const char* key : kReadOnlyKeys)
            table[key] = KeyInfo{true, false};
        for (const char* key : kWriteOnlyKeys)
            table[key] = KeyInfo{false, true};
        return table;
    }();
    return keys;
}

// Stores the pointer without using it, and the register functions receive just the converter
// table. This is why a model can be built over a store that is not initialised yet.
DataModel::DataModel(TLQ550_DataStorage* pDataStorage) : m_pDataStorage(pDataStorage)
{
    RegisterLayoutKeys(m_converters);
    RegisterOutputKeys(m_converters);
    RegisterFinishingKeys(m_converters);
    RegisterImageShiftKeys(m_converters);
    RegisterPageProgrammeKeys(m_converters);
    RegisterResolutionKeys(m_converters);
    RegisterColourKeys(m_converters);
    RegisterBarKeys(m_converters);
    RegisterWatermarkKeys(m_converters);
    RegisterWorkflowKeys(m_converters);
    RegisterPrinterKeys(m_converters);
    RegisterPostScriptKeys(m_converters);
    RegisterMediaKeys(m_converters);
    RegisterConfigurationKeys(m_converters);
    RegisterPaperKeys(m_converters);
    RegisterPreviewKeys(m_converters);

    // Each check captures this, so the list must not end up in another model; the deleted copy
    // operations prevent that. The halftone check is entered three times, once for each key it has
    // to examine.
    m_validators = {
        [this](const DataModelValues& v) { return IsValidFoldOption(v); },
        [this](const DataModelValues& v) { return IsValidPunchOption(v); },
        [this](const DataModelValues& v) { return IsValidResolutionOption(v); },
        [this](const DataModelValues& v) { return IsValidHalftoneOption(v, "Halftone"); },
        [this](const DataModelValues& v) { return IsValidHalftoneOption(v, "Halftone text"); },
        [this](const DataModelValues& v) { return IsValidHalftoneOption(v, "Halftone graphics"); },
        [this](const DataModelValues& v) { return IsValidSaddlePressStrengthOption(v); },
        [this](const DataModelValues& v) { return IsValidStapleOption(v); },
        [this](const DataModelValues& v) { return IsValidPerfectBindOption(v); },
        [this](const DataModelValues& v) { return IsValidTrimmingOption(v); },
        [this](const DataModelValues& v) { return IsValidLayoutOption(v); },
    };
}

DataModel::~DataModel() = default;

// Reads every key even after one has failed. A failed key still gets an entry, with empty text, so
// the caller can't tell from the map alone whether a free-text key was empty or a read failed.
bool DataModel::TryGetDataItems(const std::list<std::string>& keys, DataModelValues& values) const
{
    bool result = true;
    for (const std::string& key : keys)
    {
        std::wstring value;
        const bool read = TryGetDataItem(key, value);
        values[key] = value;
        // The read has already happened in its own statement; folding it into this expression
        // would skip the remaining keys after the first failure.
        result = result && read;
    }
    return result;
}

// Without the two lists nothing is read back, so true means only that the writes reported success,
// not that the store now holds exactly these values.
bool DataModel::TrySetDataItems(const DataModelValues& values)
{
    return WriteChangeSet(values, nullptr, nullptr);
}

// Writes all entries but one as co-initiators and that one last as DS_DIALOG, so that the batch is
// resolved once. With "NumberOfCopies", "PrinterLocation" and "TonerStatus", the last is read-only
// and reaches no converter. "PrinterLocation" is therefore the committing entry: "NumberOfCopies"
// is written, "TonerStatus" fails, then "PrinterLocation" is written and the result is false.
bool DataModel::WriteChangeSet(const DataModelValues& values, std::vector<std::string>* failed,
                               std::vector<std::string>* doubtful)
{
    // The last entry whose converter writes with the caller's source resolves
    // and commits the batch; entries after it write nothing with it, so they
    // cannot leave the change set open. "BidiConnectionStatus" always writes
    // as a co-initiator: it never commits a batch.
    auto committing = values.end();
    // Each match replaces the one before, so the last one in key order remains. If none matches,
    // committing stays at end() and the loop below skips nothing.
    for (auto it = values.begin(); it != values.end(); ++it)
    {
        if (ReachesWriteConverter(it->first, it->second) && it->first != "BidiConnectionStatus")
            committing = it;
    }
    // The committing entry is written last, so that a co-initiator write
    // after it in key order still joins the batch.
    const bool changeSetWasOpen = m_pDataStorage->m_transaction.IsStarted();
    bool result = true;
    // Whether a transaction was open had to be asked before this loop, as the writes in it may
    // open one. A failed entry does not stop the others, and nothing already written is taken
    // back.
    for (auto it = values.begin(); it != values.end(); ++it)
    {
        if (it == committing)
            continue;
        const bool written = TrySetDataItem(it->first, it->second, DS_COINITIATOR);
        // The reading must come directly after the write, before a later entry can change the same
        // setting.
        if (failed && doubtful)
            NoteTaking(it->first, it->second, written, *failed, *doubtful);
        result = result && written;
    }
    // There are three endings. A committing entry closes the batch with its own write. Without
    // one, a transaction that was open beforehand is left to whoever opened it; otherwise the
    // batch is committed here, which also happens for an empty map.
    if (committing != values.end())
    {
        const bool written = TrySetDataItem(committing->first, committing->second, DS_DIALOG);
        if (failed && doubtful)
            NoteTaking(committing->first, committing->second, written, *failed, *doubtful);
        result = result && written;
    }
    else if (!changeSetWasOpen)
    {
        // A batch of co-initiators alone (a connection state) resolves
        // nothing, yet its change must reach the presenters now, not with
        // the user's next change.
        m_pDataStorage->CommitWithoutResolution();
    }
    return result;
}

// Works in two passes: WriteChangeSet notes the keys that failed or read differently right after
// their write, and the loop reads those again once everything is written. Refused keys are
// appended, so entries the caller already has in the list remain.
bool DataModel::TrySetDataItemsNamingRefused(const DataModelValues& values, std::vector<RefusedDataItem>& refused)
{
    std::vector<std::string> failed;
    std::vector<std::string> doubtful;
    // The result covers the writes alone. When it is false, at least one key ends up in refused;
    // when it is true, refused can still gain keys whose reading differs from what was asked.
    const bool result = WriteChangeSet(values, &failed, &doubtful);
    // A key that reads as its value once the whole change set is written was
    // taken too: its reading may depend on a key written after it (a trim
    // size on the trimming method).
    for (const auto& entry : values)
    {
        // Walking values rather than the two lists gives refused its key order, although the
        // committing entry was noted last.
        const bool writeFailed = std::find(failed.begin(), failed.end(), entry.first) != failed.end();
        if (!writeFailed && std::find(doubtful.begin(), doubtful.end(), entry.first) == doubtful.end())
            continue;
        std::wstring held;
        // A failed key is read as well, so that the caller learns what the model holds instead.
        // Unknown keys, write-only keys and JSON records are not read and are reported without a
        // value.
        const bool read = IsReadableValue(entry.first) && TryGetDataItem(entry.first, held);
        // A matching reading clears only a doubtful key. "TonerStatus" written with the very text
        // it already shows is still refused, because its write failed. "TrimSizeLongEdge" sorts
        // before "TrimmingMethod", so it may read differently at first and match here.
        if (!writeFailed && read && SameValue(held, entry.second))
            continue;
        refused.push_back({entry.first, read ? std::optional<std::wstring>(held) : std::nullopt});
    }
    return result;
}

// Both the check after each write and the final one ask this, so a key is either compared in both
// or in neither. An unknown key answers false.
bool DataModel::IsReadableValue(const std::string& key)
{
    const auto known = KnownKeys().find(key);
    return known != KnownKeys().end() && known->second.readable && kJsonRecordKeys.count(key) == 0;
}

// Puts a key into at most one of the lists. Failed is final, while doubtful only marks the key for
// the second reading.
void DataModel::NoteTaking(const std::string& key, const std::wstring& value, bool written,
                           std::vector<std::string>& failed, std::vector<std::string>& doubtful) const
{
    if (!written)
    {
        failed.push_back(key);
        return;
    }
    std::wstring held;
    // A reading that fails counts as a difference. Empty text written to "Label" can read back as
    // equal because that key is free text; for a key outside kFreeTextKeys an empty reading is
    // doubtful even when empty text was asked for.
    if (IsReadableValue(key) && !(TryGetDataItem(key, held) && SameValue(held, value)))
        doubtful.push_back(key);
}

// WriteChangeSet uses this to choose the committing entry and TrySetDataItem to admit a write. The
// two must agree, or a batch could pick an entry that is then turned away and never commits.
bool DataModel::ReachesWriteConverter(const std::string& key, const std::wstring& value) const
{
    const auto& keys = KnownKeys();
    auto known = keys.find(key);
    if (known == keys.end() || !known->second.writable)
        return false;
    // "MailboxEnabled" is listed as writable in the key table, yet its writes stop here.
    if (key == "MailboxEnabled" || (key == "Iterator" && value != L"Next"))
        return false;
    return m_converters.FindWrite(key) != nullptr;
}

bool DataModel::TryGetDataItem(const std::string& key, std::wstring& value) const
{
    const auto& keys = KnownKeys();
    auto known = keys.find(key);
    if (known == keys.end() || !known->second.readable)
        return false;

    // The converter fills a local text, which is what keeps the caller's value untouched on
    // failure. "Contains tabs" and "Iterator" answer with fixed texts, before and regardless of
    // any registered converter.
    std::wstring working;
    if (key == "Contains tabs")
        working = L"No";
    else if (key == "Iterator")
        working = L"Next";
    else if (const ConverterTable::ReadCall* pRead = m_converters.FindRead(key))
        (*pRead)(*this, *m_pDataStorage, working, key);

    // Empty text stands for failure because the converter's own result is not available here. For
    // free text it is a legitimate value, such as a label nobody has filled in.
    if (working.empty() && kFreeTextKeys.count(key) == 0)
        return false;
    value = working;
    return true;
}

bool DataModel::TrySetDataItem(const std::string& key, const std::wstring& value, DATASRC eSource)
{
    if (!ReachesWriteConverter(key, value))
        return false;

    // FindWrite cannot return null here: ReachesWriteConverter has just looked up the same key and
    // found a converter.
    const bool written = (*m_converters.FindWrite(key))(*this, key, value, *m_pDataStorage, eSource);
    // The converter has already run, and only its answer is replaced. For a key such as
    // "PrinterLocation" a value that was not taken therefore shows up through the reading
    // afterwards, not through a failed write.
    if (kAlwaysTrueWriteKeys.count(key) != 0)
        return true;
    return written;
}
