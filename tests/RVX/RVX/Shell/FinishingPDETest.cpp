// The Finishing pane over the print-settings singleton, on the family whose
// default configuration has a stapler, a saddle stitcher and trimmers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "DataTypesPageProgramme.h"
#include "FinishingPDE.h"
#include "PaneFixture.h"
#include "MacDataModelInterface.h"
#include "PPDSettings.h"
#include "PrintDialogCups.h"
#include "PrintSettings.h"
#include "ScopedEnv.h"
#include "StringServices.h"
#include "TempFolder.h"
#include "UIServices.h"

namespace
{

// Counts the data model notices and ignores the other two kinds, so a test can tell whether an
// edit reached the model at all.
class Updates : public PrintSettingsObserverDelegate
{
public:
    std::string clientName() const override { return "updates"; }
    void settingsDataModelDidupdate() override { ++count; }
    void settingsUpdatedWithKey(const std::string&, const std::string&) override {}
    void settingsDidUpdate() override {}
    int count = 0;
};

std::vector<std::string> Titles(const ui::PopUpButton& popup)
{
    std::vector<std::string> titles;
    for (const auto& item : popup.items())
        titles.push_back(item.title);
    return titles;
}

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    for (const auto& entry : list)
        if (entry == text)
            return true;
    return false;
}

// Walks the view tree depth first and appends to the list without clearing it. Popup items are not
// subviews, so their titles are gathered separately; the kind is checked before the static_cast
// that depends on it.
void CollectTexts(const ui::View& view, std::vector<std::string>& texts)
{
    texts.push_back(view.stringValue());
    texts.push_back(view.title());
    if (view.kind() == ui::ViewKind::PopUpButton)
        for (const auto& item : static_cast<const ui::PopUpButton&>(view).items())
            texts.push_back(item.title);
    for (const auto& sub : view.subviews())
        CollectTexts(*sub, texts);
}

