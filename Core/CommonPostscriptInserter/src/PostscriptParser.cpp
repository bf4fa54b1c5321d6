#include "PostscriptParser.h"

#include <cstring>
#include <unistd.h>

#include "LogToConsole.h"
#include "NumberReader.h"
#include "PostscriptStreams.h"

namespace
{
struct Comment
{
    const char* text;
    std::size_t length;
    PSInjectionPointEnum point;
};

#define COMMENT(text, point)          \
    {                                 \
        text, sizeof(text) - 1, point \
    }
// Tested in this order; the first hit decides.
const Comment kComments[] = {
    COMMENT("%%Page:", PSINJECTIONPOINT_PAGE),
    COMMENT("%%BeginProlog", PSINJECTIONPOINT_BEGINPROLOG),
    COMMENT("%%EndProlog", PSINJECTIONPOINT_ENDPROLOG),
    COMMENT("%%EndComments", PSINJECTIONPOINT_ENDCOMMENTS),
    COMMENT("%%BeginSetup", PSINJECTIONPOINT_BEGINSETUP),
    COMMENT("%%EndSetup", PSINJECTIONPOINT_ENDSETUP),
    COMMENT("%%BeginPageSetup", PSINJECTIONPOINT_BEGINPAGESETUP),
    COMMENT("%%EndPageSetup", PSINJECTIONPOINT_ENDPAGESETUP),
    COMMENT("%%PageTrailer", PSINJECTIONPOINT_PAGETRAILER),
    COMMENT("%%Trailer", PSINJECTIONPOINT_TRAILER),
    COMMENT("%%EOF", PSINJECTIONPOINT_EOF),
};
#undef COMMENT

const char kBeforeStart[] = "%%----------------------------------------------------------------------- BEFORE\r\n";
const char kBeforeEnd[] = "%%----------------------------------------------------------------------- BEFORE end\r\n";
const char kAfterStart[] = "%%----------------------------------------------------------------------- AFTER\r\n";
const char kAfterEnd[] = "%%----------------------------------------------------------------------- AFTER end\r\n";

// One injector's text between its frame lines, written as it comes: the
// frame opens with the first text that is not empty, and the text ends at
// its first NUL.
class Frame
{
public:
    Frame(PostscriptOutput& output, bool before) : m_output(output), m_before(before) {}
    void Add(const std::string& text)
    {
        if (text.empty())
            return;
        if (!m_open)
        {
            m_open = true;
            if (m_before)
                m_output.Write(kBeforeStart, sizeof(kBeforeStart) - 1);
            else
                m_output.Write(kAfterStart, sizeof(kAfterStart) - 1);
        }
        if (m_cut)
            return;
        const std::size_t length = std::strlen(text.c_str());
        m_output.Write(text.c_str(), length);
        m_cut = length < text.size();
    }
    void Close()
    {
        if (!m_open)
            return;
        if (m_before)
            m_output.Write(kBeforeEnd, sizeof(kBeforeEnd) - 1);
        else
            m_output.Write(kAfterEnd, sizeof(kAfterEnd) - 1);
    }

private:
    PostscriptOutput& m_output;
    const bool m_before;
    bool m_open = false;
    bool m_cut = false;
};

// A page's leading comment lines held back beyond this are let go, and the
// page counts as one without a page-setup section.
const std::size_t kMaxHeldComments = 64 * 1024;

bool Contains(const char* data, std::size_t length, const char* text, std::size_t textLength)
{
    return memmem(data, length, text, textLength) != nullptr;
}

// The keyword at the start of the line, ended by the line, a colon or a blank.
bool IsKeyword(const char* data, std::size_t length, const char* keyword, std::size_t n)
{
    if (length < n || std::memcmp(data, keyword, n) != 0)
        return false;
    if (length == n)
        return true;
    const char next = data[n];
    return next == ':' || next == ' ' || next == '\t' || next == '\r' || next == '\n';
}

enum StructureComment
{
    NOT_STRUCTURE,
    BEGIN_DOCUMENT,
    END_DOCUMENT,
    BEGIN_DATA,
    BEGIN_BINARY
};

struct StructureText
{
    const char* text;
    std::size_t length;
    StructureComment comment;
};
#define STRUCTURE(text, comment)        \
    {                                   \
        text, sizeof(text) - 1, comment \
    }
const StructureText kStructures[] = {
    STRUCTURE("%%BeginDocument", BEGIN_DOCUMENT),
    STRUCTURE("%%EndDocument", END_DOCUMENT),
    STRUCTURE("%%BeginData", BEGIN_DATA),
    STRUCTURE("%%BeginBinary", BEGIN_BINARY),
};
#undef STRUCTURE

// The comments that open or close a part of the file that is not the
// document's own; only at the start of a line, as comments stand.
StructureComment StructureOf(const char* data, std::size_t length)
{
    if (length < 5 || data[0] != '%' || data[1] != '%' || (data[2] != 'B' && data[2] != 'E'))
        return NOT_STRUCTURE;
    for (const StructureText& structure : kStructures)
        if (IsKeyword(data, length, structure.text, structure.length))
            return structure.comment;
    return NOT_STRUCTURE;
}

bool EndsLine(const char* data, std::size_t length)
{
    return length > 0 && (data[length - 1] == '\n' || data[length - 1] == '\r');
}

bool IsBlank(const char* data, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r' && data[i] != '\n' && data[i] != '\f')
            return false;
    return true;
}

// The words of a comment's arguments, behind its keyword and colon.
std::vector<std::string> Arguments(const char* data, std::size_t length, std::size_t keywordLength)
{
    std::vector<std::string> words;
    std::size_t at = keywordLength;
    if (at < length && data[at] == ':')
        ++at;
    while (at < length)
    {
        while (at < length && (data[at] == ' ' || data[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < length && data[at] != ' ' && data[at] != '\t' && data[at] != '\r' && data[at] != '\n')
            ++at;
        if (at == start)
            break;
        words.emplace_back(data + start, at - start);
    }
    return words;
}

// A count of bytes or lines: digits only, within the whole numbers the
// number reader takes.
bool ReadCount(const std::string& word, std::uint64_t& count)
{
    int32_t number = 0;
    if (word.empty() || word[0] == '-' || word[0] == '+' ||
        !NumberReader::TryReadPlainWholeNumber(std::wstring(word.begin(), word.end()), number))
        return false;
    count = static_cast<std::uint64_t>(number);
    return true;
}

bool StartsWith(const char* data, std::size_t length, const char* text)
{
    const std::size_t textLength = std::strlen(text);
    return length >= textLength && std::memcmp(data, text, textLength) == 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What may stand at the start of the header's line, in any order, ahead of
// the header itself: Ctrl-D bytes (drivers that wrote for a serial line end a
// job on one and put one ahead of the next; print-to-file output keeps it),
// the printer job language's reset and a UTF-8 byte-order mark, as editors
// and converters leave one. The number of such bytes the piece starts with.
std::size_t LineStartToSkip(const char* data, std::size_t length)
{
    static const char kReset[] = "\x1b%-12345X";
    static const char kByteOrderMark[] = "\xef\xbb\xbf";
    std::size_t at = 0;
    for (;;)
    {
        if (at < length && data[at] == '\x04')
            ++at;
        else if (StartsWith(data + at, length - at, kReset))
            at += sizeof kReset - 1;
        else if (StartsWith(data + at, length - at, kByteOrderMark))
            at += sizeof kByteOrderMark - 1;
        else
            return at;
    }
}

enum LineAheadOfHeader
{
    HEADER_POSTSCRIPT,  // "%!PS...": a PostScript document's header, or a resource's
    HEADER_OTHER,       // "%!" alone or with other text: a header only where spoolers' lines alone stand ahead
    HEADER_PDF,         // the header of a PDF
    LINE_POSTSCRIPT,    // a comment of a PostScript document: its header has passed
    LINE_SPOOLER,       // blank, or printer job language: what spoolers put ahead of a job
    LINE_NOT_POSTSCRIPT
};

// Bytes that begin a PostScript token (a name, a string, an array, a
// procedure): a line starting with one is code, whatever text follows.
bool BeginsToken(char c)
{
    return c == '/' || c == '(' || c == '<' || c == '[' || c == '{';
}

// The text behind a first byte that stands in a header's "%" place: only a
// real header's exact shape is a header there; any other line with "!PS" or
// "PDF-" behind its first byte is code or a spooler's banner. lineEnds: the
// text runs to its line's end (or the input's).
LineAheadOfHeader ClassifyBehindStrayByte(const char* text, std::size_t length, bool lineEnds)
{
    if (StartsWith(text, length, "!PS-Adobe-") && length > 10 && IsDigit(text[10]))
        return HEADER_POSTSCRIPT;
    if (StartsWith(text, length, "!PS-AdobeFont-") || StartsWith(text, length, "!PS-TrueTypeFont"))
        return HEADER_POSTSCRIPT;
    // "!PS" alone on its line
    if (StartsWith(text, length, "!PS") && lineEnds && (length == 3 || (length == 4 && EndsLine(text, length))))
        return HEADER_POSTSCRIPT;
    // "PDF-1.7" alone on its line, blanks allowed behind it
    if (StartsWith(text, length, "PDF-") && length >= 7 && IsDigit(text[4]) && text[5] == '.' && IsDigit(text[6]) &&
        lineEnds && IsBlank(text + 7, length - 7))
        return HEADER_PDF;
    return LINE_NOT_POSTSCRIPT;
}

// A line at its start, behind the bytes LineStartToSkip skips: "%!" begins
// a PostScript document, as the scheduler's type rules and every interpreter
// read it, and "%PDF-" and a digit a PDF. Any other comment is already part
// of a document. Everything else (blank lines, printer job language, code,
// junk) is not PostScript, unless its first byte stands in a header's "%"
// place (ClassifyBehindStrayByte). lineEnds: the piece runs to the line's
// end (or the input's).
LineAheadOfHeader ClassifyAheadOfHeader(const char* data, std::size_t length, bool lineEnds)
{
    if (StartsWith(data, length, "%!PS"))
        return HEADER_POSTSCRIPT;
    if (StartsWith(data, length, "%!"))
        return HEADER_OTHER;
    if (StartsWith(data, length, "%PDF-") && length > 5 && IsDigit(data[5]))
        return HEADER_PDF;
    if (length > 0 && data[0] == '%')
        return LINE_POSTSCRIPT;
    if (IsBlank(data, length) || StartsWith(data, length, "@PJL"))
        return LINE_SPOOLER;
    if (BeginsToken(data[0]))
        return LINE_NOT_POSTSCRIPT;
    return ClassifyBehindStrayByte(data + 1, length - 1, lineEnds);
}

// Skips the bytes LineStartToSkip names at the input's position, however
// many there are, so that the line's own text is judged, not the tail of a
// piece full of them. The number of bytes skipped.
std::size_t SkipLineStart(PostscriptInput& input)
{
    std::size_t skipped = 0;
    const char* data = nullptr;
    std::size_t length = 0;
    // A reset cut at the window's end is whole in the next window.
    while (input.PeekBytes(PostscriptParser::kLineBufferSize, data, length))
    {
        const std::size_t skip = LineStartToSkip(data, length);
        if (skip == 0)
            break;
        input.NextBytes(skip, data, length);
        skipped += skip;
    }
    return skipped;
}

// The header of a font, a procedure set or another resource, or of an
// encapsulated figure: files that print on their own, but that a document
// also carries inside it.
bool IsResourceHeader(const std::string& header)
{
    for (const char* name : {"%!PS-AdobeFont", "%!PS-TrueTypeFont"})
        if (StartsWith(header.data(), header.size(), name))
            return true;
    // "%!PS-Adobe-3.0 Resource-ProcSet", "%!PS-Adobe-3.0 EPSF-3.0"
    const char kAdobe[] = "%!PS-Adobe-";
    if (!StartsWith(header.data(), header.size(), kAdobe))
        return false;
    std::size_t at = sizeof kAdobe - 1;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < header.size() && IsDigit(header[at]))
            ++at;
        return at > start;
    };
    if (!digits() || at >= header.size() || header[at] != '.')
        return false;
    ++at;
    if (!digits() || at >= header.size() || (header[at] != ' ' && header[at] != '\t'))
        return false;
    while (at < header.size() && (header[at] == ' ' || header[at] == '\t'))
        ++at;
    return StartsWith(header.data() + at, header.size() - at, "Resource-") ||
           StartsWith(header.data() + at, header.size() - at, "EPSF-");
}

// The line about what was dropped ahead of the header is written at every
// threshold, as the scheduler decides whether to keep debug lines.
TLQ550_LogToConsole& DroppedAheadOfHeader()
{
    static TLQ550_LogToConsole log("cupsfilter", TLQ550_LogToConsole::LEVEL_DEBUG);
    return log;
}

TLQ550_LogToConsole& Warnings()
{
    // Above the filter's threshold: a warning says that something the job
    // asked for may be missing.
    static TLQ550_LogToConsole log("cupsfilter", TLQ550_LogToConsole::LEVEL_WARNING);
    return log;
}
}  // namespace

PostscriptParser::PostscriptParser(std::vector<IPostscriptInject*>& injectors, TicketSource ticketSource)
    : m_injectors(injectors), m_ticketSource(std::move(ticketSource))
{
}

PostscriptParser::~PostscriptParser()
{
    for (IPostscriptInject* injector : m_injectors)
        delete injector;
}

PSInjectionPointEnum PostscriptParser::Classify(const char* data, std::size_t length)
{
    const void* nul = std::memchr(data, '\0', length);
    if (nul)
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - data);
    // Every comment begins with "%%": most lines hold none and end here.
    if (!Contains(data, length, "%%", 2))
        return PSINJECTIONPOINT_NONE;
    // One pass over the line notes each comment found at a "%%" outside a
    // string: inside "(...)" the text is data (a producer's "(%%EOF)" end
    // marker, for one); behind a "%" the rest of the line is a comment.
    unsigned found = 0;  // bit i: kComments[i]
    int depth = 0;
    bool inComment = false;
    for (std::size_t i = 0; i < length; ++i)
    {
        const char c = data[i];
        if (depth > 0)
        {
            if (c == '\\')
                ++i;
            else if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            continue;
        }
        if (c == '(' && !inComment)
        {
            depth = 1;
            continue;
        }
        if (c != '%')
            continue;
        inComment = true;
        if (i + 2 >= length || data[i + 1] != '%')
            continue;
        for (std::size_t k = 0; k < sizeof kComments / sizeof kComments[0]; ++k)
        {
            const Comment& comment = kComments[k];
            if (data[i + 2] == comment.text[2] && length - i >= comment.length &&
                std::memcmp(data + i, comment.text, comment.length) == 0)
                found |= 1u << k;
        }
    }
    for (std::size_t k = 0; k < sizeof kComments / sizeof kComments[0]; ++k)
        if (found & (1u << k))
            return kComments[k].point;
    return PSINJECTIONPOINT_NONE;
}

