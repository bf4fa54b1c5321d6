/*
 * Lets the user shift the printed image on front and back pages, or per page range, and stores the
 * result only on OK. The model holds millimetres as text, while the members hold display units of
 * 0.1 mm or 0.01 inch; initInitialValues and okAction convert at the two ends. In between, each
 * edit changes a member or the list of page ranges and then calls updateControls, which sets the
 * controls from that state. The image shift method, fixed at construction, decides which views are
 * added, how the back values are shown and which keys are written.
 */
#include "ImageShiftController.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Controls.h"
#include "DataModel.h"
#include "DisableSubviews.h"
#include "FieldFormatters.h"
#include "LogToConsole.h"
#include "MacDataModelInterface.h"
#include "StringServices.h"
#include "TableView.h"
#include "TranslateExtension.h"
#include "Translation.h"

namespace
{

TLQ550_LogToConsole& Log()
{
    return TLQ550_LogToConsole::getSharedLoggingWithContext("ImageShiftController");
}

// The method arrives as text and is compared with these words exactly. They decide layout, title,
// back values and keys, so a new method needs a place in each of those chains.
const char kIndependent[] = "Independent";
const char kBackAsFront[] = "Back As Front";
const char kBackMirrorsFront[] = "Back Mirrors Front";
const char kCoverAndBody[] = "Cover And Body";
const char kIndividualPages[] = "Individual Pages";

// The order is front horizontal, front vertical, back horizontal, back vertical. The value arrays
// in initInitialValues and okAction and the list of cover and body keys use the same index, so all
// of them must change together.
const char* const kShiftKeys[] = {"Front Horizontal Image Shift", "Front Vertical Image Shift",
                                  "Back Horizontal Image Shift", "Back Vertical Image Shift"};
const char* const kCoverAndBodyKeys[] = {
    "Cover and Body Front Horizontal Image Shift", "Cover and Body Front Vertical Image Shift",
    "Cover and Body Back Horizontal Image Shift", "Cover and Body Back Vertical Image Shift"};
// The number of the range, counted from 1, is appended to form the full key.
const char kPageRangeKeyPrefix[] = "Image Shift Individual Pages page range ";

// Table columns in entry order: the page range, then the four shifts.
const char* const kColumns[] = {"PAGES", "FX", "FY", "BX", "BY"};

// A shift is typed as at most three digits, so the steppers span the same.
constexpr double kMinShift = -999;
constexpr double kMaxShift = 999;

// Points, y up. The window starts as the button area; the shift blocks and
// the page-range area are stacked in when the window loads.
const ui::SizeEntry kSizes[] = {
    {"mainView", {0, 0, 460, 50}},
    {"buttonView", {0, 0, 460, 50}},
    {"cancelButton", {250, 12, 90, 28}},
    {"okButton", {350, 12, 90, 28}},
    {"imageShiftView", {0, 0, 460, 210}},
    {"frontShiftView", {20, 0, 420, 92}},
    {"frontShiftTextLabel", {0, 72, 300, 17}},
    {"frontHorTextLabel", {10, 42, 124, 17}},
    {"frontHorText", {140, 40, 50, 22}},
    {"frontHorStepper", {192, 38, 19, 27}},
    {"frontHorLabel", {216, 42, 120, 17}},
    {"frontVerTextLabel", {10, 12, 124, 17}},
    {"frontVerText", {140, 10, 50, 22}},
    {"frontVerStepper", {192, 8, 19, 27}},
    {"frontVerLabel", {216, 12, 120, 17}},
    {"backShiftView", {20, 0, 420, 92}},
    {"backShiftTextLabel", {0, 72, 300, 17}},
    {"backHorTextLabel", {10, 42, 124, 17}},
    {"backHorText", {140, 40, 50, 22}},
    {"backHorStepper", {192, 38, 19, 27}},
    {"backHorLabel", {216, 42, 120, 17}},
    {"backVerTextLabel", {10, 12, 124, 17}},
    {"backVerText", {140, 10, 50, 22}},
    {"backVerStepper", {192, 8, 19, 27}},
    {"backVerLabel", {216, 12, 120, 17}},
    {"individualView", {0, 0, 460, 220}},
    {"pageRangeTextLabel", {20, 192, 100, 17}},
    {"pageRangeText", {124, 190, 116, 22}},
    {"addPages", {250, 186, 90, 28}},
    {"removePages", {350, 186, 90, 28}},
    {"individualTable", {20, 10, 420, 166}},
};

// The page range is the first field of an entry, so a "#" in it would
// shift every column after it.
class PageRangeFormatter : public ui::Formatter
{
public:
    // The test covers the whole proposed text, so a "#" is refused at any place in it, not just at
    // the end.
    bool isPartialStringValid(const std::string&, const std::string& proposed) const override
    {
        return proposed.find('#') == std::string::npos;
    }
};

// The text may be a string id, which translate() replaces once the label is part of the window.
std::shared_ptr<ui::TextField> MakeLabel(ui::ViewBuilder& b, const char* name, ui::View* parent,
                                         const std::string& text)
{
    auto label = b.make<ui::TextField>(name, parent);
    label->setStringValue(text);
    label->setEditable(false);
    label->setSelectable(false);
    return label;
}

// The fields of an entry split at "#"; an empty field between two "#" counts.
std::vector<std::string> EntryParts(const std::string& entry)
{
    // For example "1-5#10##-10#0" gives "1-5", "10", an empty field, "-10" and "0". A text without
    // "#" gives one field, so the result is never empty.
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;)
    {
        const std::string::size_type at = entry.find('#', start);
        parts.push_back(entry.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        // After a closing "#" start equals the length, which find and substr both accept, and a
        // last empty field is added.
        start = at + 1;
    }
}

// A field's whole number as a control reads it: its leading number, 0 when none.
int IntegerValue(const std::string& text)
{
    int32_t number = 0;
    return DataModel::TryParseLeadingNumber(stringToWString(text), number) ? number : 0;
}

// Whole display units, truncated towards zero and kept within int.
int WholeNumber(double value)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, lands here
    // too and gives 0. The limits are tested before the cast because converting a double outside
    // the range of int is undefined.
    if (!(value > -2147483648.0))
        return value != value ? 0 : INT32_MIN;
    if (!(value < 2147483647.0))
        return INT32_MAX;
    // The cast drops the fraction: 25.9 gives 25 and -25.9 gives -25.
    return static_cast<int>(value);
}

