#pragma once

#include <string>

#include "INewConstraintHandler.h"

// The filter's constraint handler. Job settings were resolved in the print
// dialog before the job was sent, so the filter takes them as they come: every
// change set is free of conflicts while enabled, and nothing is read, loaded
// or changed.
class CRendererConstraintHandler : public INewConstraintHandler
{
public:
    // Enabled from the start; the capabilities are not kept.
    explicit CRendererConstraintHandler(ISystemCapabilities* pCapabilities);
    ~CRendererConstraintHandler() override;

    // A new enabled handler owned by the caller.
    static INewConstraintHandler* GetConstraintHandler(ISystemCapabilities* pCapabilities);

    bool SelectDefaultConfiguration() override;
    void SelectConfiguration(std::string configuration) override;
    std::string GetCurrentConfiguration() override;
    std::string GetDefaultConfiguration() override;
    void LoadAttributesFromDataStorage(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pDataStorage,
                                       DATATYPE eDataType) override;
    void SaveAttributesToDataStorage(TLQ550_DataStorage* pDataStorage) override;
    // Enable and Disable switch the flag directly; they do not nest.
    void Enable() override;
    void Disable() override;
    bool IsEnabled() override;
    // RESOLVERRESULT_NOCONFLICTS when enabled, RESOLVERRESULT_DISABLED otherwise.
    ResolverResultEnum Resolve(TLQ550_DataStorage* pDataStorage, DATASRC eSource, DATATYPE eDataType,
                               std::string configuration) override;
    // Additional constraints are neither kept nor run.
    void SetAdditionalConstraint(IConstraint* pConstraint) override;
    void RemoveAdditionalConstraint(IConstraint* pConstraint) override;
    void Debug_DumpSettings() override;
    void Debug_UseCase(int iUseCase) override;

private:
    bool m_bEnabled;
};
