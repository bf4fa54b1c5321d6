/*
 * Ties the shared HTTP document handling to the colour set's path, cache kind and parser.
 */
#include "ColorPresetsHandler.h"

#include "PrinterDocuments.h"

ColorPresetsHandler::ColorPresetsHandler(IDataModel* pDataModel, ISystemFactory& factory)
    : HttpDocumentHandler(
          pDataModel, factory,
          {"ColorPresetsHandler", L"/colourset/colourset.xml", TLQ550_SystemUtils::CACHEFILE_COLOURSET, true})
{
    // Called here because ParseToDataModel is still pure in the base constructor.
    LoadCacheOrDefaults();
}

bool ColorPresetsHandler::ParseToDataModel(const std::wstring& text)
{
    return ParseColorSetToDataModel(*m_pDataModel, text);
}
