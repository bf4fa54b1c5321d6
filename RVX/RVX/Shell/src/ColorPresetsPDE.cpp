/*
 * Shows and edits the colour bar, info bar and colour preset settings of a print dialog pane. A
 * model notice refills the choices, then the selections, then the layout and enabled states, while
 * a popup action stores the chosen key in its selection and writes it to the model. The custom
 * preset dialog runs modally on the same settings, which it reaches through DialogHost. Before it
 * opens, the values it can change are cached: Cancel writes them back, OK takes over the preset
 * name found in the model.
 */
#include "ColorPresetsPDE.h"

#include <exception>

#include "Controls.h"
#include "MacDataModelInterface.h"
#include "PrintSettings.h"
#include "TranslateExtension.h"
#include "Translation.h"
#include "UIServices.h"
#include "ViewExtension.h"

const PaneDescription TLQ550_ColorPresetsPDE::kDescription = {
    "Color", "IDS_COLOR", "IDS_COLOR", "com.vek.rvx.pde.ColorPresetsKind", "ColorPresets", "ColorPDE", "Color.html",
    true,    "",          false};

namespace
{

// Both the key of the "no bar" choice and the selection that disables a bar's position and
// alignment popups.
const char kNone[] = "None";
// Stands for "no named preset" in the popup. The model gets an empty preset name in its place.
const char kCustom[] = "IDS_CUSTOM";
// Model key of the follow mode, written here as "ColorPresetFollowName" or
// "ColorPresetFollowNone".
const char kFollow[] = "ColorPresetFollow";

// Indexes into m_popups, so the order has to match the initialiser in the constructor; otherwise
// an action would write one popup's selection under another's key.
enum
{
    kColorBar,
    kColorBarPosition,
    kColorBarAlignment,
    kInfoBar,
    kInfoBarPosition,
    kInfoBarAlignment
};

// Every value the custom dialog edits, and the preset: what Cancel restores.
const char* const kCachedKeys[] = {"colorTicket",       "RgbSourceProfile",      "RgbRenderingIntent",
                                   "RgbOverrule",       "CmykSourceProfile",     "CmykRenderingIntent",
                                   "CmykOverrule",      "SpotColourMatching",    "Halftone text",
                                   "Halftone graphics", "ColorMappingGroupName", "colorPreset"};

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"colorPresetsMainView", {0, 0, 540, 300}},
    {"colorBarView", {0, 0, 460, 88}},
    {"colorBarLabel", {0, 60, 160, 20}},
    {"colorBarList", {170, 58, 220, 24}},
    {"colorBarPositionLabel", {0, 32, 160, 20}},
    {"colorBarPositionList", {170, 30, 220, 24}},
    {"colorBarAlignmentLabel", {0, 4, 160, 20}},
    {"colorBarAlignmentList", {170, 2, 220, 24}},
    {"infoBarView", {0, 0, 460, 88}},
    {"infoBarLabel", {0, 60, 160, 20}},
    {"infoBarList", {170, 58, 220, 24}},
    {"infoBarPositionLabel", {0, 32, 160, 20}},
    {"infoBarPositionList", {170, 30, 220, 24}},
    {"infoBarAlignmentLabel", {0, 4, 160, 20}},
    {"infoBarAlignmentList", {170, 2, 220, 24}},
    {"colorPresets", {0, 0, 460, 60}},
    {"colorPresetLabel", {0, 34, 160, 20}},
    {"colorPresetList", {170, 32, 220, 24}},
    {"customPreset", {170, 2, 220, 28}},
};

void Label(ui::ViewBuilder& builder, const std::string& name, ui::View* parent, const std::string& text)
{
    // The callers pass a string id as the text. RecalculateViewLayout translates the whole tree
    // once the groups are attached.
    auto label = builder.make<ui::TextField>(name, parent);
    label->setEditable(false);
    label->setStringValue(text);
}

bool BeginsWithIds(const std::string& text)
{
    // Tells a string id, which needs a translation, from a title that is shown as it is.
    // "IDS_NONE" matches; a text shorter than four characters, the empty one included, does not.
    return text.compare(0, 4, "IDS_") == 0;
}

}  // namespace

