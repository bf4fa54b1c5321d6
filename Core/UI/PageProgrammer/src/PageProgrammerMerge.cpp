// Merging typed ranges into the programme, changing a step's range, and
// combining neighbouring steps.
#include <algorithm>
#include <memory>

#include "TLQ550_PageProgrammerLogicImpl.h"

namespace
{
using Step = SPageProgramStepDataTag;

// Process 4 marks a sheet inserted before a page and 5 a sheet inserted after one; the values 0 to
// 3 belong to page steps.
bool IsSheet(const Step& step)
{
    return step.eProcess == 4 || step.eProcess == 5;
}

// Unused slots of the fixed-size step array have 0 in both bounds. A page step cannot look like
// that, because pages count from 1 and the open step ends at -1.
bool IsEmptyStep(const Step& step)
{
    return step.sRangeMin == 0 && step.sRangeMax == 0;
}

Step NewStep(int first, int last, const TLQ550_CMedia& media)
{
    Step step;
    step.sRangeMin = static_cast<int16_t>(first);
    step.sRangeMax = static_cast<int16_t>(last);
    step.mediaId = media;
    return step;
}

Step::ESubsetStapleTag Tag(int tag)
{
    return static_cast<Step::ESubsetStapleTag>(tag);
}

// Index of the first entry up to the open step, plus one; 0 without one.
int CountToOpen(const std::vector<Step>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!IsSheet(list[i]) && list[i].sRangeMax == -1)
            return static_cast<int>(i) + 1;
    return 0;
}

// Counts up to the first empty slot, so it relies on the used entries standing together at the
// front.
int UsedCount(const std::vector<Step>& list)
{
    int count = 0;
    while (count < static_cast<int>(list.size()) && !IsEmptyStep(list[count]))
        ++count;
    return count;
}

// The old page step holding a page; the old open step stands in.
int OldStepHolding(const CDataTypePageProgrammer& old, int page)
{
    const int count = old.getNumberOfSteps();
    const Step* steps = old.m_sPageProgram.aPageProgramStepDataVector;
    // Page -1 is the end of the open step, so the search through the closed steps is skipped for
    // it. A page beyond the closed steps also ends up at the open step.
    if (page != -1)
        for (int i = 0; i < count; ++i)
            if (!IsSheet(steps[i]) && steps[i].sRangeMax != -1 && steps[i].sRangeMin <= page &&
                page <= steps[i].sRangeMax)
                return i;
    for (int i = 0; i < count; ++i)
        if (!IsSheet(steps[i]) && steps[i].sRangeMax == -1)
            return i;
    return -1;
}

// True for a sheet that stands in the old programme with the same kind and page. The merge may
// have moved it to another index, so it is looked up by content and not by position.
bool SheetUnchanged(const Step& step, const CDataTypePageProgrammer& old)
{
    if (!IsSheet(step) || step.sRangeMin != step.sRangeMax)
        return false;
    const int count = old.getNumberOfSteps();
    const Step* steps = old.m_sPageProgram.aPageProgramStepDataVector;
    for (int i = 0; i < count; ++i)
        if (steps[i].eProcess == step.eProcess && steps[i].sRangeMin == step.sRangeMin &&
            steps[i].sRangeMax == step.sRangeMax)
            return true;
    return false;
}
}  // namespace

