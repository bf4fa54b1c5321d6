// The printer's installed modules (a text of device codes separated by ",")
// become "CurrentPrinterConfiguration", separated by "$".
#pragma once

#include "BaseRule.h"

class ConfigurationRule : public BaseRule
{
public:
    explicit ConfigurationRule(IDataModel* pDataModel);
    bool IsDataComplete() override;
    bool TryParseRequestedOIDs() override;
};
