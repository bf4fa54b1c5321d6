#pragma once

#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "TLQ550_APredicate.h"
#include "TLQ550_AnAttribute.h"
#include "TLQ550_IDetector.h"

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

class TLQ550_ACatalog;

// Orders predicates for sets and maps by the predicate order; two of one
// pool by their numbers, without a call.
struct PredicateLess
{
    bool operator()(const std::shared_ptr<TLQ550_APredicate>& a, const std::shared_ptr<TLQ550_APredicate>& b) const
    {
        if (a->sharesPoolWith(*b))
            return a->rank() < b->rank();
        return a->isLessThan(b);
    }
};

// Callback of a walk over the rule trie.
class IRuleVisitor : public vek::iface::IReference
{
public:
    virtual void openRule() = 0;
    // False stops the walk along this edge and skips the subtree. The
    // reference is to the predicate in the trie, where it stays.
    virtual bool addPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate) = 0;
    virtual void setDescription(iface::fcat::ContradictionType type, const std::string& label,
                                const std::string& description) = 0;
    // count: how many predicates of this node's edge were accepted.
    virtual void closeRule(int count) = 0;
};

// The predicates of a rule in predicate order, no two of them equivalent.
// A sorted vector: a rule holds a handful of predicates, and a set would
// allocate a node for each.
using PredicateSet = std::vector<std::shared_ptr<TLQ550_APredicate>>;

// The rule being built.
class RuleBuilder
{
public:
    void openRule() { m_marks.push_back(m_stack.size()); }
    void addPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate);
    void closeRule();
    const PredicateSet& getRule() const { return m_rule; }
    bool empty() const { return m_stack.empty(); }

private:
    PredicateSet m_rule;
    // The same predicates in the order added; the set holds them.
    std::vector<const TLQ550_APredicate*> m_stack;
    std::vector<size_t> m_marks;
};

struct RuleLeaf
{
    iface::fcat::ContradictionType type;
    std::string label;
    std::string description;
};

// One node of the path-compressed rule trie; the root has no edge.
class RuleTrie
{
public:
    using Rule = PredicateSet;
    // Nodes, edges and child lists come from the memory of the whole trie: a
    // rule store is built and freed as a whole, and it has thousands of them.
    struct NodeDelete
    {
        std::pmr::memory_resource* memory;
        void operator()(RuleTrie* node) const;
    };
    using NodePtr = std::unique_ptr<RuleTrie, NodeDelete>;
    using Edge = std::pmr::vector<std::shared_ptr<TLQ550_APredicate>>;
    // Ordered by their keys (the first predicate of each child's edge), no two
    // equivalent: a sorted vector, searched by halves.
    using Children = std::pmr::vector<std::pair<std::shared_ptr<TLQ550_APredicate>, NodePtr>>;

    explicit RuleTrie(std::pmr::memory_resource* memory) : m_edge(memory), m_children(memory) {}

    void insert(const Rule& rule, iface::fcat::ContradictionType type, const std::string& label,
                const std::string& description);
    void visitRules(IRuleVisitor& visitor) const;

    const Edge& edge() const { return m_edge; }
    const RuleLeaf* leaf() const { return m_leaf ? &*m_leaf : nullptr; }
    // Null for a node without children.
    const Children* children() const { return m_children.empty() ? nullptr : &m_children; }

private:
    NodePtr newNode();
    void splitAt(size_t position);
    // The child whose key is equivalent to the predicate, or null.
    RuleTrie* findChild(const std::shared_ptr<TLQ550_APredicate>& predicate);
    void addChild(NodePtr child);

    Edge m_edge;
    // Held in the node: most nodes end a rule, and each would otherwise allocate one.
    std::optional<RuleLeaf> m_leaf;
    Children m_children;
};

// The rule store: a builder until commit, a detector afterwards.
class TLQ550_ADetector : public iface::fcat::TLQ550_IBuilder, public iface::fcat::TLQ550_IDetector
{
public:
    static std::shared_ptr<TLQ550_ADetector> Create(const std::shared_ptr<TLQ550_ACatalog>& catalog);

