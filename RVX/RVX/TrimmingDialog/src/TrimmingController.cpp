/*
 * Shows and edits two trim lengths that the job stores in millimetres, while the dialog holds them
 * as display units. loadWindow builds the controls from a table of frames, windowDidLoad then
 * stacks the parts this job needs, translates them and reads the stored values. Typing, stepping
 * and picking a listed size change the two value members, and updateControls writes these back to
 * the fields and steppers, so the members and not the controls are the source of truth. okAction
 * converts the members to millimetres, hands both to the bridge and then tells the delegate.
 */
#include "TrimmingController.h"

#include <cmath>
#include <cstdio>

#include "DataModel.h"
#include "DisableSubviews.h"
#include "LogToConsole.h"
#include "MacDataModelInterface.h"
#include "NumberReader.h"
#include "PaperSize.h"
#include "PaperSizeServices.h"
#include "StringServices.h"
#include "SystemUtils.h"
#include "TranslateExtension.h"
#include "Translation.h"

namespace
{

// Data-model keys read by initInitialValues and written by okAction; the items under them are
// decimal texts in millimetres, whatever unit is shown.
const char kLongEdgeKey[] = "TrimSizeLongEdge";
const char kShortEdgeKey[] = "TrimSizeShortEdge";
// Serves both as the trimming method that shows the size list and as the setting value
// hasShortEdgeTrimmer asks the bridge about.
const char kFinishedSize[] = "FinishedSize";

// A model size matches a list entry within this many millimetres, so that
// sizes based on inches are found again.
const double kMatchTolerance = 0.05;

// Display units a value may lie below a whole number from single-precision
// sizes and unit conversions, and still show that number.
const double kWholeNumberSlack = 1e-3;

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"window", {0, 0, 380, 44}},
    {"mainView", {0, 0, 380, 44}},
    {"finishingSelectionView", {0, 0, 380, 36}},
    {"finishingSizeLabel", {10, 9, 140, 18}},
    {"finishingSizePopup", {160, 6, 200, 24}},
    {"customSizeView", {0, 0, 380, 64}},
    {"longEdgeView", {0, 32, 380, 30}},
    {"longEdgeLabel", {10, 6, 140, 18}},
    {"longEdgeTextField", {160, 4, 70, 22}},
    {"longEdgeStepper", {234, 4, 19, 22}},
    {"longEdgeUnitLabel", {260, 6, 110, 18}},
    {"shortEdgeView", {0, 2, 380, 30}},
    {"shortEdgeLabel", {10, 6, 140, 18}},
    {"shortEdgeTextField", {160, 4, 70, 22}},
    {"shortEdgeStepper", {234, 4, 19, 22}},
    {"shortEdgeUnitLabel", {260, 6, 110, 18}},
    {"buttonView", {0, 0, 380, 44}},
    {"cancelButton", {184, 10, 88, 24}},
    {"okButton", {280, 10, 88, 24}},
};

// A function-local static is built on first use, so logging does not depend on the order in which
// globals are initialised.
TLQ550_LogToConsole& Logger()
{
    static TLQ550_LogToConsole logger("TrimmingController");
    return logger;
}

std::shared_ptr<ui::TextField> MakeLabel(ui::ViewBuilder& builder, const std::string& name, ui::View* parent,
                                         const std::string& text)
{
    // The text is a string id for the captions and empty for the unit labels, which get theirs in
    // translate().
    auto label = builder.make<ui::TextField>(name, parent);
    label->setEditable(false);
    label->setSelectable(false);
    label->setStringValue(text);
    return label;
}

// Names of a table row, general and standard.
bool IsTableName(const std::string& name)
{
    const std::wstring wide = TLQ550_SystemUtils::utf8ToWstring(name);
    // The table has no count: a row with height 0 ends it, so a real row must never have that
    // height.
    for (const PaperSizeSpec* row = PaperSizeServices::GetSizesTable(); row->m_dHeight != 0; ++row)
    {
        if (row->m_sName == wide || row->m_sQTVName == wide)
            return true;
    }
    return false;
}

}  // namespace

