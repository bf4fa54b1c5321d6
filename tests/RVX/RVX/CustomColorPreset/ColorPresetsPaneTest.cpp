// The Color pane and the custom colour preset dialog over the built Dovrin
// bundle: the real settings store with the dialog's catalog-based constraint
// handler and the colour-set validator, a colour set parsed into the model
// as the printer's answer is, and modal runs played by a script that may
// also change the model between two steps.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BundleCopy.h"
#include "CNewConstraintHandler.h"
#include "ColorPresetsPDE.h"
#include "ColorSetInputValidator.h"
#include "Controls.h"
#include "FilterTestSupport.h"
#include "HostCallback.h"
#include "IConfigureDataModel.h"
#include "JobOptions.h"
#include "MacDataModelInterface.h"
#include "PPDSettings.h"
#include "PrintDialogCups.h"
#include "PrintSettings.h"
#include "PrinterDocuments.h"
#include "ScopedEnv.h"
#include "StringServices.h"
#include "TempFolder.h"
#include "UIServices.h"

// The test program defines this static factory itself, so code linked into it that asks for a
// constraint handler gets a CNewConstraintHandler over the capabilities it passes in. Each call
// makes a new object. A second definition from a linked library would break the one-definition
// rule.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CNewConstraintHandler(pCapabilities);
}

