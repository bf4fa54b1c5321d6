#include "LogRelay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "LogToConsole.h"

namespace
{
// Descriptor 2 on a fresh temporary file for the test's life: what reaches
// the "real" standard error is read back from there.
class RealStandardError
{
public:
    RealStandardError()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        m_file = std::tmpfile();
        ::dup2(::fileno(m_file), 2);
    }
    ~RealStandardError()
    {
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        std::fclose(m_file);
    }
    std::string Text() const
    {
        std::string text;
        char buffer[4096];
        ssize_t got;
        off_t at = 0;
        while ((got = ::pread(::fileno(m_file), buffer, sizeof buffer, at)) > 0)
        {
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
        return text;
    }

private:
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};

void WriteRaw(const std::string& bytes)
{
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(2, bytes.data(), bytes.size()));
}

// Writes the text onto descriptor 2 from a child process and waits for it.
// The text is made before the fork: the relay's thread may hold the
// allocator's lock at that moment, and the child has no such thread.
void WriteFromAChild(const std::string& text)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        (void)!::write(2, text.data(), text.size());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

// The relayed lines in order, without the logger's own line, which comes
// whenever it was written; own counts how often it came.
std::vector<std::string> WithoutOwnLine(const std::vector<std::string>& lines, const std::string& ownLine, int& own)
{
    std::vector<std::string> relayed;
    own = 0;
    for (const std::string& line : lines)
    {
        if (line == ownLine)
            ++own;
        else
            relayed.push_back(line);
    }
    return relayed;
}

// Errors and warnings a loaded module's own logger writes keep their level.
TEST(LogRelayTest, WhatIsWrittenToStandardErrorBecomesQuotedDebugLines)
{
    RealStandardError real;
    {
        TLQ550_LogRelay relay("cupsfilter", "stderr");
        std::string why;
        ASSERT_TRUE(relay.Start(why)) << why;
        WriteRaw("Syntax Error: ExtGState '" + std::string(3000, 'A') + "'\n");
        WriteRaw("\n(process:12): Pango-CRITICAL **: assertion 'size >= 0' failed\n\n");
        WriteRaw("STATE: +spoofed-report\r\nPPD:DefaultPageSize=Letter\n");
        WriteRaw("ERROR: \x1b[31mred\n");
        WriteRaw("WARNING:  " + std::string(3000, 'W') + "\n");
        WriteRaw("ERRORS: no level word\n DEBUG: nor this\n");
        // The loggers write past the relay, as themselves.
        TLQ550_LogToConsole("cupsfilter").error("the filter's own line");
        WriteRaw("a last line without its end");
    }
    const std::vector<std::string> want = {
        "DEBUG: cupsfilter - stderr: \"Syntax Error: ExtGState '" + std::string(135, 'A') + "…\" (3,026 bytes)",
        "DEBUG: cupsfilter - stderr: \"(process:12): Pango-CRITICAL **: assertion 'size >= 0' failed\"",
        "DEBUG: cupsfilter - stderr: \"STATE: +spoofed-report\"",
        "DEBUG: cupsfilter - stderr: \"PPD:DefaultPageSize=Letter\"",
        "ERROR: cupsfilter - stderr: \"\\x1b[31mred\"",
        "WARNING: cupsfilter - stderr: \"" + std::string(TLQ550_LogRelay::kQuotedBytes, 'W') + "…\" (3,000 bytes)",
        "DEBUG: cupsfilter - stderr: \"ERRORS: no level word\"",
        "DEBUG: cupsfilter - stderr: \" DEBUG: nor this\"",
        "DEBUG: cupsfilter - stderr: \"a last line without its end\"",
    };
    const std::vector<std::string> lines = Lines(real.Text());
    for (const std::string& line : lines)
        EXPECT_LE(line.size() + 1, TLQ550_LogToConsole::kMaxLineBytes);
    int own = 0;
    const std::vector<std::string> relayed = WithoutOwnLine(lines, "ERROR: cupsfilter - the filter's own line", own);
    EXPECT_EQ(1, own);
    EXPECT_EQ(want, relayed);
}

