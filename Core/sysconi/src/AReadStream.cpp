/*
 * Turns a detector's attributes, labels, descriptions and contradiction rules into a byte stream
 * that the caller fetches one buffer at a time. getChunk drives readParts, which runs the section
 * writers in a fixed order and keeps in m_parts the place where the current one stopped. Texts are
 * numbered through addSymbol as they are written, and the closing rules refer to them only by
 * number, so the text sections have to come first. The rules are recorded before the description
 * list is built, because their predicates can bring in texts that have no number yet.
 */
#include "AReadStream.h"

#include <cstring>
#include <set>

using namespace vek::iface::fcat;

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

const std::string AReadStream::smVersion = "FCAT 2.1";

namespace
{

const char kEndOfList[] = "|";
// An integer fits while the fill level is at most this.
const int kIntegerRoom = AReadStream::kBufferSize - 4;

// Position within the symbolic attributes, kept between chunks. step names the next item to write:
// 0 a name, 1 a value, 2 that value's "T" or "F", 3 the end mark. next and value are the indexes
// to fetch next; count is -1 until the detector has been asked.
struct ReadSymbolicAttributesState : IReadState
{
    int step = 0;
    std::shared_ptr<TLQ550_ISymbolicAttribute> attribute;
    int next = 0;
    int count = -1;
    int value = 0;
    int values = 0;
    bool available = true;
};

// The bounds are copied here because the attribute itself is not held, and a chunk may end between
// the name and either bound.
struct ReadNumericAttributesState : IReadState
{
    int step = 0;
    int next = 0;
    int count = -1;
    int lower = 0;
    int upper = 0;
};

// Used by the label and the description writer in turn. started is separate from symbols, so an
// empty list is not collected twice.
struct ReadSymbolsState : IReadState
{
    bool started = false;
    std::vector<std::string> symbols;
    size_t next = 0;
};

// Creates the writer's state on its first call and returns the same object when it resumes. The
// unchecked cast relies on readParts clearing the state before another writer, with another state
// type, takes over.
template <typename State>
State& stateOf(ReadPartsState& parts)
{
    if (!parts.state)
        parts.state.reset(new State);
    return static_cast<State&>(*parts.state);
}

}  // namespace

// A predicate that predicate_cast does not accept is neither queued nor counted. This keeps
// m_pushed equal to the number of queued predicates that belong to the coming rule.
void ReadContradictionsState::pushPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    auto own = predicate_cast(predicate);
    if (!own)
        return;
    m_predicates.push_back(own);
    ++m_pushed;
}

// Closes a rule with the counts gathered since the previous one. Two accepted pushes after an
// earlier rule give push 2 here, and the reset makes the next rule start from 0. The predicates of
// all rules share one queue, so these counts are what divides it.
void ReadContradictionsState::setContradiction(ContradictionType type, const std::string& label,
                                               const std::string& description)
{
    m_rules.push_back(
        ContradictionInfo{m_popped, m_pushed, type, label, m_withDescriptions ? description : std::string()});
    m_popped = 0;
    m_pushed = 0;
}

// Without a detector m_more starts as false, so the first getChunk returns false and no writer
// touches the null pointer.
AReadStream::AReadStream(const std::shared_ptr<TLQ550_IDetector>& detector, bool withDescriptions)
    : m_detector(detector), m_withDescriptions(withDescriptions), m_more(detector != nullptr)
{
}

AReadStream::~AReadStream() = default;

// Writes four bytes, highest first: 258 becomes 00 00 01 02 and -1 becomes FF FF FF FF. There is
// no check before writing, so the fill level must be at most kIntegerRoom on entry. The result
// tells whether that still holds for the next write.
bool AReadStream::writeBufferInteger(int value)
{
    uint32_t v = static_cast<uint32_t>(value);
    m_buffer[m_fill++] = static_cast<unsigned char>(v >> 24);
    m_buffer[m_fill++] = static_cast<unsigned char>(v >> 16);
    m_buffer[m_fill++] = static_cast<unsigned char>(v >> 8);
    m_buffer[m_fill++] = static_cast<unsigned char>(v);
    return m_fill <= kIntegerRoom;
}

