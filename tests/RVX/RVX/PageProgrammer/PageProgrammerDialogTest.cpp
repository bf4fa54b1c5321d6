// The page programmer dialog opened headless over the bridge of a built
// bundle, as the media pane opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PageProgrammerViewController.h"
#include "TabCaptionDialogFixture.h"
#include "TableView.h"

namespace
{

// Ends the modal run and closes the window, as the media pane does.
class PaneDouble : public PageProgrammerControllerDelegate
{
public:
    // Button presses in the order they arrive. The list lives as long as the fixture, so a test
    // that runs the dialog several times has to clear it between runs.
    std::vector<std::string> events;
    void pageProgrammerDidPressOK(TLQ550_PageProgrammerViewController& c) override
    {
        End(c, "OK", ui::ModalResponseOK);
    }
    void pageProgrammerDidPressCancel(TLQ550_PageProgrammerViewController& c) override
    {
        End(c, "Cancel", ui::ModalResponseCancel);
    }

private:
    // Both buttons end here. The code handed to stopModalWithCode is what runModalForWindow
    // returns to the test, and closing the window is what makes isVisible() false afterwards. When
    // the dialog refuses OK this is not reached, so neither happens.
    void End(TLQ550_PageProgrammerViewController& c, const char* what, long code)
    {
        events.push_back(what);
        ui::CurrentUIServices().modal->stopModalWithCode(code);
        c.window().close();
    }
};

// Holds what the dialog borrows: the controller gets raw pointers to the bridge, the translation
// and the pane, so all three have to outlive it.
class PageProgrammerDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bridge = std::make_unique<MacDataModelInterface>(kDovrinModel, kDovrinBundle);
        translation = std::make_unique<TLQ550_Translation>();
    }
    void TearDown() override
    {
        // The controller goes first because its context points at the translation and the bridge,
        // which are released after it.
        controller.reset();
        translation.reset();
        bridge.reset();
        // This path is static and outlives the fixture, so it is emptied here to keep it from
        // reaching the next test.
        TLQ550_SystemUtils::appBundlePath.clear();
    }

    // Opens a fresh dialog and replaces the one before it, so a reference kept from an earlier
    // call dangles afterwards. A null model leaves the dialog with the bridge's own data model; a
    // test passes another one to change how writes are answered.
    TLQ550_PageProgrammerViewController& Open(IDataModel* model = nullptr)
    {
        PageProgrammerDialogContext context;
        context.bridge = bridge.get();
        context.dataModel = model;
        context.translation = translation.get();
        context.bundlePath = kDovrinBundle;
        controller = std::make_unique<TLQ550_PageProgrammerViewController>(&pane, context);
        controller->window();
        return *controller;
    }

    // The programme as the bridge holds it now. A missing item reads as an empty string, so the
    // before and after comparisons also work when nothing has been stored yet.
    std::string Stored() { return bridge->TryGetDataItemforKey("PageProgrammerDataTypeJSONString").value_or(""); }

    ui::HostUIServices services;
    PaneDouble pane;
    std::unique_ptr<MacDataModelInterface> bridge;
    std::unique_ptr<TLQ550_Translation> translation;
    std::unique_ptr<TLQ550_PageProgrammerViewController> controller;
};

TEST_F(PageProgrammerDialogTest, AProgrammeTheModelRefusesKeepsTheDialogOpenWithAnAlert)
{
    // The refusing model wraps the bridge's own one, while Stored() reads the bridge directly and
    // so shows whether a write got through.
    RefusingModel refusing(*bridge->getDataModelInterfacePointer());
    TLQ550_PageProgrammerViewController& c = Open(&refusing);
    const std::string before = Stored();
    // Typing ends with Return by default, which adds the range. The single range "3" brings the
    // programme to three steps, the count checked again after the refused OK.
    ASSERT_TRUE(c.outlet<ui::TextField>("addSpecialPagesTextField")->typeText("3"));
    ASSERT_EQ(c.logic()->GetPageProgrammerStepCountForUI(), 3);
    // The answer is queued before the run starts. The refused OK never reaches the pane's End, so
    // the run is not stopped with the OK code and comes back as Abort.
    services.script().OK();
    EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseAbort);
    ASSERT_EQ(services.recorder().alerts().size(), 1u);
    EXPECT_EQ(services.recorder().alerts()[0].messageText,
              translation->getTranslationForStringId("IDS_CONFLICTINGSETTINGS_LASTCHANGES_UNDONE"));
    EXPECT_TRUE(pane.events.empty());
    EXPECT_TRUE(c.window().isVisible());
    // The programme is still there to correct, and Cancel still ends the dialog.
    EXPECT_EQ(c.logic()->GetPageProgrammerStepCountForUI(), 3);
    // The same window is run a second time. This press does reach End, so the run returns Cancel
    // and the pane records its first event.
    services.script().Cancel();
    EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseCancel);
    EXPECT_EQ(pane.events, std::vector<std::string>{"Cancel"});
    // Neither the refused OK nor the Cancel may leave a trace in the stored programme.
    EXPECT_EQ(Stored(), before);
}

