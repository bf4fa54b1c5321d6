// The settings model: the string-keyed IDataModel over the settings store.
//
// Converters are const members of DataModel. Each group of keys registers
// its converters in its own file, DataModel<Group>Keys.cpp, in
//     void DataModel::Register<Group>Keys(ConverterTable& table)
// with table.Read("Key", &DataModel::GetX) and table.Write("Key",
// &DataModel::TrySetX) (signatures under ConverterTable). The dispatcher
// alone decides which keys exist in which direction; a converter registered
// for a key it does not know is never called, and a known key without a
// registered converter answers as failed.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DataDefinitions.h"
#include "IDataModel.h"

class TLQ550_DataStorage;
class DataModel;

// Read and write converters per data-model key, filled once when the model
// is constructed.
class ConverterTable
{
public:
    // Fills value; an empty value makes the read fail (free-text keys aside).
    // The result is not looked at.
    typedef bool (DataModel::*ReadConverter)(TLQ550_DataStorage& store, std::wstring& value) const;
    // One converter serving several keys: the key comes last.
    typedef bool (DataModel::*KeyedReadConverter)(TLQ550_DataStorage& store, std::wstring& value,
                                                  const std::string& key) const;
    // Reads the item afresh, changes it and writes the whole record with eSource.
    typedef bool (DataModel::*WriteConverter)(const std::wstring& value, TLQ550_DataStorage& store,
                                              DATASRC eSource) const;
    // One converter serving several keys: the key comes first.
    typedef bool (DataModel::*KeyedWriteConverter)(const std::string& key, const std::wstring& value,
                                                   TLQ550_DataStorage& store, DATASRC eSource) const;

    void Read(const std::string& key, ReadConverter converter);
    void Read(const std::string& key, KeyedReadConverter converter);
    void Write(const std::string& key, WriteConverter converter);
    void Write(const std::string& key, KeyedWriteConverter converter);

    typedef std::function<void(const DataModel&, TLQ550_DataStorage&, std::wstring&, const std::string&)> ReadCall;
    typedef std::function<bool(const DataModel&, const std::string&, const std::wstring&, TLQ550_DataStorage&, DATASRC)>
        WriteCall;

    // Null when the key has no converter in that direction.
    const ReadCall* FindRead(const std::string& key) const;
    const WriteCall* FindWrite(const std::string& key) const;

    const std::map<std::string, ReadCall>& Reads() const { return m_reads; }
    const std::map<std::string, WriteCall>& Writes() const { return m_writes; }

private:
    std::map<std::string, ReadCall> m_reads;
    std::map<std::string, WriteCall> m_writes;
};

class DataModel : public IDataModel
{
public:
    // The store is not owned and may not be initialised yet.
    explicit DataModel(TLQ550_DataStorage* pDataStorage);
    ~DataModel() override;
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

    bool TryGetDataItems(const std::list<std::string>& keys, DataModelValues& values) const override;
    bool TrySetDataItems(const DataModelValues& values) override;
    // Writes the values as TrySetDataItems does and answers the same;
    // refused lists, in key order, each key whose value the model did not
    // take: its write failed, or the key reads as another value or as
    // nothing both right after its write and after the whole change set (two
    // numbers of the same value count as the same). A record given as JSON is
    // taken when its write is, and so is a key the model cannot read.
    bool TrySetDataItemsNamingRefused(const DataModelValues& values, std::vector<RefusedDataItem>& refused);
    bool TryUndoSetDataItems() override { return true; }
    bool TryGetDynamicItems(const std::string& groupKey, DynamicItemList& items) const override;
    bool TrySetDynamicItems(const std::string& groupKey, const std::list<DataModelDynamicItem>& items) override;
    bool IsValidSetting(const DataModelValues& values) const override;
    void Subscribe(IModelObserver*) override {}
    void Unsubscribe(IModelObserver*) override {}
    void CreateSession() override {}
    void RollbackSession() override {}
    void CommitSession() override {}
    void ResetToDefaults() override {}
    void GetFilename(std::wstring&) const override {}

    // The read dispatcher: false, with value untouched, for an unknown key
    // or an empty answer of a key that is not free text.
    bool TryGetDataItem(const std::string& key, std::wstring& value) const;
    // The write dispatcher; eSource is passed to the converter unchanged.
    bool TrySetDataItem(const std::string& key, const std::wstring& value, DATASRC eSource);
    // Whether a write of the key and value gets as far as a write converter
    // (known, writable, not "MailboxEnabled", "Iterator" only with "Next").
    bool ReachesWriteConverter(const std::string& key, const std::wstring& value) const;

