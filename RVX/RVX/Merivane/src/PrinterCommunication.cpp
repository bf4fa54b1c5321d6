#include "PrinterCommunication.h"

#include "PrinterCommunicationFactory.h"

// Clients deliver to the main queue installed when each handler is created.
IPrinterCommunicationFactory* ModulePrinterCommunicationFactory() {
  static PrinterCommunicationFactory factory;
  return &factory;
}
