// The catalog work of a settings change and of a configuration change on the
// configuration of a family whose catalogs weigh the most: loading the merged
// rule catalog, checking a job against it, and resolving a job that breaks a
// rule. A family's benchmark program names its tables in a Family struct:
//   Caps                    its capability class
//   Begin(), End()          its configuration rows (each with an identifier)
//   kOutputLocation         the plain job's output tray
// and calls RegisterCatalogBenchmarks<Family>() once.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TLQ550_ACatalog.h"
#include "TLQ550_AResolver.h"

namespace familybench
{

// Holds one instance per capability class, built on the first call and shared by all later ones.
// InitConfigLUT runs on every call, before the reference is returned, so callers can query the
// result at once.
template <class Caps>
Caps& Capabilities()
{
    static Caps caps;
    caps.InitConfigLUT();
    return caps;
}

// Lists the catalogs that make up one configuration, in the order Load merges them: the full
// identifier, its parts between '$' signs, then the two driver catalogs. "A$B" gives "A$B", "A",
// "B", "DRIVER_GENERAL", "DRIVER_FAMILY".
inline std::vector<std::string> KeysToMerge(const std::string& configuration)
{
    std::vector<std::string> keys = {configuration};
    size_t start = 0;
    for (size_t end; (end = configuration.find('$', start)) != std::string::npos; start = end + 1)
        keys.push_back(configuration.substr(start, end - start));
    // The last part has no '$' after it, so the loop ends without adding it.
    keys.push_back(configuration.substr(start));
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DRIVER_FAMILY");
    return keys;
}

// The configuration whose catalog, module catalogs and driver catalogs hold the most bytes.
template <class Family>
const std::string& Heaviest()
{
    // The initialiser of a function-local static runs once per Family, so the scan over all rows
    // happens on the first call and later calls, also those inside timed loops, just return the
    // string.
    static const std::string heaviest = [] {
        std::string best;
        long most = 0;
        for (auto row = Family::Begin(); row != Family::End(); ++row)
        {
            long bytes = 0;
            for (const std::string& key : KeysToMerge(std::string(row->identifier)))
                bytes += Capabilities<typename Family::Caps>().GetBufferSize(key);
            // The strict comparison keeps the earlier row when two weigh the same. If no row has
            // any bytes, the result is an empty string.
            if (bytes > most)
            {
                most = bytes;
                best = std::string(row->identifier);
            }
        }
        return best;
    }();
    return heaviest;
}

// Parses the catalogs as the dialog does when the configuration changes.
template <class Caps>
std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Load(const std::string& configuration, long* bytes = nullptr)
{
    auto catalog = vek::iface::fcat::TLQ550_ICatalog::GetCatalog();
    auto stream = catalog->openWriteStream();
    bool first = true;
    for (const std::string& key : KeysToMerge(configuration))
    {
        // Separates one catalog from the next, so it must not come before the first: five keys
        // mean four calls.
        if (!first)
            stream->mergeNextModule();
        first = false;
        const int size = Capabilities<Caps>().GetBufferSize(key);
        int consumed = 0;
        // A catalog counts as loaded only if the stream took all of its bytes. Stopping here
        // avoids reporting times for a partly merged rule set.
        if (!stream->addChunk(Capabilities<Caps>().GetConfiguration(key), size, consumed) || consumed != size)
        {
            std::fprintf(stderr, "%s: %s\n", key.c_str(), stream->getError().c_str());
            std::abort();
        }
        // Adds to the caller's value instead of setting it, so the caller has to start from zero.
        if (bytes)
            *bytes += size;
    }
    // The commit has to succeed before the detector is fetched, as it completes the merged
    // catalog.
    if (!stream->commit())
        std::abort();
    return catalog->getDetector();
}

// Settings of a plain job without finishing. The maps are public so that a benchmark can overwrite
// single entries before it hands the job over.
class Job : public vek::iface::fcat::TLQ550_ISettings
{
public:
    // The default entries below are in place before this body runs, so the tray is added to them.
    explicit Job(const char* outputLocation) { symbolic["output_location"] = outputLocation; }

    // Returns 0 for a name the job does not define. Otherwise value points at the map's own
    // string, which must not be erased while the pointer is in use.
    int getSymbolicValue(const std::string& name, const std::string*& value) override
    {
        const auto found = symbolic.find(name);
        if (found == symbolic.end())
            return 0;
        value = &found->second;
        return 1;
    }
    int getNumericValue(const std::string& name, int& value) override
    {
        const auto found = numeric.find(name);
        if (found == numeric.end())
            return 0;
        value = found->second;
        return 1;
    }
    std::map<std::string, std::string> symbolic = {{"stack_method", "NONE"},
                                                   {"staple", "NONE"},
                                                   {"staple_location", "NONE"},
                                                   {"punch", "NONE"},
                                                   {"punch_location", "NONE"},
                                                   {"fold", "NONE"},
                                                   {"plexity", "SIMPLEX"},
                                                   {"feed_direction", "LEF"},
                                                   {"face_direction", "DOWN"},
                                                   {"header_direction", "UP"},
                                                   {"sheet_order", "NORMAL"},
                                                   {"info_orientation", "PORTRAIT"},
                                                   {"has_tabs", "FALSE"},
                                                   {"is_tab", "FALSE"},
                                                   {"perfect_bound", "NONE"},
                                                   {"bind_location", "NONE"},
                                                   {"print_side", "OUTSIDE"},
                                                   {"saddle_press", "FALSE"},
                                                   {"trimming", "NONE"},
                                                   {"drv_booklet", "FALSE"},
                                                   {"drv_pagespersheet", "PAGESPERSHEET1"},
                                                   {"drv_face_direction", "DEFAULT"},
                                                   {"drv_sheet_order", "DEFAULT"},
                                                   {"drv_imageshift", "DEFAULT"}};
    std::map<std::string, int> numeric = {{"media_width", 2100}, {"media_height", 2970}, {"drv_copy_count", 1}};
};

// Despite its name it accepts conflicts and counts them. The predicates that describe each one are
// dropped.
class NoConflicts : public vek::iface::fcat::TLQ550_IConflictBuilder
{
public:
    void pushPredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>&) override {}
    void setContradiction(vek::iface::fcat::ContradictionType, const std::string&, const std::string&) override
    {
        ++rules;
    }
    void popPredicates(int) override {}
    int rules = 0;
};

