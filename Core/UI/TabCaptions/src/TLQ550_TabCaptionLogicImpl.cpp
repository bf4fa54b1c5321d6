/*
 * Edits a working copy of the tab caption setting, which reaches the model only on commit. The
 * constructor loads the copy and expands the page programme into a flat list of tab pages; from
 * then on caption k and tab page k are paired by position alone. List edits read the selected row,
 * test it against their enable rule, write the whole caption list back and move the selection. The
 * getters derive table rows and preview from the copy and the tab pages, without changing either.
 */
#include "TLQ550_TabCaptionLogicImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ISystemCapabilities.h"
#include "LogToConsole.h"
#include "PaperSizeServices.h"
#include "StringServices.h"
#include "TabCaptionServices.h"

namespace
{
const char kTabCaptionKey[] = "SerializedTabCaptionDataType";
// The line break counts too: a two-line caption has 80 characters left beside its "\r\n".
const int kMaxCaptionChars = 82;
const int kTextAreaWidth = 37;
// 297 mm / 25.4 x 72 = 841.9 points, rounded.
const int kA4LengthInPoints = 842;

TLQ550_LogToConsole& Log()
{
    return TLQ550_LogToConsole::getSharedLoggingWithContext("TabCaptionLogic");
}

bool Loaded(TLQ550_CMedia& media, const std::wstring& json)
{
    return media.SerializeFromString(stringFromWString(json));
}
}  // namespace

TLQ550_TabCaptionLogicImpl::TLQ550_TabCaptionLogicImpl(IDataModel& dataModel, const ITranslate& translate,
                                                       const std::wstring& serializedPageProgram,
                                                       ISystemCapabilities* capabilities)
    : m_rDataModel(dataModel), m_rTranslate(translate), m_pCapabilities(capabilities),
      m_tabCaption(std::make_unique<CDataTypeTabCaption>())
{
    Log().debug("In TabCaptionLogicImpl Constructor");
    DataModelValues values;
    m_rDataModel.TryGetDataItems({kTabCaptionKey}, values);
    m_strSerializedTabCaption = values[kTabCaptionKey];
    const std::string json = stringFromWString(m_strSerializedTabCaption);
    // Without stored text the default object from the initialiser list stays in place.
    if (!json.empty())
        m_tabCaption->SerializeFromString(json);
    Log().debug("tab caption setting: %s", json.c_str());
    BuildTabPageList(serializedPageProgram);
}

TLQ550_TabCaptionLogicImpl::~TLQ550_TabCaptionLogicImpl() = default;

std::wstring TLQ550_TabCaptionLogicImpl::Text(const char* id) const
{
    return m_rTranslate.getTranslation(id, std::string());
}

void TLQ550_TabCaptionLogicImpl::BuildTabPageList(const std::wstring& serializedPageProgram)
{
    auto program = std::make_unique<CDataTypePageProgrammer>();
    program->SerializeFromString(stringFromWString(serializedPageProgram));
    const std::wstring sheetBefore = Text("IDS_PROCESS_SHEET_BEFORE");
    const std::wstring sheetAfter = Text("IDS_PROCESS_SHEET_AFTER");
    const std::wstring lastPage = Text("IDS_LAST_PAGE_V2");
    for (int i = 0; i < program->getNumberOfSteps(); ++i)
    {
        SPageProgramStepDataTag& step = program->m_sPageProgram.aPageProgramStepDataVector[i];
        // Other steps leave no entry, so positions in the list count tab pages only.
        if (!step.mediaId.m_bIsTab)
            continue;
        const int min = step.sRangeMin;
        const int max = step.sRangeMax;
        const int process = step.eProcess;
        const std::wstring media = stringToWString(step.mediaId.SerializedString());
        // Tested before the process, because an open end gives no last number to count to: a start
        // of 5 becomes the single entry "5-" plus the last-page text. Processes 4 and 5 also give
        // one entry each, while any other closed range gives one per page, so 3 to 5 takes up
        // three captions.
        if (min != -1 && max == -1)
            m_vPageMediaInfo.push_back({StringOf(min) + L"-" + lastPage, media});
        else if (process == 4)
            m_vPageMediaInfo.push_back({sheetBefore + L" " + StringOf(min), media});
        else if (process == 5)
            m_vPageMediaInfo.push_back({sheetAfter + L" " + (max == -1 ? lastPage : StringOf(max)), media});
        else
            for (int page = min; page <= max; ++page)
                m_vPageMediaInfo.push_back({StringOf(page), media});
    }
}

