// A constraint handler whose answers the tests script; the factory of the
// test programs makes it, so every store the tests open resolves through it.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "DataStorage.h"
#include "INewConstraintHandler.h"

// What one Resolve call saw.
struct ResolveCall
{
    DATASRC eSource;
    DATATYPE eDataType;
    std::string configuration;
    std::list<DATATYPE> changes;     // the transaction's changed keys at that moment
    std::list<DATATYPE> initiators;  // and its initiators
    std::vector<DATATYPE> log;       // and the keys of its change log, in order
};

// Enabled and disabled as the dialog's handler (a counter); Resolve answers
// 0 while disabled, otherwise what the script says (1 without a script).
class ScriptableConstraintHandler : public INewConstraintHandler
{
public:
    // The handler the factory made last (the one the driver specifications hold).
    static ScriptableConstraintHandler* Current();

    ScriptableConstraintHandler();
    ~ScriptableConstraintHandler() override;

    // Called while enabled; may write corrections with DS_CONSTRAINT.
    std::function<ResolverResultEnum(TLQ550_DataStorage*, DATASRC, DATATYPE)> script;
    std::vector<ResolveCall> calls;
    int disableCount = 0;
    bool enabled = true;

    bool SelectDefaultConfiguration() override { return true; }
    void SelectConfiguration(std::string) override {}
    std::string GetCurrentConfiguration() override { return std::string(); }
    std::string GetDefaultConfiguration() override { return std::string(); }
    void LoadAttributesFromDataStorage(ResolverRunReasonEnum, TLQ550_DataStorage*, DATATYPE) override {}
    void SaveAttributesToDataStorage(TLQ550_DataStorage*) override {}
    void Enable() override;
    void Disable() override;
    bool IsEnabled() override { return enabled; }
    ResolverResultEnum Resolve(TLQ550_DataStorage* pDataStorage, DATASRC eSource, DATATYPE eDataType,
                               std::string configuration) override;
    void SetAdditionalConstraint(IConstraint*) override {}
    void RemoveAdditionalConstraint(IConstraint*) override {}
    void Debug_DumpSettings() override {}
    void Debug_UseCase(int) override {}
};