std::string ModelText(double millimetres)
{
    // Six decimals are enough for whole display units, as 0.1 mm and 0.01 inch (0.254 mm) need at
    // most three. A number too long for the buffer is cut, but the text still ends properly.
    char text[64];
    std::snprintf(text, sizeof text, "%f", millimetres);
    return text;
}

}  // namespace

TLQ550_ImageShiftController::TLQ550_ImageShiftController(const std::string& imageShiftMethod,
                                                         ImageShiftControllerDelegate* delegate,
                                                         const ImageShiftDialogContext& context)
    : TLQ550_DialogController(delegate, context), m_imageShiftMethod(imageShiftMethod)
{
}

// The table's callbacks capture this and read m_pageRangesArray, so they are taken off before the
// members go, in case the table lives longer than they do.
TLQ550_ImageShiftController::~TLQ550_ImageShiftController()
{
    // There is no table when the window was never loaded.
    if (auto table = m_built.outlet<ui::TableView>("individualTable"))
    {
        table->setDataSource({});
        table->setOnSelectionChange(nullptr);
    }
    m_delegate = nullptr;
    m_pageRangesArray.clear();
}

double TLQ550_ImageShiftController::DisplayFromModel(double millimetres) const
{
    // Metric: 2.5 mm is shown as 25 tenths. Inches: 25.4 mm is one inch, shown as 100 hundredths.
    const double display = m_isMetric ? millimetres * 10 : millimetres / 25.4 * 100;
    // A whole number written in inches comes back a hair below itself (29
    // hundredths as 28.999999999999996); shown truncated it would shrink on
    // every OK.
    const double nearest = std::round(display);
    // Only values within a millionth of a whole number are rounded; a real fraction such as 25.4
    // stays, and is cut just for display.
    return std::fabs(display - nearest) < 1e-6 ? nearest : display;
}

// The inverse of DisplayFromModel: 25 becomes 2.5 mm in metric, and 100 becomes 25.4 mm in inches.
// Both must use the same factors, or the values would drift with each OK.
double TLQ550_ImageShiftController::ModelFromDisplay(double display) const
{
    return m_isMetric ? display / 10 : display * 25.4 / 100;
}

