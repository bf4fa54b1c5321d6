// The dialog's button operations on the selection, the predicates behind
// them and the dialog's states.
#include <algorithm>
#include <memory>
#include <set>

#include "StringServices.h"
#include "TLQ550_PageProgrammerLogicImpl.h"

namespace
{
using Step = SPageProgramStepDataTag;

// Processes 4 and 5 are inserted sheets, before and after a page. They have no sidedness, so
// several operations below treat them apart from page steps.
bool IsSheet(const Step& step)
{
    return step.eProcess == 4 || step.eProcess == 5;
}

// The JSON text serves as the identity of a medium when steps are compared or counted.
std::wstring MediaJson(const TLQ550_CMedia& media)
{
    TLQ550_CMedia copy(media);
    return stringToWString(copy.SerializedString());
}
}  // namespace

// Turns a selection into ascending runs of neighbouring steps: 5, 2, 3, 3 gives 2-3 and 5-5.
// Duplicates have to go first, because a repeated index would otherwise open a run of its own.
std::vector<TLQ550_PageProgrammerLogicImpl::Run> TLQ550_PageProgrammerLogicImpl::ConvertIndexesToInterval(
    std::vector<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<Run> runs;
    for (int index : indexes)
    {
        if (!runs.empty() && runs.back().second + 1 == index)
            runs.back().second = index;
        else
            runs.emplace_back(index, index);
    }
    return runs;
}

bool TLQ550_PageProgrammerLogicImpl::IsValidRun(Run run) const
{
    return run.first >= 0 && run.first <= run.second && run.second < StepCount();
}

// A staple set or offset stack begins at the first step, at a starting tag (1 or 4), at an offset
// flag, and at an unstapled step directly behind a stapled one.
bool TLQ550_PageProgrammerLogicImpl::IsStartOfSet(int index) const
{
    if (index < 0 || index >= StepCount())
        return false;
    const Step& step = At(index);
    if (index == 0 || step.eSubsetStaple == 1 || step.eSubsetStaple == 4 || step.eOffsetStacked == 1)
        return true;
    return step.eSubsetStaple == 0 && At(index - 1).eSubsetStaple >= 1 && At(index - 1).eSubsetStaple <= 6;
}

// Finds the open step. A sheet inserted after it also ends at -1 but stands behind it, so the
// first hit is the page step.
int TLQ550_PageProgrammerLogicImpl::GetIndexOfLastPage() const
{
    for (int i = 0; i < StepCount(); ++i)
        if (At(i).sRangeMax == -1)
            return i;
    return -1;
}

// Counts the paper sheets of a run, or returns -1 when the open step makes the number unknown. An
// inserted sheet counts as one. Four pages need 4 sheets single-sided, 2 double-sided or forced to
// front, and 3 forced to back; five pages need 5, 3 and 3.
int TLQ550_PageProgrammerLogicImpl::GetNumberOfSheets(Run run) const
{
    if (!IsValidRun(run))
        return 0;
    int sheets = 0;
    for (int i = run.first; i <= run.second; ++i)
    {
        const Step& step = At(i);
        if (IsSheet(step))
        {
            ++sheets;
            continue;
        }
        if (step.sRangeMax == -1)
            return -1;
        const int n = step.sRangeMax - step.sRangeMin + 1;
        if (step.eProcess == 0)
            sheets += n;
        else if (step.eProcess == 1 || step.eProcess == 2)
            sheets += (n + 1) / 2;
        else if (step.eProcess == 3)
            sheets += n / 2 + 1;
    }
    return sheets;
}

// Going through runs counts a step selected twice only once. A single run of unknown length makes
// the total unknown.
int TLQ550_PageProgrammerLogicImpl::GetNumberOfSheets(const std::vector<int>& indexes) const
{
    int total = 0;
    for (const Run& run : ConvertIndexesToInterval(indexes))
    {
        const int sheets = GetNumberOfSheets(run);
        if (sheets == -1)
            return -1;
        total += sheets;
    }
    return total;
}

bool TLQ550_PageProgrammerLogicImpl::RunHasTabMedia(Run run) const
{
    if (!IsValidRun(run))
        return false;
    for (int i = run.first; i <= run.second; ++i)
        if (At(i).mediaId.m_bIsTab)
            return true;
    return false;
}

