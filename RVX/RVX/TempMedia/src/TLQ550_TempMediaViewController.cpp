/*
 * Runs the dialog that defines a temporary medium: it builds the window, fills it from the record
 * stored under kTempMediaKey and writes a new record back on OK. The numeric members hold the
 * values in force, and both text fields and steppers feed them through setValue, after which
 * updateNumericControls rewrites all the numeric controls from them. Width and length are held in
 * display units and converted only when read from or written to the record. loadWindow has to run
 * before windowDidLoad, because later methods find their controls through m_built. The delegate
 * learns of the outcome through its OK or Cancel call.
 */
#include "TLQ550_TempMediaViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Controls.h"
#include "FieldFormatters.h"
#include "LogToConsole.h"
#include "MacDataModelInterface.h"
#include "MediaWrappper.h"
#include "NumberReader.h"
#include "PaperSize.h"
#include "StringServices.h"
#include "TranslateExtension.h"
#include "Translation.h"

namespace
{

TLQ550_LogToConsole& Log()
{
    return TLQ550_LogToConsole::getSharedLoggingWithContext("TempMediaViewController");
}

// Each entry gives a control's frame as x, y, width and height. The names are the keys under which
// loadWindow creates the controls and later code looks them up, so a rename has to be made in all
// these places.
const ui::SizeEntry kTempMediaSizes[] = {
    {"mainView", {0, 0, 440, 330}},
    {"mediaNameLabel", {20, 286, 140, 17}},
    {"mediaNameTextField", {170, 284, 250, 22}},
    {"mediaWidthLabel", {20, 254, 140, 17}},
    {"mediaWidthTextField", {170, 252, 60, 22}},
    {"mediaWidthStepper", {232, 250, 19, 27}},
    {"mediaWidthUnitLabel", {256, 254, 100, 17}},
    {"mediaLengthLabel", {20, 222, 140, 17}},
    {"mediaLengthTextField", {170, 220, 60, 22}},
    {"mediaLengthStepper", {232, 218, 19, 27}},
    {"mediaLengthUnitLabel", {256, 222, 100, 17}},
    {"mediaTypeLabel", {20, 190, 140, 17}},
    {"mediaTypeTextField", {170, 188, 250, 22}},
    {"mediaWeightLabel", {20, 158, 140, 17}},
    {"mediaWeightTextField", {170, 156, 60, 22}},
    {"mediaWeightStepper", {232, 154, 19, 27}},
    {"mediaColorLabel", {20, 126, 140, 17}},
    {"mediaColorTextField", {170, 124, 250, 22}},
    {"mediaPunchCountLabel", {20, 94, 140, 17}},
    {"mediaPunchCountTextField", {170, 92, 60, 22}},
    {"mediaPunchCountStepper", {232, 90, 19, 27}},
    {"mediaCycleLengthLabel", {20, 62, 140, 17}},
    {"mediaCycleLengthTextField", {170, 60, 60, 22}},
    {"mediaCycleLengthStepper", {232, 58, 19, 27}},
    {"tabSheetTypeLabel", {256, 94, 80, 17}},
    {"tabSheetType", {330, 90, 100, 26}},
    {"insertTabSheetLabel", {256, 62, 80, 17}},
    {"insertTabSheet", {330, 58, 100, 26}},
    {"cancelButton", {240, 14, 90, 28}},
    {"okButton", {340, 14, 90, 28}},
};

// Ties a text field to the stepper that edits the same value, along with the digit limit that both
// observe.
struct NumericControl
{
    const char* field;
    const char* stepper;
    int maxDigits;
};

// In the order of the dialog's NumericField.
const NumericControl kNumericControls[] = {
    {"mediaWidthTextField", "mediaWidthStepper", 4},
    {"mediaLengthTextField", "mediaLengthStepper", 4},
    {"mediaWeightTextField", "mediaWeightStepper", 3},
    {"mediaPunchCountTextField", "mediaPunchCountStepper", 3},
    {"mediaCycleLengthTextField", "mediaCycleLengthStepper", 3},
};

// The largest value of a field of that many digits.
double MaxForDigits(int digits)
{
    // The table of numeric controls uses only 3 and 4 digits; another digit count would get 999
    // here and needs its own case.
    return digits == 4 ? 9999 : 999;
}

bool IsAcceptedNumber(const std::string& text, int maxDigits)
{
    // Only the digits 0 to 9 pass, so signs, spaces and decimal separators are refused. Empty text
    // passes, which lets the user clear a field.
    return text.size() <= static_cast<size_t>(maxDigits) && text.find_first_not_of("0123456789") == std::string::npos;
}

std::shared_ptr<ui::TextField> MakeLabel(ui::ViewBuilder& b, const char* name, ui::View* parent,
                                         const std::string& text)
{
    auto label = b.make<ui::TextField>(name, parent);
    label->setStringValue(text);
    label->setEditable(false);
    return label;
}

}  // namespace

