#include "InjectorTabCaption.h"

#include <cstdarg>
#include <cstdio>
#include <list>
#include <tuple>
#include <utility>
#include <vector>

#include "DataTypesPageProgramme.h"
#include "LogToConsole.h"
#include "StringServices.h"
#include "TabCaptionServices.h"
#include "WLogging.h"

namespace
{
// A programme's ranges are 16-bit; 250 steps of them would make millions of
// records from one job option. Sheets beyond this are plain pages.
const std::size_t kMaxSheets = 1 << 16;

// The width of the caption page, across the tab.
const double kCaptionWidth = 37.0;

// Drawn captions kept for reuse; more are dropped and drawn again.
const std::size_t kMaxDrawnCaptions = 256;

std::string Format(const char* format, ...) TLQ550_PRINTF_FORMAT(1, 2);
std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char buffer[1024];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return std::string();
    return std::string(buffer,
                       static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1);
}

void Log(const std::string& text)
{
    WLogging(text.c_str());
}

// Formatted only when debug lines are written: some come once per page.
void LogDebug(const char* format, ...) TLQ550_PRINTF_FORMAT(1, 2);
void LogDebug(const char* format, ...)
{
    if (!WLoggingDebugEnabled())
        return;
    va_list args;
    va_start(args, format);
    char buffer[1024];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n >= 0)
        WLogging(buffer);
}

int Points(int tenthMm)
{
    return TabCaptionServices::TenthMmToPoints(tenthMm);
}

std::string Value(const DataModelValues& values, const char* key)
{
    const auto it = values.find(key);
    return it == values.end() ? std::string() : stringFromWString(it->second);
}
}  // namespace

InjectorTabCaption::InjectorTabCaption(const IDataModel& dataModel, const ppd_size_t& pageSize, int engineMaxHeight,
                                       TabCaptionRenderer renderer)
    : m_eState(0), m_bStarted(false), m_bPageHasPageSetup(true), m_bSetsPageSizes(false), m_bProceduresWritten(false),
      m_iCurrentSheet(0), m_iCurrentDocumentSheet(0), m_bInTab(false), m_pDataModel(&dataModel),
      m_TabCaption(new CDataTypeTabCaption), m_iLastCaptionSheet(0), m_iLastReenableSheet(0), m_iPageNr(0),
      m_iInsertedSheets(0), m_bEndOfDocument(false), m_iEndIndex(0), m_iRepeatStartSheet(-1), m_bRepeatStarted(false),
      m_iEngineMaxHeight(engineMaxHeight), m_dLargestPageSide(engineMaxHeight), m_PageSize(pageSize),
      m_Renderer(std::move(renderer))
{
}

InjectorTabCaption::~InjectorTabCaption() = default;

int32_t InjectorTabCaption::MediaKey(const TLQ550_CMedia& media)
{
    const auto image = media.GetByteImage();
    uint32_t sum = 0;  // wraps like the 32-bit sum it stands for
    for (std::size_t i = 0; i < image.size(); ++i)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(image[i])) * static_cast<int32_t>(i + 1));
    return static_cast<int32_t>(sum);
}

std::string InjectorTabCaption::ReplaceString(std::string text, const std::string& search,
                                              const std::string& replacement)
{
    if (search.empty())
        return text;
    std::string::size_type at = 0;
    while ((at = text.find(search, at)) != std::string::npos)
    {
        text.replace(at, search.size(), replacement);
        at += replacement.size();
    }
    return text;
}

