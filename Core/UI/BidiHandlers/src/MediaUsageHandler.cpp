/*
 * Gives the shared HTTP document handling the media usage path, cache kind and parser.
 */
#include "MediaUsageHandler.h"

#include "PrinterDocuments.h"

MediaUsageHandler::MediaUsageHandler(IDataModel* pDataModel, ISystemFactory& factory)
    : HttpDocumentHandler(
          pDataModel, factory,
          {"MediaUsageHandler", L"/mediacatalog/mediausage.xml", TLQ550_SystemUtils::CACHEFILE_MEDIAUSAGE, true})
{
    // The base constructor could not dispatch to this parser.
    LoadCacheOrDefaults();
}

bool MediaUsageHandler::ParseToDataModel(const std::wstring& text)
{
    return ParseMediaUsageToDataModel(text);
}