namespace
{

// The explicit std::string is needed because two string literals can't be joined with +. Tests
// share this built bundle and must leave it unchanged; the ones that need other feature settings
// bind to a BundleCopy instead.
const std::string kBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kPPD = std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd";

// What the plug-in's factory gives the bridge, less the handlers.
class ValidatorOnlyFactory : public IPrinterCommunicationFactory
{
public:
    IConfigureDataModel* CreateSnmpHandler(IDataModel*) override { return nullptr; }
    IConfigureDataModel* CreateMediaCatalogHandler() override { return nullptr; }
    IConfigureDataModel* CreateMediaUsageHandler() override { return nullptr; }
    IConfigureDataModel* CreateDestinationsHandler() override { return nullptr; }
    IConfigureDataModel* CreateColorPresetsHandler() override { return nullptr; }
    // The one call that yields an object, a new validator each time. The factory has to be
    // registered before the bridge is bound, which is why SetUp sets it ahead of Bind.
    IConstraint* CreateColorSetInputValidator() override { return NewColorSetInputValidator(); }
};

// Modal steps, and code that runs between two of them.
class StepList : public ui::IModalScript
{
public:
    void Pick(const std::string& target, const std::string& title) { Add({ui::ScriptStep::Pick, target, title}); }
    // The wanted state travels as the text "on" or "off" in the field that carries the title for a
    // Pick.
    void Check(const std::string& target, bool on) { Add({ui::ScriptStep::Check, target, on ? "on" : "off"}); }
    void OK() { Add({ui::ScriptStep::OK, "", ""}); }
    void Cancel() { Add({ui::ScriptStep::Cancel, "", ""}); }
    // Queues code in the same deque as the steps, which keeps its place among them. Its step stays
    // empty, and the non-null function is what marks the entry as code, so an empty function here
    // would be handed out as a step.
    void Run(std::function<void()> code) { m_entries.push_back({{}, std::move(code)}); }
    // Runs queued code until a real step turns up, then hands that step out. With Pick, Run,
    // Cancel queued, the first call returns Pick, the second runs the code and returns Cancel, and
    // the third returns false. Code therefore sees the state left when the next step is asked for.
    bool NextStep(ui::ScriptStep& step) override
    {
        while (!m_entries.empty())
        {
            // The entry is taken out of the queue before its code runs, so the code may queue
            // further entries or read remaining() without touching the one in progress.
            Entry entry = std::move(m_entries.front());
            m_entries.pop_front();
            if (entry.code)
            {
                entry.code();
                continue;
            }
            step = entry.step;
            return true;
        }
        // Also reached when the last entries were code: they have run by then, but there is no
        // step left to give.
        return false;
    }
    // Counts queued code as well as steps. Code queued behind the OK or Cancel that ends a run
    // would be left over and counted here, so tests queue their probes before the closing step.
    size_t remaining() const { return m_entries.size(); }

private:
    struct Entry
    {
        ui::ScriptStep step;
        std::function<void()> code;
    };
    // The null function marks the entry as a step for NextStep.
    void Add(ui::ScriptStep step) { m_entries.push_back({std::move(step), nullptr}); }
    std::deque<Entry> m_entries;
};

// ParseColorSetToDataModel takes wide text, while the colour sets here are kept as narrow strings.
std::wstring Wide(const std::string& text)
{
    return stringToWString(text);
}

// Two presets, both bars, two profiles of each kind and one mapping group.
const char kColourSetWithBars[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<coloursettings>
  <colourmodes colourmoderef="Office">
    <colourmode>
      <name>Office</name>
      <description>Office documents</description>
      <colour>Yes</colour>
      <rgb><profile>sRGB</profile><intent>Perceptual</intent><overrule>No</overrule></rgb>
      <cmyk><profile>FOGRA39_Coated</profile><intent>Perceptual</intent><overrule>No</overrule></cmyk>
      <spotcolourmatching>Yes</spotcolourmatching>
      <halftoning>Gradation</halftoning>
      <halftoningtext>Resolution</halftoningtext>
      <colourmappinggroup>None</colourmappinggroup>
    </colourmode>
    <colourmode>
      <name>Photo</name>
      <description></description>
      <colour>Yes</colour>
      <rgb><profile>AdobeRGB</profile><intent>Relative Colorimetric</intent><overrule>Yes</overrule></rgb>
      <cmyk><profile>GRACoL</profile><intent>Saturation</intent><overrule>Yes</overrule></cmyk>
      <spotcolourmatching>Yes</spotcolourmatching>
      <halftoning>Error Diffusion</halftoning>
      <halftoningtext>Gradation</halftoningtext>
      <colourmappinggroup>Group 1</colourmappinggroup>
    </colourmode>
  </colourmodes>
  <rgbprofiles><profile>sRGB</profile><profile>AdobeRGB</profile></rgbprofiles>
  <cmykprofiles><profile>FOGRA39_Coated</profile><profile>GRACoL</profile></cmykprofiles>
  <colourbars><colourbar>Bar 1</colourbar></colourbars>
  <infobars><infobar>Info 1</infobar></infobars>
  <colourmappinggroups><colourmappinggroup>Group 1</colourmappinggroup></colourmappinggroups>
</coloursettings>
)";

// The colour set the bundle ships: one preset, no bars.
std::string BundleColourSet()
{
    // Read from the source tree's shared resources, not from the built bundle, so this text is the
    // same whichever bundle a test binds to.
    return ReadFile(std::string(OSPREL_SOURCE_DIR) + "/resources/shared/Col.Vek");
}

// The eleven values the custom dialog edits and the preset.
const char* const kColourKeys[] = {"colorTicket",       "RgbSourceProfile",      "RgbRenderingIntent",
                                   "RgbOverrule",       "CmykSourceProfile",     "CmykRenderingIntent",
                                   "CmykOverrule",      "SpotColourMatching",    "Halftone text",
                                   "Halftone graphics", "ColorMappingGroupName", "colorPreset"};

std::vector<std::string> Titles(const ui::PopUpButton& popup)
{
    // Keeps the popup's own order, so comparing the result with a list checks the order of the
    // items as well as their names.
    std::vector<std::string> titles;
    for (const auto& item : popup.items())
        titles.push_back(item.title);
    return titles;
}

// Every text a view tree shows.
void CollectTexts(const ui::View& view, std::vector<std::string>& texts)
{
    // Value and title are both collected, empty or not, because the caller only searches them.
    // Popup items and matrix cells are not subviews, so they need the two branches below.
    texts.push_back(view.stringValue());
    texts.push_back(view.title());
    // The kind check is what makes the static_cast valid; a view of another kind must not reach
    // it.
    if (view.kind() == ui::ViewKind::PopUpButton)
        for (const auto& item : static_cast<const ui::PopUpButton&>(view).items())
            texts.push_back(item.title);
    if (view.kind() == ui::ViewKind::Matrix)
        for (const auto& cell : static_cast<const ui::Matrix&>(view).cells())
            texts.push_back(cell.title);
    for (const auto& sub : view.subviews())
        CollectTexts(*sub, texts);
}

std::vector<std::string> UntranslatedTexts(const ui::View& view)
{
    std::vector<std::string> texts, bad;
    CollectTexts(view, texts);
    // A text is bad if it holds "[X] " anywhere or starts with "IDS_". So "IDS_OK" is reported and
    // "See IDS_OK" is not. compare accepts texts shorter than four characters, empty ones
    // included, and they simply don't match.
    for (const std::string& text : texts)
        if (text.find("[X] ") != std::string::npos || text.compare(0, 4, "IDS_") == 0)
            bad.push_back(text);
    return bad;
}

// Fixture around the print settings singleton, which outlives each test. SetUp installs the
// services, opens the PPD and binds the bridge; a test then loads a colour set, shows the pane and
// queues steps before it opens the dialog. TearDown takes everything back, since the singleton and
// the installed services hold pointers to members of this object.
class ColorPresetsPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The service table is filled before it is installed. One recorder stands behind alerts,
        // save panels, errors and URLs, while modal runs go to the runner that plays the step
        // list.
        services.mainQueue = &queue;
        services.modal = &modal;
        services.alerts = &recorder;
        services.savePanels = &recorder;
        services.errors = &recorder;
        services.urls = &recorder;
        ui::InstallUIServices(&services);
        ppd = OpenPPDFile(kPPD);
        ASSERT_NE(ppd, nullptr);
        // The defaults are marked before the callback gets the PPD, so the settings built on it in
        // Bind start from the marked choices.
        MarkPPDDefaults(ppd);
        callback.setPPD(ppd);
        callback.setDeviceURI("file:///dev/null");
        settings().setPrinterCommunicationFactory(&factory);
        Bind(kBundle);
    }
    // Binds the singleton to a bundle; a bridge that exists is dropped first.
    void Bind(const std::string& bundle)
    {
        // Without the flush, a second Bind in the same test would meet the bridge of the earlier
        // bundle, and the colour set loaded into it.
        settings().flushDataModel();
        settings().instanceWithPDECallbackPluging(&callback, std::make_shared<TLQ550_PPDSettings>(&callback), bundle);
        ASSERT_NE(settings().dataModelInterface(), nullptr);
    }
    void TearDown() override
    {
        // The pane goes first, while the model it was shown over still exists. The model is
        // flushed before the factory is unregistered, and the PPD is closed only after both pane
        // and model are done with it.
        pane.reset();
        settings().flushDataModel();
        settings().setPrinterCommunicationFactory(nullptr);
        // The printing flag and the cached settings live in the singleton, so they are cleared
        // here to keep one test's state out of the next.
        settings().setIsAlreadyPrinting(false);
        settings().setCachedPrintSettings(std::nullopt);
        ClosePPDFile(ppd);
        // The installed table is a member of this fixture and is about to be destroyed, so the
        // global pointer to it must be cleared.
        ui::InstallUIServices(nullptr);
    }
    static TLQ550_PrintSettings& settings() { return TLQ550_PrintSettings::sharedInstance(); }
    // Looked up on every call instead of being kept, because Bind replaces the bridge. It needs a
    // bound bridge, as the pointer is dereferenced unchecked.
    MacDataModelInterface& bridge() { return *settings().dataModelInterface(); }

    void LoadColourSet(const std::string& text)
    {
        // Puts the presets, profiles, bars and mapping groups into the current bridge's model. A
        // later Bind drops them, so a test that rebinds must load its colour set afterwards.
        ASSERT_TRUE(ParseColorSetToDataModel(*bridge().getDataModelInterfacePointer(), Wide(text)));
    }
    std::string Get(const std::string& key) { return bridge().TryGetDataItemforKey(key).value_or("<none>"); }
    void Set(const std::map<std::string, std::string>& values)
    {
        // All pairs go into one dictionary and reach the bridge in a single call, so they are
        // handed over as one change and not as one call per key.
        PlatformDictionary dictionary;
        for (const auto& entry : values)
            dictionary.setString(entry.first, entry.second);
        ASSERT_TRUE(bridge().TrySetDataItems(dictionary));
    }
    std::map<std::string, std::string> ColourValues()
    {
        std::map<std::string, std::string> values;
        for (const char* key : kColourKeys)
            values[key] = Get(key);
        return values;
    }

    // Creates the pane, asks for its view and shows it.
    ui::View& ShowPane()
    {
        std::unique_ptr<IPDEPane> created = TLQ550_PDEPane::Create<TLQ550_ColorPresetsPDE>(&callback);
        // Create returns the base type, but its template argument fixes the real one, so the
        // static_cast holds. release passes ownership on, and reset destroys a pane left from an
        // earlier call.
        pane.reset(static_cast<TLQ550_ColorPresetsPDE*>(created.release()));
        ui::View* root = pane->panelView();
        EXPECT_NE(root, nullptr);
        // The view is asked for first and only then told that it will show, the order the tests
        // rely on for a filled, current set of controls.
        pane->willShow();
        return *root;
    }
    template <class T>
    T& Control(const std::string& name)
    {
        // Searches the whole pane view by identifier. The cast below is unchecked, so T has to be
        // the real class of the control with that name.
        ui::View* view = pane->panelView()->findViewWithIdentifier(name);
        EXPECT_NE(view, nullptr) << name;
        return *static_cast<T*>(view);
    }
    ui::PopUpButton& Popup(const std::string& name) { return Control<ui::PopUpButton>(name); }
    std::vector<std::string> SubViews()
    {
        std::vector<std::string> names;
        // Direct children only, in the order the pane holds them, so nested controls don't appear
        // in the layout checks.
        for (const auto& view : pane->panelView()->subviews())
            names.push_back(view->identifier());
        return names;
    }
    // Clicks the pane's custom button; the modal run plays the steps.
    void RunCustomDialog()
    {
        // The click returns only when the modal run is over, so steps must be queued beforehand
        // and results captured by queued code. The checks after it catch a step that failed,
        // entries never played and a controller that outlived its dialog.
        ASSERT_TRUE(Control<ui::Button>("customPreset").performClick());
        EXPECT_EQ(modal.lastError(), "");
        EXPECT_EQ(steps.remaining(), 0u);
        EXPECT_EQ(pane->customColorPresetController(), nullptr);
    }
    // A control of the open dialog.
    template <class T>
    std::shared_ptr<T> Dialog(const std::string& name)
    {
        // Usable only from code queued with Run, since the pane has a controller just while the
        // dialog is open; RunCustomDialog checks that it is null afterwards.
        return pane->customColorPresetController()->outlet<T>(name);
    }

    // Declaration order matters here: the environment below reads this folder's path, so the
    // folder must be built first and destroyed last.
    TempFolder home;
    ScopedEnv env{{"HOME", home.path().c_str()}, {"XDG_CACHE_HOME", home.path().c_str()}, {"LANG", "C"}};
    ui::MainQueue queue;
    StepList steps;
    // Declared after the step list and the queue because its constructor takes both.
    ui::ModalRunner modal{steps, &queue};
    ui::UIRecorder recorder;
    ui::UIServices services;
    ValidatorOnlyFactory factory;
    HostCallback callback{&services};
    ppd_file_s* ppd = nullptr;
    std::unique_ptr<TLQ550_ColorPresetsPDE> pane;
};