// Puts the range F to T with medium M into the programme and returns the index of its step, or -1.
// The work is done on copies: page steps in one list, sheets in another, so that the range
// arithmetic need not step around sheets. The programme itself is written only after the last
// check, so a return of -1 leaves it as it was.
int TLQ550_PageProgrammerLogicImpl::MergeStep(int F, int T, const TLQ550_CMedia& M)
{
    const int kMax = SPageProgramTag::kMaxSteps;
    std::vector<Step> sheets;
    std::vector<Step> list;
    for (const Step& step : m_pageProgram->m_sPageProgram.aPageProgramStepDataVector)
    {
        if (!IsSheet(step))
        {
            list.push_back(step);
            continue;
        }
        // A sheet strictly inside the new range is dropped, one at its edge is kept. For the range
        // 5-9 a sheet after page 7 goes, while a sheet before page 5 or after page 9 stays.
        const int p = step.sRangeMax;
        const bool inside = step.eProcess == 5 ? (F <= p && p < T && p != -1) : (F < p && p <= T);
        if (!inside)
            sheets.push_back(step);
    }
    const int countBefore = CountToOpen(list);

    // x becomes the first step that is open or starts after F. The step that holds F is then x
    // itself or the one ahead of it.
    int x = 0;
    while (x < static_cast<int>(list.size()) && !(list[x].sRangeMax == -1 || list[x].sRangeMin > F))
        ++x;
    if (x >= static_cast<int>(list.size()))
        return -1;
    const bool xIsOpen = list[x].sRangeMax == -1;
    // The staple tag of the step that held F is read before the list changes; it decides at the
    // end whether a staple set has to be repaired.
    const int holder = (x == 0 || (xIsOpen && list[x - 1].sRangeMax < F)) ? x : x - 1;
    const int tagBefore = list[holder].eSubsetStaple;

    // First case: the range reaches into the open step, which must end up starting at T + 1. With
    // only an open step from page 1, the range 3-5 gives 1-2, 3-5 and 6 to the end.
    if ((xIsOpen && list[x].sRangeMin < T) || (x == 0 && list[x].sRangeMin == T))
    {
        // The open step's medium is saved because its entry may be overwritten by the new range,
        // while the pages after T still need the old medium.
        const TLQ550_CMedia saved = list[x].mediaId;
        int tail = 0;
        if (list[x].sRangeMin == F)
        {
            list[x].sRangeMin = static_cast<int16_t>(F);
            list[x].sRangeMax = static_cast<int16_t>(T);
            list[x].mediaId = M;
            tail = x + 1;
        }
        else if (list[x].sRangeMin < F)
        {
            list[x].sRangeMax = static_cast<int16_t>(F - 1);
            if (x + 1 >= static_cast<int>(list.size()))
                return -1;
            list[x + 1] = NewStep(F, T, M);
            tail = x + 2;
        }
        else
        {
            // The range starts in the closed step ahead of the open one. That step is taken over
            // when it starts at F, otherwise it is cut at F - 1 and the new step goes in behind
            // it.
            Step& p = list[x - 1];
            if (p.sRangeMin == F)
            {
                p.sRangeMax = static_cast<int16_t>(T);
                p.mediaId = M;
                tail = x;
            }
            else
            {
                p.sRangeMax = static_cast<int16_t>(F - 1);
                list.insert(list.begin() + x, NewStep(F, T, M));
                tail = x + 1;
            }
        }
        if (tail >= static_cast<int>(list.size()))
            return -1;
        list[tail].sRangeMin = static_cast<int16_t>(T + 1);
        list[tail].sRangeMax = -1;
        list[tail].mediaId = saved;
        list[tail].eProcess = static_cast<Step::EProcessTag>(m_jobProcess);
    }
    else
    {
        if (x == 0)
            return -1;
        // Second case: the range ends before the open step or on its first page. c is the step
        // holding F and z the first step with pages left after T; the steps between them are
        // covered completely.
        int c = x - 1;
        int z = c;
        while (z < static_cast<int>(list.size()) && !(list[z].sRangeMax == -1 || list[z].sRangeMax > T))
            ++z;
        if (z >= static_cast<int>(list.size()))
            return -1;
        // The range lies within one step and that step has pages left after T.
        if (z == c)
        {
            Step& cs = list[c];
            if (cs.sRangeMin == F)
            {
                Step fresh = NewStep(F, T, M);
                // The old step is split in two, so its staple tag is shared out: a set's start
                // stays on the front part and its end on the rear part. A step 3-9 with tag 1 and
                // the range 3-5 give 3-5 with tag 1 and 6-9 with tag 2.
                const int tag = cs.eSubsetStaple;
                fresh.eSubsetStaple = Tag(tag == 3 ? 2 : tag == 6 ? 5 : tag);
                cs.eSubsetStaple = Tag(tag == 1 ? 2 : tag == 4 ? 5 : tag);
                cs.sRangeMin = static_cast<int16_t>(T + 1);
                list.insert(list.begin() + c, fresh);
            }
            else
            {
                // The step falls into three parts: 3-9 with the range 5-6 gives 3-4, 5-6 and 7-9.
                // The rest is copied before cs is shortened, and cs is not used after the first
                // insert, which may move the elements.
                Step rest = cs;
                rest.sRangeMin = static_cast<int16_t>(T + 1);
                cs.sRangeMax = static_cast<int16_t>(F - 1);
                list.insert(list.begin() + c + 1, rest);
                list.insert(list.begin() + c + 1, NewStep(F, T, M));
            }
        }
        else
        {
            // The range spans several steps. With 1-3, 4-6 and 7-9, the range 2-7 cuts the first
            // to 1-1, inserts 2-7, erases 4-6 and lets the last start at 8. The insert moves z up
            // by one, hence the ++z.
            int fresh = c;
            if (list[c].sRangeMin == F)
            {
                list[c].sRangeMax = static_cast<int16_t>(T);
                list[c].mediaId = M;
            }
            else
            {
                list[c].sRangeMax = static_cast<int16_t>(F - 1);
                list.insert(list.begin() + c + 1, NewStep(F, T, M));
                fresh = c + 1;
                ++z;
            }
            list.erase(list.begin() + fresh + 1, list.begin() + z);
            list[fresh + 1].sRangeMin = static_cast<int16_t>(T + 1);
        }
    }
    const int countAfter = CountToOpen(list);

    // The sheets go back beside the step whose edge carries their page. Only the front sheet is
    // compared, which works because the sheets kept their order from the programme.
    std::vector<Step> merged;
    std::size_t head = 0;
    for (const Step& step : list)
    {
        while (head < sheets.size() && sheets[head].eProcess == 4 && sheets[head].sRangeMin == step.sRangeMin &&
               !IsEmptyStep(step))
            merged.push_back(sheets[head++]);
        merged.push_back(step);
        while (head < sheets.size() && sheets[head].eProcess == 5 && sheets[head].sRangeMax == step.sRangeMax &&
               !IsEmptyStep(step))
            merged.push_back(sheets[head++]);
    }
    int result = -1;
    for (std::size_t i = 0; i < merged.size(); ++i)
        if (!IsSheet(merged[i]) && merged[i].sRangeMin == F && merged[i].sRangeMax == T)
        {
            result = static_cast<int>(i);
            break;
        }
    // Sheets after the open step count too: nothing used may fall off the end.
    const int used = UsedCount(merged);
    if (result < 0 || used > kMax)
        return -1;

    // Process and offset are worked out while m_pageProgram still holds the old steps, since both
    // are derived from the step that held the page before. Writing the array back has to come
    // after these loops.
    for (int i = 0; i < used; ++i)
        merged[i].eProcess = static_cast<Step::EProcessTag>(CalculateProcessForStep(merged[i], *m_pageProgram));
    for (int i = 0; i < used; ++i)
        merged[i].eOffsetStacked =
            static_cast<Step::EOffsetStackedTag>(CalculateOffsetStackingForStep(merged[i], *m_pageProgram));

    Step* steps = m_pageProgram->m_sPageProgram.aPageProgramStepDataVector;
    for (int i = 0; i < kMax; ++i)
    {
        steps[i] = Step();
        if (i < static_cast<int>(merged.size()))
            steps[i] = merged[i];
    }
    // The new step usually has no tag of its own, so a stapled set around it would be left in
    // pieces. The second argument is the number of page steps the merge added ahead of the open
    // step.
    if (tagBefore != 0)
        CorrectStapleSettingsAfterMergeOnPageProgram(result, countAfter - countBefore);
    return result;
}

