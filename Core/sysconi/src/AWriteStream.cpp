/*
 * Turns a byte stream of zero-terminated strings and four-byte integers into calls on a builder.
 * addChunk() sets the read window and runs writeParts(), which takes the section readers in a
 * fixed order; a reader that runs out of input keeps its place in m_parts and goes on with the
 * next chunk. The earlier sections fill m_table, and the contradictions refer to attributes,
 * values, labels and descriptions by their position in it. An error stops reading until
 * mergeNextModule() starts another catalog, while commit() needs a completely read one and
 * releases the builder.
 */
#include "AWriteStream.h"

#include <cstring>

using namespace vek::iface::fcat;

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

const std::string AWriteStream::smVersion = "FCAT 2.1";

namespace
{

// Closes a list of strings, so an entry of such a list cannot be this text itself. The
// contradictions end with the integer -1 instead.
const char kEndOfList[] = "|";

struct WriteSymbolicAttributeState : IWriteState
{
    // 0 expects an attribute name, 1 a value or the end of the values, 2 the availability flag of
    // that value.
    int step = 0;
    std::shared_ptr<TLQ550_ISymbolicAttribute> attribute;
    std::string value;
};

struct WriteNumericAttributesState : IWriteState
{
    // 0 expects the name, 1 the lower bound, 2 the upper bound.
    int step = 0;
    std::string name;
    int lower = 0;
};

struct WriteContradictionsState : IWriteState
{
    // 0 and 1 read how the stack changes, 2 to 7 build one predicate, 8 to 10 read type, label and
    // description, and 10 also emits the rule.
    int step = 0;
    // Predicates of the current rule. They stay after the rule is closed, because the next one may
    // reuse the beginning of the list.
    std::vector<std::shared_ptr<TLQ550_IPredicate>> stack;
    // The same predicates as this library's class; empty for a foreign one.
    std::vector<std::shared_ptr<TLQ550_APredicate>> own;
    // At most one of symbolic and numeric is set: the predicate being built.
    std::shared_ptr<TLQ550_ISymbolicPredicate> symbolic;
    std::shared_ptr<TLQ550_INumericPredicate> numeric;
    int predicatesLeft = 0;
    int rangesLeft = 0;
    int lower = 0;
    int type = 0;
    std::string label;
};

template <typename State>
State& stateOf(WritePartsState& parts)
{
    // The state is created on a reader's first call and found again on later ones. The unchecked
    // cast holds because writeParts() drops the state whenever a reader is done, so a reader never
    // meets another one's type.
    if (!parts.state)
        parts.state.reset(new State);
    return static_cast<State&>(*parts.state);
}

}  // namespace

// The cast gives null for a foreign builder, and rules then go through the plain interface.
// m_store does not own anything: it is valid only as long as m_builder is held.
AWriteStream::AWriteStream(const std::shared_ptr<TLQ550_IBuilder>& builder)
    : m_builder(builder), m_store(dynamic_cast<TLQ550_ADetector*>(builder.get()))
{
}

AWriteStream::~AWriteStream() = default;

bool AWriteStream::readBufferString(std::string& text)
{
    const unsigned char* start = m_chunk + m_position;
    size_t left = m_chunkLength - m_position;
    // An exhausted chunk may have no data to point at, so it is not searched and counts as a
    // string without its end.
    const void* zero = left > 0 ? std::memchr(start, 0, left) : nullptr;
    if (zero == nullptr)
    {
        m_pendingString.append(reinterpret_cast<const char*>(start), left);
        m_position = m_chunkLength;
        return false;
    }
    size_t n = static_cast<size_t>(static_cast<const unsigned char*>(zero) - start);
    // Takes over what earlier chunks left and adds the rest. With "CO" pending and "LOR" plus a
    // zero byte in this chunk, the text becomes "COLOR" and the position moves on by 4.
    text.swap(m_pendingString);
    m_pendingString.clear();
    text.append(reinterpret_cast<const char*>(start), n);
    m_position += n + 1;
    return true;
}

