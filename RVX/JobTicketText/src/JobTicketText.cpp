/*
 * Generates a JDF ticket from the driver's system capabilities and returns its text; without a
 * document format the ticket keeps the PDL type it was constructed with.
 */
#include "JobTicketText.h"

#include <memory>

#include "JDFTicket.h"
#include "PrinterDriverSpecs.h"
#include "StringServices.h"

std::string JobTicketText(JobTicketDocumentFormat format)
{
    auto ticket = std::make_unique<CJDFTicket>(CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities);
    if (format == JOBTICKET_POSTSCRIPT)
        ticket->SetPdlType(CTicket::PdlPostScript);
    else if (format == JOBTICKET_PDF)
        ticket->SetPdlType(CTicket::PdlPDF);
    ticket->GenerateTicket();
    return stringFromWString(ticket->Read());
}
