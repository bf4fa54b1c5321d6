/*
 * Checks the console logger by capturing standard error and comparing whole lines, byte for byte,
 * with the expected text. Default level, format, indentation and silencing belong to the process
 * and not to one logger, so the fixture puts them back after each test. One test sends the output
 * to a file in memory instead, so that lines from several threads can be counted and put in order.
 * Quoting and number grouping are tested as plain functions, without the fixture.
 */
#include "LogToConsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "LogSilence.h"

namespace
{

// Restores the process-wide settings each test may change.
class LogToConsoleTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TLQ550_LogToConsole probe("reset");
        // Indentation comes off only in whole steps, and a step larger than what is left removes
        // nothing. The indentation test ends with four characters and a step of 5, which only a
        // smaller step can clear. With a step of 1, the 64 rounds remove up to 64 characters, and
        // further rounds do nothing.
        TLQ550_LogToConsole::setNumberOfIndentChars(1);
        for (int i = 0; i < 64; ++i)
            probe.indent(false);
        TLQ550_LogToConsole::setIndentChar(' ');
        TLQ550_LogToConsole::setNumberOfIndentChars(2);
        TLQ550_LogToConsole::setFormat(m_format);
        TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_ERROR);
        TLQ550_LogSilence::SetSilenced(false);
    }

    // Runs the callable and returns what reached standard error meanwhile. Captures cannot be
    // nested, so the callable must not start one itself.
    template <class F>
    static std::string StderrOf(F write)
    {
        ::testing::internal::CaptureStderr();
        write();
        return ::testing::internal::GetCapturedStderr();
    }

    // Read when the fixture object is built, which happens anew for each test and before its body,
    // so it holds the format from before the test's changes.
    std::string m_format = TLQ550_LogToConsole::format();
};

TEST_F(LogToConsoleTest, LineBeginsWithCupsLevelWordAndContext)
{
    TLQ550_LogToConsole log("cupsfilter");
    EXPECT_EQ("ERROR: cupsfilter - no options\n", StderrOf([&] { log.error("no options"); }));
    // The message brings its own level word, which must not appear twice in the line.
    EXPECT_EQ("ERROR: cupsfilter - incorrect number of cups filter options: 5, bailing out...\n",
              StderrOf([&] { log.error("ERROR: incorrect number of cups filter options: %d, bailing out...", 5); }));
}

// A different level word stays part of the message, and so does a longer word that merely begins
// like the line's own: after WARNING comes an S, not the colon.
TEST_F(LogToConsoleTest, OnlyTheLinesOwnLevelWordIsDropped)
{
    TLQ550_LogToConsole log("ctx", TLQ550_LogToConsole::LEVEL_DEBUG);
    EXPECT_EQ("DEBUG: ctx - ERROR: x\n", StderrOf([&] { log.debug("ERROR: x"); }));
    EXPECT_EQ("WARNING: ctx - WARNINGS: y\n", StderrOf([&] { log.warning("WARNINGS: y"); }));
}

TEST_F(LogToConsoleTest, ThresholdDecidesWhatIsWritten)
{
    struct Case
    {
        int32_t threshold;
        const char* want;
    };
    // A message is written when its level, 0 for debug up to 3 for error, is at least the
    // threshold. A threshold of -1 is below all of them and still writes nothing.
    const Case kCases[] = {
        {0, "DEBUG: c - d\nINFO: c - i\nWARNING: c - w\nERROR: c - e\n"},
        {2, "WARNING: c - w\nERROR: c - e\n"},
        {3, "ERROR: c - e\n"},
        {5, ""},
        {-1, ""},
    };
    for (const Case& c : kCases)
    {
        TLQ550_LogToConsole log("c", c.threshold);
        EXPECT_EQ(c.want, StderrOf([&] { log.debug("d").info("i").warning("w").error("e"); })) << c.threshold;
    }
}

TEST_F(LogToConsoleTest, LevelEnabled)
{
    TLQ550_LogToConsole log("c", 2);
    // Level 4 is above the threshold of 2 but is no message level, so it is refused, even by the
    // logger below that lets everything through.
    EXPECT_FALSE(log.levelEnabled(4));
    EXPECT_FALSE(log.levelEnabled(-1));
    EXPECT_FALSE(log.infoEnabled());
    EXPECT_TRUE(log.warningEnabled());
    EXPECT_TRUE(log.errorEnabled());
    TLQ550_LogToConsole all("c", 0);
    EXPECT_TRUE(all.debugEnabled());
    EXPECT_FALSE(all.levelEnabled(4));
}

