/*
 * Shows the printer's state as the data model reports it: media, toner and staple levels and a
 * line on the connection. Nothing is edited here, so save and restore succeed without doing
 * anything. After each settings transaction settingsDataModelDidupdate brings the work to the main
 * thread, and updateUIElements re-reads each group through the bridge of the shared print
 * settings. The fresh rows go into the pane's own lists, which the table and the toner collection
 * were bound to in loadInterface; the staple image and the status text are set directly on their
 * controls.
 */
#include "PrinterFeedBackPDE.h"

#include <cstdlib>

#include "Controls.h"
#include "FeedbackStatus.h"
#include "Image.h"
#include "MainQueue.h"
#include "PlatformBundle.h"
#include "PrintSettings.h"
#include "TableView.h"
#include "TonerLevelInfo.h"
#include "Translation.h"
#include "UIServices.h"
#include "ViewExtension.h"

// The initialisers are positional, so their order has to follow the members of PaneDescription.
const PaneDescription TLQ550_PrinterFeedBackPDE::kDescription = {"Printer feedback",
                                                                 "IDS_PRINTER_FEEDBACK",
                                                                 "IDS_PRINTER_FEEDBACK",
                                                                 "com.vek.rvx.pde.PrinterFeedBack",
                                                                 "PrinterFeedBack",
                                                                 nullptr,
                                                                 "getfeedback.html",
                                                                 true,
                                                                 "",
                                                                 false};

namespace
{

// Each name serves twice: it picks the frame from kSizes when the control is built, and it finds
// the control again through interface().outlet(). A name changed in one place only would break
// that link.
const char kMainView[] = "PrinterFeedBackMainView";
const char kConfigAboutView[] = "PrinterFeedBackConfigAboutButtonView";
const char kTonerCollection[] = "PrinterFeedBackTonerLevelCollection";
const char kStatusField[] = "PrinterFeedBackCommunicationStatusTextField";
const char kStapleImage[] = "PrinterFeedBackStapleLevelImageView";
const char kMediaTable[] = "PrinterFeedBackMediaStatusTable";

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {kMainView, {0, 0, 540, 560}},      {kStatusField, {20, 526, 500, 22}},  {kTonerCollection, {20, 100, 300, 416}},
    {kStapleImage, {340, 452, 64, 64}}, {kMediaTable, {340, 100, 180, 340}}, {kConfigAboutView, {0, 0, 540, 40}},
};

// One toner entry: name, bar and level text.
const ui::SizeEntry kTonerItemSizes[] = {
    {"tonerItem", {0, 0, 300, 104}},
    {"tonerName", {0, 40, 80, 22}},
    {"tonerImage", {90, 2, 50, 100}},
    {"tonerPercentage", {150, 40, 80, 22}},
};

// The toner array holds toner infos only: the pane alone fills it.
std::shared_ptr<ui::View> MakeTonerItem(ui::ObservableObject& object)
{
    // The builder holds the root until finish() hands it over, so the raw item pointer stays valid
    // while the three controls are added to it.
    const auto* info = static_cast<const TLQ550_TonerLevelInfo*>(&object);
    ui::ViewBuilder builder(kTonerItemSizes);
    ui::View* item = builder.makeRoot("tonerItem").get();
    auto name = builder.make<ui::TextField>("tonerName", item);
    name->setEditable(false);
    name->setStringValue(info->tonerName());
    builder.make<ui::ImageView>("tonerImage", item)->setImage(info->tonerImage());
    auto percentage = builder.make<ui::TextField>("tonerPercentage", item);
    percentage->setEditable(false);
    percentage->setStringValue(info->tonerPercentage());
    return builder.finish().root;
}

