// Printer status end to end: the bridge with the plug-in's communication
// factory against a real snmpd on 127.0.0.1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "BidiClientsTestSupport.h"
#include "DataStorage.h"
#include "LogToConsole.h"
#include "MacDataModelInterface.h"
#include "PeerServers.h"
#include "PrinterCommunicationFactory.h"
#include "SystemUtils.h"
#include "TLQ550_SNMPComm.h"
#include "UIServices.h"

namespace
{
// Runs the bridge against a live agent, a silent peer or a closed port and checks what reaches the
// data model. A test prepares its peer, then calls Start, which builds the bridge, writes the
// connection settings and launches the handlers. The factory is given the UI main queue, so a test
// pumps that queue until a value read through the bridge changes or a deadline passes. Values read
// straight after Start show the state before any pumping. TearDown destroys the bridge while the
// factory and the UI services still exist.
class PrinterStatusTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TLQ550_SNMPComm::SetTimeoutMicroseconds(200000); }

    void TearDown() override
    {
        bridge.reset();
        TLQ550_SystemUtils::appBundlePath.clear();
    }

    // Opens the bridge, sets the connection settings and starts communication.
    void Start(const std::string& host, const std::string& autoDetect = "Yes", const std::string& enable = "Yes")
    {
        // reset(new ...) alone would construct the new bridge before destroying the old one, so
        // the old one is dropped in a step of its own.
        bridge.reset();  // one bridge at a time
        bridge.reset(new MacDataModelInterface(kDovrinModel, kDovrinBundle, &factory));
        // A failed ASSERT returns from Start only, not from the test that called it; networking
        // then keeps its earlier value.
        ASSERT_TRUE(bridge->TrySetDataItems({{"HostName", Text(host)},
                                             {"EnableSNMP", Text(enable)},
                                             {"AutoDetect", Text(autoDetect)},
                                             {"SNMPCommunityName", Text(kCommunity)}}));
        started = std::chrono::steady_clock::now();
        // The result is kept instead of asserted, because with SNMP disabled false is the expected
        // answer.
        networking = bridge->InitNetworking();
        bridge->StartBidi();
    }

    std::string Value(const std::string& key) { return bridge->TryGetDataItemforKey(key).value_or("(none)"); }

    bool PumpUntilStatus(const std::string& state, int seconds)
    {
        return ui.mainQueue().RunUntil([&] { return Value("BidiConnectionStatus") == state; },
                                       std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
    }

    std::vector<std::string> Titles(const std::string& group)
    {
        std::vector<std::string> titles;
        // The fallback is an empty list of the optional's own type, so an unknown group gives no
        // titles. decltype only names the type; its call is not executed.
        for (const auto& row : bridge->TryGetDynamicItemsforGroupKey(group).value_or(
                 decltype(bridge->TryGetDynamicItemsforGroupKey(group))::value_type()))
            titles.push_back(row.second.title);
        return titles;
    }

    TLQ550_DataStorage& Store() { return *static_cast<TLQ550_DataStorage*>(bridge->getDataModelInterfacePointer()); }

    // Members are destroyed in reverse order: bridge, factory, ui. The factory holds a pointer to
    // the queue inside ui, so ui has to be declared first.
    ui::HostUIServices ui;
    PrinterCommunicationFactory factory{&ui.mainQueue()};
    std::unique_ptr<MacDataModelInterface> bridge;
    std::chrono::steady_clock::time_point started;
    bool networking = false;
};

TEST_F(PrinterStatusTest, AConnectedPrinterFillsTheStatusSettings)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::PrinterOverrides("SS,HCS_1,HM,PKU")));
    Start(agent.host());
    ASSERT_TRUE(networking);
    EXPECT_EQ(Value("BidiConnectionStatus"), "BidiConnecting");
    ASSERT_TRUE(PumpUntilStatus("BidiConnected", 10));
    // Being connected does not yet mean that the values have arrived. The location is awaited
    // separately, and the checks below read the other settings without a further wait.
    ASSERT_TRUE(ui.mainQueue().RunUntil([&] { return Value("PrinterLocation") == "Room 4"; },
                                        std::chrono::steady_clock::now() + std::chrono::seconds(5)));

    EXPECT_EQ(Titles("TonerStatus"), (std::vector<std::string>{"Black 80 %", "Cyan 10 %"}));
    EXPECT_EQ(Titles("MediaStatus"), (std::vector<std::string>{"Plain (25%)", "Glossy (50%)"}));
    const auto staplers = bridge->TryGetDynamicItemsforGroupKey("StapleStatus");
    ASSERT_TRUE(staplers && staplers->size() == 1);
    std::string staple;
    EXPECT_TRUE(staplers->front().second.propertyBag.TryGetString("StaplerStapleState", staple));
    EXPECT_EQ(staple, "StaplerStapleStateLow");

    // The detected modules, from the family's device codes.
    EXPECT_EQ(Value("CurrentPrinterConfiguration"), "SS$HCS_1$HM$PKU");
    CDataTypeCurrentPrinterConfiguration configuration;
    ASSERT_TRUE(Store().getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, configuration));
    EXPECT_EQ(std::string(configuration.m_szFinisherConfiguration),
              "HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler");

    // Alert 1 of the printer as a whole: power down.
    CDataTypeDeviceStatus device;
    ASSERT_TRUE(Store().getDataItem(DT_DEVICE_STATUS, device));
    ASSERT_EQ(device.m_failures.size(), 1u);
    EXPECT_EQ(device.m_failures[0].m_iFailureId, 1);
    EXPECT_EQ(device.m_failures[0].m_eLevel, 3);  // "Power down"
}

