/*
 * Builds a store of contradiction rules and then checks settings against it. Builder calls collect
 * predicates in nested rules, and closing one as a contradiction puts its whole sorted predicate
 * set into a path-compressed trie, where rules with a common beginning share nodes. The presence
 * of the rule builder marks the building phase: commit drops it, after which builder calls do
 * nothing. A check walks the trie with a visitor, skips the subtree below the first predicate that
 * fails, and reports the rules reached.
 */
#include "TLQ550_ADetector.h"

#include <algorithm>

#include "TLQ550_ACatalog.h"
#include "TLQ550_AResolver.h"

using namespace vek::iface::fcat;

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

namespace
{
// Returned by reference for an index out of range, so it has to outlive the call.
const std::string kNoString;
}

// ---- RuleBuilder ----

void RuleBuilder::addPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate)
{
    // Only a predicate that really joins the set goes on the stack. If an outer rule holds A and
    // an inner one adds A and B, the stack is A, B with the inner mark at 1, so closing the inner
    // rule removes B and leaves the outer A in place.
    const PredicateLess less;
    auto at = std::lower_bound(m_rule.begin(), m_rule.end(), predicate, less);
    if (at != m_rule.end() && !less(predicate, *at))
        return;  // an equivalent one is in
    m_rule.insert(at, predicate);
    m_stack.push_back(predicate.get());
}

void RuleBuilder::closeRule()
{
    // A close without a matching open is ignored.
    if (m_marks.empty())
        return;
    size_t mark = m_marks.back();
    m_marks.pop_back();
    if (mark == 0)
    {
        // The outermost rule: no predicate stays, so none needs looking up.
        m_rule.clear();
        m_stack.clear();
        return;
    }
    while (m_stack.size() > mark)
    {
        const TLQ550_APredicate* last = m_stack.back();
        // The stack is in the order of adding and the set in predicate order, so the entry is
        // searched for by identity rather than taken from the end.
        auto at = std::find_if(m_rule.begin(), m_rule.end(),
                               [last](const std::shared_ptr<TLQ550_APredicate>& p) { return p.get() == last; });
        if (at != m_rule.end())
            m_rule.erase(at);
        m_stack.pop_back();
    }
}

// ---- RuleTrie ----

void RuleTrie::NodeDelete::operator()(RuleTrie* node) const
{
    // The destructor has to run although the memory belongs to the whole trie: it releases the
    // shared predicates and, through the child pointers, the nodes below.
    node->~RuleTrie();
    memory->deallocate(node, sizeof(RuleTrie), alignof(RuleTrie));
}

RuleTrie::NodePtr RuleTrie::newNode()
{
    std::pmr::memory_resource* memory = m_children.get_allocator().resource();
    void* place = memory->allocate(sizeof(RuleTrie), alignof(RuleTrie));
    return NodePtr(new (place) RuleTrie(memory), NodeDelete{memory});
}

RuleTrie* RuleTrie::findChild(const std::shared_ptr<TLQ550_APredicate>& predicate)
{
    const PredicateLess less;
    // Rules inserted in predicate order mostly continue below the last child.
    if (m_children.empty() || less(m_children.back().first, predicate))
        return nullptr;
    if (!less(predicate, m_children.back().first))
        return m_children.back().second.get();
    auto at = std::lower_bound(m_children.begin(), m_children.end(), predicate,
                               [&less](const Children::value_type& child, const std::shared_ptr<TLQ550_APredicate>& p) {
                                   return less(child.first, p);
                               });
    // The predicate is known to come before the last key here, so the search always stops at a
    // child and needs no check for the end.
    if (less(predicate, at->first))
        return nullptr;
    return at->second.get();
}

void RuleTrie::addChild(NodePtr child)
{
    const PredicateLess less;
    // The key is copied out before the child is moved into the list. The child's edge must not be
    // empty, and the caller has already made sure that no child has an equivalent key.
    auto key = child->m_edge.front();
    // Rules inserted in predicate order add each child after the others.
    if (m_children.empty() || less(m_children.back().first, key))
    {
        m_children.emplace_back(std::move(key), std::move(child));
        return;
    }
    auto at = std::lower_bound(m_children.begin(), m_children.end(), key,
                               [&less](const Children::value_type& c, const std::shared_ptr<TLQ550_APredicate>& p) {
                                   return less(c.first, p);
                               });
    m_children.emplace(at, std::move(key), std::move(child));
}

// Cuts the edge in two: this node keeps the first part, and a new child takes the rest along with
// the leaf and all former children. The position must lie inside the edge, or the new child would
// have no key.
void RuleTrie::splitAt(size_t position)
{
    NodePtr rest = newNode();
    rest->m_edge.assign(m_edge.begin() + static_cast<std::ptrdiff_t>(position), m_edge.end());
    rest->m_leaf = std::move(m_leaf);
    // A moved-from optional still counts as filled, so without the reset this node would seem to
    // end a rule.
    m_leaf.reset();
    rest->m_children = std::move(m_children);
    m_children.clear();
    m_edge.resize(position);
    addChild(std::move(rest));
}

