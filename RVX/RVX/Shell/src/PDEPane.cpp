/*
 * Carries the behaviour that print dialog panes share, between the host's pane calls, the shared
 * print settings and the controls. The constructor only stores what it needs; Initialise fetches
 * the name and bundle, may subscribe to the settings and makes the first fill. Values travel from
 * the data model through orderedFill into a PanePopup, then readPopup picks the selection and
 * showPopup draws it. A user's pick travels back through wirePopup or takePopupChoice to
 * writePopupChoice, which reads the model again to see whether it held. The flag _isInWillShow
 * decides whether a model update may redraw the controls.
 */
#include "PDEPane.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "Controls.h"
#include "HelpExtension.h"
#include "MacDataModelInterface.h"
#include "PDEPluginCallback.h"
#include "PrintSettings.h"
#include "TranslateExtension.h"
#include "Translation.h"
#include "UIServices.h"
#include "ViewExtension.h"
#include "ModalRunner.h"

namespace
{

// A number among a list row's facts as text (whole numbers without a fraction).
std::string NumberText(double number)
{
    char text[32];
    // With 15 significant digits 3.0 becomes "3" and 0.1 stays "0.1", where 17 digits would show
    // the binary rounding. The longest result, such as -1.23456789012345e-308, has 22 characters
    // and fits the buffer.
    std::snprintf(text, sizeof text, "%.15g", number);
    return text;
}

}  // namespace

// Runs a panel operation, logging any exception and answering fallback.
#define PANE_BOUNDARY(fallback, body)                            \
    try                                                          \
    {                                                            \
        body                                                     \
    }                                                            \
    catch (const std::exception& e)                              \
    {                                                            \
        iLogger.error("%s failed: %s", __func__, e.what());      \
    }                                                            \
    catch (...)                                                  \
    {                                                            \
        iLogger.error("%s failed: unknown exception", __func__); \
    }                                                            \
    return fallback;

TLQ550_PDEPane::TLQ550_PDEPane(const PaneDescription& description, PDEPluginCallback* callback)
    : m_description(description), m_callback(callback), m_printSettings(&TLQ550_PrintSettings::sharedInstance()),
      iLogger(description.clientName)
{
}

// Must run before the pane is used, since the constructor neither subscribes nor fills anything.
void TLQ550_PDEPane::Initialise()
{
    pdeName = m_printSettings->translation().getTranslationForStringId(m_description.displayNameId);
    ppd = m_callback ? m_callback->ppdFile() : nullptr;
    pdeBundle = m_printSettings->bundleForDriver();
    if (m_description.subscribes)
    {
        TLQ550_PrintSettingsClient client;
        client.setIClientName(m_description.clientName);
        client.setIClientSettingsPath(m_printSettings->GetFQDNForKey("") + m_description.settingsPathSuffix);
        // The empty list is set only when the description asks for it; otherwise the client's
        // features stay as the client was constructed.
        if (m_description.emptyFeatureList)
            client.setIClientFeatures(std::vector<std::string>());
        // The result is kept so that the destructor unsubscribes only a pane whose subscription
        // was accepted.
        m_subscribed = m_printSettings->subscribe(this, client);
    }
    iLogger.info("Initializing!");
    fillUIValues();
    // Until willShow sets this flag, settingsDataModelDidupdate leaves the controls alone.
    _isInWillShow = false;
}

void TLQ550_PDEPane::LogConstructionFailure(const char* what)
{
    // Uses a temporary logger of its own, so the message does not depend on a fully constructed
    // pane's iLogger.
    TLQ550_LogToConsole("PDEPane").error("A pane could not be created: %s", what);
}

TLQ550_PDEPane::~TLQ550_PDEPane()
{
    // The settings were handed this pane's pointer, and they outlive it as a shared instance, so
    // the pointer must be withdrawn here.
    if (m_subscribed)
        m_printSettings->unSubscribe(this);
}

// Tries the description's second string id while the name from Initialise is empty. A name once
// found is kept in pdeName and not looked up again.
std::string TLQ550_PDEPane::panelName(){
    PANE_BOUNDARY(std::string(),
                  {
                      if (pdeName.empty())
                          pdeName =
                              m_printSettings->translation().getTranslationForStringId(m_description.lateDisplayNameId);
                      return pdeName;
                  })}

