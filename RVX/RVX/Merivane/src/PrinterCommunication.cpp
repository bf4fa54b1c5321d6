#include "PrinterCommunication.h"

#include "PrinterCommunicationFactory.h"

// One for the module's lifetime: handlers deliver to the main queue the host
// installed, found when each handler is created.
IPrinterCommunicationFactory* ModulePrinterCommunicationFactory()
{
    static PrinterCommunicationFactory factory;
    return &factory;
}
