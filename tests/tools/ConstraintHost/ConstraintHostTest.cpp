// The constraint host as it runs in the Dovrin bundle, over the family's
// real catalogs: commands on standard input, results on standard output.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "DovrinTestConfigurations.h"
#include "DovrinConfigurations.h"
#include "FamilyConfigurationIdentifiers.h"
#include "MirelBlueConfigurations.h"
#include "MirelOrangeConfigurations.h"
#include "PrinterConfigurationServices.h"
#include "QuarnConfigurations.h"
#include "TempFolder.h"
#include "X7Q3Configurations.h"

namespace
{
const char* const kModel = "Vek Tarnline 3230";

// Each family has its own bundle with a copy of the host in it, so the family picks the program;
// the sweeps pass a model of that same family.
std::string HostPath(const std::string& family = "Dovrin")
{
    return std::string(OSPREL_BINARY_DIR) + "/" + family + ".bundle/Contents/Resources/ConstraintHost";
}

// Runs the host with the script on standard input; the exit status in status.
std::string RunHost(const std::string& script, int& status, const std::vector<std::string>& extra = {kModel},
                    const std::string& family = "Dovrin")
{
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // If the child kept in[1], it would hold open the writing end of its own standard input
        // and never see the end of the script.
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        std::vector<std::string> args = {HostPath(family)};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent drops the ends it does not use. With out[1] still open here, the read loop below
    // would never reach end of file, because the pipe would keep a writer.
    close(in[0]);
    close(out[1]);
    // The script is small; write it whole, then read until the host ends.
    const ssize_t written = write(in[1], script.data(), script.size());
    // This is the end of input for the host, which lets it finish, so it has to come before the
    // read loop.
    close(in[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof(buffer))) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    waitpid(child, &status, 0);
    // From here status is a plain exit code, or -1 when a signal ended the host.
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (written != static_cast<ssize_t>(script.size()))
        ADD_FAILURE() << "script not written whole";
    return output;
}

// Blank lines are kept as empty strings, and a last line without a newline counts, but a closing
// newline adds nothing: "a\n\nb\n" gives "a", "" and "b". The line counts in the tests depend on
// this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text)
    {
        if (c == '\n')
        {
            lines.push_back(line);
            line.clear();
        }
        else
        {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// All steps run in one host session, so each starts from the settings the earlier ones left. A set
// or config answers with two lines, the result and the changed keys, even when nothing changed; a
// get answers with one line for each key.
TEST(ConstraintHost, ScriptedChangesOnTheDefaultConfiguration)
{
    struct Step
    {
        const char* command;
        std::vector<std::string> want;
    };
    // Stapling moves PrintDelivery off the tray chosen one step before, so that result is resolved
    // and names two keys. The step with three copies and perfect binding has no solution and is
    // dropped whole: the following get still shows 2 copies and the stapling, and only
    // GlobalConstraintDialog has changed.
    const Step kSteps[] = {
        // clang-format off
        {"set NumberOfCopies=2", {"RESOLVERRESULT_NOCONFLICTS", "changed: NumberOfCopies"}},
        {"set Layout=Booklet", {"RESOLVERRESULT_RESOLVED", "changed: CoverDialogType Layout Pages per sheet outputMediaSize"}},
        {"get Layout \"Pages per sheet\"", {"Layout=Booklet", "Pages per sheet=Vek Booklet"}},
        {"set Layout=Normal", {"RESOLVERRESULT_RESOLVED", "changed: CoverDialogType Layout Pages per sheet outputMediaSize"}},
        {"get Layout", {"Layout=Normal"}},
        {"set PrintDelivery=HCS2_1_Tray", {"RESOLVERRESULT_NOCONFLICTS", "changed:"}},
        {"set Binding=StapleDualLeft", {"RESOLVERRESULT_RESOLVED", "changed: Binding PrintDelivery"}},
        {"get PrintDelivery Binding", {"PrintDelivery=Finisher_BasicBin", "Binding=StapleDualLeft"}},
        {"set NumberOfCopies=3 Binding=PerfectBindLocationLeft", {"RESOLVERRESULT_NO_SOLUTION", "changed: GlobalConstraintDialog"}},
        {"get NumberOfCopies Binding GlobalConstraintDialog",
         {"NumberOfCopies=2", "Binding=StapleDualLeft", "GlobalConstraintDialog=Active"}},
        {"config Dovrin$HCS2_1", {"RESOLVERRESULT_RESOLVED", "changed: Binding ConfigurationModulesValues PrintDelivery"}},
        {"set Binding=StapleDualLeft", {"RESOLVERRESULT_NO_SOLUTION", "changed:"}},
        {"get NoSuchKey", {"NoSuchKey: cannot be read"}},
        // clang-format on
    };
    std::string script;
    std::vector<std::string> want;
    for (const Step& step : kSteps)
    {
        script += std::string(step.command) + "\n";
        want.insert(want.end(), step.want.begin(), step.want.end());
    }
    int status = 0;
    const std::vector<std::string> got = Lines(RunHost(script, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(got, want);
}

TEST(ConstraintHost, DumpShowsEveryAttribute)
{
    int status = 0;
    const std::vector<std::string> lines = Lines(RunHost("dump\n", status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 87u);
    EXPECT_EQ(lines.front(), "bind_location = NONE   ValueIsValid (ValueIsValid)");
    EXPECT_EQ(lines.back(), "trimming = NONE   ValueIsValid (ValueIsValid)");
}

TEST(ConstraintHost, EveryConfigurationWithDefaultSettingsIsConsistent)
{
    std::string script;
    const std::vector<dovrintest::Configuration> configurations = dovrintest::AllConfigurations();
    ASSERT_EQ(configurations.size(), 90u);
    // Three commands for each configuration give four lines: one from sweep, one from get and two
    // from set. So 90 configurations make 360 lines, and configuration i starts at index 4 * i.
    for (const auto& c : configurations)
        script += "sweep " + c.identifier + "\nget PrintDelivery\nset NumberOfCopies=2\n";
    int status = 0;
    const std::vector<std::string> lines = Lines(RunHost(script, status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 4 * configurations.size());
    for (size_t i = 0; i < configurations.size(); ++i)
    {
        const std::string& identifier = configurations[i].identifier;
        const std::string& result = lines[4 * i];
        // Cuts off the key; the next step cuts off the tray after the last underscore, so
        // HCS2_1_Tray gives the module HCS2_1. It has to be the last one because module names can
        // hold underscores themselves.
        const std::string delivery = lines[4 * i + 1].substr(lines[4 * i + 1].find('=') + 1);
        // The automatic output gets one of the configuration's own trays.
        const std::string module = delivery.substr(0, delivery.rfind('_'));
        if (result == identifier + " RESOLVERRESULT_RESOLVED_ONLY_AUTO")
            EXPECT_TRUE(PrinterConfigurationServices::ConfigurationContainsModule(identifier, module))
                << identifier << " " << delivery;
        else
            EXPECT_EQ(result, identifier + " RESOLVERRESULT_NOCONFLICTS");
        // A plain change must go through without touching another key, which shows that the sweep
        // left consistent settings.
        EXPECT_EQ(lines[4 * i + 2], "RESOLVERRESULT_NOCONFLICTS") << identifier;
        EXPECT_EQ(lines[4 * i + 3], "changed: NumberOfCopies") << identifier;
    }
}

// configurations is a plain function pointer, which lambdas without captures convert to. It is
// called in the test body, so the families' tables are not read while kSweeps is being
// initialised.
struct FamilySweep
{
    const char* family;
    const char* model;  // a queue model name of the family
    std::vector<std::string> (*configurations)();
    size_t count;  // how many configurations the family has
};

const FamilySweep kSweeps[] = {
    {"Dovrin", "Vek Tarnline 3230 PS", [] { return FamilyConfigurationIdentifiers(DovrinConfigurations); }, 90},
    {"MirelBlue", "Brisklen D3370S PRO PS", [] { return FamilyConfigurationIdentifiers(MirelBlueConfigurations); }, 61},
    {"X7Q3", "Zemra nQP M510 Kts PS", [] { return FamilyConfigurationIdentifiers(X7Q3Configurations); }, 339},
    {"MirelOrange", "Corvane D4510RQS PS", [] { return FamilyConfigurationIdentifiers(MirelOrangeConfigurations); },
     500},
    {"Quarn", "Corvane 2235 PS", [] { return FamilyConfigurationIdentifiers(QuarnConfigurations); }, 1132},
};

class FamilySweepTest : public ::testing::TestWithParam<FamilySweep>
{
};

// The print dialog's own handler, over the family's real catalogs, accepts
// every configuration the family knows with the default settings: one
// that it refuses can never be chosen in the dialog.
TEST_P(FamilySweepTest, EveryConfigurationWithDefaultSettingsIsAccepted)
{
    const FamilySweep& sweep = GetParam();
    std::vector<std::string> configurations = sweep.configurations();
    // Counts the full list before any sampling, so a family table that grew or shrank is noticed
    // in a sampled build too.
    ASSERT_EQ(configurations.size(), sweep.count);
#ifdef OSPREL_SWEEP_EVERY_NTH
    // Every n-th configuration, and every one with the stacker-stapler Z3
    // (whose trays once went undeclared).
    std::vector<std::string> sample;
    // Index 0 is always in the sample. With n = 100, a family of 339 contributes 0, 100, 200 and
    // 300 besides those picked for their module.
    for (size_t i = 0; i < configurations.size(); ++i)
        if (i % OSPREL_SWEEP_EVERY_NTH == 0 ||
            PrinterConfigurationServices::ConfigurationContainsModule(configurations[i], "StackerStaplerZ3"))
            sample.push_back(configurations[i]);
    configurations = sample;
#endif
    // One command holds all identifiers, so a single host process serves the family and answers
    // with one line for each, in the same order.
    std::string script = "sweep";
    for (const std::string& identifier : configurations)
        script += " " + identifier;
    int status = 0;
    const std::vector<std::string> lines = Lines(RunHost(script + "\n", status, {sweep.model}, sweep.family));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), configurations.size());
    // Gathers the refusals instead of failing at the first, so a single run names them all.
    std::string refused;
    for (size_t i = 0; i < configurations.size(); ++i)
    {
        const std::string& line = lines[i];
        const std::string result = line.substr(line.find(' ') + 1);
        EXPECT_EQ(line.substr(0, line.find(' ')), configurations[i]);
        if (result != "RESOLVERRESULT_NOCONFLICTS" && result != "RESOLVERRESULT_RESOLVED" &&
            result != "RESOLVERRESULT_RESOLVED_ONLY_AUTO")
            refused += "\n" + line;
    }
    EXPECT_EQ(refused, "") << sweep.family;
}

// The family name ends the test's name, so one family can be run by filter. Such names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilySweepTest, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<FamilySweep>& info) {
                             return std::string(info.param.family);
                         });

// Malformed commands do not stop the host: all three get an error line on standard output, and the
// exit status is 1 at the end. An unknown model also gives 1 but prints no result and reports on
// standard error; no model at all gives 2.
TEST(ConstraintHost, RefusesMalformedCommandsAndAMissingOrUnknownModel)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        const char* script;
        int status;
        std::vector<std::string> out;
        const char* errorLine;  // a line standard error must hold, or nullptr
    };
    const std::string unknown = "ERROR: ConstraintHost - no product family has the model ";
    // clang-format off
    const Case kCases[] = {
        {"malformed commands", {kModel}, "frobnicate\nset NoEquals\nget \"open\n", 1,
         {"error: unknown command \"frobnicate\"", "error: expected Key=Keyword, got \"NoEquals\"",
          "error: unclosed quote in \"get \"open\""}, nullptr},
        {"no model", {}, "", 2, {}, nullptr},
        {"a typo", {"Vek Tarnline 3320"}, "get Layout\n", 1, {}, "\"Vek Tarnline 3320\""},
        {"another case", {"vek tarnline 3230"}, "get Layout\n", 1, {}, "\"vek tarnline 3230\""},
        {"an empty name", {""}, "get Layout\n", 1, {}, "\"\""},
    };
    // clang-format on
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv = {HostPath()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // RunChild serves here in place of RunHost because it returns standard error separately
        // and takes a time limit.
        ChildOptions options;
        options.stdinData = c.script;
        options.timeoutSeconds = 30;
        const ChildResult run = RunChild(argv, options);
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        EXPECT_EQ(Lines(run.out), c.out);
        if (c.errorLine)
        {
            const std::vector<std::string> errors = Lines(run.err);
            EXPECT_NE(std::find(errors.begin(), errors.end(), unknown + c.errorLine), errors.end()) << run.err;
        }
    }
}

// The settings dump with a FIFO at its path: the open never waits, every
// dump the run would write gets one log line instead, and the run goes on as
// with a regular file.
TEST(ConstraintHost, AFifoAtTheDumpPathIsNoDumpAndHoldsNothingUp)
{
    const std::string script = "set NumberOfCopies=2\nget NumberOfCopies\n";
    const std::vector<std::string> want = {"RESOLVERRESULT_NOCONFLICTS", "changed: NumberOfCopies", "NumberOfCopies=2"};
    // One variable turns the dump on, the other moves the cache folder, so the dump lands under
    // the given path.
    auto run = [&](const std::string& cache) {
        ChildOptions options;
        options.env = {"XDG_CACHE_HOME=" + cache, "MERIVANE_DUMP_SETTINGS=1"};
        options.stdinData = script;
        options.timeoutSeconds = 30;
        return RunChild({HostPath(), kModel}, options);
    };

    // The run with a regular file is the yardstick: each title found in its dump marks one dump,
    // and the log lines are held against that number later.
    TempFolder regular;
    const ChildResult plain = run(regular.path());
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    std::ifstream file(regular.path() + "/vek/dumpsettings.txt");
    const std::string dumped((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t dumps = 0;
    for (const std::string title : {"\n\nLoad DataStorage to Settings\n", "\n\nSave Settings to DataStorage\n"})
        for (std::size_t at = dumped.find(title); at != std::string::npos; at = dumped.find(title, at + 1))
            ++dumps;
    // With no dumps here, the later comparison would hold with zero log lines and prove nothing.
    ASSERT_GT(dumps, 0u) << dumped.substr(0, 200);

    TempFolder cache;
    ASSERT_EQ(mkdir((cache.path() + "/vek").c_str(), 0700), 0);
    const std::string fifo = cache.path() + "/vek/dumpsettings.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Once with nobody reading the FIFO, once with a reader that must get nothing.
    for (bool reading : {false, true})
    {
        SCOPED_TRACE(reading ? "with a reader" : "without a reader");
        // O_NONBLOCK lets the reader open without waiting for a writer. With no reader, a blocking
        // open for writing would hang; with one, it would succeed and the dump could flow into the
        // FIFO, so the two rounds cover different failures.
        const int reader = reading ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        const ChildResult held = run(cache.path());
        EXPECT_FALSE(held.timedOut);
        EXPECT_EQ(held.exitStatus, 0) << held.err;
        EXPECT_EQ(Lines(held.out), want);
        std::size_t logged = 0;
        for (const std::string& line : Lines(held.err))
            if (line.rfind("ERROR: SettingsDump - settings dump " + fifo, 0) == 0)
                ++logged;
        EXPECT_EQ(logged, dumps) << held.err;
        if (reader >= 0)
        {
            char byte;
            // 0 means end of file and -1 nothing to read; a 1 would show that the host had written
            // into the FIFO.
            EXPECT_LE(read(reader, &byte, 1), 0);
            close(reader);
        }
    }
    struct stat info;
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
