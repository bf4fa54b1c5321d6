/*
 * Gives each test a temporary bundle with a family's settings file and a known locale, and puts
 * the environment back afterwards. StoreFixture adds an open store on top, which it destroys
 * before the bundle goes away.
 */
#include "StoreFixture.h"

#include <cstdlib>
#include <fstream>

#include "SystemUtils.h"

namespace fs = std::filesystem;

namespace
{
const char* const kLocaleVariables[] = {"LC_ALL", "LC_MEASUREMENT", "LANG", "LANGUAGE", "LC_MESSAGES"};
}  // namespace

void BundleFixture::SetUp()
{
    for (const char* name : kLocaleVariables)
    {
        const char* value = std::getenv(name);
        // The "\x01" marks a variable that was not set, so that TearDown unsets it again instead
        // of leaving it empty.
        m_savedEnvironment.emplace_back(name, value != nullptr ? value : "\x01");
        unsetenv(name);
    }
    UseLocale("de_DE.UTF-8");
    char folder[] = "/tmp/storetest-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_bundle = fs::path(folder) / "Test.bundle";
    fs::create_directories(m_bundle / "Contents" / "Resources");
    TLQ550_SystemUtils::appBundlePath = m_bundle.string();
    UseFamily("Quarn");
}

void BundleFixture::TearDown()
{
    TLQ550_SystemUtils::appBundlePath.clear();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ignored;
    fs::remove_all(m_bundle.parent_path(), ignored);
    for (const auto& saved : m_savedEnvironment)
    {
        if (saved.second == "\x01")
            unsetenv(saved.first.c_str());
        else
            setenv(saved.first.c_str(), saved.second.c_str(), 1);
    }
}

void BundleFixture::UseFamily(const std::string& family)
{
    const fs::path source = fs::path(OSPREL_SOURCE_DIR) / "resources" / family / "DeviceSpecificSettings.xml";
    // SetUp has already copied one family's file, so a later choice must overwrite it.
    fs::copy_file(source, m_bundle / "Contents" / "Resources" / "DeviceSpecificSettings.xml",
                  fs::copy_options::overwrite_existing);
}

void BundleFixture::UseDriverSettings(const std::string& xml)
{
    std::ofstream(m_bundle / "Contents" / "Resources" / "DeviceSpecificSettings.xml") << xml;
}

void BundleFixture::UseLocale(const char* lang)
{
    // Both variables take precedence over LANG and would hide the value set here.
    unsetenv("LC_ALL");
    unsetenv("LC_MEASUREMENT");
    setenv("LANG", lang, 1);
}

void StoreFixture::SetUp()
{
    BundleFixture::SetUp();
    Open(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
}

void StoreFixture::TearDown()
{
    TLQ550_DataStorage::DestroyInstance();
    store = nullptr;
    handler = nullptr;
    BundleFixture::TearDown();
}

TLQ550_DataStorage* StoreFixture::Open(CDataTypePrinterModel::EPrinterType ePrinterType)
{
    TLQ550_DataStorage::DestroyInstance();
    store = TLQ550_DataStorage::GetInstance(ePrinterType);
    // Asked for after the store is opened, so that a handler made during opening is the one found.
    handler = ScriptableConstraintHandler::Current();
    return store;
}
