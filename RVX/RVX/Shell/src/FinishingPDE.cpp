/*
 * Runs the finishing pane, whose popups, check boxes and press-strength field write to the print
 * settings as soon as they change. loadInterface builds the rows and wires the controls,
 * fillUIValues supplies the popup choices, updateUIValues reads the model into members, and
 * updateUIState shows those members. The layout popup presents two model values, Layout and Pages
 * per sheet, as one entry: LayoutForEntry splits it for writing and EntryForLayout joins it for
 * display. A write can trigger a refresh that overwrites the members, so handlers that build their
 * own dictionary note the chosen values first and confirm them afterwards.
 */
#include "FinishingPDE.h"

#include <cstdio>
#include <map>

#include "Controls.h"
#include "DataModel.h"
#include "MacDataModelInterface.h"
#include "PrintSettings.h"
#include "SystemUtils.h"
#include "Translation.h"
#include "UIServices.h"

const PaneDescription TLQ550_FinishingPDE::kDescription = {"Finishing",
                                                           "IDS_FINISHING",
                                                           "IDS_FINISHING",
                                                           "com.vek.rvx.pde.FinishingKind",
                                                           "Finishing",
                                                           "FinishingPDE",
                                                           "finishing.html",
                                                           true,
                                                           "",
                                                           false};

namespace
{

// Points, y up. Each feature sub-view is a row of a label and its controls.
const ui::SizeEntry kSizes[] = {
    {"finishingView", {0, 0, 540, 300}},
    {"orientation", {0, 0, 460, 26}},
    {"orientationLabel", {0, 4, 150, 18}},
    {"orientationPopup", {150, 0, 260, 26}},
    {"layout", {0, 0, 460, 52}},
    {"layoutLabel", {0, 30, 150, 18}},
    {"layoutPopup", {150, 26, 260, 26}},
    {"mediaSizeLabel", {0, 4, 150, 18}},
    {"mediaSize", {150, 0, 260, 26}},
    {"binding", {0, 0, 460, 26}},
    {"bindingLabel", {0, 4, 150, 18}},
    {"bindingSelection", {150, 0, 260, 26}},
    {"pressStrength", {0, 0, 460, 26}},
    {"pressStrengthLabel", {0, 4, 150, 18}},
    {"pressStrengthText", {150, 2, 50, 22}},
    {"pressStrengthStepper", {204, 2, 19, 22}},
    {"output", {0, 0, 460, 74}},
    {"outputLabel", {0, 52, 150, 18}},
    {"outputPopup", {150, 48, 260, 26}},
    {"offsetStack", {150, 24, 260, 18}},
    {"separatorSheet", {150, 0, 260, 18}},
    {"sheetOrder", {0, 0, 460, 26}},
    {"sheetOrderLabel", {0, 4, 150, 18}},
    {"sheetOrderPopup", {150, 0, 260, 26}},
    {"faceDirection", {0, 0, 460, 26}},
    {"faceDirectionLabel", {0, 4, 150, 18}},
    {"faceDirectionPopup", {150, 0, 260, 26}},
    {"headerDirection", {0, 0, 460, 26}},
    {"headerDirectionLabel", {0, 4, 150, 18}},
    {"headerDirectionPopup", {150, 0, 260, 26}},
    {"punchPro", {0, 0, 460, 26}},
    {"punchLabel", {0, 4, 150, 18}},
    {"punchPopup", {150, 0, 260, 26}},
    {"feedEdge", {0, 0, 460, 26}},
    {"feedEdgeLabel", {0, 4, 150, 18}},
    {"feedEdgePopup", {150, 0, 260, 26}},
    {"folding", {0, 0, 460, 50}},
    {"foldingLabel", {0, 28, 150, 18}},
    {"foldingPopup", {150, 24, 260, 26}},
    {"printInside", {150, 0, 260, 18}},
    {"rotate180", {0, 0, 460, 18}},
    {"rotate180Button", {150, 0, 260, 18}},
    {"trimming", {0, 0, 460, 26}},
    {"trimmingLabel", {0, 4, 150, 18}},
    {"trimmingPopup", {150, 0, 200, 26}},
    {"trimmingProperties", {354, 0, 100, 26}},
};

// Offered on the layout popup without a validity check.
const std::pair<const char*, const char*> kPagesPerSheetEntries[] = {
    {"Multiple up", "IDS_TWO_UP"}, {"4-up", "IDS_FOUR_UP"},       {"6-up", "IDS_SIX_UP"},
    {"9-up", "IDS_NINE_UP"},       {"16-up", "IDS_SIXTEEN_UP"},   {"Same 4-up", "IDS_SAME_4UP"},
    {"Same 6-up", "IDS_SAME_6UP"}, {"Same 9-up", "IDS_SAME_9UP"}, {"Same 16-up", "IDS_SAME_16UP"},
};

// Booklet sheet sizes: keyword, text shown (untranslated).
const std::pair<const char*, const char*> kBookletSizes[] = {
    {"A4", "A4"},
    {"A3", "A3"},
    {"SRA4", "SRA4"},
    {"SRA3", "SRA3"},
    {"JIS B5", "B5"},
    {"JIS B4", "B4"},
    {"Letter 8.5x11", "Letter 8.5x11"},
    {"Tabloid 11x17", "Tabloid 11x17"},
    {"Legal 8.5x14", "Legal 8.5x14"},
    {"Foolscap", "Foolscap"},
    {"Legal 8.5x13", "Legal 8.5x13"},
    {"305x457", "305x457 (Tabloid Extra 12x18)"},
    {"16K", "16K"},
    {"8K", "8K"},
    {"8 1/4x13", "8 1/4x13"},
    {"8 1/8x13 1/4", "8 1/8x13 1/4"},
    {"Folio", "Folio"},
};

// The two values of mediaSizeSelection. Explicit records that the user picked a booklet size on
// the mediaSize popup; Other is the default, and OnSelectChangeLayout returns to it as soon as a
// layout other than Booklet is chosen.
const char kMediaSizeExplicit[] = "MediaSizeExplicit";
const char kMediaSizeOther[] = "MediaSizeOther";

// The folds after which the first page cannot lie inside.
bool FoldAllowsPrintInside(const std::string& folding)
{
    // False for None and the two Z-folds. updateUIState then greys the printInside box but leaves
    // the stored On or Off as it is.
    return folding != "None" && folding != "Z-fold" && folding != "Z-fold large sheets only";
}

bool HasMethod(const std::string& trimming)
{
    // Empty and "None" both mean no trimming: the properties button is greyed, and OnClickTrimming
    // returns at once.
    return !trimming.empty() && trimming != "None";
}

}  // namespace

