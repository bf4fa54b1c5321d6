/*
 * Builds the page programmer window and turns its clicks into calls on a logic object, which holds
 * the steps, the selection and the add or change mode. After nearly every action updateUI reads
 * the logic's state back and redraws tables, popup and buttons from it, so the controls follow the
 * logic and not the other way round. The logic exists only once windowDidLoad has found a bridge
 * and a translation; until then the handlers that need it return at once. OK asks the logic to
 * commit to the data model before the owner is told, while Cancel and the close button tell the
 * owner without a commit.
 */
#include "PageProgrammerViewController.h"

#include <iostream>

#include "Controls.h"
#include "HelpExtension.h"
#include "LogToConsole.h"
#include "MacDataModelInterface.h"
#include "MediaUtils.h"
#include "StringServices.h"
#include "TLQ550_PageProgrammerLogicImpl.h"
#include "TableView.h"
#include "TranslateExtension.h"
#include "Translation.h"
#include "UIServices.h"

namespace
{

TLQ550_LogToConsole& Log()
{
    return TLQ550_LogToConsole::getSharedLoggingWithContext("PageProgrammerViewController");
}

// These two only fill the alert texts in handleError. The logic does the counting and reports a
// result code, so a change here alters the message but not the limit.
const char kMaxSteps[] = "250";
const char kMaxMedia[] = "12";

// The names are the keys under which loadWindow makes the controls and outlet finds them again, so
// a renamed entry must be renamed in all those places. The size of the root view is repeated in
// loadWindow for the window itself.
const ui::SizeEntry kPageProgrammerSizes[] = {
    {"pageProgrammerView", {0, 0, 720, 480}},
    {"addSpecialPagesLabel", {20, 444, 100, 17}},
    {"addSpecialPagesTextField", {120, 442, 160, 22}},
    {"pageProgrammerMedia", {290, 440, 250, 26}},
    {"addButton", {550, 438, 80, 28}},
    {"pageProgrammerTable", {20, 160, 520, 270}},
    {"cyclicMediaUsageInfoTable", {550, 160, 150, 270}},
    {"singleStapleButton", {20, 120, 32, 32}},
    {"doubleStapleButton", {56, 120, 32, 32}},
    {"noStapleButton", {92, 120, 32, 32}},
    {"offsetStackButton", {136, 120, 32, 32}},
    {"noOffsetStackButton", {172, 120, 32, 32}},
    {"singleSidedButton", {216, 120, 32, 32}},
    {"doubleSidedButton", {252, 120, 32, 32}},
    {"forceToFrontButton", {288, 120, 32, 32}},
    {"forceToBackButton", {324, 120, 32, 32}},
    {"sheetBeforeButton", {368, 120, 32, 32}},
    {"sheetAfterButton", {404, 120, 32, 32}},
    {"deleteSheetsButton", {440, 120, 32, 32}},
    {"combinePagesButton", {484, 120, 32, 32}},
    {"repeatButton", {20, 76, 180, 28}},
    {"undoButton", {210, 76, 100, 28}},
    {"removeAllButton", {320, 76, 100, 28}},
    {"tabCaptionButton", {430, 76, 160, 28}},
    {"helpButton", {20, 14, 25, 25}},
    {"cancelButton", {520, 14, 90, 28}},
    {"okButton", {620, 14, 90, 28}},
};

// Step buttons in the order of the logic's state list (0 to 11), then combine (12).
struct StepButton
{
    const char* name;
    const char* toolTip;
    void (TLQ550_PageProgrammerViewController::*action)();
};
// updateUI enables entry i by element i of its own states array, so both lists need the same order
// and length: index 9 is sheetBeforeButton here and iSheetBefore there. With fewer entries here
// than states, that loop would read past the end of this table.
const StepButton kStepButtons[] = {
    {"singleStapleButton", "IDC_BUTTON_SUBSETON", &TLQ550_PageProgrammerViewController::onClickSingleStaple},
    {"doubleStapleButton", "IDC_BUTTON_SUBSETON_2STAPLES", &TLQ550_PageProgrammerViewController::onClickDoubleStaple},
    {"noStapleButton", "IDC_PP_NOSTAPLE", &TLQ550_PageProgrammerViewController::onClickNoStaple},
    {"offsetStackButton", "IDC_PP_OFFSETSTACK", &TLQ550_PageProgrammerViewController::onClickEnableOffsetStacking},
    {"noOffsetStackButton", "IDC_PP_NOOFFSETSTACK", &TLQ550_PageProgrammerViewController::onClickDisableOffsetStacking},
    {"singleSidedButton", "IDC_PP_SIMPLEX", &TLQ550_PageProgrammerViewController::onClickSimplex},
    {"doubleSidedButton", "IDC_PP_DUPLEX", &TLQ550_PageProgrammerViewController::onClickDuplex},
    {"forceToFrontButton", "IDC_PP_FORCETOFRONT", &TLQ550_PageProgrammerViewController::onClickForceToFront},
    {"forceToBackButton", "IDC_PP_FORCETOBACK", &TLQ550_PageProgrammerViewController::onClickForceToBack},
    {"sheetBeforeButton", "IDC_PP_SHEETBEFORE", &TLQ550_PageProgrammerViewController::onClickAddSheetBefore},
    {"sheetAfterButton", "IDC_PP_SHEETAFTER", &TLQ550_PageProgrammerViewController::onClickAddSheetAfter},
    {"deleteSheetsButton", "IDC_PP_DELETESHEETS", &TLQ550_PageProgrammerViewController::onClickDeleteSheet},
    {"combinePagesButton", "IDC_PP_COMBINE", &TLQ550_PageProgrammerViewController::onClickMergePossiblePageRange},
};

// The position is part of the image code: subsetImageName takes codes 1 to 5 from the light names
// and 6 to 10 from the dark ones, then uses the same ten again for 11 to 20.
const char* const kSubsetNames[] = {
    "SUBSET_START_LIGHT", "SUBSET_START_DOUBLE_LIGHT", "SUBSET_LIGHT", "SUBSET_LIGHT_MIDDLE", "SUBSET_LIGHT_END",
    "SUBSET_START_DARK",  "SUBSET_START_DOUBLE_DARK",  "SUBSET_DARK",  "SUBSET_DARK_MIDDLE",  "SUBSET_DARK_END"};
const char* const kProcessNames[] = {"PROCESS_SIMPLEX_SPECIAL", "PROCESS_DUPLEX_SPECIAL", "PROCESS_FTF_DUP_SPECIAL",
                                     "PROCESS_FTB_DUP_SPECIAL"};

// Replaces the text's one "%d" (or "%s") by number; line breaks become blanks.
std::string WithNumber(std::string text, const std::string& number)
{
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    // A translation may use either placeholder; "%s" is looked for only when there is no "%d". A
    // text with neither is shown without the number.
    size_t at = text.find("%d");
    if (at == std::string::npos)
        at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, number);
    return text;
}

}  // namespace

