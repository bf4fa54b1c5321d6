/*
 * Gives the tests control over conflict resolution: the factory function returns a handler whose
 * Resolve notes the transaction's state and then lets the test's script decide. The constructor
 * registers the handler in g_current, which is how a test reaches it.
 */
#include "ScriptableConstraintHandler.h"

#include "PrinterDriverSpecs.h"

namespace
{
ScriptableConstraintHandler* g_current = nullptr;
}  // namespace

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities*)
{
    return new ScriptableConstraintHandler();
}

ScriptableConstraintHandler* ScriptableConstraintHandler::Current()
{
    return g_current;
}

ScriptableConstraintHandler::ScriptableConstraintHandler()
{
    g_current = this;
}

ScriptableConstraintHandler::~ScriptableConstraintHandler()
{
    // A newer handler may have registered already; destroying the older one must not clear its
    // entry.
    if (g_current == this)
        g_current = nullptr;
}

void ScriptableConstraintHandler::Enable()
{
    // Calls nest: after two Disable calls, the first Enable leaves the handler off.
    --disableCount;
    if (disableCount == 0)
        enabled = true;
}

void ScriptableConstraintHandler::Disable()
{
    ++disableCount;
    enabled = false;
}

ResolverResultEnum ScriptableConstraintHandler::Resolve(TLQ550_DataStorage* pDataStorage, DATASRC eSource,
                                                        DATATYPE eDataType, std::string configuration)
{
    if (!enabled)
        return RESOLVERRESULT_DISABLED;
    std::vector<DATATYPE> log;
    for (const SDataTypeDataSourcePair& entry : pDataStorage->m_transaction.GetChangeLog())
        log.push_back(entry.eDataType);
    // Recorded before the script runs, since its corrections may change the transaction.
    calls.push_back(ResolveCall{eSource, eDataType, configuration, pDataStorage->m_transaction.GetChanges(),
                                pDataStorage->m_transaction.GetInitiators(), log});
    return script ? script(pDataStorage, eSource, eDataType) : RESOLVERRESULT_NOCONFLICTS;
}