InjectData InjectorTabCaption::GetInjectString(PSInjectionPointEnum ePoint, int iPage)
{
    InjectData data;
    m_iPageNr = iPage;
    UpdateIndexes();
    if (!m_bStarted)
    {
        m_bStarted = true;
        if (m_eState == 0)
            ParsePageProgram();
        // The deciding call answers its own point too, so that a document
        // whose first comment is a page line loses nothing.
        UpdateIndexes();
    }
    if (m_eState != 1)
        return data;

    switch (ePoint)
    {
        case PSINJECTIONPOINT_PAGE:
            if (m_bPageHasPageSetup)
            {
                data.m_strBefore = InsertSheetInsertPart0();
                data.m_strAfter = InsertAfterPage();
            }
            else
            {
                // No page-setup point will come: the sheets inserted ahead of the
                // page and its page size go ahead of the page line, so that
                // whatever is drawn behind the line stays; its caption behind it.
                // Each call moves the injector on: they run in this order.
                data.m_strBefore = InsertSheetInsertPart0();
                InsertSheetsBefore(data.m_strBefore);
                data.m_strBefore += InsertAfterPage();
                data.m_strAfter = InsertTabCaptionInPage();
            }
            break;
        case PSINJECTIONPOINT_BEGINPROLOG:
        case PSINJECTIONPOINT_ENDPROLOG:
        case PSINJECTIONPOINT_BEGINSETUP:
        case PSINJECTIONPOINT_ENDSETUP: data.m_strBefore = InsertSheetInsertPart0(); break;
        case PSINJECTIONPOINT_BEGINPAGESETUP:
            data.m_strBefore = InsertSheetInsertPart0();
            InsertInBetweenSheets(data.m_strBefore);
            data.m_strAfter = InsertTabCaptionInPage();
            break;
        case PSINJECTIONPOINT_TRAILER: data.m_strAfter = InsertTrailer(); break;
        case PSINJECTIONPOINT_EOF: EndOfDocument(data.m_strBefore); break;
        default: break;
    }
    return data;
}

std::string InjectorTabCaption::InjectAtEndOfInput(int iPage)
{
    return GetInjectString(PSINJECTIONPOINT_EOF, iPage).m_strBefore;
}

bool InjectorTabCaption::DrawsCaptions()
{
    if (m_eState == 0)
        ParsePageProgram();
    for (const sheetInfo& sheet : m_SheetList)
        if (sheet.iCaptionIndex != -1)
            return true;
    return false;
}

void InjectorTabCaption::ParsePageProgram()
{
    m_eState = 2;
    // The programme's text is long: it is written and read only for a job
    // that uses it.
    DataModelValues values;
    if (!m_pDataModel->TryGetDataItems({"Page programmer used"}, values) ||
        Value(values, "Page programmer used") != "Yes")
        return;
    values.clear();
    if (!m_pDataModel->TryGetDataItems(
            {"PageProgrammerDataTypeJSONString", "SerializedTabCaptionDataType", "SelectedMediaJsonString"}, values))
        return;
    // The record of every step is built only for a job that uses the
    // programme, and kept no longer than the sheet list takes to read it.
    const auto programme = std::make_unique<CDataTypePageProgrammer>();
    programme->SerializeFromString(Value(values, "PageProgrammerDataTypeJSONString"));
    m_TabCaption->SerializeFromString(Value(values, "SerializedTabCaptionDataType"));
    m_JobMedia.SerializeFromString(Value(values, "SelectedMediaJsonString"));

    int sheetCounter = 0, pageCounter = 0, captionCounter = 0;
    std::map<int32_t, int> tabCounters;
    const int steps = programme->getNumberOfSteps();
    // The list is sized once: a programme may ask for tens of thousands of sheets.
    std::size_t sheets = 0;
    for (int i = 0; i < steps && sheets < kMaxSheets; ++i)
    {
        const SPageProgramStepDataTag& step = programme->m_sPageProgram.aPageProgramStepDataVector[i];
        const int last = step.sRangeMax == -1 ? step.sRangeMin : step.sRangeMax;
        if (last >= step.sRangeMin)
            sheets += static_cast<std::size_t>(last - step.sRangeMin + 1);
    }
    m_SheetList.reserve(sheets < kMaxSheets ? sheets : kMaxSheets);
    for (int i = 0; i < steps; ++i)
    {
        const SPageProgramStepDataTag& step = programme->m_sPageProgram.aPageProgramStepDataVector[i];
        const TLQ550_CMedia& media = MediaKey(step.mediaId) == 0 ? m_JobMedia : step.mediaId;
        if (!ParseIntoSheetList(step, media, sheetCounter, pageCounter, captionCounter, tabCounters))
        {
            Log("ERROR: page programme longer than 65536 sheets; the rest of the document prints as plain pages");
            break;
        }
    }
    for (const sheetInfo& sheet : m_SheetList)
        if (sheet.iPageNr == -1 || sheet.media.m_bIsTab)
            m_bSetsPageSizes = true;
    m_eState = 1;
}

