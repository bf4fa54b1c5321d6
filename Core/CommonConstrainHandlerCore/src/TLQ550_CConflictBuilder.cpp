/*
 * Gathers the rules a detector reports as holding: predicates are pushed and popped on a stack,
 * and each reported contradiction takes a copy of the whole stack. Later pops therefore leave
 * recorded contradictions intact, and predicates have to be pushed before the report they belong
 * to.
 */
#include "TLQ550_CConflictBuilder.h"

using namespace vek::iface::fcat;

TLQ550_CContradiction::TLQ550_CContradiction(ContradictionType eType, std::string label, std::string description)
    : m_label(std::move(label)), m_description(std::move(description)), m_eType(eType)
{
}

void TLQ550_CContradiction::AddPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    m_predicates.push_back(predicate);
}

// TLQ550_CResolver searches this text for a marker, so label and description both have to stay in
// it. Other kinds get no tag.
std::string TLQ550_CContradiction::ToString() const
{
    std::string tag;
    switch (m_eType)
    {
        case Violation: tag = "[VIOLATION] "; break;
        case NotSupported: tag = "[NOT SUPPORTED] "; break;
        case NotAvailable: tag = "[NOT AVAILABLE] "; break;
        default: break;
    }
    return tag + "[label=" + m_label + "] " + m_description;
}

void TLQ550_CConflictBuilder::pushPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    m_stack.push_back(predicate);
}

void TLQ550_CConflictBuilder::setContradiction(ContradictionType eType, const std::string& label,
                                               const std::string& description)
{
    auto contradiction = std::make_shared<TLQ550_CContradiction>(eType, label, description);
    for (const auto& predicate : m_stack)
        contradiction->AddPredicate(predicate);
    m_contradictions.push_back(contradiction);
}

void TLQ550_CConflictBuilder::popPredicates(int count)
{
    if (count < 0 || static_cast<std::size_t>(count) > m_stack.size())
        return;
    // With 5 predicates and a count of 2, the lower 3 stay.
    m_stack.resize(m_stack.size() - static_cast<std::size_t>(count));
}
