// The JDF 1.3 job ticket of the current settings: one "Combined" node whose
// processes, resources and links follow from the settings store, which it
// reads and never writes.
//
// The writers share one convention: called with a null XMLMarkup (the dry
// run) a writer writes nothing and answers whether its process or resource
// belongs in the ticket; called with the ticket's writer it writes its
// resource, when it belongs, at the writer's cursor and closes what it opens.
// Writers without a dry-run form must be given the writer.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataStorage.h"
#include "Ticket.h"

class ISystemCapabilities;

// Consecutive page-programme steps finished together (one stapled subset or
// one offset-stacked set); addressed in the ticket as one bundle item.
struct Bundle
{
    uint32_t m_uIndex = 0;
    std::vector<uint32_t> m_vSteps;  // ascending and consecutive
    // Last page of the latest page-range step, -1 for an open end; 0 while
    // the bundle holds inserted sheets only.
    int32_t m_iLastPage = 0;
    SPageProgramStepDataTag::ESubsetStapleTag m_eSubsetStaple = SPageProgramStepDataTag::SUBSETSTAPLE_NONE;
    SPageProgramStepDataTag::EOffsetStackedTag m_eOffsetStacked = SPageProgramStepDataTag::OFFSETSTACKED_NONE;
    bool m_bOnlyInserts = false;
    bool m_bEndsWithInsert = false;

    void AddStep(uint32_t step, int32_t rangeMax, SPageProgramStepDataTag::ESubsetStapleTag eSubsetStaple,
                 SPageProgramStepDataTag::EOffsetStackedTag eOffsetStacked, bool isInsert);
};

// A medium the ticket refers to: its record and what its Media resource
// says beyond the record.
struct TicketMedium
{
    enum ESize
    {
        SIZE_NONE,
        SIZE_FROM_CATALOG,  // the record's own width and length
        SIZE_IMPOSITIONED   // the output size of the imposed sheet
    };

    CDataTypeMediaAttributes m_attributes;
    bool m_bDefault = false;  // the printer's default medium: not described
    ESize m_eSize = SIZE_NONE;

    // The Media resource's ID: the base ("media_job" or "media_" and the
    // collection id), then "_default" and the size's suffix.
    std::wstring Id(const std::wstring& base) const;
};

class CJDFTicket : public CTicket
{
public:
    // The processes a ticket may name, in the order of its Types list.
    enum EProcess
    {
        PROCESS_LAYOUT_PREPARATION,
        PROCESS_IMPOSITION,
        PROCESS_INTERPRETING,
        PROCESS_RENDERING,
        PROCESS_COLOR_CORRECTION,
        PROCESS_COLOR_SPACE_CONVERSION,
        PROCESS_TRAPPING,
        PROCESS_SCREENING,
        PROCESS_DIGITAL_PRINTING,
        PROCESS_COVER_APPLICATION,
        PROCESS_MAILBOX,
        PROCESS_HOLE_MAKING,
        PROCESS_FOLDING,
        PROCESS_STITCHING,
        PROCESS_GATHERING,
        PROCESS_TRIMMING,
        PROCESS_COUNT
    };

    // Input and output orientation of a finishing group in the link pool;
    // no component link where null.
    struct Turn
    {
        const wchar_t* input;
        const wchar_t* output;
    };
    // A fold type as the ticket writes it, read by the folding writer and
    // the link pool: its fold catalog (none writes NoOp) and the turn of the
    // sheet around the folder on a portrait and a landscape sheet.
    struct FoldRow
    {
        CDataTypeFolding::EFoldType eFoldType;
        const wchar_t* catalog;
        Turn portrait;
        Turn landscape;
    };

    // The capability object is kept for callers that pass it; generation
    // does not consult it.
    explicit CJDFTicket(ISystemCapabilities* pCapabilities);
    CJDFTicket();
    ~CJDFTicket() override;

    // Builds the ticket into the text that Read returns. Call once.
    void GenerateTicket() override;

    // The namespace of the "vek:" extensions and the reference that stands
    // for the document sent after the ticket.
    static const wchar_t* const kExtensionNamespace;
    static const wchar_t* const kDocumentUrl;

