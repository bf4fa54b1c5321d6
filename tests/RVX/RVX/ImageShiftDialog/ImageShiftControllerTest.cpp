// The image shift dialog over the bridge on the built Dovrin bundle, in a
// metric and an inch locale.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CRendererConstraintHandler.h"
#include "Controls.h"
#include "ImageShiftController.h"
#include "MacDataModelInterface.h"
#include "ScopedEnv.h"
#include "SystemUtils.h"
#include "TableView.h"
#include "Translation.h"
#include "UIServices.h"

// This program's constraint handler: the filter's pass-through one.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}

namespace
{

// The macro expands to a string literal, so wrapping it in std::string is what lets + join the two
// halves.
const std::string kDovrinBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kModel = "Vek Tarnline 3230 PS";
// The trailing space belongs to the key: tests append the slot number, so the keys run from "...
// page range 1" to "... page range 10".
const std::string kRangeKey = "Image Shift Individual Pages page range ";

// Ends the modal run and closes the window, as the image pane does.
class Owner : public ImageShiftControllerDelegate
{
public:
    // Tests compare this whole list with one expected entry, so a callback that came twice would
    // fail them as surely as a wrong one.
    std::vector<std::string> events;
    void ImageShiftControllerDidPressOK(TLQ550_ImageShiftController& c) override { End(c, "OK"); }
    void ImageShiftControllerDidPressCancel(TLQ550_ImageShiftController& c) override { End(c, "Cancel"); }

private:
    // Both buttons end the same way and differ only in the recorded word. Most tests call
    // okAction() or click Cancel with no modal run in progress, so stopModal() has to tolerate
    // that as well.
    void End(TLQ550_ImageShiftController& c, const char* what)
    {
        events.push_back(what);
        ui::CurrentUIServices().modal->stopModal();
        c.window().close();
    }
};

// Every text a view shows: titles, values, popup items, matrix cells and
// table headers, over the whole tree.
void CollectDialogTexts(const ui::View& view, std::vector<std::string>& texts)
{
    // Title and value are added even when empty. Empty entries do no harm, since the caller's two
    // checks pass on an empty string.
    texts.push_back(view.title());
    texts.push_back(view.stringValue());
    // The kind has to be tested before the cast, because static_cast checks nothing at run time.
    // Headers are read from the column list, not met as subviews.
    if (view.kind() == ui::ViewKind::TableView)
    {
        for (const auto& column : static_cast<const ui::TableView&>(view).columns())
            texts.push_back(column.headerTitle);
    }
    for (const auto& sub : view.subviews())
        CollectDialogTexts(*sub, texts);
}

// Each test gets a fresh fixture with its own model bridge. The usual order is to set model values
// with Set or SetShifts, call Open, edit through the control helpers, press OK or Cancel, and then
// read the model back with Get or ModelShifts.
class ImageShiftDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bridge = std::make_unique<MacDataModelInterface>(kModel, kDovrinBundle);
        translation = std::make_unique<TLQ550_Translation>();
    }
    void TearDown() override
    {
        // The controller was given raw pointers to the bridge and the translation, so it has to go
        // before them.
        controller.reset();
        translation.reset();
        bridge.reset();
        // This path is static and outlives the fixture; clearing it keeps one test's value out of
        // the next.
        TLQ550_SystemUtils::appBundlePath.clear();
    }

    // Opening again replaces the controller, so references from an earlier Open, and to its
    // controls, are dead afterwards. The model bridge stays, which is how tests check what a
    // reopened dialog reads.
    TLQ550_ImageShiftController& Open(const std::string& method)
    {
        ImageShiftDialogContext context;
        context.bridge = bridge.get();
        context.translation = translation.get();
        controller = std::make_unique<TLQ550_ImageShiftController>(method, &owner, context);
        controller->window();
        return *controller;
    }
    // ASSERT_TRUE leaves only this helper on failure; the calling test is marked failed but runs
    // on.
    void Set(const std::string& key, const std::string& value)
    {
        PlatformDictionary items;
        items.setString(key, value);
        ASSERT_TRUE(bridge->TrySetDataItems(items)) << key << " = " << value;
    }
    std::string Get(const std::string& key) const { return bridge->TryGetDataItemforKey(key).value_or("<none>"); }
    // These accessors need an open dialog and dereference the outlet directly, so the name and
    // type must match one of its outlets.
    ui::TextField& Field(const char* name) { return *controller->outlet<ui::TextField>(name); }
    ui::Stepper& Stepper(const char* name) { return *controller->outlet<ui::Stepper>(name); }
    ui::Button& Button(const char* name) { return *controller->outlet<ui::Button>(name); }
    ui::TableView& Table() { return *controller->outlet<ui::TableView>("individualTable"); }
    // The order is front horizontal, front vertical, back horizontal, back vertical, as in
    // SetShifts and ModelShifts. The numbers are in dialog units, though, so 1.5 in the model is
    // "15" here.
    std::vector<std::string> ShownValues()
    {
        return {Field("frontHorText").stringValue(), Field("frontVerText").stringValue(),
                Field("backHorText").stringValue(), Field("backVerText").stringValue()};
    }
    // Values are millimetre text whatever the locale, because the model keeps its unit when the
    // dialog shows inches.
    void SetShifts(const char* fh, const char* fv, const char* bh, const char* bv)
    {
        Set("Front Horizontal Image Shift", fh);
        Set("Front Vertical Image Shift", fv);
        Set("Back Horizontal Image Shift", bh);
        Set("Back Vertical Image Shift", bv);
    }
    std::vector<std::string> ModelShifts() const
    {
        return {Get("Front Horizontal Image Shift"), Get("Front Vertical Image Shift"),
                Get("Back Horizontal Image Shift"), Get("Back Vertical Image Shift")};
    }
    // Types a page range and four shifts, then presses Add.
    void AddRow(const std::string& range, const char* fh, const char* fv, const char* bh, const char* bv)
    {
        // The fields have to be filled before the click, since Add builds the row from them. The
        // last assertion also needs an enabled button, so this works for at most ten rows at a
        // time.
        ASSERT_TRUE(Field("pageRangeText").typeText(range));
        ASSERT_TRUE(Field("frontHorText").typeText(fh));
        ASSERT_TRUE(Field("frontVerText").typeText(fv));
        ASSERT_TRUE(Field("backHorText").typeText(bh));
        ASSERT_TRUE(Field("backVerText").typeText(bv));
        ASSERT_TRUE(Button("addPages").performClick());
    }

    // LANG decides the unit only if the other variables do not outrank it, so they get no value
    // here. As the first member it is built before the bridge and the controller and destroyed
    // after them.
    ScopedEnv metric{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", nullptr}, {"LC_MEASUREMENT", nullptr}, {"LANGUAGE", nullptr}};
    ui::HostUIServices services;
    Owner owner;
    std::unique_ptr<MacDataModelInterface> bridge;
    std::unique_ptr<TLQ550_Translation> translation;
    std::unique_ptr<TLQ550_ImageShiftController> controller;
};