// Loads the interface on the first call and reuses its root later. The returned view remains owned
// by m_interface, so the caller gets a plain pointer that is valid only as long as the pane keeps
// it.
ui::View* TLQ550_PDEPane::BuildView()
{
    if (!m_interface.root)
        m_interface = loadInterface();
    if (!m_interface.root)
        return nullptr;
    m_featureMappingList = featureSubViews();
    MacDataModelInterface* bridge = m_printSettings->dataModelInterface();
    for (const auto& feature : m_featureMappingList)
    {
        // A feature's view is added only if there is a bridge, the pane has a name and the model
        // accepts the feature for that name.
        if (bridge && m_description.paneName && bridge->IsValidFeature(feature.first, m_description.paneName))
            addSubViewVertically(m_interface.root.get(), feature.second, true);
    }
    updateUIValues();
    updateUIState();
    // Labels hold string ids as their text until this pass (see makeLabel), so it must come before
    // the view is handed out.
    translate(*m_interface.root, m_printSettings->translation());
    return m_interface.root.get();
}

ui::View* TLQ550_PDEPane::panelView()
{
    PANE_BOUNDARY(nullptr, { return BuildView(); })
}

// Fills the choices again before drawing, because the model may have changed while the pane was
// hidden and its updates were ignored.
void TLQ550_PDEPane::willShow()
{
    // The first macro argument is empty on purpose: the closing "return fallback;" then becomes a
    // plain return, as a void method needs.
    PANE_BOUNDARY(, {
        _isInWillShow = true;
        fillUIValues();
        updateUIValues();
        updateUIState();
        m_printSettings->setIsInDriverPDE(true);
        return;
    })
}

// Takes back the two flags that willShow set, and never refuses to hide.
bool TLQ550_PDEPane::shouldHide()
{
    _isInWillShow = false;
    m_printSettings->setIsInDriverPDE(false);
    return true;
}

// While printing is under way this reports success without touching the preset. The error text is
// optional and is written only when the preset call itself answers false; after an exception the
// result is false and the text is unchanged.
bool TLQ550_PDEPane::saveValuesAndReturnError(std::string* error)
{
    PANE_BOUNDARY(false, {
        if (m_printSettings->isAlreadyPrinting())
            return true;
        if (m_printSettings->SaveSettingsToPreset())
            return true;
        if (error)
            *error = "The print settings could not be saved.";
        return false;
    })
}

// Follows the same rules as saveValuesAndReturnError, with the preset read instead of written.
bool TLQ550_PDEPane::restoreValuesAndReturnError(std::string* error)
{
    PANE_BOUNDARY(false, {
        if (m_printSettings->isAlreadyPrinting())
            return true;
        if (m_printSettings->RestoreSettingsFromPreset())
            return true;
        if (error)
            *error = "The print settings could not be restored.";
        return false;
    })
}

// Answers false and leaves info as it was while printing is under way; otherwise the old contents
// are replaced.
bool TLQ550_PDEPane::summaryInfo(std::vector<std::pair<std::string, std::string>>& info)
{
    PANE_BOUNDARY(false, {
        if (m_printSettings->isAlreadyPrinting())
            return false;
        info.clear();
        m_printSettings->dataModelInterface();
        const PlatformDictionary all = m_printSettings->allPrintSettingsFromDataModel();
        for (const auto& entry : all.entries())
        {
            // The community name is a secret: never shown, as in the log.
            if (entry.first == "SNMPCommunityName")
                continue;
            // Only string values reach the summary; numbers and other kinds are skipped.
            if (entry.second.isString())
                info.emplace_back(entry.first, entry.second.string().UTF8String());
        }
        // The connection state is no table key; the summary carries it so that
        // the dialog can tell when the printer has answered.
        if (std::optional<std::string> state =
                m_printSettings->printSettingsFromDataModelForKey("BidiConnectionStatus"))
            info.emplace_back("BidiConnectionStatus", *state);
        return true;
    })
}

// Resets the shared state whatever the argument holds. Clearing the printing flag matters most,
// since save, restore and summaryInfo return early while it is set.
void TLQ550_PDEPane::printWindowWillClose(bool)
{
    PANE_BOUNDARY(, {
        m_printSettings->setIsAlreadyPrinting(false);
        m_printSettings->setIsInDriverPDE(false);
        m_printSettings->setCachedPrintSettings(std::nullopt);
        m_printSettings->flushDataModel();
        m_printSettings->setIsDoneLoadingPresets(false);
        _isInWillShow = false;
        return;
    })
}