// Whether the run may be stapled as one set, as a pair for single and double staple; both values
// come out the same here. It takes at least two sheets, or an unknown number, and no offset stack
// beginning inside the run.
std::pair<int, int> TLQ550_PageProgrammerLogicImpl::GetSubsetStapleState(Run run) const
{
    if (RunHasTabMedia(run) && !IsTabStapleAllowed())
        return {0, 0};
    const int sheets = GetNumberOfSheets(run);
    const bool allowed = !IsMixedOffsetStack(run) && (sheets == -1 || sheets >= 2);
    return {allowed ? 1 : 0, allowed ? 1 : 0};
}

// The offset flag may stand on the first step of the run only: 1, 0, 0 and 0, 0, 0 are uniform,
// while 0, 1 and 1, 1 are mixed. State 1 means begun with a flag, 2 begun without one, 3 mixed. An
// invalid run counts as mixed, which also rules out stapling it.
bool TLQ550_PageProgrammerLogicImpl::IsMixedOffsetStack(Run run) const
{
    if (!IsValidRun(run))
        return true;
    int state = 0;
    for (int i = run.first; i <= run.second; ++i)
    {
        const int f = At(i).eOffsetStacked;
        if (f != 0 && f != 1)
            state = 0;
        else if (state == 0)
            state = f == 0 ? 2 : 1;
        else if (state == 1 || state == 2)
            state = f == 0 ? state : 3;
    }
    return !(state == 1 || state == 2);
}

// Checks that the run does not cut into a staple set, with a small state machine: 1 is between
// sets, 2 inside a set, 3 and 4 are broken and final. The tags 1, 2, 3 pass through 2, 2, 1 and
// are complete; 2, 3 begins in the middle of a set, goes to 3 and fails.
bool TLQ550_PageProgrammerLogicImpl::IsCompleteSubsetStaple(Run run) const
{
    if (!IsValidRun(run))
        return false;
    int state = 0;
    for (int i = run.first; i <= run.second; ++i)
    {
        const int t = At(i).eSubsetStaple;
        const bool last = i == run.second;
        const bool nextStarts = i + 1 < StepCount() && IsStartOfSet(i + 1);
        const bool first = t == 1 || t == 4;
        const bool middle = t == 2 || t == 5;
        const bool end = t == 3 || t == 6;
        switch (state)
        {
            // A starting tag on the last step of the run, or directly ahead of another set, counts
            // as a set of one step and is closed at once.
            case 0: state = t == 0 ? 1 : first ? (last || nextStarts ? 1 : 2) : 3; break;
            case 1: state = t == 0 ? 1 : first ? (last || nextStarts ? 1 : 2) : middle ? 2 : end ? 1 : state; break;
            case 2: state = (t == 0 || first) ? 4 : middle ? 2 : end ? 1 : state; break;
            default: break;
        }
    }
    return state == 1;
}

// The entries 0 to 3 are the sidedness actions, 4 and 5 inserting a sheet before and after, 6
// deleting sheets. GetPageProgrammerStates maps them onto its fields by position, so the order
// must match there.
std::vector<int> TLQ550_PageProgrammerLogicImpl::GetProcessState(Run run) const
{
    if (!IsValidRun(run))
        return std::vector<int>(7, 0);
    std::vector<int> state(7, 1);
    bool tab = false;
    for (int i = run.first; i <= run.second; ++i)
    {
        const int process = At(i).eProcess;
        // One page step in the run is enough to rule out deleting sheets.
        if (process >= 0 && process <= 3)
            state[6] = 0;
        if (process == 4 || process == 5)
        {
            // A sheet before a page accepts further sheets only before it, a sheet after only
            // after it, so that a page's sheets stay on their side. Sidedness does not apply to
            // either.
            state[process == 4 ? 5 : 4] = 0;
            state[0] = state[1] = state[2] = state[3] = 0;
        }
        tab = tab || At(i).mediaId.m_bIsTab;
    }
    if (tab && !IsTabDuplexAllowed())
        state[1] = state[2] = state[3] = 0;
    return state;
}

SPageProgrammerStates TLQ550_PageProgrammerLogicImpl::GetPageProgrammerStates() const
{
    return GetPageProgrammerStates(m_selectedSteps);
}

