// What the plug-in hands the data-model bridge: the SNMP handler, the four
// HTTP document handlers, each with a client of its own, and the colour-set
// validator.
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
    // The document handlers write into the settings store that is open now;
    // each answers null while none is open.
    IConfigureDataModel* CreateMediaCatalogHandler() override;
    IConfigureDataModel* CreateMediaUsageHandler() override;
    IConfigureDataModel* CreateDestinationsHandler() override;
    IConfigureDataModel* CreateColorPresetsHandler() override;
    IConstraint* CreateColorSetInputValidator() override;

private:
    template <class Handler>
    IConfigureDataModel* CreateDocumentHandler();

    ui::IMainQueue* m_queue;
};
