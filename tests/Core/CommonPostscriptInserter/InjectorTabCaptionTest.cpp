/*
 * Checks the text InjectorTabCaption answers at each injection point, without running any
 * PostScript. A test turns steps and captions into a model with Programme, builds an injector on
 * it, and plays a document's injection points in order through Document or LaidOut. The joined
 * answers are then searched for known fragments, mostly by counting them, and some tests also look
 * at the sheet list, the number of drawings or the lines on stderr. The injector keeps state from
 * one point to the next, so a fresh one is built for each run.
 */
#include "InjectorTabCaption.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataTypesPageProgramme.h"
#include "MapDataModel.h"
#include "ProgrammeRecord.h"
#include "ParserHarness.h"
#include "StringServices.h"
#include "TabCaptionDrawing.h"
#include "TabCaptionServices.h"

namespace
{
// A4 tab stock: 223 x 297 mm, five tabs in a set.
const TLQ550_CMedia kTabStock(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
// Sizes are in tenths of a millimetre, and the 1 is the length of the tab set, which is 5 for the
// tab stock above.
const TLQ550_CMedia kPlainPaper(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);

using Step = ProgrammeRecordStep;

// A step reads as process, first page, last page, medium and an optional repeat mark. As the cases
// below use them, process 0 is simplex, 1 duplex, 3 duplex with the tabs on the other side, 4 a
// sheet inserted before a page and 5 one inserted behind it; a last page of -1 leaves the step
// open-ended.
MapDataModel Programme(const std::vector<Step>& steps, const std::vector<std::wstring>& captions,
                       const wchar_t* used = L"Yes")
{
    // The captions travel in the same serialised form as the setting, so the injector has to read
    // them back from the model's values.
    auto value = std::make_unique<CDataTypeTabCaption>();
    value->setCaptionsFormSerialization(captions);
    MapDataModel model;
    model.values = {{"Page programmer used", used}};
    PutProgrammeValues(steps, *value, kPlainPaper, model.values);
    return model;
}

// The answers for a document of the given number of pages, one string per
// page with everything written around its page and page-setup lines, then
// one for the trailer and end of file.
struct JobAnswers
{
    // Page p is at index p - 1, as "before|after" of the page line, a "#", then "before|after" of
    // the page setup. A page that gets nothing reads "|#|".
    std::vector<std::string> pages;
    std::string setup;
    std::string end;
};

// Plays a fully commented document. The order of the calls is that of the file, and it matters:
// what is answered at one point depends on the points already passed, such as a tab size that is
// still selected.
JobAnswers Document(InjectorTabCaption& injector, int pages)
{
    JobAnswers run;
    auto all = [](const InjectData& d) { return d.m_strBefore + "|" + d.m_strAfter; };
    // The answer is dropped here; the call is made because it comes first in a document.
    injector.GetInjectString(PSINJECTIONPOINT_ENDCOMMENTS, 0);
    run.setup = all(injector.GetInjectString(PSINJECTIONPOINT_ENDSETUP, 0));
    for (int p = 1; p <= pages; ++p)
    {
        std::string text = all(injector.GetInjectString(PSINJECTIONPOINT_PAGE, p));
        text += "#" + all(injector.GetInjectString(PSINJECTIONPOINT_BEGINPAGESETUP, p));
        run.pages.push_back(text);
    }
    run.end = all(injector.GetInjectString(PSINJECTIONPOINT_TRAILER, pages));
    run.end += "#" + all(injector.GetInjectString(PSINJECTIONPOINT_EOF, pages));
    return run;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa". The fragments searched for here do not overlap themselves.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::string::size_type at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The tab number counts from 1 within the set and the caption index from 0 within the list, so the
// first tab is {1, 0}. A sheet that carries no tab is {-1, -1}.
struct Tab
{
    int tabNumber;
    int caption;
};

// Keeps an entry for plain sheets as well, so that a position in the result is the sheet's
// position in the programme.
std::vector<Tab> Tabs(const InjectorTabCaption& injector)
{
    std::vector<Tab> tabs;
    for (const auto& entry : injector.SheetList())
        tabs.push_back({entry.iTabCycleIndex, entry.iCaptionIndex});
    return tabs;
}

// The size is asserted because the loop indexes both lists. A failed assertion leaves this helper
// only; the calling test goes on with its next case.
void ExpectTabs(const InjectorTabCaption& injector, const std::vector<Tab>& want, const char* name)
{
    const std::vector<Tab> got = Tabs(injector);
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_EQ(got[i].tabNumber, want[i].tabNumber) << name << " sheet " << i + 1;
        EXPECT_EQ(got[i].caption, want[i].caption) << name << " sheet " << i + 1;
    }
}

// 223 mm are 632.1 points and 297 mm are 841.9, which appear here cut to 632 and 841.
const char kSelectTab[] =
    "%%BeginFeature: *Select Tab inclusive\r\n/setmedia where {pop <</PageSize [632 841]>> "
    "setmedia} {<</PageSize [632 841] >> setpagedevice} ifelse\r\n%%EndFeature\r\n";
// Stands once at the head of a placed caption, so its count is the number of captions in a text.
const char kCaptionStart[] = "\r\nuserdict begin /BeforeTabCaption save def\r\ninitgraphics\r\n";
const char kProcedures[] = "/setmedia systemdict /setpagedevice get def\r\n";
// Ends an inserted sheet. Document pages have their own showpage, so the count of this text is the
// number of sheets added.
const char kSheetOfItsOwn[] = "%%Process Sheet Frontside needed for Tabcaption.\r\nshowpage\r\n";

TEST(InjectorTabCaptionTest, NothingWithoutThePageProgramme)
{
    // The steps and captions would give three tabs if the setting were on, so the silence comes
    // from the "No" alone.
    MapDataModel model = Programme({{0, 1, 3, kTabStock}}, {L"A", L"B", L"C"}, L"No");
    InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
    const JobAnswers run = Document(injector, 3);
    for (const std::string& page : run.pages)
        EXPECT_EQ(page, "|#|");
    EXPECT_EQ(run.end, "|#|");
    EXPECT_FALSE(injector.Active());
}

// Looks at the plan before any page is output: which sheet gets which tab and which caption.
TEST(InjectorTabCaptionTest, SheetListOfTheProgramme)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<Tab> tabs;
    };
    // The list has one entry per page side, plus one per inserted sheet. In the duplex case pages
    // 1 and 3 are fronts and take tabs 1 and 2, while the backs stay {-1, -1}. With the plain page
    // 3 between two tab steps, pages 4 and 5 go on with tabs 3 and 4. Six document pages and one
    // inserted sheet give seven entries.
    const Case kCases[] = {
        // clang-format off
        {"simplex tabs", {{0, 1, 3, kTabStock}}, {{1, 0}, {2, 1}, {3, 2}}},
        {"duplex tabs: fronts only", {{1, 1, 4, kTabStock}}, {{1, 0}, {-1, -1}, {2, 1}, {-1, -1}}},
        {"front-to-back duplex: the other side", {{3, 1, 4, kTabStock}}, {{-1, -1}, {1, 0}, {-1, -1}, {2, 1}}},
        // The sides follow the page's place in its step, not the sheets before it.
        {"duplex after an inserted sheet",
         {{4, 1, 1, kPlainPaper}, {1, 1, 4, kTabStock}},
         {{-1, -1}, {1, 0}, {-1, -1}, {2, 1}, {-1, -1}}},
        {"the same tab stock in two steps continues the set",
         {{0, 1, 2, kTabStock}, {0, 3, 3, kPlainPaper}, {0, 4, 5, kTabStock}},
         {{1, 0}, {2, 1}, {-1, -1}, {3, 2}, {4, 3}}},
        {"inserted tab sheet", {{0, 1, 4, kPlainPaper}, {4, 5, 5, kTabStock}, {0, 5, 6, kPlainPaper}},
         {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {1, 0}, {-1, -1}, {-1, -1}}},
        {"a step without a process of its own", {{-1, 1, 2, kTabStock}}, {{-1, -1}, {-1, -1}}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        MapDataModel model = Programme(c.steps, {L"A", L"B", L"C", L"D", L"E"});
        InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
        // The programme is read on the way to the first answer, so the list and Active are looked
        // at only after this call.
        injector.GetInjectString(PSINJECTIONPOINT_ENDCOMMENTS, 0);
        EXPECT_TRUE(injector.Active()) << c.name;
        ExpectTabs(injector, c.tabs, c.name);
    }
}

// Follows one tab page through its parts: the size is selected behind the page line, the caption
// is drawn in the page setup, and the document's size comes back at the end.
TEST(InjectorTabCaptionTest, SimplexTabsGetTheirPageSizeAndCaption)
{
    MapDataModel model = Programme({{0, 1, 3, kTabStock}}, {L"One", L"Two", L"Three"});
    InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
    const JobAnswers run = Document(injector, 3);
    // The procedures that keep the tab size against the document's own requests.
    EXPECT_EQ(Count(run.setup, kProcedures), 1) << run.setup;
    for (int p = 0; p < 3; ++p)
    {
        const std::string& page = run.pages[p];
        // A match at position 0 means the answer begins with this text. The leading bar shows that
        // nothing stands before the page line, so the size request belongs to this page and not to
        // the one before.
        EXPECT_EQ(page.rfind(std::string("|") + kSelectTab, 0), 0u) << page.substr(0, 300);
        EXPECT_EQ(Count(page, kCaptionStart), 1) << p;
        // Placed on the strip of the 632-point-wide sheet, at tab p + 1.
        const std::string translate = std::to_string(TabCaptionServices::GetTranslateXInPSPoints(632)) + " " +
                                      std::to_string(TabCaptionServices::GetTranslateYInPSPoints(841, p + 1, 5, 0)) +
                                      " translate\r\n%%BeginPageSetup";
        // The text runs on into "%%BeginPageSetup" to show that the translate stands directly
        // ahead of the drawing's own page setup, where it moves the whole drawing.
        EXPECT_EQ(Count(page, translate), 1) << translate;
        // 31 is the length of the compared text. The restore has to be the last thing written, so
        // that the caption's graphics state and dictionary do not reach into the page's content.
        EXPECT_EQ(page.substr(page.size() - 31), "\nBeforeTabCaption restore end\r\n");
    }
    // The size the document last had taken comes back at the end, the job's
    // when it has none or the device refuses it.
    EXPECT_NE(run.end.find("*End Tab inclusive\r\nmark [595 842] false\r\n"
                           "userdict /DocumentPageSize known {userdict /DocumentPageSize get false} if\r\n"),
              std::string::npos)
        << run.end;
}

// Here the document has six pages and the programme seven sheets. The extra sheet travels in the
// answers for page 5, the page it is inserted before.
TEST(InjectorTabCaptionTest, InsertedTabSheetIsAPageOfItsOwn)
{
    MapDataModel model =
        Programme({{0, 1, 4, kPlainPaper}, {4, 5, 5, kTabStock}, {0, 5, 6, kPlainPaper}}, {L"Section 2"});
    InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
    const JobAnswers run = Document(injector, 6);
    EXPECT_NE(run.setup.find("/setmedia systemdict /setpagedevice get def\r\n"), std::string::npos);
    // Index 4, page 5, is left out as the one page whose answers may eject a sheet.
    for (int p : {0, 1, 2, 3, 5})
        EXPECT_EQ(Count(run.pages[p], "showpage"), 0) << p;
    const std::string& fifth = run.pages[4];
    EXPECT_EQ(Count(fifth, kCaptionStart), 1);
    EXPECT_EQ(Count(fifth, "%%Process Sheet Frontside needed for Tabcaption.\r\nshowpage\r\n"), 1);
    // The sheet changes setmedia for its own size, and this line puts the former procedure back
    // before page 5 itself begins.
    EXPECT_EQ(Count(fifth, "/setmedia /old_setmedia load def"), 1);
    EXPECT_EQ(injector.InsertedSheets(), 1);
}

// The drawing library stamps each drawing with the time.
void BlankCreationDates(std::string& text)
{
    // Two drawings of one caption would otherwise differ by their time stamps alone.
    // "%%CreationDate: Monday" becomes "%%CreationDate: -".
    const std::string kDate = "%%CreationDate:";
    for (std::size_t at = text.find(kDate); at != std::string::npos; at = text.find(kDate, at + kDate.size()))
    {
        const std::size_t end = text.find_first_of("\r\n", at);
        // The line break stays in place. A comment that ends the text without a break is replaced
        // up to the text's end.
        text.replace(at + kDate.size(), (end == std::string::npos ? text.size() : end) - at - kDate.size(), " -");
    }
}

// Runs one programme twice, once with the sheets returned in a single text and once through a
// writer, and compares bytes, drawings and pieces.
TEST(InjectorTabCaptionTest, ManyInsertedTabSheetsDrawEachCaptionOnceAndGoOutOneByOne)
{
    // Hundreds of tab sheets from one step, ahead of the only page or behind
    // it: captions A, B, A, then the captions' empty rest, then sheets past
    // the last caption. Four distinct drawings; with a writer each sheet goes
    // out as it is made, and the bytes are those of the whole text.
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        // The point whose before text carries the 300 sheets; at the other points the writer must
        // receive nothing.
        PSInjectionPointEnum point;
    };
    // Pages 1 to 300 and 2 to 301 are both 300 sheets. With no page step ahead of them the sheets
    // go before page 1, otherwise they wait for the end of the file.
    const Case kCases[] = {
        {"ahead of the page", {{5, 1, 300, kTabStock}}, PSINJECTIONPOINT_BEGINPAGESETUP},
        {"behind the last page", {{0, 1, 1, kPlainPaper}, {5, 2, 301, kTabStock}}, PSINJECTIONPOINT_EOF},
    };
    // The order in which a document of one page reaches the points.
    const PSInjectionPointEnum kPoints[] = {PSINJECTIONPOINT_ENDCOMMENTS, PSINJECTIONPOINT_ENDSETUP,
                                            PSINJECTIONPOINT_PAGE,        PSINJECTIONPOINT_BEGINPAGESETUP,
                                            PSINJECTIONPOINT_TRAILER,     PSINJECTIONPOINT_EOF};
    for (const Case& c : kCases)
    {
        auto model = Programme(c.steps, {L"A", L"B", L"A"});
        // Every point's texts, a before text as written: what went to the
        // writer, then what the call returned.
        auto run = [&](bool streamed, int& drawings, std::vector<std::string>& pieces) {
            // Reset per run, since both runs must arrive at four by themselves: sheets 1 and 3
            // share the drawing of "A", so A, B, the empty caption and the sheets past the list
            // make four.
            drawings = 0;
            InjectorTabCaption injector(model, A4PageSize(), 1380,
                                        [&drawings](const CDataTypeTabCaption& value, int index, double width,
                                                    double height, std::string& text) {
                                            ++drawings;
                                            const bool drawn =
                                                RenderTabCaptionPostScript(value, index, width, height, text);
                                            // The two runs may fall in different seconds.
                                            BlankCreationDates(text);
                                            return drawn;
                                        });
            std::vector<std::string> got;
            const InjectTextWriter writer = [&got](const std::string& text) { got.push_back(text); };
            std::string all;
            for (const PSInjectionPointEnum point : kPoints)
            {
                // The two points ahead of the first page are asked with page 0, the others with
                // page 1.
                const int page = point == PSINJECTIONPOINT_ENDCOMMENTS || point == PSINJECTIONPOINT_ENDSETUP ? 0 : 1;
                // Emptied at each point, so that the pieces seen below belong to this one call.
                got.clear();
                // A null writer selects the other way of working, in which the sheets come back in
                // the returned before text.
                injector.SetBeforeWriter(streamed ? &writer : nullptr);
                const InjectData data = injector.GetInjectString(point, page);
                // The injector is given a pointer to a local object; taking it back after the call
                // keeps it from being used at a later point.
                injector.SetBeforeWriter(nullptr);
                // Written pieces go ahead of the returned text, because they are the earlier part
                // of the same before text. In this order both runs must add up to the same bytes.
                for (const std::string& piece : got)
                    all += piece;
                all += data.m_strBefore + "|" + data.m_strAfter + "#";
                if (point == c.point)
                {
                    pieces = got;
                    // Sheets that went to the writer must not be returned as well, or they would
                    // be printed twice.
                    EXPECT_EQ(Count(data.m_strBefore, kSheetOfItsOwn), streamed ? 0 : 300) << c.name;
                }
                else
                {
                    EXPECT_TRUE(got.empty()) << c.name << " point " << point;
                }
            }
            EXPECT_EQ(injector.InsertedSheets(), 300) << c.name;
            return all;
        };
        int wholeDrawings = 0, streamedDrawings = 0;
        std::vector<std::string> none, pieces;
        const std::string whole = run(false, wholeDrawings, none);
        const std::string streamed = run(true, streamedDrawings, pieces);
        EXPECT_EQ(wholeDrawings, 4) << c.name;
        EXPECT_EQ(streamedDrawings, 4) << c.name;
        EXPECT_EQ(Count(whole, kSheetOfItsOwn), 300) << c.name;
        EXPECT_EQ(Count(whole, kCaptionStart), 300) << c.name;
        // Compared as a plain condition, so a failure does not print two texts of 300 sheets.
        EXPECT_TRUE(streamed == whole) << c.name;
        // A sheet may go out in pieces (its caption as it is kept), but no
        // piece holds more than one sheet.
        int sheets = 0;
        // The bound on each piece shows that sheets are not gathered up, and the sum shows that
        // none is lost on the way.
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            EXPECT_LE(Count(pieces[i], kSheetOfItsOwn), 1) << c.name << " piece " << i;
            EXPECT_LE(Count(pieces[i], kCaptionStart), 1) << c.name << " piece " << i;
            sheets += Count(pieces[i], kSheetOfItsOwn);
        }
        EXPECT_EQ(sheets, 300) << c.name;
    }
}

