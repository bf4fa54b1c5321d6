/*
 * Holds one set of service pointers for this copy of the library and routes alerts, save panels,
 * errors and URLs through it. Each free function reads the installed set at the time of the call
 * and makes do without a service whose pointer is null.
 */
#include "UIServices.h"

namespace ui
{

namespace
{

UIServices& Installed()
{
    static UIServices services;
    return services;
}

}  // namespace

const UIServices& CurrentUIServices()
{
    return Installed();
}

void InstallUIServices(const UIServices* services)
{
    Installed() = services ? *services : UIServices();
}

// The runner refers to the script and the queue, so the class declares both before it and they
// outlive it.
HostUIServices::HostUIServices() : m_modal(m_script, &m_queue)
{
    m_services.mainQueue = &m_queue;
    m_services.modal = &m_modal;
    m_services.alerts = &m_recorder;
    m_services.savePanels = &m_recorder;
    m_services.errors = &m_recorder;
    m_services.urls = &m_recorder;
    InstallUIServices(&m_services);
}

HostUIServices::~HostUIServices()
{
    // Leaves the installed set alone when another host's set has replaced this one.
    if (CurrentUIServices().mainQueue == &m_queue)
        InstallUIServices(nullptr);
}

long RunAlert(const AlertRecord& alert)
{
    IAlertRecorder* recorder = CurrentUIServices().alerts;
    return recorder ? recorder->RunAlert(alert) : AlertFirstButtonReturn;
}

std::optional<std::string> RunSavePanel(const SavePanelRecord& panel)
{
    ISavePanelRecorder* recorder = CurrentUIServices().savePanels;
    return recorder ? recorder->RunSavePanel(panel) : std::nullopt;
}

void PresentError(const std::string& description)
{
    if (IErrorRecorder* recorder = CurrentUIServices().errors)
        recorder->PresentError(description);
}

bool OpenURL(const std::string& url)
{
    IURLOpener* opener = CurrentUIServices().urls;
    return opener && opener->OpenURL(url);
}

}  // namespace ui