TEST_F(ColorPresetsPaneTest, ThePresetPopupListsEveryPresetAndTheCustomEntry)
{
    struct Case
    {
        const char* name;
        std::string colourSet;
        std::vector<std::string> titles;
    };
    // The popup is expected to hold "Custom" even when no colour set was loaded; loaded presets
    // are added to it.
    const Case kCases[] = {
        {"no colour set", "", {"Custom"}},
        {"the bundle's", BundleColourSet(), {"Custom", "Standard"}},
        {"with bars", kColourSetWithBars, {"Custom", "Office", "Photo"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The first case skips loading and so shows the pane over a model that has received no
        // colour set.
        if (!c.colourSet.empty())
            LoadColourSet(c.colourSet);
        ShowPane();
        EXPECT_EQ(Titles(Popup("colorPresetList")), c.titles);
        EXPECT_EQ(UntranslatedTexts(*pane->panelView()), std::vector<std::string>());
        pane.reset();
        // Pane and model are dropped after each case, otherwise the presets of one case could
        // still be listed in the next.
        settings().flushDataModel();
    }
}

TEST_F(ColorPresetsPaneTest, PickingAPresetAppliesItsValuesAndTheCustomEntryKeepsThem)
{
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    ASSERT_TRUE(Popup("colorPresetList").pick("Photo"));
    // The model's keywords differ from the words in the colour set: "Relative Colorimetric"
    // becomes "Relative", "Yes" becomes "Color", "true" or "On" depending on the key, "Gradation"
    // for text becomes "HalftoneCoarse" and "Error Diffusion" for graphics becomes
    // "HalftoneVeryFine".
    const std::map<std::string, std::string> photo = {{"colorTicket", "Color"},
                                                      {"RgbSourceProfile", "AdobeRGB"},
                                                      {"RgbRenderingIntent", "Relative"},
                                                      {"RgbOverrule", "true"},
                                                      {"CmykSourceProfile", "GRACoL"},
                                                      {"CmykRenderingIntent", "Saturation"},
                                                      {"CmykOverrule", "true"},
                                                      {"SpotColourMatching", "On"},
                                                      {"Halftone text", "HalftoneCoarse"},
                                                      {"Halftone graphics", "HalftoneVeryFine"},
                                                      {"ColorMappingGroupName", "Group 1"},
                                                      {"colorPreset", "Photo"}};
    EXPECT_EQ(ColourValues(), photo);
    EXPECT_EQ(Popup("colorPresetList").titleOfSelectedItem(), "Photo");

    ASSERT_TRUE(Popup("colorPresetList").pick("Custom"));
    std::map<std::string, std::string> custom = photo;
    // Going to the custom entry clears the preset name and nothing else, so the user goes on from
    // Photo's values.
    custom["colorPreset"] = "";
    EXPECT_EQ(ColourValues(), custom);
    EXPECT_EQ(Popup("colorPresetList").titleOfSelectedItem(), "Custom");
}

TEST_F(ColorPresetsPaneTest, APickedPresetReachesTheTicketThroughCupsfilter)
{
    // The ticket carries preset values only where the driver settings enable
    // colour presets.
    BundleCopy copy("Dovrin", {PresetsEnabled()});
    ASSERT_TRUE(copy.ok) << copy.error;
    // Replaces the bridge SetUp bound, so the colour set has to be loaded after this line and not
    // before.
    Bind(copy.bundle);
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    ASSERT_TRUE(Popup("colorPresetList").pick("Photo"));
    std::string error;
    // Moves the pane's values into the callback's settings, from which the job options for
    // cupsfilter are built below. Without it the filter would not see the picked preset.
    ASSERT_TRUE(pane->saveValuesAndReturnError(&error)) << error;
    const std::string job = home.path() + "/job.ps";
    WriteFile(job, SamplePostScript());
    // The copy's PPD is used, not the shipped one, so the filter works with the same changed
    // bundle as the pane.
    const FilterRun run = RunThroughCupsfilter(copy.ppd, JobOptionsFromSession(callback.settings(), ""), job);
    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    std::string ticket, why;
    // Separates the ticket from the PostScript that was sent in, so the queries below see the
    // ticket alone.
    ASSERT_TRUE(SplitOutput(run.output, SamplePostScript(), ticket)) << run.output;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    struct Case
    {
        const char* xpath;
        std::vector<std::string> want;
    };
    // Values are compared by position: for RGB the ticket must hold a "Retag" operation before the
    // "Convert" one. The intents are Photo's, written in the ticket's own spelling, such as
    // "RelativeColorimetric" for the model's "Relative".
    const Case kCases[] = {
        {"//j:ColorCorrectionParams/@vek:ColorPresetName", {"Photo"}},
        {"//j:ColorSpaceConversionOp[@SourceCS='RGB']/@Operation", {"Retag", "Convert"}},
        {"//j:ColorSpaceConversionOp[@SourceCS='RGB' and @Operation='Convert']/@RenderingIntent",
         {"RelativeColorimetric"}},
        {"//j:ColorSpaceConversionOp[@SourceCS='CMYK' and @Operation='Convert']/@RenderingIntent", {"Saturation"}},
        {"//j:ColorantControl/@ProcessColorModel", {"DeviceCMYK"}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(TicketValues(ticket, c.xpath), c.want) << c.xpath << "\n" << ticket;
    const std::vector<std::string> urls = TicketValues(ticket, "//j:FileSpec[@ResourceUsage='SourceProfile']/@URL");
    // Fatal on purpose, because the next two lines index the list. The RGB profile is expected
    // first and the CMYK profile second.
    ASSERT_EQ(urls.size(), 2u) << ticket;
    EXPECT_NE(urls[0].find("AdobeRGB"), std::string::npos) << urls[0];
    EXPECT_NE(urls[1].find("GRACoL"), std::string::npos) << urls[1];
}

TEST_F(ColorPresetsPaneTest, BarsAreLaidOutOnceTheColourSetBringsThem)
{
    LoadColourSet(BundleColourSet());
    ShowPane();
    EXPECT_EQ(SubViews(), (std::vector<std::string>{"colorPresets"}));
    // The printer's answer arrives while the pane is shown.
    LoadColourSet(kColourSetWithBars);
    // ShowPane is not called again, so the two new views can only come from the shown pane
    // following the change in the model.
    ASSERT_EQ(SubViews(), (std::vector<std::string>{"colorBarView", "infoBarView", "colorPresets"}));
    const auto& views = pane->panelView()->subviews();
    // The y values fall in the order of the subviews, and the last view stays at 1, so the bars
    // are placed beyond the presets row without moving it.
    EXPECT_GT(views[0]->frame().y, views[1]->frame().y);
    EXPECT_GT(views[1]->frame().y, views[2]->frame().y);
    EXPECT_EQ(views[2]->frame().y, 1);
    // "None" is not in the colour set; the popup offers it beside the bars that were loaded.
    EXPECT_EQ(Titles(Popup("colorBarList")), (std::vector<std::string>{"Bar 1", "None"}));
    EXPECT_EQ(Titles(Popup("infoBarList")), (std::vector<std::string>{"Info 1", "None"}));
    EXPECT_EQ(UntranslatedTexts(*pane->panelView()), std::vector<std::string>());
}

TEST_F(ColorPresetsPaneTest, BarNoneDisablesItsPositionAndAlignment)
{
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    struct Case
    {
        const char* bar;
        const char* position;
        const char* alignment;
        const char* key;
    };
    const Case kCases[] = {{"colorBarList", "colorBarPositionList", "colorBarAlignmentList", "ColorBar"},
                           {"infoBarList", "infoBarPositionList", "infoBarAlignmentList", "InfoBar"}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.bar);
        // A real bar is picked first, so that both popups are known to be enabled and "None" is a
        // true change. Building a std::string makes the key comparison one of text and not of
        // pointers.
        ASSERT_TRUE(Popup(c.bar).pick(c.key == std::string("ColorBar") ? "Bar 1" : "Info 1"));
        EXPECT_TRUE(Popup(c.position).isEnabled());
        EXPECT_TRUE(Popup(c.alignment).isEnabled());
        ASSERT_TRUE(Popup(c.bar).pick("None"));
        EXPECT_EQ(Get(c.key), "None");
        EXPECT_FALSE(Popup(c.position).isEnabled());
        EXPECT_FALSE(Popup(c.alignment).isEnabled());
    }
}

TEST_F(ColorPresetsPaneTest, APositionAtTheTopOffersHorizontalAlignments)
{
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    ASSERT_TRUE(Popup("colorBarList").pick("Bar 1"));
    ASSERT_TRUE(Popup("colorBarPositionList").pick("Left"));
    EXPECT_EQ(Get("ColorBarPosition"), "Left");
    // The alignment choices depend on the position: a bar at the left runs vertically and gets
    // Bottom, Center and Top. Picking "Top" below must refill the same popup with Center, Left and
    // Right.
    EXPECT_EQ(Titles(Popup("colorBarAlignmentList")), (std::vector<std::string>{"Bottom", "Center", "Top"}));
    ASSERT_TRUE(Popup("colorBarPositionList").pick("Top"));
    EXPECT_EQ(Get("ColorBarPosition"), "Top");
    EXPECT_EQ(Titles(Popup("colorBarAlignmentList")), (std::vector<std::string>{"Center", "Left", "Right"}));
    ASSERT_TRUE(Popup("colorBarAlignmentList").pick("Right"));
    // The title and the stored keyword differ here: "Right" is stored as "RightAlignment", whereas
    // the position is stored under its title.
    EXPECT_EQ(Get("ColorBarAlignment"), "RightAlignment");
}

TEST_F(ColorPresetsPaneTest, CancelInTheCustomDialogRestoresEveryValueAndThePreset)
{
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    ASSERT_TRUE(Popup("colorPresetList").pick("Office"));
    // Taken before the dialog opens, with Office in force, and compared as a whole after Cancel.
    const std::map<std::string, std::string> before = ColourValues();
    ASSERT_EQ(before.at("colorPreset"), "Office");

    steps.Pick("colorTicketMatrix", "Black and white");
    steps.Pick("rgbSourceProfileButton", "AdobeRGB");
    steps.Pick("rgbRenderIntentButton", "Saturation");
    steps.Pick("rgbOverruleMatrix", "Overrule embedded RGB profiles");
    steps.Pick("cmykSourceProfileButton", "GRACoL");
    steps.Pick("cmykRenderIntentButton", "Absolute colorimetric");
    steps.Pick("cmykOverruleMatrix", "Overrule embedded CMYK profiles");
    steps.Pick("halftoneTextButton", "Very fine");
    steps.Pick("halftoneGraphicsButton", "Fine");
    // The mapping group changes while the dialog is open too.
    steps.Run([this] { Set({{"ColorMappingGroupName", "Group 1"}}); });
    steps.Check("spotColorCheckbox", false);
    std::map<std::string, std::string> inside;
    // Queued ahead of Cancel, so it sees the edited values. The local map is captured by reference
    // and stays alive because RunCustomDialog returns only after the run.
    steps.Run([&] { inside = ColourValues(); });
    steps.Cancel();
    RunCustomDialog();

    // These checks show that the dialog writes each choice to the model at once. Without them, the
    // comparison after Cancel would also pass if nothing had ever been changed.
    EXPECT_EQ(inside.at("colorTicket"), "BlackAndWhite");
    EXPECT_EQ(inside.at("RgbSourceProfile"), "AdobeRGB");
    EXPECT_EQ(inside.at("CmykRenderingIntent"), "Absolute");
    EXPECT_EQ(inside.at("Halftone text"), "HalftoneVeryFine");
    EXPECT_EQ(inside.at("SpotColourMatching"), "Off");
    EXPECT_EQ(inside.at("ColorMappingGroupName"), "Group 1");
    // The mixture matches neither Office nor Photo, so the preset name was cleared during the run,
    // and Cancel has to bring back the name along with the values.
    EXPECT_EQ(inside.at("colorPreset"), "");
    EXPECT_EQ(ColourValues(), before);
    EXPECT_EQ(Popup("colorPresetList").titleOfSelectedItem(), "Office");
}

TEST_F(ColorPresetsPaneTest, CancelAfterMatchingAnotherPresetKeepsCustomSettingsCustom)
{
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    ASSERT_TRUE(Popup("colorPresetList").pick("Office"));
    ASSERT_TRUE(Popup("colorPresetList").pick("Custom"));
    // The custom entry kept Office's values, so one value is changed to make the start differ from
    // Office too. It is also a value Photo needs, which is why the steps below leave the RGB
    // overrule alone.
    Set({{"RgbOverrule", "true"}});
    const std::map<std::string, std::string> before = ColourValues();
    ASSERT_EQ(before.at("colorPreset"), "");
    // In the dialog the settings come to equal Photo, and the name follows.
    steps.Pick("rgbSourceProfileButton", "AdobeRGB");
    steps.Pick("rgbRenderIntentButton", "Relative colorimetric");
    steps.Pick("cmykSourceProfileButton", "GRACoL");
    steps.Pick("cmykRenderIntentButton", "Saturation");
    steps.Pick("cmykOverruleMatrix", "Overrule embedded CMYK profiles");
    steps.Pick("halftoneTextButton", "Coarse");
    steps.Pick("halftoneGraphicsButton", "Very fine");
    steps.Run([this] { Set({{"ColorMappingGroupName", "Group 1"}}); });
    std::string followed;
    // Records that the name really turned to Photo during the run. Cancel must then return to the
    // empty name; keeping "Photo" would label restored settings with a preset they don't match.
    steps.Run([&] { followed = Get("colorPreset"); });
    steps.Cancel();
    RunCustomDialog();
    EXPECT_EQ(followed, "Photo");
    EXPECT_EQ(ColourValues(), before);
    EXPECT_EQ(Popup("colorPresetList").titleOfSelectedItem(), "Custom");
}

TEST_F(ColorPresetsPaneTest, ADefaultColourTicketIsBlackAndWhiteInTheDialogAndDefaultAfterCancel)
{
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    Set({{"colorTicket", "Default"}});
    ASSERT_EQ(Get("colorTicket"), "Default");
    const std::map<std::string, std::string> before = ColourValues();
    // Starts at -1, so the check for row 1 can't pass if the queued code never ran.
    int selectedRow = -1;
    steps.Run([&] { selectedRow = Dialog<ui::Matrix>("colorTicketMatrix")->selectedIndex(); });
    // Opening the dialog is enough to turn "Default" into "BlackAndWhite" in the model, so Cancel
    // has something to undo although no control was touched.
    steps.Run([&] { EXPECT_EQ(Get("colorTicket"), "BlackAndWhite"); });
    steps.Cancel();
    RunCustomDialog();
    EXPECT_EQ(selectedRow, 1);
    EXPECT_EQ(Get("colorTicket"), "Default");
    EXPECT_EQ(ColourValues(), before);
}

TEST_F(ColorPresetsPaneTest, OkSelectsThePresetTheSettingsEqualOrTheCustomEntry)
{
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> picks;
        const char* nameLabel;
        const char* descLabel;
        const char* preset;
        const char* shown;
    };
    // Office and Photo differ in every control the dialog shows.
    const Case kCases[] = {
        {"equal to Photo",
         {{"rgbSourceProfileButton", "AdobeRGB"},
          {"rgbRenderIntentButton", "Relative colorimetric"},
          {"rgbOverruleMatrix", "Overrule embedded RGB profiles"},
          {"cmykSourceProfileButton", "GRACoL"},
          {"cmykRenderIntentButton", "Saturation"},
          {"cmykOverruleMatrix", "Overrule embedded CMYK profiles"},
          {"halftoneTextButton", "Coarse"},
          {"halftoneGraphicsButton", "Very fine"},
          {"group", "Group 1"}},
         "Photo",
         "",
         "Photo",
         "Photo"},
        {"equal to none", {{"halftoneTextButton", "Very fine"}}, "Custom", "Custom settings", "", "Custom"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from Office again, because OK in the case before left its own values in
        // the model.
        ASSERT_TRUE(Popup("colorPresetList").pick("Office"));
        for (const auto& pick : c.picks)
        {
            if (pick.first == "group")
                steps.Run([this, pick] { Set({{"ColorMappingGroupName", pick.second}}); });
            else
                steps.Pick(pick.first, pick.second);
        }
        std::string nameLabel, descLabel;
        // The labels are read before OK, while the controller still exists, and after all picks,
        // so they show the result of the last match.
        steps.Run([&] {
            nameLabel = Dialog<ui::TextField>("colorPresetNameLabel")->stringValue();
            descLabel = Dialog<ui::TextField>("colorPresetDescLabel")->stringValue();
        });
        steps.OK();
        RunCustomDialog();
        EXPECT_EQ(nameLabel, c.nameLabel);
        EXPECT_EQ(descLabel, c.descLabel);
        EXPECT_EQ(Get("colorPreset"), c.preset);
        EXPECT_EQ(Popup("colorPresetList").titleOfSelectedItem(), c.shown);
    }
}

TEST_F(ColorPresetsPaneTest, TheDialogsPopupsAndEnableRules)
{
    LoadColourSet(kColourSetWithBars);
    ShowPane();
    ASSERT_TRUE(Popup("colorPresetList").pick("Office"));
    std::map<std::string, std::vector<std::string>> titles;
    std::vector<std::string> untranslated;
    std::map<std::string, bool> enabled;
    std::string windowTitle;
    std::vector<std::string> shown;
    // The lists are copied out during the run, because the controls are gone by the time the
    // expectations are checked.
    const auto popupTitles = [&](const char* name) { titles[name] = Titles(*Dialog<ui::PopUpButton>(name)); };
    steps.Run([&] {
        for (const char* name :
             {"rgbSourceProfileButton", "rgbRenderIntentButton", "cmykSourceProfileButton", "cmykRenderIntentButton",
              "colorMappingButton", "halftoneTextButton", "halftoneGraphicsButton"})
            popupTitles(name);
        auto& window = pane->customColorPresetController()->window();
        windowTitle = window.title();
        untranslated = UntranslatedTexts(*window.contentView());
        for (const auto& view : window.contentView()->subviews())
            shown.push_back(view->identifier());
        // The mapping popup can be asked for through its outlet even though its view is not among
        // those shown with the shipped feature list.
        enabled["mapping with spot on"] = Dialog<ui::PopUpButton>("colorMappingButton")->isEnabled();
    });
    steps.Check("spotColorCheckbox", false);
    steps.Run([&] { enabled["mapping with spot off"] = Dialog<ui::PopUpButton>("colorMappingButton")->isEnabled(); });
    // A source profile of "None" leaves nothing for a rendering intent to act on, so its popup
    // must go grey. Choosing sRGB further down checks that the rule also works in the other
    // direction.
    steps.Pick("rgbSourceProfileButton", "None");
    steps.Pick("cmykSourceProfileButton", "None");
    steps.Run([&] {
        enabled["rgb intent, profile None"] = Dialog<ui::PopUpButton>("rgbRenderIntentButton")->isEnabled();
        enabled["cmyk intent, profile None"] = Dialog<ui::PopUpButton>("cmykRenderIntentButton")->isEnabled();
    });
    steps.Pick("rgbSourceProfileButton", "sRGB");
    steps.Run([&] { enabled["rgb intent, sRGB"] = Dialog<ui::PopUpButton>("rgbRenderIntentButton")->isEnabled(); });
    steps.Cancel();
    RunCustomDialog();

    const std::vector<std::string> intents = {"Absolute colorimetric", "Perceptual", "Relative colorimetric",
                                              "Saturation"};
    const std::vector<std::string> halftones = {"Coarse", "Fine", "Very fine"};
    // "None" is offered beside the colour set's profiles and takes its place in their sorted
    // order.
    EXPECT_EQ(titles["rgbSourceProfileButton"], (std::vector<std::string>{"AdobeRGB", "None", "sRGB"}));
    EXPECT_EQ(titles["cmykSourceProfileButton"], (std::vector<std::string>{"FOGRA39_Coated", "GRACoL", "None"}));
    EXPECT_EQ(titles["rgbRenderIntentButton"], intents);
    EXPECT_EQ(titles["cmykRenderIntentButton"], intents);
    EXPECT_EQ(titles["colorMappingButton"], (std::vector<std::string>{"Group 1", "None"}));
    EXPECT_EQ(titles["halftoneTextButton"], halftones);
    EXPECT_EQ(titles["halftoneGraphicsButton"], halftones);
    EXPECT_EQ(windowTitle, "Custom settings");
    EXPECT_EQ(untranslated, std::vector<std::string>());
    // The shipped feature list leaves the mapping group out of the dialog.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"presetNameView", "presetDescView", "colorTicket", "ICCWorkflow",
                                        "spotColorMatching", "halftoneText", "halftoneGraphics", "okCancelView"}));
    const std::map<std::string, bool> wantEnabled = {{"mapping with spot on", true},
                                                     {"mapping with spot off", false},
                                                     {"rgb intent, profile None", false},
                                                     {"cmyk intent, profile None", false},
                                                     {"rgb intent, sRGB", true}};
    EXPECT_EQ(enabled, wantEnabled);
}