TEST(LogRelayTest, ChildProgramsWriteThroughTheRelayAndStopGivesTheRealStandardErrorBack)
{
    RealStandardError real;
    {
        TLQ550_LogRelay relay("cupsfilter", "stderr");
        std::string why;
        ASSERT_TRUE(relay.Start(why)) << why;
        WriteFromAChild("child says\n" + std::string(70000, 'x') + "\n");
        relay.Stop();
        WriteRaw("after the relay\n");
        relay.Stop();  // a second stop does nothing
    }
    const std::vector<std::string> want = {
        "DEBUG: cupsfilter - stderr: \"child says\"",
        "DEBUG: cupsfilter - stderr: \"" + std::string(TLQ550_LogRelay::kQuotedBytes, 'x') + "…\" (70,000 bytes)",
        "after the relay",
    };
    EXPECT_EQ(want, Lines(real.Text()));
    EXPECT_EQ(2, TLQ550_LogToConsole::outputDescriptor());
}

// A converter can write millions of lines: a run logs the first ones of
// each kind, so that a flood of debug lines leaves a module's errors their
// room, and at its end one line that counts the rest, then the last lines
// it did not log, with their level: a converter names its fatal cause last.
// The next run starts counting afresh.
TEST(LogRelayTest, AFloodIsCutToItsFirstLinesACountAndItsLastLines)
{
    const std::size_t kDebugLines = 1000;
    const std::size_t kErrorLines = TLQ550_LogRelay::kMaxLines + 50;
    RealStandardError real;
    TLQ550_LogRelay relay("c", "stderr");
    std::string why;
    ASSERT_TRUE(relay.Start(why)) << why;
    std::string flood;
    for (std::size_t n = 0; n < kDebugLines; ++n)
    {
        flood += "Syntax Error: " + std::to_string(n) + "\n";
        if (n < kErrorLines)
            flood += "ERROR: e" + std::to_string(n) + "\n";
    }
    flood += "ERROR: the fatal cause\n";
    WriteRaw(flood);
    TLQ550_LogToConsole("c").error("the filter's own line");
    relay.Stop();
    ASSERT_TRUE(relay.Start(why)) << why;
    WriteRaw("the next run\n");
    relay.Stop();

    std::vector<std::string> want;
    for (std::size_t n = 0; n < TLQ550_LogRelay::kMaxLines; ++n)
    {
        want.push_back("DEBUG: c - stderr: \"Syntax Error: " + std::to_string(n) + "\"");
        want.push_back("ERROR: c - stderr: \"e" + std::to_string(n) + "\"");
    }
    const std::size_t notLogged = kDebugLines + kErrorLines + 1 - 2 * TLQ550_LogRelay::kMaxLines;
    want.push_back("DEBUG: c - stderr: … " + LogCount(notLogged - TLQ550_LogRelay::kLastLines) +
                   " more lines left out; the last " + std::to_string(TLQ550_LogRelay::kLastLines) + " follow");
    for (std::size_t n = kDebugLines - TLQ550_LogRelay::kLastLines + 1; n < kDebugLines; ++n)
        want.push_back("DEBUG: c - stderr: \"Syntax Error: " + std::to_string(n) + "\"");
    want.push_back("ERROR: c - stderr: \"the fatal cause\"");
    want.push_back("DEBUG: c - stderr: \"the next run\"");
    int own = 0;
    const std::vector<std::string> relayed =
        WithoutOwnLine(Lines(real.Text()), "ERROR: c - the filter's own line", own);
    EXPECT_EQ(1, own);
    EXPECT_EQ(want, relayed);
}

// A run of a few lines more than the first ones logs them all, and no count.
TEST(LogRelayTest, LinesPastTheFirstOnesThatFitTheLastOnesAreAllLogged)
{
    RealStandardError real;
    {
        TLQ550_LogRelay relay("c", "stderr");
        std::string why;
        ASSERT_TRUE(relay.Start(why)) << why;
        std::string lines;
        for (std::size_t n = 0; n < TLQ550_LogRelay::kMaxLines + TLQ550_LogRelay::kLastLines; ++n)
            lines += std::to_string(n) + "\n";
        WriteRaw(lines);
    }
    std::vector<std::string> want;
    for (std::size_t n = 0; n < TLQ550_LogRelay::kMaxLines + TLQ550_LogRelay::kLastLines; ++n)
        want.push_back("DEBUG: c - stderr: \"" + std::to_string(n) + "\"");
    EXPECT_EQ(want, Lines(real.Text()));
}

