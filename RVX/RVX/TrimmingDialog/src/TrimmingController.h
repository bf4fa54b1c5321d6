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

#include "DialogController.h"

class TLQ550_TrimmingController;

// The opener: on either message it ends the modal session and closes the
// window; it releases the dialog once that session is over and sends it
// nothing afterwards.
class TrimmingControllerDelegate
{
public:
    virtual ~TrimmingControllerDelegate() = default;
    virtual void trimmingControllerDidPressOK(TLQ550_TrimmingController& controller) = 0;
    virtual void trimmingControllerDidPressCancel(TLQ550_TrimmingController& controller) = 0;
};

typedef TLQ550_DialogContext TrimmingDialogContext;

class TLQ550_TrimmingController : public TLQ550_DialogController<TrimmingControllerDelegate, TrimmingDialogContext>
{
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

    const std::string& trimmingMethod() const { return m_trimmingMethod; }
    // Name -> text shown, in list order.
    const std::vector<std::pair<std::string, std::string>>& finishingSizes() const { return m_finishingSizes; }
    const std::string& selectedFinishingSize() const { return m_selectedFinishingSize; }
    double longEdgeValue() const { return m_longEdgeValue; }
    double shortEdgeValue() const { return m_shortEdgeValue; }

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

    std::string m_trimmingMethod;
    std::vector<std::pair<std::string, std::string>> m_finishingSizes;
    std::string m_selectedFinishingSize;
    double m_longEdgeValue = 0;
    double m_shortEdgeValue = 0;
};
