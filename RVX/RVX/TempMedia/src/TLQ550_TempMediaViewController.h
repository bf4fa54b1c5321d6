// The temporary media dialog: name, size, type, weight, colour, punch count,
// cycle length and the tab and insert kinds of a custom medium. It starts
// from the stored temporary medium and on OK writes it back as one media
// record's JSON text; a size outside the engine limits is clamped and shown
// first, so the user confirms it with a second OK.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "DialogController.h"

class TLQ550_TempMediaViewController;

// The opener: on either message it ends the modal session, closes the
// window and releases the controller.
class TempMediaControllerDelegate
{
public:
    virtual ~TempMediaControllerDelegate() = default;
    virtual void tempMediaControllerDidPressOK(TLQ550_TempMediaViewController& controller) = 0;
    virtual void tempMediaControllerDidPressCancel(TLQ550_TempMediaViewController& controller) = 0;
};

// What the opener lends the dialog; all borrowed and required.
struct TempMediaDialogContext : TLQ550_DialogContext
{
    // Keyword -> translated text of the values valid for a data-model key.
    std::function<std::map<std::string, std::string>(const std::string&)> genericFill;
};

class TLQ550_TempMediaViewController
    : public TLQ550_DialogController<TempMediaControllerDelegate, TempMediaDialogContext>
{
public:
    static constexpr const char* kTempMediaKey = "TempMediaJsonString";
    static constexpr const char* kTabTypeKey = "TempMediaTabType";
    static constexpr const char* kInsertKey = "TempMediaInsert";

    TLQ550_TempMediaViewController(TempMediaControllerDelegate* delegate, const TempMediaDialogContext& context);
    ~TLQ550_TempMediaViewController() override;

    // Values in display units (0.1 mm metric, 0.01 inch otherwise).
    double mediaWidth() const { return m_mediaWidth; }
    double mediaLength() const { return m_mediaLength; }
    int mediaWeight() const { return m_mediaWeight; }
    int punchCount() const { return m_punchCount; }
    int cycleLength() const { return m_cycleLength; }
    const std::string& selectedSheetTypeValue() const { return m_selectedSheetTypeValue; }
    const std::string& selecteInsertTabSheetValue() const { return m_selecteInsertTabSheetValue; }

    // Clamps the size into the engine limits; false when it had to.
    bool validate();
    void updateNumericControls();
    void okAction();
    void cancelAction();

protected:
    std::unique_ptr<ui::Window> loadWindow() override;
    void windowDidLoad() override;

private:
    enum NumericField
    {
        WidthField,
        LengthField,
        WeightField,
        PunchCountField,
        CycleLengthField
    };

    void translate();
    void controlTextDidChange(NumericField which, ui::TextField& field);
    void stepperDidChange(NumericField which);
    void setValue(NumericField which, double value);
    void FillChoicePopup(const std::string& outletName, const std::map<std::string, std::string>& choices,
                         const std::string& selected);

    std::map<std::string, std::string> m_tabSheetType;
    std::map<std::string, std::string> m_insertTabSheet;
    std::string m_selectedSheetTypeValue;
    std::string m_selecteInsertTabSheetValue;
    double m_mediaWidth = 0;
    double m_mediaLength = 0;
    int m_mediaWeight = 0;
    int m_punchCount = 0;
    int m_cycleLength = 0;
};