// What the relay has heard by the time it is asked, a child's last words
// among it, however far behind the relay's thread is, and the line that has
// no end yet; nothing while it does not run.
TEST(LogRelayTest, WhatWasHeardSoFarEndsWithTheLastLine)
{
    RealStandardError real;
    TLQ550_LogRelay relay("c", "stderr");
    EXPECT_EQ(relay.HeardSoFar().lines, 0u);
    std::string why;
    ASSERT_TRUE(relay.Start(why)) << why;
    std::string text;
    for (int n = 0; n < 5000; ++n)
        text += "Syntax Error: " + std::to_string(n) + "\n\n";
    text += "Command Line Error: " + std::string(300, 'x') + "\n";
    WriteFromAChild(text);
    TLQ550_LogRelay::Heard heard = relay.HeardSoFar();
    EXPECT_EQ(heard.lines, 5001u);
    EXPECT_EQ(heard.lastBytes, 320u);
    EXPECT_EQ(heard.last.compare(0, 20, "Command Line Error: "), 0) << heard.last;
    WriteRaw("no end yet");
    heard = relay.HeardSoFar();
    EXPECT_EQ(heard.lines, 5002u);
    EXPECT_EQ(heard.last, "no end yet");
    relay.Stop();
    EXPECT_EQ(relay.HeardSoFar().lines, 0u);
}

// A process ended by a signal whose handler finishes the relay (as a
// cancelled filter's does) still logs the count and the last lines, however
// much is still in the pipe.
TEST(LogRelayTest, AHandlerOfAnEndingSignalStillGetsTheCountAndTheLastLinesWritten)
{
    RealStandardError real;
    std::string flood;
    for (int n = 0; n < 3000; ++n)
        flood += "Syntax Error: " + std::to_string(n) + "\n";
    const pid_t job = ::fork();
    if (job == 0)
    {
        struct sigaction action = {};
        action.sa_handler = [](int) {
            TLQ550_LogRelay::FinishFromSignalHandler();
            ::_exit(1);
        };
        ::sigaction(SIGTERM, &action, nullptr);
        TLQ550_LogRelay relay("c", "stderr");
        std::string why;
        if (!relay.Start(why))
            ::_exit(2);
        (void)!::write(2, flood.data(), flood.size());
        ::raise(SIGTERM);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(job, ::waitpid(job, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::vector<std::string> lines = Lines(real.Text());
    ASSERT_EQ(lines.size(), TLQ550_LogRelay::kMaxLines + 1 + TLQ550_LogRelay::kLastLines)
        << real.Text().substr(0, 2000);
    EXPECT_EQ(lines[TLQ550_LogRelay::kMaxLines],
              "DEBUG: c - stderr: … " + LogCount(3000 - TLQ550_LogRelay::kMaxLines - TLQ550_LogRelay::kLastLines) +
                  " more lines left out; the last " + std::to_string(TLQ550_LogRelay::kLastLines) + " follow");
    EXPECT_EQ(lines.back(), "DEBUG: c - stderr: \"Syntax Error: 2999\"");
}

// Started twice, the second start is refused and the first keeps running.
TEST(LogRelayTest, ASecondStartIsRefused)
{
    RealStandardError real;
    TLQ550_LogRelay relay("c", "stderr");
    std::string why;
    ASSERT_TRUE(relay.Start(why)) << why;
    EXPECT_FALSE(relay.Start(why));
    EXPECT_EQ("already running", why);
    WriteRaw("still relayed\n");
    relay.Stop();
    EXPECT_EQ("DEBUG: c - stderr: \"still relayed\"\n", real.Text());
}

}  // namespace
