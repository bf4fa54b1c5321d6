// The Trimming dialog over the bridge of a built bundle: the family with
// trimmers offers absolute trimming, one with an inner booklet trimmer only
// relative trimming.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CRendererConstraintHandler.h"
#include "Controls.h"
#include "MacDataModelInterface.h"
#include "PaperSizeServices.h"
#include "ScopedEnv.h"
#include "SystemUtils.h"
#include "TempFolder.h"
#include "TrimmingController.h"
#include "Translation.h"
#include "UIServices.h"

// Opens the trimming dialog over a data model loaded from a built bundle, works its controls and
// checks what reaches the model. The function here supplies the constraint handler factory by
// passing the call on to the renderer's handler. Tests open a bridge, set the trim method and
// edges in millimetres, build the dialog, edit it and end with OK or Cancel. The fields show whole
// numbers of 0.1 mm or 0.01 inch, depending on the locale, and OK converts them back to
// millimetres. The long-edge key holds the shorter side of a finished size, so A4 is stored as 210
// and 297.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}

namespace
{

const std::string kTrimmerBundle = std::string(OSPREL_BINARY_DIR) + "/X7Q3.bundle";
const std::string kTrimmerModel = "Zemra nQP M510 Kts PS";
const std::string kRelativeOnlyBundle = std::string(OSPREL_BINARY_DIR) + "/MirelBlue.bundle";
const std::string kRelativeOnlyModel = "Brisklen D3370S PRO PS";

// Records the controller's reports in order, so a test can check both which button was reported
// and that it was reported once.
class Owner : public TrimmingControllerDelegate
{
public:
    void trimmingControllerDidPressOK(TLQ550_TrimmingController&) override { events.push_back("OK"); }
    void trimmingControllerDidPressCancel(TLQ550_TrimmingController&) override { events.push_back("Cancel"); }
    std::vector<std::string> events;
};

// Every text a view tree shows, popup items included.
void CollectTexts(const ui::View& view, std::vector<std::string>& texts)
{
    texts.push_back(view.stringValue());
    texts.push_back(view.title());
    // The items of a popup are not reached through subviews(), so they are read from the button
    // itself.
    if (view.kind() == ui::ViewKind::PopUpButton)
        for (const auto& item : static_cast<const ui::PopUpButton&>(view).items())
            texts.push_back(item.title);
    for (const auto& sub : view.subviews())
        CollectTexts(*sub, texts);
}

// Holds everything one dialog needs. A test calls Open() first, since SetTrim(), Model() and
// Dialog() use the bridge, and calls Dialog() before it touches a field.
class TrimmingControllerTest : public ::testing::Test
{
protected:
    void Open(const std::string& model, const std::string& bundle)
    {
        bridge = std::make_unique<MacDataModelInterface>(model, bundle);
        translation = std::make_unique<TLQ550_Translation>();
    }
    // The controller goes first because its context holds a plain pointer to the bridge. The
    // bundle path is static and would otherwise carry over into the next test.
    void TearDown() override
    {
        controller.reset();
        bridge.reset();
        TLQ550_SystemUtils::appBundlePath.clear();
    }
    // The method first: the model reads the edges of the current method.
    void SetTrim(const std::string& longEdge, const std::string& shortEdge, const std::string& method = "FinishedSize")
    {
        // A failed ASSERT here only leaves SetTrim(); the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(bridge->TrySetDataItems(PlatformDictionary({{"TrimmingMethod", PlatformValue::String(method)}})));
        ASSERT_TRUE(bridge->TrySetDataItems(PlatformDictionary(
            // clang-format off
            {{"TrimSizeLongEdge", PlatformValue::String(longEdge)}, {"TrimSizeShortEdge", PlatformValue::String(shortEdge)}})));
        // clang-format on
    }
    std::string Model(const char* key) { return bridge->TryGetDataItemforKey(key).value_or("<none>"); }
    // Each call replaces the previous controller, so references to its fields or window must not
    // be used afterwards. The dialog reads the model when it is built; set the trim values first.
    TLQ550_TrimmingController& Dialog(const std::string& method)
    {
        TrimmingDialogContext context;
        context.bridge = bridge.get();
        context.translation = translation.get();
        controller = std::make_unique<TLQ550_TrimmingController>(method, &owner, context);
        // Called for its effect, not its result: the window has to exist before the outlets are
        // looked up.
        controller->window();
        return *controller;
    }
    ui::TextField& Field(const char* name) { return *controller->outlet<ui::TextField>(name); }
    ui::PopUpButton& Sizes() { return *controller->outlet<ui::PopUpButton>("finishingSizePopup"); }
    bool RowsEnabled()
    {
        return Field("longEdgeTextField").isEnabled() &&
               controller->outlet<ui::Stepper>("longEdgeStepper")->isEnabled();
    }

