/*
 * Drives a constraint run from the settings store to corrected settings. One or two passes each
 * load the store into m_pSettings, let m_pDetector report contradictions and let a resolver pick
 * new values; after the passes the values are written back once and the additional constraints are
 * asked. The passes share the containers in m_pSettings, so the second starts from what the first
 * left there. A configuration has to be loaded before an enabled run can check anything.
 */
#include "CNewConstraintHandler.h"

#include <algorithm>

#include "DataStorage.h"
#include "ISystemCapabilities.h"
#include "TLQ550_CConflictBuilder.h"
#include "TLQ550_CResolver.h"

CNewConstraintHandler::CNewConstraintHandler(ISystemCapabilities* pCapabilities)
    : m_pDetectorLoader(new CDetector(pCapabilities)), m_pSettings(std::make_shared<TLQ550_CSettings>()),
      m_bEnabled(true), m_iDisableCounter(0)
{
}

CNewConstraintHandler::~CNewConstraintHandler() = default;

bool CNewConstraintHandler::SelectDefaultConfiguration()
{
    if (m_strCurrentConfiguration.empty() || m_strCurrentConfiguration != CDetector::DEFAULT_CONFIGURATION)
    {
        // The old detector goes before the new one loads, so a failed load leaves none and Resolve
        // answers RESOLVERRESULT_NOT_INITIALIZED instead of checking against the rules of another
        // configuration.
        m_pDetector.reset();
        auto detector = m_pDetectorLoader->CreateDetector(CDetector::DEFAULT_CONFIGURATION);
        if (detector)
        {
            m_pDetector = detector;
            m_strCurrentConfiguration = CDetector::DEFAULT_CONFIGURATION;
        }
    }
    return true;
}

void CNewConstraintHandler::SelectConfiguration(std::string configuration)
{
    if (!m_strCurrentConfiguration.empty() && m_strCurrentConfiguration == configuration)
        return;
    // An empty or unknown name ends at the default catalogs; if those are already current,
    // SelectDefaultConfiguration loads nothing.
    if (configuration.empty() || configuration == CDetector::DEFAULT_CONFIGURATION ||
        !m_pDetectorLoader->HasConfiguration(configuration))
    {
        SelectDefaultConfiguration();
        return;
    }
    m_pDetector.reset();
    auto detector = m_pDetectorLoader->CreateDetector(configuration);
    if (detector)
    {
        m_pDetector = detector;
        m_strCurrentConfiguration = configuration;
    }
}

std::string CNewConstraintHandler::GetCurrentConfiguration()
{
    return m_strCurrentConfiguration;
}

std::string CNewConstraintHandler::GetDefaultConfiguration()
{
    return m_pDetectorLoader->GetDefaultConfigurationString();
}

void CNewConstraintHandler::LoadAttributesFromDataStorage(ResolverRunReasonEnum eReason,
                                                          TLQ550_DataStorage* pDataStorage, DATATYPE eDataType)
{
    // Only the first pass clears the containers; a re-run keeps the state the first pass left, and
    // eReason tells the containers which of the two it is.
    if (eReason == RESOLVERRUNREASON_FIRST_PASS)
        m_pSettings->Reset();
    m_pSettings->LoadAttributesFromDataStorage(eReason, pDataStorage, eDataType);
    m_pSettings->DumpSettingsMAC("Load DataStorage to Settings");
}

void CNewConstraintHandler::SaveAttributesToDataStorage(TLQ550_DataStorage* pDataStorage)
{
    m_pSettings->DumpSettingsMAC("Save Settings to DataStorage");
    // This method returns nothing, so a refused write is kept in the flag, which Resolve reads
    // right after the call.
    m_bSaveRefused = !m_pSettings->SaveAttributesToDataStorage(pDataStorage);
}

void CNewConstraintHandler::Enable()
{
    // Never below 0: an unmatched Enable would otherwise need an extra Disable
    // later and could leave checking switched off for good.
    if (m_iDisableCounter == 0)
        return;
    // After two Disable calls the first Enable leaves the counter at 1 and checking off; the
    // second brings it to 0 and turns checking on.
    if (--m_iDisableCounter == 0)
        m_bEnabled = true;
}

void CNewConstraintHandler::Disable()
{
    ++m_iDisableCounter;
    m_bEnabled = false;
}

bool CNewConstraintHandler::IsEnabled()
{
    return m_bEnabled;
}

// Decides whether a second pass follows. Any reason but the first pass gives
// RESOLVERRUNREASON_NONE, which bounds the loop in Resolve at two passes. The changed media size
// is tested last but wins over the fold reason, since eFold is returned only when that test fails.
ResolverRunReasonEnum CNewConstraintHandler::ReRunReason(ResolverRunReasonEnum eReason,
                                                         TLQ550_DataStorage* pDataStorage)
{
    if (eReason != RESOLVERRUNREASON_FIRST_PASS || pDataStorage == nullptr)
        return RESOLVERRUNREASON_NONE;
    CDataTypeFolding folding;
    pDataStorage->getDataItem(DT_FOLDING, folding);
    const ResolverRunReasonEnum eFold =
        folding.m_eFoldType == CDataTypeFolding::FOLD_Z_FOLD && folding.m_bLargeSheetsOnly == 1
            ? RESOLVERRUNREASON_LARGE_SHEET_ZFOLD
            : RESOLVERRUNREASON_NONE;
    CDataTypeMediaSizePolicy policy;
    pDataStorage->getDataItem(DT_MEDIA_SIZE_POLICY, policy);
    if (policy.m_ePolicy == 1 &&
        (m_pSettings->IsValueChanged("media_width") || m_pSettings->IsValueChanged("media_height")))
        return RESOLVERRUNREASON_MEDIA_SIZE_CHANGED;
    return eFold;
}