// Guards the reuse of placed captions: a kept placing must not turn up at another sheet's tab.
TEST(InjectorTabCaptionTest, EveryInsertedSheetHasItsCaptionAtItsOwnTab)
{
    // Three hundred sheets of a 300-tab set, captions A, B, the captions'
    // empty rest, then sheets past the last caption (four drawings): more
    // places than are kept, so kept placings are dropped and built again.
    // Each sheet's caption sits at its own tab all the same.
    const TLQ550_CMedia longSet(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 300, true, false);
    MapDataModel model = Programme({{5, 1, 300, longSet}}, {L"A", L"B"});
    int drawings = 0;
    InjectorTabCaption injector(model, A4PageSize(), 1380,
                                [&drawings](const CDataTypeTabCaption&, int, double, double, std::string& text) {
                                    ++drawings;
                                    // A fixed drawing with just the comment lines the placing
                                    // needs. Its "(caption)" lets the check below tie the position
                                    // to the drawing that follows it.
                                    text = "%!PS\n%%BeginPageSetup\n(caption)\n%%EOF\n";
                                    return true;
                                });
    const JobAnswers run = Document(injector, 1);
    EXPECT_EQ(drawings, 4);
    const std::string& page = run.pages[0];
    std::string::size_type from = 0;
    for (int tab = 1; tab <= 300; ++tab)
    {
        // Cuts the answer at the end marks, so that a caption is looked for in its own sheet and
        // not just anywhere in the page.
        const std::string::size_type end = page.find(kSheetOfItsOwn, from);
        ASSERT_NE(end, std::string::npos) << "sheet " << tab;
        const std::string sheet = page.substr(from, end - from);
        const std::string at = std::to_string(TabCaptionServices::GetTranslateXInPSPoints(632)) + " " +
                               std::to_string(TabCaptionServices::GetTranslateYInPSPoints(841, tab, 300, 0)) +
                               " translate\r\n%%BeginPageSetup\n(caption)";
        // Exactly one translate: a drawing taken from the store and placed again on top of its old
        // position would show two.
        EXPECT_EQ(Count(sheet, "translate"), 1) << "sheet " << tab;
        EXPECT_EQ(Count(sheet, at), 1) << "sheet " << tab << ": " << at;
        // One character past the start of the mark is enough to find the next one. The rest of the
        // mark then opens the next slice, which does no harm as it holds no translate.
        from = end + 1;
    }
    // After 300 sheets no further one may follow.
    EXPECT_EQ(page.find(kSheetOfItsOwn, from), std::string::npos);
}

