#include "TLQ550_APredicate.h"

#include <algorithm>
#include <cstdint>

using namespace vek::iface::fcat;

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

namespace
{

// Plain pointers: these run inside every ordered-set comparison.
const TLQ550_ASymbolicPredicate* asSymbolic(const std::shared_ptr<TLQ550_APredicate>& p)
{
    return p && p->kind() == TLQ550_APredicate::Symbolic ? static_cast<const TLQ550_ASymbolicPredicate*>(p.get())
                                                         : nullptr;
}

const TLQ550_ANumericPredicate* asNumeric(const std::shared_ptr<TLQ550_APredicate>& p)
{
    return p && p->kind() == TLQ550_APredicate::Numeric ? static_cast<const TLQ550_ANumericPredicate*>(p.get())
                                                        : nullptr;
}

// Whether looking each value of the small set up in the large one compares
// fewer strings than walking both side by side.
bool IsMuchSmaller(const std::set<std::string>& small, const std::set<std::string>& large)
{
    return small.size() * 8 < large.size();
}

}  // namespace

// ---- symbolic ----

std::shared_ptr<TLQ550_ASymbolicPredicate> TLQ550_ASymbolicPredicate::Create(const std::string& name)
{
    return Create(name, AttributeIdOf(name));
}

std::shared_ptr<TLQ550_ASymbolicPredicate> TLQ550_ASymbolicPredicate::Create(const std::string& name,
                                                                             uint32_t attributeId)
{
    std::shared_ptr<TLQ550_ASymbolicPredicate> predicate(new TLQ550_ASymbolicPredicate(name, attributeId));
    predicate->m_self = predicate;
    return predicate;
}

std::shared_ptr<TLQ550_ISymbolicPredicate> TLQ550_ASymbolicPredicate::toSymbolicPredicate()
{
    return m_self.lock();
}

bool TLQ550_ASymbolicPredicate::getFirstSymbol(const std::string*& value) const
{
    if (m_symbols.empty())
        return false;
    value = &*m_symbols.begin();
    return true;
}

bool TLQ550_ASymbolicPredicate::getNextSymbol(const std::string*& value) const
{
    if (value == nullptr)
        return false;
    auto it = m_symbols.upper_bound(*value);
    if (it == m_symbols.end())
        return false;
    value = &*it;
    return true;
}

void TLQ550_ASymbolicPredicate::disjunct(const std::shared_ptr<TLQ550_APredicate>& other)
{
    const auto* o = asSymbolic(other);
    if (o)
        m_symbols.insert(o->m_symbols.begin(), o->m_symbols.end());
}

void TLQ550_ASymbolicPredicate::remove(const std::shared_ptr<TLQ550_APredicate>& other)
{
    const auto* o = asSymbolic(other);
    if (!o || o->attributeId() != attributeId())
        return;
    if (o == this)
    {
        m_symbols.clear();
        return;
    }
    for (const auto& value : o->m_symbols)
        m_symbols.erase(value);
}

std::shared_ptr<TLQ550_APredicate> TLQ550_ASymbolicPredicate::clone() const
{
    auto copy = Create(m_name, attributeId());
    copy->m_symbols = m_symbols;
    return copy;
}

bool TLQ550_ASymbolicPredicate::implies(const std::shared_ptr<TLQ550_APredicate>& other) const
{
    const auto* o = asSymbolic(other);
    if (!o || o->attributeId() != attributeId())
        return false;
    if (m_symbols.size() > o->m_symbols.size())
        return false;
    if (IsMuchSmaller(m_symbols, o->m_symbols))
    {
        return std::all_of(m_symbols.begin(), m_symbols.end(),
                           [o](const std::string& value) { return o->m_symbols.count(value) != 0; });
    }
    return std::includes(o->m_symbols.begin(), o->m_symbols.end(), m_symbols.begin(), m_symbols.end());
}

bool TLQ550_ASymbolicPredicate::excludes(const std::shared_ptr<TLQ550_APredicate>& other) const
{
    const auto* o = asSymbolic(other);
    if (!o || o->attributeId() != attributeId())
        return false;
    const std::set<std::string>& small = m_symbols.size() <= o->m_symbols.size() ? m_symbols : o->m_symbols;
    const std::set<std::string>& large = &small == &m_symbols ? o->m_symbols : m_symbols;
    if (IsMuchSmaller(small, large))
    {
        return std::none_of(small.begin(), small.end(),
                            [&large](const std::string& value) { return large.count(value) != 0; });
    }
    auto a = m_symbols.begin();
    auto b = o->m_symbols.begin();
    while (a != m_symbols.end() && b != o->m_symbols.end())
    {
        const int order = a->compare(*b);
        if (order == 0)
            return false;
        if (order < 0)
            ++a;
        else
            ++b;
    }
    return true;
}

