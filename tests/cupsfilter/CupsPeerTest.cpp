// The filter as CUPS runs it: through the real cupsfilter with the test
// PPDs, and through a private cupsd on 127.0.0.1 with lp and a file device,
// using the installed layout.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>
#include <unistd.h>

#include "DataModelKey.h"
#include "DataTypesMedia.h"
#include "FilterTestSupport.h"
#include "GhostscriptRender.h"
#include "InjectionTestSupport.h"
#include "LogRelay.h"
#include "PrivateCupsd.h"
#include "SystemUtils.h"
#include "TempFolder.h"

namespace
{
using cupstest::PrivateCupsd;

TEST(CupsPeerTest, EveryFamilysPpdPrintsTheTicketThenTheJobThroughCupsfilter)
{
    BuildFolder folder;
    const std::string ps = folder.path() + "/job.ps";
    const std::string pdf = folder.path() + "/job.pdf";
    WriteFile(ps, SamplePostScript());
    WriteFile(pdf, SamplePdf());
    for (const std::string& family : kFamilies)
    {
        for (const std::string& job : {ps, pdf})
        {
            const ChildResult run = RunCupsfilter(family, {"PageSize=A4"}, job);
            ASSERT_TRUE(run.started);
            EXPECT_EQ(run.exitStatus, 0) << family << " " << job << "\n" << run.err;
            std::string ticket;
            ASSERT_TRUE(SplitOutput(run.out, *DocumentFromHeader(ReadFile(job)), ticket)) << family << " " << job;
            std::string why;
            EXPECT_TRUE(IsValidTicket(ticket, why)) << family << ": " << why;
        }
    }
}

TEST(CupsPeerTest, JsonAndCompressedValuesAndADamagedOptionThroughCupsfilter)
{
    BuildFolder folder;
    const std::string ps = folder.path() + "/job.ps";
    WriteFile(ps, SamplePostScript());
    const std::string programme = "{\"aPageProgramData\":[]}";
    const ChildResult run =
        RunCupsfilter("Dovrin",
                      {PrintSettingOption("PageProgrammerDataTypeJSONString", *CompressAndEncode(programme)),
                       PrintSettingOption("SerializedTabCaptionDataType", "%78%9cbroken"),
                       PrintSettingOption("Binding", "StapleTopLeft"), PrintSettingOption("Folding", "Half-fold"),
                       "sides=two-sided-long-edge"},
                      ps, {"-n", "2"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::string ticket;
    EXPECT_TRUE(SplitOutput(run.out, SamplePostScript(), ticket));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    for (const char* expected : {"Amount=\"2\"", "<StitchingParams ", "<FoldingParams "})
        EXPECT_NE(ticket.find(expected), std::string::npos) << expected << "\n" << ticket;
    EXPECT_NE(run.err.find("SerializedTabCaptionDataType"), std::string::npos) << run.err;
}

// A media record that the model refuses, which lp cannot carry (a value
// that begins with "{" becomes a collection): the model's line says which
// setting it was and why, the filter's WARNING that the job prints without
// it, each once, and the job prints.
TEST(CupsPeerTest, ARefusedMediaRecordIsNamedByItsSettingThroughCupsfilter)
{
    BuildFolder folder;
    const std::string ps = folder.path() + "/job.ps";
    WriteFile(ps, SamplePostScript());
    for (const char* key : {"SelectedMediaJsonString", "TempMediaJsonString", "SelectedFrontCoverMediaJsonString",
                            "SelectedBackCoverMediaJsonString"})
    {
        SCOPED_TRACE(key);
        const ChildResult run = RunCupsfilter("Dovrin", {PrintSettingOption(key, "'{\"m_iWidth\": \"wide\"}'")}, ps);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        std::string ticket;
        ASSERT_TRUE(SplitOutput(run.out, SamplePostScript(), ticket));
        std::string why;
        EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
        std::vector<std::string> said;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("WARNING: ", 0) == 0 || line.rfind("ERROR: ", 0) == 0)
                said.push_back(line);
        const std::vector<std::string> want = {
            std::string("ERROR: JsonSerializer - media record of \"") + key +
                "\" refused: \"member \\\"m_iWidth\\\": type is not convertible to int\"",
            "WARNING: cupsfilter - " + PrintSettingOption(key, "") +
                "\"{\\\"m_iWidth\\\": \\\"wide\\\"}\" is not applied: the driver does not take that value"};
        EXPECT_EQ(said, want);
    }
}

TEST(CupsPeerTest, TheSelectedMediumReachesTheTicketThroughCupsfilter)
{
    BuildFolder folder;
    const std::string ps = folder.path() + "/job.ps";
    WriteFile(ps, SamplePostScript());
    TLQ550_CMedia medium(L"Heavy gloss", L"Gloss", L"Ivory", 2100, 2970, 200, 4, 1, false, false);
    struct Case
    {
        const char* mediaTypeUsed;
        const char* mediumKey;  // the medium's JSON under this key
        const char* policy;
        const char* mediaId;    // of the job medium's resource
        const char* dimension;  // points, none without the catalog's size
    };
    const Case kCases[] = {
        {"Media catalog", "SelectedMediaJsonString", "Media Size Policy As MediaCatalog Size",
         "media_job_size_from_catalog", "595.3 841.9"},
        {"Media catalog", "SelectedMediaJsonString", "Media Size Policy As Document Size", "media_job", nullptr},
        {"Custom media", "TempMediaJsonString", "Media Size Policy As MediaCatalog Size", "media_job_size_from_catalog",
         "595.3 841.9"},
    };
    for (const Case& c : kCases)
    {
        // Quoted as CUPS option syntax asks for values with blanks.
        const ChildResult run =
            RunCupsfilter("Dovrin",
                          {PrintSettingOption("Media type used", std::string("'") + c.mediaTypeUsed + "'"),
                           PrintSettingOption("MediaSizePolicy", std::string("'") + c.policy + "'"),
                           PrintSettingOption(c.mediumKey, "'" + medium.SerializedString() + "'")},
                          ps);
        const std::string where = std::string(c.mediumKey) + ", " + c.policy;
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        std::string ticket;
        ASSERT_TRUE(SplitOutput(run.out, SamplePostScript(), ticket)) << where;
        std::string why;
        EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
        const std::string media = std::string("//j:Media[@ID='") + c.mediaId + "']";
        using Values = std::vector<std::string>;
        EXPECT_EQ(TicketValues(ticket, "//j:DigitalPrintingParams/j:MediaRef/@rRef"), Values{c.mediaId}) << ticket;
        EXPECT_EQ(TicketValues(ticket, media + "/@DescriptiveName"), Values{"Heavy gloss"}) << where;
        EXPECT_EQ(TicketValues(ticket, media + "/@vek:CustomMediaType"), Values{"Gloss"}) << where;
        EXPECT_EQ(TicketValues(ticket, media + "/@MediaColorNameDetails"), Values{"Ivory"}) << where;
        EXPECT_EQ(TicketValues(ticket, media + "/@Weight"), Values{"200"}) << where;
        EXPECT_EQ(TicketValues(ticket, media + "/@HoleType"), Values{"R4-generic"}) << where;
        EXPECT_EQ(TicketValues(ticket, media + "/@Dimension"), c.dimension ? Values{c.dimension} : Values{}) << where;
    }
}

ChildResult SchedulerTool(const std::vector<std::string>& argv, const std::string& lang = "")
{
    ChildOptions options;
    options.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    // lp sends its locale as the job's language, which the scheduler turns
    // into the filter's LANG.
    if (!lang.empty())
        options.env.push_back(lang);
    // As long as the other install tests give theirs: several install from
    // this build folder at the same time.
    options.timeoutSeconds = 120;
    return RunChild(argv, options);
}

// The state of job id on the private scheduler's queue "q"; 0 while it has none.
int JobState(const PrivateCupsd& cupsd, int id)
{
    const std::string host = cupsd.Host();
    const int port = std::atoi(host.substr(host.rfind(':') + 1).c_str());
    http_t* http = httpConnect2("127.0.0.1", port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
    if (!http)
        return 0;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, "q", 0, CUPS_WHICHJOBS_ALL);
    int state = 0;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == id)
            state = jobs[i].state;
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return state;
}

// Sends a job with lp and waits until it has stopped or ended; its id and
// final state, or 0 and 0.
std::pair<int, int> PrintAndWait(const PrivateCupsd& cupsd, const std::vector<std::string>& lp)
{
    const ChildResult print = SchedulerTool(lp);
    const std::string::size_type at = print.out.find("request id is q-");
    if (print.exitStatus != 0 || at == std::string::npos)
        return {0, 0};
    const int id = std::atoi(print.out.c_str() + at + 16);
    for (int attempt = 0; attempt < 600; ++attempt)
    {
        const int state = JobState(cupsd, id);
        if (state >= IPP_JSTATE_STOPPED)
            return {id, state};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {id, 0};
}

// Under root: the scheduler over the installed layout with its queue "q"
// (PrivateCupsd::StartWithTheInstalledQueue), and the sample PostScript job
// as <root>/job.ps. Empty when all is set up, else what failed.
std::string InstallWithAQueue(const std::string& root, PrivateCupsd& cupsd)
{
    const std::string job = root + "/job.ps";
    WriteFile(job, SamplePostScript());
    chmod(job.c_str(), 0644);
    return cupsd.StartWithTheInstalledQueue();
}

TEST(CupsPeerTest, APrivateSchedulerPrintsThroughTheInstalledFilter)
{
    cupstest::SchedulerFolder root;
    ASSERT_FALSE(root.path().empty());
    PrivateCupsd cupsd(root.path());
    ASSERT_EQ(InstallWithAQueue(root.path(), cupsd), "");
    struct stat info;
    ASSERT_EQ(lstat((root.path() + "/usr/lib/cups/filter/osprel-dovrin").c_str(), &info), 0);
    const std::string out = root.path() + "/out";
    const std::string job = root.path() + "/job.ps";
    // Prints and waits until nothing is left in the queue.
    const auto printed = [&](const std::vector<std::string>& lp, const std::string& lang = "") {
        const ChildResult print = SchedulerTool(lp, lang);
        EXPECT_EQ(print.exitStatus, 0) << print.err;
        bool done = false;
        for (int attempt = 0; attempt < 600 && !done && print.exitStatus == 0; ++attempt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const ChildResult queue = SchedulerTool({"/usr/bin/lpstat", "-h", cupsd.Host(), "-o", "q"});
            done = queue.exitStatus == 0 && queue.out.empty();
        }
        return done;
    };
    ASSERT_TRUE(printed(
        {"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", "-n", "2", "-o", PrintSettingOption("Binding", "StapleTopLeft"),
         "-o", PrintSettingOption("Punchhole", "'2 left'"), "-o", "sides=two-sided-long-edge", "-o", "media=A4", job}))
        << cupsd.Report();
    std::string ticket;
    ASSERT_TRUE(SplitOutput(ReadFile(out), SamplePostScript(), ticket)) << cupsd.Report();
    std::string valid;
    EXPECT_TRUE(IsValidTicket(ticket, valid)) << valid;
    for (const char* expected : {"Amount=\"2\"", "<StitchingParams ", "<HoleMakingParams ", "Sides=\"TwoSided"})
        EXPECT_NE(ticket.find(expected), std::string::npos) << expected << "\n" << ticket;

    // A job behind a Ctrl-D, which the scheduler types as PostScript by its
    // own rules, prints from its header on.
    const std::string ctrlD = root.path() + "/ctrl-d.ps";
    WriteFile(ctrlD, "\x04" + SamplePostScript() + "\x04");
    chmod(ctrlD.c_str(), 0644);
    WriteFile(out, "");
    ASSERT_TRUE(printed({"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", ctrlD})) << cupsd.Report();
    EXPECT_TRUE(SplitOutput(ReadFile(out), SamplePostScript() + "\x04", ticket)) << cupsd.Report();

    // So does a job behind a UTF-8 byte-order mark, which the scheduler types
    // as PostScript by its name.
    const std::string marked = root.path() + "/marked.ps";
    WriteFile(marked, "\xef\xbb\xbf" + SamplePostScript());
    chmod(marked.c_str(), 0644);
    WriteFile(out, "");
    ASSERT_TRUE(printed({"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", "-o", "PageSize=A4", marked}))
        << cupsd.ErrorLog();
    EXPECT_TRUE(SplitOutput(ReadFile(out), SamplePostScript(), ticket)) << cupsd.ErrorLog();
    EXPECT_NE(cupsd.ErrorLog().find("dropped 0 line(s) and 3 byte(s) ahead of the header line"), std::string::npos)
        << cupsd.ErrorLog();

    // The scheduler's page range reaches the filter, which prints only those
    // pages, of a PostScript and of a PDF document.
    const std::string squares = root.path() + "/squares.ps";
    const std::string squaresPdf = root.path() + "/squares.pdf";
    WriteFile(squares, SquaresDocument());
    ASSERT_EQ(SchedulerTool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite",
                             "-sOutputFile=" + squaresPdf, squares})
                  .exitStatus,
              0);
    chmod(squaresPdf.c_str(), 0644);
    for (const std::string& document : {squares, squaresPdf})
    {
        WriteFile(out, "");
        ASSERT_TRUE(printed({"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", "-P", "2-3", document})) << cupsd.Report();
        const GhostscriptResult gs = RenderFilterOutput(ReadFile(out), root.path(), "ranged");
        ASSERT_TRUE(gs.ran) << document << "\n" << gs.output;
        EXPECT_FALSE(gs.HasError()) << gs.output;
        std::vector<int> pages;
        for (const RenderedPage& page : gs.pages)
            pages.push_back(DocumentPageOf(page));
        EXPECT_EQ(pages, (std::vector<int>{2, 3})) << document;
    }