// The programme covers two of four pages. Page 3 has to give up the tab size left by page 2, and
// page 4 then needs nothing at all.
TEST(InjectorTabCaptionTest, PagesBeyondTheProgrammeArePlain)
{
    MapDataModel model = Programme({{0, 1, 2, kTabStock}}, {L"A", L"B"});
    InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
    const JobAnswers run = Document(injector, 4);
    EXPECT_EQ(Count(run.pages[1], kCaptionStart), 1);
    EXPECT_NE(run.pages[2].find("*End Tab inclusive"), std::string::npos);
    EXPECT_EQ(Count(run.pages[2], kCaptionStart), 0);
    EXPECT_EQ(run.pages[3], "|#|");
}

// Each of these used to walk its sheets for ever or divide by zero.
TEST(InjectorTabCaptionTest, ProgrammesThatRepeatOrHaveNoSetSizeEnd)
{
    // A copy of the tab stock with a set length of 0, which cannot serve as a divisor when tabs
    // are numbered.
    TLQ550_CMedia noSetSize = kTabStock;
    noSetSize.m_iCycleLength = 0;
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        // A lower bound, as the point of these cases is that the run comes to an end and still
        // draws captions.
        int captionsAtLeast;
    };
    // The 1 behind the medium marks the step as repeating. A cycle made of inserted sheets alone
    // uses up no document page, so the page count cannot be what ends it.
    const Case kCases[] = {
        {"one repeating step", {{0, 1, 2, kTabStock, 1}}, 2},
        {"a repeated cycle of inserted sheets only", {{4, 1, 2, kTabStock, 1}}, 1},
        {"repeat from the second step", {{0, 1, 1, kTabStock}, {0, 2, 2, kTabStock, 1}}, 1},
        {"set size 0", {{0, 1, 3, noSetSize}}, 3},
        {"open-ended last step", {{0, 1, 1, kPlainPaper}, {0, 2, -1, kTabStock}, {4, 1, 1, kTabStock}}, 2},
    };
    for (const Case& c : kCases)
    {
        MapDataModel model = Programme(c.steps, {L"A", L"B", L"C"});
        InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
        const JobAnswers run = Document(injector, 7);
        int captions = 0;
        for (const std::string& page : run.pages)
            captions += Count(page, kCaptionStart);
        // Sheets behind the last page are written at the end, so the trailer and end of file count
        // too.
        captions += Count(run.end, kCaptionStart);
        EXPECT_GE(captions, c.captionsAtLeast) << c.name;
    }
}

