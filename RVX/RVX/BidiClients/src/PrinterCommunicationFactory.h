// What the plug-in hands the data-model bridge: creates the SNMP handler,
// each with a client of its own. The HTTP handlers and the colour-set
// validator are not built yet: their creators answer null.
#pragma once

#include "IConfigureDataModel.h"
#include "MainQueue.h"

class PrinterCommunicationFactory : public IPrinterCommunicationFactory
{
public:
    // Clients deliver to queue (by default the main queue installed when a
    // handler is created); the queue must outlive the handlers.
    explicit PrinterCommunicationFactory(ui::IMainQueue* queue = nullptr) : m_queue(queue) {}

    IConfigureDataModel* CreateSnmpHandler(IDataModel* pModel) override;
    IConfigureDataModel* CreateMediaCatalogHandler() override { return nullptr; }
    IConfigureDataModel* CreateMediaUsageHandler() override { return nullptr; }
    IConfigureDataModel* CreateDestinationsHandler() override { return nullptr; }
    IConfigureDataModel* CreateColorPresetsHandler() override { return nullptr; }
    IConstraint* CreateColorSetInputValidator() override { return nullptr; }

private:
    ui::IMainQueue* m_queue;
};