// A step takes the process of the old step holding its first page. Double-sided becomes
// single-sided when the step is one page long or begins on the old step's last page, but a later
// double-sided step under the range sets it again. With 1-4 and 5-8 both double-sided, the new
// range 4-6 first gets 0 from page 4 and then 1 from 5-8.
int TLQ550_PageProgrammerLogicImpl::CalculateProcessForStep(const Step& step, const CDataTypePageProgrammer& old) const
{
    if (SheetUnchanged(step, old))
        return step.eProcess;
    const int a = step.sRangeMin;
    const int b = step.sRangeMax;
    const int c = OldStepHolding(old, a);
    const int d = OldStepHolding(old, b);
    const Step* steps = old.m_sPageProgram.aPageProgramStepDataVector;
    int process = m_jobProcess;
    if (c >= 0)
    {
        process = steps[c].eProcess;
        if (process == 1 && (steps[c].sRangeMax == a || (b != -1 && b <= a)))
            process = 0;
        else if (process < 0 || process > 3)
            process = m_jobProcess;
        for (int i = c + 1; i <= d; ++i)
            if (steps[i].eProcess == 1)
                process = 1;
    }
    // This test comes last so that it overrides whatever was taken over from the old steps.
    if (step.mediaId.m_bIsTab && !IsTabDuplexAllowed())
        process = 0;
    return process;
}