    // Hundreds of one-line pages come out whole, all of them and a range.
    const std::string labels = root.path() + "/labels.ps";
    WriteFile(labels, ShortPagesDocument(600));
    chmod(labels.c_str(), 0644);
    std::vector<int> fromTheSecond;
    for (int n = 2; n <= 600; ++n)
        fromTheSecond.push_back(n);
    for (const bool ranged : {false, true})
    {
        WriteFile(out, "");
        std::vector<std::string> lp = {"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", labels};
        if (ranged)
            lp.insert(lp.end() - 1, {"-P", "2-99999"});
        ASSERT_TRUE(printed(lp)) << cupsd.Report();
        std::string labelsTicket;
        EXPECT_TRUE(SplitOutput(ReadFile(out), ShortPagesDocument(600, ranged ? fromTheSecond : std::vector<int>{}),
                                labelsTicket))
            << (ranged ? "2-99999" : "every page");
    }

    // The job's size in the spellings lp and IPP clients send, sizes the PPD
    // lacks among them, in every locale: a booklet's sheet is two of its
    // pages, and after a tab page the pages print at the job's size.
    const std::string three = root.path() + "/three-pages.ps";
    WriteFile(three, ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/three-pages.ps"));
    chmod(three.c_str(), 0644);
    const std::string both = ProgrammeOptions({{0, 1, 1, true}, {0, 2, -1, false}}, {L"Intro"});
    const std::size_t blank = both.find(" com.vek");
    struct SizeCase
    {
        const char* media;
        const char* sheet;  // of an A5 or A4 booklet
        int width;          // of a page after the tab
        int length;
    };
    const SizeCase kSizes[] = {
        {"iso_a5_148x210mm", "595.3 841.9", 419, 595},
        {"A5", "595.3 841.9", 420, 595},
        {"A4,Plain", "841.9 1190.6", 595, 842},
        {"na_ledger_11x17in", "792.0 1224.0", 792, 1224},
    };
    for (const SizeCase& size : kSizes)
    {
        for (const char* lang : {"LANG=en_US.UTF-8", "LANG=en_GB.UTF-8", "LANG=C"})
        {
            const std::string name = std::string(size.media) + " " + lang;
            WriteFile(out, "");
            ASSERT_TRUE(printed({"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", "-o", std::string("media=") + size.media,
                                 "-o", PrintSettingOption("Pages per sheet", "'Vek Booklet'"), squares},
                                lang))
                << cupsd.Report();
            std::string booklet;
            ASSERT_TRUE(SplitOutput(ReadFile(out), SquaresDocument(), booklet)) << name;
            EXPECT_EQ(TicketValues(booklet, "//j:Media[contains(@ID,'_size_impositioned')]/@Dimension"),
                      std::vector<std::string>{size.sheet})
                << name;

            WriteFile(out, "");
            ASSERT_TRUE(printed({"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", "-o", std::string("media=") + size.media,
                                 "-o", both.substr(0, blank), "-o", both.substr(blank + 1), three},
                                lang))
                << cupsd.Report();
            const GhostscriptResult gs = RenderFilterOutput(ReadFile(out), root.path(), "sized");
            ASSERT_TRUE(gs.ran) << name << "\n" << gs.output;
            EXPECT_FALSE(gs.HasError()) << name << "\n" << gs.output;
            ASSERT_EQ(gs.pages.size(), 3u) << name;
            EXPECT_EQ(gs.pages[0].width, 632) << name;
            EXPECT_GT(TabInk(gs.pages[0], 1), 10) << name;
            for (std::size_t n = 1; n < gs.pages.size(); ++n)
            {
                EXPECT_EQ(gs.pages[n].width, size.width) << name << ", sheet " << n + 1;
                EXPECT_EQ(gs.pages[n].height, size.length) << name << ", sheet " << n + 1;
            }
        }
    }
}
// A document without a PostScript or PDF header line: the filter logs an
// ERROR line and ends with status 1. The scheduler stops that job only; the
// queue's error policy governs failures of the backend, not of a filter, so
// whatever the policy the queue stays idle, enabled and accepting, and the
// next job prints at once.
TEST(CupsPeerTest, AJobWithoutAHeaderStopsItselfButNotTheQueue)
{
    cupstest::SchedulerFolder root;
    ASSERT_FALSE(root.path().empty());
    PrivateCupsd cupsd(root.path());
    ASSERT_EQ(InstallWithAQueue(root.path(), cupsd), "");
    const std::string out = root.path() + "/out";
    const std::string job = root.path() + "/job.ps";
    const std::string text = root.path() + "/note.txt";
    WriteFile(text, "A note, not a PostScript document.\n");
    chmod(text.c_str(), 0644);

    // Empty: the scheduler's own default.
    for (const std::string policy : {"", "stop-printer", "abort-job", "retry-current-job", "retry-job"})
    {
        SCOPED_TRACE(policy.empty() ? "default policy" : policy);
        if (!policy.empty())
        {
            const ChildResult set = SchedulerTool(
                {"/usr/sbin/lpadmin", "-h", cupsd.Host(), "-p", "q", "-o", "printer-error-policy=" + policy});
            ASSERT_EQ(set.exitStatus, 0) << set.err;
        }
        // lp names the type, so the scheduler hands the text to the filter as it is.
        const std::pair<int, int> failed = PrintAndWait(cupsd, {"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", "-o",
                                                                "document-format=application/postscript", text});
        ASSERT_NE(failed.first, 0) << cupsd.Report();
        EXPECT_EQ(failed.second, IPP_JSTATE_STOPPED) << cupsd.Report();
        const ChildResult printer = SchedulerTool({"/usr/bin/lpstat", "-h", cupsd.Host(), "-p", "q", "-a", "q"});
        EXPECT_NE(printer.out.find("printer q is idle.  enabled since"), std::string::npos) << printer.out;
        EXPECT_NE(printer.out.find("no PostScript or PDF header line"), std::string::npos) << printer.out;
        EXPECT_NE(printer.out.find("q accepting requests since"), std::string::npos) << printer.out;

        WriteFile(out, "");
        const std::pair<int, int> printed = PrintAndWait(cupsd, {"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", job});
        EXPECT_EQ(printed.second, IPP_JSTATE_COMPLETED) << cupsd.Report();
        std::string ticket;
        EXPECT_TRUE(SplitOutput(ReadFile(out), SamplePostScript(), ticket)) << cupsd.Report();
        // The stopped job stays stopped: it is neither retried nor dropped.
        EXPECT_EQ(JobState(cupsd, failed.first), IPP_JSTATE_STOPPED);
    }

    // Documents that begin with code, which the scheduler types PostScript
    // by their names: with a font and more code behind it (its header behind
    // Ctrl-D bytes that fill a line's first piece, too), a bare "%!" file
    // inside, or a header's text in a name. None of it is the document's
    // header, so the job stops and nothing of it is printed.
    ASSERT_EQ(SystemType1Font().rfind("%!PS-AdobeFont-1.0:", 0), 0u);
    const std::string pageOne = "/Helvetica findfont 36 scalefont setfont 72 700 moveto (Page one) show showpage\n";
    const std::string pageTwo = "/Helvetica findfont 36 scalefont setfont 72 700 moveto (Page two) show showpage\n";
    const std::string kRefused[] = {
        CodeFirstWithAFont(),
        pageOne + std::string(1013, '\x04') + SystemType1Font() + pageTwo,
        pageOne + "%!\n% re-encoding\n" + pageTwo,
        "/!PS (Page one) def\n/Helvetica findfont 36 scalefont setfont 72 700 moveto !PS show showpage\n" + pageTwo,
    };
    const std::string codeFirst = root.path() + "/code-first.ps";
    for (const std::string& document : kRefused)
    {
        SCOPED_TRACE(document.substr(0, 40));
        WriteFile(codeFirst, document);
        chmod(codeFirst.c_str(), 0644);
        WriteFile(out, "");
        const std::pair<int, int> refused =
            PrintAndWait(cupsd, {"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", codeFirst});
        ASSERT_NE(refused.first, 0) << cupsd.Report();
        EXPECT_EQ(refused.second, IPP_JSTATE_STOPPED) << cupsd.Report();
        EXPECT_EQ(ReadFile(out).size(), 0u) << cupsd.Report();
        // The scheduler's reason for this job, as the report lists it.
        const std::string report = cupsd.Report();
        const std::size_t at = report.find("job " + std::to_string(refused.first) + ": ");
        ASSERT_NE(at, std::string::npos) << report;
        EXPECT_NE(report.substr(at, report.find('\n', at) - at).find("no PostScript or PDF header line"),
                  std::string::npos)
            << report;
    }

    // A spooler's banner with a PDF version in it: the document prints from
    // its own header, as PostScript.
    WriteFile(codeFirst, "[PDF-1.4] job 17 from host\n" + SamplePostScript());
    WriteFile(out, "");
    const std::pair<int, int> printed = PrintAndWait(cupsd, {"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", codeFirst});
    EXPECT_EQ(printed.second, IPP_JSTATE_COMPLETED) << cupsd.Report();
    std::string ticket;
    ASSERT_TRUE(SplitOutput(ReadFile(out), SamplePostScript(), ticket)) << cupsd.Report();
    EXPECT_NE(ticket.find("MimeType=\"application/postscript\""), std::string::npos) << ticket;
}

// The values of one attribute of the queue "q" (a job's, for a job id other
// than 0) as the scheduler reports it; "(no connection)" when it cannot be
// asked.
std::vector<std::string> QueueAttribute(const PrivateCupsd& cupsd, int jobId, const char* name)
{
    const std::string host = cupsd.Host();
    const int port = std::atoi(host.substr(host.rfind(':') + 1).c_str());
    http_t* http = httpConnect2("127.0.0.1", port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
    if (!http)
        return {"(no connection)"};
    ipp_t* request = ippNewRequest(jobId != 0 ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 ("ipp://" + host + "/printers/q").c_str());
    if (jobId != 0)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
    ipp_t* response = cupsDoRequest(http, request, "/");
    std::vector<std::string> values;
    if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO))
    {
        for (int i = 0; i < ippGetCount(attribute); ++i)
            values.push_back(ippGetString(attribute, i, nullptr) ? ippGetString(attribute, i, nullptr) : "");
    }
    ippDelete(response);
    httpClose(http);
    return values;
}