bool InjectorTabCaption::ParseIntoSheetList(const SPageProgramStepDataTag& step, const TLQ550_CMedia& media,
                                            int& sheetCounter, int& pageCounter, int& captionCounter,
                                            std::map<int32_t, int>& tabCounters)
{
    const int first = step.sRangeMin;
    int last = step.sRangeMax;
    const bool openEnded = last == -1;
    if (openEnded)
        last = first;
    const bool tab = media.m_bIsTab;
    sheetMedia sm;
    sm.iKey = MediaKey(media);
    sm.m_iWidth = media.m_iWidth;
    sm.m_iLength = media.m_iLength;
    sm.m_iCycleLength = media.m_iCycleLength;
    sm.m_bIsTab = tab;
    const int32_t key = sm.iKey;
    if (tabCounters.find(key) == tabCounters.end())
        tabCounters[key] = 1;
    if (step.sRepeatEnabled != 0)
        m_iRepeatStartSheet = sheetCounter + 1;

    int& n = tabCounters[key];
    auto giveTab = [&](sheetInfo& si) {
        si.iTabCycleIndex = n;
        si.iCaptionIndex = captionCounter++;
        ++n;
    };

    // A range may hold thousands of sheets: their debug lines are written
    // only when debug lines are, and each sheet is added at the list's end.
    const bool debug = WLoggingDebugEnabled();
    for (int page = first; page <= last; ++page)
    {
        if (m_SheetList.size() >= kMaxSheets)
            return false;
        ++sheetCounter;
        sheetInfo si;
        si.media = sm;
        si.bOpenEnded = openEnded;
        // Sides alternate with the page's place in its own step.
        const bool evenPlace = (page - first) % 2 == 0;
        switch (static_cast<int>(step.eProcess))
        {
            case 0:
                if (debug)
                    Log("PROCESS_SIMPLEX");
                si.bFront = true;
                si.iPageNr = ++pageCounter;
                if (tab)
                    giveTab(si);
                break;
            case 1:
            case 2:
            case 3:
                if (debug)
                    Log(step.eProcess == 3 ? "PROCESS_FTB" : "PROCESS_DUPLEX");
                si.bFront = step.eProcess == 3 ? !evenPlace : evenPlace;
                si.iPageNr = ++pageCounter;
                if (tab && si.bFront)
                    giveTab(si);
                break;
            case 4:
            case 5:
                if (debug)
                    Log(step.eProcess == 4 ? "PROCESS_SHEETBEFORE" : "PROCESS_SHEETAFTER");
                si.bFront = true;
                si.iPageNr = -1;
                if (tab)
                    giveTab(si);
                break;
            default:
                // A step without a process of its own prints its pages as plain
                // front sides.
                if (debug)
                    Log(step.eProcess == -1 ? "KEEP_THE_SAME" : "PROCESS_BACKPLEX");
                si.bFront = true;
                si.iPageNr = ++pageCounter;
                break;
        }
        if (debug)
        {
            LogDebug("si pagenr %d", si.iPageNr);
            LogDebug("sheetnr %d", sheetCounter);
            LogDebug("si tabcycleindex %d", si.iTabCycleIndex);
            LogDebug("si captionindex %d", si.iCaptionIndex);
            LogDebug("si media %d", key);
            Log(si.bFront ? "si front" : "si back");
            Log(tab ? "si tabbed " : "si not tabbed ");
            Log("------------------------");
        }
        m_SheetList.push_back(si);
    }
    return true;
}

const sheetInfo* InjectorTabCaption::Sheet(int n) const
{
    return n >= 1 && static_cast<std::size_t>(n) <= m_SheetList.size() ? &m_SheetList[n - 1] : nullptr;
}

sheetInfo* InjectorTabCaption::Sheet(int n)
{
    return n >= 1 && static_cast<std::size_t>(n) <= m_SheetList.size() ? &m_SheetList[n - 1] : nullptr;
}

void InjectorTabCaption::MarkCurrentSheetPlaced()
{
    if (sheetInfo* sheet = Sheet(m_iCurrentSheet))
        sheet->bPlaced = true;
}

bool InjectorTabCaption::CurrentSheetIsTab() const
{
    const sheetInfo* sheet = CurrentSheet();
    return sheet && sheet->media.m_bIsTab;
}

