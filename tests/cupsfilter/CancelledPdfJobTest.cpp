// A PDF job cancelled or killed while its copy exists: the real filter of
// every family is signalled once it holds the copy, whether it is still
// being written or the converter is reading it. The copy never has a name
// in the temporary folder. A cancelled filter (SIGTERM, SIGINT, SIGHUP, as
// CUPS cancels) ends with status 1 and has stopped the converter; a killed
// one (SIGKILL, as after CUPS's time-out or from the out-of-memory killer)
// leaves nothing either, and its converter ends with it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BuildFolder.h"
#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "InjectionTestSupport.h"
#include "LogRelay.h"
#include "PrivateCupsd.h"
#include "TempFolder.h"

namespace
{
// A PDF of many A4 pages, each its own content stream of small boxes: its
// PostScript (about 8 KB a page) must be far more than the pipes between
// converter, filter and test hold, each of which the filter grows to 1 MiB,
// so that the converter is still running while nobody reads the job.
std::string ManyPagePdf(int pages)
{
    std::string content;
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 10; ++column)
            content += std::to_string(40 + column * 50) + " " + std::to_string(40 + row * 19) + " 30 12 re f\n";
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    std::string kids;
    for (int page = 0; page < pages; ++page)
        kids += std::to_string(3 + 2 * page) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    for (int page = 0; page < pages; ++page)
    {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " + std::to_string(4 + 2 * page) +
               " 0 R >>");
        object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets)
    {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// The children of a process with the given command name (any, when empty),
// from /proc.
std::vector<pid_t> ChildrenNamed(pid_t parent, const std::string& command)
{
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = readdir(proc))
    {
        const std::string stat = ReadFile(std::string("/proc/") + entry->d_name + "/stat");
        const std::size_t open = stat.find(" (");
        const std::size_t close = stat.rfind(") ");
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        // "pid (command) state ppid ..."
        const std::string name = stat.substr(open + 2, close - open - 2);
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 2, "%c %d", &state, &ppid) != 2)
            continue;
        if (ppid == parent && (command.empty() || name == command) && state != 'Z')
            found.push_back(static_cast<pid_t>(std::stoi(stat.substr(0, open))));
    }
    closedir(proc);
    return found;
}

// Whether the process holds a descriptor of a file in folder whose name is
// gone.
bool HoldsUnnamedFileIn(pid_t pid, const std::string& folder)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    const std::string deleted = " (deleted)";
    bool holds = false;
    for (const std::string& fd : FolderEntries(fds))
    {
        char target[4096];
        const ssize_t length = readlink((fds + "/" + fd).c_str(), target, sizeof target);
        const std::string path = length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "";
        holds = holds || (path.rfind(folder + "/", 0) == 0 && path.size() > deleted.size() &&
                          path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0);
    }
    return holds;
}

// Gone or a zombie no longer running.
bool Ended(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(") ");
    return stat.empty() || (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
}

bool WaitFor(const std::function<bool()>& condition, int seconds = 30)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes)
{
    for (std::size_t at = 0; at < bytes.size();)
    {
        const ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += static_cast<std::size_t>(put);
    }
    return true;
}