// Follows the edges as long as they match, splitting where the rule leaves one. With an edge A, B,
// C, the rule A, B, D splits it after B and adds a child D beside C; the rule A, B splits at the
// same place and puts its leaf on the upper node. An empty rule puts its leaf on the root.
void RuleTrie::insert(const Rule& rule, ContradictionType type, const std::string& label,
                      const std::string& description)
{
    const PredicateSet& predicates = rule;
    RuleTrie* node = this;
    size_t next = 0;
    while (next < predicates.size())
    {
        size_t e = 0;
        while (e < node->m_edge.size() && next < predicates.size() && node->m_edge[e]->isEquivalentTo(predicates[next]))
        {
            ++e;
            ++next;
        }
        if (e < node->m_edge.size())
            node->splitAt(e);
        if (next == predicates.size())
            break;
        if (RuleTrie* found = node->findChild(predicates[next]))
        {
            node = found;
            continue;
        }
        NodePtr child = newNode();
        child->m_edge.reserve(predicates.size() - next);
        // Predicates marked as handed over are shared with the trie; of others it keeps its own
        // clone.
        for (size_t i = next; i < predicates.size(); ++i)
            child->m_edge.push_back(predicates[i]->isHandedOver() ? predicates[i] : predicates[i]->clone());
        RuleTrie* target = child.get();
        node->addChild(std::move(child));
        node = target;
        next = predicates.size();
    }
    // A rule again on the same predicates replaces the earlier one; the leaf's
    // strings keep their storage.
    if (node->m_leaf)
    {
        node->m_leaf->type = type;
        node->m_leaf->label = label;
        node->m_leaf->description = description;
    }
    else
    {
        node->m_leaf = RuleLeaf{type, label, description};
    }
}

// The visitor is told how many predicates of this edge it accepted even when one was refused, so
// that it can take back exactly those. For an edge A, B, C refused at C, closeRule gets 2 and
// neither leaf nor children are visited. A node's own rule comes before the longer ones below it.
void RuleTrie::visitRules(IRuleVisitor& visitor) const
{
    visitor.openRule();
    size_t accepted = 0;
    while (accepted < m_edge.size() && visitor.addPredicate(m_edge[accepted]))
        ++accepted;
    if (accepted == m_edge.size())
    {
        if (m_leaf)
            visitor.setDescription(m_leaf->type, m_leaf->label, m_leaf->description);
        for (const auto& child : m_children)
            child.second->visitRules(visitor);
    }
    visitor.closeRule(static_cast<int>(accepted));
}

// ---- RuleChecker ----

bool RuleChecker::addPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate)
{
    // Accepted predicates only wait here; the builder hears of them once a rule is reached, so
    // branches without a match cost it no pushes and pops.
    if (!(m_ownSettings != nullptr ? m_ownSettings->holds(*predicate) : predicate->checkSetting(m_settings)))
        return false;
    m_pending.push_back(&predicate);
    return true;
}

void RuleChecker::setDescription(ContradictionType type, const std::string& label, const std::string& description)
{
    // Stored predicates never change, so receivers get them without a copy.
    for (const std::shared_ptr<TLQ550_APredicate>* predicate : m_pending)
    {
        if (m_own != nullptr)
            m_own->pushOwnPredicate(*predicate);
        else
            m_builder->pushPredicate(*predicate);
    }
    // Emptied so that rules further down push only the predicates added below this one.
    m_pending.clear();
    m_builder->setContradiction(type, label, description);
}

void RuleChecker::closeRule(int count)
{
    // Waiting predicates are always deeper than pushed ones. If enough are waiting, this node's
    // were never pushed and are simply dropped; otherwise the builder has to pop them. With a
    // count of 2 and nothing waiting, it pops 2.
    size_t n = static_cast<size_t>(count);
    if (m_pending.size() >= n)
    {
        m_pending.resize(m_pending.size() - n);
        return;
    }
    int pushed = count - static_cast<int>(m_pending.size());
    m_pending.clear();
    m_builder->popPredicates(pushed);
}

// ---- TLQ550_ADetector ----

std::shared_ptr<TLQ550_ADetector> TLQ550_ADetector::Create(const std::shared_ptr<TLQ550_ACatalog>& catalog)
{
    std::shared_ptr<TLQ550_ADetector> detector(new TLQ550_ADetector);
    // A weak pointer, so the store can hand out shared pointers to itself without keeping itself
    // alive.
    detector->m_self = detector;
    detector->m_catalog = catalog;
    return detector;
}

std::shared_ptr<TLQ550_ISymbolicAttribute> TLQ550_ADetector::createSymbolicAttribute(const std::string& name)
{
    if (!m_ruleBuilder)
        return {};
    // A name declared before gives the existing attribute, asked for as symbolic, so each name
    // keeps a single place in the attribute order.
    auto found = m_attributesByName.find(name);
    if (found != m_attributesByName.end())
        return found->second->toSymbolicAtrribute();
    auto attribute = TLQ550_ASymbolicAttribute::Create(name);
    m_attributesByName.emplace(name, attribute);
    m_attributeOrder.push_back(attribute);
    return attribute;
}