// Splits an entry of the layout popup into the two values the model stores. "Same 6-up" becomes
// layout "Same Up" with "6-up", and plain "4-up" becomes "Multiple up" with "4-up". A new entry in
// kPagesPerSheetEntries needs a line in the table here, or its keyword would be written as a
// layout.
TLQ550_FinishingPDE::LayoutChoice TLQ550_FinishingPDE::LayoutForEntry(const std::string& entry,
                                                                      const std::string& currentPagesPerSheet)
{
    // A null page count marks a layout that does not set one, which applies to Booklet. Note that
    // "Same Up" and "Multiple up" on their own stand for two pages.
    static const std::map<std::string, std::pair<const char*, const char*>> kTable = {
        {"Normal", {"Normal", "1-up"}},           {"Booklet", {"Booklet", nullptr}},
        {"Same Up", {"Same Up", "2-up"}},         {"Same Up flipped", {"Same Up flipped", "2-up"}},
        {"Same 4-up", {"Same Up", "4-up"}},       {"Same 6-up", {"Same Up", "6-up"}},
        {"Same 9-up", {"Same Up", "9-up"}},       {"Same 16-up", {"Same Up", "16-up"}},
        {"Multiple up", {"Multiple up", "2-up"}}, {"4-up", {"Multiple up", "4-up"}},
        {"6-up", {"Multiple up", "6-up"}},        {"9-up", {"Multiple up", "9-up"}},
        {"16-up", {"Multiple up", "16-up"}},
    };
    auto found = kTable.find(entry);
    // An entry outside the table is taken as a layout keyword and keeps the count in use: with
    // "6-up" current, it comes back unchanged together with "6-up".
    if (found == kTable.end())
        return {entry, currentPagesPerSheet};
    // The count starts out unset and is filled only from a non-null table value. An unset count
    // tells OnSelectChangeLayout to leave m_pagesPerSheet as it is.
    LayoutChoice choice{found->second.first, std::nullopt};
    if (found->second.second)
        choice.pagesPerSheet = std::string(found->second.second);
    return choice;
}