// Opens the help page itself and answers false even when that worked, so the result says nothing
// about success.
bool TLQ550_PDEPane::shouldShowHelp()
{
    PANE_BOUNDARY(false, {
        ui::OpenURL(createHelpURL(m_description.helpPage, m_printSettings->bundleForDriver()));
        return false;
    })
}

void TLQ550_PDEPane::settingsDataModelDidupdate(){PANE_BOUNDARY(,
                                                                {
                                                                    if (m_interface.root && _isInWillShow)
                                                                    {
                                                                        // Only the values and states are refreshed here; the
                                                                        // lists of choices are not filled again as in
                                                                        // willShow.
                                                                        updateUIValues();
                                                                        updateUIState();
                                                                    }
                                                                    return;
                                                                })}

// Returns keyword and translated title pairs in the model's order, leaving out values the model
// calls invalid. The same rows are recorded in m_filledLists for dynamicLists. Without a bridge
// the result is empty and an earlier record stays as it was.
TLQ550_PDEPane::ChoiceList TLQ550_PDEPane::orderedFill(const std::string& dataModelKey)
{
    ChoiceList choices;
    MacDataModelInterface* bridge = m_printSettings->dataModelInterface();
    if (!bridge)
        return choices;
    for (const auto& entry : bridge->OrderedValuesForDataModelKey(dataModelKey))
    {
        if (!bridge->IsValidSettingValue(entry.first, dataModelKey))
            continue;
        choices.emplace_back(entry.first, m_printSettings->translation().getTranslationForStringId(entry.second));
    }
    PaneDynamicList filled;
    filled.name = dataModelKey;
    for (const auto& choice : choices)
        filled.rows.push_back(PaneListRow{choice.first, choice.second, {}});
    // A list is replaced by name, not appended, because willShow fills again on each showing and
    // would otherwise pile up duplicates.
    auto same = std::find_if(m_filledLists.begin(), m_filledLists.end(),
                             [&](const PaneDynamicList& list) { return list.name == dataModelKey; });
    if (same != m_filledLists.end())
        *same = std::move(filled);
    else
        m_filledLists.push_back(std::move(filled));
    return choices;
}

// The map sorts by keyword and holds one title per keyword, so use orderedFill where the model's
// order matters.
std::map<std::string, std::string> TLQ550_PDEPane::genericFill(const std::string& dataModelKey)
{
    const ChoiceList choices = orderedFill(dataModelKey);
    return std::map<std::string, std::string>(choices.begin(), choices.end());
}

std::shared_ptr<ui::TextField> TLQ550_PDEPane::makeLabel(ui::ViewBuilder& builder, const char* name, ui::View* parent,
                                                         const char* textId)
{
    auto label = builder.make<ui::TextField>(name, parent);
    // The text is a string id for now; BuildView translates it with the rest of the interface.
    label->setStringValue(textId);
    label->setEditable(false);
    label->setSelectable(false);
    return label;
}

TLQ550_PDEPane::LabelledRow TLQ550_PDEPane::makeLabelledRow(ui::ViewBuilder& builder, const RowSpec& spec)
{
    LabelledRow row;
    // The row has no parent yet, so the caller has to place it. The popup member stays empty if
    // the spec names none.
    row.view = builder.make<ui::View>(spec.view, nullptr);
    if (spec.label)
        makeLabel(builder, spec.label, row.view.get(), spec.textId);
    if (spec.popup)
        row.popup = builder.make<ui::PopUpButton>(spec.popup, row.view.get());
    return row;
}

bool TLQ550_PDEPane::Offers(const ChoiceList& choices, const std::string& keyword)
{
    return std::any_of(choices.begin(), choices.end(),
                       [&](const ChoiceList::value_type& choice) { return choice.first == keyword; });
}

void TLQ550_PDEPane::fillPopup(PanePopup& popup)
{
    // fillKey serves popups whose choices are listed under another key than the setting they read
    // and write.
    const char* key = popup.fillKey ? popup.fillKey : popup.key;
    try
    {
        popup.choices = orderedFill(key);
    }
    catch (const std::exception& e)
    {
        // A failed fill leaves an empty popup instead of stale choices, and the pane's other
        // popups can still be filled.
        popup.choices.clear();
        iLogger.error("No values for \"%s\": %s", key, e.what());
    }
}

