// The pages page-ranges and page-set select, and what the parser writes and
// tells the injectors when only some pages print.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InjectorTabCaption.h"
#include "InjectorWatermark.h"
#include "MapDataModel.h"
#include "PageSelection.h"
#include "ParserHarness.h"
#include "ProgrammeRecord.h"
#include "TabCaptionDrawing.h"

namespace
{
// Each row is applied to a fresh selection, which is then asked about pages 1 to 8. A range may be
// open at either end ("-2" is 1 to 2, "6-" runs to the last page) and the pieces need not ascend:
// "5,2" selects pages 2 and 5. Ranges and page set combine as an intersection, so "2-7" with "odd"
// leaves 3, 5 and 7.
TEST(PageSelectionTest, RangesAndPageSetsSelectDocumentPages)
{
    struct Case
    {
        const char* ranges;  // null: not set
        const char* set;     // null: not set
        bool accepted;
        std::vector<int> pages;  // of 1 to 8
    };
    // One bad piece refuses the whole text, not just that piece: "1,,2" does not leave pages 1 and
    // 2 selected but all eight. An empty piece, a falling range, page 0, a sign, a blank and a
    // number as large as 99999999999 are such pieces. The names of page sets are case-sensitive,
    // so "Odd" is refused where "odd" is taken.
    const Case kCases[] = {
        {nullptr, nullptr, true, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"2-3", nullptr, true, {2, 3}},
        {"1,3-4,7", nullptr, true, {1, 3, 4, 7}},
        {"-2", nullptr, true, {1, 2}},
        {"6-", nullptr, true, {6, 7, 8}},
        {"5,2", nullptr, true, {2, 5}},
        {"3-3", nullptr, true, {3}},
        {nullptr, "odd", true, {1, 3, 5, 7}},
        {nullptr, "even", true, {2, 4, 6, 8}},
        {nullptr, "all", true, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"2-7", "odd", true, {3, 5, 7}},
        // Refused: every page stays selected.
        {"", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"-", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"3-1", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"0-2", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1,,2", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1,", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"+2", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1-2-3", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {" 2", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"99999999999", nullptr, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {nullptr, "Odd", false, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : kCases)
    {
        PageSelection selection;
        const std::string name = std::string(c.ranges ? c.ranges : "(none)") + " / " + (c.set ? c.set : "(none)");
        bool accepted = true;
        if (c.ranges)
            accepted = selection.TrySetRanges(c.ranges) && accepted;
        // The call stands to the left of &&, so it runs whatever accepted holds by then. With the
        // operands swapped, refused ranges would keep the page set from being tried.
        if (c.set)
            accepted = selection.TrySetPageSet(c.set) && accepted;
        EXPECT_EQ(accepted, c.accepted) << name;
        std::vector<int> pages;
        for (int page = 1; page <= 8; ++page)
            if (selection.Prints(page))
                pages.push_back(page);
        EXPECT_EQ(pages, c.pages) << name;
        // This compares counts over the eight tested pages only. A row like "1-8" would select all
        // eight and still leave out page 9, so it could not be added without changing this
        // expectation.
        EXPECT_EQ(selection.All(), pages.size() == 8) << name;
    }
}

// Joins the calls as "point:page" words with one blank between them, so a whole run compares as
// one string: a page point with count 1 followed by a trailer reads "1:1 11:1".
std::string Calls(const std::vector<RecordingInjector::Call>& calls)
{
    std::string text;
    for (const RecordingInjector::Call& call : calls)
        text += (text.empty() ? "" : " ") + std::to_string(call.point) + ":" + std::to_string(call.page);
    return text;
}

// Head and tail go out whatever is selected, and a printed page keeps its own page line, but the
// injectors are given the count of printed pages. For "2-3", the document's page 2 is asked about
// as 1:1 and page 3 as 1:2, and the trailer and the end of file come with count 2, not 4.
TEST(PageSelectionTest, OnlySelectedPagesAreWrittenAndCounted)
{
    const std::string kHead = "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n%%BeginSetup\n%%EndSetup\n";
    const std::string kOne = "%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\none\n%%PageTrailer\n";
    // The count of 12 covers exactly "%%Page: 9 9" and its line feed. The "%%PageTrailer" behind
    // it is therefore a comment of page 2 again, which is why the "2-3" row expects 10:1. Changing
    // the binary text means changing the count.
    const std::string kTwo =
        "%%Page: 2 2\ntwo\n%%BeginDocument: a.eps\n%%Page: 1 1\n%%Trailer\n%%EOF\n"
        "%%EndDocument\n%%BeginBinary: 12\n%%Page: 9 9\n%%PageTrailer\n";
    const std::string kThree = "%%Page: 3 3\nthree\n";
    const std::string kFour = "%%Page: 4 4\nfour\n";
    const std::string kTail = "%%Trailer\nend\n%%EOF\n";
    // The second page holds an included document with pages of its own and
    // a binary section whose bytes look like a page comment.
    const std::string kDocument = kHead + kOne + kTwo + kThree + kFour + kTail;
    struct Case
    {
        const char* ranges;
        std::string output;
        int pages;
        // Points the injector was asked about (PSInjectionPointEnum) and the
        // page count it was given.
        std::string calls;
    };
    // In the "5-9" row no page prints, yet the points of the head and of the tail are still asked
    // about, with a page count of 0.
    const Case kCases[] = {
        {"2-3", kHead + kTwo + kThree + kTail, 2, "5:0 6:0 7:0 1:1 10:1 1:2 11:2 12:2"},
        {"1,4", kHead + kOne + kFour + kTail, 2, "5:0 6:0 7:0 1:1 8:1 9:1 10:1 1:2 11:2 12:2"},
        {"3-", kHead + kThree + kFour + kTail, 2, "5:0 6:0 7:0 1:1 1:2 11:2 12:2"},
        {"5-9", kHead + kTail, 0, "5:0 6:0 7:0 11:0 12:0"},
    };
    for (const Case& c : kCases)
    {
        PageSelection selection;
        ASSERT_TRUE(selection.TrySetRanges(c.ranges));
        std::vector<RecordingInjector::Call> calls;
        testing::internal::CaptureStderr();
        // The parser takes over the injector, so what it recorded is read through calls, which
        // outlives the run. Point NONE with empty texts makes it answer nothing, which keeps the
        // output free of frame lines.
        const ParserRun run =
            RunParser(kDocument, {new RecordingInjector(&calls, PSINJECTIONPOINT_NONE, "", "")}, nullptr, selection);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.output, kTestTicket + c.output) << c.ranges;
        EXPECT_EQ(run.pages, c.pages) << c.ranges;
        EXPECT_EQ(Calls(calls), c.calls) << c.ranges;
        // The warning names the 4 pages of the document itself. The page comments in the included
        // document and in the binary section do not add to that number, and neither does it fall
        // to the 0 pages printed.
        ExpectWarning(log, c.pages == 0 ? "page-ranges and page-set select none of the document's 4 page(s)" : nullptr,
                      c.ranges);
    }
}

// The injector would answer at any page point, so the single pair of frames around page 2 shows
// that it was not asked to write for page 1, whose line and content are both gone.
TEST(PageSelectionTest, InjectedTextOfAPrintedPageIsKeptAndADocumentWithoutPagesPrintsWhole)
{
    PageSelection evenPages;
    ASSERT_TRUE(evenPages.TrySetPageSet("even"));
    {
        const ParserRun run =
            RunParser("%!PS\n%%Page: 1 1\na\n%%Page: 2 2\nb\n",
                      {new RecordingInjector(nullptr, PSINJECTIONPOINT_PAGE, "B\n", "A\n")}, nullptr, evenPages);
        const std::string kBefore =
            "%%----------------------------------------------------------------------- BEFORE\r\n";
        const std::string kBeforeEnd =
            "%%----------------------------------------------------------------------- BEFORE end\r\n";
        const std::string kAfter =
            "%%----------------------------------------------------------------------- AFTER\r\n";
        const std::string kAfterEnd =
            "%%----------------------------------------------------------------------- AFTER end\r\n";
        EXPECT_EQ(run.output, std::string(kTestTicket) + "%!PS\n" + kBefore + "B\n" + kBeforeEnd + "%%Page: 2 2\n" +
                                  kAfter + "A\n" + kAfterEnd + "b\n");
    }
    {
        // Without page comments nothing can be told apart: every page prints.
        const std::string input = "%!PS\nshowpage\nshowpage\n";
        testing::internal::CaptureStderr();
        const ParserRun run = RunParser(input, {}, nullptr, evenPages);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.output, kTestTicket + input);
        ExpectWarning(log, "the document has no \"%%Page:\" comments", "no pages");
    }
}

// Labels, cheques, a line per page: hundreds of pages of a few dozen bytes
// each make thousands of output pieces between two writes, and each page
// must still come out as it came in.
TEST(PageSelectionTest, HundredsOfShortPagesComeOutByteForByte)
{
    // Must agree with the "%%Pages: 600" written out in the head below.
    const int kCount = 600;
    const std::string kHead = "%!PS-Adobe-3.0\n%%Pages: 600\n%%EndComments\n";
    const std::string kTail = "%%Trailer\n%%EOF\n";
    std::vector<std::string> pages;
    // Each page carries its own number twice in the page line and once in its text, so a page that
    // is lost, doubled or out of place changes the bytes.
    for (int n = 1; n <= kCount; ++n)
        pages.push_back("%%Page: " + std::to_string(n) + " " + std::to_string(n) +
                        "\n/Helvetica findfont 12 scalefont setfont 72 720 moveto (" + std::to_string(n) +
                        ") show showpage\n");
    std::string document = kHead;
    for (const std::string& page : pages)
        document += page;
    document += kTail;
    struct Case
    {
        const char* ranges;  // null: every page
        const char* set;     // null: not set
    };
    // The rows print 600, 599, 300 and 17 pages. The last is made of 3 (1 to 3), 11 (250 to 260)
    // and 3 (598 to 600), so long stretches are skipped between short printed ones.
    const Case kCases[] = {
        {nullptr, nullptr},
        {"2-99999", nullptr},
        {nullptr, "even"},
        {"1-3,250-260,598-", nullptr},
    };
    for (const Case& c : kCases)
    {
        PageSelection selection;
        if (c.ranges)
        {
            ASSERT_TRUE(selection.TrySetRanges(c.ranges));
        }
        if (c.set)
        {
            ASSERT_TRUE(selection.TrySetPageSet(c.set));
        }
        const std::string name = std::string(c.ranges ? c.ranges : "") + (c.set ? c.set : "");
        // The expected text is put together by asking the same selection the parser gets. This
        // test therefore checks how pages are cut and written, not which pages a range means.
        std::string want = kTestTicket + kHead;
        int printed = 0;
        for (int n = 1; n <= kCount; ++n)
        {
            if (!selection.Prints(n))
                continue;
            want += pages[static_cast<std::size_t>(n - 1)];
            ++printed;
        }
        want += kTail;
        const ParserRun run = RunParser(document, {}, nullptr, selection);
        EXPECT_EQ(run.result, PostscriptParser::UPDATE_DONE) << name;
        EXPECT_EQ(run.pages, printed) << name;
        // Comparing inside EXPECT_TRUE keeps two texts of many kilobytes out of the failure
        // message. std::mismatch with both ends given stops at the shorter text, so an output that
        // was cut off reports its own length as the place of the difference.
        EXPECT_TRUE(run.output == want)
            << name << ": the first difference at byte "
            << std::mismatch(run.output.begin(), run.output.end(), want.begin(), want.end()).first - run.output.begin();
    }
}

// A selection that leaves out every page is said once, where the pages are
// left out; the watermark and tab sheets that went with them are not taken
// for a document without pages or one that ends early.
TEST(PageSelectionTest, ASelectionOfNoPageIsSaidOnce)
{
    const TLQ550_CMedia tab(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
    const TLQ550_CMedia plain(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
    std::string pages;
    for (int n = 1; n <= 4; ++n)
        pages += "%%Page: " + std::to_string(n) + " " + std::to_string(n) + "\nshowpage\n";
    const char kNone[] = "page-ranges and page-set select none of the document's 4 page(s): no page prints";
    struct Case
    {
        const char* name;
        bool watermark;
        bool tabs;
        const char* end;  // behind the pages
        const char* ranges;
        const char* warning;  // the only one; null: none
    };
    // In the last row the document's fourth page is the first one printed. The tab warning counts
    // printed pages, hence "ends at page 1" and a missing tab for page 2, and the warning about an
    // empty selection must not appear.
    const Case kCases[] = {
        {"a watermark", true, false, "%%Trailer\n%%EOF\n", "7-9", kNone},
        {"a tab programme", false, true, "%%Trailer\n%%EOF\n", "7-9", kNone},
        {"both, no end comment", true, true, "", "7-9", kNone},
        {"both, one page selected", true, true, "%%EOF\n", "4",
         "the page programme's tab sheets were not all placed, the document ends at page 1: the tab of page 2"},
    };
    for (const Case& c : kCases)
    {
        MapDataModel model;
        // This assignment replaces the whole map, so it has to come before the tab values are
        // added below. In the other order, the rows with both would lose their page programme.
        if (c.watermark)
            model.values = {{"Watermark enabled", L"Enabled"},    {"Watermark position", L"Print on background"},
                            {"Watermark first page only", L"No"}, {"Watermark text string", L"DRAFT"},
                            {"Watermark font size", L"40"},       {"Watermark angle", L"45"},
                            {"Watermark color", L"Gray"},         {"Watermark type", L"Single"}};
        if (c.tabs)
        {
            CDataTypeTabCaption captions;
            captions.setCaptionsFormSerialization({L"A", L"B"});
            model.values["Page programmer used"] = L"Yes";
            PutProgrammeValues({{0, 1, 2, tab}, {0, 3, -1, plain}}, captions, plain, model.values);
        }
        PageSelection selection;
        ASSERT_TRUE(selection.TrySetRanges(c.ranges));
        testing::internal::CaptureStderr();
        // Both injectors are in the chain in every row, and only the model's values decide which
        // of them has work. The model is declared outside the run and so outlives the parser that
        // holds the injectors.
        const ParserRun run = RunParser("%!PS-Adobe-3.0\n%%EndComments\n" + pages + c.end,
                                        {new InjectorWatermark(model),
                                         new InjectorTabCaption(model, A4PageSize(), 1380, RenderTabCaptionPostScript)},
                                        nullptr, selection);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.result, PostscriptParser::UPDATE_DONE) << c.name;
        ExpectWarning(log, c.warning, c.name);
        std::size_t warnings = 0;
        // ExpectWarning is satisfied by one match and would not notice a second message. Counting
        // the prefix, each search starting one byte behind the last hit, proves that the warning
        // came exactly once.
        for (std::size_t at = log.find("WARNING:"); at != std::string::npos; at = log.find("WARNING:", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, c.warning ? 1u : 0u) << c.name << "\n" << log;
    }
}
}  // namespace
