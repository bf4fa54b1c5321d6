// The Color pane: the printer's colour presets, the colour bar and the
// information bar with their positions and alignments, and the way into the
// custom colour preset dialog. The pane keeps no setting of its own: every
// control shows the model's value and writes the user's choice at once.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PDEPane.h"
#include "TLQ550_CustomColorPresetController.h"

class TLQ550_ColorPresetsPDE : public TLQ550_PDEPane, public CustomColorPresetControllerDelegate
{
public:
    static const PaneDescription kDescription;
    explicit TLQ550_ColorPresetsPDE(PDEPluginCallback* callback);
    ~TLQ550_ColorPresetsPDE() override;

    // PrintSettingsObserverDelegate
    void settingsDataModelDidupdate() override;

    // Actions, each sent by its control.
    void OnSelectChangeColorBar();
    void OnSelectChangeColorBarPosition();
    void OnSelectChangeColorAlignment();
    void OnSelectChangeInfoBar();
    void OnSelectChangeInfoBarPosition();
    void OnSelectChangeInfoBarAlignment();
    void OnSelectChangeColorPresets();
    void OnClickCustomPresets();

    // CustomColorPresetControllerDelegate
    void onCustomColorPresetOkClicked(TLQ550_CustomColorPresetController& sender) override;
    void onCustomColorPresetCancelClicked(TLQ550_CustomColorPresetController& sender) override;

    typedef std::map<std::string, std::string> Choices;
    const Choices& colorPresetsDict() const { return colorPresetsDict_; }
    const std::string& selColorPreset() const { return selColorPreset_; }
    // The open custom dialog, or null.
    TLQ550_CustomColorPresetController* customColorPresetController() const
    {
        return _customColorPresetController.get();
    }

protected:
    ui::BuiltView loadInterface() override;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() override;
    void fillUIValues() override;
    void updateUIValues() override;
    void updateUIState() override;

private:
    class DialogHost;
    // One popup: its data key, choices, selection and fallback keyword.
    struct Popup
    {
        const char* outlet;
        const char* dataKey;
        const char* fallback;
        Choices choices;
        std::string selection;
    };

    void RecalculateViewLayout();
    void cacheCustomSelection();
    void setCachedCustomSelectionToDataModel();
    Choices fillBars(const std::string& groupKey);
    void fillColorPresetList();
    void ShowPopup(const char* outlet, const Choices& choices, const std::string& selection);
    void BindPopup(const char* outlet, std::string& selection, void (TLQ550_ColorPresetsPDE::*action)());
    std::optional<std::string> Value(const std::string& key);
    void Write(const std::string& value, const std::string& key);
    void Write(const std::vector<std::pair<std::string, std::string>>& values);
    void EndDialog();

    // Colour bar, its position and alignment, the information bar, its
    // position and alignment, in this order.
    Popup m_popups[6];
    Choices colorPresetsDict_;
    std::string selColorPreset_;
    // Data key -> value as it was when the custom dialog opened; a key the
    // model gave no value for is absent.
    std::vector<std::pair<std::string, std::string>> m_cachedCustomSelection;
    std::unique_ptr<DialogHost> m_dialogHost;
    std::unique_ptr<TLQ550_CustomColorPresetController> _customColorPresetController;
    // A dialog that told its OK or Cancel; released once its modal run is over.
    bool m_dialogEnded = false;
};
