// The resource pool and the resource link pool: the order of the resources,
// the conditional links and the sheet orientations between the finishing
// processes.
#include "JDFTicket.h"

#include "DataStorage.h"
#include "StringServices.h"

// Writes the resources of the ticket and then the links that refer to them. The resource pool runs
// the writers of kProcesses with the markup; the link pool calls writers with a null markup, which
// asks whether their resource exists, and for the optional ones links it only on a yes. The two
// share m_MediaMap: writers fill it while the resource pool is written, and the link pool reads
// it, so the resource pool has to come first. Finishing links also carry a rotation or flip,
// chosen from the finishing position and, except for the cover, the sheet orientation.
void CJDFTicket::insertResourcePool(XMLMarkup* pMarkup)
{
    pMarkup->AddGroup(L"ResourcePool");
    insertCustomerInfo(pMarkup);
    insertRunList(pMarkup);
    insertLayoutElement(pMarkup);
    insertLayout(pMarkup);
    // The parameter resources in the order of the Types list.
    for (const ProcessEntry& entry : kProcesses)
    {
        // The colorant control is no process: its resource comes before
        // those of the colour processes.
        if (entry.eProcess == PROCESS_COLOR_CORRECTION)
            insertColorantControl(pMarkup);
        // An entry may have no writer; it then keeps its place in the list but adds no parameter
        // resource.
        if (entry.writer != nullptr)
            (this->*entry.writer)(pMarkup);
    }
    // The ComponentLink at the end of the link pool refers to this id, so both have to change
    // together.
    insertComponent(pMarkup, L"Product_Final", L"FinalProduct");
    // After every process writer, so that every medium they registered is written.
    insertMedia(pMarkup);
    insertContact(pMarkup);
    pMarkup->EndGroup();
}

namespace
{
using SheetOrientation = TLQ550_CDataTypeProxyPrintSheetOrientation::EPrintSheetInfoOrientation;
using PunchSide = TLQ550_CDataTypeProxyPunchSide::EPunchSide;

using Turn = CJDFTicket::Turn;
using Staple = CDataTypeStaple;

// With null on both sides a process gets its parameter link and no orientation links.
const Turn kParamsOnly = {nullptr, nullptr};

// Whether the group is written at all, and how.
bool HoleMakingTurn(int punchSide, bool landscape, Turn& turn)
{
    using Side = TLQ550_CDataTypeProxyPunchSide;
    // Input and output turns add up to a full circle, so the sheet leaves as it came: a left punch
    // on landscape turns 270 going in and 90 coming out. Left on portrait and top on landscape
    // need no turn.
    switch (punchSide)
    {
        case Side::PUNCHSIDE_NONE: turn = kParamsOnly; return true;
        case Side::PUNCHSIDE_LEFT: turn = landscape ? Turn{L"Rotate270", L"Rotate90"} : kParamsOnly; return true;
        case Side::PUNCHSIDE_RIGHT:
            turn = landscape ? Turn{L"Rotate90", L"Rotate270"} : Turn{L"Rotate180", L"Rotate180"};
            return true;
        case Side::PUNCHSIDE_TOP: turn = landscape ? kParamsOnly : Turn{L"Rotate90", L"Rotate270"}; return true;
        case Side::PUNCHSIDE_BOTTOM:
            turn = landscape ? Turn{L"Rotate180", L"Rotate180"} : Turn{L"Rotate270", L"Rotate90"};
            return true;
        // An unknown side leaves the turn untouched, and the caller then writes no hole making
        // link at all.
        default: return false;
    }
}

// The flip of the sheet around the stapler, by the staple position; 10 to
// 13, no position of the record, keep flips of their own.
const wchar_t* StitchingOrientation(int position, bool landscape)
{
    // The landscape flip is the portrait one less 90 degrees: bottom has 270 on portrait and 180
    // on landscape, left has 0 and wraps to 270. A new position has to keep this step in both
    // values.
    switch (position)
    {
        case Staple::STAPLEPOSITION_TOP:
        case Staple::STAPLEPOSITION_SADDLE:
        case Staple::STAPLEPOSITION_TOP_LEFT:
        case 10: return landscape ? L"Flip0" : L"Flip90";
        case Staple::STAPLEPOSITION_BOTTOM:
        case Staple::STAPLEPOSITION_BOTTOM_RIGHT:
        case 13: return landscape ? L"Flip180" : L"Flip270";
        case Staple::STAPLEPOSITION_LEFT:
        case Staple::STAPLEPOSITION_BOTTOM_LEFT:
        case 12: return landscape ? L"Flip270" : L"Flip0";
        case Staple::STAPLEPOSITION_RIGHT:
        case Staple::STAPLEPOSITION_TOP_RIGHT:
        case 11: return landscape ? L"Flip90" : L"Flip180";
        // Null means no orientation links; the stitching parameters are still linked.
        default: return nullptr;
    }
}

// The rotation follows from the binding edge alone; the sheet orientation plays no part here.
const wchar_t* BindingOrientation(CDataTypePerfectBinding::EPerfectBindLocation location)
{
    using Binding = CDataTypePerfectBinding;
    switch (location)
    {
        case Binding::PERFECTBINDLOCATION_TOP: return L"Rotate90";
        case Binding::PERFECTBINDLOCATION_BOTTOM: return L"Rotate270";
        case Binding::PERFECTBINDLOCATION_LEFT: return L"Rotate0";
        case Binding::PERFECTBINDLOCATION_RIGHT: return L"Rotate180";
        default: return nullptr;
    }
}
}  // namespace

