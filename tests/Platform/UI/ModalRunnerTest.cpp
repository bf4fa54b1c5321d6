/*
 * Runs modal dialogs from a script instead of a person and checks what the run returns, along with
 * the recorders that answer for alerts, save panels, errors and URLs. A test makes a
 * HostUIServices, builds a dialog on its runner, queues steps on host.script() and calls
 * runModalForWindow, which plays the steps until something stops the run or an error aborts it.
 * The steps have to be queued before the run, because a script that runs out ends it with
 * ModalResponseAbort. Results are then read from the dialog's outlets, lastError() and
 * modalDepth().
 */
#include "Controls.h"
#include "SampleDialogBuilder.h"
#include "UIServices.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace ui;

// The sample dialog as a modal window whose OK and Cancel stop the run.
struct SampleDialog
{
    explicit SampleDialog(IModalRunner& runner, const std::string& title) : window({0, 0, 420, 260}, title)
    {
        built = BuildSampleDialog();
        window.setContentView(built.root);
        auto ok = built.outlet<Button>("okButton");
        auto cancel = built.outlet<Button>("cancelButton");
        // Both actions hold a reference to the runner, so the host has to outlive the dialog.
        // Declaring the host before the dialog gives that order, since locals are destroyed in
        // reverse.
        ok->setAction([&runner](Control&) { runner.stopModalWithCode(ModalResponseOK); });
        cancel->setAction([&runner](Control&) { runner.stopModalWithCode(ModalResponseCancel); });
        window.setDefaultButton(ok);
        window.setCancelButton(cancel);
    }
    Window window;
    BuiltView built;
};

TEST(ModalRunnerTest, ScriptedDialogTypesPicksAndConfirms)
{
    HostUIServices host;
    SampleDialog dialog(host.modal(), "Sample");
    host.script().Type("nameField", "Tab stock");
    host.script().Pick("typePopup", "Tab");
    host.script().Check("trimCheck", true);
    host.script().Pick("modeMatrix", "Default");
    // Without this last step the four edits would be followed by an exhausted script, and the run
    // would abort instead of returning ModalResponseOK.
    host.script().OK();
    EXPECT_EQ(ModalResponseOK, host.modal().runModalForWindow(dialog.window));
    EXPECT_EQ("", host.modal().lastError());
    EXPECT_EQ("Tab stock", dialog.built.outlet<TextField>("nameField")->stringValue());
    EXPECT_EQ("Tab", dialog.built.outlet<PopUpButton>("typePopup")->titleOfSelectedItem());
    EXPECT_EQ(1, dialog.built.outlet<CheckBox>("trimCheck")->state());
    EXPECT_EQ(3, dialog.built.outlet<Matrix>("modeMatrix")->selectedTag());
    // Nothing is left over, so the five queued steps were each taken by the run.
    EXPECT_EQ(0u, host.script().remaining());
    EXPECT_EQ(0, host.modal().modalDepth());
}

TEST(ModalRunnerTest, NestedRunTakesTheNextStepsUntilItStops)
{
    HostUIServices host;
    SampleDialog outer(host.modal(), "Outer");
    SampleDialog inner(host.modal(), "Inner");
    long innerAnswer = -1;
    int depthInside = 0;
    // The action starts a second run while the outer one is still inside its Click step, which is
    // how the nesting comes about.
    outer.built.outlet<CheckBox>("trimCheck")->setAction([&](Control&) {
        innerAnswer = host.modal().runModalForWindow(inner.window);
        // Read after the inner run has returned, so 1 counts the outer run alone.
        depthInside = host.modal().modalDepth();
    });
    // One queue serves both runs. Click opens the inner dialog, the next Type and Cancel go to it,
    // and the last Type and OK go to the outer dialog once the inner has stopped. The same outlet
    // name, nameField, therefore reaches two different fields.
    host.script().Click("trimCheck");
    host.script().Type("nameField", "inner text");
    host.script().Cancel();
    host.script().Type("nameField", "outer text");
    host.script().OK();
    EXPECT_EQ(ModalResponseOK, host.modal().runModalForWindow(outer.window));
    EXPECT_EQ(ModalResponseCancel, innerAnswer);
    EXPECT_EQ(1, depthInside);
    EXPECT_EQ("inner text", inner.built.outlet<TextField>("nameField")->stringValue());
    EXPECT_EQ("outer text", outer.built.outlet<TextField>("nameField")->stringValue());
}