// Joins the ids with commas and puts none in front of the first: {3, 7} gives "3,7", {5} gives "5"
// and an empty list gives an empty text.
std::string IconText(const std::vector<int>& ids)
{
    std::string text;
    for (int id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

}  // namespace

TLQ550_PrinterFeedBackPDE::TLQ550_PrinterFeedBackPDE(PDEPluginCallback* callback)
    : TLQ550_PDEPane(kDescription, callback)
{
}

// Builds the controls empty; their contents arrive with the first updateUIElements. Only the
// bindings are made here, so the list members must exist before the view does.
ui::BuiltView TLQ550_PrinterFeedBackPDE::loadInterface()
{
    ui::ViewBuilder builder(kSizes);
    auto root = builder.makeRoot(kMainView);
    auto status = builder.make<ui::TextField>(kStatusField, root.get());
    status->setEditable(false);
    status->setSelectable(false);
    // An item is as wide as the collection (300 points) and 104 high, so the 416 points of height
    // hold four toners one above another, leaving aside any spacing.
    auto toners = builder.make<ui::CollectionView>(kTonerCollection, root.get());
    toners->setTransparent(true);
    // The collection shares the pane's array object. updateTonerList therefore replaces the
    // array's contents and never the array itself, which would leave the collection on the old
    // one.
    toners->setContent(m_arrayWithTonerLevels, MakeTonerItem);
    builder.make<ui::ImageView>(kStapleImage, root.get());
    auto media = builder.make<ui::TableView>(kMediaTable, root.get());
    media->addColumn({"title", "", false, 150});
    media->addColumn({"icons", "", false, 30});
    // The table reads the pane's list as it is when asked; the pane outlives its view.
    media->setDataSource(
        {[this] { return m_arrayWithMediaStatusDicts ? static_cast<int>(m_arrayWithMediaStatusDicts->size()) : 0; },
         [this](const std::string& column, int row) {
             // Reached only for rows that the count above has announced. While the list is absent
             // the count is 0, so the optional is not dereferenced; a row beyond the end makes
             // at() throw.
             const MacViewModelDynamicItem& item = m_arrayWithMediaStatusDicts->at(static_cast<size_t>(row));
             return column == "title" ? item.title : IconText(item.iconIds);
         },
         nullptr});
    // Made without a parent because addSubViewVertically puts it into the root.
    auto configAbout = builder.make<ui::View>(kConfigAboutView, nullptr);
    addSubViewVertically(root.get(), configAbout, true);
    return builder.finish();
}

void TLQ550_PrinterFeedBackPDE::willShow()
{
    // The flag lives in the shared print settings, not in this pane, and the pane only ever sets
    // it.
    pdePrintSettings().setIsInDriverPDE(true);
}

bool TLQ550_PrinterFeedBackPDE::saveValuesAndReturnError(std::string*)
{
    return true;
}

bool TLQ550_PrinterFeedBackPDE::restoreValuesAndReturnError(std::string*)
{
    return true;
}

bool TLQ550_PrinterFeedBackPDE::summaryInfo(std::vector<std::pair<std::string, std::string>>&)
{
    // The caller's list is left as it came: the pane has no settings to sum up.
    return false;
}

// May be called off the main thread, while the controls belong to the main thread. With a main
// queue the caller blocks until the refresh has run there; without one the refresh runs at once on
// the calling thread.
void TLQ550_PrinterFeedBackPDE::settingsDataModelDidupdate()
{
    // A pane destroyed before the main thread took the posted refresh is not touched.
    std::weak_ptr<bool> alive = m_alive;
    auto refresh = [this, alive] {
        if (alive.expired())
            return;
        // An exception must not travel out into the main queue or back into the bridge's notice,
        // so it ends here as a log entry.
        try
        {
            updateUIElements();
        }
        catch (const std::exception& e)
        {
            logger().error("The refresh failed: %s", e.what());
        }
    };
    ui::IMainQueue* queue = ui::CurrentUIServices().mainQueue;
    if (queue)
        ui::PerformOnMainAndWait(*queue, refresh);
    else
        refresh();
}

// The four steps don't depend on each other's results, but an exception in one skips those after
// it until the next notice.
void TLQ550_PrinterFeedBackPDE::updateUIElements()
{
    updateMediaList();
    updateTonerList();
    updateStapleList();
    updateConnectionStatus();
}

// Fetches a group's rows and drops their keys, keeping the order. Nothing is returned when there
// is no bridge or the lookup fails, which callers can tell from a group that is present but has no
// rows.
std::optional<std::vector<MacViewModelDynamicItem>> TLQ550_PrinterFeedBackPDE::retrieveListOfDynamicItemsForGroupId(
    const std::string& groupId)
{
    // Asking for the bridge creates, seeds and restores it when it is absent, so a refresh can do
    // more than read.
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!bridge)
        return std::nullopt;
    auto rows = bridge->TryGetDynamicItemsforGroupKey(groupId);
    if (!rows)
        return std::nullopt;
    std::vector<MacViewModelDynamicItem> items;
    // The rows are a local result, so their items can be moved out instead of copied.
    for (auto& row : *rows)
        items.push_back(std::move(row.second));
    return items;
}

