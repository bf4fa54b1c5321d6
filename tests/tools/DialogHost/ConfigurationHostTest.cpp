// The configuration pane and its About and Configure dialogs, played by the host.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <set>
#include <thread>

#include "FilterTestSupport.h"
#include "HostPrinter.h"
#include "HostRun.h"

namespace
{

using namespace hosttest;

const std::string kShowConfigurationPane = "load\npanes\nshow com.vek.rvx.pde.ConfigurationKind\n";
const std::string kQuiet = "setting " + kPrefix + "EnableSNMP No\n";

// The identifiers of the module popups in a controls dump.
std::vector<std::string> ModulePopups(const std::string& dump)
{
    std::vector<std::string> ids;
    const std::regex line("PopUpButton id=([A-Za-z0-9_]+) ");
    for (std::sregex_iterator m(dump.begin(), dump.end(), line), end; m != end; ++m)
        ids.push_back((*m)[1]);
    return ids;
}

// Each module popup of a controls dump with its selection, "id=title".
std::vector<std::string> RowSelections(const std::string& dump)
{
    std::vector<std::string> rows;
    const std::regex row("PopUpButton id=([A-Za-z0-9_$]+) [^\n]*selected=\"([^\"]*)\"");
    for (std::sregex_iterator m(dump.begin(), dump.end(), row), end; m != end; ++m)
        rows.push_back((*m)[1].str() + "=" + (*m)[2].str());
    return rows;
}

// The model's module values line of a dump, or "" when there is none. Found
// without std::regex, whose matcher recurses once per character of a line
// this long.
std::string ModulesLine(const std::string& dump)
{
    const std::string head = "model: ConfigurationModulesValues = ";
    const size_t at = dump.find(head);
    if (at == std::string::npos)
        return std::string();
    const size_t end = dump.find('\n', at);
    return end == std::string::npos ? std::string() : dump.substr(at, end + 1 - at);
}

// A text matched as it stands inside a regular expression.
std::string Literal(const std::string& text)
{
    return std::regex_replace(text, std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&");
}

// The module configuration option of an options file, as CUPS parses it.
std::string ModulesOption(const std::string& path)
{
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(ReadFile(path).c_str(), 0, &options);
    const char* value = cupsGetOption((kPrefix + "ConfigurationModulesValues").c_str(), count, options);
    std::string text = value ? value : "";
    cupsFreeOptions(count, options);
    return text;
}

TEST(ConfigurationHostTest, EveryFamilysRowsShowItsModulesWithTheirTexts)
{
    bool sawNumber = false, sawJoined = false;
    for (const std::string& family : kFamilies)
    {
        HostRun host;
        host.bundle = BundleOf(family);
        host.ppd = TestPpdOf(family);
        ChildResult run = host.Run(kQuiet + kShowConfigurationPane + "dump controls\n");
        ASSERT_EQ(run.exitStatus, 0) << family << run.out << run.err;
        EXPECT_FALSE(Has(run.out, "[X] ")) << family << run.out;
        const std::vector<std::string> modules = ModulePopups(run.out);
        EXPECT_FALSE(modules.empty()) << family << run.out;
        std::string script = kQuiet + kShowConfigurationPane;
        for (const std::string& module : modules)
            script += "echo module " + module + "\nitems " + module + "\n";
        run = host.Run(script);
        ASSERT_EQ(run.exitStatus, 0) << family << run.out << run.err;
        const std::regex item("item: ([^\n]*) = ([^\n]*)\n");
        int items = 0;
        for (std::sregex_iterator m(run.out.begin(), run.out.end(), item), end; m != end; ++m, ++items)
        {
            const std::string text = (*m)[1], id = (*m)[2];
            EXPECT_EQ(text.find("[X] "), std::string::npos) << family << " " << id;
            if (id == "1" || id == "2" || id == "3")
            {
                sawNumber = true;
                EXPECT_EQ(text, id) << family;
            }
            if (id == "Disable")
            {
                EXPECT_EQ(text, "Off") << family;
            }
            if (id == "Enable")
            {
                EXPECT_EQ(text, "On") << family;
            }
            const long joins = std::count(id.begin(), id.end(), '$');
            if (joins > 0)
            {
                sawJoined = true;
                EXPECT_EQ(std::count(text.begin(), text.end(), '+'), joins) << family << " " << id << " " << text;
            }
        }
        EXPECT_GE(items, static_cast<int>(modules.size()) * 2) << family << run.out;
    }
    EXPECT_TRUE(sawNumber);
    EXPECT_TRUE(sawJoined);
}

// Mirel Orange's default configuration holds the optional punch unit with
// its NK7 kit and the saddle stitcher: the rows that join them read On, and
// one L4 stacker instead of two, committed when the pane hides, keeps them.
TEST(ConfigurationHostTest, CombinationRowsReadOnAndSurviveAnUnrelatedChange)
{
    HostRun host;
    host.bundle = BundleOf("MirelOrange");
    host.ppd = TestPpdOf("MirelOrange");
    const ChildResult run =
        host.Run(kQuiet + kShowConfigurationPane + "dump controls\necho ---\npick StackerL4_1 1\nhide\n" +
                 "show com.vek.rvx.pde.ConfigurationKind\ndump controls\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const size_t split = run.out.find("---\n");
    ASSERT_NE(split, std::string::npos) << run.out;
    const std::vector<std::string> before = RowSelections(run.out.substr(0, split)),
                                   after = RowSelections(run.out.substr(split));
    for (const char* row : {"OptionalPuncher$OptionalPuncherNK7=On",
                            "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher=On", "StackerL4_1=2"})
        EXPECT_NE(std::find(before.begin(), before.end(), row), before.end()) << row << run.out;
    for (const char* row :
         {"OptionalPuncher$OptionalPuncherNK7=On", "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher=On",
          "StackerL4_1=1", "OptionalPuncher$OptionalPuncherNV7=Off"})
        EXPECT_NE(std::find(after.begin(), after.end(), row), after.end()) << row << run.out;
}

// Mirel Orange's rows overlap: the punch unit with its kit, the saddle
// stitcher, and the row with both all read On in the default configuration.
// A row switched off while the rows still on install its modules would read
// On again after leaving, so leaving is refused with the alert and the
// configuration stays; switching off every row that installs a module
// takes it out.
TEST(ConfigurationHostTest, OverlappingRowsLeaveTheConfigurationTheyShowOrAreRefused)
{
    const std::string kit = "OptionalPuncher$OptionalPuncherNK7", saddle = "OptionalSaddleStitcher",
                      both = "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher";
    const struct
    {
        std::vector<std::string> off;
        bool refused;
        std::vector<std::string> after;  // rows as shown anew when the pane was left
    } kCases[] = {
        {{kit}, true, {}},
        {{saddle}, true, {}},
        {{both}, true, {}},
        {{saddle, "TrimmerQ7", "TrimmerH6"}, true, {}},
        {{kit, both}, false, {kit + "=Off", both + "=Off", saddle + "=On"}},
        {{saddle, both, "TrimmerQ7", "TrimmerH6"},
         false,
         {kit + "=On", both + "=Off", saddle + "=Off", "TrimmerQ7=Off"}},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.off));
        HostRun host;
        host.bundle = BundleOf("MirelOrange");
        host.ppd = TestPpdOf("MirelOrange");
        std::string picks;
        for (const std::string& row : c.off)
            picks += "pick " + row + " Off\n";
        const ChildResult run = host.Run(kQuiet + kShowConfigurationPane + "dump model\necho ---\n" + picks +
                                         "hide\ndump model\necho ---\n" +
                                         (c.refused ? "" : "show com.vek.rvx.pde.ConfigurationKind\ndump controls\n"));
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        const size_t first = run.out.find("---\n"), second = run.out.find("---\n", first + 4);
        ASSERT_NE(second, std::string::npos) << run.out;
        const std::string before = run.out.substr(0, first), left = run.out.substr(first, second - first),
                          shown = run.out.substr(second);
        const std::string was = ModulesLine(before), is = ModulesLine(left);
        ASSERT_FALSE(was.empty()) << before;
        ASSERT_FALSE(is.empty()) << left;
        if (c.refused)
        {
            EXPECT_TRUE(Has(left, "alert shown: Invalid configuration (Please fill in a valid configuration)")) << left;
            EXPECT_TRUE(Has(left, "hide: refused\n")) << left;
            EXPECT_EQ(is, was);
            continue;
        }
        EXPECT_FALSE(Has(run.out, "alert shown:")) << run.out;
        EXPECT_TRUE(Has(left, "hide: yes\n")) << left;
        EXPECT_NE(is, was);
        const std::vector<std::string> rows = RowSelections(shown);
        for (const std::string& row : c.after)
            EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row << shown;
    }
}

TEST(ConfigurationHostTest, DetectionFollowsTheModelAndItsBoxNeedsSnmp)
{
    HostRun quiet;
    ChildResult run = quiet.Run(kQuiet + kShowConfigurationPane + "dump controls\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("id=autoDetectButton[^\n]* disabled"))) << run.out;

    HostRun host;
    run = host.Run("setting " + kPrefix + "MacDriverIdentifier Classic64bit\nsetting " + kPrefix +
                   "EnableSNMP Yes\nsetting " + kPrefix + "HostName \"\"\n" + kShowConfigurationPane +
                   "check autoDetectButton on\ndump model\ndump controls\n"
                   "echo ---\ncheck autoDetectButton off\ndump model\ndump controls\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const size_t split = run.out.find("---\n");
    ASSERT_NE(split, std::string::npos) << run.out;
    const std::string on = run.out.substr(0, split), again = run.out.substr(split);
    EXPECT_TRUE(Has(on, "model: AutoDetect = Yes\n")) << on;
    EXPECT_FALSE(std::regex_search(on, std::regex("id=autoDetectButton[^\n]* disabled"))) << on;
    EXPECT_TRUE(std::regex_search(on, std::regex("id=autoDetectButton[^\n]*state=1"))) << on;
    // Every module row is disabled while the printer decides.
    const std::vector<std::string> modules = ModulePopups(on);
    EXPECT_FALSE(modules.empty());
    for (const std::string& module : modules)
    {
        EXPECT_TRUE(std::regex_search(on, std::regex("PopUpButton id=" + module + " [^\n]* disabled"))) << module << on;
    }
    EXPECT_TRUE(Has(again, "model: AutoDetect = No\n")) << again;
    EXPECT_FALSE(std::regex_search(again, std::regex("PopUpButton id=[^\n]* disabled"))) << again;
}

TEST(ConfigurationHostTest, AnInvalidCombinationAlertsOnHidingAndThePaneStays)
{
    HostRun host;
    WriteFile(host.Path("job.ps"), SamplePostScript());
    const ChildResult run =
        host.Run(kQuiet + kShowConfigurationPane + "pick ExternalFinisher On\nhide\ndump log\ndump controls\n" +
                 "print " + host.Path("options") + "\necho ---\npick ExternalFinisher Off\nhide\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "hide: refused\nalert: Invalid configuration\n")) << run.out;
    // The alert is written when it appears, before the refusal it comes with.
    EXPECT_TRUE(Has(run.out,
                    "alert shown: Invalid configuration (Please fill in a valid configuration); answered \"OK\"\n"
                    "hide: refused\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "selected=\"On\"")) << run.out;
    // At printing the refused combination is ignored and the job goes on.
    EXPECT_TRUE(Has(run.out, "print: accepted\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "---\npick: ExternalFinisher = \"Off\"\nhide: yes\nsave: ok\n")) << run.out;
}

TEST(ConfigurationHostTest, PrintingWithoutShowingThePaneKeepsTheModules)
{
    HostRun host;
    const ChildResult run = host.Run(kQuiet + "load\npanes\nsave\noptions " + host.Path("saved") + "\nprint " +
                                     host.Path("printed") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "print: accepted\n")) << run.out;
    EXPECT_EQ(ModulesOption(host.Path("printed")), ModulesOption(host.Path("saved")));
    EXPECT_FALSE(ModulesOption(host.Path("saved")).empty());
}

TEST(ConfigurationHostTest, AboutShowsTheDescriptionAndTheVersionWithTheBundleVersion)
{
    HostRun host;
    const ChildResult run = host.Run(kQuiet + kShowConfigurationPane + "click aboutButton\ndump window\nok\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "window: \"About the printer driver\"\n")) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("id=printerString [^\n]* value=\"Dovrin [^\n]+\"\n"))) << run.out;
    EXPECT_TRUE(std::regex_search(
        run.out, std::regex("id=versionInfoString [^\n]* value=\"Version: [0-9][^ ]* \\(1\\.0\\.0\\)\"\n")))
        << run.out;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

// Cancel takes back what the dialog wrote; opened again, the dialog shows
// the model, and OK without a change leaves it as it is.
TEST(ConfigurationHostTest, ConfigureCancelPutsBackWhatItWroteAndOkWithoutAChangeKeepsTheModel)
{
    HostRun host;
    const ChildResult run =
        host.Run(kQuiet + "setting " + kPrefix + "HostName printer.example.com\n" + kShowConfigurationPane +
                 "click configureButton\ndump window\ncheck enableSNMP on\ntype hostname typed.example.com\n"
                 "type snmpCommunityName typedCommunity\ndump model\ncancel\necho ---\ndump model\necho ---\n"
                 "click configureButton\ndump window\nok\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "window: \"Configure\"\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
    // With SNMP off both fields start disabled.
    EXPECT_TRUE(std::regex_search(run.out, std::regex("id=hostname [^\n]* disabled"))) << run.out;
    const size_t split = run.out.find("---\n");
    const size_t split2 = run.out.find("---\n", split + 4);
    ASSERT_NE(split2, std::string::npos) << run.out;
    const std::string typed = run.out.substr(0, split), cancelled = run.out.substr(split, split2 - split),
                      second = run.out.substr(split2);
    // While the dialog is open the model follows every change...
    EXPECT_TRUE(Has(typed, "model: HostName = typed.example.com\n")) << typed;
    EXPECT_TRUE(Has(typed, "model: EnableSNMP = Yes\n")) << typed;
    // ... and Cancel puts back the values the dialog opened with.
    EXPECT_TRUE(Has(cancelled, "model: HostName = printer.example.com\n")) << cancelled;
    EXPECT_TRUE(Has(cancelled, "model: EnableSNMP = No\n")) << cancelled;
    // Opened again, the dialog shows what the model holds.
    EXPECT_TRUE(Has(second, "id=hostname frame=180,112,240,22 disabled value=\"printer.example.com\"")) << second;
    EXPECT_TRUE(std::regex_search(second, std::regex("id=enableSNMP [^\n]*state=0"))) << second;
    EXPECT_FALSE(Has(second, "typedCommunity")) << second;
    EXPECT_TRUE(Has(second, "model: HostName = printer.example.com\n")) << second;
    EXPECT_TRUE(Has(second, "model: EnableSNMP = No\n")) << second;
}

// ---- With a printer that answers: snmpd and the HTTP server on one port.

const char kConfigurationCommunity[] = "Cq7configuration";
// Device codes of ExternalFinisher, one HCS2 stacker, and the puncher folder
// with its US kit: every row differs from the family's default configuration.
const char kDetected[] = "OEM,HCS_1,PF,PFKU";

// The session's connection settings for the printer.
std::string Connected(const std::string& host, const std::string& autoDetect)
{
    return "setting " + kPrefix + "EnableSNMP Yes\n" + "setting " + kPrefix + "HostName " + Quoted(host) + "\n" +
           "setting " + kPrefix + "SNMPCommunityName " + kConfigurationCommunity + "\n" + "setting " + kPrefix +
           "AutoDetect " + autoDetect + "\n";
}

TEST(ConfigurationHostTest, DetectionShowsThePrintersModulesInDisabledRows)
{
    HostPrinter printer;
    ASSERT_TRUE(printer.Start(kConfigurationCommunity, kDetected));
    HostRun host;
    const ChildResult run = host.Run(Connected(printer.host(), "No") + kShowConfigurationPane +
                                     "dump controls\necho ---\n"
                                     "check autoDetectButton on\n"
                                     "wait CurrentPrinterConfiguration \"OEM$HCS_1$PF$PFKU\" 30\n"
                                     "dump controls\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const size_t split = run.out.find("---\n");
    ASSERT_NE(split, std::string::npos) << run.out;
    const std::string before = run.out.substr(0, split), after = run.out.substr(split);
    struct Row
    {
        const char* module;
        const char* standard;  // the family's default configuration
        const char* detected;
    };
    const Row rows[] = {
        {"ExternalFinisher", "Off", "On"},
        {"Finisher", "On", "Off"},
        {"HCS2_1", "3", "1"},
        {"PuncherFolder", "Off", "Puncher folder, punch kit (US)"},
        {"StackerStapler", "On", "Off"},
        {"Holmire", "Punch unit (international)", "Off"},
    };
    for (const Row& row : rows)
    {
        const std::string id = std::string("PopUpButton id=") + row.module + " ";
        EXPECT_TRUE(
            std::regex_search(before, std::regex(id + "frame=[^ ]+ selected=\"" + Literal(row.standard) + "\"\n")))
            << row.module << before;
        EXPECT_TRUE(std::regex_search(
            after, std::regex(id + "frame=[^ ]+ disabled selected=\"" + Literal(row.detected) + "\"\n")))
            << row.module << after;
    }
    EXPECT_GT(printer.SnmpRequests(), 0);
}

// A printer that reports modules the family does not know, or known modules
// that make no configuration of the family, with detection on: the user
// cannot change the disabled rows, so leaving the pane is never refused and
// no alert comes; the model keeps the configuration it had, so the
// finishing pane still offers its trays and bindings, and the report is
// logged once, as a warning naming what the printer reported.
TEST(ConfigurationHostTest, AnUnusableDetectedConfigurationDoesNotHoldThePane)
{
    const struct
    {
        const char* reported;
        const char* logged;
    } kReports[] = {
        {"MODA,MODB,MODC", "MODA$MODB$MODC"},
        {",,,,$$$,%s", "$$$$$$$$%s"},
        // No stacker; an external finisher with the stacker-stapler; a punch
        // unit and its kit without a stacker.
        {"FIN", "FIN"},
        {"OEM,SS", "OEM$SS"},
        {"SS,HM,PKU", "SS$HM$PKU"},
        // An empty or blank text names no module either.
        {"", ""},
        {" ", " "},
    };
    for (const auto& report : kReports)
    {
        SCOPED_TRACE(report.reported);
        HostPrinter printer;
        ASSERT_TRUE(printer.Start(kConfigurationCommunity, report.reported));
        HostRun host;
        const ChildResult run =
            host.Run(Connected(printer.host(), "Yes") + kShowConfigurationPane + "dump controls\necho ---\n" +
                     "wait BidiConnectionStatus BidiConnected 30\npump 2\ndump model\nhide\n"
                     "show com.vek.rvx.pde.ConfigurationKind\nshow 1\n"
                     "show com.vek.rvx.pde.ConfigurationKind\ndump controls\n"
                     "show com.vek.rvx.pde.FinishingKind\necho output\nitems outputPopup\n"
                     "echo binding\nitems bindingSelection\necho end\n");
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        const size_t split = run.out.find("---\n");
        ASSERT_NE(split, std::string::npos) << run.out;
        const std::string before = run.out.substr(0, split), after = run.out.substr(split);
        EXPECT_FALSE(Has(run.out, "alert shown:")) << run.out;
        EXPECT_TRUE(std::regex_search(run.out, std::regex("output\nitem: [^\n]+\n(item: [^\n]+\n)*binding\nitem: ")))
            << run.out;
        EXPECT_FALSE(Has(run.out, "hide: refused")) << run.out;
        // The rows still show the configuration of before the report.
        EXPECT_FALSE(RowSelections(before).empty()) << before;
        EXPECT_EQ(RowSelections(after), RowSelections(before)) << after;
        EXPECT_FALSE(Has(run.out, std::string("model: CurrentPrinterConfiguration = ") + report.logged + "\n"))
            << run.out;
        // One warning, whatever the number of answers and of attempts to leave.
        const std::regex warnings("WARNING: [^\n]*\"" + Literal(report.logged) + "\"");
        EXPECT_EQ(std::distance(std::sregex_iterator(run.err.begin(), run.err.end(), warnings), std::sregex_iterator()),
                  1)
            << run.err;
    }
}

// A refused report is logged once however often the printer repeats it, and
// once more when the printer reports it again after a configuration was
// taken in between.
TEST(ConfigurationHostTest, ARefusedReportIsLoggedAgainAfterATakenOne)
{
    HostPrinter printer;
    ASSERT_TRUE(printer.Start(kConfigurationCommunity, "OEM,SS"));
    HostRun host;
    // The printer's modules are read once per start of detection.
    const std::string askAgain = "check autoDetectButton off\ncheck autoDetectButton on\n";
    // The host marks each stage with a file; the printer then reports anew.
    const std::string taken = host.Path("taken"), refused = host.Path("refused");
    bool reported = true;
    std::thread printerSide([&] {
        if (!WaitForFile(host.Path("stage1"), 120))
            return;
        reported = printer.Report(kConfigurationCommunity, kDetected) && reported;
        WriteFile(taken, "");
        if (!WaitForFile(host.Path("stage2"), 120))
            return;
        reported = printer.Report(kConfigurationCommunity, "OEM,SS") && reported;
        WriteFile(refused, "");
    });
    const ChildResult run = host.Run(
        Connected(printer.host(), "Yes") + kShowConfigurationPane +
        "wait BidiConnectionStatus BidiConnected 30\npump 6\n" + "options " + host.Path("stage1") + "\nwait-file " +
        taken + " 60\n" + askAgain + "wait CurrentPrinterConfiguration \"OEM$HCS_1$PF$PFKU\" 60\n" + "options " +
        host.Path("stage2") + "\nwait-file " + refused + " 60\n" + askAgain + "pump 8\ndump model\n");
    printerSide.join();
    ASSERT_TRUE(reported);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "model: CurrentPrinterConfiguration = OEM$HCS_1$PF$PFKU\n")) << run.out;
    const std::regex warnings("WARNING: [^\n]*\"OEM\\$SS\"");
    EXPECT_EQ(std::distance(std::sregex_iterator(run.err.begin(), run.err.end(), warnings), std::sregex_iterator()), 2)
        << run.err;
}

// What the peers had seen at each mark of a script: the host writes a mark
// file (with "options") and waits until the test has counted the requests,
// so that nothing the script does next is counted.
struct Seen
{
    int snmp = -1, http = -1;
};

ChildResult PlayWithMarks(HostRun& host, const HostPrinter& printer, const std::string& script, int marks,
                          std::vector<Seen>& seen)
{
    ChildResult run;
    std::thread player([&] { run = host.Run(script); });
    seen.assign(marks + 1, Seen());
    for (int n = 1; n <= marks; ++n)
    {
        if (!WaitForFile(host.Path("mark" + std::to_string(n)), 120))
            break;
        seen[n] = {printer.SnmpRequests(), printer.HttpGets()};
        WriteFile(host.Path("counted" + std::to_string(n)), "");
    }
    player.join();
    return run;
}

std::string Mark(const HostRun& host, int n)
{
    return "options " + host.Path("mark" + std::to_string(n)) + "\nwait-file " +
           host.Path("counted" + std::to_string(n)) + " 120\n";
}

// Switching detection off ends the printer communication. The printer
// serves only the document boxes, so the other documents are asked again
// every few seconds; with detection left on the same pause shows them.
TEST(ConfigurationHostTest, DetectionOffStopsEveryRequest)
{
    const std::string pause = "pump 11\n";
    for (const bool off : {false, true})
    {
        SCOPED_TRACE(off ? "detection switched off" : "detection left on");
        HostPrinter printer;
        ASSERT_TRUE(printer.Start(kConfigurationCommunity, kDetected));
        printer.http.AddFile(kBoxesPath, BoxesDocument({"Archive"}));
        HostRun host;
        // The configuration can arrive before the first document request: the
        // host goes on once the boxes have been asked for.
        const std::string fetched = host.Path("boxes-fetched");
        std::thread watcher([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (printer.HttpGets(kBoxesPath) == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            WriteFile(fetched, "");
        });
        std::vector<Seen> seen;
        const ChildResult run = PlayWithMarks(
            host, printer,
            Connected(printer.host(), "Yes") + kShowConfigurationPane +
                "wait CurrentPrinterConfiguration \"OEM$HCS_1$PF$PFKU\" 30\n" + "wait-file " + fetched + " 60\n" +
                (off ? "check autoDetectButton off\n" : "") + Mark(host, 1) + pause + Mark(host, 2) + "dump model\n",
            2, seen);
        watcher.join();
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        EXPECT_TRUE(Has(run.out, off ? "model: AutoDetect = No\n" : "model: AutoDetect = Yes\n")) << run.out;
        EXPECT_GT(printer.HttpGets(kBoxesPath), 0) << printer.http.log();
        EXPECT_GT(seen[1].snmp, 0);
        if (off)
        {
            EXPECT_EQ(seen[2].snmp, seen[1].snmp);
            EXPECT_EQ(seen[2].http, seen[1].http) << printer.http.log();
        }
        else
        {
            EXPECT_GT(seen[2].http, seen[1].http) << printer.http.log();
        }
    }
}

// The documents the handlers ask for, below the printer's root.
const char* const kDocuments[] = {"mediacatalog/mediacatalog.xml", "mediacatalog/mediausage.xml", "tessary/tessary.xml",
                                  "colourset/colourset.xml"};

// Every document the handlers ask for, served.
void ServeEveryDocument(HostPrinter& printer)
{
    for (const char* document : kDocuments)
        printer.http.AddFile(document, "<?xml version=\"1.0\"?><empty/>\n");
    printer.http.AddFile(kBoxesPath, BoxesDocument({"Archive"}));
}

TEST(ConfigurationHostTest, ConfigureOkToATypedHostRestartsTheHandlers)
{
    HostPrinter printer;
    ASSERT_TRUE(printer.Start(kConfigurationCommunity, kDetected));
    printer.http.AddFile(kBoxesPath, BoxesDocument({"Archive"}));
    HostRun host;
    std::vector<Seen> seen;
    const ChildResult run = PlayWithMarks(
        host, printer,
        Connected("", "No") + kShowConfigurationPane + Mark(host, 1) + "click configureButton\n" + "type hostname " +
            Quoted(printer.host()) + "\nok\n" + "wait BidiConnectionStatus BidiConnected 30\npump 5\ndump model\n",
        1, seen);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "wait: BidiConnectionStatus = BidiConnected\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: HostName = " + printer.host() + "\n")) << run.out;
    // Nothing before OK: the session had no host.
    EXPECT_EQ(seen[1].snmp, 0);
    EXPECT_EQ(seen[1].http, 0);
    EXPECT_GT(printer.SnmpRequests(), 0);
    for (const char* document : kDocuments)
        EXPECT_GE(printer.HttpGets(document), 1) << document << printer.http.log();
}

