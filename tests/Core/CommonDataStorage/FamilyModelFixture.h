// The real store of one product family, driven through the string-keyed
// IDataModel, for the tests of the data-model keys.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DataStorage.h"
#include "StoreFixture.h"

struct ModelFamily
{
    const char* folder;  // under resources/
    CDataTypePrinterModel::EPrinterType ePrinterType;
};

// Dovrin ("3230"), X7Q3, Quarn ("QRNX", the default family) and Mirel Blue
// ("MIRB") answer from their own capability tables and catalogs.
inline const ModelFamily kModelFamilies[] = {
    {"Dovrin", CDataTypePrinterModel::PRINTERTYPE_TARNLINE},
    {"X7Q3", CDataTypePrinterModel::PRINTERTYPE_NONE},
    {"Quarn", CDataTypePrinterModel::PRINTERTYPE_ZEMRA},
    {"MirelBlue", CDataTypePrinterModel::PRINTERTYPE_NONE},
};

inline void PrintTo(const ModelFamily& family, std::ostream* os)
{
    *os << family.folder;
}

inline std::string ModelFamilyName(const ::testing::TestParamInfo<ModelFamily>& info)
{
    return info.param.folder;
}

using Writes = std::vector<std::pair<std::string, std::wstring>>;

// One row of a keyword table: writes that set the stage (one batch each),
// the write under test, whether it is accepted, and what the key reads back.
struct KeyCase
{
    const char* what;
    Writes before;
    std::string key;
    std::wstring value;
    bool want;
    std::wstring read;
};

// What Get answers for a key whose read fails.
inline const std::wstring kReadFails = L"<read fails>";

class FamilyModelTest : public BundleFixture, public ::testing::WithParamInterface<ModelFamily>
{
protected:
    void SetUp() override
    {
        BundleFixture::SetUp();
        UseFamily(GetParam().folder);
        TLQ550_DataStorage::DestroyInstance();
        store = TLQ550_DataStorage::GetInstance(GetParam().ePrinterType);
        ASSERT_NE(store, nullptr);
    }

    void TearDown() override
    {
        TLQ550_DataStorage::DestroyInstance();
        store = nullptr;
        BundleFixture::TearDown();
    }

    // One key as one batch, as a pane or the filter writes it.
    bool Set(const std::string& key, const std::wstring& value) { return store->TrySetDataItems({{key, value}}); }

    std::wstring Get(const std::string& key) const
    {
        DataModelValues values;
        if (!store->TryGetDataItems({key}, values))
            return kReadFails;
        return values[key];
    }

    template <class T>
    T Item(DATATYPE eDataType) const
    {
        T record;
        EXPECT_TRUE(store->getDataItem(eDataType, record)) << eDataType;
        return record;
    }

    // Runs a keyword table on this family's store; every write must leave
    // its change set resolved.
    template <size_t N>
    void ExpectKeyCases(const KeyCase (&cases)[N])
    {
        for (const KeyCase& c : cases)
        {
            SCOPED_TRACE(c.what);
            for (const auto& write : c.before)
                ASSERT_TRUE(Set(write.first, write.second)) << write.first;
            EXPECT_EQ(Set(c.key, c.value), c.want);
            EXPECT_EQ(Get(c.key), c.read);
            EXPECT_TRUE(store->m_transaction.IsCompleted());
        }
    }

    // Sets the stage with a typed write of a whole record.
    template <class T>
    void Put(DATATYPE eDataType, const T& record)
    {
        ASSERT_TRUE(store->setDataItem(DS_DIALOG, eDataType, record)) << eDataType;
    }

    // Malformed job option values every converter must survive.
public:
    static std::vector<std::wstring> MalformedValuesForKeys()
    {
        return {
            L"",
            L" ",
            std::wstring(1, L'\0') + L"1",
            L"1\n2",
            L"\x1b[31m",
            L"-",
            L"+",
            L"1e999",
            L"-1e999",
            L"nan",
            L"inf",
            L"0x10",
            L"99999999999999999999999999",
            L"-2147483649",
            L"2147483648",
            L"#",
            L"####",
            L"1#2#3#4#5#6#7",
            L"{",
            L"[1,2",
            L"{\"a\":",
            std::wstring(1, static_cast<wchar_t>(0xD800)),
            std::wstring(1, static_cast<wchar_t>(0x110000)),
            std::wstring(1, static_cast<wchar_t>(-1)),
            std::wstring(100000, L'9'),
            std::wstring(5000, L'#'),
        };
    }

protected:
    TLQ550_DataStorage* store = nullptr;
};

// Writes every malformed value to every key, alone and as the last entry of
// a batch: nothing may throw, and each batch must end resolved.
inline void ExpectKeysSurviveMalformedValues(TLQ550_DataStorage* store, const std::vector<std::string>& keys)
{
    bool asInDocument = false;
    for (const std::string& key : keys)
    {
        for (const std::wstring& value : FamilyModelTest::MalformedValuesForKeys())
        {
            EXPECT_NO_THROW(store->TrySetDataItems({{key, value}})) << key;
            EXPECT_TRUE(store->m_transaction.IsCompleted()) << key;
            // Byte order writes "AsInDocument" first, as a co-initiator.
            if (key <= "AsInDocument")
                continue;
            // A real change first, so that the batch has something to resolve.
            asInDocument = !asInDocument;
            EXPECT_NO_THROW(store->TrySetDataItems({{"AsInDocument", asInDocument ? L"true" : L"false"}, {key, value}}))
                << key;
            EXPECT_TRUE(store->m_transaction.IsCompleted()) << key;
        }
        DataModelValues values;
        EXPECT_NO_THROW(store->TryGetDataItems({key}, values)) << key;
    }
}
