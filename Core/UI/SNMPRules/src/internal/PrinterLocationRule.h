// The printer's location (sysLocation) becomes "PrinterLocation".
#pragma once

#include "BaseRule.h"

class PrinterLocationRule : public BaseRule
{
public:
    explicit PrinterLocationRule(IDataModel* pDataModel);
    bool TryParseRequestedOIDs() override;
};
