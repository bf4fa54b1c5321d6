// The workflow pane, accounting and the print check, played by the host.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "FilterTestSupport.h"
#include "HostRun.h"

namespace
{

using namespace hosttest;

// Kind of the pane that most scripts here show. The tests put their input files in the host's
// folder, run one script, and compare its output with the options file and the ticket it left
// there. PrintStep fixes the names of those files, DriverOptions reads the options back, and
// AccountingPpd supplies the queue on which accounting is on.
const char kWorkflow[] = "com.vek.rvx.pde.workflow";

// A copy of the family's test PPD whose "EnableAccounting" default is "True".
std::string AccountingPpd(HostRun& host)
{
    // The change is made in memory and written under the host's own path, so the shared test PPD
    // stays as it is.
    std::string ppd = ReadFile(TestPpdOf("Dovrin"));
    const std::string from = "*DefaultEnableAccounting: False";
    const size_t at = ppd.find(from);
    // The fatal ASSERT macros need a function returning void, so this one only records the
    // failure; the condition below then keeps replace from throwing on npos.
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        ppd.replace(at, from.size(), "*DefaultEnableAccounting: True");
    WriteFile(host.Path("accounting.ppd"), ppd);
    return host.Path("accounting.ppd");
}

// The driver's job options of an options file, as CUPS parses them.
std::map<std::string, std::string> DriverOptions(const std::string& path)
{
    std::map<std::string, std::string> found;
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(ReadFile(path).c_str(), 0, &options);
    for (int i = 0; i < count; ++i)
    {
        const std::string name = options[i].name;
        // Options without the driver's prefix are dropped, and the prefix is cut from the rest, so
        // callers look up short names such as "AccountingId".
        if (name.compare(0, kPrefix.size(), kPrefix) == 0)
            found[name.substr(kPrefix.size())] = options[i].value;
    }
    // The map holds copies of names and values, so it stays valid after this call.
    cupsFreeOptions(count, options);
    return found;
}

// The job.ps file has to be written before the script runs. For the name "first" the step leaves
// first.options and first.out, so several prints in one script don't overwrite each other.
std::string PrintStep(HostRun& host, const std::string& name)
{
    return "print " + host.Path(name + ".options") + " direct " + host.Path("job.ps") + " " + host.Path(name + ".out") +
           "\n";
}

TEST(WorkflowHostTest, AccountingRequiresAnIdThenItsFieldsReachTheOptionsAndTheTicket)
{
    HostRun host;
    host.ppd = AccountingPpd(host);
    WriteFile(host.Path("job.ps"), SamplePostScript());
    // The first print is tried with no ID and must be refused. The same session then fills in the
    // fields and prints again, which also shows that a refusal leaves the dialog usable. The ID
    // typed has 13 characters, one more than the field takes.
    const ChildResult run = host.Run(std::string("load\npanes\nshow ") + kWorkflow + "\ndump model\necho ---\n" +
                                     PrintStep(host, "refused") + "dump log\ndump model\necho ---\n" +
                                     "type accountIdTextField ABCDEFGHIJKLM\ntype costCenterTextField CC-7\n"
                                     "type customTextField \"project x\"\ndump controls\n" +
                                     PrintStep(host, "first"));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;

    // Refused: one alert, no options, no filter run, "AccountingEnabled" as before.
    EXPECT_TRUE(Has(run.out, "print: refused\n")) << run.out;
    const std::regex alert("alert: ");
    // A default-constructed iterator marks the end, so the distance is the number of matches in
    // the whole output.
    EXPECT_EQ(std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), alert), std::sregex_iterator()), 1)
        << run.out;
    EXPECT_TRUE(Has(run.out, "alert: An accounting ID is required. Enter it in the Workflow pane before printing.\n"));
    // Opening for reading doesn't create a file, so a stream that isn't good means that the
    // refused print left none.
    std::ifstream refusedOptions(host.Path("refused.options"));
    EXPECT_FALSE(refusedOptions.good());
    std::ifstream refusedOut(host.Path("refused.out"));
    EXPECT_FALSE(refusedOut.good());
    const size_t first = run.out.find("---\n");
    const size_t second = run.out.find("---\n", first + 4);
    ASSERT_NE(second, std::string::npos);
    const std::string before = run.out.substr(0, first);
    const std::string after = run.out.substr(first, second - first);
    std::smatch enabledBefore, enabledAfter;
    ASSERT_TRUE(std::regex_search(before, enabledBefore, std::regex("model: AccountingEnabled = [^\n]*\n"))) << before;
    ASSERT_TRUE(std::regex_search(after, enabledAfter, std::regex("model: AccountingEnabled = [^\n]*\n"))) << after;
    // Whole lines are compared without naming a value: what counts is that the refused attempt
    // didn't change it.
    EXPECT_EQ(enabledBefore.str(), enabledAfter.str());
    // Still not printing: the model is still summarised.
    EXPECT_FALSE(Has(after, "model: none"));

    // The 13th character was refused.
    EXPECT_TRUE(Has(run.out, "id=accountIdTextField")) << run.out;
    EXPECT_TRUE(Has(run.out, "value=\"ABCDEFGHIJKL\"")) << run.out;
    EXPECT_FALSE(Has(run.out, "ABCDEFGHIJKLM")) << run.out;

    EXPECT_TRUE(Has(run.out, "print: accepted\nfilter: exit 0\n")) << run.out << run.err;
    // Not const, because operator[] adds missing keys. An option that was never written reads as
    // an empty string and fails the comparison.
    std::map<std::string, std::string> options = DriverOptions(host.Path("first.options"));
    EXPECT_EQ(options["AccountingEnabled"], "Yes");
    EXPECT_EQ(options["AccountingId"], "ABCDEFGHIJKL");
    EXPECT_EQ(options["AccountingCostCentre"], "CC-7");
    EXPECT_EQ(options["AccountingCustom"], "project x");
    const std::string ticket = TicketOf(ReadFile(host.Path("first.out")));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    EXPECT_EQ(TicketValues(ticket, "//j:CustomerInfo/@BillingCode"), std::vector<std::string>{"ABCDEFGHIJKL"})
        << ticket;
    EXPECT_EQ(TicketValues(ticket, "//j:CustomerInfo/@vek:AccountingCostCenter"), std::vector<std::string>{"CC-7"});
    EXPECT_EQ(TicketValues(ticket, "//j:CustomerInfo/@vek:AccountingCustomInformation"),
              std::vector<std::string>{"project x"});
}

