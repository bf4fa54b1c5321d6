// The printer's colour set ("/colourset/colourset.xml"): the colour presets
// and the five catalog lists. A time-out applies the cached set again.
#pragma once

#include "HttpDocumentHandler.h"

class ColorPresetsHandler : public HttpDocumentHandler
{
public:
    // Fills the model from the cache, or from the bundle default "Col".
    ColorPresetsHandler(IDataModel* pDataModel, ISystemFactory& factory);

protected:
    bool ParseToDataModel(const std::wstring& text) override;
};
