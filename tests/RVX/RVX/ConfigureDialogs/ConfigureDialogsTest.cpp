// The About and Configure dialogs and the module rows, run modally on a real
// bridge whose printer communication is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AboutController.h"
#include "ConfigurationModuleViewController.h"
#include "ConfigureController.h"
#include "Controls.h"
#include "DataStorage.h"
#include "MacDataModelInterface.h"
#include "SystemUtils.h"
#include "TempFolder.h"
#include "Translation.h"
#include "UIServices.h"

namespace
{

// Plays user input into the dialogs and checks both the data model and the calls made for printer
// communication. A test usually queues steps in the UI script, then runs the dialog modally; the
// Opener receives the button's answer, stops the modal run and closes the window. The bridge is
// real, but its factory hands out handlers that only log their creation, start and deletion as
// text events. Bridge, translation and bundle path reach the dialogs through one context, which
// SetUp fills anew for each test. The module rows are tested without a dialog, on the translation
// alone.
const std::string kDovrinBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kDovrinModel = "Vek Tarnline 3230 PS";

// Records what the bridge does with printer communication.
class RecordingCommunication : public IPrinterCommunicationFactory
{
public:
    class Handler : public IConfigureDataModel
    {
    public:
        Handler(RecordingCommunication* owner, std::string name) : m_owner(owner), m_name(std::move(name)) {}
        // Deletion is logged too, which is how a test sees that the bridge has let go of a
        // handler. The owner is written to here, so it must outlive its handlers.
        ~Handler() override { m_owner->events.push_back("delete " + m_name); }
        void Configure() override { m_owner->events.push_back("start " + m_name); }

    private:
        RecordingCommunication* m_owner;
        std::string m_name;
    };

    IConfigureDataModel* CreateSnmpHandler(IDataModel*) override { return Make("snmp"); }
    IConfigureDataModel* CreateMediaCatalogHandler() override { return Make("catalog"); }
    IConfigureDataModel* CreateMediaUsageHandler() override { return Make("usage"); }
    IConfigureDataModel* CreateDestinationsHandler() override { return Make("destinations"); }
    IConfigureDataModel* CreateColorPresetsHandler() override { return Make("colours"); }
    IConstraint* CreateColorSetInputValidator() override { return nullptr; }

    // Matches the whole event text, such as "start snmp", and says nothing about order or number.
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    std::vector<std::string> events;

private:
    // The handler is returned as a bare pointer that the bridge has to delete; the factory keeps
    // no reference to it.
    IConfigureDataModel* Make(const std::string& name)
    {
        events.push_back("create " + name);
        return new Handler(this, name);
    }
};

// The opener: ends the modal run and closes the window, as the pane does.
class Opener : public ConfigureControllerDelegate, public AboutControllerDelegate
{
public:
    explicit Opener(ui::IModalRunner& modal) : m_modal(modal) {}
    void ConfigureControllerDidPressOK(TLQ550_ConfigureController& c) override { End(c, "ok"); }
    void ConfigureControllerDidPressCancel(TLQ550_ConfigureController& c) override { End(c, "cancel"); }
    void AboutControllerDidPressOK(TLQ550_AboutController& c) override { End(c, "ok"); }
    // Gets one entry per button answer, so comparing it with a one-element list also proves that
    // the delegate was called exactly once.
    std::vector<std::string> answers;

private:
    // Without stopModal the modal run would not return to the test. The Cancel test also comes
    // through here with no modal run in progress.
    void End(ui::WindowController& c, const char* answer)
    {
        answers.push_back(answer);
        m_modal.stopModal();
        c.window().close();
    }
    ui::IModalRunner& m_modal;
};

class ConfigureDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bridge.reset(new MacDataModelInterface(kDovrinModel, kDovrinBundle, &communication));
        translation.reset(new TLQ550_Translation());
        context.bridge = bridge.get();
        context.translation = translation.get();
        context.bundle = kDovrinBundle;
    }
    void TearDown() override
    {
        // The translation goes before the bridge, the reverse of SetUp. The bundle path is static
        // and is cleared so that it does not carry over into the next test.
        translation.reset();
        bridge.reset();
        TLQ550_SystemUtils::appBundlePath.clear();
    }
    void Set(const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(bridge->TrySetDataItems(PlatformDictionary({{key, PlatformValue::String(value)}}))) << key;
    }
    std::string Get(const std::string& key) { return bridge->TryGetDataItemforKey(key).value_or("(none)"); }

    ui::HostUIServices ui;
    // Declared before the bridge and so destroyed after it: handlers deleted along with the bridge
    // still write their events here.
    RecordingCommunication communication;
    std::unique_ptr<MacDataModelInterface> bridge;
    std::unique_ptr<TLQ550_Translation> translation;
    ConfigurationDialogContext context;
    Opener opener{ui.modal()};
};

