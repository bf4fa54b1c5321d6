// The tab caption logic over a map model: clamps, caption list edits, text
// changes, table rows, preview settings, tab pages and the commit.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "StringServices.h"
#include "TLQ550_TabCaptionLogicImpl.h"
#include "TabCaptionTestSupport.h"

namespace
{
// Each step reads process, first page, last page, medium, where -1 leaves the end open. The middle
// step gives three tab pages, so caption rows 0, 1 and 2 belong to pages 3, 4 and 5, and row 3 has
// no page.
const std::vector<ProgrammeStep> kTabPages3To5 = {{0, 1, 2, ""}, {0, 3, 5, "T5"}, {0, 6, -1, ""}};

// Owns everything one logic needs. The logic works on the model and translator held here, so it is
// declared last: members are destroyed in reverse order, and it goes before the two objects it
// uses.
struct LogicFixture
{
    MapDataModel model;
    FixedTranslate translate;
    std::unique_ptr<TLQ550_TabCaptionLogicImpl> logic;

    // Without steps the logic gets an empty programme text rather than the JSON of an empty
    // record, so tests that need no pages skip the programme altogether.
    explicit LogicFixture(const std::vector<ProgrammeStep>& steps = {}, const std::vector<std::wstring>& captions = {})
    {
        // The captions must be in the model before the logic is built, because a new logic takes
        // its setting from there. With no captions the key stays absent and the logic starts from
        // its defaults.
        if (!captions.empty())
        {
            auto value = std::make_unique<CDataTypeTabCaption>();
            value->setCaptions(captions);
            model.values["SerializedTabCaptionDataType"] = stringToWString(value->SerializedString());
        }
        logic = std::make_unique<TLQ550_TabCaptionLogicImpl>(model, translate,
                                                             steps.empty() ? std::wstring() : ProgrammeJson(steps));
    }
    // Column -1 selects a row without putting a cell in edit. The row is passed on unchecked, so
    // tests can also select one beyond the list.
    void Select(int row, int column = -1) { logic->SetSelectedCaptionIndex({row, column}); }
    std::string Captions() const
    {
        // The joined form lets one string comparison check number, order and text of the captions:
        // three of them read "c0|c1|c2", an empty list reads "".
        std::string text;
        for (const std::wstring& c : logic->TabCaption().getCaptions())
            text += (text.empty() ? "" : "|") + stringFromWString(c);
        return text;
    }
};

// The index in the text shows where a caption came from after an edit: Numbered(3) gives c0, c1,
// c2, and "c1|c0|c2" means the first two changed places.
std::vector<std::wstring> Numbered(int count)
{
    std::vector<std::wstring> captions;
    for (int i = 0; i < count; ++i)
        captions.push_back(L"c" + StringOf(i));
    return captions;
}

// Setters are paired with readers of the stored field, so a single table can check all four
// ranges: font size 8 to 28, margin -5 to 10, set size 1 to 20, indent 0 to 50.
TEST(TabCaptionLogicTest, NumericSettersClampToTheirRanges)
{
    using Setter = std::function<void(TLQ550_TabCaptionLogicImpl&, int)>;
    using Getter = std::function<int(const CDataTypeTabCaption&)>;
    const Setter font = [](TLQ550_TabCaptionLogicImpl& l, int v) { l.SetFontSize(v); };
    const Getter fontOf = [](const CDataTypeTabCaption& t) { return t.m_iFontSize; };
    const Setter margin = [](TLQ550_TabCaptionLogicImpl& l, int v) { l.SetMargin(v); };
    const Getter marginOf = [](const CDataTypeTabCaption& t) { return t.m_iMargin; };
    const Setter setSize = [](TLQ550_TabCaptionLogicImpl& l, int v) { l.SetTabCycle(v); };
    const Getter setSizeOf = [](const CDataTypeTabCaption& t) { return t.m_iSetSize; };
    const Setter indent = [](TLQ550_TabCaptionLogicImpl& l, int v) { l.SetTopBottomIndent(v); };
    const Getter indentOf = [](const CDataTypeTabCaption& t) { return t.m_iTopBottom; };
    struct Case
    {
        const char* name;
        Setter set;
        Getter get;
        int value;
        int want;
    };
    // Font size has an exception below its range: 1 and 2 are kept because they can begin a size
    // such as 12 or 28 that is still being typed. 3 cannot begin one up to 28, so it goes to 8 at
    // once. The INT_MAX and INT_MIN rows check that the extremes clamp without overflow.
    const Case kCases[] = {
        {"font size 1, a first digit, kept", font, fontOf, 1, 1},
        {"font size 2 kept", font, fontOf, 2, 2},
        {"font size 3 up to 8", font, fontOf, 3, 8},
        {"font size 12", font, fontOf, 12, 12},
        {"font size 40 down to 28", font, fontOf, 40, 28},
        {"font size INT_MAX", font, fontOf, INT_MAX, 28},
        {"font size INT_MIN", font, fontOf, INT_MIN, 8},
        {"margin -9 up to -5", margin, marginOf, -9, -5},
        {"margin 12 down to 10", margin, marginOf, 12, 10},
        {"margin 1 kept", margin, marginOf, 1, 1},
        {"set size 0 up to 1", setSize, setSizeOf, 0, 1},
        {"set size 21 down to 20", setSize, setSizeOf, 21, 20},
        {"set size 2, scaled 20, kept", setSize, setSizeOf, 2, 2},
        {"indent 51 down to 50", indent, indentOf, 51, 50},
        {"indent -1 up to 0", indent, indentOf, -1, 0},
        {"indent INT_MAX", indent, indentOf, INT_MAX, 50},
    };
    for (const Case& c : kCases)
    {
        // A new logic for each row keeps one clamped value from hiding the result of the next.
        LogicFixture f;
        c.set(*f.logic, c.value);
        EXPECT_EQ(c.get(f.logic->TabCaption()), c.want) << c.name;
    }
}

// The setting stores numeric codes for alignment and rotation, while the preview gets small values
// back, so both directions of the mapping are checked.
TEST(TabCaptionLogicTest, AlignmentAndRotationCodes)
{
    LogicFixture f;
    f.logic->SetTextAlignment(TABALIGNMENT_TOP);
    f.logic->SetTextRotation(TABROTATION_270);
    EXPECT_EQ(f.logic->TabCaption().m_eAlignment, 3290);
    EXPECT_EQ(f.logic->TabCaption().m_eRotation, 3294);
    // Values the setters do not know leave the stored code as it was; they neither clamp nor fall
    // back to a default.
    f.logic->SetTextAlignment(static_cast<ETabAlignment>(7));
    f.logic->SetTextRotation(static_cast<ETabRotation>(-1));
    EXPECT_EQ(f.logic->TabCaption().m_eAlignment, 3290);
    EXPECT_EQ(f.logic->TabCaption().m_eRotation, 3294);
    // Row -1 names no caption, yet the preview still carries the settings that hold for the whole
    // list: code 3290 comes back as 0 and 3294 as 2.
    const STabCaptionSettingsForPreview p = f.logic->GetTabCaptionsSettingsForPreview({-1, -1});
    EXPECT_EQ(p.eTabAlignment, 0);
    EXPECT_EQ(p.eTabRotation, 2);
}

// Adding has two modes. An empty list is filled with one numbered caption per tab page and row 0
// is selected; otherwise a single unnumbered caption goes in after the selected row, or at the end
// without a selection, and becomes the selected one.
TEST(TabCaptionLogicTest, AddCaption)
{
    struct Case
    {
        const char* name;
        std::vector<ProgrammeStep> steps;
        int existing;
        int selected;
        std::string want;
        int wantSelected;
    };
    // In the fourth row, selection 2 of c0 to c3 puts the new caption at index 3, c3 moves to
    // index 4, and the selection follows to 3.
    const Case kCases[] = {
        {"tab pages 3-5, no captions: one per page", kTabPages3To5, 0, -1, "Caption1|Caption2|Caption3", 0},
        {"no tab pages: the bare base text", {{0, 1, -1, ""}}, 0, -1, "Caption", 0},
        {"no selection appends", kTabPages3To5, 2, -1, "c0|c1|Caption", 2},
        {"caption 2 of 4 selected inserts after it", {}, 4, 2, "c0|c1|c2|Caption|c3", 3},
        {"the last selected appends", {}, 4, 3, "c0|c1|c2|c3|Caption", 4},
    };
    for (const Case& c : kCases)
    {
        LogicFixture f(c.steps, Numbered(c.existing));
        f.Select(c.selected);
        f.logic->AddCaption();
        EXPECT_EQ(f.Captions(), c.want) << c.name;
        EXPECT_EQ(f.logic->GetSelectedCaptionIndex().iRow, c.wantSelected) << c.name;
    }
    // At 125 captions nothing is added.
    LogicFixture full({}, Numbered(125));
    // The limit is held twice: the enable rule reports it, and AddCaption itself refuses, so a
    // caller that skips the rule cannot pass 125. The refused call leaves the selection at -1.
    EXPECT_FALSE(full.logic->IsAddEnabled());
    full.Select(-1);
    full.logic->AddCaption();
    EXPECT_EQ(full.logic->GetNumberOfCaptionsUsed(), 125);
    EXPECT_EQ(full.logic->GetSelectedCaptionIndex().iRow, -1);
    // 124 captions and one more fits.
    LogicFixture almost({}, Numbered(124));
    almost.logic->AddCaption();
    EXPECT_EQ(almost.logic->GetNumberOfCaptionsUsed(), 125);
}

// Filling an empty list adds many captions in one call, so the limit has to hold inside that step
// too and not just before it.
TEST(TabCaptionLogicTest, MoreTabPagesThanCaptionsFitAddsAtMost125)
{
    LogicFixture f({{0, 1, 200, "T5"}});
    // The page list itself is not cut. Checking for 200 pages first proves that the 125 below
    // comes from the caption limit and not from a short page list.
    ASSERT_EQ(f.logic->TabPages().size(), 200u);
    f.logic->AddCaption();
    EXPECT_EQ(f.logic->GetNumberOfCaptionsUsed(), 125);
}

// After a delete the selection keeps its row number, which now holds the next caption, unless that
// row is gone. A move takes the selection along with the caption. Edits that cannot be done change
// neither the list nor the selection.
TEST(TabCaptionLogicTest, DeleteAndMoveAtTheEnds)
{
    struct Case
    {
        const char* name;
        int captions;
        int selected;
        std::function<void(ITabCaptionLogic&)> edit;
        std::string want;
        int wantSelected;
    };
    const auto del = [](ITabCaptionLogic& l) { l.DeleteCaption(); };
    const auto up = [](ITabCaptionLogic& l) { l.MoveCaptionUp(); };
    const auto down = [](ITabCaptionLogic& l) { l.MoveCaptionDown(); };
    // Deleting row 2 of three leaves rows 0 and 1, so the selection drops to 1; deleting the sole
    // caption leaves -1. Row 7 stays 7 after a refused edit, so a selection beyond the list is not
    // corrected here.
    const Case kCases[] = {
        {"delete 0 of 1: none left, none selected", 1, 0, del, "", -1},
        {"delete 0 of 3 keeps row 0", 3, 0, del, "c1|c2", 0},
        {"delete the last (2) selects 1", 3, 2, del, "c0|c1", 1},
        {"delete without selection does nothing", 3, -1, del, "c0|c1|c2", -1},
        {"the first moves down", 3, 0, down, "c1|c0|c2", 1},
        {"the last does not move down", 3, 2, down, "c0|c1|c2", 2},
        {"the first does not move up", 3, 0, up, "c0|c1|c2", 0},
        {"the last moves up", 3, 2, up, "c0|c2|c1", 1},
        {"a row beyond the list moves nothing up", 3, 7, up, "c0|c1|c2", 7},
        {"a row beyond the list deletes nothing", 3, 7, del, "c0|c1|c2", 7},
    };
    for (const Case& c : kCases)
    {
        LogicFixture f({}, Numbered(c.captions));
        f.Select(c.selected);
        c.edit(*f.logic);
        EXPECT_EQ(f.Captions(), c.want) << c.name;
        EXPECT_EQ(f.logic->GetSelectedCaptionIndex().iRow, c.wantSelected) << c.name;
    }
}

// The result is 0 for accepted text, 1 for too long, 2 for more than two lines and 3 for empty. A
// refused text leaves the old caption in place.
TEST(TabCaptionLogicTest, ChangeCaptionText)
{
    const std::wstring forty(40, L'a');
    const std::wstring fortyOne(41, L'b');
    struct Case
    {
        const char* name;
        std::wstring typed;
        int want;
        std::wstring stored;
    };
    // Length is counted after line breaks are normalised to two characters: 40 + 2 + 40 = 82 just
    // fits, 41 + 2 + 41 = 84 does not. Breaks in a row are merged before lines are counted, so A,
    // three breaks and B is two lines and not four.
    const Case kCases[] = {
        {"one line", L"Intro", 0, L"Intro"},
        {"a lone carriage return between lines", L"A\rB", 0, L"A\r\nB"},
        {"a run of breaks counts as one", L"A\n\n\r\nB", 0, L"A\r\nB"},
        {"two lines of 40 (82 with the break)", forty + L"\n" + forty, 0, forty + L"\r\n" + forty},
        {"two lines of 41", fortyOne + L"\n" + fortyOne, 1, L"old"},
        {"83 characters on one line", std::wstring(83, L'x'), 1, L"old"},
        {"three lines", L"A\nB\nC", 2, L"old"},
        {"empty", L"", 3, L"old"},
    };
    for (const Case& c : kCases)
    {
        // The second caption is there so that the count of 2 shows a text with a break stays one
        // caption and is not split over rows.
        LogicFixture f({}, {L"old", L"next"});
        f.Select(0, 1);
        EXPECT_EQ(f.logic->ChangeCaptionText(c.typed), c.want) << c.name;
        EXPECT_EQ(f.logic->TabCaption().getCaptions().at(0), c.stored) << c.name;
        EXPECT_EQ(f.logic->GetNumberOfCaptionsUsed(), 2) << c.name;
    }
    // Without a selected caption nothing is stored, whatever the code.
    LogicFixture none({}, {L"old"});
    // The code judges the text alone. "new" is acceptable and gives 0 for rows -1 and 3 as well,
    // so a caller cannot take 0 as proof that something was stored.
    none.Select(-1);
    EXPECT_EQ(none.logic->ChangeCaptionText(L"new"), 0);
    none.Select(3);
    EXPECT_EQ(none.logic->ChangeCaptionText(L"new"), 0);
    EXPECT_EQ(none.Captions(), "old");
}

// The display form puts a caption on one line: a line break becomes the sign U+00AC, and such a
// sign typed by the user gets a backslash before it so that the two stay distinct. The cell in
// edit shows the stored text instead.
TEST(TabCaptionLogicTest, TableRowsShowTheDisplayFormExceptTheCellInEdit)
{
    LogicFixture f(kTabPages3To5, {L"a\u00ACb\r\nc", L"plain", L"x\r\ny", L"beyond"});
    // With column -1 row 0 is selected but not in edit, so it too is shown in display form.
    f.Select(0, -1);
    std::vector<STabCaptionData> rows = f.logic->GetTabCaptionsStepDataForUI();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].strCaptionText, L"a\\\u00ACb\u00ACc");
    EXPECT_EQ(rows[0].strSerialNumber, L"1");
    // Serial numbers count from 1, and a row takes the page at its own index: row 0 has page 3,
    // row 2 page 5. Row 3 lies past the three tab pages, so its range is blank while its number is
    // still 4.
    EXPECT_EQ(rows[0].strPageRange, L"3");
    EXPECT_EQ(rows[2].strPageRange, L"5");
    EXPECT_EQ(rows[3].strPageRange, L"");
    EXPECT_EQ(rows[3].strSerialNumber, L"4");

    f.Select(0, 1);
    rows = f.logic->GetTabCaptionsStepDataForUI();
    EXPECT_EQ(rows[0].strCaptionText, L"a\u00ACb\r\nc");
    EXPECT_EQ(rows[2].strCaptionText, L"x\u00ACy");
    // The stored text comes back just for the cell that is selected now, with both row and text
    // column matching. Row 2 fails on the row and column 0 on the column, so both get the display
    // form. Rows outside the list give empty data.
    EXPECT_EQ(f.logic->GetTabCaptionsStepDataForSelection({0, 1}).strCaptionText, L"a\u00ACb\r\nc");
    EXPECT_EQ(f.logic->GetTabCaptionsStepDataForSelection({2, 1}).strCaptionText, L"x\u00ACy");
    EXPECT_EQ(f.logic->GetTabCaptionsStepDataForSelection({0, 0}).strCaptionText, L"a\\\u00ACb\u00ACc");
    EXPECT_EQ(f.logic->GetTabCaptionsStepDataForSelection({4, 1}).strSerialNumber, L"");
    EXPECT_EQ(f.logic->GetTabCaptionsStepDataForSelection({-1, 1}).strCaptionText, L"");
}