// Writes one link per resource, in a fixed order. The null passed to the writers keeps them from
// writing their resources a second time inside this pool.
void CJDFTicket::insertResourceLinkpool(XMLMarkup* pMarkup)
{
    pMarkup->AddGroup(L"ResourceLinkPool");
    insertParamsLink(pMarkup, L"CustomerInfoLink", L"info_1");
    insertParamsLink(pMarkup, L"RunListLink", L"runlist_id");
    // The map keys are the ids under which insertMedia wrote the media, so each link finds its
    // resource.
    for (const auto& entry : m_MediaMap)
        insertParamsLink(pMarkup, L"MediaLink", entry.first);
    if (insertLayout(nullptr))
        insertParamsLink(pMarkup, L"LayoutLink", L"layout_1");
    // The answers for layout preparation, interpreting and rendering are not used: their links are
    // written in any case.
    insertLayoutPreparationParams(nullptr);
    insertParamsLink(pMarkup, L"LayoutPreparationParamsLink", ProcessId(PROCESS_LAYOUT_PREPARATION));
    insertInterpretingParams(nullptr);
    insertParamsLink(pMarkup, L"InterpretingParamsLink", ProcessId(PROCESS_INTERPRETING));
    insertRenderingParams(nullptr);
    insertParamsLink(pMarkup, L"RenderingParamsLink", ProcessId(PROCESS_RENDERING));
    if (insertColorCorrectionParams(nullptr))
        insertParamsLink(pMarkup, L"ColorCorrectionParamsLink", ProcessId(PROCESS_COLOR_CORRECTION));
    if (insertColorSpaceConversionParams(nullptr))
        insertParamsLink(pMarkup, L"ColorSpaceConversionParamsLink", ProcessId(PROCESS_COLOR_SPACE_CONVERSION));
    // The colorant control has no process id, hence the fixed one.
    if (insertColorantControl(nullptr))
        insertParamsLink(pMarkup, L"ColorantControlLink", L"CCID");
    if (insertTrappingDetails(nullptr))
        insertParamsLink(pMarkup, L"TrappingDetailsLink", ProcessId(PROCESS_TRAPPING));
    if (insertScreeningParams(nullptr))
        insertParamsLink(pMarkup, L"ScreeningParamsLink", ProcessId(PROCESS_SCREENING));

    insertDigitalPrintingParams(nullptr);
    insertParamsLink(pMarkup, L"DigitalPrintingParamsLink", ProcessId(PROCESS_DIGITAL_PRINTING));
    CDataTypeHeaderDirection header;
    ReadItem(DT_HEADER_DIRECTION, header);
    // Only an explicit up or down gives an orientation; any other header direction leaves the
    // printing output without an orientation link.
    const wchar_t* headerOrientation =
        header.m_eHeaderDirection == CDataTypeHeaderDirection::HEADERDIRECTION_UP     ? L"Rotate0"
        : header.m_eHeaderDirection == CDataTypeHeaderDirection::HEADERDIRECTION_DOWN ? L"Rotate180"
                                                                                      : nullptr;
    // The id is that of the component which insertDigitalPrintingParams adds after its parameters.
    if (headerOrientation != nullptr)
        insertProductOrientation(pMarkup, L"Output", headerOrientation,
                                 ProcessId(PROCESS_DIGITAL_PRINTING, L"Product_"),
                                 StringOf(ProcessIndex(PROCESS_DIGITAL_PRINTING)));

    insertMailBoxParams(nullptr);
    insertParamsLink(pMarkup, L"vek:MailboxDetailsLink", ProcessId(PROCESS_MAILBOX));

    SheetOrientation eSheet = TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_PORTRAIT;
    TLQ550_CDataTypeProxyPrintSheetOrientation().GetCurrentValue(eSheet, std::string(),
                                                                 DataTypeBase::VALUETYPE_EFFECTIVE);
    // Anything other than landscape is handled as portrait in the tables above.
    const bool landscape = eSheet == TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_LANDSCAPE;

    // Input link, parameter link, output link of one finishing process.
    const auto group = [this, pMarkup](EProcess eProcess, const wchar_t* linkName, const Turn& turn) {
        // Products are numbered by the process that makes them: a process with index 9 takes in
        // Product_8 and puts out Product_9. A null side of the turn drops just that link.
        const int index = ProcessIndex(eProcess);
        if (turn.input != nullptr)
            insertProductOrientation(pMarkup, L"Input", turn.input, L"Product_" + StringOf(index - 1), StringOf(index));
        insertParamsLink(pMarkup, linkName, ProcessId(eProcess));
        if (turn.output != nullptr)
            insertProductOrientation(pMarkup, L"Output", turn.output, L"Product_" + StringOf(index), StringOf(index));
    };

    if (insertHoleMakingParams(nullptr))
    {
        PunchSide ePunchSide = TLQ550_CDataTypeProxyPunchSide::PUNCHSIDE_NONE;
        TLQ550_CDataTypeProxyPunchSide().GetCurrentValue(ePunchSide, std::string(), DataTypeBase::VALUETYPE_CURRENT);
        Turn turn = kParamsOnly;
        // Two conditions have to hold: the parameters exist and the punch side is a known one.
        if (HoleMakingTurn(ePunchSide, landscape, turn))
            group(PROCESS_HOLE_MAKING, L"HoleMakingParamsLink", turn);
    }
    if (insertFoldingParams(nullptr))
    {
        CDataTypeFolding folding;
        ReadItem(DT_FOLDING, folding);
        // A folding without a row in the table has no known turn, so only its parameters are
        // linked.
        const FoldRow* row = FoldRowOf(folding);
        group(PROCESS_FOLDING, L"FoldingParamsLink",
              row == nullptr ? kParamsOnly
              : landscape    ? row->landscape
                             : row->portrait);
    }
    if (insertStitchingParams(nullptr))
    {
        Turn turn = kParamsOnly;
        // Partitioned stitching does not look at the staple position and links the parameters
        // only.
        if (!m_bStitchingPartitioned)
        {
            CDataTypeStaple staple;
            ReadItem(DT_STAPLE, staple);
            const wchar_t* orientation = StitchingOrientation(staple.m_eStaplePosition, landscape);
            // The same flip applies going in and coming out; a null orientation makes this equal
            // to kParamsOnly.
            turn = Turn{orientation, orientation};
        }
        group(PROCESS_STITCHING, L"StitchingParamsLink", turn);
    }
    if (insertCoverApplicationParams(nullptr))
    {
        // Cover application does not use the group helper, as it has no output orientation and its
        // rotation ignores landscape.
        const int index = ProcessIndex(PROCESS_COVER_APPLICATION);
        insertParamsLink(pMarkup, L"CoverApplicationParamsLink", ProcessId(PROCESS_COVER_APPLICATION));
        auto binding = std::make_unique<CDataTypePerfectBinding>();
        ReadItem(DT_PERFECT_BINDING, *binding);
        if (const wchar_t* orientation = BindingOrientation(binding->m_eLocation))
            insertProductOrientation(pMarkup, L"Input", orientation, L"Product_" + StringOf(index), StringOf(index));
    }
    if (insertGatheringParams(nullptr))
        insertParamsLink(pMarkup, L"GatheringParamsLink", ProcessId(PROCESS_GATHERING));

    // The final product is linked for every ticket, with the number of copies as its amount.
    CDataTypeCopy copies;
    ReadItem(DT_COPY, copies);
    pMarkup->AddGroup(L"ComponentLink");
    pMarkup->AddAttrib(L"rRef", L"Product_Final");
    pMarkup->AddAttrib(L"Usage", L"Output");
    pMarkup->AddAttrib(L"Amount", StringOf(copies.m_iCopies));
    pMarkup->EndGroup();

    if (insertTrimmingParams(nullptr))
        insertParamsLink(pMarkup, L"TrimmingParamsLink", ProcessId(PROCESS_TRIMMING));
    pMarkup->EndGroup();
}