PSInjectionPointEnum PostscriptParser::ClassifyLine(const char* data, std::size_t length)
{
    const PSInjectionPointEnum point = Classify(data, length);
    if (point == PSINJECTIONPOINT_PAGE)
        ++m_iPageCount;
    return point;
}

PSInjectionPointEnum PostscriptParser::parseLine(std::string line)
{
    return ClassifyLine(line.data(), line.size());
}

std::size_t PostscriptParser::ReadLine(char* buffer, std::size_t size, PostscriptInput& input)
{
    if (size == 0)
        return 0;
    const char* data = nullptr;
    std::size_t length = 0;
    if (size < 2 || !input.NextLine(size - 1, data, length))
    {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, data, length);
    buffer[length] = '\0';
    return length;
}

bool PostscriptParser::WriteTicket(int savedOutput, DocumentKind kind)
{
    const std::string ticket = m_ticketSource ? m_ticketSource(kind) : std::string();
    if (::dup2(savedOutput, m_standardOutput) < 0)
        return false;
    ::close(savedOutput);
    // A buffer of the ticket's size, not of the document's.
    PostscriptOutput output(m_standardOutput, ticket.size() + 1);
    output.Write(ticket.c_str(), std::strlen(ticket.c_str()));
    return output.Flush();
}

void PostscriptParser::WriteFramed(PostscriptOutput& output, const std::vector<std::string>& texts, bool before)
{
    for (const std::string& text : texts)
    {
        Frame frame(output, before);
        frame.Add(text);
        frame.Close();
    }
}