// A closed page range gives one entry per page, an open one a single entry up to the last page.
// Inserted sheets get a label with the page they stand before or after; the process number selects
// the wording, 4 for before and 5 for after.
TEST(TabCaptionLogicTest, TabPageLabels)
{
    struct Case
    {
        const char* name;
        std::vector<ProgrammeStep> steps;
        std::string want;
    };
    const Case kCases[] = {
        {"pages 3 to 5", kTabPages3To5, "3|4|5"},
        {"open to the last page", {{0, 1, 2, ""}, {0, 3, -1, "T5"}}, "3-last page"},
        {"sheet before", {{0, 1, 1, ""}, {4, 2, 2, "T5"}, {0, 2, -1, ""}}, "sheet before 2"},
        {"sheet after page 4", {{0, 1, 4, ""}, {5, 4, 4, "T5"}, {0, 5, -1, ""}}, "sheet after 4"},
        {"sheet after, both ends open", {{0, 1, 4, ""}, {5, -1, -1, "T5"}}, "sheet after last page"},
        {"plain media give none", {{0, 1, 9, ""}}, ""},
        {"two tab steps in order", {{0, 1, 1, "T3"}, {0, 2, 3, ""}, {0, 4, 5, "T5"}}, "1|4|5"},
    };
    for (const Case& c : kCases)
    {
        LogicFixture f(c.steps);
        std::string labels;
        for (const SPageRangeAndMediaInfo& page : f.logic->TabPages())
            labels += (labels.empty() ? "" : "|") + stringFromWString(page.strPageRange);
        EXPECT_EQ(labels, c.want) << c.name;
    }
}