// The states that depend on the selection start at 1, and each run can only take them away, so an
// action is offered when it suits every run. Removing staples or offset is never taken away while
// something is selected. Combine, repeat and undo do not depend on the selection.
SPageProgrammerStates TLQ550_PageProgrammerLogicImpl::GetPageProgrammerStates(const std::vector<int>& indexes) const
{
    SPageProgrammerStates states;
    states.iCombine = 1;
    if (StepCount() > 0 && !indexes.empty())
    {
        int* const fields[] = {&states.iSingleStaple, &states.iDoubleStaple,  &states.iNoStaple,
                               &states.iOffsetStack,  &states.iNoOffsetStack, &states.iSingleSided,
                               &states.iDoubleSided,  &states.iForceToFront,  &states.iForceToBack,
                               &states.iSheetBefore,  &states.iSheetAfter,    &states.iDeleteSheets};
        for (int* field : fields)
            *field = 1;
        for (const Run& run : ConvertIndexesToInterval(indexes))
        {
            const std::pair<int, int> staple = GetSubsetStapleState(run);
            states.iSingleStaple &= staple.first;
            states.iDoubleStaple &= staple.second;
            states.iOffsetStack &= IsCompleteSubsetStaple(run) ? 1 : 0;
            const std::vector<int> process = GetProcessState(run);
            // Fields 5 to 11 are the targets of the seven process states; moving an entry in the
            // list above would shift this mapping.
            for (int k = 0; k < 7; ++k)
                *fields[5 + k] &= process[k];
        }
    }
    states.iRepeat = IsPageProgrammerRepeatable() ? 1 : 0;
    states.iUndo = m_backups.empty() ? 0 : 1;
    return states;
}

// ---------------------------------------------------------------------------
// Staples

void TLQ550_PageProgrammerLogicImpl::ButtonStaple(int action)
{
    const SPageProgrammerStates states = GetPageProgrammerStates();
    const int allowed[] = {states.iSingleStaple, states.iDoubleStaple, states.iNoStaple};
    if (allowed[action] != 1)
        return;
    const SPageProgrammerBackup before = GetCurrentBackupData();
    PerformStapleAction(action, m_selectedSteps);
    CheckSettingsAffectingCompletePP();
    PerformBackup(before, GetCurrentBackupData());
}

// Applies the action to each selected run and repairs the sets that the runs cut. With the tags 1,
// 2, 2, 3 and staples removed from the second step, the last two steps are left as 2, 3 and become
// 1, 3, provided they may still be stapled.
void TLQ550_PageProgrammerLogicImpl::PerformStapleAction(int action, const std::vector<int>& selection)
{
    int previousEnd = -1;
    const std::vector<Run> runs = ConvertIndexesToInterval(selection);
    for (const Run& run : runs)
    {
        // The gap ahead of a run is repaired before the run is written, because FixInterval reads
        // the old tag of the step behind the gap to see whether a set ran on into the run.
        if (run.first > previousEnd + 1)
            FixInterval({previousEnd + 1, run.first - 1});
        ValidateAndApplyStapleAction(action, run);
        previousEnd = run.second;
    }
    if (!runs.empty() && previousEnd + 1 <= StepCount() - 1)
        FixInterval({previousEnd + 1, StepCount() - 1});
}

// A run that may not be stapled has its staples removed instead, so no old tags stay behind on it.
void TLQ550_PageProgrammerLogicImpl::ValidateAndApplyStapleAction(int action, Run run)
{
    if (!IsValidRun(run))
        return;
    const std::pair<int, int> state = GetSubsetStapleState(run);
    if (state.first == 0 || state.second == 0)
        action = 2;
    ApplyStapleAction(action, run);
}

// Writes start, middle and end tags, 1, 2, 3 for single and 4, 5, 6 for double staple. A run of
// two steps gets start and end, a run of one step only the start.
void TLQ550_PageProgrammerLogicImpl::ApplyStapleAction(int action, Run run)
{
    if (!IsValidRun(run))
        return;
    for (int i = run.first; i <= run.second; ++i)
    {
        int tag = 0;
        if (action == 0 || action == 1)
        {
            const int base = action == 0 ? 1 : 4;
            tag = i == run.first ? base : i == run.second ? base + 2 : base + 1;
        }
        At(i).eSubsetStaple = static_cast<Step::ESubsetStapleTag>(tag);
    }
}