// Each tab stays blank and the job goes on; the cause is said once, however
// many tabs share it, and the end of the document counts them.
TEST(InjectorTabCaptionTest, ACaptionThatCannotBeDrawnLeavesTheTabBlank)
{
    // Only the length differs from the normal stock, so the sheet is still a tab sheet and its
    // size must still be selected.
    TLQ550_CMedia stub = kTabStock;
    stub.m_iLength = 300;  // 85 points: five tabs leave no text area
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        int pages;
        // The noun follows the number and thousands are separated: "1 tab sheet", "3,000 tab
        // sheets".
        const char* count;
    };
    const Case kCases[] = {
        {"one tab sheet", {{0, 1, 1, stub}}, 1, "ERROR: cupsfilter - 1 tab sheet stayed blank"},
        {"a repeating tab step over 3,000 pages",
         {{0, 1, 1, stub, 1}},
         3000,
         "ERROR: cupsfilter - 3,000 tab sheets stayed blank"},
    };
    for (const Case& c : kCases)
    {
        MapDataModel model = Programme(c.steps, {L"A"});
        InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
        // Captures the whole document, since the cause is logged at the first tab and the count at
        // the end.
        testing::internal::CaptureStderr();
        const JobAnswers run = Document(injector, c.pages);
        const std::string log = testing::internal::GetCapturedStderr();
        int captions = 0, tabs = 0;
        for (const std::string& page : run.pages)
        {
            captions += Count(page, "BeforeTabCaption");
            tabs += Count(page, "Select Tab inclusive");
        }
        // No caption may be opened at all. A save written without its restore would upset the
        // page, while the size selection, checked next, has to stand on all pages.
        EXPECT_EQ(captions, 0) << c.name;
        EXPECT_EQ(tabs, c.pages) << c.name;
        // Two lines for one page and for 3,000 alike: the cause and the count.
        EXPECT_EQ(Count(log, "\n"), 2) << c.name << "\n" << log.substr(0, 2000);
        // Position 0 makes this the first line of the log. The text stops ahead of the
        // measurements, which are not compared.
        EXPECT_EQ(log.find("ERROR: cupsfilter - tab caption 0 of sheet 1 could not be rendered (text area "), 0u)
            << c.name << "\n"
            << log.substr(0, 2000);
        // The line break in front ties the count to the start of a line, which with two lines in
        // all is the second.
        EXPECT_NE(log.find(std::string("\n") + c.count + ": their captions could not be rendered\n"), std::string::npos)
            << c.name << "\n"
            << log.substr(0, 2000);
    }
}