// Removes the keyword from the popup and from the recorded list, so that dynamicLists reports what
// the popup offers. Call it after fillPopup, which would bring the choice back, and before
// readPopup, which then corrects a selection that is gone.
void TLQ550_PDEPane::dropChoice(PanePopup& popup, const std::string& keyword)
{
    auto isKeyword = [&](const ChoiceList::value_type& choice) { return choice.first == keyword; };
    popup.choices.erase(std::remove_if(popup.choices.begin(), popup.choices.end(), isKeyword), popup.choices.end());
    const std::string fillKey = popup.fillKey ? popup.fillKey : popup.key;
    for (PaneDynamicList& list : m_filledLists)
    {
        if (list.name == fillKey)
            list.rows.erase(std::remove_if(list.rows.begin(), list.rows.end(),
                                           [&](const PaneListRow& row) { return row.key == keyword; }),
                            list.rows.end());
    }
}

// The selection ends up as an offered keyword or empty. With choices A and B, a model value of B
// selects B. A model value of C selects the default keyword if that is offered, else nothing.
// Without a default, the previous selection survives as long as it is still offered.
void TLQ550_PDEPane::readPopup(PanePopup& popup)
{
    const std::optional<std::string> value = m_printSettings->printSettingsFromDataModelForKey(popup.key);
    if (value && Offers(popup.choices, *value))
    {
        popup.selection = *value;
    }
    else if (popup.defaultKeyword)
    {
        popup.selection = Offers(popup.choices, popup.defaultKeyword) ? popup.defaultKeyword : "";
    }
    else if (!Offers(popup.choices, popup.selection))
    {
        popup.selection.clear();
    }
}

void TLQ550_PDEPane::showPopup(const PanePopup& popup)
{
    auto control = m_interface.outlet<ui::PopUpButton>(popup.outlet);
    if (!control)
        return;
    control->removeAllItems();
    int selected = -1;
    for (const auto& choice : popup.choices)
    {
        ui::PopUpButton::Item item;
        item.title = choice.second;
        item.representedObject = choice.first;
        // The count before adding is the index the new item will get: for choices A and B with B
        // selected, one item exists when B is reached, so selected becomes 1.
        if (choice.first == popup.selection)
            selected = control->numberOfItems();
        control->addItem(item);
    }
    // A selection outside the choices is still shown, as an extra last item titled with its
    // keyword. It gets no representedObject, so wirePopup and takePopupChoice do not take it as a
    // choice.
    if (selected < 0 && !popup.selection.empty())
    {
        ui::PopUpButton::Item item;
        item.title = popup.selection;
        selected = control->numberOfItems();
        control->addItem(item);
    }
    control->selectItemAtIndex(selected);
}

void TLQ550_PDEPane::wirePopup(ui::PopUpButton& control, PanePopup& popup, std::function<void()> onChoice)
{
    // The action holds a reference to popup, which must therefore outlive the control's action.
    // The selection is stored before onChoice runs, so the callback can go straight to
    // writePopupChoice.
    control.setAction([&popup, onChoice](ui::Control& sender) {
        const ui::PopUpButton::Item* item = static_cast<ui::PopUpButton&>(sender).selectedItem();
        if (!item || item->representedObject.empty())
            return;
        popup.selection = item->representedObject;
        onChoice();
    });
}

// Reads the control on demand instead of through an action. On false the stored selection is
// unchanged.
bool TLQ550_PDEPane::takePopupChoice(PanePopup& popup)
{
    auto control = m_interface.outlet<ui::PopUpButton>(popup.outlet);
    const ui::PopUpButton::Item* item = control ? control->selectedItem() : nullptr;
    if (!item || item->representedObject.empty())
        return false;
    popup.selection = item->representedObject;
    return true;
}

