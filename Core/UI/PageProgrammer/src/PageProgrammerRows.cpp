// The rows of the dialog's step table and media usage table.
#include <string>
#include <vector>

#include "NumberReader.h"
#include "StringServices.h"
#include "TLQ550_PageProgrammerLogicImpl.h"

namespace
{
using Step = SPageProgramStepDataTag;

// Fills "%1%", "%2%", ... of a pattern; never throws.
std::wstring Format(const std::wstring& pattern, const std::vector<std::wstring>& arguments)
{
    std::wstring text;
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        if (pattern[i] == L'%')
        {
            std::size_t end = pattern.find(L'%', i + 1);
            if (end != std::wstring::npos && end > i + 1)
            {
                const std::wstring digits = pattern.substr(i + 1, end - i - 1);
                int32_t n = 0;
                // At most two digits are read as a number. A longer one, 0, or one beyond the
                // argument count is no placeholder, and its opening sign is copied as plain text.
                if (digits.find_first_not_of(L"0123456789") == std::wstring::npos && digits.size() < 3 &&
                    NumberReader::TryReadPlainWholeNumber(digits, n))
                {
                    if (n >= 1 && static_cast<std::size_t>(n) <= arguments.size())
                    {
                        text += arguments[n - 1];
                        // The loop's own ++i then steps past the closing sign. The argument is
                        // appended without being scanned again, so a percent sign inside a
                        // translation stays as it is.
                        i = end;
                        continue;
                    }
                }
            }
        }
        // Just this one character is consumed, so the sign that ended a failed attempt can still
        // open a placeholder: in "%x%1%" the "%x" is copied and "%1%" is filled.
        text += pattern[i];
    }
    return text;
}

// Fills the one placeholder ("%s" or "%d") of a translated text; a text
// without one is shown as it is.
std::wstring FillOne(const std::wstring& text, const std::wstring& argument)
{
    // "%s" is tried first and a single occurrence is replaced, so a text holding both keeps its
    // "%d". Both are two characters long, hence the at + 2.
    for (const wchar_t* placeholder : {L"%s", L"%d"})
    {
        const std::size_t at = text.find(placeholder);
        if (at != std::wstring::npos)
            return text.substr(0, at) + argument + text.substr(at + 2);
    }
    return text;
}

std::wstring Num(int value)
{
    return std::to_wstring(value);
}

// Image code of a process: 0 and the two sheet processes 4 and 5 share code 1, and a value outside
// 0 to 5 gives 0, which the caller keeps as "no image".
int ProcessCode(int process)
{
    switch (process)
    {
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        case 0:
        case 4:
        case 5: return 1;
        default: return 0;
    }
}
}  // namespace

// Although const, this carries shading from one call to the next in m_bIsDark and
// m_bOffSetStacked. Call it for index 0 first and then for each step in order; a skipped or
// repeated index shifts the shading of the steps after it.
int TLQ550_PageProgrammerLogicImpl::GetSubsetImageIdentfier(int index, bool dimmed) const
{
    if (index < 0 || index >= StepCount())
        return 0;
    const Step& step = At(index);
    if (step.eOffsetStacked == 1)
        m_bOffSetStacked = !m_bOffSetStacked;
    // The reset comes after the offset toggle, so an offset tag on step 0 has no effect, and
    // before the set toggle, so step 0 turns dark if it starts a set.
    if (index == 0)
        m_bIsDark = m_bOffSetStacked = false;
    if (IsStartOfSet(index))
        m_bIsDark = !m_bIsDark;
    int shape = 0;
    switch (static_cast<int>(step.eSubsetStaple))
    {
        case 1: shape = 1; break;
        case 4: shape = 2; break;
        case 0: shape = 3; break;
        case 2:
        case 5: shape = 4; break;
        case 3:
        case 6: shape = 5; break;
        default: return 0;
    }
    // Shapes 1 to 5 are spread over four shadings, giving codes 1 to 20. Staple tag 4 in a dark,
    // offset set gives 2 + 5 + 10 = 17, or 1017 when dimmed.
    const int shading = (m_bIsDark ? 5 : 0) + (m_bOffSetStacked ? 10 : 0);
    const int code = shading + shape;
    return dimmed ? code + 1000 : code;
}