void InjectorTabCaption::UpdateIndexes()
{
    const int P = m_iPageNr, I = m_iInsertedSheets, R = m_iRepeatStartSheet;
    const sheetInfo* sheet = CurrentSheet();
    if (sheet)
    {
        if (!m_bRepeatStarted && m_iEndIndex == 0 && R != m_iCurrentSheet && !sheet->bOpenEnded)
        {
            m_iCurrentSheet = P + I;
            if (m_iCurrentSheet == R)
            {
                m_iCurrentSheet = 1;
                m_bRepeatStarted = true;
            }
        }
        else if (R != -1)
        {
            m_bRepeatStarted = true;
            // The sheets ahead of the repeating step come round again; a
            // programme that repeats from its first sheet repeats all of it.
            int x = P + I;
            const int cycle = R > 1 ? R - 1 : static_cast<int>(m_SheetList.size());
            if (x >= R && cycle > 0)
                x = (x - 1) % cycle + 1;
            m_iCurrentSheet = x;
        }
        else
        {
            if (m_bEndOfDocument)
                m_iCurrentSheet = I + m_iEndIndex;
            if (m_iEndIndex == 0)
                m_iEndIndex = P + 1;
        }
    }
    else if (m_iCurrentSheet == 0)
    {
        m_iCurrentSheet = P + I;
    }
    m_iCurrentDocumentSheet = P + I;
    LogDebug(
        " ----------- currentsheet is : %d   , pageNr %d   ,  inserted sheets %d    endindex %d      "
        "currentdocumentsheet %d",
        m_iCurrentSheet, P, I, m_iEndIndex, m_iCurrentDocumentSheet);
}

std::string InjectorTabCaption::PageSizeFeature(const char* name, int width, int length) const
{
    // No mark of its own: the feature leaves the operand stack as it found it.
    return Format(
        "%%%%BeginFeature: *%s\r\n/setmedia where {pop <</PageSize [%d %d]>> setmedia} "
        "{<</PageSize [%d %d] >> setpagedevice} ifelse\r\n%%%%EndFeature\r\n",
        name, width, length, width, length);
}

std::string InjectorTabCaption::SelectTabFeature(int width, int length) const
{
    // The page's content is centred along the tab sheet's length: the page
    // the tab carries has the size the document asks for while the tab is
    // current, else the size the device last took from it, else the job's,
    // whose shift is known here. TabCentre keeps both for when the document
    // asks for its size after this.
    const int jobShift = static_cast<int>((static_cast<float>(length) - m_PageSize.length) * 0.5f);
    return PageSizeFeature("Select Tab inclusive", width, length) + "userdict /TabSheetCurrent true put\r\n" +
           Format("%d %d TabCentre\r\n", length, jobShift);
}

std::string InjectorTabCaption::EndTabFeature(int width, int length) const
{
    // The page after a tab prints at the size the document asked for while
    // the tab was current, else at the size the device last took from it
    // (which may have been once, in its setup), else at the job's size, else
    // at the fallback size. Each is asked for inside stopped, so that a size
    // the device refuses falls back to the next one instead of ending the
    // job. The device's size is kept only once it took it.
    const int fallbackWidth = static_cast<int>(m_FallbackPageSize.width);
    const int fallbackLength = static_cast<int>(m_FallbackPageSize.length);
    const std::string fallback =
        fallbackWidth > 0 && fallbackLength > 0 && (fallbackWidth != width || fallbackLength != length)
            ? Format("[%d %d] false ", fallbackWidth, fallbackLength)
            : std::string();
    return "userdict /TabSheetCurrent false put\r\n" +
           Format(
               "%%%%BeginFeature: *End Tab inclusive\r\n"
               "mark %s[%d %d] false\r\n"
               "userdict /DocumentPageSize known {userdict /DocumentPageSize get false} if\r\n"
               "userdict /HeldPageSize known {userdict /HeldPageSize get true "
               "userdict /HeldPageSize undef} if\r\n"
               "{counttomark 0 eq {exit} if\r\n"
               "exch mark exch {<</PageSize 3 -1 roll>> "
               "/setmedia where {pop setmedia} {setpagedevice} ifelse} stopped\r\n"
               "{cleartomark pop} {cleartomark {userdict /DocumentPageSize currentpagedevice /PageSize get "
               "aload pop 2 array astore put} if exit} ifelse\r\n"
               "} loop cleartomark\r\n"
               "%%%%EndFeature\r\n",
               fallback.c_str(), width, length);
}