int TLQ550_TabCaptionLogicImpl::ValidateValue(int value, int min, int max)
{
    if (min <= value && value <= max)
        return value;
    // The nearer bound, used unless the value could still be the start of a longer number that
    // fits.
    const int candidate = value < min ? min : max;
    const size_t digits = std::to_string(max).size();
    // 64-bit and saturating: a long typed number must not overflow.
    int64_t scaled = value;
    // Appends zeros until a single digit is as long as the maximum. For 8 to 28, a typed 2 becomes
    // 20 and fits, so 2 is kept; 3 becomes 30 and does not, so the result is 8; 40 becomes 400 and
    // ends at 28.
    for (size_t i = 1; i < digits; ++i)
    {
        if (scaled > std::numeric_limits<int64_t>::max() / 10)
            scaled = std::numeric_limits<int64_t>::max();
        else if (scaled < std::numeric_limits<int64_t>::min() / 10)
            scaled = std::numeric_limits<int64_t>::min();
        else
            scaled *= 10;
    }
    if (min <= scaled && scaled <= max)
        return value;
    return candidate;
}

void TLQ550_TabCaptionLogicImpl::SetTabCycle(int value)
{
    m_tabCaption->m_iSetSize = ValidateValue(value, kMinSetSize, kMaxSetSize);
}

void TLQ550_TabCaptionLogicImpl::SetTopBottomIndent(int value)
{
    m_tabCaption->m_iTopBottom = ValidateValue(value, kMinIndent, kMaxIndent);
}

void TLQ550_TabCaptionLogicImpl::SetMargin(int value)
{
    m_tabCaption->m_iMargin = ValidateValue(value, kMinMargin, kMaxMargin);
}

void TLQ550_TabCaptionLogicImpl::SetFontSize(int value)
{
    m_tabCaption->m_iFontSize = ValidateValue(value, kMinFontSize, kMaxFontSize);
}

void TLQ550_TabCaptionLogicImpl::SetTextAlignment(ETabAlignment alignment)
{
    // The dialog's codes and the stored ones are separate enumerations, so each is mapped by name
    // and not cast. There is no default branch: an unknown code falls through without effect.
    switch (alignment)
    {
        case TABALIGNMENT_TOP: m_tabCaption->m_eAlignment = CDataTypeTabCaption::ALIGNMENT_TOP; break;
        case TABALIGNMENT_CENTER: m_tabCaption->m_eAlignment = CDataTypeTabCaption::ALIGNMENT_CENTRE; break;
        case TABALIGNMENT_BOTTOM: m_tabCaption->m_eAlignment = CDataTypeTabCaption::ALIGNMENT_BOTTOM; break;
    }
}

void TLQ550_TabCaptionLogicImpl::SetTextRotation(ETabRotation rotation)
{
    switch (rotation)
    {
        case TABROTATION_VERTICAL: m_tabCaption->m_eRotation = CDataTypeTabCaption::ROTATION_VERTICAL; break;
        case TABROTATION_90: m_tabCaption->m_eRotation = CDataTypeTabCaption::ROTATION_90; break;
        case TABROTATION_270: m_tabCaption->m_eRotation = CDataTypeTabCaption::ROTATION_270; break;
    }
}

void TLQ550_TabCaptionLogicImpl::SetFont(const std::wstring& fontName)
{
    // substr accepts names shorter than 40 characters, the empty one included, since it starts at
    // 0.
    SetFixedText(m_tabCaption->m_strSelectedFont, fontName.substr(0, 40));
}

int TLQ550_TabCaptionLogicImpl::GetNumberOfCaptionsUsed() const
{
    return static_cast<int>(m_tabCaption->getCaptions().size());
}

bool TLQ550_TabCaptionLogicImpl::IsAddEnabled() const
{
    return GetNumberOfCaptionsUsed() < CDataTypeTabCaption::kMaxCaptions;
}