// The offset moves the page numbers of a repeated pass. The texts of an open range use the step's
// own first page instead, as GetPageProgramStepsData drops the last step's row from each repeated
// pass.
std::wstring TLQ550_PageProgrammerLogicImpl::GetPageSummaryForUI(int index, int offset, bool dimmed) const
{
    const Step& step = At(index);
    const std::wstring prefix = dimmed ? L"        " : L"";
    const int a = step.sRangeMin;
    const int b = step.sRangeMax;
    const int A = a + offset;
    const int B = b + offset;
    const std::wstring L = m_translate.getTranslation("IDS_LAST_PAGE_V2", "");
    // With an end of -1 the count below means nothing, so the page cases test for an open range
    // before they use it.
    const bool open = b == -1;
    const bool one = a == b;
    const int count = b - a + 1;
    switch (static_cast<int>(step.eProcess))
    {
        case 0:
            if (open)
                return Format(L"%1%/. - %2%", {Num(a), L});
            if (one)
                return Format(L"%1%%2%/.", {prefix, Num(A)});
            if (count == 2)
                return Format(L"%1%%2%/. , %3%/.", {prefix, Num(A), Num(B)});
            return Format(L"%1%%2%/. - %3%/.", {prefix, Num(A), Num(B)});
        case 1:
        case 2:
            if (open)
                return Format(L"%1%/%2% - %3%", {Num(a), Num(a + 1), L});
            if (one)
                return Format(L"%1%%2%/.", {prefix, Num(A)});
            if (count == 2)
                return Format(L"%1%%2%/%3%", {prefix, Num(A), Num(B)});
            if (count == 3)
                return Format(L"%1%%2%/%3% , %4%/.", {prefix, Num(A), Num(A + 1), Num(B)});
            if (count == 4)
                return Format(L"%1%%2%/%3% , %4%/%5%", {prefix, Num(A), Num(A + 1), Num(B - 1), Num(B)});
            // From five pages on, just the first and last sheet are written out. Pages 1 to 6 give
            // "1/2 - 5/6"; pages 1 to 5 end on a front without a back, "1/2 - 5/.".
            if (count % 2 == 0)
                return Format(L"%1%%2%/%3% - %4%/%5%", {prefix, Num(A), Num(A + 1), Num(B - 1), Num(B)});
            return Format(L"%1%%2%/%3% - %4%/.", {prefix, Num(A), Num(A + 1), Num(B)});
        // Here the first page lies on the back of its sheet, so the parity turns round: pages 1 to
        // 4 give "./1 - 4/." and pages 1 to 5 give "./1 - 4/5".
        case 3:
            if (open)
                return Format(L"%1%./%2% - %3%", {prefix, Num(a), L});
            if (one)
                return Format(L"%1%./%2%", {prefix, Num(A)});
            if (count == 2)
                return Format(L"%1%./%2% , %3%/.", {prefix, Num(A), Num(B)});
            if (count == 3)
                return Format(L"%1%./%2% , %3%/%4%", {prefix, Num(A), Num(A + 1), Num(B)});
            if (count % 2 == 0)
                return Format(L"%1%./%2% - %3%/.", {prefix, Num(A), Num(B)});
            return Format(L"%1%./%2% - %3%/%4%", {prefix, Num(A), Num(B - 1), Num(B)});
        case 4:
            return Format(L"%1%%2% %3%", {prefix, m_translate.getTranslation("IDS_PROCESS_SHEET_BEFORE", ""), Num(A)});
        case 5:
            return Format(L"%1%%2% %3%",
                          {prefix, m_translate.getTranslation("IDS_PROCESS_SHEET_AFTER", ""), open ? L : Num(B)});
        default: return std::wstring();
    }
}

// Takes no pass offset, so a repeated row still carries the step's own pages. A closed range such
// as "3 - 7" has the form IsValidStep accepts.
std::wstring TLQ550_PageProgrammerLogicImpl::GetPageSummaryForChangeInUI(int index) const
{
    const Step& step = At(index);
    if (step.sRangeMin == step.sRangeMax)
        return Format(L"%1%", {Num(step.sRangeMin)});
    return Format(L"%1% - %2%", {Num(step.sRangeMin), Num(step.sRangeMax)});
}

