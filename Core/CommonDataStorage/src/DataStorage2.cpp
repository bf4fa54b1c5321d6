// Sessions, model observers and colour presets of the settings store.
#include <algorithm>

#include "DataStorage.h"

// Takes and restores session snapshots of all items, keeps the list of model observers, and
// matches or applies colour presets. A session starts with CreateSession and ends in CommitSession
// or RollbackSession; m_bSessionOpen records which state the store is in, and a rollback acts only
// while it is set. Restored values reach item observers first and model observers after them. The
// preset methods work on copies read through getDataItem, and SetCustomColorPresetSettings writes
// back through setDataItem, so a preset goes through the same change set and resolution as other
// writes.
void TLQ550_DataStorage::CreateSession()
{
    for (auto& entry : m_datamap)
        entry.second->BackupSessionData();
    m_bSessionOpen = true;
}

void TLQ550_DataStorage::CommitSession()
{
    // No item is touched here: current values stay, and clearing the flag below turns a later
    // RollbackSession into a no-op.
    m_transaction.Close();
    m_bSessionOpen = false;
}

void TLQ550_DataStorage::RollbackSession()
{
    // Without a snapshot the session copies hold freshly constructed records,
    // which would wipe the printer's defaults (and the constraint mode).
    if (!m_bSessionOpen)
        return;
    // Cleared before anything is notified, so an observer that calls RollbackSession again from
    // its callback returns at once.
    m_bSessionOpen = false;
    // Items come back one at a time, so until the loop ends the store mixes restored and edited
    // values; the handler stays disabled over that stretch and the resolution runs on the complete
    // set.
    DisableConstraintHandler();
    for (auto& entry : m_datamap)
        entry.second->RestoreSessionData();
    EnableConstraintHandler(DS_INIT, DT_ALL, true);
    // Comes after the restore and the resolution, so that observers reading other items find them
    // already put back.
    NotifyAll(DS_INIT);
    NotifyPresenters();
    m_transaction.Close();
}

// Keeps the bare pointer without owning it, so an observer must unsubscribe before it is
// destroyed. A second subscription is ignored, which means one Unsubscribe is enough.
void TLQ550_DataStorage::Subscribe(IModelObserver* pObserver)
{
    if (pObserver == nullptr)
        return;
    if (std::find(m_presenters.begin(), m_presenters.end(), pObserver) == m_presenters.end())
        m_presenters.push_back(pObserver);
}

void TLQ550_DataStorage::Unsubscribe(IModelObserver* pObserver)
{
    auto it = std::find(m_presenters.begin(), m_presenters.end(), pObserver);
    if (it != m_presenters.end())
        m_presenters.erase(it);
}

void TLQ550_DataStorage::NotifyPresenters()
{
    // The walk uses a copy because OnModelUpdated may subscribe or unsubscribe, which would
    // invalidate iterators into m_presenters. With A, B and C subscribed and A removing B, the
    // copy still holds B, the lookup skips it and C is called. An observer added during the walk
    // is first told next time.
    const std::vector<IModelObserver*> presenters(m_presenters);
    for (IModelObserver* pObserver : presenters)
    {
        // One unsubscribed by an earlier observer of this notification may be gone.
        if (std::find(m_presenters.begin(), m_presenters.end(), pObserver) != m_presenters.end())
            pObserver->OnModelUpdated();
    }
}

void TLQ550_DataStorage::CommitWithoutResolution()
{
    if (m_transaction.IsStarted())
        m_transaction.Complete(CTransaction::CompletionAction::COMMIT, false);
}

// The comparison is exact, including case.
bool TLQ550_DataStorage::FindColorPresetWithName(const std::wstring& name)
{
    TLQ550_CDataTypeColorProfiles profiles;
    getDataItem(DT_COLOR_PROFILES, profiles);
    for (const SColourMode& preset : profiles.m_presets)
        if (preset.m_strName == name)
            return true;
    return false;
}

