// Third member of the filter's injector chain: PostScript for the tab sheets
// of a job that uses the page programme.
//
// From the programme it builds the list of the job's sheets (one record per
// document page and per sheet the programme inserts), follows the document's
// pages through the structuring comments, and writes page-size features
// (setmedia), the inserted tab sheets as pages of their own, and each tab
// sheet's caption, drawn in process and placed on the tab strip.
//
// Every walk over the sheets is bounded by the length of the list: a
// repeating programme, a cycle of inserted sheets only or a set size of 0
// cannot hang the filter, and pages beyond the programme are plain pages.
//
// The comments of a document are optional: the procedures the inserted
// sheets use are defined at the first prolog, setup or page comment (or,
// failing those, at their first use), a page without a page-setup section gets its
// inserted sheets and page size ahead of its page line and its caption
// behind it, and the sheets the programme places behind the last page are
// written at the end of the document. What could not be placed by then is
// logged as a warning.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <cups/ppd.h>

#include "DataTypesMedia.h"
#include "IDataModel.h"
#include "IPostscriptInject.h"
#include "TabCaptionModule.h"

class CDataTypeTabCaption;
class SPageProgramStepDataTag;

// What the sheets use of their step's medium, taken once per step: a
// programme may hold tens of thousands of sheets.
struct sheetMedia
{
    int32_t iKey = 0;  // MediaKey of the record
    int32_t m_iWidth = 0;
    int32_t m_iLength = 0;
    int32_t m_iCycleLength = 0;
    bool m_bIsTab = false;
};

struct sheetInfo
{
    sheetMedia media;
    int iCaptionIndex = -1;   // caption printed on this tab sheet; -1 none
    int iPageNr = -1;         // document page on the sheet; -1 an inserted sheet
    int iTabCycleIndex = -1;  // number of this tab among the tabs of its medium, from 1; -1 none
    bool bFront = true;
    bool bOpenEnded = false;  // from a step whose range is open at the end
    bool bPlaced = false;     // its caption or inserted sheet was written
};

class InjectorTabCaption : public IPostscriptInject
{
public:
    // The settings interface is not owned and must outlive the injector.
    // engineMaxHeight is the engine's longest sheet in points: a tab sheet
    // longer than that is described turned. The renderer draws the captions;
    // a caption it cannot draw leaves its tab blank.
    InjectorTabCaption(const IDataModel& dataModel, const ppd_size_t& pageSize, int engineMaxHeight,
                       TabCaptionRenderer renderer);
    ~InjectorTabCaption() override;

    // The size a page after a tab gets when the device refuses every other
    // (the PPD's default); without one the job's size is the last.
    void SetFallbackPageSize(const ppd_size_t& size) { m_FallbackPageSize = size; }
    // The longest side, in points, of a page size that counts for the
    // centring of a tab page's content and that the job's size is never
    // turned for; engineMaxHeight unless set. The filter gives the bound of
    // the job's own size, which has a little slack for rounding.
    void SetLargestPageSide(double points) { m_dLargestPageSide = points; }

    // Whether the job's programme has tab sheets with captions, that is,
    // whether the renderer will be called. Reads the programme now if it was
    // not read yet; what the injector writes stays the same.
    bool DrawsCaptions();

    // The first call reads the programme; every call answers its point.
    InjectData GetInjectString(PSInjectionPointEnum ePoint, int iPage) override;
    void SetPageHasPageSetup(bool bHasPageSetup) override { m_bPageHasPageSetup = bHasPageSetup; }
    // As at "%%EOF": the sheets behind the last page.
    std::string InjectAtEndOfInput(int iPage) override;
    void SetBeforeWriter(const InjectTextWriter* writer) override { m_pBeforeWriter = writer; }
    void SetNoPageSelected() override { m_bNoPageSelected = true; }

    // The sheet list after the first call, sheet 1 first; for tests and logs.
    const std::vector<sheetInfo>& SheetList() const { return m_SheetList; }
    int InsertedSheets() const { return m_iInsertedSheets; }
    bool Active() const { return m_eState == 1; }

