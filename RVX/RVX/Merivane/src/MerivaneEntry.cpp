// The module's one exported entry.
#include <exception>

#include "LogToConsole.h"
#include "PrintDialogPane.h"
#include "PrintSettings.h"
#include "PrinterCommunication.h"
#include "RVXPDEPlugin.h"

// The caller owns the returned object. Null means failure: a null argument, a class name that gave
// no object, or an exception. Exceptions end here because none may leave through the C interface.
extern "C" __attribute__((visibility("default"))) IPDEPrincipal* MerivaneCreatePrincipal(const char* principalClass,
                                                                                         const char* bundlePath)
{
    try
    {
        if (!principalClass || !bundlePath)
            return nullptr;
        // Set before the principal is created, so that code run during its creation already finds
        // the factory; later calls hand over the same static object.
        TLQ550_PrintSettings::sharedInstance().setPrinterCommunicationFactory(ModulePrinterCommunicationFactory());
        std::unique_ptr<IPDEPrincipal> principal = CreatePrincipalOfClass(principalClass, bundlePath);
        if (!principal)
            TLQ550_LogToConsole("Merivane").error("No principal class \"%s\" in this plug-in.", principalClass);
        return principal.release();
    }
    catch (const std::exception& e)
    {
        TLQ550_LogToConsole("Merivane").error("Creating the principal object failed: %s", e.what());
    }
    catch (...)
    {
        TLQ550_LogToConsole("Merivane").error("Creating the principal object failed: unknown exception");
    }
    return nullptr;
}