TEST_F(ImageShiftDialogTest, IndependentShowsModelMillimetresAsTenthsAndOkWritesThemBack)
{
    // Tenths of a millimetre are the model value times ten: 1.5 becomes 15 and -0.7 becomes -7.
    SetShifts("1.5", "-2", "0.3", "-0.7");
    TLQ550_ImageShiftController& c = Open("Independent");
    EXPECT_TRUE(c.isMetric());
    EXPECT_EQ(c.window().title(), "Job image shift");
    EXPECT_EQ(ShownValues(), (std::vector<std::string>{"15", "-20", "3", "-7"}));
    EXPECT_EQ(Stepper("frontVerStepper").value(), -20);
    EXPECT_EQ(Field("frontHorLabel").stringValue(), "(0.1 mm)");
    EXPECT_TRUE(Field("backHorText").isEnabled());
    // Without a superview the page-range area is not part of the window in this mode.
    EXPECT_EQ(c.outlet<ui::View>("individualView")->superview(), nullptr);

    // Typed values replace the shown ones; OK writes millimetres.
    ASSERT_TRUE(Field("frontHorText").typeText("25"));
    ASSERT_TRUE(Field("backVerText").typeText("-125"));
    EXPECT_EQ(c.frontHorValue(), 25);
    EXPECT_EQ(c.backVerValue(), -125);
    c.okAction();
    EXPECT_EQ(owner.events, std::vector<std::string>{"OK"});
    // 25 is written as 2.5 and -125 as -12.5. The comparison is on text, so the untouched -2 must
    // not come back as -2.0.
    EXPECT_EQ(ModelShifts(), (std::vector<std::string>{"2.5", "-2", "0.3", "-12.5"}));
}