// The printer's state reasons, as the scheduler reports them.
std::string PrinterStateReasons(const PrivateCupsd& cupsd)
{
    std::string reasons;
    for (const std::string& reason : QueueAttribute(cupsd, 0, "printer-state-reasons"))
        reasons += std::string(reasons.empty() ? "" : " ") + reason;
    return reasons;
}

// Values sent by a user who may only print, each ending in a scheduler
// command just where the scheduler cut the log line that once named the
// whole value: the queue's PPD and state stay as they were, and the jobs
// print.
TEST(CupsPeerTest, AJobsOwnTextLeavesTheQueuesPpdAndStateAsTheyWere)
{
    cupstest::SchedulerFolder root;
    ASSERT_FALSE(root.path().empty());
    PrivateCupsd cupsd(root.path());
    ASSERT_EQ(InstallWithAQueue(root.path(), cupsd), "");
    const std::string out = root.path() + "/out";
    const std::string job = root.path() + "/job.ps";
    const std::string queuePpd = root.path() + "/etc/ppd/q.ppd";
    const std::string ppdBefore = ReadFile(queuePpd);
    ASSERT_NE(ppdBefore.find("*DefaultPageSize: A4"), std::string::npos);

    const std::string kOptions[] = {
        "PageSize=" + LettersAndCommas(2016) + "PPD:DefaultPageSize=Letter",
        "media='" + LettersAndCommas(2019) + "STATE: +spoofed-report'",
    };
    for (const std::string& option : kOptions)
    {
        const std::string name = option.substr(0, option.find('='));
        WriteFile(out, "");
        const std::pair<int, int> printed =
            PrintAndWait(cupsd, {"/usr/bin/lp", "-U", "nobody", "-h", cupsd.Host(), "-d", "q", "-o", option, job});
        ASSERT_NE(printed.first, 0) << name << "\n" << cupsd.Report();
        EXPECT_EQ(printed.second, IPP_JSTATE_COMPLETED) << name << "\n" << cupsd.Report();
        std::string ticket;
        EXPECT_TRUE(SplitOutput(ReadFile(out), SamplePostScript(), ticket)) << name;
        EXPECT_EQ(ReadFile(queuePpd), ppdBefore) << name;
        EXPECT_EQ(PrinterStateReasons(cupsd), "none") << name;
    }
    // The next job, which names no size, prints on the queue's own default:
    // an A4 booklet's sheet is A3.
    WriteFile(out, "");
    const std::pair<int, int> booklet = PrintAndWait(cupsd, {"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", "-o",
                                                             SettingOption("Pages per sheet", "Vek Booklet"), job});
    EXPECT_EQ(booklet.second, IPP_JSTATE_COMPLETED) << cupsd.Report();
    std::string ticket;
    ASSERT_TRUE(SplitOutput(ReadFile(out), SamplePostScript(), ticket));
    EXPECT_EQ(TicketValues(ticket, "//j:Media[contains(@ID,'_size_impositioned')]/@Dimension"),
              std::vector<std::string>{"841.9 1190.6"});
}

}  // namespace

