// Catalog bytes by hand, settings from a table, loading and writing catalogs:
// helpers for tests of the feature catalog library and of the families' catalogs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AReadStream.h"
#include "AWriteStream.h"
#include "CatalogSource.h"
#include "TLQ550_ACatalog.h"
#include "TLQ550_ADetector.h"

namespace fcattest
{

// Hand-made catalog bytes.
struct Bytes
{
    std::string data;
    // Appends the text and one zero byte, so s("AB") adds three bytes.
    Bytes& s(const std::string& text)
    {
        data += text;
        data += '\0';
        return *this;
    }
    Bytes& i(int value)
    {
        // The unsigned copy keeps the shifts well defined for negative values. The bytes go out
        // highest first: 258 becomes 0, 0, 1, 2 and -1 becomes four 0xFF bytes.
        uint32_t v = static_cast<uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8)
            data += static_cast<char>((v >> shift) & 0xFF);
        return *this;
    }
    Bytes& ints(std::initializer_list<int> values)
    {
        for (int v : values)
            i(v);
        return *this;
    }
};

// The version line every catalog's bytes begin with.
inline Bytes CatalogHeader()
{
    return Bytes().s("FCAT 2.1");
}

// Reads back what Bytes::i writes, starting at offset. One to three bytes left at the end are
// dropped: 10 bytes from offset 1 give two values and ignore the last byte. An offset past the end
// gives an empty list.
inline std::vector<int> IntsFrom(const std::string& bytes, size_t offset)
{
    std::vector<int> out;
    for (size_t p = offset; p + 4 <= bytes.size(); p += 4)
    {
        uint32_t v = 0;
        // Without the cast a byte from 0x80 up would be sign-extended where char is signed, and
        // its set upper bits would overwrite the bytes already gathered.
        for (size_t k = 0; k < 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(bytes[p + k]);
        out.push_back(static_cast<int>(v));
    }
    return out;
}

// Settings from a table: a symbolic or numeric value, "*" for automatic; absent names answer 0.
class MapSettings : public vek::iface::fcat::TLQ550_ISettings
{
public:
    std::map<std::string, std::string> symbolic;
    std::map<std::string, int> numeric;
    // Names here answer 2 from both getters, even when a table also holds a value for them.
    std::set<std::string> automatic;

    int getSymbolicValue(const std::string& name, const std::string*& value) override
    {
        if (automatic.count(name))
            return 2;
        auto found = symbolic.find(name);
        if (found == symbolic.end())
            return 0;
        // Hands out the address of the string inside the map, so it stays good only while this
        // object and the entry exist. On the answers 0 and 2 value is left as the caller had it.
        value = &found->second;
        return 1;
    }
    int getNumericValue(const std::string& name, int& value) override
    {
        if (automatic.count(name))
            return 2;
        auto found = numeric.find(name);
        if (found == numeric.end())
            return 0;
        value = found->second;
        return 1;
    }
};

// Gives the predicate's name and its contents in braces, such as A{x,y} for symbols or
// B{1..5,7..7} for ranges. A predicate of neither kind comes out as A{}. The pointer must not be
// null.
inline std::string Describe(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>& predicate)
{
    std::string out = predicate->getName() + "{";
    auto own = vek::ctlrsvc::fcat::predicate_cast(predicate);
    if (auto s = std::dynamic_pointer_cast<vek::ctlrsvc::fcat::TLQ550_ASymbolicPredicate>(own))
    {
        bool first = true;
        for (const auto& v : s->getSymbols())
        {
            out += (first ? "" : ",") + v;
            first = false;
        }
    }
    else if (auto n = std::dynamic_pointer_cast<vek::ctlrsvc::fcat::TLQ550_ANumericPredicate>(own))
    {
        bool first = true;
        for (const auto& r : n->getRanges())
        {
            out += (first ? "" : ",") + std::to_string(r.first) + ".." + std::to_string(r.second);
            first = false;
        }
    }
    return out + "}";
}

// Records the conflict builder protocol as text.
class RecordingConflictBuilder : public vek::iface::fcat::TLQ550_IConflictBuilder
{
public:
    // Keeps the whole call sequence, pops included, while stack holds just the predicates pushed
    // and not yet popped.
    std::vector<std::string> events;
    std::vector<std::string> stack;
    std::vector<std::string> rules;  // label: predicates of the stack

    void pushPredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>& predicate) override
    {
        events.push_back("push " + Describe(predicate));
        stack.push_back(Describe(predicate));
    }
    void setContradiction(vek::iface::fcat::ContradictionType type, const std::string& label,
                          const std::string&) override
    {
        events.push_back("rule " + label + " " + std::to_string(static_cast<int>(type)));
        // Copies the stack as it is now, oldest predicate first, because later pops will change
        // it. With A{x} and B{1..2} pushed, label R gives "R: A{x} B{1..2}". The type goes into
        // events alone.
        std::string rule = label + ":";
        for (const auto& p : stack)
            rule += " " + p;
        rules.push_back(rule);
    }
    void popPredicates(int count) override
    {
        events.push_back("pop " + std::to_string(count));
        // A count larger than the stack empties it and stops, while events still shows the count
        // asked for.
        for (int i = 0; i < count && !stack.empty(); ++i)
            stack.pop_back();
    }
};

