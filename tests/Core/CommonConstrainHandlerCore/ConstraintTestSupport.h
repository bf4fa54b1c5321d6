// The real settings store of the Dovrin family with the catalog-based
// constraint handler over small catalogs written in the tests, compiled with
// the catalog compiler's own reader.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CNewConstraintHandler.h"
#include "DataStorage.h"
#include "DovrinCapabilities.h"
#include "TempFolder.h"

// Catalog bytes of a readable source; fails the test on a source error.
std::string CompileCatalog(const std::string& source);

// Dovrin's capabilities with the catalogs replaced by the test's.
class CatalogCapabilities : public CDovrinCapabilities
{
public:
    std::map<std::string, std::string> blobs;
    std::string defaultConfiguration = "Dovrin";
    int initCalls = 0;

    const unsigned char* GetConfiguration(std::string key) override;
    int GetBufferSize(std::string key) override;
    void InitConfigLUT() override { ++initCalls; }
    std::string GetDefaultConfiguration() override { return defaultConfiguration; }
};

// The capability object the next handler the factory makes loads its
// catalogs from; null lets the handler use the family's own.
extern ISystemCapabilities* g_catalogCapabilities;

class ConstraintStoreTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the Dovrin store with these catalogs (key to source text).
    void Open(const std::map<std::string, std::string>& sources);
    // Opens the Dovrin store over the family's own catalogs.
    void OpenWithFamilyCatalogs();
    CNewConstraintHandler& Handler();

    // One change set through the string-keyed model, as the dialog writes it.
    bool Set(const std::map<std::string, std::wstring>& values);
    // The same through the store's gate: the result of its resolution.
    ResolverResultEnum SetGated(const std::map<std::string, std::wstring>& values);
    std::wstring Get(const std::string& key);
    // The store's gate around a write: the result of the resolution.
    template <class T>
    ResolverResultEnum Gated(DATATYPE key, const T& record)
    {
        store->DisableConstraintHandler();
        store->setDataItem(DS_DIALOG, key, record);
        return store->EnableConstraintHandler(DS_DIALOG, key, false);
    }
    template <class T>
    T Item(DATATYPE key)
    {
        T record;
        EXPECT_TRUE(store->getDataItem(key, record));
        return record;
    }
    // Writes an item outside any resolution (the handler disabled).
    template <class T>
    void Seed(DATATYPE key, const T& record)
    {
        store->DisableConstraintHandler();
        store->setDataItem(DS_DIALOG, key, record);
        store->m_transaction.Complete(CTransaction::CompletionAction::COMMIT, true);
        store->EnableConstraintHandler(DS_DIALOG, key, true);
    }
    void SetFinisherConfiguration(const std::string& finisher);

    TLQ550_DataStorage* store = nullptr;
    CatalogCapabilities capabilities;
    std::unique_ptr<TempFolder> m_folder;
};