// Only stores what it is given: the controls come from loadWindow and the logic from
// windowDidLoad. The owner may be null and is tested before each message.
TLQ550_PageProgrammerViewController::TLQ550_PageProgrammerViewController(PageProgrammerControllerDelegate* owner,
                                                                         const PageProgrammerDialogContext& context)
    : delegate(owner), m_context(context), m_bundle(context.bundlePath)
{
}

// The data sources hold lambdas that capture this object. They are taken off here so that a table
// which outlives the controller cannot call into freed memory. The test covers a controller whose
// window was never loaded and which therefore has no tables.
TLQ550_PageProgrammerViewController::~TLQ550_PageProgrammerViewController()
{
    for (const char* name : {"pageProgrammerTable", "cyclicMediaUsageInfoTable"})
    {
        if (auto table = m_built.outlet<ui::TableView>(name))
            table->setDataSource({});
    }
}

// Falls back to the id itself, because windowDidLoad sets the title before it knows whether there
// is a translation.
std::string TLQ550_PageProgrammerViewController::Text(const char* id) const
{
    return m_context.translation ? m_context.translation->getTranslationForStringId(id) : std::string(id);
}

// Codes 1 to 4 pick a process name, and adding 1000 asks for its repeat form: 1002 gives base 2
// and so "PROCESS_DUPLEX_SPECIAL_REPEAT". Other codes, such as 0, 5 or exactly 1000, give an empty
// name and so no image.
std::string TLQ550_PageProgrammerViewController::processImageName(int code)
{
    const bool repeat = code > 1000;
    const int base = repeat ? code - 1000 : code;
    if (base < 1 || base > 4)
        return std::string();
    return std::string(kProcessNames[base - 1]) + (repeat ? "_REPEAT" : "");
}

std::string TLQ550_PageProgrammerViewController::subsetImageName(int code)
{
    // This code has a name with the suffix twice, which the general rule below would not produce,
    // so it must be handled first.
    if (code == 1001)
        return "SUBSET_START_LIGHT_REPEAT_REPEAT";
    const bool repeat = code > 1000;
    const int base = repeat ? code - 1000 : code;
    if (base < 1 || base > 20)
        return std::string();
    // Code 1013 shows all parts: base 13 gives index 12 % 10 = 2, "SUBSET_LIGHT", then "_J"
    // because 13 is above 10, then "_REPEAT" because 1013 is above 1000.
    std::string name = kSubsetNames[(base - 1) % 10];
    if (base > 10)
        name += "_J";
    return repeat ? name + "_REPEAT" : name;
}