bool TLQ550_ASymbolicPredicate::isLessThan(const std::shared_ptr<TLQ550_APredicate>& other) const
{
    if (other.get() == this)
        return false;
    if (sharesPoolWith(*other))
        return rank() < other->rank();
    const int byName = attributeId() == other->attributeId() ? 0 : m_name.compare(other->getName());
    if (byName != 0)
        return byName < 0;
    const auto* o = asSymbolic(other);
    if (!o)
        return true;  // symbolic before numeric; no attribute is both
    return std::lexicographical_compare(m_symbols.begin(), m_symbols.end(), o->m_symbols.begin(), o->m_symbols.end());
}

bool TLQ550_ASymbolicPredicate::isEquivalentTo(const std::shared_ptr<TLQ550_APredicate>& other) const
{
    if (other.get() == this)
        return true;
    if (sharesPoolWith(*other))
        return false;  // a pool holds no two equivalent predicates
    const auto* o = asSymbolic(other);
    return o && o->attributeId() == attributeId() && o->m_symbols == m_symbols;
}

bool TLQ550_ASymbolicPredicate::checkSetting(const std::shared_ptr<TLQ550_ISettings>& settings) const
{
    const std::string* value = nullptr;
    int answer = settings->getSymbolicValue(m_name, value);
    if (answer == 2)
        return true;
    return answer == 1 && value != nullptr && matchSymbol(*value);
}

// ---- numeric ----

std::shared_ptr<TLQ550_ANumericPredicate> TLQ550_ANumericPredicate::Create(const std::string& name)
{
    return Create(name, AttributeIdOf(name));
}

std::shared_ptr<TLQ550_ANumericPredicate> TLQ550_ANumericPredicate::Create(const std::string& name,
                                                                           uint32_t attributeId)
{
    std::shared_ptr<TLQ550_ANumericPredicate> predicate(new TLQ550_ANumericPredicate(name, attributeId));
    predicate->m_self = predicate;
    return predicate;
}

std::shared_ptr<TLQ550_INumericPredicate> TLQ550_ANumericPredicate::toNumericPredicate()
{
    return m_self.lock();
}

size_t TLQ550_ANumericPredicate::addRangeFrom(size_t start, int lwb, int upb)
{
    // 64-bit bounds so that lwb - 1 and upb + 1 never overflow.
    int64_t a = lwb;
    int64_t b = upb;
    size_t i = std::min(start, m_ranges.size());
    while (i < m_ranges.size() && m_ranges[i].second < a - 1)
        ++i;
    if (i < m_ranges.size())
        a = std::min<int64_t>(a, m_ranges[i].first);
    size_t j = i;
    while (j < m_ranges.size() && m_ranges[j].first <= b + 1)
    {
        b = std::max<int64_t>(b, m_ranges[j].second);
        ++j;
    }
    Range merged(static_cast<int>(a), static_cast<int>(b));
    if (j == i)
    {
        m_ranges.insert(m_ranges.begin() + static_cast<std::ptrdiff_t>(i), merged);
    }
    else
    {
        m_ranges[i] = merged;
        m_ranges.erase(m_ranges.begin() + static_cast<std::ptrdiff_t>(i + 1),
                       m_ranges.begin() + static_cast<std::ptrdiff_t>(j));
    }
    return i;
}

void TLQ550_ANumericPredicate::addRange(int lwb, int upb)
{
    if (lwb > upb)
        return;
    // Catalogs list a predicate's ranges in order: a range beyond the last one,
    // not touching it, is appended without a search.
    if (!m_ranges.empty() && static_cast<int64_t>(lwb) > static_cast<int64_t>(m_ranges.back().second) + 1)
    {
        m_ranges.emplace_back(lwb, upb);
        return;
    }
    addRangeFrom(0, lwb, upb);
}

void TLQ550_ANumericPredicate::removeRange(int lwb, int upb)
{
    if (lwb > upb)
        return;
    std::vector<Range> kept;
    kept.reserve(m_ranges.size() + 1);
    for (const Range& r : m_ranges)
    {
        if (r.second < lwb || r.first > upb)
        {
            kept.push_back(r);
            continue;
        }
        if (r.first < lwb)
            kept.emplace_back(r.first, lwb - 1);
        if (r.second > upb)
            kept.emplace_back(upb + 1, r.second);
    }
    m_ranges.swap(kept);
}

void TLQ550_ANumericPredicate::getRange(int index, int& lwb, int& upb) const
{
    const Range& r = m_ranges.at(static_cast<size_t>(index));
    lwb = r.first;
    upb = r.second;
}

bool TLQ550_ANumericPredicate::matchNumber(int value) const
{
    auto it =
        std::upper_bound(m_ranges.begin(), m_ranges.end(), value, [](int v, const Range& r) { return v < r.first; });
    if (it == m_ranges.begin())
        return false;
    --it;
    return value <= it->second;
}

void TLQ550_ANumericPredicate::disjunct(const std::shared_ptr<TLQ550_APredicate>& other)
{
    const auto* o = asNumeric(other);
    if (!o)
        return;
    std::vector<Range> theirs = o->m_ranges;  // other may be this predicate
    size_t position = 0;
    for (const Range& r : theirs)
        position = addRangeFrom(position, r.first, r.second);
}