    // Must stay ahead of env, whose initializer takes the folder's path. Members are built in the
    // order they are declared.
    TempFolder home;
    // LC_ALL and LC_MEASUREMENT would take precedence over LANG, so they are given as null and
    // LANG alone decides the unit. German gives 0.1 mm; tests that need inches put en_US over it.
    ScopedEnv env{{"HOME", home.path().c_str()}, {"XDG_CACHE_HOME", home.path().c_str()},
                  {"LC_ALL", nullptr},           {"LC_MEASUREMENT", nullptr},
                  {"LANGUAGE", nullptr},         {"LANG", "de_DE.UTF-8"}};
    // Declared before the controller, so it is destroyed after the dialog that uses it.
    ui::HostUIServices services;
    Owner owner;
    std::unique_ptr<MacDataModelInterface> bridge;
    std::unique_ptr<TLQ550_Translation> translation;
    std::unique_ptr<TLQ550_TrimmingController> controller;
};

TEST(TrimmingSizesTest, EveryFinishedSizeIsARowOfThePaperSizeTable)
{
    const std::vector<std::string>& names = TLQ550_TrimmingController::finishingSizeNames();
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names.back(), "Custom");
    for (const std::string& name : names)
    {
        if (name == "Custom")
            continue;
        const std::wstring wide = TLQ550_SystemUtils::utf8ToWstring(name);
        bool inTable = false;
        // The table has no count; a row with height 0 ends it.
        for (const PaperSizeSpec* row = PaperSizeServices::GetSizesTable(); row->m_dHeight != 0; ++row)
            inTable = inTable || row->m_sName == wide || row->m_sQTVName == wide;
        EXPECT_TRUE(inTable) << name;
        double width = 0;
        double height = 0;
        ASSERT_TRUE(TLQ550_TrimmingController::TryGetFinishingSize(name, width, height)) << name;
        // Sizes are upright, with the width strictly smaller. The dialog relies on the same order
        // when it puts the width into the long-edge value.
        EXPECT_LT(width, height) << name;
        if (name != "A4")
        {
            // Catches a lookup that answers an unmatched name with A4 instead of that name's own
            // size.
            EXPECT_FALSE(width == 210 && height == 297) << name << " came back as A4";
        }
    }
}

TEST(TrimmingSizesTest, SizesOfSomeNamesAndNoneForCustomOrAnUnknownName)
{
    struct Case
    {
        const char* name;
        bool found;
        double width;
        double height;
    };
    // The inch sizes are exact conversions: 8 1/8 inches * 25.4 is 206.375 mm and 12 inches are
    // 304.8 mm.
    const Case kCases[] = {
        {"A4", true, 210, 297},
        {"A3", true, 297, 420},
        {"SRA3", true, 320, 450},
        {"Tabloid Extra 12x18", true, 304.8, 457.2},
        {"8 1/8x13 1/4", true, 206.375, 336.55},
        {"Folio", true, 210, 330},
        {"Custom", false, -1, -1},
        {"Postcard", false, -1, -1},
    };
    for (const Case& c : kCases)
    {
        // The start value -1 shows up unchanged in the cases that are not found, which proves that
        // a failed lookup leaves both outputs alone.
        double width = -1;
        double height = -1;
        EXPECT_EQ(TLQ550_TrimmingController::TryGetFinishingSize(c.name, width, height), c.found) << c.name;
        EXPECT_NEAR(width, c.width, 0.001) << c.name;
        EXPECT_NEAR(height, c.height, 0.001) << c.name;
    }
}