// Writes the text and a closing zero byte, under the same entry condition as writeBufferInteger. A
// text that does not fit is split, and false is returned.
bool AReadStream::writeBufferString(const std::string& text)
{
    const size_t room = static_cast<size_t>(kBufferSize - m_fill);
    // Strictly less, because the zero byte needs a place too: with 4 bytes of room a 3-byte text
    // fits whole, a 4-byte text does not.
    if (text.size() < room)
    {
        std::memcpy(m_buffer + m_fill, text.data(), text.size());
        m_fill += static_cast<int>(text.size());
        m_buffer[m_fill++] = 0;
    }
    else
    {
        // With 4 bytes of room and a 10-byte text, 3 bytes go out now and 7 wait in m_pending. The
        // zero byte follows only after the last piece, so the reader can join the pieces. At least
        // one byte is always left over, so a non-empty m_pending reliably marks a split text.
        const size_t part = room - 1;
        std::memcpy(m_buffer + m_fill, text.data(), part);
        m_fill += static_cast<int>(part);
        m_pending = text.substr(part);
    }
    return m_fill <= kIntegerRoom;
}

// Numbers texts in the order of their first appearance. A repeated text keeps its first number and
// uses up no new one, although the writers may still send it again.
void AReadStream::addSymbol(const std::string& text)
{
    if (m_ids.emplace(text, m_lastId + 1).second)
        ++m_lastId;
}

// Gives 0 for a text that was never passed to addSymbol.
int AReadStream::getSymbolId(const std::string& text) const
{
    auto found = m_ids.find(text);
    return found == m_ids.end() ? 0 : found->second;
}

// Fills the buffer as far as possible and hands out a pointer into it, so the data holds only
// until the next call. False means that nothing is left; the chunk that completes the stream still
// returns true.
bool AReadStream::getChunk(const void*& data, int& length)
{
    m_fill = 0;
    while (m_more)
    {
        if (m_fill > kIntegerRoom)
            break;
        // The rest of a split text has to go out before any writer runs again, or other data would
        // land in the middle of it.
        if (!m_pending.empty())
        {
            std::string rest;
            // Emptying m_pending first matters: if the rest now fits, nothing else would clear it
            // and it would be sent again. A very long text can be split several times.
            rest.swap(m_pending);
            if (!writeBufferString(rest))
                break;
            continue;
        }
        if (readParts())
        {
            m_more = false;
            m_parts.reset();
            m_recorder.reset();
        }
    }
    if (!m_more && m_fill == 0)
        return false;
    data = m_buffer;
    length = m_fill;
    return true;
}

// Runs the current writer once and returns true only when the last one has finished. A writer
// returns true when it ran out of room and false when it is done, so the meaning is the reverse of
// this method's own result.
bool AReadStream::readParts()
{
    static const ReadPartsState::Writer kOrder[] = {
        &AReadStream::readVersion, &AReadStream::readSymbolicAttributes, &AReadStream::readNumericAttributes,
        &AReadStream::readLabels,  &AReadStream::readDescriptions,       &AReadStream::readContradictions,
    };
    const size_t count = sizeof(kOrder) / sizeof(kOrder[0]);
    if (!m_parts)
    {
        m_parts.reset(new ReadPartsState);
        m_parts->writer = kOrder[0];
    }
    if ((this->*(m_parts->writer))())
        return false;  // out of room
    // The next writer must find no state, since stateOf would otherwise cast the old one to the
    // wrong type.
    m_parts->state.reset();
    size_t index = 0;
    while (kOrder[index] != m_parts->writer)
        ++index;
    if (index + 1 == count)
        return true;
    m_parts->writer = kOrder[index + 1];
    return false;
}

bool AReadStream::readVersion()
{
    // The result can be ignored: getChunk checks the fill level and m_pending before it calls the
    // next writer.
    writeBufferString(smVersion);
    return false;
}

// Writes each symbolic attribute as its name, then value and "T" or "F" pairs, then the end mark;
// one more end mark closes the section. An attribute with values a (available) and b (not) gives
// name, a, T, b, F, |. Every case sets the next step before the room check, so a resumed call does
// not repeat an item.
bool AReadStream::readSymbolicAttributes()
{
    auto& s = stateOf<ReadSymbolicAttributesState>(*m_parts);
    if (s.count < 0)
        s.count = m_detector->numberOfAttributes();
    for (;;)
    {
        bool room = true;
        switch (s.step)
        {
            case 0: {
                s.attribute.reset();
                while (s.next < s.count && !s.attribute)
                {
                    auto attribute = m_detector->getAttribute(s.next++);
                    if (attribute && attribute->isSymbolic())
                        s.attribute = attribute->toSymbolicAtrribute();
                }
                if (!s.attribute)
                {
                    writeBufferString(kEndOfList);
                    return false;
                }
                s.values = s.attribute->numberOfSymbols();
                s.value = 0;
                addSymbol(s.attribute->getName());
                room = writeBufferString(s.attribute->getName());
                // An attribute without values goes straight to its end mark, so getSymbol is not
                // called with an index out of range.
                s.step = s.values > 0 ? 1 : 3;
                break;
            }
            case 1: {
                // The flag is stored in the state because it is written in the next step, which
                // may fall into the next chunk.
                const std::string& value = s.attribute->getSymbol(s.value++, s.available);
                addSymbol(value);
                room = writeBufferString(value);
                s.step = 2;
                break;
            }
            case 2:
                room = writeBufferString(s.available ? "T" : "F");
                s.step = s.value < s.values ? 1 : 3;
                break;
            default:
                room = writeBufferString(kEndOfList);
                s.step = 0;
                break;
        }
        if (!room)
            return true;
    }
}

