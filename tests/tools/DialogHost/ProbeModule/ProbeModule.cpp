// A dialog extension that only exercises the host's process-wide state.
#include <memory>
#include <string>
#include <thread>

#include "Controls.h"
#include "PDEPluginCallback.h"
#include "PrintDialogPane.h"
#include "UIServices.h"
#include "Window.h"

namespace
{

// The module's pane has two buttons, each trying one service of the host: "post" hands work to the
// main queue from a second thread, "modal" runs a window until its OK button stops it. Both report
// by storing a line of text as a print setting through this function, under "probe.posted" or
// "probe.modal". The principal creates the pane, and the exported function at the end creates the
// principal.
void SetText(PDEPluginCallback* host, const std::string& key, const std::string& text)
{
    PDEPluginCallback::SettingValue value;
    value.text = text;
    host->setPrintSetting(key, value);
}

class ProbePane : public IPDEPane
{
public:
    explicit ProbePane(PDEPluginCallback* host)
        : m_host(host), m_root(std::make_shared<ui::View>(ui::Rect{0, 0, 200, 100}))
    {
        auto post = std::make_shared<ui::Button>(ui::Rect{0, 0, 80, 20}, "Post");
        post->setIdentifier("post");
        post->setAction([this](ui::Control&) { Post(); });
        auto modal = std::make_shared<ui::Button>(ui::Rect{0, 30, 80, 20}, "Modal");
        modal->setIdentifier("modal");
        modal->setAction([this](ui::Control&) { RunModal(); });
        m_root->addSubview(post);
        m_root->addSubview(modal);
    }
    // Destroying a std::thread that is still joinable ends the process, so the worker is joined
    // first. This waits for the call to Post on the queue, not for the posted work to run.
    ~ProbePane() override
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    std::string panelName() override { return "Probe"; }
    std::string panelKind() const override { return "probe"; }
    ui::View* panelView() override { return m_root.get(); }
    void willShow() override {}
    bool shouldHide() override { return true; }
    bool saveValuesAndReturnError(std::string*) override { return true; }
    bool restoreValuesAndReturnError(std::string*) override { return true; }
    bool summaryInfo(std::vector<std::pair<std::string, std::string>>&) override { return false; }
    bool shouldPrint() override { return true; }
    void printWindowWillClose(bool) override {}
    bool shouldShowHelp() override { return false; }
    // Clears what the caller passed in, then covers the different shapes: a title with a line
    // break, a row with and one without attributes, and a list with no rows.
    bool dynamicLists(std::vector<PaneDynamicList>& lists) override
    {
        lists.clear();
        lists.push_back(PaneDynamicList{
            "trays", {PaneListRow{"1", "Tray 1\nPlain", {{"level", "25"}}}, PaneListRow{"2", "Tray 2", {}}}});
        lists.push_back(PaneDynamicList{"empty", {}});
        return true;
    }

private:
    void Post()
    {
        // On a second click the previous worker may still be joinable, and assigning over it would
        // end the process.
        if (m_worker.joinable())
            m_worker.join();
        ui::IMainQueue* queue = m_host->uiServices()->mainQueue;
        PDEPluginCallback* host = m_host;
        // The worker and the posted work copy these two pointers instead of this, so the work may
        // still run after the pane is gone.
        m_worker = std::thread([queue, host] {
            // Asked on the worker, while the second IsMainThread call runs inside the posted work.
            // A queue that does its job gives "poster off main, ran on main".
            const bool onMain = queue->IsMainThread();
            queue->Post([queue, host, onMain] {
                SetText(host, "probe.posted",
                        std::string(onMain ? "poster on main" : "poster off main") +
                            (queue->IsMainThread() ? ", ran on main" : ", ran off main"));
            });
        });
    }
    void RunModal()
    {
        ui::IModalRunner* runner = m_host->uiServices()->modal;
        ui::Window window(ui::Rect{0, 0, 300, 100}, "Probe dialog");
        auto name = std::make_shared<ui::TextField>(ui::Rect{10, 50, 200, 22});
        name->setIdentifier("name");
        auto ok = std::make_shared<ui::Button>(ui::Rect{10, 10, 80, 20}, "OK");
        ok->setIdentifier("ok");
        // Makes runModalForWindow below return with this code.
        ok->setAction([runner](ui::Control&) { runner->stopModalWithCode(ui::ModalResponseOK); });
        window.contentView()->addSubview(name);
        window.contentView()->addSubview(ok);
        window.setDefaultButton(ok);
        const long code = runner->runModalForWindow(window);
        // Read only after the modal run has ended, so it holds what was typed. The result is the
        // code, a space and the text.
        SetText(m_host, "probe.modal", std::to_string(code) + " " + name->stringValue());
    }

    // Not owned. Posted work uses it too, so the host has to outlive whatever is left on the
    // queue.
    PDEPluginCallback* m_host;
    std::shared_ptr<ui::View> m_root;
    std::thread m_worker;
};

class ProbePrincipal : public IPDEPrincipal
{
public:
    bool PDEPanelsForType(const std::string& type, PDEPluginCallback* host,
                          std::vector<std::unique_ptr<IPDEPane>>& panes) override
    {
        // For another type the list of panes is left untouched.
        if (type != kPDEGeneralPrintingType)
            return false;
        panes.push_back(std::unique_ptr<IPDEPane>(new ProbePane(host)));
        return true;
    }
};

}  // namespace

// C linkage and default visibility let the function be found by its plain name in the loaded
// module. The class name must not be null, as a string is built from it; a name other than "Probe"
// gives null. The module keeps no pointer to the new object.
extern "C" __attribute__((visibility("default"))) IPDEPrincipal* MerivaneCreatePrincipal(const char* principalClass,
                                                                                         const char*)
{
    return std::string(principalClass) == "Probe" ? new ProbePrincipal() : nullptr;
}
