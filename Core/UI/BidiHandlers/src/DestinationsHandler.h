// The printer's document boxes ("/tessary/tessary.xml") as the dynamic list
// "destinations". A time-out applies the cached list again.
#pragma once

#include "HttpDocumentHandler.h"

class DestinationsHandler : public HttpDocumentHandler
{
public:
    // Fills the model from the cache, or from the bundle default "Qmx".
    DestinationsHandler(IDataModel* pDataModel, ISystemFactory& factory);

protected:
    bool ParseToDataModel(const std::wstring& text) override;
};