// Goes through the detector's attributes again from the start and picks the numeric ones. Each is
// written as name, lower bound and upper bound; no end mark is needed per attribute as the length
// is fixed.
bool AReadStream::readNumericAttributes()
{
    auto& s = stateOf<ReadNumericAttributesState>(*m_parts);
    if (s.count < 0)
        s.count = m_detector->numberOfAttributes();
    for (;;)
    {
        bool room = true;
        if (s.step == 0)
        {
            std::shared_ptr<TLQ550_INumericAttribute> numeric;
            while (s.next < s.count && !numeric)
            {
                auto attribute = m_detector->getAttribute(s.next++);
                if (attribute && attribute->isNumeric())
                    numeric = attribute->toNumericAtrribute();
            }
            if (!numeric)
            {
                writeBufferString(kEndOfList);
                return false;
            }
            s.lower = numeric->getLowerBound();
            s.upper = numeric->getUpperBound();
            addSymbol(numeric->getName());
            room = writeBufferString(numeric->getName());
            s.step = 1;
        }
        else if (s.step == 1)
        {
            room = writeBufferInteger(s.lower);
            s.step = 2;
        }
        else
        {
            room = writeBufferInteger(s.upper);
            s.step = 0;
        }
        if (!room)
            return true;
    }
}

// Copies the labels on the first call and then sends them one by one. next moves on before the
// write, because a split label is finished by getChunk and not here.
bool AReadStream::readLabels()
{
    auto& s = stateOf<ReadSymbolsState>(*m_parts);
    if (!s.started)
    {
        s.started = true;
        for (int i = 0; i < m_detector->numberOfLabels(); ++i)
            s.symbols.push_back(m_detector->getLabel(i));
    }
    while (s.next < s.symbols.size())
    {
        const std::string& label = s.symbols[s.next++];
        addSymbol(label);
        if (!writeBufferString(label))
            return true;
    }
    writeBufferString(kEndOfList);
    return false;
}

// Lets the detector report its rules on the first call and returns the same recording afterwards.
// It is held outside m_parts->state because two writers need it: descriptions reads the
// predicates, contradictions uses them up.
ReadContradictionsState& AReadStream::recorder()
{
    if (!m_recorder)
    {
        m_recorder.reset(new ReadContradictionsState(m_withDescriptions));
        // The recorder stays owned here; the detector gets non-owning references.
        auto noDelete = [](void*) {};
        std::shared_ptr<TLQ550_ISettings> settings(static_cast<TLQ550_ISettings*>(m_recorder.get()), noDelete);
        std::shared_ptr<TLQ550_IConflictBuilder> builder(static_cast<TLQ550_IConflictBuilder*>(m_recorder.get()),
                                                         noDelete);
        m_detector->checkSettings(settings, builder);
    }
    return *m_recorder;
}

// Sends the description texts together with predicate names and values that have no number yet, so
// that readContradictions can refer to them all.
bool AReadStream::readDescriptions()
{
    auto& s = stateOf<ReadSymbolsState>(*m_parts);
    if (!s.started)
    {
        s.started = true;
        std::set<std::string> listed;
        if (m_withDescriptions)
        {
            for (int i = 0; i < m_detector->numberOfDescriptions(); ++i)
            {
                // Repeats within the descriptions are dropped, but a description equal to an
                // earlier name or label is still sent; addSymbol then keeps its earlier number.
                if (listed.insert(m_detector->getDescription(i)).second)
                    s.symbols.push_back(m_detector->getDescription(i));
            }
        }
        auto listIfUnwritten = [&](const std::string& text) {
            if (!m_withDescriptions && text.empty())
                return;  // gets its id after the list
            if (m_ids.count(text) == 0 && listed.insert(text).second)
                s.symbols.push_back(text);
        };
        for (const auto& predicate : recorder().m_predicates)
        {
            listIfUnwritten(predicate->getName());
            if (auto symbolic = std::dynamic_pointer_cast<TLQ550_ASymbolicPredicate>(predicate))
            {
                for (const auto& value : symbolic->getSymbols())
                    listIfUnwritten(value);
            }
        }
    }
    while (s.next < s.symbols.size())
    {
        const std::string& description = s.symbols[s.next++];
        addSymbol(description);
        if (!writeBufferString(description))
            return true;
    }
    writeBufferString(kEndOfList);
    // Without descriptions each recorded rule carries an empty one, which needs a number for the
    // lookup in readContradictions.
    if (!m_withDescriptions)
        addSymbol(std::string());
    return false;
}