// Silencing reaches loggers made before and after it, at a fixed level or
// the default one, and lifting it brings every line back.
TEST_F(LogToConsoleTest, SilencingStopsEveryLoggerUntilLifted)
{
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_DEBUG);
    TLQ550_LogToConsole before("before", TLQ550_LogToConsole::LEVEL_WARNING);
    // Makes a new logger and fetches the shared one on each call, so the silenced pass covers
    // loggers created while silence is on as well as the one created before.
    auto writeAll = [&] {
        TLQ550_LogToConsole after("after");
        before.warning("w").error("e");
        after.debug("d").error("e");
        TLQ550_LogToConsole::getSharedLoggingWithContext("shared").error("e");
    };
    const char* const kAll =
        "WARNING: before - w\nERROR: before - e\nDEBUG: after - d\nERROR: after - e\nERROR: shared - e\n";
    EXPECT_EQ(kAll, StderrOf(writeAll));
    TLQ550_LogSilence::SetSilenced(true);
    EXPECT_TRUE(TLQ550_LogSilence::Silenced());
    EXPECT_EQ("", StderrOf(writeAll));
    EXPECT_FALSE(before.errorEnabled());
    // Threshold 0 would let every level through; silence takes precedence over it.
    EXPECT_FALSE(TLQ550_LogToConsole("c", 0).debugEnabled());
    TLQ550_LogSilence::SetSilenced(false);
    EXPECT_EQ(kAll, StderrOf(writeAll));
    EXPECT_TRUE(before.errorEnabled());
}

TEST_F(LogToConsoleTest, IndentationIsSharedAndNeverNegative)
{
    TLQ550_LogToConsole a("a");
    TLQ550_LogToConsole b("b");
    a.indent(false);
    EXPECT_EQ("ERROR: a - x\n", StderrOf([&] { a.error("x"); }));
    // Set while there is no indentation, so that every character counted below is a plus sign.
    TLQ550_LogToConsole::setIndentChar('+');
    a.indent(true).indent(true);
    b.indent(true);
    // Three steps of two characters give six, although one logger took two of the steps and the
    // other one. Taking one step off leaves four.
    EXPECT_EQ("ERROR: ++++++b - x\n", StderrOf([&] { b.error("x"); }));
    a.indent(false);
    EXPECT_EQ("ERROR: ++++a - x\n", StderrOf([&] { a.error("x"); }));
    // A step cannot be removed when fewer characters than a step are there.
    TLQ550_LogToConsole::setNumberOfIndentChars(5);
    a.indent(false);
    EXPECT_EQ("ERROR: ++++a - x\n", StderrOf([&] { a.error("x"); }));
}

// A raw line break in an argument would begin a new line that CUPS reads as a message with a level
// of its own. Control characters are therefore written as visible escapes: the line feed as two
// characters, the byte 0x01 as four.
TEST_F(LogToConsoleTest, OutsideTextCannotForgeLines)
{
    TLQ550_LogToConsole log("c");
    EXPECT_EQ("ERROR: c - bad value a\\nERROR: forged\\r\\t\\x01\\x7f\n",
              StderrOf([&] { log.error("bad value %s", "a\nERROR: forged\r\t\x01\x7f"); }));
}

TEST_F(LogToConsoleTest, FormatPlaceholders)
{
    TLQ550_LogToConsole log("ctx");
    struct Case
    {
        const char* format;
        const char* want;
    };
    // The values are, in order, indentation, level word, context and message; the first is empty
    // here, so the first case begins with its bracket. A placeholder may name its value by number,
    // a fifth one finds no value and adds nothing, a doubled percent sign gives one, and other
    // percent sequences are copied as they stand.
    const Case kCases[] = {
        {"%@[%@] %@ - %@", "[ERROR] ctx - m\n"},
        {"%4$@|%3$@|%2$@", "m|ctx|ERROR\n"},
        {"100%% %@%@%@%@%@", "100% ERRORctxm\n"},
        {"%x %", "%x %\n"},
    };
    for (const Case& c : kCases)
    {
        TLQ550_LogToConsole::setFormat(c.format);
        EXPECT_EQ(c.want, StderrOf([&] { log.error("m"); })) << c.format;
    }
}