void PostscriptParser::Ask(PostscriptOutput& output, PSInjectionPointEnum point, std::vector<std::string>& after)
{
    after.clear();
    for (IPostscriptInject* injector : m_injectors)
    {
        // An injector's before text is written as soon as it comes, in
        // injector order, as the texts ahead of a line always are.
        Frame frame(output, true);
        const InjectTextWriter writer = [&frame](const std::string& text) { frame.Add(text); };
        injector->SetBeforeWriter(&writer);
        InjectData inject = injector->GetInjectString(point, m_iPageCount);
        injector->SetBeforeWriter(nullptr);
        frame.Add(inject.m_strBefore);
        frame.Close();
        if (!inject.m_strAfter.empty())
            after.push_back(std::move(inject.m_strAfter));
    }
}

void PostscriptParser::ReleasePage(PostscriptOutput& output, bool bHasPageSetup)
{
    Structure& s = m_structure;
    s.holdingPage = false;
    for (IPostscriptInject* injector : m_injectors)
        injector->SetPageHasPageSetup(bHasPageSetup);
    Ask(output, PSINJECTIONPOINT_PAGE, m_after);
    output.Write(s.heldPage.data(), s.heldPage.size());
    WriteFramed(output, m_after, false);
    output.Write(s.heldComments.data(), s.heldComments.size());
    s.heldPage.clear();
    s.heldComments.clear();
}

