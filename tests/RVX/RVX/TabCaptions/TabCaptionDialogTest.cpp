// The tab caption dialog headless: too-long captions and OK, in-place
// editing, the number fields, separator lines, units, fonts, and what no
// control may show.
#include <algorithm>
#include <cctype>
#include <functional>

#include "ScopedEnv.h"
#include "TabCaptionDialogFixture.h"
#include "TabCaptionFonts.h"
#include "TableView.h"

namespace
{
using C = TLQ550_TabCaptionViewController;

TEST_F(TabCaptionDialogTest, ACaptionTooLongForItsTabIsMarkedAndBlocksOK)
{
    C& c = Open(kTabPages3To5);
    ASSERT_TRUE(c.outlet<ui::Button>("addButton")->performClick());
    ASSERT_EQ(c.table().numberOfRows(), 3);
    // Rows count from 0, so row 2 is the third caption, and its page is the last of pages 3 to 5.
    EXPECT_EQ(Cell(C::kCaptionTextColumn, 2), "Caption3");
    EXPECT_EQ(Cell(C::kPageRangeColumn, 2), "5");

    EditCaption(0, "This caption is far too long for one tab");
    // The mark takes the place of the row's number; the row that fits keeps its "2".
    EXPECT_EQ(Cell(C::kSerialNumberColumn, 0), ">>");
    EXPECT_EQ(Cell(C::kSerialNumberColumn, 1), "2");

    // The press is scripted before the run starts, since runModalForWindow returns only when the
    // run is over. Abort is neither of the owner's two codes, so the owner did not end it.
    services.script().OK();
    EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseAbort);  // still open
    ASSERT_EQ(services.recorder().alerts().size(), 1u);
    const ui::AlertRecord& alert = services.recorder().alerts()[0];
    EXPECT_NE(alert.messageText.find(">>"), std::string::npos) << alert.messageText;
    // The placeholder in the translated text must have been filled in, here with the ">>" mark.
    EXPECT_EQ(alert.messageText.find("%s"), std::string::npos) << alert.messageText;
    EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
    // A blocked OK must neither store a caption nor tell the owner.
    EXPECT_EQ(StoredCaptions(), "");
    EXPECT_TRUE(owner.events.empty());

    EditCaption(0, "Intro");
    EXPECT_EQ(Cell(C::kSerialNumberColumn, 0), "1");
    services.script().OK();
    EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseOK);
    EXPECT_EQ(owner.events, std::vector<std::string>{"OK"});
    EXPECT_EQ(StoredCaptions(), "Intro|Caption2|Caption3");
    // Still the one alert from before: the second OK raised none.
    EXPECT_EQ(services.recorder().alerts().size(), 1u);
}

TEST_F(TabCaptionDialogTest, AThirdLineOrAnEmptyTextIsUndoneInTheCell)
{
    C& c = Open(kTabPages3To5);
    c.outlet<ui::Button>("addButton")->performClick();
    TabCaptionTableView& t = c.table();
    ASSERT_TRUE(t.clickRow(0));
    ASSERT_TRUE(t.editColumn(1, 0));
    EXPECT_EQ(t.currentEditorText(), "Caption1");
    t.typeInEditor("\nsecond");
    // One line break is allowed, which makes two lines the limit.
    EXPECT_EQ(t.currentEditorText(), "Caption1\nsecond");
    // The break that starts a third line is undone at once.
    t.typeInEditor("\n");
    EXPECT_EQ(t.currentEditorText(), "Caption1\r\nsecond");
    // An empty text is undone in the same way, back to the last text that was accepted.
    t.replaceEditorText("");
    EXPECT_EQ(t.currentEditorText(), "Caption1\r\nsecond");
    t.endEditing();
    EXPECT_EQ(Cell(C::kCaptionTextColumn, 0), "Caption1\u00ACsecond");
    // Once the edit is over the selected column is back at 0; during an edit it is 1, as the
    // Return test shows.
    EXPECT_EQ(c.logic()->GetSelectedCaptionIndex().iColumn, 0);
}