std::vector<SPageProgramReadableStepData> TLQ550_PageProgrammerLogicImpl::GetPageProgramStepsData() const
{
    const int n = StepCount();
    // One staple or offset tag anywhere turns the subset images on for the whole table; otherwise
    // each row gets 0.
    bool showSubsets = false;
    for (int j = 0; j < n; ++j)
        showSubsets = showSubsets || At(j).eSubsetStaple != 0 || At(j).eOffsetStacked != 0;
    // A repeating programme is shown three times; it needs a step before the open one.
    const bool repeats = IsRepeatPageProgramOn() && n >= 2;
    const int passes = repeats ? 3 : 1;
    int sets = 0;
    std::vector<SPageProgramReadableStepData> rows;
    for (int k = 0; k < passes; ++k)
    {
        int offset = 0;
        if (k > 0)
        {
            // Removes the last step's row of the pass before, as the new pass takes its place. If
            // that step started a set, its number is given back so that the numbering has no gap.
            if (!rows.empty())
                rows.pop_back();
            if (IsStartOfSet(n - 1))
                --sets;
            // The step before the last ends the repeated block. With steps 1-3 and 4-end the
            // offsets are 0, 3 and 6, so the rows show 1-3, 4-6 and 7-9.
            offset = k * At(n - 2).sRangeMax;
        }
        for (int j = 0; j < n; ++j)
        {
            SPageProgramReadableStepData row;
            if (IsStartOfSet(j))
                row.strSetNumber = Num(++sets);
            // The inner loop keeps the index order this call needs, and index 0 resets the shading
            // at the start of each pass.
            row.iSubsetImage = GetSubsetImageIdentfier(j, k > 0);
            if (!showSubsets)
                row.iSubsetImage = 0;
            row.iProcessImage = ProcessCode(At(j).eProcess);
            if (k > 0 && row.iProcessImage != 0)
                row.iProcessImage += 1000;
            row.strPageSummary = GetPageSummaryForUI(j, offset, k > 0);
            row.strPageRange = GetPageSummaryForChangeInUI(j);
            row.strMediaName = TLQ550_CDataTypeProxyMediaCollection::GetMediaDisplayName(At(j).mediaId);
            rows.push_back(row);
        }
    }
    if (repeats)
    {
        // The third pass's last row gives way to a text-only row. A repeating programme of n steps
        // thus has 3 * (n - 1) + 1 rows, 4 for two steps.
        rows.pop_back();
        SPageProgramReadableStepData closing;
        closing.strPageSummary = m_translate.getTranslation("IDS_REPEAT_TILL_END", "");
        rows.push_back(closing);
    }
    return rows;
}

// Builds the whole table to count it, so repeated and closing rows are included and the number
// fits what GetPageProgramStepsData returns.
int TLQ550_PageProgrammerLogicImpl::GetPageProgrammerStepCountForUI() const
{
    return static_cast<int>(GetPageProgramStepsData().size());
}

std::vector<SCyclicMediaUsageInfo> TLQ550_PageProgrammerLogicImpl::GetCyclicMediaUsageInfo() const
{
    const std::wstring tabUsage = m_translate.getTranslation("IDS_TABPURGING1", "");
    const std::wstring cycleText = m_translate.getTranslation("IDS_TABPURGING2", "");
    const std::wstring unused = m_translate.getTranslation("IDS_UNUSED_SHEETS", "");
    std::vector<SCyclicMediaUsageInfo> rows;
    for (const auto& entry : GetCyclicMediaUsage())
    {
        // The key is a sheet count, with -1 standing for an unknown one; the value is the media in
        // serialised form.
        const std::wstring count = entry.first == -1 ? L"?" : Num(entry.first);
        TLQ550_CMedia media;
        media.SerializeFromString(stringFromWString(entry.second));
        SCyclicMediaUsageInfo row;
        row.strUsage = FillOne(media.m_bIsTab ? tabUsage : unused, count);
        row.strCycle = FillOne(cycleText, Num(media.m_iCycleLength));
        rows.push_back(row);
    }
    return rows;
}

int TLQ550_PageProgrammerLogicImpl::GetCyclicMediaUsageInfoCountForUI() const
{
    return static_cast<int>(GetCyclicMediaUsageInfo().size());
}
