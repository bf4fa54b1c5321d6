// The processes of the Types list, in their order, with the writer whose dry
// run decides whether a conditional process is present and which writes the
// process's parameters into the resource pool.
#include "JDFTicket.h"

const CJDFTicket::ProcessEntry CJDFTicket::kProcesses[PROCESS_COUNT] = {
    {PROCESS_LAYOUT_PREPARATION, L"LayoutPreparation", &CJDFTicket::insertLayoutPreparationParams, true},
    {PROCESS_IMPOSITION, L"Imposition", nullptr, true},
    {PROCESS_INTERPRETING, L"Interpreting", &CJDFTicket::insertInterpretingParams, true},
    {PROCESS_RENDERING, L"Rendering", &CJDFTicket::insertRenderingParams, true},
    {PROCESS_COLOR_CORRECTION, L"ColorCorrection", &CJDFTicket::insertColorCorrectionParams, false},
    {PROCESS_COLOR_SPACE_CONVERSION, L"ColorSpaceConversion", &CJDFTicket::insertColorSpaceConversionParams, false},
    {PROCESS_TRAPPING, L"Trapping", &CJDFTicket::insertTrappingDetails, false},
    {PROCESS_SCREENING, L"Screening", &CJDFTicket::insertScreeningParams, false},
    {PROCESS_DIGITAL_PRINTING, L"DigitalPrinting", &CJDFTicket::insertDigitalPrintingParams, true},
    {PROCESS_COVER_APPLICATION, L"CoverApplication", &CJDFTicket::insertCoverApplicationParams, false},
    {PROCESS_MAILBOX, L"vek:Mailbox", &CJDFTicket::insertMailBoxParams, true},
    {PROCESS_HOLE_MAKING, L"HoleMaking", &CJDFTicket::insertHoleMakingParams, false},
    {PROCESS_FOLDING, L"Folding", &CJDFTicket::insertFoldingParams, false},
    {PROCESS_STITCHING, L"Stitching", &CJDFTicket::insertStitchingParams, false},
    {PROCESS_GATHERING, L"Gathering", &CJDFTicket::insertGatheringParams, false},
    {PROCESS_TRIMMING, L"Trimming", &CJDFTicket::insertTrimmingParams, false},
};
