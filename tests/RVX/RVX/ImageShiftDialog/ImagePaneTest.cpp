// The image pane over the print-settings singleton on the built Dovrin
// bundle: its popups, brightness and contrast, the feature sub-views, and
// the image shift dialog it runs modally.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "Controls.h"
#include "FakeCallback.h"
#include "ImagePDE.h"
#include "MacDataModelInterface.h"
#include "PPDSettings.h"
#include "PrintDialogCups.h"
#include "PrintSettings.h"
#include "ScopedEnv.h"
#include "TableView.h"
#include "TempFolder.h"
#include "UIServices.h"

namespace
{

// Shared by the tests and left unchanged; the test that edits the feature list works on its own
// copy in a temporary folder.
const std::string kBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kPPD = std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd";

std::string ReadText(const std::string& path)
{
    // Binary mode keeps the bytes as they are, so a file that is read, edited and written back
    // changes only where it was edited. A file that can't be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every text a view shows: titles, values, popup items, matrix cells.
void CollectTexts(const ui::View& view, std::vector<std::string>& texts)
{
    // Each view's own texts come first and those of its subviews follow. Popup items and matrix
    // cells are not subviews, so they are gathered separately, after a check of the kind that
    // makes the cast valid.
    texts.push_back(view.title());
    texts.push_back(view.stringValue());
    if (view.kind() == ui::ViewKind::PopUpButton)
    {
        for (const auto& item : static_cast<const ui::PopUpButton&>(view).items())
            texts.push_back(item.title);
    }
    if (view.kind() == ui::ViewKind::Matrix)
    {
        for (const auto& cell : static_cast<const ui::Matrix&>(view).cells())
            texts.push_back(cell.title);
    }
    for (const auto& sub : view.subviews())
        CollectTexts(*sub, texts);
}

// Fixture for the pane over the shared print settings singleton. SetUp only prepares the PPD and
// the callback; the binding is left to Show, so that a test can choose its bundle. Tests then act
// on controls and read the outcome from the model.
class ImagePaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ppd = OpenPPDFile(kPPD);
        ASSERT_NE(ppd, nullptr);
        MarkPPDDefaults(ppd);
        callback.ppd = ppd;
        callback.uri = "file:///dev/null";
    }
    void TearDown() override
    {
        // The pane is destroyed while its model still exists, and the PPD is closed last because
        // the settings were built on it.
        pane.reset();
        settings().flushDataModel();
        ClosePPDFile(ppd);
    }
    static TLQ550_PrintSettings& settings() { return TLQ550_PrintSettings::sharedInstance(); }

    // Binds the singleton to the bundle and creates the pane, shown.
    TLQ550_ImagePDE& Show(const std::string& bundle = kBundle)
    {
        // Binding comes first, since the pane is created over the singleton's current model. The
        // view is then built, and willShow brings it up to date.
        settings().instanceWithPDECallbackPluging(&callback, std::make_shared<TLQ550_PPDSettings>(&callback), bundle);
        std::unique_ptr<IPDEPane> created = TLQ550_PDEPane::Create<TLQ550_ImagePDE>(&callback);
        pane.reset(static_cast<TLQ550_ImagePDE*>(created.release()));
        EXPECT_NE(pane->panelView(), nullptr);
        pane->willShow();
        return *pane;
    }
    std::string Model(const std::string& key)
    {
        return settings().printSettingsFromDataModelForKey(key).value_or("<none>");
    }
    void SetModel(const std::string& key, const std::string& value)
    {
        // The singleton takes the value first and the key second, the reverse of this helper's
        // order.
        ASSERT_TRUE(settings().updatePrintSettingsToDataModel(value, key)) << key << " = " << value;
    }
    // A control of the pane's view by its identifier.
    template <class T>
    T& Control(const char* name)
    {
        ui::View* view = pane->panelView()->findViewWithIdentifier(name);
        EXPECT_NE(view, nullptr) << name;
        // Casting to a reference means that a control of the wrong class throws std::bad_cast and
        // fails the test, and is never used as something it isn't.
        return dynamic_cast<T&>(*view);
    }

