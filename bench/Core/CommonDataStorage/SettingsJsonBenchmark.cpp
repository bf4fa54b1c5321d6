// Reading and writing the two large JSON settings that every job carries
// (page programme and tab captions), as the filter does once per job.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <json/json.h>

#include "DataDefinitions.h"
#include "StyledJsonWriter.h"

namespace
{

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

void BM_WritePageProgramme(benchmark::State& state)
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    for (auto _ : state)
        benchmark::DoNotOptimize(programme->SerializedString());
}
BENCHMARK(BM_WritePageProgramme);

// The styled text of the programme's JSON value alone: the store's writer
// against jsoncpp's stream writer with the same settings.
Json::Value PageProgrammeValue()
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    JsonSerializer writer(JsonSerializer::MODE_WRITE);
    programme->Serialize(writer);
    return writer.GetValue();
}

void BM_StyledPageProgramme(benchmark::State& state)
{
    const Json::Value value = PageProgrammeValue();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteStyledJson(value));
}
BENCHMARK(BM_StyledPageProgramme);

void BM_StyledPageProgrammeByJsoncpp(benchmark::State& state)
{
    const Json::Value value = PageProgrammeValue();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;
    builder["commentStyle"] = "None";
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::writeString(builder, value));
}
BENCHMARK(BM_StyledPageProgrammeByJsoncpp);

}  // namespace