void TLQ550_ANumericPredicate::remove(const std::shared_ptr<TLQ550_APredicate>& other)
{
    const auto* o = asNumeric(other);
    if (!o || o->attributeId() != attributeId())
        return;
    const std::vector<Range> theirs = o->m_ranges;
    std::vector<Range> kept;
    size_t j = 0;
    for (const Range& r : m_ranges)
    {
        int64_t lo = r.first;
        const int64_t hi = r.second;
        // Ranges of other that end below this range cannot touch any later one either.
        while (j < theirs.size() && theirs[j].second < lo)
            ++j;
        size_t k = j;
        // A range of other may reach past hi and cut the next range too, so k is not kept.
        while (lo <= hi && k < theirs.size() && theirs[k].first <= hi)
        {
            if (theirs[k].first > lo)
                kept.emplace_back(static_cast<int>(lo), theirs[k].first - 1);
            lo = static_cast<int64_t>(theirs[k].second) + 1;
            ++k;
        }
        if (lo <= hi)
            kept.emplace_back(static_cast<int>(lo), static_cast<int>(hi));
    }
    m_ranges.swap(kept);
}

std::shared_ptr<TLQ550_APredicate> TLQ550_ANumericPredicate::clone() const
{
    auto copy = Create(m_name, attributeId());
    copy->m_ranges = m_ranges;
    return copy;
}

bool TLQ550_ANumericPredicate::implies(const std::shared_ptr<TLQ550_APredicate>& other) const
{
    const auto* o = asNumeric(other);
    if (!o || o->attributeId() != attributeId())
        return false;
    // Ranges of other are non-adjacent, so each of ours must lie inside one of theirs.
    size_t j = 0;
    for (const Range& r : m_ranges)
    {
        while (j < o->m_ranges.size() && o->m_ranges[j].second < r.first)
            ++j;
        if (j == o->m_ranges.size())
            return false;
        if (o->m_ranges[j].first > r.first || o->m_ranges[j].second < r.second)
            return false;
    }
    return true;
}

bool TLQ550_ANumericPredicate::excludes(const std::shared_ptr<TLQ550_APredicate>& other) const
{
    const auto* o = asNumeric(other);
    if (!o || o->attributeId() != attributeId())
        return false;
    size_t i = 0;
    size_t j = 0;
    while (i < m_ranges.size() && j < o->m_ranges.size())
    {
        const Range& a = m_ranges[i];
        const Range& b = o->m_ranges[j];
        if (a.second < b.first)
        {
            ++i;
        }
        else if (b.second < a.first)
        {
            ++j;
        }
        else
        {
            return false;
        }
    }
    return true;
}

bool TLQ550_ANumericPredicate::isLessThan(const std::shared_ptr<TLQ550_APredicate>& other) const
{
    if (other.get() == this)
        return false;
    if (sharesPoolWith(*other))
        return rank() < other->rank();
    const int byName = attributeId() == other->attributeId() ? 0 : m_name.compare(other->getName());
    if (byName != 0)
        return byName < 0;
    const auto* o = asNumeric(other);
    if (!o)
        return false;  // symbolic before numeric; no attribute is both
    return std::lexicographical_compare(m_ranges.begin(), m_ranges.end(), o->m_ranges.begin(), o->m_ranges.end());
}

bool TLQ550_ANumericPredicate::isEquivalentTo(const std::shared_ptr<TLQ550_APredicate>& other) const
{
    if (other.get() == this)
        return true;
    if (sharesPoolWith(*other))
        return false;  // a pool holds no two equivalent predicates
    const auto* o = asNumeric(other);
    return o && o->attributeId() == attributeId() && o->m_ranges == m_ranges;
}

bool TLQ550_ANumericPredicate::checkSetting(const std::shared_ptr<TLQ550_ISettings>& settings) const
{
    int value = 0;
    int answer = settings->getNumericValue(m_name, value);
    if (answer == 2)
        return true;
    return answer == 1 && matchNumber(value);
}

int TLQ550_ANumericPredicate::size() const
{
    uint32_t count = 0;
    for (const Range& r : m_ranges)
    {
        count += static_cast<uint32_t>(r.second) - static_cast<uint32_t>(r.first) + 1u;
    }
    return static_cast<int>(count);
}

// ---- casts ----

std::shared_ptr<TLQ550_APredicate> predicate_cast(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    return std::dynamic_pointer_cast<TLQ550_APredicate>(predicate);
}

std::shared_ptr<TLQ550_ASymbolicPredicate> predicate_cast(const std::shared_ptr<TLQ550_ISymbolicPredicate>& predicate)
{
    return std::dynamic_pointer_cast<TLQ550_ASymbolicPredicate>(predicate);
}

std::shared_ptr<TLQ550_ANumericPredicate> predicate_cast(const std::shared_ptr<TLQ550_INumericPredicate>& predicate)
{
    return std::dynamic_pointer_cast<TLQ550_ANumericPredicate>(predicate);
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
