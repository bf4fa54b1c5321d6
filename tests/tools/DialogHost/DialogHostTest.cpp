// The print dialog played by the host program on the built bundles.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "HostRun.h"
#include "PeerServers.h"
#include "PrivateCupsd.h"
#include "SessionSettings.h"
#include "TempFolder.h"

namespace
{

using namespace hosttest;

// The whole line is matched, so the count, the order of the kinds and the line end right after the
// last one all matter. An added, dropped or moved pane breaks the match. The seven-pane test
// spells out its own list, so a change of order has to be made in both places.
const char kEightPanes[] =
    "panes: 8 com.vek.rvx.pde.MediaTypeKind com.vek.rvx.pde.FinishingKind com.vek.rvx.pde.PrinterMethodKind "
    "com.vek.rvx.pde.ImageKind com.vek.rvx.pde.ColorPresetsKind com.vek.rvx.pde.workflow "
    "com.vek.rvx.pde.ConfigurationKind com.vek.rvx.pde.PrinterFeedBack\n";

// The name holds escaped quotes and blanks on purpose. They must come through the script's
// quoting, the session file and the CUPS option syntax, and the preset test looks for them again
// in the parsed options. In the JSON text the name reads Plain \"80\" paper, so one backslash too
// few anywhere on the way would show.
const char kMedia[] =
    "{\"m_bIsInsert\":false,\"m_bIsTab\":false,\"m_iCycleLength\":1,\"m_iLength\":2970,\"m_iPunchCount\":0,"
    "\"m_iWeight\":80,\"m_iWidth\":2100,\"m_strColorName\":\"White\",\"m_strName\":\"Plain \\\"80\\\" paper\","
    "\"m_strType\":\"Plain\"}";

// A marked preset with keywords valid in Dovrin's default configuration.
std::string MarkedPreset()
{
    // The MacDriverIdentifier line is the marker: with it the host restores the other values,
    // while the tests that leave it out expect Binding to come back as StapleOff. The community
    // name is a bait that later tests search for in logs and options. The media value goes through
    // Quoted because it contains blanks and quotes. The text ends with a line feed so that callers
    // can append further steps directly.
    return "setting " + kPrefix +
           "MacDriverIdentifier Classic64bit\n"
           "setting " +
           kPrefix +
           "Binding StapleTopLeft\n"
           "setting " +
           kPrefix +
           "Halftone Halftone125lpi\n"
           "setting " +
           kPrefix +
           "SNMPCommunityName secret-community\n"
           "setting " +
           kPrefix +
           "EnableSNMP No\n"
           "setting " +
           kPrefix + "SelectedMediaJsonString " + Quoted(kMedia) +
           "\n"
           "setting " +
           kPrefix + "PageProgrammerDataTypeJSONString " + Compressed("{\"aPageProgramData\":[]}") + "\n";
}

TEST(DialogHostTest, APostFromAModuleThreadRunsInTheHostsPumpAndAModalRunTakesTheNextStep)
{
    HostRun host;
    host.bundle = PROBE_BUNDLE;
    host.ppd = "";
    // The steps after "click modal" are consumed inside the modal run, and "ok" ends it, so "dump
    // session" runs outside again and can show the typed text. The wait comes before that click so
    // that the posted work is known to have run on the main thread first; 30 is its time limit.
    const ChildResult run = host.Run(
        "load\npanes\nshow 1\nclick post\nwait-session probe.posted \"poster off main, ran on main\" 30\n"
        "click modal\ntype name \"typed in the modal run\"\nok\ndump session\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "session: probe.modal = 1 typed in the modal run\n")) << run.out;
}

TEST(DialogHostTest, OkOutsideAModalRunIsAnError)
{
    HostRun host;
    host.bundle = PROBE_BUNDLE;
    host.ppd = "";
    // The "ok" stands on the fourth script line, which is the number the message must give. A
    // failed step ends the host with status 1.
    const ChildResult run = host.Run("load\npanes\nshow 1\nok\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(Has(run.err, "line 4: ok: no modal run is on")) << run.err;
}

TEST(DialogHostTest, DumpListsWritesEachPanesRunTimeListsOneRowALine)
{
    HostRun host;
    host.bundle = PROBE_BUNDLE;
    host.ppd = "";
    // The lists are dumped twice: before any module is loaded, where the answer is "lists: none",
    // and after a pane is shown.
    const ChildResult run = host.Run("dump lists\nload Probe\npanes\nshow 1\ndump lists\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "lists: none\n")) << run.out;
    // The line feed inside the first tray's title is expected as a backslash and an n, which keeps
    // one row on one output line. The level appears only on the row that has one, and a list
    // without rows still gets its header with a count of 0.
    EXPECT_TRUE(Has(run.out,
                    "list: trays (2)\nlist: trays: 1 = Tray 1\\nPlain [level=25]\nlist: trays: 2 = Tray 2\n"
                    "list: empty (0)\n"))
        << run.out;
}

TEST(DialogHostTest, TheModuleExportsOnlyItsEntry)
{
    ChildOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    // The dynamic symbol table is what a loader can see, and --defined-only leaves out the symbols
    // the module merely imports from other libraries.
    const ChildResult nm =
        RunChild({"/usr/bin/nm", "-D", "--defined-only", BundleOf("Dovrin") + "/Contents/Resources/Merivane"}, options);
    ASSERT_EQ(nm.exitStatus, 0) << nm.err;
    std::istringstream lines(nm.out);
    std::vector<std::string> symbols;
    // The symbol name is the last column of an nm line, so everything after the last blank is
    // kept. On a line without a blank, rfind gives npos, npos + 1 wraps to 0 and the whole line is
    // taken.
    for (std::string line; std::getline(lines, line);)
        symbols.push_back(line.substr(line.rfind(' ') + 1));
    // Comparing the whole vector catches an extra export as well as a missing entry point.
    EXPECT_EQ(symbols, std::vector<std::string>{"MerivaneCreatePrincipal"}) << nm.out;
}

TEST(DialogHostTest, EveryBundleGivesEightPanesInOrder)
{
    for (const std::string& family : kFamilies)
    {
        HostRun host;
        host.bundle = BundleOf(family);
        host.ppd = TestPpdOf(family);
        const ChildResult run = host.Run("setting " + kPrefix + "EnableSNMP No\nload\npanes\ndump session\n");
        ASSERT_EQ(run.exitStatus, 0) << family << run.err;
        EXPECT_TRUE(Has(run.out, "version 1.0.0\n")) << family << run.out;
        EXPECT_TRUE(Has(run.out, kEightPanes)) << family << run.out;
        // The model name appears in the session once a family's panes are bound. The test for
        // wrong pane types relies on the reverse and takes its absence as the sign that nothing
        // was bound.
        EXPECT_TRUE(Has(run.out, "session: " + kPrefix + "printermodelname = " + ModelNameOf(family) + "\n"))
            << run.out;
    }
}

TEST(DialogHostTest, ABundleThatEnablesNothingOnTheColourPaneGivesSevenPanes)
{
    HostRun host;
    ChildOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    // The feature list is changed in a private copy, because the other tests share the built
    // bundle.
    const std::string copy = host.Path("Dovrin.bundle");
    ASSERT_EQ(RunChild({"/bin/cp", "-R", BundleOf("Dovrin"), copy}, options).exitStatus, 0);
    const std::string list = copy + "/Contents/Resources/FeatureListMac.xml";
    std::string features = ReadFile(list);
    // Each search starts again from the beginning, and the loop ends because the replacement does
    // not contain the text searched for. The 16 is the length of value="ColorPDE" with both
    // quotes: 7 characters up to and including the first quote, 8 for the name and 1 for the last
    // quote. Keep it in step if the text changes.
    for (size_t at; (at = features.find("value=\"ColorPDE\"")) != std::string::npos;)
        features.replace(at, 16, "value=\"false\"");
    WriteFile(list, features);
    host.bundle = copy;
    const ChildResult run = host.Run("load\npanes\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Only ColorPresetsKind is gone, and the remaining seven keep their order. Had the replacement
    // found nothing to change, the count would still be 8 and this check would fail.
    EXPECT_TRUE(Has(run.out,
                    "panes: 7 com.vek.rvx.pde.MediaTypeKind com.vek.rvx.pde.FinishingKind "
                    "com.vek.rvx.pde.PrinterMethodKind com.vek.rvx.pde.ImageKind com.vek.rvx.pde.workflow "
                    "com.vek.rvx.pde.ConfigurationKind com.vek.rvx.pde.PrinterFeedBack\n"))
        << run.out;
    EXPECT_TRUE(Has(run.err, "ColourPDE is a not a valid PDE for this product.")) << run.err;
}

TEST(DialogHostTest, AWrongTypeOrTheRightOneInLowerCaseGivesNoPanesAndLeavesTheSettingsUnbound)
{
    HostRun host;
    // Both "panes" steps name a type explicitly, where the other tests let the host use its own.
    // Neither mismatch is a script error, so the script runs to its end with status 0 and prints
    // one "panes: none" for each.
    const ChildResult run =
        host.Run("load\npanes com.example.other\npanes bdb091f4-e57f-11d3-b5cc-0050e4603277\ndump session\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "panes: none\npanes: none\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "printermodelname")) << run.out;
}

TEST(DialogHostTest, AnUnknownClassOrOneInTheWrongCaseGivesNoPrincipal)
{
    HostRun host;
    // The name differs from the existing class TLQ550_RVXTL3xx0 only in the case of its letters,
    // so a lookup that ignored case would be caught here. Failing to get a principal does not stop
    // the script, and the "panes" step after it still answers.
    ChildResult run = host.Run("load TLQ550_rvxtl3xx0\npanes\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "load: no principal")) << run.out;
    EXPECT_TRUE(Has(run.out, "panes: none")) << run.out;
}

// Each principal class greets with its own name and takes its leave with
// its product's: for the Quarn class that is "TLM".
TEST(DialogHostTest, EachPrincipalClassLogsItsBannerAndItsFarewell)
{
    const struct
    {
        const char* className;
        const char* farewell;
    } kClasses[] = {
        {"TLQ550_RVXTLM", "TLM"},          {"TLQ550_Merivane", "Merivane"}, {"TLQ550_RVXTL70X0", "RVXTL70X0"},
        {"TLQ550_RVXTL3xx0", "RVXTL3xx0"}, {"TLQ550_RVXX7Q3", "RVXX7Q3"},   {"RVXG140", "RVXG140"},
    };
    // All the classes go through a single host process, each one loaded and destroyed before the
    // next, so the log holds every banner and farewell in turn.
    std::string script;
    for (const auto& c : kClasses)
        script += std::string("load ") + c.className + "\ndestroy\n";
    HostRun host;
    const ChildResult run = host.Run(script);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    for (const auto& c : kClasses)
    {
        // The banner is the part after the underscore: TLQ550_RVXTLM gives RVXTLM. RVXG140 has no
        // underscore, so find returns npos, adding 1 wraps to 0 and the whole name is kept.
        const std::string tag = std::string(c.className).substr(std::string(c.className).find('_') + 1);
        const std::string banner = std::string(c.className) == "RVXG140" ? "RVXG140" : tag;
        EXPECT_TRUE(Has(run.err, "!!!!" + banner + "\n\n")) << c.className << run.err;
        // The farewell must follow directly after the same class's banner, which ties the two
        // together. Looking for the farewell alone would also accept one logged by another class.
        EXPECT_TRUE(Has(run.err, "!!!!" + banner + "\n\nDe-alloc " + c.farewell + "\n")) << c.className << run.err;
    }
    // This guards the one class whose farewell differs from its banner: it says TLM, and building
    // the farewell from the class name would give RVXTLM.
    EXPECT_FALSE(Has(run.err, "De-alloc RVXTLM")) << run.err;
}

// What a newcomer meets when a step goes wrong: the line that failed, what
// the popup offers, the full path of a missing module.
TEST(DialogHostTest, AFailedStepSaysWhichLineFailedAndWhy)
{
    const std::string quiet = "setting " + kPrefix + "EnableSNMP No\n";
    const std::string configure =
        quiet + "load\npanes\nshow com.vek.rvx.pde.ConfigurationKind\nclick configureButton\n";
    const struct
    {
        const char* name;
        std::string script;
        // Each part must occur somewhere in the error output, but the text between parts is not
        // checked. That lets the first case name one title from the list of offered ones without
        // fixing the whole list.
        std::vector<std::string> errorParts;
    } kCases[] = {
        // clang-format off
        {"a title no item has",
         quiet + "load\npanes\nshow com.vek.rvx.pde.FinishingKind\npick bindingSelection Left\n",
         {"error: line 5: pick: control \"bindingSelection\": no item has the title \"Left\"; the titles are \"",
          "\"2 staples, left\", "}},
        {"a step inside a dialog", configure + "type hostnam printer\n",
         {"error: line 6: type \"hostnam\" in \"Configure\": no such control (inside the dialog opened at line 5)\n"}},
        {"a command inside a dialog", configure + "show 99\n",
         {"error: line 6: show: no pane \"99\"\n", "line 6: \"show\" failed inside a modal run"}},
        {"the script ends inside a dialog", configure,
         {"error: line 5: click: the script ended inside the dialog this line opened: "
          "modal script exhausted in window \"Configure\"\n"}},
        // clang-format on
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        HostRun host;
        const ChildResult run = host.Run(c.script);
        EXPECT_EQ(run.exitStatus, 1) << run.out;
        for (const std::string& part : c.errorParts)
            EXPECT_TRUE(Has(run.err, part)) << part << "\n" << run.err;
    }
}

// Numbers in a script are decimal text and nothing else: a hex, infinite or
// blank-led number is refused with the step's own message.
TEST(DialogHostTest, ScriptNumbersAreDecimalOnly)
{
    // The accepted script covers a fraction, a negative number with an exponent and a leading plus
    // sign. Of the refused ones, 1e999 is well-formed decimal text but too large for a double, and
    // " 2" is quoted so that its blank reaches the command instead of separating words.
    const struct
    {
        const char* script;
        const char* error;  // empty: the script runs
    } kCases[] = {
        {"pump 0.01\nsetting-number k -2.5e1\ncopies +3\n", ""},
        {"pump 0x1\n", "error: line 1: pump: bad time limit\n"},
        {"setting-number k inf\n", "error: line 1: setting-number: not a number\n"},
        {"setting-number k 1e999\n", "error: line 1: setting-number: not a number\n"},
        {"copies \" 2\"\n", "error: line 1: copies: copies must be 1 to 9999\n"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.script);
        HostRun host;
        const ChildResult run = host.Run(c.script);
        // A case with an error text must end with status 1, and one without must run through with
        // status 0.
        EXPECT_EQ(run.exitStatus, *c.error ? 1 : 0) << run.out << run.err;
        if (*c.error)
        {
            EXPECT_TRUE(Has(run.err, c.error)) << run.err;
        }
    }
}

TEST(DialogHostTest, AMissingModuleIsNamedByItsFullPath)
{
    TempFolder folder;
    const std::string bundle = folder.path() + "/Empty.bundle";
    // The folder starts out empty, so the first load fails at the missing Info.plist. The second
    // half of the test adds a property list that names an executable, which moves the failure on
    // to the module file itself.
    ASSERT_EQ(mkdir(bundle.c_str(), 0700), 0);
    HostRun host;
    host.bundle = bundle;
    ChildResult run = host.Run("load\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(Has(run.err, "error: line 1: load: no module: " + bundle +
                                 "/Contents/Info.plist is missing or names no CFBundleExecutable\n"))
        << run.err;

    ASSERT_EQ(mkdir((bundle + "/Contents").c_str(), 0700), 0);
    WriteFile(bundle + "/Contents/Info.plist",
              "<plist><dict><key>CFBundleExecutable</key><string>Merivane</string></dict></plist>\n");
    // A bundle named relative to the working folder is still named in full.
    ChildOptions options;
    // The host is started directly here, because the test needs its own working folder and a
    // relative --bundle argument. HOME points into the temporary folder as well.
    options.workingDirectory = folder.path();
    options.env = {"HOME=" + folder.path(), "PATH=/usr/bin:/bin", "LANG=C"};
    WriteFile(folder.path() + "/script", "load\n");
    // The argument has a leading "./" and a trailing slash, and neither may survive in the
    // message: the expected path is the absolute bundle path followed by
    // /Contents/Resources/Merivane.
    run = RunChild(
        {DIALOG_HOST, "--bundle", "./Empty.bundle/", "--ppd", TestPpdOf("Dovrin"), folder.path() + "/script"}, options);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(Has(run.err, "error: line 1: load: no module at " + bundle + "/Contents/Resources/Merivane\n"))
        << run.err;
}

// The agent is started with this community and PrinterSession hands the same one to the host. It
// is an unusual word, so finding it in any output means that the community itself got out and not
// some ordinary text.
const char kHostCommunity[] = "Zq9hostCommunity";

// The session of a printer reached by SNMP at host, with the community.
std::string PrinterSession(const std::string& host, const std::string& enable)
{
    // Four script lines, ended by a line feed so that the caller can append "load". The enable
    // argument is Yes or No and is the only difference between the two SNMP tests; the rest would
    // let the host reach the agent in both.
    return "setting " + kPrefix + "HostName " + host + "\nsetting " + kPrefix + "EnableSNMP " + enable + "\nsetting " +
           kPrefix + "AutoDetect Yes\nsetting " + kPrefix + "SNMPCommunityName " + kHostCommunity + "\n";
}

TEST(DialogHostTest, APrinterThatAnswersSNMPConnectsAndItsStatusReachesTheModel)
{
    peers::SnmpAgent agent;
    // The agent has to be running before the script is built, since the script contains its host.
    // The options are given here with commas and are awaited in the model joined by dollar signs:
    // SS,HCS_1,HM,PKU becomes SS$HCS_1$HM$PKU.
    ASSERT_TRUE(agent.Start(kHostCommunity, peers::PrinterOverrides("SS,HCS_1,HM,PKU")));
    HostRun host;
    // The status arrives while the host is running, so the script waits for the connection and
    // then for the configuration before it dumps the model. Without the waits the dump could run
    // ahead of the answers. The options are written after the save, to be searched for the
    // community below.
    const ChildResult run = host.Run(PrinterSession(agent.host(), "Yes") +
                                     "load\npanes\nwait BidiConnectionStatus BidiConnected 30\n"
                                     "wait CurrentPrinterConfiguration SS$HCS_1$HM$PKU 30\ndump model\nsave\n"
                                     "options " +
                                     host.Path("options") + "\ndestroy\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "wait: BidiConnectionStatus = BidiConnected\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: HostName = " + agent.host() + "\n")) << run.out;
    // The community name is the printer's password: not in the model's
    // summary, the log or the job options.
    EXPECT_FALSE(Has(run.out, "SNMPCommunityName")) << run.out;
    // The output is deliberately not added to this check's message. The check covers standard
    // output and the error output together.
    EXPECT_FALSE(Has(run.out + run.err, kHostCommunity));
    EXPECT_FALSE(Has(ReadFile(host.Path("options")), kHostCommunity));
}

TEST(DialogHostTest, WithSNMPOffAPrinterThatWouldAnswerIsNeverAsked)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kHostCommunity, peers::PrinterOverrides("SS,HCS_1,HM,PKU")));
    HostRun host;
    // A handler says "BidiConnecting" the moment it is made: none was made.
    const ChildResult run = host.Run(PrinterSession(agent.host(), "No") + "load\npanes\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "model: HostName = " + agent.host() + "\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: BidiConnectionStatus = BidiUnConnected\n")) << run.out;
    // The agent is up and offers the same options as in the test before, so this configuration
    // would be able to turn up if the host had asked.
    EXPECT_FALSE(Has(run.out, "SS$HCS_1$HM$PKU")) << run.out;
}

TEST(DialogHostTest, AnUnknownModelNameGivesNoPanesAndOneErrorLine)
{
    HostRun host;
    std::string ppd = ReadFile(TestPpdOf("Dovrin"));
    const std::string known = "*ModelName: \"Vek Tarnline 3230 PS\"";
    const size_t at = ppd.find(known);
    // Without this check a PPD that no longer has this exact line would make replace throw on
    // npos, rather than fail with a clear position in the test.
    ASSERT_NE(at, std::string::npos);
    ppd.replace(at, known.size(), "*ModelName: \"Acme Laserthing 9 PS\"");
    host.ppd = host.Path("unknown.ppd");
    WriteFile(host.ppd, ppd);
    const ChildResult run = host.Run("load\npanes\ndump model\npanes\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // A failed binding leaves no model behind and is no script error, so the script carries on and
    // the second "panes" tries again.
    EXPECT_TRUE(Has(run.out, "panes: none\nmodel: none\npanes: none\n")) << run.out;
    // Each binding tries once and says why, in one line.
    std::istringstream lines(run.err);
    std::vector<std::string> errors;
    // Only lines that begin with ERROR: are counted, so other log output may stand between them.
    // Two "panes" steps must give exactly two such lines, which shows that a failed attempt is
    // neither repeated within a step nor silent the second time.
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, 6, "ERROR:") == 0)
            errors.push_back(line);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    EXPECT_TRUE(Has(errors[0], "\"Acme Laserthing 9 PS\"") && Has(errors[0], "iDataModel invalid")) << errors[0];
}

TEST(DialogHostTest, AMarkedPresetIsRestoredAtBindingAndItsSaveReachesTheTicket)
{
    HostRun host;
    const std::string job = host.Path("job.ps");
    WriteFile(job, SamplePostScript());
    // The host settings for copies, duplex and page size are made before the panes exist, and the
    // preset comes back when "panes" binds them. The save has to precede both "options" and
    // "filter", since these hand on what the session holds by then.
    const ChildResult run =
        host.Run(MarkedPreset() +
                 "copies 3\nduplex long\npagesize A4\nload\npanes\ndump model\nsave\n"
                 "options " +
                 host.Path("options") + "\nfilter cupsfilter " + job + " " + host.Path("out") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "model: Binding = StapleTopLeft\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: Halftone = Halftone125lpi\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "save: ok\n"));
    EXPECT_TRUE(Has(run.out, "filter: exit 0\n")) << run.err;
    EXPECT_FALSE(Has(run.err, "secret-community"));

    // The options as the host hands them on, parsed as CUPS parses them.
    const std::string all = ReadFile(host.Path("options"));
    EXPECT_FALSE(Has(all, "SNMPCommunity"));
    // cupsParseOptions allocates the array, and the strings that cupsGetOption returns point into
    // it. The values read below must therefore be used before cupsFreeOptions is called.
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(all.c_str(), 0, &options);
    HostCallback::Settings session;
    std::string error;
    ASSERT_TRUE(TryReadSessionFile(host.Path("session"), session, error)) << error;
    int compared = 0;
    // Every printing key in the session must come back from the option text with an equal value,
    // which tests the quoting on the whole set. Keys without the prefix are passed over, and so is
    // the community name, which must not be among the options at all.
    for (const auto& entry : session)
    {
        if (entry.first.compare(0, kPrefix.size(), kPrefix) != 0 || Has(entry.first, "SNMPCommunityName"))
            continue;
        const char* value = cupsGetOption(entry.first.c_str(), count, options);
        ASSERT_NE(value, nullptr) << entry.first;
        EXPECT_EQ(std::string(value), entry.second.text) << entry.first;
        ++compared;
    }
    // The loop above would also pass on a nearly empty session; this floor makes sure that it
    // really compared a full set of settings.
    EXPECT_GT(compared, 80);
    EXPECT_STREQ(cupsGetOption((kPrefix + "printermodelname").c_str(), count, options), "Vek Tarnline 3230 PS");
    EXPECT_STREQ(cupsGetOption((kPrefix + "MacDriverIdentifier").c_str(), count, options), "Classic64bit");
    const char* media = cupsGetOption((kPrefix + "SelectedMediaJsonString").c_str(), count, options);
    ASSERT_NE(media, nullptr);
    // The text set by the preset has no line feed, so finding one shows that the media was written
    // anew by the save and not just passed through. The escaped quotes must have survived that
    // too.
    EXPECT_TRUE(Has(media, "Plain \\\"80\\\" paper") && Has(media, "\n")) << media;
    const char* programme = cupsGetOption((kPrefix + "PageProgrammerDataTypeJSONString").c_str(), count, options);
    ASSERT_NE(programme, nullptr);
    // The value has to leave in its compressed, percent-escaped form, not as the plain JSON given
    // to Compressed.
    EXPECT_EQ(std::string(programme).compare(0, 2, "x%"), 0) << programme;
    cupsFreeOptions(count, options);

    std::string ticket;
    ASSERT_TRUE(SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    // Each attribute stands for one setting from the script: StapleTopLeft gives the corner
    // stitch, Halftone125lpi the frequency 125, "copies 3" the amount, and "duplex long"
    // TwoSidedFlipY. The first two come from the restored preset, the others from the host's own
    // settings.
    for (const char* expected :
         {"StitchType=\"Corner\"", "Frequency=\"125\"", "Amount=\"3\"", "Sides=\"TwoSidedFlipY\""})
        EXPECT_TRUE(Has(ticket, expected)) << expected << "\n" << ticket;
}

TEST(DialogHostTest, PresetsSurviveRunsThroughTheSessionFile)
{
    HostRun host;
    ChildResult run = host.Run(MarkedPreset() + "load\npanes\nsave\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The second script sets nothing, so the staple can only come from the session file that the
    // first run left in this host's folder. Both runs must use the same HostRun for that reason.
    run = host.Run("load\npanes\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "model: Binding = StapleTopLeft\n")) << run.out;
}

// A file-size limit below the new session's size: the save fails with an
// error instead of killing the host half way, the previous session stays as
// it was, and no partial temporary file is left beside it.
TEST(DialogHostTest, ASaveCutShortByAFileSizeLimitSaysSoAndLeavesNoPartialFile)
{
    HostRun host;
    ChildResult run = host.Run("setting " + kPrefix + "Note previous\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string previous = ReadFile(host.Path("session"));
    ASSERT_TRUE(Has(previous, "previous")) << previous;

    // The limit is set only now, after a small session has been written without it. The note of
    // 8192 characters alone is twice the limit of 4096 bytes, so the new file cannot be completed.
    host.fileSizeLimit = 4096;
    run = host.Run("setting " + kPrefix + "Note " + std::string(8192, 'n') + "\n");
    // A write past the limit raises SIGXFSZ, which ends a process by default. A signal of 0 with
    // status 1 shows that the host lived on to report the error itself.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(Has(run.err, "error: cannot write " + host.Path("session") + "\n")) << run.err;
    EXPECT_EQ(ReadFile(host.Path("session")), previous);
    DIR* folder = opendir(host.Path("").c_str());
    ASSERT_NE(folder, nullptr);
    std::vector<std::string> leftOver;
    // The prefix compared is 9 characters long, both dots included, so the finished file named
    // "session" is not counted.
    while (const dirent* entry = readdir(folder))
        if (std::string(entry->d_name).compare(0, 9, ".session.") == 0)
            leftOver.push_back(entry->d_name);
    closedir(folder);
    // The streamed text is evaluated only when the check fails, and then the vector has at least
    // one entry. So front() is never called on an empty vector.
    EXPECT_TRUE(leftOver.empty()) << leftOver.front();
}

TEST(DialogHostTest, ADamagedCompressedValueIsLoggedAndSkippedAndTheRestRestored)
{
    HostRun host;
    // The damaged value is set after the preset's good one for the same key and takes its place.
    // The keys around it must still be restored, which the staple shows.
    const ChildResult run = host.Run(MarkedPreset() + "setting " + kPrefix +
                                     "PageProgrammerDataTypeJSONString x%9C%FF%00garbage\nload\npanes\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "\"PageProgrammerDataTypeJSONString\" does not decode")) << run.err;
    EXPECT_TRUE(Has(run.out, "model: Binding = StapleTopLeft\n")) << run.out;
}

TEST(DialogHostTest, APresetWithoutTheMarkerGivesTheDefaults)
{
    HostRun host;
    // The staple is set but the marker is not, so the model must show StapleOff in place of the
    // value given.
    const ChildResult run = host.Run("setting " + kPrefix + "Binding StapleTopLeft\nsetting " + kPrefix +
                                     "EnableSNMP No\nload\npanes\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "model: Binding = StapleOff\n")) << run.out;
}

TEST(DialogHostTest, APresetWithoutTheMarkerGivesTheDefaultsPlusItsConfiguration)
{
    HostRun host;
    ChildResult run = host.Run("setting " + kPrefix + "EnableSNMP No\nload\npanes\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // This first run proves that the configuration is not already the default. If it were, finding
    // it in the second run would say nothing about the preset.
    ASSERT_FALSE(Has(run.out, "model: CurrentPrinterConfiguration = SS$HCS_1$HM$PKU\n")) << run.out;
    run = host.Run("setting " + kPrefix + "Binding StapleTopLeft\nsetting " + kPrefix +
                   "CurrentPrinterConfiguration SS$HCS_1$HM$PKU\nsetting " + kPrefix +
                   "EnableSNMP No\nload\npanes\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "model: Binding = StapleOff\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: CurrentPrinterConfiguration = SS$HCS_1$HM$PKU\n")) << run.out;
}

TEST(DialogHostTest, ARestoreOfTheSettingsLastSavedIsUnnecessaryAndLeavesTheModel)
{
    HostRun host;
    // The session goes back to what was saved after a restore of another
    // value: restoring it again would undo that value, and must not run.
    const ChildResult run = host.Run("setting " + kPrefix +
                                     "EnableSNMP No\nload\npanes\nsave\ndump session\n"
                                     "setting " +
                                     kPrefix +
                                     "Halftone Halftone125lpi\nrestore\ndump model\n"
                                     "setting " +
                                     kPrefix + "Halftone HalftonePrinterDefault\nrestore\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ASSERT_TRUE(Has(run.out, "session: " + kPrefix + "Halftone = HalftonePrinterDefault\n")) << run.out;
    const size_t first = run.out.find("restore: ok\n");
    // The search goes on one character after the first hit. If there was no first hit, npos + 1
    // wraps to 0, the search fails again and the check below stops the test before the positions
    // are used.
    const size_t second = run.out.find("restore: ok\n", first + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    // The output is cut at the two restore lines, so each half holds exactly the model dump that
    // followed its restore. Searching the whole output could find the first dump's line and miss a
    // wrong second one.
    EXPECT_TRUE(Has(run.out.substr(first, second - first), "model: Halftone = Halftone125lpi\n")) << run.out;
    EXPECT_TRUE(Has(run.out.substr(second), "model: Halftone = Halftone125lpi\n")) << run.out;
}

TEST(DialogHostTest, WhenTheHostRefusesAKeyThePanesSaveFailsWithAnError)
{
    HostRun host;
    // The key is refused after the panes are bound and before the save. The failed save is
    // reported in the output and does not fail the script, hence status 0. The keys that were not
    // refused are still written, as the marker in the session shows.
    const ChildResult run = host.Run("load\npanes\nshow 2\nrefuse " + kPrefix + "Binding\nsave\ndump session\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "save: failed: ")) << run.out;
    EXPECT_TRUE(Has(run.err, "These print settings were not written: " + kPrefix + "Binding")) << run.err;
    EXPECT_TRUE(Has(run.out, "session: " + kPrefix + "MacDriverIdentifier = Classic64bit\n")) << run.out;
}

// A print dialog keeps a pane's values when the user leaves it or presses
// Print: a pick reaches the job's options whether the pane is hidden first
// or not.
// A pick reaches the job when the pane is left or printed from. Closing the
// dialog leaves the shown pane's unsaved pick behind, so a print after it is
// refused rather than sent without the pick; the next dialog (panes again)
// prints as before.
TEST(DialogHostTest, APickReachesTheJobOnlyWhileTheDialogIsOpen)
{
    // The last case picks the staples again in the new dialog, because closing the first one
    // dropped its pick. In the cases that print, "save: ok" stands right before "print: accepted"
    // when a pane is still shown, since printing saves that pane first.
    const struct
    {
        const char* name;
        const char* steps;  // between the pick and print
        std::vector<const char*> told;
        bool written;  // the options carry the pick; else none are written
    } kCases[] = {
        {"hide, then print", "hide\n", {"hide: yes\nsave: ok\n", "print: accepted\n"}, true},
        {"print from the pane", "", {"save: ok\nprint: accepted\n"}, true},
        {"close", "close\n", {"close: done\nprint: refused: the dialog is closed\n"}, false},
        {"close cancel", "close cancel\n", {"close: cancelled\nprint: refused: the dialog is closed\n"}, false},
        {"close, then a new dialog",
         "close\npanes\nshow Finishing\npick bindingSelection \"2 staples, left\"\n",
         {"save: ok\nprint: accepted\n"},
         true},
    };
    for (const auto& c : kCases)
    {
        HostRun host;
        const std::string options = host.Path("options");
        const ChildResult run = host.Run("setting " + kPrefix +
                                         "EnableSNMP No\nload\npanes\nshow Finishing\n"
                                         "pick bindingSelection \"2 staples, left\"\n" +
                                         c.steps + "print " + options + "\n");
        ASSERT_EQ(run.exitStatus, 0) << c.name << "\n" << run.out << run.err;
        EXPECT_TRUE(Has(run.out, "pick: bindingSelection = \"2 staples, left\"\n")) << c.name << "\n" << run.out;
        for (const char* told : c.told)
            EXPECT_TRUE(Has(run.out, told)) << c.name << "\n" << run.out;
        // The file is read in the refused cases too, where the content has to come out empty. The
        // keyword looked for, StapleDualLeft, is the one behind the popup title "2 staples, left".
        const std::string written = ReadFile(options);
        if (c.written)
            EXPECT_TRUE(Has(written, kPrefix + "Binding=\"StapleDualLeft\"")) << c.name << "\n" << written;
        else
            EXPECT_TRUE(written.empty()) << c.name << ": options written, none expected";
    }
}

TEST(DialogHostTest, APaneThatCannotSaveStopsThePrint)
{
    HostRun host;
    const std::string options = host.Path("options");
    // No pick is made here: the save that "print" does for the shown pane is enough to run into
    // the refused key. The refusal is an answer and not a script error, so the status is 0.
    const ChildResult run = host.Run("setting " + kPrefix + "EnableSNMP No\nload\npanes\nshow Finishing\nrefuse " +
                                     kPrefix + "Binding\nprint " + options + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "save: failed: ")) << run.out;
    EXPECT_TRUE(Has(run.out, "print: refused\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "print: accepted")) << run.out;
    EXPECT_EQ(ReadFile(options), "");
}

// A print dialog does not print settings it could not keep: whether the pane
// is hidden first or printed from, a failed save refuses the job. A pane
// whose save failed on hide stays shown, so print saves it once more.
TEST(DialogHostTest, APickTheSessionCouldNotKeepIsNeverPrinted)
{
    // In the case with two hides, each hide and then the print try the save anew, so the failure
    // is told three times before the job is refused. With a refused key the file limit is off, and
    // the save fails for that key alone.
    const struct
    {
        const char* name;
        long fileSizeLimit;  // -1: none; 1024: the session file cannot be written
        const char* before;  // steps ahead of the pick
        const char* steps;   // between the pick and print
        const char* told;    // what the host says before it refuses
    } kCases[] = {
        {"unwritable session, hide, then print", 1024, "", "hide\n",
         "hide: yes\nsave: failed: cannot write SESSION\nhide: undone, the pane stays shown\n"
         "save: failed: cannot write SESSION\nprint: refused\n"},
        {"unwritable session, hide twice, then print", 1024, "", "hide\nhide\n",
         "hide: undone, the pane stays shown\nhide: yes\nsave: failed: cannot write SESSION\n"
         "hide: undone, the pane stays shown\nsave: failed: cannot write SESSION\nprint: refused\n"},
        {"unwritable session, print from the pane", 1024, "", "",
         "save: failed: cannot write SESSION\nprint: refused\n"},
        {"refused key, hide, then print", -1, "refuse com.vek.print.printsettings.Binding\n", "hide\n",
         "hide: undone, the pane stays shown\nsave: failed: "},
    };
    for (const auto& c : kCases)
    {
        HostRun host;
        host.fileSizeLimit = c.fileSizeLimit;
        const std::string options = host.Path("options");
        const ChildResult run =
            host.Run("setting " + kPrefix + "EnableSNMP No\nload\npanes\nshow Finishing\n" + c.before +
                     "pick bindingSelection \"1 staple, top left\"\n" + c.steps + "print " + options + "\n");
        // An unwritable session also fails the host's last write, at its end.
        EXPECT_EQ(run.signal, 0) << c.name;
        EXPECT_EQ(run.exitStatus, c.fileSizeLimit < 0 ? 0 : 1) << c.name << "\n" << run.out << run.err;
        EXPECT_TRUE(Has(run.out, "pick: bindingSelection = \"1 staple, top left\"\n")) << c.name << "\n" << run.out;
        // The table cannot know the run's folder, so SESSION stands in for the session file's path
        // and is filled in here.
        const std::string told = std::regex_replace(c.told, std::regex("SESSION"), host.Path("session"));
        // The expected lines must occur as one unbroken piece, so their order and number are
        // checked too, and nothing else may be printed between them.
        EXPECT_TRUE(Has(run.out, told)) << c.name << "\n" << run.out;
        EXPECT_TRUE(Has(run.out, "print: refused\n")) << c.name << "\n" << run.out;
        EXPECT_FALSE(Has(run.out, "print: accepted")) << c.name << "\n" << run.out;
        EXPECT_EQ(ReadFile(options), "") << c.name;
    }
}

// A pick the settings' rules undo: the pane says so, and the echo shows the
// item the popup went back to. A plain punch unit punches the top edge only
// of landscape sheets.
TEST(DialogHostTest, APickTheModelUndoesIsRefusedAloudAndEchoedAsItStands)
{
    HostRun host;
    // The undone pick is not a script error: the host shows the alert, prints the title now
    // selected and goes on. Output, model and log are all checked, because the popup and the model
    // could otherwise disagree about the punch.
    const ChildResult run = host.Run("setting " + kPrefix +
                                     "EnableSNMP No\nload\npanes\nshow Finishing\n"
                                     "pick punchPopup \"Punch holes, top\"\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "alert shown: The settings conflict with each other. Your last changes were undone."))
        << run.out;
    EXPECT_TRUE(Has(run.out, "pick: punchPopup = \"None\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: Punchhole = None\n")) << run.out;
    EXPECT_TRUE(Has(run.err, "\"Punchhole\" = \"n top\"")) << run.err;
}

// The save's result is told once the session file holds it: a file that
// cannot be written reads as a failed save, not as "save: ok".
TEST(DialogHostTest, ASaveWhoseSessionFileCannotBeWrittenSaysSo)
{
    HostRun host;
    // The limit is too small for a full session, as in the tests above. The host must not be ended
    // by the signal that goes with it, and the failure must name the file.
    host.fileSizeLimit = 1024;
    const ChildResult run = host.Run("setting " + kPrefix + "EnableSNMP No\nload\npanes\nsave\n");
    EXPECT_EQ(run.signal, 0);
    EXPECT_TRUE(Has(run.out, "save: failed: cannot write " + host.Path("session") + "\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "save: ok")) << run.out;
}

TEST(DialogHostTest, AnEmptyHostNameIsTakenFromTheDeviceURI)
{
    HostRun host;
    host.uri = "socket://printer.example.com:9100";
    const ChildResult run = host.Run("setting " + kPrefix + "HostName \"\"\nsetting " + kPrefix +
                                     "EnableSNMP No\nload\npanes\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Only the host part of the device URI is expected, without its scheme and its port.
    EXPECT_TRUE(Has(run.out, "model: HostName = printer.example.com\n")) << run.out;
}

TEST(DialogHostTest, AfterTheWindowClosesTheNextSaveWorksOnANewBridge)
{
    HostRun host;
    // The marker is removed after the window is closed. Finding it in the session again proves
    // that the later save wrote it, and that it is not left over from the time before the close.
    const ChildResult run = host.Run("setting " + kPrefix + "EnableSNMP No\nload\npanes\nshow 3\nclose\nunset " +
                                     kPrefix + "MacDriverIdentifier\nsave\ndump session\ndestroy\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "close: done\nsave: ok\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "session: " + kPrefix + "MacDriverIdentifier = Classic64bit\n")) << run.out;
}

// The link names the bundle by absolute path however --bundle was given, as
// a print dialog hands the plug-in an absolute one.
TEST(DialogHostTest, HelpOpensThePanesPage)
{
    // The name of the build folder is needed for the last spelling below, which leaves the working
    // folder by ".." and comes back in by name. All four spellings lead to the same bundle and
    // must give the same link.
    const std::string buildName = std::filesystem::path(OSPREL_BINARY_DIR).filename().string();
    for (const std::string& bundle : {BundleOf("Dovrin"), std::string("Dovrin.bundle"), std::string("./Dovrin.bundle/"),
                                      "../" + buildName + "/Dovrin.bundle"})
    {
        SCOPED_TRACE(bundle);
        HostRun host;
        host.bundle = bundle;
        host.workingDirectory = OSPREL_BINARY_DIR;
        const ChildResult run = host.Run("setting " + kPrefix + "EnableSNMP No\nload\npanes\nshow 2\nhelp\ndump log\n");
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        // The second pane is the finishing one, so its own help page is expected. The link starts
        // with the absolute path from BundleOf, whichever spelling was used.
        EXPECT_TRUE(
            Has(run.out, "help: pane\nurl: file://" + BundleOf("Dovrin") + "/Help/en_us/context_finishing.html\n"))
            << run.out;
    }
}

}  // namespace

namespace
{

TEST(DialogHostTest, TheSavedKeywordOptionsReachTheTicketThroughLpOnAPrivateScheduler)
{
    // The folder is declared before the scheduler that works in it. Objects are destroyed in
    // reverse order, so the scheduler goes first and its folder after it.
    cupstest::SchedulerFolder root;
    ASSERT_FALSE(root.path().empty());
    cupstest::PrivateCupsd cupsd(root.path());
    ASSERT_EQ(cupsd.StartWithTheInstalledQueue(), "");

    HostRun host;
    host.extraArguments = {"--cups-server", cupsd.Host(), "--queue", "q"};
    const std::string job = host.Path("job.ps");
    WriteFile(job, SamplePostScript());
    // Here the job takes the way through lp and a real scheduler queue, not through cupsfilter.
    // The queue name q given to the host must be the one that the private scheduler serves.
    const ChildResult run = host.Run(MarkedPreset() + "copies 2\nduplex long\nload\npanes\nsave\nfilter lp " + job +
                                     " " + host.Path("out") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << cupsd.Report();
    EXPECT_TRUE(Has(run.out, "filter: exit 0\n")) << run.err;
    std::string ticket;
    ASSERT_TRUE(SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket)) << cupsd.Report();
    std::string valid;
    EXPECT_TRUE(IsValidTicket(ticket, valid)) << valid;
    for (const char* expected :
         {"StitchType=\"Corner\"", "Frequency=\"125\"", "Amount=\"2\"", "Sides=\"TwoSidedFlipY\""})
        EXPECT_TRUE(Has(ticket, expected)) << expected << "\n" << ticket;
    // Never the community, not even in the scheduler's own log of the job.
    EXPECT_FALSE(Has(cupsd.ErrorLog(), "secret-community"));
}

TEST(DialogHostTest, FilterLpWithoutASchedulerIsAnError)
{
    HostRun host;
    const ChildResult run = host.Run("setting " + kPrefix + "EnableSNMP No\nload\npanes\nfilter lp job out\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(Has(run.err, "line 4: filter: no scheduler: give --cups-server and --queue")) << run.err;
}

TEST(DialogHostTest, TheSavedOptionsReachTheFilterDirectlyToo)
{
    HostRun host;
    const std::string job = host.Path("job.ps");
    WriteFile(job, SamplePostScript());
    const ChildResult run = host.Run(MarkedPreset() + "copies 2\nduplex short\nload\npanes\nsave\nfilter direct " +
                                     job + " " + host.Path("out") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "filter: exit 0\n")) << run.err;
    std::string ticket;
    ASSERT_TRUE(SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    // "duplex short" must give TwoSidedFlipX, where "duplex long" gives TwoSidedFlipY in the other
    // two filter tests. Between them the tests cover both binding edges.
    for (const char* expected : {"StitchType=\"Corner\"", "Amount=\"2\"", "Sides=\"TwoSidedFlipX\""})
        EXPECT_TRUE(Has(ticket, expected)) << expected << "\n" << ticket;
}

}  // namespace