bool AWriteStream::readBufferInteger(int& value)
{
    // Fast path for a whole integer inside the chunk. It must not be taken while bytes are
    // pending, since those are the leading bytes of this integer. The highest byte comes first: 00
    // 00 01 02 gives 258, and FF FF FF FF gives -1.
    if (m_pendingBytes == 0 && m_chunkLength - m_position >= 4)
    {
        const unsigned char* p = m_chunk + m_position;
        value = static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
        m_position += 4;
        return true;
    }
    while (m_pendingBytes < 4 && m_position < m_chunkLength)
    {
        // Collects byte by byte across chunks. If 00 00 01 ends one chunk and 02 starts the next,
        // the pending value goes from 1 to 258 and is complete at four bytes.
        m_pendingInteger = (m_pendingInteger << 8) | m_chunk[m_position++];
        ++m_pendingBytes;
    }
    if (m_pendingBytes < 4)
        return false;
    value = static_cast<int>(m_pendingInteger);
    m_pendingInteger = 0;
    m_pendingBytes = 0;
    return true;
}

AWriteStream::SymbolMap::iterator AWriteStream::findOrAddSymbol(const std::string& text)
{
    // One search serves both cases: it finds the known text or the place to insert a new one. Map
    // iterators survive later insertions, which is why m_table can store them.
    auto entry = m_symbols.lower_bound(text);
    if (entry == m_symbols.end() || entry->first != text)
        entry = m_symbols.emplace_hint(entry, text, SymbolEntry());
    return entry;
}

void AWriteStream::enterTable(SymbolMap::iterator entry)
{
    // A text gets one position per catalog, that of its first appearance. RED, BLUE, RED, GREEN
    // take ids 1, 2 and 3; a second entry for RED would shift the ids of all later texts.
    if (entry->second.inTable)
        return;
    entry->second.inTable = true;
    m_table.push_back(entry);
}

void AWriteStream::addSymbol(const std::string& text)
{
    enterTable(findOrAddSymbol(text));
}

void AWriteStream::addAttribute(const std::string& name, const std::shared_ptr<TLQ550_IAttribute>& attribute)
{
    auto entry = findOrAddSymbol(name);
    enterTable(entry);
    // The text may already be in the table as a plain value, in which case it becomes an attribute
    // too. An attribute object already stored is kept.
    if (!entry->second.attribute)
        entry->second.attribute = attribute;
}

std::shared_ptr<TLQ550_IAttribute> AWriteStream::getAttribute(int id) const
{
    // Ids start at 1, so id 1 is m_table[0], and 0 or a negative id is out of range.
    if (id < 1 || static_cast<size_t>(id) > m_table.size())
        return {};
    return m_table[static_cast<size_t>(id) - 1]->second.attribute;
}

const std::string* AWriteStream::getSymbol(int id) const
{
    if (id < 1 || static_cast<size_t>(id) > m_table.size())
        return nullptr;
    return &m_table[static_cast<size_t>(id) - 1]->first;
}

void AWriteStream::setError(const std::string& text)
{
    // What the builder was given before the error is not taken back.
    m_status = Error;
    m_error = text;
}

bool AWriteStream::addChunk(const void* data, int length, int& consumed)
{
    consumed = 0;
    // A complete catalog accepts further calls but consumes nothing; a failed one keeps refusing
    // them.
    if (m_status != Writing)
        return m_status == Complete;
    // Reached when mergeNextModule() follows a commit(), as the builder is gone by then.
    if (!m_builder)
    {
        setError("The catalog definition was already committed.");
        return false;
    }
    m_chunk = static_cast<const unsigned char*>(data);
    // Null data or a length that is not positive counts as an empty chunk and leaves the parser as
    // it was.
    m_chunkLength = (data != nullptr && length > 0) ? static_cast<size_t>(length) : 0;
    m_position = 0;
    writeParts();
    // Less than the length when the catalog's end or an error comes earlier, so the caller can
    // tell where reading stopped.
    consumed = static_cast<int>(m_position);
    m_chunk = nullptr;
    m_chunkLength = 0;
    m_position = 0;
    return m_status != Error;
}