// Lends the custom dialog the print settings and relays their change
// notices to it.
class TLQ550_ColorPresetsPDE::DialogHost : public ICustomColorPresetHost
{
public:
    explicit DialogHost(TLQ550_PrintSettings& settings) : m_settings(settings) {}
    ~DialogHost() override
    {
        // A dialog may go without unsubscribing; the settings would then keep a pointer to a
        // destroyed relay.
        if (m_relay)
            m_settings.unSubscribe(m_relay.get());
    }

    MacDataModelInterface* dataModelInterface() override { return m_settings.dataModelInterface(); }
    const TLQ550_Translation& translation() override { return m_settings.translation(); }
    std::string bundleForDriver() override { return m_settings.bundleForDriver(); }
    bool subscribe(TLQ550_CustomColorPresetController& dialog) override
    {
        // A relay exists exactly while a dialog is subscribed, so a second subscription is
        // refused.
        if (m_relay)
            return false;
        m_relay.reset(new Relay(dialog));
        TLQ550_PrintSettingsClient client;
        client.setIClientName(dialog.clientName());
        client.setIClientSettingsPath(m_settings.GetFQDNForKey(""));
        // The settings are given the raw relay pointer, so m_relay has to own it beforehand. On
        // refusal the relay is dropped, which lets a later attempt start afresh.
        if (m_settings.subscribe(m_relay.get(), client))
            return true;
        m_relay.reset();
        return false;
    }
    void unSubscribe(TLQ550_CustomColorPresetController&) override
    {
        if (!m_relay)
            return;
        // Unsubscribed before it is destroyed, so that no notice can reach a deleted relay.
        m_settings.unSubscribe(m_relay.get());
        m_relay.reset();
    }

private:
    // Passes the observer calls on to the dialog. It holds a plain reference, so the dialog has to
    // outlive the subscription.
    class Relay : public PrintSettingsObserverDelegate
    {
    public:
        explicit Relay(TLQ550_CustomColorPresetController& dialog) : m_dialog(dialog) {}
        std::string clientName() const override { return m_dialog.clientName(); }
        void settingsDataModelDidupdate() override { m_dialog.settingsDataModelDidupdate(); }
        void settingsUpdatedWithKey(const std::string& key, const std::string& value) override
        {
            m_dialog.settingsUpdatedWithKey(key, value);
        }
        void settingsDidUpdate() override { m_dialog.settingsDidUpdate(); }

    private:
        TLQ550_CustomColorPresetController& m_dialog;
    };

    TLQ550_PrintSettings& m_settings;
    std::unique_ptr<Relay> m_relay;
};

// Each popup row gives the outlet, the model key and the fallback selection; choices and selection
// start empty. The fallback applies only while no selection has been made, as updateUIValues
// shows. The dialog host borrows the pane's print settings and so must not outlive them.
TLQ550_ColorPresetsPDE::TLQ550_ColorPresetsPDE(PDEPluginCallback* callback)
    : TLQ550_PDEPane(kDescription, callback),
      m_popups{{"colorBarList", "ColorBar", kNone, {}, {}},
               {"colorBarPositionList", "ColorBarPosition", "Left", {}, {}},
               {"colorBarAlignmentList", "ColorBarAlignment", "CenterAlignment", {}, {}},
               {"infoBarList", "InfoBar", kNone, {}, {}},
               {"infoBarPositionList", "InfoBarPosition", "Right", {}, {}},
               {"infoBarAlignmentList", "InfoBarAlignment", "CenterAlignment", {}, {}}},
      m_dialogHost(new DialogHost(pdePrintSettings()))
{
}

TLQ550_ColorPresetsPDE::~TLQ550_ColorPresetsPDE()
{
    // The dialog was built with a reference to the host and may still use it while it is being
    // destroyed, so it goes first.
    _customColorPresetController.reset();
    m_dialogHost.reset();
}