// Cancel restarts nothing and takes back the typed host and the unticked
// SNMP box: the model, the feedback pane and the requests all stay with
// the first printer, and the printer at the typed host is never asked.
TEST(ConfigurationHostTest, ConfigureCancelRestartsNothing)
{
    HostPrinter first, typed;
    ASSERT_TRUE(first.Start(kConfigurationCommunity, kDetected));
    ASSERT_TRUE(typed.Start(kConfigurationCommunity, kDetected));
    ServeEveryDocument(first);
    ServeEveryDocument(typed);
    HostRun host;
    const ChildResult run = host.Run(Connected(first.host(), "No") + kShowConfigurationPane +
                                     "wait BidiConnectionStatus BidiConnected 30\nclick configureButton\n" +
                                     "type hostname " + Quoted(typed.host()) +
                                     "\ncheck enableSNMP off\ncancel\n"
                                     "pump 6\ndump model\nshow com.vek.rvx.pde.PrinterFeedBack\n"
                                     "inspect-view PrinterFeedBackCommunicationStatusTextField\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "model: HostName = " + first.host() + "\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: EnableSNMP = Yes\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "placeholder=\"Connected to " + first.host())) << run.out;
    EXPECT_GT(first.SnmpRequests(), 0);
    EXPECT_EQ(typed.SnmpRequests(), 0);
    EXPECT_EQ(typed.HttpGets(), 0) << typed.http.log();
}

// OK without a change restarts nothing: once the first round is answered,
// the printer sees no new request.
TEST(ConfigurationHostTest, ConfigureOkWithoutAChangeRestartsNothing)
{
    HostPrinter printer;
    ASSERT_TRUE(printer.Start(kConfigurationCommunity, kDetected));
    ServeEveryDocument(printer);
    HostRun host;
    std::vector<Seen> seen;
    const ChildResult run = PlayWithMarks(host, printer,
                                          Connected(printer.host(), "No") + kShowConfigurationPane +
                                              "wait BidiConnectionStatus BidiConnected 30\npump 6\n" + Mark(host, 1) +
                                              "click configureButton\nok\npump 6\n" + Mark(host, 2),
                                          2, seen);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_GT(seen[1].snmp, 0);
    EXPECT_GT(seen[1].http, 0);
    EXPECT_EQ(seen[2].snmp, seen[1].snmp);
    EXPECT_EQ(seen[2].http, seen[1].http) << printer.http.log();
}

}  // namespace