TLQ550_TempMediaViewController::TLQ550_TempMediaViewController(TempMediaControllerDelegate* delegate,
                                                               const TempMediaDialogContext& context)
    : TLQ550_DialogController(delegate, context)
{
    // Without genericFill both choice maps stay as they were, and the popups are filled from
    // those.
    if (m_context.genericFill)
    {
        m_tabSheetType = m_context.genericFill(kTabTypeKey);
        m_insertTabSheet = m_context.genericFill(kInsertKey);
    }
}

TLQ550_TempMediaViewController::~TLQ550_TempMediaViewController() = default;

std::unique_ptr<ui::Window> TLQ550_TempMediaViewController::loadWindow()
{
    ui::ViewBuilder b(kTempMediaSizes);
    auto root = b.makeRoot("mainView");
    ui::View* v = root.get();

    // Labels carry string ids; the main view's translation fills them.
    MakeLabel(b, "mediaNameLabel", v, "IDS_TEMPMEDIA_NAME");
    MakeLabel(b, "mediaWidthLabel", v, "IDS_TEMPMEDIA_WIDTH");
    MakeLabel(b, "mediaLengthLabel", v, "IDS_TEMPMEDIA_LENGTH");
    MakeLabel(b, "mediaTypeLabel", v, "IDS_TEMPMEDIA_TYPE");
    MakeLabel(b, "mediaWeightLabel", v, "IDS_TEMPMEDIA_WEIGHT");
    MakeLabel(b, "mediaColorLabel", v, "IDS_TEMPMEDIA_COLOR");
    MakeLabel(b, "mediaPunchCountLabel", v, "IDS_TEMPMEDIA_PUNCHCOUNT");
    MakeLabel(b, "mediaCycleLengthLabel", v, "IDS_TEMPMEDIA_CYCLELENGTH");
    MakeLabel(b, "tabSheetTypeLabel", v, "IDS_TEMPMEDIA_TAB");
    MakeLabel(b, "insertTabSheetLabel", v, "IDS_TEMPMEDIA_INSERT");
    MakeLabel(b, "mediaWidthUnitLabel", v, "");
    MakeLabel(b, "mediaLengthUnitLabel", v, "");

    // Longer texts are cut to 40 characters when the medium is written.
    for (const char* name : {"mediaNameTextField", "mediaTypeTextField", "mediaColorTextField"})
        b.make<ui::TextField>(name, v);
    for (int i = 0; i < 5; ++i)
    {
        const NumericControl& n = kNumericControls[i];
        // The loop index becomes the field's identity, so a new numeric field needs matching
        // places in the enum, in kNumericControls and in the values array of
        // updateNumericControls, as well as a case in setValue.
        const NumericField which = static_cast<NumericField>(i);
        auto field = b.make<ui::TextField>(n.field, v);
        auto formatter = std::make_shared<TLQ550_NumericFieldFormatter>();
        formatter->setMaxNumberLength(n.maxDigits);
        field->setFormatter(formatter);
        // The callback captures which by value because it runs long after the loop has ended.
        field->setOnTextChange([this, which](ui::TextField& f) { controlTextDidChange(which, f); });
        auto stepper = b.make<ui::Stepper>(n.stepper, v);
        // The stepper stops at the largest number its field can hold, so stepping never produces a
        // value too long to type: 9999 for width, 999 for weight.
        stepper->setRange(0, MaxForDigits(n.maxDigits));
        stepper->setAction([this, which](ui::Control&) { stepperDidChange(which); });
    }

    auto tabType = b.make<ui::PopUpButton>("tabSheetType", v);
    // The choice is remembered by the item's key, not by its title, so the displayed wording has
    // no influence on what OK saves. If nothing is selected, the previous choice stays.
    tabType->setAction([this](ui::Control& c) {
        const ui::PopUpButton::Item* item = static_cast<ui::PopUpButton&>(c).selectedItem();
        if (item)
            m_selectedSheetTypeValue = item->representedObject;
    });
    auto insert = b.make<ui::PopUpButton>("insertTabSheet", v);
    insert->setAction([this](ui::Control& c) {
        const ui::PopUpButton::Item* item = static_cast<ui::PopUpButton&>(c).selectedItem();
        if (item)
            m_selecteInsertTabSheetValue = item->representedObject;
    });

    auto cancel = b.make<ui::Button>("cancelButton", v, "IDS_CANCEL");
    cancel->setAction([this](ui::Control&) { cancelAction(); });
    auto ok = b.make<ui::Button>("okButton", v, "IDS_OK");
    ok->setAction([this](ui::Control&) { okAction(); });

    // From here on, controls are reached by name through m_built, which also supplies the root
    // view for the window.
    m_built = b.finish();
    auto window = std::make_unique<ui::Window>(ui::Rect{0, 0, 440, 330});
    window->setContentView(m_built.root);
    window->setDefaultButton(ok);
    window->setCancelButton(cancel);
    return window;
}

