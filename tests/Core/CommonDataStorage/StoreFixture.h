// The store fixture that runs every store test over a driver bundle of one
// product family, and the small helpers the store tests share.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DataStorage.h"
#include "ScriptableConstraintHandler.h"

// Records every Update it receives.
class RecordingObserver : public IDataObserver
{
public:
    struct Call
    {
        DATASRC eSource;
        DATATYPE eDataType;
        bool operator==(const Call& other) const { return eSource == other.eSource && eDataType == other.eDataType; }
    };
    mutable std::vector<Call> calls;
    mutable std::function<void(DATASRC, DATATYPE)> onUpdate;
    void Update(DATASRC eSource, DATATYPE eDataType) const override
    {
        calls.push_back(Call{eSource, eDataType});
        if (onUpdate)
            onUpdate(eSource, eDataType);
    }
};

// A driver bundle in a temporary folder holding the family's driver settings
// from the repository's resources; the locale variables are set per test.
class BundleFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Lays out the bundle of a family folder of resources/ ("Quarn", "Dovrin", ...).
    void UseFamily(const std::string& family);
    // Writes a driver settings file of the given XML text.
    void UseDriverSettings(const std::string& xml);
    void UseLocale(const char* lang);

    std::filesystem::path m_bundle;

private:
    std::vector<std::pair<std::string, std::string>> m_savedEnvironment;
};

// The store of the Quarn family, printer type 5, with a metric locale.
class StoreFixture : public BundleFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    TLQ550_DataStorage* Open(CDataTypePrinterModel::EPrinterType ePrinterType);

    TLQ550_DataStorage* store = nullptr;
    ScriptableConstraintHandler* handler = nullptr;
};

// A copies record holding the count, as tests write it.
inline CDataTypeCopy Copies(int32_t copies)
{
    CDataTypeCopy record;
    record.m_iCopies = copies;
    return record;
}

// The store's current record of the key.
template <class T>
T Read(TLQ550_DataStorage* store, DATATYPE key)
{
    T record;
    EXPECT_TRUE(store->getDataItem(key, record));
    return record;
}

// A model observer that counts its updates and may act on each.
class CountingPresenter : public IModelObserver
{
public:
    int updates = 0;
    std::function<void()> onUpdate;
    void OnModelUpdated() override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
    }
};