// The offset flag marks the start of a stack, so it passes only to the step starting on the same
// page as the old one. If 5-9 carried the flag and is split into 5-6 and 7-9, only 5-6 keeps it.
int TLQ550_PageProgrammerLogicImpl::CalculateOffsetStackingForStep(const Step& step,
                                                                   const CDataTypePageProgrammer& old) const
{
    if (SheetUnchanged(step, old))
        return step.eOffsetStacked;
    const int c = OldStepHolding(old, step.sRangeMin);
    if (c < 0)
        return 0;
    const Step& holder = old.m_sPageProgram.aPageProgramStepDataVector[c];
    return holder.eOffsetStacked == 1 && holder.sRangeMin == step.sRangeMin ? 1 : 0;
}

// Joins the pieces of a staple set after a merge. A single-stapled step 1-9 split by the range 4-5
// leaves the tags 1, 0, 1; with index 1 and delta 2, s becomes 0 and e becomes 2, and the three
// steps get 1, 2, 3.
void TLQ550_PageProgrammerLogicImpl::CorrectStapleSettingsAfterMergeOnPageProgram(int index, int delta)
{
    const int count = StepCount();
    int s = std::min(index, count - 1);
    while (s >= 0 && At(s).eSubsetStaple != 1 && At(s).eSubsetStaple != 4)
        --s;
    if (s < 0)
        return;
    const int kindS = At(s).eSubsetStaple == 1 ? 0 : 1;
    const int open = GetIndexOfLastPage();
    int e = std::min(index + std::max(delta - 1, 0), count - 1);
    // The set is followed through its middle and end tags, but not past the open step.
    while (e + 1 < count && (open < 0 || e + 1 <= open))
    {
        const int tag = At(e + 1).eSubsetStaple;
        if (tag != 2 && tag != 3 && tag != 5 && tag != 6)
            break;
        ++e;
    }
    const int tagE = At(e).eSubsetStaple;
    const int kindE = tagE >= 4 && tagE <= 6 ? 1 : tagE >= 1 && tagE <= 3 ? 0 : kindS;
    if (kindS == kindE)
    {
        ValidateAndApplyStapleAction(kindS, {s, e});
        return;
    }
    // The two ends belong to different kinds of staple, so the set is divided behind the new step
    // and each part keeps its own kind.
    ValidateAndApplyStapleAction(kindS, {s, index});
    if (index + 1 <= e)
        ValidateAndApplyStapleAction(kindE, {index + 1, e});
}

