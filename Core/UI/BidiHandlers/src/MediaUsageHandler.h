// The media the printer uses by default for front and back covers
// ("/mediacatalog/mediausage.xml"). A time-out applies the cached covers again.
#pragma once

#include "HttpDocumentHandler.h"

class MediaUsageHandler : public HttpDocumentHandler
{
public:
    // Fills the model from the cache, or from the bundle default "Mus".
    MediaUsageHandler(IDataModel* pDataModel, ISystemFactory& factory);

protected:
    bool ParseToDataModel(const std::wstring& text) override;
};
