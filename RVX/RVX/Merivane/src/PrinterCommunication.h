// Where the plug-in hands printer communication to the data-model bridge.
#pragma once

class IPrinterCommunicationFactory;

// The factory every bridge of this module is created with; not owned.
IPrinterCommunicationFactory* ModulePrinterCommunicationFactory();
