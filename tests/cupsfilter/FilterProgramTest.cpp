// Runs the built filter program as CUPS does: arguments, environment,
// standard input or a file, and checks its output and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DataModelKey.h"
#include "FilterTestSupport.h"
#include "SystemUtils.h"
#include "TempFolder.h"

// The sanitizer build, whose own bookkeeping would dwarf a memory figure.
#if defined(__SANITIZE_ADDRESS__)
#define FILTER_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FILTER_TEST_SANITIZED 1
#endif
#endif

namespace
{
std::vector<std::string> FamilyEnv(const std::string& family, const std::string& tmpdir = "")
{
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf(family)};
    if (!tmpdir.empty())
        env.push_back("TMPDIR=" + tmpdir);
    return env;
}

TEST(FilterProgramTest, AWrongArgumentCountEndsWithStatusOneAndNoOutput)
{
    const std::vector<std::vector<std::string>> kArgumentLists = {
        {"q", "1", "user", "title", "1"},
        {"q", "1", "user", "title", "1", "", "/dev/null", "extra"},
    };
    for (const auto& arguments : kArgumentLists)
    {
        const ChildResult run = RunFilter("Dovrin", arguments, FamilyEnv("Dovrin"), SamplePostScript());
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("ERROR: cupsfilter - incorrect number of cups filter options: " +
                               std::to_string(arguments.size()) + ", bailing out..."),
                  std::string::npos)
            << run.err;
    }
}

TEST(FilterProgramTest, OutputIsTheTicketThenTheDocumentByteForByte)
{
    TempFolder folder;
    const std::string pdfPath = folder.path() + "/job.pdf";
    WriteFile(pdfPath, SamplePdf());
    struct Case
    {
        const char* name;
        std::string input;
        bool asFile;
        const char* mimeType;
    };
    const Case kCases[] = {
        {"PostScript on standard input", SamplePostScript(), false, "MimeType=\"application/postscript\""},
        {"PDF as a file", SamplePdf(), true, "MimeType=\"application/pdf\""},
        {"PostScript after junk", "\x1b%-12345X@PJL\r\n" + SamplePostScript(), false,
         "MimeType=\"application/postscript\""},
        // As drivers wrote it for a serial line: the document starts behind the Ctrl-D.
        {"PostScript behind a Ctrl-D and before another", "\x04" + SamplePostScript() + "\x04", false,
         "MimeType=\"application/postscript\""},
        {"PostScript in printer job language",
         "\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=POSTSCRIPT\r\n" + SamplePostScript() +
             "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X",
         false, "MimeType=\"application/postscript\""},
        // A stray first byte in a PDF's header; a spooler's banner with a PDF
        // version in it ahead of a PostScript document.
        {"PDF, its header's first byte replaced", "X" + SamplePdf().substr(1), false, "MimeType=\"application/pdf\""},
        {"PostScript behind a banner naming a PDF version", " PDF-1.7 job 17 from host\n" + SamplePostScript(), false,
         "MimeType=\"application/postscript\""},
        {"PostScript behind a bracketed PDF version", "[PDF-1.4] job 17 from host\r\n" + SamplePostScript(), false,
         "MimeType=\"application/postscript\""},
    };
    for (const Case& c : kCases)
    {
        std::vector<std::string> arguments = {"q", "42", "user", "title", "1", ""};
        if (c.asFile)
            arguments.push_back(pdfPath);
        const ChildResult run = RunFilter("Dovrin", arguments, FamilyEnv("Dovrin"), c.asFile ? "" : c.input);
        EXPECT_EQ(run.exitStatus, 0) << c.name << run.err;
        std::string ticket;
        ASSERT_TRUE(SplitOutput(run.out, *DocumentFromHeader(c.input), ticket)) << c.name;
        std::string why;
        EXPECT_TRUE(IsValidTicket(ticket, why)) << c.name << ": " << why;
        EXPECT_NE(ticket.find(c.mimeType), std::string::npos) << c.name;
        EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << run.err;
    }
}

