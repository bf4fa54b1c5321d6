// The printer feedback pane over the Dovrin bundle: the status lists and
// values are written into the real settings model, as printer
// communication writes them, and the pane's view is read back.
#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <memory>
#include <thread>

#include "../Shell/FakeCallback.h"
#include "CRendererConstraintHandler.h"
#include "CollectionView.h"
#include "Controls.h"
#include "IDataModel.h"
#include "Image.h"
#include "MacDataModelInterface.h"
#include "PDEPane.h"
#include "PPDSettings.h"
#include "PlatformBundle.h"
#include "PrintDialogCups.h"
#include "PrintSettings.h"
#include "PrinterFeedBackPDE.h"
#include "ScopedEnv.h"
#include "TableView.h"
#include "TempFolder.h"
#include "TonerLevelInfo.h"
#include "UIServices.h"

// This program's constraint handler: the filter's pass-through one.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}

namespace
{

// Both paths lie in the build folder, so the bundle and its PPD have to be built before these
// tests can run.
const std::string kBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kPPD = std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd";
const std::string kPrefix = "com.vek.print.printsettings.";

// One row of a status list as key and value pairs. The values are wide because the data model's
// property bag takes them so; the pane hands its texts back as narrow strings.
typedef std::vector<std::pair<std::string, std::wstring>> Properties;

// Runs the pane against the shared settings object, which outlives each test. SetUp therefore
// binds it to this test's callback, and TearDown flushes its model again.
class PrinterFeedBackPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ppd = OpenPPDFile(kPPD);
        ASSERT_NE(ppd, nullptr);
        MarkPPDDefaults(ppd);
        callback.ppd = ppd;
        callback.uri = "file:///dev/null";
        callback.setText(kPrefix + "HostName", "127.0.0.1:1161");
        callback.setText(kPrefix + "EnableSNMP", "Yes");
        settings().instanceWithPDECallbackPluging(&callback, std::make_shared<TLQ550_PPDSettings>(&callback), kBundle);
        ASSERT_NE(settings().dataModelInterface(), nullptr);
        // Create returns the base interface. The cast down is sound because the template argument
        // names the type that was made, and release() passes the ownership on to the member.
        std::unique_ptr<IPDEPane> made = TLQ550_PDEPane::Create<TLQ550_PrinterFeedBackPDE>(&callback);
        pane.reset(static_cast<TLQ550_PrinterFeedBackPDE*>(made.release()));
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override
    {
        // Taken down in reverse order of use: the pane that shows the model, then the model, then
        // the PPD file that the callback still points to.
        pane.reset();
        settings().flushDataModel();
        ClosePPDFile(ppd);
    }
    static TLQ550_PrintSettings& settings() { return TLQ550_PrintSettings::sharedInstance(); }
    // Dereferences the bridge held by the settings, so it may be called only between SetUp and the
    // flush in TearDown.
    static IDataModel& model() { return *settings().dataModelInterface()->getDataModelInterfacePointer(); }

    // Replaces the whole list of a group, so an empty vector clears it. A failed assertion in here
    // returns from this helper alone; the calling test carries on.
    static void SetList(const std::string& group, const std::vector<Properties>& rows)
    {
        std::list<DataModelDynamicItem> items;
        for (const Properties& row : rows)
        {
            DataModelDynamicItem item;
            for (const auto& p : row)
                item.m_propertyBag[p.first] = p.second;
            items.push_back(item);
        }
        ASSERT_TRUE(model().TrySetDynamicItems(group, items)) << group;
    }
    static void SetValues(const DataModelValues& values) { ASSERT_TRUE(model().TrySetDataItems(values)); }

    // What printer communication writes for a printer that answered.
    static void WriteAnsweredPrinter()
    {
        // Two toners and two trays, but a single stapler row, since the staple picture needs
        // exactly one. The tests read toners and trays back in this order.
        SetList("TonerStatus",
                {{{"TonerColor", L"TonerColorBlack"}, {"TonerLevel", L"80"}, {"TonerState", L"TonerStateFull"}},
                 {{"TonerColor", L"TonerColorCyan"}, {"TonerLevel", L"10"}, {"TonerState", L"TonerStateLow"}}});
        SetList("MediaStatus", {{{"MediaDisplayName", L"Plain"}, {"MediaTrayLevel", L"25"}},
                                {{"MediaDisplayName", L"Glossy"}, {"MediaTrayLevel", L"50"}}});
        SetList("StapleStatus", {{{"StaplerID", L"101"}, {"StaplerStapleState", L"StaplerStapleStateLow"}}});
        SetValues({{"BidiConnectionStatus", L"BidiConnected"}, {"PrinterLocation", L"Room 4"}});
    }