// Only the sets at the edges of a gap can have been cut. The steps ahead of the first set start
// are the rest of a set from the previous run and are stapled anew; sets lying wholly inside the
// gap are left alone.
void TLQ550_PageProgrammerLogicImpl::FixInterval(Run gap)
{
    if (!IsValidRun(gap))
        return;
    std::vector<int> collected;
    bool started = false;
    for (int i = gap.first; i <= gap.second; ++i)
    {
        if (IsStartOfSet(i))
        {
            if (!started)
                FixStaple(collected);
            started = true;
            collected.clear();
        }
        collected.push_back(i);
    }
    // The last set of the gap was cut if the step behind the gap does not start a new one. At the
    // end of the programme nothing follows, so that set is whole.
    const bool reachesEnd = gap.second >= StepCount() - 1;
    if (!started || (!reachesEnd && !IsStartOfSet(gap.second + 1)))
        FixStaple(collected);
}

void TLQ550_PageProgrammerLogicImpl::FixStaple(const std::vector<int>& indexes)
{
    for (const Run& run : ConvertIndexesToInterval(indexes))
    {
        if (!IsValidRun(run))
            continue;
        // The first tag tells the kind of staple the piece had: 1 to 3 single, 4 to 6 double, 0
        // none.
        const int tag = At(run.first).eSubsetStaple;
        ValidateAndApplyStapleAction(tag == 0 ? 2 : tag <= 3 ? 0 : 1, run);
    }
}

// ---------------------------------------------------------------------------
// Offset stacking and sidedness

void TLQ550_PageProgrammerLogicImpl::ButtonOffset(int action)
{
    const SPageProgrammerStates states = GetPageProgrammerStates();
    if ((action == 0 ? states.iOffsetStack : states.iNoOffsetStack) != 1)
        return;
    const SPageProgrammerBackup before = GetCurrentBackupData();
    PerformOffsetAction(action, m_selectedSteps);
    CheckSettingsAffectingCompletePP();
    PerformBackup(before, GetCurrentBackupData());
}

// Action 0 stacks each run with an offset, action 1 clears the flags inside it. When every step is
// selected there is nothing to set the stack off from, so the flags are cleared.
void TLQ550_PageProgrammerLogicImpl::PerformOffsetAction(int action, const std::vector<int>& selection)
{
    if (static_cast<int>(selection.size()) == StepCount())
        action = 1;
    for (const Run& run : ConvertIndexesToInterval(selection))
    {
        if (!IsValidRun(run))
            continue;
        for (int i = run.first; i <= run.second; ++i)
            At(i).eOffsetStacked = static_cast<Step::EOffsetStackedTag>(action == 0 && i == run.first ? 1 : 0);
        // The step behind the run is flagged too, or it would join the run's stack. For the run
        // 2-4 the flags stand on 2 and 5. Runs never touch each other, so the next run does not
        // overwrite this flag.
        if (action == 0 && run.second + 1 < StepCount())
            At(run.second + 1).eOffsetStacked = static_cast<Step::EOffsetStackedTag>(1);
    }
}

// action is both the index into the table below and the process value written to the steps: 0
// single-sided, 1 double-sided, 2 forced to front, 3 forced to back.
void TLQ550_PageProgrammerLogicImpl::ButtonProcess(int action)
{
    const SPageProgrammerStates states = GetPageProgrammerStates();
    const int allowed[] = {states.iSingleSided, states.iDoubleSided, states.iForceToFront, states.iForceToBack};
    if (allowed[action] != 1)
        return;
    const SPageProgrammerBackup before = GetCurrentBackupData();
    PerformProcessAction(action, m_selectedSteps);
    CheckSettingsAffectingCompletePP();
    PerformBackup(before, GetCurrentBackupData());
}

void TLQ550_PageProgrammerLogicImpl::PerformProcessAction(int action, const std::vector<int>& selection)
{
    for (const Run& run : ConvertIndexesToInterval(selection))
    {
        if (!IsValidRun(run))
            continue;
        for (int i = run.first; i <= run.second; ++i)
            At(i).eProcess = static_cast<Step::EProcessTag>(action);
        // Another sidedness changes the sheet count: two stapled pages need two sheets
        // single-sided but one double-sided, which is too few for a staple. The set is then
        // unstapled.
        const std::pair<int, int> state = GetSubsetStapleState(run);
        if (At(run.first).eSubsetStaple != 0 && IsCompleteSubsetStaple(run) && (state.first == 0 || state.second == 0))
            ApplyStapleAction(2, run);
    }
}

// ---------------------------------------------------------------------------
// Inserted sheets