// Builds all controls but puts only the button row into the main view. The shift blocks, their
// container and the page range area have no parent yet; windowDidLoad sizes the window for the
// method and adds them.
std::unique_ptr<ui::Window> TLQ550_ImageShiftController::loadWindow()
{
    ui::ViewBuilder b(kSizes);
    auto main = b.makeRoot("mainView");

    auto buttons = b.make<ui::View>("buttonView", main.get());
    auto cancel = b.make<ui::Button>("cancelButton", buttons.get(), "IDS_CANCEL");
    cancel->setAction([this](ui::Control&) { cancelAction(); });
    auto ok = b.make<ui::Button>("okButton", buttons.get(), "IDS_OK");
    ok->setAction([this](ui::Control&) { okAction(); });

    // One formatter for the four value fields: a minus sign and three digits.
    auto numeric = std::make_shared<TLQ550_NumericFieldFormatter>();
    // The steppers have the same range as a text of three digits with a sign, so neither way of
    // input can reach a value the other cannot.
    numeric->setAllowNegative(true);
    numeric->setMaxNumberLength(3);

    b.make<ui::View>("imageShiftView", nullptr);
    for (const char* side : {"front", "back"})
    {
        // Names are put together from side, axis and kind, for example "front" + "Hor" + "Text".
        // They must match the entries in kSizes and the names that the handlers compare with the
        // sender's identifier.
        const std::string s = side;
        auto block = b.make<ui::View>(s + "ShiftView", nullptr);
        MakeLabel(b, (s + "ShiftTextLabel").c_str(), block.get(), s == "front" ? "IDS_FRONT_SHIFT" : "IDS_BACK_SHIFT");
        for (const char* axis : {"Hor", "Ver"})
        {
            const std::string name = s + axis;
            MakeLabel(b, (name + "TextLabel").c_str(), block.get(),
                      std::string(axis) == "Hor" ? "IDS_HORIZONTAL" : "IDS_VERTICAL");
            auto field = b.make<ui::TextField>(name + "Text", block.get());
            field->setFormatter(numeric);
            field->setOnTextChange([this](ui::TextField& f) { controlTextDidChange(f); });
            auto stepper = b.make<ui::Stepper>(name + "Stepper", block.get());
            stepper->setRange(kMinShift, kMaxShift);
            stepper->setIncrement(1);
            stepper->setAction([this](ui::Control& sender) { stepperDidChange(sender); });
            MakeLabel(b, (name + "Label").c_str(), block.get(), "");
        }
    }

    auto individual = b.make<ui::View>("individualView", nullptr);
    MakeLabel(b, "pageRangeTextLabel", individual.get(), "IDS_COL_PAGES");
    auto range = b.make<ui::TextField>("pageRangeText", individual.get());
    range->setFormatter(std::make_shared<PageRangeFormatter>());
    range->setOnTextChange([this](ui::TextField& f) { controlTextDidChange(f); });
    // Add and remove share one handler, which tells them apart by the identifier.
    b.make<ui::Button>("addPages", individual.get(), "IDS_ADD")->setAction([this](ui::Control& c) {
        buttonPressed(c);
    });
    b.make<ui::Button>("removePages", individual.get(), "IDS_TT_DELETE")->setAction([this](ui::Control& c) {
        buttonPressed(c);
    });
    auto table = b.make<ui::TableView>("individualTable", individual.get());
    const char* const headers[] = {"IDS_COL_PAGES", "IDS_HORIZONTAL", "IDS_VERTICAL", "IDS_HORIZONTAL", "IDS_VERTICAL"};
    // The column names come from kColumns, by which objectValueForTableColumn finds the field
    // again; the headers are string ids.
    for (size_t i = 0; i < 5; ++i)
        table->addColumn({kColumns[i], headers[i], false, i == 0 ? 100.0 : 76.0});
    // The table asks for its rows when it needs them and is given no list of its own here, so a
    // change to the list has to be followed by reloadData, which updateControls calls.
    table->setDataSource({[this] { return numberOfRowsInTableView(); },
                          [this](const std::string& column, int row) { return objectValueForTableColumn(column, row); },
                          nullptr});
    // A selection changes no value; the update is needed because the remove button depends on the
    // selected row.
    table->setOnSelectionChange([this](ui::TableView&) { updateControls(); });

    // The other methods find the controls through m_built, so it is set before the window is
    // handed out.
    m_built = b.finish();
    auto window = std::make_unique<ui::Window>(main->frame());
    window->setContentView(main);
    window->setDefaultButton(ok);
    window->setCancelButton(cancel);
    return window;
}