void PostscriptParser::StartSection(PostscriptInput& input, PostscriptOutput& output, const char* data,
                                    std::size_t length, bool bBinary)
{
    Structure& s = m_structure;
    const char* keyword = bBinary ? "%%BeginBinary" : "%%BeginData";
    s.sectionStart = keyword;
    const std::vector<std::string> words = Arguments(data, length, std::strlen(keyword));
    std::uint64_t count = 0;
    if (words.empty() || !ReadCount(words[0], count))
    {
        // No usable count: the section's own end comment ends it.
        s.section = Structure::UP_TO_END_COMMENT;
        s.endComment = bBinary ? "%%EndBinary" : "%%EndData";
        return;
    }
    // The counted bytes or lines begin behind the comment's line end.
    bool lineEnded = EndsLine(data, length);
    char last = length > 0 ? data[length - 1] : '\0';
    while (!lineEnded)
    {
        const char* piece = nullptr;
        std::size_t pieceLength = 0;
        if (!input.NextLine(kLineBufferSize - 1, piece, pieceLength))
            break;
        output.WriteView(piece, pieceLength);
        lineEnded = EndsLine(piece, pieceLength);
        last = piece[pieceLength - 1];
    }
    if (last == '\r' && input.PeekByte() == '\n')
    {
        const char* lineFeed = nullptr;
        std::size_t one = 0;
        if (input.NextBytes(1, lineFeed, one))
            output.WriteView(lineFeed, one);
    }
    s.atLineStart = true;
    s.afterCarriageReturn = false;
    s.remaining = count;
    const bool lines = !bBinary && words.size() >= 3 && words[2] == "Lines";
    s.section = count == 0 ? Structure::NO_SECTION : lines ? Structure::COUNTED_LINES : Structure::COUNTED_BYTES;
}

