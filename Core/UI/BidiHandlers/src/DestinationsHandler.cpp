/*
 * Supplies the path, cache kind and parser with which the shared HTTP handling serves document
 * boxes.
 */
#include "DestinationsHandler.h"

#include "PrinterDocuments.h"

DestinationsHandler::DestinationsHandler(IDataModel* pDataModel, ISystemFactory& factory)
    : HttpDocumentHandler(pDataModel, factory,
                          {"DestinationsHandler", L"/tessary/tessary.xml", TLQ550_SystemUtils::CACHEFILE_TESSARY, true})
{
    // Must stay in this constructor: the base cannot yet call ParseToDataModel.
    LoadCacheOrDefaults();
}

bool DestinationsHandler::ParseToDataModel(const std::wstring& text)
{
    return ParseDestinationsToDataModel(*m_pDataModel, text);
}
