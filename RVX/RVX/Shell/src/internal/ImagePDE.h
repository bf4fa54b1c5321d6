// The Image pane: halftones, resolution, colour management, fattening,
// minimum line width, the image shift method with the image shift dialog,
// and brightness and contrast as default or a custom value. Every control
// writes its value at once; the pane shows what the model holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ImageShiftController.h"
#include "PDEPane.h"

class TLQ550_ImagePDE : public TLQ550_PDEPane, public ImageShiftControllerDelegate
{
public:
    static const PaneDescription kDescription;
    explicit TLQ550_ImagePDE(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback) {}
    ~TLQ550_ImagePDE() override;

    // Control actions: each writes its control's value under its key.
    void OnSelectChangeHaltone();
    void OnSelectChangeHalftoneText();
    void OnSelectChangeHalftoneGraphics();
    void OnSelectChangeResolution();
    void OnSelectChangeColourMgmt();
    void OnSelectChangeImageShift();
    void OnSelectChangeFattening();
    void OnSelectChangeMinLineWidth();
    // row: the matrix's selected row; 0 default, 1 custom, others change nothing.
    void OnSelectChangeBrightness(int row);
    void OnSelectChangeContrast(int row);
    void OnSelectChangeBrightnessVal();
    void OnSelectChangeContrastVal();
    // Runs the image shift dialog modally for the selected method; nothing
    // for "Printer Default" or no method.
    void OnClickImageShiftProperties();

    // ImageShiftControllerDelegate
    void ImageShiftControllerDidPressOK(TLQ550_ImageShiftController& controller) override;
    void ImageShiftControllerDidPressCancel(TLQ550_ImageShiftController& controller) override;

    // The popup of a data-model key: its choices (keyword -> text, in the
    // popup's order) and the selected keyword; empty for a key the pane has no
    // popup for.
    const ChoiceList& choicesForKey(const std::string& key) const;
    std::string selectionForKey(const std::string& key) const;
    int64_t selBrightnessVal() const { return m_selBrightnessVal; }
    int64_t selContrastVal() const { return m_selContrastVal; }
    // The open dialog while its modal run lasts, else null.
    TLQ550_ImageShiftController* imageShiftController() const { return m_imageShiftController.get(); }

protected:
    ui::BuiltView loadInterface() override;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() override;
    void fillUIValues() override;
    void updateUIValues() override;
    void updateUIState() override;

private:
    PanePopup* FindPopup(const std::string& key);
    void OnPopupChoice(PanePopup& popup);
    void OnMatrixRow(const char* key, const char* defaultKeyword, const char* customKeyword, int row,
                     std::string& selection);

    // In the order the values are read.
    PanePopup m_popups[8] = {
        {"halftoneTextPopup", "Halftone text", nullptr, nullptr, {}, {}},
        {"halftonePopup", "Halftone", nullptr, nullptr, {}, {}},
        // The bridge offers the same values for both halftone keys.
        {"halftoneGraphicsPopup", "Halftone graphics", nullptr, "Halftone text", {}, {}},
        {"resolutionPopup", "Resolution", "Default", nullptr, {}, {}},
        {"colourMgmtPopup", "Colour management", "Default", nullptr, {}, {}},
        {"imageShiftPopup", "Image shift", "Printer Default", nullptr, {}, {}},
        {"fatteningPopup", "Fattening", nullptr, nullptr, {}, {}},
        {"minLineWidthPopup", "Minimum line width", nullptr, nullptr, {}, {}},
    };
    std::string m_selBrightness;
    std::string m_selContrast;
    int64_t m_selBrightnessVal = 0;
    int64_t m_selContrastVal = 0;
    std::unique_ptr<TLQ550_ImageShiftController> m_imageShiftController;
};
