// The Image pane: halftones, resolution, colour management, fattening,
// minimum line width, the image shift method with the image shift dialog,
// and brightness and contrast as default or a custom value. Every control
// writes its value at once; the pane shows what the model holds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ImageShiftController.h"
#include "PDEPane.h"

class TLQ550_ImagePDE : public TLQ550_PDEPane, public ImageShiftControllerDelegate {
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

  // The popup of a data-model key: its choices (keyword -> text) and the
  // selected keyword; empty for a key the pane has no popup for.
  const std::map<std::string, std::string>& choicesForKey(const std::string& key) const;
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
  // One popup: the key it writes, the key its choices come from, what it
  // falls back to when the model's value is not offered (null: the previous
  // selection stays), its outlet, its choices and its selection.
  struct Popup {
    const char* key;
    const char* fillKey;
    const char* fallback;
    const char* outlet;
    std::map<std::string, std::string> dict;
    std::string selection;
  };

  Popup* FindPopup(const std::string& key);
  void OnPopupChoice(Popup& popup);
  void ShowPopup(const Popup& popup);
  void EndImageShiftDialog(TLQ550_ImageShiftController& controller);
  void OnMatrixRow(const char* key, const char* defaultKeyword, const char* customKeyword, int row,
                   std::string& selection);

  // In the order the values are read.
  Popup m_popups[8] = {
      {"Halftone text", "Halftone text", nullptr, "halftoneTextPopup", {}, {}},
      {"Halftone", "Halftone", nullptr, "halftonePopup", {}, {}},
      // The bridge offers the same values for both halftone keys.
      {"Halftone graphics", "Halftone text", nullptr, "halftoneGraphicsPopup", {}, {}},
      {"Resolution", "Resolution", "Default", "resolutionPopup", {}, {}},
      {"Colour management", "Colour management", "Default", "colourMgmtPopup", {}, {}},
      {"Image shift", "Image shift", "Printer Default", "imageShiftPopup", {}, {}},
      {"Fattening", "Fattening", nullptr, "fatteningPopup", {}, {}},
      {"Minimum line width", "Minimum line width", nullptr, "minLineWidthPopup", {}, {}},
  };
  std::string m_selBrightness;
  std::string m_selContrast;
  int64_t m_selBrightnessVal = 0;
  int64_t m_selContrastVal = 0;
  std::unique_ptr<TLQ550_ImageShiftController> m_imageShiftController;
  bool m_imageShiftDialogEnded = false;
};
