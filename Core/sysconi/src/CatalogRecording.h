#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TLQ550_ADetector.h"

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

// What reading one catalog gives a rule store, kept so that the catalog can be
// merged into later rule stores without reading its bytes again. Only a
// catalog that reads whole on its own is recorded: then reading it after other
// catalogs gives the store the very same calls, unless an earlier catalog
// declared one of its attributes as the other kind.
class CatalogRecording
{
public:
    // An attribute as the catalog declares it.
    struct Attribute
    {
        std::string name;
        bool symbolic = true;
        // Symbolic: the values in the order first declared, and which were marked unavailable.
        std::vector<std::string> values;
        std::vector<bool> unavailable;
        // Numeric: the bounds of the last declaration.
        int lower = 0;
        int upper = 0;
    };
    struct Rule
    {
        // Its predicate set: sorted, no two equivalent (the first one given kept).
        PredicateSet predicates;
        iface::fcat::ContradictionType type = iface::fcat::NotAvailable;
        std::string label;
        std::string description;
    };

    // Keeps one predicate and one attribute declaration of each value for the
    // recordings made with it. Rule stores built from these recordings then
    // match predicates by identity and compare them by their numbers in
    // predicate order instead of by names and contents; a declaration merged
    // once into a store need not be merged again.
    class Pool
    {
    public:
        Pool();
        // Drops what only the pool holds.
        void prune();

    private:
        friend class CatalogRecording;
        struct AttributeLess
        {
            bool operator()(const std::shared_ptr<const Attribute>& a, const std::shared_ptr<const Attribute>& b) const;
        };
        std::shared_ptr<TLQ550_APredicate> intern(const std::shared_ptr<TLQ550_APredicate>& predicate);
        std::shared_ptr<const Attribute> intern(const std::shared_ptr<const Attribute>& attribute);
        // Numbers the predicates again after new ones joined; the order of those
        // numbered before stays, so rule stores holding them stay ordered.
        void renumber();

        uint64_t m_id;
        std::set<std::shared_ptr<TLQ550_APredicate>, PredicateLess> m_predicates;
        std::set<std::shared_ptr<const Attribute>, AttributeLess> m_attributes;
        bool m_numbered = true;
    };

    // Empty when the bytes are not exactly one catalog that reads on its own
    // (any parser error, bytes after its end, a catalog cut short, or an
    // attribute only an earlier catalog would declare). With a pool, the
    // recorded predicates and declarations are the pool's.
    static std::shared_ptr<const CatalogRecording> Record(const void* data, int length, Pool* pool = nullptr);

    // Gives the store, still being built, what reading the recorded catalogs
    // one after the other would give it. False when the store has an attribute
    // of one of them as the other kind, where reading would refuse that
    // catalog: the store is then half merged and is to be dropped.
    static bool Merge(const std::vector<std::shared_ptr<const CatalogRecording>>& recordings, TLQ550_ADetector& store);

    const std::vector<std::shared_ptr<const Attribute>>& attributes() const { return m_attributes; }
    // In the order the catalog gives them.
    const std::vector<Rule>& rules() const { return m_rules; }

private:
    friend class RecordingBuilder;

    std::vector<std::shared_ptr<const Attribute>> m_attributes;
    std::vector<Rule> m_rules;
    // The rules in predicate-set order, of rules on the same set only the last.
    std::vector<const Rule*> m_sorted;
    // The labels and descriptions in the order of their first use.
    std::vector<std::string> m_labels;
    std::vector<std::string> m_descriptions;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
