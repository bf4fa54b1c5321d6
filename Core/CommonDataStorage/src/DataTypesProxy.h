#pragma once

#include "DataTypesPrinter.h"

// ===========================================================================
// Derived-value proxies: header-only records; the settings model computes
// their values from other items. Callers build one locally with status 0 or 1.

class CModuleSpecification;

#define DATATYPE_PROXY_RECORD_BODY(Class, Key)                                   \
public:                                                                          \
    explicit Class(int32_t iStatus = 0) : DataTypeBase(Key, iStatus) {}          \
    Class(const Class& other) : DataTypeBase(other) {}                           \
    Class& operator=(const Class&) { return *this; }                             \
    bool IsSameValue(const Class&) const { return true; }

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
    int32_t ProxyGet(EValueType eValueType, int& width) const;
};
class TLQ550_CDataTypeMediaHeightProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeMediaHeightProxy, DT_MEDIA_HEIGHT_PROXY)
public:
    int32_t ProxyGet(EValueType eValueType, int& height) const;
};
class TLQ550_CDataTypeProxyPrinterConfiguration : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyPrinterConfiguration, DT_PROXY_PRINTER_CONFIGURATION)
public:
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
    // 0 yes, 1 no.
    static int32_t DetermineJobMediaHasTabs();
    static int32_t DetermineJobHasPageProgram();
};
class TLQ550_CDataTypeProxyPrintSheetOrientation : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyPrintSheetOrientation, DT_PROXY_PRINT_SHEET_ORIENTATION)
public:
    enum EPrintSheetInfoOrientation : int32_t { PRINTSHEET_PORTRAIT = 0, PRINTSHEET_LANDSCAPE = 1 };
    // The name is not read.
    int32_t GetCurrentValue(EPrintSheetInfoOrientation& value, const std::string& name,
                            EValueType eValueType) const;
    // Turned over for image shift "Cover and Body".
    int32_t GetCurrentJobValue(EPrintSheetInfoOrientation& value, const std::string& name,
                               EValueType eValueType) const;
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
    int32_t GetCurrentValue(EPunchSide& value, const std::string& name, EValueType eValueType) const;
};
class TLQ550_CDataTypeProxyStapleSide : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyStapleSide, DT_PROXY_STAPLE_SIDE)
};
class TLQ550_CDataTypeProxyFeedEdge : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyFeedEdge, DT_PROXY_FEED_EDGE)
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
    // The fold really applied.
    int32_t GetCurrentValue(EFoldingType& value, const std::string& name, EValueType eValueType) const;
};
class TLQ550_CDataTypeProxyMediaBindingEdge : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyMediaBindingEdge, DT_PROXY_MEDIA_BINDING_EDGE)
public:
    enum EMediaBindingEdge : int32_t { MEDIABINDINGEDGE_LONG = 0, MEDIABINDINGEDGE_SHORT = 1 };
    int32_t GetCurrentValue(EMediaBindingEdge& value, const std::string& name, EValueType eValueType) const;
};
class TLQ550_CDataTypeProxySaddlePress : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxySaddlePress, DT_PROXY_SADDLE_PRESS)
};
class TLQ550_CDataTypeProxyRendererContext : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyRendererContext, DT_PROXY_RENDERER_CONTEXT)
};
class TLQ550_CDataTypeTrimAmountWidthProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeTrimAmountWidthProxy, DT_TRIM_AMOUNT_WIDTH_PROXY)
};
class TLQ550_CDataTypeTrimAmountHeightProxy : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeTrimAmountHeightProxy, DT_TRIM_AMOUNT_HEIGHT_PROXY)
};
class TLQ550_CDataTypeProxyOutputDevice : public DataTypeBase
{
    DATATYPE_PROXY_RECORD_BODY(TLQ550_CDataTypeProxyOutputDevice, DT_PROXY_OUTPUT_DEVICE)
public:
    // Stores the location and, when the capability object knows one, its
    // output name for the ticket.
    static void SetCurrentValue(DATASRC eSource, const std::string& locationName);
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
    static void GetMediaAttributes(int32_t id, const TLQ550_CMedia& media,
                                   CDataTypeMediaAttributes& attributes);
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