std::shared_ptr<TLQ550_INumericAttribute> TLQ550_ADetector::createNumericAttribute(const std::string& name)
{
    if (!m_ruleBuilder)
        return {};
    auto found = m_attributesByName.find(name);
    if (found != m_attributesByName.end())
        return found->second->toNumericAtrribute();
    auto attribute = TLQ550_ANumericAttribute::Create(name);
    m_attributesByName.emplace(name, attribute);
    m_attributeOrder.push_back(attribute);
    return attribute;
}

void TLQ550_ADetector::openRule()
{
    if (m_ruleBuilder)
        m_ruleBuilder->openRule();
}

void TLQ550_ADetector::addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    auto own = predicate_cast(predicate);
    if (m_ruleBuilder && own)
        m_ruleBuilder->addPredicate(own);
}

void TLQ550_ADetector::addOwnPredicate(const std::shared_ptr<TLQ550_APredicate>& predicate)
{
    if (m_ruleBuilder && predicate)
        m_ruleBuilder->addPredicate(predicate);
}

void TLQ550_ADetector::closeRuleAsContradiction(ContradictionType type, const std::string& label,
                                                const std::string& description)
{
    if (!m_ruleBuilder)
        return;
    noteLabel(label);
    noteDescription(description);
    // The rule has to be inserted before it is closed, since getRule refers to the live set and
    // closing removes its predicates. That set includes those of the enclosing rules: B inside an
    // open rule with A is stored as A, B.
    m_trie->insert(m_ruleBuilder->getRule(), type, label, description);
    m_ruleBuilder->closeRule();
}

// Neighbouring rules mostly share their label and description: the last one
// seen is known without a lookup.
void TLQ550_ADetector::noteLabel(const std::string& label)
{
    if (!m_ruleBuilder)
        return;
    // Labels are listed by first use: x, x, y, x gives x, y.
    if ((m_labelOrder.empty() || m_labelOrder.back() != label) && m_labelSet.insert(label).second)
        m_labelOrder.push_back(label);
}

void TLQ550_ADetector::noteDescription(const std::string& description)
{
    if (!m_ruleBuilder)
        return;
    if ((m_descriptionOrder.empty() || m_descriptionOrder.back() != description) &&
        m_descriptionSet.insert(description).second)
        m_descriptionOrder.push_back(description);
}

void TLQ550_ADetector::insertRule(const PredicateSet& predicates, ContradictionType type, const std::string& label,
                                  const std::string& description)
{
    // Goes past the rule builder, so rules open there neither add to this one nor change.
    if (m_ruleBuilder)
        m_trie->insert(predicates, type, label, description);
}

// Ends a rule without storing it; its predicates then no longer apply to the rules that follow.
void TLQ550_ADetector::closeRule()
{
    if (m_ruleBuilder)
        m_ruleBuilder->closeRule();
}

void TLQ550_ADetector::commit()
{
    if (!m_ruleBuilder)
        return;
    // Building ends before the catalog receives the store, so what it receives no longer takes
    // builder calls. A second commit returns above.
    m_ruleBuilder.reset();
    if (m_catalog)
        m_catalog->setDetector(m_self.lock());
    // The catalog is needed only for the handover; keeping it could leave catalog and store
    // holding each other alive.
    m_catalog.reset();
}

std::shared_ptr<TLQ550_IAttribute> TLQ550_ADetector::getAttribute(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_attributeOrder.size())
        return {};
    return m_attributeOrder[static_cast<size_t>(index)];
}

std::shared_ptr<TLQ550_IAttribute> TLQ550_ADetector::getNamedAttribute(const std::string& name) const
{
    auto found = m_attributesByName.find(name);
    if (found == m_attributesByName.end())
        return {};
    return found->second;
}

const std::string& TLQ550_ADetector::getLabel(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_labelOrder.size())
        return kNoString;
    return m_labelOrder[static_cast<size_t>(index)];
}

const std::string& TLQ550_ADetector::getDescription(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_descriptionOrder.size())
        return kNoString;
    return m_descriptionOrder[static_cast<size_t>(index)];
}

void TLQ550_ADetector::checkSettings(const std::shared_ptr<TLQ550_ISettings>& settings,
                                     const std::shared_ptr<TLQ550_IConflictBuilder>& builder)
{
    if (!settings || !builder)
        return;
    // The checker keeps pointers into the trie and lives only for this walk.
    RuleChecker checker(settings, builder);
    m_trie->visitRules(checker);
}

std::shared_ptr<TLQ550_IResolver> TLQ550_ADetector::createResolver()
{
    return std::make_shared<TLQ550_AResolver>(m_self.lock());
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