// Stacks the areas for the method, then sets the texts and loads the values. The result for most
// methods is 50 for the buttons plus 210 for the shifts, 260 in all; Individual Pages adds 220 and
// reaches 480.
void TLQ550_ImageShiftController::windowDidLoad()
{
    ui::Window& w = window();
    auto main = m_built.root;
    auto shifts = m_built.outlet<ui::View>("imageShiftView");
    auto front = m_built.outlet<ui::View>("frontShiftView");
    auto back = m_built.outlet<ui::View>("backShiftView");
    const double buttonHeight = m_built.outlet<ui::View>("buttonView")->frame().height;

    // With y pointing up, the back block lies at 25 and the front block above it at 25 + 92 = 117.
    // The front block ends at 209, inside the 210 of the container.
    back->setFrameOrigin({back->frame().x, 25});
    front->setFrameOrigin({front->frame().x, 25 + front->frame().height});
    shifts->addSubview(back);
    shifts->addSubview(front);

    // Grows the window and its content by height; the views already in the
    // content keep their place relative to its bottom.
    auto grow = [&](double height) {
        ui::Rect frame = w.frame();
        frame.height += height;
        w.setFrame(frame);
        main->setFrameSize({frame.width, frame.height});
    };
    // The window grows first, so there is room above the buttons when the shifts are placed at
    // their height of 50.
    grow(shifts->frame().height);
    shifts->setFrameOrigin({shifts->frame().x, buttonHeight});
    main->addSubview(shifts);

    if (m_imageShiftMethod == kBackAsFront || m_imageShiftMethod == kBackMirrorsFront)
    {
        // In these two methods the back shift follows from the front one, and updateControls shows
        // the derived numbers, so the back block takes no input.
        disableSubviews(*back, true);
    }
    else if (m_imageShiftMethod == kCoverAndBody)
    {
        // The two blocks serve as cover and body here. The captions are replaced by string ids and
        // therefore have to be set before translate() runs below.
        m_built.outlet<ui::TextField>("frontShiftTextLabel")->setStringValue("IDS_COVERSHIFT");
        m_built.outlet<ui::TextField>("frontHorTextLabel")->setStringValue("IDS_BACKMIRRORSFRONT");
        m_built.outlet<ui::TextField>("frontVerTextLabel")->setStringValue("");
        m_built.outlet<ui::TextField>("backShiftTextLabel")->setStringValue("IDS_BODYSHIFT");
        m_built.outlet<ui::TextField>("backHorTextLabel")->setStringValue("IDS_BACKMIRRORSFRONT");
        m_built.outlet<ui::TextField>("backVerTextLabel")->setStringValue("");
    }
    else if (m_imageShiftMethod == kIndividualPages)
    {
        auto individual = m_built.outlet<ui::View>("individualView");
        grow(individual->frame().height);
        individual->setFrameOrigin({individual->frame().x, buttonHeight});
        main->addSubview(individual);
        // The page range area takes the place at 50, directly above the buttons, and the shifts
        // move up to 50 + 220 = 270.
        shifts->setFrameOrigin({shifts->frame().x, buttonHeight + individual->frame().height});
    }

    // Runs after the captions and the layout are settled, as only views already in the window are
    // translated.
    translate();
    initInitialValues();
}

void TLQ550_ImageShiftController::translate()
{
    ui::Window& w = window();
    if (m_imageShiftMethod == kIndependent || m_imageShiftMethod == kBackAsFront ||
        m_imageShiftMethod == kBackMirrorsFront)
        w.setTitle(Text("IDS_JOB_IMAGE_SHIFT"));
    else if (m_imageShiftMethod == kIndividualPages)
        w.setTitle(Text("IDS_INDIVIDUALPAGES"));
    else if (m_imageShiftMethod == kCoverAndBody)
        w.setTitle(Text("IDS_COVERANDBODYSHIFT"));

    // The unit tells the user what one step means: a shown 25 is 2.5 mm in metric and 0.25 inch
    // otherwise. It is set in all four labels, including those of a disabled block.
    const std::string unit = m_isMetric ? "(0.1 " + Text("IDS_MM") + ")" : "(0.01 " + Text("IDS_INCH") + ")";
    for (const char* label : {"frontHorLabel", "frontVerLabel", "backHorLabel", "backVerLabel"})
        m_built.outlet<ui::TextField>(label)->setStringValue(unit);
    // The leading :: is needed, since inside this method the plain name finds the member
    // translate(), which takes no arguments.
    if (m_context.translation)
        ::translate(*w.contentView(), *m_context.translation);
}