void AWriteStream::writeParts()
{
    static const WritePartsState::Reader kOrder[] = {
        &AWriteStream::writeVersion, &AWriteStream::writeSymbolicAttributes, &AWriteStream::writeNumericAttributes,
        &AWriteStream::writeLabels,  &AWriteStream::writeDescriptions,       &AWriteStream::writeContradictions,
    };
    const size_t count = sizeof(kOrder) / sizeof(kOrder[0]);
    // Reading stops at the end marker of the contradictions, even when bytes are left. A section
    // that ends exactly with the chunk leaves its successor to the next call.
    while (m_status == Writing && m_position < m_chunkLength)
    {
        if (!m_parts)
        {
            m_parts.reset(new WritePartsState);
            m_parts->reader = kOrder[0];
        }
        if ((this->*(m_parts->reader))())
            continue;  // needs more input
        m_parts->state.reset();
        size_t index = 0;
        // The search needs no bound, because the reader is only ever set to an entry of kOrder.
        while (kOrder[index] != m_parts->reader)
            ++index;
        if (index + 1 < count && m_status == Writing)
        {
            m_parts->reader = kOrder[index + 1];
            continue;
        }
        // Either the last section is done or a reader failed. Readers return false for an error as
        // well, so only a status still at Writing may become Complete.
        m_parts.reset();
        if (m_status == Writing)
            m_status = Complete;
    }
}

bool AWriteStream::writeVersion()
{
    std::string version;
    if (!readBufferString(version))
        return true;
    if (version != smVersion)
    {
        setError("Version mismatch [expected=" + smVersion + ", actual=" + version + "]");
    }
    return false;
}

bool AWriteStream::writeSymbolicAttributes()
{
    auto& s = stateOf<WriteSymbolicAttributeState>(*m_parts);
    for (;;)
    {
        std::string text;
        if (!readBufferString(text))
            return true;
        switch (s.step)
        {
            case 0: {
                if (text == kEndOfList)
                    return false;
                // The builder gives null when it cannot provide the name as a symbolic attribute.
                s.attribute = m_builder->createSymbolicAttribute(text);
                if (!s.attribute)
                {
                    setError("Conflicting attribute kind [attr=" + text + ", kind=symbolic]");
                    return false;
                }
                addAttribute(text, s.attribute);
                s.step = 1;
                break;
            }
            case 1:
                if (text == kEndOfList)
                {
                    s.step = 0;
                    break;
                }
                // Values share the table with the attribute names. COLOR, RED, T, BLUE, F and two
                // end marks give COLOR, RED and BLUE consecutive ids if all are new; the flags get
                // none.
                addSymbol(text);
                s.attribute->addSymbol(text);
                s.value = text;
                s.step = 2;
                break;
            default:
                // Only "F" is passed on. "T" leaves the value as it is, so it does not make a
                // value available again that an earlier catalog marked unavailable.
                if (text == "F")
                {
                    s.attribute->setSymbolAvailability(s.value, false);
                }
                else if (text != "T")
                {
                    setError("Invalid availability flag [attr=" + s.attribute->getName() + ", value=" + s.value +
                             ", flag=" + text + "]");
                    return false;
                }
                s.step = 1;
                break;
        }
    }
}

bool AWriteStream::writeNumericAttributes()
{
    auto& s = stateOf<WriteNumericAttributesState>(*m_parts);
    for (;;)
    {
        if (s.step == 0)
        {
            std::string text;
            if (!readBufferString(text))
                return true;
            if (text == kEndOfList)
                return false;
            s.name = text;
            s.step = 1;
        }
        else if (s.step == 1)
        {
            if (!readBufferInteger(s.lower))
                return true;
            s.step = 2;
        }
        else
        {
            int upper = 0;
            if (!readBufferInteger(upper))
                return true;
            // The attribute is created only once both bounds are known, so a chunk that ends in
            // between leaves no half-declared attribute.
            auto attribute = m_builder->createNumericAttribute(s.name);
            if (!attribute)
            {
                setError("Conflicting attribute kind [attr=" + s.name + ", kind=numeric]");
                return false;
            }
            addAttribute(s.name, attribute);
            attribute->setLowerBound(s.lower);
            attribute->setUpperBound(upper);
            s.step = 0;
        }
    }
}