TEST_F(TrimmingControllerTest, ModelSizesSelectTheirEntryInEitherUnit)
{
    struct Case
    {
        const char* locale;
        const char* longEdge;
        const char* shortEdge;
        const char* selected;
        const char* longField;
        const char* shortField;
        bool rowsEnabled;
    };
    // Field values are cut off, not rounded: 210 mm is 8.267 inches and shows 826, and 279.36 mm
    // shows 2793. For the match, 215.94 is 0.04 mm from Letter's 215.9 and is accepted, while
    // 215.96 is 0.06 mm away and becomes Custom. The rows are enabled for Custom only.
    const Case kCases[] = {
        {"de_DE.UTF-8", "210", "297", "A4", "2100", "2970", false},
        {"en_US.UTF-8", "210", "297", "A4", "826", "1169", false},
        // Inch-based sizes are found again within 0.05 mm.
        {"en_US.UTF-8", "215.9", "279.4", "Letter", "850", "1100", false},
        {"de_DE.UTF-8", "215.9", "330.2", "Legal 8.5x13", "2159", "3302", false},
        {"de_DE.UTF-8", "215.94", "279.36", "Letter", "2159", "2793", false},
        {"de_DE.UTF-8", "215.96", "279.4", "Custom", "2159", "2794", true},
        {"de_DE.UTF-8", "216", "279.4", "Custom", "2160", "2794", true},
        {"de_DE.UTF-8", "100", "200", "Custom", "1000", "2000", true},
        {"de_DE.UTF-8", "0", "0", "Custom", "0", "0", true},
    };
    Open(kTrimmerModel, kTrimmerBundle);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.locale) + " " + c.longEdge + " x " + c.shortEdge);
        // The bridge is opened once, before the loop, so the unit has to follow the locale in
        // force when the dialog is built, not the one at Open().
        ScopedEnv locale({{"LANG", c.locale}});
        SetTrim(c.longEdge, c.shortEdge);
        TLQ550_TrimmingController& dialog = Dialog("FinishedSize");
        EXPECT_EQ(dialog.selectedFinishingSize(), c.selected);
        ASSERT_NE(Sizes().selectedItem(), nullptr);
        EXPECT_EQ(Sizes().selectedItem()->representedObject, c.selected);
        EXPECT_EQ(Field("longEdgeTextField").stringValue(), c.longField);
        EXPECT_EQ(Field("shortEdgeTextField").stringValue(), c.shortField);
        EXPECT_EQ(RowsEnabled(), c.rowsEnabled);
    }
}

TEST_F(TrimmingControllerTest, LetterPickedInInchesIsWrittenInMillimetresAndFoundOnReopening)
{
    ScopedEnv locale({{"LANG", "en_US.UTF-8"}});
    Open(kTrimmerModel, kTrimmerBundle);
    // Matches no listed size, so the dialog starts on Custom and picking Letter is a real change.
    SetTrim("100", "200");
    Dialog("FinishedSize");
    EXPECT_EQ(controller->outlet<ui::TextField>("longEdgeUnitLabel")->stringValue(), "(0.01 inch)");
    ASSERT_TRUE(Sizes().pick("Letter"));
    EXPECT_EQ(Field("longEdgeTextField").stringValue(), "850");
    EXPECT_EQ(Field("shortEdgeTextField").stringValue(), "1100");
    EXPECT_FALSE(RowsEnabled());
    controller->okAction();
    EXPECT_EQ(owner.events, std::vector<std::string>{"OK"});
    // 850 hundredths of an inch are 8.5 inches, and 8.5 * 25.4 = 215.9 mm. The way back must be
    // this exact, or reopening would miss the 0.05 mm tolerance and show Custom.
    EXPECT_EQ(Model("TrimSizeLongEdge"), "215.9");
    EXPECT_EQ(Model("TrimSizeShortEdge"), "279.4");
    EXPECT_EQ(Dialog("FinishedSize").selectedFinishingSize(), "Letter");
}

