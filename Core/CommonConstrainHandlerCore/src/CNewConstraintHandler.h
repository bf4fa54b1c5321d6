#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CDetector.h"
#include "INewConstraintHandler.h"
#include "TLQ550_CSettings.h"

// The print dialog's constraint handler: checks every change set of the
// settings store against the feature catalogs of the current printer
// configuration and writes corrections back with DS_CONSTRAINT. Until a
// configuration's catalogs are loaded it has no detector, and every enabled
// run answers RESOLVERRESULT_NOT_INITIALIZED without touching the store.
class CNewConstraintHandler : public INewConstraintHandler
{
public:
    // pCapabilities may be null (unknown model) and is not owned.
    explicit CNewConstraintHandler(ISystemCapabilities* pCapabilities);
    ~CNewConstraintHandler() override;
    CNewConstraintHandler(const CNewConstraintHandler&) = delete;
    CNewConstraintHandler& operator=(const CNewConstraintHandler&) = delete;

    bool SelectDefaultConfiguration() override;
    void SelectConfiguration(std::string configuration) override;
    std::string GetCurrentConfiguration() override;
    std::string GetDefaultConfiguration() override;
    void LoadAttributesFromDataStorage(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pDataStorage,
                                       DATATYPE eDataType) override;
    void SaveAttributesToDataStorage(TLQ550_DataStorage* pDataStorage) override;
    // Disable and Enable nest: n Disable calls take n Enable calls to enable
    // again. An Enable without a matching Disable changes nothing.
    void Enable() override;
    void Disable() override;
    bool IsEnabled() override;
    // Up to two load passes; a write-back the store refuses makes the run
    // answer RESOLVERRESULT_NO_SOLUTION, so the whole change set rolls back.
    ResolverResultEnum Resolve(TLQ550_DataStorage* pDataStorage, DATASRC eSource, DATATYPE eDataType,
                               std::string configuration) override;
    // The same constraint may be added twice; removal takes the first entry.
    void SetAdditionalConstraint(IConstraint* pConstraint) override;
    void RemoveAdditionalConstraint(IConstraint* pConstraint) override;
    void Debug_DumpSettings() override;
    void Debug_UseCase(int iUseCase) override;

    // One pass over the loaded containers: detection, then the search.
    ResolverResultEnum Resolve();
    const std::vector<IConstraint*>& GetAdditionalConstraints() const { return m_vAdditionalConstraints; }
    TLQ550_CSettings& GetSettings() { return *m_pSettings; }
    bool HasDetector() const { return m_pDetector != nullptr; }

private:
    ResolverRunReasonEnum ReRunReason(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pDataStorage);

    std::unique_ptr<CDetector> m_pDetectorLoader;
    std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> m_pDetector;
    std::shared_ptr<TLQ550_CSettings> m_pSettings;
    bool m_bEnabled;
    std::string m_strCurrentConfiguration;
    int m_iDisableCounter;
    std::vector<IConstraint*> m_vAdditionalConstraints;
    bool m_bSaveRefused = false;
};