void TLQ550_TempMediaViewController::FillChoicePopup(const std::string& outletName,
                                                     const std::map<std::string, std::string>& choices,
                                                     const std::string& selected)
{
    auto popup = m_built.outlet<ui::PopUpButton>(outletName);
    popup->removeAllItems();
    // The map is walked in key order, so the popup's items are sorted by key and not by their
    // visible titles.
    for (const auto& choice : choices)
    {
        ui::PopUpButton::Item item;
        item.title = choice.second;
        item.representedObject = choice.first;
        popup->addItem(std::move(item));
    }
    popup->selectItemAtIndex(popup->indexOfItemWithRepresentedObject(selected));
}

void TLQ550_TempMediaViewController::windowDidLoad()
{
    std::string json;
    // With no bridge or no stored record, json stays empty and the dialog still opens.
    if (m_context.bridge)
    {
        if (auto stored = m_context.bridge->TryGetDataItemforKey(kTempMediaKey))
            json = *stored;
    }
    // An unreadable record starts the dialog from an empty medium.
    const MediaWrappper media(json);
    // The selections are set from the record itself, not read back from the popups, so OK keeps
    // them even if a popup offers no matching item.
    m_selectedSheetTypeValue = media.isTab() ? "TempMediaTabTypeInclusive" : "TempMediaTabTypeNone";
    m_selecteInsertTabSheetValue = media.isInsert() ? "TempMediaInsertYes" : "TempMediaInsertNo";
    FillChoicePopup("tabSheetType", m_tabSheetType, m_selectedSheetTypeValue);
    FillChoicePopup("insertTabSheet", m_insertTabSheet, m_selecteInsertTabSheetValue);

    m_built.outlet<ui::TextField>("mediaTypeTextField")->setStringValue(media.type());
    m_built.outlet<ui::TextField>("mediaColorTextField")->setStringValue(media.colorName());
    m_built.outlet<ui::TextField>("mediaNameTextField")->setStringValue(media.name());

    // Only width and length depend on the unit setting; weight, punch count and cycle length are
    // taken over unconverted.
    m_mediaWidth = TLQ550_PaperSize::displayValueBasedOnMetricInput(media.width());
    m_mediaLength = TLQ550_PaperSize::displayValueBasedOnMetricInput(media.length());
    m_mediaWeight = media.weight();
    m_punchCount = media.punchCount();
    m_cycleLength = media.cycleLength();
    updateNumericControls();
    translate();
}

void TLQ550_TempMediaViewController::translate()
{
    char unit[256];
    const std::string unitName = Text(m_isMetric ? "IDS_MM" : "IDS_INCH");
    // The label tells the user what one step of the whole number means: 2100 stands for 210 mm in
    // metric mode, and 850 for 8.5 inches otherwise.
    std::snprintf(unit, sizeof unit, m_isMetric ? "(0.1 %s)" : "(0.01 %s)", unitName.c_str());
    m_built.outlet<ui::TextField>("mediaWidthUnitLabel")->setStringValue(unit);
    m_built.outlet<ui::TextField>("mediaLengthUnitLabel")->setStringValue(unit);
    window().setTitle(Text("IDS_DEFINE_TEMP_MEDIA"));
    // The leading :: selects the free function, since the plain name would find this method. It
    // replaces the string ids that loadWindow put into the labels.
    if (m_context.translation)
        ::translate(*m_built.root, *m_context.translation);
}

void TLQ550_TempMediaViewController::updateNumericControls()
{
    // The order has to match kNumericControls, since one index serves both arrays. Width and
    // length are truncated for display only; the members are not changed here.
    const double values[] = {std::trunc(m_mediaWidth), std::trunc(m_mediaLength), double(m_mediaWeight),
                             double(m_punchCount), double(m_cycleLength)};
    for (int i = 0; i < 5; ++i)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(values[i]));
        m_built.outlet<ui::TextField>(kNumericControls[i].field)->setStringValue(text);
        m_built.outlet<ui::Stepper>(kNumericControls[i].stepper)->setValue(values[i]);
    }
}

void TLQ550_TempMediaViewController::setValue(NumericField which, double value)
{
    switch (which)
    {
        // Width and length take the value as given, while the other fields are stored as whole
        // numbers.
        case WidthField: m_mediaWidth = value; break;
        case LengthField: m_mediaLength = value; break;
        case WeightField: m_mediaWeight = static_cast<int>(value); break;
        case PunchCountField: m_punchCount = static_cast<int>(value); break;
        case CycleLengthField: m_cycleLength = static_cast<int>(value); break;
    }
}