TEST_F(PrinterStatusTest, ATrayAtMinusThreeIsLeftOutAndAutoDetectNoKeepsTheConfiguration)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::PrinterOverrides("SS,HCS_1,HM,PKU", "-3")));
    Start(agent.host(), "No");
    const std::string before = Value("CurrentPrinterConfiguration");
    ASSERT_TRUE(PumpUntilStatus("BidiConnected", 10));
    ASSERT_TRUE(ui.mainQueue().RunUntil([&] { return !Titles("MediaStatus").empty(); },
                                        std::chrono::steady_clock::now() + std::chrono::seconds(5)));
    // In the test above Plain stands at 25%. With the tray at -3 left out of the figure it is 50%,
    // while Glossy stays the same.
    EXPECT_EQ(Titles("MediaStatus"), (std::vector<std::string>{"Plain (50%)", "Glossy (50%)"}));
    EXPECT_EQ(Value("CurrentPrinterConfiguration"), before);
    // Guards the check before it: had the configuration started out equal to the agent's codes, it
    // would look unchanged even if detection had overwritten it.
    EXPECT_NE(before, "SS$HCS_1$HM$PKU");
}

TEST_F(PrinterStatusTest, APrinterThatDoesNotAnswerIsUnconnectedAfterThreeRuns)
{
    // snmpd started and stopped again before the dialog opens: its port is closed.
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::PrinterOverrides("SS")));
    agent.Stop();
    Start(agent.host());
    // Three runs have two gaps between them, so 2 x 5 s gives the lower bound of 10 s checked
    // next; 40 s leaves room for the runs themselves.
    ASSERT_TRUE(PumpUntilStatus("BidiUnConnected", 40));
    // Three runs, each at least 5 s after the one before.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(Value("PrinterLocation"), "(none)");
}