void PostscriptParser::CopyCountedSection(PostscriptInput& input, PostscriptOutput& output)
{
    Structure& s = m_structure;
    const char* data = nullptr;
    std::size_t length = 0;
    if (s.section == Structure::COUNTED_BYTES)
    {
        const std::uint64_t most = s.remaining < (1u << 30) ? s.remaining : (1u << 30);
        if (!input.NextBytes(static_cast<std::size_t>(most), data, length))
            return;
        s.remaining -= length;
    }
    else
    {
        if (!input.NextLine(kLineBufferSize - 1, data, length))
            return;
        // Pieces of a long line count once, at its end; so does a CR LF pair.
        const bool lineFeedOfPair = s.afterCarriageReturn && length == 1 && data[0] == '\n';
        if (EndsLine(data, length) && !lineFeedOfPair)
            --s.remaining;
    }
    output.WriteView(data, length);
    s.atLineStart = EndsLine(data, length);
    s.afterCarriageReturn = data[length - 1] == '\r';
    if (s.remaining == 0)
        s.section = Structure::NO_SECTION;
}

void PostscriptParser::CopyLine(PostscriptInput& input, PostscriptOutput& output, const char* data, std::size_t length)
{
    Structure& s = m_structure;
    const bool lineStart = s.atLineStart;
    const bool lineFeedOfPair = s.afterCarriageReturn && length == 1 && data[0] == '\n';
    s.atLineStart = EndsLine(data, length);
    s.afterCarriageReturn = data[length - 1] == '\r';

    if (s.section == Structure::UP_TO_END_COMMENT)
    {
        if (lineStart && IsKeyword(data, length, s.endComment, std::strlen(s.endComment)))
            s.section = Structure::NO_SECTION;
        output.WriteView(data, length);
        return;
    }

    const StructureComment structure = lineStart ? StructureOf(data, length) : NOT_STRUCTURE;
    if (structure != NOT_STRUCTURE)
    {
        if (s.holdingPage)
            ReleasePage(output, false);
        output.WriteView(data, length);
        if (structure == BEGIN_DOCUMENT)
            ++s.documentDepth;
        else if (structure == END_DOCUMENT && s.documentDepth > 0)
            --s.documentDepth;
        else if (structure == BEGIN_DATA || structure == BEGIN_BINARY)
            StartSection(input, output, data, length, structure == BEGIN_BINARY);
        return;
    }
    // An included document's comments are not this document's.
    if (s.documentDepth > 0)
    {
        output.WriteView(data, length);
        return;
    }

    const PSInjectionPointEnum point = Classify(data, length);
    if (s.skippingPage)
    {
        // A page that does not print lasts up to the next page or the trailer.
        if (point != PSINJECTIONPOINT_PAGE && point != PSINJECTIONPOINT_TRAILER && point != PSINJECTIONPOINT_EOF)
        {
            output.WriteView(data, length);
            return;
        }
        s.skippingPage = false;
        output.SetDiscarding(false);
    }
    if (s.holdingPage)
    {
        const bool comment = lineStart && data[0] == '%';
        if (point == PSINJECTIONPOINT_NONE && (comment || lineFeedOfPair || IsBlank(data, length)) &&
            s.heldComments.size() + length <= kMaxHeldComments)
        {
            s.heldComments.append(data, length);
            return;
        }
        ReleasePage(output, point == PSINJECTIONPOINT_BEGINPAGESETUP);
    }
    if (point == PSINJECTIONPOINT_NONE)
    {
        output.WriteView(data, length);
        return;
    }
    if (point == PSINJECTIONPOINT_PAGE)
    {
        ++m_iDocumentPages;
        if (!m_selection.Prints(m_iDocumentPages))
        {
            s.skippingPage = true;
            output.SetDiscarding(true);
            return;
        }
        ++m_iPageCount;
        s.holdingPage = true;
        s.heldPage.assign(data, length);
        return;
    }
    if (point == PSINJECTIONPOINT_EOF)
    {
        s.endOfFileSeen = true;
        TellWhenNoPageSelected();
    }
    Ask(output, point, m_after);
    output.WriteView(data, length);
    WriteFramed(output, m_after, false);
}