namespace
{
// The lines of text that hold the piece.
std::vector<std::string> LinesWith(const std::string& text, const std::string& piece)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size())
    {
        std::size_t end = text.find('\n', from);
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(from, end - from);
        if (line.find(piece) != std::string::npos)
            lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

// The job's job-printer-state-message, which lpstat -l shows.
std::string JobStateMessage(const PrivateCupsd& cupsd, int id)
{
    const std::vector<std::string> message = QueueAttribute(cupsd, id, "job-printer-state-message");
    return message.empty() ? std::string() : message[0];
}

// Jobs from anyone who may print, whose causes used to flood the scheduler's
// log or be lost in it: a caption that cannot be drawn on any of 2,000 tab
// sheets, and a converter that names its fatal cause after 60,000 other
// lines. Each cause is in the log once and in the job's state message, and
// the job's lines stay a few hundred.
TEST(CupsPeerTest, AJobsCauseReachesTheSchedulersLogOnceAndTheJobsStateMessage)
{
    cupstest::SchedulerFolder root;
    ASSERT_FALSE(root.path().empty());
    PrivateCupsd cupsd(root.path());
    ASSERT_EQ(InstallWithAQueue(root.path(), cupsd), "");
    const int kSheets = 2000;
    const std::string days = root.path() + "/days.ps";
    WriteFile(days, ShortPagesDocument(kSheets));
    const std::string noPages = root.path() + "/no-pages.pdf";
    WriteFile(noPages, PdfWithKeysThatAreNoNames(10000));
    for (const std::string& document : {days, noPages})
        chmod(document.c_str(), 0644);
    const std::string both = ProgrammeOptions({{0, 1, 1, true}, {0, 2, kSheets, true}}, {L"1", L"2", L"3"}, 18, 30);
    const std::size_t blank = both.find(" com.vek");
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        std::string document;
        int state;
        const char* message;  // in the job's state message
        const char* told;     // in the job's one error line of it (the log escapes quotes)
        const char* logged;   // once in the log
    };
    const Case kCases[] = {
        {"tab captions that cannot be drawn",
         {"-o", both.substr(0, blank), "-o", both.substr(blank + 1)},
         days,
         IPP_JSTATE_COMPLETED,
         "tab caption 0 of sheet 1 could not be rendered (text area -1 points)",
         "tab caption 0 of sheet 1 could not be rendered (text area -1 points)",
         "2,000 tab sheets stayed blank"},
        {"a converter's fatal cause named last",
         {"-P", "1"},
         noPages,
         IPP_JSTATE_STOPPED,
         "exited with status 99; its last line: \"Command Line Error: Wrong page range given",
         "exited with status 99; its last line: ",
         "Syntax Error: Top-level pages object is wrong type (null)"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const std::string out = root.path() + "/out";
        WriteFile(out, "");
        std::vector<std::string> lp = {"/usr/bin/lp", "-U", "nobody", "-h", cupsd.Host(), "-d", "q"};
        lp.insert(lp.end(), c.options.begin(), c.options.end());
        lp.push_back(c.document);
        const std::pair<int, int> printed = PrintAndWait(cupsd, lp);
        ASSERT_NE(printed.first, 0) << cupsd.Report();
        EXPECT_EQ(printed.second, c.state) << cupsd.Report();
        EXPECT_NE(JobStateMessage(cupsd, printed.first).find(c.message), std::string::npos)
            << JobStateMessage(cupsd, printed.first);
        const std::string log = ReadFile(root.path() + "/log/error_log.O") + cupsd.ErrorLog();
        const std::string job = "[Job " + std::to_string(printed.first) + "] ";
        // At LogLevel debug the scheduler also logs what it sets the state
        // message to.
        std::vector<std::string> told;
        for (const std::string& line : LinesWith(log, c.told))
            if (line.rfind("E [", 0) == 0)
                told.push_back(line);
        ASSERT_EQ(told.size(), 1u) << testing::PrintToString(LinesWith(log, c.told));
        EXPECT_NE(told[0].find(job + "cupsfilter - "), std::string::npos) << told[0];
        EXPECT_EQ(LinesWith(log, c.logged).size(), 1u) << testing::PrintToString(LinesWith(log, job));
        EXPECT_LT(LinesWith(log, job).size(), 2 * TLQ550_LogRelay::kMaxLines);
        if (c.state == IPP_JSTATE_COMPLETED)
        {
            EXPECT_EQ(LinesWith(ReadFile(out), "*Select Tab inclusive").size(), static_cast<std::size_t>(kSheets));
        }
    }
}

// The filter's WARNING lines of job id as the scheduler logged them, as the
// filter wrote them (the scheduler escapes quotes), without the context.
std::vector<std::string> FilterWarningsOf(const PrivateCupsd& cupsd, int id)
{
    std::vector<std::string> warnings;
    const std::string tag = "] [Job " + std::to_string(id) + "] cupsfilter - ";
    for (std::string line : LinesWith(cupsd.ErrorLog(), tag))
    {
        if (line.rfind("W [", 0) != 0)
            continue;
        line = line.substr(line.find(tag) + tag.size());
        for (const char* escaped : {"\\\"", "\\'"})
            for (std::size_t at = line.find(escaped); at != std::string::npos; at = line.find(escaped, at + 1))
                line.erase(at, 1);
        warnings.push_back(line);
    }
    return warnings;
}

// Jobs as lp sends them, with what the scheduler adds to every job: a job
// with nothing more, or with valid settings, prints without a WARNING; each
// standard option nobody applies and each setting the driver does not take
// is named once, with its value, and the job prints as it would without it;
// a job's title is its name in the ticket.
TEST(CupsPeerTest, WhatAJobFromLpAsksForIsAppliedOrSaidOnce)
{
    cupstest::SchedulerFolder root;
    ASSERT_FALSE(root.path().empty());
    PrivateCupsd cupsd(root.path());
    ASSERT_EQ(InstallWithAQueue(root.path(), cupsd), "");
    const std::string out = root.path() + "/out";
    const std::string job = root.path() + "/job.ps";
    // How the line of an option nobody applies begins, and the line of a
    // setting the driver does not take.
    const auto Instead = [](const std::string& name, const std::string& value, const std::string& setting) {
        return name + "=\"" + value + "\" is not applied: the driver's \"" + setting + "\" setting";
    };
    const auto Turned = [](const std::string& name, const std::string& value) {
        return name + "=\"" + value + "\" is not applied: the filter turns no page; the driver's \"Document " +
               "orientation\" setting";
    };
    const auto Refused = [](const std::string& key, const std::string& value, const std::string& held) {
        return PrintSettingOption(key, "\"" + value + "\"") +
               " is not applied: the driver does not take that value, and the job gets \"" + held + "\"";
    };
    struct Case
    {
        const char* name;
        std::vector<std::string> lp;                                           // lp's options
        std::vector<std::string> warnings;                                     // how each WARNING begins, in order
        std::vector<std::pair<std::string, std::vector<std::string>>> ticket;  // XPath, values
    };
    const Case kCases[] = {
        {"a plain job, named by its file", {}, {}, {{"/j:JDF/@DescriptiveName", {"job.ps"}}}},
        {"valid settings and what the filter applies",
         {"-n", "2", "-o", "collate=false", "-o", "sides=two-sided-long-edge", "-o", "media=A4", "-o",
          PrintSettingOption("Binding", "StapleTopLeft"), "-o", PrintSettingOption("Punchhole", "'2 left'"), "-o",
          PrintSettingOption("Folding", "Half-fold"), "-o", PrintSettingOption("Watermark color", "Black")},
         {},
         {{"//@Collate", {"None"}},
          {"//j:StitchingParams/@StitchType", {"Corner"}},
          {"//j:HoleMakingParams/@HoleType", {"R2-generic"}},
          {"//j:FoldingParams/@FoldCatalog", {"F4-1"}}}},
        // The scheduler adds the queue's own media (the PPD's default size) to it.
        {"a size named by PageSize alone",
         {"-o", "PageSize=Letter", "-o", PrintSettingOption("Pages per sheet", "'Vek Booklet'")},
         {},
         {{"//j:Media[contains(@ID,'_size_impositioned')]/@Dimension", {"792.0 1224.0"}}}},
        {"a title",
         {"-t", "Quarterly report"},
         {},
         {{"/j:JDF/@DescriptiveName", {"Quarterly report"}},
          {"//j:CustomerInfo/@CustomerJobName", {"Quarterly report"}}}},
        {"standard options nobody applies",
         {"-o", "landscape",       "-o", "orientation-requested=4",
          "-o", "fit-to-page",     "-o", "finishings=4",
          "-o", "output-bin=top",  "-o", "media-type=cardstock",
          "-o", "number-up=2",     "-o", "outputorder=reverse",
          "-o", "mirror",          "-o", "print-color-mode=monochrome",
          "-o", "print-quality=5", "-o", "job-account-id=cost-1"},
         // In the table's order. The scheduler adds cupsPrintQuality to print-quality, and
         // libcups keeps the later: the quality is named once, in that form.
         {Instead("number-up", "2", "Pages per sheet"), Instead("outputorder", "reverse", "Order"),
          Turned("orientation-requested", "4"), Turned("landscape", "true"),
          Instead("fit-to-page", "true", "ScaleType"), Instead("mirror", "true", "Mirrored"),
          Instead("finishings", "4", "Binding"), Instead("output-bin", "top", "PrintDelivery"),
          Instead("media-type", "cardstock", "SelectedMediaJsonString"),
          Instead("print-color-mode", "monochrome", "colorTicket"), Instead("cupsPrintQuality", "High", "Resolution"),
          Instead("job-account-id", "cost-1", "AccountingId")},
         {{"//j:StitchingParams[@NumberOfStitches > 0]/@StitchType", {}},
          {"//j:LayoutPreparationParams/@NumberUp", {}}}},
        {"settings the driver does not take",
         {"-o", PrintSettingOption("Binding", "StapleTopleft"), "-o", PrintSettingOption("Punchhole", "left"), "-o",
          PrintSettingOption("Folding", "Halffold"), "-o", PrintSettingOption("Watermark color", "Purple")},
         {Refused("Binding", "StapleTopleft", "StapleOff"), Refused("Folding", "Halffold", "None"),
          Refused("Punchhole", "left", "As in document"), Refused("Watermark color", "Purple", "Light gray")},
         {{"//j:StitchingParams[@NumberOfStitches > 0]/@StitchType", {}},
          {"//j:HoleMakingParams/@HoleType", {}},
          {"//j:FoldingParams/@FoldCatalog", {}}}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(out, "");
        std::vector<std::string> lp = {"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q"};
        lp.insert(lp.end(), c.lp.begin(), c.lp.end());
        lp.push_back(job);
        const std::pair<int, int> printed = PrintAndWait(cupsd, lp);
        ASSERT_NE(printed.first, 0) << cupsd.Report();
        EXPECT_EQ(printed.second, IPP_JSTATE_COMPLETED) << cupsd.Report();
        std::string ticket;
        ASSERT_TRUE(SplitOutput(ReadFile(out), SamplePostScript(), ticket)) << cupsd.Report();
        std::string why;
        EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
        for (const auto& check : c.ticket)
            EXPECT_EQ(TicketValues(ticket, check.first), check.second) << check.first << "\n" << ticket;
        const std::vector<std::string> warnings = FilterWarningsOf(cupsd, printed.first);
        ASSERT_EQ(warnings.size(), c.warnings.size()) << testing::PrintToString(warnings);
        for (std::size_t i = 0; i < warnings.size(); ++i)
            EXPECT_EQ(warnings[i].rfind(c.warnings[i], 0), 0u) << warnings[i];
    }
}

// At LogLevel debug, as administrators set it to find a fault, a 1.4 KB
// document from anyone who may print makes the converter write 200,000
// lines: the scheduler's log gains the first few hundred, one that counts
// the rest and its own lines about the job, and the page prints.
TEST(CupsPeerTest, AConvertersFloodAddsAFewHundredLinesToTheSchedulersLog)
{
    cupstest::SchedulerFolder root;
    ASSERT_FALSE(root.path().empty());
    PrivateCupsd cupsd(root.path());
    ASSERT_EQ(InstallWithAQueue(root.path(), cupsd), "");
    const std::string flood = root.path() + "/flood.pdf";
    WriteFile(flood, PdfNamingAMissingGraphicsState("G", 100000));
    chmod(flood.c_str(), 0644);
    const std::pair<int, int> printed =
        PrintAndWait(cupsd, {"/usr/bin/lp", "-U", "nobody", "-h", cupsd.Host(), "-d", "q", "-P", "1", flood});
    ASSERT_NE(printed.first, 0) << cupsd.ErrorLog().substr(0, 4000);
    EXPECT_EQ(printed.second, IPP_JSTATE_COMPLETED);
    // The log as it was rotated too (at 1 MB by default).
    const std::string log = ReadFile(root.path() + "/log/error_log.O") + cupsd.ErrorLog();
    const std::string job = "[Job " + std::to_string(printed.first) + "] ";
    const std::vector<std::string> lines = LinesWith(log, job);
    const std::vector<std::string> relayed = LinesWith(log, job + "cupsfilter - stderr: ");
    ASSERT_EQ(relayed.size(), TLQ550_LogRelay::kMaxLines + 1 + TLQ550_LogRelay::kLastLines);
    const std::string counted = " more lines left out; the last 20 follow";
    const std::string& count = relayed[TLQ550_LogRelay::kMaxLines];
    EXPECT_EQ(count.compare(count.size() - counted.size(), counted.size(), counted), 0) << count;
    EXPECT_LT(lines.size(), 2 * TLQ550_LogRelay::kMaxLines) << lines.size() << " lines of the job";
    // What the log held before the job is still there.
    EXPECT_NE(log.find("Listening to 127.0.0.1:"), std::string::npos) << log.substr(0, 2000);
    const GhostscriptResult gs = RenderFilterOutput(ReadFile(root.path() + "/out"), root.path(), "flood");
    ASSERT_TRUE(gs.ran) << gs.output;
    EXPECT_FALSE(gs.HasError()) << gs.output;
    ASSERT_EQ(gs.pages.size(), 1u);
    EXPECT_GT(gs.pages[0].Ink(), 100);
}
}  // namespace
