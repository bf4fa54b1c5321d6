// The process-wide state of the user interface: the main queue (and with it
// the main thread), the modal runner with its script, and the recorders.
// The host program owns one set and installs it; a module loaded by the
// host is handed the same pointers and installs them in its own copy of
// this library, so there is one queue, one script and one record per process.
#pragma once

#include "MainQueue.h"
#include "ModalRunner.h"
#include "Recorders.h"

namespace ui
{

struct UIServices
{
    IMainQueue* mainQueue = nullptr;
    IModalRunner* modal = nullptr;
    IAlertRecorder* alerts = nullptr;
    ISavePanelRecorder* savePanels = nullptr;
    IErrorRecorder* errors = nullptr;
    IURLOpener* urls = nullptr;
};

// The installed services; every pointer is null until a host installs them.
const UIServices& CurrentUIServices();
// Installs services (copied; the objects stay the caller's); null uninstalls.
void InstallUIServices(const UIServices* services);

// One complete set, owned: what a host or a test creates on its main thread.
// Installs itself on construction and uninstalls on destruction.
class HostUIServices
{
public:
    HostUIServices();
    ~HostUIServices();
    HostUIServices(const HostUIServices&) = delete;
    HostUIServices& operator=(const HostUIServices&) = delete;

    MainQueue& mainQueue() { return m_queue; }
    ModalScript& script() { return m_script; }
    ModalRunner& modal() { return m_modal; }
    UIRecorder& recorder() { return m_recorder; }
    const UIServices& services() const { return m_services; }

private:
    MainQueue m_queue;
    ModalScript m_script;
    ModalRunner m_modal;
    UIRecorder m_recorder;
    UIServices m_services;
};

// Shows an alert through the installed recorder; with none installed, the
// first button (as when the user pressed Return).
long RunAlert(const AlertRecord& alert);
// A save panel through the installed recorder; cancelled when none is installed.
std::optional<std::string> RunSavePanel(const SavePanelRecord& panel);
void PresentError(const std::string& description);
bool OpenURL(const std::string& url);

}  // namespace ui