// The limit is 700 points here instead of 1380. The sheet is 841 long, so it is described as 841
// wide and 632 long.
TEST(InjectorTabCaptionTest, ASheetLongerThanTheEngineIsDescribedTurned)
{
    MapDataModel model = Programme({{0, 1, 1, kTabStock}}, {L"A"});
    InjectorTabCaption injector(model, A4PageSize(), 700, RenderTabCaptionPostScript);
    const JobAnswers run = Document(injector, 1);
    EXPECT_NE(run.pages[0].find("<</PageSize [841 632]>>"), std::string::npos);
    // Width and length change places in the caption's position as well; with the unturned values
    // the caption would miss the strip.
    const std::string translate = std::to_string(TabCaptionServices::GetTranslateXInPSPoints(841)) + " " +
                                  std::to_string(TabCaptionServices::GetTranslateYInPSPoints(632, 1, 5, 0)) +
                                  " translate";
    EXPECT_NE(run.pages[0].find(translate), std::string::npos);
}

// A default medium has the key 0, which sets it apart from the two real ones; their keys need only
// differ from each other.
TEST(InjectorTabCaptionTest, MediaKeyAndReplace)
{
    EXPECT_EQ(InjectorTabCaption::MediaKey(TLQ550_CMedia()), 0);
    EXPECT_NE(InjectorTabCaption::MediaKey(kTabStock), InjectorTabCaption::MediaKey(kPlainPaper));
    struct Case
    {
        const char* text;
        const char* search;
        const char* replacement;
        const char* want;
    };
    // In the first two cases the replacement contains the search text, so the search must go on
    // behind what was inserted: "aaa" becomes six letters and stops. An empty search text matches
    // at every position and has to leave the text as it is.
    const Case kCases[] = {
        {"a%%Xb%%X", "%%X", "1 2 translate\r\n%%X", "a1 2 translate\r\n%%Xb1 2 translate\r\n%%X"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "x", "abc"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(InjectorTabCaption::ReplaceString(c.text, c.search, c.replacement), c.want);
}

// How the document is commented: which points the injector is asked for.
struct Layout
{
    bool setup = true;      // "%%BeginSetup" ... "%%EndSetup"
    // Also told to the injector ahead of each page line, because it decides where sheets and
    // captions go.
    bool pageSetup = true;  // "%%BeginPageSetup" on every page
    bool eof = true;        // its own "%%EOF"; else the input just ends
};

// Every text in the order the parser writes it: before, then after, for
// each point; the per-page answers as in Document.
JobAnswers LaidOut(InjectorTabCaption& injector, int pages, const Layout& layout, std::string& all)
{
    // The texts are added to what the caller's string already holds, so callers pass an empty one.
    JobAnswers run;
    // Keeps two records of one answer: the plain sequence for questions of order, and the form
    // with a bar for questions of place.
    auto ask = [&](PSInjectionPointEnum point, int page) {
        const InjectData d = injector.GetInjectString(point, page);
        all += d.m_strBefore + d.m_strAfter;
        return d.m_strBefore + "|" + d.m_strAfter;
    };
    ask(PSINJECTIONPOINT_ENDCOMMENTS, 0);
    if (layout.setup)
        run.setup = ask(PSINJECTIONPOINT_ENDSETUP, 0);
    for (int p = 1; p <= pages; ++p)
    {
        // Has to come before the page line is asked for. Without a page setup that line is the
        // last chance to write the page's sheets and caption.
        injector.SetPageHasPageSetup(layout.pageSetup);
        std::string text = ask(PSINJECTIONPOINT_PAGE, p);
        if (layout.pageSetup)
            text += "#" + ask(PSINJECTIONPOINT_BEGINPAGESETUP, p);
        run.pages.push_back(text);
    }
    run.end = ask(PSINJECTIONPOINT_TRAILER, pages);
    if (layout.eof)
    {
        run.end += "#" + ask(PSINJECTIONPOINT_EOF, pages);
    }
    else
    {
        // Stands in for the end-of-file point when the input just stops. It returns a single text,
        // so there is no bar in this part.
        const std::string last = injector.InjectAtEndOfInput(pages);
        all += last;
        run.end += "#" + last;
    }
    return run;
}

// Where the caption of a tab of the 223 x 297 mm stock lands.
std::string CaptionAtTab(int tab)
{
    // Five tabs to a set and the size cut to whole points, as in the size request for this stock.
    return std::to_string(TabCaptionServices::GetTranslateXInPSPoints(632)) + " " +
           std::to_string(TabCaptionServices::GetTranslateYInPSPoints(841, tab, 5, 0)) + " translate\r\n";
}

// Tries the places where the procedures can first be needed. Defined twice they would be wasted or
// overwrite each other, and defined late the first use would fail in the interpreter.
TEST(InjectorTabCaptionTest, ProceduresComeOnceBeforeTheirFirstUse)
{
    const std::vector<Step> inserted = {{0, 1, 1, kPlainPaper}, {4, 2, 2, kTabStock}, {0, 2, 3, kPlainPaper}};
    const std::vector<Step> sheetFirst = {{4, 1, 1, kTabStock}, {0, 1, 3, kPlainPaper}};
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        Layout layout;
        int pages;
        // How often the definition must occur in the whole output; 0 where neither tabs nor
        // inserted sheets need it.
        int procedures;
    };
    // With a setup section the definition has its place there. Without one it has to come with the
    // first text that uses it, even at the end of a document without pages, where the sheet ahead
    // of page 1 is still written.
    const Case kCases[] = {
        {"setup section", inserted, {true, true, true}, 3, 1},
        {"no setup section", inserted, {false, true, true}, 3, 1},
        {"no setup and no page-setup sections", inserted, {false, false, true}, 3, 1},
        {"a sheet ahead of page 1, a document without pages", sheetFirst, {false, false, false}, 0, 1},
        {"tab pages only", {{0, 1, 3, kTabStock}}, {false, true, true}, 3, 1},
        {"no tab stock and no inserted sheet",
         {{0, 1, 2, kPlainPaper}, {1, 3, 4, kPlainPaper}},
         {false, true, true},
         4,
         0},
    };
    for (const Case& c : kCases)
    {
        MapDataModel model = Programme(c.steps, {L"A", L"B"});
        InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
        std::string all;
        LaidOut(injector, c.pages, c.layout, all);
        EXPECT_EQ(Count(all, kProcedures), c.procedures) << c.name;
        // An inserted sheet saves the current setmedia with this line, so the name must exist by
        // then. A plain job has no such line and skips the check.
        const std::string::size_type use = all.find("/old_setmedia /setmedia load def");
        if (use != std::string::npos)
        {
            // A definition that is not found gives npos, the largest position, and so fails here
            // too.
            EXPECT_LT(all.find(kProcedures), use) << c.name;
        }
    }
}

// Page 1 is a tab page and page 2 has a tab sheet inserted ahead of it, so the two ways of placing
// a caption meet in one job.
TEST(InjectorTabCaptionTest, APageWithoutPageSetupHasItsSheetsAheadOfItAndItsCaptionBehind)
{
    MapDataModel model =
        Programme({{0, 1, 1, kTabStock}, {4, 2, 2, kTabStock}, {0, 2, 3, kPlainPaper}}, {L"One", L"Two"});
    InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
    std::string all;
    const JobAnswers run = LaidOut(injector, 3, {true, false, true}, all);
    ASSERT_EQ(run.pages.size(), 3u);
    // The bar stands where the page line will be, so the two halves are what is written ahead of
    // it and behind it.
    const std::string::size_type bar = run.pages[0].find('|');
    const std::string before = run.pages[0].substr(0, bar), after = run.pages[0].substr(bar + 1);
    EXPECT_NE(before.find(kSelectTab), std::string::npos) << before;
    EXPECT_EQ(Count(after, kCaptionStart), 1);
    EXPECT_EQ(Count(after, CaptionAtTab(1)), 1);
    // The inserted tab sheet stands ahead of page 2's line.
    const std::string second = run.pages[1];
    // A showpage behind page 2's line would eject page 2 itself, so the whole sheet belongs to the
    // before half. Its caption is at tab 2, as page 1 took tab 1 of the same set.
    EXPECT_EQ(Count(second.substr(0, second.find('|')), kSheetOfItsOwn), 1) << second;
    EXPECT_EQ(Count(second.substr(0, second.find('|')), CaptionAtTab(2)), 1) << second;
    // Page 2 itself is plain paper: the inserted sheet's size is the only tab size.
    EXPECT_EQ(Count(second, kSelectTab), 1) << second;
    // Page 2 gets nothing behind its line. There is no "#" part either, because no page setup was
    // asked for.
    EXPECT_EQ(second.substr(second.find('|')), "|");
    EXPECT_EQ(run.pages[2], "|");
    EXPECT_EQ(injector.InsertedSheets(), 1);
}

// Covers sheets that have no following page to be written with.
TEST(InjectorTabCaptionTest, SheetsBehindTheLastPageAreWrittenAtTheEnd)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        int pages;
        bool eof;
        int tab;  // of the caption at the end; 0: none
    };
    // In the case of the document that ends early, its two pages take tabs 1 and 2 and the sheet
    // at the end gets tab 3. A sheet tied to page 5 of a three-page document gives 0, as the page
    // it follows is not there.
    const Case kCases[] = {
        // clang-format off
        {"a tab sheet after the last page", {{0, 1, 3, kPlainPaper}, {5, 3, 3, kTabStock}}, 3, true, 1},
        {"the same without an end-of-file comment", {{0, 1, 3, kPlainPaper}, {5, 3, 3, kTabStock}}, 3, false, 1},
        {"behind an open-ended step", {{0, 1, 1, kPlainPaper}, {0, 2, -1, kPlainPaper}, {5, 2, 2, kTabStock}}, 2, true, 1},
        {"behind an open-ended step, a longer document", {{0, 1, 1, kPlainPaper}, {0, 2, -1, kPlainPaper}, {5, 2, 2, kTabStock}}, 7,
         true, 1},
        {"the document ends ahead of the open-ended step",
         {{0, 1, 3, kTabStock}, {0, 4, -1, kPlainPaper}, {5, 4, 4, kTabStock}}, 2, true, 3},
        {"a sheet behind a page the document does not have", {{0, 1, 3, kPlainPaper}, {0, 4, 5, kPlainPaper}, {5, 5, 5, kTabStock}},
         3, true, 0},
        {"a tab sheet after the last page, then an open-ended step",
         {{0, 1, 3, kPlainPaper}, {5, 3, 3, kTabStock}, {0, 4, -1, kPlainPaper}}, 3, true, 1},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        MapDataModel model = Programme(c.steps, {L"A", L"B", L"C", L"D"});
        InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
        std::string all;
        // Some of these programmes are not fully placed and may log warnings; the log is taken up
        // here and not examined.
        testing::internal::CaptureStderr();
        const JobAnswers run = LaidOut(injector, c.pages, {true, true, c.eof}, all);
        testing::internal::GetCapturedStderr();
        // Looks behind the "#" alone, so a sheet written at the trailer would not be counted.
        const std::string end = run.end.substr(run.end.find('#'));
        // One start and one sheet end together show a complete sheet, neither a caption without
        // its page nor the reverse.
        EXPECT_EQ(Count(end, kCaptionStart), c.tab ? 1 : 0) << c.name;
        EXPECT_EQ(Count(end, kSheetOfItsOwn), c.tab ? 1 : 0) << c.name;
        if (c.tab)
        {
            EXPECT_EQ(Count(end, CaptionAtTab(c.tab)), 1) << c.name << "\n" << end.substr(0, 400);
        }
    }
}

