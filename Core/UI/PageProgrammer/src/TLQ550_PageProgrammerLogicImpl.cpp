// Construction, page ranges, job settings, commit and undo of the page
// programmer logic.
#include "TLQ550_PageProgrammerLogicImpl.h"

#include <algorithm>
#include <cwctype>
#include <limits>

#include "DataStorage.h"
#include "LogToConsole.h"
#include "StringServices.h"

namespace
{
TLQ550_LogToConsole& Log()
{
    return TLQ550_LogToConsole::getSharedLoggingWithContext("PageProgrammerLogic");
}

bool IsSheet(const SPageProgramStepDataTag& step)
{
    return step.eProcess == 4 || step.eProcess == 5;
}

// For a text of blanks alone the two ends meet and the result is empty.
std::wstring Trim(const std::wstring& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::iswspace(text[begin]))
        ++begin;
    while (end > begin && std::iswspace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Pieces between separator characters, empty pieces dropped, each trimmed.
std::vector<std::wstring> Tokenize(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> pieces;
    std::wstring piece;
    // The added separator flushes the last piece, so no extra step is needed after the loop.
    for (wchar_t c : text + separator)
    {
        if (c != separator)
        {
            piece += c;
            continue;
        }
        // Emptiness is tested before trimming: "1,,3" gives two pieces, but "1, ,3" gives three,
        // the middle one empty, which GetRangeFromStep then refuses.
        if (!piece.empty())
            pieces.push_back(Trim(piece));
        piece.clear();
    }
    return pieces;
}

// A decimal number that fits an int; false for anything else.
bool ParsePage(const std::wstring& text, int& value)
{
    if (text.empty())
        return false;
    long long number = 0;
    for (wchar_t c : text)
    {
        if (c < L'0' || c > L'9')
            return false;
        number = number * 10 + (c - L'0');
        // Checked after each digit, so the long long cannot overflow however long the text is. The
        // caller's value stays untouched on failure.
        if (number > std::numeric_limits<int>::max())
            return false;
    }
    value = static_cast<int>(number);
    return true;
}

// First and last page of one range; false when it does not form one or two numbers.
bool GetRangeFromStep(const std::wstring& range, int& first, int& last)
{
    // "3 - 7" gives 3 and 7, while "5" and "5-" both give 5 and 5. IsValidStep must have refused a
    // leading or second dash beforehand, since the pieces no longer show where the dashes stood.
    const std::vector<std::wstring> pieces = Tokenize(range, L'-');
    if (pieces.empty())
        return false;
    if (!ParsePage(pieces[0], first))
        return false;
    if (pieces.size() == 2)
        return ParsePage(pieces[1], last);
    last = first;
    return true;
}

std::wstring MediaJson(const TLQ550_CMedia& media)
{
    TLQ550_CMedia copy(media);
    return stringToWString(copy.SerializedString());
}

// An empty text yields a default media, so a missing setting needs no check by the caller.
TLQ550_CMedia MediaFromJson(const std::wstring& json)
{
    TLQ550_CMedia media;
    if (!json.empty())
        media.SerializeFromString(stringFromWString(json));
    return media;
}

// This text is also the measure of equality: CommitSettingsToDataModel and PerformBackup compare
// programmes by it.
std::string ProgramJson(const CDataTypePageProgrammer& program)
{
    auto copy = std::make_unique<CDataTypePageProgrammer>(program);
    return copy->SerializedString();
}

// The first media of the store's media collection; false, with an all-zero
// media, when the list is empty.
bool TryGetFirstMedia(TLQ550_CMedia& media)
{
    media = TLQ550_CMedia();
    TLQ550_DataStorage* store = TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
    if (store == nullptr)
        return false;
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    if (!store->getDataItem(DT_MEDIA_COLLECTION, *collection) || collection->m_vecMedia.empty())
        return false;
    media = collection->m_vecMedia.front();
    return true;
}
}  // namespace

// The plexity must be settled first, because InitializePageProgrammer may write m_jobProcess into
// the first step.
TLQ550_PageProgrammerLogicImpl::TLQ550_PageProgrammerLogicImpl(IDataModel& dataModel, const ITranslate& translate,
                                                               const std::wstring& plexity)
    : m_dataModel(dataModel), m_translate(translate), m_pageProgram(std::make_unique<CDataTypePageProgrammer>())
{
    Log().debug("In PageProgrammerLogicImpl Constructor");
    SetPlexityOnPageProgrammer(plexity);
    InitializePageProgrammer();
}

TLQ550_PageProgrammerLogicImpl::~TLQ550_PageProgrammerLogicImpl() = default;

// The result of the read is not looked at. A key the model does not fill in is created by
// values[key] and reads as an empty text, which callers treat as "not set".
std::wstring TLQ550_PageProgrammerLogicImpl::ReadSetting(const std::string& key) const
{
    DataModelValues values;
    m_dataModel.TryGetDataItems({key}, values);
    return values[key];
}

// An explicit "simplex" or "duplex" wins over the job's "Plexity" setting. If neither holds a
// known value, m_jobProcess is left as it was.
void TLQ550_PageProgrammerLogicImpl::SetPlexityOnPageProgrammer(const std::wstring& plexity)
{
    if (plexity == L"simplex")
    {
        m_jobProcess = 0;
        return;
    }
    if (plexity == L"duplex")
    {
        m_jobProcess = 1;
        return;
    }
    const std::wstring value = ReadSetting("Plexity");
    if (value == L"simplex")
        m_jobProcess = 0;
    else if (value == L"duplex" || value == L"duplex flipped" || value == L"as in document")
        m_jobProcess = 1;
}

void TLQ550_PageProgrammerLogicImpl::InitializePageProgrammer()
{
    m_initialJson = ReadSetting("PageProgrammerDataTypeJSONString");
    // The stored text is read into a separate programme and copied over only after it passes
    // IsSoundProgram, so a refused one leaves m_pageProgram untouched.
    auto program = std::make_unique<CDataTypePageProgrammer>();
    if (!m_initialJson.empty() && program->SerializeFromString(stringFromWString(m_initialJson)))
    {
        std::string reason;
        if (IsSoundProgram(*program, reason))
            *m_pageProgram = *program;
        else
            Log().warning("Stored page programme refused (%s); using the default programme", reason.c_str());
    }
    m_backups.clear();
    m_lastAddedStepIndex = -1;
    m_selectedSteps.clear();
    InitCombineRules();
    CheckSettingsAffectingCompletePP();
    // A programme in use keeps its own first step; one that is off mirrors the job's media,
    // plexity and staples.
    if (!isPageProgrammerOn(*m_pageProgram))
        EnforceJobSettingsOnPageProgrammer();
    // Taken after the job settings are applied, so that applying them does not count as a change
    // in CommitSettingsToDataModel.
    m_initialSerialized = ProgramJson(*m_pageProgram);
    m_mode = PP_MODE_ADD;
}

// The order within a pair matters: the staple table has {1, 2} but not {2, 1}, and the offset
// table {1, 0} but not {0, 1}. Processes 2 to 5 appear in no pair.
void TLQ550_PageProgrammerLogicImpl::InitCombineRules()
{
    m_processRules = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
    m_subsetStapleRules = {{0, 0}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {4, 5}, {4, 6}, {5, 5}, {5, 6}};
    m_offsetStackedRules = {{0, 0}, {1, 0}};
}

// Checks the rules the rest of the class builds on: page steps run from page 1 without gap or
// overlap, exactly one is open (end -1) and comes last among them, and each sheet sits beside its
// page step. On failure the reason is assigned first and the comma operator then yields false.
bool TLQ550_PageProgrammerLogicImpl::IsSoundProgram(const CDataTypePageProgrammer& program, std::string& reason)
{
    const int count = program.getNumberOfSteps();
    const Step* steps = program.m_sPageProgram.aPageProgramStepDataVector;
    int nextPage = 1;  // first page of the next page step; 0 once the open step is seen
    int openIndex = -1;
    for (int i = 0; i < count; ++i)
    {
        const Step& step = steps[i];
        if (step.eProcess < 0 || step.eProcess > 5)
            return reason = "process out of range at step " + std::to_string(i), false;
        if (step.eSubsetStaple < 0 || step.eSubsetStaple > 6)
            return reason = "staple tag out of range at step " + std::to_string(i), false;
        // Sheets take no part in the page sequence. They hold one page number, checked against
        // their neighbour in the second loop.
        if (IsSheet(step))
        {
            if (step.sRangeMin != step.sRangeMax)
                return reason = "sheet with a range at step " + std::to_string(i), false;
            continue;
        }
        if (openIndex >= 0)
            return reason = "page step after the open step", false;
        // With steps 1-3, 4-10 and 11-open the expected starts are 1, 4 and 11; a step starting at
        // 5 after 1-3 is refused as a gap.
        if (step.sRangeMin != nextPage)
            return reason = "gap or overlap at step " + std::to_string(i), false;
        if (step.sRangeMax == -1)
            openIndex = i;
        else if (step.sRangeMax < step.sRangeMin || step.sRangeMax > 32000)
            return reason = "bad range at step " + std::to_string(i), false;
        else
            nextPage = step.sRangeMax + 1;
    }
    if (openIndex < 0)
        return reason = "no open step", false;
    // Sheets stand next to the page step they are anchored to.
    for (int i = 0; i < count; ++i)
    {
        const Step& step = steps[i];
        if (step.eProcess == 4)
        {
            // Skips the run of sheets in front of a page step, so several may share one anchor.
            // The step reached must start at the sheet's page.
            int j = i;
            while (j < count && steps[j].eProcess == 4)
                ++j;
            if (j >= count || steps[j].eProcess == 5 || steps[j].sRangeMin != step.sRangeMin)
                return reason = "sheet before not anchored at step " + std::to_string(i), false;
        }
        else if (step.eProcess == 5)
        {
            // The mirror image, looking backwards and comparing the end. A sheet after the open
            // step therefore carries -1 as its page.
            int j = i;
            while (j >= 0 && steps[j].eProcess == 5)
                --j;
            if (j < 0 || steps[j].eProcess == 4 || steps[j].sRangeMax != step.sRangeMax)
                return reason = "sheet after not anchored at step " + std::to_string(i), false;
        }
    }
    // The flag is read from step 0 alone. The open step must be last and follow a step that is not
    // a sheet before, because the table shifts each repeat by the end page of the step before the
    // last.
    if (steps[0].sRepeatEnabled != 0)
    {
        const bool repeatable = count >= 2 && openIndex == count - 1 && steps[count - 2].eProcess != 4;
        if (!repeatable)
            return reason = "repeat on a programme that cannot repeat", false;
    }
    return true;
}

// Index of the first step that holds the page, or -1. The open step takes any page not matched
// earlier: with 1-3, 4-10 and 11-open, page 7 gives 1 and page 50 gives 2. Page -1 asks for the
// open end itself. A sheet can match too, so a sheet before page 4 is found ahead of the step
// starting there.
int TLQ550_PageProgrammerLogicImpl::FindStep(const CDataTypePageProgrammer& program, int page)
{
    const int count = program.getNumberOfSteps();
    const Step* steps = program.m_sPageProgram.aPageProgramStepDataVector;
    for (int i = 0; i < count; ++i)
    {
        if (page == -1 ? steps[i].sRangeMax == -1
                       : (steps[i].sRangeMin <= page && page <= steps[i].sRangeMax) || steps[i].sRangeMax == -1)
            return i;
    }
    return -1;
}

// Same search, but page 4 here gives the page step even when a sheet stands in front of it.
int TLQ550_PageProgrammerLogicImpl::FindStepWithoutSheets(const CDataTypePageProgrammer& program, int page)
{
    const int count = program.getNumberOfSteps();
    const Step* steps = program.m_sPageProgram.aPageProgramStepDataVector;
    for (int i = 0; i < count; ++i)
    {
        if (IsSheet(steps[i]))
            continue;
        if (page == -1 ? steps[i].sRangeMax == -1
                       : (steps[i].sRangeMin <= page && page <= steps[i].sRangeMax) || steps[i].sRangeMax == -1)
            return i;
    }
    return -1;
}

// An index equal to the count appends. A full array or an index out of range is refused with the
// programme unchanged, so callers have to look at the result.
bool TLQ550_PageProgrammerLogicImpl::insertStep(CDataTypePageProgrammer& program, const Step& step, int index)
{
    const int count = program.getNumberOfSteps();
    const int max = SPageProgramTag::kMaxSteps;
    if (index < 0 || index > count || index >= max || count >= max)
        return false;
    Step* steps = program.m_sPageProgram.aPageProgramStepDataVector;
    // Moves from the end down, so that no step is overwritten before it has been copied.
    for (int i = count; i > index; --i)
        steps[i] = steps[i - 1];
    steps[index] = step;
    return true;
}

bool TLQ550_PageProgrammerLogicImpl::deleteStep(CDataTypePageProgrammer& program, int index)
{
    const int count = program.getNumberOfSteps();
    if (index < 0 || index >= count)
        return false;
    Step* steps = program.m_sPageProgram.aPageProgramStepDataVector;
    for (int i = index; i + 1 < count; ++i)
        steps[i] = steps[i + 1];
    // The freed last slot is blanked with the range 0 to 0; otherwise the last step would stand
    // there twice.
    Step empty;
    empty.sRangeMin = 0;
    empty.sRangeMax = 0;
    steps[count - 1] = empty;
    return true;
}

// A single step with process 0 or 1 and no repeat counts as off, whatever its media or staples,
// and the job settings may then overwrite it.
bool TLQ550_PageProgrammerLogicImpl::isPageProgrammerOn(const CDataTypePageProgrammer& program)
{
    const Step& first = program.m_sPageProgram.aPageProgramStepDataVector[0];
    return program.getNumberOfSteps() > 1 || (first.eProcess >= 2 && first.eProcess <= 5) || first.sRepeatEnabled != 0;
}

// ---------------------------------------------------------------------------
// Page ranges

int TLQ550_PageProgrammerLogicImpl::CheckSteps(const std::wstring& text) const
{
    // Stops at the first bad range and returns its code. AddModifyPageRanges runs this over the
    // whole text before any step is changed.
    for (const std::wstring& range : Tokenize(text, L','))
    {
        const int code = IsValidStep(range);
        if (code != PP_SUCCESS)
            return code;
    }
    return PP_SUCCESS;
}

int TLQ550_PageProgrammerLogicImpl::IsValidStep(const std::wstring& range) const
{
    // Blanks are let through here, but one inside a number, as in "1 2", still fails when the
    // digits are parsed.
    for (wchar_t c : range)
        if (!(c >= L'0' && c <= L'9') && c != L'-' && c != L' ' && c != L'\t')
            return PP_INVALID_PAGE_RANGE;
    if (std::count(range.begin(), range.end(), L'-') > 1 || (!range.empty() && range[0] == L'-'))
        return PP_INVALID_PAGE_RANGE;
    int first = 0;
    int last = 0;
    if (!GetRangeFromStep(range, first, last))
        return PP_INVALID_PAGE_RANGE;
    if (!(1 <= first && first <= last && last <= 32000))
        return PP_INVALID_PAGE_RANGE;
    if (At(0).sRepeatEnabled != 0)
    {
        int maxPage = std::numeric_limits<int>::min();
        // The open step's -1 cannot win over a real page, so this finds the end of the repeated
        // block. For 1-3 and 4-open it is 3, and page 4 is refused.
        for (const Step& step : m_pageProgram->m_sPageProgram.aPageProgramStepDataVector)
            maxPage = std::max<int>(maxPage, step.sRangeMax);
        if (first > maxPage || last > maxPage)
            return PP_RANGE_BEYOND_REPEAT;
    }
    return PP_SUCCESS;
}

// All or nothing: a failure puts back the programme, selection and mode as they were on entry. An
// empty range text skips the adding but still runs the settings check and the backup.
int TLQ550_PageProgrammerLogicImpl::AddModifyPageRanges(std::wstring pageRanges, std::wstring mediaJson)
{
    SPageProgrammerBackup before = GetCurrentBackupData();
    if (!pageRanges.empty())
    {
        const int code = CheckSteps(pageRanges);
        if (code != PP_SUCCESS)
        {
            RestoreWithBackupData(before);
            return code;
        }
        try
        {
            AddSteps(pageRanges, mediaJson);
        }
        catch (...)
        {
            // Whatever was thrown is reported as this one code. The restore is needed because
            // earlier ranges of the same text may already be in the programme.
            RestoreWithBackupData(before);
            return PP_TOO_MANY_STEPS;
        }
    }
    CheckSettingsAffectingCompletePP();
    const SPageProgrammerBackup after = GetCurrentBackupData();
    // Kept with the old state so that Undo can hand the typed text back.
    before.strPageRanges = pageRanges;
    PerformBackup(before, after);
    return PP_SUCCESS;
}

void TLQ550_PageProgrammerLogicImpl::AddSteps(const std::wstring& text, const std::wstring& mediaJson)
{
    std::vector<std::pair<int, int>> ranges;
    for (const std::wstring& range : Tokenize(text, L','))
    {
        int first = 0;
        int last = 0;
        if (!GetRangeFromStep(range, first, last))
            throw static_cast<int>(PP_INVALID_PAGE_RANGE);
        ranges.emplace_back(first, last);
    }
    const TLQ550_CMedia media = MediaFromJson(mediaJson);
    // Read before the selection is cleared, since the loop fills it anew with the resulting steps.
    // Change mode uses this same anchor for each range.
    const int anchor = m_selectedSteps.empty() ? 0 : m_selectedSteps.front();
    m_selectedSteps.clear();
    int result = -1;
    for (const auto& range : ranges)
    {
        if (m_mode == PP_MODE_CHANGE)
        {
            Log().debug("Changing page program");
            if (anchor < 0 || anchor >= StepCount())
                throw static_cast<int>(PP_TOO_MANY_STEPS);
            result = ChangeRangeForSelectedStep(range.first, range.second, anchor);
            // The change rules leave some overlaps unsettled; never keep a broken programme.
            std::string reason;
            if (!IsSoundProgram(*m_pageProgram, reason))
            {
                Log().warning("Range change refused: %s", reason.c_str());
                throw static_cast<int>(PP_TOO_MANY_STEPS);
            }
        }
        else if (m_mode == PP_MODE_ADD)
        {
            result = MergeStep(range.first, range.second, media);
        }
        // A result of -2 is accepted without selecting a step; other negative results abort. That
        // includes the initial -1, left in place when the mode is neither change nor add.
        if (result >= 0)
            m_selectedSteps.push_back(result);
        else if (result != -2)
            throw static_cast<int>(PP_TOO_MANY_STEPS);
    }
}

std::wstring TLQ550_PageProgrammerLogicImpl::GetSerializedPageProgrammer() const
{
    return stringToWString(ProgramJson(*m_pageProgram));
}

// ---------------------------------------------------------------------------
// Job settings

TLQ550_CMedia TLQ550_PageProgrammerLogicImpl::GetMediaToEnforceOnPageProgrammer() const
{
    // Three sources: the first media of the store's collection, the custom media, or for other
    // values the selected one. Where nothing is found the result is a default media.
    const std::wstring used = ReadSetting("Media type used");
    if (used == L"Printer default media")
    {
        TLQ550_CMedia media;
        TryGetFirstMedia(media);
        return media;
    }
    return MediaFromJson(ReadSetting(used == L"Custom media" ? "TempMediaJsonString" : "SelectedMediaJsonString"));
}

void TLQ550_PageProgrammerLogicImpl::EnforceJobSettingsOnPageProgrammer()
{
    EnforceMediaOnPageProgrammer();
    EnforcePlexityOnPageProgrammer();
    EnforceStaplesOnPageProgrammer();
}

void TLQ550_PageProgrammerLogicImpl::EnforceMediaOnPageProgrammer()
{
    At(0).mediaId = GetMediaToEnforceOnPageProgrammer();
}

void TLQ550_PageProgrammerLogicImpl::EnforcePlexityOnPageProgrammer()
{
    const bool tab = GetMediaToEnforceOnPageProgrammer().m_bIsTab;
    // The job's process applies unless the media is a tab and duplex tabs are not allowed; then
    // the step falls back to 0.
    At(0).eProcess = static_cast<Step::EProcessTag>(IsTabDuplexAllowed() || !tab ? m_jobProcess : 0);
}

void TLQ550_PageProgrammerLogicImpl::EnforceStaplesOnPageProgrammer()
{
    const std::wstring binding = ReadSetting("Binding");
    static const wchar_t* const kSingle[] = {L"StapleBottomLeft", L"StapleBottomRight", L"StapleOne", L"StapleTopLeft",
                                             L"StapleTopRight"};
    static const wchar_t* const kDouble[] = {L"StapleDualBottom", L"StapleDualLeft", L"StapleDualRight",
                                             L"StapleDualTop", L"StapleTwo"};
    // The five single positions become tag 1 and the five double ones tag 4, so the step does not
    // keep the position. Another binding leaves the tag as it is.
    for (const wchar_t* value : kSingle)
        if (binding == value)
            At(0).eSubsetStaple = static_cast<Step::ESubsetStapleTag>(1);
    for (const wchar_t* value : kDouble)
        if (binding == value)
            At(0).eSubsetStaple = static_cast<Step::ESubsetStapleTag>(4);
}

bool TLQ550_PageProgrammerLogicImpl::IsTabDuplexAllowed() const
{
    return ReadSetting("IsTabDuplexAllowed") == L"Yes";
}

bool TLQ550_PageProgrammerLogicImpl::IsTabStapleAllowed() const
{
    return ReadSetting("IsTabStapleAllowed") == L"Yes";
}

// Writes when the programme differs from the state after initialisation. An unchanged programme
// that is off is still written, with the job's current media put into its first step.
bool TLQ550_PageProgrammerLogicImpl::CommitSettingsToDataModel()
{
    const std::string json = ProgramJson(*m_pageProgram);
    if (json != m_initialSerialized)
    {
        DataModelValues values;
        values["PageProgrammerDataTypeJSONString"] = stringToWString(json);
        EnforcePageProgrammerSettingsOnJob(values);
        return m_dataModel.TrySetDataItems(values);
    }
    if (!isPageProgrammerOn(*m_pageProgram))
    {
        EnforceMediaOnPageProgrammer();
        DataModelValues values;
        values["PageProgrammerDataTypeJSONString"] = stringToWString(ProgramJson(*m_pageProgram));
        return m_dataModel.TrySetDataItems(values);
    }
    // Unchanged and in use: nothing to write, and nothing was refused.
    return true;
}

void TLQ550_PageProgrammerLogicImpl::EnforcePageProgrammerSettingsOnJob(DataModelValues& values)
{
    if (!isPageProgrammerOn(*m_pageProgram))
    {
        // For a programme that is off, media flows one of two ways: an empty or default media is
        // replaced by the job's, while one chosen in the step is passed to the job.
        const TLQ550_CMedia& first = At(0).mediaId;
        if (first.IsEmpty() || TLQ550_CDataTypeProxyMediaCollection::MediaHasDefaultMediaAttr(first))
            EnforceMediaOnPageProgrammer();
        else
            EnforcePageProgrammerMediaOnJob(values);
    }
    EnforcePageProgrammerStaplesOnJob(values);
}

void TLQ550_PageProgrammerLogicImpl::EnforcePageProgrammerMediaOnJob(DataModelValues& values)
{
    const std::wstring first = MediaJson(At(0).mediaId);
    // A match with the stored custom media needs just the type set, as its text is already in the
    // job.
    if (ReadSetting("TempMediaJsonString") == first)
    {
        values["Media type used"] = L"Custom media";
        return;
    }
    values["Media type used"] = L"Media catalog";
    values["SelectedMediaJsonString"] = first;
}

void TLQ550_PageProgrammerLogicImpl::EnforcePageProgrammerStaplesOnJob(DataModelValues& values) const
{
    std::wstring binding = L"StapleOff";
    // The first stapled step decides for the whole job: tags 0, 5, 1 give "StapleDualLeft".
    // Without any, "StapleOff" is written, replacing an earlier binding.
    for (int i = 0; i < StepCount(); ++i)
    {
        const int tag = At(i).eSubsetStaple;
        if (tag >= 1 && tag <= 3)
        {
            binding = L"StapleTopLeft";
            break;
        }
        if (tag >= 4 && tag <= 6)
        {
            binding = L"StapleDualLeft";
            break;
        }
    }
    values["Binding"] = binding;
}

// ---------------------------------------------------------------------------
// Undo

SPageProgrammerBackup TLQ550_PageProgrammerLogicImpl::GetCurrentBackupData() const
{
    SPageProgrammerBackup backup;
    backup.strPageProgram = stringToWString(ProgramJson(*m_pageProgram));
    backup.vSelectedSteps = m_selectedSteps;
    backup.eMode = m_mode;
    return backup;
}

void TLQ550_PageProgrammerLogicImpl::RestoreWithBackupData(const SPageProgrammerBackup& backup)
{
    auto program = std::make_unique<CDataTypePageProgrammer>();
    // The programme becomes a new object, so a reference taken through At() before this must not
    // be used afterwards. If the text cannot be read, the current programme stays.
    if (program->SerializeFromString(stringFromWString(backup.strPageProgram)))
        m_pageProgram = std::move(program);
    m_selectedSteps = backup.vSelectedSteps;
    m_mode = backup.eMode;
}

void TLQ550_PageProgrammerLogicImpl::PerformBackup(const SPageProgrammerBackup& before,
                                                   const SPageProgrammerBackup& after)
{
    std::vector<int> a = before.vSelectedSteps;
    std::vector<int> b = after.vSelectedSteps;
    // Sorted copies make the order of selection irrelevant; the same steps picked in another order
    // are no change.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (before.strPageProgram == after.strPageProgram && a == b && before.eMode == after.eMode)
        return;
    // One level of undo: the new backup replaces the one before.
    m_backups.clear();
    m_backups.push_back(before);
}

// Restores the last backup and returns the range text typed for that change. The text is also
// empty when there was nothing to undo or when the change was a reset.
std::wstring TLQ550_PageProgrammerLogicImpl::Undo()
{
    if (m_backups.empty())
        return std::wstring();
    const SPageProgrammerBackup backup = m_backups.back();
    RestoreWithBackupData(backup);
    m_backups.pop_back();
    return backup.strPageRanges;
}

void TLQ550_PageProgrammerLogicImpl::ResetToDefault()
{
    const SPageProgrammerBackup before = GetCurrentBackupData();
    m_pageProgram->ResetProgram();
    if (m_selectedSteps.empty())
    {
        m_lastAddedStepIndex = -1;
    }
    else
    {
        // After the reset step 0 stands in for whatever was selected; an empty selection stays
        // empty.
        m_selectedSteps = {0};
        m_lastAddedStepIndex = 0;
    }
    m_mode = PP_MODE_ADD;
    // Must follow the reset, which would otherwise discard the job's settings, and precede the
    // backup, so that the comparison sees the final state.
    EnforceJobSettingsOnPageProgrammer();
    PerformBackup(before, GetCurrentBackupData());
}