ui::BuiltView TLQ550_ColorPresetsPDE::loadInterface()
{
    // Frames come from kSizes by view name. In a row, label and list share a centre line: y 60
    // with height 20 and y 58 with height 24 both centre on 70. The next row lies 28 points lower.
    ui::ViewBuilder builder(kSizes);
    builder.makeRoot("colorPresetsMainView");

    // The three groups are made without a parent, because RecalculateViewLayout decides on each
    // pass which of them go into the root.
    auto colorBar = builder.make<ui::View>("colorBarView", nullptr);
    Label(builder, "colorBarLabel", colorBar.get(), "IDS_COLORBAR");
    builder.make<ui::PopUpButton>("colorBarList", colorBar.get());
    Label(builder, "colorBarPositionLabel", colorBar.get(), "IDS_COLORBAR_POSITION");
    builder.make<ui::PopUpButton>("colorBarPositionList", colorBar.get());
    Label(builder, "colorBarAlignmentLabel", colorBar.get(), "IDS_COLORBAR_ALIGNMENT");
    builder.make<ui::PopUpButton>("colorBarAlignmentList", colorBar.get());

    auto infoBar = builder.make<ui::View>("infoBarView", nullptr);
    Label(builder, "infoBarLabel", infoBar.get(), "IDS_INFOBAR");
    builder.make<ui::PopUpButton>("infoBarList", infoBar.get());
    Label(builder, "infoBarPositionLabel", infoBar.get(), "IDS_INFOBAR_POSITION");
    builder.make<ui::PopUpButton>("infoBarPositionList", infoBar.get());
    Label(builder, "infoBarAlignmentLabel", infoBar.get(), "IDS_INFOBAR_ALIGNMENT");
    builder.make<ui::PopUpButton>("infoBarAlignmentList", infoBar.get());

    auto presets = builder.make<ui::View>("colorPresets", nullptr);
    Label(builder, "colorPresetLabel", presets.get(), "IDS_FEA_COLOURMODE");
    builder.make<ui::PopUpButton>("colorPresetList", presets.get());
    builder.make<ui::Button>("customPreset", presets.get(), "IDS_CUSTOMSETTINGS")->setAction([this](ui::Control&) {
        OnClickCustomPresets();
    });

    ui::BuiltView built = builder.finish();
    // The outlets are needed by the bindings below before the base keeps them.
    const auto bind = [&built, this](const char* outlet, std::string& selection,
                                     void (TLQ550_ColorPresetsPDE::*action)()) {
        // The action keeps a reference to the selection string, so the elements of m_popups must
        // stay where they are for as long as the buttons can fire.
        built.outlet<ui::PopUpButton>(outlet)->setAction([this, &selection, action](ui::Control& sender) {
            const ui::PopUpButton::Item* item = static_cast<ui::PopUpButton&>(sender).selectedItem();
            if (!item)
                return;
            // The represented object is the untranslated key, so what reaches the model does not
            // depend on the user's language. It is stored before the action runs because the
            // action reads it from there.
            selection = item->representedObject;
            (this->*action)();
        });
    };
    bind("colorBarList", m_popups[kColorBar].selection, &TLQ550_ColorPresetsPDE::OnSelectChangeColorBar);
    bind("colorBarPositionList", m_popups[kColorBarPosition].selection,
         &TLQ550_ColorPresetsPDE::OnSelectChangeColorBarPosition);
    bind("colorBarAlignmentList", m_popups[kColorBarAlignment].selection,
         &TLQ550_ColorPresetsPDE::OnSelectChangeColorAlignment);
    bind("infoBarList", m_popups[kInfoBar].selection, &TLQ550_ColorPresetsPDE::OnSelectChangeInfoBar);
    bind("infoBarPositionList", m_popups[kInfoBarPosition].selection,
         &TLQ550_ColorPresetsPDE::OnSelectChangeInfoBarPosition);
    bind("infoBarAlignmentList", m_popups[kInfoBarAlignment].selection,
         &TLQ550_ColorPresetsPDE::OnSelectChangeInfoBarAlignment);
    bind("colorPresetList", selColorPreset_, &TLQ550_ColorPresetsPDE::OnSelectChangeColorPresets);
    return built;
}

std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> TLQ550_ColorPresetsPDE::featureSubViews()
{
    const auto& o = interface().outlets;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> list;
    // Only the exact text "true" offers a bar group; a missing value counts as absent. The preset
    // group is offered unconditionally, and the list order is the order on the pane.
    if (Value("ColorBarsPresent").value_or("") == "true")
        list.emplace_back("IDD_FEA_COLORBARS", o.at("colorBarView"));
    if (Value("InfoBarsPresent").value_or("") == "true")
        list.emplace_back("IDD_FEA_INFOBARS", o.at("infoBarView"));
    list.emplace_back("IDD_FEA_COLORPRESET", o.at("colorPresets"));
    return list;
}