    // Gives null when the pane has no view, when the identifier is unknown or when the view found
    // is of another type than T.
    template <class T>
    T* Find(const std::string& id)
    {
        ui::View* root = pane->panelView();
        return root ? dynamic_cast<T*>(root->findViewWithIdentifier(id)) : nullptr;
    }
    std::string StatusText()
    {
        auto* field = Find<ui::TextField>("PrinterFeedBackCommunicationStatusTextField");
        // The connection text is the field's placeholder, not its value, so stringValue() would
        // not give it.
        return field ? field->placeholder() : "<no field>";
    }

    // Declared before env, which reads its path. Members are destroyed in reverse, so the
    // environment is put back before the folder goes away.
    TempFolder home;
    // Points the home and cache folders at the temporary one, so that the user's own files do not
    // affect a run.
    ScopedEnv env{{"HOME", home.path().c_str()}, {"XDG_CACHE_HOME", home.path().c_str()}};
    // Comes before the pane, so the UI services exist while the pane is built and are still there
    // when it is destroyed.
    ui::HostUIServices services;
    FakeCallback callback;
    ppd_file_s* ppd = nullptr;
    std::unique_ptr<TLQ550_PrinterFeedBackPDE> pane;
};

bool SameImage(const ui::Image& a, const ui::Image& b)
{
    // The sizes are compared first, which keeps the pixel loop inside both pictures.
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.pixelAt(x, y) == b.pixelAt(x, y)))
                return false;
    return true;
}

TEST_F(PrinterFeedBackPaneTest, TheViewHoldsItsOutletsOnceWithTheButtonViewStackedBelow)
{
    ui::View* root = pane->panelView();
    ASSERT_NE(root, nullptr);
    // The second call has to return the view already built; a new one would leave the pane's
    // outlets pointing at the old one.
    EXPECT_EQ(pane->panelView(), root);
    EXPECT_EQ(root->identifier(), "PrinterFeedBackMainView");
    for (const char* id : {"PrinterFeedBackCommunicationStatusTextField", "PrinterFeedBackTonerLevelCollection",
                           "PrinterFeedBackStapleLevelImageView", "PrinterFeedBackMediaStatusTable"})
        EXPECT_NE(root->findViewWithIdentifier(id), nullptr) << id;
    // Counts direct children only, adding 1 for each match, so a button view added twice would
    // give 2.
    int buttonViews = 0;
    for (const auto& sub : root->subviews())
        buttonViews += sub->identifier() == "PrinterFeedBackConfigAboutButtonView";
    EXPECT_EQ(buttonViews, 1);
    const ui::View* buttons = root->findViewWithIdentifier("PrinterFeedBackConfigAboutButtonView");
    for (const auto& sub : root->subviews())
    {
        if (sub.get() != buttons)
        {
            // Frame y grows upwards. Each other child has to start above the top edge of the
            // button view, with no overlap and no shared edge.
            EXPECT_GT(sub->frame().y, buttons->frame().y + buttons->frame().height) << sub->identifier();
        }
    }
    EXPECT_TRUE(Find<ui::CollectionView>("PrinterFeedBackTonerLevelCollection")->isTransparent());
    EXPECT_EQ(pane->panelName(), "Printer feedback");
    EXPECT_EQ(pane->panelKind(), "com.vek.rvx.pde.PrinterFeedBack");
}