    TLQ550_DataStorage* GetDataStorage() const { return m_pDataStorage; }
    const ConverterTable& GetConverters() const { return m_converters; }

    // Every key the dispatcher knows, with the directions it allows.
    struct KeyInfo
    {
        bool readable;
        bool writable;
    };
    static const std::map<std::string, KeyInfo>& KnownKeys();

    // ---- validity checks: true when the examined key is absent ----------------
    bool IsValidFoldOption(const DataModelValues& values) const;
    bool IsValidPunchOption(const DataModelValues& values) const;
    bool IsValidResolutionOption(const DataModelValues& values) const;
    bool IsValidHalftoneOption(const DataModelValues& values, const std::string& key) const;
    bool IsValidSaddlePressStrengthOption(const DataModelValues& values) const;
    bool IsValidStapleOption(const DataModelValues& values) const;
    bool IsValidPerfectBindOption(const DataModelValues& values) const;
    bool IsValidTrimmingOption(const DataModelValues& values) const;
    bool IsValidLayoutOption(const DataModelValues& values) const;

    // ---- dynamic lists --------------------------------------------------------
    // Appends the one summary row of the device status; always true.
    bool TryGetDeviceStatusDynamicItems(DynamicItemList& items) const;
    bool TrySetDeviceStatusDynamicItems(const std::list<DataModelDynamicItem>& items);
    // Merges the rows into one map of module name to value and stores the
    // finisher configuration it selects; false when nothing was stored.
    bool TrySetModuleDynamicItems(const std::list<DataModelDynamicItem>& items);

    // ---- preview geometry (texts in and out) ---------------------------------
    bool CalculateIsPreviewFlipped(const std::wstring& pagesPerSheet) const;
    std::wstring CalculatePreviewOrientation(const std::wstring& orientation, bool flipped) const;
    std::wstring CalculatePreviewBindingEdge(const std::wstring& bindingEdge, const std::wstring& pagesPerSheet,
                                             const std::wstring& orientation, const std::wstring& binding,
                                             const std::wstring& layout, const std::wstring& punchHole,
                                             const std::wstring& bookletOption) const;
    std::wstring CalculatePreviewTurningEdge(const std::wstring& layout, const std::wstring& bindingEdge,
                                             const std::wstring& bookletOption, const std::wstring& orientation,
                                             bool flipped, const std::wstring& pagesPerSheet) const;
    std::wstring CalculatePreviewTilePageLayout(const std::wstring& layout, const std::wstring& bookletOption,
                                                const std::wstring& previewBindingEdge,
                                                const std::wstring& previewOrientation,
                                                const std::wstring& turningEdge) const;
    std::wstring CalculateIsPreviewPagesSwapped(const std::wstring& tileLayout,
                                                const std::wstring& previewBindingEdge) const;
    std::wstring CalculateIsPreviewBackTumbled(const std::wstring& previewBindingEdge, const std::wstring& tileLayout,
                                               const std::wstring& turningEdge) const;
    std::wstring CalculateIsPreviewBSideMediaVisible(const std::wstring& layout,
                                                     const std::wstring& previewBindingEdge) const;
    std::wstring CalculatePreviewScaleState(const std::wstring& scaleFactor, const std::wstring& scaleType) const;

    // Bar helpers: alignment text to 0, 1 or 2; location and alignment to
    // text (empty for an impossible pair); default location by orientation.
    int CalculateInfoBarModelAlignment(const std::wstring& alignment) const;
    int CalculateColorBarModelAlignment(const std::wstring& alignment) const;
    std::wstring CalculateInfoBarViewAlignment(const CDataTypeCIBars& bars) const;
    std::wstring CalculateColorBarViewAlignment(const CDataTypeCIBars& bars) const;
    void CalculateDefaultInfoBarLocation(CDataTypeCIBars& bars) const;
    void CalculateDefaultColorBarLocation(CDataTypeCIBars& bars) const;

