#pragma once

#include "DataTypesPrinter.h"

// ===========================================================================
// Derived-value proxies: header-only records; the settings model computes
// their values from other items. Callers build one locally with status 0 or 1.

class CModuleSpecification;

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a class name
#define DATATYPE_PROXY_RECORD_BODY(Class, Key)                          \
public:                                                                 \
    explicit Class(int32_t iStatus = 0) : DataTypeBase(Key, iStatus) {} \
    Class(const Class& other) : DataTypeBase(other) {}                  \
    Class& operator=(const Class&)                                      \
    {                                                                   \
        return *this;                                                   \
    }                                                                   \
    bool IsSameValue(const Class&) const                                \
    {                                                                   \
        return true;                                                    \
    }
// NOLINTEND(bugprone-macro-parentheses)

// Getters of the derived values return a status: 0 plain, 2 forced by the
// Z-fold rule, 8 punch side derived from the binding, 10 effective value
// asked of a record with status 1 or 2, 12 Z-fold for large sheets asked as
// effective value; the lowest bit set when the source item is an initiator
// of the change set in progress.

// The output media width (height) in tenths of a millimetre.
class TLQ550_CDataTypeMediaWidthProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeMediaWidthProxy, DT_MEDIA_WIDTH_PROXY)
public:
    static constexpr int32_t kStatusWord = 0;
    int32_t ProxyGet(EValueType eValueType, int& width) const;
    // Expresses a resolved width in the media size (and, unless the size was
    // chosen explicitly, the paper size and media catalog); composes the size
    // with the custom height the height setter wrote. False when the store
    // refused a write.
    bool ProxySet(int& width) const;
};
class TLQ550_CDataTypeMediaHeightProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeMediaHeightProxy, DT_MEDIA_HEIGHT_PROXY)
public:
    static constexpr int32_t kStatusWord = 0;
    int32_t ProxyGet(EValueType eValueType, int& height) const;
    // The paper size's custom height; false when the store refused the write.
    bool ProxySet(int height) const;
};
class TLQ550_CDataTypeProxyPrinterConfiguration : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyPrinterConfiguration, DT_PROXY_PRINTER_CONFIGURATION)
public:
    static constexpr int32_t kStatusWord = 2;
    enum EEnableModule : int32_t
    {
        MODULE_DISABLED = 0,
        MODULE_ENABLED = 1
    };
    // Whether the whole current configuration names the module.
    static bool PrinterConfigurationContains(std::string module);
    // The module switch of the selector (a module name): enabled when the
    // configuration names it. Status 1 for the last module the user switched;
    // 2 (read-only) for a module of the engine or paper-input part, which
    // the finisher writers cannot remove.
    int32_t GetCurrentValue(EEnableModule& value, const std::string& selector, EValueType eValueType) const;
    // Adds or removes the selector's module with DS_CONSTRAINT.
    bool SetCurrentValue(EEnableModule& value, const std::string& selector) const;
    // Edit the finisher identifier. Nothing to do answers true; false when
    // the store refused the write or the identifier would not fit its 256
    // characters (it is never cut: a cut one names a module that does not
    // exist). With DS_DIALOG the last-switched module is remembered.
    static bool AddFinisherModule(DATASRC eSource, std::string module);
    static bool RemoveFinisherModule(DATASRC eSource, std::string module);
    // Engine, paper-input and finisher configurations joined in normal form.
    static std::string GetCurrentPrinterConfigurationId();
    static std::string GetCurrentEngineConfigurationId();
    static std::string GetCurrentFinisherConfigurationId();
    static int32_t GetNumberOfStackers();
    static bool PrinterConfigurationContainsAllModules(const std::string& modules);
    // The values the configuration pane offers for a finishing module,
    // "Disable" first.
    static std::vector<std::string> GetModuleValues(CModuleSpecification module);
    static std::string GetSelectedModuleValue(CModuleSpecification module, const std::string& configuration);
    // Stores the finisher configuration the per-module values select, when
    // the capability object knows it; false (nothing stored) otherwise.
    static bool SetModuleValues(const std::map<std::string, std::wstring>& values);
};
class TLQ550_CDataTypeProxyDocumentProperties : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyDocumentProperties, DT_PROXY_DOCUMENT_PROPERTIES)
public:
    static constexpr int32_t kStatusWord = 2;
    // Every property answers 0 for yes ("TRUE") and 1 for no ("FALSE").
    enum EProperty : int32_t
    {
        PROPERTY_TRUE = 0,
        PROPERTY_FALSE = 1
    };

    static int32_t DetermineJobMediaHasTabs();
    static int32_t DetermineJobHasPageProgram();
    static int32_t DetermineSheetIsTab();
    // which: "FRONT", "BACK" or "BOTH" (exact).
    static int32_t DetermineCoverHasTabs(std::string which);
    static int32_t DeterminePageProgramHasTabs();
    static int32_t DetermineJobHasTabs();
    static int32_t DetermineJobHasEqualSetSizeAfterFolding();

    // Whether the open change set altered the property: the current value
    // against the item's newest backup; false without a backup.
    static bool DetermineJobMediaHasTabsIsInitiator();
    static bool DetermineSheetIsTabIsInitiator();
    static bool DetermineCoverHasTabsIsInitiator(std::string which);
    static bool DeterminePageProgramHasTabsIsInitiator();
    static bool DetermineJobHasTabsIsInitiator();

    static bool HasTabs(const CDataTypeCovers& covers, const std::string& which);
    // Through the media collection.
    static bool HasTabs(const CDataTypePageProgrammer& programme);
    // Through the catalog's 12 media records.
    static bool HasTabs(const CDataTypePageProgrammer& programme, const CDataTypeMediaCatalog& catalog);
    static bool TryGetMediaAttributes(int32_t id, CDataTypeMediaAttributes& out, const CDataTypeMediaCatalog& catalog);

    // Writers: a value of FALSE (TRUE for the equal set size) resets the
    // settings that contradict it, with DS_CONSTRAINT. False when the store
    // refused a write.
    static bool RemoveJobMediaTabsIfNotAllowed(int32_t value);
    static bool RemoveSheetIsTabIfNotAllowed(int32_t value);
    static bool RemoveCoverTabsIfNotAllowed(int32_t value, std::string which);
    static bool RemovePageProgramTabsIfNotAllowed(int32_t value);
    static bool RemoveJobTabsIfNotAllowed(int32_t value);
    static bool SetJobHasPageProgram(int32_t value);
    static bool SetCoverHasTabs(int32_t value, const std::string& selector);
    static bool SetJobHasEqualSetSizeAfterFolding(int32_t value);
};
class TLQ550_CDataTypeProxyPrintSheetOrientation : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyPrintSheetOrientation, DT_PROXY_PRINT_SHEET_ORIENTATION)
public:
    static constexpr int32_t kStatusWord = 0;
    enum EPrintSheetInfoOrientation : int32_t
    {
        PRINTSHEET_PORTRAIT = 0,
        PRINTSHEET_LANDSCAPE = 1
    };
    // The name is not read.
    int32_t GetCurrentValue(EPrintSheetInfoOrientation& value, const std::string& name, EValueType eValueType) const;
    // Turned over for image shift "Cover and Body".
    int32_t GetCurrentJobValue(EPrintSheetInfoOrientation& value, const std::string& name, EValueType eValueType) const;
    // Sets the document orientation that gives this sheet orientation under
    // the current layout.
    bool SetCurrentValue(EPrintSheetInfoOrientation value, const std::string& selector) const;
};
class CDataTypeProxyOutputOrder : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(CDataTypeProxyOutputOrder, DT_PROXY_OUTPUT_ORDER)
};
class TLQ550_CDataTypeProxyPunchSide : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyPunchSide, DT_PROXY_PUNCH_SIDE)
public:
    enum EPunchSide : int32_t
    {
        PUNCHSIDE_NONE = 0,
        PUNCHSIDE_LEFT = 1,
        PUNCHSIDE_RIGHT = 2,
        PUNCHSIDE_TOP = 3,
        PUNCHSIDE_BOTTOM = 4,
        PUNCHSIDE_AS_IN_DOCUMENT = 5
    };
    static constexpr int32_t kStatusWord = 1;
    int32_t GetCurrentValue(EPunchSide& value, const std::string& name, EValueType eValueType) const;
    // Never writes the derived position 0.
    bool SetCurrentValue(EPunchSide value, const std::string& selector) const;
};
class TLQ550_CDataTypeProxyStapleSide : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyStapleSide, DT_PROXY_STAPLE_SIDE)
public:
    static constexpr int32_t kStatusWord = 1;
    enum EStapleSide : int32_t
    {
        STAPLESIDE_NONE = 0,
        STAPLESIDE_TOP = 2,
        STAPLESIDE_BOTTOM = 3,
        STAPLESIDE_LEFT = 4,
        STAPLESIDE_RIGHT = 5,
        STAPLESIDE_CENTER = 6,
        STAPLESIDE_TOP_LEFT = 7,
        STAPLESIDE_TOP_RIGHT = 8,
        STAPLESIDE_BOTTOM_LEFT = 9,
        STAPLESIDE_BOTTOM_RIGHT = 10,
        STAPLESIDE_LEFT_TOP = 11,
        STAPLESIDE_RIGHT_TOP = 12,
        STAPLESIDE_LEFT_BOTTOM = 13,
        STAPLESIDE_RIGHT_BOTTOM = 14
    };
    // The default position 14 is derived from binding edge, sheet orientation
    // and staple count and reported as always written back (8).
    int32_t GetCurrentValue(EStapleSide& value, const std::string& selector, EValueType eValueType) const;
    // Never writes the default position 14.
    bool SetCurrentValue(EStapleSide value, const std::string& selector) const;
};
class TLQ550_CDataTypeProxyFeedEdge : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyFeedEdge, DT_PROXY_FEED_EDGE)
public:
    static constexpr int32_t kStatusWord = 0;
    enum EFeedEdge : int32_t
    {
        FEEDEDGE_AUTOMATIC = 0,
        FEEDEDGE_LONG = 1,
        FEEDEDGE_SHORT = 2
    };
    // A Z-fold on a large sheet forces short-edge feed, read-only (2); an
    // automatic feed edge reads as automatic and read-only (6).
    int32_t GetCurrentValue(EFeedEdge& value, const std::string& selector, EValueType eValueType) const;
    bool SetCurrentValue(EFeedEdge value, const std::string& selector) const;
};
class TLQ550_CDataTypeProxyFolding : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyFolding, DT_PROXY_FOLDING)
public:
    // The fold type numbers of CDataTypeFolding.
    enum EFoldingType : int32_t
    {
        FOLDING_NONE = 0,
        FOLDING_MULTI_HALF_FOLD = 1,
        FOLDING_MULTI_TRI_FOLD = 2,
        FOLDING_GATE_FOLD = 3,
        FOLDING_PARALLEL_FOLD = 4,
        FOLDING_TRI_FOLD_OUT = 5,
        FOLDING_TRI_FOLD = 6,
        FOLDING_HALF_FOLD = 7,
        FOLDING_Z_FOLD = 8,
        FOLDING_SIMPLE_GATE_FOLD = 9,
        FOLDING_AS_IN_DOCUMENT = 10
    };
    static constexpr int32_t kStatusWord = 1;
    // The fold really applied.
    int32_t GetCurrentValue(EFoldingType& value, const std::string& name, EValueType eValueType) const;
    // Also clears the large-sheets-only field.
    bool SetCurrentValue(EFoldingType value, const std::string& selector) const;
};
class TLQ550_CDataTypeProxyMediaBindingEdge : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyMediaBindingEdge, DT_PROXY_MEDIA_BINDING_EDGE)
public:
    enum EMediaBindingEdge : int32_t
    {
        MEDIABINDINGEDGE_LONG = 0,
        MEDIABINDINGEDGE_SHORT = 1
    };
    int32_t GetCurrentValue(EMediaBindingEdge& value, const std::string& name, EValueType eValueType) const;
};
// The store keeps no item under this key: the value lives in the staple item.
class TLQ550_CDataTypeProxySaddlePress : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxySaddlePress, DT_PROXY_SADDLE_PRESS)
public:
    static constexpr int32_t kStatusWord = 1;
    enum ESaddlePress : int32_t
    {
        SADDLEPRESS_OFF = 0,
        SADDLEPRESS_ON = 1
    };
    int32_t GetCurrentValue(ESaddlePress& value, const std::string& selector, EValueType eValueType) const;
    bool SetCurrentValue(ESaddlePress& value, const std::string& selector) const;
};
class TLQ550_CDataTypeProxyRendererContext : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyRendererContext, DT_PROXY_RENDERER_CONTEXT)
};
// Trim amounts in tenths of a millimetre (the trimming item holds
// millimetres): the width is trimmed on one side, the height on two.
class TLQ550_CDataTypeTrimAmountWidthProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeTrimAmountWidthProxy, DT_TRIM_AMOUNT_WIDTH_PROXY)
public:
    static constexpr int32_t kStatusWord = 0;
    // The effective media width, halved across a half fold.
    int GetMediaWidth() const;
    int32_t ProxyGet(int& amount) const;
    bool ProxySet(int& amount) const;
};
class TLQ550_CDataTypeTrimAmountHeightProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeTrimAmountHeightProxy, DT_TRIM_AMOUNT_HEIGHT_PROXY)
public:
    static constexpr int32_t kStatusWord = 0;
    int GetMediaHeight() const;
    int32_t ProxyGet(int& amount) const;
    bool ProxySet(int& amount) const;
};
class TLQ550_CDataTypeProxyOutputDevice : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyOutputDevice, DT_PROXY_OUTPUT_DEVICE)
public:
    static constexpr int32_t kStatusWord = 1;
    // Stores the location and, when the capability object knows one, its
    // output name for the ticket. False when the store refused the write.
    static bool SetCurrentValue(DATASRC eSource, const std::string& locationName);
    // The output identifier; "Automatic" reads as automatic (4). A re-run
    // (effective) read keeps the value and answers 10.
    int32_t GetCurrentValue(std::string& value, const std::string& selector, EValueType eValueType) const;
    bool SetCurrentValue(std::string value, const std::string& selector) const;
};