TEST_F(PageProgrammerDialogTest, OkWithAnUnchangedProgrammeClosesAndWritesNothing)
{
    // The default programme, unchanged: the commit only brings the job's own
    // settings into it, and no programme comes into use.
    const std::string initial = Stored();
    services.script().OK();
    // Open() hands out a reference to the controller the fixture owns, so the window is still
    // there after this expression.
    EXPECT_EQ(services.modal().runModalForWindow(Open().window()), ui::ModalResponseOK);
    // A missing key counts as not in use, just like a value other than "Yes".
    EXPECT_NE(bridge->TryGetDataItemforKey("Page programmer used").value_or(""), "Yes");

    // A programme in use, then opened again and left as it is: OK has nothing
    // to write, so even a model that would refuse every write lets it close.
    TLQ550_PageProgrammerViewController& first = Open();
    ASSERT_TRUE(first.outlet<ui::TextField>("addSpecialPagesTextField")->typeText("3"));
    services.script().OK();
    ASSERT_EQ(services.modal().runModalForWindow(first.window()), ui::ModalResponseOK);
    const std::string programme = Stored();
    // Compared inside ASSERT_TRUE rather than with ASSERT_NE, which would print both JSON strings
    // on a failure.
    ASSERT_TRUE(programme != initial);
    RefusingModel refusing(*bridge->getDataModelInterfacePointer());
    // The casts give both entries one type; a bare nullptr beside a RefusingModel pointer would
    // not deduce. The null round goes through the bridge's own model.
    for (IDataModel* model : {static_cast<IDataModel*>(nullptr), static_cast<IDataModel*>(&refusing)})
    {
        // The two OKs pressed above are still in the list, and the comparison below expects
        // exactly one.
        pane.events.clear();
        // This replaces the controller behind first, which must not be used from here on.
        TLQ550_PageProgrammerViewController& c = Open(model);
        services.script().OK();
        EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseOK)
            << (model ? "refusing" : "bridge");
        EXPECT_EQ(pane.events, std::vector<std::string>{"OK"});
        EXPECT_FALSE(c.window().isVisible());
        EXPECT_TRUE(Stored() == programme) << "the unchanged programme was written again";
    }
    // Covers the whole test, the round with the refusing model included: a commit without changes
    // must not raise the alert of a refused write.
    EXPECT_TRUE(services.recorder().alerts().empty());
}

TEST_F(PageProgrammerDialogTest, UndoTakesBackTheLastRangeAndPutsItsTextBackIntoTheField)
{
    TLQ550_PageProgrammerViewController& c = Open();
    auto field = c.outlet<ui::TextField>("addSpecialPagesTextField");
    auto undo = c.outlet<ui::Button>("undoButton");
    EXPECT_FALSE(undo->isEnabled());
    ASSERT_TRUE(field->typeText("3"));
    // Kept as the count the undo has to return to: the programme with "3" in it but without "5-7".
    const int afterFirst = c.logic()->GetPageProgrammerStepCountForUI();
    ASSERT_TRUE(field->typeText("5-7"));
    ASSERT_GT(c.logic()->GetPageProgrammerStepCountForUI(), afterFirst);
    EXPECT_EQ(field->stringValue(), "");
    ASSERT_TRUE(undo->isEnabled());

    ASSERT_TRUE(undo->performClick());
    EXPECT_EQ(field->stringValue(), "5-7");
    EXPECT_EQ(c.logic()->GetPageProgrammerStepCountForUI(), afterFirst);
    // One undo uses up the button, although "3" was added before "5-7": there is a single level,
    // not a history.
    EXPECT_FALSE(undo->isEnabled());

    // Removing everything has no typed text to give back: the field keeps
    // what is being typed, and the steps come back.
    ASSERT_TRUE(field->typeText("5-7"));
    // The second "5-7" makes undo available again, and this is the count that undoing the removal
    // must restore.
    const int afterSecond = c.logic()->GetPageProgrammerStepCountForUI();
    ASSERT_TRUE(c.outlet<ui::Button>("removeAllButton")->performClick());
    ASSERT_LT(c.logic()->GetPageProgrammerStepCountForUI(), afterSecond);
    // Tab leaves "8" in the field without adding it, so the undo below meets text it must not
    // overwrite.
    ASSERT_TRUE(field->typeText("8", ui::EndEditingKey::Tab));
    ASSERT_TRUE(undo->performClick());
    EXPECT_EQ(field->stringValue(), "8");
    EXPECT_EQ(c.logic()->GetPageProgrammerStepCountForUI(), afterSecond);
    EXPECT_TRUE(services.recorder().alerts().empty());
}