// A printer that is off: the handler's first run ends at its first time-out,
// one request and its retry and one ERROR line, instead of asking each of
// its OIDs in turn. The next run starts no earlier than 5 s after it. (Its
// documents, asked over HTTP on the same host, are refused: one ERROR line
// each of their own.)
TEST_F(PrinterStatusTest, ARunOfAPrinterThatIsOffEndsAtItsFirstTimeOut)
{
    peers::SilentUdpPeer printer;
    ASSERT_NE(printer.port(), 0);
    testing::internal::CaptureStderr();
    Start(printer.host());
    const bool asked = ui.mainQueue().RunUntil([&] { return printer.Datagrams() >= 2; },
                                               std::chrono::steady_clock::now() + std::chrono::seconds(10));
    // The condition is never true, so this pumps for the full 2 s. A third datagram of the same
    // run would show up in that time, while the next run, at least 5 s away, cannot add to the
    // count.
    ui.mainQueue().RunUntil([] { return false; }, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    const int datagrams = printer.Datagrams();
    bridge.reset();
    const std::string log = testing::internal::GetCapturedStderr();
    // Asserted only now because a failed ASSERT leaves the test, and stderr would otherwise stay
    // captured.
    ASSERT_TRUE(asked);
    EXPECT_EQ(datagrams, 2);
    std::istringstream lines(log);
    std::string line;
    int errors = 0;
    std::set<std::string> documentErrors;
    while (std::getline(lines, line))
    {
        if (line.compare(0, 6, "ERROR:") != 0)
            continue;
        if (line.compare(0, 17, "ERROR: HttpGet - ") == 0)
        {
            EXPECT_TRUE(documentErrors.insert(line).second) << "twice: " << line;
            EXPECT_NE(line.find("\"http://" + printer.host() + "/"), std::string::npos) << line;
            continue;
        }
        ++errors;
        EXPECT_NE(line.find("SNMP request to \"" + printer.host() + "\" failed"), std::string::npos) << line;
    }
    EXPECT_EQ(errors, 1) << log;
}

TEST_F(PrinterStatusTest, NothingIsRequestedWithSnmpDisabledOrABadHostName)
{
    Start("127.0.0.1:161", "Yes", "No");
    EXPECT_FALSE(networking);
    for (IConfigureDataModel* handler : bridge->Handlers())
        EXPECT_EQ(handler, nullptr);

    Start("127.0.0.1/../../x");
    ASSERT_TRUE(networking);
    // Nothing has pumped the queue, so the name was already refused within Start. InitNetworking
    // still returns true: it is the status that reports a bad host, not the return value.
    EXPECT_EQ(Value("BidiConnectionStatus"), "BidiUnConnected");
}

TEST_F(PrinterStatusTest, AWalkOfAnAgentThatRepeatsAnOidEndsAndStopReturns)
{
    peers::SnmpAgent agent;
    const std::string oid = TLQ550_PRIVATE_SUBTREE ".22.10.2.43.9.2.1.9.1";
    const std::string script = agent.folder() + "/same-oid.sh";
    // The script prints the same OID, type and value whatever it is asked, so the request for the
    // entry after .1 yields .1 again. A walk that waited to leave the subtree would go on for
    // ever. The temporary stream closes at the end of this statement, so the script is complete
    // before the agent starts.
    std::ofstream(script) << "#!/bin/sh\necho ." << oid << ".1\necho string\necho SS,HCS_1\n";
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    ASSERT_TRUE(agent.Start(kCommunity, "pass ." + oid + " " + script + "\n" +
                                            peers::Override("1.3.6.1.2.1.1.6.0", "octet_str", "\"Room 4\"")));
    Start(agent.host());
    ASSERT_TRUE(PumpUntilStatus("BidiConnected", 10));
    ASSERT_TRUE(ui.mainQueue().RunUntil([&] { return Value("CurrentPrinterConfiguration") == "SS$HCS_1"; },
                                        std::chrono::steady_clock::now() + std::chrono::seconds(5)));
    // StopBidi runs on a second thread so that its duration can be limited to 10 s; called
    // directly, a handler stuck in its walk would block the test itself.
    std::future<void> stopped = std::async(std::launch::async, [this] { bridge->StopBidi(); });
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(PrinterStatusTest, HandlersStoppedWithARequestInFlight)
{
    // Nothing answers: the first run is still going when the handlers go.
    Start("127.0.0.1:" + std::to_string(peers::FreePort(SOCK_DGRAM)));
    ASSERT_TRUE(networking);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bridge->StopBidi();
    // Gives anything the handlers had queued before they were stopped a chance to run; the status
    // must not move on from connecting.
    ui.mainQueue().RunUntil([] { return false; }, std::chrono::steady_clock::now() + std::chrono::seconds(1));
    EXPECT_EQ(Value("BidiConnectionStatus"), "BidiConnecting");
}

TEST_F(PrinterStatusTest, TheCommunityNameNeverReachesTheLog)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::PrinterOverrides("SS")));
    const std::string logPath = agent.folder() + "/session.log";
    // Redirects the descriptor itself, so output that bypasses the stderr stream is caught as
    // well. The duplicate is what restores it later.
    const int saved = dup(2);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(log, 0);
    dup2(log, 2);
    const int32_t level = TLQ550_LogToConsole::defaultLoggingLevel();
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_DEBUG);
    Start(agent.host());
    const bool connected = PumpUntilStatus("BidiConnected", 10);
    bridge.reset();
    // A refused host name is logged.
    Start("bad host");
    bridge.reset();
    TLQ550_LogToConsole::setDefaultLoggingLevel(level);
    // Buffered text has to go out while descriptor 2 still points at the log file; after dup2 it
    // would miss the file.
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(log);
    ASSERT_TRUE(connected);
    const std::string text = peers::ReadFile(logPath);
    // These three finds prove that the log was really written at debug level; without them an
    // empty file would pass the last check.
    EXPECT_NE(text.find("SnmpClient"), std::string::npos) << text;
    EXPECT_NE(text.find(agent.host()), std::string::npos) << text;
    EXPECT_NE(text.find("host name refused: \"bad host\""), std::string::npos) << text;
    EXPECT_EQ(text.find(kCommunity), std::string::npos) << text;
}

}  // namespace
