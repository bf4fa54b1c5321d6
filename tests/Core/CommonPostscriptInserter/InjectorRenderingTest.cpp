// The injectors' PostScript as Ghostscript sees it: jobs run through the
// parser with the filter's injector chain, rendered at 72 dpi (one pixel
// per point), checked for errors, pages, page sizes and ink.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataTypesPageProgramme.h"
#include "MapDataModel.h"
#include "ProgrammeRecord.h"
#include "GhostscriptRender.h"
#include "InjectorImageShift.h"
#include "InjectorTabCaption.h"
#include "InjectorWatermark.h"
#include "ParserHarness.h"
#include "StringServices.h"
#include "TabCaptionDrawing.h"
#include "TempFolder.h"

namespace
{
const TLQ550_CMedia kTab(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
const TLQ550_CMedia kPlain(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);

using Step = ProgrammeRecordStep;

// Watermark settings (off unless given) and a page programme (unused unless given).
MapDataModel Settings(std::vector<std::pair<std::string, std::wstring>> watermark, const std::vector<Step>& steps,
                      const std::vector<std::wstring>& captions)
{
    MapDataModel model;
    model.values = {{"Watermark enabled", L"Disabled"},
                    {"Watermark position", L"Print on background"},
                    {"Watermark first page only", L"No"},
                    {"Watermark text string", L"DRAFT"},
                    {"Watermark font size", L"60"},
                    {"Watermark angle", L"0"},
                    {"Watermark color", L"Gray"},
                    {"Watermark type", L"Single"},
                    {"Page programmer used", steps.empty() ? L"No" : L"Yes"}};
    for (const auto& kv : watermark)
        model.values[kv.first] = kv.second;
    auto value = std::make_unique<CDataTypeTabCaption>();
    value->setCaptionsFormSerialization(captions);
    value->m_iFontSize = 18;
    PutProgrammeValues(steps, *value, kPlain, model.values);
    return model;
}

// A document of blank pages, or of pages painted white all over (content
// that hides whatever lies under it). The trailer prints the depth of the
// operand stack.
std::string Document(int pages, bool paintWhite, bool headerComments = true)
{
    std::string ps = "%!PS-Adobe-3.0\n";
    if (headerComments)
        ps += "%%Pages: " + std::to_string(pages) +
              "\n%%EndComments\n%%BeginProlog\n/Paint { 1 setgray clippath fill } "
              "def\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    else
        ps += "/Paint { 1 setgray clippath fill } def\n";
    for (int p = 1; p <= pages; ++p)
    {
        ps += "%%Page: " + std::to_string(p) + " " + std::to_string(p) + "\n";
        if (headerComments)
            ps += "%%BeginPageSetup\n%%EndPageSetup\n";
        ps += paintWhite ? "Paint\n" : "";
        ps += "showpage\n";
    }
    ps += "%%Trailer\n(STACKDEPTH ) print count == flush\n%%EOF\n";
    return ps;
}

ppd_size_t Size(float width, float length)
{
    ppd_size_t size{};
    size.width = width;
    size.length = length;
    return size;
}

// The job's size A4 unless given; a fallback size after tabs when given.
GhostscriptResult Render(MapDataModel& model, const std::string& document, const std::string& folder,
                         const std::string& prefix, const ppd_size_t& jobSize = Size(595, 842),
                         const ppd_size_t& fallback = Size(0, 0))
{
    auto* tabs = new InjectorTabCaption(model, jobSize, 1380, RenderTabCaptionPostScript);
    if (fallback.width > 0)
        tabs->SetFallbackPageSize(fallback);
    std::vector<IPostscriptInject*> chain = {new InjectorImageShift(model), new InjectorWatermark(model), tabs};
    const ParserRun run = RunParser(document, chain);
    EXPECT_EQ(run.output.rfind(kTestTicket, 0), 0u);
    return RenderPostscript(run.output.substr(std::string(kTestTicket).size()), folder, prefix);
}

void ExpectClean(const GhostscriptResult& r, const char* name)
{
    EXPECT_TRUE(r.ran) << name << "\n" << r.output;
    EXPECT_FALSE(r.HasError()) << name << "\n" << r.output;
    EXPECT_NE(r.output.find("STACKDEPTH 0"), std::string::npos) << name << "\n" << r.output;
}

// The middle of an A4 page, where a single mark lies.
int CentreInk(const RenderedPage& page)
{
    return page.InkIn(200, 321, 395, 521);
}

std::string KeptFolder()
{
    return std::string(OSPREL_BINARY_DIR) + "/tests/Core/CommonPostscriptInserter";
}

TEST(InjectorRenderingTest, WatermarkInkWhereItBelongs)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::wstring>> settings;
        bool paintWhite;
        bool headerComments;
        std::vector<bool> marked;  // per page
    };
    const Case kCases[] = {
        // clang-format off
        {"off", {}, false, true, {false, false}},
        {"background, every page", {{"Watermark enabled", L"Enabled"}}, false, true, {true, true, true}},
        {"background, first page only",
         {{"Watermark enabled", L"Enabled"}, {"Watermark first page only", L"Yes"}}, false, true, {true, false, false}},
        {"background lies under the content", {{"Watermark enabled", L"Enabled"}}, true, true, {false, false}},
        {"foreground lies over the content",
         {{"Watermark enabled", L"Enabled"}, {"Watermark position", L"Print on foreground"}}, true, true, {true, true}},
        {"foreground, first page only",
         {{"Watermark enabled", L"Enabled"}, {"Watermark position", L"Print on foreground"},
          {"Watermark first page only", L"Yes"}},
         true, true, {true, false, false}},
        {"no comments but page lines", {{"Watermark enabled", L"Enabled"}}, false, false, {true, true}},
        {"tiled", {{"Watermark enabled", L"Enabled"}, {"Watermark type", L"Multiple"}, {"Watermark angle", L"30"}},
         false, true, {true}},
        {"text that would end the string", {{"Watermark enabled", L"Enabled"}, {"Watermark text string", L"(x) quit ("}},
         false, true, {true}},
        // clang-format on
    };
    TempFolder folder;
    for (const Case& c : kCases)
    {
        MapDataModel model = Settings(c.settings, {}, {});
        const GhostscriptResult r = Render(
            model, Document(static_cast<int>(c.marked.size()), c.paintWhite, c.headerComments), folder.path(), "wm");
        ExpectClean(r, c.name);
        ASSERT_EQ(r.pages.size(), c.marked.size()) << c.name;
        for (std::size_t p = 0; p < c.marked.size(); ++p)
        {
            EXPECT_EQ(r.pages[p].width, 595) << c.name;
            EXPECT_EQ(CentreInk(r.pages[p]) > 100, c.marked[p]) << c.name << " page " << p + 1;
        }
    }
}