TEST_F(TabCaptionDialogTest, AMinusAloneWaitsAndTwelveBecomesTenInTheMarginField)
{
    C& c = Open({});
    auto stepper = c.outlet<ui::Stepper>("marginStepper");
    auto field = c.outlet<ui::TextField>("margin");
    // Three steps up from 0 give the 3 that must survive the unfinished entry below.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stepper->stepUp());
    EXPECT_EQ(field->stringValue(), "3");
    ASSERT_TRUE(field->typeText("-"));
    // A lone "-" is not a number yet, so the logic keeps its 3. "-4" lies within -5 to 10 and is
    // taken as it is.
    EXPECT_EQ(c.logic()->GetTabCaptionsSettingsForPreview({-1, -1}).iMargin, 3);
    EXPECT_EQ(field->stringValue(), "3");  // the end of the edit refreshed the field
    ASSERT_TRUE(field->typeText("-4"));
    EXPECT_EQ(c.logic()->GetTabCaptionsSettingsForPreview({-1, -1}).iMargin, -4);
    ASSERT_TRUE(field->typeText("12"));
    // 12 is above the upper limit, so the field, the stepper and the logic must all end at 10.
    EXPECT_EQ(field->stringValue(), "10");
    EXPECT_EQ(stepper->value(), 10);
    EXPECT_EQ(c.logic()->GetTabCaptionsSettingsForPreview({-1, -1}).iMargin, 10);
}

TEST_F(TabCaptionDialogTest, AFontSizeFieldLeftAtOneDigitIsClampedWhenItsEditEnds)
{
    C& c = Open({});
    auto field = c.outlet<ui::TextField>("fontSize");
    // A "1" may be the start of "14", so it is not corrected while being typed. When the edit ends
    // it is raised to the minimum of 8.
    ASSERT_TRUE(field->typeText("1"));
    EXPECT_EQ(field->stringValue(), "8");
    EXPECT_EQ(c.logic()->GetTabCaptionsSettingsForPreview({-1, -1}).iFontSize, 8);
    ASSERT_TRUE(field->typeText("14"));
    EXPECT_EQ(field->stringValue(), "14");
    // Twenty digits fit no 64-bit integer, yet the entry must still end at the maximum of 28 and
    // not wrap round.
    ASSERT_TRUE(field->typeText("99999999999999999999"));
    EXPECT_EQ(field->stringValue(), "28");
}

TEST_F(TabCaptionDialogTest, StepperRangesAreTheLogicsClamps)
{
    C& c = Open({});
    struct Case
    {
        const char* stepper;
        double min, max;
    };
    // The stepper limits must equal those applied to typed text: the tests above have 12 become 10
    // in the margin, and 1 become 8 in the font size.
    const Case kCases[] = {{"setSizeStepper", 1, 20},
                           {"topBottomIndentStepper", 0, 50},
                           {"marginStepper", -5, 10},
                           {"fontSizeStepper", 8, 28}};
    for (const Case& k : kCases)
    {
        auto s = c.outlet<ui::Stepper>(k.stepper);
        ASSERT_TRUE(s) << k.stepper;
        EXPECT_EQ(s->minValue(), k.min) << k.stepper;
        EXPECT_EQ(s->maxValue(), k.max) << k.stepper;
    }
}

TEST_F(TabCaptionDialogTest, SeparatorLinesFallUnderEverySetOfTheOneTabMedium)
{
    {
        C& c = Open({{0, 1, 15, "T5"}});
        c.outlet<ui::Button>("addButton")->performClick();
        // Fifteen pages on "T5" make three sets of five, which gives the row indices 4, 9 and 14.
        ASSERT_EQ(c.table().numberOfRows(), 15);
        EXPECT_EQ(c.table().separatorRows(), (std::vector<int>{4, 9, 14}));  // under rows 5, 10 and 15
    }
    {
        // With "T3" and "T5" mixed there is no single set size to divide the rows by, so no lines
        // are drawn. The block also ends the life of the first reference, which the new Open makes
        // invalid.
        C& c = Open({{0, 1, 3, "T3"}, {0, 4, 6, "T5"}});
        c.outlet<ui::Button>("addButton")->performClick();
        ASSERT_EQ(c.table().numberOfRows(), 6);
        EXPECT_TRUE(c.table().separatorRows().empty());
    }
}

TEST_F(TabCaptionDialogTest, InEnUsTheUnitLabelsReadMillimetres)
{
    // LC_ALL and LC_MEASUREMENT take precedence over LANG, so they are unset to let LANG decide.
    // This must happen before Open, which is when the dialog picks up the locale.
    ScopedEnv env({{"LC_ALL", nullptr}, {"LC_MEASUREMENT", nullptr}, {"LANGUAGE", nullptr}, {"LANG", "en_US.UTF-8"}});
    C& c = Open({});
    EXPECT_FALSE(c.isMetric());
    // The labels are expected to show millimetres although isMetric answers false, so both are
    // compared with the same translated text.
    const std::string mm = translation->getTranslationForStringId("IDS_MM");
    EXPECT_EQ(mm, "mm");
    EXPECT_EQ(c.outlet<ui::TextField>("topBootomIndentUnits")->stringValue(), mm);
    EXPECT_EQ(c.outlet<ui::TextField>("marginUnits")->stringValue(), mm);
}