// Every step past the limit adds nothing; the job hears of the cut once.
TEST(InjectorTabCaptionTest, AProgrammePastTheSheetLimitIsCutWithOneErrorLine)
{
    // Five such steps ask for 163,835 sheets. Two give 65,534, the third may add two more, and the
    // remaining steps add nothing.
    const Step kLongest = {0, 1, 32767, kPlainPaper};
    MapDataModel model = Programme({kLongest, kLongest, kLongest, kLongest, kLongest}, {});
    InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
    testing::internal::CaptureStderr();
    // The first question can be any point; a page line sets up the list just as the end of the
    // comments does.
    injector.GetInjectString(PSINJECTIONPOINT_PAGE, 1);
    const std::string log = testing::internal::GetCapturedStderr();
    // Exactly the limit: the step that crosses it is cut short, not dropped whole.
    EXPECT_EQ(injector.SheetList().size(), 65536u);
    EXPECT_EQ(Count(log, "page programme longer than 65536 sheets"), 1) << log;
}

// One caption for four tab pages: the pages past the caption list keep their turn in the set and
// still have a drawing placed at their tab.
TEST(InjectorTabCaptionTest, AnOpenEndedTabStepTakesTheTabsInTurn)
{
    MapDataModel model = Programme({{0, 1, 1, kPlainPaper}, {0, 2, -1, kTabStock}}, {L"Appendix"});
    InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
    const JobAnswers run = Document(injector, 5);
    EXPECT_EQ(Count(run.pages[0], kCaptionStart), 0);
    // Tabs start with page 2, so page and tab differ by one: page 5 sits at index 4 and takes tab
    // 4.
    for (int page = 2; page <= 5; ++page)
        EXPECT_EQ(Count(run.pages[page - 1], CaptionAtTab(page - 1)), 1) << page;
}