// Gives step s the range F to T, fits its neighbours around it and returns its new index. b
// follows the step through the deletions and insertions ahead of it, and s0 keeps the original
// values, which are needed after the step itself has changed.
int TLQ550_PageProgrammerLogicImpl::ChangeRangeForSelectedStep(int F, int T, int s)
{
    CDataTypePageProgrammer& program = *m_pageProgram;
    const Step s0 = At(s);
    int b = s;
    const int c = FindStep(program, F);
    int i = s - 1;
    while (i >= 0 && IsSheet(At(i)))
        --i;
    // A range from page 1 leaves no room for earlier page steps, so they are deleted, from the
    // nearest down to index 0.
    if (F == 1)
    {
        for (int j = i; j >= 0; --j)
            if (deleteStep(program, j) && j < b)
                --b;
        At(b).sRangeMin = 1;
    }
    else
    {
        // A step ahead that starts at F would be left without pages, so it is deleted along with
        // the steps lying between F and the edited step.
        while (i >= 0 && (i > c || (i > 0 && At(i).sRangeMin == F)))
        {
            if (deleteStep(program, i) && i < b)
                --b;
            --i;
        }
    }

    int d = FindStepWithoutSheets(program, T);
    if (d != -1 && At(d).sRangeMin == T)
        while (d + 1 < StepCount() && At(d + 1).sRangeMin == T)
            ++d;
    if (d > b)
    {
        // Removes what lies between the edited step and the one holding T. pos advances only past
        // a step that is kept, since a deletion moves the next one into its place. Sheets directly
        // behind the edited step stay; those behind a deleted page step go with it.
        int pos = b + 1;
        bool pageDeleted = false;
        for (int k = 0; k < d - b - 1 && pos < StepCount(); ++k)
        {
            const Step& step = At(pos);
            if (step.sRangeMax == -1 && !IsSheet(step))
                ++pos;  // NOLINT(bugprone-branch-clone): two rules keep a step, each stated apart
            else if (IsSheet(step) && !pageDeleted)
                ++pos;
            else
            {
                if (!IsSheet(step))
                    pageDeleted = true;
                deleteStep(program, pos);
            }
        }
    }

    if (F == 1 && s0.sRangeMin != 1)
    {
        while (b > 0 && At(0).sRangeMin == 1 && deleteStep(program, 0))
            --b;
    }
    // A step that began at page 1 now begins later, so a copy in front of it covers the pages
    // given up: 1-6 changed to 4-6 becomes 1-3 and 4-6. The end of the copy is set further down.
    if (s0.sRangeMin == 1 && F != 1)
    {
        const Step copy = At(b);
        if (insertStep(program, copy, 0))
            ++b;
    }

    if (b > 0)
    {
        // Sheets between the previous page step and this one move with the border: a sheet before
        // goes to page F, a sheet after to F - 1. With F at 1 there is no page for the latter, so
        // it is deleted.
        int j = b - 1;
        while (j >= 0 && IsSheet(At(j)))
        {
            if (At(j).eProcess == 4)
            {
                At(j).sRangeMin = At(j).sRangeMax = static_cast<int16_t>(F);
            }
            else if (F < 2)
            {
                if (deleteStep(program, j))
                    --b;
            }
            else
            {
                At(j).sRangeMin = At(j).sRangeMax = static_cast<int16_t>(F - 1);
            }
            --j;
        }
        if (j >= 0)
            At(j).sRangeMax = static_cast<int16_t>(F - 1);
    }
    else if (b == 0 && F > 1)
    {
        Step before = s0;
        before.sRangeMin = 1;
        before.sRangeMax = static_cast<int16_t>(F - 1);
        if (insertStep(program, before, 0))
            ++b;
    }

    At(b).sRangeMin = static_cast<int16_t>(F);
    At(b).sRangeMax = static_cast<int16_t>(T);

    // Sheets behind the step follow its new end: a sheet after takes page T, a sheet before takes
    // the next page, T + 1.
    int j = b + 1;
    while (j < StepCount() && IsSheet(At(j)))
    {
        const int page = At(j).eProcess == 5 ? T : T + 1;
        At(j).sRangeMin = At(j).sRangeMax = static_cast<int16_t>(page);
        ++j;
    }
    // A following step that would have no pages left keeps one page instead of vanishing. With T =
    // 7 and the steps 5-7 and 8-12 behind, the first becomes 8-8 and the second then starts at 9.
    int m = 1;
    while (j < StepCount() && At(j).sRangeMax != -1 && At(j).sRangeMax < T + m && b + m < StepCount())
    {
        At(j).sRangeMin = At(j).sRangeMax = static_cast<int16_t>(T + m);
        ++j;
        ++m;
    }
    if (j < StepCount())
        At(j).sRangeMin = static_cast<int16_t>(T + m);

    // Closed steps of one page are made single-sided, as there is no second page for the back.
    const int open = GetIndexOfLastPage();
    for (int k = 0; k < open; ++k)
        if (!IsSheet(At(k)) && At(k).sRangeMin == At(k).sRangeMax)
            At(k).eProcess = static_cast<Step::EProcessTag>(0);
    return b;
}

