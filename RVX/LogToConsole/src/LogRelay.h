// Standard error through the log. While a relay runs, descriptor 2 is a pipe
// that the relay reads on a thread of its own: whatever a library of the
// process or a child program writes there becomes DEBUG lines that quote it
// (LogQuoted), bounded, escaped and under a level word, and the loggers write
// to the real standard error. A line that begins "ERROR:" or "WARNING:" (a
// loaded module's own logger) keeps that level, its text quoted the same way.
// A program whose standard error the scheduler reads (the filter) runs one
// for its whole job, so that neither a child's message nor a library's
// warning, however long or whatever it holds, can reach the scheduler as a
// line of its own. A document can make a converter write millions of lines:
// only the first ones of a run are logged, then one line that counts the
// rest.
#pragma once

#include <cstddef>
#include <string>
#include <thread>

class TLQ550_LogRelay
{
public:
    // Lines are logged under context, each as "<label>: <quoted line>".
    TLQ550_LogRelay(std::string context, std::string label);
    // Stop()s.
    ~TLQ550_LogRelay();
    TLQ550_LogRelay(const TLQ550_LogRelay&) = delete;
    TLQ550_LogRelay& operator=(const TLQ550_LogRelay&) = delete;

    // Puts the pipe on descriptor 2 and starts reading it. False, with the
    // reason in why and descriptor 2 as it was, when that cannot be done.
    bool Start(std::string& why);
    // Puts the real standard error back on descriptor 2, logs what is still
    // in the pipe (a last line without its end included) and ends the
    // thread. A child that still holds the pipe is not waited for.
    void Stop();

    // The longest part of one line that is kept and quoted.
    static constexpr std::size_t kQuotedBytes = 160;
    // The most lines one run logs at debug level, and apart from them the most
    // that keep their level: a converter's flood leaves a module's errors
    // their room. Past them, Stop() logs "stderr: … 199,800 more lines left
    // out".
    static constexpr std::size_t kMaxLines = 200;

private:
    void Run();
    // Logs the line kept so far, unless it is empty.
    void LogLine();

    std::string m_context;
    std::string m_label;
    int m_realError = -1;
    int m_previousOutput = 2;
    int m_read = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::string m_line;          // its first bytes, a little over kQuotedBytes
    std::size_t m_lineSize = 0;  // every byte of it
    std::size_t m_debugLines = 0;
    std::size_t m_levelledLines = 0;
    std::size_t m_leftOut = 0;
};