// Labels, titles and tool tips are set to string ids here; windowDidLoad then runs translate over
// the finished view tree. The callbacks capture this object as a plain pointer. Those that reach
// the logic test for it, since it does not exist yet while the window is being built.
std::unique_ptr<ui::Window> TLQ550_PageProgrammerViewController::loadWindow()
{
    ui::ViewBuilder b(kPageProgrammerSizes);
    auto root = b.makeRoot("pageProgrammerView");
    ui::View* v = root.get();

    auto label = b.make<ui::TextField>("addSpecialPagesLabel", v);
    label->setEditable(false);
    label->setStringValue("IDS_PP_PAGES");
    auto field = b.make<ui::TextField>("addSpecialPagesTextField", v);
    // Typing refreshes the dialog, but emptying the field does not: the controls then stay as they
    // are until the next action.
    field->setOnTextChange([this](ui::TextField& f) {
        if (!f.stringValue().empty())
            updateUI();
    });
    // Return does the same as the Add button. Editing that ends in another way, such as by leaving
    // the field, adds nothing and keeps the text.
    field->setOnEndEditing([this](ui::TextField&, ui::EndEditingKey key) {
        if (key == ui::EndEditingKey::Return)
            onClickAddModifyPageRange();
    });
    b.make<ui::PopUpButton>("pageProgrammerMedia", v);
    b.make<ui::Button>("addButton", v, "IDS_ADD")->setAction([this](ui::Control&) { onClickAddModifyPageRange(); });

    auto steps = b.make<ui::TableView>("pageProgrammerTable", v);
    steps->addColumn({"PP_COLUMN_SET", "IDS_PP_COLUMN_SET", false, 40});
    steps->addColumn({"PP_COLUMN_SUBSET_IMAGE", "", false, 24});
    steps->addColumn({"PP_COLUMN_PROCESS_IMAGE", "", false, 24});
    steps->addColumn({"PP_COLUMN_PAGE_RANGE", "IDS_COL_PAGES", false, 200});
    steps->addColumn({"PP_COLUMN_MEDIA", "IDS_PP_COLUMN_MEDIA", false, 220});
    steps->setAllowsMultipleSelection(true);
    // The number of rows comes from the logic, but the cells come from vPPRowData, the copy made
    // by the last updateUI. The two can differ for a moment, which is why StepValue checks the
    // row.
    steps->setDataSource(
        {[this] { return iPageProgrammerLogic ? iPageProgrammerLogic->GetPageProgrammerStepCountForUI() : 0; },
         [this](const std::string& column, int row) { return StepValue(column, row); }, nullptr});
    steps->setAction([this](ui::Control&) { pageProgrammerTableClicked(); });
    steps->setDoubleAction([this](ui::Control&) { pageProgrammerTableDoubleClicked(); });
    // Clicks are handled by the two actions above. This callback deals only with a selection that
    // covers the whole table.
    steps->setOnSelectionChange([this](ui::TableView&) { tableViewSelectionDidChange(); });

    auto usage = b.make<ui::TableView>("cyclicMediaUsageInfoTable", v);
    usage->addColumn({"PP_COLUMN_TABPURGING1", "", false, 75});
    usage->addColumn({"PP_COLUMN_TABPURGING2", "", false, 75});
    usage->setDataSource(
        {[this] { return iPageProgrammerLogic ? iPageProgrammerLogic->GetCyclicMediaUsageInfoCountForUI() : 0; },
         [this](const std::string& column, int row) { return UsageValue(column, row); }, nullptr});

    for (const StepButton& s : kStepButtons)
    {
        auto button = b.make<ui::Button>(s.name, v);
        button->setToolTip(std::string(s.toolTip));
        auto action = s.action;
        button->setAction([this, action](ui::Control&) { (this->*action)(); });
    }
    b.make<ui::Button>("repeatButton", v, "IDS_REPEAT_PROGRAM")->setAction([this](ui::Control&) {
        onClickRepeatProgram();
    });
    b.make<ui::Button>("undoButton", v, "IDS_PP_UNDO")->setAction([this](ui::Control&) { onClickUndo(); });
    b.make<ui::Button>("removeAllButton", v, "IDS_PP_REMOVEALL")->setAction([this](ui::Control&) {
        onClickRemoveAll();
    });
    b.make<ui::Button>("tabCaptionButton", v, "IDS_TAB_CAPTION_EDITOR")->setAction([this](ui::Control&) {
        onClickTabCaptionEditor();
    });
    b.make<ui::Button>("helpButton", v)->setAction([this](ui::Control&) { okClickHelp(); });
    auto cancel = b.make<ui::Button>("cancelButton", v, "IDS_CANCEL");
    cancel->setAction([this](ui::Control&) { cancelAction(); });
    auto ok = b.make<ui::Button>("okButton", v, "IDS_OK");
    ok->setAction([this](ui::Control&) { okAction(); });

    // outlet works on m_built, so no method that looks up a control may run before this. The tree
    // is kept here as well as given to the window.
    m_built = b.finish();
    auto window = std::make_unique<ui::Window>(ui::Rect{0, 0, 720, 480});
    window->setContentView(m_built.root);
    window->setDefaultButton(ok);
    window->setCancelButton(cancel);
    return window;
}