TEST_F(TabCaptionDialogTest, ReturnInTheTablePutsTheRowIntoEditingWithItsRawText)
{
    C& c = Open(kTabPages3To5);
    c.outlet<ui::Button>("addButton")->performClick();
    EditCaption(1, "Part\nTwo");
    EXPECT_EQ(Cell(C::kCaptionTextColumn, 1), "Part\u00ACTwo");
    TabCaptionTableView& t = c.table();
    // A click only selects the row; it takes the Return key to start the edit.
    ASSERT_TRUE(t.clickRow(1));
    EXPECT_FALSE(t.isEditing());
    t.keyDown(TabCaptionTableView::kReturnKeyCode);
    ASSERT_TRUE(t.isEditing());
    EXPECT_EQ(t.editedRow(), 1);
    EXPECT_EQ(t.currentEditorText(), "Part\r\nTwo");
    // The logic must follow the table to row 1 and the caption column, as it has to know which
    // caption the edit changes.
    EXPECT_EQ(c.logic()->GetSelectedCaptionIndex().iRow, 1);
    EXPECT_EQ(c.logic()->GetSelectedCaptionIndex().iColumn, 1);
    // Other keys do nothing.
    t.endEditing();
    t.keyDown(0);
    EXPECT_FALSE(t.isEditing());
}

TEST_F(TabCaptionDialogTest, TheSetSizeFollowsTheSelectedCaptionsTabPage)
{
    C& c = Open({{0, 1, 1, "T5"}, {0, 2, -1, ""}});
    c.outlet<ui::Button>("addButton")->performClick();  // one caption, for page 1
    c.outlet<ui::Button>("addButton")->performClick();  // a second, beyond the tab pages
    ASSERT_EQ(c.table().numberOfRows(), 2);
    auto setSize = c.outlet<ui::TextField>("setSize");
    // The first caption's page is on "T5", so the medium fixes the set size: the field shows 5 and
    // cannot be changed.
    ASSERT_TRUE(c.table().clickRow(0));
    EXPECT_FALSE(setSize->isEnabled());
    EXPECT_EQ(setSize->stringValue(), "5");
    // 842 / 5 - 28.846 = 139.55, rounded to 140.
    EXPECT_EQ(c.preview().textAreaSize().height, 140);
    ASSERT_TRUE(c.table().clickRow(1));
    // The second caption lies beyond the tab pages, so no medium fixes its set size. The field
    // opens up, and one step down from 5 gives 4.
    EXPECT_TRUE(setSize->isEnabled());
    ASSERT_TRUE(c.outlet<ui::Stepper>("setSizeStepper")->stepDown());
    EXPECT_EQ(setSize->stringValue(), "4");
    EXPECT_EQ(c.preview().textAreaSize().height, 182);  // 842 / 4 - 28.846
}

TEST_F(TabCaptionDialogTest, FontsAreFontconfigFamiliesAndAStoredNameSelectsItsMatch)
{
    C& c = Open({});
    auto popup = c.outlet<ui::PopUpButton>("tabFontNames");
    // The test needs at least one family besides the selected one.
    ASSERT_GT(popup->numberOfItems(), 1);
    std::vector<std::string> titles;
    for (const auto& item : popup->items())
        titles.push_back(item.title);
    // The list is sorted without regard to case. The characters are taken as unsigned because
    // tolower is undefined for negative values, which bytes of UTF-8 names could give.
    const auto noCase = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
    };
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end(), noCase));
    // The stored name may not be installed under that name, so the popup must select the family
    // that fontconfig matches to it.
    const std::string courier = MatchedFontFamily("Courier");
    ASSERT_FALSE(courier.empty());
    EXPECT_EQ(popup->titleOfSelectedItem(), courier);

    // Takes the first family, or the last one if the first is already selected, so that the pick
    // is a real change.
    const std::string other = titles.front() == courier ? titles.back() : titles.front();
    ASSERT_TRUE(popup->pick(other));
    EXPECT_EQ(stringFromWString(c.logic()->GetTabCaptionsSettingsForPreview({-1, -1}).strFontName), other);
    EXPECT_EQ(popup->titleOfSelectedItem(), other);
}