TEST_F(ImageShiftDialogTest, OkWithoutChangesKeepsEveryShift)
{
    // The whole numbers matter here: 4 is shown as 40 and has to end up as "4" again, not "4.0".
    SetShifts("1.5", "-2", "4", "5");
    Open("Independent").okAction();
    EXPECT_EQ(ModelShifts(), (std::vector<std::string>{"1.5", "-2", "4", "5"}));
}

TEST_F(ImageShiftDialogTest, CancelWritesNothing)
{
    SetShifts("1.5", "-2", "0", "0");
    TLQ550_ImageShiftController& c = Open("Independent");
    ASSERT_TRUE(Field("frontHorText").typeText("99"));
    // One change is typed and one stepped, so both ways of editing are shown to stay out of the
    // model.
    ASSERT_TRUE(Stepper("backHorStepper").stepUp());
    ASSERT_TRUE(Button("cancelButton").performClick());
    EXPECT_EQ(owner.events, std::vector<std::string>{"Cancel"});
    EXPECT_FALSE(c.window().isVisible());
    EXPECT_EQ(ModelShifts(), (std::vector<std::string>{"1.5", "-2", "0", "0"}));
}

TEST_F(ImageShiftDialogTest, BackMirrorsFrontShowsTheFrontNegatedInDisabledBackFields)
{
    // The back values in the model would show as 4 and 6. Seeing -15 and -20 instead proves that
    // the back fields are worked out from the front ones.
    SetShifts("1.5", "2", "0.4", "0.6");
    Open("Back Mirrors Front");
    EXPECT_EQ(ShownValues(), (std::vector<std::string>{"15", "20", "-15", "-20"}));
    EXPECT_EQ(Stepper("backHorStepper").value(), -15);
    for (const char* control : {"backHorText", "backVerText", "backHorStepper", "backVerStepper"})
        EXPECT_FALSE(controller->outlet<ui::View>(control)->isEnabled()) << control;
    // A disabled field refuses the text and typeText returns false.
    EXPECT_FALSE(Field("backHorText").typeText("5"));
    // The back follows the front as it is edited.
    ASSERT_TRUE(Field("frontHorText").typeText("-7"));
    EXPECT_EQ(Field("backHorText").stringValue(), "7");
}

TEST_F(ImageShiftDialogTest, BackAsFrontShowsTheFrontAndWritesTheBackAsReadAtOpening)
{
    // The back differs from the front on purpose. It is shown as 15 and -20, yet OK must leave 0.4
    // and 0.6 in the model, so the shown back values are display only.
    SetShifts("1.5", "-2", "0.4", "0.6");
    TLQ550_ImageShiftController& c = Open("Back As Front");
    EXPECT_EQ(ShownValues(), (std::vector<std::string>{"15", "-20", "15", "-20"}));
    EXPECT_FALSE(Field("backVerText").isEnabled());
    ASSERT_TRUE(Field("frontHorText").typeText("30"));
    c.okAction();
    EXPECT_EQ(ModelShifts(), (std::vector<std::string>{"3", "-2", "0.4", "0.6"}));
}

TEST_F(ImageShiftDialogTest, CoverAndBodyCaptionsTheBlocksAndItsReadOnlyKeysReadBackTheWrittenShifts)
{
    SetShifts("1", "2", "3", "4");
    TLQ550_ImageShiftController& c = Open("Cover And Body");
    EXPECT_EQ(c.window().title(), "Cover and body shift");
    EXPECT_EQ(Field("frontShiftTextLabel").stringValue(), "Cover shift");
    EXPECT_EQ(Field("frontHorTextLabel").stringValue(), "Back mirrors front");
    // The caption takes the first of the two labels, and the second has to be blank rather than
    // keep its text from another mode.
    EXPECT_EQ(Field("frontVerTextLabel").stringValue(), "");
    EXPECT_EQ(Field("backShiftTextLabel").stringValue(), "Body shift");
    EXPECT_TRUE(Field("backHorText").isEnabled());
    ASSERT_TRUE(Field("frontVerText").typeText("-55"));
    ASSERT_TRUE(Field("backHorText").typeText("61"));
    c.okAction();
    // Only two fields were edited: -55 becomes -5.5 and 61 becomes 6.1, while 1 and 4 stay as they
    // were.
    const std::vector<std::string> want = {"1", "-5.5", "6.1", "4"};
    EXPECT_EQ(ModelShifts(), want);
    // The test never sets these four keys. They have to follow the plain shift keys that OK wrote.
    EXPECT_EQ((std::vector<std::string>{
                  Get("Cover and Body Front Horizontal Image Shift"), Get("Cover and Body Front Vertical Image Shift"),
                  Get("Cover and Body Back Horizontal Image Shift"), Get("Cover and Body Back Vertical Image Shift")}),
              want);
    // Reopened, the dialog shows what it wrote.
    Open("Cover And Body");
    EXPECT_EQ(ShownValues(), (std::vector<std::string>{"10", "-55", "61", "40"}));
}