// Joins layout and page count into the popup entry, the reverse of LayoutForEntry. "Same Up" with
// "9-up" gives "Same 9-up", and "Multiple up" with "9-up" gives "9-up". Pairs without a combined
// entry, such as "Normal" with "1-up", return the current entry unchanged.
std::string TLQ550_FinishingPDE::EntryForLayout(const std::string& layout, const std::string& pagesPerSheet,
                                                const std::string& current)
{
    // "2-up" is left out because two pages have no numbered entry: they are shown under the bare
    // layout names "Same Up" and "Multiple up".
    const bool several =
        pagesPerSheet == "4-up" || pagesPerSheet == "6-up" || pagesPerSheet == "9-up" || pagesPerSheet == "16-up";
    if (layout == "Same Up" && several)
        return "Same " + pagesPerSheet;
    if (layout == "Multiple up" && pagesPerSheet == "2-up")
        return "Multiple up";
    if (layout == "Multiple up" && several)
        return pagesPerSheet;
    return current;
}

TLQ550_FinishingPDE::TLQ550_FinishingPDE(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback) {}

TLQ550_FinishingPDE::~TLQ550_FinishingPDE() = default;

// The list updateUIState walks to show the popups. A popup added to the pane has to go in here, in
// kActions, and in fillUIValues and updateUIValues, or it will not be shown, wired, filled or
// read. The pointers refer to members, so they are valid only as long as the pane.
std::vector<TLQ550_PDEPane::PanePopup*> TLQ550_FinishingPDE::Popups()
{
    return {&m_orientation, &m_layout,   &m_mediaSize, &m_binding,  &m_output,  &m_sheetOrder,
            &m_faceUp,      &m_headerUp, &m_punch,     &m_feedEdge, &m_folding, &m_trimming};
}