bool AWriteStream::writeLabels()
{
    for (;;)
    {
        std::string text;
        if (!readBufferString(text))
            return true;
        if (text == kEndOfList)
            return false;
        addSymbol(text);
    }
}

bool AWriteStream::writeDescriptions()
{
    for (;;)
    {
        std::string text;
        if (!readBufferString(text))
            return true;
        if (text == kEndOfList)
        {
            // The end of the list also enters an empty text, so that rules can refer to it by id.
            addSymbol(std::string());
            return false;
        }
        addSymbol(text);
    }
}

bool AWriteStream::writeContradictions()
{
    // Rules are coded as changes to the previous one: how many predicates to drop from its end,
    // how many to add, then type, label and description. After a rule on A, B, C, a drop of 1 and
    // one new predicate D give A, B, D.
    auto& s = stateOf<WriteContradictionsState>(*m_parts);
    for (;;)
    {
        int value = 0;
        switch (s.step)
        {
            case 0: {
                if (!readBufferInteger(value))
                    return true;
                if (value == -1)
                    return false;
                const int depth = static_cast<int>(s.stack.size());
                if (value < 0 || value > depth)
                {
                    setError("Unbalanced contradiction [pop=" + std::to_string(value) +
                             ", predicates=" + std::to_string(depth) + "]");
                    return false;
                }
                // Both lists must keep the same length, as they are read with the same index when
                // the rule is emitted.
                s.stack.resize(s.stack.size() - static_cast<size_t>(value));
                s.own.resize(s.stack.size());
                s.step = 1;
                break;
            }
            case 1:
                if (!readBufferInteger(value))
                    return true;
                if (value < 0)
                {
                    setError("Invalid number of predicates [count=" + std::to_string(value) + "]");
                    return false;
                }
                s.predicatesLeft = value;
                // Without new predicates the rule consists of what is left on the stack, and its
                // type follows directly.
                s.step = value == 0 ? 8 : 2;
                break;
            case 2: {
                if (!readBufferInteger(value))
                    return true;
                auto attribute = getAttribute(value);
                if (!attribute)
                {
                    setError("Unknown attribute name [id=" + std::to_string(value) + "]");
                    return false;
                }
                if (auto symbolic = attribute->toSymbolicAtrribute())
                {
                    s.symbolic = symbolic->fromSet(false);
                    s.step = 3;
                }
                else if (auto numeric = attribute->toNumericAtrribute())
                {
                    s.numeric = numeric->fromRange(false);
                    s.step = 4;
                }
                else
                {
                    setError("Unknown attribute name [id=" + std::to_string(value) + "]");
                    return false;
                }
                break;
            }
            case 3: {
                if (!readBufferInteger(value))
                    return true;
                if (value == -1)
                {
                    s.step = 7;
                    break;
                }
                // Values are named by table id, like attributes, and are added until -1 ends the
                // set.
                const std::string* symbol = getSymbol(value);
                if (symbol == nullptr)
                {
                    setError("Unknown symbolic value [id=" + std::to_string(value) + "]");
                    return false;
                }
                s.symbolic->addSymbol(*symbol);
                break;
            }
            case 4:
                if (!readBufferInteger(value))
                    return true;
                if (value < 0)
                {
                    setError("Invalid number of ranges [attr=" + s.numeric->getName() +
                             ", ranges=" + std::to_string(value) + "]");
                    return false;
                }
                s.rangesLeft = value;
                s.step = 5;
                break;
            case 5:
                // Tested before reading, so a count of 0 consumes no further integer.
                if (s.rangesLeft == 0)
                {
                    s.step = 7;
                    break;
                }
                if (!readBufferInteger(s.lower))
                    return true;
                s.step = 6;
                break;
            case 6:
                if (!readBufferInteger(value))
                    return true;
                // Both bounds belong to the range, so equal ones are allowed and give a single
                // value.
                if (value < s.lower)
                {
                    setError("Invalid range [lwb=" + std::to_string(s.lower) + ", upb=" + std::to_string(value) + "]");
                    return false;
                }
                s.numeric->addRange(s.lower, value);
                --s.rangesLeft;
                s.step = 5;
                break;
            case 7: {
                std::shared_ptr<TLQ550_IPredicate> predicate;
                if (s.symbolic)
                {
                    predicate = s.symbolic;
                }
                else
                {
                    predicate = s.numeric;
                }
                // Complete and never changed again: the rule store may keep it.
                auto own = predicate_cast(predicate);
                if (own)
                    own->handOver();
                s.stack.push_back(predicate);
                s.own.push_back(std::move(own));
                // Step 7 picks the symbolic predicate if there is one, so a leftover would be
                // pushed again in place of a following numeric predicate.
                s.symbolic.reset();
                s.numeric.reset();
                --s.predicatesLeft;
                s.step = s.predicatesLeft == 0 ? 8 : 2;
                break;
            }
            case 8:
                if (!readBufferInteger(value))
                    return true;
                // Keeps the later cast to ContradictionType within 1 to 3. A rule may have no
                // predicates, so the message must not read the top of an empty stack.
                if (value < 1 || value > 3)
                {
                    std::string name = s.stack.empty() ? std::string() : s.stack.back()->getName();
                    setError("Invalid contradiction type [attr=" + name + ", type=" + std::to_string(value) + "]");
                    return false;
                }
                s.type = value;
                s.step = 9;
                break;
            case 9: {
                if (!readBufferInteger(value))
                    return true;
                const std::string* label = getSymbol(value);
                if (label == nullptr)
                {
                    setError("Unknown contradiction label [id=" + std::to_string(value) + "]");
                    return false;
                }
                // Copied into the state because the description may only arrive with a later
                // chunk.
                s.label = *label;
                s.step = 10;
                break;
            }
            default: {
                if (!readBufferInteger(value))
                    return true;
                const std::string* description = getSymbol(value);
                if (description == nullptr)
                {
                    setError("Unknown contradiction description [id=" + std::to_string(value) + "]");
                    return false;
                }
                // The rule is opened only now that all its parts are known, so input that ends or
                // fails earlier leaves no open rule in the builder.
                m_builder->openRule();
                for (size_t i = 0; i < s.stack.size(); ++i)
                {
                    if (m_store && s.own[i])
                    {
                        m_store->addOwnPredicate(s.own[i]);
                    }
                    else
                    {
                        m_builder->addPredicate(s.stack[i]);
                    }
                }
                m_builder->closeRuleAsContradiction(static_cast<ContradictionType>(s.type), s.label, *description);
                s.label.clear();
                s.step = 0;
                break;
            }
        }
    }
}

bool AWriteStream::mergeNextModule()
{
    m_pendingString.clear();
    m_pendingInteger = 0;
    m_pendingBytes = 0;
    // m_table lists exactly the flagged entries, so the flags must be cleared before it is. The
    // entries themselves stay in m_symbols, and the next catalog numbers its texts from 1 again.
    for (auto entry : m_table)
        entry->second.inTable = false;
    m_table.clear();
    // Left only when the previous catalog stopped midway; otherwise writeParts() creates it anew.
    if (m_parts)
    {
        m_parts->reader = &AWriteStream::writeVersion;
        m_parts->state.reset();
    }
    m_status = Writing;
    m_error.clear();
    return true;
}

bool AWriteStream::commit()
{
    if (m_status == Error)
        return false;
    if (m_status == Writing)
    {
        setError("The catalog definition was not completely written yet.");
        return false;
    }
    if (!m_builder)
    {
        setError("The catalog definition was already committed.");
        return false;
    }
    m_builder->commit();
    m_builder.reset();
    // Cleared along with the builder, which may have been the last owner of the store.
    m_store = nullptr;
    return true;
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
