// One change through the store with the catalog-based constraint handler: on
// Dovrin's largest configuration a change without conflict and a change the
// resolution corrects; on every family a settings change and a change of the
// printer configuration, which reloads and merges its catalogs, between its
// two heaviest configurations and between the heaviest and the configuration
// whose change to and from it costs the most.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CNewConstraintHandler.h"
#include "DataStorage.h"
#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "StringServices.h"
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

// Each family's two configurations whose merged catalogs (the configuration's,
// its modules' and the two driver catalogs) weigh the most: a change between
// them parses the heaviest catalogs and frees nearly as heavy ones.
struct Family
{
    const char* folder;
    CDataTypePrinterModel::EPrinterType ePrinterType;
    const char* engine;
    const char* heaviest;
    const char* nextHeaviest;
    // Of all the family's configurations, the one whose change to and from
    // the heaviest cost the most when every one was timed so, each on a
    // fresh store (repeated runs of the few close ones decided; Dovrin's are
    // all within a few per cent of each other).
    const char* costliest;
};

const Family kFamilies[] = {
    {"Dovrin", CDataTypePrinterModel::PRINTERTYPE_TARNLINE, "Dovrin",
     "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
     "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler",
     "Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US"},
    {"Quarn", CDataTypePrinterModel::PRINTERTYPE_NONE, "Quarn",
     "ExternalFinisher$FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNP7$"
     "QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7",
     "ExternalFinisher$FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNS7$"
     "QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7",
     "PuncherN3$Quarn$StackerJ2_1$StackerJ2_2"},
    {"X7Q3", CDataTypePrinterModel::PRINTERTYPE_NONE, "X7Q3",
     "FolderW8$OptionalPuncher$OptionalPuncherMF5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$"
     "StackerHCS3_1$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3",
     "FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$"
     "StackerHCS3_1$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3",
     "OptionalPuncherExtF24H$OptionalPuncherL4$OptionalSaddleStitcherZ3$StackerStaplerZ3$X7Q3"},
    {"MirelOrange", CDataTypePrinterModel::PRINTERTYPE_NONE, "MirelOrange",
     "MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$"
     "StackerL4_1$StackerL4_2$StackerStaplerQR$TrimmerH6$TrimmerQ7",
     "MirelOrange$OptionalPuncher$OptionalPuncherNP7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$"
     "StackerL4_1$StackerL4_2$StackerStaplerQR$TrimmerH6$TrimmerQ7",
     "MirelOrange$StackerL4_1"},
    {"MirelBlue", CDataTypePrinterModel::PRINTERTYPE_NONE, "MirelBlue",
     "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4",
     "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNZ7$PuncherL4",
     "FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7$StapleFinisherQ7"},
};

std::vector<std::string> Modules(const std::string& identifier)
{
    std::vector<std::string> modules;
    StringServices<std::string>::SplitString(identifier, std::string("$"), modules, false);
    return modules;
}

// A family's store in a bundle of its own, on the given configuration.
class FamilyStore
{
public:
    FamilyStore(const Family& family, const std::string& identifier) : m_engine(family.engine)
    {
        const fs::path bundle = fs::path(m_folder.path()) / "Bench.bundle";
        fs::create_directories(bundle / "Contents" / "Resources");
        fs::copy_file(fs::path(OSPREL_SOURCE_DIR) / "resources" / family.folder / "DeviceSpecificSettings.xml",
                      bundle / "Contents" / "Resources" / "DeviceSpecificSettings.xml");
        TLQ550_SystemUtils::appBundlePath = bundle.string();
        setenv("LANG", "de_DE.UTF-8", 1);
        TLQ550_DataStorage::DestroyInstance();
        store = TLQ550_DataStorage::GetInstance(family.ePrinterType);
        Configure(identifier);
        // The handler must have loaded this very configuration, or the figures time another.
        INewConstraintHandler* pHandler = TLQ550_DataStorage::GetConstraintHandler();
        if (pHandler == nullptr || pHandler->GetCurrentConfiguration() != identifier)
        {
            std::fprintf(stderr, "%s: the handler did not load %s\n", family.folder, identifier.c_str());
            std::abort();
        }
    }
    ~FamilyStore()
    {
        TLQ550_DataStorage::DestroyInstance();
        TLQ550_SystemUtils::appBundlePath.clear();
    }