// Shows the pane on one printer family and gives the tests two ways in: the named controls, as a
// user would work them, and the bridge to the data model, as other code would. Most checks act on
// one side and look at the other.
class FinishingPDETest : public PaneFixture<TLQ550_FinishingPDE>
{
protected:
    FinishingPDETest() : PaneFixture("X7Q3") {}
    void TearDown() override
    {
        // The settings were handed a pointer to a member of this fixture, so it is withdrawn
        // before the fixture goes away. The flag is needed because a test subscribes only when it
        // calls CountUpdates.
        if (subscribed)
            settings().unSubscribe(&updates);
        PaneFixture::TearDown();
    }
    // Writes as another pane would; the shown pane follows the notice.
    bool Set(const std::string& key, const std::string& value)
    {
        return Bridge()->TrySetDataItems(PlatformDictionary({{key, PlatformValue::String(value)}}));
    }
    std::string Model(const std::string& key) { return Bridge()->TryGetDataItemforKey(key).value_or("<none>"); }
    template <class T>
    T& Control(const std::string& name)
    {
        // The cast gives null both for an unknown name and for a control of another type, and the
        // message tells which name was asked for.
        T* control = dynamic_cast<T*>(view->findViewWithIdentifier(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    ui::PopUpButton& Popup(const std::string& name) { return Control<ui::PopUpButton>(name); }
    void CountUpdates()
    {
        subscribed = settings().subscribe(&updates, TLQ550_PrintSettingsClient());
        ASSERT_TRUE(subscribed);
    }

    Updates updates;
    bool subscribed = false;
};

TEST(FinishingLayoutTest, AnEntryPickedWritesItsLayoutAndPagesPerSheet)
{
    struct Case
    {
        const char* entry;
        const char* layout;
        const char* pagesPerSheet;  // null: not written
    };
    // One popup entry stands for a layout and a pages-per-sheet value together: "Same 4-up" splits
    // into "Same Up" and "4-up". The current value passed in below is "6-up", so a row that
    // expects "1-up" or "2-up" shows that the entry sets its own value instead of carrying the
    // current one over.
    const Case kCases[] = {
        {"Normal", "Normal", "1-up"},
        {"Booklet", "Booklet", nullptr},
        {"Same Up", "Same Up", "2-up"},
        {"Same Up flipped", "Same Up flipped", "2-up"},
        {"Same 4-up", "Same Up", "4-up"},
        {"Same 6-up", "Same Up", "6-up"},
        {"Same 9-up", "Same Up", "9-up"},
        {"Same 16-up", "Same Up", "16-up"},
        {"Multiple up", "Multiple up", "2-up"},
        {"4-up", "Multiple up", "4-up"},
        {"6-up", "Multiple up", "6-up"},
        {"9-up", "Multiple up", "9-up"},
        {"16-up", "Multiple up", "16-up"},
        {"Vek Booklet", "Vek Booklet", "6-up"},  // no row: the current pages per sheet
    };
    for (const Case& c : kCases)
    {
        const TLQ550_FinishingPDE::LayoutChoice choice = TLQ550_FinishingPDE::LayoutForEntry(c.entry, "6-up");
        EXPECT_EQ(choice.layout, c.layout) << c.entry;
        // Presence is compared first, so an entry that should write no pages per sheet fails if it
        // gives any; the values are compared only when both exist.
        EXPECT_EQ(choice.pagesPerSheet.has_value(), c.pagesPerSheet != nullptr) << c.entry;
        if (c.pagesPerSheet && choice.pagesPerSheet)
        {
            EXPECT_EQ(*choice.pagesPerSheet, c.pagesPerSheet) << c.entry;
        }
    }
}

TEST(FinishingLayoutTest, AModelPairShowsItsEntry)
{
    struct Case
    {
        const char* layout;
        const char* pagesPerSheet;
        const char* entry;
    };
    // The way back from the model to the popup. A pair with a combined entry of its own gives that
    // entry, and any other pair here gives the fallback passed as the third argument: "Same Up"
    // with "9-up" gives "Same 9-up", but with "2-up" or "3-up" it gives "current".
    const Case kCases[] = {
        {"Same Up", "4-up", "Same 4-up"},       {"Same Up", "6-up", "Same 6-up"},
        {"Same Up", "9-up", "Same 9-up"},       {"Same Up", "16-up", "Same 16-up"},
        {"Same Up", "2-up", "current"},         {"Multiple up", "2-up", "Multiple up"},
        {"Multiple up", "4-up", "4-up"},        {"Multiple up", "9-up", "9-up"},
        {"Multiple up", "16-up", "16-up"},      {"Multiple up", "1-up", "current"},
        {"Normal", "9-up", "current"},          {"Booklet", "4-up", "current"},
        {"Same Up flipped", "2-up", "current"}, {"Same Up", "3-up", "current"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(TLQ550_FinishingPDE::EntryForLayout(c.layout, c.pagesPerSheet, "current"), c.entry)
            << c.layout << " " << c.pagesPerSheet;
}

TEST_F(FinishingPDETest, ModelLayoutPairsShowAsOneEntryAndPickedEntriesWriteThePair)
{
    // The pair arrives as two separate writes, and the pane must settle on the combined entry once
    // both are in. The entry's keyword, "Same 9-up", differs from the title shown, "9 same up", so
    // both are checked.
    ASSERT_TRUE(Set("Layout", "Same Up"));
    ASSERT_TRUE(Set("Pages per sheet", "9-up"));
    EXPECT_EQ(pane->selLayout(), "Same 9-up");
    EXPECT_EQ(Popup("layoutPopup").titleOfSelectedItem(), "9 same up");
    ASSERT_TRUE(Set("Pages per sheet", "2-up"));
    EXPECT_EQ(pane->selLayout(), "Same Up");

    // The opposite direction: one pick has to write both keys, and since this layout is no
    // booklet, the media size selection must be MediaSizeOther as well.
    ASSERT_TRUE(Popup("layoutPopup").pick("16 same up"));
    EXPECT_EQ(Model("Layout"), "Same Up");
    EXPECT_EQ(Model("Pages per sheet"), "16-up");
    EXPECT_EQ(Model("mediaSizeSelection"), "MediaSizeOther");
    ASSERT_TRUE(Popup("layoutPopup").pick("4 up"));
    EXPECT_EQ(Model("Layout"), "Multiple up");
    EXPECT_EQ(Model("Pages per sheet"), "4-up");
    EXPECT_EQ(Popup("layoutPopup").titleOfSelectedItem(), "4 up");
}

TEST_F(FinishingPDETest, TheLayoutPopupOffersTheNinePagesPerSheetEntriesAfterTheValidLayouts)
{
    const std::vector<std::string> titles = Titles(Popup("layoutPopup"));
    // Stops the test on a short list, because stepping nine back from the end below is valid only
    // with at least nine items. The tenth is the least that the valid layouts must add in front.
    ASSERT_GE(titles.size(), 10u);
    EXPECT_EQ(titles.front(), "Normal");
    const std::vector<std::string> nine(titles.end() - 9, titles.end());
    EXPECT_EQ(nine, (std::vector<std::string>{"2 up", "4 up", "6 up", "9 up", "16 up", "4 same up", "6 same up",
                                              "9 same up", "16 same up"}));
}

TEST_F(FinishingPDETest, ABookletSizeIsKeptForBookletAndDroppedForAnyOtherLayout)
{
    // The steps build on each other: the size popup is locked under Normal, so Booklet has to be
    // picked before a size can be.
    ASSERT_EQ(Model("Layout"), "Normal");
    EXPECT_FALSE(Popup("mediaSize").isEnabled());
    EXPECT_EQ(Popup("mediaSize").numberOfItems(), 17);
    ASSERT_TRUE(Popup("layoutPopup").pick("Booklet"));
    ASSERT_EQ(Model("Layout"), "Booklet");
    EXPECT_TRUE(Popup("mediaSize").isEnabled());
    ASSERT_TRUE(Popup("mediaSize").pick("B5"));
    EXPECT_EQ(Model("mediaSizeSelection"), "MediaSizeExplicit");
    EXPECT_EQ(Model("outputMediaSize"), "JIS B5");
    // Changes the pages per sheet so that picking Booklet a second time proves something: both the
    // explicit size and 4-up must survive it, as that entry writes no pages per sheet.
    ASSERT_TRUE(Set("Pages per sheet", "4-up"));
    ASSERT_TRUE(Popup("layoutPopup").pick("Booklet"));
    EXPECT_EQ(Model("mediaSizeSelection"), "MediaSizeExplicit");
    EXPECT_EQ(Model("Pages per sheet"), "4-up");
    // Leaving Booklet undoes both: the size selection goes back to MediaSizeOther and the pages
    // per sheet to 1-up.
    ASSERT_TRUE(Popup("layoutPopup").pick("Normal"));
    EXPECT_EQ(Model("mediaSizeSelection"), "MediaSizeOther");
    EXPECT_EQ(Model("Pages per sheet"), "1-up");
}

TEST_F(FinishingPDETest, PressStrengthIgnoresALoneMinusAndReplacesAnOutOfRangeValueByThePreviousOne)
{
    // The strength controls are enabled only under this binding, so it has to be picked before
    // anything is typed.
    ASSERT_TRUE(Popup("bindingSelection").pick("Saddle stitch and press"));
    ASSERT_EQ(Model("Binding"), "StapleSaddlePress");
    ui::TextField& field = Control<ui::TextField>("pressStrengthText");
    ui::Stepper& stepper = Control<ui::Stepper>("pressStrengthStepper");
    ASSERT_TRUE(field.isEnabled());
    EXPECT_EQ(stepper.minValue(), -5);
    EXPECT_EQ(stepper.maxValue(), 5);
    EXPECT_EQ(stepper.increment(), 1);
    CountUpdates();
    // A write puts the accepted value back into the field; a lone minus stays.
    struct Case
    {
        const char* text;
        bool writes;
        const char* model;
    };
    // The rows share one field and model, so their order matters. With 3 accepted, 9 lies outside
    // -5 to 5 and the model stays at 3; after -4, the -6 leaves -4. Text that is no number is
    // treated differently: x gives 0, not the previous value. Both limits, 5 and -5, are accepted.
    const Case kCases[] = {
        {"3", true, "3"},   {"-", false, "3"}, {"9", true, "3"}, {"-4", true, "-4"},
        {"-6", true, "-4"}, {"5", true, "5"},  {"x", true, "0"}, {"-5", true, "-5"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.text);
        // Taken anew for each row, so that the lone minus can be shown to cause no update at all.
        // Were it written, the field would be refilled and a user could never get as far as typing
        // -4.
        const int before = updates.count;
        field.setStringValue(c.text);
        // The pane is told of the edit by this explicit call, after the field already holds the
        // new text.
        pane->controlTextDidChange(field);
        if (!c.writes)
        {
            EXPECT_EQ(updates.count, before);
            EXPECT_EQ(field.stringValue(), c.text);
        }
        EXPECT_EQ(Model("SaddlePressStrength"), c.model);
        EXPECT_EQ(pane->selPressStrength(), c.model);
        if (c.writes)
        {
            EXPECT_EQ(field.stringValue(), c.model);
            EXPECT_EQ(stepper.value(), std::stod(c.model));
        }
    }
    // The last row left -5, the minimum, so one step of 1 gives -4, and both the model and the
    // text field must follow the stepper.
    ASSERT_TRUE(stepper.stepUp());
    EXPECT_EQ(Model("SaddlePressStrength"), "-4");
    EXPECT_EQ(field.stringValue(), "-4");
}

TEST_F(FinishingPDETest, PressStrengthControlsOnlyForSaddleStitchingWithPress)
{
    // A plain staple locks both the field and the stepper; the saddle stitch with press then frees
    // the field again.
    ASSERT_TRUE(Popup("bindingSelection").pick("1 staple, top left"));
    EXPECT_FALSE(Control<ui::TextField>("pressStrengthText").isEnabled());
    EXPECT_FALSE(Control<ui::Stepper>("pressStrengthStepper").isEnabled());
    ASSERT_TRUE(Popup("bindingSelection").pick("Saddle stitch and press"));
    EXPECT_TRUE(Control<ui::TextField>("pressStrengthText").isEnabled());
}

TEST_F(FinishingPDETest, FirstPageInsideOnlyWithAFoldOtherThanTheZFolds)
{
    struct Case
    {
        const char* folding;
        bool enabled;
    };
    const Case kCases[] = {
        {"None", false},
        {"Z-fold large sheets only", false},
        {"Half-fold", true},
        {"Tri-fold out", true},
    };
    for (const Case& c : kCases)
    {
        ASSERT_TRUE(Set("Folding", c.folding)) << c.folding;
        // Makes sure that the popup has taken over the folding before the check box is judged;
        // otherwise the box could still reflect the previous row.
        ASSERT_EQ(Popup("foldingPopup").selectedItem()->representedObject, c.folding);
        EXPECT_EQ(Control<ui::CheckBox>("printInside").isEnabled(), c.enabled) << c.folding;
    }
    // A configuration whose folder makes the plain Z-fold valid.
    ASSERT_TRUE(Popup("foldingPopup").pick("Half fold"));
    // The click follows the pick of a half fold because the box is enabled only with such a fold.
    ASSERT_TRUE(Control<ui::CheckBox>("printInside").performClick());
    EXPECT_EQ(Model("First page inside"), "On");
}

TEST_F(FinishingPDETest, TheTrimmingButtonNeedsAMethodAndOpensTheDialogInThatMode)
{
    ASSERT_TRUE(Popup("trimmingPopup").pick("No trimming"));
    ui::Button& button = Control<ui::Button>("trimmingProperties");
    EXPECT_FALSE(button.isEnabled());
    // Calls the handler directly, past the disabled button: without a trimming method it must
    // return without opening a dialog, hence no modal error and no controller.
    pane->OnClickTrimming();
    EXPECT_EQ(services.modal().lastError(), "");
    EXPECT_EQ(pane->trimmingController(), nullptr);

    ASSERT_TRUE(Popup("trimmingPopup").pick("Relative"));
    ASSERT_EQ(Model("TrimmingMethod"), "TrimSize");
    ASSERT_TRUE(button.isEnabled());
    // The user's actions are queued before the click, because the click runs the dialog to its end
    // and returns only afterwards. Queued later, they would find no dialog to act on.
    services.script().Type("longEdgeTextField", "30");
    services.script().OK();
    ASSERT_TRUE(button.performClick());
    // After the click the dialog must be closed and its controller released. The typed 30 is not
    // stored as it stands: the model holds 3.
    EXPECT_EQ(services.modal().modalDepth(), 0);
    EXPECT_EQ(pane->trimmingController(), nullptr);
    EXPECT_EQ(Model("TrimSizeLongEdge"), "3");

    // Absolute trimming: A4 picked, then Cancel leaves the values.
    ASSERT_TRUE(Popup("trimmingPopup").pick("Absolute"));
    services.script().Pick("finishingSizePopup", "A4");
    services.script().OK();
    ASSERT_TRUE(button.performClick());
    EXPECT_EQ(Model("TrimSizeLongEdge"), "210");
    EXPECT_EQ(Model("TrimSizeShortEdge"), "297");
    // Picks a different size and cancels, so the 210 left from A4 shows that the dialog's choice
    // was dropped.
    services.script().Pick("finishingSizePopup", "A3");
    services.script().Cancel();
    ASSERT_TRUE(button.performClick());
    EXPECT_EQ(Model("TrimSizeLongEdge"), "210");
    // A step left in the queue would mean that a dialog did not open or ended early.
    EXPECT_EQ(services.script().remaining(), 0u);
}

TEST_F(FinishingPDETest, ThePageProgrammeLocksTheBindingPopupShowingItsText)
{
    // Picked first so that the end of the test can show that the page programme only covers this
    // binding up and does not replace it.
    ASSERT_TRUE(Popup("bindingSelection").pick("1 staple, top left"));
    // A programme of two steps is in use.
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    // The first step covers pages 1 to 2 and the second begins at 3, so the ranges follow on
    // without overlap.
    programme->m_sPageProgram.aPageProgramStepDataVector[0].sRangeMin = 1;
    programme->m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax = 2;
    programme->m_sPageProgram.aPageProgramStepDataVector[1].sRangeMin = 3;
    programme->m_sPageProgram.aPageProgramStepDataVector[1].sRangeMax = -1;
    ASSERT_TRUE(Set("PageProgrammerDataTypeJSONString", programme->SerializedString()));
    // Nobody sets this key here: writing the programme is enough to turn it to Yes, and that is
    // what locks the popup.
    ASSERT_EQ(Model("Page programmer used"), "Yes");
    EXPECT_FALSE(Popup("bindingSelection").isEnabled());
    EXPECT_EQ(Popup("bindingSelection").titleOfSelectedItem(), "As in page program");
    // A disabled popup refuses the pick, so the binding cannot change behind the text shown.
    EXPECT_FALSE(Popup("bindingSelection").pick("2 staples, left"));
    ASSERT_TRUE(Set("Page programmer used", "No"));
    EXPECT_TRUE(Popup("bindingSelection").isEnabled());
    EXPECT_EQ(Popup("bindingSelection").titleOfSelectedItem(), "1 staple, top left");
}

TEST_F(FinishingPDETest, OnlyValidBindingsAreOfferedAndWithoutAStaplerThereAreNoStaples)
{
    std::vector<std::string> offered;
    for (const auto& item : Popup("bindingSelection").items())
        offered.push_back(item.representedObject);
    EXPECT_TRUE(Contains(offered, "StapleTopLeft"));
    // Checks both directions for each binding the model knows: a valid one must be offered and an
    // invalid one must not.
    const PlatformDictionary bindings = Bridge()->ReturnValuesForDataModelKey("Binding");
    for (const auto& entry : bindings.entries())
        EXPECT_EQ(Contains(offered, entry.first), Bridge()->IsValidSettingValue(entry.first, "Binding")) << entry.first;
    ASSERT_TRUE(Set("CurrentPrinterConfiguration", "CopyTray"));
    // Showing the pane again refills the popup for the new configuration before its titles are
    // read.
    pane->willShow();
    // Confirms first that the model itself rejects the staple in this configuration; only then
    // does its absence from the popup say anything about the pane.
    ASSERT_FALSE(Bridge()->IsValidSettingValue("StapleTopLeft", "Binding"));
    const std::vector<std::string> without = Titles(Popup("bindingSelection"));
    EXPECT_FALSE(Contains(without, "1 staple, top left"));
    EXPECT_TRUE(Contains(without, "No binding"));
}

TEST_F(FinishingPDETest, CheckBoxesWriteTheirKeywords)
{
    struct Case
    {
        const char* box;
        const char* key;
        const char* on;
        const char* off;
    };
    const Case kCases[] = {
        {"offsetStack", "OffsetStacked", "Yes", "No"},
        {"separatorSheet", "SeparatorSheet", "Yes", "No"},
        {"rotate180Button", "Rotate180", "Rotate180On", "Rotate180Off"},
    };
    for (const Case& c : kCases)
    {
        ui::CheckBox& box = Control<ui::CheckBox>(c.box);
        // The starting state comes from the defaults, so the expected keyword is worked out from
        // it. Two clicks cover both keywords in either case and leave the box as it was.
        const bool wasOn = box.state() == 1;
        ASSERT_TRUE(box.performClick());
        EXPECT_EQ(Model(c.key), wasOn ? c.off : c.on) << c.box;
        ASSERT_TRUE(box.performClick());
        EXPECT_EQ(Model(c.key), wasOn ? c.on : c.off) << c.box;
    }
}

TEST_F(FinishingPDETest, PopupsListTheirKeywordsInTheTablesOrder)
{
    std::vector<std::string> keywords;
    for (const auto& item : Popup("faceDirectionPopup").items())
        keywords.push_back(item.representedObject);
    // The whole list is compared, so a changed order fails as well as a missing keyword. For the
    // punch popup below only the first entry is fixed.
    EXPECT_EQ(keywords, (std::vector<std::string>{"FaceUpDownAuto", "FaceUpDownUp", "FaceUpDownDown"}));
    keywords.clear();
    for (const auto& item : Popup("punchPopup").items())
        keywords.push_back(item.representedObject);
    ASSERT_FALSE(keywords.empty());
    EXPECT_EQ(keywords.front(), "None");
}

// Finds popups by kind instead of by name, so one added later is covered without touching the
// test. The pointers belong to the view tree and are good only as long as it lives.
void CollectPopups(ui::View& view, std::vector<ui::PopUpButton*>& popups)
{
    if (view.kind() == ui::ViewKind::PopUpButton)
        popups.push_back(static_cast<ui::PopUpButton*>(&view));
    for (const auto& sub : view.subviews())
        CollectPopups(*sub, popups);
}

// The pane names each popup by itself: one it builds but leaves out of a list
// is shown empty, with a clean build.
TEST_F(FinishingPDETest, EveryPopupOffersItems)
{
    std::vector<ui::PopUpButton*> popups;
    CollectPopups(*view, popups);
    // Guards the loop below, which would pass without checking anything if the walk found no
    // popups.
    EXPECT_GE(popups.size(), 11u);
    for (ui::PopUpButton* popup : popups)
        EXPECT_FALSE(popup->items().empty())
            << popup->identifier() << " offers no items: a new popup is filled in fillUIValues and shown through "
            << "Popups()";
}

TEST_F(FinishingPDETest, AnUpdateWhileHiddenChangesNothingUntilShown)
{
    ASSERT_TRUE(Popup("sheetOrderPopup").pick("Reversed"));
    // Asking whether the pane may hide also makes it stop following the model when the answer is
    // yes. The answer is asserted because a pane that stayed would still take the next update.
    ASSERT_TRUE(pane->shouldHide());
    ASSERT_TRUE(Set("Order", "OrderNormal"));
    EXPECT_EQ(Popup("sheetOrderPopup").titleOfSelectedItem(), "Reversed");
    // Showing the pane reads the model again, which brings in the change made while it was hidden.
    pane->willShow();
    EXPECT_EQ(Popup("sheetOrderPopup").titleOfSelectedItem(), "Normal");
}

TEST_F(FinishingPDETest, EveryFeatureIsShownInOrderAndNoTextIsAnUntranslatedId)
{
    std::vector<std::string> shown;
    // Takes the direct subviews only, one per feature row, so the controls inside a row do not
    // enter the list.
    for (const auto& sub : view->subviews())
        shown.push_back(sub->identifier());
    EXPECT_EQ(shown, (std::vector<std::string>{"orientation", "layout", "binding", "pressStrength", "output",
                                               "sheetOrder", "faceDirection", "headerDirection", "punchPro", "feedEdge",
                                               "folding", "rotate180", "trimming"}))
        << "the rows the pane stacks, in order: a new row's view joins this list where featureSubViews() puts its "
           "feature, and is missing when its feature's line in FeatureListMac.xml is";
    std::vector<std::string> texts;
    // Unlike the list above, this goes down the whole tree, popup items included, so a bad text is
    // found even in an entry that is not selected.
    CollectTexts(*view, texts);
    for (const std::string& text : texts)
    {
        EXPECT_EQ(text.find("[X] "), std::string::npos) << text;
        EXPECT_EQ(text.find("IDS_"), std::string::npos) << text;
    }
}

}  // namespace
