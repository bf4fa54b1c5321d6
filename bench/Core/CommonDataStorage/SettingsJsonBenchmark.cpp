// Reading and writing the two large JSON settings that every job carries
// (page programme and tab captions), as the filter does once per job.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "DataDefinitions.h"

namespace {

// A tab-caption value with every caption filled.
std::string FullTabCaptions()
{
    auto captions = std::make_unique<CDataTypeTabCaption>();
    std::string text = "{\"m_iCaptions\": 125, \"m_pstrCaptions\": [";
    for (int i = 0; i < CDataTypeTabCaption::kMaxCaptions; ++i)
        text += std::string(i ? "," : "") + "\"Chapter " + std::to_string(i) + " of the annual report\"";
    text += "]}";
    if (!captions->SerializeFromString(text))
        return std::string();
    return captions->SerializedString();
}

void BM_ReadTabCaptions(benchmark::State& state)
{
    const std::string text = FullTabCaptions();
    auto captions = std::make_unique<CDataTypeTabCaption>();
    for (auto _ : state)
        benchmark::DoNotOptimize(captions->SerializeFromString(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadTabCaptions);

void BM_WriteTabCaptions(benchmark::State& state)
{
    auto captions = std::make_unique<CDataTypeTabCaption>();
    captions->SerializeFromString(FullTabCaptions());
    for (auto _ : state)
        benchmark::DoNotOptimize(captions->SerializedString());
}
BENCHMARK(BM_WriteTabCaptions);

void BM_ReadPageProgramme(benchmark::State& state)
{
    // The default programme's text, as the dialog sends it with no steps changed.
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    const std::string text = programme->SerializedString();
    for (auto _ : state)
        benchmark::DoNotOptimize(programme->SerializeFromString(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadPageProgramme);

}  // namespace
