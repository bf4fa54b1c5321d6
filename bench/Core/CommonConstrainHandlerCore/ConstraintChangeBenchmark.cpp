// One settings change through the store with the catalog-based constraint
// handler, on Dovrin's largest configuration (a change without conflict, a
// change the resolution corrects, a change of the printer configuration, which
// reloads and merges its catalogs) and on Mirel Orange's heaviest one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CNewConstraintHandler.h"
#include "DataStorage.h"
#include "SystemUtils.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CNewConstraintHandler(pCapabilities);
}

namespace
{
const char* const kLargest =
    "Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW";
const char* const kOther = "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler";
// Mirel Orange's default configuration merges the most catalog bytes of that family.
const char* const kMirelOrangeHeaviest =
    "MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$"
    "StackerL4_2$StackerStaplerQR$TrimmerH6$TrimmerQ7";
const char* const kMirelOrangeOther = "MirelOrange$PuncherN3$StackerHCS3_1";

// A family's store in a bundle of its own, on the given configuration.
class FamilyStore
{
public:
    FamilyStore(const char* family, CDataTypePrinterModel::EPrinterType ePrinterType, const std::string& identifier)
    {
        const fs::path bundle = fs::path(m_folder.path()) / "Bench.bundle";
        fs::create_directories(bundle / "Contents" / "Resources");
        fs::copy_file(fs::path(OSPREL_SOURCE_DIR) / "resources" / family / "DeviceSpecificSettings.xml",
                      bundle / "Contents" / "Resources" / "DeviceSpecificSettings.xml");
        TLQ550_SystemUtils::appBundlePath = bundle.string();
        setenv("LANG", "de_DE.UTF-8", 1);
        TLQ550_DataStorage::DestroyInstance();
        store = TLQ550_DataStorage::GetInstance(ePrinterType);
        Configure(identifier);
    }
    ~FamilyStore()
    {
        TLQ550_DataStorage::DestroyInstance();
        TLQ550_SystemUtils::appBundlePath.clear();
    }

    // The finisher part of the identifier; the engine stays.
    int Configure(const std::string& identifier)
    {
        CDataTypeCurrentPrinterConfiguration record;
        store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
        SetFixedText(record.m_szFinisherConfiguration, identifier.substr(identifier.find('$') + 1).c_str());
        store->DisableConstraintHandler();
        store->setDataItem(DS_DIALOG, DT_CURRENT_PRINTER_CONFIGURATION, record);
        return store->EnableConstraintHandler(DS_DIALOG, DT_CURRENT_PRINTER_CONFIGURATION, false);
    }
    int Set(const DataModelValues& values)
    {
        store->DisableConstraintHandler();
        store->TrySetDataItems(values);
        return store->EnableConstraintHandler(DS_DIALOG, DT_ALL, false);
    }

    TempFolder m_folder;
    TLQ550_DataStorage* store = nullptr;
};

class DovrinStore : public FamilyStore
{
public:
    DovrinStore() : FamilyStore("Dovrin", CDataTypePrinterModel::PRINTERTYPE_TARNLINE, kLargest) {}
};

class MirelOrangeStore : public FamilyStore
{
public:
    MirelOrangeStore() : FamilyStore("MirelOrange", CDataTypePrinterModel::PRINTERTYPE_NONE, kMirelOrangeHeaviest) {}
};

void BM_ChangeWithoutConflict(benchmark::State& state)
{
    DovrinStore dovrin;
    int copies = 2;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(dovrin.Set({{"NumberOfCopies", std::to_wstring(copies)}}));
        copies = copies == 2 ? 3 : 2;
    }
}
BENCHMARK(BM_ChangeWithoutConflict)->Unit(benchmark::kMillisecond);

// Two changes per iteration, each corrected: the output tray moves off the
// stacker for the staple, then the staple goes for the stacker tray.
void BM_ChangeWithCorrection(benchmark::State& state)
{
    DovrinStore dovrin;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(dovrin.Set({{"PrintDelivery", L"HCS2_1_Tray"}}));
        benchmark::DoNotOptimize(dovrin.Set({{"Binding", L"StapleDualLeft"}}));
    }
    state.counters["changes"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ChangeWithCorrection)->Unit(benchmark::kMillisecond);

// Two configuration changes per iteration.
void BM_ConfigurationChange(benchmark::State& state)
{
    DovrinStore dovrin;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(dovrin.Configure(kOther));
        benchmark::DoNotOptimize(dovrin.Configure(kLargest));
    }
    state.counters["changes"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ConfigurationChange)->Unit(benchmark::kMillisecond);
void BM_MirelOrangeChangeWithoutConflict(benchmark::State& state)
{
    MirelOrangeStore mirelOrange;
    int copies = 2;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(mirelOrange.Set({{"NumberOfCopies", std::to_wstring(copies)}}));
        copies = copies == 2 ? 3 : 2;
    }
}
BENCHMARK(BM_MirelOrangeChangeWithoutConflict)->Unit(benchmark::kMillisecond);

// Two configuration changes per iteration.
void BM_MirelOrangeConfigurationChange(benchmark::State& state)
{
    MirelOrangeStore mirelOrange;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(mirelOrange.Configure(kMirelOrangeOther));
        benchmark::DoNotOptimize(mirelOrange.Configure(kMirelOrangeHeaviest));
    }
    state.counters["changes"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MirelOrangeConfigurationChange)->Unit(benchmark::kMillisecond);
}  // namespace