    TempFolder home;
    // LC_ALL and LC_MEASUREMENT take precedence over LANG, and LANGUAGE does so for messages, so
    // they are listed as well to keep the settings of the machine out of the test. The folder
    // above must exist first because its path is used here.
    ScopedEnv env{{"HOME", home.path().c_str()}, {"XDG_CACHE_HOME", home.path().c_str()},
                  {"LANG", "de_DE.UTF-8"},       {"LC_ALL", nullptr},
                  {"LC_MEASUREMENT", nullptr},   {"LANGUAGE", nullptr}};
    ui::HostUIServices services;
    FakeCallback callback;
    ppd_file_s* ppd = nullptr;
    std::unique_ptr<TLQ550_ImagePDE> pane;
};

TEST_F(ImagePaneTest, TheCustomBrightnessRowWritesCustomAndEnablesTheSlider)
{
    Show();
    auto& brightness = Control<ui::Matrix>("brightness");
    auto& slider = Control<ui::Slider>("brightnessSlider");
    ASSERT_EQ(Model("Brightness"), "BrightnessDefault");
    // Row 0 is the default and row 1 the custom one; the slider is enabled only with row 1.
    EXPECT_EQ(brightness.selectedIndex(), 0);
    EXPECT_FALSE(slider.isEnabled());

    ASSERT_TRUE(brightness.clickCellWithTitle("Custom"));
    EXPECT_EQ(Model("Brightness"), "BrightnessCustom");
    EXPECT_EQ(brightness.selectedIndex(), 1);
    EXPECT_TRUE(slider.isEnabled());
    ASSERT_TRUE(slider.slideTo(-3));
    EXPECT_EQ(Model("BrightnessValue"), "-3");
    // The pane's own accessor must agree with the model, which holds the number as text.
    EXPECT_EQ(pane->selBrightnessVal(), -3);
    // Contrast is a row of its own and stays default.
    EXPECT_EQ(Model("Contrast"), "ContrastDefault");
    EXPECT_FALSE(Control<ui::Slider>("contrastSlider").isEnabled());

    ASSERT_TRUE(brightness.clickCellWithTitle("Default"));
    EXPECT_EQ(Model("Brightness"), "BrightnessDefault");
    EXPECT_FALSE(slider.isEnabled());
}

TEST_F(ImagePaneTest, TheContrastSliderWritesWholeNumbersAndAnotherRowChangesNothing)
{
    Show();
    ASSERT_TRUE(Control<ui::Matrix>("contrast").clickCellWithTitle("Custom"));
    // 4.4 lies between two whole numbers and must be stored as "4".
    ASSERT_TRUE(Control<ui::Slider>("contrastSlider").slideTo(4.4));
    EXPECT_EQ(Model("ContrastValue"), "4");
    // The matrix has rows 0 and 1, so 2 lies past the end and -1 stands for no selection. Both
    // must leave "ContrastCustom" in place.
    pane->OnSelectChangeContrast(2);
    pane->OnSelectChangeContrast(-1);
    EXPECT_EQ(Model("Contrast"), "ContrastCustom");
    EXPECT_EQ(pane->selectionForKey("Contrast"), "ContrastCustom");
}

TEST_F(ImagePaneTest, TheModelsBrightnessIsShownWhenThePaneIsShown)
{
    Show();
    // Written to the model after the pane is shown, so the controls can only be right if the pane
    // follows changes made outside it.
    SetModel("Brightness", "BrightnessCustom");
    SetModel("BrightnessValue", "7");
    // The change notice refreshed the shown pane.
    EXPECT_EQ(Control<ui::Matrix>("brightness").selectedIndex(), 1);
    EXPECT_EQ(Control<ui::Slider>("brightnessSlider").value(), 7);
    EXPECT_TRUE(Control<ui::Slider>("brightnessSlider").isEnabled());
}