// One set size can be given only when the tab media agree. T3 with T5 gives 0, and so does a
// programme without tabs; plain pages between two T5 steps do not count, so the result stays 5.
TEST(TabCaptionLogicTest, SeparatorSetSize)
{
    struct Case
    {
        const char* name;
        std::vector<ProgrammeStep> steps;
        int want;
    };
    const Case kCases[] = {
        {"two tab media", {{0, 1, 1, "T3"}, {0, 2, 3, "T5"}}, 0},
        {"one medium of five", {{0, 1, 2, "T5"}, {0, 3, 4, ""}, {0, 5, 9, "T5"}}, 5},
        {"no tab pages", {{0, 1, -1, ""}}, 0},
    };
    for (const Case& c : kCases)
    {
        LogicFixture f(c.steps);
        EXPECT_EQ(f.logic->GetSetSizeForSeparatorLine(), c.want) << c.name;
    }
}

// Row 1 is on page 4, whose T5 medium sets the size to 5 and overrides the 2 set here; the size
// cannot be changed for such a row. Row 3 has no tab page, so the setting of 2 applies and may be
// edited.
TEST(TabCaptionLogicTest, PreviewOfATabPageUsesItsMediumBeyondItTheSetting)
{
    LogicFixture f(kTabPages3To5, Numbered(4));
    f.logic->SetTabCycle(2);
    f.logic->SetTopBottomIndent(5);
    f.Select(1);
    EXPECT_FALSE(f.logic->IsTabSetSizeEnabled());
    // The height is the indented length divided by the set size, less a fixed part: (842 - 28.35)
    // / 5 - 28.846 = 133.88, rounded to 134.
    STabCaptionSettingsForPreview onPage = f.logic->GetTabCaptionsSettingsForPreview({1, 0});
    EXPECT_EQ(onPage.strCaptionText, L"c1");
    EXPECT_EQ(onPage.iSetSize, 5);
    EXPECT_EQ(onPage.iTextAreaWidth, 37);
    // 2970 tenths of a millimetre are 842 points; less two 5 mm indents.
    EXPECT_EQ(onPage.iTextAreaHeight, 134);
    EXPECT_EQ(onPage.strFontName, L"Courier");
    EXPECT_EQ(onPage.iFontSize, 12);

    f.Select(3);
    EXPECT_TRUE(f.logic->IsTabSetSizeEnabled());
    STabCaptionSettingsForPreview beyond = f.logic->GetTabCaptionsSettingsForPreview({3, 0});
    EXPECT_EQ(beyond.iSetSize, 2);
    EXPECT_EQ(beyond.iTextAreaHeight, 378);  // (842 - 28.35) / 2 - 28.846
    // Without a caption the text is empty, but the layout still follows the setting, so the height
    // equals that of row 3.
    STabCaptionSettingsForPreview none = f.logic->GetTabCaptionsSettingsForPreview({-1, -1});
    EXPECT_EQ(none.strCaptionText, L"");
    EXPECT_EQ(none.iTextAreaHeight, 378);
}

