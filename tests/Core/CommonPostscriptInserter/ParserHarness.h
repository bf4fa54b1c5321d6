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
    };
    RecordingInjector(std::vector<Call>* calls, PSInjectionPointEnum point, std::string before, std::string after)
        : m_calls(calls), m_point(point), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    InjectData GetInjectString(PSInjectionPointEnum point, int page) override
    {
        if (m_calls)
            m_calls->push_back({point, page});
        InjectData data;
        if (point == m_point)
        {
            data.m_strBefore = m_before;
            data.m_strAfter = m_after;
        }
        return data;
    }

private:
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

// Feeds input through a memory file; injectors are taken over by the parser.
ParserRun RunParser(const std::string& input, std::vector<IPostscriptInject*> injectors = {});
// The same through a pipe that a second thread fills in chunks of the given sizes (cycled).
ParserRun RunParserThroughPipe(const std::string& input, const std::vector<std::size_t>& chunks);
