#include "PrinterCommunicationFactory.h"

#include "ColorPresetsHandler.h"
#include "ColorSetInputValidator.h"
#include "DataStorage.h"
#include "DestinationsHandler.h"
#include "MediaCatalogHandler.h"
#include "MediaUsageHandler.h"
#include "SnmpHandler.h"
#include "SystemFactory.h"

IConfigureDataModel* PrinterCommunicationFactory::CreateSnmpHandler(IDataModel* pModel)
{
    if (!pModel)
        return nullptr;
    // A short-lived factory, so that every handler gets a client of its own.
    SystemFactory clients(m_queue);
    return new SnmpHandler(pModel, clients);
}

template <class Handler>
IConfigureDataModel* PrinterCommunicationFactory::CreateDocumentHandler()
{
    // The open store only: asking GetInstance would open a store of no
    // printer type when none is open.
    TLQ550_DataStorage* store = SDataStorageContainer::m_pTheDataStorageObject;
    if (!store)
        return nullptr;
    SystemFactory clients(m_queue);
    return new Handler(store, clients);
}

IConfigureDataModel* PrinterCommunicationFactory::CreateMediaCatalogHandler()
{
    return CreateDocumentHandler<MediaCatalogHandler>();
}

IConfigureDataModel* PrinterCommunicationFactory::CreateMediaUsageHandler()
{
    return CreateDocumentHandler<MediaUsageHandler>();
}

IConfigureDataModel* PrinterCommunicationFactory::CreateDestinationsHandler()
{
    return CreateDocumentHandler<DestinationsHandler>();
}

IConfigureDataModel* PrinterCommunicationFactory::CreateColorPresetsHandler()
{
    return CreateDocumentHandler<ColorPresetsHandler>();
}

IConstraint* PrinterCommunicationFactory::CreateColorSetInputValidator()
{
    return NewColorSetInputValidator();
}