    // Read converters of the preview keys.
    bool GetPreviewBsideMediaVisible(TLQ550_DataStorage& store, std::wstring& value) const;
    bool GetPreviewPagesSwapped(TLQ550_DataStorage& store, std::wstring& value) const;
    bool GetPreviewPagesTumbled(TLQ550_DataStorage& store, std::wstring& value) const;
    bool GetPreviewTilePaperLayout(TLQ550_DataStorage& store, std::wstring& value) const;
    bool GetPreviewScaleState(TLQ550_DataStorage& store, std::wstring& value) const;

    // Converters, one section per group of keys.
    static void RegisterLayoutKeys(ConverterTable& table);
    static void RegisterOutputKeys(ConverterTable& table);
    static void RegisterFinishingKeys(ConverterTable& table);
    static void RegisterImageShiftKeys(ConverterTable& table);
    static void RegisterPageProgrammeKeys(ConverterTable& table);
    static void RegisterResolutionKeys(ConverterTable& table);
    static void RegisterColourKeys(ConverterTable& table);
    static void RegisterBarKeys(ConverterTable& table);
    static void RegisterWatermarkKeys(ConverterTable& table);
    static void RegisterWorkflowKeys(ConverterTable& table);
    static void RegisterPrinterKeys(ConverterTable& table);
    static void RegisterPostScriptKeys(ConverterTable& table);
    static void RegisterMediaKeys(ConverterTable& table);
    static void RegisterConfigurationKeys(ConverterTable& table);
    static void RegisterPaperKeys(ConverterTable& table);
    static void RegisterPreviewKeys(ConverterTable& table);

