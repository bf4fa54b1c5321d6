// The pane framework and the print-settings singleton over the Dovrin
// bundle, with a test pane of three feature sub-views.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "CRendererConstraintHandler.h"
#include "Controls.h"
#include "FakeCallback.h"
#include "MacDataModelInterface.h"
#include "PDEPane.h"
#include "PPDSettings.h"
#include "PrintDialogCups.h"
#include "PrintSettings.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "UIServices.h"

// This program's constraint handler: the filter's pass-through one.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}

namespace
{

// The singleton's log lines at info level, so that tests can read them.
const bool kInfoLogging = [] {
    // Run as the initialiser of a namespace-scope constant, so the level is set before a test body
    // starts. The restore test searches stderr for a line that depends on it.
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_INFO);
    return true;
}();

// The bundle and the PPD must belong to the same family. kPrefix goes before a setting's name to
// form its key in the callback's settings, so Halftone is stored as
// "com.vek.print.printsettings.Halftone".
const std::string kBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kPPD = std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd";
const std::string kPrefix = "com.vek.print.printsettings.";

// Halftone and resolution are enabled on "ImagePDE"; colour bars belong to
// another pane, so their sub-view never shows here.
class TestPane : public TLQ550_PDEPane
{
public:
    static const PaneDescription kDescription;
    explicit TestPane(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback) {}
    // Counts the loadInterface calls, so a test can tell a kept view from one that was built
    // again.
    int loads = 0;
    using TLQ550_PDEPane::interface;

protected:
    // The three feature sub-views are made with a null parent. They hang under no view until the
    // pane adds those that are enabled, which is why a disabled one can be recognised by its null
    // superview.
    ui::BuiltView loadInterface() override
    {
        ++loads;
        static const ui::SizeEntry kSizes[] = {
            {"testView", {0, 0, 540, 300}},       {"halftoneView", {0, 0, 300, 60}},
            {"halftonePopup", {5, 5, 200, 22}},   {"resolutionView", {0, 0, 300, 40}},
            {"resolutionCheck", {0, 0, 100, 18}}, {"colourBarsView", {0, 0, 300, 40}},
            {"colourBarsCheck", {0, 0, 100, 18}},
        };
        ui::ViewBuilder builder(kSizes);
        builder.makeRoot("testView");
        builder.make<ui::PopUpButton>("halftonePopup", builder.make<ui::View>("halftoneView", nullptr).get());
        builder.make<ui::CheckBox>("resolutionCheck", builder.make<ui::View>("resolutionView", nullptr).get());
        builder.make<ui::CheckBox>("colourBarsCheck", builder.make<ui::View>("colourBarsView", nullptr).get());
        return builder.finish();
    }
    // One group that the model fills and one that it does not know, to show that an unknown group
    // still gives a list, just without rows.
    std::vector<std::string> dynamicListGroups() const override { return {"mediaCatalog", "NoSuchGroup"}; }
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() override
    {
        // The order here is the stacking order from the top. at() throws for an unknown
        // identifier, so the names must match those used in loadInterface, and the interface must
        // be loaded first.
        return {{"IDD_FEA_HALFTONE", interface().outlets.at("halftoneView")},
                {"IDD_FEA_RESOLUTION", interface().outlets.at("resolutionView")},
                {"IDD_FEA_COLORBARS", interface().outlets.at("colourBarsView")}};
    }
};
// The page "imagequality.html" named here is the one the help test finds again in the opened
// address as "context_imagequality.html".
const PaneDescription TestPane::kDescription = {
    "Test", "IDS_IMAGETAB", "IDS_IMAGE", "com.vek.test", "Test", "ImagePDE", "imagequality.html", true, "", false};

// Records the notices it receives.
class Observer : public PrintSettingsObserverDelegate
{
public:
    std::string clientName() const override { return "observer"; }
    // Counts the notices that the model was written; a restore with nothing to change must leave
    // it at 0.
    void settingsDataModelDidupdate() override { ++updates; }
    // The keys arrive with the prefix, in the form in which they are stored, and the feature lists
    // of the clients use the same form.
    void settingsUpdatedWithKey(const std::string& key, const std::string&) override { keys.push_back(key); }
    void settingsDidUpdate() override {}
    int updates = 0;
    std::vector<std::string> keys;
};