TEST_F(ImagePaneTest, WithPrinterDefaultThePropertiesButtonIsDisabledAndAClickDoesNothing)
{
    Show();
    auto& properties = Control<ui::Button>("imageShiftProperties");
    ASSERT_EQ(Model("Image shift"), "Printer Default");
    EXPECT_EQ(pane->selectionForKey("Image shift"), "Printer Default");
    EXPECT_FALSE(properties.isEnabled());
    EXPECT_FALSE(properties.performClick());
    // Even called directly, no dialog opens and no modal run starts.
    services.script().OK();
    pane->OnClickImageShiftProperties();
    EXPECT_EQ(pane->imageShiftController(), nullptr);
    EXPECT_EQ(services.script().remaining(), 1u);

    ASSERT_TRUE(Control<ui::PopUpButton>("imageShiftPopup").pick("Independent"));
    EXPECT_EQ(Model("Image shift"), "Independent");
    EXPECT_TRUE(properties.isEnabled());
}

TEST_F(ImagePaneTest, ThePropertiesButtonRunsTheDialogWhichWritesTheShiftsAndIsReleased)
{
    Show();
    ASSERT_TRUE(Control<ui::PopUpButton>("imageShiftPopup").pick("Independent"));
    // The fields take tenths of the stored unit: 15 is stored as "1.5" and -20 as "-2", without a
    // trailing zero. Both steps are queued before the click because the click returns only after
    // the dialog has closed.
    services.script().Type("frontHorText", "15");
    services.script().Type("frontVerText", "-20");
    services.script().OK();
    ASSERT_TRUE(Control<ui::Button>("imageShiftProperties").performClick());
    EXPECT_EQ(services.modal().lastError(), "");
    EXPECT_EQ(services.script().remaining(), 0u);
    EXPECT_EQ(services.modal().modalDepth(), 0);
    EXPECT_EQ(pane->imageShiftController(), nullptr);
    EXPECT_EQ(Model("Front Horizontal Image Shift"), "1.5");
    EXPECT_EQ(Model("Front Vertical Image Shift"), "-2");
}

TEST_F(ImagePaneTest, CancelInTheDialogWritesNothing)
{
    Show();
    ASSERT_TRUE(Control<ui::PopUpButton>("imageShiftPopup").pick("Back mirrors front"));
    services.script().Type("frontHorText", "15");
    services.script().Cancel();
    ASSERT_TRUE(Control<ui::Button>("imageShiftProperties").performClick());
    EXPECT_EQ(services.modal().lastError(), "");
    EXPECT_EQ(pane->imageShiftController(), nullptr);
    // The typed 15 would have been stored as "1.5"; the model must still hold the "0" it had
    // before.
    EXPECT_EQ(Model("Front Horizontal Image Shift"), "0");
}

TEST_F(ImagePaneTest, PopupsOfferTheValidValuesAndPickingOneWritesItsKeyword)
{
    Show();
    MacDataModelInterface& bridge = *settings().dataModelInterface();
    for (const char* key : {"Halftone", "Halftone text", "Resolution", "Colour management", "Image shift", "Fattening",
                            "Minimum line width"})
    {
        const auto& choices = pane->choicesForKey(key);
        // Dovrin has no text and graphics halftones.
        EXPECT_EQ(choices.empty(), std::string(key) == "Halftone text") << key;
        const PlatformDictionary offered = bridge.ReturnValuesForDataModelKey(key);
        // Dovrin has no perfect binder, which cover and body shift needs.
        for (const auto& entry : offered.entries())
            EXPECT_EQ(TLQ550_PDEPane::Offers(choices, entry.first),
                      bridge.IsValidSettingValue(entry.first, key) && entry.first != "Cover And Body")
                << key << " " << entry.first;
        EXPECT_FALSE(bridge.IsValidSettingValue("PerfectBindLocationLeft", "Binding"));
    }
    // The graphics halftones are the text halftones.
    EXPECT_EQ(pane->choicesForKey("Halftone graphics"), pane->choicesForKey("Halftone text"));

    auto& resolution = Control<ui::PopUpButton>("resolutionPopup");
    // The last choice is taken from the pane itself, keyword first and title second, so the test
    // doesn't depend on which resolutions the bundle has.
    const std::string keyword = pane->choicesForKey("Resolution").rbegin()->first;
    const std::string title = pane->choicesForKey("Resolution").rbegin()->second;
    ASSERT_TRUE(resolution.pick(title));
    EXPECT_EQ(Model("Resolution"), keyword);
    EXPECT_EQ(resolution.selectedItem()->representedObject, keyword);
    EXPECT_EQ(pane->selectionForKey("Resolution"), keyword);
}

