#include "CatalogRecording.h"

#include <algorithm>
#include <unordered_set>

#include "AWriteStream.h"

using namespace vek::iface::fcat;

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

// Takes what the parser gives a rule store, for one catalog on its own.
class RecordingBuilder : public TLQ550_IBuilder
{
public:
    // Attributes as a rule store keeps them: one per name, in the order declared.
    std::shared_ptr<TLQ550_ISymbolicAttribute> createSymbolicAttribute(const std::string& name) override
    {
        return m_attributes->createSymbolicAttribute(name);
    }
    std::shared_ptr<TLQ550_INumericAttribute> createNumericAttribute(const std::string& name) override
    {
        return m_attributes->createNumericAttribute(name);
    }
    // The parser opens a rule, adds its predicates and closes it as a
    // contradiction; anything else is not recorded.
    void openRule() override
    {
        if (m_open)
            m_failed = true;
        m_open = true;
        m_rule = CatalogRecording::Rule();
    }
    void addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) override
    {
        auto own = predicate_cast(predicate);
        if (!m_open || !own || !own->isHandedOver())
        {
            m_failed = true;
            return;
        }
        m_rule.predicates.push_back(std::move(own));
    }
    void closeRuleAsContradiction(ContradictionType type, const std::string& label,
                                  const std::string& description) override
    {
        if (!m_open)
        {
            m_failed = true;
            return;
        }
        m_rule.type = type;
        m_rule.label = label;
        m_rule.description = description;
        m_recording->m_rules.push_back(std::move(m_rule));
        m_open = false;
    }
    void closeRule() override { m_failed = true; }
    void commit() override {}

    // The recording, empty when the catalog gave anything else than whole rules.
    std::shared_ptr<CatalogRecording> finish()
    {
        if (m_failed || m_open)
            return {};
        for (int i = 0; i < m_attributes->numberOfAttributes(); ++i)
        {
            const auto attribute = m_attributes->getAttribute(i);
            CatalogRecording::Attribute entry;
            entry.name = attribute->getName();
            if (auto symbolic = attribute->toSymbolicAtrribute())
            {
                const int count = symbolic->numberOfSymbols();
                for (int i = 0; i < count; ++i)
                {
                    bool available = true;
                    entry.values.push_back(symbolic->getSymbol(i, available));
                    entry.unavailable.push_back(!available);
                }
            }
            else if (auto numeric = attribute->toNumericAtrribute())
            {
                entry.symbolic = false;
                entry.lower = numeric->getLowerBound();
                entry.upper = numeric->getUpperBound();
            }
            m_recording->m_attributes.push_back(std::make_shared<const CatalogRecording::Attribute>(std::move(entry)));
        }
        return m_recording;
    }

private:
    std::shared_ptr<CatalogRecording> m_recording{new CatalogRecording};
    std::shared_ptr<TLQ550_ADetector> m_attributes = TLQ550_ADetector::Create(nullptr);
    CatalogRecording::Rule m_rule;
    bool m_open = false;
    bool m_failed = false;
};

CatalogRecording::Pool::Pool()
{
    // Numbers of different pools never compare, even once a pool is gone and its
    // predicates live on in rule stores.
    static uint64_t pools = 0;
    m_id = ++pools;
}

bool CatalogRecording::Pool::AttributeLess::operator()(const std::shared_ptr<const Attribute>& a,
                                                       const std::shared_ptr<const Attribute>& b) const
{
    if (a->name != b->name)
        return a->name < b->name;
    if (a->symbolic != b->symbolic)
        return a->symbolic < b->symbolic;
    if (a->lower != b->lower)
        return a->lower < b->lower;
    if (a->upper != b->upper)
        return a->upper < b->upper;
    if (a->values != b->values)
        return a->values < b->values;
    return a->unavailable < b->unavailable;
}

std::shared_ptr<TLQ550_APredicate> CatalogRecording::Pool::intern(const std::shared_ptr<TLQ550_APredicate>& predicate)
{
    auto inserted = m_predicates.insert(predicate);
    if (inserted.second)
        m_numbered = false;
    return *inserted.first;
}

std::shared_ptr<const CatalogRecording::Attribute> CatalogRecording::Pool::intern(
    const std::shared_ptr<const Attribute>& attribute)
{
    return *m_attributes.insert(attribute).first;
}

void CatalogRecording::Pool::renumber()
{
    if (m_numbered)
        return;
    uint32_t rank = 0;
    for (const auto& predicate : m_predicates)
        predicate->setRank(m_id, ++rank);
    m_numbered = true;
}

void CatalogRecording::Pool::prune()
{
    for (auto it = m_predicates.begin(); it != m_predicates.end();)
    {
        it = it->use_count() == 1 ? m_predicates.erase(it) : std::next(it);
    }
    for (auto it = m_attributes.begin(); it != m_attributes.end();)
    {
        it = it->use_count() == 1 ? m_attributes.erase(it) : std::next(it);
    }
}

namespace
{

bool RuleLess(const CatalogRecording::Rule* a, const CatalogRecording::Rule* b)
{
    return std::lexicographical_compare(a->predicates.begin(), a->predicates.end(), b->predicates.begin(),
                                        b->predicates.end(), PredicateLess());
}

bool Equivalent(const std::shared_ptr<TLQ550_APredicate>& a, const std::shared_ptr<TLQ550_APredicate>& b)
{
    return a == b || a->isEquivalentTo(b);
}

}  // namespace

