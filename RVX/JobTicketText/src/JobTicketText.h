// The JDF job ticket of the current settings as UTF-8 text: the one place
// where the filter and the bridge ask for a ticket.
#pragma once

#include <string>

enum JobTicketDocumentFormat
{
    JOBTICKET_NO_DOCUMENT_FORMAT,  // the bridge's ticket names no document
    JOBTICKET_POSTSCRIPT,
    JOBTICKET_PDF
};

// Reads the process-wide settings store and driver specifications; never
// writes them.
std::string JobTicketText(JobTicketDocumentFormat format);
