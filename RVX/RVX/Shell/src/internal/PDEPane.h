// What every pane of the plug-in shares: construction with the host
// callback and subscription to the print-settings singleton, the view built
// from its builder with the enabled feature sub-views stacked in, save,
// restore, summary, close and help requests, the popups bound to model keys
// and the modal runs of a pane's dialogs. A pane supplies its constants, its
// builder and its feature sub-views.
// No exception leaves a panel operation: each is caught, logged and
// answered as a failure.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LogToConsole.h"
#include "PrintDialogPane.h"
#include "PrintSettingsObserver.h"
#include "ViewBuilder.h"
#include "Window.h"

class PDEPluginCallback;
struct ppd_file_s;
class TLQ550_PrintSettings;
namespace ui
{
class PopUpButton;
class TextField;
}  // namespace ui

struct PaneDescription
{
    const char* clientName;
    const char* displayNameId;
    // The id fetched when no display name was fetched at construction.
    const char* lateDisplayNameId;
    const char* panelKind;
    const char* interfaceFile;
    // Null for a pane whose features the feature list does not govern.
    const char* paneName;
    const char* helpPage;
    // False: the pane does not subscribe to the singleton.
    bool subscribes;
    // Settings path below "com.vek.print.printsettings." ("" for the prefix).
    const char* settingsPathSuffix;
    // True: subscribed with an empty feature list (no save notices).
    bool emptyFeatureList;
};

class TLQ550_PDEPane : public IPDEPane, public PrintSettingsObserverDelegate
{
public:
    // Keyword -> text shown, in the popup's order.
    typedef std::vector<std::pair<std::string, std::string>> ChoiceList;
    static bool Offers(const ChoiceList& choices, const std::string& keyword);

    ~TLQ550_PDEPane() override;

    // Creates a pane of class T with the callback; null (logged) when the
    // construction fails.
    template <class T>
    static std::unique_ptr<IPDEPane> Create(PDEPluginCallback* callback)
    {
        try
        {
            std::unique_ptr<T> pane(new T(callback));
            pane->Initialise();
            return pane;
        }
        catch (const std::exception& e)
        {
            LogConstructionFailure(e.what());
        }
        catch (...)
        {
            LogConstructionFailure("unknown exception");
        }
        return nullptr;
    }

    const PaneDescription& description() const { return m_description; }

    // IPDEPane
    std::string panelName() override;
    std::string panelKind() const override { return m_description.panelKind; }
    ui::View* panelView() override;
    void willShow() override;
    bool shouldHide() override;
    bool saveValuesAndReturnError(std::string* error) override;
    bool restoreValuesAndReturnError(std::string* error) override;
    bool summaryInfo(std::vector<std::pair<std::string, std::string>>& info) override;
    bool shouldPrint() override { return true; }
    void printWindowWillClose(bool userCanceled) override;
    bool shouldShowHelp() override;
    // Every popup filled through orderedFill or genericFill (named by its
    // model key, in the order first filled; rows in the bridge's table
    // order), then the model's lists of dynamicListGroups().
    bool dynamicLists(std::vector<PaneDynamicList>& lists) override;

    // PrintSettingsObserverDelegate
    std::string clientName() const override { return m_description.clientName; }
    void settingsDataModelDidupdate() override;
    void settingsUpdatedWithKey(const std::string&, const std::string&) override {}
    void settingsDidUpdate() override {}

    // Keyword -> translated text of every value the bridge offers for the key
    // that is valid in the current configuration, in the bridge's table order.
    ChoiceList orderedFill(const std::string& dataModelKey);
    // The same for lookups by keyword.
    std::map<std::string, std::string> genericFill(const std::string& dataModelKey);

    bool isShown() const { return _isInWillShow; }
    const std::vector<std::pair<std::string, std::shared_ptr<ui::View>>>& featureMappingList() const
    {
        return m_featureMappingList;
    }

protected:
    TLQ550_PDEPane(const PaneDescription& description, PDEPluginCallback* callback);

    // The pane's interface: its root view and outlets.
    virtual ui::BuiltView loadInterface() = 0;
    // Feature id -> sub-view in the pane's fixed order; the outlets exist.
    virtual std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() { return {}; }
    // Group keys of the model's dynamic lists the pane shows.
    virtual std::vector<std::string> dynamicListGroups() const { return {}; }
    virtual void fillUIValues() {}
    virtual void updateUIValues() {}
    virtual void updateUIState() {}

