// The printer feedback pane against a real snmpd on 127.0.0.1: the
// print-settings singleton creates the bridge with the plug-in's printer
// communication, as the module does, and the pane shows what came back.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "../Shell/FakeCallback.h"
#include "CollectionView.h"
#include "Controls.h"
#include "Image.h"
#include "MacDataModelInterface.h"
#include "PDEPane.h"
#include "PPDSettings.h"
#include "PeerServers.h"
#include "PrintDialogCups.h"
#include "PrintSettings.h"
#include "PrinterCommunicationFactory.h"
#include "PrinterFeedBackPDE.h"
#include "ScopedEnv.h"
#include "TLQ550_SNMPComm.h"
#include "TableView.h"
#include "TempFolder.h"
#include "UIServices.h"

namespace
{

// The test bundle, the PPD and the key prefix are shared by the tests; Open puts the prefix before
// each setting name it writes.
const std::string kDovrinBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kDovrinPPD = std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd";
const std::string kSettingsPrefix = "com.vek.print.printsettings.";
const char kCommunity[] = "Fb7feedbackCommunity";

class PrinterFeedBackPeerTest : public ::testing::Test
{
protected:
    // 200000 microseconds is 0.2 s per request, which keeps the runs against a stopped agent
    // short.
    static void SetUpTestSuite() { TLQ550_SNMPComm::SetTimeoutMicroseconds(200000); }

    void SetUp() override
    {
        ppd = OpenPPDFile(kDovrinPPD);
        ASSERT_NE(ppd, nullptr);
        MarkPPDDefaults(ppd);
        callback.ppd = ppd;
        // This address names no printer, so the host in the status text has to come from the
        // HostName setting that Open writes.
        callback.uri = "file:///dev/null";
        // The settings object is a singleton that outlives each test, while the factory is a
        // member of the fixture. TearDown therefore has to take this pointer back.
        settings().setPrinterCommunicationFactory(&factory);
    }
    void TearDown() override
    {
        // The order matters: the pane goes first, while the settings it works with still exist,
        // then the data model and the factory pointer. The PPD is closed last because the callback
        // holds the same raw pointer.
        pane.reset();
        settings().flushDataModel();
        settings().setPrinterCommunicationFactory(nullptr);
        ClosePPDFile(ppd);
    }
    static TLQ550_PrintSettings& settings() { return TLQ550_PrintSettings::sharedInstance(); }

    // Opens the dialog on the host with the session's connection settings.
    void Open(const std::string& host, const std::string& enable)
    {
        // These values must be in the callback before the singleton receives it below, because the
        // connection is set up from them.
        callback.setText(kSettingsPrefix + "HostName", host);
        callback.setText(kSettingsPrefix + "EnableSNMP", enable);
        callback.setText(kSettingsPrefix + "AutoDetect", "Yes");
        callback.setText(kSettingsPrefix + "SNMPCommunityName", kCommunity);
        settings().instanceWithPDECallbackPluging(&callback, std::make_shared<TLQ550_PPDSettings>(&callback),
                                                  kDovrinBundle);
        std::unique_ptr<IPDEPane> made = TLQ550_PDEPane::Create<TLQ550_PrinterFeedBackPDE>(&callback);
        // Ownership moves from the base-class pointer to the fixture's typed one. A null result
        // passes through the cast unchanged and is caught by the next check.
        pane.reset(static_cast<TLQ550_PrinterFeedBackPDE*>(made.release()));
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->panelView(), nullptr);
    }