void TLQ550_PageProgrammerViewController::windowDidLoad()
{
    window().setTitle(Text("IDS_PAGEPROGRAMMER"));
    if (m_context.translation)
        translate(*m_built.root, *m_context.translation);
    // Without these the dialog still opens, but no logic is created: the tables stay empty, the
    // editing handlers do nothing, and OK closes through the owner without a commit.
    if (!m_context.bridge || !m_context.translation || !m_context.translation->getTranslateInterfacePointer())
    {
        Log().error("The page programmer has no settings model");
        return;
    }
    std::string plexity;
    m_context.bridge->GetPlexityFromMacSettings(m_context.printSettings).TryGetString("Plexity", plexity);
    // A data model given in the context goes before the bridge's own. onClickTabCaptionEditor
    // makes the same choice, so that both dialogs work on one model.
    IDataModel* model = m_context.dataModel ? m_context.dataModel : m_context.bridge->getDataModelInterfacePointer();
    iPageProgrammerLogic = std::make_unique<TLQ550_PageProgrammerLogicImpl>(
        *model, *m_context.translation->getTranslateInterfacePointer(), stringToWString(plexity));
    // The popup has to be filled first, because updateUI looks in it for the logic's medium. In an
    // empty popup it would find no item to select and could remember no medium.
    FillMediaPopup();
    updateUI();
}

// Inline on this thread: the controls are not thread-safe.
void TLQ550_PageProgrammerViewController::FillMediaPopup()
{
    // A bridge without a catalogue gives an empty list, which leaves the popup without items;
    // updateUI then selects index -1.
    const MediaList media = m_context.bridge->TryGetDynamicItemsforGroupKey("mediaCatalog").value_or(MediaList());
    MediaUtils::fillPopupButton(
        *m_built.outlet<ui::PopUpButton>("pageProgrammerMedia"), media,
        [this] { pageProgrammerMediaPopupButtonAction(); }, this);
}

std::string TLQ550_PageProgrammerViewController::StepValue(const std::string& column, int row) const
{
    // The logic may already have more steps than the copy, between a change and the next updateUI.
    // Such a row shows empty cells instead of reading past the end.
    if (row < 0 || row >= static_cast<int>(vPPRowData.size()))
        return std::string();
    const SPageProgramReadableStepData& data = vPPRowData[static_cast<size_t>(row)];
    if (column == "PP_COLUMN_SET")
        return stringFromWString(data.strSetNumber);
    // The two image columns return the name of an image, not text to show. An unknown code gives
    // an empty name.
    if (column == "PP_COLUMN_SUBSET_IMAGE")
        return subsetImageName(data.iSubsetImage);
    if (column == "PP_COLUMN_PROCESS_IMAGE")
        return processImageName(data.iProcessImage);
    if (column == "PP_COLUMN_PAGE_RANGE")
        return stringFromWString(data.strPageSummary);
    if (column == "PP_COLUMN_MEDIA")
        return stringFromWString(data.strMediaName);
    Log().debug("Unsupported page programmer step data column");
    return std::string();
}

std::string TLQ550_PageProgrammerViewController::UsageValue(const std::string& column, int row) const
{
    // The same guard as in StepValue: the row count comes from the logic, the cells from the copy.
    if (row < 0 || row >= static_cast<int>(vCyclicMediaUsageRowdata.size()))
        return std::string();
    const SCyclicMediaUsageInfo& data = vCyclicMediaUsageRowdata[static_cast<size_t>(row)];
    if (column == "PP_COLUMN_TABPURGING1")
        return stringFromWString(data.strUsage);
    if (column == "PP_COLUMN_TABPURGING2")
        return stringFromWString(data.strCycle);
    return std::string();
}

