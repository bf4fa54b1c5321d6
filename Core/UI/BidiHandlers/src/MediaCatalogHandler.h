// The printer's media list ("/mediacatalog/mediacatalog.xml"), which the
// media panes offer. A time-out leaves the media collection alone.
#pragma once

#include "HttpDocumentHandler.h"

class MediaCatalogHandler : public HttpDocumentHandler
{
public:
    // Fills the model from the cache, or from the bundle default "Cat".
    MediaCatalogHandler(IDataModel* pDataModel, ISystemFactory& factory);

protected:
    bool ParseToDataModel(const std::wstring& text) override;
};