    // "2009-03-07T08:05:09Z": the UTC time of the calendar time.
    static std::wstring FormatTimeStamp(std::time_t time);

protected:
    using Writer = bool (CJDFTicket::*)(XMLMarkup*);

    // One process of the Types list: its token, its writer (null for
    // Imposition, which has no parameters) and whether every ticket has it.
    // The JDF header and the resource pool both walk the table in order.
    struct ProcessEntry
    {
        EProcess eProcess;
        const wchar_t* token;
        Writer writer;
        bool always;
    };
    static const ProcessEntry kProcesses[PROCESS_COUNT];

    // ---- working state -----------------------------------------------------

    void JDFTicketInit();

    static bool isValidPageProgramIndex(int i) { return i >= 0 && i < SPageProgramTag::kMaxSteps; }
    static const SPageProgramStepDataTag& Step(const CDataTypePageProgrammer& program, int i)
    {
        return program.m_sPageProgram.aPageProgramStepDataVector[i];
    }
    static bool isEndStep(const CDataTypePageProgrammer& program, int i);
    static bool isNotEndStep(const CDataTypePageProgrammer& program, int i) { return !isEndStep(program, i); }
    static bool isValidPageProgramStep(const CDataTypePageProgrammer& program, int i)
    {
        return isValidPageProgramIndex(i) && isNotEndStep(program, i);
    }
    static bool isLastPageProgramStep(const CDataTypePageProgrammer& program, int i)
    {
        return !isValidPageProgramIndex(i + 1) || isEndStep(program, i + 1);
    }
    static bool isNotLastPageProgramStep(const CDataTypePageProgrammer& program, int i)
    {
        return !isLastPageProgramStep(program, i);
    }
    static bool isFullRange(short min, short max) { return min == 1 && max == -1; }
    static bool isFullRangeStep(const CDataTypePageProgrammer& program, int i)
    {
        return isFullRange(Step(program, i).sRangeMin, Step(program, i).sRangeMax);
    }
    static bool isNoFullRangeStep(const CDataTypePageProgrammer& program, int i)
    {
        return !isFullRangeStep(program, i);
    }
    static bool isInsertedSheet(const SPageProgramStepDataTag& step)
    {
        return step.eProcess == SPageProgramStepDataTag::PROCESS_SHEET_BEFORE ||
               step.eProcess == SPageProgramStepDataTag::PROCESS_SHEET_AFTER;
    }

    int GetPreviousPageRangeStep(int i) const;
    int GetNextPageRangeStep(int i) const;
    int GetBundleForStep(int step) const;
    bool CheckIfBundlesAreNeeded() const;
    bool hasTabCaptions() const;
    bool hasNoPageProgram(const CDataTypePageProgrammer& program) const;
    bool hasPageProgram(const CDataTypePageProgrammer& program) const { return !hasNoPageProgram(program); }

    // The media collection id of the step's medium, or -1. A medium the
    // collection lacks gets the id CreateID gives, in the ticket's private
    // copy of the collection: generation never writes the store.
    int32_t GetMediaIdForPPMediaAtStep(const CDataTypePageProgrammer& program, int i);
    // The medium of an id, from the private copy, the media catalog or the covers.
    bool TryGetMediaAttributes(int32_t id, CDataTypeMediaAttributes& attributes);
    CDataTypeMediaCollection& MediaCollection();

    void insertCoversAndTabcaptionInPageProgram();
    void GenerateBundles();

    // ---- the page-programme copy with covers and tab pages ---------------------------

