/*
 * Implements the constraint handler interface with a single piece of state, the enabled flag,
 * which Enable and Disable set and IsEnabled and Resolve read. The configuration, load, save and
 * additional-constraint calls ignore their arguments, so they can come in any order without
 * changing what a later Resolve returns.
 */
#include "CRendererConstraintHandler.h"

CRendererConstraintHandler::CRendererConstraintHandler(ISystemCapabilities* /*pCapabilities*/) : m_bEnabled(true) {}

CRendererConstraintHandler::~CRendererConstraintHandler() = default;

INewConstraintHandler* CRendererConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    // Each call makes a separate handler with its own flag, so disabling one does not affect
    // another.
    return new CRendererConstraintHandler(pCapabilities);
}

bool CRendererConstraintHandler::SelectDefaultConfiguration()
{
    // Reports success although nothing is selected, as there is no configuration to choose from.
    return true;
}

void CRendererConstraintHandler::SelectConfiguration(std::string /*configuration*/) {}

std::string CRendererConstraintHandler::GetCurrentConfiguration()
{
    // Empty even after SelectConfiguration, which stores no name.
    return std::string();
}

std::string CRendererConstraintHandler::GetDefaultConfiguration()
{
    return std::string();
}

void CRendererConstraintHandler::LoadAttributesFromDataStorage(ResolverRunReasonEnum /*eReason*/,
                                                               TLQ550_DataStorage* /*pDataStorage*/,
                                                               DATATYPE /*eDataType*/)
{
}

void CRendererConstraintHandler::SaveAttributesToDataStorage(TLQ550_DataStorage* /*pDataStorage*/) {}

void CRendererConstraintHandler::Enable()
{
    m_bEnabled = true;
}

void CRendererConstraintHandler::Disable()
{
    m_bEnabled = false;
}

bool CRendererConstraintHandler::IsEnabled()
{
    return m_bEnabled;
}

ResolverResultEnum CRendererConstraintHandler::Resolve(TLQ550_DataStorage* /*pDataStorage*/, DATASRC /*eSource*/,
                                                       DATATYPE /*eDataType*/, std::string /*configuration*/)
{
    // The store is not looked at; the flag alone decides the result.
    return m_bEnabled ? RESOLVERRESULT_NOCONFLICTS : RESOLVERRESULT_DISABLED;
}

void CRendererConstraintHandler::SetAdditionalConstraint(IConstraint* /*pConstraint*/) {}

void CRendererConstraintHandler::RemoveAdditionalConstraint(IConstraint* /*pConstraint*/) {}

void CRendererConstraintHandler::Debug_DumpSettings() {}

void CRendererConstraintHandler::Debug_UseCase(int /*iUseCase*/) {}