// Two neighbours may be joined only if each of the three rule tables lists their pair of values,
// in this order; a pair that is not listed forbids it.
bool TLQ550_PageProgrammerLogicImpl::IsCombinePossible(const CMergeRule& rule) const
{
    const auto has = [](const std::vector<CMergeRule>& rules, int first, int second, int which) {
        for (const CMergeRule& r : rules)
        {
            const int a = which == 0 ? r.GetProcess1() : which == 1 ? r.GetSubsetStaple1() : r.GetOffsetStacked1();
            const int b = which == 0 ? r.GetProcess2() : which == 1 ? r.GetSubsetStaple2() : r.GetOffsetStacked2();
            if (a == first && b == second)
                return true;
        }
        return false;
    };
    return has(m_processRules, rule.GetProcess1(), rule.GetProcess2(), 0) &&
           has(m_subsetStapleRules, rule.GetSubsetStaple1(), rule.GetSubsetStaple2(), 1) &&
           has(m_offsetStackedRules, rule.GetOffsetStacked1(), rule.GetOffsetStacked2(), 2);
}

// Joins neighbouring steps within each selected run; an empty selection stands for all steps and
// is empty again afterwards. shift is the number of steps removed by earlier runs: if 0-2 shrank
// to one step, shift is 2 and the run 4-5 is found at 2-3.
void TLQ550_PageProgrammerLogicImpl::CombineSteps()
{
    const bool wasEmpty = m_selectedSteps.empty();
    if (wasEmpty)
        for (int i = 0; i < StepCount(); ++i)
            m_selectedSteps.push_back(i);
    const std::vector<Run> runs = ConvertIndexesToInterval(m_selectedSteps);
    m_selectedSteps.clear();
    int shift = 0;
    for (const Run& run : runs)
    {
        const int lo = run.first;
        const int hi = run.second;
        const int s = lo - shift;
        if (s < 0 || hi - shift >= StepCount())
            continue;
        // h is the step that absorbs and g the one behind it. Each pass either deletes g, so that
        // h meets the next step, or moves h on by one; hi - lo passes therefore cover the run
        // without leaving it.
        int k = 0;
        for (int t = 0; t < hi - lo; ++t)
        {
            const int h = s + k;
            const int g = h + 1;
            if (g >= StepCount())
                break;
            Step& sh = At(h);
            const Step& sg = At(g);
            if (sh.mediaId != sg.mediaId)
            {
                ++k;
                continue;
            }
            const CMergeRule rule(sh.eProcess, sg.eProcess, sh.eSubsetStaple, sg.eSubsetStaple, sh.eOffsetStacked,
                                  sg.eOffsetStacked);
            if (!IsCombinePossible(rule))
            {
                ++k;
                continue;
            }
            sh.sRangeMax = sg.sRangeMax;
            // The absorbed step may have closed the staple set; its end tag then passes to the
            // joined step, or the set would stay open.
            if (sh.eSubsetStaple == 5 && sg.eSubsetStaple == 6)
                sh.eSubsetStaple = Tag(6);
            else if (sh.eSubsetStaple == 2 && sg.eSubsetStaple == 3)
                sh.eSubsetStaple = Tag(3);
            if (sh.eProcess == 1 || sg.eProcess == 1)
                sh.eProcess = static_cast<Step::EProcessTag>(1);
            // sg refers to the step being deleted, so this must come after the last use of it.
            deleteStep(*m_pageProgram, g);
        }
        for (int i = s; i <= s + k; ++i)
            m_selectedSteps.push_back(i);
        shift = hi - (s + k);
    }
    if (wasEmpty)
        m_selectedSteps.clear();
}

// The snapshots enclose both the joining and the repeat check, so the two count as one change for
// undo.
void TLQ550_PageProgrammerLogicImpl::CombinePageRanges()
{
    const SPageProgrammerBackup before = GetCurrentBackupData();
    CombineSteps();
    CheckSettingsAffectingCompletePP();
    PerformBackup(before, GetCurrentBackupData());
}