bool TLQ550_TabCaptionLogicImpl::IsDeleteEnabled() const
{
    // Only the lower bound of the row is tested here and in the move-up rule; DeleteCaption and
    // MoveCaptionUp check the upper bound themselves before they index the list.
    return GetNumberOfCaptionsUsed() > 0 && m_selection.iRow >= 0;
}

bool TLQ550_TabCaptionLogicImpl::IsMoveCaptionUpEnabled() const
{
    return GetNumberOfCaptionsUsed() > 0 && m_selection.iRow > 0;
}

bool TLQ550_TabCaptionLogicImpl::IsMoveCaptionDownEnabled() const
{
    // Covers both bounds, so MoveCaptionDown can swap without a further check; with no captions
    // the limit is -1 and no row passes.
    return m_selection.iRow >= 0 && m_selection.iRow < GetNumberOfCaptionsUsed() - 1;
}

bool TLQ550_TabCaptionLogicImpl::IsTabSetSizeEnabled() const
{
    const int s = m_selection.iRow;
    // False only for a selected caption that has a tab page: there the cycle length of the page's
    // medium replaces the set size, as the preview shows.
    return s < 0 || s >= GetNumberOfCaptionsUsed() || s >= static_cast<int>(m_vPageMediaInfo.size());
}

bool TLQ550_TabCaptionLogicImpl::IsDuplexTabAllowed() const
{
    DataModelValues values;
    m_rDataModel.TryGetDataItems({"IsTabDuplexAllowed"}, values);
    return values["IsTabDuplexAllowed"] == L"Yes";
}

void TLQ550_TabCaptionLogicImpl::MoveCaptionUp()
{
    std::vector<std::wstring> captions = m_tabCaption->getCaptions();
    const int s = m_selection.iRow;
    // A selection beyond the list (set from outside) moves nothing.
    if (!IsMoveCaptionUpEnabled() || s >= static_cast<int>(captions.size()))
        return;
    std::swap(captions[s], captions[s - 1]);
    m_tabCaption->setCaptions(captions);
    // The selection follows the moved caption, so repeated calls carry the same caption further
    // up.
    m_selection.iRow = s - 1;
}

void TLQ550_TabCaptionLogicImpl::MoveCaptionDown()
{
    if (!IsMoveCaptionDownEnabled())
        return;
    std::vector<std::wstring> captions = m_tabCaption->getCaptions();
    const int s = m_selection.iRow;
    std::swap(captions[s], captions[s + 1]);
    m_tabCaption->setCaptions(captions);
    m_selection.iRow = s + 1;
}

void TLQ550_TabCaptionLogicImpl::DeleteCaption()
{
    std::vector<std::wstring> captions = m_tabCaption->getCaptions();
    const int s = m_selection.iRow;
    if (!IsDeleteEnabled() || s >= static_cast<int>(captions.size()))
        return;
    captions.erase(captions.begin() + s);
    m_tabCaption->setCaptions(captions);
    // Selects the row above the deleted one. Deleting the first row selects the new first row, or
    // none once the list is empty.
    m_selection.iRow = s > 0 ? s - 1 : (captions.empty() ? -1 : 0);
}

void TLQ550_TabCaptionLogicImpl::AddCaption()
{
    if (!IsAddEnabled())
        return;
    std::vector<std::wstring> captions = m_tabCaption->getCaptions();
    const std::wstring base = Text("IDS_CAPTION");
    const int n = static_cast<int>(captions.size());
    const int p = static_cast<int>(m_vPageMediaInfo.size());
    const int s = m_selection.iRow;
    // The first add fills the list in one go, whatever is selected: three tab pages give three
    // captions numbered 1 to 3, cut off at the maximum, with the first selected.
    if (n == 0 && p > 0)
    {
        for (int k = 1; k <= std::min(p, static_cast<int>(CDataTypeTabCaption::kMaxCaptions)); ++k)
            captions.push_back(base + StringOf(k));
        m_selection.iRow = 0;
    }
    else if (s == -1)
    {  // NOLINT(bugprone-branch-clone): no selection appends, as the last row selected does
        captions.push_back(base);
        m_selection.iRow = n;
    }
    else if (s >= 0 && s < n - 1)
    {
        // The new caption goes directly below the selected one and becomes the selection: with row
        // 1 of four selected it lands in row 2, and the later captions shift to the next tab page.
        captions.insert(captions.begin() + s + 1, base);
        m_selection.iRow = s + 1;
    }
    else if (s == n - 1)
    {
        captions.push_back(base);
        m_selection.iRow = n;
    }
    else
    {
        // The selected row lies outside the list, so neither captions nor selection change.
        return;
    }
    m_tabCaption->setCaptions(captions);
}

