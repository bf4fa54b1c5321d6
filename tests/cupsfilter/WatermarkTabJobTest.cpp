// PostScript jobs with watermark and page-programme options through the
// built filter, the output (ticket stripped) rendered by Ghostscript at 72
// dpi: no PostScript error, the expected pages and page sizes, and ink only
// where a watermark or a caption belongs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilterTestSupport.h"
#include "GhostscriptRender.h"
#include "InjectionTestSupport.h"
#include "TempFolder.h"

namespace
{
std::vector<std::string> DovrinEnv()
{
    return {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf("Dovrin")};
}

// Blank pages, or pages painted white all over (content that hides what
// lies under it).
std::string Document(int pages, bool paintWhite)
{
    // Paint fills the whole clip area with white. What was drawn on the page before it disappears,
    // and what is drawn after it stays visible, which is how the tests tell a background from a
    // foreground.
    std::string ps = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(pages) +
                     "\n%%EndComments\n%%BeginProlog\n/Paint { 1 setgray clippath fill } def\n%%EndProlog\n"
                     "%%BeginSetup\n%%EndSetup\n";
    for (int p = 1; p <= pages; ++p)
        ps += "%%Page: " + std::to_string(p) + " " + std::to_string(p) + "\n%%BeginPageSetup\n%%EndPageSetup\n" +
              (paintWhite ? "Paint\n" : "") + "showpage\n%%PageTrailer\n";
    return ps + "%%Trailer\n%%EOF\n";
}

// Keeps the filter's result beside the rendering, so that a failed check can show the messages of
// either.
struct FilterRender
{
    ChildResult run;
    GhostscriptResult gs;
};

// Renders whatever the filter wrote, even after a failure; judging the result is left to
// ExpectPrinted.
FilterRender PrintAndRender(const std::string& options, const std::string& document, const std::string& folder,
                            const std::string& prefix)
{
    FilterRender r;
    r.run = RunFilter("Dovrin", {"q", "1", "u", "t", "1", options}, DovrinEnv(), document);
    r.gs = RenderFilterOutput(r.run.out, folder, prefix);
    return r;
}

// These checks do not stop the calling test, so the page count may still be wrong afterwards.
// Callers therefore have to limit their loops by the number of pages really rendered.
void ExpectPrinted(const FilterRender& r, std::size_t pages, const char* name)
{
    EXPECT_FALSE(r.run.timedOut) << name;
    EXPECT_EQ(r.run.exitStatus, 0) << name << "\n" << r.run.err;
    EXPECT_EQ(r.run.err.find("ERROR:"), std::string::npos) << name << "\n" << r.run.err;
    EXPECT_TRUE(r.gs.ran) << name << "\n" << r.gs.output;
    EXPECT_FALSE(r.gs.HasError()) << name << "\n" << r.gs.output;
    EXPECT_EQ(r.gs.pages.size(), pages) << name;
}

TEST(WatermarkTabJobTest, WatermarkOptionsReachThePages)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> options;
        bool paintWhite;
        // One entry per page, true where the centre must have ink. Its size also sets the length
        // of the document, so the first-page case with {true, false, false} prints three pages.
        std::vector<bool> marked;
    };
    // The two cases with paintWhite belong together: on the same white-painted pages a background
    // watermark must vanish and a foreground one must show. The first case gets the text and font
    // size like the others but never enables the watermark, so those two settings alone must draw
    // nothing.
    const Case kCases[] = {
        // clang-format off
        {"no watermark options", {}, false, {false, false}},
        {"background, first page only",
         {{"Watermark enabled", "Enabled"}, {"Watermark first page only", "Yes"}, {"Watermark type", "Single"}},
         false, {true, false, false}},
        {"background under the content", {{"Watermark enabled", "Enabled"}, {"Watermark type", "Single"}}, true,
         {false, false}},
        {"foreground over the content, every page",
         {{"Watermark enabled", "Enabled"}, {"Watermark position", "Print on foreground"},
          {"Watermark type", "Single"}},
         true, {true, true}},
        {"tiled", {{"Watermark enabled", "Enabled"}, {"Watermark type", "Multiple"}}, false, {true, true}},
        // clang-format on
    };
    TempFolder folder;
    for (const Case& c : kCases)
    {
        std::string options =
            SettingOption("Watermark text string", "CONFIDENTIAL") + " " + SettingOption("Watermark font size", "48");
        for (const auto& kv : c.options)
            options += " " + SettingOption(kv.first, kv.second);
        const FilterRender r =
            PrintAndRender(options, Document(static_cast<int>(c.marked.size()), c.paintWhite), folder.path(), "job");
        ExpectPrinted(r, c.marked.size(), c.name);
        for (std::size_t p = 0; p < r.gs.pages.size() && p < c.marked.size(); ++p)
            EXPECT_EQ(CentreInk(r.gs.pages[p]) > 100, c.marked[p]) << c.name << " page " << p + 1;
    }
}