// Redraws everything from the logic and is called at the end of the handlers that change it. It
// reads the logic but changes nothing in it, so an extra call does no more than repeat the work.
void TLQ550_PageProgrammerViewController::updateUI()
{
    if (!iPageProgrammerLogic)
        return;
    IPageProgrammerLogic& logic = *iPageProgrammerLogic;

    auto popup = m_built.outlet<ui::PopUpButton>("pageProgrammerMedia");
    // The logic's medium comes first, and when it has none, the one last shown in the popup. If
    // the list does not hold that medium, the second item is taken, or the only one: with three
    // items and an unknown medium the index is 1, with one item 0, with none -1.
    std::string media = stringFromWString(logic.GetCurrentSelectedMedia());
    if (media.empty() && m_hasSelectedMedia)
        media = _selPageProgrammerMedia;
    int index = popup->indexOfItemWithRepresentedObject(media);
    if (index < 0)
        index = popup->numberOfItems() >= 2 ? 1 : (popup->numberOfItems() == 1 ? 0 : -1);
    popup->selectItemAtIndex(index);
    // The item now shown is remembered even when it was only a fallback, because
    // onClickAddModifyPageRange passes the remembered text on. A new range thus gets the medium
    // the user sees.
    if (const ui::PopUpButton::Item* item = popup->selectedItem())
    {
        _selPageProgrammerMedia = item->representedObject;
        m_hasSelectedMedia = true;
    }

    auto steps = m_built.outlet<ui::TableView>("pageProgrammerTable");
    // The copy must be renewed before reloadData, since StepValue answers from it; otherwise the
    // table would show the old steps.
    vPPRowData = logic.GetPageProgramStepsData();
    steps->reloadData();
    const std::vector<int> selected = logic.GetSelectedStepIndexes();
    // Keeps tableViewSelectionDidChange from answering a selection made here. With all rows
    // selected it would set the selection in the logic and call updateUI again, which would select
    // the rows again, without end.
    m_settingSelection = true;
    if (selected.empty())
        steps->deselectAll();
    else
        steps->selectRowIndexes(std::set<int>(selected.begin(), selected.end()), false);
    m_settingSelection = false;
    Log().debug("Selection size %zu", selected.size());

    vCyclicMediaUsageRowdata = logic.GetCyclicMediaUsageInfo();
    m_built.outlet<ui::TableView>("cyclicMediaUsageInfoTable")->reloadData();

    const SPageProgrammerStates s = logic.GetPageProgrammerStates();
    const int states[] = {s.iSingleStaple, s.iDoubleStaple, s.iNoStaple,     s.iOffsetStack, s.iNoOffsetStack,
                          s.iSingleSided,  s.iDoubleSided,  s.iForceToFront, s.iForceToBack, s.iSheetBefore,
                          s.iSheetAfter,   s.iDeleteSheets, s.iCombine};
    // Only the value 1 enables a button; the states are numbers, and every other value disables
    // it.
    for (size_t i = 0; i < sizeof states / sizeof states[0]; ++i)
        m_built.outlet<ui::Button>(kStepButtons[i].name)->setEnabled(states[i] == 1);
    auto repeat = m_built.outlet<ui::Button>("repeatButton");
    repeat->setEnabled(s.iRepeat == 1);
    // The undo wording needs both a usable button and a repeat that is on. A disabled button shows
    // the plain title even while the repeat is on.
    repeat->setTitle(
        Text(s.iRepeat == 1 && logic.IsRepeatPageProgramOn() ? "IDS_UNDO_REPEAT_PROGRAM" : "IDS_REPEAT_PROGRAM"));
    m_built.outlet<ui::Button>("undoButton")->setEnabled(s.iUndo == 1);

    auto add = m_built.outlet<ui::Button>("addButton");
    // The button calls the same handler in both modes. Its title is what tells the user whether
    // the typed range will be added or will change a step.
    switch (logic.Mode())
    {
        case PP_MODE_ADD: add->setTitle(Text("IDS_ADD")); break;
        case PP_MODE_CHANGE: add->setTitle(Text("IDS_MSG_CHANGE")); break;
        // A broken invariant; the dialog stays usable.
        default: Log().error("Pageprogrammer in unknown Mode"); break;
    }
}

void TLQ550_PageProgrammerViewController::Alert(const std::string& message)
{
    ui::AlertRecord alert;
    alert.messageText = message;
    alert.buttons = {"OK"};
    ui::RunAlert(alert);
}