TEST_F(ImageShiftDialogTest, InchLocaleShowsHundredthsOfAnInch)
{
    // This overrides the fixture's LANG until the test ends. SetUp has already run in the metric
    // locale, so the unit must be picked later than the bridge and translation are made.
    ScopedEnv inch({{"LANG", "en_US.UTF-8"}});
    SetShifts("25.4", "-12.7", "0", "1");
    TLQ550_ImageShiftController& c = Open("Independent");
    EXPECT_FALSE(c.isMetric());
    // 25.4 mm is one inch, so 100 hundredths, and -12.7 mm is -50. 1 mm is about 3.94 hundredths
    // and is cut to 3.
    EXPECT_EQ(ShownValues(), (std::vector<std::string>{"100", "-50", "0", "3"}));
    EXPECT_EQ(Field("backVerLabel").stringValue(), "(0.01 inch)");
    ASSERT_TRUE(Field("backHorText").typeText("200"));
    c.okAction();
    // The typed 200 becomes 50.8 mm. The last value stays 1 although the field showed 3, which
    // would convert to 0.762 mm; an untouched shift must not be rewritten from its shortened
    // display.
    EXPECT_EQ(ModelShifts(), (std::vector<std::string>{"25.4", "-12.7", "50.8", "1"}));
}

TEST_F(ImageShiftDialogTest, InchValuesReadBackAsTypedAfterOk)
{
    ScopedEnv inch({{"LANG", "en_US.UTF-8"}});
    // Whole hundredths that come back from millimetres a hair below themselves.
    for (const char* typed : {"29", "-995", "133", "999"})
    {
        TLQ550_ImageShiftController& c = Open("Independent");
        ASSERT_TRUE(Field("frontHorText").typeText(typed));
        c.okAction();
        Open("Independent");
        EXPECT_EQ(Field("frontHorText").stringValue(), typed) << Get("Front Horizontal Image Shift");
    }
    // A model value between whole hundredths is still cut, not rounded.
    Set("Front Horizontal Image Shift", "0.25");
    Open("Independent");
    EXPECT_EQ(Field("frontHorText").stringValue(), "0");
    // -1.3 mm is about -5.12 hundredths. The cut goes towards zero, giving -5 and not -6.
    Set("Front Horizontal Image Shift", "-1.3");
    Open("Independent");
    EXPECT_EQ(Field("frontHorText").stringValue(), "-5");
}

TEST_F(ImageShiftDialogTest, ValueFieldsTakeAMinusSignAndThreeDigits)
{
    Open("Independent");
    struct Case
    {
        const char* typed;
        const char* shown;
        int value;
    };
    // The minus sign does not count towards the three digits and is accepted only in front, so
    // "1-2" turns into 12. A plus sign is dropped, and text without digits falls back to 0.
    const Case kCases[] = {
        {"-999", "-999", -999}, {"1234", "123", 123}, {"12a", "12", 12}, {"1-2", "12", 12},
        {"-", "0", 0},          {"", "0", 0},         {"+5", "5", 5},
    };
    for (const Case& k : kCases)
    {
        // typeText succeeds even when characters are filtered out, so the result has to be checked
        // in the field, the controller and the stepper, which must all agree.
        ASSERT_TRUE(Field("frontHorText").typeText(k.typed));
        EXPECT_EQ(Field("frontHorText").stringValue(), k.shown) << k.typed;
        EXPECT_EQ(controller->frontHorValue(), k.value) << k.typed;
        EXPECT_EQ(Stepper("frontHorStepper").value(), k.value) << k.typed;
    }
}