// ---- reading and writing -----------------------------------------------------------

std::optional<std::string> TLQ550_ColorPresetsPDE::Value(const std::string& key)
{
    return pdePrintSettings().printSettingsFromDataModelForKey(key);
}

void TLQ550_ColorPresetsPDE::Write(const std::string& value, const std::string& key)
{
    pdePrintSettings().updatePrintSettingsToDataModel(value, key);
}

void TLQ550_ColorPresetsPDE::Write(const std::vector<std::pair<std::string, std::string>>& values)
{
    // Gathers the values into one dictionary, so that settings which belong together, such as the
    // follow mode and the preset name, reach the model in a single update.
    PlatformDictionary dictionary;
    for (const auto& entry : values)
        dictionary.setString(entry.first, entry.second);
    pdePrintSettings().updatePrintSettingsToDataModel(dictionary);
}

// ---- lists, values, states ---------------------------------------------------------

TLQ550_ColorPresetsPDE::Choices TLQ550_ColorPresetsPDE::fillBars(const std::string& groupKey)
{
    const TLQ550_Translation& translation = pdePrintSettings().translation();
    // "None" is there even when the model has no rows, so a bar can be switched off in any case. A
    // row with the same key replaces its title.
    Choices choices = {{kNone, translation.getTranslationForStringId("IDS_NONE")}};
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    const auto rows = bridge ? bridge->TryGetDynamicItemsforGroupKey(groupKey) : std::nullopt;
    if (!rows)
        return choices;
    for (const auto& row : *rows)
        choices[row.first] = BeginsWithIds(row.second.title) ? translation.getTranslationForStringId(row.second.title)
                                                             : row.second.title;
    return choices;
}

void TLQ550_ColorPresetsPDE::fillColorPresetList()
{
    const TLQ550_Translation& translation = pdePrintSettings().translation();
    Choices choices;
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    const auto rows = bridge ? bridge->TryGetDynamicItemsforGroupKey("colorPresets") : std::nullopt;
    if (rows)
    {
        for (const auto& row : *rows)
        {
            const std::string& title = row.second.title;
            // A row with an empty key but a string id as title is filed under that id. An empty
            // key titled "IDS_CUSTOM" therefore becomes the custom entry, which updateUIValues
            // selects by that very key.
            if (BeginsWithIds(title))
                choices[row.first.empty() ? title : row.first] = translation.getTranslationForStringId(title);
            else
                choices[row.first] = title;
        }
    }
    colorPresetsDict_ = choices;
}

void TLQ550_ColorPresetsPDE::fillUIValues()
{
    // The bridge is absent until the singleton is bound to a dialog.
    if (!pdePrintSettings().dataModelInterface())
        return;
    // The choices have to be filled before updateUIValues runs, since it accepts a model value
    // only if it is among them.
    m_popups[kColorBar].choices = fillBars("ColorBarList");
    m_popups[kColorBarPosition].choices = genericFill("ColorBarPosition");
    m_popups[kColorBarAlignment].choices = genericFill("ColorBarAlignment");
    m_popups[kInfoBar].choices = fillBars("InfoBarList");
    m_popups[kInfoBarPosition].choices = genericFill("InfoBarPosition");
    m_popups[kInfoBarAlignment].choices = genericFill("InfoBarAlignment");
    fillColorPresetList();
}

void TLQ550_ColorPresetsPDE::updateUIValues()
{
    for (Popup& popup : m_popups)
    {
        const std::optional<std::string> value = Value(popup.dataKey);
        // A missing or unlisted model value leaves the previous selection standing; the fallback
        // steps in only if there was none.
        if (value && popup.choices.count(*value))
            popup.selection = *value;
        if (popup.selection.empty())
            popup.selection = popup.fallback;
    }
    const std::optional<std::string> preset = Value("colorPreset");
    // Unlike the bars, the preset does not keep its earlier selection: a missing, empty or unknown
    // name that is not in the list shows as custom.
    selColorPreset_ = preset && colorPresetsDict_.count(*preset) ? *preset : kCustom;
    // The selections are kept up to date even before the views are loaded; only showing them needs
    // the interface.
    if (!interface().root)
        return;
    for (const Popup& popup : m_popups)
        ShowPopup(popup.outlet, popup.choices, popup.selection);
    ShowPopup("colorPresetList", colorPresetsDict_, selColorPreset_);
}