TEST(InjectorRenderingTest, KeepsAWatermarkedPage)
{
    MapDataModel model = Settings({{"Watermark enabled", L"Enabled"}, {"Watermark angle", L"45"}}, {}, {});
    const GhostscriptResult r = Render(model, Document(1, false), KeptFolder(), "watermarked-page");
    ExpectClean(r, "kept");
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_GT(CentreInk(r.pages[0]), 100);
}

// Ink in the caption area of a tab on a 632 x 841 tab sheet: the strip right
// of x 595, one fifth of the length per tab, tab 1 at the top.
int TabInk(const RenderedPage& page, int tab)
{
    const int top = 841 - (tab - 1) * 168;
    return page.InkIn(596, top - 168, 632, top);
}

TEST(InjectorRenderingTest, TabSheetsAtTheTabSizeWithTheirCaptions)
{
    TempFolder folder;
    {
        MapDataModel model = Settings({}, {{0, 1, 3, kTab}}, {L"Intro", L"", L"Index"});
        const GhostscriptResult r = Render(model, Document(3, false), KeptFolder(), "tab-page");
        ExpectClean(r, "simplex tabs");
        ASSERT_EQ(r.pages.size(), 3u);
        for (int p = 0; p < 3; ++p)
        {
            EXPECT_EQ(r.pages[p].width, 632) << p;
            EXPECT_EQ(r.pages[p].height, 841) << p;
        }
        EXPECT_GT(TabInk(r.pages[0], 1), 20);
        EXPECT_EQ(TabInk(r.pages[0], 2) + TabInk(r.pages[0], 3), 0);
        // An empty caption is a blank tab, not another caption's text.
        EXPECT_EQ(r.pages[1].Ink(), 0);
        EXPECT_GT(TabInk(r.pages[2], 3), 20);
        EXPECT_EQ(TabInk(r.pages[2], 1) + TabInk(r.pages[2], 2), 0);
    }
    {
        // A tab sheet inserted before page 2: four pages out of three.
        MapDataModel model = Settings({}, {{0, 1, 1, kPlain}, {4, 2, 2, kTab}, {0, 2, 3, kPlain}}, {L"Section 2"});
        const GhostscriptResult r = Render(model, Document(3, false), folder.path(), "inserted");
        ExpectClean(r, "inserted tab sheet");
        ASSERT_EQ(r.pages.size(), 4u) << r.output;
        const int widths[] = {595, 632, 595, 595};
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(r.pages[p].width, widths[p]) << p;
        EXPECT_GT(TabInk(r.pages[1], 1), 20);
        EXPECT_EQ(r.pages[0].Ink() + r.pages[2].Ink() + r.pages[3].Ink(), 0);
    }
    {
        // Watermark and tabs together.
        MapDataModel model = Settings({{"Watermark enabled", L"Enabled"}}, {{0, 1, 2, kTab}}, {L"A", L"B"});
        const GhostscriptResult r = Render(model, Document(2, false), folder.path(), "both");
        ExpectClean(r, "watermark and tabs");
        ASSERT_EQ(r.pages.size(), 2u);
        EXPECT_GT(TabInk(r.pages[1], 2), 5);
        EXPECT_GT(r.pages[1].InkIn(200, 321, 395, 521), 100);
    }
}
// A job's size the device refuses (as one beyond any sheet once was) does
// not keep the pages after a tab on the tab's size: the fallback size ends
// the sizes tried.
TEST(InjectorRenderingTest, AfterATabTheFallbackSizeEndsTheSizesTried)
{
    TempFolder folder;
    MapDataModel model = Settings({}, {{0, 1, 1, kTab}, {0, 2, -1, kPlain}}, {L"Intro"});
    const GhostscriptResult r =
        Render(model, Document(3, false), folder.path(), "refused-job-size", Size(9999999, 9999999), Size(595, 842));
    ExpectClean(r, "refused job size");
    ASSERT_EQ(r.pages.size(), 3u) << r.output;
    const int widths[] = {632, 595, 595};
    const int heights[] = {841, 842, 842};
    for (int p = 0; p < 3; ++p)
    {
        EXPECT_EQ(r.pages[p].width, widths[p]) << p;
        EXPECT_EQ(r.pages[p].height, heights[p]) << p;
    }
}
// A document whose pages each draw a bar 300 to 310 points above their foot,
// with the setup's and each page setup's code given.
std::string BarDocument(const std::string& setup, const std::vector<std::string>& pageSetups)
{
    std::string ps = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(pageSetups.size()) +
                     "\n%%EndComments\n%%BeginProlog\n/Bar { 0 setgray 100 300 100 10 rectfill } def\n"
                     "%%EndProlog\n%%BeginSetup\n" +
                     setup + "%%EndSetup\n";
    for (std::size_t p = 1; p <= pageSetups.size(); ++p)
        ps += "%%Page: " + std::to_string(p) + " " + std::to_string(p) + "\n%%BeginPageSetup\n" + pageSetups[p - 1] +
              "%%EndPageSetup\nBar showpage\n";
    return ps + "%%Trailer\n(STACKDEPTH ) print count == flush\n%%EOF\n";
}