// Reads either the page ranges or the four shifts, depending on the method, and shows them.
// Individual Pages leaves the four shifts at their initial values, as they serve there only as
// input for the next range.
void TLQ550_ImageShiftController::initInitialValues()
{
    MacDataModelInterface* bridge = m_context.bridge;
    if (m_imageShiftMethod == kIndividualPages)
    {
        for (int n = 1; n <= kMaxPageRanges && bridge; ++n)
        {
            const std::optional<std::string> entry =
                bridge->TryGetDataItemforKey(kPageRangeKeyPrefix + std::to_string(n));
            // Empty entries are skipped and gaps close: if only ranges 1 and 3 are set, they
            // become rows 0 and 1, and OK writes them back as 1 and 2.
            if (entry && !entry->empty())
                m_pageRangesArray.push_back(*entry);
        }
    }
    else
    {
        double* const values[] = {&m_frontHorValue, &m_frontVerValue, &m_backHorValue, &m_backVerValue};
        for (size_t i = 0; i < 4; ++i)
        {
            double millimetres = 0;
            const std::optional<std::string> text = bridge ? bridge->TryGetDataItemforKey(kShiftKeys[i]) : std::nullopt;
            // A missing or unreadable text counts as no shift. The value is set back to 0 because
            // a failed parse need not have left it alone.
            if (text && !DataModel::TryParseDecimalNumber(stringToWString(*text), millimetres))
                millimetres = 0;
            *values[i] = DisplayFromModel(millimetres);
        }
    }
    updateControls();
}

// The one place where the state is shown; every handler ends here. It passes whole numbers to the
// controls and leaves the four members as they are, so a fraction from the model is not cut by
// showing it.
void TLQ550_ImageShiftController::updateControls()
{
    // Field and stepper always get the same number, so after an edit in one the other follows.
    auto show = [this](const char* field, const char* stepper, int value) {
        m_built.outlet<ui::TextField>(field)->setStringValue(std::to_string(value));
        m_built.outlet<ui::Stepper>(stepper)->setValue(value);
    };
    if (m_imageShiftMethod == kBackAsFront)
    {
        show("backHorText", "backHorStepper", WholeNumber(m_frontHorValue));
        show("backVerText", "backVerStepper", WholeNumber(m_frontVerValue));
    }
    else if (m_imageShiftMethod == kBackMirrorsFront)
    {
        // The back is shown with the opposite sign, so a front shift of 12 appears as -12.
        show("backHorText", "backHorStepper", -WholeNumber(m_frontHorValue));
        show("backVerText", "backVerStepper", -WholeNumber(m_frontVerValue));
    }
    else if (m_imageShiftMethod == kIndependent || m_imageShiftMethod == kCoverAndBody ||
             m_imageShiftMethod == kIndividualPages)
    {
        show("backHorText", "backHorStepper", WholeNumber(m_backHorValue));
        show("backVerText", "backVerStepper", WholeNumber(m_backVerValue));
    }
    show("frontHorText", "frontHorStepper", WholeNumber(m_frontHorValue));
    show("frontVerText", "frontVerStepper", WholeNumber(m_frontVerValue));

    // The table and its buttons exist for every method, even when their area is not in the window,
    // so no check of the method is needed.
    auto table = m_built.outlet<ui::TableView>("individualTable");
    m_built.outlet<ui::Button>("removePages")->setEnabled(table->selectedRow() >= 0);
    // Add is blocked once the list holds kMaxPageRanges entries, because there are keys for no
    // more than that.
    m_built.outlet<ui::Button>("addPages")->setEnabled(numberOfRowsInTableView() < kMaxPageRanges);
    table->reloadData();
}

// Serves the four shift fields and the page range field. The latter matches none of the names and
// changes no value; its text is read when a range is added.
void TLQ550_ImageShiftController::controlTextDidChange(ui::TextField& sender)
{
    const std::string& id = sender.identifier();
    const int value = IntegerValue(sender.stringValue());
    if (id == "frontHorText")
        m_frontHorValue = value;
    else if (id == "frontVerText")
        m_frontVerValue = value;
    else if (id == "backHorText")
        m_backHorValue = value;
    else if (id == "backVerText")
        m_backVerValue = value;
    updateControls();
}

void TLQ550_ImageShiftController::stepperDidChange(ui::Control& sender)
{
    const std::string& id = sender.identifier();
    // The stepper works with doubles; the value is made whole here so that typed and stepped
    // values are alike.
    const double value = WholeNumber(static_cast<ui::Stepper&>(sender).value());
    if (id == "frontHorStepper")
        m_frontHorValue = value;
    else if (id == "frontVerStepper")
        m_frontVerValue = value;
    else if (id == "backHorStepper")
        m_backHorValue = value;
    else if (id == "backVerStepper")
        m_backVerValue = value;
    updateControls();
}

