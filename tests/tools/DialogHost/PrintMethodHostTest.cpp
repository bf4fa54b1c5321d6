// The print method pane played by the host: destination popup, waiting
// jobs check box with its picture, and the job name, through to the ticket.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <regex>

#include "FilterTestSupport.h"
#include "HostPrinter.h"
#include "HostRun.h"

namespace
{

using namespace hosttest;

// Opening steps shared by the scripts below. Lines run in order within one host session, so the
// tests put any "setting" lines before this string and the control commands after it, once the
// pane is shown. They then search the captured output for what those commands printed, and where
// the script ends in a print or filter step they also read the ticket back from its output file.
const std::string kShow = "load\npanes\nshow com.vek.rvx.pde.PrinterMethodKind\n";

// The opaque pixel counts of the picture dumps, in order.
std::vector<int> PictureCounts(const std::string& out)
{
    std::vector<int> counts;
    // Size and line end are part of the pattern, so a picture of another size adds no entry; the
    // caller's check on the number of entries catches that.
    const std::regex line("image: 32x32 ([0-9]+) opaque\n");
    for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m)
        counts.push_back(std::stoi((*m)[1]));
    return counts;
}

TEST(PrintMethodHostTest, ThePopupListsTheQueueAndTheWaitingJobs)
{
    HostRun host;
    const ChildResult run = host.Run(kShow + "items workFlowPopupButton\ndump controls\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // Both items are matched as one string, so their order and that nothing stands between them
    // are checked too.
    EXPECT_TRUE(Has(run.out, "item: Print queue = scheduledJobs\nitem: Waiting jobs = waitingJobs\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "id=workFlowPopupButton")) << run.out;
    EXPECT_TRUE(Has(run.out, "selected=\"Print queue\"")) << run.out;
    EXPECT_TRUE(Has(run.out, "id=jobNameTextField")) << run.out;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

TEST(PrintMethodHostTest, TheWaitingJobsBoxFollowsTheDestinationWithItsPicture)
{
    HostRun host;
    WriteFile(host.Path("job.ps"), SamplePostScript());
    // Three sections divided by "---": the box switched on, the popup set back to the queue, the
    // popup set to the waiting jobs and the job filtered. The picture is dumped before any change
    // and once in each of the first two sections.
    const ChildResult run =
        host.Run(kShow +
                 "items toWaitingJobsImageView\n"
                 "check toWaitingJobsCheckBox on\ndump model\ndump controls\nitems toWaitingJobsImageView\n"
                 "echo ---\n"
                 "pick workFlowPopupButton \"Print queue\"\ndump model\ndump controls\nitems toWaitingJobsImageView\n"
                 "echo ---\n"
                 "pick workFlowPopupButton \"Waiting jobs\"\nsave\nfilter direct " +
                 host.Path("job.ps") + " " + host.Path("out") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const size_t first = run.out.find("---\n");
    // The divider is 4 characters long, so the search resumes just behind it; starting at first
    // would find the same divider again. With no divider at all, second is npos as well, so the
    // one assertion below covers both.
    const size_t second = run.out.find("---\n", first + 4);
    ASSERT_NE(second, std::string::npos) << run.out;
    // The last pick lies behind the second divider and is in neither part, so it can't satisfy the
    // checks for the switched-off state.
    const std::string on = run.out.substr(0, first), off = run.out.substr(first, second - first);
    EXPECT_TRUE(Has(on, "model: Destination = waitingJobs\n")) << on;
    EXPECT_TRUE(Has(on, "id=toWaitingJobsCheckBox")) << on;
    // [^\n]* keeps the match on the check box's own line; the state of another control can't stand
    // in for it.
    EXPECT_TRUE(std::regex_search(on, std::regex("id=toWaitingJobsCheckBox[^\n]*state=1\n"))) << on;
    EXPECT_TRUE(Has(on, "selected=\"Waiting jobs\"")) << on;
    EXPECT_TRUE(Has(off, "model: Destination = scheduledJobs\n")) << off;
    EXPECT_TRUE(std::regex_search(off, std::regex("id=toWaitingJobsCheckBox[^\n]*state=0\n"))) << off;
    // "nomailbox" (an empty tray) at first, "mailbox" (a sheet in it) when on, then "nomailbox" again.
    const std::vector<int> counts = PictureCounts(run.out);
    // Has to stop the test on failure, because the next lines index the three entries.
    ASSERT_EQ(counts.size(), 3u) << run.out;
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], counts[0]);
    EXPECT_EQ(counts[2], counts[0]);
    const std::string ticket = TicketOf(ReadFile(host.Path("out")));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    // The box was last seen off, so this value comes from the popup pick in the third section.
    // Comparing whole lists also fails when the attribute is absent or occurs twice.
    EXPECT_EQ(TicketValues(ticket, "//@UseMailbox"), std::vector<std::string>{"true"}) << ticket;
}

TEST(PrintMethodHostTest, ATypedJobNameReachesTheTicket)
{
    HostRun host;
    WriteFile(host.Path("job.ps"), SamplePostScript());
    // The name holds <, > and &, which XML has to escape. The model must show them as typed, and
    // the value read back from the ticket must be the same text again.
    const ChildResult run =
        host.Run(kShow + "type jobNameTextField \"Quarterly <report> & co\"\ndump model\nprint " +
                 host.Path("options") + " direct " + host.Path("job.ps") + " " + host.Path("out") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "model: JobName = Quarterly <report> & co\n")) << run.out;
    const std::string ticket = TicketOf(ReadFile(host.Path("out")));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    EXPECT_EQ(TicketValues(ticket, "//j:CustomerInfo/@CustomerJobName"),
              std::vector<std::string>{"Quarterly <report> & co"})
        << ticket;
    // The destination was left alone here, so this is the counterpart to the waiting jobs test:
    // the attribute is still written once, as false.
    EXPECT_EQ(TicketValues(ticket, "//@UseMailbox"), std::vector<std::string>{"false"}) << ticket;
}

TEST(PrintMethodHostTest, TheSettingsDumpOnShowingNeverCarriesTheCommunityName)
{
    HostRun host;
    // The settings come before kShow, so they are already in place when the module loads and the
    // pane is shown.
    const ChildResult run =
        host.Run("setting " + kPrefix + "MacDriverIdentifier Classic64bit\nsetting " + kPrefix +
                 "SNMPCommunityName secret-community\nsetting " + kPrefix + "EnableSNMP No\n" + kShow + "dump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // Two separate checks on the error stream: the value must not appear under any heading, and
    // the heading of the dump must not appear either.
    EXPECT_FALSE(Has(run.err, "secret-community")) << run.err;
    EXPECT_FALSE(Has(run.err, "Printsettings:")) << run.err;
}

// The printer's document boxes, served over HTTP, join the destination
// popup; a picked box goes through the options and Osprel into the ticket.
TEST(PrintMethodHostTest, ServedDocumentBoxesAreDestinationsThatReachTheTicket)
{
    const char community[] = "Pm5boxes";
    HostPrinter printer;
    // Started before the script is built, because the script needs the printer's address. The
    // dialog gets the same community below.
    ASSERT_TRUE(printer.Start(community, "SS"));
    // The name is escaped in the served document; the popup, model and ticket are all expected to
    // hold the plain "Proofs & drafts".
    printer.http.AddFile(kBoxesPath, BoxesDocument({"Archive", "Proofs &amp; drafts"}));
    HostRun host;
    const std::string job = host.Path("job.ps");
    WriteFile(job, SamplePostScript());
    // The boxes come from the printer while the session runs, so the script waits up to 30 seconds
    // for one before it lists and picks; without the wait the pick could come before the item
    // exists.
    const ChildResult run = host.Run(
        // clang-format off
        "setting " + kPrefix + "EnableSNMP Yes\nsetting " + kPrefix + "HostName " + Quoted(printer.host()) + "\n" +
        "setting " + kPrefix + "SNMPCommunityName " + community + "\n" + kShow +
        "wait-item workFlowPopupButton \"Proofs & drafts\" 30\n"
        "items workFlowPopupButton\n"
        "pick workFlowPopupButton \"Proofs & drafts\"\ndump model\ndump controls\n"
        "print " + host.Path("options") + " cupsfilter " + job + " " + host.Path("out") + "\n");
    // clang-format on
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out,
                    "item: Print queue = scheduledJobs\nitem: Waiting jobs = waitingJobs\n"
                    "item: Archive = Archive\nitem: Proofs & drafts = Proofs & drafts\n"))
        << run.out;
    // A lower bound, since the test doesn't depend on how often the document is fetched.
    EXPECT_GE(printer.HttpGets(kBoxesPath), 1) << printer.http.log();
    EXPECT_TRUE(Has(run.out, "model: Destination = Proofs & drafts\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "selected=\"Proofs & drafts\"")) << run.out;
    EXPECT_TRUE(Has(run.out, "print: accepted\n")) << run.out;
    // The options handed to Osprel carry it as CUPS parses them.
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(ReadFile(host.Path("options")).c_str(), 0, &options);
    const char* destination = cupsGetOption((kPrefix + "Destination").c_str(), count, options);
    EXPECT_EQ(destination ? std::string(destination) : "<none>", "Proofs & drafts");
    cupsFreeOptions(count, options);
    const std::string ticket = TicketOf(ReadFile(host.Path("out")));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why << ticket;
    // A named box counts as a mailbox too: the flag is true as for the waiting jobs, and BoxName
    // tells which box it is.
    EXPECT_EQ(TicketValues(ticket, "//@UseMailbox"), std::vector<std::string>{"true"}) << ticket;
    EXPECT_EQ(TicketValues(ticket, "//@BoxName"), std::vector<std::string>{"Proofs & drafts"}) << ticket;
}

TEST(PrintMethodHostTest, WaitingForAnItemThatNeverComesFailsTheScript)
{
    HostRun host;
    // The first wait has a limit of 0 seconds and still succeeds, because its item is already in
    // the list. The second gives up after 0.2 seconds and ends the script with status 1, so the
    // echo behind it must not run.
    const ChildResult run = host.Run("setting " + kPrefix + "EnableSNMP No\n" + kShow +
                                     "wait-item workFlowPopupButton \"Waiting jobs\" 0\n"
                                     "wait-item workFlowPopupButton Nowhere 0.2\necho not reached\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(Has(run.out, "wait-item: workFlowPopupButton = Waiting jobs\n")) << run.out;
    EXPECT_TRUE(Has(run.err, "wait-item: \"workFlowPopupButton\" never offered \"Nowhere\"")) << run.err;
    EXPECT_FALSE(Has(run.out, "not reached")) << run.out;
}

}  // namespace
