// Alerts of the printer as a whole (group 5, group index 1) become the
// dynamic list "DeviceStatus", one row per alert with its severity.
#pragma once

#include <map>
#include <string>

#include "BaseRule.h"

class DeviceStatusRule : public BaseRule
{
public:
    explicit DeviceStatusRule(IDataModel* pDataModel);

    bool TryParseRequestedOIDs() override;

    // "504" "Power down", "29" "MRE", "30" "PE", "1" "Unknown error", else "OK".
    static std::wstring ConvertAlertCodeToDataStorageValue(const std::wstring& code);
    static DataModelDynamicItem BagFailure(const std::wstring& id, const std::wstring& level);
    bool TrySetDynamicItems(const std::map<std::wstring, std::wstring>& failures);
};
