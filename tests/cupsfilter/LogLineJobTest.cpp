// A job's own text never reaches the scheduler as a command: options, a
// document's text and what the libraries write on their own all come out as
// log lines that begin with a level word and stay well under the length the
// scheduler cuts, and the job prints as it would without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilterTestSupport.h"
#include "GhostscriptRender.h"
#include "InjectionTestSupport.h"
#include "LogRelay.h"
#include "LogToConsole.h"
#include "SchedulerLines.h"
#include "TempFolder.h"

namespace
{
using schedulerlines::UnsafeLines;

std::vector<std::string> Env(const std::string& lang = "LANG=C.UTF-8")
{
    return {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf("Dovrin"), lang};
}

// The lines the filter itself wrote through cupsfilter, which adds lines of
// its own (its arguments among them) before the filter's start and after
// its end: "INFO: <filter> (PID n) started." ... "<filter> (PID n) exited".
std::string FilterLinesOf(const std::string& err)
{
    std::string lines;
    bool inFilter = false;
    std::size_t from = 0;
    while (from < err.size())
    {
        std::size_t end = err.find('\n', from);
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string line = err.substr(from, end - from);
        from = end;
        const bool aboutTheFilter = line.find("/Osprel (PID ") != std::string::npos;
        if (aboutTheFilter)
            inFilter = line.find(") started.") != std::string::npos;
        else if (inFilter)
            lines += line;
    }
    return lines;
}

std::string TwoEmptyPages()
{
    return "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n"
           "%%Page: 1 1\nshowpage\n%%Page: 2 2\nshowpage\n%%Trailer\n%%EOF\n";
}

// Values over 2 KB that end in a scheduler command, in every option whose
// value a log line names. The filler puts the command where the scheduler
// cut a whole line of the value.
TEST(LogLineJobTest, OptionsOverTwoKilobytesNeverMakeALineTheSchedulerCuts)
{
    TempFolder folder;
    const std::string job = folder.path() + "/job.ps";
    WriteFile(job, SamplePostScript());
    struct Case
    {
        std::string option;
        int status = 0;  // a model the driver does not know stops the job, as it always did
    };
    const std::string ppd = "PPD:DefaultPageSize=Letter";
    const std::string state = "'STATE: +spoofed-report'";
    const std::string attr = "'ATTR: marker-levels=1'";
    const Case kCases[] = {
        {"PageSize=" + LettersAndCommas(2016) + ppd},
        {"media=" + LettersAndCommas(2019) + state},
        {"media=" + LettersAndCommas(3000) + "," + ppd},
        {"page-ranges=" + LettersAndCommas(2014) + ppd},
        {"page-set=" + LettersAndCommas(2017) + attr},
        {"number-up=" + LettersAndCommas(2016) + ppd},
        {"outputorder=" + LettersAndCommas(2014) + state},
        {"com.vek.print.printsettings.PageProgrammerDataTypeJSONString=%78%9c" + LettersAndCommas(3000) + ppd},
        {"com.vek.print.printsettings.SerializedTabCaptionDataType=" + LettersAndCommas(3000) + ppd},
        {"com.vek.print.printsettings.printermodelname=" + LettersAndCommas(2500) + ppd, 1},
        {"job-sheets=none " + std::string("PageSize=") + LettersAndCommas(5000) + "%0a" + ppd},
    };
    for (const Case& c : kCases)
    {
        const std::string name =
            c.option.substr(0, c.option.find('=')) + " ending " + c.option.substr(c.option.size() - 12);
        const ChildResult alone = RunFilter("Dovrin", {"q", "1", "u", "t", "1", c.option, job}, Env());
        const ChildResult viaCups = RunCupsfilter("Dovrin", {c.option}, job);
        for (const ChildResult* run : {&alone, &viaCups})
        {
            const std::string where = (run == &alone ? "the filter alone, " : "cupsfilter, ") + name;
            EXPECT_EQ(run->exitStatus, c.status) << where << "\n" << run->err.substr(0, 4000);
            const std::string lines = run == &alone ? run->err : FilterLinesOf(run->err);
            EXPECT_FALSE(lines.empty()) << where;
            EXPECT_EQ(UnsafeLines(lines), std::vector<std::string>{}) << where;
            std::string ticket;
            EXPECT_EQ(SplitOutput(run->out, SamplePostScript(), ticket), c.status == 0) << where;
        }
    }
}

// The converter's messages quote the document; they reach the log only as
// the filter's own lines.
TEST(LogLineJobTest, TheConvertersMessagesAboutADocumentComeQuotedShort)
{
    TempFolder folder;
    const std::string job = folder.path() + "/long-name.pdf";
    WriteFile(job, PdfNamingAMissingGraphicsState(std::string(3000, 'A')));
    const ChildResult alone = RunFilter("Dovrin", {"q", "1", "u", "t", "1", "page-ranges=1", job}, Env());
    const ChildResult viaCups = RunCupsfilter("Dovrin", {"page-ranges=1"}, job);
    for (const ChildResult* run : {&alone, &viaCups})
    {
        const std::string where = run == &alone ? "the filter alone" : "cupsfilter";
        EXPECT_EQ(run->exitStatus, 0) << where << "\n" << run->err.substr(0, 4000);
        const std::string lines = run == &alone ? run->err : FilterLinesOf(run->err);
        EXPECT_EQ(UnsafeLines(lines), std::vector<std::string>{}) << where;
        EXPECT_NE(lines.find("DEBUG: cupsfilter - stderr: \"Syntax Error: ExtGState 'AAAA"), std::string::npos)
            << where << "\n"
            << lines.substr(0, 4000);
        EXPECT_NE(lines.find("…\" (3,037 bytes)"), std::string::npos) << where;
        // Converted, the one page prints.
        EXPECT_NE(run->out.find("%!PS-Adobe-3.0"), std::string::npos) << where;
        EXPECT_NE(run->out.find("%%Page: 1 1"), std::string::npos) << where;
    }
}

// The lines of text that are not empty.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size())
    {
        std::size_t end = text.find('\n', from);
        end = end == std::string::npos ? text.size() : end;
        if (end > from)
            lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// A 1.4 KB document makes the converter write hundreds of thousands of lines.
// The log keeps their first ones, one line that counts those left out and
// the last ones, the filter's own lines stay, and the page prints.
TEST(LogLineJobTest, AConvertersFloodIsCutToItsFirstLinesAndACount)
{
    TempFolder folder;
    const std::string job = folder.path() + "/flood.pdf";
    const std::string pdf = PdfNamingAMissingGraphicsState("G", 100000);
    ASSERT_LT(pdf.size(), 1500u);
    WriteFile(job, pdf);
    // How many lines the converter writes about it, run alone.
    ChildOptions alone;
    alone.env = {"PATH=/usr/bin:/bin"};
    const std::vector<std::string> converterLines =
        LinesOf(RunChild({"/usr/bin/pdftops", "-origpagesizes", job, "-"}, alone).err);
    const std::size_t written = converterLines.size();
    ASSERT_GE(written, 200000u);
    const std::string count = "DEBUG: cupsfilter - stderr: … " +
                              LogCount(written - TLQ550_LogRelay::kMaxLines - TLQ550_LogRelay::kLastLines) +
                              " more lines left out; the last " + std::to_string(TLQ550_LogRelay::kLastLines) +
                              " follow";
    const std::vector<std::string> options = {"page-ranges=1", "number-up=2"};
    const ChildResult direct =
        RunFilter("Dovrin", {"q", "1", "u", "t", "1", options[0] + " " + options[1], job}, Env());
    const ChildResult viaCups = RunCupsfilter("Dovrin", options, job);
    for (const ChildResult* run : {&direct, &viaCups})
    {
        const std::string where = run == &direct ? "the filter alone" : "cupsfilter";
        EXPECT_EQ(run->exitStatus, 0) << where << "\n" << run->err.substr(0, 4000);
        const std::string lines = run == &direct ? run->err : FilterLinesOf(run->err);
        EXPECT_EQ(UnsafeLines(lines), std::vector<std::string>{}) << where;
        std::vector<std::string> relayed;
        for (const std::string& line : LinesOf(lines))
            if (line.rfind("DEBUG: cupsfilter - stderr: ", 0) == 0)
                relayed.push_back(line);
        ASSERT_EQ(relayed.size(), TLQ550_LogRelay::kMaxLines + 1 + TLQ550_LogRelay::kLastLines) << where;
        EXPECT_EQ(relayed.front(), "DEBUG: cupsfilter - stderr: \"Syntax Error: ExtGState 'G' is unknown\"") << where;
        EXPECT_EQ(relayed[TLQ550_LogRelay::kMaxLines], count) << where;
        EXPECT_EQ(relayed.back(), "DEBUG: cupsfilter - stderr: " + LogQuoted(converterLines.back(), 160)) << where;
        EXPECT_NE(lines.find("WARNING: cupsfilter - number-up=\"2\" is not applied"), std::string::npos)
            << where << "\n"
            << lines.substr(0, 2000);
        const GhostscriptResult gs = RenderFilterOutput(run->out, folder.path(), "flood");
        ASSERT_TRUE(gs.ran) << where << "\n" << gs.output;
        EXPECT_FALSE(gs.HasError()) << where << "\n" << gs.output;
        ASSERT_EQ(gs.pages.size(), 1u) << where;
        EXPECT_GT(gs.pages[0].Ink(), 100) << where;
    }
}

// A caption font size the dialog never offers is drawn as the nearest it
// does; the drawing library has nothing to complain about, and what it says
// of a malformed LANG comes quoted.
TEST(LogLineJobTest, CaptionFontSizesOutOfRangeAreDrawnWithinItAndLibrariesStayQuoted)
{
    TempFolder folder;
    const std::string document = TwoEmptyPages();
    struct Case
    {
        int fontSize;
        const char* lang;
    };
    const Case kCases[] = {
        {-1, "LANG=C.UTF-8"},
        {100000, "LANG=C.UTF-8"},
        {0, "LANG=C.UTF-8"},
        {18, "LANG=xx_\nPPD:DefaultPageSize=Letter"},
    };
    for (const Case& c : kCases)
    {
        const std::string name = std::to_string(c.fontSize) + " pt";
        const ChildResult run = RunFilter(
            "Dovrin",
            {"q", "1", "u", "t", "1", ProgrammeOptions({{0, 1, 1, true}, {0, 2, -1, false}}, {L"Intro"}, c.fontSize)},
            Env(c.lang), document);
        EXPECT_EQ(run.exitStatus, 0) << name << "\n" << run.err.substr(0, 4000);
        EXPECT_EQ(UnsafeLines(run.err), std::vector<std::string>{}) << name;
        EXPECT_EQ(run.err.find("Pango"), std::string::npos) << name << "\n" << run.err.substr(0, 4000);
        EXPECT_EQ(run.err.find("cairo"), std::string::npos) << name << "\n" << run.err.substr(0, 4000);
        const GhostscriptResult gs = RenderFilterOutput(run.out, folder.path(), "caption");
        ASSERT_TRUE(gs.ran) << name << "\n" << gs.output;
        EXPECT_FALSE(gs.HasError()) << name << "\n" << gs.output;
        ASSERT_EQ(gs.pages.size(), 2u) << name;
        EXPECT_GT(TabInk(gs.pages[0], 1), 10) << name;
    }
}

// The caption module logs onto the relayed standard error with a logger of
// its own: an error it reports (here: no font at all) stays an error.
TEST(LogLineJobTest, TheCaptionModulesErrorKeepsItsLevel)
{
    TempFolder folder;
    const std::string fonts = folder.path() + "/no-fonts.conf";
    WriteFile(fonts, "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + folder.path() + "/none</dir><cachedir>" +
                         folder.path() + "/cache</cachedir></fontconfig>\n");
    std::vector<std::string> env = Env();
    env.push_back("FONTCONFIG_FILE=" + fonts);
    const ChildResult run = RunFilter(
        "Dovrin", {"q", "1", "u", "t", "1", ProgrammeOptions({{0, 1, 1, true}, {0, 2, -1, false}}, {L"Intro"}, 18)},
        env, TwoEmptyPages());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(UnsafeLines(run.err), std::vector<std::string>{});
    EXPECT_NE(run.err.find("ERROR: cupsfilter - stderr: \"cupsfilter - tab caption font \\\"Courier\\\" and every "
                           "substitute are missing\"\n"),
              std::string::npos)
        << run.err;
    // The job prints, its tab page without a caption.
    const GhostscriptResult gs = RenderFilterOutput(run.out, folder.path(), "no-fonts");
    ASSERT_TRUE(gs.ran) << gs.output;
    EXPECT_FALSE(gs.HasError()) << gs.output;
    ASSERT_EQ(gs.pages.size(), 2u);
    EXPECT_EQ(gs.pages[0].width, 632);
}

// A 40 KB document whose catalogue holds ten thousand keys that are not
// names: the converter writes 60,000 lines about them and names its fatal
// cause in its last two. The log has them after the count line, the job is
// refused, and its error line quotes the converter's last line.
TEST(LogLineJobTest, AConvertersFatalCauseNamedLastIsLoggedAndQuotedInTheError)
{
    TempFolder folder;
    const std::string job = folder.path() + "/no-pages.pdf";
    WriteFile(job, PdfWithKeysThatAreNoNames(10000));
    ChildOptions alone;
    alone.env = {"PATH=/usr/bin:/bin"};
    const ChildResult converted = RunChild({"/usr/bin/pdftops", "-origpagesizes", job, "-"}, alone);
    ASSERT_EQ(converted.exitStatus, 99);
    const std::vector<std::string> said = LinesOf(converted.err);
    ASSERT_GE(said.size(), 60000u);
    ASSERT_EQ(said[said.size() - 2], "Syntax Error: Top-level pages object is wrong type (null)");
    const std::string& fatal = said.back();
    ASSERT_EQ(fatal.rfind("Command Line Error: Wrong page range given", 0), 0u) << fatal;
    const std::string error =
        "ERROR: cupsfilter - the PDF job asks for a page selection, which needs it as "
        "PostScript, but the PDF converter /usr/bin/pdftops exited with status 99; its last "
        "line: " +
        LogQuoted(fatal, 120);
    const ChildResult direct = RunFilter("Dovrin", {"q", "1", "u", "t", "1", "page-ranges=1", job}, Env());
    const ChildResult viaCups = RunCupsfilter("Dovrin", {"page-ranges=1"}, job);
    for (const ChildResult* run : {&direct, &viaCups})
    {
        const std::string where = run == &direct ? "the filter alone" : "cupsfilter";
        EXPECT_EQ(run->exitStatus, 1) << where;
        const std::string lines = run == &direct ? run->err : FilterLinesOf(run->err);
        EXPECT_EQ(UnsafeLines(lines), std::vector<std::string>{}) << where;
        EXPECT_EQ(PostscriptOf(run->out), "") << where;
        std::vector<std::string> relayed, errors;
        for (const std::string& line : LinesOf(lines))
        {
            if (line.rfind("DEBUG: cupsfilter - stderr: ", 0) == 0)
                relayed.push_back(line);
            else if (line.rfind("ERROR: ", 0) == 0)
                errors.push_back(line);
        }
        EXPECT_EQ(errors, std::vector<std::string>{error}) << where;
        ASSERT_EQ(relayed.size(), TLQ550_LogRelay::kMaxLines + 1 + TLQ550_LogRelay::kLastLines) << where;
        EXPECT_NE(relayed[TLQ550_LogRelay::kMaxLines].find(" more lines left out; the last 20 follow"),
                  std::string::npos)
            << where << ": " << relayed[TLQ550_LogRelay::kMaxLines];
        EXPECT_EQ(relayed[relayed.size() - 2],
                  "DEBUG: cupsfilter - stderr: \"Syntax Error: Top-level pages object is wrong type (null)\"")
            << where;
        EXPECT_EQ(relayed.back(), "DEBUG: cupsfilter - stderr: " + LogQuoted(fatal, 160)) << where;
    }
}

// On an ordinary 297 mm tab stock in sets of 30 (a month's days) a tab's text
// area is below zero and no caption can be drawn: thousands of tab sheets
// print blank, and the log says so once, then counts them.
TEST(LogLineJobTest, ACaptionThatCannotBeDrawnIsSaidOnceAndTheBlankTabsCounted)
{
    TempFolder folder;
    const int kSheets = 2000;
    const std::string job = folder.path() + "/days.ps";
    WriteFile(job, ShortPagesDocument(kSheets));
    // Two steps, as a programme of one simplex step counts as none.
    const std::string both = ProgrammeOptions({{0, 1, 1, true}, {0, 2, kSheets, true}}, {L"1", L"2", L"3"}, 18, 30);
    const std::size_t blank = both.find(" com.vek");
    const ChildResult direct = RunFilter("Dovrin", {"q", "1", "u", "t", "1", both, job}, Env());
    const ChildResult viaCups = RunCupsfilter("Dovrin", {both.substr(0, blank), both.substr(blank + 1)}, job);
    const std::vector<std::string> want = {
        "ERROR: cupsfilter - tab caption 0 of sheet 1 could not be rendered (text area -1 points); the tab stays "
        "blank, as does every other tab whose caption cannot be rendered",
        "ERROR: cupsfilter - " + LogCount(kSheets) + " tab sheets stayed blank: their captions could not be rendered",
    };
    for (const ChildResult* run : {&direct, &viaCups})
    {
        const std::string where = run == &direct ? "the filter alone" : "cupsfilter";
        EXPECT_EQ(run->exitStatus, 0) << where << "\n" << run->err.substr(0, 4000);
        const std::string lines = run == &direct ? run->err : FilterLinesOf(run->err);
        EXPECT_EQ(LinesOf(lines), want) << where << "\n" << lines.substr(0, 4000);
        const std::string printed = PostscriptOf(run->out);
        std::size_t tabs = 0;
        for (std::size_t at = printed.find("*Select Tab inclusive"); at != std::string::npos;
             at = printed.find("*Select Tab inclusive", at + 1))
            ++tabs;
        EXPECT_EQ(tabs, static_cast<std::size_t>(kSheets)) << where;
    }
    // The tab sheets print at their size, the tabs blank, the pages as
    // they were: rendered for a set and the start of the next.
    const ChildResult few = RunFilter("Dovrin", {"q", "1", "u", "t", "1", both}, Env(), ShortPagesDocument(31));
    EXPECT_EQ(few.exitStatus, 0) << few.err;
    const GhostscriptResult gs = RenderFilterOutput(few.out, folder.path(), "days");
    ASSERT_TRUE(gs.ran) << gs.output;
    EXPECT_FALSE(gs.HasError()) << gs.output;
    ASSERT_EQ(gs.pages.size(), 31u);
    for (std::size_t n = 0; n < gs.pages.size(); ++n)
    {
        EXPECT_EQ(gs.pages[n].width, 632) << n;
        EXPECT_EQ(gs.pages[n].InkIn(596, 0, 632, 841), 0) << n;
        EXPECT_GT(gs.pages[n].Ink(), 5) << n;
    }
}

}  // namespace