TEST_F(ConfigureDialogsTest, OkRestartsCommunicationOnlyAfterAChange)
{
    struct Case
    {
        const char* name;
        bool snmpBefore;
        std::vector<ui::ScriptStep> steps;
        const char* answer;
        bool restarted;
    };
    // The first two cases must leave communication alone, for different reasons: one changes
    // nothing, the other changes the host but is cancelled. The last two end with OK after a real
    // change and expect a restart.
    const Case kCases[] = {
        // clang-format off
        {"OK untouched", true, {{ui::ScriptStep::OK, "", ""}}, "ok", false},
        {"typed, then Cancel", true, {{ui::ScriptStep::Type, "hostname", "127.0.0.1"}, {ui::ScriptStep::Cancel, "", ""}},
         "cancel", false},
        {"typed, then OK", true, {{ui::ScriptStep::Type, "hostname", "127.0.0.1"}, {ui::ScriptStep::OK, "", ""}}, "ok",
         true},
        {"SNMP switched on, then OK", false, {{ui::ScriptStep::Check, "enableSNMP", "on"}, {ui::ScriptStep::OK, "", ""}},
         "ok", true},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Set("EnableSNMP", c.snmpBefore ? "Yes" : "No");
        Set("HostName", "printer.example.com");
        // The cases share one bridge and one recorder. Clearing comes after the Set calls, so that
        // only what the dialog causes is judged.
        communication.events.clear();
        opener.answers.clear();
        // The steps have to be queued before the modal run, which does not return until a button's
        // answer stops it.
        for (const ui::ScriptStep& step : c.steps)
            ui.script().Add(step);
        TLQ550_ConfigureController dialog(&opener, context);
        ui.modal().runModalForWindow(dialog.window());
        EXPECT_EQ(ui.modal().lastError(), "");
        EXPECT_EQ(opener.answers, std::vector<std::string>{c.answer});
        // A restart needs both events: a handler created but not started would not count.
        EXPECT_EQ(communication.Saw("create snmp") && communication.Saw("start snmp"), c.restarted);
        if (!c.restarted)
        {
            // Stricter than the check above: not even a deletion may have been recorded.
            EXPECT_TRUE(communication.events.empty());
        }
        // OK keeps a typed host; Cancel puts back the host the dialog opened with.
        if (c.steps.front().kind == ui::ScriptStep::Type)
        {
            EXPECT_EQ(Get("HostName"), std::string(c.answer) == "ok" ? "127.0.0.1" : "printer.example.com");
        }
    }
}

// Cancel takes back what the dialog wrote: the three values it opened with
// return in one change, only when something changed, and the printer
// communication, which still runs with them, is not touched.
TEST_F(ConfigureDialogsTest, CancelPutsBackTheValuesItOpenedWithInOneChange)
{
    // Edits as the dialog's controls make them.
    const auto tick = [](TLQ550_ConfigureController& d, bool on) {
        d.outlet<ui::CheckBox>("enableSNMP")->setState(on ? 1 : 0);
        d.onSelectChangeEnableSnmp();
    };
    const auto type = [](TLQ550_ConfigureController& d, const char* field, const char* text) {
        auto edited = d.outlet<ui::TextField>(field);
        edited->setStringValue(text);
        d.controlTextDidChange(*edited);
    };
    struct Case
    {
        const char* name;
        std::function<void(TLQ550_ConfigureController&)> edit;
        int changes;  // completed model changes that Cancel makes
    };
    // The counts follow from comparing with the opening values. Three changed values still make
    // one change, as they go back together; typing "x" and then the old host again leaves no
    // difference, so Cancel writes nothing.
    const Case kCases[] = {
        {"untouched", [](TLQ550_ConfigureController&) {}, 0},
        {"SNMP switched off", [&](TLQ550_ConfigureController& d) { tick(d, false); }, 1},
        {"every value changed",
         [&](TLQ550_ConfigureController& d) {
             tick(d, false);
             type(d, "hostname", "typed.example.com");
             type(d, "snmpCommunityName", "typedCommunity");
         },
         1},
        {"typed back to what it was",
         [&](TLQ550_ConfigureController& d) {
             type(d, "hostname", "x");
             type(d, "hostname", "printer.example.com");
         },
         0},
    };
    int changes = 0;
    // Counts every completed change of the model, including those from Set and from the edits
    // themselves.
    bridge->SubscribeForDataModelUpdates([&] { ++changes; });
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Set("EnableSNMP", "Yes");
        Set("HostName", "printer.example.com");
        Set("SNMPCommunityName", "");
        communication.events.clear();
        opener.answers.clear();
        TLQ550_ConfigureController dialog(&opener, context);
        dialog.window();
        c.edit(dialog);
        // Taken after the edit, so the difference is Cancel's work alone. This is why the dialog
        // is driven by direct calls here: a scripted modal run would give no point between edit
        // and Cancel at which to read the counter.
        const int before = changes;
        dialog.cancelAction();
        EXPECT_EQ(changes - before, c.changes);
        EXPECT_EQ(opener.answers, std::vector<std::string>{"cancel"});
        EXPECT_EQ(Get("EnableSNMP"), "Yes");
        EXPECT_EQ(Get("HostName"), "printer.example.com");
        EXPECT_EQ(Get("SNMPCommunityName"), "(none)");
        // The events were cleared before the dialog was built, so this covers the edits as well as
        // Cancel.
        EXPECT_TRUE(communication.events.empty());
    }
}