inline std::vector<std::string> RulesHolding(const std::shared_ptr<vek::iface::fcat::TLQ550_IDetector>& detector,
                                             const std::shared_ptr<vek::iface::fcat::TLQ550_ISettings>& settings)
{
    auto recorder = std::make_shared<RecordingConflictBuilder>();
    detector->checkSettings(settings, recorder);
    return recorder->rules;
}

inline std::vector<std::string> AllRules(const std::shared_ptr<vek::iface::fcat::TLQ550_IDetector>& detector)
{
    auto everything = std::make_shared<MapSettings>();
    for (int i = 0; i < detector->numberOfAttributes(); ++i)
    {
        // The automatic set serves both getters, so the attribute's kind, symbolic or numeric,
        // need not be known here.
        everything->automatic.insert(detector->getAttribute(i)->getName());
    }
    return RulesHolding(detector, everything);
}

// Parses catalogs into one new rule store, chunk bytes at a time (0: whole).
// Returns the committed store, or empty with the parser's error in error.
inline std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Load(const std::vector<std::string>& catalogs, size_t chunk,
                                                                std::string* error = nullptr)
{
    auto catalog = vek::iface::fcat::TLQ550_ICatalog::GetCatalog();
    auto stream = catalog->openWriteStream();
    bool first = true;
    for (const auto& bytes : catalogs)
    {
        // Called between catalogs, not before the first or after the last: three catalogs make two
        // calls.
        if (!first)
            stream->mergeNextModule();
        first = false;
        // With 10 bytes and chunk 4 the pieces are 4, 4 and 2. An empty catalog makes step 0 when
        // chunk is 0, but the loop body then never runs, so it can't spin.
        size_t step = chunk == 0 ? bytes.size() : chunk;
        for (size_t at = 0; at < bytes.size(); at += step)
        {
            int length = static_cast<int>(std::min(step, bytes.size() - at));
            int consumed = -1;
            if (!stream->addChunk(bytes.data() + at, length, consumed))
            {
                if (error)
                    *error = stream->getError();
                return {};
            }
        }
    }
    if (!stream->commit())
    {
        if (error)
            *error = stream->getError();
        return {};
    }
    return catalog->getDetector();
}

inline std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Load(const std::string& bytes, size_t chunk = 0,
                                                                std::string* error = nullptr)
{
    return Load(std::vector<std::string>{bytes}, chunk, error);
}

inline std::string Serialize(const std::shared_ptr<vek::iface::fcat::TLQ550_IDetector>& detector,
                             bool descriptions = false, std::vector<int>* chunkSizes = nullptr)
{
    vek::ctlrsvc::fcat::AReadStream stream(detector, descriptions);
    std::string out;
    const void* data = nullptr;
    int length = 0;
    while (stream.getChunk(data, length))
    {
        // Copied by length, as catalog data holds zero bytes that would end a plain C string.
        out.append(static_cast<const char*>(data), static_cast<size_t>(length));
        if (chunkSizes)
            chunkSizes->push_back(length);
    }
    return out;
}

// A committed rule store from a readable catalog source; fails the test on errors.
inline std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> FromSource(const std::string& text,
                                                                      std::string* error = nullptr)
{
    CatalogSource source;
    auto builder = vek::iface::fcat::TLQ550_ICatalog::GetCatalog()->openBuilder();
    // Building is tried only if parsing succeeded; a failure of either is reported through
    // source.error() and gives an empty pointer.
    if (!source.TryParse(text, "case") || !source.TryBuild(builder))
    {
        if (error)
            *error = source.error();
        return {};
    }
    builder->commit();
    // The builder object itself serves as the detector; the cast gives an empty pointer if it
    // doesn't implement that interface.
    return std::dynamic_pointer_cast<vek::iface::fcat::TLQ550_IDetector>(builder);
}

}  // namespace fcattest