// The settings object is a singleton that outlives each test, while the callback, the PPD and the
// home folder belong to the fixture. SetUp therefore binds the singleton to this test's objects
// and TearDown takes it off them again.
class PaneFrameworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ppd = OpenPPDFile(kPPD);
        ASSERT_NE(ppd, nullptr);
        // The PPD is marked and put on the callback, together with the URI, before Bind, because
        // Bind builds the PPD settings from that callback.
        MarkPPDDefaults(ppd);
        callback.ppd = ppd;
        callback.uri = "file:///dev/null";
        Bind();
    }
    void TearDown() override
    {
        // What a test leaves in the singleton would reach the next one, so the model, the printing
        // flag and the cached settings are all put back. The PPD is closed last, after the model
        // bound over it has been flushed.
        settings().flushDataModel();
        settings().setIsAlreadyPrinting(false);
        settings().setCachedPrintSettings(std::nullopt);
        ClosePPDFile(ppd);
    }
    // Kept apart from SetUp so that a test can flush the model, change the stored settings or the
    // URI, and bind again to see them read on opening.
    void Bind()
    {
        settings().instanceWithPDECallbackPluging(&callback, std::make_shared<TLQ550_PPDSettings>(&callback), kBundle);
    }
    static TLQ550_PrintSettings& settings() { return TLQ550_PrintSettings::sharedInstance(); }
    std::unique_ptr<TestPane> MakePane()
    {
        // Create returns the general pane interface. The cast down is valid because the object was
        // created as a TestPane, and release() passes the ownership on to the new pointer, which
        // gives tests access to loads and interface().
        std::unique_ptr<IPDEPane> pane = TLQ550_PDEPane::Create<TestPane>(&callback);
        return std::unique_ptr<TestPane>(static_cast<TestPane*>(pane.release()));
    }

    // Declared before env because env's initialiser reads its path. HOME and the cache folder both
    // point into it, which keeps a run away from the user's own files.
    TempFolder home;
    ScopedEnv env{{"HOME", home.path().c_str()}, {"XDG_CACHE_HOME", home.path().c_str()}};
    ui::HostUIServices services;
    FakeCallback callback;
    ppd_file_s* ppd = nullptr;
};

TEST_F(PaneFrameworkTest, AViewAskedForTwiceHoldsEachEnabledSubViewOnceStackedFromTheTop)
{
    auto pane = MakePane();
    ui::View* first = pane->panelView();
    ui::View* second = pane->panelView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(pane->loads, 1);
    // Two of the three sub-views: the colour bars are not enabled on "ImagePDE".
    ASSERT_EQ(first->subviews().size(), 2u);
    const ui::View& halftone = *first->subviews()[0];
    const ui::View& resolution = *first->subviews()[1];
    EXPECT_EQ(halftone.identifier(), "halftoneView");
    EXPECT_EQ(resolution.identifier(), "resolutionView");
    // Each sub-view fitted around its controls (40 left and right, 1 top and
    // bottom), stacked with a 1 point gap, the root fitted with 10 and 1.
    EXPECT_EQ(halftone.frame(), (ui::Rect{10, 22, 280, 24}));
    // The check box is 100 by 18, so its view is 100 + 2 * 40 = 180 wide and 18 + 2 * 1 = 20 high,
    // with its bottom at 1. It ends at 21, and the gap of 1 puts the halftone view at 22. That one
    // ends at 22 + 24 = 46, and the margin of 1 makes the root 47 high. The width is the wider
    // view's 280 + 2 * 10 = 300.
    EXPECT_EQ(resolution.frame(), (ui::Rect{10, 1, 180, 20}));
    EXPECT_EQ(first->frame().width, 300);
    EXPECT_EQ(first->frame().height, 47);
    EXPECT_EQ(pane->interface().outlets.at("colourBarsView")->superview(), nullptr);
}

