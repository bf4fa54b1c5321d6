#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AttributeIds.h"
#include "TLQ550_IPredicate.h"

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

// The set algebra shared by symbolic and numeric predicates. Operations taking
// another predicate compare names only where stated; mixing kinds answers false.
class TLQ550_APredicate : public virtual iface::fcat::TLQ550_IPredicate
{
public:
    // Set union; other must be on the same attribute and of the same kind.
    virtual void disjunct(const std::shared_ptr<TLQ550_APredicate>& other) = 0;
    // Set difference; nothing happens when other is on another attribute.
    virtual void remove(const std::shared_ptr<TLQ550_APredicate>& other) = 0;
    virtual std::shared_ptr<TLQ550_APredicate> clone() const = 0;
    virtual bool isFalse() const = 0;
    virtual bool implies(const std::shared_ptr<TLQ550_APredicate>& other) const = 0;
    virtual bool excludes(const std::shared_ptr<TLQ550_APredicate>& other) const = 0;
    // Name in byte order, then contents lexicographically.
    virtual bool isLessThan(const std::shared_ptr<TLQ550_APredicate>& other) const = 0;
    virtual bool isEquivalentTo(const std::shared_ptr<TLQ550_APredicate>& other) const = 0;
    virtual bool checkSetting(const std::shared_ptr<iface::fcat::TLQ550_ISettings>& settings) const = 0;
    // Values held; for numeric predicates the integers covered, counted modulo 2^32.
    virtual int size() const = 0;

    // Marks a predicate that its creator gives away and never changes again:
    // a rule store keeps it as it is instead of a copy. Copies are not marked.
    void handOver() { m_handedOver = true; }
    bool isHandedOver() const { return m_handedOver; }

    // Which concrete class this is, without a dynamic cast: the set algebra
    // tells the kinds apart inside every ordered-set comparison.
    enum Kind
    {
        Symbolic,
        Numeric
    };
    Kind kind() const { return m_kind; }
    // The number of the predicate's attribute name (AttributeIdOf): two
    // predicates are on one attribute exactly when their numbers are equal.
    uint32_t attributeId() const { return m_attributeId; }

    // The place of a pooled predicate in its pool's predicate order (see
    // PredicatePool); 0 when not pooled. Not part of the value: copies are not
    // pooled. Two predicates of one pool compare by their places alone.
    void setRank(uint64_t pool, uint32_t rank)
    {
        m_pool = pool;
        m_rank = rank;
    }
    bool sharesPoolWith(const TLQ550_APredicate& other) const
    {
        return m_rank != 0 && other.m_rank != 0 && m_pool == other.m_pool;
    }
    uint32_t rank() const { return m_rank; }

protected:
    TLQ550_APredicate(Kind kind, uint32_t attributeId) : m_kind(kind), m_attributeId(attributeId) {}

private:
    const Kind m_kind;
    const uint32_t m_attributeId;
    bool m_handedOver = false;
    uint32_t m_rank = 0;
    uint64_t m_pool = 0;
};

class TLQ550_ASymbolicPredicate : public TLQ550_APredicate, public virtual iface::fcat::TLQ550_ISymbolicPredicate
{
public:
    static std::shared_ptr<TLQ550_ASymbolicPredicate> Create(const std::string& name);

    const std::string& getName() const override { return m_name; }
    bool isSymbolicPredicate() const override { return true; }
    bool isNumericPredicate() const override { return false; }
    std::shared_ptr<iface::fcat::TLQ550_ISymbolicPredicate> toSymbolicPredicate() override;
    std::shared_ptr<iface::fcat::TLQ550_INumericPredicate> toNumericPredicate() override { return {}; }

    void addSymbol(const std::string& value) override { m_symbols.insert(value); }
    void removeSymbol(const std::string& value) override { m_symbols.erase(value); }
    int numberOfSymbols() const override { return static_cast<int>(m_symbols.size()); }
    bool getFirstSymbol(const std::string*& value) const override;
    // A pointer to a string this predicate does not hold also works: the next larger value.
    bool getNextSymbol(const std::string*& value) const override;
    bool matchSymbol(const std::string& value) const override { return m_symbols.count(value) != 0; }

    void disjunct(const std::shared_ptr<TLQ550_APredicate>& other) override;
    void remove(const std::shared_ptr<TLQ550_APredicate>& other) override;
    std::shared_ptr<TLQ550_APredicate> clone() const override;
    bool isFalse() const override { return m_symbols.empty(); }
    bool implies(const std::shared_ptr<TLQ550_APredicate>& other) const override;
    bool excludes(const std::shared_ptr<TLQ550_APredicate>& other) const override;
    bool isLessThan(const std::shared_ptr<TLQ550_APredicate>& other) const override;
    bool isEquivalentTo(const std::shared_ptr<TLQ550_APredicate>& other) const override;
    bool checkSetting(const std::shared_ptr<iface::fcat::TLQ550_ISettings>& settings) const override;
    int size() const override { return static_cast<int>(m_symbols.size()); }

