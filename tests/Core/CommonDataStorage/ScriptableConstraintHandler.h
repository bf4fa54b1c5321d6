// A constraint handler whose answers the tests script, and the store fixture
// that runs every store test over a driver bundle of one product family.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStorage.h"
#include "INewConstraintHandler.h"

// What one Resolve call saw.
struct ResolveCall
{
    DATASRC eSource;
    DATATYPE eDataType;
    std::string configuration;
    std::list<DATATYPE> changes;     // the transaction's changed keys at that moment
    std::list<DATATYPE> initiators;  // and its initiators
    std::vector<DATATYPE> log;       // and the keys of its change log, in order
};

// Enabled and disabled as the dialog's handler (a counter); Resolve answers
// 0 while disabled, otherwise what the script says (1 without a script).
class ScriptableConstraintHandler : public INewConstraintHandler
{
public:
    // The handler the factory made last (the one the driver specifications hold).
    static ScriptableConstraintHandler* Current();

    ScriptableConstraintHandler();
    ~ScriptableConstraintHandler() override;

    // Called while enabled; may write corrections with DS_CONSTRAINT.
    std::function<ResolverResultEnum(TLQ550_DataStorage*, DATASRC, DATATYPE)> script;
    std::vector<ResolveCall> calls;
    int disableCount = 0;
    bool enabled = true;

    bool SelectDefaultConfiguration() override { return true; }
    void SelectConfiguration(std::string) override {}
    std::string GetCurrentConfiguration() override { return std::string(); }
    std::string GetDefaultConfiguration() override { return std::string(); }
    void LoadAttributesFromDataStorage(ResolverRunReasonEnum, TLQ550_DataStorage*, DATATYPE) override {}
    void SaveAttributesToDataStorage(TLQ550_DataStorage*) override {}
    void Enable() override;
    void Disable() override;
    bool IsEnabled() override { return enabled; }
    ResolverResultEnum Resolve(TLQ550_DataStorage* pDataStorage, DATASRC eSource, DATATYPE eDataType,
                               std::string configuration) override;
    void SetAdditionalConstraint(IConstraint*) override {}
    void RemoveAdditionalConstraint(IConstraint*) override {}
    void Debug_DumpSettings() override {}
    void Debug_UseCase(int) override {}
};

// Records every Update it receives.
class RecordingObserver : public IDataObserver
{
public:
    struct Call
    {
        DATASRC eSource;
        DATATYPE eDataType;
        bool operator==(const Call& other) const
        {
            return eSource == other.eSource && eDataType == other.eDataType;
        }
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