// Works in three stages: the labelled rows, then the extra controls placed inside them, and after
// finish() the popup wiring, which finds the popups by outlet name.
ui::BuiltView TLQ550_FinishingPDE::loadInterface()
{
    ui::ViewBuilder builder(kSizes);
    builder.makeRoot("finishingView");
    // A null column leaves that part out of the row. pressStrength has no popup because its field
    // and stepper are added below, and rotate180 holds nothing but a check box.
    const RowSpec kRows[] = {
        {"orientation", "orientationLabel", "IDS_FIN_ORIENTATION", "orientationPopup"},
        {"layout", "layoutLabel", "IDS_FIN_LAYOUT", "layoutPopup"},
        {"binding", "bindingLabel", "IDS_FIN_BINDING", "bindingSelection"},
        {"pressStrength", "pressStrengthLabel", "IDS_FIN_PRESSSTRENGTH", nullptr},
        {"output", "outputLabel", "IDS_FIN_OUTPUT", "outputPopup"},
        {"sheetOrder", "sheetOrderLabel", "IDS_FIN_SHEETORDER", "sheetOrderPopup"},
        {"faceDirection", "faceDirectionLabel", "IDS_FIN_FACEDIRECTION", "faceDirectionPopup"},
        {"headerDirection", "headerDirectionLabel", "IDS_FIN_HEADERDIRECTION", "headerDirectionPopup"},
        {"punchPro", "punchLabel", "IDS_FIN_PUNCH", "punchPopup"},
        {"feedEdge", "feedEdgeLabel", "IDS_FIN_FEEDEDGE", "feedEdgePopup"},
        {"folding", "foldingLabel", "IDS_FIN_FOLDING", "foldingPopup"},
        {"rotate180", nullptr, nullptr, nullptr},
        {"trimming", "trimmingLabel", "IDS_FIN_TRIMMING", "trimmingPopup"},
    };
    // Lets the later controls name their parent row. operator[] yields a null view for a name that
    // is not in kRows, so the names used below must match the table exactly.
    std::map<std::string, ui::View*> rows;
    for (const RowSpec& row : kRows)
        rows[row.view] = makeLabelledRow(builder, row).view.get();
    // The layout row is 52 points high to hold two lines: the layout popup starts at y 26, and the
    // booklet size label and popup sit beneath it, starting at y 4 and y 0.
    makeLabel(builder, "mediaSizeLabel", rows["layout"], "IDS_FIN_BOOKLETSIZE");
    builder.make<ui::PopUpButton>("mediaSize", rows["layout"]);

    auto field = builder.make<ui::TextField>("pressStrengthText", rows["pressStrength"]);
    field->setOnTextChange([this](ui::TextField& f) { controlTextDidChange(f); });
    auto stepper = builder.make<ui::Stepper>("pressStrengthStepper", rows["pressStrength"]);
    // controlTextDidChange reads these limits back from the stepper, so a range changed here
    // applies to typed numbers too.
    stepper->setRange(-5, 5);
    stepper->setIncrement(1);
    stepper->setAction([this](ui::Control&) { OnSelectChangePressStepper(); });

    // Reads as outlet, parent row, label id, handler. The handlers take no argument, so they look
    // their own box up again by outlet to learn its state.
    const std::pair<const char*, std::pair<ui::View*, std::pair<const char*, void (TLQ550_FinishingPDE::*)()>>>
        kBoxes[] = {
            // clang-format off
            {"offsetStack", {rows["output"], {"IDS_FIN_OFFSETSTACKING", &TLQ550_FinishingPDE::OnSelectChangeOffsetStacked}}},
            {"separatorSheet",
             {rows["output"], {"IDS_FIN_SEPARATORSHEET", &TLQ550_FinishingPDE::OnSelectChangeSeparatorSheet}}},
            {"printInside", {rows["folding"], {"IDS_FIN_FIRSTPAGEINSIDE", &TLQ550_FinishingPDE::OnSelectChangePrintInside}}},
            {"rotate180Button", {rows["rotate180"], {"IDS_FIN_ROTATE180", &TLQ550_FinishingPDE::OnSelectChangeRotate180}}},
            // clang-format on
        };
    for (const auto& box : kBoxes)
    {
        auto check = builder.make<ui::CheckBox>(box.first, box.second.first, box.second.second.first);
        // Copied into a local so that the lambda holds the member pointer by value. The kBoxes
        // array is gone by the time a box is clicked.
        auto action = box.second.second.second;
        check->setAction([this, action](ui::Control&) { (this->*action)(); });
    }
    auto properties = builder.make<ui::Button>("trimmingProperties", rows["trimming"], "IDS_FIN_TRIMMINGPROPERTIES");
    properties->setAction([this](ui::Control&) { OnClickTrimming(); });

    ui::BuiltView built = builder.finish();
    // Pairs a popup's state with the handler that runs after a pick. Most handlers just pass the
    // popup on to writePopupChoice; layout and media size build their own dictionary because they
    // write more than one key.
    const std::pair<PanePopup*, void (TLQ550_FinishingPDE::*)()> kActions[] = {
        {&m_orientation, &TLQ550_FinishingPDE::OnSelectChangeOrientation},
        {&m_layout, &TLQ550_FinishingPDE::OnSelectChangeLayout},
        {&m_mediaSize, &TLQ550_FinishingPDE::OnSelectChangMediaSize},
        {&m_binding, &TLQ550_FinishingPDE::OnSelectChangeBinding},
        {&m_output, &TLQ550_FinishingPDE::OnSelectChangeOutput},
        {&m_sheetOrder, &TLQ550_FinishingPDE::OnSelectChangeSheetOrder},
        {&m_faceUp, &TLQ550_FinishingPDE::OnSelectChangeFaceDirection},
        {&m_headerUp, &TLQ550_FinishingPDE::OnSelectChangeHeaderDirection},
        {&m_punch, &TLQ550_FinishingPDE::OnSelectChangePunchHole},
        {&m_feedEdge, &TLQ550_FinishingPDE::OnSelectChangeFeedEdge},
        {&m_folding, &TLQ550_FinishingPDE::OnSelectChangeFolding},
        {&m_trimming, &TLQ550_FinishingPDE::OnSelectChangeTrimming},
    };
    for (const auto& entry : kActions)
    {
        auto action = entry.second;
        // Looked up in built and not through interface(), because this result has yet to be
        // returned to the caller.
        wirePopup(*built.outlet<ui::PopUpButton>(entry.first->outlet), *entry.first,
                  [this, action] { (this->*action)(); });
    }
    return built;
}