void TLQ550_TempMediaViewController::controlTextDidChange(NumericField which, ui::TextField& field)
{
    const std::string& text = field.stringValue();
    int32_t value = 0;
    // Empty text skips the reader and leaves value at 0, so clearing a field sets 0 and the
    // refresh then shows "0". Typing a letter after 12 fails the digit test, and a fifth digit
    // after 9999 in the width field fails the length test; in both cases setValue is skipped and
    // the refresh restores the earlier number. The length limit also keeps the number well within
    // int32_t.
    if (IsAcceptedNumber(text, kNumericControls[which].maxDigits) &&
        (text.empty() || NumberReader::TryReadPlainWholeNumber(stringToWString(text), value)))
        setValue(which, value);
    // A refused character goes at once; the field shows the value in force.
    updateNumericControls();
}

void TLQ550_TempMediaViewController::stepperDidChange(NumericField which)
{
    // The refresh that follows copies the stepper's new value into the text field beside it.
    setValue(which, static_cast<int>(m_built.outlet<ui::Stepper>(kNumericControls[which].stepper)->value()));
    updateNumericControls();
}

// Returns true only when both sizes already lie within the limits. Otherwise it corrects the
// members and the controls and returns false, so calling it has a visible effect.
bool TLQ550_TempMediaViewController::validate()
{
    // The entered values are compared with the limits directly, so the limits have to be in the
    // same display units as the members. std::clamp also requires each minimum to be no greater
    // than its maximum.
    const double length = std::clamp<double>(m_mediaLength, TLQ550_PaperSize::getPaperSizeLimitsMinHeight(),
                                             TLQ550_PaperSize::getPaperSizeLimitsMaxHeight());
    const double width = std::clamp<double>(m_mediaWidth, TLQ550_PaperSize::getPaperSizeLimitsMinWidth(),
                                            TLQ550_PaperSize::getPaperSizeLimitsMaxWidth());
    // Exact comparison works here because clamp hands back an in-range value unchanged; any
    // difference means that a limit was applied.
    if (length == m_mediaLength && width == m_mediaWidth)
        return true;
    m_mediaLength = length;
    m_mediaWidth = width;
    updateNumericControls();
    return false;
}

void TLQ550_TempMediaViewController::okAction()
{
    // A size out of range ends this press without saving and without telling the delegate, so the
    // user sees the corrected size first. Pressing OK again then finds the values in range and
    // goes on.
    if (!validate())
    {
        Log().info("The size was clamped into the engine limits");
        return;
    }
    // The record is built afresh instead of altering the stored one, so it carries only what is
    // set below plus the defaults of MediaWrappper. A property added to the dialog has to be set
    // here as well as read in windowDidLoad.
    MediaWrappper media;
    media.setIsTab(m_selectedSheetTypeValue == "TempMediaTabTypeInclusive");
    media.setIsInsert(m_selecteInsertTabSheetValue == "TempMediaInsertYes");
    media.setType(m_built.outlet<ui::TextField>("mediaTypeTextField")->stringValue());
    media.setColorName(m_built.outlet<ui::TextField>("mediaColorTextField")->stringValue());
    media.setName(m_built.outlet<ui::TextField>("mediaNameTextField")->stringValue());
    // The cast drops any fraction, just as updateNumericControls does, so the size that is
    // converted and stored is the one the dialog showed.
    media.setWidth(TLQ550_PaperSize::dataModelMetricValueBasedOnDisplayInput(static_cast<int>(m_mediaWidth)));
    media.setLength(TLQ550_PaperSize::dataModelMetricValueBasedOnDisplayInput(static_cast<int>(m_mediaLength)));
    media.setWeight(m_mediaWeight);
    media.setPunchCount(m_punchCount);
    media.setCycleLength(m_cycleLength);
    if (m_context.bridge)
    {
        PlatformDictionary items;
        items.setString(kTempMediaKey, media.serializedString());
        // A refusal is only logged; the delegate is still told that OK was pressed. The record is
        // offered to the model before that call, so a delegate reading the model afterwards finds
        // it there if it was accepted.
        if (!m_context.bridge->TrySetDataItems(items))
            Log().warning("The model refused the temporary medium");
    }
    if (m_delegate)
        m_delegate->tempMediaControllerDidPressOK(*this);
}

void TLQ550_TempMediaViewController::cancelAction()
{
    // Nothing is written to the model on this path, so the stored medium stays as it was when the
    // dialog opened.
    if (m_delegate)
        m_delegate->tempMediaControllerDidPressCancel(*this);
}
