// The Finishing pane: orientation, layout and pages per sheet, booklet sheet
// size, binding and press strength, output location with offset stacking
// and separator sheets, sheet order, face and header direction, punching,
// feed edge, folding with first page inside, rotation and the trimming
// method, from which the Trimming dialog opens. The pane keeps no setting
// of its own: each control shows the model's value and writes a change at
// once as a feature key with a keyword.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PDEPane.h"
#include "TrimmingController.h"

namespace ui
{
class TextField;
}

class TLQ550_FinishingPDE : public TLQ550_PDEPane, public TrimmingControllerDelegate
{
public:
    static const PaneDescription kDescription;

    // What picking a layout entry writes: "Layout" and, unless nothing,
    // "Pages per sheet" (currentPagesPerSheet for an entry of no table row).
    struct LayoutChoice
    {
        std::string layout;
        std::optional<std::string> pagesPerSheet;
    };
    static LayoutChoice LayoutForEntry(const std::string& entry, const std::string& currentPagesPerSheet);
    // The entry that shows a model pair; current when the pair maps to none.
    static std::string EntryForLayout(const std::string& layout, const std::string& pagesPerSheet,
                                      const std::string& current);

    explicit TLQ550_FinishingPDE(PDEPluginCallback* callback);
    ~TLQ550_FinishingPDE() override;

    // Actions, sent by the controls.
    void OnSelectChangeOrientation();
    void OnSelectChangeLayout();
    void OnSelectChangMediaSize();
    void OnSelectChangeBinding();
    void OnSelectChangePressStepper();
    void controlTextDidChange(ui::TextField& field);
    void OnSelectChangeOutput();
    void OnSelectChangeOffsetStacked();
    void OnSelectChangeSeparatorSheet();
    void OnSelectChangeSheetOrder();
    void OnSelectChangeFaceDirection();
    void OnSelectChangeHeaderDirection();
    void OnSelectChangePunchHole();
    void OnSelectChangeFeedEdge();
    void OnSelectChangeFolding();
    void OnSelectChangePrintInside();
    void OnSelectChangeRotate180();
    void OnSelectChangeTrimming();
    void OnClickTrimming();

    // TrimmingControllerDelegate
    void trimmingControllerDidPressOK(TLQ550_TrimmingController& controller) override;
    void trimmingControllerDidPressCancel(TLQ550_TrimmingController& controller) override;

    // PrintSettingsObserverDelegate: both only log.
    void settingsUpdatedWithKey(const std::string& key, const std::string& value) override;
    void settingsDidUpdate() override;

    // The Trimming dialog while it is open, else null.
    TLQ550_TrimmingController* trimmingController() const { return m_trimmingController.get(); }
    const ChoiceList& layoutDict() const { return m_layout.choices; }
    const ChoiceList& bindingDict() const { return m_binding.choices; }
    const std::string& selLayout() const { return m_layout.selection; }
    const std::string& selBinding() const { return m_binding.selection; }
    const std::string& pagesPerSheet() const { return m_pagesPerSheet; }
    const std::string& selPressStrength() const { return m_selPressStrength; }

protected:
    ui::BuiltView loadInterface() override;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() override;
    void fillUIValues() override;
    void updateUIValues() override;
    void updateUIState() override;

private:
    std::optional<std::string> ModelValue(const std::string& key);
    void Write(const std::string& value, const std::string& key);
    void ShowPressStrength();
    bool PageProgrammerInUse();
    std::vector<PanePopup*> Popups();

    PanePopup m_orientation{"orientationPopup", "Document orientation", "Portrait", nullptr, {}, {}};
    PanePopup m_layout{"layoutPopup", "Layout", "Normal", nullptr, {}, {}};
    PanePopup m_mediaSize{"mediaSize", "outputMediaSize", nullptr, nullptr, {}, {}};
    PanePopup m_binding{"bindingSelection", "Binding", "StapleOff", nullptr, {}, {}};
    PanePopup m_output{"outputPopup", "PrintDelivery", nullptr, nullptr, {}, {}};
    PanePopup m_sheetOrder{"sheetOrderPopup", "Order", "OrderAuto", nullptr, {}, {}};
    PanePopup m_faceUp{"faceDirectionPopup", "FaceUpDown", "FaceUpDownAuto", nullptr, {}, {}};
    PanePopup m_headerUp{"headerDirectionPopup", "HeaderUpDown", "HeaderUpDownAuto", nullptr, {}, {}};
    PanePopup m_punch{"punchPopup", "Punchhole", "None", nullptr, {}, {}};
    PanePopup m_feedEdge{"feedEdgePopup", "FeedEdge", "FeedEdgeAuto", nullptr, {}, {}};
    PanePopup m_folding{"foldingPopup", "Folding", "None", nullptr, {}, {}};
    PanePopup m_trimming{"trimmingPopup", "TrimmingMethod", "None", nullptr, {}, {}};

    std::string m_pagesPerSheet;
    std::string m_mediaSelection;
    std::string m_selPressStrength;
    std::string m_selOffsetStacked;
    std::string m_selSeparatorSheet;
    std::string m_selPrintInside;
    std::string m_selRotate180;
    std::unique_ptr<TLQ550_TrimmingController> m_trimmingController;
};
