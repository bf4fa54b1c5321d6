/*
 * Builds the tab caption dialog from a table of rectangles and connects its controls to the
 * caption logic. A typical handler passes one change to the logic and calls updateUI, which reads
 * everything back, so the controls show what the logic kept and not what was typed. The logic's
 * selected index is shared state: the caption text, the preview and the layout values are read or
 * changed for that index, so handlers set it first. The table draws from a copy of the step data
 * and from a map of fit results, both renewed by updateUI. The logic is created in windowDidLoad,
 * after loadWindow has built the views, and OK commits through it before the delegate is told.
 */
#include "TLQ550_TabCaptionViewController.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Controls.h"
#include "HelpExtension.h"
#include "LogToConsole.h"
#include "PlatformBundle.h"
#include "PlatformLocale.h"
#include "StringServices.h"
#include "TLQ550_TabCaptionLogicImpl.h"
#include "TabCaptionFonts.h"
#include "TranslateExtension.h"
#include "Translation.h"
#include "UIServices.h"

namespace
{
TLQ550_LogToConsole& Log()
{
    return TLQ550_LogToConsole::getSharedLoggingWithContext("TabCaptionViewController");
}

// The names are the keys by which loadWindow creates the controls and outlet() finds them later,
// so a renamed entry must be changed in both places. The print side row and the set size row
// occupy the same place (x 20, y 76); they do not collide because UpdateControlStates keeps the
// print side controls hidden.
const ui::SizeEntry kTabCaptionsViewSizes[] = {
    {"tabCaptionView", {0, 0, 660, 440}},
    {"tabCaptionTable", {20, 140, 400, 280}},
    {"moveUpButton", {20, 104, 40, 28}},
    {"moveDownButton", {64, 104, 40, 28}},
    {"deleteButton", {260, 104, 76, 28}},
    {"addButton", {344, 104, 76, 28}},
    {"tabPrintSideLabel", {20, 76, 120, 17}},
    {"tabPrintSide", {144, 72, 120, 26}},
    {"setSizeLabel", {20, 76, 150, 17}},
    {"setSize", {174, 74, 40, 22}},
    {"setSizeStepper", {216, 72, 19, 27}},
    {"topBottomIndentLabel", {20, 48, 150, 17}},
    {"topBottomIndent", {174, 46, 40, 22}},
    {"topBottomIndentStepper", {216, 44, 19, 27}},
    {"topBootomIndentUnits", {240, 48, 40, 17}},
    {"marginLabel", {20, 20, 150, 17}},
    {"margin", {174, 18, 40, 22}},
    {"marginStepper", {216, 16, 19, 27}},
    {"marginUnits", {240, 20, 40, 17}},
    {"fontLabel", {290, 76, 60, 17}},
    {"tabFontNames", {350, 72, 170, 26}},
    {"fontSizeLabel", {290, 48, 80, 17}},
    {"fontSize", {374, 46, 40, 22}},
    {"fontSizeStepper", {416, 44, 19, 27}},
    {"alignmentLabel", {440, 140, 120, 17}},
    {"alignTopButton", {440, 110, 28, 28}},
    {"alignCenterButton", {472, 110, 28, 28}},
    {"alignBottomButton", {504, 110, 28, 28}},
    {"rotateVerticalButton", {540, 110, 28, 28}},
    {"rotate90Button", {572, 110, 28, 28}},
    {"rotate270Button", {604, 110, 28, 28}},
    {"captionPreview", {440, 166, 200, 254}},
    {"helpButton", {20, -30, 25, 25}},
    {"defaultButton", {290, 14, 90, 28}},
    {"cancelButton", {450, 14, 90, 28}},
    {"okButton", {550, 14, 90, 28}},
};

// The leading whole number of a text as a control reads it: blanks, a sign,
// digits; 0 without digits; saturated to the range of int.
int IntegerValue(const std::string& text)
{
    // Skips blanks and tabs, so "  -12pt" is read as -12: the sign is taken, two digits follow,
    // and the first other character ends the number.
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+')
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i] - '0');
        // The cap is one above INT_MAX so that a minus sign can still reach INT_MIN exactly. For
        // "99999999999" the tenth digit makes 9999999999, which is cut to 2147483648, and so is
        // the result of the eleventh; the clamp below then gives 2147483647, or -2147483648 with a
        // minus sign. Cutting inside the loop also keeps the long long from overflowing on a text
        // of any length.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::shared_ptr<ui::Stepper> MakeStepper(ui::ViewBuilder& b, const char* name, ui::View* parent, double min, double max)
{
    auto stepper = b.make<ui::Stepper>(name, parent);
    stepper->setRange(min, max);
    return stepper;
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

// Keeps its own copy of the page programme text, because the logic that reads it is not created
// until windowDidLoad. Until then m_logic is null, which is why the refresh methods and several
// callbacks test it.
TLQ550_TabCaptionViewController::TLQ550_TabCaptionViewController(TabCaptionControllerDelegate* delegate,
                                                                 const std::wstring& pageProgrammer,
                                                                 const TabCaptionDialogContext& context)
    : m_delegate(delegate), m_serializedPP(pageProgrammer), m_context(context), m_isMetric(UsesMetricSystem())
{
}

TLQ550_TabCaptionViewController::~TLQ550_TabCaptionViewController()
{
    // The table holds this object as its delegate and inside the data source's lambdas. Views are
    // shared pointers and may outlive the controller, so both are cut here. The outlet is null
    // when the window was never loaded.
    if (auto table = m_built.outlet<TabCaptionTableView>("tabCaptionTable"))
    {
        table->setTabCaptionDelegate(nullptr);
        table->setDataSource({});
    }
}

// Without a translation the id itself is returned, so a text is never missing, merely
// untranslated.
std::string TLQ550_TabCaptionViewController::Text(const char* id) const
{
    return m_context.translation ? m_context.translation->getTranslationForStringId(id) : std::string(id);
}

// Creates the controls with string ids as their titles; windowDidLoad translates the whole view
// tree afterwards. The print side items are the exception and go through Text() at once. The
// callbacks capture this and are not meant to run before windowDidLoad has created the logic.
std::unique_ptr<ui::Window> TLQ550_TabCaptionViewController::loadWindow()
{
    ui::ViewBuilder b(kTabCaptionsViewSizes);
    auto root = b.makeRoot("tabCaptionView");
    ui::View* v = root.get();

    auto table = b.make<TabCaptionTableView>("tabCaptionTable", v);
    table->addColumn({kSerialNumberColumn, "IDS_PAGENR", false, 40});
    table->addColumn({kCaptionTextColumn, "IDS_CAPTION", true, 260});
    table->addColumn({kPageRangeColumn, "IDS_COL_PAGES", false, 100});
    table->setTabCaptionDelegate(this);
    // The row count comes live from the logic, while the cell texts come from the copy in
    // m_vTCStepData. The two can differ between a change in the logic and the next updateUI, and
    // objectValue covers that with its range check. With no logic yet the table has no rows.
    table->setDataSource({[this] { return m_logic ? m_logic->GetNumberOfCaptionsUsed() : 0; },
                          [this](const std::string& column, int row) { return objectValue(column, row); }, nullptr});
    table->setOnSelectionChange([this](ui::TableView& t) { tableSelectionProposed(t); });
    table->setAction([this](ui::Control&) { tabCaptionTableClicked(); });

    b.make<ui::Button>("moveUpButton", v, "\u25B2")->setAction([this](ui::Control&) { onClickMoveUp(); });
    b.make<ui::Button>("moveDownButton", v, "\u25BC")->setAction([this](ui::Control&) { onClickMoveDown(); });
    b.make<ui::Button>("deleteButton", v, "IDS_TT_DELETE")->setAction([this](ui::Control&) { onClickDelete(); });
    b.make<ui::Button>("addButton", v, "IDS_ADD")->setAction([this](ui::Control&) { onClickAdd(); });

    MakeLabel(b, "tabPrintSideLabel", v, "IDS_EDIT_TC_PRINT");
    auto printSide = b.make<ui::PopUpButton>("tabPrintSide", v);
    for (const char* side : {"IDS_TAB_FRONT", "IDS_TAB_BACK", "IDS_TAB_BOTH"})
        printSide->addItemWithTitle(Text(side));

    MakeLabel(b, "setSizeLabel", v, "IDS_EDIT_TC_SETSIZE");
    MakeLabel(b, "topBottomIndentLabel", v, "IDS_EDIT_TC_INDENT");
    MakeLabel(b, "marginLabel", v, "IDS_EDIT_TC_MARGIN");
    MakeLabel(b, "fontLabel", v, "IDS_EDIT_TC_FONT");
    MakeLabel(b, "fontSizeLabel", v, "IDS_EDIT_TC_FONTSIZE");
    MakeLabel(b, "alignmentLabel", v, "IDS_EDIT_TC_ALIGNMENT");
    MakeLabel(b, "topBootomIndentUnits", v, "");
    MakeLabel(b, "marginUnits", v, "");

    // Ties each number field to its stepper, its meaning and the limits of the logic. The limits
    // bind the stepper alone: typed text is passed on by numberFieldDidChange without a range
    // check here.
    const struct
    {
        const char* field;
        const char* stepper;
        NumberField which;
        int min, max;
    } kNumbers[] = {
        {"setSize", "setSizeStepper", SetSizeField, TLQ550_TabCaptionLogicImpl::kMinSetSize,
         TLQ550_TabCaptionLogicImpl::kMaxSetSize},
        {"topBottomIndent", "topBottomIndentStepper", IndentField, TLQ550_TabCaptionLogicImpl::kMinIndent,
         TLQ550_TabCaptionLogicImpl::kMaxIndent},
        {"margin", "marginStepper", MarginField, TLQ550_TabCaptionLogicImpl::kMinMargin,
         TLQ550_TabCaptionLogicImpl::kMaxMargin},
        {"fontSize", "fontSizeStepper", FontSizeField, TLQ550_TabCaptionLogicImpl::kMinFontSize,
         TLQ550_TabCaptionLogicImpl::kMaxFontSize},
    };
    for (const auto& n : kNumbers)
    {
        auto field = b.make<ui::TextField>(n.field, v);
        // Copied by value because the callbacks outlive both the loop variable and this local
        // table.
        const NumberField which = n.which;
        field->setOnTextChange([this, which](ui::TextField& f) { numberFieldDidChange(which, f); });
        field->setOnEndEditing(
            [this, which](ui::TextField& f, ui::EndEditingKey) { numberFieldDidEndEditing(which, f); });
        auto stepper = MakeStepper(b, n.stepper, v, n.min, n.max);
        stepper->setAction([this, which](ui::Control&) {
            switch (which)
            {
                case SetSizeField: onChangeSetSize(); break;
                case IndentField: onChangeTopBottomIndent(); break;
                case MarginField: onChangeMargin(); break;
                case FontSizeField: onChangeFontSize(); break;
            }
        });
    }
    b.make<ui::PopUpButton>("tabFontNames", v)->setAction([this](ui::Control&) { onChangeFontName(); });

    // Alignment and rotation codes share one int column; the flag tells which enum the code is
    // cast back to, and so which handler the button calls.
    const struct
    {
        const char* name;
        const char* toolTip;
        int code;
        bool rotation;
    } kLayoutButtons[] = {
        {"alignTopButton", "IDC_BUTTON_TOP", TABALIGNMENT_TOP, false},
        {"alignCenterButton", "IDC_BUTTON_CENTER", TABALIGNMENT_CENTER, false},
        {"alignBottomButton", "IDC_BUTTON_BOTTOM", TABALIGNMENT_BOTTOM, false},
        {"rotateVerticalButton", "IDC_BUTTON_VERTICAL", TABROTATION_VERTICAL, true},
        {"rotate90Button", "IDC_BUTTON_90", TABROTATION_90, true},
        {"rotate270Button", "IDC_BUTTON_270", TABROTATION_270, true},
    };
    for (const auto& l : kLayoutButtons)
    {
        auto button = b.make<ui::Button>(l.name, v);
        button->setToolTip(std::string(l.toolTip));
        const int code = l.code;
        if (l.rotation)
            button->setAction([this, code](ui::Control&) { onClickRotate(static_cast<ETabRotation>(code)); });
        else
            button->setAction([this, code](ui::Control&) { onClickAlign(static_cast<ETabAlignment>(code)); });
    }

    b.make<TabCaptionPreview>("captionPreview", v, m_context.bundle);
    b.make<ui::Button>("helpButton", v)->setAction([this](ui::Control&) { okClickHelp(); });
    b.make<ui::Button>("defaultButton", v, "IDS_DEFAULT")->setAction([this](ui::Control&) { okClickDefault(); });
    auto cancel = b.make<ui::Button>("cancelButton", v, "IDS_CANCEL");
    cancel->setAction([this](ui::Control&) { cancelAction(); });
    auto ok = b.make<ui::Button>("okButton", v, "IDS_OK");
    ok->setAction([this](ui::Control&) { okAction(); });

    // From here on controls are found through m_built, which the outlet lookups in windowDidLoad
    // and the refresh methods depend on.
    m_built = b.finish();
    auto window = std::make_unique<ui::Window>(ui::Rect{0, 0, 660, 440});
    window->setContentView(m_built.root);
    window->setDefaultButton(ok);
    window->setCancelButton(cancel);
    return window;
}

// The order matters: the ids are translated first, then the logic is created, then the font popup
// is filled, and updateUI comes last because it reads the logic and selects a title in that popup.
void TLQ550_TabCaptionViewController::windowDidLoad()
{
    ui::Window& w = window();
    if (m_context.translation)
        translate(*w.contentView(), *m_context.translation);
    w.setTitle(Text("IDS_TAB_CAPTION_EDITOR"));

    // NOLINTBEGIN(clang-analyzer-core.CallAndMessage): the context's translation is required
    m_logic = std::make_unique<TLQ550_TabCaptionLogicImpl>(*m_context.dataModel,
                                                           *m_context.translation->getTranslateInterfacePointer(),
                                                           m_serializedPP, m_context.capabilities);
    // NOLINTEND(clang-analyzer-core.CallAndMessage)

    // Indent and margin are millimetres in every locale.
    const std::string mm = Text("IDS_MM");
    m_built.outlet<ui::TextField>("topBootomIndentUnits")->setStringValue(mm);
    m_built.outlet<ui::TextField>("marginUnits")->setStringValue(mm);

    FillFontPopup();
    updateUI();
}

// Title and stored name are the same family name at present. onChangeFontName still goes through
// the map, so a title could differ from the name stored for it without a change there.
void TLQ550_TabCaptionViewController::FillFontPopup()
{
    auto popup = m_built.outlet<ui::PopUpButton>("tabFontNames");
    popup->removeAllItems();
    m_fontNames.clear();
    for (const std::string& family : AvailableFontFamilies())
    {
        m_fontNames[family] = family;
        popup->addItemWithTitle(family);
    }
}

int TLQ550_TabCaptionViewController::getSetSizeForSeparatorLine() const
{
    return m_logic ? m_logic->GetSetSizeForSeparatorLine() : 0;
}

// Serves the copy of the step data taken by the last updateUI. A row outside that copy, or an
// unknown column, gives an empty text.
std::string TLQ550_TabCaptionViewController::objectValue(const std::string& column, int row) const
{
    if (row < 0 || row >= static_cast<int>(m_vTCStepData.size()))
        return std::string();
    const STabCaptionData& data = m_vTCStepData[row];
    if (column == kSerialNumberColumn)
    {
        // A caption that does not fit shows ">>" in place of its number, the same mark that
        // okAction puts into its warning. A row without an entry in the map counts as fitting and
        // shows its number.
        auto valid = m_captionValidity.find(row);
        return valid != m_captionValidity.end() && !valid->second ? ">>" : stringFromWString(data.strSerialNumber);
    }
    if (column == kCaptionTextColumn)
        return stringFromWString(data.strCaptionText);
    if (column == kPageRangeColumn)
        return stringFromWString(data.strPageRange);
    Log().debug("Unsupported tab caption step data column");
    return std::string();
}

// Converts the logic's record for the preview, starting from the default settings. The text area
// size is not part of the result, so callers hand it over separately, as updateUI does for its fit
// test and UpdatePreview for drawing.
TabCaptionPreviewSettings TLQ550_TabCaptionViewController::PreviewSettingsFrom(
    const STabCaptionSettingsForPreview& s) const
{
    TabCaptionPreviewSettings settings = TabCaptionPreviewSettings::initWithDefaultSettings();
    settings.setCaptionText(s.strCaptionText);
    settings.setFontName(s.strFontName);
    settings.setTabAlignment(s.eTabAlignment);
    settings.setTabRotation(s.eTabRotation);
    settings.setBoldFont(s.bBoldFont);
    settings.setItalicFont(s.bItalicFont);
    settings.setTopBottomIndent(s.iTopBottomIndent);
    settings.setFontSize(s.iFontSize);
    settings.setMargin(s.iMargin);
    return settings;
}

// Sets the preview's state for the selected caption but does not draw it; callers follow with
// display().
void TLQ550_TabCaptionViewController::UpdatePreview()
{
    const STabCaptionSettingsForPreview s =
        m_logic->GetTabCaptionsSettingsForPreview(m_logic->GetSelectedCaptionIndex());
    TabCaptionPreview& p = preview();
    p.setPreviewSettings(PreviewSettingsFrom(s));
    p.setTextAreaSize({static_cast<double>(s.iTextAreaWidth), static_cast<double>(s.iTextAreaHeight)});
}

// Writes the logic's values into both the field and its stepper. This keeps the pair in step:
// after a number is typed, the next stepper click starts from the number the logic holds.
void TLQ550_TabCaptionViewController::UpdateLayoutControls(const STabCaptionSettingsForPreview& s)
{
    const struct
    {
        const char* field;
        const char* stepper;
        int value;
    } kValues[] = {
        {"setSize", "setSizeStepper", s.iSetSize},
        {"topBottomIndent", "topBottomIndentStepper", s.iTopBottomIndent},
        {"margin", "marginStepper", s.iMargin},
        {"fontSize", "fontSizeStepper", s.iFontSize},
    };
    for (const auto& v : kValues)
    {
        m_built.outlet<ui::TextField>(v.field)->setStringValue(std::to_string(v.value));
        m_built.outlet<ui::Stepper>(v.stepper)->setValue(v.value);
    }
    // A stored name selects the family fontconfig matches for it.
    auto popup = m_built.outlet<ui::PopUpButton>("tabFontNames");
    if (!popup->selectItemWithTitle(stringFromWString(s.strFontName)))
        popup->selectItemWithTitle(MatchedFontFamily(stringFromWString(s.strFontName)));
}

// The enabled states depend on the selection and on the captions present, so this runs at the end
// of both refresh methods, after the logic has changed.
void TLQ550_TabCaptionViewController::UpdateControlStates()
{
    m_built.outlet<ui::View>("tabPrintSideLabel")->setHidden(true);
    m_built.outlet<ui::View>("tabPrintSide")->setHidden(true);
    const bool setSizeEnabled = m_logic->IsTabSetSizeEnabled();
    m_built.outlet<ui::View>("setSize")->setEnabled(setSizeEnabled);
    m_built.outlet<ui::View>("setSizeStepper")->setEnabled(setSizeEnabled);
    m_built.outlet<ui::View>("moveDownButton")->setEnabled(m_logic->IsMoveCaptionDownEnabled());
    m_built.outlet<ui::View>("moveUpButton")->setEnabled(m_logic->IsMoveCaptionUpEnabled());
    m_built.outlet<ui::View>("deleteButton")->setEnabled(m_logic->IsDeleteEnabled());
    m_built.outlet<ui::View>("addButton")->setEnabled(m_logic->IsAddEnabled());
}

// Full refresh, in a fixed order: the fit results come first because the reloaded cells show them,
// the step data is replaced before reloadData reads it, and the selection is restored after the
// reload. Does nothing before the logic exists.
void TLQ550_TabCaptionViewController::updateUI()
{
    if (!m_logic)
        return;
    TabCaptionPreview& p = preview();
    std::map<int, bool> validity;
    const int rows = m_logic->GetNumberOfCaptionsUsed();
    for (int i = 0; i < rows; ++i)
    {
        // Asks for the settings of row i by index, so all captions are tested without moving the
        // logic's selection.
        const STabCaptionSettingsForPreview s = m_logic->GetTabCaptionsSettingsForPreview({i, 0});
        validity[i] = p.validateCaptionWithSettings(
            PreviewSettingsFrom(s), {static_cast<double>(s.iTextAreaWidth), static_cast<double>(s.iTextAreaHeight)});
    }
    // The map is replaced as a whole, so rows that are gone leave no entry behind. After a delete
    // takes five captions to four, key 4 disappears; a stale false there would keep okAction
    // refusing.
    m_captionValidity = validity;

    UpdatePreview();
    UpdateLayoutControls(m_logic->GetTabCaptionsSettingsForPreview(m_logic->GetSelectedCaptionIndex()));

    TabCaptionTableView& t = table();
    m_vTCStepData = m_logic->GetTabCaptionsStepDataForUI();
    t.reloadData();
    t.drawRows();

    const STableSelectionIndex selection = m_logic->GetSelectedCaptionIndex();
    // While this flag is set, tableSelectionProposed returns at once. Otherwise a selection
    // callback raised by the calls below, such as an empty selection during deselectAll, would be
    // written back into the logic as if the user had made it.
    m_settingSelection = true;
    if (selection.iRow < 0)
        t.deselectAll();
    else
        t.selectRowIndexes({selection.iRow}, false);
    // A negative column means that no cell column is marked, so just the row is selected.
    if (selection.iRow >= 0 && selection.iColumn >= 0)
        t.selectColumn(selection.iColumn);
    m_settingSelection = false;

    p.display();
    UpdateControlStates();
}

// Lighter refresh for when another row is selected and no caption has changed. The cells, the step
// data and the fit results stay as the last updateUI left them, so a change that can affect them
// needs updateUI instead.
void TLQ550_TabCaptionViewController::updateUIWithoutTableReload()
{
    if (!m_logic)
        return;
    UpdatePreview();
    UpdateLayoutControls(m_logic->GetTabCaptionsSettingsForPreview(m_logic->GetSelectedCaptionIndex()));
    preview().display();
    UpdateControlStates();
}

// Copies the row chosen in the table into the logic and keeps the logic's column. An empty
// selection becomes row -1.
void TLQ550_TabCaptionViewController::tableSelectionProposed(ui::TableView& t)
{
    if (m_settingSelection || !m_logic)
        return;
    STableSelectionIndex selection = m_logic->GetSelectedCaptionIndex();
    selection.iRow = t.selectedRowIndexes().empty() ? -1 : *t.selectedRowIndexes().begin();
    m_logic->SetSelectedCaptionIndex(selection);
    updateUIWithoutTableReload();
}

// Marks the selected row's caption text, column 1, as the current cell and sets m_allowEditing.
// The next tabCaptionTableClicked uses up that flag and so tells a click that began an edit from a
// plain one.
bool TLQ550_TabCaptionViewController::shouldEditTableColumn(TabCaptionTableView& t, int, int)
{
    m_logic->SetSelectedCaptionIndex({t.selectedRow(), 1});
    m_allowEditing = true;
    return true;
}

// A plain click on row 2 stores {2, -1}, so updateUI marks the row without a column. If an edit
// was just allowed, the clicked column is stored instead, {2, 1} for the caption text, and the
// flag is cleared so that the following click counts as plain again.
void TLQ550_TabCaptionViewController::tabCaptionTableClicked()
{
    TabCaptionTableView& t = table();
    if (m_allowEditing)
    {
        m_logic->SetSelectedCaptionIndex({t.selectedRow(), t.clickedColumn()});
        m_allowEditing = false;
    }
    else
    {
        m_logic->SetSelectedCaptionIndex({t.selectedRow(), -1});
    }
    updateUI();
}

// The caption text is read live from the logic, because typing changes it there without renewing
// m_vTCStepData. The other columns go through the table's data source, and so through objectValue
// with its ">>" mark.
std::string TLQ550_TabCaptionViewController::willDisplayCell(TabCaptionTableView& t, int column, int row)
{
    if (column == 1)
        return stringFromWString(m_logic->GetTabCaptionsStepDataForSelection({row, 1}).strCaptionText);
    return t.objectValue(t.columns()[column].identifier, row);
}

// The selection is moved to the caption text before the editor opens, because controlTextDidChange
// passes on the text alone and relies on the logic's selected index for the row.
void TLQ550_TabCaptionViewController::tabCaptionTableEnterPressed(TabCaptionTableView& t)
{
    const int row = t.selectedRow();
    m_logic->SetSelectedCaptionIndex({row, 1});
    t.editColumn(1, row);
}

// Stores the text in the logic on every change, not just at the end of the edit. If the logic does
// not report the text as stored, the editor is set back to what the logic holds. Only the preview
// is redrawn; the table is not reloaded while its editor is in use, and the fit marks wait for
// controlTextDidEndEditing.
void TLQ550_TabCaptionViewController::controlTextDidChange(TabCaptionTableView& t)
{
    Log().debug("received object class %s", "TabCaptionTableView");
    Log().debug("table cell");
    const int result = m_logic->ChangeCaptionText(stringToWString(t.currentEditorText()));
    if (result != TABCAPTION_TEXT_STORED)
        t.setEditorText(stringFromWString(
            m_logic->GetTabCaptionsStepDataForSelection(m_logic->GetSelectedCaptionIndex()).strCaptionText));
    UpdatePreview();
    preview().display();
}

void TLQ550_TabCaptionViewController::controlTextDidEndEditing(TabCaptionTableView& t)
{
    STableSelectionIndex selection = m_logic->GetSelectedCaptionIndex();
    Log().debug("table cell editing done current row:%d, current column:%d in logic", selection.iRow,
                selection.iColumn);
    Log().debug("table cell editing done current row:%d, current column:%d in logic", t.selectedRow(),
                t.selectedColumn());
    // Moves the logic off the caption text column, so that the updateUI below selects column 0 and
    // not the cell just edited. That refresh also tests the new text, and the row's ">>" appears
    // or goes at this point.
    if (selection.iColumn == 1)
    {
        selection.iColumn = 0;
        m_logic->SetSelectedCaptionIndex(selection);
        t.selectColumn(0);
    }
    updateUI();
}

void TLQ550_TabCaptionViewController::numberFieldDidChange(NumberField which, ui::TextField& field)
{
    // Indexed by NumberField, so the order must follow that enum.
    static const char* const kNames[] = {"set size", "top bottom indent", "margin", "font"};
    const std::string& text = field.stringValue();
    Log().debug("handle %s with value %s", kNames[which], text.c_str());
    // A sign alone (or the emptied field before the first key lands) waits
    // for the digits.
    if (!m_logic || text.empty() || text == "-")
        return;
    // Text that does not start with a number counts as 0 and is still sent. The updateUI below
    // then writes the logic's values into all four fields, so a value the logic changed or refused
    // is replaced in the field at once.
    const int value = IntegerValue(text);
    switch (which)
    {
        case SetSizeField: m_logic->SetTabCycle(value); break;
        case IndentField: m_logic->SetTopBottomIndent(value); break;
        case MarginField: m_logic->SetMargin(value); break;
        case FontSizeField: m_logic->SetFontSize(value); break;
    }
    updateUI();
}

// The refresh also repairs a field left empty or with a lone "-", which numberFieldDidChange
// ignored: it gets the stored value back. The font size differs, since an emptied field reads as 0
// here and is raised to kMinFontSize.
void TLQ550_TabCaptionViewController::numberFieldDidEndEditing(NumberField which, ui::TextField& field)
{
    if (!m_logic)
        return;
    // A first digit kept while typing must not stay a 1- or 2-point caption.
    if (which == FontSizeField)
        m_logic->SetFontSize(std::clamp(IntegerValue(field.stringValue()), TLQ550_TabCaptionLogicImpl::kMinFontSize,
                                        TLQ550_TabCaptionLogicImpl::kMaxFontSize));
    updateUI();
}

// Like the other button, stepper and popup handlers below, this needs the loaded window, since
// m_logic is used without a test. They end in a full updateUI because such a change can alter the
// rows or whether a caption fits.
void TLQ550_TabCaptionViewController::onClickAdd()
{
    m_logic->AddCaption();
    updateUI();
}

void TLQ550_TabCaptionViewController::onClickDelete()
{
    m_logic->DeleteCaption();
    updateUI();
}

void TLQ550_TabCaptionViewController::onClickMoveUp()
{
    m_logic->MoveCaptionUp();
    updateUI();
}

void TLQ550_TabCaptionViewController::onClickMoveDown()
{
    m_logic->MoveCaptionDown();
    updateUI();
}

void TLQ550_TabCaptionViewController::onClickAlign(ETabAlignment alignment)
{
    m_logic->SetTextAlignment(alignment);
    updateUI();
}

void TLQ550_TabCaptionViewController::onClickRotate(ETabRotation rotation)
{
    m_logic->SetTextRotation(rotation);
    updateUI();
}

// Reads the position the stepper has already moved to; the set size field itself is updated by the
// refresh, from the logic. The three stepper handlers below work the same way.
void TLQ550_TabCaptionViewController::onChangeSetSize()
{
    m_logic->SetTabCycle(static_cast<int>(m_built.outlet<ui::Stepper>("setSizeStepper")->value()));
    updateUI();
}

void TLQ550_TabCaptionViewController::onChangeTopBottomIndent()
{
    m_logic->SetTopBottomIndent(static_cast<int>(m_built.outlet<ui::Stepper>("topBottomIndentStepper")->value()));
    updateUI();
}

void TLQ550_TabCaptionViewController::onChangeMargin()
{
    m_logic->SetMargin(static_cast<int>(m_built.outlet<ui::Stepper>("marginStepper")->value()));
    updateUI();
}

void TLQ550_TabCaptionViewController::onChangeFontSize()
{
    m_logic->SetFontSize(static_cast<int>(m_built.outlet<ui::Stepper>("fontSizeStepper")->value()));
    updateUI();
}

// A title that is not in the map leaves the font as it was, and the refresh puts the popup back to
// the stored one.
void TLQ550_TabCaptionViewController::onChangeFontName()
{
    auto found = m_fontNames.find(m_built.outlet<ui::PopUpButton>("tabFontNames")->titleOfSelectedItem());
    if (found != m_fontNames.end())
        m_logic->SetFont(stringToWString(found->second));
    updateUI();
}

void TLQ550_TabCaptionViewController::okClickDefault()
{
    m_logic->ResetToDefault();
    updateUI();
}

// The help pages are located through the bundle's path, so without a bundle the button does
// nothing.
void TLQ550_TabCaptionViewController::okClickHelp()
{
    if (m_context.bundle)
        ui::OpenURL(createHelpURL("mediatypes.html", m_context.bundle->BundlePath()));
}

// Passes two gates before the delegate hears of OK: all captions fit, and the model accepts the
// commit. Failing either shows an alert and returns with the dialog still open and the captions
// still in the logic.
void TLQ550_TabCaptionViewController::okAction()
{
    // Uses the results of the last updateUI and measures nothing anew. With no captions the map is
    // empty and the test passes, so an empty set can be committed.
    const bool allFit = std::all_of(m_captionValidity.begin(), m_captionValidity.end(),
                                    [](const std::pair<const int, bool>& entry) { return entry.second; });
    if (!allFit)
    {
        ui::AlertRecord alert;
        // The translated warning has a "%s" for the mark, which is filled with the ">>" shown in
        // the number column so that the user can find the rows meant.
        alert.messageText =
            stringFromWString(Replace(stringToWString(Text("IDS_TCWARNING_TOOLONGTEXTS")), L"%s", L">>"));
        alert.buttons = {"OK"};
        ui::RunAlert(alert);
        return;
    }
    if (!m_logic->CommitSettingsToDataModel())
    {
        // The model refused the captions: say so instead of losing them.
        ui::AlertRecord alert;
        alert.messageText = Text("IDS_CONFLICTINGSETTINGS_LASTCHANGES_UNDONE");
        alert.buttons = {"OK"};
        ui::RunAlert(alert);
        return;
    }
    // The delegate may release this controller during the call, so no member may be used after it.
    if (m_delegate)
        m_delegate->tabCaptionDidPressOK(*this);
}

// The rollback has to come before the delegate call, because the logic may be gone with the
// controller afterwards. If the window never loaded there is no session to roll back, and the
// delegate is still told.
void TLQ550_TabCaptionViewController::cancelAction()
{
    if (m_logic)
        m_logic->RollbackSession();
    if (m_delegate)
        m_delegate->tabCaptionDidPressCancel(*this);
}

bool TLQ550_TabCaptionViewController::windowShouldClose()
{
    Log().debug("Pressed close button");
    if (m_delegate)
        m_delegate->tabCaptionDidPressCancel(*this);
    // A constant is returned because the delegate may already have released this object.
    return true;
}
