#include "DataModelKey.h"

#include "SystemUtils.h"
#include "Utf8.h"

namespace
{
const char kPrintSettingsPrefix[] = "com.vek.print.printsettings.";

// One line of the key table: the key and what presets, the plug-in and the
// filter do with it. Each line says this itself, so a line can go anywhere.
struct KeyLine
{
    const char* key;
    bool writeToPreset;
    unsigned presetToDM;
    const char* defaultVal;  // null: none
    bool compressed;
};

constexpr unsigned kRestoredAndRead = DataModelKey::PRESET_RESTORES | DataModelKey::FILTER_READS;

// A job setting: kept in presets, restored from them and read by the filter.
constexpr KeyLine Setting(const char* key, const char* defaultVal = nullptr)
{
    return {key, true, kRestoredAndRead, defaultVal, false};
}
// A job setting whose JSON is kept and sent compressed (zlib, then form-URL
// encoded): a long value stays one job option of plain characters.
constexpr KeyLine CompressedSetting(const char* key)
{
    return {key, true, kRestoredAndRead, nullptr, true};
}
// The dialog's own: kept in presets and restored, never read from job options.
constexpr KeyLine DialogOnly(const char* key)
{
    return {key, true, DataModelKey::PRESET_RESTORES, nullptr, false};
}
// Written for the filter, never restored from a preset: the dialog finds it
// anew.
constexpr KeyLine FilterOnly(const char* key, const char* defaultVal = nullptr)
{
    return {key, true, DataModelKey::FILTER_READS, defaultVal, false};
}
// Written to presets, but neither restored nor read by the filter.
constexpr KeyLine PresetOnly(const char* key, const char* defaultVal = nullptr)
{
    return {key, true, 0, defaultVal, false};
}
// Held by the model alone: what the printer reports, and the copies, sides
// and collation that travel as the print system's own settings.
constexpr KeyLine ModelOnly(const char* key)
{
    return {key, false, 0, nullptr, false};
}

// Every key, each with its kind; a new key's line goes beside its siblings.
const KeyLine kKeys[] = {
    PresetOnly("CurrentPrinterConfiguration"),
    DialogOnly("ConfigurationModulesValues"),
    Setting("HostName"),
    // The community name is the printer's password: it never travels in job
    // options.
    DialogOnly("SNMPCommunityName"),
    Setting("EnableSNMP"),
    Setting("MediaSizePolicy"),
    Setting("TempMediaJsonString"),
    Setting("SelectedFrontCoverMediaJsonString"),
    Setting("SelectedBackCoverMediaJsonString"),
    Setting("SelectedMediaJsonString"),
    CompressedSetting("SerializedTabCaptionDataType"),
    CompressedSetting("PageProgrammerDataTypeJSONString"),
    Setting("Front cover print on"),
    Setting("Back cover print on"),
    Setting("AsInDocument"),
    Setting("Front cover enabled"),
    Setting("Back cover enabled"),
    Setting("Halftone text"),
    Setting("Halftone graphics"),
    Setting("PrintDelivery"),
    Setting("Layout"),
    Setting("Pages per sheet"),
    Setting("Image shift"),
    Setting("ScaleType"),
    Setting("Mirrored"),
    Setting("ColorConversion"),
    Setting("Brightness"),
    Setting("BrightnessValue"),
    Setting("Contrast"),
    Setting("ContrastValue"),
    Setting("Halftone"),
    Setting("Resolution"),
    Setting("Fattening"),
    Setting("Minimum line width"),
    Setting("Image smoothing"),
    Setting("Colour management"),
    Setting("Binding"),
    Setting("SaddlePressStrength"),
    Setting("Punchhole"),
    Setting("Folding"),
    Setting("TrimmingMethod"),
    Setting("OffsetStacked"),
    Setting("SeparatorSheet"),
    Setting("FaceUpDown"),
    Setting("HeaderUpDown"),
    Setting("FeedEdge"),
    Setting("Order"),
    Setting("Rotate180"),
    Setting("mediaSizeSelection"),
    Setting("outputMediaSize"),
    Setting("First page inside"),
    Setting("AutoDetect"),
    FilterOnly("ProductName"),
    FilterOnly("MailBoxName"),
    FilterOnly("ComputerName"),
    Setting("colorPreset", ""),
    Setting("ColorBar"),
    Setting("ColorBarPosition"),
    Setting("ColorBarAlignment"),
    Setting("InfoBar"),
    Setting("InfoBarPosition"),
    Setting("InfoBarAlignment"),
    Setting("colorTicket"),
    Setting("RgbSourceProfile"),
    Setting("RgbRenderingIntent"),
    Setting("RgbOverrule"),
    Setting("CmykSourceProfile"),
    Setting("CmykRenderingIntent"),
    Setting("CmykOverrule"),
    Setting("SpotColourMatching"),
    Setting("ColorMappingGroupName"),
    FilterOnly("JobName", ""),
    FilterOnly("Destination"),
    Setting("TrimSizeLongEdge"),
    Setting("TrimSizeShortEdge"),
    Setting("Media type used"),
    ModelOnly("mediaCatalog"),
    ModelOnly("filteredMediaCatalog"),
    ModelOnly("MediaStatus"),
    ModelOnly("TonerStatus"),
    ModelOnly("StapleStatus"),
    ModelOnly("destinations"),
    ModelOnly("outputLocations"),
    ModelOnly("NumberOfCopies"),
    ModelOnly("Plexity"),
    ModelOnly("binding edge"),
    ModelOnly("Sort"),
    // Its Setting line further down is the one that saves, restores and sends it.
    ModelOnly("Document orientation"),
    PresetOnly("MacDriverIdentifier", "Classic64bit"),
    Setting("Label"),
    Setting("RecipientName"),
    Setting("OperatorNote"),
    Setting("AccountingId"),
    Setting("AccountingCostCentre"),
    Setting("AccountingCustom"),
    Setting("AccountingEnabled"),
    Setting("Document orientation"),
    Setting("Front Horizontal Image Shift"),
    Setting("Front Vertical Image Shift"),
    Setting("Back Horizontal Image Shift"),
    Setting("Back Vertical Image Shift"),
    // The watermark travels with the job and is kept in presets like the rest.
    Setting("Watermark enabled"),
    Setting("Watermark text string"),
    Setting("Watermark angle"),
    Setting("Watermark font size"),
    Setting("Watermark type"),
    Setting("Watermark color"),
    Setting("Watermark first page only"),
    Setting("Watermark position"),
};
}  // namespace