    // The engine stays; every other module of the identifier goes into the finisher part.
    int Configure(const std::string& identifier)
    {
        std::string finisher;
        for (const std::string& module : Modules(identifier))
        {
            if (module != m_engine)
                finisher += (finisher.empty() ? "" : "$") + module;
        }
        CDataTypeCurrentPrinterConfiguration record;
        store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
        SetFixedText(record.m_szEngineConfiguration, m_engine.c_str());
        SetFixedText(record.m_szPaperInputConfiguration, "");
        SetFixedText(record.m_szFinisherConfiguration, finisher.c_str());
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

    // The bytes of the catalogs that a load of the identifier merges.
    long CatalogBytes(const std::string& identifier) const
    {
        ISystemCapabilities* pCapabilities = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
        long bytes = pCapabilities->GetBufferSize(identifier);
        std::vector<std::string> keys = Modules(identifier);
        keys.push_back("DRIVER_GENERAL");
        keys.push_back("DRIVER_FAMILY");
        for (const std::string& key : keys)
        {
            if (pCapabilities->GetConfiguration(key) != nullptr)
                bytes += pCapabilities->GetBufferSize(key);
        }
        return bytes;
    }

    TempFolder m_folder;
    TLQ550_DataStorage* store = nullptr;

private:
    std::string m_engine;
};

const Family& Dovrin()
{
    return kFamilies[0];
}

void BM_ChangeWithoutConflict(benchmark::State& state)
{
    FamilyStore dovrin(Dovrin(), kLargest);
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
    FamilyStore dovrin(Dovrin(), kLargest);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(dovrin.Set({{"PrintDelivery", L"HCS2_1_Tray"}}));
        benchmark::DoNotOptimize(dovrin.Set({{"Binding", L"StapleDualLeft"}}));
    }
    state.counters["changes"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ChangeWithCorrection)->Unit(benchmark::kMillisecond);

// A copy count change on the family's heaviest configuration.
void BM_SettingsChange(benchmark::State& state, const Family* family)
{
    FamilyStore store(*family, family->heaviest);
    int copies = 2;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(store.Set({{"NumberOfCopies", std::to_wstring(copies)}}));
        copies = copies == 2 ? 3 : 2;
    }
    state.SetLabel(family->heaviest);
}

// One configuration change per iteration, from the store's first
// configuration to the other and back in turn.
void AlternateConfigurations(benchmark::State& state, FamilyStore& store, const char* first, const char* other)
{
    bool atFirst = true;
    for (auto _ : state)
    {
        atFirst = !atFirst;
        benchmark::DoNotOptimize(store.Configure(atFirst ? first : other));
    }
}

// One configuration change per iteration, between the family's two heaviest
// configurations in turn.
void BM_ConfigurationChange(benchmark::State& state, const Family* family)
{
    FamilyStore store(*family, family->heaviest);
    AlternateConfigurations(state, store, family->heaviest, family->nextHeaviest);
    state.counters["catalog_bytes"] = static_cast<double>(store.CatalogBytes(family->heaviest));
    state.SetLabel(family->heaviest);
}

// One configuration change per iteration, between the family's costliest
// configuration and its heaviest in turn: every catalog of the heavy one is
// parsed and freed again, and the settings are corrected both ways.
void BM_SmallToHeaviestChange(benchmark::State& state, const Family* family)
{
    FamilyStore store(*family, family->costliest);
    AlternateConfigurations(state, store, family->costliest, family->heaviest);
    state.SetLabel(std::string(family->costliest) + " <> heaviest");
}

const bool kRegistered = [] {
    for (const Family& family : kFamilies)
    {
        benchmark::RegisterBenchmark((std::string("BM_SettingsChange/") + family.folder).c_str(), BM_SettingsChange,
                                     &family)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_ConfigurationChange/") + family.folder).c_str(),
                                     BM_ConfigurationChange, &family)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_SmallToHeaviestChange/") + family.folder).c_str(),
                                     BM_SmallToHeaviestChange, &family)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
}  // namespace