int TLQ550_TabCaptionLogicImpl::ChangeCaptionText(const std::wstring& text)
{
    Log().debug("caption text in logic: %s", stringFromWString(text).c_str());
    const std::vector<std::wstring> lines = splitOnNewline(text);
    std::wstring joined;
    if (!lines.empty())
        joined = lines[0];
    if (lines.size() >= 2)
        joined += L"\r\n" + lines[1];
    // The checks run in order of precedence: a text with three lines reports too many lines even
    // if its first two are also too long. Length is measured on the joined text, as it would be
    // stored.
    int result = TABCAPTION_TEXT_STORED;
    if (lines.size() > 2)
        result = TABCAPTION_TEXT_TOO_MANY_LINES;
    else if (joined.empty())
        result = TABCAPTION_TEXT_EMPTY;
    else if (joined.size() > static_cast<size_t>(kMaxCaptionChars))
        result = TABCAPTION_TEXT_TOO_LONG;
    std::vector<std::wstring> captions = m_tabCaption->getCaptions();
    const int s = m_selection.iRow;
    // The result judges the text alone; without a valid selected row it is returned and no caption
    // changes.
    if (result == TABCAPTION_TEXT_STORED && s >= 0 && s < static_cast<int>(captions.size()))
    {
        captions[s] = joined;
        m_tabCaption->setCaptions(captions);
    }
    return result;
}

std::wstring TLQ550_TabCaptionLogicImpl::DisplayForm(const std::wstring& text)
{
    // A mark already in the text is escaped before line breaks turn into marks; in the other order
    // the new marks would be escaped as well. "a¬b", a line break and "c" show as "a\¬b¬c".
    return Replace(Replace(text, L"\u00AC", L"\\\u00AC"), L"\r\n", L"\u00AC");
}

STabCaptionData TLQ550_TabCaptionLogicImpl::Row(const std::vector<std::wstring>& captions, int k, bool raw) const
{
    STabCaptionData row;
    row.strSerialNumber = StringOf(k + 1);
    // k has to be a valid caption index, which both callers ensure. Captions beyond the last tab
    // page keep an empty page range.
    row.strCaptionText = raw ? captions[k] : DisplayForm(captions[k]);
    if (k < static_cast<int>(m_vPageMediaInfo.size()))
        row.strPageRange = m_vPageMediaInfo[k].strPageRange;
    return row;
}

std::vector<STabCaptionData> TLQ550_TabCaptionLogicImpl::GetTabCaptionsStepDataForUI() const
{
    const std::vector<std::wstring> captions = m_tabCaption->getCaptions();
    std::vector<STabCaptionData> rows;
    // Only the caption cell being edited is raw, so that the editor gets real line breaks and no
    // escape characters.
    for (int k = 0; k < static_cast<int>(captions.size()); ++k)
        rows.push_back(Row(captions, k, k == m_selection.iRow && m_selection.iColumn == 1));
    return rows;
}

STabCaptionData TLQ550_TabCaptionLogicImpl::GetTabCaptionsStepDataForSelection(
    const STableSelectionIndex& selection) const
{
    const std::vector<std::wstring> captions = m_tabCaption->getCaptions();
    if (selection.iRow < 0 || selection.iRow >= static_cast<int>(captions.size()))
        return STabCaptionData();
    const bool raw = selection.iRow == m_selection.iRow && selection.iColumn == m_selection.iColumn;
    return Row(captions, selection.iRow, raw);
}

int TLQ550_TabCaptionLogicImpl::SheetLengthInPoints(const TLQ550_CMedia& media) const
{
    double dimension = media.m_iLength;
    if (m_pCapabilities)
    {
        PaperSizeLimits limits = m_pCapabilities->GetEnginePaperSizeLimits();
        // A sheet longer than the engine's maximum height is measured by its width: with a limit
        // of 3300, a sheet of 4200 by 2970 counts as 2970. Without usable limits the length
        // stands.
        if (PaperSizeServices::ConvertSizeLimits(limits, PAPERSIZEUNIT_TENTH_MM) && limits.m_dMaxHeight > 0 &&
            media.m_iLength > limits.m_dMaxHeight)
            dimension = media.m_iWidth;
    }
    // Tenths of a millimetre to points, 254 to the inch: 2970 gives 841.9, rounded to 842.
    return static_cast<int>(std::floor(dimension / 254.0 * 72.0 + 0.5));
}