TEST_F(PaneFrameworkTest, WhilePrintingSummaryGivesNothingAndSaveChangesNothing)
{
    auto pane = MakePane();
    // While this flag is set, save and restore still report success, so the host sees no error,
    // but nothing reaches the callback. The missing driver marker below shows that no save took
    // place.
    settings().setIsAlreadyPrinting(true);
    std::vector<std::pair<std::string, std::string>> info;
    EXPECT_FALSE(pane->summaryInfo(info));
    const auto before = callback.settings;
    std::string error;
    EXPECT_TRUE(pane->saveValuesAndReturnError(&error));
    EXPECT_TRUE(pane->restoreValuesAndReturnError(&error));
    EXPECT_EQ(callback.settings.size(), before.size());
    EXPECT_EQ(callback.text(kPrefix + "MacDriverIdentifier"), "<absent>");

    // Closing the window drops the bridge, and the printing state ends with it. The next save
    // opens a new bridge by itself and writes the marker again.
    pane->printWindowWillClose(false);
    EXPECT_FALSE(settings().hasDataModelInterface());
    EXPECT_TRUE(pane->saveValuesAndReturnError(&error));
    EXPECT_TRUE(settings().hasDataModelInterface());
    EXPECT_EQ(callback.text(kPrefix + "MacDriverIdentifier"), "Classic64bit");
    EXPECT_TRUE(pane->summaryInfo(info));
    EXPECT_FALSE(info.empty());
}

TEST_F(PaneFrameworkTest, HelpOpensThePanesPageInTheUsersLanguageAndAnswersNo)
{
    ScopedEnv language({{"LANGUAGE", "en_GB"}});
    auto pane = MakePane();
    EXPECT_FALSE(pane->shouldShowHelp());
    ASSERT_EQ(services.recorder().openedURLs().size(), 1u);
    // The user's language en_GB selects the folder "en_gb", in lower case, and the pane's page
    // name gets "context_" in front.
    EXPECT_EQ(services.recorder().openedURLs()[0], "file://" + kBundle + "/Help/en_gb/context_imagequality.html");
}