void PostscriptParser::TellWhenNoPageSelected()
{
    if (m_selection.All() || m_iPageCount > 0 || m_iDocumentPages == 0)
        return;
    for (IPostscriptInject* injector : m_injectors)
        injector->SetNoPageSelected();
}

void PostscriptParser::FinishDocument(PostscriptInput& input, PostscriptOutput& output)
{
    Structure& s = m_structure;
    if (s.skippingPage)
    {
        s.skippingPage = false;
        output.SetDiscarding(false);
    }
    if (s.holdingPage)
        ReleasePage(output, false);
    if (!m_selection.All() && m_iDocumentPages == 0)
        Warnings().warning(
            "the document has no \"%%%%Page:\" comments, so no pages can be selected: "
            "page-ranges and page-set are ignored and every page prints");
    else if (!m_selection.All() && m_iPageCount == 0)
        Warnings().warning("page-ranges and page-set select none of the document's %d page(s): no page prints",
                           m_iDocumentPages);
    if (input.Failed() || output.Failed())
        return;
    if (!s.endOfFileSeen)
    {
        TellWhenNoPageSelected();
        for (IPostscriptInject* injector : m_injectors)
        {
            Frame frame(output, true);
            const InjectTextWriter writer = [&frame](const std::string& text) { frame.Add(text); };
            injector->SetBeforeWriter(&writer);
            const std::string text = injector->InjectAtEndOfInput(m_iPageCount);
            injector->SetBeforeWriter(nullptr);
            frame.Add(text);
            frame.Close();
        }
    }
    if (s.documentDepth > 0)
        Warnings().warning(
            "the document ends inside %d included document(s) (\"%%%%BeginDocument\" without "
            "\"%%%%EndDocument\"): nothing was injected after the first of them",
            s.documentDepth);
    if (s.section != Structure::NO_SECTION)
        Warnings().warning("the document ends inside a \"%s\" section: nothing was injected after its start",
                           s.sectionStart);
}

