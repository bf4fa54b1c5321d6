/*
 * Gives the shared HTTP document handling the media catalog's path, cache kind and parser.
 */
#include "MediaCatalogHandler.h"

#include "PrinterDocuments.h"

MediaCatalogHandler::MediaCatalogHandler(IDataModel* pDataModel, ISystemFactory& factory)
    : HttpDocumentHandler(
          pDataModel, factory,
          {"MediaCatalogHandler", L"/mediacatalog/mediacatalog.xml", TLQ550_SystemUtils::CACHEFILE_MEDIACATALOG, false})
{
    // Runs here since the base constructor cannot reach this class's parser.
    LoadCacheOrDefaults();
}

bool MediaCatalogHandler::ParseToDataModel(const std::wstring& text)
{
    return ParseMediaCatalogToDataModel(text);
}