    // The 32-bit sum over a record's 516-byte image of each byte, taken as
    // signed, times its position from 1; 0 means an empty record.
    static int32_t MediaKey(const TLQ550_CMedia& media);
    // Every occurrence of search replaced, the search going on behind the
    // inserted text.
    static std::string ReplaceString(std::string text, const std::string& search, const std::string& replacement);

private:
    void ParsePageProgram();
    // False once the list holds as many sheets as it may.
    bool ParseIntoSheetList(const SPageProgramStepDataTag& step, const TLQ550_CMedia& media, int& sheetCounter,
                            int& pageCounter, int& captionCounter, std::map<int32_t, int>& tabCounters);
    void UpdateIndexes();
    void UpdateSheetList(int lastSheet);
    std::string InsertAfterPage();
    std::string InsertSheetInsertPart0();
    std::string InsertSheetInsertPart1();
    std::string InsertSheetInsertPart2();
    std::string InsertTrailer();
    // The current sheet's caption placed on its tab; empty when it has none.
    const std::string& InsertTabCaptionInPage();
    // These append to text; with a before writer set, each sheet's text goes
    // to it as soon as it is made, with what text held before it.
    void InsertInBetweenSheets(std::string& text);
    // The sheets inserted ahead of the current document page.
    void InsertSheetsBefore(std::string& text);
    void InsertLastSheets(std::string& text);
    void EndOfDocument(std::string& text);
    // Appends a piece of a sheet's text; passes text on when there is a writer.
    void SheetWritten(std::string& text, const std::string& piece);
    // A sheet whose caption or inserted sheet was not written, for the warning.
    void NoteNotPlaced(const sheetInfo& sheet);
    // Empty when the caption could not be drawn.
    const std::string& GetTabCaptionInsert();
    // The current inserted sheet, by SheetWritten.
    void WriteInsertedSheet(std::string& text);

    // Sheet n (from 1), or null when the list does not hold it.
    const sheetInfo* Sheet(int n) const;
    sheetInfo* Sheet(int n);
    // The current sheet, or null when the list does not hold it (a page
    // beyond the programme: a plain page).
    const sheetInfo* CurrentSheet() const { return Sheet(m_iCurrentSheet); }
    void MarkCurrentSheetPlaced();
    bool CurrentSheetIsTab() const;
    std::string PageSizeFeature(const char* name, int width, int length) const;
    // The tab's page size, and the document's own requests set aside while
    // it is current; the page size the document last asked for back, or
    // width and length when it never asked.
    std::string SelectTabFeature(int width, int length) const;
    std::string EndTabFeature(int width, int length) const;

    int m_eState;              // 0 programme not read, 1 active, 2 inactive
    bool m_bStarted;           // the first injection point was answered
    bool m_bPageHasPageSetup;  // of the page whose page line is being answered
    bool m_bSetsPageSizes;     // the programme has tab sheets or inserted sheets
    bool m_bProceduresWritten;
    int m_iCurrentSheet;
    int m_iCurrentDocumentSheet;
    bool m_bInTab;
    const IDataModel* m_pDataModel;
    std::unique_ptr<CDataTypeTabCaption> m_TabCaption;
    TLQ550_CMedia m_JobMedia;
    std::vector<sheetInfo> m_SheetList;  // sheet n at n - 1
    int m_iLastCaptionSheet;
    int m_iLastReenableSheet;
    int m_iPageNr;
    int m_iInsertedSheets;
    bool m_bEndOfDocument;
    int m_iEndIndex;
    int m_iRepeatStartSheet;
    bool m_bRepeatStarted;
    int m_iEngineMaxHeight;
    double m_dLargestPageSide;
    ppd_size_t m_PageSize;
    ppd_size_t m_FallbackPageSize{};  // 0 x 0: none
    TabCaptionRenderer m_Renderer;
    const InjectTextWriter* m_pBeforeWriter = nullptr;
    // Each caption's PostScript by whether the index names one of the
    // captions, its text and the height of its text area; empty when it
    // could not be drawn.
    std::map<std::tuple<bool, std::wstring, int>, std::string> m_DrawnCaptions;
    // Drawn captions placed on a tab, by the drawn caption and the place
    // (x, y); dropped with the drawn captions, and kept as few as they are.
    std::map<std::tuple<const std::string*, int, int>, std::string> m_PlacedCaptions;
    int m_iNotPlaced = 0;
    std::string m_NotPlaced;         // the first few of them
    bool m_bNoPageSelected = false;  // no page prints: the parser says why nothing was placed
    // Tab sheets whose caption could not be drawn: the first is logged with
    // its cause, the count at the end of the document.
    std::size_t m_iBlankTabs = 0;
};
