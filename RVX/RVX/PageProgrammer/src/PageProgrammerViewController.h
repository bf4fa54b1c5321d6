// The page programmer dialog: typed page ranges become steps with the
// medium chosen in the popup, and the buttons give the selected steps
// staples, offset stacking, sides or inserted sheets. Every decision belongs
// to the page programmer logic; the dialog forwards each action, shows the
// logic's error codes as alerts and redraws from the logic. OK commits the
// programme; a programme the model refuses keeps the dialog open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "IPageProgrammerLogic.h"
#include "PlatformBundle.h"
#include "PlatformDictionary.h"
#include "TLQ550_TabCaptionViewController.h"
#include "ViewBuilder.h"
#include "Window.h"

class IDataModel;
class MacDataModelInterface;
class TLQ550_Translation;
class TLQ550_PageProgrammerViewController;

// The opener: on either message it ends the modal session and closes the
// window; it releases the controller after the modal run.
class PageProgrammerControllerDelegate
{
public:
    virtual ~PageProgrammerControllerDelegate() = default;
    virtual void pageProgrammerDidPressOK(TLQ550_PageProgrammerViewController& controller) = 0;
    virtual void pageProgrammerDidPressCancel(TLQ550_PageProgrammerViewController& controller) = 0;
};

// What the opener lends the dialog; bridge and translation are required.
struct PageProgrammerDialogContext
{
    MacDataModelInterface* bridge = nullptr;
    // The settings model the logic works on; null: the bridge's.
    IDataModel* dataModel = nullptr;
    const TLQ550_Translation* translation = nullptr;
    // The driver bundle: step images and help.
    std::string bundlePath;
    // The print session's settings (the platform's duplex).
    PlatformDictionary printSettings;
};

class TLQ550_PageProgrammerViewController : public ui::WindowController, private TabCaptionControllerDelegate
{
public:
    TLQ550_PageProgrammerViewController(PageProgrammerControllerDelegate* delegate,
                                        const PageProgrammerDialogContext& context);
    ~TLQ550_PageProgrammerViewController() override;
    TLQ550_PageProgrammerViewController(const TLQ550_PageProgrammerViewController&) = delete;
    TLQ550_PageProgrammerViewController& operator=(const TLQ550_PageProgrammerViewController&) = delete;

    template <class T>
    std::shared_ptr<T> outlet(const std::string& name)
    {
        window();
        return m_built.outlet<T>(name);
    }
    // Null until the window has loaded.
    IPageProgrammerLogic* logic() const { return iPageProgrammerLogic.get(); }

    // The image resource of a step table code; empty for none.
    static std::string processImageName(int code);
    static std::string subsetImageName(int code);

    void onClickAddModifyPageRange();
    void onClickSingleStaple();
    void onClickDoubleStaple();
    void onClickNoStaple();
    void onClickEnableOffsetStacking();
    void onClickDisableOffsetStacking();
    void onClickSimplex();
    void onClickDuplex();
    void onClickForceToFront();
    void onClickForceToBack();
    void onClickAddSheetBefore();
    void onClickAddSheetAfter();
    void onClickDeleteSheet();
    void onClickMergePossiblePageRange();
    void onClickRemoveAll();
    void onClickRepeatProgram();
    void onClickUndo();
    void onClickTabCaptionEditor();
    void pageProgrammerMediaPopupButtonAction();
    void pageProgrammerTableClicked();
    void pageProgrammerTableDoubleClicked();
    void tableViewSelectionDidChange();
    void okAction();
    void cancelAction();
    void okClickHelp();
    bool windowShouldClose();
    void updateUI();
    void handleError(int code);

protected:
    std::unique_ptr<ui::Window> loadWindow() override;
    void windowDidLoad() override;

private:
    void tabCaptionDidPressOK(TLQ550_TabCaptionViewController& controller) override;
    void tabCaptionDidPressCancel(TLQ550_TabCaptionViewController& controller) override;

    void FillMediaPopup();
    void RangeFirst(void (IPageProgrammerLogic::*operation)());
    std::string StepValue(const std::string& column, int row) const;
    std::string UsageValue(const std::string& column, int row) const;
    std::string Text(const char* id) const;
    void Alert(const std::string& message);

    PageProgrammerControllerDelegate* delegate;
    PageProgrammerDialogContext m_context;
    PlatformBundle m_bundle;
    ui::BuiltView m_built;
    std::unique_ptr<IPageProgrammerLogic> iPageProgrammerLogic;
    std::vector<SPageProgramReadableStepData> vPPRowData;
    std::vector<SCyclicMediaUsageInfo> vCyclicMediaUsageRowdata;
    // The JSON text of the popup item last chosen; empty when none.
    std::string _selPageProgrammerMedia;
    bool m_hasSelectedMedia = false;
    bool m_settingSelection = false;
};
