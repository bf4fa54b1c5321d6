// Reading and writing one field of a store record through a table of
// keywords, as most keyword converters of the settings model do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "DataModel.h"
#include "DataStorage.h"

// Reads the keyword of the field's code; a code the table lacks leaves value
// as it is. False only when the store has no such item.
template <class T, class F, std::size_t N>
bool ReadKeywordField(TLQ550_DataStorage& store, DATATYPE key, F T::*field, const DataModel::KeywordCode (&table)[N],
                      std::wstring& value)
{
    T record;
    if (!store.getDataItem(key, record))
        return false;
    if (const wchar_t* keyword = DataModel::KeywordOfCode(table, static_cast<int32_t>(record.*field)))
        value = keyword;
    return true;
}

// Stores the keyword's code in the field; any other text writes the record
// back unchanged, so that a batch ending here is still resolved.
template <class T, class F, std::size_t N>
bool WriteKeywordField(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource, DATATYPE key, F T::*field,
                       const DataModel::KeywordCode (&table)[N])
{
    T record;
    if (!store.getDataItem(key, record))
        return false;
    int32_t code = 0;
    if (DataModel::CodeOfKeyword(table, value, code))
        record.*field = static_cast<F>(code);
    return store.setDataItem(eSource, key, record);
}