std::string InjectorTabCaption::InsertAfterPage()
{
    const sheetInfo* sheet = CurrentSheet();
    if (sheet && sheet->media.m_bIsTab)
    {
        int w = Points(sheet->media.m_iWidth), l = Points(sheet->media.m_iLength);
        if (l > m_iEngineMaxHeight)
            std::swap(w, l);
        m_bInTab = true;
        return SelectTabFeature(w, l);
    }
    if (m_bInTab && sheet && sheet->iPageNr != -1)
    {
        m_bInTab = false;
        return EndTabFeature(static_cast<int>(m_PageSize.width), static_cast<int>(m_PageSize.length));
    }
    if (m_bInTab && !sheet)
    {
        // A plain page beyond the programme.
        m_bInTab = false;
        return EndTabFeature(static_cast<int>(m_PageSize.width), static_cast<int>(m_PageSize.length));
    }
    return std::string();
}

std::string InjectorTabCaption::InsertSheetInsertPart0()
{
    // Once, ahead of the document's prolog when it has one, so that a prolog
    // that binds its procedures keeps the name and its requests come here
    // too. Every page size the device takes from the document is kept, for
    // the pages after a tab; one it refuses is not. While a tab sheet is
    // current, the document's own page-size requests are held back for the
    // end of the tab (a converted PDF asks for its size on every page and
    // would undo the tab's); the rest of a request, and every request
    // outside tab sheets, goes to the device as asked. The imaging
    // box goes with a page size left out: the document asks for the box of
    // its own size. A request on a tab sheet leaves the graphics state as the
    // device's own would, and the page's content centred for the size the
    // document now has. In userdict, which every later point can reach.
    if (m_bProceduresWritten || !m_bSetsPageSizes)
        return std::string();
    m_bProceduresWritten = true;
    // A size counts for the centring when each side is a point to the
    // longest page side.
    const std::string longest = stringFromWString(PrecisionStringOf(m_dLargestPageSide, 4));
    return "userdict begin\r\n"
           "/SheetLength {\r\n"
           "dup length 2 eq {true 1 index {dup type dup /integertype eq exch /realtype eq or\r\n"
           "{dup 1 ge exch " +
           longest +
           " le and} {pop false} ifelse and} forall} {false} ifelse\r\n"
           "{1 get true} {pop false} ifelse\r\n"
           "} bind def\r\n"
           "/TabRecentre {\r\n"
           "userdict /TabCentring known {\r\n"
           "userdict /TabCentring get aload pop\r\n"
           "userdict /HeldPageSize known {userdict /HeldPageSize get SheetLength} {false} ifelse\r\n"
           "dup not {pop userdict /DocumentPageSize known {userdict /DocumentPageSize get SheetLength} {false} "
           "ifelse} if\r\n"
           "{exch pop sub 0.5 mul cvi} {exch pop} ifelse\r\n"
           "0 exch translate\r\n"
           "} if\r\n"
           "} bind def\r\n"
           "/TabCentre {2 array astore userdict /TabCentring 3 -1 roll put TabRecentre} bind def\r\n"
           "/old_setpagedevice /setpagedevice load def\r\n"
           "/setmedia systemdict /setpagedevice get def\r\n"
           "/TabSheetCurrent false def\r\n"
           "/setpagedevice {\r\n"
           "dup type /dicttype eq {dup /PageSize known {dup /PageSize get\r\n"
           "dup type dup /arraytype eq exch /packedarraytype eq or {length 2 eq} {pop false} ifelse\r\n"
           "} {false} ifelse} {false} ifelse\r\n"
           "userdict /TabSheetCurrent get 2 index type /dicttype eq and {\r\n"
           "{dup /PageSize get userdict /HeldPageSize 3 -1 roll put} if\r\n"
           "dup /PageSize known {\r\n"
           "dup length dict exch {\r\n"
           "1 index /PageSize eq 2 index /ImagingBBox eq or {pop pop} {2 index 3 1 roll put} ifelse\r\n"
           "} forall\r\n"
           "} if\r\n"
           "dup length 0 eq {pop} {systemdict /setpagedevice get exec} ifelse\r\n"
           "initgraphics TabRecentre\r\n"
           "} {\r\n"
           "{systemdict /setpagedevice get exec\r\n"
           "currentpagedevice /PageSize get dup length 2 eq\r\n"
           "{aload pop 2 array astore userdict /DocumentPageSize 3 -1 roll put} {pop} ifelse}\r\n"
           "{systemdict /setpagedevice get exec} ifelse\r\n"
           "} ifelse\r\n"
           "} bind def\r\n"
           "/new_setpagedevice /setpagedevice load def\r\n"
           "end\r\n";
}

