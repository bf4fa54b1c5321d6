// Documents as applications and converters write them, with watermarks and
// tab sheets, through the real cupsfilter with every family's PPD, the
// output rendered by Ghostscript at 72 dpi: no PostScript error, the sheets
// the programme asks for at their sizes, each caption on its tab, the
// watermark only where asked, the document's own drawing kept, and no
// warning that something was not placed.
//
// The documents (documents/): no setup section; an included figure with
// comments of its own and a binary section holding comment lines; pages
// without page-setup sections; a fully commented one; a PDF; pages that ask
// for their own sizes (Letter in the page setup, Legal in the content); a
// portrait page and a landscape one asking for a medium colour as well, in
// PostScript and in PDF; a Letter PDF; A3 asked once in the setup; sizes the
// device refuses, asked inside stopped in the setup and on a tab page; A5
// asked once in the setup; an A5 page then an A4 one asking in their content
// (also made a PDF). A PDF may go through Ghostscript's ps2write first, whose
// prolog binds its procedures, or through poppler's cairo backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BuildFolder.h"
#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "GhostscriptRender.h"
#include "InjectionTestSupport.h"
#include "TempFolder.h"

namespace
{
// One printed sheet: on tab stock or A4 (or the size given), the tab that
// carries a caption (0: none), the document's box (100,400 to 200,500) on it,
// a watermark, the box that only a landscape page holds (700,100 to 800,200),
// and the one drawn when the page's request kept its medium colour
// (100,200 to 150,250).
struct Sheet
{
    bool tabStock;
    int tab;
    bool box;
    bool mark;
    int width = 0;
    int length = 0;
    bool farBox = false;
    bool keptBox = false;
    int shift = 0;  // of the page's content along the sheet's length: a tab page carrying another size
};

struct Case
{
    const char* name;
    const char* document;
    bool dropEof;  // the document's own "%%EOF" line taken away
    std::vector<ProgrammeStep> steps;
    std::vector<std::pair<std::string, std::string>> watermark;
    std::vector<Sheet> sheets;
    bool figure;            // the included figure (100,600 to 150,650) on the first sheet
    bool ps2write = false;  // the document as ps2write writes it
};

const std::vector<std::pair<std::string, std::string>> kFirstPageMark = {
    {"Watermark enabled", "Enabled"}, {"Watermark first page only", "Yes"}, {"Watermark type", "Single"}};
const std::vector<std::pair<std::string, std::string>> kFirstPageMarkOver = {
    {"Watermark enabled", "Enabled"},
    {"Watermark first page only", "Yes"},
    {"Watermark position", "Print on foreground"},
    {"Watermark type", "Single"}};
const std::vector<std::pair<std::string, std::string>> kEveryPageMark = {{"Watermark enabled", "Enabled"},
                                                                         {"Watermark type", "Single"}};

// A4 with the box, tab stock with the box and a caption, an inserted tab sheet.
const Sheet kPage = {false, 0, true, false};
const Sheet kMarkedPage = {false, 0, true, true};
Sheet TabPage(int tab, bool mark = false)
{
    return {true, tab, true, mark};
}
Sheet TabSheet(int tab)
{
    return {true, tab, false, false};
}
Sheet SizedPage(int width, int length, bool mark)
{
    return {false, 0, true, mark, width, length};
}
// A tab page whose content is centred for a page of another length.
Sheet Shifted(Sheet sheet, int shift)
{
    sheet.shift = shift;
    return sheet;
}
// A3 holds the box at the right edge as well; A4 would cut it away.
const Sheet kA3Page = {false, 0, true, false, 842, 1191, true};
const Sheet kLandscapePage = {false, 0, true, false, 842, 595, true};

const std::vector<ProgrammeStep> kInsertedBefore2 = {{0, 1, 1, false}, {4, 2, 2, true}, {0, 2, 3, false}};

std::vector<Case> Cases()
{
    return {
        // clang-format off
        {"no setup section, a tab sheet inserted before page 2", "no-setup.ps", false, kInsertedBefore2, {},
         {kPage, TabSheet(1), kPage, kPage}, false},
        {"no setup section, tab pages 1 to 3", "no-setup.ps", false, {{0, 1, 3, true}, {0, 4, -1, false}}, {},
         {TabPage(1), TabPage(2), TabPage(3)}, false},
        {"an included figure, tab pages", "included-figure.ps", false, {{0, 1, 2, true}, {0, 3, 3, false}}, {},
         {TabPage(1), TabPage(2)}, true},
        {"an included figure, a watermark over the first page", "included-figure.ps", false, {}, kFirstPageMarkOver,
         {kMarkedPage, kPage}, true},
        {"no page-setup sections, a tab page and an inserted tab sheet", "no-page-setup.ps", false,
         {{0, 1, 1, true}, {4, 2, 2, true}, {0, 2, 3, false}}, {}, {TabPage(1), TabSheet(2), kPage, kPage}, false},
        {"no page-setup sections, tab pages under a watermark", "no-page-setup.ps", false,
         {{0, 1, 2, true}, {0, 3, 3, false}}, kEveryPageMark, {TabPage(1, true), TabPage(2, true), kMarkedPage},
         false},
        {"a tab sheet after the last page", "three-pages.ps", false, {{0, 1, 3, false}, {5, 3, 3, true}}, {},
         {kPage, kPage, kPage, TabSheet(1)}, false},
        {"a tab sheet after the last page, no end-of-file comment", "three-pages.ps", true,
         {{0, 1, 3, false}, {5, 3, 3, true}}, {}, {kPage, kPage, kPage, TabSheet(1)}, false},
        {"an open-ended tab step", "three-pages.ps", false, {{0, 1, 1, false}, {0, 2, -1, true}}, {},
         {kPage, TabPage(1), TabPage(2)}, false},
        {"a PDF with a watermark on the first page", "two-pages.pdf", false, {}, kFirstPageMark,
         {kMarkedPage, kPage}, false},
        {"a PDF with a tab page and an inserted tab sheet", "two-pages.pdf", false,
         {{0, 1, 1, true}, {4, 2, 2, true}, {0, 2, 2, false}}, {}, {TabPage(1), TabSheet(2), kPage}, false},
        {"a Letter PDF in an A4 job, a background watermark on the first page", "letter-pages.pdf", false, {},
         kFirstPageMark, {SizedPage(612, 792, true), SizedPage(612, 792, false)}, false},
        {"page sizes asked in the page setup and in the content, a background watermark on every page",
         "own-page-sizes.ps", false, {}, kEveryPageMark, {SizedPage(612, 792, true), SizedPage(612, 1008, true)}, false},
        // Letter (792) and Legal (1008) centred on the 841-point tab sheet.
        {"page sizes asked in the page setup and in the content, tab pages under a watermark", "own-page-sizes.ps",
         false, {{0, 1, 2, true}, {0, 3, -1, false}}, kEveryPageMark,
         {Shifted(TabPage(1, true), 24), Shifted(TabPage(2, true), -83)}, false},
        {"a landscape page after a tab page", "mixed-sizes.ps", false, {{0, 1, 1, true}, {0, 2, -1, false}}, {},
         {TabPage(1), {false, 0, true, false, 842, 595, true, true}}, false},
        {"a landscape PDF page after a tab page, a background watermark on every page", "mixed-sizes.pdf", false,
         {{0, 1, 1, true}, {0, 2, -1, false}}, kEveryPageMark,
         {TabPage(1, true), {false, 0, true, true, 842, 595, true, false}}, false},
        {"inserted tab sheets ahead of and behind pages under a watermark on every page", "three-pages.ps", false,
         {{0, 1, 1, false}, {4, 2, 2, true}, {0, 2, 3, false}, {5, 3, 3, true}}, kEveryPageMark,
         {kMarkedPage, TabSheet(1), kMarkedPage, kMarkedPage, TabSheet(2)}, false},
        {"a tab sheet after the last page, then an open-ended step", "three-pages.ps", false,
         {{0, 1, 3, false}, {5, 3, 3, true}, {0, 4, -1, false}}, {}, {kPage, kPage, kPage, TabSheet(1)}, false},
        // The A3 page (1191) the tab carries is centred on it.
        {"a page size asked once in the setup, a tab page on page 1", "setup-page-size.ps", false,
         {{0, 1, 1, true}, {0, 2, -1, false}}, {}, {Shifted(TabPage(1), -175), kA3Page, kA3Page}, false},
        {"a page size asked once in the setup, a tab sheet inserted before page 2", "setup-page-size.ps", false,
         kInsertedBefore2, {}, {kA3Page, TabSheet(1), kA3Page, kA3Page}, false},
        // A size the device refuses is neither kept nor asked for again.
        {"a page size the device refuses in the setup, a tab page on page 1", "refused-page-size.ps", false,
         {{0, 1, 1, true}, {0, 2, -1, false}}, {}, {TabPage(1), kPage, kPage}, false},
        {"a page size the device refuses in the setup, a tab sheet inserted before page 2", "refused-page-size.ps",
         false, kInsertedBefore2, {}, {kPage, TabSheet(1), kPage, kPage}, false},
        {"A3 taken, then sizes the device refuses in the setup and on a tab page", "refused-after-a3.ps", false,
         {{0, 1, 1, true}, {0, 2, -1, false}}, {}, {Shifted(TabPage(1), -175), kA3Page, kA3Page}, false},
        {"ps2write output, a tab page then a landscape page", "mixed-sizes.pdf", false,
         {{0, 1, 1, true}, {0, 2, -1, false}}, {}, {TabPage(1), kLandscapePage}, false, true},
        {"ps2write output, a tab page and an inserted tab sheet", "mixed-sizes.pdf", false,
         {{0, 1, 1, true}, {4, 2, 2, true}, {0, 2, 2, false}}, {}, {TabPage(1), TabSheet(2), kLandscapePage}, false,
         true},
        // clang-format on
    };
}

std::vector<std::string> Options(const Case& c)
{
    std::vector<std::string> options = {"PageSize=A4"};
    if (!c.steps.empty())
    {
        const std::vector<std::string> programme = ProgrammeOptionList(c.steps);
        options.insert(options.end(), programme.begin(), programme.end());
    }
    if (!c.watermark.empty())
    {
        options.push_back(SettingOption("Watermark text string", "CONFIDENTIAL"));
        options.push_back(SettingOption("Watermark font size", "48"));
    }
    for (const auto& setting : c.watermark)
        options.push_back(SettingOption(setting.first, setting.second));
    return options;
}

// The PDF as Ghostscript's ps2write writes it, or empty.
std::string Ps2write(const std::string& pdf, const std::string& folder)
{
    return GhostscriptWrite("ps2write", pdf, folder + "/ps2write.ps");
}

// The PostScript document as Ghostscript's pdfwrite writes it as PDF, or empty.
std::string Pdfwrite(const std::string& ps, const std::string& folder)
{
    return GhostscriptWrite("pdfwrite", ps, folder + "/pdfwrite.pdf");
}

// The PDF as poppler's cairo backend writes it as PostScript, or empty.
std::string CairoPostscript(const std::string& pdf, const std::string& folder)
{
    const std::string out = folder + "/cairo.ps";
    ChildOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    const ChildResult run = RunChild({"/usr/bin/pdftocairo", "-ps", pdf, out}, options);
    return run.exitStatus == 0 ? ReadFile(out) : std::string();
}

void ExpectSheets(const GhostscriptResult& gs, const Case& c, const std::string& name)
{
    ASSERT_TRUE(gs.ran) << name << "\n" << gs.output;
    EXPECT_FALSE(gs.HasError()) << name << "\n" << gs.output;
    ASSERT_EQ(gs.pages.size(), c.sheets.size()) << name;
    for (std::size_t n = 0; n < c.sheets.size(); ++n)
    {
        const Sheet& want = c.sheets[n];
        const RenderedPage& page = gs.pages[n];
        const std::string where = name + ", sheet " + std::to_string(n + 1);
        EXPECT_EQ(page.width, want.width ? want.width : want.tabStock ? 632 : 595) << where;
        EXPECT_EQ(page.height, want.length ? want.length : want.tabStock ? 841 : 842) << where;
        for (int tab = 1; tab <= 5 && want.tabStock; ++tab)
            EXPECT_EQ(TabInk(page, tab) > 10, tab == want.tab) << where << ", tab " << tab;
        EXPECT_EQ(page.InkIn(100, 400 + want.shift, 200, 500 + want.shift) > 9000, want.box) << where;
        // A single mark lies in the middle of whatever size the page has.
        const int markInk = want.width ? page.InkIn(page.width / 2 - 97, page.height / 2 - 100, page.width / 2 + 98,
                                                    page.height / 2 + 100)
                                       : CentreInk(page);
        EXPECT_EQ(markInk > 100, want.mark) << where;
        EXPECT_EQ(page.InkIn(700, 100, 800, 200) > 9000, want.farBox) << where;
        EXPECT_EQ(page.InkIn(100, 200, 150, 250) > 2000, want.keptBox) << where;
        if (n == 0 && c.figure)
        {
            EXPECT_GT(page.InkIn(100, 600, 150, 650), 2000) << where;
        }
    }
}

class InjectionDocumentsJobTest : public testing::TestWithParam<std::string>
{
};

TEST_P(InjectionDocumentsJobTest, EveryInjectionHoldsOnTheDocument)
{
    const std::string family = GetParam();
    BuildFolder folder;
    ASSERT_FALSE(folder.path().empty());
    for (const Case& c : Cases())
    {
        const std::string name = family + ": " + c.name;
        const std::string source = std::string(OSPREL_TEST_DIR) + "/documents/" + c.document;
        std::string document = c.ps2write ? Ps2write(source, folder.path()) : ReadFile(source);
        ASSERT_FALSE(document.empty()) << c.document;
        if (c.dropEof)
            document.erase(document.rfind("%%EOF\n"));
        const bool pdf = document.compare(0, 4, "%PDF") == 0;
        const std::string job = folder.path() + "/job" + (pdf ? ".pdf" : ".ps");
        WriteFile(job, document);
        const ChildResult run = RunCupsfilter(family, Options(c), job);
        EXPECT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
        EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << name << "\n" << run.err;
        EXPECT_EQ(run.err.find("WARNING: cupsfilter - "), std::string::npos) << name << "\n" << run.err;
        const std::string::size_type start = run.out.find("%!PS-Adobe-3.0\n");
        ASSERT_NE(start, std::string::npos) << name << "\n" << run.out.substr(0, 300);
        // A converted PDF is PostScript to the printer.
        EXPECT_NE(run.out.substr(0, start).find("MimeType=\"application/postscript\""), std::string::npos) << name;
        ExpectSheets(RenderPostscript(run.out.substr(start), folder.path(), "sheets"), c, name);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, InjectionDocumentsJobTest, testing::ValuesIn(kFamilies));

// A tab page's content is centred along the tab sheet's length for the size
// of the page it carries: the size the document asks for while the tab is
// current, else the size the device last took, else the job's size, however
// large the job's size is. An A5 page (595 long) lands 123 points up on the
// 841-point tab sheet, its foot (a bar 20 to 30 points up) and head (565 to
// 575) whole, the caption on the strip. The A5 page comes as PostScript
// asking once in its setup or in its content, and as a page of a mixed-size
// PDF, converted by the filter or first by ps2write or cairo.
TEST(TabPageCentringTest, ATabPageIsCentredOnThePageItCarries)
{
    TempFolder folder;
    const std::string documents = std::string(OSPREL_TEST_DIR) + "/documents/";
    const std::string mixedPdf = Pdfwrite(documents + "a5-then-a4.ps", folder.path());
    ASSERT_FALSE(mixedPdf.empty());
    const std::string mixedPdfPath = folder.path() + "/mixed-a5.pdf";
    WriteFile(mixedPdfPath, mixedPdf);
    const std::string ps2write = Ps2write(mixedPdfPath, folder.path());
    const std::string cairo = CairoPostscript(mixedPdfPath, folder.path());
    ASSERT_FALSE(ps2write.empty());
    ASSERT_FALSE(cairo.empty());
    const std::string a5Setup = ReadFile(documents + "a5-setup.ps");
    const std::string a5Content = ReadFile(documents + "a5-then-a4.ps");
    const std::string plain = ReadFile(documents + "three-pages.ps");
    struct CentringCase
    {
        const char* name;
        const std::string& document;
        const char* option;
        int shift;          // of the tab page's content
        bool bars;          // foot and head bars; else the box (400 to 500)
        int width, length;  // of the page after the tab
        std::size_t sheets = 2;
    };
    const CentringCase kCases[] = {
        // clang-format off
        {"A5 asked once in the setup, an A4 job", a5Setup, "PageSize=A4", 123, true, 420, 595},
        {"A5 asked once in the setup, an A3 job", a5Setup, "PageSize=A3", 123, true, 420, 595},
        {"A5 asked once in the setup, a Tabloid job", a5Setup, "media=Tabloid", 123, true, 420, 595},
        {"A5 asked once in the setup, an A5 job", a5Setup, "PageSize=A5", 123, true, 420, 595},
        {"A5 asked in the page's content, an A3 job", a5Content, "PageSize=A3", 123, true, 595, 842},
        {"a mixed-size PDF, an A3 job", mixedPdf, "PageSize=A3", 123, true, 595, 842},
        {"a mixed-size PDF through ps2write, a Tabloid job", ps2write, "media=Tabloid", 123, true, 595, 842},
        {"a mixed-size PDF through cairo, an A3 job", cairo, "PageSize=A3", 123, true, 595, 842},
        // A document that never asks: the job's size, A3 (1191 long).
        {"no size asked, an A3 job", plain, "PageSize=A3", -175, false, 842, 1191, 3},
        // clang-format on
    };
    const std::vector<std::string> programme = ProgrammeOptionList({{0, 1, 1, true}, {0, 2, -1, false}});
    for (const CentringCase& c : kCases)
    {
        const bool pdf = c.document.compare(0, 4, "%PDF") == 0;
        const std::string job = folder.path() + "/job" + (pdf ? ".pdf" : ".ps");
        WriteFile(job, c.document);
        std::vector<std::string> options = programme;
        options.push_back(c.option);
        const ChildResult run = RunCupsfilter("Dovrin", options, job);
        EXPECT_EQ(run.exitStatus, 0) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err.find("WARNING:"), std::string::npos) << c.name << "\n" << run.err;
        const GhostscriptResult gs = RenderFilterOutput(run.out, folder.path(), "centred");
        ASSERT_TRUE(gs.ran) << c.name << "\n" << gs.output;
        EXPECT_FALSE(gs.HasError()) << c.name << "\n" << gs.output;
        ASSERT_EQ(gs.pages.size(), c.sheets) << c.name;
        const RenderedPage& tab = gs.pages[0];
        EXPECT_EQ(tab.width, 632) << c.name;
        EXPECT_EQ(tab.height, 841) << c.name;
        EXPECT_GT(TabInk(tab, 1), 10) << c.name;
        if (c.bars)
        {
            EXPECT_GT(tab.InkIn(100, 20 + c.shift, 200, 30 + c.shift), 900) << c.name;
            EXPECT_GT(tab.InkIn(100, 565 + c.shift, 200, 575 + c.shift), 900) << c.name;
        }
        else
        {
            EXPECT_GT(tab.InkIn(100, 400 + c.shift, 200, 500 + c.shift), 9000) << c.name;
        }
        EXPECT_EQ(gs.pages[1].width, c.width) << c.name;
        EXPECT_EQ(gs.pages[1].height, c.length) << c.name;
    }
}

// A page of the engine's largest sheet, exactly 320 x 488 mm (1,383.3 points
// long), on a tab page of an A4 job: the page counts for the centring as the
// job's size would (the same bound, with its slack), so its middle lands at
// the tab sheet's middle, whether the document asks for the size itself or
// comes as a PDF, whose page pdftops writes rounded up to 908 x 1,384. The
// page after the tab keeps that size. A job's size of that sheet, rounded up,
// stays upright after an inserted tab sheet.
TEST(TabPageCentringTest, APageOfTheLargestSheetIsCentredOnTheTab)
{
    TempFolder folder;
    const std::string source = std::string(OSPREL_TEST_DIR) + "/documents/largest-sheet.ps";
    const std::string own = ReadFile(source);
    const std::string pdf = Pdfwrite(source, folder.path());
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(pdf.empty());
    const std::vector<std::string> programme = ProgrammeOptionList({{0, 1, 1, true}, {0, 2, -1, false}});
    for (const std::string* document : {&own, &pdf})
    {
        const bool isPdf = document == &pdf;
        const char* name = isPdf ? "a PDF" : "the document's own setpagedevice";
        const std::string job = folder.path() + (isPdf ? "/largest.pdf" : "/largest.ps");
        WriteFile(job, *document);
        std::vector<std::string> options = programme;
        options.push_back("PageSize=A4");
        const ChildResult run = RunCupsfilter("Dovrin", options, job);
        EXPECT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
        EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << name << "\n" << run.err;
        EXPECT_EQ(run.err.find("WARNING:"), std::string::npos) << name << "\n" << run.err;
        const GhostscriptResult gs = RenderFilterOutput(run.out, folder.path(), "largest");
        ASSERT_TRUE(gs.ran) << name << "\n" << gs.output;
        EXPECT_FALSE(gs.HasError()) << name << "\n" << gs.output;
        ASSERT_EQ(gs.pages.size(), 2u) << name;
        const RenderedPage& tab = gs.pages[0];
        EXPECT_EQ(tab.width, 632) << name;
        EXPECT_EQ(tab.height, 841) << name;
        EXPECT_GT(TabInk(tab, 1), 10) << name;
        // The bar across the page's middle (686.65 to 696.65) lies 271 points
        // down, around the tab sheet's middle (420.5); centred for A4 it would
        // stay where it is.
        EXPECT_GT(tab.InkIn(100, 414, 200, 427), 900) << name;
        EXPECT_EQ(tab.InkIn(100, 680, 200, 700), 0) << name;
        const RenderedPage& after = gs.pages[1];
        EXPECT_NEAR(after.width, 907.5, 1) << name;
        EXPECT_NEAR(after.height, 1383.5, 1) << name;
        EXPECT_GT(after.InkIn(100, 685, 200, 698), 900) << name;
    }

    const std::string three = folder.path() + "/three-pages.ps";
    WriteFile(three, ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/three-pages.ps"));
    std::vector<std::string> options = ProgrammeOptionList(kInsertedBefore2);
    options.push_back("PageSize=Custom.907x1384");
    const ChildResult inserted = RunCupsfilter("Dovrin", options, three);
    EXPECT_EQ(inserted.exitStatus, 0) << inserted.err;
    EXPECT_EQ(inserted.err.find("WARNING:"), std::string::npos) << inserted.err;
    const GhostscriptResult gs = RenderFilterOutput(inserted.out, folder.path(), "inserted");
    ASSERT_TRUE(gs.ran) << gs.output;
    ASSERT_EQ(gs.pages.size(), 4u);
    EXPECT_EQ(gs.pages[1].width, 632);
    EXPECT_EQ(gs.pages[1].height, 841);
    for (std::size_t n = 2; n < gs.pages.size(); ++n)
    {
        EXPECT_EQ(gs.pages[n].width, 907) << "sheet " << n + 1;
        EXPECT_EQ(gs.pages[n].height, 1384) << "sheet " << n + 1;
    }
}

// A document behind a Ctrl-D (as drivers wrote for a serial line, kept in
// their print-to-file output) or wrapped in printer job language, both of
// which CUPS types as PostScript: the lines ahead of the header are dropped,
// the rest passes byte for byte, and the injections hold on it.
TEST(WrappedDocumentJobTest, ADocumentBehindACtrlDOrInPrinterJobLanguagePrintsWhole)
{
    TempFolder folder;
    const std::string plain = ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/three-pages.ps");
    std::string crlf;
    for (const char c : plain)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string kPjlEnd = "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X";
    struct WrapCase
    {
        const char* name;
        std::string job;
    };
    const WrapCase kCases[] = {
        {"a Ctrl-D ahead", "\x04" + plain},
        {"CR LF, a Ctrl-D ahead and behind", "\x04" + crlf + "\x04"},
        {"printer job language", "\x1b%-12345X@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n" + plain + kPjlEnd},
        {"printer job language, CR LF, Ctrl-Ds",
         "\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=POSTSCRIPT\r\n\x04" + crlf + "\x04" + kPjlEnd},
    };
    Case tabbed = {"", "", false, {{0, 1, 1, true}, {0, 2, -1, false}}, kEveryPageMark, {}, false};
    tabbed.sheets = {TabPage(1, true), kMarkedPage, kMarkedPage};
    for (const WrapCase& c : kCases)
    {
        const std::string job = folder.path() + "/job.ps";
        WriteFile(job, c.job);
        const std::optional<std::string> document = DocumentFromHeader(c.job);
        ASSERT_TRUE(document) << c.name;
        ASSERT_EQ(document->rfind("%!PS-Adobe-3.0", 0), 0u) << c.name;

        const ChildResult copied = RunCupsfilter("Dovrin", {"PageSize=A4"}, job);
        EXPECT_EQ(copied.exitStatus, 0) << c.name << "\n" << copied.err;
        EXPECT_EQ(copied.err.find("ERROR:"), std::string::npos) << c.name << "\n" << copied.err;
        std::string ticket;
        EXPECT_TRUE(SplitOutput(copied.out, *document, ticket)) << c.name;

        const ChildResult run = RunCupsfilter("Dovrin", Options(tabbed), job);
        EXPECT_EQ(run.exitStatus, 0) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err.find("WARNING: cupsfilter - "), std::string::npos) << c.name << "\n" << run.err;
        ExpectSheets(RenderFilterOutput(run.out, folder.path(), "wrapped"), tabbed, c.name);
    }
}

// A document that never asks for its size prints after a tab at the job's
// size, however the job spells it and whether the PPD lists it or not; a
// value nothing reads gives the PPD's default, with one WARNING, in every
// locale.
TEST(JobPageSizeAfterATabTest, PagesAfterATabPrintAtTheJobsSizeInEverySpelling)
{
    TempFolder folder;
    const std::string job = folder.path() + "/three-pages.ps";
    WriteFile(job, ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/three-pages.ps"));
    struct SizeCase
    {
        const char* option;
        int width;
        int length;
        bool warned;
    };
    const SizeCase kCases[] = {
        {"media=Tabloid", 792, 1224, false},
        {"PageSize=Custom.792x1224", 792, 1224, false},
        {"media=na_ledger_11x17in,Plain", 792, 1224, false},
        {"media=A5", 420, 595, false},
        {"media=a5", 420, 595, false},
        {"media=b5", 516, 729, false},
        {"media=TABLOID", 792, 1224, false},
        {"media=iso_a5_148x210mm", 419, 595, false},
        {"media=tray-1,A5", 420, 595, false},
        {"media=Letter", 612, 792, false},
        {"media=Custom.100x200MM", 283, 566, false},
        {"PageSize=Custom.8.5x11IN", 612, 792, false},
        {"PageSize=Custom.283x567PT", 283, 567, false},
        {"PageSize=Bogus", 595, 842, true},
        {"PageSize=Custom.0.5x0.5", 595, 842, true},
    };
    const std::vector<std::string> programme = ProgrammeOptionList({{0, 1, 1, true}, {0, 2, -1, false}});
    for (const SizeCase& c : kCases)
    {
        for (const char* lang : {"LANG=en_US.UTF-8", "LANG=en_GB.UTF-8", "LANG=C"})
        {
            const std::string name = std::string(c.option) + " " + lang;
            std::vector<std::string> options = programme;
            options.push_back(c.option);
            const ChildResult run = RunCupsfilter("Dovrin", options, job, {}, {lang});
            ASSERT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
            EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << name << "\n" << run.err;
            const std::string warning = "WARNING: cupsfilter - " + OptionAsLogged(c.option) + " names no page size";
            const std::size_t at = run.err.find("WARNING:");
            EXPECT_EQ(at != std::string::npos && run.err.compare(at, warning.size(), warning) == 0, c.warned)
                << name << "\n"
                << run.err;
            EXPECT_EQ(at == std::string::npos || run.err.find("WARNING:", at + 1) == std::string::npos, true)
                << name << "\n"
                << run.err;
            const GhostscriptResult gs = RenderFilterOutput(run.out, folder.path(), "sized");
            ASSERT_TRUE(gs.ran) << name << "\n" << gs.output;
            EXPECT_FALSE(gs.HasError()) << name << "\n" << gs.output;
            ASSERT_EQ(gs.pages.size(), 3u) << name;
            EXPECT_EQ(gs.pages[0].width, 632) << name;
            EXPECT_EQ(gs.pages[0].height, 841) << name;
            EXPECT_GT(TabInk(gs.pages[0], 1), 10) << name;
            for (std::size_t n = 1; n < gs.pages.size(); ++n)
            {
                EXPECT_EQ(gs.pages[n].width, c.width) << name << ", sheet " << n + 1;
                EXPECT_EQ(gs.pages[n].height, c.length) << name << ", sheet " << n + 1;
                EXPECT_GT(gs.pages[n].InkIn(100, 400, 200, 500), 9000) << name << ", sheet " << n + 1;
            }
        }
    }
}

// A size beyond any sheet the engine takes is refused with one WARNING: the
// ticket describes the PPD's default, the tab page's content stays on the
// tab sheet, and the pages after it print at the default size.
TEST(JobPageSizeAfterATabTest, ASizeBeyondAnySheetPrintsOnThePpdsDefault)
{
    TempFolder folder;
    const std::string job = folder.path() + "/three-pages.ps";
    WriteFile(job, ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/three-pages.ps"));
    const std::vector<std::string> programme = ProgrammeOptionList({{0, 1, 1, true}, {0, 2, -1, false}});
    for (const char* option : {"media=na_foo_5000x5000in", "PageSize=Custom.9999999x9999999"})
    {
        const std::string warning = "WARNING: cupsfilter - " + OptionAsLogged(option) +
                                    " names no page size the printer takes (its largest sheet is 320 x 488 mm); "
                                    "printing on the PPD's default size \"A4\"\n";
        const ChildResult booklet =
            RunCupsfilter("Dovrin", {option, SettingOption("Pages per sheet", "Vek Booklet")}, job);
        ASSERT_EQ(booklet.exitStatus, 0) << option << "\n" << booklet.err;
        // Checked before anything renders a sheet of that size.
        ASSERT_NE(booklet.err.find(warning), std::string::npos) << option << "\n" << booklet.err;
        const std::string::size_type end = booklet.out.find("%!PS-Adobe-3.0\n");
        ASSERT_NE(end, std::string::npos) << option;
        EXPECT_EQ(TicketValues(booklet.out.substr(0, end), "//j:Media[contains(@ID,'_size_impositioned')]/@Dimension"),
                  std::vector<std::string>{"841.9 1190.6"})
            << option;

        std::vector<std::string> options = programme;
        options.push_back(option);
        const ChildResult run = RunCupsfilter("Dovrin", options, job);
        ASSERT_EQ(run.exitStatus, 0) << option << "\n" << run.err;
        ASSERT_NE(run.err.find(warning), std::string::npos) << option << "\n" << run.err;
        EXPECT_EQ(run.err.find("WARNING:"), run.err.find(warning)) << option << "\n" << run.err;
        EXPECT_EQ(run.err.find("WARNING:", run.err.find(warning) + 1), std::string::npos) << option << "\n" << run.err;
        const GhostscriptResult gs = RenderFilterOutput(run.out, folder.path(), "beyond");
        ASSERT_TRUE(gs.ran) << option << "\n" << gs.output;
        EXPECT_FALSE(gs.HasError()) << option << "\n" << gs.output;
        ASSERT_EQ(gs.pages.size(), 3u) << option;
        EXPECT_EQ(gs.pages[0].width, 632) << option;
        EXPECT_EQ(gs.pages[0].height, 841) << option;
        EXPECT_GT(TabInk(gs.pages[0], 1), 10) << option;
        for (std::size_t n = 0; n < gs.pages.size(); ++n)
        {
            EXPECT_GT(gs.pages[n].InkIn(100, 400, 200, 500), 9000) << option << ", sheet " << n + 1;
            if (n > 0)
            {
                EXPECT_EQ(gs.pages[n].width, 595) << option << ", sheet " << n + 1;
                EXPECT_EQ(gs.pages[n].height, 842) << option << ", sheet " << n + 1;
            }
        }
    }
}

std::vector<std::string> EnvWithTemporaryFolder(const std::string& tmpdir)
{
    return {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf("Dovrin"), "TMPDIR=" + tmpdir};
}

std::vector<std::string> WatermarkArguments()
{
    std::string options;
    for (const std::string& option : Options({"", "", false, {}, kFirstPageMark, {}, false}))
        options += (options.empty() ? "" : " ") + option;
    return {"q", "7", "u", "t", "1", options};
}

// On standard input the PDF goes through a private copy in the temporary
// folder, which is gone afterwards: only the job's marker stays.
TEST(PdfInjectionJobTest, APdfOnStandardInputIsConvertedThroughACopyThatIsRemoved)
{
    TempFolder tmpdir;
    const std::string pdf = ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/two-pages.pdf");
    const ChildResult run = RunFilter("Dovrin", WatermarkArguments(), EnvWithTemporaryFolder(tmpdir.path()), pdf);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << run.err;
    EXPECT_EQ(FolderEntries(tmpdir.path()), std::vector<std::string>{"7"});
    const GhostscriptResult gs = RenderFilterOutput(run.out, tmpdir.path(), "pdf");
    ASSERT_TRUE(gs.ran) << gs.output;
    ASSERT_EQ(gs.pages.size(), 2u) << gs.output;
    EXPECT_GT(CentreInk(gs.pages[0]), 100);
    EXPECT_EQ(CentreInk(gs.pages[1]), 0);
}

// A converter that fails leaves a document that may be cut short: the job
// fails and says which converter, and a PDF without injections is not
// converted at all.
TEST(PdfInjectionJobTest, APdfThatCannotBeConvertedFailsTheJob)
{
    TempFolder tmpdir;
    const std::string damaged = "%PDF-1.4\nnothing that a reader could use\n";
    const ChildResult failed =
        RunFilter("Dovrin", WatermarkArguments(), EnvWithTemporaryFolder(tmpdir.path()), damaged);
    EXPECT_EQ(failed.exitStatus, 1) << failed.err;
    EXPECT_NE(failed.err.find("ERROR: cupsfilter - the PDF job asks for a watermark or tab sheets, which need it as "
                              "PostScript, but the PDF converter /usr/bin/pdftops exited with status 1"),
              std::string::npos)
        << failed.err;
    EXPECT_EQ(FolderEntries(tmpdir.path()), std::vector<std::string>{"7"});

    const ChildResult plain =
        RunFilter("Dovrin", {"q", "8", "u", "t", "1", ""}, EnvWithTemporaryFolder(tmpdir.path()), damaged);
    EXPECT_EQ(plain.exitStatus, 0) << plain.err;
    std::string ticket;
    EXPECT_TRUE(SplitOutput(plain.out, damaged, ticket));
}
}  // namespace
