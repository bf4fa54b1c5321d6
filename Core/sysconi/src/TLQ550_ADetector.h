#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TLQ550_APredicate.h"
#include "TLQ550_AnAttribute.h"
#include "TLQ550_IDetector.h"

namespace vek {
namespace ctlrsvc {
namespace fcat {

using namespace vek::iface::fcat;

class TLQ550_ACatalog;

// Orders predicates for sets and maps by the predicate order.
struct PredicateLess {
  bool operator()(const std::shared_ptr<TLQ550_APredicate>& a,
                  const std::shared_ptr<TLQ550_APredicate>& b) const {
    return a->isLessThan(b);
  }
};

// Callback of a walk over the rule trie.
class IRuleVisitor : public vek::iface::IReference {
 public:
  virtual void openRule() = 0;
  // False stops the walk along this edge and skips the subtree.
  virtual bool addPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate) = 0;
  virtual void setDescription(ContradictionType type, const std::string& label,
                              const std::string& description) = 0;
  // count: how many predicates of this node's edge were accepted.
  virtual void closeRule(int count) = 0;
};

// The rule being built.
class RuleBuilder {
 public:
  void openRule() { m_marks.push_back(m_stack.size()); }
  void addPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate);
  void closeRule();
  const std::set<std::shared_ptr<TLQ550_APredicate>, PredicateLess>& getRule() const { return m_rule; }
  bool empty() const { return m_stack.empty(); }

 private:
  std::set<std::shared_ptr<TLQ550_APredicate>, PredicateLess> m_rule;
  std::vector<std::shared_ptr<TLQ550_APredicate>> m_stack;
  std::vector<size_t> m_marks;
};

struct RuleLeaf {
  ContradictionType type;
  std::string label;
  std::string description;
};

// One node of the path-compressed rule trie; the root has no edge.
class RuleTrie {
 public:
  using Rule = std::set<std::shared_ptr<TLQ550_APredicate>, PredicateLess>;

  void insert(const Rule& rule, ContradictionType type, const std::string& label,
              const std::string& description);
  void visitRules(IRuleVisitor& visitor) const;

  const std::vector<std::shared_ptr<TLQ550_APredicate>>& edge() const { return m_edge; }
  const RuleLeaf* leaf() const { return m_leaf.get(); }
  const std::map<std::shared_ptr<TLQ550_APredicate>, std::unique_ptr<RuleTrie>, PredicateLess>*
  children() const {
    return m_children.get();
  }

 private:
  using Children = std::map<std::shared_ptr<TLQ550_APredicate>, std::unique_ptr<RuleTrie>, PredicateLess>;

  void splitAt(size_t position);

  std::vector<std::shared_ptr<TLQ550_APredicate>> m_edge;
  std::unique_ptr<RuleLeaf> m_leaf;
  std::unique_ptr<Children> m_children;
};

// The rule store: a builder until commit, a detector afterwards.
class TLQ550_ADetector : public TLQ550_IBuilder, public TLQ550_IDetector {
 public:
  static std::shared_ptr<TLQ550_ADetector> Create(const std::shared_ptr<TLQ550_ACatalog>& catalog);

  // TLQ550_IBuilder
  std::shared_ptr<TLQ550_ISymbolicAttribute> createSymbolicAttribute(const std::string& name) override;
  std::shared_ptr<TLQ550_INumericAttribute> createNumericAttribute(const std::string& name) override;
  void openRule() override;
  void addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) override;
  void closeRuleAsContradiction(ContradictionType type, const std::string& label,
                                const std::string& description) override;
  void closeRule() override;
  void commit() override;

  // TLQ550_IDetector
  int numberOfAttributes() const override { return static_cast<int>(m_attributeOrder.size()); }
  std::shared_ptr<TLQ550_IAttribute> getAttribute(int index) const override;
  std::shared_ptr<TLQ550_IAttribute> getNamedAttribute(const std::string& name) const override;
  int numberOfLabels() const override { return static_cast<int>(m_labelOrder.size()); }
  const std::string& getLabel(int index) const override;
  int numberOfDescriptions() const override { return static_cast<int>(m_descriptionOrder.size()); }
  const std::string& getDescription(int index) const override;
  void checkSettings(const std::shared_ptr<TLQ550_ISettings>& settings,
                     const std::shared_ptr<TLQ550_IConflictBuilder>& builder) override;
  std::shared_ptr<TLQ550_IResolver> createResolver() override;

  const RuleTrie& getRuleTrie() const { return *m_trie; }

 private:
  TLQ550_ADetector() = default;

  std::weak_ptr<TLQ550_ADetector> m_self;
  std::shared_ptr<TLQ550_ACatalog> m_catalog;
  std::map<std::string, std::shared_ptr<TLQ550_AnAttribute>> m_attributesByName;
  std::vector<std::shared_ptr<TLQ550_AnAttribute>> m_attributeOrder;
  std::set<std::string> m_labelSet;
  std::vector<std::string> m_labelOrder;
  std::set<std::string> m_descriptionSet;
  std::vector<std::string> m_descriptionOrder;
  std::unique_ptr<RuleBuilder> m_ruleBuilder{new RuleBuilder};
  std::unique_ptr<RuleTrie> m_trie{new RuleTrie};
};

// Reports the rules whose predicates hold for the settings.
class RuleChecker : public IRuleVisitor {
 public:
  RuleChecker(const std::shared_ptr<TLQ550_ISettings>& settings,
              const std::shared_ptr<TLQ550_IConflictBuilder>& builder)
      : m_settings(settings), m_builder(builder) {}

  void openRule() override {}
  bool addPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate) override;
  void setDescription(ContradictionType type, const std::string& label,
                      const std::string& description) override;
  void closeRule(int count) override;

 private:
  std::shared_ptr<TLQ550_ISettings> m_settings;
  std::shared_ptr<TLQ550_IConflictBuilder> m_builder;
  std::vector<std::shared_ptr<TLQ550_APredicate>> m_pending;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