TEST_F(TrimmingControllerTest, PickingASizeFillsBothRowsAndCustomKeepsThemAndEnablesThem)
{
    Open(kTrimmerModel, kTrimmerBundle);
    SetTrim("210", "297");
    Dialog("FinishedSize");
    EXPECT_EQ(controller->window().title(), "Trimming");
    EXPECT_EQ(controller->outlet<ui::TextField>("shortEdgeUnitLabel")->stringValue(), "(0.1 mm)");
    // The long-edge value holds the finished size's shorter side.
    EXPECT_EQ(controller->outlet<ui::TextField>("longEdgeLabel")->stringValue(), "Short edge");
    EXPECT_EQ(controller->outlet<ui::TextField>("shortEdgeLabel")->stringValue(), "Long edge");
    // A listed size overwrites both values and locks the rows. Custom, picked next, only unlocks
    // them, so A3's 2970 stays as the starting point for typing.
    ASSERT_TRUE(Sizes().pick("A3"));
    EXPECT_EQ(Field("longEdgeTextField").stringValue(), "2970");
    EXPECT_EQ(Field("shortEdgeTextField").stringValue(), "4200");
    EXPECT_FALSE(RowsEnabled());
    ASSERT_TRUE(Sizes().pick("Custom"));
    EXPECT_EQ(Field("longEdgeTextField").stringValue(), "2970");
    EXPECT_TRUE(RowsEnabled());
    ASSERT_TRUE(Field("shortEdgeTextField").typeText("4321"));
    controller->okAction();
    // The untouched 2970 is written as "297" without a decimal part, and the typed 4321 tenths as
    // "432.1".
    EXPECT_EQ(Model("TrimSizeLongEdge"), "297");
    EXPECT_EQ(Model("TrimSizeShortEdge"), "432.1");
}

TEST_F(TrimmingControllerTest, ARefusedTextLeavesThePreviousValueAndAnEmptyFieldIsZero)
{
    struct Case
    {
        const char* text;
        const char* shown;
        double value;
    };
    // At most four digits and nothing else are accepted, so a sign, a blank or a fifth digit
    // brings back the 1000 that was there. An empty text counts as 0, and leading zeros are
    // dropped: "0042" becomes 42.
    const Case kCases[] = {
        {"12a", "1000", 1000}, {"12345", "1000", 1000}, {"-5", "1000", 1000},   {" 12", "1000", 1000},
        {"", "0", 0},          {"0042", "42", 42},      {"9999", "9999", 9999},
    };
    Open(kTrimmerModel, kTrimmerBundle);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        SetTrim("100", "200");
        Dialog("FinishedSize");
        ui::TextField& field = Field("longEdgeTextField");
        // Puts the whole text in at once, as a paste would, and then reports the change by hand.
        // Typing key by key would be refused at the first bad character instead and leave a
        // different text.
        field.setStringValue(c.text);
        controller->controlTextDidChange(field);
        EXPECT_EQ(field.stringValue(), c.shown);
        EXPECT_EQ(controller->longEdgeValue(), c.value);
        EXPECT_EQ(controller->outlet<ui::Stepper>("longEdgeStepper")->value(), c.value);
        // The refused or accepted text may affect its own row only.
        EXPECT_EQ(Field("shortEdgeTextField").stringValue(), "2000");
    }
}

TEST_F(TrimmingControllerTest, TypingKeystrokeByKeystrokeStopsAtTheFirstRefusedOne)
{
    Open(kTrimmerModel, kTrimmerBundle);
    SetTrim("100", "200", "TrimSize");
    Dialog("TrimSize");
    // Typing replaces the 2000 already in the field. The call succeeds although the "a" is
    // refused; what counts is the text left afterwards.
    ASSERT_TRUE(Field("shortEdgeTextField").typeText("12a"));
    EXPECT_EQ(Field("shortEdgeTextField").stringValue(), "12");
    ASSERT_TRUE(Field("longEdgeTextField").typeText("12345"));
    EXPECT_EQ(Field("longEdgeTextField").stringValue(), "1234");
    // The step starts from 1234, which shows that the stepper follows the typed text and that the
    // refused fifth digit did not reach it.
    ASSERT_TRUE(controller->outlet<ui::Stepper>("longEdgeStepper")->stepUp());
    EXPECT_EQ(Field("longEdgeTextField").stringValue(), "1235");
    controller->okAction();
    EXPECT_EQ(Model("TrimSizeLongEdge"), "123.5");
    EXPECT_EQ(Model("TrimSizeShortEdge"), "1.2");
}