// However long the message, the line stays within the bound, keeps its level
// word and says how much it left out; the cut never splits a character or
// an escape.
TEST_F(LogToConsoleTest, EveryLineIsBoundedAndSaysWhatItCut)
{
    TLQ550_LogToConsole log("cupsfilter");
    const std::string head = "ERROR: cupsfilter - ";
    struct Case
    {
        std::string message;
        bool cut;
    };
    // The bound includes the line feed, hence the 1 subtracted in the first case: that message
    // just fits, and the next, one byte longer, is cut. The tails with PPD and STATE must fall
    // into the part left out.
    const Case kCases[] = {
        {std::string(TLQ550_LogToConsole::kMaxLineBytes - 1 - head.size(), 'z'), false},
        {std::string(TLQ550_LogToConsole::kMaxLineBytes - head.size(), 'z'), true},
        {std::string(3000, 'A') + ",PPD:DefaultPageSize=Letter", true},
        {std::string(1000, 'x') + "\nSTATE: +spoofed-report", true},
        {std::string(2000, '\x01'), true},
        {[] {
             std::string text;
             for (int i = 0; i < 1000; ++i)
                 text += "\xe2\x80\xa6";
             return text;
         }(),
         true},
    };
    for (const Case& c : kCases)
    {
        // Passed as an argument and not as the format, so a percent sign in a message would have
        // no effect.
        const std::string line = StderrOf([&] { log.error("%s", c.message.c_str()); });
        ASSERT_FALSE(line.empty());
        EXPECT_LE(line.size(), TLQ550_LogToConsole::kMaxLineBytes) << c.message.size();
        EXPECT_EQ(0u, line.find(head));
        // The only line feed is the last byte, so one message cannot become two lines.
        EXPECT_EQ(line.size() - 1, line.find('\n'));
        EXPECT_EQ(std::string::npos, line.find("PPD:"));
        EXPECT_EQ(std::string::npos, line.find("STATE:"));
        // Searched from the end because one message consists of this very ellipsis; only the note
        // has a space and a bracket after it.
        const std::size_t note = line.rfind("… (");
        EXPECT_EQ(c.cut, note != std::string::npos) << line.size();
        if (!c.cut || note == std::string::npos)
            continue;
        // The compared ending, line feed included, is 13 bytes long.
        EXPECT_EQ(" bytes more)\n", line.substr(line.size() - 13));
        // The bytes of the message the line shows, and the count it gives, make the whole message.
        std::string shown = line.substr(head.size(), note - head.size());
        std::size_t shownBytes = shown.size();
        // Each 0x01 byte is shown as an escape of four characters, so 400 characters shown stand
        // for 100 bytes of the message.
        if (c.message[0] == '\x01')
            shownBytes = shown.size() / 4;
        EXPECT_EQ(0u, shown.size() % (c.message[0] == '\x01' ? 4 : 1));
        const std::size_t countAt = note + std::string("… (").size();
        const std::string count = line.substr(countAt, line.size() - 13 - countAt);
        std::string digits;
        // The count has commas between its groups, and the conversion would stop at the first one:
        // 2,345 would be read as 2.
        for (char ch : count)
        {
            if (ch != ',')
                digits += ch;
        }
        EXPECT_EQ(c.message.size(), shownBytes + std::stoul(digits)) << count;
        // Without the cast, 0xe2 is negative where char is signed and would never compare equal.
        // Each character of this message takes three bytes, so the shown part must be a multiple
        // of three.
        if (static_cast<unsigned char>(c.message[0]) == 0xe2)
        {
            EXPECT_EQ(0u, shown.size() % 3);
        }
    }
}