TEST(ModalRunnerTest, RunsEndWithAnErrorInsteadOfHanging)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*script)(ModalScript&);
        const char* errorPart;
    };
    const Case kCases[] = {
        {"exhausted", [](ModalScript& s) { s.Type("nameField", "x"); }, "exhausted"},
        {"empty", [](ModalScript&) {}, "exhausted"},
        {"no such control", [](ModalScript& s) { s.Click("nowhere"); }, "no such control"},
        {"wrong kind", [](ModalScript& s) { s.Type("typePopup", "x"); }, "does not take"},
        // The titles it offers are named with the one it lacks.
        {"no such item", [](ModalScript& s) { s.Pick("typePopup", "Letter"); },
         "pick \"typePopup\" in \"Sample\": no item has the title \"Letter\"; the titles are \"Plain\", \"Tab\""},
        {"row is no number", [](ModalScript& s) { s.Pick("captionTable", "first"); }, "does not take"},
    };
    for (const Case& c : kCases)
    {
        // A fresh host for each case keeps unplayed steps and the last error of one case out of
        // the next.
        HostUIServices host;
        SampleDialog dialog(host.modal(), "Sample");
        c.script(host.script());
        EXPECT_EQ(ModalResponseAbort, host.modal().runModalForWindow(dialog.window)) << c.name;
        EXPECT_NE(std::string::npos, host.modal().lastError().find(c.errorPart))
            << c.name << ": " << host.modal().lastError();
        // An aborted run also has to leave the modal depth at 0, or later runs would count as
        // nested.
        EXPECT_EQ(0, host.modal().modalDepth());
    }
}

TEST(ModalRunnerTest, ExhaustedNestedRunAbortsTheOuterRunToo)
{
    HostUIServices host;
    SampleDialog outer(host.modal(), "Outer");
    SampleDialog inner(host.modal(), "Inner");
    long innerAnswer = 0;
    outer.built.outlet<CheckBox>("trimCheck")->setAction([&](Control&) {
        innerAnswer = host.modal().runModalForWindow(inner.window);
    });
    // The single step opens the inner dialog, which then finds no step of its own. The inner run
    // aborts, and the outer one follows with the same code.
    host.script().Click("trimCheck");
    EXPECT_EQ(ModalResponseAbort, host.modal().runModalForWindow(outer.window));
    EXPECT_EQ(ModalResponseAbort, innerAnswer);
    // The error still names the inner window after both runs have ended, so the outer abort does
    // not hide where the script ran out.
    EXPECT_NE(std::string::npos, host.modal().lastError().find("Inner"));
}

TEST(ModalRunnerTest, DisabledDefaultButtonFailsAndWindowWithoutButtonsStops)
{
    HostUIServices host;
    SampleDialog dialog(host.modal(), "Sample");
    dialog.built.outlet<Button>("okButton")->setEnabled(false);
    host.script().OK();
    EXPECT_EQ(ModalResponseAbort, host.modal().runModalForWindow(dialog.window));

    // This window has no cancel button, yet the Cancel step ends its run with ModalResponseCancel.
    // The host is the one whose previous run just failed, so the failed OK step must not be played
    // again here.
    Window bare({0, 0, 10, 10}, "Bare");
    host.script().Cancel();
    EXPECT_EQ(ModalResponseCancel, host.modal().runModalForWindow(bare));
}