std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> TLQ550_FinishingPDE::featureSubViews()
{
    // Feature id and the outlet of its row. The second name must be one of the views made from
    // kRows in loadInterface.
    const std::pair<const char*, const char*> kFeatures[] = {
        {"IDD_FEA_ORIENTATION", "orientation"},
        {"IDD_FEA_LAYOUT", "layout"},
        {"IDD_FEA_BINDING", "binding"},
        {"IDD_FEA_PRESSSTRENGTH", "pressStrength"},
        {"IDD_FEA_OUTPUTDEVICE", "output"},
        {"IDD_FEA_SHEETORDER", "sheetOrder"},
        {"IDD_FEA_FACEDIRECTION", "faceDirection"},
        {"IDD_FEA_HEADERDIRECTION", "headerDirection"},
        {"IDD_FEA_PUNCHHOLEPRO", "punchPro"},
        {"IDD_FEA_FEEDEDGE", "feedEdge"},
        {"IDD_FEA_FOLDINGPRO", "folding"},
        {"IDD_FEA_ROTATE180", "rotate180"},
        {"IDD_FEA_TRIMMING", "trimming"},
    };
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> features;
    for (const auto& feature : kFeatures)
        features.emplace_back(feature.first, interface().outlets.at(feature.second));
    return features;
}

void TLQ550_FinishingPDE::fillUIValues()
{
    TLQ550_Translation& translation = pdePrintSettings().translation();
    fillPopup(m_orientation);
    fillPopup(m_layout);
    // Appended after fillPopup so that they follow the choices it supplies. The first part is the
    // entry LayoutForEntry understands, the second the id of the text shown.
    for (const auto& entry : kPagesPerSheetEntries)
        m_layout.choices.emplace_back(entry.first, translation.getTranslationForStringId(entry.second));
    // Emptied first, so that filling again replaces the sizes instead of listing them twice. The
    // stored keyword and the shown text can differ: "JIS B5" is shown as "B5".
    m_mediaSize.choices.clear();
    for (const auto& size : kBookletSizes)
        m_mediaSize.choices.emplace_back(size.first, size.second);
    fillPopup(m_binding);

    // Emptied before the model is asked, so without a bridge or an outputLocations group the popup
    // has no choices, rather than those of an earlier fill.
    m_output.choices.clear();
    if (MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface())
    {
        if (auto rows = bridge->TryGetDynamicItemsforGroupKey("outputLocations"))
        {
            // The first part of a row is the value to store. Its title is a string id and still
            // has to be translated for display.
            for (const auto& row : *rows)
                m_output.choices.emplace_back(row.first, translation.getTranslationForStringId(row.second.title));
        }
    }
    for (PanePopup* popup : {&m_sheetOrder, &m_faceUp, &m_headerUp, &m_punch, &m_feedEdge, &m_folding, &m_trimming})
        fillPopup(*popup);
}

std::optional<std::string> TLQ550_FinishingPDE::ModelValue(const std::string& key)
{
    return pdePrintSettings().printSettingsFromDataModelForKey(key);
}

void TLQ550_FinishingPDE::Write(const std::string& value, const std::string& key)
{
    pdePrintSettings().updatePrintSettingsToDataModel(value, key);
}

bool TLQ550_FinishingPDE::PageProgrammerInUse()
{
    const std::optional<std::string> used = ModelValue("Page programmer used");
    // A missing key means not in use, while any value other than "No" means in use.
    return used && *used != "No";
}