// Codes without a case, among them PP_SUCCESS, show nothing, so callers pass on every result
// without testing it first. The range message quotes the text field, so that field must still hold
// the refused text at this point.
void TLQ550_PageProgrammerViewController::handleError(int code)
{
    switch (code)
    {
        case PP_INVALID_PAGE_RANGE:
            Alert(Text("IDS_INVALID_PAGE_RANGE") + " " +
                  m_built.outlet<ui::TextField>("addSpecialPagesTextField")->stringValue() + "\n" +
                  Text("IDS_ENTER_VALID_PAGE_RANGE"));
            break;
        case PP_TOO_MANY_STEPS: Alert(WithNumber(Text("IDS_MAX_STEPS_USED"), kMaxSteps)); break;
        case PP_RANGE_BEYOND_REPEAT:
            Alert(Text("IDS_REPEAT_PP_MESSAGE") + "\n" + Text("IDS_REPEAT_PP_MESSAGE_2"));
            break;
        case PP_TOO_MANY_MEDIA: Alert(WithNumber(Text("IDS_MAX_MEDIA_USED"), kMaxMedia)); break;
        default: break;
    }
}

void TLQ550_PageProgrammerViewController::onClickAddModifyPageRange()
{
    if (!iPageProgrammerLogic)
        return;
    auto field = m_built.outlet<ui::TextField>("addSpecialPagesTextField");
    // An empty field is no error. Other handlers call this method first on every click, and most
    // often there may be nothing to add.
    if (field->stringValue().empty())
        return;
    const int result = iPageProgrammerLogic->AddModifyPageRanges(stringToWString(field->stringValue()),
                                                                 stringToWString(_selPageProgrammerMedia));
    // A refused range stays in the field, where handleError quotes it and the user can correct it.
    if (result == PP_SUCCESS)
        field->setStringValue("");
    handleError(result);
    // The mode goes back to adding after a failure too, so a change that was refused is taken as a
    // new range on the next try, unless the step is double-clicked again.
    iPageProgrammerLogic->SwitchMode(PP_MODE_ADD);
    updateUI();
}

// Enters a typed range before it runs the operation, so that a user can type pages and click a
// step button without pressing Add. The operation runs even if the range was refused; the alert
// for the range comes first.
void TLQ550_PageProgrammerViewController::RangeFirst(void (IPageProgrammerLogic::*operation)())
{
    onClickAddModifyPageRange();
    if (!iPageProgrammerLogic)
        return;
    (iPageProgrammerLogic.get()->*operation)();
    updateUI();
}

// This and the other handlers that go through RangeFirst differ only in the operation they name.
// They have no result to report, unlike the two that add sheets.
void TLQ550_PageProgrammerViewController::onClickSingleStaple()
{
    RangeFirst(&IPageProgrammerLogic::SingleStaple);
}
void TLQ550_PageProgrammerViewController::onClickDoubleStaple()
{
    RangeFirst(&IPageProgrammerLogic::DoubleStaple);
}
void TLQ550_PageProgrammerViewController::onClickNoStaple()
{
    RangeFirst(&IPageProgrammerLogic::RemoveStaple);
}
void TLQ550_PageProgrammerViewController::onClickEnableOffsetStacking()
{
    RangeFirst(&IPageProgrammerLogic::OffsetStacked);
}
void TLQ550_PageProgrammerViewController::onClickDisableOffsetStacking()
{
    RangeFirst(&IPageProgrammerLogic::RemoveOffsetStacked);
}
void TLQ550_PageProgrammerViewController::onClickSimplex()
{
    RangeFirst(&IPageProgrammerLogic::SingleSided);
}
void TLQ550_PageProgrammerViewController::onClickDuplex()
{
    RangeFirst(&IPageProgrammerLogic::DoubleSided);
}
void TLQ550_PageProgrammerViewController::onClickForceToFront()
{
    RangeFirst(&IPageProgrammerLogic::ForceToFront);
}
void TLQ550_PageProgrammerViewController::onClickForceToBack()
{
    RangeFirst(&IPageProgrammerLogic::ForceToBack);
}
void TLQ550_PageProgrammerViewController::onClickDeleteSheet()
{
    RangeFirst(&IPageProgrammerLogic::DeleteSheet);
}

// Follows the order of RangeFirst but is written out, because AddSheetBefore returns a code that
// has to reach handleError. One click can therefore raise two alerts, one for the range and one
// for the sheet.
void TLQ550_PageProgrammerViewController::onClickAddSheetBefore()
{
    onClickAddModifyPageRange();
    if (!iPageProgrammerLogic)
        return;
    handleError(iPageProgrammerLogic->AddSheetBefore());
    updateUI();
}

void TLQ550_PageProgrammerViewController::onClickAddSheetAfter()
{
    onClickAddModifyPageRange();
    if (!iPageProgrammerLogic)
        return;
    handleError(iPageProgrammerLogic->AddSheetAfter());
    updateUI();
}

// Works on the steps already there: a typed range is not entered first and stays in the field.
void TLQ550_PageProgrammerViewController::onClickMergePossiblePageRange()
{
    if (!iPageProgrammerLogic)
        return;
    iPageProgrammerLogic->CombinePageRanges();
    updateUI();
}

