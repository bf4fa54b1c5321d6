// The filter's output: finds the document's header line in the job's data,
// writes the job ticket to the real standard output and copies the document
// behind it. For PostScript, the injector chain may add framed PostScript
// ahead of and behind every structuring comment it recognises.
//
// The header is the first line that, behind the Ctrl-D bytes, printer job
// language resets ("ESC%-12345X") and UTF-8 byte-order marks it may start
// with, begins with "%!" or with "%PDF-" and a digit. A first byte other than
// "%" also stands in a header's place, but only ahead of a real header's
// exact shape ("!PS-Adobe-" and a digit, "!PS-AdobeFont-",
// "!PS-TrueTypeFont", "!PS" alone on its line, "PDF-" and a version alone
// on its line), and never a byte that begins a PostScript token ("/", "(",
// "<", "[", "{"). Only lines that are not PostScript may stand ahead of the
// header (blank lines, printer job language, junk, code): a job whose first
// line that begins with "%" is not its header has lost its header, and
// nothing of it is written. So has a job whose header is a resource's or a
// figure's ("%!PS-AdobeFont", "%!PS-TrueTypeFont", "%!PS-Adobe-3.0
// Resource-...", "... EPSF-...") or is not "%!PS..." at all (a bare "%!")
// behind a line that is neither blank nor printer job language: that line is
// the document's code, and the file is inside it.
//
// Output of one job: the ticket (UTF-8, no separator), the header line from
// its header on, its first byte set to "%", then every further byte of the
// input as read, plus the framed injected texts (PostScript only).
//
// Structuring comments are optional and not always the document's own: the
// lines of an included document ("%%BeginDocument" to "%%EndDocument",
// nested) and of a data or binary section ("%%BeginData", "%%BeginBinary",
// skipped by their count, else up to their end comment) are copied without
// asking the injectors and count no pages. A "%%Page:" line is held back with
// the page's leading comment lines (never its content) until it is known
// whether a "%%BeginPageSetup" follows; the injectors learn that ahead of
// the page point. A document without a "%%EOF" of its own gets the
// injectors' end texts at the end of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "IPdfConverter.h"
#include "IPostscriptInject.h"
#include "PageSelection.h"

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
        UPDATE_DONE,              // ticket and document written
        UPDATE_NO_HEADER,         // no header line ahead of the document: nothing written
        UPDATE_READ_FAILED,       // the input could not be read to its end
        UPDATE_WRITE_FAILED,      // the output refused bytes
        UPDATE_CONVERSION_FAILED  // a PDF could not be converted (the converter says why)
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
    // With a converter (not owned), a PDF document is converted and its
    // PostScript goes through the injectors, with a PostScript ticket; a
    // conversion that fails ends the run with UPDATE_CONVERSION_FAILED, also
    // after output was written. Without one a PDF is copied unchanged.
    void SetPdfConverter(IPdfConverter* converter) { m_pdfConverter = converter; }
    // Only the selected pages of a PostScript document are written; the
    // injectors see and count only those. Pages are the document's own
    // "%%Page:" comments; a document without them prints whole.
    void SetPageSelection(const PageSelection& selection) { m_selection = selection; }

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

    // The pages counted so far (that print, while copying a document).
    int PageCount() const { return m_iPageCount; }

private:
    // Where the copy stands in the document's structure.
    struct Structure
    {
        int documentDepth = 0;  // included documents open
        enum Section
        {
            NO_SECTION,
            COUNTED_BYTES,
            COUNTED_LINES,
            UP_TO_END_COMMENT
        };
        Section section = NO_SECTION;
        std::uint64_t remaining = 0;         // bytes or lines of a counted section
        const char* sectionStart = nullptr;  // the comment that opened the section
        const char* endComment = nullptr;    // ends a section without a usable count
        bool atLineStart = true;             // the next piece begins a line
        bool afterCarriageReturn = false;    // a lone line feed next ends the same line
        bool holdingPage = false;            // a "%%Page:" line waits in heldPage
        std::string heldPage;
        std::string heldComments;    // its leading comment lines
        bool endOfFileSeen = false;  // the document's own "%%EOF"
        bool skippingPage = false;   // in a page that does not print
    };

    static PSInjectionPointEnum Classify(const char* data, std::size_t length);
    UpdateResult Run(PostscriptInput& reader, int savedOutput, bool bTicket, bool bConvertPdf);
    bool CopyPostscript(PostscriptInput& input, PostscriptOutput& output);
    // One line (or piece of one) outside counted sections.
    void CopyLine(PostscriptInput& input, PostscriptOutput& output, const char* data, std::size_t length);
    void CopyCountedSection(PostscriptInput& input, PostscriptOutput& output);
    void StartSection(PostscriptInput& input, PostscriptOutput& output, const char* data, std::size_t length,
                      bool bBinary);
    void ReleasePage(PostscriptOutput& output, bool bHasPageSetup);
    // Writes the injectors' texts ahead of the point's line and gathers those
    // behind it.
    void Ask(PostscriptOutput& output, PSInjectionPointEnum point, std::vector<std::string>& after);
    // At the end points: tells the injectors when the selection has left out
    // every page of the document so far (FinishDocument says so once).
    void TellWhenNoPageSelected();
    void FinishDocument(PostscriptInput& input, PostscriptOutput& output);
    void WriteFramed(PostscriptOutput& output, const std::vector<std::string>& texts, bool before);

    std::vector<IPostscriptInject*> m_injectors;
    TicketSource m_ticketSource;
    IPdfConverter* m_pdfConverter = nullptr;
    PageSelection m_selection;
    int m_iPageCount = 0;      // pages that print, as the injectors count them
    int m_iDocumentPages = 0;  // the document's pages, printed or not
    int m_standardOutput = 1;
    Structure m_structure;
    std::vector<std::string> m_after;
};
