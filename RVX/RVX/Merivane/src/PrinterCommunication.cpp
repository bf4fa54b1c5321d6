#include "PrinterCommunication.h"

// No printer-communication layer is linked yet: bridges create no handlers.
// The SNMP and HTTP handlers' factory is returned here once it exists.
IPrinterCommunicationFactory* ModulePrinterCommunicationFactory() { return nullptr; }
