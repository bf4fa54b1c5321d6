#include "PrinterCommunicationFactory.h"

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