TEST_F(ConfigureDialogsTest, SwitchingSnmpOffStopsEverythingAndCreatesNothing)
{
    Set("EnableSNMP", "Yes");
    Set("HostName", "printer.example.com");
    // Communication must be running first, otherwise there would be no handler whose deletion
    // could be seen.
    bridge->InitNetworking();
    bridge->StartBidi();
    ASSERT_TRUE(communication.Saw("start snmp"));
    // Drops the create and start events of the set-up, which would fail the none_of check below.
    communication.events.clear();
    ui.script().Check("enableSNMP", false);
    ui.script().OK();
    TLQ550_ConfigureController dialog(&opener, context);
    ui.modal().runModalForWindow(dialog.window());
    EXPECT_EQ(Get("EnableSNMP"), "No");
    EXPECT_TRUE(communication.Saw("delete snmp"));
    // rfind with position 0 is a starts-with test, so it covers the handlers of every name, not
    // only the SNMP one.
    EXPECT_TRUE(std::none_of(communication.events.begin(), communication.events.end(), [](const std::string& e) {
        return e.rfind("create", 0) == 0 || e.rfind("start", 0) == 0;
    }));
    EXPECT_FALSE(dialog.outlet<ui::TextField>("hostname")->isEnabled());
}

TEST_F(ConfigureDialogsTest, FieldsShowTheModelAndTheModelCutsLongValues)
{
    Set("EnableSNMP", "No");
    Set("HostName", "printer.example.com");
    Set("SNMPCommunityName", "private");
    // The box is ticked first because both fields open disabled while SNMP is off. The script is
    // only queued here; the checks before the modal run still see the untouched dialog.
    ui.script().Check("enableSNMP", true);
    ui.script().Type("hostname", std::string(45, 'h'));
    ui.script().Type("snmpCommunityName", std::string(25, 'c'));
    ui.script().OK();
    TLQ550_ConfigureController dialog(&opener, context);
    // With SNMP off both fields open disabled, showing the model's values.
    EXPECT_FALSE(dialog.outlet<ui::TextField>("hostname")->isEnabled());
    EXPECT_FALSE(dialog.outlet<ui::TextField>("snmpCommunityName")->isEnabled());
    EXPECT_EQ(dialog.outlet<ui::TextField>("hostname")->stringValue(), "printer.example.com");
    EXPECT_EQ(dialog.outlet<ui::TextField>("snmpCommunityName")->stringValue(), "private");
    EXPECT_EQ(dialog.window().title(), "Configure");
    EXPECT_FALSE(dialog.bidiSettingsChanged());
    ui.modal().runModalForWindow(dialog.window());
    EXPECT_EQ(ui.modal().lastError(), "");
    EXPECT_TRUE(dialog.bidiSettingsChanged());
    // The cut shows in the model: 45 characters typed leave 40 for the host, and 25 leave 20 for
    // the community name.
    EXPECT_EQ(Get("HostName"), std::string(40, 'h'));
    EXPECT_EQ(Get("SNMPCommunityName"), std::string(20, 'c'));
}

