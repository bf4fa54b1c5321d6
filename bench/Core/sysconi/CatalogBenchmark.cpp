// Times reading, detection and resolution on a merged catalog of the size the
// driver's largest family produces and beyond: 60 symbolic attributes (two of
// them with 52 and 69 trays) and 9 numeric ones, thousands of rules.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AReadStream.h"
#include "CatalogSource.h"
#include "TLQ550_ACatalog.h"
#include "TLQ550_AResolver.h"

using namespace vek::iface::fcat;
using namespace vek::ctlrsvc::fcat;

namespace
{

// Deterministic, so every run times the same catalog.
struct Random
{
    uint64_t state;
    // The multiplication and addition wrap modulo 2^64, which unsigned arithmetic defines. The
    // shift keeps the upper 31 bits, because the low bits of such a generator repeat with short
    // periods.
    uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    // Gives 0 to n - 1. n must be positive: zero would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// The two vectors run in parallel: values[a] belongs to names[a], so both must grow together.
struct Vocabulary
{
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> values;  // empty for numeric
};

Vocabulary MakeVocabulary()
{
    Vocabulary v;
    for (int a = 0; a < 60; ++a)
    {
        // Past the two long lists the counts cycle from 2 to 14: attribute 13 gets 2 values,
        // attribute 25 gets 14. At least two are needed so that a rule can name a value other than
        // the first.
        int count = a == 0 ? 52 : a == 1 ? 69 : 2 + a % 13;
        v.names.push_back("attr_" + std::to_string(a));
        std::vector<std::string> values;
        for (int i = 0; i < count; ++i)
            values.push_back("V" + std::to_string(a) + "_" + std::to_string(i));
        v.values.push_back(values);
    }
    for (int n = 0; n < 9; ++n)
    {
        v.names.push_back("size_" + std::to_string(n));
        // The empty list is what marks an attribute as numeric for FirstValues and MakeSource.
        // These nine take the indexes 60 to 68.
        v.values.emplace_back();
    }
    return v;
}

// Every attribute stands at its first value (numeric ones at 500).
class FirstValues : public TLQ550_ISettings
{
public:
    explicit FirstValues(const Vocabulary& v)
    {
        for (size_t a = 0; a < v.names.size(); ++a)
        {
            if (!v.values[a].empty())
                symbolic[v.names[a]] = v.values[a][0];
        }
    }
    // Hands out a pointer into the map, so it stays valid only while this object lives. Returns 0
    // for a name without a symbolic value, which includes the numeric attributes.
    int getSymbolicValue(const std::string& name, const std::string*& value) override
    {
        auto found = symbolic.find(name);
        if (found == symbolic.end())
            return 0;
        value = &found->second;
        return 1;
    }
    int getNumericValue(const std::string&, int& value) override
    {
        value = 500;
        return 1;
    }
    std::map<std::string, std::string> symbolic;
};

// Source text with `rules` rules of 2 to 4 conditions; `violated` of them hold
// for FirstValues, the others miss it on their first condition.
std::string MakeSource(const Vocabulary& v, int rules, int violated)
{
    // The fixed seed makes the text depend on the arguments alone. Adding or removing a draw
    // anywhere below changes every rule after it.
    Random random{42};
    std::string text;
    for (size_t a = 0; a < v.names.size(); ++a)
    {
        if (v.values[a].empty())
        {
            text += "numeric " + v.names[a] + " 0 10000\n";
            continue;
        }
        text += "symbolic " + v.names[a];
        for (const auto& value : v.values[a])
            text += " " + value;
        text += "\n";
    }
    // Rules are compared as maps keyed by attribute, so the same conditions drawn in another order
    // count as a repeat and are drawn again.
    std::set<std::map<int, std::string>> seen;
    for (int r = 0; r < rules; ++r)
    {
        const bool holds = r < violated;
        std::map<int, std::string> rule;  // attribute -> its condition, to skip repeats
        do
        {
            rule.clear();
            const int conditions = 2 + random.below(3);
            for (int c = 0; c < conditions; ++c)
            {
                int a = 0;
                do
                {
                    // The first condition is moved to an even index for a rule that holds and to
                    // an odd one for the others: 7 becomes 6 or stays 7. With 69 names, 68 has no
                    // odd neighbour above it, since 69 is out of range, so it falls back to 67.
                    // The rule is still empty at c == 0, so the moved index cannot clash.
                    a = random.below(static_cast<int>(v.names.size()));
                    // Violated rules can be broken by the half-changeable runs; the others
                    // miss the settings on an attribute those runs keep.
                    if (c == 0)
                        a = holds ? (a & ~1) : ((a | 1) < static_cast<int>(v.names.size()) ? (a | 1) : a - 1);
                } while (rule.count(a));
                std::string condition = v.names[static_cast<size_t>(a)];
                if (v.values[static_cast<size_t>(a)].empty())
                {
                    // A free range, which may or may not contain 500. Its upper bound is at most
                    // 8999 + 1 + 999 = 9999, inside the declared 0 to 10000.
                    int lower = random.below(9000);
                    int upper = lower + 1 + random.below(1000);
                    if (holds)
                    {
                        // Lower is at most 499 and upper at least 500, so the range always
                        // contains the 500 that FirstValues reports.
                        lower = random.below(500);
                        upper = 500 + random.below(1000);
                    }
                    else if (c == 0)
                    {
                        // Starting at 501 or above makes the range miss 500, and one missed
                        // condition is enough to keep the whole rule from holding.
                        lower = 501 + random.below(8000);
                        upper = lower + random.below(1000);
                    }
                    condition += " " + std::to_string(lower) + ".." + std::to_string(upper);
                }
                else
                {
                    const auto& values = v.values[static_cast<size_t>(a)];
                    const int count = static_cast<int>(values.size());
                    bool any = false;
                    for (int i = 0; i < count; ++i)
                    {
                        bool pick = random.below(3) == 0;
                        // The first value is the one the settings have. A holding rule must list
                        // it in every condition, the first condition of any other rule must not,
                        // and elsewhere the random pick stands.
                        if (i == 0)
                            pick = holds || (c != 0 && pick);
                        if (pick)
                        {
                            condition += " " + values[static_cast<size_t>(i)];
                            any = true;
                        }
                    }
                    // Only rules that are to miss get here, as a holding rule has already picked
                    // value 0. Drawing from index 1 upwards keeps the settings' value out of the
                    // condition.
                    if (!any)
                    {
                        // A list of one value has no second one to take.
                        const int index = count > 1 ? 1 + random.below(count - 1) : 0;
                        condition += " " + values[static_cast<size_t>(index)];
                    }
                }
                rule[a] = condition;
            }
        } while (!seen.insert(rule).second);
        // Labels repeat after 400 rules, so rule 400 shares LABEL_0 with rule 0.
        text += "rule 3 LABEL_" + std::to_string(r % 400) + " :";
        bool first = true;
        // The map yields the conditions in attribute order, not in the order drawn. A line looks
        // like "rule 3 LABEL_0 : attr_2 V2_0 V2_3 ; attr_5 V5_1".
        for (const auto& condition : rule)
        {
            text += (first ? " " : " ; ") + condition.second;
            first = false;
        }
        text += "\n";
    }
    return text;
}

// Turns source text into the binary catalog that Parse reads. Any error in the text ends the
// program, since there would be nothing meaningful to time.
std::string Compile(const std::string& text)
{
    CatalogSource source;
    auto builder = TLQ550_ICatalog::GetCatalog()->openBuilder();
    if (!source.TryParse(text, "bench") || !source.TryBuild(builder))
    {
        std::fprintf(stderr, "%s\n", source.error().c_str());
        std::abort();
    }
    builder->commit();
    // The builder is read back through its detector interface, after the commit. The chunks are
    // appended by length, so zero bytes in the binary data survive.
    AReadStream stream(std::dynamic_pointer_cast<TLQ550_IDetector>(builder), false);
    std::string bytes;
    const void* data = nullptr;
    int length = 0;
    while (stream.getChunk(data, length))
        bytes.append(static_cast<const char*>(data), static_cast<size_t>(length));
    return bytes;
}

// Loads the whole catalog as one chunk and returns an empty pointer if the chunk or the commit is
// refused. The detector is fetched after the commit, because the catalog hands out what was
// committed last.
std::shared_ptr<TLQ550_IDetector> Parse(const std::string& bytes)
{
    auto catalog = TLQ550_ICatalog::GetCatalog();
    auto stream = catalog->openWriteStream();
    int consumed = 0;
    if (!stream->addChunk(bytes.data(), static_cast<int>(bytes.size()), consumed) || !stream->commit())
        return {};
    return catalog->getDetector();
}

// Counts the reported contradictions and ignores the predicates that explain them. The count is
// never reset, so each check needs a new object.
class CountingBuilder : public TLQ550_IConflictBuilder
{
public:
    void pushPredicate(const std::shared_ptr<TLQ550_IPredicate>&) override {}
    void setContradiction(ContradictionType, const std::string&, const std::string&) override { ++rules; }
    void popPredicates(int) override {}
    int rules = 0;
};

// Prices a set of changes for the resolver, and after resolveFinished counts the predicates of the
// solution instead. Because finished stays set, one object serves one resolve call.
class FlatWeights : public TLQ550_IResolveSet
{
public:
    void addPredicate(const std::shared_ptr<TLQ550_IPredicate>& p) override
    {
        if (finished)
        {
            ++solution;
        }
        else
        {
            // A change costs 10 to 16 depending on the length of the name: "attr_5" has 6
            // characters and costs 16, "attr_12" has 7 and costs 10. removePredicate must use the
            // same formula, or the total would drift as the search backtracks.
            total += 10 + static_cast<int>(predicate_cast(p)->getName().size() % 7);
        }
    }
    void removePredicate(const std::shared_ptr<TLQ550_IPredicate>& p) override
    {
        total -= 10 + static_cast<int>(predicate_cast(p)->getName().size() % 7);
    }
    bool getWeight(int& weight) override
    {
        weight = total;
        return true;
    }
    void resolveFinished(bool) override { finished = true; }
    int total = 0;
    bool finished = false;
    size_t solution = 0;
};

struct Fixture
{
    Vocabulary vocabulary = MakeVocabulary();
    std::string bytes;
    std::shared_ptr<TLQ550_IDetector> detector;
    std::shared_ptr<FirstValues> settings;
};

const Fixture& Get(int rules, int violated)
{
    static std::map<std::pair<int, int>, Fixture> cache;
    // The library may call a benchmark function several times, and the cache keeps the costly
    // generation to one run per size. References into a std::map stay valid when other sizes are
    // added, so callers may hold on to the result.
    auto& f = cache[{rules, violated}];
    if (!f.detector)
    {
        f.bytes = Compile(MakeSource(f.vocabulary, rules, violated));
        f.detector = Parse(f.bytes);
        f.settings = std::make_shared<FirstValues>(f.vocabulary);
    }
    return f;
}

// Each parse also frees the rule store of the one before it: the catalog keeps
// the latest committed store. per_byte is the CPU time of both per catalog byte.
void BM_Parse(benchmark::State& state)
{
    const Fixture& f = Get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Parse(f.bytes));
    state.counters["bytes"] = static_cast<double>(f.bytes.size());
    // The rate is bytes times iterations over time, and kInvert turns it into seconds per byte: 4
    // ms for a catalog of 2,000,000 bytes gives 2 ns.
    state.counters["per_byte"] =
        benchmark::Counter(static_cast<double>(f.bytes.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Detect(benchmark::State& state)
{
    const Fixture& f = Get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int found = 0;
    for (auto _ : state)
    {
        // A new counter per pass, so that rules_holding is the count of one check and not a sum.
        // MakeSource makes exactly `violated` rules hold, which gives a figure to compare it with.
        auto counter = std::make_shared<CountingBuilder>();
        f.detector->checkSettings(f.settings, counter);
        found = counter->rules;
    }
    state.counters["rules_holding"] = found;
}

// Every even-numbered attribute may change (range(2) == 2), or every one (1): then each
// rule is a possible conflict and the search meets its step budget.
void BM_Resolve(benchmark::State& state)
{
    const Fixture& f = Get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int stride = static_cast<int>(state.range(2));
    bool solved = false;
    size_t changes = 0;
    for (auto _ : state)
    {
        // Predicates are added to the resolver, so each pass starts with a new one. Building it is
        // part of the measured time.
        auto resolver = f.detector->createResolver();
        // With 69 attributes, a stride of 2 leaves 35 of them open to change, the same even
        // indexes on which MakeSource puts the first condition of a violated rule.
        for (int i = 0; i < f.detector->numberOfAttributes(); i += stride)
        {
            auto attribute = f.detector->getAttribute(i);
            if (auto s = attribute->toSymbolicAtrribute())
            {
                resolver->addPredicate(s->fromSet(true));
            }
            else
            {
                resolver->addPredicate(attribute->toNumericAtrribute()->fromRange(true));
            }
        }
        auto weights = std::make_shared<FlatWeights>();
        solved = resolver->resolve(f.settings, weights);
        // Read after resolve returns, since the count starts only once the search has finished.
        changes = weights->solution;
    }
    state.counters["solved"] = solved ? 1 : 0;
    state.counters["changes"] = static_cast<double>(changes);
}

// {rules, rules violated by the settings}
#define SIZES Args({1000, 10})->Args({5000, 20})->Args({20000, 40})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Parse)->SIZES;
BENCHMARK(BM_Detect)->SIZES;
// Spelled out because SIZES passes two arguments and BM_Resolve reads a third, the stride. The
// largest catalog runs with stride 2 only.
BENCHMARK(BM_Resolve)
    ->Args({1000, 10, 2})
    ->Args({5000, 20, 2})
    ->Args({20000, 40, 2})
    ->Args({1000, 10, 1})
    ->Args({5000, 20, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