// The set size is a divisor in the height, so 0 has to be raised to 1 first. With no indent that
// gives 842 / 1 - 28.846 = 813.15, rounded to 813.
TEST(TabCaptionLogicTest, ACycleLengthBelowOneCountsAsOne)
{
    // A catalog medium with cycle length 0.
    LogicFixture f({{0, 1, 1, "T0"}, {0, 2, 2, ""}}, {L"only"});
    const STabCaptionSettingsForPreview onPage = f.logic->GetTabCaptionsSettingsForPreview({0, 0});
    EXPECT_EQ(onPage.iTextAreaHeight, 813);
}

// Edits live in the logic until the commit, so neither building it nor changing it may write to
// the model. The font size of 1 that the setter tolerates during typing is raised to 8 at this
// point.
TEST(TabCaptionLogicTest, CommitWritesTheSettingOnceAndClampsAFirstDigitFontSize)
{
    LogicFixture f(kTabPages3To5);
    EXPECT_TRUE(f.model.writes.empty());
    f.logic->AddCaption();
    f.logic->SetFontSize(1);
    EXPECT_TRUE(f.model.writes.empty());
    EXPECT_TRUE(f.logic->CommitSettingsToDataModel());
    ASSERT_EQ(f.model.writes.size(), 1u);
    auto stored = std::make_unique<CDataTypeTabCaption>();
    // The stored text is parsed back into a new object, so the checks cover what was written and
    // not what the logic still holds in memory.
    ASSERT_TRUE(stored->SerializeFromString(stringFromWString(f.model.values["SerializedTabCaptionDataType"])));
    EXPECT_EQ(stored->m_iFontSize, 8);
    EXPECT_EQ(stored->m_iCaptions, 3);
    EXPECT_EQ(stored->getCaptions().size(), 3u);

    // A new logic reads what was committed.
    TLQ550_TabCaptionLogicImpl again(f.model, f.translate, ProgrammeJson(kTabPages3To5));
    EXPECT_EQ(again.GetNumberOfCaptionsUsed(), 3);

    // When the model refuses the write, the commit reports false and the three captions stay in
    // the logic, so the edits are not lost.
    f.model.refuse = true;
    EXPECT_FALSE(f.logic->CommitSettingsToDataModel());
    EXPECT_EQ(f.logic->GetNumberOfCaptionsUsed(), 3);
    EXPECT_TRUE(f.logic->RollbackSession());
}