// On a tab sheet (841 points long) a page's content is centred for the page
// the tab carries: the size the document asks for while the tab is current
// (a sheet a point to the engine's longest long each way), else the size the
// device last took from it, else the job's. Whatever the document asks on
// the tab leaves the content where the device's own request would, centred.
TEST(InjectorRenderingTest, ATabPageIsCentredOnThePageItCarries)
{
    const std::string kA5 = "<< /PageSize [420 595] >> setpagedevice\n";
    const std::string kLetter = "<< /PageSize [612 792] >> setpagedevice\n";
    struct Case
    {
        const char* name;
        float jobLength;  // of an A4-wide job
        std::string setup;
        std::vector<std::string> pageSetups;
        std::vector<int> shifts;  // of each page's content
    };
    const Case kCases[] = {
        // clang-format off
        {"the job's size, A4", 842, "", {""}, {0}},
        {"the job's size, A3", 1191, "", {""}, {-175}},
        {"the job's size, A5", 595, "", {""}, {123}},
        {"A5 taken in the setup", 1191, kA5, {""}, {123}},
        {"Letter asked in the page setup", 1191, "", {kLetter}, {24}},
        {"Letter asked with other keys", 1191, "",
         {"<< /PageSize [612 792] /ImagingBBox null /MediaColor (Blue) >> setpagedevice\n"}, {24}},
        {"a request without a size", 1191, "", {"<< /Duplex false >> setpagedevice\n"}, {-175}},
        {"a size asked on the tab holds for the next tab page", 1191, "", {kLetter, ""}, {24, 24}},
        {"a size under a point asked on the tab", 1191, kA5,
         {"[{ << /PageSize [0 0] >> setpagedevice } stopped cleartomark\n"}, {123}},
        {"a size longer than the engine's longest sheet asked on the tab", 1191, kA5,
         {"<< /PageSize [612 5000] >> setpagedevice\n"}, {123}},
        // clang-format on
    };
    TempFolder folder;
    for (const Case& c : kCases)
    {
        const int pages = static_cast<int>(c.pageSetups.size());
        MapDataModel model = Settings({}, {{0, 1, pages, kTab}}, {L"A", L"B"});
        const GhostscriptResult r =
            Render(model, BarDocument(c.setup, c.pageSetups), folder.path(), "centred", Size(595, c.jobLength));
        ExpectClean(r, c.name);
        ASSERT_EQ(r.pages.size(), c.shifts.size()) << c.name << "\n" << r.output;
        for (std::size_t p = 0; p < c.shifts.size(); ++p)
        {
            const RenderedPage& page = r.pages[p];
            EXPECT_EQ(page.width, 632) << c.name << " page " << p + 1;
            EXPECT_EQ(page.height, 841) << c.name << " page " << p + 1;
            EXPECT_GT(page.InkIn(100, 300 + c.shifts[p], 200, 310 + c.shifts[p]), 900) << c.name << " page " << p + 1;
        }
    }
}
}  // namespace
