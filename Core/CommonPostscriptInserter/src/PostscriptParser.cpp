#include "PostscriptParser.h"

#include <cstring>
#include <unistd.h>

#include "PostscriptStreams.h"

namespace
{
struct Comment
{
    const char* text;
    std::size_t length;
    PSInjectionPointEnum point;
};

#define COMMENT(text, point) {text, sizeof(text) - 1, point}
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

const char kBeforeStart[] =
    "%%----------------------------------------------------------------------- BEFORE\r\n";
const char kBeforeEnd[] =
    "%%----------------------------------------------------------------------- BEFORE end\r\n";
const char kAfterStart[] =
    "%%----------------------------------------------------------------------- AFTER\r\n";
const char kAfterEnd[] =
    "%%----------------------------------------------------------------------- AFTER end\r\n";

bool Contains(const char* data, std::size_t length, const char* text, std::size_t textLength)
{
    return memmem(data, length, text, textLength) != nullptr;
}

bool BeginsWith(const std::string& line, const char* prefix)
{
    return line.compare(0, std::strlen(prefix), prefix) == 0;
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

PSInjectionPointEnum PostscriptParser::ClassifyLine(const char* data, std::size_t length)
{
    const void* nul = std::memchr(data, '\0', length);
    if (nul)
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - data);
    // Every comment begins with "%%": most lines hold none and end here.
    if (!Contains(data, length, "%%", 2))
        return PSINJECTIONPOINT_NONE;
    for (const Comment& comment : kComments)
    {
        if (Contains(data, length, comment.text, comment.length))
        {
            if (comment.point == PSINJECTIONPOINT_PAGE)
                ++m_iPageCount;
            return comment.point;
        }
    }
    return PSINJECTIONPOINT_NONE;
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
    PostscriptOutput output(m_standardOutput);
    output.Write(ticket.c_str(), std::strlen(ticket.c_str()));
    return output.Flush();
}

void PostscriptParser::WriteFramed(PostscriptOutput& output, const std::vector<std::string>& texts, bool before)
{
    for (const std::string& text : texts)
    {
        if (before)
            output.Write(kBeforeStart, sizeof(kBeforeStart) - 1);
        else
            output.Write(kAfterStart, sizeof(kAfterStart) - 1);
        output.Write(text.c_str(), std::strlen(text.c_str()));
        if (before)
            output.Write(kBeforeEnd, sizeof(kBeforeEnd) - 1);
        else
            output.Write(kAfterEnd, sizeof(kAfterEnd) - 1);
    }
}

bool PostscriptParser::CopyPostscript(PostscriptInput& input, PostscriptOutput& output)
{
    const char* data = nullptr;
    std::size_t length = 0;
    std::vector<std::string> before;
    std::vector<std::string> after;
    for (;;)
    {
        // Lines without a "%" hold no comment: they go out in bulk.
        if (!input.NextPlainRun('%', kLineBufferSize - 1, data, length))
            break;
        if (length > 0)
        {
            output.WriteView(data, length);
            if (output.Failed())
                return false;
            continue;
        }
        if (!input.NextLine(kLineBufferSize - 1, data, length))
            break;
        const PSInjectionPointEnum point = ClassifyLine(data, length);
        if (point == PSINJECTIONPOINT_NONE)
        {
            output.WriteView(data, length);
            continue;
        }
        before.clear();
        after.clear();
        for (IPostscriptInject* injector : m_injectors)
        {
            InjectData inject = injector->GetInjectString(point, m_iPageCount);
            if (!inject.m_strBefore.empty())
                before.push_back(std::move(inject.m_strBefore));
            if (!inject.m_strAfter.empty())
                after.push_back(std::move(inject.m_strAfter));
        }
        WriteFramed(output, before, true);
        output.WriteView(data, length);
        WriteFramed(output, after, false);
        if (output.Failed())
            return false;
    }
    return true;
}

PostscriptParser::UpdateResult PostscriptParser::updateFile(int input, int savedOutput, bool bTicket)
{
    PostscriptInput reader(input);
    const char* data = nullptr;
    std::size_t length = 0;
    std::string header;
    DocumentKind kind = DOCUMENT_POSTSCRIPT;
    for (;;)
    {
        if (!reader.NextLine(kLineBufferSize - 1, data, length))
            return reader.Failed() ? UPDATE_READ_FAILED : UPDATE_NO_HEADER;
        header.assign(data, length);
        header[0] = '%';
        if (BeginsWith(header, "%!PS"))
        {
            kind = DOCUMENT_POSTSCRIPT;
            break;
        }
        if (BeginsWith(header, "%PDF"))
        {
            kind = DOCUMENT_PDF;
            break;
        }
    }

    if (bTicket && !WriteTicket(savedOutput, kind))
        return UPDATE_WRITE_FAILED;

    PostscriptOutput output(m_standardOutput);
    // Views of the input's buffer go out before it moves or refills.
    reader.SetBeforeReuse([&output] { output.Flush(); });
    output.Write(header.data(), header.size());
    if (kind == DOCUMENT_POSTSCRIPT)
    {
        CopyPostscript(reader, output);
    }
    else
    {
        while (!output.Failed() && reader.NextBlock(data, length))
            output.WriteView(data, length);
    }
    if (!output.Flush())
        return UPDATE_WRITE_FAILED;
    return reader.Failed() ? UPDATE_READ_FAILED : UPDATE_DONE;
}