// Loggers on several threads writing into one file: every line arrives
// whole, none over another.
TEST_F(LogToConsoleTest, LinesFromManyThreadsArriveWholeInAFile)
{
    const int file = ::memfd_create("log", MFD_CLOEXEC);
    ASSERT_GE(file, 0);
    TLQ550_LogToConsole::setOutputDescriptor(file);
    const int kThreads = 8;
    const int kLines = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The thread number is captured by value because the loop goes on changing its variable
        // while the threads run.
        threads.emplace_back([t] {
            TLQ550_LogToConsole log("t" + std::to_string(t));
            for (int i = 0; i < kLines; ++i)
                log.error("line %d of thread %d", i, t);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Done after all threads are joined and before the file is closed, so that no logger writes to
    // a closed descriptor. The fixture does not restore this setting.
    TLQ550_LogToConsole::setOutputDescriptor(2);
    std::string text;
    char buffer[65536];
    off_t at = 0;
    // Reads at its own offset from 0, since the writes have left the file position at the end.
    for (ssize_t got; (got = ::pread(file, buffer, sizeof buffer, at)) > 0; at += got)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(file);
    std::map<int, int> next;
    std::size_t lines = 0;
    for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    {
        int t = -1;
        int i = -1;
        int threadInContext = -2;
        // The thread number stands in each line twice, in the context and in the message, so a
        // line mixed from two threads fails to parse or gives two different numbers.
        ASSERT_EQ(3, std::sscanf(text.c_str() + from, "ERROR: t%d - line %d of thread %d\n", &threadInContext, &i, &t))
            << text.substr(from, end - from);
        EXPECT_EQ(threadInContext, t);
        // Threads may interleave freely, but the lines of one thread must count up from 0 without
        // gap or repeat; a new map entry starts at 0.
        EXPECT_EQ(next[t]++, i);
        ++lines;
    }
    EXPECT_EQ(lines, static_cast<std::size_t>(kThreads * kLines));
}

TEST(LogQuotedTest, QuotesShortTextWholeAndLongTextAsAPrefixWithItsLength)
{
    // The limit counts bytes as shown, escapes included: with a limit of 8, two escapes of four
    // characters fit and the third byte is left out. The length given after a cut is that of the
    // whole text, not of the part left out.
    struct Case
    {
        std::string text;
        std::size_t maxBytes;
        std::string want;
    };
    // clang-format off
    const Case kCases[] = {
        {"A4", 64, "\"A4\""},
        {"", 64, "\"\""},
        {"a\"b\\c\nd\x7f", 64, "\"a\\\"b\\\\c\\nd\\x7f\""},
        {std::string(3000, 'A'), 8, "\"AAAAAAAA…\" (3,000 bytes)"},
        {"PPD:DefaultPageSize=Letter", 4, "\"PPD:…\" (26 bytes)"},
        {"\x01\x02\x03", 8, "\"\\x01\\x02…\" (3 bytes)"},
        // Bytes that are no UTF-8 are escaped; a character is never split.
        {"\xff\xfe", 64, "\"\\xff\\xfe\""},
        {"\xc3\xa9\xc3\xa9", 3, "\"\xc3\xa9…\" (4 bytes)"},
        {"ab\xe2\x80", 64, "\"ab\\xe2\\x80\""},
        {"12345678", 8, "\"12345678\""},
        {"123456789", 8, "\"12345678…\" (9 bytes)"},
    };
    // clang-format on
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, LogQuoted(c.text, c.maxBytes)) << c.text;
    // A text of which only the start was kept says its whole length.
    EXPECT_EQ("\"abc…\" (70,000 bytes)", LogQuoted("abc", 70000, 64));
    EXPECT_EQ("1,234,567", LogCount(1234567));
    EXPECT_EQ("999", LogCount(999));
    EXPECT_EQ("0", LogCount(0));
}

TEST_F(LogToConsoleTest, SharedLoggerAndDefaults)
{
    EXPECT_EQ(TLQ550_LogToConsole::LEVEL_ERROR, TLQ550_LogToConsole::defaultLoggingLevel());
    TLQ550_LogToConsole& shared = TLQ550_LogToConsole::getSharedLoggingWithContext("MacDataModelInterface");
    // There is one shared logger, so asking for it with another context returns the same object
    // and replaces the default context.
    EXPECT_EQ(&shared, &TLQ550_LogToConsole::getSharedLoggingWithContext("other"));
    EXPECT_EQ("other", TLQ550_LogToConsole::defaultLoggingContext());
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_WARNING);
    // The shared logger follows a default level set after it was fetched.
    EXPECT_EQ(TLQ550_LogToConsole::LEVEL_WARNING, shared.level());
    TLQ550_LogToConsole later("later");
    EXPECT_EQ(TLQ550_LogToConsole::LEVEL_WARNING, later.level());
}

TEST_F(LogToConsoleTest, Description)
{
    // A level without a name is accepted and described by a fallback word, compared here letter
    // for letter.
    EXPECT_EQ("Logger instance - level: UNKOWN, context: ctx", TLQ550_LogToConsole("ctx", 7).description());
    EXPECT_EQ("Logger instance - level: WARNING, context: ctx", TLQ550_LogToConsole("ctx", 2).description());
}

}  // namespace