TEST_F(PaneFrameworkTest, ASaveWithARefusedKeyReportsFailureAndWritesTheRest)
{
    auto pane = MakePane();
    // The callback turns down this one key. The save must carry on past it, so the marker is still
    // written, and report the failure only through its result and the error text.
    callback.refused.insert(kPrefix + "Halftone");
    std::string error;
    EXPECT_FALSE(pane->saveValuesAndReturnError(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(callback.text(kPrefix + "Halftone"), "<absent>");
    EXPECT_EQ(callback.text(kPrefix + "MacDriverIdentifier"), "Classic64bit");
}

TEST_F(PaneFrameworkTest, SaveNoticesFollowTheObserversFeatureList)
{
    Observer all, none, one;
    TLQ550_PrintSettingsClient allClient, noneClient, oneClient;
    // Three cases: a client without a feature list hears of every saved key, an empty list
    // silences it, and a list with one key lets just that key through.
    noneClient.setIClientFeatures(std::vector<std::string>());
    oneClient.setIClientFeatures(std::vector<std::string>{kPrefix + "Halftone"});
    ASSERT_TRUE(settings().subscribe(&all, allClient));
    ASSERT_TRUE(settings().subscribe(&none, noneClient));
    ASSERT_TRUE(settings().subscribe(&one, oneClient));
    // An observer that is already subscribed is turned down, so it cannot receive a notice twice.
    EXPECT_FALSE(settings().subscribe(&one, oneClient));
    EXPECT_TRUE(settings().SaveSettingsToPreset());
    EXPECT_GT(all.keys.size(), 1u);
    EXPECT_TRUE(none.keys.empty());
    EXPECT_EQ(one.keys, std::vector<std::string>{kPrefix + "Halftone"});
    // The observers live on this test's stack and the singleton outlives them, so they must be
    // taken off before the test ends. A second removal answers false.
    EXPECT_TRUE(settings().unSubscribe(&all));
    EXPECT_TRUE(settings().unSubscribe(&none));
    EXPECT_TRUE(settings().unSubscribe(&one));
    EXPECT_FALSE(settings().unSubscribe(&one));
}

TEST_F(PaneFrameworkTest, ASaveThenARestoreIsUnnecessaryAndKeepsTheModel)
{
    // The save brings the stored settings level with the model, so the restore finds no
    // difference. The observer subscribes only afterwards, and its count covers the restore alone.
    ASSERT_TRUE(settings().SaveSettingsToPreset());
    Observer observer;
    ASSERT_TRUE(settings().subscribe(&observer, TLQ550_PrintSettingsClient()));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(settings().RestoreSettingsFromPreset());
    const std::string log = testing::internal::GetCapturedStderr();
    settings().unSubscribe(&observer);
    // The search text repeats the log's own spelling and must match it letter for letter.
    EXPECT_NE(log.find("Restore unncessary"), std::string::npos) << log;
    EXPECT_EQ(observer.updates, 0) << "the model was written";
}

TEST_F(PaneFrameworkTest, ADamagedCompressedValueIsSkippedAndTheRestRestored)
{
    const auto defaults = settings().allPrintSettingsFromDataModel();
    std::string halftone;
    ASSERT_TRUE(defaults.TryGetString("Halftone", halftone));
    std::string other;
    const PlatformDictionary choices = settings().dataModelInterface()->ReturnValuesForDataModelKey("Halftone");
    // Looks for a valid halftone that differs from the default. With the default itself the last
    // check would pass even if the restore had read nothing. The loop runs to its end, so the last
    // match is used.
    for (const auto& choice : choices.entries())
    {
        if (choice.first != halftone && settings().dataModelInterface()->IsValidSettingValue(choice.first, "Halftone"))
            other = choice.first;
    }
    ASSERT_FALSE(other.empty());
    callback.setText(kPrefix + "MacDriverIdentifier", "Classic64bit");
    callback.setText(kPrefix + "Halftone", other);
    // This value cannot be unpacked. The restore must leave it out, still report success and take
    // over the halftone stored beside it.
    callback.setText(kPrefix + "PageProgrammerDataTypeJSONString", "x%9C%00%01garbage");
    EXPECT_TRUE(settings().RestoreSettingsFromPreset());
    EXPECT_EQ(settings().printSettingsFromDataModelForKey("Halftone").value_or(""), other);
}

TEST_F(PaneFrameworkTest, APresetWithoutTheMarkerGivesTheDefaults)
{
    const auto defaults = settings().allPrintSettingsFromDataModel();
    std::string halftone;
    ASSERT_TRUE(defaults.TryGetString("Halftone", halftone));
    // The marker differs from the "Classic64bit" that a save writes, so the stored values are not
    // taken over: the halftone in the model is still the default and the restore reports success.
    callback.setText(kPrefix + "MacDriverIdentifier", "Classic32bit");
    callback.setText(kPrefix + "Halftone", "no-such-keyword");
    EXPECT_TRUE(settings().RestoreSettingsFromPreset());
    EXPECT_EQ(settings().printSettingsFromDataModelForKey("Halftone").value_or(""), halftone);
}

TEST_F(PaneFrameworkTest, DynamicListsGiveTheFilledPopupsThenTheModelsGroups)
{
    auto pane = MakePane();
    std::vector<PaneDynamicList> lists;
    ASSERT_TRUE(pane->dynamicLists(lists));
    // Nothing has been filled through the helper yet, so only the two groups from
    // dynamicListGroups appear, in the order given there.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[1].name, "NoSuchGroup");
    EXPECT_TRUE(lists[1].rows.empty());
    // The media catalogue's rows with their facts, as the model gives them.
    EXPECT_EQ(lists[0].name, "mediaCatalog");
    const auto media = settings().dataModelInterface()->TryGetDynamicItemsforGroupKey("mediaCatalog");
    ASSERT_TRUE(media && !media->empty());
    ASSERT_EQ(lists[0].rows.size(), media->size());
    EXPECT_EQ(lists[0].rows[0].title, media->front().second.title);
    // The first medium must carry a description property whose text starts with "{", as a JSON
    // object does.
    bool described = false;
    for (const auto& property : lists[0].rows[0].properties)
        described = described || (property.first == "PropertyMediaJsonDescription" && property.second[0] == '{');
    EXPECT_TRUE(described);

    // A popup filled through the helper comes first, refilled in place.
    const std::map<std::string, std::string> halftones = pane->genericFill("Halftone");
    ASSERT_FALSE(halftones.empty());
    // Halftone is filled again after Resolution, yet it must stay first: a refill replaces the
    // rows and keeps the place.
    pane->genericFill("Resolution");
    pane->genericFill("Halftone");
    ASSERT_TRUE(pane->dynamicLists(lists));
    // Two filled popups and two groups. The vector still held the two lists of the first call, so
    // dynamicLists replaces its contents instead of adding to them.
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[0].name, "Halftone");
    EXPECT_EQ(lists[1].name, "Resolution");
    ASSERT_EQ(lists[0].rows.size(), halftones.size());
    for (const PaneListRow& row : lists[0].rows)
        EXPECT_EQ(halftones.at(row.key), row.title);
    // Rows keep the bridge's table order, not the keywords' order.
    const TLQ550_PDEPane::ChoiceList resolutions = pane->orderedFill("Resolution");
    // orderedFill fills Resolution once more, and its list stays in second place. It returns pairs
    // in table order, whereas the map from genericFill is sorted by key and can only be used to
    // look rows up.
    ASSERT_TRUE(pane->dynamicLists(lists));
    ASSERT_EQ(lists[1].rows.size(), resolutions.size());
    for (size_t i = 0; i < resolutions.size(); ++i)
        EXPECT_EQ(lists[1].rows[i].key, resolutions[i].first) << i;
    ASSERT_GE(resolutions.size(), 2u);
    EXPECT_EQ(resolutions.front().first, "Default");
}

TEST_F(PaneFrameworkTest, TheSummaryHoldsTheConnectionStateAndNeverTheCommunity)
{
    // SetUp has already bound the model. It is flushed so that the values stored next are read
    // when Bind opens it again.
    settings().flushDataModel();
    callback.setText(kPrefix + "SNMPCommunityName", "Zq9secretCommunity");
    callback.setText(kPrefix + "EnableSNMP", "No");
    Bind();
    // Makes sure that the model does hold the community name; otherwise its absence from the
    // summary would prove nothing.
    ASSERT_EQ(settings().printSettingsFromDataModelForKey("SNMPCommunityName").value_or(""), "Zq9secretCommunity");
    auto pane = MakePane();
    std::vector<std::pair<std::string, std::string>> info;
    ASSERT_TRUE(pane->summaryInfo(info));
    std::map<std::string, std::string> values(info.begin(), info.end());
    EXPECT_EQ(values.count("SNMPCommunityName"), 0u);
    // The name must not slip out under another key either, so each value is searched as well.
    for (const auto& entry : info)
        EXPECT_EQ(entry.second.find("Zq9secretCommunity"), std::string::npos) << entry.first;
    EXPECT_EQ(values["BidiConnectionStatus"], "BidiUnConnected");
    // The fallback "?" differs from the empty text that operator[] gives for a missing key, so the
    // check fails if the halftone is absent on both sides.
    EXPECT_EQ(values["Halftone"], settings().printSettingsFromDataModelForKey("Halftone").value_or("?"));
}

TEST_F(PaneFrameworkTest, AnEmptyHostNameIsTakenFromTheDeviceURI)
{
    settings().flushDataModel();
    callback.setText(kPrefix + "HostName", "");
    callback.setText(kPrefix + "EnableSNMP", "No");
    // Of this URI only the host is kept; the scheme and the port 9100 are dropped. It has to be
    // set before Bind, which does the filling in.
    callback.uri = "socket://printer.example.com:9100";
    Bind();
    EXPECT_EQ(settings().printSettingsFromDataModelForKey("HostName").value_or(""), "printer.example.com");
    // The binding also leaves the printer's model name in the callback's settings.
    EXPECT_EQ(callback.text(kPrinterModelNameSetting), "Vek Tarnline 3230 PS");
}

}  // namespace