bool TLQ550_PDEPane::confirmChoiceTaken(const std::vector<std::pair<std::string, std::string>>& written)
{
    std::string undone;
    for (const auto& entry : written)
    {
        // A key with no value in the model also counts as undone, since an empty optional differs
        // from any string. Several entries are joined as "A" = "1", "B" = "2" for the log, while
        // the user sees a single alert.
        if (m_printSettings->printSettingsFromDataModelForKey(entry.first) != entry.second)
            undone += (undone.empty() ? "" : ", ") + ("\"" + entry.first + "\" = \"" + entry.second + "\"");
    }
    if (undone.empty())
        return true;
    iLogger.warning("The choice %s conflicts with other settings and was undone.", undone.c_str());
    TLQ550_Translation& translation = m_printSettings->translation();
    ui::AlertRecord alert;
    alert.messageText = translation.getTranslationForStringId("IDS_CONFLICTINGSETTINGS_LASTCHANGES_UNDONE");
    alert.buttons = {translation.getTranslationForStringId("IDS_OK")};
    ui::RunAlert(alert);
    return false;
}

bool TLQ550_PDEPane::writePopupChoice(const PanePopup& popup)
{
    // Copied first: the refresh the write causes puts the model's value back
    // into the selection.
    const std::string picked = popup.selection;
    m_printSettings->updatePrintSettingsToDataModel(picked, popup.key);
    return confirmChoiceTaken({{popup.key, picked}});
}

// Check this before RunDialogWindow, which uses the modal runner without testing it. It also keeps
// a pane to one dialog at a time.
bool TLQ550_PDEPane::CanRunDialog()
{
    if (m_dialogWindow)
        return false;
    if (ui::CurrentUIServices().modal)
        return true;
    iLogger.error("A dialog cannot be run: no modal session");
    return false;
}

void TLQ550_PDEPane::RunDialogWindow(ui::Window& window)
{
    // Both members must be set before the run starts, because endDialog is called during it and
    // compares against them.
    m_dialogWindow = &window;
    m_dialogEnded = false;
    ui::CurrentUIServices().modal->runModalForWindow(window);
    // A run the host ended without OK or Cancel leaves the window open.
    if (!m_dialogEnded)
        window.close();
    // Clearing the pointer lets CanRunDialog accept the next dialog and makes a late endDialog do
    // nothing.
    m_dialogWindow = nullptr;
}

void TLQ550_PDEPane::endDialog(ui::WindowController& dialog, bool ok)
{
    // Ignores a call with no dialog running, one for another window, and a second OK or Cancel for
    // a dialog that has already ended.
    if (!m_dialogWindow || &dialog.window() != m_dialogWindow || m_dialogEnded)
        return;
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModalWithCode(ok ? ui::ModalResponseOK : ui::ModalResponseCancel);
    dialog.window().close();
    // Tells RunDialogWindow that the window is closed already, so it is not closed twice.
    m_dialogEnded = true;
}

// False means either that there are no lists or that collecting them failed.
bool TLQ550_PDEPane::dynamicLists(std::vector<PaneDynamicList>& lists)
{
    lists.clear();
    PANE_BOUNDARY(false, {
        CollectDynamicLists(lists);
        return !lists.empty();
    })
}

void TLQ550_PDEPane::CollectDynamicLists(std::vector<PaneDynamicList>& lists)
{
    typedef std::vector<std::pair<std::string, MacViewModelDynamicItem>> Items;
    // Starts from a copy of the lists orderedFill recorded, then adds one list per dynamic group.
    lists = m_filledLists;
    MacDataModelInterface* bridge = m_printSettings->dataModelInterface();
    for (const std::string& group : dynamicListGroups())
    {
        PaneDynamicList list;
        list.name = group;
        // A missing bridge and a group the model does not know both give no items; the group is
        // still reported, with an empty list.
        const Items items = bridge ? bridge->TryGetDynamicItemsforGroupKey(group).value_or(Items()) : Items();
        for (const auto& item : items)
        {
            PaneListRow row{item.first, item.second.title, {}};
            for (const auto& property : item.second.propertyBag.entries())
            {
                // Strings are passed on as they are and numbers through NumberText; properties of
                // other kinds are left out of the row.
                if (property.second.isString())
                    row.properties.emplace_back(property.first, property.second.string().UTF8String());
                else if (property.second.kind() == PlatformValue::KIND_NUMBER)
                    row.properties.emplace_back(property.first, NumberText(property.second.number()));
            }
            list.rows.push_back(std::move(row));
        }
        lists.push_back(std::move(list));
    }
}