std::shared_ptr<const CatalogRecording> CatalogRecording::Record(const void* data, int length, Pool* pool)
{
    auto recorder = std::make_shared<RecordingBuilder>();
    AWriteStream stream(recorder);
    int consumed = 0;
    if (!stream.addChunk(data, length, consumed) || consumed != length || !stream.isComplete())
        return {};
    std::shared_ptr<CatalogRecording> recording = recorder->finish();
    if (!recording)
        return {};
    if (pool)
    {
        for (auto& attribute : recording->m_attributes)
            attribute = pool->intern(attribute);
        for (Rule& rule : recording->m_rules)
        {
            for (auto& predicate : rule.predicates)
                predicate = pool->intern(predicate);
        }
        pool->renumber();
    }
    // What the rule store makes of each rule's predicates, and of the rules.
    for (Rule& rule : recording->m_rules)
    {
        std::stable_sort(rule.predicates.begin(), rule.predicates.end(), PredicateLess());
        rule.predicates.erase(std::unique(rule.predicates.begin(), rule.predicates.end(), Equivalent),
                              rule.predicates.end());
    }
    std::vector<const Rule*> sorted;
    for (const Rule& rule : recording->m_rules)
        sorted.push_back(&rule);
    std::stable_sort(sorted.begin(), sorted.end(), RuleLess);
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        if (i + 1 == sorted.size() || RuleLess(sorted[i], sorted[i + 1]))
            recording->m_sorted.push_back(sorted[i]);
    }
    for (const Rule& rule : recording->m_rules)
    {
        if (std::find(recording->m_labels.begin(), recording->m_labels.end(), rule.label) == recording->m_labels.end())
            recording->m_labels.push_back(rule.label);
        if (std::find(recording->m_descriptions.begin(), recording->m_descriptions.end(), rule.description) ==
            recording->m_descriptions.end())
            recording->m_descriptions.push_back(rule.description);
    }
    return recording;
}

bool CatalogRecording::Merge(const std::vector<std::shared_ptr<const CatalogRecording>>& recordings,
                             TLQ550_ADetector& store)
{
    if (!store.isBuilding())
        return false;
    // The symbolic declarations merged so far: the same declaration again adds
    // nothing, as its values are there and no catalog makes a value available
    // again once one marked it unavailable.
    std::unordered_set<const Attribute*> merged;
    for (const auto& recording : recordings)
    {
        for (const auto& entry : recording->m_attributes)
        {
            const Attribute& attribute = *entry;
            if (!attribute.symbolic)
            {
                auto numeric = store.createNumericAttribute(attribute.name);
                if (!numeric)
                    return false;
                numeric->setLowerBound(attribute.lower);
                numeric->setUpperBound(attribute.upper);
                continue;
            }
            if (merged.count(&attribute))
                continue;
            auto symbolic = store.createSymbolicAttribute(attribute.name);
            if (!symbolic)
                return false;
            for (size_t i = 0; i < attribute.values.size(); ++i)
            {
                const std::string& value = attribute.values[i];
                // Merged catalogs mostly declare the same values in the same order:
                // one known at its place needs no lookup.
                bool available = true;
                const bool known = static_cast<int>(i) < symbolic->numberOfSymbols() &&
                                   symbolic->getSymbol(static_cast<int>(i), available) == value;
                if (!known)
                    symbolic->addSymbol(value);
                if (attribute.unavailable[i] && (available || !known))
                    symbolic->setSymbolAvailability(value, false);
            }
            merged.insert(&attribute);
        }
    }
    // Labels and descriptions count in the order the rules are closed. The rule
    // trie does not depend on the order of the rules, but for rules on the same
    // predicate set, where the last one stays: so the rules go in by predicate
    // set, each catalog's already sorted, a later catalog's after an earlier's.
    // A recording merged again later gives every one of its rules again, so its
    // earlier turn leaves no rule.
    std::vector<const Rule*> rules;
    std::vector<size_t> runs = {0};
    for (size_t i = 0; i < recordings.size(); ++i)
    {
        const CatalogRecording& recording = *recordings[i];
        for (const std::string& label : recording.m_labels)
            store.noteLabel(label);
        for (const std::string& description : recording.m_descriptions)
            store.noteDescription(description);
        if (std::find(recordings.begin() + static_cast<std::ptrdiff_t>(i) + 1, recordings.end(), recordings[i]) !=
            recordings.end())
            continue;
        rules.insert(rules.end(), recording.m_sorted.begin(), recording.m_sorted.end());
        runs.push_back(rules.size());
    }
    while (runs.size() > 2)
    {
        std::vector<size_t> joined = {0};
        for (size_t i = 2; i < runs.size(); i += 2)
        {
            std::inplace_merge(rules.begin() + static_cast<std::ptrdiff_t>(runs[i - 2]),
                               rules.begin() + static_cast<std::ptrdiff_t>(runs[i - 1]),
                               rules.begin() + static_cast<std::ptrdiff_t>(runs[i]), RuleLess);
            joined.push_back(runs[i]);
        }
        if (runs.size() % 2 == 0)
            joined.push_back(runs.back());
        runs.swap(joined);
    }
    // Of rules on the same predicate set, now side by side, the last one stays.
    for (size_t i = 0; i < rules.size(); ++i)
    {
        if (i + 1 < rules.size() && rules[i]->predicates == rules[i + 1]->predicates)
            continue;
        store.insertRule(rules[i]->predicates, rules[i]->type, rules[i]->label, rules[i]->description);
    }
    return true;
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