TEST(WorkflowHostTest, OnAQueueWithoutAccountingTheOptionsSayNo)
{
    HostRun host;
    WriteFile(host.Path("job.ps"), SamplePostScript());
    const ChildResult run = host.Run("load\npanes\n" + PrintStep(host, "plain"));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "print: accepted\nfilter: exit 0\n")) << run.out << run.err;
    // The option must be there with the value "No"; leaving it out would give an empty string and
    // fail.
    EXPECT_EQ(DriverOptions(host.Path("plain.options"))["AccountingEnabled"], "No");
    // An empty list means that the attribute is absent altogether, not merely blank.
    EXPECT_TRUE(TicketValues(TicketOf(ReadFile(host.Path("plain.out"))), "//j:CustomerInfo/@BillingCode").empty());
}

TEST(WorkflowHostTest, ASaveThatFailsAtPrintAlertsAndLeavesTheDialogNotPrinting)
{
    HostRun host;
    WriteFile(host.Path("job.ps"), SamplePostScript());
    // The refusal is set up before the print step, so that the save made while printing runs into
    // it.
    const ChildResult run =
        host.Run("load\npanes\nrefuse " + kPrefix + "Binding\n" + PrintStep(host, "failed") + "dump log\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "print: refused\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "alert: The print settings could not be saved. The job was not printed.\n")) << run.out;
    // Not printing: the panes still give their summary.
    EXPECT_TRUE(Has(run.out, "model: Binding = ")) << run.out;
    std::ifstream options(host.Path("failed.options"));
    EXPECT_FALSE(options.good());
}

// Which accounting fields the pane shows, by PPD and feature list.
TEST(WorkflowHostTest, TheAccountingViewNeedsTheQueuesAccountingAndItsFeature)
{
    struct Case
    {
        const char* name;
        bool accountingPpd;
        bool featureOn;
        bool shown;
    };
    // The first and third rows each lack one of the two conditions, so neither the PPD nor the
    // feature list is enough by itself.
    const Case kCases[] = {
        {"plain queue", false, true, false},
        {"accounting queue", true, true, true},
        {"accounting queue, feature off", true, false, false},
    };
    for (const Case& c : kCases)
    {
        HostRun host;
        if (c.accountingPpd)
            host.ppd = AccountingPpd(host);
        if (!c.featureOn)
        {
            ChildOptions options;
            options.env = {"PATH=/usr/bin:/bin"};
            // The feature list is edited in a copy, because the family's bundle is used by the
            // other tests as well.
            const std::string copy = host.Path("Dovrin.bundle");
            ASSERT_EQ(RunChild({"/bin/cp", "-R", BundleOf("Dovrin"), copy}, options).exitStatus, 0);
            const std::string list = copy + "/Contents/Resources/FeatureListMac.xml";
            std::string features = ReadFile(list);
            // The text runs from the end of the feature's name into its value, so it matches this
            // feature's entry and not another one handled by the same pane.
            const std::string from = "IDD_FEA_ACCOUNTING\" value=\"WorkflowPDE\"";
            const size_t at = features.find(from);
            ASSERT_NE(at, std::string::npos);
            features.replace(at, from.size(), "IDD_FEA_ACCOUNTING\" value=\"false\"");
            WriteFile(list, features);
            host.bundle = copy;
        }
        // The save panel's answer is given before the click, since the click is what opens the
        // panel.
        const ChildResult run =
            host.Run(std::string("load\npanes\nshow ") + kWorkflow + "\ndump controls\nsave-panel " +
                     host.Path("t.jdf") + "\nclick saveTicketButton\n");
        ASSERT_EQ(run.exitStatus, 0) << c.name << run.out << run.err;
        // Comparing with the expected flag checks both directions: a field shown where it
        // shouldn't be fails just as a missing one does.
        EXPECT_EQ(Has(run.out, "id=accountingView"), c.shown) << c.name << run.out;
        EXPECT_EQ(Has(run.out, "id=accountIdTextField"), c.shown) << c.name;
        EXPECT_TRUE(Has(run.out, "id=saveTicketButton")) << c.name;
        // The saved ticket carries accounting exactly when the fields are shown.
        const std::string ticket = ReadFile(host.Path("t.jdf"));
        // No ID is typed in this test, so on the accounting queue the attribute is expected once
        // whatever it holds; in the other two cases it must be absent.
        EXPECT_EQ(TicketValues(ticket, "//j:CustomerInfo/@BillingCode").size(), c.shown ? 1u : 0u) << c.name << ticket;
    }
}

