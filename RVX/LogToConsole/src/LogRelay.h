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
// rest, then the last few, where a converter names its fatal cause.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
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

    // What a run has read so far.
    struct Heard
    {
        std::size_t lines = 0;      // non-empty lines, one still without its end included
        std::string last;           // the start of the last of them, a little over kQuotedBytes
        std::size_t lastBytes = 0;  // the whole length of that line
    };
    // Waits until the running relay has read what is in the pipe by now (a
    // writer that goes on is not waited for) and answers what it heard.
    // Nothing heard when it does not run.
    Heard HeardSoFar();

    // For a handler of a signal that ends the process, async-signal-safe:
    // the running relay reads what is in the pipe by now and logs what
    // Stop() would, and the handler waits for that at most kFinishMs. Does
    // nothing when no relay runs.
    static void FinishFromSignalHandler();
    static constexpr int kFinishMs = 2000;

    // The longest part of one line that is kept and quoted.
    static constexpr std::size_t kQuotedBytes = 160;
    // The most lines one run logs at debug level, and apart from them the most
    // that keep their level: a converter's flood leaves a module's errors
    // their room. Past them, the end of the run logs "stderr: … 199,780 more
    // lines left out; the last 20 follow" and the last kLastLines of those
    // that were not logged.
    static constexpr std::size_t kMaxLines = 200;
    static constexpr std::size_t kLastLines = 20;

private:
    // A line read, kept to be logged at the end of the run if it was not.
    struct Kept
    {
        std::string text;  // its first bytes, a little over kQuotedBytes
        std::size_t bytes = 0;
        int32_t level = 0;
        std::size_t skip = 0;  // the level word and blanks ahead of the text
        bool logged = false;
    };

    void Run();
    // Reads and logs what the pipe holds, at most about limit bytes. False
    // when the pipe has no writer left or fails.
    bool ReadAvailable(std::size_t limit);
    // Logs the line kept so far, unless it is empty, and keeps it in the ring.
    void LogLine();
    void Write(const Kept& line) const;
    // The last line, the count of those left out and the last ones not logged.
    void EndRun();
    Heard HeardNow() const;

    std::string m_context;
    std::string m_label;
    int m_realError = -1;
    int m_previousOutput = 2;
    int m_read = -1;
    std::size_t m_pipeBytes = 65536;
    int m_wake[2] = {-1, -1};
    int m_done[2] = {-1, -1};
    std::thread m_thread;
    std::string m_line;          // its first bytes, a little over kQuotedBytes
    std::size_t m_lineSize = 0;  // every byte of it
    std::size_t m_debugLines = 0;
    std::size_t m_levelledLines = 0;
    std::size_t m_leftOut = 0;
    std::size_t m_linesHeard = 0;
    std::array<Kept, kLastLines> m_ring;
    std::size_t m_ringNext = 0;
    std::size_t m_ringSize = 0;

    std::mutex m_lock;
    std::condition_variable m_answered;
    std::size_t m_asked = 0;  // under m_lock, as are the three below
    std::size_t m_answers = 0;
    bool m_finished = false;
    Heard m_heard;
};
