#include "DataModelKey.h"

#include "SystemUtils.h"
#include "Utf8.h"

namespace
{
const char kPrintSettingsPrefix[] = "com.vek.print.printsettings.";

// Every key of the table, in order; positions count from 1.
const char* const kKeys[] = {
    "CurrentPrinterConfiguration",
    "ConfigurationModulesValues",
    "HostName",
    "SNMPCommunityName",
    "EnableSNMP",
    "MediaSizePolicy",
    "TempMediaJsonString",
    "SelectedFrontCoverMediaJsonString",
    "SelectedBackCoverMediaJsonString",
    "SelectedMediaJsonString",
    "SerializedTabCaptionDataType",
    "PageProgrammerDataTypeJSONString",
    "Front cover print on",
    "Back cover print on",
    "AsInDocument",
    "Front cover enabled",
    "Back cover enabled",
    "Halftone text",
    "Halftone graphics",
    "PrintDelivery",
    "Layout",
    "Pages per sheet",
    "Image shift",
    "ScaleType",
    "Mirrored",
    "ColorConversion",
    "Brightness",
    "BrightnessValue",
    "Contrast",
    "ContrastValue",
    "Halftone",
    "Resolution",
    "Fattening",
    "Minimum line width",
    "Image smoothing",
    "Colour management",
    "Binding",
    "SaddlePressStrength",
    "Punchhole",
    "Folding",
    "TrimmingMethod",
    "OffsetStacked",
    "SeparatorSheet",
    "FaceUpDown",
    "HeaderUpDown",
    "FeedEdge",
    "Order",
    "Rotate180",
    "mediaSizeSelection",
    "outputMediaSize",
    "First page inside",
    "AutoDetect",
    "ProductName",
    "MailBoxName",
    "ComputerName",
    "colorPreset",
    "ColorBar",
    "ColorBarPosition",
    "ColorBarAlignment",
    "InfoBar",
    "InfoBarPosition",
    "InfoBarAlignment",
    "colorTicket",
    "RgbSourceProfile",
    "RgbRenderingIntent",
    "RgbOverrule",
    "CmykSourceProfile",
    "CmykRenderingIntent",
    "CmykOverrule",
    "SpotColourMatching",
    "ColorMappingGroupName",
    "JobName",
    "Destination",
    "TrimSizeLongEdge",
    "TrimSizeShortEdge",
    "Media type used",
    "mediaCatalog",
    "filteredMediaCatalog",
    "MediaStatus",
    "TonerStatus",
    "StapleStatus",
    "destinations",
    "outputLocations",
    "NumberOfCopies",
    "Plexity",
    "binding edge",
    "Sort",
    "Document orientation",
    "MacDriverIdentifier",
    "Label",
    "RecipientName",
    "OperatorNote",
    "AccountingId",
    "AccountingCostCentre",
    "AccountingCustom",
    "AccountingEnabled",
    "Document orientation",
    "Front Horizontal Image Shift",
    "Front Vertical Image Shift",
    "Back Horizontal Image Shift",
    "Back Vertical Image Shift",
    // The watermark travels with the job and is kept in presets like the rest.
    "Watermark enabled",
    "Watermark text string",
    "Watermark angle",
    "Watermark font size",
    "Watermark type",
    "Watermark color",
    "Watermark first page only",
    "Watermark position",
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
    std::size_t position = 0;
    for (const char* key : kKeys)
    {
        ++position;
        std::shared_ptr<DataModelKey> entry = DataModelKey::initDataKey(key);
        if (position == 1)
        {
            entry->presetToDM = 0;
        }
        else if (position == 2)
        {  // NOLINT(bugprone-branch-clone): position 4 is the same for a reason of its own
            entry->presetToDM = DataModelKey::PRESET_RESTORES;
        }
        else if (position == 4)
        {
            // The community name is the printer's password: it never
            // travels in job options.
            entry->presetToDM = DataModelKey::PRESET_RESTORES;
        }
        else if (position == 11 || position == 12)
        {
            entry->processDataForPreset = CompressAndEncode;
            entry->processDataForDataModel = DecodeAndInflate;
        }
        else if ((position >= 53 && position <= 55) || position == 73)
        {
            entry->presetToDM = DataModelKey::FILTER_READS;
        }
        else if (position == 56)
        {
            entry->defaultVal = std::string();
        }
        else if (position == 72)
        {
            entry->presetToDM = DataModelKey::FILTER_READS;
            entry->defaultVal = std::string();
        }
        else if (position >= 77 && position <= 88)
        {
            entry->isWriteToPreset = false;
            entry->presetToDM = 0;
        }
        else if (position == 89)
        {
            entry->presetToDM = 0;
            entry->defaultVal = std::string("Classic64bit");
        }
        table.push_back(entry);
    }
    return table;
}