// Every change costs the same, so the cheapest correction changes the fewest attributes.
class EqualWeights : public vek::iface::fcat::TLQ550_IResolveSet
{
public:
    void addPredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>&) override
    {
        // While the search runs, each added predicate raises the weight by one and each removed
        // one lowers it, so two added and one removed weigh 1. After resolveFinished the same call
        // counts the changes of the solution and leaves the weight alone.
        finished ? ++changes : ++total;
    }
    void removePredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>&) override { --total; }
    bool getWeight(int& weight) override
    {
        weight = total;
        return true;
    }
    // The flag is never cleared, so every resolve call needs a new object.
    void resolveFinished(bool) override { finished = true; }
    int total = 0;
    bool finished = false;
    int changes = 0;
};

template <class Family>
void BM_ConfigurationChange(benchmark::State& state)
{
    long bytes = 0;
    // This untimed load gathers the byte count and also triggers the one-time search for the
    // heaviest configuration. The timed loads pass no pointer, so bytes stays the size of a single
    // load.
    Load<typename Family::Caps>(Heaviest<Family>(), &bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(Load<typename Family::Caps>(Heaviest<Family>()));
    state.counters["bytes"] = static_cast<double>(bytes);
    // The CPU time per catalog byte of a load and of freeing the load before it.
    state.counters["per_byte"] = benchmark::Counter(
        static_cast<double>(bytes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Shows in the report which configuration was picked, since that depends on the family's
    // tables.
    state.SetLabel(Heaviest<Family>());
}

template <class Family>
void BM_SettingsChangeWithoutConflict(benchmark::State& state)
{
    // Catalog and job are prepared once outside the loop, which leaves the check and its small
    // counter object as the timed work.
    auto detector = Load<typename Family::Caps>(Heaviest<Family>());
    auto job = std::make_shared<Job>(Family::kOutputLocation);
    int rules = 0;
    for (auto _ : state)
    {
        auto found = std::make_shared<NoConflicts>();
        detector->checkSettings(job, found);
        rules = found->rules;
    }
    // Taken from the last pass. Zero confirms that the plain job fits the chosen configuration,
    // which the benchmark's name takes for granted.
    state.counters["rules_broken"] = rules;
}

// Two staples at the centre into the plain job's tray: the staple position
// has to change.
template <class Family>
void BM_SettingsChangeWithACorrection(benchmark::State& state)
{
    auto detector = Load<typename Family::Caps>(Heaviest<Family>());
    auto job = std::make_shared<Job>(Family::kOutputLocation);
    // Both entries replace the job's "NONE" defaults, and the tray stays as the family set it.
    job->symbolic["staple"] = "TWO";
    job->symbolic["staple_location"] = "CENTER";
    bool solved = false;
    int changes = 0;
    for (auto _ : state)
    {
        // The resolver collects predicates, so reusing it would add the same one again on every
        // pass. Creating it and looking up the attribute therefore count towards the time.
        auto resolver = detector->createResolver();
        auto staple = detector->getNamedAttribute("staple_location")->toSymbolicAtrribute();
        // Only the staple position is opened to change, so a correction has to keep the tray and
        // the two staples.
        resolver->addPredicate(staple->fromSet(true));
        auto weights = std::make_shared<EqualWeights>();
        solved = resolver->resolve(job, weights);
        changes = weights->changes;
    }
    state.counters["solved"] = solved ? 1 : 0;
    state.counters["changes"] = changes;
}

// Under the names every family's program reports.
template <class Family>
bool RegisterCatalogBenchmarks()
{
    // Registered at run time because each family needs its own template instances. The names do
    // not mention the family, so two families in one program could not be told apart.
    benchmark::RegisterBenchmark("BM_ConfigurationChange", &BM_ConfigurationChange<Family>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SettingsChangeWithoutConflict", &BM_SettingsChangeWithoutConflict<Family>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SettingsChangeWithACorrection", &BM_SettingsChangeWithACorrection<Family>)
        ->Unit(benchmark::kMicrosecond);
    // The value carries no information. It lets a family's source file initialise a
    // namespace-scope constant with this call, which registers the benchmarks during static
    // initialisation, before main runs them.
    return true;
}

}  // namespace familybench
