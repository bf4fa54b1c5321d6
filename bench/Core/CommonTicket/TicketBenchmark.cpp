// One ticket per job: generation from default settings and from a page
// programme of 250 steps, on the store of one family.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "CRendererConstraintHandler.h"
#include "DataStorage.h"
#include "JDFTicket.h"
#include "SystemUtils.h"

// Times how long CJDFTicket takes to build a ticket and return its text, first on untouched
// settings and then with a stored page programme. Each benchmark sets up a Store, adds its
// settings if it has any, and hands over to the shared loop in Generate. Generate gets no store
// argument, so the settings must be in the singleton before it starts and the Store must outlive
// it. The definition below ties the interface's static factory to CRendererConstraintHandler for
// this whole program.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}

namespace
{
namespace fs = std::filesystem;

// The Quarn store over a driver bundle in a temporary folder.
class Store
{
public:
    Store()
    {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char folder[] = "/tmp/ticketbench-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        m_root = folder;
        const fs::path resources = m_root / "Bench.bundle" / "Contents" / "Resources";
        fs::create_directories(resources);
        fs::copy_file(fs::path(OSPREL_SOURCE_DIR) / "resources" / "Quarn" / "DeviceSpecificSettings.xml",
                      resources / "DeviceSpecificSettings.xml");
        TLQ550_SystemUtils::appBundlePath = (m_root / "Bench.bundle").string();
        store = TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
    }
    // The instance goes before its folder does. The error_code overload keeps a failed removal
    // from throwing out of a destructor.
    ~Store()
    {
        TLQ550_DataStorage::DestroyInstance();
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    TLQ550_DataStorage* store = nullptr;

private:
    fs::path m_root;
};

void Generate(benchmark::State& state)
{
    std::size_t length = 0;
    for (auto _ : state)
    {
        auto ticket = std::make_unique<CJDFTicket>();
        ticket->SetPdlType(CTicket::PdlPostScript);
        ticket->GenerateTicket();
        length = ticket->Read().size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["characters"] = static_cast<double>(length);
}

void BM_TicketDefaultSettings(benchmark::State& state)
{
    Store store;
    Generate(state);
}
BENCHMARK(BM_TicketDefaultSettings)->Unit(benchmark::kMicrosecond);

void BM_TicketPageProgramme250Steps(benchmark::State& state)
{
    Store store;
    auto program = std::make_unique<CDataTypePageProgrammer>();
    for (int i = 0; i < SPageProgramTag::kMaxSteps; ++i)
    {
        SPageProgramStepDataTag& step = program->m_sPageProgram.aPageProgramStepDataVector[i];
        // Steps cover adjoining runs of four: 1 to 4 for i = 0, 5 to 8 for i = 1, and 997 to 1000
        // for i = 249.
        step.sRangeMin = static_cast<int16_t>(4 * i + 1);
        step.sRangeMax = static_cast<int16_t>(4 * i + 4);
        // Alternating plain and forced-front runs, staple subsets of two steps,
        // and a medium of its own on every fifth step.
        step.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(i % 2 == 0 ? 1 : 2);
        step.eSubsetStaple = static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(i % 2 == 0 ? 1 : 3);
        if (i % 5 == 0)
            step.mediaId = TLQ550_CMedia(L"Step medium " + std::to_wstring(i), L"Plain", L"White", 2100, 2970, 80 + i,
                                         0, 1, false, false);
    }
    // Must follow the loop, which has just given this step an ordinary upper bound.
    program->m_sPageProgram.aPageProgramStepDataVector[SPageProgramTag::kMaxSteps - 1].sRangeMax = -1;
    store.store->setDataItem(DS_DIALOG, DT_PAGE_PROGRAMMER, *program);
    Generate(state);
}
BENCHMARK(BM_TicketPageProgramme250Steps)->Unit(benchmark::kMicrosecond);
}  // namespace