// A reset drops the captions and restores the font. The selected row must go to -1 because its
// caption no longer exists, while the column stays valid. The 50 letter font name also shows that
// names are cut to 40 characters.
TEST(TabCaptionLogicTest, ResetToDefaultKeepsTheColumn)
{
    LogicFixture f({}, Numbered(3));
    f.logic->SetFont(std::wstring(50, L'F'));
    EXPECT_EQ(f.logic->TabCaption().getFont().size(), 40u);
    f.Select(2, 1);
    f.logic->ResetToDefault();
    EXPECT_EQ(f.logic->GetNumberOfCaptionsUsed(), 0);
    EXPECT_EQ(f.logic->TabCaption().getFont(), L"Courier");
    EXPECT_EQ(f.logic->GetSelectedCaptionIndex().iRow, -1);
    EXPECT_EQ(f.logic->GetSelectedCaptionIndex().iColumn, 1);
}

// With no captions there is nothing to delete or move, and with no tab page the set size is left
// to the user.
TEST(TabCaptionLogicTest, EnableRules)
{
    LogicFixture empty;
    EXPECT_FALSE(empty.logic->IsDeleteEnabled());
    EXPECT_FALSE(empty.logic->IsMoveCaptionUpEnabled());
    EXPECT_FALSE(empty.logic->IsMoveCaptionDownEnabled());
    EXPECT_TRUE(empty.logic->IsTabSetSizeEnabled());
    EXPECT_FALSE(empty.logic->IsDuplexTabAllowed());
    // The logic already exists when this value is set, so the answer changes only because the
    // model is asked at each call. A missing value counts as not allowed.
    empty.model.values["IsTabDuplexAllowed"] = L"Yes";
    EXPECT_TRUE(empty.logic->IsDuplexTabAllowed());
}
}  // namespace
