/*
 * Turns a class name from the bundle into a principal object and, when the host asks, into the
 * driver's row of panes. CreatePrincipalOfClass makes and initialises the principal, which passes
 * each pane request on to the shared entry object it owns. That object installs the host's UI
 * services, binds the print-settings singleton to the dialog and only then creates the panes,
 * since they rely on both. Destroying a principal flushes the singleton's data model.
 */
#include "RVXPDEPlugin.h"

#include <cstdio>
#include <exception>

#include "ColorPresetsPDE.h"
#include "ConfigurationPDE.h"
#include "FinishingPDE.h"
#include "ImagePDE.h"
#include "MacDataModelInterface.h"
#include "MediaTypePDE.h"
#include "PDEPluginCallback.h"
#include "PPDSettings.h"
#include "PrintMethodPDE.h"
#include "PrintSettings.h"
#include "PrinterFeedBackPDE.h"
#include "UIServices.h"
#include "WorkflowPDE.h"

namespace
{

// The system console: messages without a level, straight to standard error.
void LogToSystemConsole(const char* text)
{
    // Written with fputs, so a percent sign in the text is not taken as a format.
    std::fputs(text, stderr);
    std::fflush(stderr);
}

}  // namespace

// The logging setup is static and so holds for every logger in the module, not just for this
// object. It comes first so that loggers created later already use it.
bool TLQ550_RVXPDEPlugin::initWithBundle(const std::string& bundle)
{
    TLQ550_LogToConsole::setIndentChar('+');
    TLQ550_LogToConsole::setNumberOfIndentChars(2);
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_WARNING);
    iDriverBundle = bundle;
    return true;
}

// Builds all the panes or offers none. Exceptions are logged and turned into false, so none
// reaches the host.
bool TLQ550_RVXPDEPlugin::PDEPanelsForType(const std::string& type, PDEPluginCallback* host,
                                           std::vector<std::unique_ptr<IPDEPane>>& panes)
{
    // Checked before anything is installed or bound, so a request for another type leaves the
    // singleton and the UI services as they were.
    if (type != kPDEGeneralPrintingType || !host)
        return false;
    TLQ550_LogToConsole logger("RVXPDEPlugin");
    try
    {
        // The module reaches the host's main queue, modal runs and recorders
        // through the callback; it keeps no state of its own for them.
        ui::InstallUIServices(host->uiServices());
        // The settings object is shared with the singleton, which keeps it beyond this call.
        auto ppdSettings = std::make_shared<TLQ550_PPDSettings>(host);
        TLQ550_PrintSettings& settings =
            TLQ550_PrintSettings::sharedInstance().instanceWithPDECallbackPluging(host, ppdSettings, iDriverBundle);

        // Without a data model (an unknown model name, a broken bundle) the
        // panes would have nothing to show: the binding has logged why.
        if (!settings.hasDataModelInterface())
            return false;

        // Collected apart from the caller's list, which must stay untouched if a later pane fails.
        std::vector<std::unique_ptr<IPDEPane>> built;
        built.push_back(TLQ550_PDEPane::Create<TLQ550_MediaTypePDE>(host));
        built.push_back(TLQ550_PDEPane::Create<TLQ550_FinishingPDE>(host));
        built.push_back(TLQ550_PDEPane::Create<TLQ550_PrintMethodPDE>(host));
        built.push_back(TLQ550_PDEPane::Create<TLQ550_ImagePDE>(host));
        // A named string because IsValidPDE takes a pointer to it.
        const std::string colourPane = "ColorPDE";
        MacDataModelInterface* bridge = settings.dataModelInterface();
        // The colour pane is the only optional one: the host gets eight panes with it and seven
        // without. Its place is between the image and workflow panes, so the order of the others
        // doesn't change.
        if (bridge && bridge->IsValidPDE(&colourPane))
        {
            logger.info("ColourPDE is a valid PDE for this product.");
            built.push_back(TLQ550_PDEPane::Create<TLQ550_ColorPresetsPDE>(host));
        }
        else
        {
            logger.warning("ColourPDE is a not a valid PDE for this product.");
        }
        built.push_back(TLQ550_PDEPane::Create<TLQ550_WorkflowPDE>(host));
        built.push_back(TLQ550_PDEPane::Create<TLQ550_ConfigurationPDE>(host));
        built.push_back(TLQ550_PDEPane::Create<TLQ550_PrinterFeedBackPDE>(host));
        // Every pane is checked before the first is moved, as a null found halfway through the
        // moving would leave the caller with part of the row.
        for (const auto& pane : built)
        {
            if (!pane)
            {
                logger.error("A pane could not be initialised, so the driver offers no panes.");
                return false;
            }
        }
        for (auto& pane : built)
            panes.push_back(std::move(pane));
        return true;
    }
    catch (const std::exception& e)
    {
        logger.error("Building the panes failed: %s", e.what());
    }
    catch (...)
    {
        logger.error("Building the panes failed: unknown exception");
    }
    return false;
}

TLQ550_VariantPrincipal::~TLQ550_VariantPrincipal()
{
    // An exception leaving a destructor would end the host process, so whatever is thrown stops
    // here.
    try
    {
        LogToSystemConsole(m_farewell);
        // Flushing the data model saves nothing and stops printer communication;
        // the module itself stays loaded (a poller that ends on its own thread
        // may still run its code).
        TLQ550_PrintSettings::sharedInstance().flushDataModel();
    }
    catch (...)
    {
        TLQ550_LogToConsole("RVXPDEPlugin").error("Releasing the data model failed.");
    }
}

// Creates the entry object that PDEPanelsForType needs. A second call replaces the entry object,
// and the banner is written again.
bool TLQ550_VariantPrincipal::initWithBundle(const std::string& bundle)
{
    LogToSystemConsole(m_banner);
    iPDEPrincipal.reset(new TLQ550_RVXPDEPlugin());
    return iPDEPrincipal->initWithBundle(bundle);
}

bool TLQ550_VariantPrincipal::PDEPanelsForType(const std::string& type, PDEPluginCallback* host,
                                               std::vector<std::unique_ptr<IPDEPane>>& panes)
{
    // Before initWithBundle there is no entry object, and the answer is false with the panes
    // untouched.
    return iPDEPrincipal && iPDEPrincipal->PDEPanelsForType(type, host, panes);
}

// The caller owns the result. A name that matches none of the six returns before anything is
// created or logged.
std::unique_ptr<IPDEPrincipal> CreatePrincipalOfClass(const std::string& className, const std::string& bundle)
{
    std::unique_ptr<TLQ550_VariantPrincipal> principal;
    if (className == "TLQ550_RVXTLM")
        principal.reset(new TLQ550_RVXTLM());
    else if (className == "TLQ550_Merivane")
        principal.reset(new TLQ550_Merivane());
    else if (className == "TLQ550_RVXTL70X0")
        principal.reset(new TLQ550_RVXTL70X0());
    else if (className == "TLQ550_RVXTL3xx0")
        principal.reset(new TLQ550_RVXTL3xx0());
    else if (className == "TLQ550_RVXX7Q3")
        principal.reset(new TLQ550_RVXX7Q3());
    else if (className == "RVXG140")
        principal.reset(new RVXG140());
    else
        return nullptr;
    // Done before the object is handed out, so the caller can ask for panes at once. The result is
    // not checked because the initialisation returns true in every case.
    principal->initWithBundle(bundle);
    return principal;
}