    // A fixed label showing textId (translated with the pane's view).
    static std::shared_ptr<ui::TextField> makeLabel(ui::ViewBuilder& builder, const char* name, ui::View* parent,
                                                    const char* textId);
    // A feature sub-view holding a label showing textId and a popup; a null
    // name leaves that control out.
    struct RowSpec
    {
        const char* view;
        const char* label;
        const char* textId;
        const char* popup;
    };
    struct LabelledRow
    {
        std::shared_ptr<ui::View> view;
        std::shared_ptr<ui::PopUpButton> popup;
    };
    static LabelledRow makeLabelledRow(ui::ViewBuilder& builder, const RowSpec& spec);

    // A popup bound to a model key: what it offers and the keyword it shows.
    struct PanePopup
    {
        const char* outlet;
        const char* key;
        // Selected when the model's value is not offered (and itself offered);
        // null: the previous selection stays while it is still offered.
        const char* defaultKeyword;
        // The key the choices come from; null: key.
        const char* fillKey;
        ChoiceList choices;
        std::string selection;
    };
    // The choices from orderedFill of the fill key; none (logged) when the
    // bridge has no list for it.
    void fillPopup(PanePopup& popup);
    // Takes a keyword the configuration can never take out of the popup's
    // choices (and out of the list recorded for its fill key).
    void dropChoice(PanePopup& popup, const std::string& keyword);
    // The selection from the model's value.
    void readPopup(PanePopup& popup);
    // The control shows the choices with the selection selected. A selection
    // that is no keyword offered (a text in place of one) is shown as an item
    // of its own that writes nothing.
    void showPopup(const PanePopup& popup);
    // The control's action: the keyword of the chosen item becomes the
    // selection, then onChoice runs; an item without a keyword does nothing.
    void wirePopup(ui::PopUpButton& control, PanePopup& popup, std::function<void()> onChoice);
    // The keyword of the control's chosen item into the selection; false when
    // no item with a keyword is chosen.
    bool takePopupChoice(PanePopup& popup);
    // After a pick was written: true when the model holds each key's
    // keyword. Otherwise the settings' rules undid the pick, and the user is
    // told so in an alert (and the log) instead of seeing the popup snap back.
    bool confirmChoiceTaken(const std::vector<std::pair<std::string, std::string>>& written);
    // Writes the popup's selection to its key, then confirms it was taken.
    bool writePopupChoice(const PanePopup& popup);

    // Creates a dialog in slot, runs its window modally and releases it once
    // the run is over: never inside its own OK or Cancel step, while the
    // runner still holds the window. False (logged) without a modal runner or
    // while a dialog is open.
    template <class Dialog, class... Args>
    bool runDialog(std::unique_ptr<Dialog>& slot, Args&&... args)
    {
        if (slot || !CanRunDialog())
            return false;
        slot.reset(new Dialog(std::forward<Args>(args)...));
        RunDialogWindow(slot->window());
        slot.reset();
        return true;
    }
    // Ends the run of the open dialog's window with OK or Cancel and closes
    // the window; nothing for another window or once its run has ended.
    void endDialog(ui::WindowController& dialog, bool ok);

    const ui::BuiltView& interface() const { return m_interface; }
    TLQ550_PrintSettings& pdePrintSettings() { return *m_printSettings; }
    PDEPluginCallback* pdePluginCallback() const { return m_callback; }
    TLQ550_LogToConsole& logger() { return iLogger; }

private:
    void Initialise();
    static void LogConstructionFailure(const char* what);
    ui::View* BuildView();
    void CollectDynamicLists(std::vector<PaneDynamicList>& lists);
    bool CanRunDialog();
    void RunDialogWindow(ui::Window& window);

    const PaneDescription& m_description;
    PDEPluginCallback* m_callback;
    TLQ550_PrintSettings* m_printSettings;
    std::string pdeName;
    ppd_file_s* ppd = nullptr;
    std::string pdeBundle;
    TLQ550_LogToConsole iLogger;
    ui::BuiltView m_interface;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> m_featureMappingList;
    // The last fill of each popup filled through orderedFill or genericFill.
    std::vector<PaneDynamicList> m_filledLists;
    // The window of the dialog whose modal run lasts, and whether an OK or
    // Cancel has ended it.
    ui::Window* m_dialogWindow = nullptr;
    bool m_dialogEnded = false;
    bool m_subscribed = false;
    bool _isInWillShow = false;
};
