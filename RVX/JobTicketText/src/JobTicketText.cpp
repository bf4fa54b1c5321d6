#include "JobTicketText.h"

// Stand-in until the ticket writer is in: an empty JDF root.
std::string JobTicketText(JobTicketDocumentFormat /*format*/)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<JDF xmlns=\"http://www.CIP4.org/JDFSchema_1_1\"/>\n";
}
