// The media in the printer's input trays become the dynamic list
// "MediaStatus": one row per media name, with how full its trays are
// together, in percent.
#pragma once

#include <map>
#include <string>

#include "BaseRule.h"

class MediaRule : public BaseRule
{
public:
    explicit MediaRule(IDataModel* pDataModel);

    // One localisation row, and the three tray columns with the same rows.
    bool IsDataComplete() override;
    bool TryParseRequestedOIDs() override;

    // The row indexes in map order, each followed by ",".
    static std::string GetIndexes(const Rows& rows);
    // 100 x levels / capacities, rounded, over the trays of the list ("1,2,")
    // that report a level and a capacity of 0 or more; -1 when their
    // capacities add up to 0.
    static int CalculateMediaPercentage(const std::string& trays, const std::map<std::string, int32_t>& levels,
                                        const std::map<std::string, int32_t>& capacities);
    bool WriteToDataStorage(const std::map<std::string, DataModelDynamicItem>& rows);
};
