// Helpers for the tests of a family's built-in catalogs: the lookup table of
// the family's capability class (Caps), the catalogs merged as the dialog's
// constraint detector merges them, and what a catalog's bytes declare.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConfigurationNames.h"
#include "FcatTestSupport.h"
#include "ISystemCapabilities.h"

namespace fcattest
{

using captest::Holds;
using captest::ModulesOf;

// One capability object per family, its table filled.
template <class Caps>
Caps& Filled()
{
    static Caps caps;
    caps.InitConfigLUT();
    return caps;
}

// A key's catalog bytes; empty for a key without one.
inline std::string BlobOf(ISystemCapabilities& caps, const std::string& key)
{
    const unsigned char* data = caps.GetConfiguration(key);
    const int size = caps.GetBufferSize(key);
    if (!data || size <= 0)
        return std::string();
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

template <class Caps>
std::string BlobOf(const std::string& key)
{
    return BlobOf(Filled<Caps>(), key);
}

// Feeds one catalog whole into a stream; true when it was read to its end.
inline bool FeedWhole(const std::shared_ptr<vek::iface::fcat::TLQ550_IWriteStream>& stream, const std::string& bytes)
{
    int consumed = -1;
    return stream->addChunk(bytes.data(), static_cast<int>(bytes.size()), consumed) &&
           consumed == static_cast<int>(bytes.size());
}

// What Merged does with a module or driver key the table has no catalog for.
enum class MissingCatalog
{
    Fail,
    Skip
};

// Merges the catalogs as the dialog's constraint detector does: the
// configuration's, each of its modules' in the order of the identifier, then
// "DRIVER_GENERAL" and "DRIVER_FAMILY". Empty, with the failing key and the
// reader's error in error, when one does not read or the merge does not commit.
inline std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Merged(ISystemCapabilities& caps,
                                                                  const std::string& configuration, std::string& error,
                                                                  MissingCatalog missing = MissingCatalog::Fail)
{
    auto catalog = vek::iface::fcat::TLQ550_ICatalog::GetCatalog();
    auto stream = catalog->openWriteStream();
    if (!FeedWhole(stream, BlobOf(caps, configuration)))
    {
        error = configuration + ": " + stream->getError();
        return {};
    }
    std::vector<std::string> keys = ModulesOf(configuration);
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DRIVER_FAMILY");
    for (const std::string& key : keys)
    {
        if (missing == MissingCatalog::Skip && !caps.GetConfiguration(key))
            continue;
        stream->mergeNextModule();
        if (!FeedWhole(stream, BlobOf(caps, key)))
        {
            error = key + ": " + stream->getError();
            return {};
        }
    }
    if (!stream->commit())
    {
        error = stream->getError();
        return {};
    }
    return catalog->getDetector();
}

template <class Caps>
std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Merged(const std::string& configuration, std::string& error,
                                                           MissingCatalog missing = MissingCatalog::Fail)
{
    return Merged(Filled<Caps>(), configuration, error, missing);
}

// One family's catalogs as its own tests ask for them.
template <class Caps, MissingCatalog missing = MissingCatalog::Fail>
struct FamilyCatalogs
{
    static Caps& Filled() { return fcattest::Filled<Caps>(); }
    static std::string BlobOf(const std::string& key) { return fcattest::BlobOf<Caps>(key); }
    static std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Merged(const std::string& configuration,
                                                                      std::string& error)
    {
        return fcattest::Merged<Caps>(configuration, error, missing);
    }
};

// Available values of a symbolic attribute, in the catalog's order.
inline std::vector<std::string> AvailableValues(const std::shared_ptr<vek::iface::fcat::TLQ550_IDetector>& detector,
                                                const std::string& name)
{
    std::vector<std::string> values;
    auto attribute = detector->getNamedAttribute(name)->toSymbolicAtrribute();
    for (int i = 0; i < attribute->numberOfSymbols(); ++i)
    {
        bool available = false;
        const std::string value = attribute->getSymbol(i, available);
        if (available)
            values.push_back(value);
    }
    return values;
}

inline std::set<std::string> AvailableValueSet(const std::shared_ptr<vek::iface::fcat::TLQ550_IDetector>& detector,
                                               const std::string& name)
{
    const std::vector<std::string> values = AvailableValues(detector, name);
    return std::set<std::string>(values.begin(), values.end());
}

inline bool Available(const std::vector<std::string>& values, const char* value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The NUL-terminated text of a catalog's bytes at at; at moves past its NUL
// (to the end where there is none).
inline std::string NextText(const std::string& bytes, size_t& at)
{
    const size_t end = bytes.find('\0', at);
    std::string text = bytes.substr(at, end - at);
    at = end == std::string::npos ? bytes.size() : end + 1;
    return text;
}

// Where a catalog's label list begins: after the version and the symbolic
// and numeric attribute sections.
inline size_t LabelsOffset(const std::string& bytes)
{
    size_t at = 0;
    NextText(bytes, at);  // version
    while (NextText(bytes, at) != "|")
        while (NextText(bytes, at) != "|")
            NextText(bytes, at);  // value, then its mark
    while (NextText(bytes, at) != "|")
        at += 8;  // bounds
    return at;
}

// The label list a catalog's bytes declare.
inline std::vector<std::string> DeclaredLabels(const std::string& bytes)
{
    size_t at = LabelsOffset(bytes);
    std::vector<std::string> labels;
    for (std::string label = NextText(bytes, at); label != "|" && at < bytes.size(); label = NextText(bytes, at))
        labels.push_back(label);
    return labels;
}

// A catalog's attribute declarations read off its bytes, the availability
// marks left out: names, values and numeric bounds as one text.
inline std::string DeclaredAttributes(const std::string& bytes)
{
    std::string out;
    size_t at = 0;
    const auto next = [&]() { return NextText(bytes, at); };
    next();  // version
    for (std::string name = next(); name != "|" && at < bytes.size(); name = next())
    {
        out += name + ":";
        for (std::string value = next(); value != "|" && at < bytes.size(); value = next())
        {
            out += value + ",";
            next();  // its mark
        }
        out += ";";
    }
    for (std::string name = next(); name != "|" && at < bytes.size(); name = next())
    {
        out += name + "=" + bytes.substr(at, 8) + ";";
        at += 8;
    }
    return out;
}

// How many rules' texts begin with prefix.
inline size_t Count(const std::vector<std::string>& rules, const std::string& prefix)
{
    return static_cast<size_t>(
        std::count_if(rules.begin(), rules.end(), [&](const std::string& rule) { return rule.rfind(prefix, 0) == 0; }));
}

// One module switch of a family's catalogs: the attribute the constraint
// resolver sets and the module whose presence turns it on. Most switches are
// named "drv_enable_" and the module.
struct ModuleSwitch
{
    ModuleSwitch(const char* module) : attribute(std::string("drv_enable_") + module), module(module) {}
    ModuleSwitch(const char* attribute, const char* module) : attribute(attribute), module(module) {}
    std::string attribute;
    std::string module;
};

// The module switches as the constraint resolver sets them from a configuration.
inline void SwitchModules(const std::string& configuration, const std::vector<ModuleSwitch>& switches,
                          std::map<std::string, std::string>& job)
{
    for (const ModuleSwitch& s : switches)
        job[s.attribute] = Holds(configuration, s.module) ? "ENABLED" : "DISABLED";
}

// The labels of the rules that the settings break, one per rule, sorted: a
// label that several rules share appears as often as they hold.
inline std::vector<std::string> BrokenPerRule(const std::shared_ptr<vek::iface::fcat::TLQ550_IDetector>& detector,
                                              const std::map<std::string, std::string>& symbolic,
                                              const std::map<std::string, int>& numeric,
                                              const std::set<std::string>& automatic = {})
{
    auto settings = std::make_shared<MapSettings>();
    settings->symbolic = symbolic;
    settings->numeric = numeric;
    settings->automatic = automatic;
    std::vector<std::string> labels;
    for (const std::string& rule : RulesHolding(detector, settings))
        labels.push_back(rule.substr(0, rule.find(':')));
    std::sort(labels.begin(), labels.end());
    return labels;
}

// The labels of the rules that the settings break, once each, sorted.
inline std::vector<std::string> Broken(const std::shared_ptr<vek::iface::fcat::TLQ550_IDetector>& detector,
                                       const std::map<std::string, std::string>& symbolic,
                                       const std::map<std::string, int>& numeric,
                                       const std::set<std::string>& automatic = {})
{
    std::vector<std::string> labels = BrokenPerRule(detector, symbolic, numeric, automatic);
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    return labels;
}

}  // namespace fcattest