TEST_F(TabCaptionDialogTest, WhenTheModelRefusesTheCommitOKAlertsAndStaysOpen)
{
    // Wraps the bridge's own model, so the dialog opens as usual and only the commit on OK fails.
    RefusingModel refusing(*bridge->getDataModelInterfacePointer());
    C& c = Open(kTabPages3To5, &refusing);
    c.outlet<ui::Button>("addButton")->performClick();
    services.script().OK();
    EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseAbort);
    ASSERT_EQ(services.recorder().alerts().size(), 1u);
    // The failed commit has an alert of its own, and the owner hears nothing because the dialog
    // stays open.
    EXPECT_EQ(services.recorder().alerts()[0].messageText,
              translation->getTranslationForStringId("IDS_CONFLICTINGSETTINGS_LASTCHANGES_UNDONE"));
    EXPECT_TRUE(owner.events.empty());
    EXPECT_TRUE(c.window().isVisible());
    // Cancel still ends the dialog.
    services.script().Cancel();
    EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseCancel);
    EXPECT_EQ(owner.events, std::vector<std::string>{"Cancel"});
}

TEST_F(TabCaptionDialogTest, LayoutButtonsDefaultsHelpAndTheHiddenPrintSide)
{
    C& c = Open(kTabPages3To5);
    EXPECT_TRUE(c.outlet<ui::View>("tabPrintSide")->isHidden());
    EXPECT_TRUE(c.outlet<ui::View>("tabPrintSideLabel")->isHidden());
    EXPECT_FALSE(c.outlet<ui::View>("deleteButton")->isEnabled());
    // Asks the logic anew on each call, so every check below sees the state after the last click.
    const auto layout = [&] { return c.logic()->GetTabCaptionsSettingsForPreview({-1, -1}); };
    ASSERT_TRUE(c.outlet<ui::Button>("alignTopButton")->performClick());
    ASSERT_TRUE(c.outlet<ui::Button>("rotate270Button")->performClick());
    EXPECT_EQ(layout().eTabAlignment, TABALIGNMENT_TOP);
    EXPECT_EQ(layout().eTabRotation, TABROTATION_270);
    // The preview keeps settings of its own, which must follow the logic's.
    EXPECT_EQ(c.preview().previewSettings().tabRotation(), TABROTATION_270);
    ASSERT_TRUE(c.outlet<ui::Button>("addButton")->performClick());
    // Deleting is possible only once there is a caption; with the empty table above the button was
    // off.
    EXPECT_TRUE(c.outlet<ui::View>("deleteButton")->isEnabled());
    // The default button resets the layout and also removes the captions.
    ASSERT_TRUE(c.outlet<ui::Button>("defaultButton")->performClick());
    EXPECT_EQ(layout().eTabAlignment, TABALIGNMENT_CENTER);
    EXPECT_EQ(c.table().numberOfRows(), 0);
    ASSERT_TRUE(c.outlet<ui::Button>("helpButton")->performClick());
    ASSERT_EQ(services.recorder().openedURLs().size(), 1u);
    const std::string& url = services.recorder().openedURLs()[0];
    EXPECT_EQ(url.rfind("file://", 0), 0u) << url;
    EXPECT_NE(url.find("context_mediatypes.html"), std::string::npos) << url;
}

TEST_F(TabCaptionDialogTest, NoControlShowsAnUntranslatedId)
{
    C& c = Open(kTabPages3To5);
    // A caption is added so that the table has a row and its cells are checked too.
    c.outlet<ui::Button>("addButton")->performClick();
    EXPECT_EQ(c.window().title(), "Tab caption editor");
    std::vector<std::string> shown;
    // A std::function rather than auto, because the lambda calls itself by name for the sub-views
    // and captures itself by reference.
    std::function<void(ui::View&)> walk = [&](ui::View& v) {
        shown.push_back(v.stringValue());
        shown.push_back(v.title());
        shown.push_back(v.placeholder());
        if (v.toolTip())
            shown.push_back(*v.toolTip());
        if (auto* popup = dynamic_cast<ui::PopUpButton*>(&v))
            for (const auto& item : popup->items())
                shown.push_back(item.title);
        // Cell texts come from objectValue and not from sub-views, so headers and rows are
        // collected separately.
        if (auto* table = dynamic_cast<ui::TableView*>(&v))
            for (const auto& column : table->columns())
            {
                shown.push_back(column.headerTitle);
                for (int row = 0; row < table->numberOfRows(); ++row)
                    shown.push_back(table->objectValue(column.identifier, row));
            }
        for (const auto& sub : v.subviews())
            walk(*sub);
    };
    walk(*c.window().contentView());
    for (const std::string& text : shown)
    {
        // "[X] " must not appear anywhere in a text, while "IDS_" and "IDC_" are refused only at
        // its start: rfind with position 0 looks nowhere else.
        EXPECT_EQ(text.find("[X] "), std::string::npos) << text;
        EXPECT_NE(text.rfind("IDS_", 0), 0u) << text;
        EXPECT_NE(text.rfind("IDC_", 0), 0u) << text;
    }
}
}  // namespace