    // The settings the cover and tab steps follow.
    struct CoverSettings
    {
        std::unique_ptr<CDataTypeCovers> covers;
        CDataTypeCoverType coverType;  // the sides each cover prints
        bool frontCover = false;
        bool backCover = false;
        bool tabFront = false;  // captions on the front of tab media
        bool tabBack = false;   // captions on the back of tab media
        bool booklet = false;
        CDataTypeDuplex::EDuplex eDuplex = CDataTypeDuplex::DUPLEX_TWO_SIDED;
        bool coverAndBodyShift = false;  // the image shift treats the first sheet as a cover
    };
    // What a tab medium adds to a body step: the extra pages, the sheet that
    // stands in for an inserted sheet (0 or 1) and the pages put before it.
    struct TabPages
    {
        int extra = 0;
        int sheet = 0;
        int before = 0;
    };
    static CoverSettings ReadCoverSettings();
    // Each puts its step into m_PageProgram and answers the document pages it
    // takes beyond the source ranges.
    int16_t AddImageShiftCover(const CDataTypePageProgrammer& source, const CoverSettings& settings);
    int16_t AddFrontCover(const CDataTypePageProgrammer& source, int lead, const CoverSettings& settings);
    int CopyBodyStep(const CDataTypePageProgrammer& source, int i, int lead, int16_t shift, bool noPageProgram,
                     const CoverSettings& settings);
    // The tab pages of a body step on tab media; may change the step's process.
    static TabPages AddTabPages(const SPageProgramStepDataTag& source, int count, const CoverSettings& settings,
                                SPageProgramStepDataTag& step);
    // Moves the ranges counted from the document's end before step d down by extra pages.
    void MoveOpenRangesBack(int d, int extra);
    // The back cover after the n body steps.
    void AddBackCover(const CDataTypePageProgrammer& source, int n, int lead, const CoverSettings& settings);

    // ---- skeleton ------------------------------------------------------------

    void insertJdfHeader(XMLMarkup* pMarkup);
    void insertCommentFields(XMLMarkup* pMarkup);
    void insertResourcePool(XMLMarkup* pMarkup);
    void insertResourceLinkpool(XMLMarkup* pMarkup);
    void insertAuditPool(XMLMarkup* pMarkup);

    // ---- writers without a dry run --------------------------------------------

    void insertParamsLink(XMLMarkup* pMarkup, const std::wstring& elementName, const std::wstring& rRef);
    void insertProductOrientation(XMLMarkup* pMarkup, const std::wstring& usage, const std::wstring& orientation,
                                  const std::wstring& rRef, const std::wstring& combinedProcessIndex);
    void insertComponent(XMLMarkup* pMarkup, const std::wstring& id, const std::wstring& componentType);
    void insertCustomerInfo(XMLMarkup* pMarkup);
    void insertContact(XMLMarkup* pMarkup);
    void insertRunList(XMLMarkup* pMarkup);
    void insertLayoutElement(XMLMarkup* pMarkup);
    void insertMedia(XMLMarkup* pMarkup);
    void insertMediaItem(XMLMarkup* pMarkup, const std::wstring& key, const TicketMedium& medium);
    // A MediaRef to the medium, which joins the media map unless its ID is there.
    void insertMediaRef(XMLMarkup* pMarkup, const std::wstring& base, const TicketMedium& medium);

    // ---- writers with a dry run -------------------------------------------------

    bool insertLayout(XMLMarkup* pMarkup);
    bool insertColorantControl(XMLMarkup* pMarkup);
    bool insertLayoutPreparationParams(XMLMarkup* pMarkup);
    bool insertInterpretingParams(XMLMarkup* pMarkup);
    bool insertRenderingParams(XMLMarkup* pMarkup);
    bool insertColorCorrectionParams(XMLMarkup* pMarkup);
    bool insertColorSpaceConversionParams(XMLMarkup* pMarkup);
    bool insertTrappingDetails(XMLMarkup* pMarkup);
    bool insertScreeningParams(XMLMarkup* pMarkup);
    bool insertDigitalPrintingParams(XMLMarkup* pMarkup);
    bool insertCoverApplicationParams(XMLMarkup* pMarkup);
    bool insertMailBoxParams(XMLMarkup* pMarkup);
    bool insertHoleMakingParams(XMLMarkup* pMarkup);
    bool insertFoldingParams(XMLMarkup* pMarkup);
    bool insertStitchingParams(XMLMarkup* pMarkup);
    bool insertGatheringParams(XMLMarkup* pMarkup);
    bool insertTrimmingParams(XMLMarkup* pMarkup);

    // ---- parts of the writers ------------------------------------------------------