TEST_F(ImageShiftDialogTest, SteppersMoveByOneWithinThreeDigits)
{
    Open("Independent");
    ASSERT_TRUE(Field("frontVerText").typeText("998"));
    ASSERT_TRUE(Stepper("frontVerStepper").stepUp());
    EXPECT_EQ(Field("frontVerText").stringValue(), "999");
    // At the limit the step is still accepted, but the value stays at 999 and does not wrap round
    // to -999.
    ASSERT_TRUE(Stepper("frontVerStepper").stepUp());
    EXPECT_EQ(controller->frontVerValue(), 999);
    ASSERT_TRUE(Field("backHorText").typeText("-999"));
    ASSERT_TRUE(Stepper("backHorStepper").stepDown());
    EXPECT_EQ(Field("backHorText").stringValue(), "-999");
    ASSERT_TRUE(Stepper("backHorStepper").stepUp());
    EXPECT_EQ(Field("backHorText").stringValue(), "-998");
}

TEST_F(ImageShiftDialogTest, IndividualPagesAddsARowWithItsFiveColumnsAndOkWritesTheFirstKey)
{
    TLQ550_ImageShiftController& c = Open("Individual Pages");
    EXPECT_EQ(c.window().title(), "Individual pages");
    // The page-range area sits above the buttons and the shift blocks above it.
    const ui::View& individual = *c.outlet<ui::View>("individualView");
    const ui::View& shifts = *c.outlet<ui::View>("imageShiftView");
    ASSERT_EQ(individual.superview(), c.window().contentView().get());
    // y counts upwards from the bottom edge, so 50 leaves a strip for the buttons. The window is
    // then exactly as tall as that strip and the two areas stacked on it.
    EXPECT_EQ(individual.frame().y, 50);
    EXPECT_EQ(shifts.frame().y, 50 + individual.frame().height);
    EXPECT_EQ(c.window().frame().height, 50 + individual.frame().height + shifts.frame().height);

    AddRow("1-3", "10", "0", "-10", "0");
    // A row is one string: the range, then the four shifts in the usual order, joined by #.
    ASSERT_EQ(c.pageRangesArray(), std::vector<std::string>{"1-3#10#0#-10#0"});
    ui::TableView& table = Table();
    ASSERT_EQ(table.numberOfRows(), 1);
    // OTHER is not one of the table's columns; asking for it has to give empty text.
    const char* const columns[] = {"PAGES", "FX", "FY", "BX", "BY", "OTHER"};
    const char* const want[] = {"1-3", "10", "0", "-10", "0", ""};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(table.objectValue(columns[i], 0), want[i]) << columns[i];

    c.okAction();
    // The row is stored just as the dialog holds it. Unlike the four plain shifts, 10 is not
    // turned into 1 mm here.
    EXPECT_EQ(Get(kRangeKey + "1"), "1-3#10#0#-10#0");
}

TEST_F(ImageShiftDialogTest, IndividualPagesRefusesAHashInTheRange)
{
    Open("Individual Pages");
    // # separates the parts of a stored row, so one inside the range would push the shifts out of
    // place. Only that character is dropped; the comma stays.
    ASSERT_TRUE(Field("pageRangeText").typeText("1#3,5"));
    EXPECT_EQ(Field("pageRangeText").stringValue(), "13,5");
}

TEST_F(ImageShiftDialogTest, IndividualPagesStopsAtTenRows)
{
    TLQ550_ImageShiftController& c = Open("Individual Pages");
    for (int n = 1; n <= 10; ++n)
        AddRow(std::to_string(n), "1", "2", "3", "4");
    EXPECT_EQ(c.pageRangesArray().size(), 10u);
    EXPECT_FALSE(Button("addPages").isEnabled());
    EXPECT_FALSE(Button("addPages").performClick());
    // Even sent by code, the action adds nothing.
    c.buttonPressed(Button("addPages"));
    EXPECT_EQ(c.pageRangesArray().size(), 10u);
    EXPECT_EQ(Table().numberOfRows(), 10);
}

