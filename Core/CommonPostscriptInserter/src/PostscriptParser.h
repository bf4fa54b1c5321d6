// The filter's output: finds the document's header line in the job's data,
// writes the job ticket to the real standard output and copies the document
// behind it. For PostScript, the injector chain may add framed PostScript
// ahead of and behind every structuring comment it recognises.
//
// Output of one job: the ticket (UTF-8, no separator), the header line with
// its first byte set to "%", then every further byte of the input as read,
// plus the framed injected texts (PostScript only).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "IPostscriptInject.h"

class PostscriptInput;
class PostscriptOutput;

class PostscriptParser
{
public:
    enum DocumentKind
    {
        DOCUMENT_POSTSCRIPT,
        DOCUMENT_PDF
    };
    // Produces the ticket text (UTF-8) for a document of the given kind.
    typedef std::function<std::string(DocumentKind)> TicketSource;

    enum UpdateResult
    {
        UPDATE_DONE,          // ticket and document written
        UPDATE_NO_HEADER,     // no "%!PS" or "%PDF" line: nothing written
        UPDATE_READ_FAILED,   // the input could not be read to its end
        UPDATE_WRITE_FAILED   // the output refused bytes
    };

    // Lines are classified in pieces of at most this many bytes.
    static const std::size_t kLineBufferSize = 1024;

    // Takes over the injectors (deleted with the parser), in calling order.
    PostscriptParser(std::vector<IPostscriptInject*>& injectors, TicketSource ticketSource);
    virtual ~PostscriptParser();
    PostscriptParser(const PostscriptParser&) = delete;
    PostscriptParser& operator=(const PostscriptParser&) = delete;

    // The descriptor that WriteTicket restores the saved output onto; 1
    // (standard output) unless a test says otherwise.
    void SetStandardOutput(int fd) { m_standardOutput = fd; }

    // Runs the whole job from input (not closed). savedOutput is the real
    // standard output that the entry took aside; when bTicket is set it is
    // restored (and closed) once the header is found. Without bTicket the
    // output goes wherever the standard output points.
    UpdateResult updateFile(int input, int savedOutput, bool bTicket);

    // The structuring comment of one line (read up to its first NUL);
    // "%%Page:" lines add one to the page count.
    PSInjectionPointEnum parseLine(std::string line);
    PSInjectionPointEnum ClassifyLine(const char* data, std::size_t length);

    // Stores the next line (see PostscriptInput::NextLine) of at most size - 1
    // bytes and a NUL behind it; the number of bytes stored, 0 at the end.
    static std::size_t ReadLine(char* buffer, std::size_t size, PostscriptInput& input);

    // Writes the ticket for a document of the kind and makes the saved
    // output the standard output; false when the ticket could not be written.
    bool WriteTicket(int savedOutput, DocumentKind kind);

    int PageCount() const { return m_iPageCount; }

private:
    bool CopyPostscript(PostscriptInput& input, PostscriptOutput& output);
    void WriteFramed(PostscriptOutput& output, const std::vector<std::string>& texts, bool before);

    std::vector<IPostscriptInject*> m_injectors;
    TicketSource m_ticketSource;
    int m_iPageCount = 0;
    int m_standardOutput = 1;
};
