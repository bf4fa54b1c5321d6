/*
 * Holds the out-of-line parts of the capability records. AddInstance turns a single module into a
 * list of numbered instances, and later calls append to that list.
 */
#include "ISystemCapabilities.h"

#include <utility>

COutputLocation::COutputLocation(std::string strLocationName, bool bOffsetStack)
    : m_strLocationName(std::move(strLocationName)), m_bOffsetStack(bOffsetStack)
{
}

CModuleSpecification::CModuleSpecification(std::string strModuleType, int32_t iOrder, std::string strModuleName,
                                           std::string strSecondName, bool bRequiresOption)
    : m_iModuleKind(MODULEKIND_SINGLE), m_iOrder(iOrder), m_strModuleType(std::move(strModuleType)),
      m_strModuleName(std::move(strModuleName)), m_strSecondName(std::move(strSecondName)),
      m_bRequiresOption(bRequiresOption)
{
}

bool CModuleSpecification::AddInstance(const CModuleSpecification& instance)
{
    // Copy both records before the list grows: either may be an element of it.
    CModuleSpecification added(instance);
    if (m_vInstances.empty())
    {
        // On the first call the list is empty, so this copy holds no nested instances and keeps
        // the kind the module had before the call.
        CModuleSpecification self(*this);
        m_vInstances.push_back(std::move(self));
    }
    m_vInstances.push_back(std::move(added));
    m_iModuleKind = MODULEKIND_INSTANCES;
    return true;
}

ISystemCapabilities::~ISystemCapabilities() = default;