std::shared_ptr<DataModelKey> DataModelKey::initDataKey(const std::string& key)
{
    return initDataKey(key, true, PRESET_RESTORES | FILTER_READS);
}

std::shared_ptr<DataModelKey> DataModelKey::initDataKey(const std::string& key, bool writeToPreset, unsigned presetToDM)
{
    auto entry = std::make_shared<DataModelKey>();
    entry->iDataKey = key;
    entry->isWriteToPreset = writeToPreset;
    entry->presetToDM = presetToDM;
    return entry;
}

std::string FQDNForDataKey(const std::string& key)
{
    return kPrintSettingsPrefix + TLQ550_SystemUtils::EncodeString(key);
}

std::optional<std::string> CompressAndEncode(const std::string& value)
{
    return TLQ550_SystemUtils::EncodeString(TLQ550_SystemUtils::CompressString(value, 9));
}

std::optional<std::string> DecodeAndInflate(const std::string& value)
{
    std::string inflated =
        TLQ550_SystemUtils::DecompressString(TLQ550_SystemUtils::DecodeString(value), kMaxInflatedValueBytes);
    if (!IsWellFormedUtf8(reinterpret_cast<const unsigned char*>(inflated.data()), inflated.size()))
        return std::nullopt;
    return inflated;
}

DataModelKeyTable BuildDataModelKeyTable()
{
    DataModelKeyTable table;
    for (const KeyLine& line : kKeys)
    {
        std::shared_ptr<DataModelKey> entry = DataModelKey::initDataKey(line.key, line.writeToPreset, line.presetToDM);
        if (line.defaultVal)
            entry->defaultVal = std::string(line.defaultVal);
        if (line.compressed)
        {
            entry->processDataForPreset = CompressAndEncode;
            entry->processDataForDataModel = DecodeAndInflate;
        }
        table.push_back(entry);
    }
    return table;
}