void TLQ550_ImageShiftController::buttonPressed(ui::Control& sender)
{
    auto table = m_built.outlet<ui::TableView>("individualTable");
    if (sender.identifier() == "addPages")
    {
        // Checked again here, so the list stays within the limit even if the handler is called
        // while the button is disabled.
        if (numberOfRowsInTableView() >= kMaxPageRanges)
            return;
        std::string entry = m_built.outlet<ui::TextField>("pageRangeText")->stringValue();
        // The fields are added in the order of kColumns. The range "1-5" with shifts 10, 0, -10
        // and 0 becomes "1-5#10#0#-10#0", which EntryParts takes apart again for the table.
        for (const char* field : {"frontHorText", "frontVerText", "backHorText", "backVerText"})
            entry += "#" + m_built.outlet<ui::TextField>(field)->stringValue();
        m_pageRangesArray.push_back(entry);
    }
    else if (sender.identifier() == "removePages")
    {
        const int row = table->selectedRow();
        // Guards the erase below, which needs a valid position.
        if (row < 0 || row >= numberOfRowsInTableView())
            return;
        m_pageRangesArray.erase(m_pageRangesArray.begin() + row);
        // After the erase the old index would point at the following entry or past the end.
        // Without a selection updateControls disables the remove button, so a second press cannot
        // take an entry nobody chose.
        table->deselectAll();
    }
    updateControls();
}

// Collects everything in one dictionary, hands it to the model in a single call and then tells the
// delegate. Nothing was written before this point, which is why cancelAction has nothing to undo.
void TLQ550_ImageShiftController::okAction()
{
    PlatformDictionary items;
    if (m_imageShiftMethod == kIndividualPages)
    {
        // Every key is written, so that a shorter list leaves no old range behind.
        for (int n = 1; n <= kMaxPageRanges; ++n)
        {
            // Keys count from 1 and the list from 0. With two ranges, keys 1 and 2 get the entries
            // and the rest get kEmptyPageRange.
            const size_t index = static_cast<size_t>(n - 1);
            items.setString(kPageRangeKeyPrefix + std::to_string(n),
                            index < m_pageRangesArray.size() ? m_pageRangesArray[index] : kEmptyPageRange);
        }
    }
    else
    {
        const double values[] = {m_frontHorValue, m_frontVerValue, m_backHorValue, m_backVerValue};
        for (size_t i = 0; i < 4; ++i)
        {
            // The values go back to millimetres: a metric 25 becomes 2.5 and is written as
            // "2.500000".
            items.setString(kShiftKeys[i], ModelText(ModelFromDisplay(values[i])));
            // Cover And Body stores the shifts under both sets of keys. initInitialValues reads
            // the general set, so that one must be written for this method too.
            if (m_imageShiftMethod == kCoverAndBody)
                items.setString(kCoverAndBodyKeys[i], ModelText(ModelFromDisplay(values[i])));
        }
    }
    // A missing bridge and a refused write are both only logged; the delegate is told of the OK in
    // either case, so the dialog can still end.
    if (!m_context.bridge || !m_context.bridge->TrySetDataItems(items))
        Log().info("The model did not take every image shift value");
    // Stays last, so that nothing here touches the dialog after the delegate has been told.
    if (m_delegate)
        m_delegate->ImageShiftControllerDidPressOK(*this);
}

void TLQ550_ImageShiftController::cancelAction()
{
    if (m_delegate)
        m_delegate->ImageShiftControllerDidPressCancel(*this);
}

// Splits the entry anew for each cell, so the table always shows the current list. An unknown row
// or column gives an empty text.
std::string TLQ550_ImageShiftController::objectValueForTableColumn(const std::string& column, int row) const
{
    if (row < 0 || row >= numberOfRowsInTableView())
        return std::string();
    const std::vector<std::string> parts = EntryParts(m_pageRangesArray[static_cast<size_t>(row)]);
    for (size_t i = 0; i < 5; ++i)
    {
        // The position in kColumns is also the position of the field. An entry with fewer fields
        // leaves its last cells empty: "1-5#10" has nothing for FY, BX and BY. Fields after the
        // fifth are ignored.
        if (column == kColumns[i])
            return i < parts.size() ? parts[i] : std::string();
    }
    return std::string();
}
