/*
 * Serves the handler interface without a rule engine: a resolution changes no setting and ends as
 * either disabled or not initialized. Enable and Disable work on one nesting counter, and Resolve
 * looks at the resulting flag before anything else. The capabilities object is asked only for the
 * name of the default configuration. Loading, saving and the debug calls are accepted and do
 * nothing.
 */
#include "CNewConstraintHandler.h"

#include <algorithm>

#include "ISystemCapabilities.h"

CNewConstraintHandler::CNewConstraintHandler(ISystemCapabilities* pCapabilities)
    : m_pCapabilities(pCapabilities), m_bEnabled(true), m_iDisableCounter(0)
{
}

CNewConstraintHandler::~CNewConstraintHandler() = default;

bool CNewConstraintHandler::SelectDefaultConfiguration()
{
    // No catalog detector can be loaded yet, so no configuration becomes current.
    return true;
}

void CNewConstraintHandler::SelectConfiguration(std::string configuration)
{
    if (!m_strCurrentConfiguration.empty() && m_strCurrentConfiguration == configuration)
        return;
    SelectDefaultConfiguration();
}

std::string CNewConstraintHandler::GetCurrentConfiguration()
{
    return m_strCurrentConfiguration;
}

std::string CNewConstraintHandler::GetDefaultConfiguration()
{
    // Without capabilities the name is empty, so callers need no null check of their own.
    return m_pCapabilities ? m_pCapabilities->GetDefaultConfiguration() : std::string();
}

void CNewConstraintHandler::LoadAttributesFromDataStorage(ResolverRunReasonEnum, TLQ550_DataStorage*, DATATYPE)
{
}

void CNewConstraintHandler::SaveAttributesToDataStorage(TLQ550_DataStorage*)
{
}

void CNewConstraintHandler::Enable()
{
    // Never below 0: an unmatched Enable would otherwise need an extra Disable
    // later and could leave checking switched off for good.
    if (m_iDisableCounter == 0)
        return;
    if (--m_iDisableCounter == 0)
        m_bEnabled = true;
}

void CNewConstraintHandler::Disable()
{
    // Calls nest: after two Disable calls the first Enable lowers the counter from 2 to 1 and
    // checking stays off; the second reaches 0 and turns it on.
    ++m_iDisableCounter;
    m_bEnabled = false;
}

bool CNewConstraintHandler::IsEnabled()
{
    return m_bEnabled;
}

ResolverResultEnum CNewConstraintHandler::Resolve(TLQ550_DataStorage*, DATASRC, DATATYPE, std::string configuration)
{
    // Tested before the configuration is looked at, so a disabled handler does not touch the
    // selection either.
    if (!m_bEnabled)
        return RESOLVERRESULT_DISABLED;
    if (!configuration.empty())
        SelectConfiguration(configuration);
    // Without a detector there are no rules to apply.
    return RESOLVERRESULT_NOT_INITIALIZED;
}

void CNewConstraintHandler::SetAdditionalConstraint(IConstraint* pConstraint)
{
    m_vAdditionalConstraints.push_back(pConstraint);
}

void CNewConstraintHandler::RemoveAdditionalConstraint(IConstraint* pConstraint)
{
    // Only the first match goes, so a constraint registered twice needs two removals; an unknown
    // pointer changes nothing.
    auto found = std::find(m_vAdditionalConstraints.begin(), m_vAdditionalConstraints.end(), pConstraint);
    if (found != m_vAdditionalConstraints.end())
        m_vAdditionalConstraints.erase(found);
}

void CNewConstraintHandler::Debug_DumpSettings()
{
}

void CNewConstraintHandler::Debug_UseCase(int)
{
}