// The order matters beyond the display: initInitialValues takes the first name whose size fits, so
// of two names with the same size the earlier one is selected.
const std::vector<std::string>& TLQ550_TrimmingController::finishingSizeNames()
{
    static const std::vector<std::string> kNames = {
        "SRA3",         "A3",       "SRA4",   "A4",           "A5",
        "B4",           "B5",       "8K",     "16K",          "Tabloid Extra 12x18",
        "Tabloid",      "Legal",    "Letter", "Legal 8.5x13", "8 1/4x13",
        "8 1/8x13 1/4", "Foolscap", "Folio",  kCustomSize};
    return kNames;
}

bool TLQ550_TrimmingController::TryGetFinishingSize(const std::string& name, double& width, double& height)
{
    // The name is checked against the table before its size is asked for, so width and height are
    // written only for a name with a row there.
    if (name == kCustomSize || !IsTableName(name))
        return false;
    const TLQ550_PaperSize::Size size = TLQ550_PaperSize::getPaperSizeInMilimeters(name);
    width = size.width;
    height = size.height;
    return true;
}

TLQ550_TrimmingController::TLQ550_TrimmingController(const std::string& method, TrimmingControllerDelegate* delegate,
                                                     const TrimmingDialogContext& context)
    : TLQ550_DialogController(delegate, context), m_trimmingMethod(method)
{
    for (const std::string& name : finishingSizeNames())
    {
        // Only "Custom" is translated, the paper names are shown as they are. With no translation
        // at hand the key itself is the text.
        const std::string text = name == kCustomSize && m_context.translation
                                     ? m_context.translation->getTranslationForStringId("IDS_CUSTOM")
                                     : name;
        m_finishingSizes.emplace_back(name, text);
    }
}

TLQ550_TrimmingController::~TLQ550_TrimmingController()
{
    // The delegate is borrowed, so it is only forgotten here, and the base class destructor, which
    // runs next, no longer sees it.
    m_delegate = nullptr;
}

bool TLQ550_TrimmingController::hasShortEdgeTrimmer() const
{
    // Without a bridge the answer is false, and windowDidLoad then leaves out the short-edge row.
    return m_context.bridge && m_context.bridge->IsValidSettingValue(kFinishedSize, "TrimmingMethod");
}

// Only the button row is attached to the main view here. The size list and the value rows are
// built without a parent, because windowDidLoad decides which of them go in and at what height.
std::unique_ptr<ui::Window> TLQ550_TrimmingController::loadWindow()
{
    // Controls and frames are tied by name, and later code finds the controls under the same
    // names, so a renamed control must be renamed in kSizes and in the lookups too.
    ui::ViewBuilder builder(kSizes);
    auto window = std::make_unique<ui::Window>(builder.frameOf("window"));
    auto main = builder.makeRoot("mainView");

    auto selection = builder.make<ui::View>("finishingSelectionView", nullptr);
    MakeLabel(builder, "finishingSizeLabel", selection.get(), "IDS_FINISHEDSIZE");
    auto popup = builder.make<ui::PopUpButton>("finishingSizePopup", selection.get());
    for (const auto& entry : m_finishingSizes)
    {
        ui::PopUpButton::Item item;
        item.title = entry.second;
        // The item carries the untranslated name, so a selection can be recognised whatever
        // language the title is in.
        item.representedObject = entry.first;
        popup->addItem(item);
    }
    // The handlers set in this method capture this, so the controller must outlive the controls.
    popup->setAction([this](ui::Control& sender) {
        const ui::PopUpButton::Item* item = static_cast<ui::PopUpButton&>(sender).selectedItem();
        if (!item)
            return;
        m_selectedFinishingSize = item->representedObject;
        selectChangeFinishingSize();
    });

    auto custom = builder.make<ui::View>("customSizeView", nullptr);
    for (const char* edge : {"longEdge", "shortEdge"})
    {
        // The prefix yields names such as "longEdgeTextField" and "shortEdgeStepper", which
        // updateControls puts together in the same way.
        const std::string prefix(edge);
        auto row = builder.make<ui::View>(prefix + "View", custom.get());
        MakeLabel(builder, prefix + "Label", row.get(),
                  prefix == "longEdge" ? "IDS_FEEDEDGE_LONGEDGE" : "IDS_FEEDEDGE_SHORTEDGE");
        auto field = builder.make<ui::TextField>(prefix + "TextField", row.get());
        field->setOnTextChange([this](ui::TextField& f) { controlTextDidChange(f); });
        auto stepper = builder.make<ui::Stepper>(prefix + "Stepper", row.get());
        // The upper end equals the largest number the four characters accepted by
        // controlTextDidChange can form.
        stepper->setRange(0, kMaximumValue);
        stepper->setIncrement(1);
        stepper->setAction([this](ui::Control& sender) { stepperDidChange(static_cast<ui::Stepper&>(sender)); });
        MakeLabel(builder, prefix + "UnitLabel", row.get(), std::string());
    }

    auto buttons = builder.make<ui::View>("buttonView", main.get());
    auto cancel = builder.make<ui::Button>("cancelButton", buttons.get(), "IDS_CANCEL");
    auto ok = builder.make<ui::Button>("okButton", buttons.get(), "IDS_OK");
    cancel->setAction([this](ui::Control&) { cancelAction(); });
    ok->setAction([this](ui::Control&) { okAction(); });
    window->setDefaultButton(ok);
    window->setCancelButton(cancel);

    // From here on the outlets are reached through m_built, which windowDidLoad and the update
    // methods need filled.
    m_built = builder.finish();
    window->setContentView(main);
    return window;
}