// A toner whose level the printer did not report (no supply for its
// marker, or the status rule's "unknown") shows its name only: no
// percentage and no bar, never "0 %" with an empty bar.
TEST_F(PrinterFeedBackPaneTest, ATonerWithoutAReportedLevelShowsNoPercentageAndNoBar)
{
    // Asking for the view builds it. Without this call there would be no outlets to look at.
    ASSERT_NE(pane->panelView(), nullptr);
    // Four toners for the four outcomes: a level, no level property, a negative level and a
    // reported zero. The last must stay "0 %" with a bar, apart from the two unknown ones.
    SetList("TonerStatus",
            {{{"TonerColor", L"TonerColorBlack"}, {"TonerLevel", L"80"}, {"TonerState", L"TonerStateFull"}},
             {{"TonerColor", L"TonerColorCyan"}, {"TonerState", L"TonerStateFull"}},
             {{"TonerColor", L"TonerColorYellow"}, {"TonerLevel", L"-2"}, {"TonerState", L"TonerStateLow"}},
             {{"TonerColor", L"TonerColorMagenta"}, {"TonerLevel", L"0"}, {"TonerState", L"TonerStateEmpty"}}});
    auto* toners = Find<ui::CollectionView>("PrinterFeedBackTonerLevelCollection");
    // Fatal, because the loop below indexes four entries.
    ASSERT_EQ(toners->subviews().size(), 4u);
    const struct
    {
        const char* name;
        const char* percentage;
        bool bar;
    } kToners[] = {{"Black", "80 %", true}, {"Cyan", "", false}, {"Yellow", "", false}, {"Magenta", "0 %", true}};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(kToners[i].name);
        ui::View& item = *toners->subviews()[i];
        EXPECT_EQ(item.findViewWithIdentifier("tonerName")->stringValue(), kToners[i].name);
        EXPECT_EQ(item.findViewWithIdentifier("tonerPercentage")->stringValue(), kToners[i].percentage);
        auto* bar = dynamic_cast<ui::ImageView*>(item.findViewWithIdentifier("tonerImage"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->image() != nullptr, kToners[i].bar);
    }
}

TEST_F(PrinterFeedBackPaneTest, AnAnsweredPrinterShowsConnectionTonersStaplerAndTrays)
{
    ASSERT_NE(pane->panelView(), nullptr);
    WriteAnsweredPrinter();
    // The model's own notice reached the pane: no explicit refresh here.
    EXPECT_EQ(StatusText(), "Connected to 127.0.0.1:1161, location 'Room 4'");
    // The three values behind the text are also kept by the pane. The host comes from SetUp, the
    // other two from WriteAnsweredPrinter.
    EXPECT_EQ(pane->bidiHostName(), "127.0.0.1:1161");
    EXPECT_EQ(pane->bidiConnectionStatus(), "BidiConnected");
    EXPECT_EQ(pane->bidiPrinterLocation(), "Room 4");

    // Toners: one entry each, in the model's order, with their bars.
    auto* toners = Find<ui::CollectionView>("PrinterFeedBackTonerLevelCollection");
    ASSERT_EQ(pane->arrayWithTonerLevels()->count(), 2u);
    ASSERT_EQ(toners->subviews().size(), 2u);
    const struct
    {
        const char* name;
        const char* percentage;
        int level;
        ui::Pixel colour;
    } kToners[] = {{"Black", "80 %", 80, {0, 0, 0, 255}}, {"Cyan", "10 %", 10, {0, 255, 255, 255}}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(kToners[i].name);
        ui::View& item = *toners->subviews()[i];
        EXPECT_EQ(item.findViewWithIdentifier("tonerName")->stringValue(), kToners[i].name);
        EXPECT_EQ(item.findViewWithIdentifier("tonerPercentage")->stringValue(), kToners[i].percentage);
        auto* bar = dynamic_cast<ui::ImageView*>(item.findViewWithIdentifier("tonerImage"));
        ASSERT_TRUE(bar && bar->image());
        // Rows count from the bottom, so level - 1 is the top row of the bar: row 79 for 80 %. The
        // next check takes the row above, which must have another colour.
        EXPECT_EQ(bar->image()->pixelAt(25, kToners[i].level - 1), kToners[i].colour);
        EXPECT_FALSE(bar->image()->pixelAt(25, kToners[i].level) == kToners[i].colour);
    }

    auto* staple = Find<ui::ImageView>("PrinterFeedBackStapleLevelImageView");
    ASSERT_TRUE(staple && staple->image());
    auto low = ui::BundleImageNamed(PlatformBundle(kBundle), "staple_low.png");
    ASSERT_NE(low, nullptr);
    // Compared pixel by pixel with a picture loaded separately, so it does not matter whether the
    // pane shares the image object.
    EXPECT_TRUE(SameImage(*staple->image(), *low));
    EXPECT_EQ(pane->stapleImageName(), "staple_low");

    auto* media = Find<ui::TableView>("PrinterFeedBackMediaStatusTable");
    ASSERT_EQ(media->numberOfRows(), 2);
    // Trays show the level in brackets without a space before the sign, unlike the toner's "80 %".
    EXPECT_EQ(media->objectValue("title", 0), "Plain (25%)");
    EXPECT_EQ(media->objectValue("title", 1), "Glossy (50%)");
    EXPECT_NE(media->objectValue("icons", 0), "");
}