void TLQ550_PrinterFeedBackPDE::updateMediaList()
{
    // The list has to be replaced before reloadData, because the table reads it through the data
    // source. A failed lookup clears it, and the table then shows no rows.
    m_arrayWithMediaStatusDicts = retrieveListOfDynamicItemsForGroupId("MediaStatus");
    // Counts refreshes, not differences: it also goes up when the new list equals the old one.
    ++m_mediaStatusChanges;
    if (auto table = interface().outlet<ui::TableView>(kMediaTable))
        table->reloadData();
}

void TLQ550_PrinterFeedBackPDE::updateTonerList()
{
    // Stays empty when the group can't be read, so the old toner levels disappear rather than
    // linger.
    std::vector<std::shared_ptr<ui::ObservableObject>> toners;
    if (auto rows = retrieveListOfDynamicItemsForGroupId("TonerStatus"))
    {
        for (const MacViewModelDynamicItem& row : *rows)
        {
            // A row that yields no toner info is left out; the others are still shown.
            if (auto info = TLQ550_TonerLevelInfo::initWithMacViewModelDynamicItem(row))
                toners.push_back(info);
        }
    }
    m_arrayWithTonerLevels->setObjects(std::move(toners));
}

void TLQ550_PrinterFeedBackPDE::updateStapleList()
{
    // Asks the bridge directly instead of using retrieveListOfDynamicItemsForGroupId, because
    // StapleImageName takes the rows together with their keys.
    std::vector<std::pair<std::string, MacViewModelDynamicItem>> rows;
    if (MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface())
    {
        if (auto found = bridge->TryGetDynamicItemsforGroupKey("StapleStatus"))
            rows = std::move(*found);
    }
    // The name is worked out even when there are no rows or no image view, so the member always
    // matches the latest lookup.
    m_stapleImageName = StapleImageName(rows);
    auto cell = interface().outlet<ui::ImageView>(kStapleImage);
    if (!cell)
        return;
    // An empty name sets a null image, which removes the picture of an earlier state. Otherwise
    // the file comes from the driver's bundle, with ".png" added to the name.
    cell->setImage(
        m_stapleImageName.empty()
            ? nullptr
            : ui::BundleImageNamed(PlatformBundle(pdePrintSettings().bundleForDriver()), m_stapleImageName + ".png"));
}

void TLQ550_PrinterFeedBackPDE::updateConnectionStatus()
{
    TLQ550_PrintSettings& settings = pdePrintSettings();
    FeedbackConnectionValues values;
    values.enableSNMP = settings.printSettingsFromDataModelForKey("EnableSNMP");
    values.hostName = settings.printSettingsFromDataModelForKey("HostName");
    m_bidiHostName = values.hostName.value_or("");
    // Only the exact text "Yes" counts. For any other value, or none, status and location stay
    // unset in the values, and the text is composed without them.
    if (values.enableSNMP && *values.enableSNMP == "Yes")
    {
        values.status = settings.printSettingsFromDataModelForKey("BidiConnectionStatus");
        values.location = settings.printSettingsFromDataModelForKey("PrinterLocation");
        m_bidiConnectionStatus = values.status.value_or("");
        m_bidiPrinterLocation = values.location.value_or("");
    }
    // The lookup borrows the settings by reference, which holds because they are the singleton and
    // outlive this call.
    const std::string text = ConnectionStatusText(
        values, [&settings](const std::string& id) { return settings.translation().getTranslationForStringId(id); });
    // Set as the placeholder, which a text field shows while its own string is empty; nothing here
    // gives this field a string.
    if (auto field = interface().outlet<ui::TextField>(kStatusField))
        field->setPlaceholder(text);
}
