// What CUPS's own page options and the job's page size do to a job, through
// the real cupsfilter: the pages page-ranges and page-set select (output
// rendered by Ghostscript), and the imposed sheet the ticket names.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "FilterTestSupport.h"
#include "GhostscriptRender.h"
#include "InjectionTestSupport.h"
#include "TempFolder.h"

namespace
{
// Drives the loop that writes marks.ps. The "%%Pages: 4" header there and the enscript and groff
// inputs spell out four pages by hand, so a change here has to be made in them too.
const int kPages = 4;

// Runs an external program with a PATH of system folders and a limit of 60 seconds. The result
// goes back unjudged, so each caller checks exitStatus itself. stdinData feeds the tools that read
// their document from standard input.
ChildResult Tool(const std::vector<std::string>& argv, const std::string& stdinData = "")
{
    ChildOptions options;
    options.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    options.stdinData = stdinData;
    options.timeoutSeconds = 60;
    return RunChild(argv, options);
}

// Nine selections are each run on a PostScript and a PDF job, with and without a watermark, which
// makes 36 runs of cupsfilter. The squares let a rendered sheet be traced back to its page in the
// document, so the test sees which pages printed and not just how many.
TEST(PageRangeJobTest, PageRangesAndPageSetPrintOnlyTheSelectedPages)
{
    TempFolder folder;
    const std::string ps = folder.path() + "/squares.ps";
    const std::string pdf = folder.path() + "/squares.pdf";
    WriteFile(ps, SquaresDocument());
    // The PDF is distilled from the same PostScript, so both jobs have the same four pages and one
    // list of expected pages serves both. A failure ends the test here, as half of the runs below
    // would have no input.
    ASSERT_EQ(
        Tool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sOutputFile=" + pdf, ps})
            .exitStatus,
        0);
    struct Case
    {
        // Needs at least one entry: options[0] is read without a check, for the failure messages
        // and to recognise the page-set=all case.
        std::vector<std::string> options;
        // Page numbers of the document, from 1, in the order they are to print.
        std::vector<int> pages;
    };
    // An open start counts from page 1, so "-2,4" gives 1, 2 and 4. An end past the document is
    // cut to it, so "3-9" gives 3 and 4, while "7-9" lies wholly outside and gives nothing, still
    // with exit status 0. With both options a page must pass both: 1-3 leaves 1, 2 and 3, and even
    // keeps 2 of them.
    const Case kCases[] = {
        {{"page-ranges=2-3"}, {2, 3}},     {{"page-ranges=1,3-4"}, {1, 3, 4}},
        {{"page-ranges=-2,4"}, {1, 2, 4}}, {{"page-ranges=3-9"}, {3, 4}},
        {{"page-ranges=7-9"}, {}},         {{"page-set=odd"}, {1, 3}},
        {{"page-set=even"}, {2, 4}},       {{"page-ranges=1-3", "page-set=even"}, {2}},
        {{"page-set=all"}, {1, 2, 3, 4}},
    };
    // The watermark goes on the first page that prints: the injections count
    // printed pages, not the document's.
    const std::vector<std::string> kWatermark = {
        SettingOption("Watermark enabled", "Enabled"), SettingOption("Watermark first page only", "Yes"),
        SettingOption("Watermark type", "Single"), SettingOption("Watermark text string", "CONFIDENTIAL"),
        SettingOption("Watermark font size", "48")};
    for (const Case& c : kCases)
    {
        for (const std::string& job : {ps, pdf})
        {
            for (bool watermark : {false, true})
            {
                std::vector<std::string> options = c.options;
                if (watermark)
                    options.insert(options.end(), kWatermark.begin(), kWatermark.end());
                const std::string name = c.options[0] + (c.options.size() > 1 ? " " + c.options[1] : "") + " " + job +
                                         (watermark ? " with a watermark" : "");
                const ChildResult run = RunCupsfilter("Dovrin", options, job);
                ASSERT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
                EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << name << "\n" << run.err;
                // The comparison with the input replaces the rendering checks, which expect
                // PostScript. With the watermark the same PDF does go through them, because
                // something has to be drawn on it.
                if (job == pdf && !watermark && c.options[0] == "page-set=all")
                {
                    // Nothing to leave out or draw: the PDF passes as it is.
                    std::string ticket;
                    EXPECT_TRUE(SplitOutput(run.out, ReadFile(pdf), ticket)) << name;
                    continue;
                }
                const std::string document = PostscriptOf(run.out);
                // Fatal, since rendering an empty document would say nothing about the selection.
                ASSERT_FALSE(document.empty()) << name << ": a selection makes PostScript of a PDF too";
                const GhostscriptResult gs = RenderPostscript(document, folder.path(), "job");
                ASSERT_TRUE(gs.ran) << name << "\n" << gs.output;
                EXPECT_FALSE(gs.HasError()) << name << "\n" << gs.output;
                // Each sheet is turned back into the page number it shows. Comparing the whole
                // list catches a missing page, an extra one and a wrong order alike.
                std::vector<int> printed;
                for (const RenderedPage& page : gs.pages)
                    printed.push_back(DocumentPageOf(page));
                EXPECT_EQ(printed, c.pages) << name;
                // Ink in the centre stands for the watermark, and it must be on sheet 1 and absent
                // from the others. For page-ranges=2-3 that first sheet is page 2 of the document.
                // Runs without a watermark must show no such ink on any sheet.
                for (std::size_t p = 0; p < gs.pages.size(); ++p)
                    EXPECT_EQ(CentreInk(gs.pages[p]) > 100, watermark && p == 0) << name << " sheet " << p + 1;
                // Checked in both directions: the message must appear when the selection is empty
                // and must be absent when something prints.
                EXPECT_EQ(run.err.find("no page prints") != std::string::npos, c.pages.empty()) << name << run.err;
                // That is the one word on it: the watermark that went with the pages is not missed.
                if (c.pages.empty())
                {
                    // The distance between the two regex iterators is the number of matches; a
                    // default-constructed iterator is the end.
                    const std::regex warning("WARNING:");
                    EXPECT_EQ(std::distance(std::sregex_iterator(run.err.begin(), run.err.end(), warning),
                                            std::sregex_iterator()),
                              1)
                        << name << run.err;
                }
            }
        }
    }
}

// Hundreds of pages of a line each, as labels are: every page comes out as
// it went in, through cupsfilter and through the filter started as the
// scheduler starts it (the job on standard input).
TEST(PageRangeJobTest, HundredsOfShortPagesComeOutWhole)
{
    TempFolder folder;
    const int kCount = 600;
    const std::string job = folder.path() + "/labels.ps";
    WriteFile(job, ShortPagesDocument(kCount));
    // The page numbers 1 to 600. The second case below takes them from the second element on,
    // which leaves the 599 pages from 2.
    std::vector<int> all;
    for (int n = 1; n <= kCount; ++n)
        all.push_back(n);
    // Steps by two from 1, so it ends at 599 and holds 300 pages.
    std::vector<int> odd;
    for (int n = 1; n <= kCount; n += 2)
        odd.push_back(n);
    struct Case
    {
        const char* option;  // empty: none
        std::vector<int> pages;
    };
    // The upper bound 99999 is far beyond page 600, so the range has to end with the document
    // rather than wait for pages that never come.
    const Case kCases[] = {
        {"", all},
        {"page-ranges=2-99999", std::vector<int>(all.begin() + 1, all.end())},
        {"page-set=odd", odd},
    };
    for (const Case& c : kCases)
    {
        const std::string option = c.option;
        // For cupsfilter no option means an empty list. The filter started alone still gets the
        // empty string, because the options are a fixed position among a CUPS filter's arguments.
        const std::vector<std::string> options = option.empty() ? std::vector<std::string>{} : std::vector{option};
        const ChildResult viaCups = RunCupsfilter("Dovrin", options, job);
        // The arguments follow the CUPS filter convention: printer, job id, user, title, copies,
        // options. Leaving out the file name that could follow makes the filter read the job from
        // standard input, and the PPD is found through the environment.
        const ChildResult alone = RunFilter("Dovrin", {"q", "1", "user", "labels", "1", option},
                                            {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf("Dovrin")}, ReadFile(job));
        // Both runs are held to the same checks. Pointers avoid copying the outputs, and the
        // address tells which run a message is about.
        for (const ChildResult* run : {&viaCups, &alone})
        {
            const std::string name = (run == &viaCups ? "cupsfilter " : "the filter alone ") + option;
            EXPECT_EQ(run->exitStatus, 0) << name << "\n" << run->err;
            EXPECT_EQ(run->err.find("WARNING:"), std::string::npos) << name << "\n" << run->err;
            EXPECT_EQ(run->err.find("ERROR:"), std::string::npos) << name << "\n" << run->err;
            std::string ticket;
            // Two separate checks: the output must match the document built for just the selected
            // pages, and then the pages that the PostScript really shows must be those same
            // numbers.
            ASSERT_TRUE(SplitOutput(run->out, ShortPagesDocument(kCount, c.pages), ticket)) << name;
            EXPECT_EQ(ShortPagesShown(PostscriptOf(run->out), folder.path()), c.pages) << name;
        }
    }
}

// A bad value must not cost the user the job: the filter still ends with 0, logs an ERROR and
// leaves the document as it was.
TEST(PageRangeJobTest, AValueThatDoesNotParseIsLoggedAndEveryPagePrints)
{
    TempFolder folder;
    const std::string ps = folder.path() + "/squares.ps";
    WriteFile(ps, SquaresDocument());
    // One value for each way to be wrong: words for numbers, a range that runs backwards, page 0,
    // an empty element between commas and an unknown set name.
    for (const char* option :
         {"page-ranges=two-three", "page-ranges=3-1", "page-ranges=0-2", "page-ranges=2,,3", "page-set=odds"})
    {
        const ChildResult run = RunCupsfilter("Dovrin", {option}, ps);
        EXPECT_EQ(run.exitStatus, 0) << option << "\n" << run.err;
        // The text stops at "page-" so that one search fits both page-ranges and page-set.
        EXPECT_NE(run.err.find("ERROR: cupsfilter - page-"), std::string::npos) << option << "\n" << run.err;
        std::string ticket;
        EXPECT_TRUE(SplitOutput(run.out, SquaresDocument(), ticket)) << option;
    }
}

TEST(PageRangeJobTest, NumberUpAndOutputOrderAreNamedOnceAsNotApplied)
{
    TempFolder folder;
    const std::string ps = folder.path() + "/squares.ps";
    WriteFile(ps, SquaresDocument());
    struct Case
    {
        std::vector<std::string> options;
        int warnings;
    };
    // Each option that asks for something brings its own warning, so the two together give 2. The
    // values in the last row, one page per sheet in normal order, ask for no change and must stay
    // silent.
    const Case kCases[] = {
        {{"number-up=2"}, 1},
        {{"outputorder=reverse"}, 1},
        {{"number-up=4", "outputorder=reverse"}, 2},
        {{"number-up=1", "outputorder=normal"}, 0},
    };
    for (const Case& c : kCases)
    {
        const ChildResult run = RunCupsfilter("Dovrin", c.options, ps);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        // Matches the message up to the name of the driver's own setting, so the count covers
        // these messages and leaves other warnings out.
        const std::regex warning(
            "WARNING: cupsfilter - (number-up=\"4\"|number-up=\"2\"|outputorder=\"reverse\") is not applied: "
            "the driver's \"(Pages per sheet|Order)\" ");
        const auto count =
            std::distance(std::sregex_iterator(run.err.begin(), run.err.end(), warning), std::sregex_iterator());
        EXPECT_EQ(count, c.warnings) << c.options[0] << "\n" << run.err;
        // The document is untouched.
        std::string ticket;
        EXPECT_TRUE(SplitOutput(run.out, SquaresDocument(), ticket)) << c.options[0];
    }
}

// Documents as real producers write them, four pages marked "MarkN".
TEST(PageRangeJobTest, RealProducersDocumentsThroughAPageRange)
{
    TempFolder folder;
    const std::string& dir = folder.path();
    // The structure comments mark where the prologue ends and each page begins, which gives a page
    // selection its boundaries in this handwritten file.
    std::string marks = "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n%%BeginProlog\n%%EndProlog\n";
    // Each page sets its own font. Were it set on page 1 alone, page 2 would lose it once the
    // range leaves page 1 out.
    for (int p = 1; p <= kPages; ++p)
        marks += "%%Page: " + std::to_string(p) + " " + std::to_string(p) +
                 "\n/Helvetica findfont 24 scalefont setfont 72 720 moveto (Mark" + std::to_string(p) +
                 ") show showpage\n";
    marks += "%%Trailer\n%%EOF\n";
    WriteFile(dir + "/marks.ps", marks);
    const std::string gs = "/usr/bin/gs";
    // The order matters: the first command writes pdfwrite.pdf, which pdftops and both pdftocairo
    // commands read. All the commands name their output file, so the loop needs to look at nothing
    // but the exit status.
    const std::vector<std::vector<std::string>> kMakers = {
        {gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sOutputFile=" + dir + "/pdfwrite.pdf",
         dir + "/marks.ps"},
        {gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ps2write", "-sOutputFile=" + dir + "/ps2write.ps",
         dir + "/marks.ps"},
        {"/usr/bin/pdftops", dir + "/pdfwrite.pdf", dir + "/pdftops.ps"},
        {"/usr/bin/pdftocairo", "-ps", dir + "/pdfwrite.pdf", dir + "/cairo.ps"},
        {"/usr/bin/pdftocairo", "-pdf", dir + "/pdfwrite.pdf", dir + "/cairo.pdf"},
        {"/usr/bin/enscript", "-q", "-B", "-p", dir + "/enscript.ps"},
    };
    for (const auto& maker : kMakers)
    {
        // enscript has no input file here and takes its text from standard input, where a form
        // feed starts a new page. The other makers get an empty input.
        const std::string text = maker[0] == "/usr/bin/enscript" ? "Mark1\fMark2\fMark3\fMark4\n" : "";
        ASSERT_EQ(Tool(maker, text).exitStatus, 0) << maker[0];
    }
    // Kept out of the list because groff writes its PostScript to standard output, which has to be
    // saved by hand. The ".bp" request breaks the page.
    const ChildResult groff = Tool({"/usr/bin/groff", "-Tps"}, "Mark1\n.bp\nMark2\n.bp\nMark3\n.bp\nMark4\n");
    ASSERT_EQ(groff.exitStatus, 0);
    WriteFile(dir + "/groff.ps", groff.out);

    for (const char* name :
         {"pdfwrite.pdf", "ps2write.ps", "pdftops.ps", "cairo.ps", "cairo.pdf", "enscript.ps", "groff.ps", "marks.ps"})
    {
        const ChildResult run = RunCupsfilter("Dovrin", {"page-ranges=2-3"}, dir + "/" + name);
        ASSERT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
        WriteFile(dir + "/printed.ps", PostscriptOf(run.out));
        // txtwrite extracts the text of the printed pages, and "-" sends it to standard output, so
        // the marks can be read from text.out whichever producer drew them.
        const ChildResult text = Tool(
            {gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-sOutputFile=-", dir + "/printed.ps"});
        EXPECT_EQ(text.exitStatus, 0) << name << "\n" << text.err;
        std::vector<std::string> seen;
        const std::regex mark("Mark[0-9]");
        for (auto it = std::sregex_iterator(text.out.begin(), text.out.end(), mark); it != std::sregex_iterator(); ++it)
            seen.push_back(it->str());
        EXPECT_EQ(seen, (std::vector<std::string>{"Mark2", "Mark3"})) << name << "\n" << text.out << text.err;
        // The text alone would miss a blank extra sheet, as it carries no mark. Rendering the same
        // output shows errors and gives the number of sheets, which must be 2.
        const GhostscriptResult render = RenderPostscript(PostscriptOf(run.out), dir, "producer");
        EXPECT_FALSE(render.HasError()) << name << "\n" << render.output;
        EXPECT_EQ(render.pages.size(), 2u) << name;
    }
}

// Crosses four layouts, three page sizes and three locales. The expected sheet does not depend on
// the locale, so a size guessed from LANG instead of PageSize would fail here, for example Letter
// under en_US for an A4 job.
TEST(PageRangeJobTest, TheImposedSheetFollowsTheJobsPageSizeInEveryLocale)
{
    TempFolder folder;
    const std::string ps = folder.path() + "/squares.ps";
    WriteFile(ps, SquaresDocument());
    struct Layout
    {
        const char* name;
        std::vector<std::string> options;
        bool doubled;  // the sheet holds two pages side by side
    };
    // Booklet and same-up put two full-size pages next to each other and need the larger sheet.
    // The 2-up and 4-up layouts are expected on a sheet of the page's own size.
    const Layout kLayouts[] = {
        {"booklet", {SettingOption("Pages per sheet", "Vek Booklet")}, true},
        {"same-up", {SettingOption("Layout", "Same Up")}, true},
        {"2-up", {SettingOption("Layout", "Multiple up"), SettingOption("Pages per sheet", "2-up")}, false},
        {"4-up", {SettingOption("Layout", "Multiple up"), SettingOption("Pages per sheet", "4-up")}, false},
    };
    struct Size
    {
        const char* pageSize;
        const char* sheet;    // the page's own size
        const char* doubled;  // two pages side by side; an A2 sheet is beyond the engine
    };
    // Width and height in points. Two A4 pages side by side are 2 x 595.3 = 1190.6 wide and 841.9
    // high, written with the short side first; two Letter pages give 2 x 612 = 1224 by 792. For A3
    // both columns are the same.
    const Size kSizes[] = {
        {"A4", "595.3 841.9", "841.9 1190.6"},
        {"Letter", "612.0 792.0", "792.0 1224.0"},
        {"A3", "841.9 1190.6", "841.9 1190.6"},
    };
    for (const Layout& layout : kLayouts)
    {
        for (const Size& size : kSizes)
        {
            for (const char* lang : {"LANG=en_US.UTF-8", "LANG=en_GB.UTF-8", "LANG=C"})
            {
                std::vector<std::string> options = layout.options;
                options.push_back(std::string("PageSize=") + size.pageSize);
                const ChildResult run = RunCupsfilter("Dovrin", options, ps, {}, {lang});
                const std::string name = std::string(layout.name) + " " + size.pageSize + " " + lang;
                ASSERT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
                std::string ticket;
                ASSERT_TRUE(SplitOutput(run.out, SquaresDocument(), ticket)) << name;
                // Comparing with a list of one also demands that the ticket has exactly one
                // imposed medium, not just that one of several fits.
                EXPECT_EQ(TicketValues(ticket, "//j:Media[contains(@ID,'_size_impositioned')]/@Dimension"),
                          std::vector<std::string>{layout.doubled ? size.doubled : size.sheet})
                    << name;
            }
        }
    }
}
// However the job spells its size, a booklet's sheet is two of its pages,
// in every locale; a value nothing reads is the PPD's default, with one
// WARNING that names it.
TEST(PageRangeJobTest, TheImposedSheetFollowsTheJobsSizeInEverySpelling)
{
    TempFolder folder;
    const std::string ps = folder.path() + "/squares.ps";
    WriteFile(ps, SquaresDocument());
    // The Dovrin PPD with US Letter as its default size.
    const std::string letterPpd = TestPpdWithDefault("Dovrin", "Letter", folder.path());
    // Without this PPD the Letter cases could not tell the job's own size from the default.
    ASSERT_FALSE(letterPpd.empty());
    // The booklet sheets for the two defaults: A4 doubled is A3, and Letter doubled is 792 by
    // 1224.
    const char kA3[] = "841.9 1190.6";
    const char kTabloid[] = "792.0 1224.0";
    // What the one WARNING says after the option: a size nothing reads, or a
    // media type or source in the list, which the filter does not apply.
    const char* kNoSize = " names no page size";
    const char* kPlain = ": \"Plain\" names no size, and the filter applies no media type or source";
    const char* kTray = ": \"tray-1\" names no size, and the filter applies no media type or source";
    struct Case
    {
        const char* option;
        bool letterDefault;  // the PPD's default is Letter, not A4
        const char* sheet;
        const char* warned;  // null: no WARNING
    };
    // "A4,tray-1" runs on the Letter PPD, so an A3 sheet proves that the size came from the job.
    // "Bogus" runs on both PPDs and must follow each default. "Plain,tray-1" has two entries
    // without a size but still gets a single warning. A5 doubled is 2 x 148 = 296 mm, and the
    // sheet expected is A4 with its 297 mm, 841.9 points.
    const Case kCases[] = {
        {"media=iso_a4_210x297mm", false, kA3, nullptr}, {"media=A4,Plain", false, kA3, kPlain},
        {"media=A4,tray-1", true, kA3, kTray},           {"media=na_letter_8.5x11in", false, kTabloid, nullptr},
        {"media=Letter,Plain", false, kTabloid, kPlain}, {"media=iso_a5_148x210mm", false, "595.3 841.9", nullptr},
        {"PageSize=Bogus", false, kA3, kNoSize},         {"PageSize=Bogus", true, kTabloid, kNoSize},
        {"media=Plain,tray-1", true, kTabloid, kNoSize}, {"PageSize=Custom.0.5x0.5", false, kA3, kNoSize},
    };
    for (const Case& c : kCases)
    {
        for (const char* lang : {"LANG=en_US.UTF-8", "LANG=en_GB.UTF-8", "LANG=C"})
        {
            const std::string name = std::string(c.option) + (c.letterDefault ? " (Letter PPD) " : " ") + lang;
            std::vector<std::string> extra;
            // The option -p hands cupsfilter the PPD whose default is Letter.
            if (c.letterDefault)
                extra = {"-p", letterPpd};
            const ChildResult run =
                RunCupsfilter("Dovrin", {SettingOption("Pages per sheet", "Vek Booklet"), c.option}, ps, extra, {lang});
            ASSERT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
            std::string ticket;
            ASSERT_TRUE(SplitOutput(run.out, SquaresDocument(), ticket)) << name;
            std::string why;
            EXPECT_TRUE(IsValidTicket(ticket, why)) << name << ": " << why;
            EXPECT_EQ(TicketValues(ticket, "//j:Media[contains(@ID,'_size_impositioned')]/@Dimension"),
                      std::vector<std::string>{c.sheet})
                << name;
            // Counts each "WARNING:" in the log, whatever it says, so an unrelated one fails the
            // case too. Searching on from at + 1 steps past the last hit.
            std::size_t warnings = 0;
            for (std::size_t at = run.err.find("WARNING:"); at != std::string::npos;
                 at = run.err.find("WARNING:", at + 1))
                ++warnings;
            EXPECT_EQ(warnings, c.warned ? 1u : 0u) << name << "\n" << run.err;
            if (c.warned)
            {
                // The option as the log spells it is joined directly to the expected ending, which
                // is why those endings begin with their own blank or colon.
                const std::string warning = "WARNING: cupsfilter - " + OptionAsLogged(c.option) + c.warned;
                EXPECT_NE(run.err.find(warning), std::string::npos) << name << "\n" << run.err;
            }
        }
    }
}
}  // namespace