TEST_F(PrinterFeedBackPaneTest, EveryStaplePictureIsInTheBundleAndDistinct)
{
    ASSERT_NE(pane->panelView(), nullptr);
    std::vector<std::shared_ptr<ui::Image>> shown;
    for (const wchar_t* state : {L"StaplerStapleStateEmpty", L"StaplerStapleStateLow", L"StaplerStapleStateFull"})
    {
        // Each write replaces the single stapler row, so the pane has to swap its picture without
        // being asked.
        SetList("StapleStatus", {{{"StaplerID", L"1"}, {"StaplerStapleState", state}}});
        auto image = Find<ui::ImageView>("PrinterFeedBackStapleLevelImageView")->image();
        ASSERT_NE(image, nullptr);
        // Compares with the pictures of the states before it, so that after three rounds each pair
        // has been checked once.
        for (const auto& other : shown)
            EXPECT_FALSE(SameImage(*image, *other));
        shown.push_back(image);
    }
    // The loop ends with the full state, and the name must have followed the picture.
    EXPECT_EQ(pane->stapleImageName(), "staple_full");
}

TEST_F(PrinterFeedBackPaneTest, ConnectionTextsFollowTheModel)
{
    ASSERT_NE(pane->panelView(), nullptr);
    // Writes one value and leaves the rest alone, so the host and the SNMP switch from SetUp still
    // apply in the steps that follow.
    SetValues({{"BidiConnectionStatus", L"BidiConnecting"}});
    EXPECT_EQ(StatusText(), "Connecting to 127.0.0.1:1161...");
    SetValues({{"BidiConnectionStatus", L"BidiConnected"}});
    // No location has been written in this test, so the text falls back to the word for unknown.
    EXPECT_EQ(StatusText(), "Connected to 127.0.0.1:1161, location unknown");
    SetValues({{"BidiConnectionStatus", L"BidiUnConnected"}});
    EXPECT_EQ(StatusText(), "Printer communication is not configured");
    // The status is still BidiUnConnected here. Switching communication off takes precedence over
    // it and brings the host back into the text.
    SetValues({{"EnableSNMP", L"No"}});
    EXPECT_EQ(StatusText(), "127.0.0.1:1161: Printer communication is switched off");
}

TEST_F(PrinterFeedBackPaneTest, AHiddenPaneRefreshesToo)
{
    ASSERT_NE(pane->panelView(), nullptr);
    pane->willShow();
    EXPECT_TRUE(settings().isInDriverPDE());
    // This call answers whether the pane may hide and also clears the flag that willShow set, so
    // the flag has to be read after it.
    EXPECT_TRUE(pane->shouldHide());
    EXPECT_FALSE(settings().isInDriverPDE());
    WriteAnsweredPrinter();
    // The update arrives while the pane is hidden and must not wait for the next willShow.
    EXPECT_EQ(pane->arrayWithTonerLevels()->count(), 2u);
    EXPECT_EQ(StatusText(), "Connected to 127.0.0.1:1161, location 'Room 4'");
}

TEST_F(PrinterFeedBackPaneTest, EmptyListsLeaveNothingShown)
{
    ASSERT_NE(pane->panelView(), nullptr);
    // Filled first, so that the empty lists below have something to remove.
    WriteAnsweredPrinter();
    SetList("TonerStatus", {});
    SetList("MediaStatus", {});
    EXPECT_EQ(pane->arrayWithTonerLevels()->count(), 0u);
    EXPECT_TRUE(Find<ui::CollectionView>("PrinterFeedBackTonerLevelCollection")->subviews().empty());
    EXPECT_EQ(Find<ui::TableView>("PrinterFeedBackMediaStatusTable")->numberOfRows(), 0);
    // An empty media list is still a list: the pane hands out an empty one rather than none.
    ASSERT_TRUE(pane->arrayWithMediaStatusDicts());
    EXPECT_TRUE(pane->arrayWithMediaStatusDicts()->empty());
}