int TLQ550_PageProgrammerLogicImpl::ButtonSheet(int action)
{
    const SPageProgrammerStates states = GetPageProgrammerStates();
    const int allowed[] = {states.iSheetBefore, states.iSheetAfter, states.iDeleteSheets};
    if (allowed[action] != 1)
        return 0;
    // Inserting or deleting sheets moves the steps, so the remembered index would point to a
    // different one.
    m_lastAddedStepIndex = -1;
    const SPageProgrammerBackup before = GetCurrentBackupData();
    const int result = PerformExtraSheetAction(action);
    PerformBackup(before, GetCurrentBackupData());
    return result;
}

// Inserts or deletes a sheet at each selected step, or does nothing at all when one of them does
// not fit. Afterwards the new sheets are selected, or the page steps the deleted sheets belonged
// to.
int TLQ550_PageProgrammerLogicImpl::PerformExtraSheetAction(int action)
{
    auto saved = std::make_unique<CDataTypePageProgrammer>(*m_pageProgram);
    std::vector<int> remembered = m_selectedSteps;
    std::sort(remembered.begin(), remembered.end());
    remembered.erase(std::unique(remembered.begin(), remembered.end()), remembered.end());
    m_selectedSteps.clear();
    std::vector<int> selection;
    int result = 0;
    // Going from the highest index down keeps the lower ones valid while steps are inserted or
    // deleted.
    for (int k = static_cast<int>(remembered.size()) - 1; k >= 0; --k)
    {
        const int index = remembered[k];
        const int process = index >= 0 && index < StepCount() ? At(index).eProcess : -1;
        result = ExtraSheetAction(action, index);
        if (result != 0)
            break;
        // The k selected steps below will each add one step later, so the new sheet ends up k
        // places higher. With 1 and 3 selected, sheets before end at 1 and 4, sheets after at 2
        // and 5.
        if (action == 0)
            selection.push_back(index + k);
        else if (action == 1)
            selection.push_back(index + k + 1);
        else
        {
            // A sheet before a page gives its index to that page when deleted; a sheet after a
            // page leaves the page at index - 1. Each lower deletion still to come moves the
            // target down by one more: for sheets after at 1 and 4 the targets are 0 and 2.
            int target = process == 4 ? index : index - 1;
            target -= static_cast<int>(std::count_if(remembered.begin(), remembered.begin() + k,
                                                     [target](int lower) { return lower < target; }));
            selection.push_back(target);
        }
    }
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    for (int index : selection)
        if (index >= 0 && index < StepCount())
            m_selectedSteps.push_back(index);
    CheckSettingsAffectingCompletePP();
    // Sheets already inserted before the failure are taken back together with any change made by
    // the repeat check.
    if (result != 0)
    {
        *m_pageProgram = *saved;
        m_selectedSteps = remembered;
    }
    return result;
}

// action is 0 for a sheet before, 1 for a sheet after and 2 to delete the step at index. An index
// outside the programme counts as done.
int TLQ550_PageProgrammerLogicImpl::ExtraSheetAction(int action, int index)
{
    if (index < 0 || index >= StepCount())
        return 0;
    if (action == 2)
    {
        // A sheet holding the start or end of a staple set would take that tag with it. Unstapling
        // it first lets the remaining steps of the set be tagged anew; a middle tag can go without
        // repair.
        const int tag = At(index).eSubsetStaple;
        if (tag == 1 || tag == 4 || tag == 3 || tag == 6)
            PerformStapleAction(2, {index});
        if (At(index).eOffsetStacked == 1)
            PerformOffsetAction(1, {index});
        deleteStep(*m_pageProgram, index);
        return 0;
    }
    // The sheet is a copy of the step, so it has the same medium and staple kind. Its range
    // shrinks to the first page for a sheet before and to the last page for a sheet after.
    Step sheet = At(index);
    int at = index;
    if (action == 0)
    {
        sheet.sRangeMax = sheet.sRangeMin;
        sheet.eProcess = static_cast<Step::EProcessTag>(4);
    }
    else
    {
        sheet.sRangeMin = sheet.sRangeMax;
        sheet.eProcess = static_cast<Step::EProcessTag>(5);
        at = index + 1;
    }
    if (!insertStep(*m_pageProgram, sheet, at))
        return PP_TOO_MANY_STEPS;
    // Whichever side the sheet went in, it and its step now stand at index and index + 1. Both
    // carry the same tag, so a start stays on the first and an end on the second, with a middle
    // tag on the other. The references are taken after the insertion, which moves the steps.
    Step& first = At(index);
    Step& second = At(index + 1);
    switch (static_cast<int>(first.eSubsetStaple))
    {
        case 1: second.eSubsetStaple = static_cast<Step::ESubsetStapleTag>(2); break;
        case 3:
            first.eSubsetStaple = static_cast<Step::ESubsetStapleTag>(2);
            second.eSubsetStaple = static_cast<Step::ESubsetStapleTag>(3);
            break;
        case 4: second.eSubsetStaple = static_cast<Step::ESubsetStapleTag>(5); break;
        case 6:
            first.eSubsetStaple = static_cast<Step::ESubsetStapleTag>(5);
            second.eSubsetStaple = static_cast<Step::ESubsetStapleTag>(6);
            break;
        default: break;
    }
    // Only the first of the two may start the offset stack, otherwise the sheet and its page would
    // be separated.
    if (first.eOffsetStacked == 1)
        second.eOffsetStacked = static_cast<Step::EOffsetStackedTag>(0);
    return 0;
}