// Copies the model into the members without drawing them, apart from disabling the binding popup;
// updateUIState does the rest. The fallbacks are what the pane shows for keys the model lacks: one
// page per sheet, strength 0, offset stacking on, separator sheet off.
void TLQ550_FinishingPDE::updateUIValues()
{
    readPopup(m_orientation);
    readPopup(m_layout);
    m_pagesPerSheet = ModelValue("Pages per sheet").value_or("1-up");
    readPopup(m_mediaSize);
    m_mediaSelection = ModelValue("mediaSizeSelection").value_or(kMediaSizeOther);
    if (PageProgrammerInUse())
    {
        // The selection now holds a translated text instead of a binding keyword. It therefore
        // does not equal "StapleSaddlePress", and ShowPressStrength greys the field and stepper.
        m_binding.selection = pdePrintSettings().translation().getTranslationForStringId("IDS_TEXT_AS_PAGEPROGRAM");
        // Tested for null because this method, unlike updateUIState, does not first check that the
        // interface has a root.
        if (auto popup = interface().outlet<ui::PopUpButton>(m_binding.outlet))
            popup->setEnabled(false);
    }
    else
    {
        readPopup(m_binding);
    }
    m_selPressStrength = ModelValue("SaddlePressStrength").value_or("0");
    readPopup(m_output);
    m_selOffsetStacked = ModelValue("OffsetStacked").value_or("Yes");
    m_selSeparatorSheet = ModelValue("SeparatorSheet").value_or("No");
    for (PanePopup* popup : {&m_sheetOrder, &m_faceUp, &m_headerUp, &m_punch, &m_feedEdge, &m_folding})
        readPopup(*popup);
    m_selPrintInside = ModelValue("First page inside").value_or("Off");
    m_selRotate180 = ModelValue("Rotate180").value_or("Rotate180Off");
    readPopup(m_trimming);
}

// Shows m_selPressStrength in the field and the stepper together, so whichever of the two the user
// changed, the other follows. Both can be used only while the binding is "StapleSaddlePress".
void TLQ550_FinishingPDE::ShowPressStrength()
{
    const bool saddlePress = m_binding.selection == "StapleSaddlePress";
    auto field = interface().outlet<ui::TextField>("pressStrengthText");
    auto stepper = interface().outlet<ui::Stepper>("pressStrengthStepper");
    if (!field || !stepper)
        return;
    field->setEnabled(saddlePress);
    stepper->setEnabled(saddlePress);
    field->setStringValue(m_selPressStrength);
    int32_t value = 0;
    // The strength is kept as text, the form in which the model stores it, and has to be parsed
    // for the stepper.
    DataModel::TryParseLeadingNumber(TLQ550_SystemUtils::utf8ToWstring(m_selPressStrength), value);
    stepper->setValue(value);
}

// Draws the members into the controls and greys those that do not apply. The layout entry has to
// be joined before the popups are shown, or the popup would present the bare layout without its
// page count.
void TLQ550_FinishingPDE::updateUIState()
{
    if (!interface().root)
        return;
    // Layout and pages per sheet shown as one entry.
    if (m_layout.selection.empty() || m_pagesPerSheet.empty())
    {
        m_layout.selection = "Normal";
    }
    else
    {
        const std::string entry = EntryForLayout(m_layout.selection, m_pagesPerSheet, m_layout.selection);
        // An entry the popup does not offer is dropped, and the layout keyword stays selected.
        // Running this twice changes nothing: once "Multiple up" with "4-up" has become "4-up",
        // EntryForLayout finds no rule for that name as a layout and returns it as it is.
        if (Offers(m_layout.choices, entry))
            m_layout.selection = entry;
    }
    // Done before the setEnabled calls below, so that those have the last word on mediaSize and
    // binding.
    for (PanePopup* popup : Popups())
        showPopup(*popup);

    // Asks the model for the stored layout, since m_layout.selection may by now hold a joined
    // entry such as "4-up".
    interface().outlet<ui::PopUpButton>("mediaSize")->setEnabled(ModelValue("Layout").value_or("") == "Booklet");
    interface().outlet<ui::CheckBox>("offsetStack")->setState(m_selOffsetStacked == "Yes" ? 1 : 0);
    interface().outlet<ui::CheckBox>("separatorSheet")->setState(m_selSeparatorSheet == "Yes" ? 1 : 0);
    ShowPressStrength();
    auto inside = interface().outlet<ui::CheckBox>("printInside");
    inside->setState(m_selPrintInside == "On" ? 1 : 0);
    inside->setEnabled(FoldAllowsPrintInside(m_folding.selection));
    interface().outlet<ui::CheckBox>("rotate180Button")->setState(m_selRotate180 == "Rotate180On" ? 1 : 0);
    interface().outlet<ui::Button>("trimmingProperties")->setEnabled(HasMethod(m_trimming.selection));
    // Also undoes the disabling made in updateUIValues once the page programmer is no longer in
    // use.
    interface().outlet<ui::PopUpButton>(m_binding.outlet)->setEnabled(!PageProgrammerInUse());
}

void TLQ550_FinishingPDE::OnSelectChangeOrientation()
{
    writePopupChoice(m_orientation);
}