// Stacks the parts from the bottom up, since y grows upwards: buttons at 0, value rows on top of
// them, and for the finished-size method the size list above both.
void TLQ550_TrimmingController::windowDidLoad()
{
    ui::Window& w = window();
    ui::View& main = *m_built.root;
    auto selection = m_built.outlets.at("finishingSelectionView");
    auto custom = m_built.outlets.at("customSizeView");
    const double buttonHeight = m_built.outlets.at("buttonView")->frame().height;

    // Rows the configuration cannot trim are taken out of the value area.
    if (!hasShortEdgeTrimmer())
    {
        auto shortRow = m_built.outlets.at("shortEdgeView");
        const double rowHeight = shortRow->frame().height;
        shortRow->removeFromSuperview();
        // Only the row's own entry goes. The entries of its label, field and stepper stay, and
        // translate() depends on that when it looks up "shortEdgeUnitLabel" and "shortEdgeLabel"
        // with at().
        m_built.outlets.erase("shortEdgeView");
        custom->setFrameSize({custom->frame().width, custom->frame().height - rowHeight});
        auto longRow = m_built.outlets.at("longEdgeView");
        // The short row was the lower one, so the long row moves down into its place, from y 32 to
        // 2, while the area shrinks from 64 to 34.
        longRow->setFrameOrigin({longRow->frame().x, longRow->frame().y - rowHeight});
    }

    // The window starts at the height of the button row alone. With both rows it becomes 44 + 64 =
    // 108, with one row 44 + 34 = 78, and the size list adds 36.
    double height = w.frame().height + custom->frame().height;
    custom->setFrameOrigin({0, buttonHeight});
    main.addSubview(custom);
    if (m_trimmingMethod == kFinishedSize)
    {
        height += selection->frame().height;
        selection->setFrameOrigin({0, buttonHeight + custom->frame().height});
        main.addSubview(selection);
    }
    w.setFrame({w.frame().x, w.frame().y, w.frame().width, height});
    main.setFrameSize({main.frame().width, height});

    translate();
    initInitialValues();
}