// Owns every rule about media identifiers.
class TLQ550_CDataTypeProxyMediaCollection : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyMediaCollection, DT_PROXY_MEDIA_COLLECTION)
public:
    // The marker of "no media"; never handed out as an identifier.
    static constexpr int32_t kNoMediaId = -1;

    // The weighted checksum of the media's byte image.
    static int32_t GetChecksum(const TLQ550_CMedia& media);
    // Files the media in the collection value (not in the store) and gives its id.
    static int32_t CreateID(const TLQ550_CMedia& media, CDataTypeMediaCollection& collection);
    // Id of the first equal entry of the stored collection, or -1.
    static int32_t GetID(const TLQ550_CMedia& media);
    // Appends the media to the list unless an equal one is there.
    static int32_t AddMedia(const TLQ550_CMedia& media, std::vector<TLQ550_CMedia>& list,
                            CDataTypeMediaCollection& collection);
    static int32_t AddMedia(const TLQ550_CMedia& media, DATASRC eSource);
    // Replaces the printer's media list; an empty list changes nothing (false).
    static bool AddMediaFromBiDi(const std::vector<TLQ550_CMedia>& media);
    static int32_t SetDefaultFrontCoverMedia(const TLQ550_CMedia& media, DATASRC eSource);
    static int32_t SetDefaultBackCoverMedia(const TLQ550_CMedia& media, DATASRC eSource);
    // Stores the custom media and re-points uses of its previous id.
    static int32_t SetTemporaryMedia(const TLQ550_CMedia& media, DATASRC eSource);
    static bool ReplaceMedia(int32_t oldId, int32_t newId, DATASRC eSource);
    static bool TryGetMedia(int32_t id, TLQ550_CMedia& media);
    static bool TryGetMedia(int32_t id, TLQ550_CMedia& media, const CDataTypeMediaCatalog& catalog,
                            const CDataTypeCovers& covers);
    static TLQ550_CMedia GetMedia(const CDataTypeMediaAttributes& attributes);
    static void GetMediaAttributes(int32_t id, const TLQ550_CMedia& media, CDataTypeMediaAttributes& attributes);
    static bool TryGetMediaAttributes(int32_t id, CDataTypeMediaAttributes& attributes);
    static bool TryGetTemporaryMedia(TLQ550_CMedia& media);
    static bool TryGetDefaultFrontCoverMedia(TLQ550_CMedia& media);
    static bool TryGetDefaultBackCoverMedia(TLQ550_CMedia& media);
    static bool IsUserDefinedMedia(const TLQ550_CMedia& media);
    // Equal to the media of a fresh attribute record ("Automatic", 80 g/m2).
    static bool MediaHasDefaultMediaAttr(const TLQ550_CMedia& media);
    // One line: name, size, tab, insert, cycle, weight, type, colour, punching.
    static std::wstring GetMediaDisplayName(const TLQ550_CMedia& media);
};