// The filter running on a pipe for its input and one for its output that
// nobody reads (or the file outputPath); its log goes to a file. Killed and
// reaped at the end of the scope if it is still there.
class RunningFilter
{
public:
    RunningFilter(const std::string& family, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& env, const std::string& logPath, const std::string& outputPath = "")
    {
        int input[2], output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        if (outputPath.empty())
            posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        m_pid = SpawnFilter(family, arguments, env, actions);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        m_input = input[1];
        m_output = output[0];
    }
    ~RunningFilter()
    {
        CloseInput();
        if (m_output >= 0)
            close(m_output);
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    RunningFilter(const RunningFilter&) = delete;
    RunningFilter& operator=(const RunningFilter&) = delete;

    pid_t pid() const { return m_pid; }
    int input() const { return m_input; }
    void CloseInput()
    {
        if (m_input >= 0)
            close(m_input);
        m_input = -1;
    }
    // Whether output has come within the time; some of it is read.
    bool AwaitOutput(int seconds = 30)
    {
        pollfd ready = {m_output, POLLIN, 0};
        char some[16];
        return poll(&ready, 1, seconds * 1000) == 1 && read(m_output, some, sizeof some) > 0;
    }
    // As when the backend dies.
    void CloseOutput()
    {
        if (m_output >= 0)
            close(m_output);
        m_output = -1;
    }
    // Its wait status once it has ended within the time; -1 when it has not.
    int WaitForEnd(int seconds = 30)
    {
        int status = -1;
        const bool ended = WaitFor([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, seconds);
        if (!ended)
            return -1;
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
};

enum class Input
{
    kStandardInputInPart,  // the copy is still being written
    kStandardInput,        // the whole document given, the converter runs
    kFile,                 // argument 6, the converter runs
};

class CancelledPdfJobTest : public testing::TestWithParam<std::string>
{
};

TEST_P(CancelledPdfJobTest, TheCopyIsRemovedAndTheConverterStopped)
{
    struct Case
    {
        const char* name;
        int signalNumber;
        Input input;
    };
    // clang-format off
    const Case kCases[] = {
        {"SIGTERM while the copy of standard input is written", SIGTERM, Input::kStandardInputInPart},
        {"SIGTERM while the converter reads the copy of standard input", SIGTERM, Input::kStandardInput},
        {"SIGTERM while the converter reads the copy of a file", SIGTERM, Input::kFile},
        {"SIGINT while the converter reads the copy of a file", SIGINT, Input::kFile},
        {"SIGHUP while the copy of standard input is written", SIGHUP, Input::kStandardInputInPart},
        {"SIGHUP while the converter reads the copy of standard input", SIGHUP, Input::kStandardInput},
        {"SIGKILL while the copy of standard input is written", SIGKILL, Input::kStandardInputInPart},
        {"SIGKILL while the converter reads the copy of standard input", SIGKILL, Input::kStandardInput},
        {"SIGKILL while the converter reads the copy of a file", SIGKILL, Input::kFile},
    };
    // clang-format on
    const std::string family = GetParam();
    const std::string pdf = ManyPagePdf(600);
    // A filter that has died would otherwise end the test with SIGPIPE.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    for (const Case& c : kCases)
    {
        const std::string name = family + ": " + c.name;
        TempFolder tmpdir, jobFolder;
        ASSERT_FALSE(tmpdir.path().empty());
        ASSERT_FALSE(jobFolder.path().empty());
        std::vector<std::string> arguments = {
            "q",
            "7",
            "u",
            "t",
            "1",
            SettingOption("Watermark enabled", "Enabled") + " " + SettingOption("Watermark text string", "CONFIDENTIAL")};
        if (c.input == Input::kFile)
        {
            arguments.push_back(jobFolder.path() + "/job.pdf");
            WriteFile(arguments.back(), pdf);
        }
        const std::string log = jobFolder.path() + "/log";
        RunningFilter filter(family, arguments,
                             {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf(family), "TMPDIR=" + tmpdir.path()}, log);
        ASSERT_GT(filter.pid(), 0) << name;
        if (c.input != Input::kFile)
        {
            const std::size_t given = c.input == Input::kStandardInputInPart ? pdf.size() / 2 : pdf.size();
            ASSERT_TRUE(WriteAll(filter.input(), pdf.substr(0, given))) << name;
        }
        if (c.input != Input::kStandardInputInPart)
            filter.CloseInput();

        ASSERT_TRUE(WaitFor([&] { return HoldsUnnamedFileIn(filter.pid(), tmpdir.path()); }))
            << name << ": no copy held by the filter\n"
            << ReadFile(log);
        std::vector<pid_t> converters;
        if (c.input != Input::kStandardInputInPart)
        {
            ASSERT_TRUE(WaitFor([&] { return !(converters = ChildrenNamed(filter.pid(), "pdftops")).empty(); }))
                << name << ": no converter running\n"
                << ReadFile(log);
        }
        EXPECT_EQ(FolderEntries(tmpdir.path()), std::vector<std::string>{}) << name << ": the copy has a name";
        ASSERT_EQ(kill(filter.pid(), c.signalNumber), 0) << name;

        const int status = filter.WaitForEnd();
        ASSERT_NE(status, -1) << name << ": the filter did not end\n" << ReadFile(log);
        if (c.signalNumber == SIGKILL)
        {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << name << ": wait status " << status;
            // Its reader gone, the converter ends at its next write.
            for (const pid_t converter : converters)
                EXPECT_TRUE(WaitFor([&] { return Ended(converter); }))
                    << name << ": converter " << converter << " left";
        }
        else
        {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << name << ": wait status " << status;
            for (const pid_t converter : converters)
                EXPECT_TRUE(kill(converter, 0) != 0 && errno == ESRCH)
                    << name << ": converter " << converter << " left";
        }
        EXPECT_EQ(FolderEntries(tmpdir.path()), std::vector<std::string>{}) << name;
    }
    sigaction(SIGPIPE, &previous, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Families, CancelledPdfJobTest, testing::ValuesIn(kFamilies));

// The converters still running whose environment holds the variable.
std::vector<pid_t> ConvertersWith(const std::string& variable)
{
    std::vector<pid_t> found;
    for (const std::string& entry : FolderEntries("/proc"))
    {
        if (entry.find_first_not_of("0123456789") != std::string::npos || Ended(std::stoi(entry)))
            continue;
        const std::string nul(1, '\0');
        const std::string environment = nul + ReadFile("/proc/" + entry + "/environ");
        if (ReadFile("/proc/" + entry + "/comm") == "pdftops\n" &&
            environment.find(nul + variable + nul) != std::string::npos)
            found.push_back(static_cast<pid_t>(std::stoi(entry)));
    }
    return found;
}

// The job's output goes away while a PDF converts (its reader closed, as
// when the backend dies) or refuses a write (a full disk): the filter stops
// the converter at once, ends with its error line and status 1, and leaves
// no converter behind. Left alone, the conversion would take half a minute.
TEST(ClosedOutputPdfJobTest, TheConverterIsStoppedAndTheFilterEndsAtOnce)
{
    struct Case
    {
        const char* name;
        const char* output;  // empty: a pipe the test closes once the ticket has come
        const char* error;
    };
    const Case kCases[] = {
        {"the reader closes", "", "ERROR: cupsfilter - writing the job failed: Broken pipe"},
        {"a write is refused", "/dev/full", "ERROR: cupsfilter - writing the job failed: No space left on device"},
    };
    TempFolder folder;
    const std::string job = folder.path() + "/flood.pdf";
    WriteFile(job, PdfNamingAMissingGraphicsState("G", 4000000));
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const std::string log = folder.path() + "/log";
        const std::string marker = "OSPREL_TEST_RUN=" + std::to_string(getpid()) + "-" + c.name;
        RunningFilter filter("Dovrin", {"q", "9", "u", "t", "1", "page-ranges=1", job},
                             {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf("Dovrin"), marker}, log, c.output);
        ASSERT_GT(filter.pid(), 0);
        filter.CloseInput();
        if (*c.output == '\0')
        {
            // The filter writes nothing more until the conversion ends.
            ASSERT_TRUE(filter.AwaitOutput()) << "no ticket\n" << ReadFile(log).substr(0, 2000);
            filter.CloseOutput();
        }
        // Generous, and a fraction of the conversion's time.
        const int status = filter.WaitForEnd(10);
        if (status == -1)
        {
            ADD_FAILURE() << "the filter did not end";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
        EXPECT_NE(ReadFile(log).find(std::string(c.error) + "\n"), std::string::npos) << ReadFile(log).substr(0, 2000);
        EXPECT_EQ(ConvertersWith(marker), std::vector<pid_t>{});
    }
}

// The relayed lines of a log, in order.
std::vector<std::string> RelayedLines(const std::string& log)
{
    std::vector<std::string> relayed;
    const std::string relay = "DEBUG: cupsfilter - stderr: ";
    for (std::size_t from = 0, end; (end = log.find('\n', from)) != std::string::npos; from = end + 1)
        if (log.compare(from, relay.size(), relay) == 0)
            relayed.push_back(log.substr(from, end - from));
    return relayed;
}

// A job cancelled (SIGTERM, as CUPS cancels) while its converter floods the
// log still says how many lines were left out and what the converter said
// last.
TEST(CancelledPdfJobTest, ACancelledFloodStillLogsItsCountAndItsLastLines)
{
    TempFolder folder;
    const std::string job = folder.path() + "/flood.pdf";
    WriteFile(job, PdfNamingAMissingGraphicsState("G", 4000000));
    const std::string log = folder.path() + "/log";
    RunningFilter filter("Dovrin", {"q", "9", "u", "t", "1", "page-ranges=1", job},
                         {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf("Dovrin")}, log);
    ASSERT_GT(filter.pid(), 0);
    filter.CloseInput();
    // Past the first lines the relay logs, the converter still running.
    ASSERT_TRUE(WaitFor([&] {
        return RelayedLines(ReadFile(log)).size() >= TLQ550_LogRelay::kMaxLines &&
               !ChildrenNamed(filter.pid(), "pdftops").empty();
    })) << ReadFile(log).substr(0, 2000);
    ASSERT_EQ(kill(filter.pid(), SIGTERM), 0);
    const int status = filter.WaitForEnd(10);
    ASSERT_NE(status, -1) << "the filter did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    const std::vector<std::string> relayed = RelayedLines(ReadFile(log));
    ASSERT_EQ(relayed.size(), TLQ550_LogRelay::kMaxLines + 1 + TLQ550_LogRelay::kLastLines)
        << ReadFile(log).substr(0, 2000);
    const std::string& count = relayed[TLQ550_LogRelay::kMaxLines];
    EXPECT_EQ(count.rfind("DEBUG: cupsfilter - stderr: … ", 0), 0u) << count;
    EXPECT_NE(count.find(" more lines left out; the last 20 follow"), std::string::npos) << count;
    EXPECT_EQ(relayed.back(), "DEBUG: cupsfilter - stderr: \"Syntax Error: ExtGState 'G' is unknown\"");
}

// As CUPS runs it, installed, under a private scheduler: the filter is killed
// while the converter reads the copy, as after the scheduler's time-out or
// by the out-of-memory killer, and the scheduler's temporary folder keeps
// nothing of the document.
TEST(KilledPdfJobTest, TheSchedulersTemporaryFolderKeepsNothingOfTheDocument)
{
    cupstest::SchedulerFolder root;
    ASSERT_FALSE(root.path().empty());
    ChildOptions tool;
    tool.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    auto run = [&](const std::vector<std::string>& argv) { return RunChild(argv, tool); };
    cupstest::PrivateCupsd cupsd(root.path());
    ASSERT_EQ(cupsd.StartWithTheInstalledQueue(), "");
    const std::string pdf = ManyPagePdf(600);
    const std::string job = root.path() + "/job.pdf";
    WriteFile(job, pdf);
    const ChildResult print =
        run({"/usr/bin/lp", "-h", cupsd.Host(), "-d", "q", "-o", SettingOption("Watermark enabled", "Enabled"), "-o",
             SettingOption("Watermark text string", "CONFIDENTIAL"), job});
    ASSERT_EQ(print.exitStatus, 0) << print.err;

    // The filter is the scheduler's child whose child is the converter.
    pid_t filter = -1;
    std::vector<pid_t> converters;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const pid_t child : ChildrenNamed(cupsd.Pid(), ""))
                if (!(converters = ChildrenNamed(child, "pdftops")).empty())
                    filter = child;
            return filter > 0;
        },
        60))
        << "no converter running\n"
        << cupsd.Report();
    EXPECT_TRUE(HoldsUnnamedFileIn(converters[0], cupsd.TempDir()));
    ASSERT_EQ(kill(filter, SIGKILL), 0);
    EXPECT_TRUE(WaitFor([&] { return Ended(filter) && Ended(converters[0]); }));

    const std::string start = pdf.substr(0, 512);
    for (const std::string& entry : FolderEntries(cupsd.TempDir()))
        EXPECT_EQ(ReadFile(cupsd.TempDir() + "/" + entry).find(start), std::string::npos)
            << entry << " holds the document";
}
}  // namespace
