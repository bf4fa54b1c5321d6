// Process parameters not yet described by the ticket: the processes every
// ticket has write their bare parameter resource, the others are left out.
#include "JDFTicket.h"

namespace
{
void BareParams(XMLMarkup* pMarkup, const wchar_t* element, const std::wstring& id)
{
    pMarkup->AddGroup(element);
    pMarkup->AddAttrib(L"ID", id);
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    pMarkup->EndGroup();
}
}  // namespace

bool CJDFTicket::insertLayoutPreparationParams(XMLMarkup* pMarkup)
{
    if (pMarkup != nullptr)
        BareParams(pMarkup, L"LayoutPreparationParams", ProcessId(PROCESS_LAYOUT_PREPARATION));
    return true;
}

bool CJDFTicket::insertInterpretingParams(XMLMarkup* pMarkup)
{
    if (pMarkup != nullptr)
        BareParams(pMarkup, L"InterpretingParams", ProcessId(PROCESS_INTERPRETING));
    return true;
}

bool CJDFTicket::insertRenderingParams(XMLMarkup* pMarkup)
{
    if (pMarkup != nullptr)
        BareParams(pMarkup, L"RenderingParams", ProcessId(PROCESS_RENDERING));
    return true;
}

bool CJDFTicket::insertDigitalPrintingParams(XMLMarkup* pMarkup)
{
    if (pMarkup != nullptr)
        BareParams(pMarkup, L"DigitalPrintingParams", ProcessId(PROCESS_DIGITAL_PRINTING));
    return true;
}

bool CJDFTicket::insertMailBoxParams(XMLMarkup* pMarkup)
{
    if (pMarkup != nullptr)
        BareParams(pMarkup, L"vek:MailboxDetails", ProcessId(PROCESS_MAILBOX));
    return true;
}

bool CJDFTicket::insertColorantControl(XMLMarkup*) { return false; }
bool CJDFTicket::insertColorCorrectionParams(XMLMarkup*) { return false; }
bool CJDFTicket::insertColorSpaceConversionParams(XMLMarkup*) { return false; }
bool CJDFTicket::insertTrappingDetails(XMLMarkup*) { return false; }
bool CJDFTicket::insertScreeningParams(XMLMarkup*) { return false; }
bool CJDFTicket::insertCoverApplicationParams(XMLMarkup*) { return false; }
bool CJDFTicket::insertHoleMakingParams(XMLMarkup*) { return false; }
bool CJDFTicket::insertFoldingParams(XMLMarkup*) { return false; }
bool CJDFTicket::insertStitchingParams(XMLMarkup*) { return false; }
bool CJDFTicket::insertGatheringParams(XMLMarkup*) { return false; }
bool CJDFTicket::insertTrimmingParams(XMLMarkup*) { return false; }
