// Collects every rule a detector reports as holding for the settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TLQ550_IDetector.h"

// One rule that holds: its kind, label, description and predicates.
class TLQ550_CContradiction
{
public:
    TLQ550_CContradiction(vek::iface::fcat::ContradictionType eType, std::string label, std::string description);
    virtual ~TLQ550_CContradiction() = default;

    vek::iface::fcat::ContradictionType getContradictionType() const { return m_eType; }
    const std::string& getLabel() const { return m_label; }
    const std::string& getDescription() const { return m_description; }
    void AddPredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>& predicate);
    std::vector<std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>> getConflictPredicates() const
    {
        return m_predicates;
    }
    // "[VIOLATION] [label=<label>] <description>".
    std::string ToString() const;

private:
    std::string m_label;
    std::string m_description;
    vek::iface::fcat::ContradictionType m_eType;
    std::vector<std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>> m_predicates;
};

class TLQ550_CConflictBuilder : public vek::iface::fcat::TLQ550_IConflictBuilder
{
public:
    void pushPredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>& predicate) override;
    // Records the whole stack, bottom first; the stack stays.
    void setContradiction(vek::iface::fcat::ContradictionType eType, const std::string& label,
                          const std::string& description) override;
    // A stack holding fewer than count predicates is left unchanged.
    void popPredicates(int count) override;

    void Reset() { m_contradictions.clear(); }
    std::vector<std::shared_ptr<TLQ550_CContradiction>> GetContradictions() const { return m_contradictions; }
    std::size_t StackSize() const { return m_stack.size(); }

private:
    std::vector<std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>> m_stack;
    std::vector<std::shared_ptr<TLQ550_CContradiction>> m_contradictions;
};