// ---------------------------------------------------------------------------
// Media, repeat and selection

std::vector<std::wstring> TLQ550_PageProgrammerLogicImpl::GetUsedMediaIdList() const
{
    std::vector<std::wstring> used;
    for (int i = 0; i < StepCount(); ++i)
    {
        const std::wstring json = MediaJson(At(i).mediaId);
        if (std::find(used.begin(), used.end(), json) == used.end())
            used.push_back(json);
    }
    return used;
}

// Gives the selected steps a medium. The programme may use twelve different media, so with twelve
// in use only one of those is accepted. An empty text stands for a default medium.
int TLQ550_PageProgrammerLogicImpl::SetSelectedMedia(const std::wstring& mediaJson)
{
    const SPageProgrammerBackup before = GetCurrentBackupData();
    const std::vector<std::wstring> used = GetUsedMediaIdList();
    const bool known = std::find(used.begin(), used.end(), mediaJson) != used.end();
    if ((used.size() == 12 && !known) || used.size() > 12)
    {
        PerformBackup(before, GetCurrentBackupData());
        return PP_TOO_MANY_MEDIA;
    }
    TLQ550_CMedia media;
    if (!mediaJson.empty())
        media.SerializeFromString(stringFromWString(mediaJson));
    std::vector<int> pageSteps;
    for (int index : m_selectedSteps)
    {
        if (index < 0 || index >= StepCount())
            continue;
        At(index).mediaId = media;
        // Sheets take the medium but are kept out of the sidedness change below, since a process
        // of 0 would turn them into page steps.
        if (!IsSheet(At(index)))
            pageSteps.push_back(index);
    }
    if (media.m_bIsTab)
    {
        if (!IsTabDuplexAllowed() && !pageSteps.empty())
            PerformProcessAction(0, pageSteps);
        if (!IsTabStapleAllowed() && !m_selectedSteps.empty())
            PerformStapleAction(2, m_selectedSteps);
    }
    CheckSettingsAffectingCompletePP();
    PerformBackup(before, GetCurrentBackupData());
    return PP_SUCCESS;
}

// SetRepeat writes the flag to every step, so the first one speaks for the whole programme.
bool TLQ550_PageProgrammerLogicImpl::IsRepeatPageProgramOn() const
{
    return At(0).sRepeatEnabled == 1;
}

void TLQ550_PageProgrammerLogicImpl::SetRepeatPageProgram(bool on)
{
    const SPageProgrammerBackup before = GetCurrentBackupData();
    SetRepeat(on);
    PerformBackup(before, GetCurrentBackupData());
}

// Switching off always works, switching on only for a repeatable programme. The repeatable check
// also guarantees that an open step exists, so the index used below is valid.
void TLQ550_PageProgrammerLogicImpl::SetRepeat(bool on)
{
    if (!on)
    {
        for (int i = 0; i < StepCount(); ++i)
            At(i).sRepeatEnabled = 0;
        return;
    }
    if (!IsPageProgrammerRepeatable())
        return;
    for (int i = 0; i < StepCount(); ++i)
        At(i).sRepeatEnabled = 1;
    const int open = GetIndexOfLastPage();
    // The open step may not continue a staple set from the steps ahead of it while they repeat;
    // PerformStapleAction then repairs the set that loses it. The open step also leaves the
    // selection.
    const int tag = At(open).eSubsetStaple;
    if (tag == 2 || tag == 3 || tag == 5 || tag == 6)
        PerformStapleAction(2, {open});
    const auto it = std::find(m_selectedSteps.begin(), m_selectedSteps.end(), open);
    if (it != m_selectedSteps.end())
        m_selectedSteps.erase(it);
}