    const std::set<std::string>& getSymbols() const { return m_symbols; }

private:
    TLQ550_ASymbolicPredicate(const std::string& name, uint32_t attributeId)
        : TLQ550_APredicate(Symbolic, attributeId), m_name(name)
    {
    }
    static std::shared_ptr<TLQ550_ASymbolicPredicate> Create(const std::string& name, uint32_t attributeId);

    std::weak_ptr<TLQ550_ASymbolicPredicate> m_self;
    std::string m_name;
    std::set<std::string> m_symbols;
};

class TLQ550_ANumericPredicate : public TLQ550_APredicate, public virtual iface::fcat::TLQ550_INumericPredicate
{
public:
    using Range = std::pair<int, int>;

    static std::shared_ptr<TLQ550_ANumericPredicate> Create(const std::string& name);

    const std::string& getName() const override { return m_name; }
    bool isSymbolicPredicate() const override { return false; }
    bool isNumericPredicate() const override { return true; }
    std::shared_ptr<iface::fcat::TLQ550_ISymbolicPredicate> toSymbolicPredicate() override { return {}; }
    std::shared_ptr<iface::fcat::TLQ550_INumericPredicate> toNumericPredicate() override;

    // A reversed range (lwb > upb) is ignored.
    void addRange(int lwb, int upb) override;
    void removeRange(int lwb, int upb) override;
    int numberOfRanges() const override { return static_cast<int>(m_ranges.size()); }
    void getRange(int index, int& lwb, int& upb) const override;
    bool matchNumber(int value) const override;

    void disjunct(const std::shared_ptr<TLQ550_APredicate>& other) override;
    void remove(const std::shared_ptr<TLQ550_APredicate>& other) override;
    std::shared_ptr<TLQ550_APredicate> clone() const override;
    bool isFalse() const override { return m_ranges.empty(); }
    bool implies(const std::shared_ptr<TLQ550_APredicate>& other) const override;
    bool excludes(const std::shared_ptr<TLQ550_APredicate>& other) const override;
    bool isLessThan(const std::shared_ptr<TLQ550_APredicate>& other) const override;
    bool isEquivalentTo(const std::shared_ptr<TLQ550_APredicate>& other) const override;
    bool checkSetting(const std::shared_ptr<iface::fcat::TLQ550_ISettings>& settings) const override;
    int size() const override;

    const std::vector<Range>& getRanges() const { return m_ranges; }

private:
    TLQ550_ANumericPredicate(const std::string& name, uint32_t attributeId)
        : TLQ550_APredicate(Numeric, attributeId), m_name(name)
    {
    }
    static std::shared_ptr<TLQ550_ANumericPredicate> Create(const std::string& name, uint32_t attributeId);
    // Adds [lwb, upb] searching from position start; returns the position of the merged range.
    size_t addRangeFrom(size_t start, int lwb, int upb);

    std::weak_ptr<TLQ550_ANumericPredicate> m_self;
    std::string m_name;
    std::vector<Range> m_ranges;
};

std::shared_ptr<TLQ550_APredicate> predicate_cast(const std::shared_ptr<iface::fcat::TLQ550_IPredicate>& predicate);
std::shared_ptr<TLQ550_ASymbolicPredicate> predicate_cast(
    const std::shared_ptr<iface::fcat::TLQ550_ISymbolicPredicate>& predicate);
std::shared_ptr<TLQ550_ANumericPredicate> predicate_cast(
    const std::shared_ptr<iface::fcat::TLQ550_INumericPredicate>& predicate);

// A conflict builder of this library that takes the rule store's own
// predicates as they are: a cast back from the interface per pushed predicate
// costs more than the rest of the push. The reference is to the predicate in
// the rule store, which stays there while the store lives: a receiver may keep
// its address instead of a copy.
class IOwnPredicateReceiver
{
public:
    virtual void pushOwnPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate) = 0;

protected:
    ~IOwnPredicateReceiver() = default;
};

// Settings of this library that tell whether a stored predicate holds by its
// attribute number: a walk over the rule store asks for thousands of
// predicates, and a lookup by name for each costs more than the answer.
class IOwnSettings
{
public:
    virtual bool holds(const TLQ550_APredicate& predicate) = 0;

protected:
    ~IOwnSettings() = default;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
