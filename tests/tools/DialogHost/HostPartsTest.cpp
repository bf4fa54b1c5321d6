// The host's own parts: script words, the session file and job options.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "HostNumberReader.h"
#include "HostScript.h"
#include "JobOptions.h"
#include "SessionSettings.h"
#include "TempFolder.h"

namespace
{

// Runs of blanks separate words, quotes hold a word together, and inside quotes the escapes for a
// quote, a backslash and a newline are decoded. A quoted empty text still counts as a word, so a
// setting can be given an empty value.
TEST(HostScriptTest, WordsOfALine)
{
    struct Case
    {
        const char* line;
        bool ok;
        std::vector<std::string> want;
    };
    // The third line reaches the parser with backslash and n as two characters and must come back
    // with one real newline. The last two are refused as a whole: one never closes its quote, the
    // other uses an escape that is not known.
    const Case kCases[] = {
        {"type  field   hello", true, {"type", "field", "hello"}},
        {"type field \"two words\"", true, {"type", "field", "two words"}},
        {"setting k \"a \\\"q\\\" \\\\ \\n b\"", true, {"setting", "k", "a \"q\" \\ \n b"}},
        {"setting k \"\"", true, {"setting", "k", ""}},
        {"setting k \"open", false, {}},
        {"setting k \"bad \\x\"", false, {}},
    };
    for (const Case& c : kCases)
    {
        std::vector<std::string> words;
        std::string error;
        EXPECT_EQ(TryParseScriptLine(c.line, words, error), c.ok) << c.line;
        // Words are compared for accepted lines only; what a refused line leaves in the vector is
        // not laid down here.
        if (c.ok)
        {
            EXPECT_EQ(words, c.want) << c.line;
        }
    }
}

// Comment and blank lines yield no command but still count, so that an error or a command can be
// traced to its place in the script.
TEST(HostScriptTest, CommentsAndBlankLinesAreLeftOutAndLinesCounted)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(TryParseScript("# comment\n\nload\n  panes X\n", commands, error)) << error;
    // Stops the test before the indexing below could run past the end of a shorter vector.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].name, "load");
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].args, std::vector<std::string>{"X"});
    EXPECT_FALSE(TryParseScript("load\nsetting \"x\n", commands, error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
}

// Both readers take the same texts, so the table also shows where they differ: a fraction or an
// exponent is refused as a whole number instead of being cut to an int.
TEST(HostNumberReaderTest, DecimalTextsOnlyAndTheWholeText)
{
    struct Case
    {
        const char* text;
        bool whole;  // read by TryReadWholeNumber, and its value
        int wholeValue;
        bool decimal;  // read by TryReadDecimalNumber, and its value
        double decimalValue;
    };
    // 2147483648 is one above the largest int, so only the decimal reader takes it. The smallest
    // int is written as a subtraction because 2147483648 alone is no int literal. Blanks,
    // hexadecimal, infinity and nan are forms the C library's strtod would accept, yet both
    // readers must refuse them; 1e999 is refused because it overflows a double.
    const Case kCases[] = {
        {"0", true, 0, true, 0},
        {"42", true, 42, true, 42},
        {"+7", true, 7, true, 7},
        {"-12", true, -12, true, -12},
        {"2147483647", true, 2147483647, true, 2147483647.0},
        {"-2147483648", true, -2147483647 - 1, true, -2147483648.0},
        {"2147483648", false, 0, true, 2147483648.0},
        {"2.5", false, 0, true, 2.5},
        {"-0.25", false, 0, true, -0.25},
        {".5", false, 0, true, 0.5},
        {"3.", false, 0, true, 3},
        {"+.5", false, 0, true, 0.5},
        {"1e+20", false, 0, true, 1e20},
        {"-1.25e-07", false, 0, true, -1.25e-7},
        {"", false, 0, false, 0},
        {"+", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"+-5", false, 0, false, 0},
        {"--5", false, 0, false, 0},
        {"++5", false, 0, false, 0},
        {" 5", false, 0, false, 0},
        {"5 ", false, 0, false, 0},
        {"\t5", false, 0, false, 0},
        {"5x", false, 0, false, 0},
        {"1e", false, 0, false, 0},
        {"1,5", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"0x1p3", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"-infinity", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"NAN(1)", false, 0, false, 0},
        {"1e999", false, 0, false, 0},
    };
    for (const Case& c : kCases)
    {
        // No case has the value -99, so finding it afterwards proves that a refused text left the
        // caller's variable untouched.
        int whole = -99;
        EXPECT_EQ(TryReadWholeNumber(c.text, whole), c.whole) << c.text;
        EXPECT_EQ(whole, c.whole ? c.wholeValue : -99) << c.text;
        double decimal = -99;
        EXPECT_EQ(TryReadDecimalNumber(c.text, decimal), c.decimal) << c.text;
        // The comparison is exact, without a tolerance: the text must give the same double as the
        // literal in the table.
        EXPECT_EQ(decimal, c.decimal ? c.decimalValue : -99) << c.text;
    }
}

// Writes the settings, reads them into an empty map and compares field by field. The awkward key
// and value contain tabs, line ends and a backslash, which would break the file's tab-separated
// lines if they were written as they are.
TEST(SessionSettingsTest, EveryTypeAndAwkwardTextsSurviveTheFile)
{
    TempFolder folder;
    const std::string path = folder.path() + "/session";
    HostCallback::Settings settings = {
        {"plain", HostCallback::Text("value")}, {"awkward\tkey", HostCallback::Text("line one\nline two\t\\ \r end")},
        {"empty", HostCallback::Text("")},      {"number", HostCallback::Number(2.5)},
        {"large", HostCallback::Number(1e20)},  {"small", HostCallback::Number(-1.25e-7)},
        {"flag", HostCallback::Bool(true)},     {"off", HostCallback::Bool(false)},
    };
    std::string error;
    ASSERT_TRUE(TryWriteSessionFile(path, settings, error)) << error;
    HostCallback::Settings read;
    ASSERT_TRUE(TryReadSessionFile(path, read, error)) << error;
    // Equal sizes together with the lookup of each written key below rule out both lost and
    // additional entries.
    ASSERT_EQ(read.size(), settings.size());
    for (const auto& entry : settings)
    {
        const auto& got = read.at(entry.first);
        // All four fields are compared whatever the type, so the reader must also leave the unused
        // ones as the Text, Number and Bool helpers set them.
        EXPECT_EQ(got.type, entry.second.type) << entry.first;
        EXPECT_EQ(got.text, entry.second.text) << entry.first;
        EXPECT_EQ(got.number, entry.second.number) << entry.first;
        EXPECT_EQ(got.flag, entry.second.flag) << entry.first;
    }
}

// Reading is all or nothing: one bad line refuses the file, and the caller's settings stay as they
// were.
TEST(SessionSettingsTest, AMalformedFileIsRefusedAndLeavesTheSettings)
{
    TempFolder folder;
    const std::string path = folder.path() + "/session";
    // One object serves all the cases, so an entry leaking in from an earlier case would show up
    // in the later ones too.
    HostCallback::Settings settings = {{"kept", HostCallback::Text("x")}};
    struct Case
    {
        const char* text;
        const char* error;  // after "path:"
    };
    const Case kCases[] = {
        {"text\tonly-key\n", "1: malformed line"},
        {"number\tk\tabc\n", "1: not a number"},
        {"number\tk\tnan\n", "1: not a number"},
        {"number\tk\t0x10\n", "1: not a number"},
        {"colour\tk\tv\n", "1: unknown type \"colour\""},
        {"text\tk\tbad\\q\n", "1: malformed line"},
        {"bool\tk\tyes\n", "1: not a boolean"},
        {"bool\tk\tTrue\n", "1: not a boolean"},
        {"bool\tk\t\n", "1: not a boolean"},
        {"bool\tk\ttrue\nbool\tl\t1\n", "2: not a boolean"},
    };
    for (const Case& c : kCases)
    {
        // Mode "w" empties the file first, so each case is read without remains of a longer one
        // before it.
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(c.text, file);
        std::fclose(file);
        std::string error;
        EXPECT_FALSE(TryReadSessionFile(path, settings, error)) << c.text;
        // The message is the path, a colon, the line number and the reason, as in "<path>:2: not a
        // boolean".
        EXPECT_EQ(error, path + ":" + c.error) << c.text;
        EXPECT_EQ(settings.size(), 1u);
    }
}

// Many settings with long values: a session file of some kilobytes.
HostCallback::Settings ManySettings(const std::string& value)
{
    HostCallback::Settings settings;
    // The numbered keys k0 to k97 are distinct, which is why the interrupted save test can count
    // on 98 entries.
    for (int i = 0; i < 98; ++i)
        settings["com.vek.print.printsettings.k" + std::to_string(i)] = HostCallback::Text(value);
    return settings;
}

// Reads in binary mode, so the comparison is byte for byte. A file that cannot be opened gives an
// empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A save cut short (here: the file size limit kills the writer half way)
// leaves the previous session byte for byte, and no part of the new one.
TEST(SessionSettingsTest, AnInterruptedSaveLeavesThePreviousSession)
{
    TempFolder folder;
    const std::string path = folder.path() + "/session";
    std::string error;
    ASSERT_TRUE(TryWriteSessionFile(path, ManySettings("previous"), error)) << error;
    const std::string previous = FileBytes(path);
    // 98 values of 200 characters make 19600 bytes before any key is counted, well over the 4096
    // bytes the child may write.
    const HostCallback::Settings next = ManySettings(std::string(200, 'n'));
    // The save runs in a child process, so that neither the file size limit nor the signal touches
    // the test program itself.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const struct rlimit limit = {4096, 4096};
        // Growing a file past this limit raises SIGXFSZ, whose default action ends the process in
        // the middle of the save.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string ignored;
        TryWriteSessionFile(path, next, ignored);
        // Reached only when the save was not killed; the parent then sees a normal exit and fails.
        // _exit runs no destructors or exit handlers, so the child does not tear down what it
        // shares with the parent, such as the temporary folder.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The writer went over the limit: it never finished its save.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(FileBytes(path), previous);
    // Besides having the same bytes, the old session must still load with all its entries.
    HostCallback::Settings read;
    ASSERT_TRUE(TryReadSessionFile(path, read, error)) << error;
    EXPECT_EQ(read.size(), 98u);
}

// The file holds the SNMP community name: only its owner may read it, and a
// link put where it lies is replaced, not written through.
TEST(SessionSettingsTest, TheSessionIsPrivateAndALinkAtItsPlaceIsReplaced)
{
    TempFolder folder;
    const std::string path = folder.path() + "/session";
    const std::string target = folder.path() + "/elsewhere";
    {
        // The inner scope closes the stream, so the text is on disk before the link is made and
        // the save runs.
        std::ofstream other(target);
        other << "not a session\n";
    }
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    // From here on the session path is a link; a writer that simply opened it would overwrite the
    // target.
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    std::string error;
    ASSERT_TRUE(
        TryWriteSessionFile(path, {{"com.vek.print.printsettings.SNMPCommunityName", HostCallback::Text("c")}}, error))
        << error;
    EXPECT_EQ(FileBytes(target), "not a session\n");
    struct stat info
    {
    };
    // lstat looks at the entry itself. stat would follow a link and report the target's type and
    // mode instead.
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky, so none of those may be set either.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(FileBytes(path), "text\tcom.vek.print.printsettings.SNMPCommunityName\tc\n");
}

// Takes each value from the settings through the options argument and back out of CUPS's own
// parser, so the quoting is judged by a real reader of that string.
TEST(JobOptionsTest, CupsParseOptionsGivesEveryValueBackByteForByte)
{
    // The values hold characters that mean something to an option parser: blanks separate options,
    // quotes and backslashes change the reading, braces enclose collections, and an equals sign
    // parts name from value.
    const std::string kValues[] = {
        "plain",
        "",
        "two words",
        "say \"hi\"",
        "it's",
        "back\\slash",
        "line\nbreak",
        "tab\there",
        "{\"name\":\"Plain paper\",\"weight\":80}",
        "x%9C%ED%C1%01",
        "=}{ '\" \\\\",
    };
    HostCallback::Settings settings;
    int i = 0;
    for (const std::string& value : kValues)
        settings["com.vek.print.printsettings.k" + std::to_string(i++)] = HostCallback::Text(value);
    const JobOptions job = JobOptionsFromSession(settings, "");
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(OptionsArgument(job).c_str(), 0, &options);
    // A value split at a blank would raise the count and a swallowed option would lower it.
    EXPECT_EQ(count, static_cast<int>(job.options.size()));
    // The numbering starts again so that k0, k1 and so on meet the same values as when the
    // settings were filled.
    i = 0;
    for (const std::string& value : kValues)
    {
        const char* got =
            cupsGetOption(("com.vek.print.printsettings.k" + std::to_string(i++)).c_str(), count, options);
        // Must stop the test here, since building a std::string from a null pointer is undefined.
        ASSERT_NE(got, nullptr) << value;
        EXPECT_EQ(std::string(got), value);
    }
    cupsFreeOptions(count, options);
}

TEST(JobOptionsTest, PlatformEntriesBecomeCopiesSidesAndCollateAndTheCommunityStaysOut)
{
    struct Case
    {
        double duplexing;
        bool collate;
        const char* sides;
        const char* collateOption;
    };
    // Duplexing 1, 2 and 3 stand for one-sided, long edge and short edge; collate alternates so
    // that both of its texts are seen.
    const Case kCases[] = {
        {1, true, "one-sided", "True"},
        {2, false, "two-sided-long-edge", "False"},
        {3, true, "two-sided-short-edge", "True"},
    };
    for (const Case& c : kCases)
    {
        HostCallback::Settings settings = {
            {kCopiesSetting, HostCallback::Number(3)},
            {kDuplexingSetting, HostCallback::Number(c.duplexing)},
            {kCollateSetting, HostCallback::Bool(c.collate)},
            {"com.vek.print.printsettings.SNMPCommunityName", HostCallback::Text("secret")},
            {"com.vek.print.printsettings.Halftone", HostCallback::Text("Standard")},
            {"com.other.key", HostCallback::Text("x")},
        };
        const JobOptions job = JobOptionsFromSession(settings, "A3");
        EXPECT_EQ(job.copies, 3);
        // Vectors compare in order: the session's own entry comes first, then sides, Collate and
        // PageSize. Copies travel in a field of their own, and neither the community name nor the
        // key with the foreign prefix may appear.
        const std::vector<std::pair<std::string, std::string>> want = {
            {"com.vek.print.printsettings.Halftone", "Standard"},
            {"sides", c.sides},
            {"Collate", c.collateOption},
            {"PageSize", "A3"},
        };
        EXPECT_EQ(job.options, want);
    }
    // The defaults alone give one collated, one-sided copy, and an empty page size adds no
    // PageSize option.
    HostCallback::Settings defaults;
    AddPlatformDefaults(defaults);
    const JobOptions job = JobOptionsFromSession(defaults, "");
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(job.options,
              (std::vector<std::pair<std::string, std::string>>{{"sides", "one-sided"}, {"Collate", "True"}}));
}

}  // namespace