    void insertOutputBin(XMLMarkup* pMarkup);
    void insertHalftoneSettings(XMLMarkup* pMarkup, const std::wstring& sourceObjects,
                                TLQ550_CDataTypeHalftone::EHalftone eHalftone);
    void insertScreeningParamsTl3000Line(XMLMarkup* pMarkup, TLQ550_CDataTypeHalftone::EHalftone eHalftone);
    void insertScreeningParamsZLine(XMLMarkup* pMarkup, TLQ550_CDataTypeHalftone::EHalftone eHalftone);
    // Layout preparation: the whole-job page cell, the sides texts and the
    // partitions per layout run.
    struct SidesTexts
    {
        std::wstring frontOnly;
        std::wstring twoSided;
        std::wstring backOnly;
        std::wstring turnedTwoSided;
        std::wstring turnedBackOnly;
    };
    void insertPageCellImageScalingAndPosition(XMLMarkup* pMarkup);
    CDataTypeImageShift::SImageShift convertImageShiftFromDriverToJDFDomain(
        CDataTypeImageShift::SImageShift shift,
        TLQ550_CDataTypeProxyPrintSheetOrientation::EPrintSheetInfoOrientation eOrientation) const;
    static SidesTexts GetSidesTexts();
    bool LayoutStepsKeptSeparate() const;
    // The last step of the layout run that begins at first.
    int GetLayoutRunEnd(int first, bool keptSeparate);
    bool LayoutRunNeedsNoPartition(int first, int last, int duplex) const;
    bool LayoutPartitionsNeeded(int duplex);
    void insertLayoutPreparationPartitions(XMLMarkup* pMarkup, int duplex, const SidesTexts& sides);
    void insertLayoutInsertSheet(XMLMarkup* pMarkup, int step);

    // Whether the step may join a run that began with the first step
    // (stitching and gathering partitions).
    static bool isCompatibleRunStep(const SPageProgramStepDataTag& first, const SPageProgramStepDataTag& next);

    // ---- finishing rows ------------------------------------------------------------

    // The row of the folding record; null for a type without one and for a
    // Z-fold whose large-sheets flag is neither 0 nor 1.
    static const FoldRow* FoldRowOf(const CDataTypeFolding& folding);

    // ---- helpers ---------------------------------------------------------------

    // Opens a parameter resource with its ID, Class "Parameter", Status
    // "Available" and, for a partitioned one, its PartIDKeys; the caller
    // writes the rest and closes it.
    static void OpenParameters(XMLMarkup* pMarkup, const wchar_t* element, const std::wstring& id,
                               const wchar_t* partIdKeys = nullptr);
    // One closed GeneralID element: IDUsage, the DataType when given, IDValue.
    static void insertGeneralID(XMLMarkup* pMarkup, const wchar_t* usage, const std::wstring& value,
                                const wchar_t* dataType = nullptr);

    static TLQ550_DataStorage* Store();
    // The store's current value; the record keeps its preset when the store
    // has no such item.
    template <class T>
    static bool ReadItem(DATATYPE eDataType, T& record);
    // "ProcessID_" (or another prefix) and the process's index.
    std::wstring ProcessId(EProcess eProcess, const wchar_t* prefix = L"ProcessID_") const;
    int ProcessIndex(EProcess eProcess) const { return m_iProcessIndex[eProcess]; }
    // A page number as a run index: p - 1 from 0 on, p itself when negative.
    static std::wstring PageIndexText(int page);
    // First and last page as run indices, one index for a single page.
    static std::wstring PageRangeText(int first, int last);
    // Tenths of a millimetre as points with one decimal.
    static std::wstring TenthMillimetresToPoints(int32_t tenths);

    ISystemCapabilities* m_pCapabilities = nullptr;

    int m_iProcessIndex[PROCESS_COUNT];
    bool m_bJoinAdjacentSteps = true;
    bool m_bStitchingPartitioned = false;
    CDataTypePageProgrammer m_PageProgram;
    std::map<std::wstring, TicketMedium> m_MediaMap;  // by Media ID
    std::vector<Bundle> m_Bundles;
    bool m_bBundlesNeeded = false;

    // The store's media collection with the media this generation added;
    // loaded on first use.
    std::unique_ptr<CDataTypeMediaCollection> m_pMediaCollection;
};

template <class T>
bool CJDFTicket::ReadItem(DATATYPE eDataType, T& record)
{
    return Store()->getDataItem(eDataType, record);
}

// The ticket of the store's current settings for a document of the type, as
// the filter writes it ahead of the job.
std::wstring GenerateJobTicket(ISystemCapabilities* pCapabilities, CTicket::PdlType eType);
