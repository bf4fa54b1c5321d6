// The image shift dialog: the front and back shifts of the job (also as
// cover and body shifts), or a table of page ranges with shifts of their
// own. Values are typed in tenths of a millimetre in a metric locale and
// hundredths of an inch otherwise; on OK the dialog writes them to the
// settings model itself and tells its delegate.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DialogController.h"

class TLQ550_ImageShiftController;

// The owner of the dialog: runs its window modally; on either message it
// ends the modal session, closes the window and releases the controller
// once, and sends the controller nothing afterwards.
class ImageShiftControllerDelegate
{
public:
    virtual ~ImageShiftControllerDelegate() = default;
    virtual void ImageShiftControllerDidPressOK(TLQ550_ImageShiftController& controller) = 0;
    virtual void ImageShiftControllerDidPressCancel(TLQ550_ImageShiftController& controller) = 0;
};

typedef TLQ550_DialogContext ImageShiftDialogContext;

class TLQ550_ImageShiftController
    : public TLQ550_DialogController<ImageShiftControllerDelegate, ImageShiftDialogContext>
{
public:
    // The model has one key per page range, so the table stops at ten rows.
    static constexpr int kMaxPageRanges = 10;
    // The empty range written to a page-range key without a row.
    static constexpr const char* kEmptyPageRange = "#0#0#0#0";

    // imageShiftMethod: the keyword of "Image shift" the dialog edits for.
    TLQ550_ImageShiftController(const std::string& imageShiftMethod, ImageShiftControllerDelegate* delegate,
                                const ImageShiftDialogContext& context);
    ~TLQ550_ImageShiftController() override;

    const std::string& imageShiftMethod() const { return m_imageShiftMethod; }
    // The four shifts in the display unit.
    double frontHorValue() const { return m_frontHorValue; }
    double frontVerValue() const { return m_frontVerValue; }
    double backHorValue() const { return m_backHorValue; }
    double backVerValue() const { return m_backVerValue; }
    // The page-range table's rows: range and four shifts joined by "#".
    const std::vector<std::string>& pageRangesArray() const { return m_pageRangesArray; }

    // Actions.
    void stepperDidChange(ui::Control& sender);
    void controlTextDidChange(ui::TextField& sender);
    void buttonPressed(ui::Control& sender);
    void okAction();
    void cancelAction();

    // Table data source: the part of the row's entry that the column names
    // ("PAGES", "FX", "FY", "BX", "BY"); empty for any other column or row.
    int numberOfRowsInTableView() const { return static_cast<int>(m_pageRangesArray.size()); }
    std::string objectValueForTableColumn(const std::string& column, int row) const;

protected:
    std::unique_ptr<ui::Window> loadWindow() override;
    void windowDidLoad() override;

private:
    void translate();
    void initInitialValues();
    void updateControls();
    // Model millimetres <-> display units.
    double DisplayFromModel(double millimetres) const;
    double ModelFromDisplay(double display) const;

    std::string m_imageShiftMethod;
    double m_frontHorValue = 0;
    double m_frontVerValue = 0;
    double m_backHorValue = 0;
    double m_backVerValue = 0;
    std::vector<std::string> m_pageRangesArray;
};