void TLQ550_PageProgrammerViewController::onClickRemoveAll()
{
    if (!iPageProgrammerLogic)
        return;
    iPageProgrammerLogic->ResetToDefault();
    updateUI();
}

void TLQ550_PageProgrammerViewController::onClickRepeatProgram()
{
    if (!iPageProgrammerLogic)
        return;
    // One button switches the repeat both ways; updateUI then changes its title to match.
    iPageProgrammerLogic->SetRepeatPageProgram(!iPageProgrammerLogic->IsRepeatPageProgramOn());
    updateUI();
}

void TLQ550_PageProgrammerViewController::onClickUndo()
{
    if (!iPageProgrammerLogic)
        return;
    // Undo may hand back a text for the page field, which then replaces what is there. An empty
    // result leaves the field as it is.
    const std::wstring text = iPageProgrammerLogic->Undo();
    if (!text.empty())
        m_built.outlet<ui::TextField>("addSpecialPagesTextField")->setStringValue(stringFromWString(text));
    updateUI();
}

void TLQ550_PageProgrammerViewController::pageProgrammerMediaPopupButtonAction()
{
    if (!iPageProgrammerLogic)
        return;
    const ui::PopUpButton::Item* item = m_built.outlet<ui::PopUpButton>("pageProgrammerMedia")->selectedItem();
    if (item)
    {
        // Stored before either branch runs, since both pass the remembered medium to the logic and
        // would otherwise use the previous one.
        _selPageProgrammerMedia = item->representedObject;
        m_hasSelectedMedia = true;
    }
    // With an empty field the choice goes to the logic as the selected medium. With a typed range,
    // choosing a medium acts like pressing Add and enters that range with the new medium.
    if (m_built.outlet<ui::TextField>("addSpecialPagesTextField")->stringValue().empty())
        handleError(iPageProgrammerLogic->SetSelectedMedia(stringToWString(_selPageProgrammerMedia)));
    else
        onClickAddModifyPageRange();
    updateUI();
}

void TLQ550_PageProgrammerViewController::pageProgrammerTableClicked()
{
    if (!iPageProgrammerLogic)
        return;
    IPageProgrammerLogic& logic = *iPageProgrammerLogic;
    auto table = m_built.outlet<ui::TableView>("pageProgrammerTable");
    const std::set<int>& rowSet = table->selectedRowIndexes();
    // A copy of the rows, because the table gives a reference to its own set and updateUI sets the
    // table's selection anew.
    const std::vector<int> rows(rowSet.begin(), rowSet.end());
    logic.SetLastAddedStepIndex(table->selectedRow());
    // A change in progress goes on only if the click hits the very step being changed. While row 3
    // is being changed, a click on row 3 keeps the mode; a click on row 5, or a selection of two
    // rows, goes back to adding. The test needs the logic's old selection, so it comes before
    // SetSelectedStepIndexes.
    bool stayInChange = false;
    if (logic.Mode() == PP_MODE_CHANGE && rows.size() == 1)
    {
        const std::vector<int> selected = logic.GetSelectedStepIndexes();
        stayInChange = !selected.empty() && selected.front() == rows.front();
    }
    if (!stayInChange)
        logic.SwitchMode(PP_MODE_ADD);
    // In change mode the field holds the range being edited and must survive the click. A click
    // that selects no row also leaves a typed range alone.
    if (!rows.empty() && logic.Mode() == PP_MODE_ADD)
        m_built.outlet<ui::TextField>("addSpecialPagesTextField")->setStringValue("");
    logic.SetSelectedStepIndexes(rows);
    updateUI();
}

void TLQ550_PageProgrammerViewController::tableViewSelectionDidChange()
{
    if (m_settingSelection || !iPageProgrammerLogic)
        return;
    Log().debug("selection changed");
    auto table = m_built.outlet<ui::TableView>("pageProgrammerTable");
    const int count = iPageProgrammerLogic->GetPageProgrammerStepCountForUI();
    // Goes on only when every row is selected, as a select-all without a click would do. With four
    // of five rows selected it returns and leaves the matter to pageProgrammerTableClicked. An
    // empty table is ruled out first, because there 0 selected of 0 rows would count as all.
    if (count == 0 || static_cast<int>(table->selectedRowIndexes().size()) != count)
        return;
    iPageProgrammerLogic->SwitchMode(PP_MODE_ADD);
    m_built.outlet<ui::TextField>("addSpecialPagesTextField")->setStringValue("");
    std::vector<int> all;
    for (int i = 0; i < count; ++i)
        all.push_back(i);
    iPageProgrammerLogic->SetSelectedStepIndexes(all);
    updateUI();
}