void TLQ550_TrimmingController::translate()
{
    ui::Window& w = window();
    w.setTitle(Text("IDS_FEA_TRIMMING"));
    char unit[64];
    if (m_isMetric)
        std::snprintf(unit, sizeof unit, "(0.1 %s)", Text("IDS_MM").c_str());
    else
        std::snprintf(unit, sizeof unit, "(0.01 %s)", Text("IDS_INCH").c_str());
    for (const char* name : {"longEdgeUnitLabel", "shortEdgeUnitLabel"})
        m_built.outlets.at(name)->setStringValue(unit);
    if (m_context.translation)
    {
        ::translate(*m_built.root, *m_context.translation);
        // The size list is translated whether it is shown or not.
        auto selection = m_built.outlets.at("finishingSelectionView");
        if (!selection->superview())
            ::translate(*selection, *m_context.translation);
    }
    // The long-edge value holds the finished size's shorter side.
    if (m_trimmingMethod == kFinishedSize)
    {
        // Set after the general translation so that these swapped captions are the last text the
        // two labels get.
        m_built.outlets.at("longEdgeLabel")->setStringValue(Text("IDS_FEEDEDGE_SHORTEDGE"));
        m_built.outlets.at("shortEdgeLabel")->setStringValue(Text("IDS_FEEDEDGE_LONGEDGE"));
    }
}

void TLQ550_TrimmingController::initInitialValues()
{
    // Zero stands for a missing bridge, a missing item and a text that is not a number.
    double longEdge = 0;
    double shortEdge = 0;
    if (m_context.bridge)
    {
        for (auto edge : {std::make_pair(kLongEdgeKey, &longEdge), std::make_pair(kShortEdgeKey, &shortEdge)})
        {
            const std::optional<std::string> text = m_context.bridge->TryGetDataItemforKey(edge.first);
            // The reset makes a failed parse count as 0 whatever the parser left in the variable.
            if (text && !DataModel::TryParseDecimalNumber(TLQ550_SystemUtils::utf8ToWstring(*text), *edge.second))
                *edge.second = 0;
        }
    }
    if (m_trimmingMethod == kFinishedSize)
    {
        // "Custom" stays selected unless a listed size fits, so a stored size outside the list
        // remains editable.
        m_selectedFinishingSize = kCustomSize;
        for (const auto& entry : m_finishingSizes)
        {
            double width = 0;
            double height = 0;
            if (!TryGetFinishingSize(entry.first, width, height))
                continue;
            // Both sides must fit, the shorter one against the long-edge item. A stored 210.03
            // still finds a width of 210, a stored 210.06 does not.
            if (std::fabs(width - longEdge) <= kMatchTolerance && std::fabs(height - shortEdge) <= kMatchTolerance)
            {
                m_selectedFinishingSize = entry.first;
                break;
            }
        }
        auto popup = m_built.outlet<ui::PopUpButton>("finishingSizePopup");
        popup->selectItemAtIndex(popup->indexOfItemWithRepresentedObject(m_selectedFinishingSize));
        // The rows can be edited only for "Custom"; a listed size fixes both values. With the
        // other method they are left enabled.
        SetValueRowsEnabled(m_selectedFinishingSize == kCustomSize);
    }
    // The fraction is kept and only the display drops it: a metric 210.05 mm is held as 2100.5 and
    // shown as 2100, and OK without an edit writes 210.050000 again.
    m_longEdgeValue = ToDisplay(longEdge);
    m_shortEdgeValue = ToDisplay(shortEdge);
    updateControls();
}

void TLQ550_TrimmingController::SetValueRowsEnabled(bool enabled)
{
    // The helper takes a "disable" flag, hence the negation.
    disableSubviews(*m_built.outlets.at("customSizeView"), !enabled);
}

double TLQ550_TrimmingController::ToDisplay(double millimetres) const
{
    // 210 mm becomes 2100 tenths of a millimetre, and 215.9 mm becomes 215.9 / 25.4 * 100 = 850
    // hundredths of an inch.
    return m_isMetric ? millimetres * 10 : millimetres / 25.4 * 100;
}

double TLQ550_TrimmingController::ToMillimetres(double display) const
{
    // Exact inverse of ToDisplay in its formulas, so the two must be changed together: 850 * 25.4
    // / 100 = 215.9.
    return m_isMetric ? display / 10 : display * 25.4 / 100;
}