TEST_F(ImagePaneTest, AFeatureListThatEnablesOnlyBrightnessAndContrastShowsOnlyThatSubView)
{
    TempFolder copy;
    const std::string bundle = copy.path() + "/Dovrin.bundle";
    ChildOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    // Copied because the feature list is about to be rewritten, and the built bundle is shared
    // with other tests.
    ASSERT_EQ(RunChild({"/bin/cp", "-R", kBundle, bundle}, options).exitStatus, 0);
    const std::string list = bundle + "/Contents/Resources/FeatureListMac.xml";
    // Every feature the list gives the pane, a new row's too, but brightness
    // and contrast is switched off.
    std::string features = ReadText(list);
    const std::string kOwned = "\" value=\"ImagePDE\"/>";
    const std::string kKept = "IDD_FEA_BRIGHTNESS_CONTRAST";
    int switchedOff = 0;
    // kOwned starts at the quote that closes the key, so each hit marks the end of a key's name.
    // Searching on from at + 1 also passes over the kept entry, whose text still matches.
    for (size_t at = features.find(kOwned); at != std::string::npos; at = features.find(kOwned, at + 1))
    {
        // Steps back to the nearest key=" and over its five characters, which leaves the name
        // between key and at. For the brightness and contrast entry that is exactly kKept, so it
        // is not replaced.
        const size_t key = features.rfind("key=\"", at) + 5;
        if (features.compare(key, at - key, kKept) != 0)
        {
            features.replace(at, kOwned.size(), "\" value=\"false\"/>");
            ++switchedOff;
        }
    }
    // The full pane stacks seven views, so at least six must have been switched off. This also
    // stops the test if the list could not be read or its lines are written differently.
    ASSERT_GE(switchedOff, 6) << features;
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before Show reads the bundle.
    std::ofstream(list, std::ios::binary | std::ios::trunc) << features;

    Show(bundle);
    ui::View* root = pane->panelView();
    ASSERT_EQ(root->subviews().size(), 1u);
    EXPECT_EQ(root->subviews()[0]->identifier(), "imageQualityAdjust");
    // With the other rows gone, the remaining view must sit at the pane's starting position and
    // leave no gap where they would have been.
    EXPECT_EQ(root->subviews()[0]->frame().x, 10);
    EXPECT_EQ(root->subviews()[0]->frame().y, 1);
    EXPECT_EQ(root->findViewWithIdentifier("imageShiftProperties"), nullptr);
}

TEST_F(ImagePaneTest, EveryEnabledFeatureIsStackedInOrderAndNoControlShowsAnUntranslatedId)
{
    Show();
    ui::View* root = pane->panelView();
    std::vector<std::string> shown;
    for (const auto& sub : root->subviews())
        shown.push_back(sub->identifier());
    EXPECT_EQ(shown, (std::vector<std::string>{"halfTone", "resolution", "fattening", "minLineWidth", "colourMgmt",
                                               "imageShift", "imageQualityAdjust"}))
        << "the rows the pane stacks, in order: a new row's view joins this list where featureSubViews() puts its "
           "feature, and is missing when its feature's line in FeatureListMac.xml is";
    // Asked again, nothing is added twice.
    EXPECT_EQ(pane->panelView()->subviews().size(), shown.size());
    std::vector<std::string> texts;
    CollectTexts(*root, texts);
    for (const std::string& text : texts)
    {
        // A marker "[X] " anywhere or a leading "IDS_" means that a text was not found in the
        // string tables. Short and empty texts pass, since compare only looks at the characters
        // that are there.
        EXPECT_EQ(text.find("[X] "), std::string::npos) << text;
        EXPECT_NE(text.compare(0, 4, "IDS_"), 0) << text;
    }
    EXPECT_EQ(pane->panelName(), "Image");
}

}  // namespace