TEST_F(ColorPresetsPaneTest, TheMappingGroupViewShowsWhenEnabledAndTheColourSetHasGroups)
{
    BundleCopy copy("Dovrin", {MappingGroupEnabled()});
    ASSERT_TRUE(copy.ok) << copy.error;
    const std::vector<std::string> without = {"presetNameView",   "presetDescView",    "colorTicket",
                                              "ICCWorkflow",      "spotColorMatching", "halftoneText",
                                              "halftoneGraphics", "okCancelView"};
    std::vector<std::string> with = without;
    // Index 5 holds "halftoneText", so the group view is expected between "spotColorMatching" and
    // "halftoneText".
    with.insert(with.begin() + 5, "colorMappingGroupView");
    struct Case
    {
        const char* name;
        std::string bundle;
        std::string colourSet;
        std::vector<std::string> shown;
    };
    // The view needs both the feature and at least one group: each of the last two cases takes
    // away one of these and must give the shorter list.
    const Case kCases[] = {
        {"enabled, groups", copy.bundle, kColourSetWithBars, with},
        {"enabled, no groups", copy.bundle, BundleColourSet(), without},
        {"shipped, groups", kBundle, kColourSetWithBars, without},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The old pane is dropped before Bind flushes the model it was shown over, the same order
        // TearDown keeps.
        pane.reset();
        Bind(c.bundle);
        LoadColourSet(c.colourSet);
        ShowPane();
        std::vector<std::string> shown;
        steps.Run([&] {
            for (const auto& view : pane->customColorPresetController()->window().contentView()->subviews())
                shown.push_back(view->identifier());
        });
        steps.Cancel();
        RunCustomDialog();
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
