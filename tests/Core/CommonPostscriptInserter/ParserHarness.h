// Runs a PostscriptParser over bytes in memory, as the filter runs it: the
// standard output slot points at /dev/null until the parser restores the
// saved output onto it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "IPostscriptInject.h"
#include "PostscriptParser.h"

// Answers the texts it was given for one point and records every call.
class RecordingInjector : public IPostscriptInject
{
public:
    struct Call
    {
        PSInjectionPointEnum point;
        int page;
        int pageSetup = -1;  // of a page point: 1 or 0 as the parser told; -1 not told
    };
    RecordingInjector(std::vector<Call>* calls, PSInjectionPointEnum point, std::string before, std::string after)
        : m_calls(calls), m_point(point), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    InjectData GetInjectString(PSInjectionPointEnum point, int page) override
    {
        if (m_calls)
            m_calls->push_back({point, page, point == PSINJECTIONPOINT_PAGE ? m_pageSetup : -1});
        m_pageSetup = -1;
        InjectData data;
        if (point == m_point)
        {
            Write(parts);
            data.m_strBefore = m_before;
            data.m_strAfter = m_after;
        }
        return data;
    }
    void SetPageHasPageSetup(bool bHasPageSetup) override { m_pageSetup = bHasPageSetup ? 1 : 0; }
    std::string InjectAtEndOfInput(int) override
    {
        Write(endParts);
        return endText;
    }
    void SetBeforeWriter(const InjectTextWriter* writer) override { m_writer = writer; }

    std::string endText;  // answered when the input ends without a "%%EOF"
    // Handed to the parser's before writer, one by one, ahead of the before
    // text of the point, and of the end text.
    std::vector<std::string> parts;
    std::vector<std::string> endParts;

private:
    void Write(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts)
            if (m_writer)
                (*m_writer)(text);
    }

    const InjectTextWriter* m_writer = nullptr;
    int m_pageSetup = -1;
    std::vector<Call>* m_calls;
    PSInjectionPointEnum m_point;
    std::string m_before;
    std::string m_after;
};

struct ParserRun
{
    PostscriptParser::UpdateResult result;
    std::string output;
    std::vector<PostscriptParser::DocumentKind> ticketKinds;
    int pages;
};

// The ticket text every run writes.
extern const char kTestTicket[];

// Feeds input through a memory file; injectors are taken over by the parser,
// the converter (if any) is not.
ParserRun RunParser(const std::string& input, std::vector<IPostscriptInject*> injectors = {},
                    IPdfConverter* converter = nullptr, const PageSelection& selection = PageSelection());
// The same through a pipe that a second thread fills in chunks of the given sizes (cycled).
ParserRun RunParserThroughPipe(const std::string& input, const std::vector<std::size_t>& chunks);

// Expects the log to hold "WARNING: cupsfilter - " and the warning, or, for
// a null warning, no warning at all.
void ExpectWarning(const std::string& log, const char* warning, const std::string& name);