// Two programmes: one with tab stock for every page, and one that inserts a single tab sheet
// between ordinary pages.
TEST(WatermarkTabJobTest, TabSheetsOfThePageProgramme)
{
    TempFolder folder;
    {
        const FilterRender r =
            PrintAndRender(ProgrammeOptions({{0, 1, 1, true, 0}, {0, 2, 3, true, 0}}, {L"Intro", L"Methods", L"Index"}),
                           Document(3, false), folder.path(), "tabs");
        ExpectPrinted(r, 3, "three tab pages");
        for (std::size_t p = 0; p < r.gs.pages.size(); ++p)
        {
            // The tab stock is wider than the ordinary page: 632 points are 223 mm (223 / 25.4 *
            // 72 = 632.1), against 595 for the 210 mm of A4.
            EXPECT_EQ(r.gs.pages[p].width, 632) << p;
            EXPECT_EQ(r.gs.pages[p].height, 841) << p;
            // Each page may have ink at its own tab position only: page index 0 at tab 1, index 1
            // at tab 2, index 2 at tab 3, and none at the other four. The position moves on from
            // page to page across the border between the two steps.
            for (int tab = 1; tab <= 5; ++tab)
                EXPECT_EQ(TabInk(r.gs.pages[p], tab) > 10, tab == static_cast<int>(p) + 1) << p << " tab " << tab;
        }
    }
    {
        // A tab sheet inserted before page 2: four pages out of three.
        const FilterRender r = PrintAndRender(
            ProgrammeOptions({{0, 1, 1, false, 0}, {4, 2, 2, true, 0}, {0, 2, 3, false, 0}}, {L"Section 2"}),
            Document(3, false), folder.path(), "inserted");
        ExpectPrinted(r, 4, "inserted tab sheet");
        // Index 1 is the inserted sheet; the document's own pages 1, 2 and 3 are at 0, 2 and 3.
        const int widths[] = {595, 632, 595, 595};
        for (std::size_t p = 0; p < r.gs.pages.size() && p < 4; ++p)
            EXPECT_EQ(r.gs.pages[p].width, widths[p]) << p;
        if (r.gs.pages.size() == 4)
        {
            // The only caption sits at the first tab position, although its sheet comes second.
            // The document's pages are blank, so any ink on the other three would be a caption in
            // the wrong place.
            EXPECT_GT(TabInk(r.gs.pages[1], 1), 10);
            EXPECT_EQ(r.gs.pages[0].Ink() + r.gs.pages[2].Ink() + r.gs.pages[3].Ink(), 0);
        }
    }
}

// The step covers pages 1 to 2 and has two captions, but the document has five pages, which is not
// a multiple of the step. The check for a timeout in ExpectPrinted is what shows that the filter
// gets to the end.
TEST(WatermarkTabJobTest, ARepeatingOneStepProgrammeEnds)
{
    TempFolder folder;
    const FilterRender r = PrintAndRender(ProgrammeOptions({{0, 1, 2, true, 1}}, {L"A", L"B"}), Document(5, false),
                                          folder.path(), "repeat");
    ExpectPrinted(r, 5, "one repeating step");
}
}  // namespace
