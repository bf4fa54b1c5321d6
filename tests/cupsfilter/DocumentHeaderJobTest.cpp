// What may stand ahead of a document's header, through the real cupsfilter:
// a UTF-8 byte-order mark, a printer job language reset on the header's line,
// both, a Ctrl-D and a reset, or a header that is a bare "%!". The document
// after the ticket is the file from its header, byte for byte, and every page
// renders, with a tab programme and a watermark as without them. A document
// whose header line is lost, and which holds a header further in (of a
// figure, a font, a procedure set), is refused aloud and nothing of it
// printed. The documents: one placing a figure between "%%BeginDocument" and
// "%%EndDocument", one holding a font resource in its prolog, and what groff
// (a figure placed with PSPIC), poppler's pdftops (embedded fonts) and
// Ghostscript's ps2write write. And what stands ahead of a header: code ahead
// of a font's header refuses the job, however many Ctrl-D bytes its line
// starts with, as does code ahead of a bare "%!"; a line with "!PS" or "PDF"
// behind its first byte is a header only in a header's exact shape, never
// behind a byte that begins a PostScript token; and a lone font, figure or
// bare "%!" file prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildFolder.h"
#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "GhostscriptRender.h"
#include "InjectionTestSupport.h"

namespace
{
struct Prefix
{
    const char* name;
    const char* ahead;  // on the header's line, ahead of it
    bool bareHeader;    // the header line is "%!" alone
};

const Prefix kPrefixes[] = {
    {"a byte-order mark", "\xef\xbb\xbf", false},
    {"a reset on the header's line", "\x1b%-12345X", false},
    {"a reset and a byte-order mark", "\x1b%-12345X\xef\xbb\xbf", false},
    {"a Ctrl-D and a reset", "\x04\x1b%-12345X", false},
    {"a bare %! header", "", true},
};

const char kNoHeader[] = "ERROR: cupsfilter - the print data has no PostScript or PDF header line, nothing printed";

// The document from its header: its header line "%!" alone when asked.
std::string FromHeader(const std::string& document, const Prefix& prefix)
{
    if (!prefix.bareHeader)
        return document;
    return "%!" + document.substr(document.find_first_of("\r\n"));
}

// The document with its header line lost: a comment in its place.
std::string HeaderLost(const std::string& document)
{
    return "%%Creator: a program that lost the header line" + document.substr(document.find_first_of("\r\n"));
}

// A tool's standard output, or empty when it fails.
std::string ToolOutput(const std::vector<std::string>& argv, const std::string& input = "")
{
    ChildOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    options.stdinData = input;
    const ChildResult run = RunChild(argv, options);
    return run.exitStatus == 0 ? run.out : std::string();
}

struct Produced
{
    std::string name;
    std::string document;
};

// Documents as real producers write them, with embedded procedure sets,
// figures and fonts, two pages each: groff placing a figure with PSPIC, and
// the PDF Ghostscript makes of that through pdftops and ps2write.
std::vector<Produced> ProducersOutput(const std::string& folder)
{
    const std::string figure = folder + "/figure.eps";
    WriteFile(figure,
              "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 50\n%%EndComments\n0 setgray 0 0 50 50 rectfill\n"
              "%%EOF\n");
    const std::string groff = ToolOutput({"/usr/bin/groff", "-Tps"},
                                         "A figure:\n.mso pspic.tmac\n.PSPIC " + figure + " 1i 1i\n.bp\nThe end.\n");
    const std::string groffPath = folder + "/groff.ps";
    WriteFile(groffPath, groff);
    const std::string pdf = folder + "/groff.pdf";
    GhostscriptWrite("pdfwrite", groffPath, pdf);
    return {{"groff with PSPIC", groff},
            {"pdftops", ToolOutput({"/usr/bin/pdftops", pdf, "-"})},
            {"ps2write", GhostscriptWrite("ps2write", pdf, folder + "/ps2write.ps")}};
}

// A tab page, then plain pages, and a watermark on every page.
std::vector<std::string> TabAndWatermarkOptions()
{
    std::vector<std::string> options = ProgrammeOptionList({{0, 1, 1, true}, {0, 2, -1, false}});
    options.insert(
        options.end(),
        {"PageSize=A4", SettingOption("Watermark enabled", "Enabled"), SettingOption("Watermark type", "Single"),
         SettingOption("Watermark text string", "CONFIDENTIAL"), SettingOption("Watermark font size", "48")});
    return options;
}

// Prints the job and expects the document from its header behind a valid
// ticket that names PostScript, and the pages rendered without an error
// (into gs).
void ExpectPrintedWhole(const std::string& job, const std::string& document, const std::string& folder,
                        const std::string& name, GhostscriptResult& gs, std::size_t pages = 2)
{
    const std::string path = folder + "/job.ps";
    WriteFile(path, job);
    const ChildResult run = RunCupsfilter("Dovrin", {"PageSize=A4"}, path);
    EXPECT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
    EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << name << "\n" << run.err;
    std::string ticket;
    ASSERT_TRUE(SplitOutput(run.out, document, ticket)) << name << "\n" << run.out.substr(0, 2000);
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << name << ": " << why;
    EXPECT_EQ(TicketValues(ticket, "//j:LayoutElement/j:FileSpec/@MimeType"),
              std::vector<std::string>{"application/postscript"})
        << name;
    gs = RenderFilterOutput(run.out, folder, "whole");
    ASSERT_TRUE(gs.ran) << name << "\n" << gs.output;
    EXPECT_FALSE(gs.HasError()) << name << "\n" << gs.output;
    EXPECT_EQ(gs.pages.size(), pages) << name;
}

// Prints the job and expects it refused aloud, nothing of it printed.
void ExpectRefused(const std::string& job, const std::vector<std::string>& options, const std::string& folder,
                   const std::string& name)
{
    const std::string path = folder + "/job.ps";
    WriteFile(path, job);
    const ChildResult run = RunCupsfilter("Dovrin", options, path);
    EXPECT_EQ(run.exitStatus, 1) << name << "\n" << run.err;
    EXPECT_NE(run.err.find(kNoHeader), std::string::npos) << name << "\n" << run.err;
    EXPECT_EQ(run.out.size(), 0u) << name << "\n" << run.out.substr(0, 2000);
}

// Prints the job with a tab page and a watermark: both pages, the first on
// tab stock with its caption, each with the document's box and a mark.
void ExpectInjected(const std::string& job, const std::string& header, const std::string& folder,
                    const std::string& name)
{
    const std::string path = folder + "/job.ps";
    WriteFile(path, job);
    const ChildResult run = RunCupsfilter("Dovrin", TabAndWatermarkOptions(), path);
    EXPECT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
    EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << name << "\n" << run.err;
    EXPECT_EQ(run.err.find("WARNING: cupsfilter - "), std::string::npos) << name << "\n" << run.err;
    EXPECT_EQ(PostscriptOf(run.out).rfind(header, 0), 0u) << name;
    const GhostscriptResult gs = RenderFilterOutput(run.out, folder, "injected");
    ASSERT_TRUE(gs.ran) << name << "\n" << gs.output;
    EXPECT_FALSE(gs.HasError()) << name << "\n" << gs.output;
    ASSERT_EQ(gs.pages.size(), 2u) << name;
    EXPECT_EQ(gs.pages[0].width, 632) << name;
    EXPECT_EQ(gs.pages[0].height, 841) << name;
    EXPECT_GT(TabInk(gs.pages[0], 1), 10) << name;
    EXPECT_GT(gs.pages[0].InkIn(100, 600, 150, 650), 2000) << name;
    EXPECT_EQ(gs.pages[1].width, 595) << name;
    EXPECT_EQ(gs.pages[1].height, 842) << name;
    for (const RenderedPage& page : gs.pages)
    {
        EXPECT_GT(page.InkIn(100, 400, 200, 500), 9000) << name;
        EXPECT_GT(page.InkIn(page.width / 2 - 97, page.height / 2 - 100, page.width / 2 + 98, page.height / 2 + 100),
                  100)
            << name;
    }
}

TEST(DocumentHeaderJobTest, ADocumentPrintsFromItsHeaderWhateverStandsAheadOfIt)
{
    BuildFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string documents = std::string(OSPREL_TEST_DIR) + "/documents/";
    for (const char* file : {"included-figure.ps", "font-resource.ps"})
    {
        const std::string document = ReadFile(documents + file);
        ASSERT_FALSE(document.empty()) << file;
        for (const Prefix& prefix : kPrefixes)
        {
            const std::string name = std::string(file) + ", " + prefix.name;
            const std::string fromHeader = FromHeader(document, prefix);
            GhostscriptResult gs;
            ExpectPrintedWhole(prefix.ahead + fromHeader, fromHeader, folder.path(), name, gs);
            // The box the prolog defines on both pages; the figure or the
            // font's glyph on the first.
            ASSERT_EQ(gs.pages.size(), 2u) << name;
            EXPECT_GT(gs.pages[0].InkIn(100, 600, 150, 650), 2000) << name;
            for (const RenderedPage& page : gs.pages)
                EXPECT_GT(page.InkIn(100, 400, 200, 500), 9000) << name;
            ExpectInjected(prefix.ahead + fromHeader, prefix.bareHeader ? "%!\n" : "%!PS-Adobe-3.0\n", folder.path(),
                           name + ", a tab page and a watermark");
        }

        // Its header line lost, the document starts with a comment: the
        // header of the figure or the font inside it is not the document's.
        const std::string name = std::string(file) + ", its header line lost";
        ExpectRefused(HeaderLost(document), {"PageSize=A4"}, folder.path(), name);
        ExpectRefused(HeaderLost(document), TabAndWatermarkOptions(), folder.path(), name + ", a tab and a watermark");
        ExpectRefused("\xef\xbb\xbf" + HeaderLost(document), {"PageSize=A4"}, folder.path(),
                      name + ", behind a byte-order mark");
    }
}

TEST(DocumentHeaderJobTest, RealProducersOutputPrintsWholeBehindEveryPrefix)
{
    BuildFolder folder;
    ASSERT_FALSE(folder.path().empty());
    for (const Produced& produced : ProducersOutput(folder.path()))
    {
        ASSERT_EQ(produced.document.rfind("%!PS-Adobe-3.0\n", 0), 0u) << produced.name;
        // Each holds resources a cut would lose.
        EXPECT_NE(produced.document.find("%%BeginResource:"), std::string::npos) << produced.name;
        GhostscriptResult gs;
        ExpectPrintedWhole(produced.document, produced.document, folder.path(), produced.name, gs);
        for (const Prefix& prefix : kPrefixes)
        {
            const std::string fromHeader = FromHeader(produced.document, prefix);
            ExpectPrintedWhole(prefix.ahead + fromHeader, fromHeader, folder.path(), produced.name + ", " + prefix.name,
                               gs);
        }
        ExpectRefused(HeaderLost(produced.document), {"PageSize=A4"}, folder.path(),
                      produced.name + ", its header line lost");
    }
}

TEST(DocumentHeaderJobTest, AHeaderAfterCodeOrWithoutAHeadersShapeIsNoDocumentsHeader)
{
    BuildFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string font = SystemType1Font();
    ASSERT_EQ(font.rfind("%!PS-AdobeFont-1.0: NimbusRoman-Regular", 0), 0u);
    const std::string codeFirst = CodeFirstWithAFont();
    const GhostscriptResult alone = RenderPostscript(codeFirst, folder.path(), "code-first");
    ASSERT_TRUE(alone.ran) << alone.output;
    ASSERT_EQ(alone.pages.size(), 2u);

    const std::string document = ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/font-resource.ps");
    ASSERT_EQ(document.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    const std::string figure =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 50\n%%EndComments\n0 setgray 0 0 50 50 rectfill showpage\n"
        "%%EOF\n";
    const std::string kPjl = "\x1b%-12345X@PJL ENTER LANGUAGE=POSTSCRIPT\r\n";
    struct Case
    {
        const char* name;
        std::string job;
        std::string printed;  // empty: refused
        std::size_t pages;
    };
    const std::string pageOne = "/Helvetica findfont 36 scalefont setfont 72 700 moveto (Page one) show showpage\n";
    const std::string pageTwo = "/Helvetica findfont 36 scalefont setfont 72 700 moveto (Page two) show showpage\n";
    const Case kCases[] = {
        {"code first, a font inside", codeFirst, "", 0},
        // The font's header behind a run of Ctrl-D bytes on its line that
        // fills the line's first piece: still a font, still behind code.
        {"code first, a font behind 1,013 Ctrl-Ds on its line", pageOne + std::string(1013, '\x04') + font + pageTwo,
         "", 0},
        {"code first, a figure behind 1,004 Ctrl-Ds on its line",
         pageOne + std::string(1004, '\x04') + figure + pageTwo, "", 0},
        // Lines of code with a header's text behind a byte that begins a
        // PostScript token, first or behind code.
        {"a name /!PS first",
         "/!PS (Page one) def\n/Helvetica findfont 36 scalefont setfont 72 700 moveto !PS show "
         "showpage\n" +
             pageTwo,
         "", 0},
        {"a name /!PS-x first",
         "/!PS-x (Page one) def\n/Helvetica findfont 36 scalefont setfont 72 700 moveto !PS-x "
         "show showpage\n" +
             pageTwo,
         "", 0},
        {"a string (!PS- draft) first",
         "(!PS- draft) /Helvetica findfont 36 scalefont setfont 72 700 moveto show showpage\n" + pageTwo, "", 0},
        {"a name /!PS behind a line of code", "/Helvetica findfont pop\n/!PS (Page one) def\n" + pageTwo, "", 0},
        // A bare "%!" file (a re-encoding program, a procedure set) behind code.
        {"code first, a bare %! file inside", pageOne + "%!\n% re-encoding\n" + pageTwo, "", 0},
        {"code first, a %! file inside", pageOne + "%! re-encoding\n" + pageTwo, "", 0},
        // Spoolers' banners with a PDF version in them: the document prints
        // from its own header, as PostScript.
        {"a banner [PDF-1.4] ahead of a document", "[PDF-1.4] job 17 from host\n" + document, document, 2},
        {"a banner  PDF-1.7 ahead of a document", " PDF-1.7 job 17 from host\n" + document, document, 2},
        {"code first behind printer job language", kPjl + codeFirst, "", 0},
        {"a definition of /!PSx first",
         "/!PSx (Page one) def\n/Helvetica findfont 36 scalefont setfont 72 700 moveto !PSx show showpage\n", "", 0},
        {"a banner with PDF at its second byte ahead of a document", " PDF banner line from a spooler\n" + document,
         document, 2},
        {"a font file", font, font, 0},
        {"a font file behind printer job language, a blank line and a Ctrl-D", kPjl + "\r\n\x04" + font, font, 0},
        {"a figure behind printer job language", kPjl + figure, figure, 1},
        {"X!PS-Adobe-3.0 as the first line", "X" + document.substr(1), document, 2},
        {"two junk lines ahead", "junk one\njunk two\n" + document, document, 2},
    };
    for (const Case& c : kCases)
    {
        if (c.printed.empty())
        {
            ExpectRefused(c.job, {"PageSize=A4"}, folder.path(), c.name);
            continue;
        }
        GhostscriptResult gs;
        ExpectPrintedWhole(c.job, c.printed, folder.path(), c.name, gs, c.pages);
    }
}
}  // namespace

TEST(DocumentHeaderJobTest, ABareHeaderIsTheDocumentsOnlyBehindWhatSpoolersWrite)
{
    BuildFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // As re-encoding programs and procedure sets begin: "%!" and no comments.
    const std::string bare =
        "%!\n% two pages, no structuring comments\n"
        "/Helvetica findfont 36 scalefont setfont 72 700 moveto (One) show showpage\n"
        "/Helvetica findfont 36 scalefont setfont 72 700 moveto (Two) show showpage\n";
    struct Spooled
    {
        const char* name;
        std::string ahead;
    };
    const Spooled kSpooled[] = {
        {"nothing", ""},
        {"printer job language", "\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=POSTSCRIPT\r\n"},
        {"blank lines", "\n \t\r\n\r"},
        {"Ctrl-Ds on the header's line", "\x04\x04"},
        {"a reset on the header's line", "\x1b%-12345X"},
        {"a byte-order mark", "\xef\xbb\xbf"},
        {"a Ctrl-D line and a reset line", "\x04\n\x1b%-12345X\r\n"},
    };
    for (const Spooled& spooled : kSpooled)
    {
        GhostscriptResult gs;
        ExpectPrintedWhole(spooled.ahead + bare, bare, folder.path(), std::string("a bare %! behind ") + spooled.name,
                           gs);
        ExpectRefused(spooled.ahead + "0 0 moveto\n" + bare, {"PageSize=A4"}, folder.path(),
                      std::string("a bare %! behind ") + spooled.name + " and a line of code");
    }
}