// Turns one popup pick into up to three model values. Picking "Same 6-up" writes Layout "Same Up",
// Pages per sheet "6-up" and mediaSizeSelection "MediaSizeOther".
void TLQ550_FinishingPDE::OnSelectChangeLayout()
{
    const LayoutChoice choice = LayoutForEntry(m_layout.selection, m_pagesPerSheet);
    // Booklet brings no count, so the member keeps the previous one even though it is not written
    // to the model.
    if (choice.pagesPerSheet)
        m_pagesPerSheet = *choice.pagesPerSheet;
    // A size the user picked survives only if the new layout is Booklet. Going from Booklet to
    // "4-up" and back therefore ends with Other.
    if (!(m_mediaSelection == kMediaSizeExplicit && choice.layout == "Booklet"))
        m_mediaSelection = kMediaSizeOther;
    PlatformDictionary values;
    values.setObject("Layout", PlatformValue::String(choice.layout));
    if (choice.layout != "Booklet")
        values.setObject("Pages per sheet", PlatformValue::String(m_pagesPerSheet));
    values.setObject("mediaSizeSelection", PlatformValue::String(m_mediaSelection));
    // Listed first: the refresh the write causes reads the model's values back.
    std::vector<std::pair<std::string, std::string>> written = {{"Layout", choice.layout}};
    if (choice.layout != "Booklet")
        written.emplace_back("Pages per sheet", m_pagesPerSheet);
    // Sent as one dictionary so that the model gets a matching pair. Written one by one, a change
    // from "4-up" to "Same 6-up" would pass through "Same Up" with the old "4-up".
    pdePrintSettings().updatePrintSettingsToDataModel(values);
    confirmChoiceTaken(written);
}

void TLQ550_FinishingPDE::OnSelectChangMediaSize()
{
    m_mediaSelection = kMediaSizeExplicit;
    PlatformDictionary values;
    values.setObject("mediaSizeSelection", PlatformValue::String(m_mediaSelection));
    // A copy, because the refresh that follows the write may replace m_mediaSize.selection before
    // the confirmation needs the user's pick.
    const std::string picked = m_mediaSize.selection;
    values.setObject("outputMediaSize", PlatformValue::String(picked));
    pdePrintSettings().updatePrintSettingsToDataModel(values);
    confirmChoiceTaken({{"outputMediaSize", picked}});
}

void TLQ550_FinishingPDE::OnSelectChangeBinding()
{
    writePopupChoice(m_binding);
}

void TLQ550_FinishingPDE::OnSelectChangePressStepper()
{
    auto stepper = interface().outlet<ui::Stepper>("pressStrengthStepper");
    // The cast drops any fraction, so the stored text is a plain whole number such as "3" or "-2".
    m_selPressStrength = std::to_string(static_cast<long>(stepper->value()));
    Write(m_selPressStrength, "SaddlePressStrength");
    ShowPressStrength();
}

// Takes typed text as the new strength while the user is still typing. Text that does not parse
// counts as 0, and a number outside the stepper's range falls back to the last stored strength.
// The result is written to the model and shown again in both controls.
void TLQ550_FinishingPDE::controlTextDidChange(ui::TextField& field)
{
    if (&field != interface().outlet<ui::TextField>("pressStrengthText").get())
        return;
    const std::string text = field.stringValue();
    // So that a negative number can be typed.
    if (text == "-")
        return;
    auto stepper = interface().outlet<ui::Stepper>("pressStrengthStepper");
    int32_t value = 0;
    if (!DataModel::TryParseLeadingNumber(TLQ550_SystemUtils::utf8ToWstring(text), value))
        value = 0;
    // With the range of -5 to 5 and a stored strength of "3", typing 7 fails this test, so the 3
    // is parsed back and replaces the 7 in the field.
    if (value < static_cast<long>(stepper->minValue()) || value > static_cast<long>(stepper->maxValue()))
    {
        // Cleared first so that the rejected number cannot remain if the stored text does not
        // parse.
        value = 0;
        DataModel::TryParseLeadingNumber(TLQ550_SystemUtils::utf8ToWstring(m_selPressStrength), value);
    }
    // Large enough for any 64-bit long: at most 20 characters with the sign, plus the terminating
    // zero.
    char written[24];
    std::snprintf(written, sizeof written, "%ld", static_cast<long>(value));
    m_selPressStrength = written;
    Write(m_selPressStrength, "SaddlePressStrength");
    // Redraws the field from the stored number, so it shows what was written to the model and not
    // the raw text.
    ShowPressStrength();
}