TEST_F(ConfigureDialogsTest, AboutShowsTheVersionLineWithTheBundleVersion)
{
    struct Case
    {
        const char* name;
        std::string bundle;
        std::string bundleVersion;
    };
    TempFolder empty;
    // The empty folder has no version to offer, so its line ends in "()", where the built bundle's
    // ends in "(1.0.0)".
    const Case kCases[] = {
        {"built bundle", kDovrinBundle, "1.0.0"},
        {"bundle without an information file", empty.path(), ""},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The bundle has to be set before the dialog is constructed, since the texts are checked
        // without any further step.
        context.bundle = c.bundle;
        opener.answers.clear();
        ui.script().OK();
        TLQ550_AboutController dialog(&opener, context);
        EXPECT_EQ(dialog.window().title(), "About the printer driver");
        EXPECT_EQ(dialog.outlet<ui::TextField>("printerString")->stringValue(), Get("PrinterAboutDescription"));
        EXPECT_EQ(dialog.outlet<ui::TextField>("versionInfoString")->stringValue(),
                  "Version: " + Get("PrinterVersionNumber") + " (" + c.bundleVersion + ")");
        EXPECT_EQ(dialog.outlet<ui::Button>("okButton")->title(), "OK");
        ui.modal().runModalForWindow(dialog.window());
        EXPECT_EQ(opener.answers, std::vector<std::string>{"ok"});
        // The window is closed by the Opener, not by the dialog's own OK handling.
        EXPECT_FALSE(dialog.window().isVisible());
    }
}

TEST_F(ConfigureDialogsTest, ModuleRowsShowTheirChoicesAndLabels)
{
    struct Case
    {
        const char* module;
        std::vector<std::string> values;
        const char* label;
        std::vector<std::string> texts;
    };
    // Texts are listed in the order of the ids. An id joined with "$" is translated part by part
    // and joined again with "+". Where no translation exists the plain name appears after "[X] ",
    // as for the value 4 of HCS2_1 and for NoSuchModule.
    const Case kCases[] = {
        // clang-format off
        {"HCS2_1", {"Disable", "1", "2", "3", "4"}, "High capacity stacker", {"Off", "1", "2", "3", "[X] 4"}},
        {"StackerStapler", {"Disable", "Enable"}, "Stacker stapler", {"Off", "On"}},
        {"StackerJ2_2", {"Disable"}, "Stacker J2", {"Off"}},
        {"OptionalPuncher$OptionalPuncherNK7", {"Disable", "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher"},
         "Punch unit+Punch unit NK7", {"Off", "Punch unit+Punch unit NK7+Saddle stitcher QR2"}},
        {"NoSuchModule", {"Disable"}, "[X] NoSuchModule", {"Off"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.module);
        TLQ550_ConfigurationModuleViewController row(c.module, c.values, *translation);
        std::vector<std::string> texts;
        for (const auto& entry : row.moduleData())
            texts.push_back(entry.second);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(row.nameLabel()->stringValue(), c.label);
        // The popup carries the ids and shows the texts; picking one selects its id.
        auto popup = row.valuePopUpButton();
        // Must hold before picking: each id needs an entry of its own for the texts and ids to
        // correspond.
        ASSERT_EQ(popup->numberOfItems(), static_cast<int>(c.values.size()));
        ASSERT_TRUE(popup->pick(c.texts.back()));
        EXPECT_EQ(row.selectedValue(), c.values.back());
        // The opposite direction: selecting by id has to move the popup to the matching text. With
        // a single choice, as for StackerJ2_2, first and last are the same entry.
        row.setSelectedValue(c.values.front());
        EXPECT_EQ(popup->titleOfSelectedItem(), c.texts.front());
        row.setEnabled(false);
        EXPECT_FALSE(popup->isEnabled());
    }
    // The second key follows a plain pattern, the upper-cased name after IDS_FEA_ENABLE. The first
    // cannot be derived that way, as both its ending and the extra underscore differ, so it needs
    // a mapping of its own.
    EXPECT_EQ(TLQ550_ConfigurationModuleViewController::returnIDSValueForDataModelKey("OptionalPuncherExtS4H"),
              "IDS_FEA_ENABLE_OPTIONALPUNCHER_L4_4");
    EXPECT_EQ(TLQ550_ConfigurationModuleViewController::returnIDSValueForDataModelKey("StackerL4_2"),
              "IDS_FEA_ENABLESTACKERL4_2");
}

}  // namespace
