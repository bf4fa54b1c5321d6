// The printer feedback pane through the dialog host: the module talks to a
// real snmpd on 127.0.0.1 and the pane shows what the printer answered.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <string>

#include "HostPrinter.h"
#include "HostRun.h"
#include "PeerServers.h"

namespace
{

using hosttest::Has;
using hosttest::HostRun;
using hosttest::kPrefix;
using hosttest::Quoted;

const char kFeedbackCommunity[] = "Hx4feedbackCommunity";

// The session's connection settings, then the dialog with the feedback pane shown.
std::string OpenFeedback(const std::string& host, const std::string& enable)
{
    return "setting " + kPrefix + "HostName " + Quoted(host) + "\n" + "setting " + kPrefix + "EnableSNMP " + enable +
           "\n" + "setting " + kPrefix + "AutoDetect Yes\n" + "setting " + kPrefix + "SNMPCommunityName " +
           kFeedbackCommunity + "\n" + "load\npanes\nshow com.vek.rvx.pde.PrinterFeedBack\n";
}

TEST(PrinterFeedBackHostTest, AnAnsweringPrinterIsShownWithTonersStaplerAndTrays)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kFeedbackCommunity, peers::PrinterOverrides("SS,HCS_1,HM,PKU")));
    HostRun host;
    const std::string connected = "Connected to " + agent.host() + ", location 'Room 4'";
    const ChildResult run =
        host.Run(OpenFeedback(agent.host(), "Yes") + "wait-view PrinterFeedBackCommunicationStatusTextField " +
                 Quoted(connected) +
                 " 10\n"
                 "wait-view tonerPercentage \"80 %\" 5\n"
                 "inspect-view PrinterFeedBackTonerLevelCollection\n"
                 "inspect-view tonerName 1\ninspect-view tonerPercentage 1\ninspect-view tonerImage 1\n"
                 "inspect-view tonerName 2\ninspect-view tonerPercentage 2\ninspect-view tonerImage 2\n"
                 "inspect-view PrinterFeedBackStapleLevelImageView\n"
                 "inspect-view PrinterFeedBackMediaStatusTable\n"
                 "hide\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::string& out = run.out;
    EXPECT_TRUE(Has(out, "wait-view: PrinterFeedBackCommunicationStatusTextField = " + connected + "\n")) << out;
    EXPECT_TRUE(Has(out, "inspect-view: PrinterFeedBackTonerLevelCollection class=CollectionView items=2\n")) << out;
    EXPECT_TRUE(Has(out, "inspect-view: tonerName class=TextField value=\"Black\"\n")) << out;
    EXPECT_TRUE(Has(out, "inspect-view: tonerPercentage class=TextField value=\"80 %\"\n")) << out;
    EXPECT_TRUE(Has(out, "inspect-view: tonerImage class=ImageView image=50x100 bottom=80#000000ff\n")) << out;
    EXPECT_TRUE(Has(out, "inspect-view: tonerName class=TextField value=\"Cyan\"\n")) << out;
    EXPECT_TRUE(Has(out, "inspect-view: tonerPercentage class=TextField value=\"10 %\"\n")) << out;
    EXPECT_TRUE(Has(out, "inspect-view: tonerImage class=ImageView image=50x100 bottom=10#00ffffff\n")) << out;
    EXPECT_TRUE(Has(
        out, "inspect-view: PrinterFeedBackStapleLevelImageView class=ImageView image=32x32 bundle-image=staple_low "))
        << out;
    EXPECT_TRUE(Has(out,
                    "inspect-view: PrinterFeedBackMediaStatusTable class=TableView rows=2\n"
                    "inspect-view: row 0: title=\"Plain (25%)\""))
        << out;
    EXPECT_TRUE(Has(out, "inspect-view: row 1: title=\"Glossy (50%)\"")) << out;
    EXPECT_TRUE(Has(out, "model: CurrentPrinterConfiguration = SS$HCS_1$HM$PKU\n")) << out;
    // The session's log never names the community.
    EXPECT_FALSE(Has(run.err, kFeedbackCommunity)) << run.err;
}