std::string InjectorTabCaption::InsertSheetInsertPart1()
{
    const sheetInfo* sheet = CurrentSheet();
    if (m_iLastReenableSheet == m_iCurrentDocumentSheet || !sheet || sheet->iPageNr != -1)
        return std::string();
    int w = static_cast<int>(m_PageSize.width), l = static_cast<int>(m_PageSize.length);
    if (m_PageSize.length > m_dLargestPageSide)
        std::swap(w, l);
    return "%%Process Sheet Frontside needed for Tabcaption.\r\nshowpage\r\n" + EndTabFeature(w, l) +
           "%%Temporarily disable setmedia\r\n/old_setmedia /setmedia load def\r\n/setmedia {pop} def\r\n";
}

std::string InjectorTabCaption::InsertSheetInsertPart2()
{
    const sheetInfo* sheet = CurrentSheet();
    if (m_iLastReenableSheet == m_iCurrentDocumentSheet || !sheet || sheet->iPageNr != -1)
        return std::string();
    m_iLastReenableSheet = m_iCurrentDocumentSheet;
    ++m_iInsertedSheets;
    m_bInTab = false;
    return "%%Re-enable setmedia after inserted sheet\r\n/setmedia /old_setmedia load def\r\n";
}

std::string InjectorTabCaption::InsertTrailer()
{
    if (!m_bInTab || !CurrentSheetIsTab())
        return std::string();
    m_bInTab = false;
    return EndTabFeature(static_cast<int>(m_PageSize.width), static_cast<int>(m_PageSize.length));
}

const std::string& InjectorTabCaption::InsertTabCaptionInPage()
{
    static const std::string none;
    LogDebug("InsertTabCaptionInPage: sheet %d", m_iCurrentSheet);
    const sheetInfo* sheet = CurrentSheet();
    if (!sheet || sheet->iCaptionIndex == -1 || m_iLastCaptionSheet == m_iCurrentDocumentSheet)
        return none;
    m_iLastCaptionSheet = m_iCurrentDocumentSheet;
    MarkCurrentSheetPlaced();
    const std::string& caption = GetTabCaptionInsert();
    if (caption.empty())
        return none;

    const int L = Points(sheet->media.m_iLength), W = Points(sheet->media.m_iWidth);
    int x = 0, length = 0;
    if (L > m_iEngineMaxHeight)
    {
        x = TabCaptionServices::GetTranslateXInPSPoints(L);
        length = W;
    }
    else
    {
        x = TabCaptionServices::GetTranslateXInPSPoints(W);
        length = L;
    }
    // The pages of an open-ended step share its one sheet: their tabs follow
    // one another from the sheet's own.
    int tabNumber = sheet->iTabCycleIndex;
    if (sheet->bOpenEnded && sheet->iPageNr != -1 && m_iRepeatStartSheet == -1)
        tabNumber += m_iCurrentDocumentSheet - m_iCurrentSheet;
    const int y = TabCaptionServices::GetTranslateYInPSPoints(length, tabNumber, sheet->media.m_iCycleLength,
                                                              m_TabCaption->m_iTopBottom);
    // A programme of thousands of captioned sheets has few distinct places:
    // each is built once, and as many are kept as drawn captions are.
    const auto key = std::make_tuple(&caption, x, y);
    const auto placed = m_PlacedCaptions.find(key);
    if (placed != m_PlacedCaptions.end())
        return placed->second;
    if (m_PlacedCaptions.size() >= kMaxDrawnCaptions)
        m_PlacedCaptions.clear();
    std::string& text = m_PlacedCaptions[key];
    // The caption's own page must neither end the sheet nor set a page size;
    // it is placed on the tab ahead of its page setup.
    static const char kHead[] = "\r\nuserdict begin /BeforeTabCaption save def\r\ninitgraphics\r\n/showpage {} def\r\n";
    static const char kTail[] = "\nBeforeTabCaption restore end\r\n";
    static const std::string kPageSetup = "%%BeginPageSetup";
    const std::string translate = Format("%d %d translate\r\n", x, y);
    text.reserve(sizeof kHead + caption.size() + 2 * translate.size() + sizeof kTail);
    text += kHead;
    std::string::size_type from = 0;
    for (std::string::size_type at; (at = caption.find(kPageSetup, from)) != std::string::npos; from = at)
    {
        text.append(caption, from, at - from);
        text += translate;
        text += kPageSetup;
        at += kPageSetup.size();
    }
    text.append(caption, from, std::string::npos);
    text += kTail;
    return text;
}