    std::string StatusText()
    {
        auto* field = dynamic_cast<ui::TextField*>(
            pane->panelView()->findViewWithIdentifier("PrinterFeedBackCommunicationStatusTextField"));
        // A missing field gives a text that no test expects, so it shows up as a readable failure
        // and not as a null access.
        return field ? field->placeholder() : "<no field>";
    }
    bool PumpUntilStatusText(const std::string& text, int seconds)
    {
        // Waiting has to run the main queue, since the poller's answers reach the pane through it;
        // a plain sleep would never change the text.
        return services.mainQueue().RunUntil([&] { return StatusText() == text; },
                                             std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
    }
    std::string Value(const std::string& key)
    {
        return settings().printSettingsFromDataModelForKey(key).value_or("(none)");
    }

    // Declaration order counts here: env reads the path of home, and factory takes the queue of
    // services, so each must be built after the member it uses.
    TempFolder home;
    ScopedEnv env{{"HOME", home.path().c_str()}, {"XDG_CACHE_HOME", home.path().c_str()}};
    ui::HostUIServices services;
    PrinterCommunicationFactory factory{&services.mainQueue()};
    FakeCallback callback;
    ppd_file_s* ppd = nullptr;
    std::unique_ptr<TLQ550_PrinterFeedBackPDE> pane;
};

TEST_F(PrinterFeedBackPeerTest, AnAnsweringPrinterFillsThePane)
{
    peers::SnmpAgent agent;
    // The agent starts before Open because Start picks the port that host() returns.
    ASSERT_TRUE(agent.Start(kCommunity, peers::PrinterOverrides("SS,HCS_1,HM,PKU")));
    Open(agent.host(), "Yes");
    // Checked before the test runs the main queue, so the answer cannot yet have replaced this
    // first text.
    EXPECT_EQ(StatusText(), "Connecting to " + agent.host() + "...");
    ASSERT_TRUE(PumpUntilStatusText("Connected to " + agent.host() + ", location 'Room 4'", 10)) << StatusText();
    // The location and the lists come in the same answer as the state.
    services.mainQueue().RunUntil([&] { return pane->arrayWithTonerLevels()->count() == 2; },
                                  std::chrono::steady_clock::now() + std::chrono::seconds(5));

    ui::View* root = pane->panelView();
    auto* toners =
        dynamic_cast<ui::CollectionView*>(root->findViewWithIdentifier("PrinterFeedBackTonerLevelCollection"));
    ASSERT_NE(toners, nullptr);
    ASSERT_EQ(toners->subviews().size(), 2u);
    // The names and levels are those PrinterOverrides gives, 80 for black and 10 for cyan; level
    // is also used below as a height in pixels.
    const struct
    {
        const char* name;
        const char* percentage;
        int level;
    } kToners[] = {{"Black", "80 %", 80}, {"Cyan", "10 %", 10}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(kToners[i].name);
        ui::View& item = *toners->subviews()[i];
        EXPECT_EQ(item.findViewWithIdentifier("tonerName")->stringValue(), kToners[i].name);
        EXPECT_EQ(item.findViewWithIdentifier("tonerPercentage")->stringValue(), kToners[i].percentage);
        auto* bar = dynamic_cast<ui::ImageView*>(item.findViewWithIdentifier("tonerImage"));
        ASSERT_TRUE(bar && bar->image());
        // The bar fills one pixel row per percent, counted from row 0. For black at 80, rows 0 and
        // 79 have the same opaque colour and row 80 is no longer opaque; for cyan at 10, the edge
        // lies between rows 9 and 10.
        const ui::Pixel top = bar->image()->pixelAt(25, kToners[i].level - 1);
        EXPECT_EQ(top.alpha, 255);
        EXPECT_EQ(bar->image()->pixelAt(25, 0), top);
        EXPECT_NE(bar->image()->pixelAt(25, kToners[i].level).alpha, 255);
    }
    EXPECT_EQ(pane->stapleImageName(), "staple_low");
    auto* media = dynamic_cast<ui::TableView*>(root->findViewWithIdentifier("PrinterFeedBackMediaStatusTable"));
    ASSERT_NE(media, nullptr);
    // Three trays give two rows because trays with the same medium are added up: Plain is (250 +
    // 0) / (500 + 500) = 25%, Glossy is 100 / 200 = 50%.
    ASSERT_EQ(media->numberOfRows(), 2);
    EXPECT_EQ(media->objectValue("title", 0), "Plain (25%)");
    EXPECT_EQ(media->objectValue("title", 1), "Glossy (50%)");

    // The agent sends the options separated by commas; the data model holds them separated by "$".
    EXPECT_EQ(Value("CurrentPrinterConfiguration"), "SS$HCS_1$HM$PKU");
    EXPECT_EQ(Value("DeviceStatus"), "Power down");
    EXPECT_EQ(Value("PrinterLocation"), "Room 4");
}

TEST_F(PrinterFeedBackPeerTest, APrinterThatIsGoneShowsNotConfiguredAfterThreeRuns)
{
    // snmpd started and stopped before the dialog opens: nothing answers.
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::PrinterOverrides("SS")));
    // host() keeps returning the port after Stop, so the dialog is sent to an address that has
    // just gone quiet.
    agent.Stop();
    const auto opened = std::chrono::steady_clock::now();
    Open(agent.host(), "Yes");
    ASSERT_TRUE(PumpUntilStatusText("Printer communication is not configured", 90)) << StatusText();
    // A pane that gave up after the first failed run would be caught here, since with a 0.2 s
    // time-out such a run takes far less than 10 s.
    EXPECT_GE(std::chrono::steady_clock::now() - opened, std::chrono::seconds(10));
    EXPECT_EQ(Value("BidiConnectionStatus"), "BidiUnConnected");
    EXPECT_EQ(pane->arrayWithTonerLevels()->count(), 0u);
}

TEST_F(PrinterFeedBackPeerTest, SwitchedOffCommunicationIsShownAsNotAvailable)
{
    peers::SnmpAgent agent;
    // The agent is running and knows the community, so the text below can only come from the
    // setting and not from a printer that fails to answer.
    ASSERT_TRUE(agent.Start(kCommunity, peers::PrinterOverrides("SS")));
    Open(agent.host(), "No");
    EXPECT_EQ(StatusText(), agent.host() + ": Printer communication is switched off");
    for (IConfigureDataModel* handler : settings().dataModelInterface()->Handlers())
        EXPECT_EQ(handler, nullptr);
}

}  // namespace