TEST_F(TrimmingControllerTest, CancelWritesNothingWhateverWasTyped)
{
    Open(kTrimmerModel, kTrimmerBundle);
    SetTrim("210", "297");
    Dialog("FinishedSize");
    ASSERT_TRUE(Sizes().pick("Custom"));
    ASSERT_TRUE(Field("longEdgeTextField").typeText("55"));
    // Goes through both ways of changing the values, typing and picking. The dialog keeps them to
    // itself until OK, so the model must still hold what SetTrim() wrote.
    ASSERT_TRUE(Sizes().pick("A5"));
    controller->cancelAction();
    EXPECT_EQ(owner.events, std::vector<std::string>{"Cancel"});
    EXPECT_EQ(Model("TrimSizeLongEdge"), "210");
    EXPECT_EQ(Model("TrimSizeShortEdge"), "297");
}

TEST_F(TrimmingControllerTest, RelativeTrimmingShowsNoSizeListAndTheViewFilesLabels)
{
    Open(kTrimmerModel, kTrimmerBundle);
    SetTrim("5", "2.5", "TrimSize");
    Dialog("TrimSize");
    const ui::View& main = *controller->window().contentView();
    EXPECT_EQ(Sizes().superview(), controller->outlet<ui::View>("finishingSelectionView").get());
    // The size list is still reachable as an outlet but hangs in no view, so it is not part of the
    // window.
    EXPECT_EQ(controller->outlet<ui::View>("finishingSelectionView")->superview(), nullptr);
    // Here the labels match the keys. Absolute trimming swaps them, because there the long-edge
    // value holds the shorter side.
    EXPECT_EQ(controller->outlet<ui::TextField>("longEdgeLabel")->stringValue(), "Long edge");
    EXPECT_EQ(controller->outlet<ui::TextField>("shortEdgeLabel")->stringValue(), "Short edge");
    EXPECT_EQ(Field("longEdgeTextField").stringValue(), "50");
    EXPECT_EQ(Field("shortEdgeTextField").stringValue(), "25");
    EXPECT_TRUE(RowsEnabled());
    // The value rows sit directly above the buttons.
    EXPECT_EQ(controller->outlet<ui::View>("customSizeView")->frame(), (ui::Rect{0, 44, 380, 64}));
    // The 44 points of the button strip plus 64 for the two value rows.
    EXPECT_EQ(main.frame().height, 108);
    EXPECT_EQ(controller->window().frame().height, 108);
}

TEST_F(TrimmingControllerTest, AbsoluteTrimmingStacksTheSizeListAboveTheValueRows)
{
    Open(kTrimmerModel, kTrimmerBundle);
    Dialog("FinishedSize");
    EXPECT_EQ(controller->outlet<ui::View>("customSizeView")->frame(), (ui::Rect{0, 44, 380, 64}));
    EXPECT_EQ(controller->outlet<ui::View>("finishingSelectionView")->frame(), (ui::Rect{0, 108, 380, 36}));
    // 44 for the buttons, 64 for the value rows and 36 for the size list.
    EXPECT_EQ(controller->window().frame().height, 144);
    EXPECT_EQ(Sizes().numberOfItems(), 19);
    EXPECT_EQ(Sizes().items().front().title, "SRA3");
    EXPECT_EQ(Sizes().items().back().title, "Custom");
}

