// The Media type pane: where the job's medium comes from (printer default,
// media catalog, custom medium), the media size policy, front and back
// covers with their media and printed sides, and the way into the
// temporary media dialog and the page programmer. It keeps no setting of
// its own: every control shows the model's value and writes back at once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "MediaUtils.h"
#include "PDEPane.h"
#include "PageProgrammerViewController.h"
#include "TLQ550_TempMediaViewController.h"

// Model values are copied into members, and the controls are shown from those copies, so
// updateUIValues must refresh the copies before the view or the controls would show old settings.
// Front and back cover share helpers that take a CoverSide, with parameterless counterparts for
// each side. User choices enter through the public actions and go back to the model by key. The
// two dialogs report through delegates inherited privately, so outside code cannot treat the pane
// as either delegate.
class TLQ550_MediaTypePDE : public TLQ550_PDEPane,
                            private TempMediaControllerDelegate,
                            private PageProgrammerControllerDelegate
{
public:
    // The base class keeps a reference to the description it is given, not a copy, so this needs
    // static lifetime.
    static const PaneDescription kDescription;
    // Create calls Initialise only after this constructor returns; a pane constructed directly
    // misses that step.
    explicit TLQ550_MediaTypePDE(PDEPluginCallback* callback);
    ~TLQ550_MediaTypePDE() override;

    // Replaces the base class's answer, which is the clientName of the description.
    std::string clientName() const override;
    void settingsDataModelDidupdate() override;

    // Answers from the copied flag without asking the model, so it is only as fresh as the last
    // synchronisation.
    bool selFrontCoverEnabled() const { return m_selFrontCoverEnabled; }
    bool selBackCoverEnabled() const { return m_selBackCoverEnabled; }
    bool selMediaCatalogReceived() const { return m_selMediaCatalogReceived; }
    // Returns a reference to the member: copy the text if it must outlast the pane or a later
    // update.
    const std::string& enableMediaSizePolicyDatamodelValue() const { return m_enableMediaSizePolicyDatamodelValue; }

    // Actions of the controls.
    void OnSelectChangeMediaTypeUsed();
    // The action receives neither sender nor value, so the choice has to be read from the control
    // itself.
    void mediaCatalogPopupButtonAction();
    void frontCoverPopupButtonAction();
    void backCoverPopupButtonAction();
    void OnSelectEnableMediaSizePolicyCheckboxButton();
    void OnSelectEnableFrontCover();
    void OnSelectEnableBackCover();
    void OnSelectChangePrintOnFrontOption();
    void OnSelectChangePrintOnBackOption();
    void OnClickTempMediaButton();
    void OnClickPageProgrammerButton();

protected:
    ui::BuiltView loadInterface() override;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() override;
    void fillUIValues() override;
    // Synchronise the values, then the view.
    void updateUIValues() override;
    void updateUIState() override;

private:
    // Only declared here, so the helpers below take it by reference and its layout stays out of
    // this header.
    struct CoverSide;
    static const CoverSide kFront;
    static const CoverSide kBack;

    void tempMediaControllerDidPressOK(TLQ550_TempMediaViewController& controller) override;
    void tempMediaControllerDidPressCancel(TLQ550_TempMediaViewController& controller) override;
    void pageProgrammerDidPressOK(TLQ550_PageProgrammerViewController& controller) override;
    void pageProgrammerDidPressCancel(TLQ550_PageProgrammerViewController& controller) override;

    void FillMediaPopups();
    void FillCoverPopup(const CoverSide& side, const MediaList& media);
    void coverPopupButtonAction(const CoverSide& side);
    bool initCoverDatamodelValue(const CoverSide& side);
    // selected is a non-const reference and can be changed; pass the options and selection member
    // of the same side, or the covers get mixed.
    void initAndUpdateUIPrintOn(const CoverSide& side, const std::map<std::string, std::string>& options,
                                std::string& selected);
    bool updateEnableCover(const CoverSide& side);
    void LockCoverForPageProgramme(const CoverSide& side);
    void fillPrintOnFrontOptions();
    void fillPrintOnBackOptions();
    bool syncDataModelValues();
    bool initEnableMediaSizePolicyDatamodelValue();
    bool initMediaCatalogDatamodelValue();
    bool initFrontCoverDatamodelValue();
    bool initBackCoverDatamodelValue();
    void syncUI();
    void updateUIEnableMediaSizePolicy();
    void initAndUpdateUIPrintOnFrontFromDatamodelValue();
    void initAndUpdateUIPrintOnBackFromDatamodelValue();
    void initAndUpdateUIMediaTypeUsed();
    void updateEnableFrontCover();
    void updateEnableBackCover();
    void updateCoverImagePreview();
    void updatePageProgrammerUIState();
    void FillPrintOnPopup(const char* outletName, const std::map<std::string, std::string>& options,
                          const std::string& selected);
    void SelectCoverMedium(const CoverSide& side, const std::string& json);

    std::string Value(const std::string& key);
    // The value comes first and the key second; both are strings, so swapped arguments still
    // compile.
    void Write(const std::string& value, const std::string& key);
    std::string Text(const char* id);
    template <class T>
    std::shared_ptr<T> Outlet(const char* name) const
    {
        return interface().outlet<T>(name);
    }
    std::string SelectedJson(const char* popupName) const;

    // A std::map iterates in keyword order, not in the bridge's table order that orderedFill
    // keeps.
    std::map<std::string, std::string> m_printOnFrontOptions;
    std::map<std::string, std::string> m_printOnBackOptions;
    std::string selPrintOnFrontOptionString;
    std::string selPrintOnBackOptionString;
    std::string m_enableMediaSizePolicyDatamodelValue;
    bool m_selFrontCoverEnabled = false;
    bool m_selBackCoverEnabled = false;
    bool m_selMediaCatalogReceived = false;
    // Declared after the strings and maps, the two dialog controllers are destroyed before them.
    // If a slot is run through runDialog, that call empties it after the modal run, so an OK or
    // Cancel callback must not reset it.
    std::unique_ptr<TLQ550_TempMediaViewController> _tempMediaViewController;
    std::unique_ptr<TLQ550_PageProgrammerViewController> _pageProgrammerViewController;
};