TEST(FilterProgramTest, FailuresEndWithStatusOneAndAnErrorLine)
{
    TempFolder folder;
    // A copy of the program outside any bundle finds no driver resources.
    const std::string stray = folder.path() + "/Osprel";
    WriteFile(stray, ReadFile(FilterOf("Dovrin")));
    chmod(stray.c_str(), 0755);
    struct Case
    {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::string input;
        const char* error;
    };
    const Case kCases[] = {
        // clang-format off
        {"no header", FilterOf("Dovrin"), {"q", "1", "u", "t", "1", ""}, "hello\nworld\n",
         "ERROR: cupsfilter - the print data has no PostScript or PDF header line"},
        {"empty input", FilterOf("Dovrin"), {"q", "1", "u", "t", "1", ""}, "",
         "ERROR: cupsfilter - the print data has no PostScript or PDF header line"},
        {"missing file", FilterOf("Dovrin"), {"q", "1", "u", "t", "1", "", folder.path() + "/none.ps"}, "",
         "ERROR: cupsfilter - unable to open print file"},
        {"no resources", stray, {"q", "1", "u", "t", "1", ""}, SamplePostScript(), "ERROR: cupsfilter - "},
        {"unknown model", FilterOf("Dovrin"),
         {"q", "1", "u", "t", "1", "com.vek.print.printsettings.printermodelname='Acme Laserthing 9'"},
         SamplePostScript(), "ERROR: cupsfilter - iDataModelException: iDataModel invalid, bailing out..."},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        ChildOptions options;
        options.program = c.program;
        options.env = FamilyEnv("Dovrin");
        options.stdinData = c.input;
        const ChildResult run = RunChild(c.arguments, options);
        EXPECT_EQ(run.exitStatus, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.name << ": " << run.err;
    }
}

TEST(FilterProgramTest, ADamagedOptionIsLoggedAndTheJobStillPrints)
{
    const std::string options = PrintSettingOption("PageProgrammerDataTypeJSONString", "%78%9c%ff%00garbage") + " " +
                                PrintSettingOption("SerializedTabCaptionDataType", "notcompressed") + " " +
                                PrintSettingOption("Layout", "Booklet");
    const ChildResult run =
        RunFilter("Dovrin", {"q", "7", "u", "t", "1", options}, FamilyEnv("Dovrin"), SamplePostScript());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::string ticket;
    EXPECT_TRUE(SplitOutput(run.out, SamplePostScript(), ticket));
    EXPECT_NE(run.err.find("ERROR: cupsfilter - option com.vek.print.printsettings.PageProgrammerDataTypeJSONString"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("ERROR: cupsfilter - option com.vek.print.printsettings.SerializedTabCaptionDataType"),
              std::string::npos)
        << run.err;
}

// A compressed option comes from anyone who can print. Inflating stops at
// the values' ceiling, and a long list inside it costs no more than the
// largest value: either way the job prints with its other settings and the
// run stays small.
TEST(FilterProgramTest, AnOptionInflatingPastTheCeilingIsRefusedAndCostsLittle)
{
    std::string pastCeiling;
    while (pastCeiling.size() < 15 * 1024 * 1024)
        pastCeiling += R"({"sRangeMin":1,"sRangeMax":2,"eProcess":1},)";
    std::string manySteps = R"({"m_sPageProgram":{"aPageProgramStepDataVector":[{})";
    while (manySteps.size() < kMaxInflatedValueBytes - 8)
        manySteps += ",{}";
    manySteps += "]}}";
    ASSERT_LE(manySteps.size(), kMaxInflatedValueBytes);
    struct Case
    {
        const char* what;
        const std::string& json;
        const char* error;  // nullptr: the value is accepted
    };
    const Case kCases[] = {
        {"past the ceiling", pastCeiling,
         "ERROR: cupsfilter - option com.vek.print.printsettings.PageProgrammerDataTypeJSONString does not decode "
         "(Exception during zlib decompression: (-4) inflated text exceeds 1048576 bytes); printing without it"},
        {"a step list as long as the ceiling allows", manySteps, nullptr},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        const std::string value = TLQ550_SystemUtils::EncodeString(TLQ550_SystemUtils::CompressString(c.json, 9));
        const std::string options = PrintSettingOption("PageProgrammerDataTypeJSONString", value) + " " +
                                    PrintSettingOption("Folding", "Half-fold");
        const ChildResult run =
            RunFilter("Dovrin", {"q", "7", "u", "t", "1", options}, FamilyEnv("Dovrin"), SamplePostScript());
        EXPECT_EQ(run.exitStatus, 0) << run.err.substr(0, 2000);
        if (c.error)
        {
            EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err.substr(0, 2000);
        }
        std::string ticket;
        ASSERT_TRUE(SplitOutput(run.out, SamplePostScript(), ticket));
        std::string why;
        EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
        EXPECT_EQ(TicketValues(ticket, "//j:ResourcePool/j:FoldingParams/@ID").size(), 1u);
#if !defined(FILTER_TEST_SANITIZED)
        EXPECT_LT(run.peakResidentKb, 100 * 1024);
#endif
    }
}

// When the next process in the chain goes away, the filter's write fails:
// the job ends with its error line and status 1, not with a signal.
TEST(FilterProgramTest, AClosedOutputPipeEndsTheJobWithAnErrorLine)
{
    // Larger than the output pipe and a gathered write together.
    std::string job = "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\n";
    const std::string line = "% " + std::string(76, 'x') + "\n";
    while (job.size() < 8 * 1024 * 1024)
        job += line;
    job += "showpage\n%%EOF\n";
    ChildOptions options;
    options.program = FilterOf("Dovrin");
    options.env = FamilyEnv("Dovrin");
    options.stdinData = job;
    options.closeOutputAfter = 16;
    const ChildResult run = RunChild({"q", "8", "u", "t", "1", ""}, options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out.size(), 16u);
    EXPECT_NE(run.err.find("ERROR: cupsfilter - writing the job failed: Broken pipe"), std::string::npos) << run.err;
}

// Runs the family's filter with the arguments and the environment, with the
// descriptors in closed closed and the others on the files given (input,
// output, error). Its wait status; -1 when it did not end within a minute.
int RunWithClosedDescriptors(const std::vector<std::string>& arguments, const std::vector<std::string>& env,
                             const std::vector<int>& closed, const std::string (&files)[3])
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd)
    {
        if (std::find(closed.begin(), closed.end(), fd) != closed.end())
            posix_spawn_file_actions_addclose(&actions, fd);
        else
            posix_spawn_file_actions_addopen(&actions, fd, files[fd].c_str(),
                                             fd == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    const pid_t pid = SpawnFilter("Dovrin", arguments, env, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid < 0)
        return -1;
    int status = -1;
    for (int waited = 0; waited < 6000; ++waited)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// The number of "%%Page:" comments in a filter's output.
std::size_t PageComments(const std::string& output)
{
    std::size_t count = 0;
    for (std::size_t at = output.find("\n%%Page: "); at != std::string::npos; at = output.find("\n%%Page: ", at + 1))
        ++count;
    return count;
}

// A wrapper or a harness may start the filter with standard descriptors
// closed: the job prints all the same. The document comes on standard input,
// or as a file when that is closed. Without standard output it has nowhere
// to go: the job is not printed, and says so where it can.
TEST(FilterProgramTest, StartedWithStandardDescriptorsClosedTheJobPrintsOrSaysWhyNot)
{
    TempFolder folder;
    const std::string ps = folder.path() + "/job.ps";
    const std::string pdf = folder.path() + "/job.pdf";
    WriteFile(ps, SamplePostScript());
    WriteFile(pdf, ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/two-pages.pdf"));
    const std::string out = folder.path() + "/out";
    const std::string err = folder.path() + "/err";
    const std::string noOutput = "ERROR: cupsfilter - standard output is closed, nothing printed\n";
    struct Case
    {
        const char* name;
        std::vector<int> closed;
        std::string document;
        std::string options;
        int status;
    };
    const Case kCases[] = {
        {"standard error", {2}, ps, "", 0},
        {"standard error, a PDF converted", {2}, pdf, "page-ranges=2", 0},
        {"standard input and error", {0, 2}, ps, "", 0},
        {"standard output", {1}, ps, "", 1},
        {"standard input and output, a PDF to convert", {0, 1}, pdf, "page-ranges=2", 1},
        {"all three", {0, 1, 2}, ps, "", 1},
        {"all three, a PDF to convert", {0, 1, 2}, pdf, "page-ranges=2", 1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        auto isClosed = [&c](int fd) { return std::find(c.closed.begin(), c.closed.end(), fd) != c.closed.end(); };
        unlink(out.c_str());
        unlink(err.c_str());
        std::vector<std::string> arguments = {"q", "5", "u", "t", "1", c.options};
        if (isClosed(0))
            arguments.push_back(c.document);
        const std::string files[3] = {c.document, out, err};
        const int status = RunWithClosedDescriptors(arguments, FamilyEnv("Dovrin"), c.closed, files);
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        if (!isClosed(2))
        {
            EXPECT_EQ(ReadFile(err), c.status == 0 ? "" : noOutput);
        }
        if (isClosed(1))
            continue;
        const std::string output = ReadFile(out);
        std::string ticket;
        if (c.document == ps)
            EXPECT_TRUE(SplitOutput(output, SamplePostScript(), ticket)) << output.substr(0, 200);
        else
            EXPECT_EQ(PageComments(output), 1u) << output.substr(0, 200);
    }
}

TEST(FilterProgramTest, MarkerFilesOnlyForAPositiveJobIdInTheTemporaryFolder)
{
    TempFolder tmp;
    TempFolder work;
    WriteFile(tmp.path() + "/16", "16");
    ChildOptions options;
    options.program = FilterOf("Dovrin");
    options.stdinData = SamplePostScript();
    options.workingDirectory = work.path();

    options.env = FamilyEnv("Dovrin", tmp.path());
    ChildResult run = RunChild({"q", "17", "u", "t", "1", ""}, options);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(FolderEntries(tmp.path()), std::vector<std::string>{"17"});
    EXPECT_EQ(ReadFile(tmp.path() + "/17"), "17");

    // The second run of job 17 prints the same and leaves the markers alone.
    WriteFile(tmp.path() + "/16", "16");
    const ChildResult again = RunChild({"q", "17", "u", "t", "1", ""}, options);
    EXPECT_EQ(again.exitStatus, 0);
    std::string ticket;
    EXPECT_TRUE(SplitOutput(again.out, SamplePostScript(), ticket));
    EXPECT_EQ(FolderEntries(tmp.path()), (std::vector<std::string>{"16", "17"}));

    // A job id that is no positive number writes and deletes nothing.
    WriteFile(tmp.path() + "/-1", "x");
    for (const char* id : {"abc", "0", "-5", "../17"})
    {
        run = RunChild({"q", id, "u", "t", "1", ""}, options);
        EXPECT_EQ(run.exitStatus, 0) << id;
    }
    EXPECT_EQ(FolderEntries(tmp.path()), (std::vector<std::string>{"-1", "16", "17"}));

    // Without TMPDIR nothing is written in the working directory.
    options.env = FamilyEnv("Dovrin");
    run = RunChild({"q", "30", "u", "t", "1", ""}, options);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(FolderEntries(work.path()).empty());
}

TEST(FilterProgramTest, MarkersNeverFollowLinksNorDeleteAnythingButARegularPreviousMarker)
{
    TempFolder tmp;
    TempFolder elsewhere;
    const std::string victim = elsewhere.path() + "/victim";
    WriteFile(victim, "keep");
    ASSERT_EQ(symlink(victim.c_str(), (tmp.path() + "/20").c_str()), 0);  // previous of 21: a link
    ASSERT_EQ(mkdir((tmp.path() + "/31").c_str(), 0700), 0);              // previous of 32: a folder
    ASSERT_EQ(symlink(victim.c_str(), (tmp.path() + "/41").c_str()), 0);  // 41's own marker: a link
    ChildOptions options;
    options.program = FilterOf("Dovrin");
    options.stdinData = SamplePostScript();
    options.env = FamilyEnv("Dovrin", tmp.path());
    for (const char* id : {"21", "32", "41"})
        EXPECT_EQ(RunChild({"q", id, "u", "t", "1", ""}, options).exitStatus, 0) << id;
    EXPECT_EQ(ReadFile(victim), "keep");
    EXPECT_EQ(FolderEntries(tmp.path()), (std::vector<std::string>{"20", "21", "31", "32", "41"}));
    struct stat info;
    ASSERT_EQ(lstat((tmp.path() + "/32").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

// Anything at the marker's path that is no regular file counts as the
// marker: the open does not wait on a FIFO, the job prints, nothing is touched.
TEST(FilterProgramTest, AFifoOrFolderAtTheMarkerPathCountsAsTheMarker)
{
    TempFolder tmp;
    ASSERT_EQ(mkfifo((tmp.path() + "/51").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((tmp.path() + "/61").c_str(), 0700), 0);
    WriteFile(tmp.path() + "/50", "50");
    WriteFile(tmp.path() + "/60", "60");
    ChildOptions options;
    options.program = FilterOf("Dovrin");
    options.stdinData = SamplePostScript();
    options.env = FamilyEnv("Dovrin", tmp.path());
    options.timeoutSeconds = 30;
    for (const char* id : {"51", "61"})
    {
        SCOPED_TRACE(id);
        const ChildResult run = RunChild({"q", id, "u", "t", "1", ""}, options);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        std::string ticket;
        EXPECT_TRUE(SplitOutput(run.out, SamplePostScript(), ticket));
    }
    EXPECT_EQ(FolderEntries(tmp.path()), (std::vector<std::string>{"50", "51", "60", "61"}));
    struct stat info;
    ASSERT_EQ(lstat((tmp.path() + "/51").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
}  // namespace