void TLQ550_ColorPresetsPDE::ShowPopup(const char* outlet, const Choices& choices, const std::string& selection)
{
    auto popup = interface().outlet<ui::PopUpButton>(outlet);
    if (!popup)
        return;
    // The list is rebuilt from scratch, as both the choices and their titles may have changed
    // since the last call.
    popup->removeAllItems();
    for (const auto& choice : choices)
    {
        ui::PopUpButton::Item item;
        item.title = choice.second;
        item.representedObject = choice.first;
        popup->addItem(item);
    }
    // Looked up by key and not by title, because two choices may share a translated title.
    popup->selectItemAtIndex(popup->indexOfItemWithRepresentedObject(selection));
}

void TLQ550_ColorPresetsPDE::updateUIState()
{
    // Comes first, so that the groups on the pane match the model before the popups in them are
    // enabled or disabled.
    RecalculateViewLayout();
    if (!interface().root)
        return;
    const auto enableBar = [this](const char* presentKey, const Popup& bar, const char* position,
                                  const char* alignment) {
        // A bar that is not present has no group on the pane, so its popups keep the state they
        // had.
        if (Value(presentKey).value_or("") != "true")
            return;
        // Position and alignment mean nothing without a bar, so both follow the bar's own
        // selection.
        const bool on = bar.selection != kNone;
        interface().outlet<ui::PopUpButton>(position)->setEnabled(on);
        interface().outlet<ui::PopUpButton>(alignment)->setEnabled(on);
    };
    enableBar("ColorBarsPresent", m_popups[kColorBar], "colorBarPositionList", "colorBarAlignmentList");
    enableBar("InfoBarsPresent", m_popups[kInfoBar], "infoBarPositionList", "infoBarAlignmentList");
}

void TLQ550_ColorPresetsPDE::RecalculateViewLayout()
{
    ui::View* root = interface().root.get();
    if (!root || !isShown())
        return;
    // Detaching does not destroy the groups: the interface's outlets still own them, and the loop
    // below can attach them again.
    while (!root->subviews().empty())
        root->subviews().back()->removeFromSuperview();
    // Clears the size left by the previous layout before the groups are stacked again.
    root->setFrameSize({5, 5});
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    for (const auto& feature : featureSubViews())
    {
        // A group has to pass two tests: featureSubViews offers it and the model declares it valid
        // for this pane. Without a bridge the pane stays empty.
        if (bridge && bridge->IsValidFeature(feature.first, kDescription.paneName))
            addSubViewVertically(root, feature.second, true);
    }
    // Done after attaching, because only groups under the root are reached. Detached ones get
    // their texts when a later layout brings them in.
    translate(*root, pdePrintSettings().translation());
}

void TLQ550_ColorPresetsPDE::settingsDataModelDidupdate()
{
    // A hidden or unloaded pane ignores the notice.
    if (!interface().root || !isShown())
        return;
    // A notice comes from the model's transaction: nothing may leave here.
    try
    {
        // The order matters: selections are checked against the new choices, and the enabled
        // states depend on the new selections.
        fillUIValues();
        updateUIValues();
        updateUIState();
    }
    catch (const std::exception& e)
    {
        logger().error("settingsDataModelDidupdate failed: %s", e.what());
    }
}

// ---- actions -----------------------------------------------------------------------

void TLQ550_ColorPresetsPDE::OnSelectChangeColorBar()
{
    // The bound action has already stored the chosen key in the selection, so this only passes it
    // on. The other five bar handlers work the same way, each with its own index and model key.
    Write(m_popups[kColorBar].selection, "ColorBar");
}

void TLQ550_ColorPresetsPDE::OnSelectChangeColorBarPosition()
{
    Write(m_popups[kColorBarPosition].selection, "ColorBarPosition");
}

void TLQ550_ColorPresetsPDE::OnSelectChangeColorAlignment()
{
    Write(m_popups[kColorBarAlignment].selection, "ColorBarAlignment");
}

void TLQ550_ColorPresetsPDE::OnSelectChangeInfoBar()
{
    Write(m_popups[kInfoBar].selection, "InfoBar");
}

void TLQ550_ColorPresetsPDE::OnSelectChangeInfoBarPosition()
{
    Write(m_popups[kInfoBarPosition].selection, "InfoBarPosition");
}

