// The Trimming dialog: the two trim values of the job in the display unit
// of the user's locale (tenths of a millimetre, or hundredths of an inch),
// with a list of finished sizes for absolute trimming. OK writes both values
// in millimetres through the bridge; Cancel writes nothing. The opener runs
// the window modally and ends the run on either delegate message.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ViewBuilder.h"
#include "Window.h"

class MacDataModelInterface;
class TLQ550_Translation;
class TLQ550_TrimmingController;

// The opener: on either message it ends the modal session and closes the
// window; it releases the dialog once that session is over and sends it
// nothing afterwards.
class TrimmingControllerDelegate {
 public:
  virtual ~TrimmingControllerDelegate() = default;
  virtual void trimmingControllerDidPressOK(TLQ550_TrimmingController& controller) = 0;
  virtual void trimmingControllerDidPressCancel(TLQ550_TrimmingController& controller) = 0;
};

// What the opener lends the dialog; both borrowed and required.
struct TrimmingDialogContext {
  MacDataModelInterface* bridge = nullptr;
  const TLQ550_Translation* translation = nullptr;
};

class TLQ550_TrimmingController : public ui::WindowController {
 public:
  static constexpr const char* kCustomSize = "Custom";
  // The largest value a field takes: four digits.
  static constexpr int kMaximumValue = 9999;

  // The finished sizes in list order, "Custom" last (shown as its text).
  static const std::vector<std::string>& finishingSizeNames();
  // The size of a list name in millimetres, shorter side first, as the
  // paper-size table gives it at single precision; false (size untouched)
  // for "Custom" or a name the table does not hold.
  static bool TryGetFinishingSize(const std::string& name, double& width, double& height);

  // method: "TrimSize" or "FinishedSize". The delegate is held, not owned.
  TLQ550_TrimmingController(const std::string& method, TrimmingControllerDelegate* delegate,
                            const TrimmingDialogContext& context);
  ~TLQ550_TrimmingController() override;
  TLQ550_TrimmingController(const TLQ550_TrimmingController&) = delete;
  TLQ550_TrimmingController& operator=(const TLQ550_TrimmingController&) = delete;

  // The control of an outlet name (loading the window), or null.
  template <class T>
  std::shared_ptr<T> outlet(const std::string& name) {
    window();
    return m_built.outlet<T>(name);
  }

  const std::string& trimmingMethod() const { return m_trimmingMethod; }
  // Name -> text shown, in list order.
  const std::vector<std::pair<std::string, std::string>>& finishingSizes() const { return m_finishingSizes; }
  const std::string& selectedFinishingSize() const { return m_selectedFinishingSize; }
  double longEdgeValue() const { return m_longEdgeValue; }
  double shortEdgeValue() const { return m_shortEdgeValue; }
  bool isMetric() const { return m_isMetric; }

  bool hasLongEdgeTrimmer() const { return true; }
  // Whether the configuration offers absolute trimming.
  bool hasShortEdgeTrimmer() const;

  // Actions.
  void selectChangeFinishingSize();
  void stepperDidChange(ui::Stepper& sender);
  void controlTextDidChange(ui::TextField& field);
  void okAction();
  void cancelAction();

 protected:
  std::unique_ptr<ui::Window> loadWindow() override;
  void windowDidLoad() override;

 private:
  void translate();
  void initInitialValues();
  void updateControls();
  void SetValueRowsEnabled(bool enabled);
  double ToDisplay(double millimetres) const;
  double ToMillimetres(double display) const;
  std::string Text(const char* id) const;

  std::string m_trimmingMethod;
  TrimmingControllerDelegate* m_delegate;
  TrimmingDialogContext m_context;
  std::vector<std::pair<std::string, std::string>> m_finishingSizes;
  std::string m_selectedFinishingSize;
  double m_longEdgeValue = 0;
  double m_shortEdgeValue = 0;
  bool m_isMetric;
  ui::BuiltView m_built;
};
