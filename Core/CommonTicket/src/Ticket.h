// The job ticket base: the document type of the job, the finished ticket text
// and the XML writer it is written with. A ticket object serves one
// generation: construct, optionally SetPdlType, GenerateTicket once, Read
// (and Save), destroy. Objects are large; create them on the heap.
#pragma once

#include <string>

#include "XMLMarkupWrap.h"

class CTicket
{
public:
    // The page description language of the document that follows the ticket.
    enum PdlType
    {
        PdlNone = 0,  // no MIME type is written
        PdlPostScript = 1,
        PdlPCL = 2,
        PdlXPS = 3,
        PdlPostScript2 = 4,  // written like PdlPostScript
        PdlPDF = 5
    };

    CTicket() = default;
    virtual ~CTicket() = default;
    CTicket(const CTicket&) = delete;
    CTicket& operator=(const CTicket&) = delete;

    // Builds the ticket text from the settings store; never fails, never
    // changes the store. Call once per object.
    virtual void GenerateTicket() = 0;

    PdlType GetPdlType() const { return m_ePdlType; }
    // Set before GenerateTicket; the ticket names the type in its document
    // reference.
    void SetPdlType(PdlType eType) { m_ePdlType = eType; }

    // A copy of the ticket text; empty before generation.
    std::wstring Read() const { return m_strTicket; }
    // The job name of the settings store, or empty.
    std::wstring GetJobName() const;
    // Writes the generated ticket to the file; false before generation, when
    // the text could not be parsed back, or when writing fails.
    bool Save(const std::wstring& path);
    // Kept for callers of the ticket interface; it has no effect.
    void GetJobTime() {}

protected:
    PdlType m_ePdlType = PdlNone;
    std::wstring m_strTicket;
    XMLMarkup m_Markup;
};