// Writes each rule as integers and removes it from the queue. A rule with pop 0 and one symbolic
// predicate, name number 2 and values 5 and 6, gives 0, 1, 2, 5, 6, -1, then type, label and
// description numbers. A numeric predicate has a range count and pairs instead: one range 10 to 20
// gives 1, 10, 20.
bool AReadStream::readContradictions()
{
    ReadContradictionsState& s = recorder();
    for (;;)
    {
        bool room = true;
        switch (s.m_step)
        {
            case 0:
                if (s.m_rules.empty())
                {
                    // Stands where the next rule's pop count would be and so ends the list.
                    writeBufferInteger(-1);
                    return false;
                }
                room = writeBufferInteger(s.m_rules.front().pop);
                s.m_step = 1;
                break;
            case 1:
                room = writeBufferInteger(s.m_rules.front().push);
                // A rule without predicates must skip step 2, where front() would take a later
                // rule's predicate or read an empty queue.
                s.m_step = s.m_rules.front().push > 0 ? 2 : 8;
                break;
            case 2: {
                const auto& predicate = s.m_predicates.front();
                room = writeBufferInteger(getSymbolId(predicate->getName()));
                s.m_step = predicate->isSymbolicPredicate() ? 3 : 4;
                s.m_range = 0;
                // Null makes step 3 ask for the first symbol; after that the pointer marks the
                // current one.
                s.m_value = nullptr;
                break;
            }
            case 3: {
                auto symbolic = std::dynamic_pointer_cast<TLQ550_ASymbolicPredicate>(s.m_predicates.front());
                bool found =
                    s.m_value == nullptr ? symbolic->getFirstSymbol(s.m_value) : symbolic->getNextSymbol(s.m_value);
                if (found)
                {
                    room = writeBufferInteger(getSymbolId(*s.m_value));
                }
                else
                {
                    // Symbol values have no count in front, so -1 closes them. While symbols are
                    // found the step stays at 3.
                    room = writeBufferInteger(-1);
                    s.m_step = 7;
                }
                break;
            }
            case 4: {
                auto numeric = std::dynamic_pointer_cast<TLQ550_ANumericPredicate>(s.m_predicates.front());
                room = writeBufferInteger(numeric->numberOfRanges());
                s.m_step = 5;
                break;
            }
            case 5: {
                auto numeric = std::dynamic_pointer_cast<TLQ550_ANumericPredicate>(s.m_predicates.front());
                if (s.m_range >= numeric->numberOfRanges())
                {
                    // Writes nothing; it also covers a predicate with no ranges, for which only
                    // the count 0 was sent.
                    s.m_step = 7;
                    break;
                }
                room = writeBufferInteger(numeric->getRanges()[static_cast<size_t>(s.m_range)].first);
                s.m_step = 6;
                break;
            }
            case 6: {
                auto numeric = std::dynamic_pointer_cast<TLQ550_ANumericPredicate>(s.m_predicates.front());
                room = writeBufferInteger(numeric->getRanges()[static_cast<size_t>(s.m_range)].second);
                ++s.m_range;
                s.m_step = 5;
                break;
            }
            case 7:
                s.m_predicates.pop_front();
                // push was already written in step 1 and now serves as the countdown of this
                // rule's remaining predicates.
                s.m_step = --s.m_rules.front().push == 0 ? 8 : 2;
                break;
            case 8:
                room = writeBufferInteger(s.m_rules.front().type);
                s.m_step = 9;
                break;
            case 9:
                room = writeBufferInteger(getSymbolId(s.m_rules.front().label));
                s.m_step = 10;
                break;
            default:
                room = writeBufferInteger(getSymbolId(s.m_rules.front().description));
                // The rule may go only now, after its last field has been read from the front of
                // the queue.
                s.m_rules.pop_front();
                s.m_step = 0;
                break;
        }
        if (!room)
            return true;
    }
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