ResolverResultEnum CNewConstraintHandler::Resolve()
{
    if (!m_bEnabled)
        return RESOLVERRESULT_DISABLED;
    if (!m_pDetector)
        return RESOLVERRESULT_NOT_INITIALIZED;
    // A fresh builder for each pass keeps the contradictions of an earlier pass out of this one.
    // m_pSettings is passed twice below because it is both the source of the values and the object
    // that weighs and takes the changes.
    auto builder = std::make_shared<TLQ550_CConflictBuilder>();
    m_pDetector->checkSettings(m_pSettings, builder);
    TLQ550_CResolver resolver(m_pDetector);
    return resolver.Resolve(m_pSettings, m_pSettings, builder->GetContradictions());
}

ResolverResultEnum CNewConstraintHandler::Resolve(TLQ550_DataStorage* pDataStorage, DATASRC, DATATYPE eDataType,
                                                  std::string configuration)
{
    if (!m_bEnabled)
        return RESOLVERRESULT_DISABLED;
    if (!configuration.empty())
        SelectConfiguration(configuration);

    bool ran = false;
    ResolverResultEnum eResult = RESOLVERRESULT_NOT_INITIALIZED;
    ResolverRunReasonEnum eReason = RESOLVERRUNREASON_FIRST_PASS;
    while (eReason != RESOLVERRUNREASON_NONE)
    {
        LoadAttributesFromDataStorage(eReason, pDataStorage, eDataType);
        eResult = Resolve();
        if (eResult == RESOLVERRESULT_NOCONFLICTS || eResult == RESOLVERRESULT_RESOLVED ||
            eResult == RESOLVERRESULT_RESOLVED_ONLY_AUTO)
        {
            ran = true;
            eReason = ReRunReason(eReason, pDataStorage);
        }
        else
        {
            eReason = RESOLVERRUNREASON_NONE;
        }
    }
    // Without one successful pass nothing is written back, and the caller gets the reason.
    if (!ran)
        return eResult;

    SaveAttributesToDataStorage(pDataStorage);
    if (m_bSaveRefused)
        return RESOLVERRESULT_NO_SOLUTION;
    if (pDataStorage != nullptr)
    {
        // Read after the write-back, so the test sees the corrected booklet and media size.
        CDataTypeBooklet booklet;
        pDataStorage->getDataItem(DT_BOOKLET, booklet);
        CDataTypeMediaSize mediaSize;
        pDataStorage->getDataItem(DT_MEDIA_SIZE, mediaSize);
        if (booklet.m_eBooklet == CDataTypeBooklet::BOOKLET_NONE && mediaSize.m_eSelection == 0)
        {
            mediaSize.m_eSelection = 1;
            if (!pDataStorage->setDataItem(DS_CONSTRAINT, DT_MEDIA_SIZE, mediaSize))
                return RESOLVERRESULT_NO_SOLUTION;
        }
    }
    // Each constraint gets the result so far, but only a no-solution answer replaces it, and the
    // first such answer ends the loop. A constraint must not add or remove entries during its
    // Resolve, as that would invalidate the iteration.
    for (IConstraint* pConstraint : m_vAdditionalConstraints)
    {
        if (pConstraint == nullptr)
            continue;
        const ResolverResultEnum eAnswer = pConstraint->Resolve(pDataStorage, eResult);
        if (eAnswer == RESOLVERRESULT_NO_SOLUTION || eAnswer == RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE)
        {
            eResult = eAnswer;
            break;
        }
    }
    return eResult;
}

void CNewConstraintHandler::SetAdditionalConstraint(IConstraint* pConstraint)
{
    // The pointer is not owned, so a constraint has to be removed before it is destroyed. A null
    // entry is accepted here and skipped in Resolve.
    m_vAdditionalConstraints.push_back(pConstraint);
}

void CNewConstraintHandler::RemoveAdditionalConstraint(IConstraint* pConstraint)
{
    auto found = std::find(m_vAdditionalConstraints.begin(), m_vAdditionalConstraints.end(), pConstraint);
    if (found != m_vAdditionalConstraints.end())
        m_vAdditionalConstraints.erase(found);
}

void CNewConstraintHandler::Debug_DumpSettings() {}

void CNewConstraintHandler::Debug_UseCase(int iUseCase)
{
    switch (iUseCase)
    {
        case 1: m_pSettings->Debug_UseCase1(); break;
        case 2: m_pSettings->Debug_UseCase2(); break;
        case 3: m_pSettings->Debug_UseCase3(); break;
        default: break;
    }
}
