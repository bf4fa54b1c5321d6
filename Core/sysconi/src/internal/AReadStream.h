#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TLQ550_APredicate.h"
#include "TLQ550_ICatalog.h"

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

class IReadState
{
public:
    virtual ~IReadState() {}
};

class AReadStream;

struct ReadPartsState : IReadState
{
    using Writer = bool (AReadStream::*)();
    Writer writer = nullptr;
    std::unique_ptr<IReadState> state;
};

// One recorded rule: how many predicates to pop and push before it.
struct ContradictionInfo
{
    int pop;
    int push;
    iface::fcat::ContradictionType type;
    std::string label;
    std::string description;
};

// Enumerates every rule of a detector (by answering "automatic" for every
// attribute) and writes them out.
class ReadContradictionsState : public IReadState,
                                public iface::fcat::TLQ550_ISettings,
                                public iface::fcat::TLQ550_IConflictBuilder
{
public:
    explicit ReadContradictionsState(bool withDescriptions) : m_withDescriptions(withDescriptions) {}

    int getSymbolicValue(const std::string&, const std::string*&) override { return 2; }
    int getNumericValue(const std::string&, int&) override { return 2; }
    void pushPredicate(const std::shared_ptr<iface::fcat::TLQ550_IPredicate>& predicate) override;
    void setContradiction(iface::fcat::ContradictionType type, const std::string& label,
                          const std::string& description) override;
    void popPredicates(int count) override { m_popped += count; }

    std::deque<std::shared_ptr<TLQ550_APredicate>> m_predicates;
    std::deque<ContradictionInfo> m_rules;
    int m_step = 0;
    int m_range = 0;
    const std::string* m_value = nullptr;
    bool m_withDescriptions;
    int m_popped = 0;
    int m_pushed = 0;
};

// The "FCAT 2.1" serializer of a committed rule store, in chunks of at most 4096 bytes.
class AReadStream : public iface::fcat::TLQ550_IReadStream
{
public:
    static const std::string smVersion;
    static const int kBufferSize = 4096;

    // An empty detector writes nothing.
    AReadStream(const std::shared_ptr<iface::fcat::TLQ550_IDetector>& detector, bool withDescriptions);
    ~AReadStream() override;

    bool getChunk(const void*& data, int& length) override;

private:
    // Both answer whether the buffer still has room for an integer.
    bool writeBufferString(const std::string& text);
    bool writeBufferInteger(int value);
    void addSymbol(const std::string& text);
    int getSymbolId(const std::string& text) const;

    // True when everything has been written.
    bool readParts();
    // Section writers: true when they stopped for lack of room, false once their
    // last item is placed (even if that filled the buffer).
    bool readVersion();
    bool readSymbolicAttributes();
    bool readNumericAttributes();
    bool readLabels();
    bool readDescriptions();
    bool readContradictions();

    ReadContradictionsState& recorder();

    unsigned char m_buffer[kBufferSize];
    int m_fill = 0;
    std::string m_pending;
    std::map<std::string, int> m_ids;
    int m_lastId = 0;
    std::shared_ptr<iface::fcat::TLQ550_IDetector> m_detector;
    bool m_withDescriptions;
    std::unique_ptr<ReadPartsState> m_parts;
    // Rules are recorded before section 5, which lists strings they name that
    // no declaration wrote, so that every id resolves when read back.
    std::unique_ptr<ReadContradictionsState> m_recorder;
    bool m_more = true;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