// A document shorter than the programme loses tabs without any other sign, so the warning has to
// name them.
TEST(InjectorTabCaptionTest, WhatCouldNotBePlacedIsWarnedAbout)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        int pages;
        const char* warning;  // null: none
    };
    // Lost tab pages are named by page number and an inserted sheet by its kind. Plain pages past
    // the end are no loss, nor is an open-ended step, which has no fixed number of pages to miss.
    // A sheet behind the last page counts as placed, because it is written at the end.
    const Case kCases[] = {
        // clang-format off
        {"all placed", {{0, 1, 3, kTabStock}}, 3, nullptr},
        {"a short document", {{0, 1, 5, kTabStock}}, 3,
         "the page programme's tab sheets were not all placed, the document ends at page 3: the tab of page 4, "
         "the tab of page 5"},
        {"an inserted sheet ahead of a page the document does not have",
         {{0, 1, 4, kPlainPaper}, {4, 5, 5, kTabStock}, {0, 5, 5, kPlainPaper}}, 3,
         "the page programme's tab sheets were not all placed, the document ends at page 3: an inserted tab sheet"},
        {"plain pages beyond the document", {{0, 1, 2, kTabStock}, {0, 3, 9, kPlainPaper}}, 2, nullptr},
        {"a tab sheet after the last page, then an open-ended step",
         {{0, 1, 3, kPlainPaper}, {5, 3, 3, kTabStock}, {0, 4, -1, kPlainPaper}}, 3, nullptr},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        MapDataModel model = Programme(c.steps, {L"A", L"B", L"C", L"D", L"E"});
        InjectorTabCaption injector(model, A4PageSize(), 1380, RenderTabCaptionPostScript);
        testing::internal::CaptureStderr();
        // The answers are not needed; the document is played to its end because only then is it
        // known what was left over.
        Document(injector, c.pages);
        const std::string log = testing::internal::GetCapturedStderr();
        ExpectWarning(log, c.warning, c.name);
    }
}
}  // namespace