bool PostscriptParser::CopyPostscript(PostscriptInput& input, PostscriptOutput& output)
{
    Structure& s = m_structure;
    const char* data = nullptr;
    std::size_t length = 0;
    for (;;)
    {
        if (s.section == Structure::COUNTED_BYTES || s.section == Structure::COUNTED_LINES)
        {
            if (input.PeekByte() < 0)
                break;
            CopyCountedSection(input, output);
            if (output.Failed())
                return false;
            continue;
        }
        // Lines without a "%" hold no comment: they go out in bulk, unless a
        // page line waits for the line that tells whether a page setup follows.
        if (!s.holdingPage)
        {
            if (!input.NextPlainRun('%', kLineBufferSize - 1, data, length))
                break;
            if (length > 0)
            {
                output.WriteView(data, length);
                s.atLineStart = EndsLine(data, length);
                s.afterCarriageReturn = data[length - 1] == '\r';
                if (output.Failed())
                    return false;
                continue;
            }
        }
        if (!input.NextLine(kLineBufferSize - 1, data, length))
            break;
        CopyLine(input, output, data, length);
        if (output.Failed())
            return false;
    }
    FinishDocument(input, output);
    return !output.Failed();
}

PostscriptParser::UpdateResult PostscriptParser::Run(PostscriptInput& reader, int savedOutput, bool bTicket,
                                                     bool bConvertPdf)
{
    const char* data = nullptr;
    std::size_t length = 0;
    std::string header;
    DocumentKind kind = DOCUMENT_POSTSCRIPT;
    // A header is never taken from inside a document: only what is not
    // PostScript may stand ahead of it, and a comment ends the search. Only a
    // line's start is tested, not the later pieces of a line longer than one.
    bool atLineStart = true;
    bool afterCarriageReturn = false;
    // A dropped line no spooler writes: code, which a resource's header or a
    // header that is not "%!PS" behind it belongs to.
    bool droppedCode = false;
    bool blankSoFar = false;  // a blank line's later pieces may still hold code
    std::size_t droppedLines = 0;
    std::size_t droppedBytes = 0;
    for (;;)
    {
        // A line feed right behind a carriage return ends the same line.
        const bool lineStart = atLineStart && !(afterCarriageReturn && reader.PeekByte() == '\n');
        if (lineStart)
            droppedBytes += SkipLineStart(reader);
        if (!reader.NextLine(kLineBufferSize - 1, data, length))
            return reader.Failed() ? UPDATE_READ_FAILED : UPDATE_NO_HEADER;
        afterCarriageReturn = data[length - 1] == '\r';
        if (lineStart)
        {
            // A piece shorter than asked for without a line end is the input's last.
            const bool lineEnds = EndsLine(data, length) || length < kLineBufferSize - 1;
            const LineAheadOfHeader line = ClassifyAheadOfHeader(data, length, lineEnds);
            if (line == LINE_POSTSCRIPT || (line == HEADER_OTHER && droppedCode))
                return UPDATE_NO_HEADER;
            if (line == HEADER_POSTSCRIPT || line == HEADER_OTHER || line == HEADER_PDF)
            {
                kind = line == HEADER_PDF ? DOCUMENT_PDF : DOCUMENT_POSTSCRIPT;
                header.assign(data, length);
                header[0] = '%';
                break;
            }
            blankSoFar = line == LINE_SPOOLER && IsBlank(data, length);
            droppedCode = droppedCode || line == LINE_NOT_POSTSCRIPT;
            ++droppedLines;
        }
        else if (blankSoFar && !IsBlank(data, length))
        {
            droppedCode = true;
            blankSoFar = false;
        }
        atLineStart = EndsLine(data, length);
        droppedBytes += length;
    }
    if (droppedCode && IsResourceHeader(header))
        return UPDATE_NO_HEADER;
    if (droppedBytes > 0)
        DroppedAheadOfHeader().debug("dropped %s line(s) and %s byte(s) ahead of the header line",
                                     LogCount(droppedLines).c_str(), LogCount(droppedBytes).c_str());

    if (kind == DOCUMENT_PDF && bConvertPdf)
    {
        const int converted = m_pdfConverter->Start(header, reader);
        if (converted < 0)
        {
            m_pdfConverter->Finish();
            return UPDATE_CONVERSION_FAILED;
        }
        UpdateResult result;
        {
            PostscriptInput postscript(converted);
            result = Run(postscript, savedOutput, bTicket, false);
        }
        // A converter that fails has left a document cut short, whatever
        // came out; only a refused output says more.
        if (!m_pdfConverter->Finish() && result != UPDATE_WRITE_FAILED)
            return UPDATE_CONVERSION_FAILED;
        return result;
    }

    if (bTicket && !WriteTicket(savedOutput, kind))
        return UPDATE_WRITE_FAILED;

    PostscriptOutput output(m_standardOutput);
    // Views of the input's buffer go out before it moves or refills.
    reader.SetBeforeReuse([&output] { output.Flush(); });
    output.Write(header.data(), header.size());
    m_structure.atLineStart = EndsLine(header.data(), header.size());
    m_structure.afterCarriageReturn = header.back() == '\r';
    if (kind == DOCUMENT_POSTSCRIPT)
    {
        CopyPostscript(reader, output);
    }
    else
    {
        while (!output.Failed() && reader.NextBlock(data, length))
            output.WriteView(data, length);
    }
    const bool flushed = output.Flush();
    reader.SetBeforeReuse(nullptr);
    if (!flushed)
        return UPDATE_WRITE_FAILED;
    return reader.Failed() ? UPDATE_READ_FAILED : UPDATE_DONE;
}

PostscriptParser::UpdateResult PostscriptParser::updateFile(int input, int savedOutput, bool bTicket)
{
    PostscriptInput reader(input);
    return Run(reader, savedOutput, bTicket, m_pdfConverter != nullptr);
}