const std::string& InjectorTabCaption::GetTabCaptionInsert()
{
    static const std::string none;
    const sheetInfo* sheet = CurrentSheet();
    if (!sheet)
        return none;
    int h = Points(sheet->media.m_iLength);
    if (h > m_iEngineMaxHeight)
        h = Points(sheet->media.m_iWidth);
    const int height =
        TabCaptionServices::GetTabTextAreaHeightInPSPoints(h, sheet->media.m_iCycleLength, m_TabCaption->m_iTopBottom);
    // A caption is its text drawn in the text area: a programme of many
    // tab sheets has few distinct ones (sheets past the last caption have
    // none), and each is drawn once.
    const int index = sheet->iCaptionIndex;
    const bool named = index >= 0 && index < CDataTypeTabCaption::kMaxCaptions;
    const auto key =
        std::make_tuple(named, named ? GetFixedText(m_TabCaption->m_pstrCaptions[index]) : std::wstring(), height);
    auto drawn = m_DrawnCaptions.find(key);
    if (drawn == m_DrawnCaptions.end())
    {
        if (m_DrawnCaptions.size() >= kMaxDrawnCaptions)
        {
            m_PlacedCaptions.clear();
            m_DrawnCaptions.clear();
        }
        std::string ps;
        const bool ok = m_Renderer && m_Renderer(*m_TabCaption, index, kCaptionWidth, height, ps);
        const std::string::size_type eof = ps.find("%%EOF");
        if (ok && eof != std::string::npos)
            ps.erase(eof + 5);
        drawn = m_DrawnCaptions.emplace(key, ok ? std::move(ps) : std::string()).first;
    }
    if (drawn->second.empty())
    {
        // Every tab of a stock whose text area is too small is blank: a job
        // of thousands of them says so once, and counts them at its end.
        if (m_iBlankTabs++ == 0)
            Log(
                Format("ERROR: tab caption %d of sheet %d could not be rendered (text area %d points); the tab "
                       "stays blank, as does every other tab whose caption cannot be rendered",
                       index, m_iCurrentSheet, height));
        return none;
    }
    return drawn->second;
}

void InjectorTabCaption::WriteInsertedSheet(std::string& text)
{
    const sheetInfo* sheet = CurrentSheet();
    MarkCurrentSheetPlaced();
    if (sheet && sheet->iCaptionIndex == -1)
    {
        ++m_iInsertedSheets;
        return;
    }
    // The sheet switches setmedia off and on: the procedures come first. Its
    // caption goes out as it is kept, not copied into the sheet's text.
    std::string head = InsertSheetInsertPart0();
    head += InsertAfterPage();
    SheetWritten(text, head);
    SheetWritten(text, InsertTabCaptionInPage());
    std::string tail = InsertSheetInsertPart1();
    tail += InsertSheetInsertPart2();
    SheetWritten(text, tail);
}

void InjectorTabCaption::SheetWritten(std::string& text, const std::string& piece)
{
    if (!m_pBeforeWriter)
    {
        text += piece;
        return;
    }
    if (text.empty())
    {
        if (!piece.empty())
            (*m_pBeforeWriter)(piece);
        return;
    }
    text += piece;
    (*m_pBeforeWriter)(text);
    text.clear();
}

void InjectorTabCaption::InsertSheetsBefore(std::string& text)
{
    // At most one pass over the list per document page, whatever the
    // programme repeats.
    for (std::size_t guard = 0; guard < m_SheetList.size(); ++guard)
    {
        const sheetInfo* sheet = CurrentSheet();
        if (!sheet || sheet->iPageNr != -1)
            break;
        const int before = m_iInsertedSheets;
        WriteInsertedSheet(text);
        if (m_iInsertedSheets == before)
            ++m_iInsertedSheets;  // never stand still on one inserted sheet
        UpdateIndexes();
    }
}

void InjectorTabCaption::InsertInBetweenSheets(std::string& text)
{
    const sheetInfo* sheet = CurrentSheet();
    const int rememberedPage = sheet ? sheet->iPageNr : 0;
    InsertSheetsBefore(text);
    if (rememberedPage == -1)
        text += InsertAfterPage();
}

