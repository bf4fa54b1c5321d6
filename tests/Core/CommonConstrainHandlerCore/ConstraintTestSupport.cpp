/*
 * Puts the real settings store on top of catalogs compiled from test text. Open compiles each
 * source into the fixture's capabilities, publishes them through a global pointer and asks for a
 * fresh store; the factory defined here then hands those capabilities to the handler it makes. The
 * store is a shared instance, so it is destroyed before each opening and again in TearDown.
 */
#include "ConstraintTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "AReadStream.h"
#include "CatalogSource.h"
#include "StringServices.h"
#include "SystemUtils.h"
#include "TLQ550_ICatalog.h"

namespace fs = std::filesystem;
using namespace vek::iface::fcat;

ISystemCapabilities* g_catalogCapabilities = nullptr;

// A set global wins over the capabilities passed in. It is read only when a handler is made, so a
// later change does not reach an existing handler.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CNewConstraintHandler(g_catalogCapabilities != nullptr ? g_catalogCapabilities : pCapabilities);
}

std::string CompileCatalog(const std::string& text)
{
    CatalogSource source;
    auto builder = TLQ550_ICatalog::GetCatalog()->openBuilder();
    // TryBuild runs only after a successful parse. On failure the test is marked failed but goes
    // on, with an empty catalog as the result.
    if (!source.TryParse(text, "case") || !source.TryBuild(builder))
    {
        ADD_FAILURE() << source.error();
        return std::string();
    }
    builder->commit();
    vek::ctlrsvc::fcat::AReadStream stream(std::dynamic_pointer_cast<TLQ550_IDetector>(builder), false);
    std::string out;
    const void* data = nullptr;
    int length = 0;
    // Chunks are appended with their length because catalog bytes can contain zeros, which would
    // end a C string early.
    while (stream.getChunk(data, length))
        out.append(static_cast<const char*>(data), static_cast<size_t>(length));
    return out;
}

const unsigned char* CatalogCapabilities::GetConfiguration(std::string key)
{
    // The pointer leads into the stored string, so it holds only until that entry is changed or
    // erased. An absent key gives null here and size 0 in GetBufferSize.
    auto found = blobs.find(key);
    return found != blobs.end() ? reinterpret_cast<const unsigned char*>(found->second.data()) : nullptr;
}

int CatalogCapabilities::GetBufferSize(std::string key)
{
    auto found = blobs.find(key);
    return found != blobs.end() ? static_cast<int>(found->second.size()) : 0;
}

void ConstraintStoreTest::SetUp()
{
    m_folder = std::make_unique<TempFolder>();
    const fs::path bundle = fs::path(m_folder->path()) / "Test.bundle";
    fs::create_directories(bundle / "Contents" / "Resources");
    fs::copy_file(fs::path(OSPREL_SOURCE_DIR) / "resources" / "Dovrin" / "DeviceSpecificSettings.xml",
                  bundle / "Contents" / "Resources" / "DeviceSpecificSettings.xml");
    TLQ550_SystemUtils::appBundlePath = bundle.string();
    // LC_ALL and LC_MEASUREMENT take precedence over LANG, so they are removed to let the German
    // locale decide on every machine.
    setenv("LANG", "de_DE.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MEASUREMENT");
}

void ConstraintStoreTest::TearDown()
{
    // The store goes first, while the fixture's capabilities still exist; the global must not keep
    // pointing at them once the fixture is gone.
    TLQ550_DataStorage::DestroyInstance();
    g_catalogCapabilities = nullptr;
    store = nullptr;
    TLQ550_SystemUtils::appBundlePath.clear();
}

void ConstraintStoreTest::Open(const std::map<std::string, std::string>& sources)
{
    for (const auto& source : sources)
        capabilities.blobs[source.first] = CompileCatalog(source.second);
    // Must be set before GetInstance, or a handler made for the new store would use the family's
    // catalogs.
    g_catalogCapabilities = &capabilities;
    TLQ550_DataStorage::DestroyInstance();
    store = TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_TARNLINE);
    ASSERT_NE(store, nullptr);
}

void ConstraintStoreTest::OpenWithFamilyCatalogs()
{
    g_catalogCapabilities = nullptr;
    TLQ550_DataStorage::DestroyInstance();
    store = TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_TARNLINE);
    ASSERT_NE(store, nullptr);
}

CNewConstraintHandler& ConstraintStoreTest::Handler()
{
    return *dynamic_cast<CNewConstraintHandler*>(TLQ550_DataStorage::GetConstraintHandler());
}

bool ConstraintStoreTest::Set(const std::map<std::string, std::wstring>& values)
{
    return store->TrySetDataItems(DataModelValues(values.begin(), values.end()));
}

ResolverResultEnum ConstraintStoreTest::SetGated(const std::map<std::string, std::wstring>& values)
{
    store->DisableConstraintHandler();
    // The result of the write is dropped; the caller gets the answer of the resolution that runs
    // when the gate opens.
    Set(values);
    return store->EnableConstraintHandler(DS_DIALOG, DT_ALL, false);
}

std::wstring ConstraintStoreTest::Get(const std::string& key)
{
    DataModelValues values;
    store->TryGetDataItems({key}, values);
    return values[key];
}

void ConstraintStoreTest::SetFinisherConfiguration(const std::string& finisher)
{
    // The record is read first so that its other fields survive the write. Seed commits it before
    // enabling the handler again.
    CDataTypeCurrentPrinterConfiguration configuration =
        Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION);
    SetFixedText(configuration.m_szFinisherConfiguration, finisher.c_str());
    Seed(DT_CURRENT_PRINTER_CONFIGURATION, configuration);
}