TEST(ModalRunnerTest, WorkPostedToTheMainQueueRunsBetweenSteps)
{
    HostUIServices host;
    SampleDialog dialog(host.modal(), "Sample");
    bool ran = false;
    dialog.built.outlet<CheckBox>("trimCheck")->setAction([&](Control&) {
        host.mainQueue().Post([&] {
            ran = true;
            host.modal().stopModalWithCode(42);
        });
    });
    // No step follows the click. The posted work has to run before the empty script is judged,
    // otherwise the result would be ModalResponseAbort and not 42.
    host.script().Click("trimCheck");
    EXPECT_EQ(42, host.modal().runModalForWindow(dialog.window));
    EXPECT_TRUE(ran);
}

TEST(RecordersTest, AlertsAndSavePanelsAnswerFromTheScript)
{
    // Without a host the first button answers and a save panel is cancelled.
    InstallUIServices(nullptr);
    EXPECT_EQ(AlertFirstButtonReturn, RunAlert({"m", "", {"OK"}}));
    EXPECT_FALSE(RunSavePanel({}).has_value());
    EXPECT_FALSE(OpenURL("file:///x"));

    HostUIServices host;
    // One answer is scripted for two alerts: the first alert takes it, and the second falls back
    // to the first button.
    host.recorder().ScriptAlertAnswer(AlertFirstButtonReturn + 1);
    host.recorder().ScriptSavePath("/tmp/ticket.jdf");
    // Save panel answers are taken in the order they were scripted, so the first panel gets the
    // path and the second is cancelled.
    host.recorder().ScriptSaveCancel();
    EXPECT_EQ(AlertFirstButtonReturn + 1, RunAlert({"Replace?", "info", {"OK", "Cancel"}}));
    EXPECT_EQ(AlertFirstButtonReturn, RunAlert({"Second", "", {"OK", "Cancel"}}));
    SavePanelRecord panel;
    panel.title = "Save";
    panel.directory = "/home/u";
    panel.nameFieldValue = "job";
    panel.allowedFileTypes = {"jdf"};
    EXPECT_EQ(std::optional<std::string>("/tmp/ticket.jdf"), RunSavePanel(panel));
    EXPECT_FALSE(RunSavePanel(panel).has_value());
    PresentError("could not save");
    EXPECT_TRUE(OpenURL("file:///help/context_a.html"));

    const UIRecorder& r = host.recorder();
    ASSERT_EQ(2u, r.alerts().size());
    EXPECT_EQ("Replace?", r.alerts()[0].messageText);
    EXPECT_EQ(AlertFirstButtonReturn + 1, r.alerts()[0].answer);
    ASSERT_EQ(2u, r.savePanels().size());
    EXPECT_EQ("/tmp/ticket.jdf", r.savePanels()[0].chosenPath);
    EXPECT_EQ("job", r.savePanels()[0].nameFieldValue);
    // A cancelled panel is still recorded, with an empty chosenPath.
    EXPECT_EQ("", r.savePanels()[1].chosenPath);
    EXPECT_EQ(std::vector<std::string>{"could not save"}, r.errors());
    EXPECT_EQ(std::vector<std::string>{"file:///help/context_a.html"}, r.openedURLs());
}

TEST(UIServicesTest, TheHostsSetIsTheOneInstalled)
{
    {
        HostUIServices host;
        const UIServices& current = CurrentUIServices();
        EXPECT_EQ(&host.mainQueue(), current.mainQueue);
        EXPECT_EQ(&host.modal(), current.modal);
        // What a loaded module would receive and install in its own copy.
        UIServices handed = host.services();
        InstallUIServices(&handed);
        EXPECT_EQ(&host.mainQueue(), CurrentUIServices().mainQueue);
    }
    // The host has gone out of scope, and its queue is no longer installed even though the handed
    // set was the last one passed to InstallUIServices.
    EXPECT_EQ(nullptr, CurrentUIServices().mainQueue);
}

}  // namespace
