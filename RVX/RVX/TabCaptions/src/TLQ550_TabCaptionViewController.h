// The tab caption dialog: one table row per caption (number, text, tab
// page), in-place editing, the layout controls and a preview of the selected
// caption. Every decision lives in the tab caption logic; the dialog
// forwards each action, redraws from the logic and refuses OK while a
// caption does not fit its tab. On OK it commits the captions itself.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ITabCaptionLogic.h"
#include "TabCaptionPreview.h"
#include "TabCaptionTableView.h"
#include "ViewBuilder.h"
#include "Window.h"

class IDataModel;
class ISystemCapabilities;
class PlatformBundle;
class TLQ550_Translation;
class TLQ550_TabCaptionViewController;

// The owner of the dialog: runs its window modally; on either message it
// ends the modal session, closes the window and releases the controller,
// and sends the controller nothing afterwards.
class TabCaptionControllerDelegate
{
public:
    virtual ~TabCaptionControllerDelegate() = default;
    virtual void tabCaptionDidPressOK(TLQ550_TabCaptionViewController& controller) = 0;
    virtual void tabCaptionDidPressCancel(TLQ550_TabCaptionViewController& controller) = 0;
};

// What the print-settings object lends the dialog; all borrowed.
struct TabCaptionDialogContext
{
    IDataModel* dataModel = nullptr;                  // the bridge's settings model (required)
    const TLQ550_Translation* translation = nullptr;  // required
    const PlatformBundle* bundle = nullptr;           // cap images and help; may be null
    ISystemCapabilities* capabilities = nullptr;      // the engine's longest sheet; may be null
};

class TLQ550_TabCaptionViewController : public ui::WindowController, private TabCaptionTableDelegate
{
public:
    // Column identifiers; the caption text is column 1.
    static constexpr const char* kSerialNumberColumn = "TC_COLUMN_SERIAL_NUMBER";
    static constexpr const char* kCaptionTextColumn = "TC_COLUMN_CAPTION_TEXT";
    static constexpr const char* kPageRangeColumn = "TC_COLUMN_PAGE_RANGE";

    // pageProgrammer: the working page programme's JSON text.
    TLQ550_TabCaptionViewController(TabCaptionControllerDelegate* delegate, const std::wstring& pageProgrammer,
                                    const TabCaptionDialogContext& context);
    ~TLQ550_TabCaptionViewController() override;
    TLQ550_TabCaptionViewController(const TLQ550_TabCaptionViewController&) = delete;
    TLQ550_TabCaptionViewController& operator=(const TLQ550_TabCaptionViewController&) = delete;

    // The control of an outlet name, or null.
    template <class T>
    std::shared_ptr<T> outlet(const std::string& name)
    {
        window();
        return m_built.outlet<T>(name);
    }
    TabCaptionTableView& table() { return *outlet<TabCaptionTableView>("tabCaptionTable"); }
    TabCaptionPreview& preview() { return *outlet<TabCaptionPreview>("captionPreview"); }
    // Null until the window has loaded.
    ITabCaptionLogic* logic() const { return m_logic.get(); }
    // Row number to whether that caption fits, as of the last full refresh.
    const std::map<int, bool>& captionValidity() const { return m_captionValidity; }
    bool isMetric() const { return m_isMetric; }

    int getSetSizeForSeparatorLine() const override;

    // Actions of the buttons, steppers and the popup.
    void onClickAdd();
    void onClickDelete();
    void onClickMoveUp();
    void onClickMoveDown();
    void onClickAlign(ETabAlignment alignment);
    void onClickRotate(ETabRotation rotation);
    void onChangeSetSize();
    void onChangeTopBottomIndent();
    void onChangeMargin();
    void onChangeFontSize();
    void onChangeFontName();
    void okClickDefault();
    void okClickHelp();
    void okAction();
    void cancelAction();
    // The window's close button: tells the delegate Cancel; true allows the close.
    bool windowShouldClose();

    // Full and lighter refresh from the logic.
    void updateUI();
    void updateUIWithoutTableReload();

protected:
    std::unique_ptr<ui::Window> loadWindow() override;
    void windowDidLoad() override;

private:
    enum NumberField
    {
        SetSizeField,
        IndentField,
        MarginField,
        FontSizeField
    };

    // Table delegate.
    void tabCaptionTableEnterPressed(TabCaptionTableView& table) override;
    bool shouldEditTableColumn(TabCaptionTableView& table, int column, int row) override;
    std::string willDisplayCell(TabCaptionTableView& table, int column, int row) override;
    void controlTextDidChange(TabCaptionTableView& table) override;
    void controlTextDidEndEditing(TabCaptionTableView& table) override;
    void tableSelectionProposed(ui::TableView& table);
    void tabCaptionTableClicked();
    std::string objectValue(const std::string& column, int row) const;

    void numberFieldDidChange(NumberField which, ui::TextField& field);
    void numberFieldDidEndEditing(NumberField which, ui::TextField& field);
    TabCaptionPreviewSettings PreviewSettingsFrom(const STabCaptionSettingsForPreview& settings) const;
    void UpdatePreview();
    void UpdateLayoutControls(const STabCaptionSettingsForPreview& settings);
    void UpdateControlStates();
    void FillFontPopup();
    std::string Text(const char* id) const;

    TabCaptionControllerDelegate* m_delegate;
    std::wstring m_serializedPP;
    TabCaptionDialogContext m_context;
    ui::BuiltView m_built;
    std::unique_ptr<ITabCaptionLogic> m_logic;
    std::vector<STabCaptionData> m_vTCStepData;
    std::map<std::string, std::string> m_fontNames;  // popup title to stored font name
    std::map<int, bool> m_captionValidity;
    bool m_allowEditing = false;
    bool m_isMetric = true;
    bool m_settingSelection = false;
};