STabCaptionSettingsForPreview TLQ550_TabCaptionLogicImpl::GetTabCaptionsSettingsForPreview(
    const STableSelectionIndex& selection) const
{
    const CDataTypeTabCaption& value = *m_tabCaption;
    // Alignment and rotation are taken from the serialised text, the form in which
    // TabCaptionServices is given the setting.
    const std::wstring json = stringToWString(m_tabCaption->SerializedString());
    STabCaptionSettingsForPreview preview;
    preview.strFontName = value.getFont();
    preview.eTabAlignment = TabCaptionServices::GetTabAlignment(json);
    preview.eTabRotation = TabCaptionServices::GetTabRotation(json);
    preview.bBoldFont = value.m_eBold != 0;
    preview.bItalicFont = value.m_eItalic != 0;
    preview.iTopBottomIndent = value.m_iTopBottom;
    preview.iFontSize = value.m_iFontSize;
    preview.iMargin = value.m_iMargin;
    preview.iTextAreaWidth = kTextAreaWidth;
    preview.iSetSize = value.m_iSetSize;
    // A set size or cycle below 1 counts as 1 inside the height rule.
    preview.iTextAreaHeight =
        TabCaptionServices::GetTabTextAreaHeightInPSPoints(kA4LengthInPoints, value.m_iSetSize, value.m_iTopBottom);
    const std::vector<std::wstring> captions = value.getCaptions();
    // Up to here the preview rests on the setting's own set size and an A4 sheet. That stands for
    // a row outside the list, with no caption text, and for a caption without a tab page.
    const int r = selection.iRow;
    if (r < 0 || r >= static_cast<int>(captions.size()))
        return preview;
    preview.strCaptionText = captions[r];
    if (r < static_cast<int>(m_vPageMediaInfo.size()))
    {
        TLQ550_CMedia media(L"", L"", L"", 0, 0, 0, 0, 0, false, false);
        Loaded(media, m_vPageMediaInfo[r].strMedia);
        // The page's medium overrides the set size, and the height is computed anew from its sheet
        // length; the indent still comes from the setting.
        preview.iSetSize = media.m_iCycleLength;
        preview.iTextAreaHeight = TabCaptionServices::GetTabTextAreaHeightInPSPoints(
            SheetLengthInPoints(media), preview.iSetSize, value.m_iTopBottom);
    }
    return preview;
}

int TLQ550_TabCaptionLogicImpl::GetSetSizeForSeparatorLine() const
{
    if (m_vPageMediaInfo.empty())
        return 0;
    // Media are compared as JSON text, so a difference in any serialised field counts as another
    // medium and gives 0.
    for (const SPageRangeAndMediaInfo& page : m_vPageMediaInfo)
        if (page.strMedia != m_vPageMediaInfo.front().strMedia)
            return 0;
    TLQ550_CMedia media(L"", L"", L"", 0, 0, 0, 0, 0, false, false);
    Loaded(media, m_vPageMediaInfo.front().strMedia);
    return media.m_iCycleLength;
}

void TLQ550_TabCaptionLogicImpl::ResetToDefault()
{
    // Only the working copy is replaced; the model keeps its setting until the next commit.
    m_tabCaption = std::make_unique<CDataTypeTabCaption>();
    m_selection.iRow = -1;
}

bool TLQ550_TabCaptionLogicImpl::CommitSettingsToDataModel()
{
    // A first digit may sit below the range while typing; it never commits.
    m_tabCaption->m_iFontSize = std::clamp<int32_t>(m_tabCaption->m_iFontSize, kMinFontSize, kMaxFontSize);
    DataModelValues values;
    // Serialised after the clamp, which changes the working copy itself: a font size left at 2 is
    // written as 8 and also reads 8 in later previews.
    values[kTabCaptionKey] = stringToWString(m_tabCaption->SerializedString());
    return m_rDataModel.TrySetDataItems(values);
}