TEST_F(ImageShiftDialogTest, RemoveIsEnabledWithASelectedRowAndRemovesIt)
{
    TLQ550_ImageShiftController& c = Open("Individual Pages");
    AddRow("1", "1", "0", "0", "0");
    AddRow("2", "2", "0", "0", "0");
    AddRow("3", "3", "0", "0", "0");
    // Adding rows selects none of them, so there is nothing to remove yet.
    EXPECT_FALSE(Button("removePages").isEnabled());
    ASSERT_TRUE(Table().clickRow(1));
    EXPECT_TRUE(Button("removePages").isEnabled());
    ASSERT_TRUE(Button("removePages").performClick());
    EXPECT_EQ(c.pageRangesArray(), (std::vector<std::string>{"1#1#0#0#0", "3#3#0#0#0"}));
    EXPECT_EQ(Table().numberOfRows(), 2);
    // Rows count from 0. The former third row has moved up into the gap, and the selection is
    // dropped rather than passed on to it.
    EXPECT_EQ(Table().objectValue("PAGES", 1), "3");
    EXPECT_EQ(Table().selectedRow(), -1);
    EXPECT_FALSE(Button("removePages").isEnabled());
    // With ten rows, removing one enables Add again.
    for (int n = 4; n <= 11; ++n)
        AddRow(std::to_string(n), "0", "0", "0", "0");
    ASSERT_FALSE(Button("addPages").isEnabled());
    ASSERT_TRUE(Table().clickRow(0));
    ASSERT_TRUE(Button("removePages").performClick());
    EXPECT_TRUE(Button("addPages").isEnabled());
}

TEST_F(ImageShiftDialogTest, IndividualPagesReadsTheModelsRangesAndOkWritesAllTenKeys)
{
    // Fills slots 1 to 5 with "1-2#1#2#3#4" up to "5-6#1#2#3#4"; the other five stay without a
    // value.
    for (int n = 1; n <= 5; ++n)
        Set(kRangeKey + std::to_string(n), std::to_string(n) + "-" + std::to_string(n + 1) + "#1#2#3#4");
    TLQ550_ImageShiftController& c = Open("Individual Pages");
    ASSERT_EQ(c.pageRangesArray().size(), 5u);
    EXPECT_EQ(c.pageRangesArray()[4], "5-6#1#2#3#4");
    // The shift fields start at 0 in this mode.
    EXPECT_EQ(ShownValues(), (std::vector<std::string>{"0", "0", "0", "0"}));

    ASSERT_TRUE(Table().clickRow(0));
    ASSERT_TRUE(Button("removePages").performClick());
    // Removing a row clears the selection, so row 0 has to be clicked again; it is now the former
    // second row.
    ASSERT_TRUE(Table().clickRow(0));
    ASSERT_TRUE(Button("removePages").performClick());
    c.okAction();
    const std::vector<std::string> want = {"3-4#1#2#3#4", "4-5#1#2#3#4", "5-6#1#2#3#4"};
    // The three remaining ranges move up into slots 1 to 3. Slots 4 and 5 held ranges before, so
    // OK has to clear them too, or the removed rows would return on reopening.
    for (int n = 1; n <= 10; ++n)
    {
        const std::string got = Get(kRangeKey + std::to_string(n));
        // A slot without a range reads as nothing at all.
        EXPECT_EQ(got, n <= 3 ? want[static_cast<size_t>(n - 1)] : std::string("<none>")) << n;
    }
    // Reopened, the dialog lists the three that are left.
    Open("Individual Pages");
    EXPECT_EQ(controller->pageRangesArray(), want);
}

TEST_F(ImageShiftDialogTest, NoControlShowsAnUntranslatedId)
{
    // The page-range area is in the view tree only for Individual Pages, so its texts and table
    // headers are reached only through that method.
    for (const char* method :
         {"Independent", "Back As Front", "Back Mirrors Front", "Cover And Body", "Individual Pages"})
    {
        Open(method);
        // The window title is not part of the content view, so it is added by hand.
        std::vector<std::string> texts = {controller->window().title()};
        CollectDialogTexts(*controller->window().contentView(), texts);
        for (const std::string& text : texts)
        {
            EXPECT_EQ(text.find("[X] "), std::string::npos) << method << ": " << text;
            EXPECT_NE(text.compare(0, 4, "IDS_"), 0) << method << ": " << text;
        }
    }
}

TEST_F(ImageShiftDialogTest, AModalRunEndsOnOkAndTheTypedValuesAreWritten)
{
    SetShifts("0", "0", "0", "0");
    TLQ550_ImageShiftController& c = Open("Independent");
    // The script has to be filled before the run starts, because runModalForWindow returns only
    // once the run has ended. OK then reaches Owner, whose stopModal() ends it.
    services.script().Type("frontHorText", "15");
    services.script().Type("frontVerText", "-20");
    services.script().OK();
    services.modal().runModalForWindow(c.window());
    EXPECT_EQ(services.modal().lastError(), "");
    EXPECT_EQ(owner.events, std::vector<std::string>{"OK"});
    EXPECT_EQ(ModelShifts(), (std::vector<std::string>{"1.5", "-2", "0", "0"}));
}

}  // namespace