void TLQ550_ColorPresetsPDE::OnSelectChangeInfoBarAlignment()
{
    Write(m_popups[kInfoBarAlignment].selection, "InfoBarAlignment");
}

void TLQ550_ColorPresetsPDE::OnSelectChangeColorPresets()
{
    // Custom clears the preset name and stops following; a named preset does both the other way
    // round. Mode and name go out together, so the model does not see a new name under the old
    // mode.
    if (selColorPreset_ == kCustom)
        Write({{kFollow, "ColorPresetFollowNone"}, {"colorPreset", ""}});
    else
        Write({{kFollow, "ColorPresetFollowName"}, {"colorPreset", selColorPreset_}});
}

void TLQ550_ColorPresetsPDE::cacheCustomSelection()
{
    // Drops what an earlier dialog left behind, so that Cancel cannot bring back values from a
    // previous opening.
    m_cachedCustomSelection.clear();
    for (const char* key : kCachedKeys)
    {
        // A key without a value is left out of the cache, and Cancel then writes nothing for it.
        // An empty value is kept and written back as empty.
        if (const std::optional<std::string> value = Value(key))
            m_cachedCustomSelection.emplace_back(key, *value);
    }
}

void TLQ550_ColorPresetsPDE::setCachedCustomSelectionToDataModel()
{
    // The follow mode the pane set on opening, so that the model takes the
    // values and the preset name back as they were and ties neither to the other.
    std::vector<std::pair<std::string, std::string>> values = {{kFollow, "ColorPresetFollowNone"}};
    // The mode and the cached values travel in one dictionary and so arrive as a single update.
    values.insert(values.end(), m_cachedCustomSelection.begin(), m_cachedCustomSelection.end());
    Write(values);
}

void TLQ550_ColorPresetsPDE::OnClickCustomPresets()
{
    // Set for as long as the dialog runs, so a second click during the modal loop does nothing.
    if (_customColorPresetController)
        return;
    // Taken first, so that Cancel gives a "Default" colour ticket back too.
    cacheCustomSelection();
    // The dialog opens on "BlackAndWhite" if the ticket is "Default". This is written before the
    // controller is built.
    if (Value("colorTicket").value_or("") == "Default")
        Write("BlackAndWhite", "colorTicket");
    // Stops the model from following a preset name while single values are edited in the dialog.
    Write("ColorPresetFollowNone", kFollow);

    _customColorPresetController.reset(new TLQ550_CustomColorPresetController(this, *m_dialogHost));
    // Cleared before the modal loop starts; EndDialog sets it from within the loop, which tells
    // the code below whether OK or Cancel has already closed the window.
    m_dialogEnded = false;
    ui::Window& window = _customColorPresetController->window();
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
    {
        modal->runModalForWindow(window);
    }
    else
    {
        logger().error("No modal runner: the custom colour preset dialog cannot run.");
    }
    // The dialog's own button action has returned by now: release it here.
    if (!m_dialogEnded)
        window.close();
    _customColorPresetController.reset();
}

// Called from the dialog's own button callbacks, so it only stops the loop and closes the window.
// Destroying the controller here would delete the object whose method is still on the stack;
// OnClickCustomPresets does that after the loop has returned.
void TLQ550_ColorPresetsPDE::EndDialog()
{
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModal();
    if (_customColorPresetController)
        _customColorPresetController->window().close();
    m_dialogEnded = true;
}

void TLQ550_ColorPresetsPDE::onCustomColorPresetOkClicked(TLQ550_CustomColorPresetController&)
{
    EndDialog();
    // The name comes from "ColorPresetName" and is stored under "colorPreset", the key the popup
    // reads.
    std::string name = Value("ColorPresetName").value_or("");
    // The custom entry is no real preset name, so it is stored as empty, just as the popup's own
    // action does.
    if (name == kCustom)
        name.clear();
    Write({{kFollow, "ColorPresetFollowName"}, {"colorPreset", name}});
}

void TLQ550_ColorPresetsPDE::onCustomColorPresetCancelClicked(TLQ550_CustomColorPresetController&)
{
    EndDialog();
    // The controller is still alive at this point, since it is released only after the modal loop
    // returns. The cache was filled before the ticket and follow mode were changed, so the
    // original ticket comes back as well.
    setCachedCustomSelectionToDataModel();
}