bool TLQ550_DataStorage::GetColorPresetMatchingCurrentSettings(SColourMode& out)
{
    CDataTypeColorTicket ticket;
    CDataTypeICCWorkflow workflow;
    CDataTypeSpotColour spotColour;
    TLQ550_CDataTypeHalftone halftone;
    CDataTypeColourMode colourMode;
    TLQ550_CDataTypeColorProfiles profiles;
    getDataItem(DT_COLOR_TICKET, ticket);
    getDataItem(DT_ICC_WORKFLOW, workflow);
    getDataItem(DT_SPOT_COLOUR, spotColour);
    getDataItem(DT_HALFTONE, halftone);
    getDataItem(DT_COLOUR_MODE, colourMode);
    getDataItem(DT_COLOR_PROFILES, profiles);

    // Points into the local profiles record, so the chosen preset is copied to the caller before
    // returning.
    std::vector<const SColourMode*> matches;
    for (const SColourMode& preset : profiles.m_presets)
    {
        const SICCWorkflow& icc = preset.m_iccWorkflow;
        // Both sides go through GetFixedText, so texts are compared, not raw buffers. The halftone
        // mode takes no part in the match.
        if (preset.m_eColorTicket == ticket.m_eColorTicket &&
            GetFixedText(icc.m_strRgbSourceProfile) == GetFixedText(workflow.m_strRgbSourceProfile) &&
            icc.m_eRgbRenderingIntent == workflow.m_eRgbRenderingIntent &&
            icc.m_bRgbOverrule == workflow.m_bRgbOverrule &&
            GetFixedText(icc.m_strCmykSourceProfile) == GetFixedText(workflow.m_strCmykSourceProfile) &&
            icc.m_eCmykRenderingIntent == workflow.m_eCmykRenderingIntent &&
            icc.m_bCmykOverrule == workflow.m_bCmykOverrule &&
            preset.m_eSpotColourMatching == spotColour.m_eSpotColourMatching &&
            GetFixedText(preset.m_strColorMappingGroupName) == GetFixedText(spotColour.m_strColorMappingGroupName) &&
            preset.m_eHalftoneText == halftone.m_eHalftoneText &&
            preset.m_eHalftoneGraphics == halftone.m_eHalftoneGraphics)
            matches.push_back(&preset);
    }
    // The caller's record is left untouched when nothing matches.
    if (matches.empty())
        return false;

    const std::wstring currentName = GetFixedText(colourMode.m_strColourPreset);
    // List order decides unless a name matches: if presets A and B both fit, the current name B
    // picks B, while the current name C falls back to A.
    const SColourMode* pChosen = matches.front();
    for (const SColourMode* pPreset : matches)
    {
        if (pPreset->m_strName == currentName)
        {
            pChosen = pPreset;
            break;
        }
    }
    out = *pChosen;
    return true;
}

bool TLQ550_DataStorage::SetCustomColorPresetSettings(const std::wstring& name, DATASRC eSource)
{
    TLQ550_CDataTypeColorProfiles profiles;
    getDataItem(DT_COLOR_PROFILES, profiles);
    auto found = std::find_if(profiles.m_presets.begin(), profiles.m_presets.end(),
                              [&name](const SColourMode& preset) { return preset.m_strName == name; });
    if (found == profiles.m_presets.end())
        return false;
    const SColourMode& preset = *found;

    // The current records are read first so that fields the preset does not cover keep their
    // values when the whole record is written back.
    CDataTypeColorTicket ticket;
    CDataTypeICCWorkflow workflow;
    CDataTypeSpotColour spotColour;
    TLQ550_CDataTypeHalftone halftone;
    getDataItem(DT_COLOR_TICKET, ticket);
    getDataItem(DT_ICC_WORKFLOW, workflow);
    getDataItem(DT_SPOT_COLOUR, spotColour);
    getDataItem(DT_HALFTONE, halftone);

    ticket.m_eColorTicket = preset.m_eColorTicket;
    SetFixedText(workflow.m_strRgbSourceProfile, preset.m_iccWorkflow.m_strRgbSourceProfile, 40);
    workflow.m_eRgbRenderingIntent = preset.m_iccWorkflow.m_eRgbRenderingIntent;
    workflow.m_bRgbOverrule = preset.m_iccWorkflow.m_bRgbOverrule;
    SetFixedText(workflow.m_strCmykSourceProfile, preset.m_iccWorkflow.m_strCmykSourceProfile, 40);
    workflow.m_eCmykRenderingIntent = preset.m_iccWorkflow.m_eCmykRenderingIntent;
    workflow.m_bCmykOverrule = preset.m_iccWorkflow.m_bCmykOverrule;
    spotColour.m_eSpotColourMatching = preset.m_eSpotColourMatching;
    SetFixedText(spotColour.m_strColorMappingGroupName, preset.m_strColorMappingGroupName, 100);
    halftone.m_eHalftoneText = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(preset.m_eHalftoneText);
    halftone.m_eHalftoneGraphics = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(preset.m_eHalftoneGraphics);
    // The mode is set here rather than taken from the preset.
    halftone.m_eHalftoneMode = TLQ550_CDataTypeHalftone::HALFTONEMODE_TEXT_GRAPHICS;

    // One change set, resolved once by the last write: a refusal rolls all
    // four back, never a part of the preset.
    const DATASRC eFirstSources = IsTryCommitTrigger(eSource) ? DS_COINITIATOR : eSource;
    // The order matters: && stops at the first refused write, and halftone goes last with the
    // caller's own source. When that source triggers a commit and a change set is open,
    // setDataItem resolves it even if the halftone record itself is unchanged.
    return setDataItem(eFirstSources, DT_COLOR_TICKET, ticket) &&
           setDataItem(eFirstSources, DT_ICC_WORKFLOW, workflow) &&
           setDataItem(eFirstSources, DT_SPOT_COLOUR, spotColour) && setDataItem(eSource, DT_HALFTONE, halftone);
}