TEST_F(PrinterFeedBackPaneTest, AnUpdateFromAWorkerIsDoneOnTheMainThreadBeforeTheWorkerGoesOn)
{
    ASSERT_NE(pane->panelView(), nullptr);
    WriteAnsweredPrinter();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Set by the worker only after its call has returned, so an observer that still sees false
    // knows the worker is waiting.
    std::atomic<bool> workerReturned{false};
    std::atomic<int> refreshes{0};
    // Plain bools are enough as long as the refresh runs on the main thread, which is also the one
    // that reads them below.
    bool allOnMain = true;
    bool workerWaited = true;
    // Called when the toner list changes. It counts the refreshes and notes for each one the
    // thread it ran on and whether the worker was still waiting.
    pane->arrayWithTonerLevels()->addObserver([&](ui::ObservableArray&) {
        ++refreshes;
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        workerWaited = workerWaited && !workerReturned;
    });
    std::thread worker([&] {
        settings().DataModelDidUpdate();
        workerReturned = true;
    });
    // The main thread has to work its queue here, before the join. The worker does not return
    // until its refresh has run, so joining first would leave both waiting for each other.
    const bool done = services.mainQueue().RunUntil([&] { return workerReturned.load(); },
                                                    ui::IMainQueue::Clock::now() + std::chrono::seconds(20));
    worker.join();
    ASSERT_TRUE(done);
    // One update gives one change of the toner list; clearing and refilling it in separate notices
    // would count more.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(workerWaited);
}

// The main queue, counting what is posted to it.
class CountingQueue : public ui::IMainQueue
{
public:
    // Keeps a reference to the real queue and passes every call on, so that queue has to outlive
    // this one.
    explicit CountingQueue(ui::IMainQueue& queue) : m_queue(queue) {}
    bool IsMainThread() const override { return m_queue.IsMainThread(); }
    void Post(std::function<void()> work) override
    {
        m_queue.Post(std::move(work));
        // Counted after the hand-over, so whoever sees the number rise knows the work is already
        // in the queue.
        ++posted;
    }
    void PostAfter(Clock::duration delay, std::function<void()> work) override
    {
        m_queue.PostAfter(delay, std::move(work));
        ++posted;
    }
    size_t RunPending() override { return m_queue.RunPending(); }
    bool RunUntil(const std::function<bool()>& done, Clock::time_point deadline) override
    {
        return m_queue.RunUntil(done, deadline);
    }
    // Atomic because the worker raises it while the main thread polls it.
    std::atomic<int> posted{0};

private:
    ui::IMainQueue& m_queue;
};

TEST_F(PrinterFeedBackPaneTest, ARefreshPostedForAPaneDestroyedMeanwhileTouchesNothing)
{
    ASSERT_NE(pane->panelView(), nullptr);
    CountingQueue queue(services.mainQueue());
    // A copy of the services with only the queue exchanged; the rest still points at the fixture's
    // objects.
    ui::UIServices counting = services.services();
    counting.mainQueue = &queue;
    ui::InstallUIServices(&counting);
    // The worker needs a plain pointer, because the owning one is reset while its call is still
    // waiting.
    TLQ550_PrinterFeedBackPDE* raw = pane.get();
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        raw->settingsDataModelDidupdate();
        returned = true;
    });
    // One deadline for both waits, so together they take 20 seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for the post without running the queue. The refresh is then certain to be pending, not
    // done, when the pane is destroyed.
    while (queue.posted == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    pane.reset();
    // Now the pending refresh gets its turn with the pane gone. It must skip the pane and still
    // let the waiting worker go on.
    const bool done = queue.RunUntil([&] { return returned.load(); }, deadline);
    worker.join();
    // The installed services and the queue are locals of this test, so the fixture's own are put
    // back before they go out of scope.
    ui::InstallUIServices(&services.services());
    EXPECT_TRUE(done);
    // A single post: destroying the pane must not queue another refresh, and neither may the
    // skipped one.
    EXPECT_EQ(queue.posted, 1);
}

TEST_F(PrinterFeedBackPaneTest, SaveRestoreAndSummaryDoNothing)
{
    ASSERT_NE(pane->panelView(), nullptr);
    const auto before = callback.settings;
    // A marker text: an error written by either call would replace it, even if the call returned
    // true.
    std::string error = "untouched";
    EXPECT_TRUE(pane->saveValuesAndReturnError(&error));
    EXPECT_TRUE(pane->restoreValuesAndReturnError(&error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(callback.settings.size(), before.size());
    // Starts with one entry, to show that the pane neither adds to nor clears what the caller has
    // already collected.
    std::vector<std::pair<std::string, std::string>> info = {{"kept", "x"}};
    EXPECT_FALSE(pane->summaryInfo(info));
    EXPECT_EQ(info.size(), 1u);
    EXPECT_FALSE(pane->shouldShowHelp());
}

}  // namespace