TEST_F(TrimmingControllerTest, WithoutAbsoluteTrimmingOnlyTheLongEdgeRowIsShownAndOkWritesBothKeys)
{
    // The inner booklet trimmer trims relatively only.
    Open(kRelativeOnlyModel, kRelativeOnlyBundle);
    // Checks the bundle first: relative trimming must be valid and absolute trimming not,
    // otherwise the rest would test the wrong kind of family.
    ASSERT_TRUE(bridge->IsValidSettingValue("TrimSize", "TrimmingMethod"));
    ASSERT_FALSE(bridge->IsValidSettingValue("FinishedSize", "TrimmingMethod"));
    SetTrim("4", "3", "TrimSize");
    TLQ550_TrimmingController& dialog = Dialog("TrimSize");
    EXPECT_FALSE(dialog.hasShortEdgeTrimmer());
    // The row must be gone both as an outlet and from the view tree; hiding it would not be
    // enough.
    EXPECT_EQ(controller->outlet<ui::View>("shortEdgeView"), nullptr);
    EXPECT_EQ(controller->window().contentView()->findViewWithIdentifier("shortEdgeTextField"), nullptr);
    // One row instead of two: 34 points rather than 64.
    EXPECT_EQ(controller->outlet<ui::View>("customSizeView")->frame().height, 34);
    EXPECT_EQ(controller->outlet<ui::View>("longEdgeView")->frame().y, 2);
    ASSERT_TRUE(Field("longEdgeTextField").typeText("70"));
    controller->okAction();
    EXPECT_EQ(Model("TrimSizeLongEdge"), "7");
    // No field shows the short edge, yet its value has to survive OK with the 3 it was loaded
    // with.
    EXPECT_EQ(Model("TrimSizeShortEdge"), "3");
}

TEST_F(TrimmingControllerTest, NoTextIsAnUntranslatedId)
{
    Open(kTrimmerModel, kTrimmerBundle);
    // Labels and layout differ between the two methods, so both dialogs are searched.
    for (const char* method : {"FinishedSize", "TrimSize"})
    {
        Dialog(method);
        std::vector<std::string> texts{controller->window().title()};
        CollectTexts(*controller->window().contentView(), texts);
        // With relative trimming this view is outside the window and the walk above misses it.
        // With absolute trimming its texts are merely collected twice.
        CollectTexts(*controller->outlet<ui::View>("finishingSelectionView"), texts);
        for (const std::string& text : texts)
        {
            EXPECT_EQ(text.find("[X] "), std::string::npos) << text;
            EXPECT_EQ(text.find("IDS_"), std::string::npos) << text;
        }
    }
}

TEST_F(TrimmingControllerTest, ARunModalSessionEndsOnOkAndTheValuesReachTheModel)
{
    // Plays the dialog's owner in a modal session: the controller only reports the button, and the
    // delegate has to stop the session and close the window. Without the stop, runModalForWindow()
    // would not get its response code.
    struct Ender : TrimmingControllerDelegate
    {
        void trimmingControllerDidPressOK(TLQ550_TrimmingController& c) override { End(c, ui::ModalResponseOK); }
        void trimmingControllerDidPressCancel(TLQ550_TrimmingController& c) override
        {
            End(c, ui::ModalResponseCancel);
        }
        void End(TLQ550_TrimmingController& c, long code)
        {
            ui::CurrentUIServices().modal->stopModalWithCode(code);
            c.window().close();
        }
    } ender;
    Open(kTrimmerModel, kTrimmerBundle);
    TrimmingDialogContext context{bridge.get(), translation.get()};
    // Cancel comes first and must leave 1 and 2 in the model; OK must then write B5 as 182 and
    // 257. SetTrim() puts both rounds on the same start.
    for (bool ok : {false, true})
    {
        SetTrim("1", "2");
        TLQ550_TrimmingController dialog("FinishedSize", &ender, context);
        // The actions are queued before the session starts, because runModalForWindow() returns
        // only once it has ended.
        services.script().Pick("finishingSizePopup", "B5");
        if (ok)
            services.script().OK();
        else
            services.script().Cancel();
        EXPECT_EQ(services.modal().runModalForWindow(dialog.window()),
                  ok ? ui::ModalResponseOK : ui::ModalResponseCancel);
        EXPECT_FALSE(dialog.window().isVisible());
        EXPECT_EQ(Model("TrimSizeLongEdge"), ok ? "182" : "1");
        EXPECT_EQ(Model("TrimSizeShortEdge"), ok ? "257" : "2");
    }
}

}  // namespace