    // BEGIN converters: Copies, plexity and page layout keys (DataModelLayoutKeys.cpp)
    // Read forms fill value; write forms take the job option's text and write
    // the changed record with eSource.
    bool convertNumberOfCopies(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertNumberOfCopies(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertSort(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertSort(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPlexity(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPlexity(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertAsInDocument(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertAsInDocument(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertBindingEdge(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBindingEdge(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertDocumentOrientation(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertDocumentOrientation(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertLayout(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertLayout(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPagesPerSheet(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPagesPerSheet(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertBookletOption(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBookletOption(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPageOrder(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPageOrder(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;

    // Helpers of the layout, output, finishing, image shift, page programme,
    // resolution and paper converters (whole numbers and refusals go through
    // TryParseWholeNumber and LogRefusedValue).

    // A keyword and the stored code it stands for.
    struct KeywordCode
    {
        int32_t code;
        const wchar_t* keyword;
    };
    // The keyword of the code, or null when the table has none.
    template <std::size_t N>
    static const wchar_t* KeywordOfCode(const KeywordCode (&table)[N], int32_t code)
    {
        for (const KeywordCode& row : table)
            if (row.code == code)
                return row.keyword;
        return nullptr;
    }
    // The code of the keyword, compared exactly; false when the table has none.
    template <std::size_t N>
    static bool CodeOfKeyword(const KeywordCode (&table)[N], const std::wstring& keyword, int32_t& code)
    {
        for (const KeywordCode& row : table)
            if (keyword == row.keyword)
            {
                code = row.code;
                return true;
            }
        return false;
    }
    // Exactly one finite decimal number (sign, digits, fraction, exponent),
    // without blanks or anything else around it.
    static bool TryParseDecimalNumber(const std::wstring& text, double& number);
    // As a stream writes a double by default: six significant digits, no
    // trailing zeros (2.5, 10, 1.23457e+06).
    static std::wstring DecimalNumberText(double number);
    // END converters: Copies, plexity and page layout keys

    // BEGIN converters: Output order, scale and placement keys (DataModelOutputKeys.cpp)
    bool convertOrder(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertOrder(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertFeedEdge(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertFeedEdge(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertFaceUpDown(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertFaceUpDown(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertHeaderUpDown(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertHeaderUpDown(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertRotate180(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertRotate180(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertScaleMirrored(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertScaleMirrored(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertScaleScaleType(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertScaleScaleType(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertScaleManualFactor(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertScaleManualFactor(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertImageAlignmentX(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertImageAlignmentX(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertImageAlignmentY(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertImageAlignmentY(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Output order, scale and placement keys

    // BEGIN converters: Finishing keys (DataModelFinishingKeys.cpp)
    bool convertBinding(TLQ550_DataStorage& store, std::wstring& value) const;
    // Writes the staple item as co-initiator, then the perfect binding with eSource.
    bool convertBinding(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertSaddlePressStrength(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertSaddlePressStrength(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPunchhole(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPuchhole(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertFolding(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertFolding(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertFirstPageInside(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertFirstPageInside(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertTrimming(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTrimming(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertOffsetStacked(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertOffsetStacked(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertSeparatorSheet(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertSeparatorSheet(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Finishing keys

    // BEGIN converters: Image shift keys (DataModelImageShiftKeys.cpp)
    // Shift distances are millimetres; a page-range value is the range text
    // and the four distances joined by "#".
    bool convertImageShiftMode(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertImageShift(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertImageShift(TLQ550_DataStorage& store, std::wstring& value, const std::string& key) const;
    bool convertImageShiftFrontHorizontal(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertImageShiftFrontVertical(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertImageShiftBackHorizontal(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertImageShiftBackVertical(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertImageShiftIndividualPageRange(TLQ550_DataStorage& store, std::wstring& value,
                                              const std::string& key) const;
    bool TrySetImageShift(const std::string& key, const std::wstring& value, TLQ550_DataStorage& store,
                          DATASRC eSource) const;
    // END converters: Image shift keys

    // BEGIN converters: Page programme and tab keys (DataModelPageProgrammeKeys.cpp)
    bool convertPageProgrammerEnabled(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPageProgrammerEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPageProgrammerUsed(TLQ550_DataStorage& store, std::wstring& value) const;
    // "No" puts the page programme and the tab captions back to their defaults.
    bool convertPageProgrammerUsed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // The whole page programme (tab captions) as JSON text; a text that does
    // not parse, or has a member of the wrong type, is refused.
    bool convertPageProgrammerDatatypeJson(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPageProgrammerDataTypeJson(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertTabCaptionDatatypeJson(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTabCaptionDatatypeJson(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertContainsTabs(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTabDuplexAllowed(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTabDuplexAllowed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertTabStapleAllowed(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTabStapleAllowed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Page programme and tab keys

    // BEGIN converters: Resolution and halftone keys (DataModelResolutionKeys.cpp)
    bool convertResolution(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertResolution(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertResolutionDeviceDefault(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertResolutionDeviceDefault(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // The stored halftone mode decides which keyword a screen number reads as.
    bool convertHalftone(TLQ550_DataStorage& store, std::wstring& value, const std::string& key) const;
    bool convertHalftoneAllTextGraphics(const std::string& key, const std::wstring& value, TLQ550_DataStorage& store,
                                        DATASRC eSource) const;
    bool convertHalftoneDeviceDefault(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertHalftoneDefault(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertFattening(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertFattening(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertMinimumLineWidth(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertMinimumLineWidth(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertImageSmoothing(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertImageSmoothing(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Resolution and halftone keys

    // BEGIN converters: Colour and colour preset keys (DataModelColourKeys.cpp)
    bool convertColourManagement(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColourManagement(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertColorConversion(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorConversion(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertColorTicket(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorTicket(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertBrightnessMode(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBrightnessMode(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Whole numbers from -10 to 10; the item holds ten times the number.
    bool convertBrightnessValue(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBrightnessValue(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertContrastMode(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertContrastMode(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertContrastValue(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertContrastValue(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertSpotColourMatching(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertSpotColourMatching(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertColorMappingGroupName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorMappingGroupName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertColorMappingGroupPresent(TLQ550_DataStorage& store, std::wstring& value) const;
    // "CmykRenderingIntent" reads the CMYK intent, every other key the RGB one.
    bool convertRenderingIntent(TLQ550_DataStorage& store, std::wstring& value, const std::string& key) const;
    bool convertRgbRenderingIntent(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertCmykRenderingIntent(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertRgbOverrule(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertRgbOverrule(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertCmykOverrule(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertCmykOverrule(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertRgbSourceProfile(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertRgbSourceProfile(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertCmykSourceProfile(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertCmykSourceProfile(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertColorPreset(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorPreset(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Written with DS_UI_INTERNAL whatever the source: never recorded or resolved.
    bool convertColorPresetFollow(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Empty when no preset matches the current settings.
    bool convertColorPresetName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorPresetDescription(TLQ550_DataStorage& store, std::wstring& value) const;

    // Number parsing of the converters (DataModelColourKeys.cpp). Only ASCII
    // blanks, signs and digits count; numbers that do not fit 32 bits fail.
    // The whole text: blanks, an optional sign, digits, blanks.
    static bool TryParseWholeNumber(const std::wstring& text, int32_t& number);
    // Blanks, an optional sign and the digits that follow; the rest is ignored.
    static bool TryParseLeadingNumber(const std::wstring& text, int32_t& number);
    // Logs a refused value once (its first 100 characters).
    static void LogRefusedValue(const char* key, const std::wstring& value, const char* reason);
    // END converters: Colour and colour preset keys

    // BEGIN converters: Colour bar and info bar keys (DataModelBarKeys.cpp)
    bool convertColorbarsPresent(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorbar(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorbar(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // A bar named "None" reads at its default place.
    bool convertColorbarPosition(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorbarPosition(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertColorbarAlignment(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertColorbarAlignment(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertInfobarsPresent(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertInfobar(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertInfobar(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertInfobarPosition(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertInfobarPosition(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertInfobarAlignment(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertInfobarAlignment(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Colour bar and info bar keys

    // BEGIN converters: Watermark keys (DataModelWatermarkKeys.cpp)
    bool convertWatermarkEnabled(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWatermarkEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertWatermarkText(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWatermarkText(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Degrees, any 32-bit whole number.
    bool convertWatermarkAngle(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWatermarkAngle(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Points, a positive whole number.
    bool convertWatermarkFontsize(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWatermarkFontsize(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertWatermarkType(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWatermarkType(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertWatermarkColor(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWatermarkColor(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertWatermarkFirstPageOnly(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWatermarkFirstPageOnly(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertWatermarkPosition(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWatermarkPosition(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Watermark keys

    // BEGIN converters: Workflow, mailbox and accounting keys (DataModelWorkflowKeys.cpp)
    bool convertJobName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertJobName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertWorkflowOperatorNote(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWorkflowOperatorNote(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertWorkflowRecipientName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWorkflowRecipientName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertWorkflowLabel(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertWorkflowLabel(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // "scheduledJobs", "waitingJobs", or the name of a document box (not empty).
    bool convertDestination(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertDestination(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPrintMethod(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertMailboxEnabled(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertMailboxName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertMailboxName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // The write sets the mailbox's copy (cut to 100 characters) as a
    // co-initiator and the driver context's whole text with eSource.
    bool convertComputerName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertComputerName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertAccountingEnabled(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertAccountingEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertAccountingId(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertAccountingId(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertAccountingCostCentre(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertAccountingCostCentre(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertAccountingCustom(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertAccountingCustom(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Workflow, mailbox and accounting keys

    // BEGIN converters: Printer connection and status keys (DataModelPrinterKeys.cpp)
    bool convertHostname(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertHostname(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertEnableSnmp(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertEnableSnmp(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // A secret: never logged.
    bool convertSnmpCommunityName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertSnmpCommunityName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertBidiPrinterLocation(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBidiPrinterLocation(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Written as a co-initiator whatever the source.
    bool convertBidiConnectionStatus(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBidiConnectionStatus(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertProductName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertProductName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPrinterName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertUiLanguage(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertUiLanguage(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPrinterVersionNumber(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPrinterAboutDescription(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertDeviceStatus(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTonerStatus(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertStapleStatus(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertCurrentTemplateName(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertCurrentTemplateCustom(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertCurrentTemplateReadonly(TLQ550_DataStorage& store, std::wstring& value) const;
    // END converters: Printer connection and status keys

    // BEGIN converters: PostScript output and global dialog keys (DataModelPostScriptKeys.cpp)
    bool convertTtOption(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTtOption(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPsOutputOption(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPsOutputOption(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertTtFontDownloadOption(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTtFontDownloadOption(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Levels 1 to 3; any other number keeps the stored level.
    bool convertPsLanguageLevel(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPsLanguageLevel(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertPrintOptimizations(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPrintOptimizations(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertGlobalAccountingDialog(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertGlobalAccountingDialog(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertGlobalConstraintDialog(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertGlobalConstraintDialog(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertGlobalUnicodeConstraintDialog(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertGlobalUnicodeConstraintDialog(const std::wstring& value, TLQ550_DataStorage& store,
                                              DATASRC eSource) const;
    bool convertGlobalTemplatePathWarning(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertGlobalTemplatePathWarning(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: PostScript output and global dialog keys

    // BEGIN converters: Media and cover keys (DataModelMediaKeys.cpp)
    bool convertMediaTypeUsed(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertMediaTypeUsed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Media ids as decimal text.
    bool convertMediaUsed(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertMediaUsed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Media as JSON (TLQ550_CMedia); text that does not parse is refused.
    bool convertSelectedMediaJsonString(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertSelectedMediaJsonString(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertTempMediaJsonString(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTempMediaJsonString(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertSelectedFrontCoverMediaJsonString(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertSelectedFrontCoverMediaJsonString(const std::wstring& value, TLQ550_DataStorage& store,
                                                  DATASRC eSource) const;
    bool convertSelectedBackCoverMediaJsonString(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertSelectedBackCoverMediaJsonString(const std::wstring& value, TLQ550_DataStorage& store,
                                                 DATASRC eSource) const;
    bool convertFrontCoverMedia(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertFrontCoverMedia(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertBackCoverMedia(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBackCoverMedia(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertFrontCoverEnabled(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertFrontCoverEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertBackCoverEnabled(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBackCoverEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertFrontCoverPrintOn(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertFrontCoverPrintOn(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertBackCoverPrintOn(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertBackCoverPrintOn(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertCoverDialogType(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertUnknownMedia(TLQ550_DataStorage& store, std::wstring& value) const;
    // Replaces the first unknown media by the id of "ReplaceMedia"; the
    // dispatcher calls it only for the value "Next".
    bool convertIterator(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertReplaceMedia(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertReplaceMedia(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertGlobalReplaceMediaDialog(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertGlobalReplaceMediaDialog(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Media and cover keys

    // BEGIN converters: Configuration and print delivery keys (DataModelConfigurationKeys.cpp)
    // Device codes joined with "$"; codes the capability object does not know are skipped.
    bool convertCurrentPrinterConfiguration(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertCurrentPrinterConfiguration(const std::wstring& value, TLQ550_DataStorage& store,
                                            DATASRC eSource) const;
    bool convertAutoDetect(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertAutoDetect(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // The rows of "ConfigurationModules" as JSON.
    bool convertConfigurationModulesValues(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertConfigurationModulesValues(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertConfigurationDescription(TLQ550_DataStorage& store, std::wstring& value) const;
    // An output location name; one the capability object does not know is refused.
    bool convertPrintDelivery(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPrintDelivery(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Configuration and print delivery keys

    // BEGIN converters: Paper, media size and trim keys (DataModelPaperKeys.cpp)
    // "Paper size" accepts only names of the offered paper sizes; another
    // name changes nothing and is not an error.
    bool convertPaperSize(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertPaperSize(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertMediaSizeSelection(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertMediaSizeSelection(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Reads the name of the effective output media size.
    bool convertOutputMediaSize(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertOutputMediaSize(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertMediaSizePolicy(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertMediaSizePolicy(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // Millimetres; the trim amount or the finished size, as the method says.
    bool convertTrimSizeShortEdge(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTrimSizeShortEdge(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    bool convertTrimSizeLongEdge(TLQ550_DataStorage& store, std::wstring& value) const;
    bool convertTrimSizeLongEdge(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const;
    // END converters: Paper, media size and trim keys

private:
    struct PreviewInputs;
    PreviewInputs ReadPreviewInputs() const;
    // The change set of TrySetDataItems. With both lists given, the keys
    // whose write failed go into failed, and those that right after their
    // write read as another value or as nothing into doubtful.
    bool WriteChangeSet(const DataModelValues& values, std::vector<std::string>* failed,
                        std::vector<std::string>* doubtful);
    void NoteTaking(const std::string& key, const std::wstring& value, bool written, std::vector<std::string>& failed,
                    std::vector<std::string>& doubtful) const;
    // A key whose value reads back as text to compare: readable, no record given as JSON.
    static bool IsReadableValue(const std::string& key);

    TLQ550_DataStorage* m_pDataStorage;
    std::vector<std::function<bool(const DataModelValues&)>> m_validators;
    ConverterTable m_converters;
    // The last printer configuration text warned about (refused, or taken
    // with codes skipped): a report is logged once, however often the
    // printer sends it, and again once another configuration was taken.
    mutable std::optional<std::string> m_lastWarnedConfiguration;
};