// Pushes both members to the controls and leaves the members as they are, so a hidden fraction
// survives a refresh.
void TLQ550_TrimmingController::updateControls()
{
    const std::pair<const char*, double> rows[] = {{"longEdge", m_longEdgeValue}, {"shortEdge", m_shortEdgeValue}};
    for (const auto& row : rows)
    {
        // Truncated, but a value a conversion left a hair below a whole number
        // (849.99997 for the 850 hundredths of an inch of "Letter") keeps it.
        const int whole = static_cast<int>(std::floor(row.second + kWholeNumberSlack));
        const std::string prefix(row.first);
        // A control that is not there is skipped, so the method also works for a layout without
        // one of the rows.
        if (auto field = m_built.outlet<ui::TextField>(prefix + "TextField"))
            field->setStringValue(std::to_string(whole));
        if (auto stepper = m_built.outlet<ui::Stepper>(prefix + "Stepper"))
            stepper->setValue(whole);
    }
}

// Takes the text only if it is empty or one to four digits. Otherwise the member keeps its value
// and the refresh at the end puts the old number back, so typing "12a" over 120 shows 120 again.
void TLQ550_TrimmingController::controlTextDidChange(ui::TextField& field)
{
    const std::string& text = field.stringValue();
    bool digitsOnly = text.size() <= 4;
    for (char c : text)
        digitsOnly = digitsOnly && c >= '0' && c <= '9';
    int32_t value = 0;
    // An empty field skips the reader and leaves value at 0, so clearing the field stores 0 and
    // shows "0".
    if (digitsOnly && (text.empty() || NumberReader::TryReadPlainWholeNumber(stringToWString(text), value)))
    {
        // Both fields share this handler and are told apart by address.
        if (&field == m_built.outlet<ui::TextField>("longEdgeTextField").get())
            m_longEdgeValue = value;
        else
            m_shortEdgeValue = value;
    }
    updateControls();
}

void TLQ550_TrimmingController::stepperDidChange(ui::Stepper& sender)
{
    // The stepper was set to the whole number shown, so a step drops a hidden fraction: from
    // 2100.5, shown as 2100, one step up gives 2101.
    const int value = static_cast<int>(sender.value());
    if (&sender == m_built.outlet<ui::Stepper>("longEdgeStepper").get())
        m_longEdgeValue = value;
    else
        m_shortEdgeValue = value;
    updateControls();
}

// Choosing "Custom" unlocks the rows and keeps the current numbers as a starting point. A listed
// size locks them and replaces both values, so A4 on a metric system shows 2100 and 2970.
void TLQ550_TrimmingController::selectChangeFinishingSize()
{
    double width = 0;
    double height = 0;
    if (m_selectedFinishingSize == kCustomSize || !TryGetFinishingSize(m_selectedFinishingSize, width, height))
    {
        SetValueRowsEnabled(true);
        return;
    }
    SetValueRowsEnabled(false);
    m_longEdgeValue = ToDisplay(width);
    m_shortEdgeValue = ToDisplay(height);
    updateControls();
}

void TLQ550_TrimmingController::okAction()
{
    char longEdge[64];
    char shortEdge[64];
    // "%f" writes six decimals, so 850 hundredths of an inch are stored as 215.900000.
    std::snprintf(longEdge, sizeof longEdge, "%f", ToMillimetres(m_longEdgeValue));
    std::snprintf(shortEdge, sizeof shortEdge, "%f", ToMillimetres(m_shortEdgeValue));
    if (m_context.bridge)
    {
        // Both items go in one call, so the bridge gets the pair together.
        const PlatformDictionary values(
            // clang-format off
            {{kLongEdgeKey, PlatformValue::String(std::string(longEdge))}, {kShortEdgeKey, PlatformValue::String(std::string(shortEdge))}});
        // clang-format on
        if (!m_context.bridge->TrySetDataItems(values))
            Logger().warning("The trim values %s and %s were not taken", longEdge, shortEdge);
    }
    // Told last, after the values have been handed over, and also when the bridge refused them,
    // which is only logged.
    if (m_delegate)
        m_delegate->trimmingControllerDidPressOK(*this);
}

void TLQ550_TrimmingController::cancelAction()
{
    if (m_delegate)
        m_delegate->trimmingControllerDidPressCancel(*this);
}