void InjectorTabCaption::InsertLastSheets(std::string& text)
{
    LogDebug("InsertLastSheets: --- %d", m_iCurrentSheet);
    if (m_bRepeatStarted)
        return;
    // The sheet of the document's last page; the first open-ended sheet from
    // there on, if any: the sheets behind it close the document wherever it
    // ends, and the sheets ahead of it, past those right behind the last
    // page, belong to pages the document does not have.
    const int last = m_iCurrentSheet;
    int openEnded = 0;
    for (int s = last < 1 ? 1 : last; Sheet(s); ++s)
    {
        if (Sheet(s)->bOpenEnded && Sheet(s)->iPageNr != -1)
        {
            openEnded = s;
            break;
        }
    }
    if (openEnded > last)
    {
        // The sheets right behind the last page belong to it, whatever
        // follows them: they stay, and the list goes on behind them.
        int behind = last;
        while (behind + 1 < openEnded && Sheet(behind + 1)->iPageNr == -1)
            ++behind;
        for (int s = behind + 1; s <= openEnded; ++s)
            NoteNotPlaced(*Sheet(s));
        m_iCurrentSheet = behind;
    }
    if (openEnded != 0)
        UpdateSheetList(openEnded);
    // Each sheet below gets a document sheet number of its own.
    m_iLastCaptionSheet = -1;
    m_iLastReenableSheet = -1;
    for (int s = last + 1; Sheet(s); ++s)
    {
        // Without an open-ended step the sheets behind the last page end at
        // the next document page, which this document does not have.
        if (Sheet(s)->iPageNr != -1)
        {
            if (openEnded == 0)
                break;
            continue;
        }
        m_iCurrentSheet = s;
        m_iCurrentDocumentSheet = m_iPageNr + m_iInsertedSheets;
        WriteInsertedSheet(text);
    }
}

void InjectorTabCaption::NoteNotPlaced(const sheetInfo& sheet)
{
    const bool inserted = sheet.iPageNr == -1;
    if (sheet.bPlaced || (sheet.iCaptionIndex == -1 && !(inserted && sheet.media.m_bIsTab)))
        return;
    // The first few by name, the others counted.
    if (++m_iNotPlaced <= 5)
        m_NotPlaced +=
            (m_iNotPlaced == 1 ? "" : ", ") +
            (inserted ? std::string("an inserted tab sheet") : "the tab of page " + std::to_string(sheet.iPageNr));
}

void InjectorTabCaption::EndOfDocument(std::string& text)
{
    if (m_bEndOfDocument)
        return;
    m_bEndOfDocument = true;
    InsertLastSheets(text);
    for (const sheetInfo& sheet : m_SheetList)
        NoteNotPlaced(sheet);
    if (m_iNotPlaced > 0 && !m_bNoPageSelected)
    {
        if (m_iNotPlaced > 5)
            m_NotPlaced += " and " + std::to_string(m_iNotPlaced - 5) + " more";
        TLQ550_LogToConsole("cupsfilter", TLQ550_LogToConsole::LEVEL_WARNING)
            .warning("the page programme's tab sheets were not all placed, the document ends at page %d: %s", m_iPageNr,
                     m_NotPlaced.c_str());
    }
    if (m_iBlankTabs > 0)
        Log("ERROR: " + LogCount(m_iBlankTabs) + (m_iBlankTabs == 1 ? " tab sheet" : " tab sheets") +
            " stayed blank: their captions could not be rendered");
}

void InjectorTabCaption::UpdateSheetList(int a)
{
    const int S = m_iCurrentSheet;
    if (S == a)
        return;
    Log("UpdateTimeSheetList: -----");
    // Sheets S + 1 to a go; the later ones move up behind S.
    if (a > S && S >= 0 && static_cast<std::size_t>(a) <= m_SheetList.size())
        m_SheetList.erase(m_SheetList.begin() + S, m_SheetList.begin() + a);
    std::map<int32_t, int> tabCounters;
    int captionCounter = 0;
    for (sheetInfo& si : m_SheetList)
    {
        const int32_t key = si.media.iKey;
        int& n = tabCounters[key];
        if (n == 0)
            n = 1;
        if (si.iCaptionIndex != -1)
        {
            si.iTabCycleIndex = n;
            si.iCaptionIndex = captionCounter++;
            ++n;
        }
    }
    m_iEndIndex = m_iPageNr + 1;
    UpdateIndexes();
}