// Called after edits that can make a repeating programme unrepeatable. It only ever switches
// repeat off.
void TLQ550_PageProgrammerLogicImpl::CheckSettingsAffectingCompletePP()
{
    if (At(0).sRepeatEnabled != 0 && !IsPageProgrammerRepeatable())
        SetRepeat(false);
}

// The open step must be the very last one, with at least one step ahead, so a sheet after it rules
// out repeating. So does a sheet before it, or a cyclic medium whose cycle is not filled.
bool TLQ550_PageProgrammerLogicImpl::IsPageProgrammerRepeatable() const
{
    const int count = StepCount();
    return count >= 2 && GetIndexOfLastPage() == count - 1 && At(count - 2).eProcess != 4 &&
           !PageProgrammerHasIncompleteCycle();
}

// For each medium with a cycle longer than one, gives the sheets missing to a full cycle: with a
// cycle of 5, 7 sheets lack 3 and 10 lack none. The value is -1 when the medium is used on the
// open step.
std::vector<std::pair<int, std::wstring>> TLQ550_PageProgrammerLogicImpl::GetCyclicMediaUsage() const
{
    std::vector<std::pair<int, std::wstring>> usage;
    for (const std::wstring& json : GetUsedMediaIdList())
    {
        TLQ550_CMedia media;
        media.SerializeFromString(stringFromWString(json));
        const int cycle = media.m_iCycleLength;
        if (cycle <= 1)
            continue;
        std::vector<int> indexes;
        for (int i = 0; i < StepCount(); ++i)
            if (MediaJson(At(i).mediaId) == json)
                indexes.push_back(i);
        const int sheets = GetNumberOfSheets(indexes);
        const int missing = sheets == -1 ? -1 : sheets <= 0 ? 0 : (cycle - sheets % cycle) % cycle;
        usage.emplace_back(missing, json);
    }
    return usage;
}

// An unknown count (-1) does not count as incomplete, so the open step's medium does not block
// repeating.
bool TLQ550_PageProgrammerLogicImpl::PageProgrammerHasIncompleteCycle() const
{
    for (const auto& entry : GetCyclicMediaUsage())
        if (entry.first != 0 && entry.first != -1)
            return true;
    return false;
}

void TLQ550_PageProgrammerLogicImpl::SetLastAddedStepIndex(int index)
{
    m_lastAddedStepIndex = -1;
    // A negative index would be read as a step later.
    if (index >= 0 && index < StepCount())
        m_lastAddedStepIndex = index;
}

// Indexes outside the programme are dropped. The last step cannot be selected while the programme
// repeats, which matches SetRepeat removing the open step from the selection.
void TLQ550_PageProgrammerLogicImpl::SetSelectedStepIndexes(const std::vector<int>& indexes)
{
    m_selectedSteps.clear();
    const int last = StepCount() - 1;
    for (int index : indexes)
        if (index >= 0 && (index < last || (index == last && !IsRepeatPageProgramOn())))
            m_selectedSteps.push_back(index);
}

// Only a single closed page step can take a new range: the open step has no end to edit, and a
// sheet's page follows its neighbours.
bool TLQ550_PageProgrammerLogicImpl::IsChangeRangeAllowedOnSelection() const
{
    if (m_selectedSteps.size() != 1)
        return false;
    const int index = m_selectedSteps.front();
    return index >= 0 && index < StepCount() && At(index).sRangeMax != -1 && !IsSheet(At(index));
}

std::wstring TLQ550_PageProgrammerLogicImpl::GetCurrentSelectedMedia() const
{
    // The index is checked again because steps may have been deleted since it was stored.
    if (m_lastAddedStepIndex >= 0 && m_lastAddedStepIndex < StepCount())
        return MediaJson(At(m_lastAddedStepIndex).mediaId);
    if (!m_selectedSteps.empty())
        return MediaJson(At(0).mediaId);
    return std::wstring();
}