TEST(PrinterFeedBackHostTest, SwitchedOffCommunicationShowsNotAvailableAndAsksNothing)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kFeedbackCommunity, peers::PrinterOverrides("SS,HCS_1,HM,PKU")));
    HostRun host;
    const ChildResult run = host.Run(OpenFeedback(agent.host(), "No") +
                                     "inspect-view PrinterFeedBackCommunicationStatusTextField\n"
                                     "inspect-view PrinterFeedBackTonerLevelCollection\n"
                                     "inspect-view PrinterFeedBackStapleLevelImageView\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(
        Has(run.out, "inspect-view: PrinterFeedBackCommunicationStatusTextField class=TextField placeholder=\"" +
                         agent.host() + ": Printer communication is switched off\"\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "inspect-view: PrinterFeedBackTonerLevelCollection class=CollectionView items=0\n"))
        << run.out;
    // The model's stapler row of a printer that never answered: full.
    EXPECT_TRUE(Has(run.out, "bundle-image=staple_full ")) << run.out;
}

// Nothing answers at the host: once the printer communication gives up,
// the pane shown says so by itself. The host only pumps the main queue and
// reads the view it was given when the pane was shown.
TEST(PrinterFeedBackHostTest, APrinterThatNeverAnswersIsShownAsNotConfiguredWithoutShowingThePaneAgain)
{
    const std::string host = "127.0.0.1:" + std::to_string(peers::FreePort(SOCK_DGRAM));
    HostRun run;
    const std::string field = "PrinterFeedBackCommunicationStatusTextField ";
    const ChildResult result =
        run.Run(OpenFeedback(host, "Yes") + "wait-view " + field + Quoted("Connecting to " + host + "...") + " 1\n" +
                "wait-view " + field + "\"Printer communication is not configured\" 60\n");
    ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
    EXPECT_TRUE(Has(result.out, "wait-view: " + field + "= Printer communication is not configured\n")) << result.out;
}

// A printer that answers SNMP but serves none of its documents, or serves
// them only after the time-out, is asked for each again every few seconds
// until the poller gives up; each document's failure is one ERROR line.
TEST(PrinterFeedBackHostTest, ADocumentThePrinterDoesNotServeOrServesTooLateIsLoggedOnce)
{
    const char* const kDocuments[] = {"mediacatalog/mediacatalog.xml", "mediacatalog/mediausage.xml",
                                      "tessary/tessary.xml", "colourset/colourset.xml"};
    const struct
    {
        const char* name;
        double delay;  // seconds before each answer
        const char* failure;
    } kCases[] = {
        {"not served", 0, ": status 404"},
        {"served after the time-out", 4, " failed: Timeout was reached"},
    };
    for (const auto& c : kCases)
    {
        hosttest::HostPrinter printer;
        ASSERT_TRUE(printer.Start(kFeedbackCommunity, "SS,HCS_1,HM,PKU")) << c.name;
        if (c.delay > 0)
        {
            for (const char* document : kDocuments)
                printer.http.AddFile(document, "<?xml version=\"1.0\"?><late/>");
            printer.http.SetDelay(c.delay);
        }
        HostRun host;
        const std::string connected = "Connected to " + printer.host() + ", location 'Room 4'";
        const ChildResult run =
            host.Run(OpenFeedback(printer.host(), "Yes") + "wait-view PrinterFeedBackCommunicationStatusTextField " +
                     Quoted(connected) + " 10\npump 16\n");
        ASSERT_EQ(run.exitStatus, 0) << c.name << "\n" << run.out << run.err;
        for (const char* document : kDocuments)
        {
            // Asked more than once, so a repeated failure had its chance to be logged.
            EXPECT_GE(printer.HttpGets(document), 2) << c.name << ": " << document << printer.http.log();
            const std::string line =
                "ERROR: HttpGet - GET \"http://" + printer.host() + "/" + document + "\"" + c.failure + "\n";
            int lines = 0;
            for (size_t at = run.err.find(line); at != std::string::npos; at = run.err.find(line, at + 1))
                ++lines;
            EXPECT_EQ(lines, 1) << c.name << ": " << document << "\n" << run.err;
        }
    }
}

TEST(PrinterFeedBackHostTest, InspectNamesAMissingViewAsAnError)
{
    HostRun host;
    const ChildResult run = host.Run(OpenFeedback("", "No") + "inspect-view NoSuchView\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(Has(run.err, "inspect-view: no view \"NoSuchView\"")) << run.err;
}

}  // namespace
