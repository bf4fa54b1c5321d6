// The finishing keywords a family's settings model accepts against its
// configurations: the table rows of the DataModel<Family>Test files and the
// loop that checks them.
#pragma once

#include <cstddef>

#include <gtest/gtest.h>

#include "DataStorage.h"
#include "StringServices.h"

// Makes finisher the store's current finisher configuration, as a change of
// the configuration pane would.
inline void UseFinisher(TLQ550_DataStorage* store, const char* finisher)
{
    CDataTypeCurrentPrinterConfiguration record;
    store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
    SetFixedText(record.m_szFinisherConfiguration, finisher);
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_CURRENT_PRINTER_CONFIGURATION, record));
}

struct FinishingKeywordCase
{
    const char* finisher;  // null: the default configuration
    const char* key;
    const wchar_t* value;
    bool valid;
};

// Asks the validity checks about each row's keyword; a row that names a
// finisher switches to it first and back to defaultFinisher afterwards.
template <std::size_t N>
void ExpectFinishingKeywordCases(TLQ550_DataStorage* store, const char* defaultFinisher,
                                 const FinishingKeywordCase (&cases)[N])
{
    for (const FinishingKeywordCase& c : cases)
    {
        if (c.finisher != nullptr)
            UseFinisher(store, c.finisher);
        EXPECT_EQ(store->IsValidSetting({{c.key, c.value}}), c.valid)
            << (c.finisher ? c.finisher : "default") << " " << c.key << " " << stringFromWString(c.value);
        if (c.finisher != nullptr)
            UseFinisher(store, defaultFinisher);
    }
}
