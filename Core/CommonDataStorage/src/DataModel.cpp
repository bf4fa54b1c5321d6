#include "DataModel.h"

bool DataModel::TryGetDataItems(const std::list<std::string>& keys, DataModelValues& values) const
{
    for (const std::string& key : keys)
        values[key].clear();
    return keys.empty();
}

bool DataModel::TrySetDataItems(const DataModelValues& values)
{
    return values.empty();
}

bool DataModel::TryGetDynamicItems(const std::string&, DynamicItemList&) const
{
    return false;
}

bool DataModel::TrySetDynamicItems(const std::string&, const std::list<DataModelDynamicItem>&)
{
    return false;
}

bool DataModel::IsValidSetting(const DataModelValues&) const
{
    return true;
}