    // TLQ550_IBuilder
    std::shared_ptr<iface::fcat::TLQ550_ISymbolicAttribute> createSymbolicAttribute(const std::string& name) override;
    std::shared_ptr<iface::fcat::TLQ550_INumericAttribute> createNumericAttribute(const std::string& name) override;
    void openRule() override;
    void addPredicate(const std::shared_ptr<iface::fcat::TLQ550_IPredicate>& predicate) override;
    // The same for a predicate of this library, without the cast.
    void addOwnPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate);
    void closeRuleAsContradiction(iface::fcat::ContradictionType type, const std::string& label,
                                  const std::string& description) override;
    void closeRule() override;
    void commit() override;

    // TLQ550_IDetector
    int numberOfAttributes() const override { return static_cast<int>(m_attributeOrder.size()); }
    std::shared_ptr<iface::fcat::TLQ550_IAttribute> getAttribute(int index) const override;
    std::shared_ptr<iface::fcat::TLQ550_IAttribute> getNamedAttribute(const std::string& name) const override;
    int numberOfLabels() const override { return static_cast<int>(m_labelOrder.size()); }
    const std::string& getLabel(int index) const override;
    int numberOfDescriptions() const override { return static_cast<int>(m_descriptionOrder.size()); }
    const std::string& getDescription(int index) const override;
    void checkSettings(const std::shared_ptr<iface::fcat::TLQ550_ISettings>& settings,
                       const std::shared_ptr<iface::fcat::TLQ550_IConflictBuilder>& builder) override;
    std::shared_ptr<iface::fcat::TLQ550_IResolver> createResolver() override;

    const RuleTrie& getRuleTrie() const { return *m_trie; }
    // Still taking builder calls: not committed yet.
    bool isBuilding() const { return m_ruleBuilder != nullptr; }
    // What closeRuleAsContradiction does, in two parts, for merging recorded
    // catalogs: each closed rule's label and description, in the order the rules
    // are closed; and the rule on its predicate set (sorted, no two equivalent),
    // in any order as long as a rule comes after the earlier ones on the same set.
    void noteLabel(const std::string& label);
    void noteDescription(const std::string& description);
    void insertRule(const PredicateSet& predicates, iface::fcat::ContradictionType type, const std::string& label,
                    const std::string& description);

private:
    TLQ550_ADetector() = default;

    std::weak_ptr<TLQ550_ADetector> m_self;
    std::shared_ptr<TLQ550_ACatalog> m_catalog;
    std::map<std::string, std::shared_ptr<TLQ550_AnAttribute>> m_attributesByName;
    std::vector<std::shared_ptr<TLQ550_AnAttribute>> m_attributeOrder;
    std::unordered_set<std::string> m_labelSet;
    std::vector<std::string> m_labelOrder;
    std::unordered_set<std::string> m_descriptionSet;
    std::vector<std::string> m_descriptionOrder;
    std::unique_ptr<RuleBuilder> m_ruleBuilder{new RuleBuilder};
    // Before the trie: it holds the trie's nodes.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_trieMemory{new std::pmr::monotonic_buffer_resource};
    std::unique_ptr<RuleTrie> m_trie{new RuleTrie(m_trieMemory.get())};
};

// Reports the rules whose predicates hold for the settings.
class RuleChecker : public IRuleVisitor
{
public:
    RuleChecker(const std::shared_ptr<iface::fcat::TLQ550_ISettings>& settings,
                const std::shared_ptr<iface::fcat::TLQ550_IConflictBuilder>& builder)
        : m_settings(settings), m_builder(builder), m_own(dynamic_cast<IOwnPredicateReceiver*>(builder.get())),
          m_ownSettings(dynamic_cast<IOwnSettings*>(settings.get()))
    {
    }

    void openRule() override {}
    bool addPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate) override;
    void setDescription(iface::fcat::ContradictionType type, const std::string& label,
                        const std::string& description) override;
    void closeRule(int count) override;

private:
    std::shared_ptr<iface::fcat::TLQ550_ISettings> m_settings;
    std::shared_ptr<iface::fcat::TLQ550_IConflictBuilder> m_builder;
    IOwnPredicateReceiver* m_own;  // the builder, when it takes predicates without a cast
    IOwnSettings* m_ownSettings;   // the settings, when they answer for a predicate by its number
    // Accepted predicates not yet pushed, where the trie keeps them.
    std::vector<const std::shared_ptr<TLQ550_APredicate>*> m_pending;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