TEST_F(PageProgrammerDialogTest, SelectingEveryRowSelectsEveryStepAndLeavesChangeMode)
{
    TLQ550_PageProgrammerViewController& c = Open();
    auto field = c.outlet<ui::TextField>("addSpecialPagesTextField");
    auto table = c.outlet<ui::TableView>("pageProgrammerTable");
    ASSERT_TRUE(field->typeText("3"));
    ASSERT_TRUE(field->typeText("5-9"));
    const int count = c.logic()->GetPageProgrammerStepCountForUI();
    // With three steps or more, row count - 2 exists and has a neighbour on either side.
    ASSERT_GE(count, 3);
    ASSERT_TRUE(table->clickRow(count - 2));
    // The double click enters change mode and loads the step's text into the field. Both are
    // checked first, since otherwise leaving the mode would prove nothing.
    ASSERT_TRUE(table->doubleClickRow(count - 2));
    ASSERT_EQ(c.logic()->Mode(), PP_MODE_CHANGE);
    ASSERT_FALSE(field->stringValue().empty());

    std::set<int> all;
    for (int row = 0; row < count; ++row)
        all.insert(row);
    // The whole selection is set in one call, without a click, so it is the selection change
    // itself that has to end change mode.
    table->selectRowIndexes(all, false);
    EXPECT_EQ(c.logic()->Mode(), PP_MODE_ADD);
    EXPECT_EQ(field->stringValue(), "");
    std::vector<int> selected = c.logic()->GetSelectedStepIndexes();
    // The order of the step indexes is not part of the check. The set iterates in ascending order,
    // so sorting this list makes the two comparable.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, std::vector<int>(all.begin(), all.end()));
    // Leaving change mode empties the field but must not reset the table's selection.
    EXPECT_EQ(table->selectedRowIndexes(), all);
    EXPECT_EQ(c.outlet<ui::Button>("addButton")->title(), translation->getTranslationForStringId("IDS_ADD"));
}

TEST_F(PageProgrammerDialogTest, AStapleButtonAddsTheTypedRangeFirstAndStaplesIt)
{
    TLQ550_PageProgrammerViewController& c = Open();
    auto field = c.outlet<ui::TextField>("addSpecialPagesTextField");
    ASSERT_TRUE(field->typeText("5-9"));
    const int before = c.logic()->GetPageProgrammerStepCountForUI();
    // Typed, not yet added: leaving the field another way than Return adds nothing.
    ASSERT_TRUE(field->typeText("11-14", ui::EndEditingKey::Tab));
    ASSERT_EQ(c.logic()->GetPageProgrammerStepCountForUI(), before);
    // The button has to do two things in turn: add the pending "11-14" as Return would, then
    // staple the steps this selects.
    ASSERT_TRUE(c.outlet<ui::Button>("singleStapleButton")->performClick());
    EXPECT_GT(c.logic()->GetPageProgrammerStepCountForUI(), before);
    EXPECT_EQ(field->stringValue(), "");
    const std::vector<int> selected = c.logic()->GetSelectedStepIndexes();
    ASSERT_FALSE(selected.empty());
    // The lowest selected row is where the new range begins. The start-of-staple picture belongs
    // there.
    const int first = *std::min_element(selected.begin(), selected.end());
    auto table = c.outlet<ui::TableView>("pageProgrammerTable");
    // compare returns 0 when the first three characters are "11/", so only the start of the range
    // text is fixed here.
    EXPECT_EQ(table->objectValue("PP_COLUMN_PAGE_RANGE", first).compare(0, 3, "11/"), 0);
    EXPECT_EQ(table->objectValue("PP_COLUMN_SUBSET_IMAGE", first), "SUBSET_START_LIGHT");
    EXPECT_TRUE(services.recorder().alerts().empty());
}

}  // namespace