void TLQ550_FinishingPDE::OnSelectChangeOutput()
{
    writePopupChoice(m_output);
}

void TLQ550_FinishingPDE::OnSelectChangeOffsetStacked()
{
    // The member is updated along with the model because updateUIState draws the box from the
    // member. Any non-zero state counts as ticked.
    m_selOffsetStacked = interface().outlet<ui::CheckBox>("offsetStack")->state() ? "Yes" : "No";
    Write(m_selOffsetStacked, "OffsetStacked");
}

void TLQ550_FinishingPDE::OnSelectChangeSeparatorSheet()
{
    m_selSeparatorSheet = interface().outlet<ui::CheckBox>("separatorSheet")->state() ? "Yes" : "No";
    Write(m_selSeparatorSheet, "SeparatorSheet");
}

void TLQ550_FinishingPDE::OnSelectChangeSheetOrder()
{
    writePopupChoice(m_sheetOrder);
}
void TLQ550_FinishingPDE::OnSelectChangeFaceDirection()
{
    writePopupChoice(m_faceUp);
}
void TLQ550_FinishingPDE::OnSelectChangeHeaderDirection()
{
    writePopupChoice(m_headerUp);
}
void TLQ550_FinishingPDE::OnSelectChangePunchHole()
{
    writePopupChoice(m_punch);
}
void TLQ550_FinishingPDE::OnSelectChangeFeedEdge()
{
    writePopupChoice(m_feedEdge);
}
void TLQ550_FinishingPDE::OnSelectChangeFolding()
{
    writePopupChoice(m_folding);
}

void TLQ550_FinishingPDE::OnSelectChangePrintInside()
{
    // This key is spelled On and Off, where the two output boxes use Yes and No. updateUIState
    // compares with the same words, so a change of spelling must be made in both places and in the
    // fallback of updateUIValues.
    m_selPrintInside = interface().outlet<ui::CheckBox>("printInside")->state() ? "On" : "Off";
    Write(m_selPrintInside, "First page inside");
}

void TLQ550_FinishingPDE::OnSelectChangeRotate180()
{
    // The stored words carry the key's name: a bare "On" would be drawn as unticked, since
    // updateUIState looks for "Rotate180On".
    m_selRotate180 = interface().outlet<ui::CheckBox>("rotate180Button")->state() ? "Rotate180On" : "Rotate180Off";
    Write(m_selRotate180, "Rotate180");
}

void TLQ550_FinishingPDE::OnSelectChangeTrimming()
{
    writePopupChoice(m_trimming);
}

// Opens the properties dialog for the selected trimming method. The method is tested again here,
// so the handler does not depend on the button having been greyed in time.
void TLQ550_FinishingPDE::OnClickTrimming()
{
    if (!HasMethod(m_trimming.selection))
        return;
    TrimmingDialogContext context;
    context.bridge = pdePrintSettings().dataModelInterface();
    // Passed by address, so the print settings must outlive the dialog. The bridge is handed over
    // without a null test.
    context.translation = &pdePrintSettings().translation();
    // The pane passes itself along as the receiver of the OK and Cancel calls below, which both
    // end the dialog through endDialog and differ only in the flag.
    runDialog(m_trimmingController, m_trimming.selection, this, context);
}

void TLQ550_FinishingPDE::trimmingControllerDidPressOK(TLQ550_TrimmingController& controller)
{
    endDialog(controller, true);
}

void TLQ550_FinishingPDE::trimmingControllerDidPressCancel(TLQ550_TrimmingController& controller)
{
    endDialog(controller, false);
}

// Writes a log line and nothing else: neither the members nor the controls change here. New values
// reach the pane through updateUIValues and updateUIState.
void TLQ550_FinishingPDE::settingsUpdatedWithKey(const std::string& key, const std::string& value)
{
    logger().info("settingsUpdatedWithKey: \"%s\" AndValue: \"%s\" Type: \"%s\"", key.c_str(), value.c_str(), "String");
}

void TLQ550_FinishingPDE::settingsDidUpdate()
{
    logger().info("settingsDidUpdate received!");
}
