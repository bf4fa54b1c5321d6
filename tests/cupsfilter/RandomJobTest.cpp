// The built filter on random, truncated and damaged jobs and option
// strings: it always ends, with status 0 or 1, an "ERROR:" line when 1, and
// whenever a header line was found, the bytes after the ticket are exactly
// the input's from that line on.
#include <gtest/gtest.h>

#include <random>

#include "FilterTestSupport.h"

namespace
{
// An empty alphabet means any of the 256 byte values, zero bytes included; otherwise each byte is
// drawn from the alphabet's characters. A size of 0 gives an empty string.
std::string RandomBytes(std::mt19937& random, std::size_t size, const std::string& alphabet = "")
{
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = alphabet.empty() ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    return bytes;
}

// Joins up to 29 pieces without adding separators, so keys, equals signs, quotes and escapes meet
// in any order: a setting's prefix, "Layout" and "=" may happen to form a real option, or be torn
// apart by noise. About one piece in four is 0 to 11 random bytes instead.
std::string RandomOptions(std::mt19937& random)
{
    const char* kPieces[] = {"com.vek.print.printsettings.",
                             "PageProgrammerDataTypeJSONString",
                             "SerializedTabCaptionDataType",
                             "Layout",
                             "Binding",
                             "=",
                             " ",
                             "'",
                             "\"",
                             "\\",
                             "{",
                             "}",
                             "%78%9c",
                             "%",
                             "PageSize=Custom.",
                             "x",
                             "in",
                             "media=",
                             "sides=",
                             "Collate=",
                             "com.apple.print.PrintSettings.PMCopies..n.=",
                             "SelectedMediaJsonString=",
                             "JobName="};
    std::string options;
    const int count = static_cast<int>(random() % 30);
    for (int i = 0; i < count; ++i)
    {
        if (random() % 4 == 0)
            options += RandomBytes(random, random() % 12);
        else
            options += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
    }
    return options;
}

// One of six kinds of job: pure noise, a cut PostScript or PDF sample, a sample behind junk, a
// sample with overwritten bytes, or noise behind a good first line. The "+ 1" in the cuts lets the
// whole sample through as well as the empty job.
std::string RandomJob(std::mt19937& random)
{
    const std::string ps = SamplePostScript();
    const std::string pdf = SamplePdf();
    switch (random() % 6)
    {
        case 0: return RandomBytes(random, random() % 5000);
        case 1: return ps.substr(0, random() % (ps.size() + 1));
        case 2: return pdf.substr(0, random() % (pdf.size() + 1));
        // The junk is drawn from the characters of a header line and its line ends, so broken and
        // near headers turn up before the real one.
        case 3: return RandomBytes(random, random() % 3000, "\r\n%!PSDF \x04") + ps;
        case 4: {
            std::string damaged = ps;
            // Twenty overwrites in place: the length stays, and a position may be hit twice.
            for (int i = 0; i < 20; ++i)
                damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
            return damaged;
        }
        default: return "%!PS\n" + RandomBytes(random, random() % 20000);
    }
}

TEST(RandomJobTest, TheFilterEndsWithAKnownStatusAndCopiesTheDocumentExactly)
{
    // The fixed seed makes a failing round repeatable. All rounds share the one generator, so
    // adding or removing a draw anywhere changes every job and option string after it.
    std::mt19937 random(20261216);
    for (int round = 0; round < 60; ++round)
    {
        const std::string job = RandomJob(random);
        const std::string options = RandomOptions(random);
        const ChildResult run = RunFilter("Dovrin", {"q", std::to_string(round + 1), "u", "t", "1", options},
                                          {"PPD=" + TestPpdOf("Dovrin")}, job);
        SCOPED_TRACE("round " + std::to_string(round) + " options " + options);
        ASSERT_TRUE(run.started);
        ASSERT_FALSE(run.timedOut);
        ASSERT_TRUE(run.exitStatus == 0 || run.exitStatus == 1) << run.exitStatus << " signal " << run.signal;
        if (run.exitStatus == 1)
        {
            EXPECT_NE(run.err.find("ERROR:"), std::string::npos);
        }
        // The expected document is worked out from the input alone. If there is one, no option
        // string, however damaged, may fail the job.
        const std::optional<std::string> document = DocumentFromHeader(job);
        if (document)
        {
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            std::string ticket;
            EXPECT_TRUE(SplitOutput(run.out, *document, ticket));
            std::string why;
            EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
        }
        else
        {
            // Without a header line nothing may be written, not even a ticket.
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.out, "");
        }
    }
}
}  // namespace
