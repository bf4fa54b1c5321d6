// The print method pane played by the host: destination popup, waiting
// jobs check box with its picture, and the job name, through to the ticket.
#include <gtest/gtest.h>

#include <regex>

#include "FilterTestSupport.h"
#include "HostRun.h"

namespace {

using namespace hosttest;

const std::string kShow = "load\npanes\nshow com.vek.rvx.pde.PrinterMethodKind\n";

std::string TicketOf(const std::string& output) {
  std::string ticket;
  EXPECT_TRUE(SplitOutput(output, SamplePostScript(), ticket));
  return ticket;
}

// The opaque pixel counts of the picture dumps, in order.
std::vector<int> PictureCounts(const std::string& out) {
  std::vector<int> counts;
  const std::regex line("image: 32x32 ([0-9]+) opaque\n");
  for (std::sregex_iterator m(out.begin(), out.end(), line), end; m != end; ++m) counts.push_back(std::stoi((*m)[1]));
  return counts;
}

TEST(PrintMethodHostTest, ThePopupListsTheQueueAndTheWaitingJobs) {
  HostRun host;
  const ChildResult run = host.Run(kShow + "items workFlowPopupButton\ndump controls\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "item: Print queue = scheduledJobs\nitem: Waiting jobs = waitingJobs\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "id=workFlowPopupButton")) << run.out;
  EXPECT_TRUE(Has(run.out, "selected=\"Print queue\"")) << run.out;
  EXPECT_TRUE(Has(run.out, "id=jobNameTextField")) << run.out;
  EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

TEST(PrintMethodHostTest, TheWaitingJobsBoxFollowsTheDestinationWithItsPicture) {
  HostRun host;
  WriteFile(host.Path("job.ps"), SamplePostScript());
  const ChildResult run = host.Run(kShow +
                                   "items toWaitingJobsImageView\n"
                                   "check toWaitingJobsCheckBox on\ndump model\ndump controls\nitems toWaitingJobsImageView\n"
                                   "echo ---\n"
                                   "pick workFlowPopupButton \"Print queue\"\ndump model\ndump controls\nitems toWaitingJobsImageView\n"
                                   "echo ---\n"
                                   "pick workFlowPopupButton \"Waiting jobs\"\nsave\nfilter direct " + host.Path("job.ps") +
                                   " " + host.Path("out") + "\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  const size_t first = run.out.find("---\n");
  const size_t second = run.out.find("---\n", first + 4);
  ASSERT_NE(second, std::string::npos) << run.out;
  const std::string on = run.out.substr(0, first), off = run.out.substr(first, second - first);
  EXPECT_TRUE(Has(on, "model: Destination = waitingJobs\n")) << on;
  EXPECT_TRUE(Has(on, "id=toWaitingJobsCheckBox")) << on;
  EXPECT_TRUE(std::regex_search(on, std::regex("id=toWaitingJobsCheckBox[^\n]*state=1\n"))) << on;
  EXPECT_TRUE(Has(on, "selected=\"Waiting jobs\"")) << on;
  EXPECT_TRUE(Has(off, "model: Destination = scheduledJobs\n")) << off;
  EXPECT_TRUE(std::regex_search(off, std::regex("id=toWaitingJobsCheckBox[^\n]*state=0\n"))) << off;
  // "nomailbox" (an empty tray) at first, "mailbox" (a sheet in it) when on, then "nomailbox" again.
  const std::vector<int> counts = PictureCounts(run.out);
  ASSERT_EQ(counts.size(), 3u) << run.out;
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[1], counts[0]);
  EXPECT_EQ(counts[2], counts[0]);
  const std::string ticket = TicketOf(ReadFile(host.Path("out")));
  std::string why;
  EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
  EXPECT_EQ(TicketValues(ticket, "//@UseMailbox"), std::vector<std::string>{"true"}) << ticket;
}

TEST(PrintMethodHostTest, ATypedJobNameReachesTheTicket) {
  HostRun host;
  WriteFile(host.Path("job.ps"), SamplePostScript());
  const ChildResult run = host.Run(kShow + "type jobNameTextField \"Quarterly <report> & co\"\ndump model\nprint " +
                                   host.Path("options") + " direct " + host.Path("job.ps") + " " + host.Path("out") + "\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "model: JobName = Quarterly <report> & co\n")) << run.out;
  const std::string ticket = TicketOf(ReadFile(host.Path("out")));
  std::string why;
  EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
  EXPECT_EQ(TicketValues(ticket, "//j:CustomerInfo/@CustomerJobName"), std::vector<std::string>{"Quarterly <report> & co"})
      << ticket;
  EXPECT_EQ(TicketValues(ticket, "//@UseMailbox"), std::vector<std::string>{"false"}) << ticket;
}

TEST(PrintMethodHostTest, TheSettingsDumpOnShowingNeverCarriesTheCommunityName) {
  HostRun host;
  const ChildResult run = host.Run("setting " + kPrefix + "MacDriverIdentifier Classic64bit\nsetting " + kPrefix +
                                   "SNMPCommunityName secret-community\nsetting " + kPrefix + "EnableSNMP No\n" + kShow +
                                   "dump model\n");
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_FALSE(Has(run.err, "secret-community")) << run.err;
  EXPECT_FALSE(Has(run.err, "Printsettings:")) << run.err;
}

}  // namespace