// Time stamps and the document type are the only parts a saved ticket and
// the filter's ticket of the same settings may differ in.
std::string Comparable(const std::string& ticket)
{
    // The leading space ties the match to the start of an attribute name and is removed with it.
    // StartTime="10:00" goes as a whole, while an attribute such as TimeZone stays and is still
    // compared.
    return std::regex_replace(ticket, std::regex(" (MimeType|TimeStamp|[A-Za-z]*Time)=\"[^\"]*\""), "");
}

TEST(WorkflowHostTest, TheSavedTicketValidatesAndEqualsTheFiltersTicketOfTheSameSettings)
{
    for (const std::string& family : kFamilies)
    {
        HostRun host;
        host.bundle = BundleOf(family);
        host.ppd = TestPpdOf(family);
        WriteFile(host.Path("job.ps"), SamplePostScript());
        // The host passes "dialog host job" as the job's title: the same name in the model.
        const ChildResult run = host.Run(
            "load\npanes\nshow com.vek.rvx.pde.PrinterMethodKind\ntype jobNameTextField \"dialog host job\"\nshow " +
            std::string(kWorkflow) + "\nsave-panel " + host.Path("saved.jdf") + "\nclick saveTicketButton\ndump log\n" +
            PrintStep(host, "printed"));
        ASSERT_EQ(run.exitStatus, 0) << family << run.err;
        EXPECT_TRUE(Has(run.out, "print: accepted\nfilter: exit 0\n")) << family << run.out;
        EXPECT_FALSE(Has(run.out, "error: ")) << family << run.out;
        const std::string saved = ReadFile(host.Path("saved.jdf"));
        std::string why;
        EXPECT_TRUE(IsValidTicket(saved, why)) << family << why;
        EXPECT_EQ(TicketValues(saved, "//j:CustomerInfo/@CustomerJobName"),
                  std::vector<std::string>{"dialog host job"});
        const std::string printed = TicketOf(ReadFile(host.Path("printed.out")));
        // A plain text comparison, so the order of elements and attributes has to agree as well,
        // not only their values.
        EXPECT_EQ(Comparable(saved), Comparable(printed)) << family;
    }
}

TEST(WorkflowHostTest, CancellingTheSavePanelWritesNothing)
{
    HostRun host;
    host.ppd = AccountingPpd(host);
    // The model is dumped on both sides of the cancelled panel, with the divider telling the two
    // dumps apart.
    const ChildResult run =
        host.Run(std::string("load\npanes\nshow ") + kWorkflow +
                 "\ndump model\necho ---\nsave-panel cancel\nclick saveTicketButton\ndump model\ndump log\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const size_t split = run.out.find("---\n");
    ASSERT_NE(split, std::string::npos);
    std::smatch before, after;
    // Named strings are needed here: the match results point into the searched text and are read
    // again further down.
    const std::string head = run.out.substr(0, split), tail = run.out.substr(split);
    ASSERT_TRUE(std::regex_search(head, before, std::regex("model: AccountingEnabled = [^\n]*\n")));
    ASSERT_TRUE(std::regex_search(tail, after, std::regex("model: AccountingEnabled = [^\n]*\n")));
    EXPECT_EQ(before.str(), after.str());
    // The value is No even though this PPD switches accounting on; the first test finds Yes in the
    // options of a print that was accepted.
    EXPECT_EQ(before.str(), "model: AccountingEnabled = No\n");
    EXPECT_TRUE(Has(run.out, "save panel: Save current settings as JDF ticket\n")) << run.out;
}

TEST(WorkflowHostTest, AnUnwritableFolderLeavesTheFileSystemsError)
{
    HostRun host;
    // A regular file stands where the path needs a folder. Opening the ticket then fails for every
    // user, while a write-protected folder wouldn't stop root.
    WriteFile(host.Path("file"), "not a folder");
    const ChildResult run = host.Run(std::string("load\npanes\nshow ") + kWorkflow + "\nsave-panel " +
                                     host.Path("file/ticket.jdf") + "\nclick saveTicketButton\ndump log\n");
    // The failed save is reported in the log and doesn't end the script, so the host still exits
    // with 0.
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(
        Has(run.out, "error: The file \"" + host.Path("file/ticket.jdf") + "\" couldn't be saved: Not a directory\n"))
        << run.out;
}

}  // namespace
