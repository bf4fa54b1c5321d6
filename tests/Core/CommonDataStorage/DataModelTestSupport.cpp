/*
 * Implements a capability object that answers from containers a test fills, and the fixture that
 * installs it. SetUp points the shared CPrinterDriverSpecs instance at the fixture's own members
 * and stores a matching printer configuration; TearDown puts the earlier pointers back.
 */
#include "DataModelTestSupport.h"

#include <algorithm>

#include "PrinterDriverSpecs.h"

namespace
{
// Only its non-null address matters to IsKnownConfiguration, not the content.
const unsigned char kBlob[] = {0};
}

const unsigned char* FakeCapabilities::GetConfiguration(std::string key)
{
    return std::find(knownConfigurations.begin(), knownConfigurations.end(), key) != knownConfigurations.end()
               ? kBlob
               : nullptr;
}

std::string FakeCapabilities::GetJDFNameForOutputLocation(std::string location)
{
    auto it = jdfNames.find(location);
    return it == jdfNames.end() ? std::string() : it->second;
}

TrimmingCapabilities FakeCapabilities::GetTrimmingCapabilities(std::string finisher)
{
    auto it = trimming.find(finisher);
    if (it != trimming.end())
        return it->second;
    // A finisher without an entry gets both flags as 0 and no usable size limits.
    const PaperSizeLimits none = {-1, -1, -1, -1, PAPERSIZEUNIT_MM};
    return TrimmingCapabilities{0, 0, none, none, none};
}

void ModelFixture::SetUp()
{
    StoreFixture::SetUp();
    CPrinterDriverSpecs* specs = CPrinterDriverSpecs::GetInstance();
    // Save before replacing: the instance outlives the fixture, whose members would leave dangling
    // pointers behind.
    m_savedCapabilities = specs->m_pSystemCapabilities;
    m_savedModelCapabilities = specs->m_pModelCapabilities;
    specs->m_pSystemCapabilities = &capabilities;
    specs->m_pModelCapabilities = &modelCapabilities;
    capabilities.configuration = "Engine$Finisher";
    SetConfiguration("Engine", "Finisher");
}

void ModelFixture::TearDown()
{
    CPrinterDriverSpecs* specs = CPrinterDriverSpecs::GetInstance();
    specs->m_pSystemCapabilities = m_savedCapabilities;
    specs->m_pModelCapabilities = m_savedModelCapabilities;
    StoreFixture::TearDown();
}

void ModelFixture::SetConfiguration(const std::string& engine, const std::string& finisher)
{
    CDataTypeCurrentPrinterConfiguration record;
    // Reading the record first keeps its other fields as stored.
    store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
    SetFixedText(record.m_szEngineConfiguration, engine.c_str());
    SetFixedText(record.m_szFinisherConfiguration, finisher.c_str());
    SetFixedText(record.m_szPaperInputConfiguration, "");
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_CURRENT_PRINTER_CONFIGURATION, record));
}

void ModelFixture::DropCapabilities()
{
    CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities = nullptr;
}