void TLQ550_PageProgrammerViewController::pageProgrammerTableDoubleClicked()
{
    if (!iPageProgrammerLogic)
        return;
    IPageProgrammerLogic& logic = *iPageProgrammerLogic;
    // The click that came with the double click has set the logic's selection.
    const std::vector<int> selected = logic.GetSelectedStepIndexes();
    // With several steps selected, the last one in the logic's list is taken. -1 stands for no
    // selection and fails the range test below.
    const int row = selected.empty() ? -1 : selected.back();
    auto field = m_built.outlet<ui::TextField>("addSpecialPagesTextField");
    const std::vector<SPageProgramReadableStepData> data = logic.GetPageProgramStepsData();
    if (logic.IsChangeRangeAllowedOnSelection() && row >= 0 && row < static_cast<int>(data.size()))
    {
        // The field gets strPageRange, not the strPageSummary that the table shows, because this
        // text goes back to the logic when the user confirms the change.
        field->setStringValue(stringFromWString(data[static_cast<size_t>(row)].strPageRange));
        logic.SwitchMode(PP_MODE_CHANGE);
        Log().debug("Selected (row) is (%d)", row);
    }
    else
    {
        // A step whose range may not be changed ends any change in progress and clears its text,
        // so that the old range is not added by mistake.
        logic.SwitchMode(PP_MODE_ADD);
        field->setStringValue("");
    }
    updateUI();
}

void TLQ550_PageProgrammerViewController::onClickTabCaptionEditor()
{
    if (!iPageProgrammerLogic)
        return;
    ui::IModalRunner* modal = ui::CurrentUIServices().modal;
    if (!modal)
        return;
    Log().debug("In %s Before start modal", "onClickTabCaptionEditor:");
    TabCaptionDialogContext context;
    // The bridge needs no test here: the logic exists, and windowDidLoad creates it only when
    // there is a bridge.
    context.dataModel = m_context.dataModel ? m_context.dataModel : m_context.bridge->getDataModelInterfacePointer();
    context.translation = m_context.translation;
    context.bundle = &m_bundle;
    // The caption editor receives the current steps in serialized form, so it also sees those not
    // yet committed. The local pointer keeps it alive while the modal session runs and frees it on
    // return, which is why the two delegate methods below only stop the session and close the
    // window.
    std::unique_ptr<TLQ550_TabCaptionViewController> captions(
        new TLQ550_TabCaptionViewController(this, iPageProgrammerLogic->GetSerializedPageProgrammer(), context));
    modal->runModalForWindow(captions->window());
    Log().debug("In %s After stop modal", "onClickTabCaptionEditor:");
}

// Ends the session that onClickTabCaptionEditor is waiting in. Nothing is read back from the
// caption editor here, and the controller must not be deleted, as that function still owns it.
void TLQ550_PageProgrammerViewController::tabCaptionDidPressOK(TLQ550_TabCaptionViewController& controller)
{
    Log().debug("In method TabCaptionDidPressOK");
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModal();
    controller.window().close();
}

void TLQ550_PageProgrammerViewController::tabCaptionDidPressCancel(TLQ550_TabCaptionViewController& controller)
{
    Log().debug("In method TabCaptionDidPressCancel");
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModal();
    controller.window().close();
}

void TLQ550_PageProgrammerViewController::okAction()
{
    // The commit comes before the owner is told, so a refusal can still keep the dialog open with
    // its steps. Without a logic there is nothing to commit and OK goes straight to the owner.
    if (iPageProgrammerLogic && !iPageProgrammerLogic->CommitSettingsToDataModel())
    {
        // The model refused the programme: say so instead of losing it.
        Alert(Text("IDS_CONFLICTINGSETTINGS_LASTCHANGES_UNDONE"));
        return;
    }
    // The last statement on purpose: the owner may release this controller during the call, so no
    // member may be used after it.
    if (delegate)
        delegate->pageProgrammerDidPressOK(*this);
}

void TLQ550_PageProgrammerViewController::cancelAction()
{
    // No commit is made, so the logic's steps are not written by this path.
    if (delegate)
        delegate->pageProgrammerDidPressCancel(*this);
}

// The close button counts as Cancel, so the owner hears of it and can end its modal session.
bool TLQ550_PageProgrammerViewController::windowShouldClose()
{
    Log().debug("Pressed close button");
    if (delegate)
        delegate->pageProgrammerDidPressCancel(*this);
    return true;
}

void TLQ550_PageProgrammerViewController::okClickHelp()
{
    ui::OpenURL(createHelpURL("mediatypes.html", m_context.bundlePath));
}
