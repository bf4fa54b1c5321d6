/*
 * Drives a watermark injector through sequences of document structuring points and compares the
 * PostScript it wants placed before and after each one. Settings come from a map model built by
 * one helper, with working defaults, so a test varies only what it is about. The position tests
 * share a replay function that keeps one injector for a whole sequence, because an answer depends
 * on the points asked about before it. The other tests work from tables of inputs and look at the
 * generated procedure text, at the accepted numbers, or at the messages captured from standard
 * error.
 */
#include "InjectorWatermark.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MapDataModel.h"
#include "ParserHarness.h"
#include "StringServices.h"
#include "LogToConsole.h"

namespace
{
// The "known" guard lets this run in a document where the procedure was never defined; it then
// draws nothing and raises no PostScript error.
const std::string kCall = "userdict /DrawWaterMark known {userdict /DrawWaterMark get exec} if\n";
// Replaces the drawing procedure with an empty one. A redefined showpage still finds the name
// known and calls it, but nothing more is drawn.
const std::string kEmptyProcedure = "userdict /DrawWaterMark\r\n{\r\n} bind put\r\n";
// For a foreground mark: drawing happens when the page is finished, so it lands on top. gsave and
// grestore keep the mark's graphics state away from the document, and fetching showpage from
// systemdict reaches the built-in operator instead of calling this definition again without end.
const std::string kShowpage =
    "/showpage\r\n{\r\ngsave\r\nuserdict /DrawWaterMark known {userdict /DrawWaterMark get exec} if\r\n"
    "grestore\r\nsystemdict /showpage get exec\r\n} bind def\r\n";
// Also serves as a signal to Expect: an expected text ending in this is compared as a prefix, not
// as the whole answer.
const char kProcedureStart[] = "userdict /DrawWaterMark {\n";
// A background page's mark: drawn, and drawn again after every erase until
// taken off.
const std::string kMark = "userdict /WaterMarkState known {userdict /WaterMarkState get /OnPage true put} if\n" + kCall;
const std::string kUnmark = "userdict /WaterMarkState known {userdict /WaterMarkState get /OnPage false put} if\n";

MapDataModel Watermark(const wchar_t* enabled, const wchar_t* position, const wchar_t* firstPageOnly,
                       const wchar_t* type = L"Multiple", const wchar_t* text = L"DRAFT",
                       const wchar_t* fontSize = L"40", const wchar_t* angle = L"45")
{
    MapDataModel model;
    model.values = {{"Watermark enabled", enabled},
                    {"Watermark position", position},
                    {"Watermark first page only", firstPageOnly},
                    {"Watermark text string", text},
                    {"Watermark font size", fontSize},
                    {"Watermark angle", angle},
                    {"Watermark color", L"Gray"},
                    {"Watermark type", type}};
    return model;
}

// One step of a replayed document: the point asked about and the text expected on either side of
// its line.
struct Answer
{
    PSInjectionPointEnum point;
    std::string before;  // ending in kProcedureStart: the procedure, whatever its body, comes last
    std::string after;
    bool pageSetup = true;  // of a page line: whether the page has a page-setup section
};

// Runs the points in order and compares each answer.
void Expect(MapDataModel model, const std::vector<Answer>& answers, const char* name)
{
    // The model is this function's own copy, so it stays alive and unchanged for as long as the
    // injector is used.
    InjectorWatermark injector(model);
    // Raised before the injector is asked, so the first page line is page 1 and points ahead of it
    // carry page 0.
    int page = 0;
    for (const Answer& a : answers)
    {
        if (a.point == PSINJECTIONPOINT_PAGE)
        {
            ++page;
            // Has to come before the question about the page line: it decides whether the mark
            // follows that line or waits for the page setup.
            injector.SetPageHasPageSetup(a.pageSetup);
        }
        const InjectData data = injector.GetInjectString(a.point, page);
        const std::string procedure = kProcedureStart;
        // The length test must come first. For an expected "" the unsigned subtraction would wrap
        // round to a huge position and compare would throw.
        if (a.before.size() >= procedure.size() &&
            a.before.compare(a.before.size() - procedure.size(), procedure.size(), procedure) == 0)
        {
            // rfind with position 0 can only match at the very start, so this is a "begins with"
            // check that doesn't search the rest of the text.
            EXPECT_EQ(data.m_strBefore.rfind(a.before, 0), 0u) << name << " point " << a.point;
            EXPECT_NE(data.m_strBefore.find("} bind put\n"), std::string::npos) << name;
        }
        else
        {
            // An exact comparison, so an expected "" demands that nothing is inserted at that
            // point.
            EXPECT_EQ(data.m_strBefore, a.before) << name << " point " << a.point;
        }
        EXPECT_EQ(data.m_strAfter, a.after) << name << " point " << a.point;
    }
}

const PSInjectionPointEnum EC = PSINJECTIONPOINT_ENDCOMMENTS, BP = PSINJECTIONPOINT_BEGINPROLOG,
                           EP = PSINJECTIONPOINT_ENDPROLOG, PG = PSINJECTIONPOINT_PAGE,
                           BPS = PSINJECTIONPOINT_BEGINPAGESETUP, TR = PSINJECTIONPOINT_TRAILER,
                           EF = PSINJECTIONPOINT_EOF, BS = PSINJECTIONPOINT_BEGINSETUP;

TEST(InjectorWatermarkTest, AnswersByPositionAndFirstPageOnly)
{
    Expect(Watermark(L"Disabled", L"Print on background", L"No"),
           {{EC, "", ""},
            {BP, "", ""},
            {EP, "", ""},
            {PG, "", ""},
            {BPS, "", ""},
            {PG, "", ""},
            {TR, "", ""},
            {EF, "", ""}},
           "off");
    // Page 1 is marked at its page setup and unmarked ahead of page 2. Page 2 never reaches a page
    // setup, so page 3 has nothing to take off. A second page setup on page 3 adds no second mark.
    // Page 4 has no page-setup section, so its own line carries both the unmark for page 3 and the
    // new mark. The trailer takes off the last one, leaving nothing for the end of file.
    Expect(Watermark(L"Enabled", L"Print on background", L"No"),
           {{EC, "", ""},
            {BP, kProcedureStart, ""},
            {EP, "", ""},
            {PG, "", ""},
            {BPS, "", kMark},
            {PG, kUnmark, ""},
            {PG, "", ""},
            {BPS, "", kMark},
            {BPS, "", ""},
            {PG, kUnmark, kMark, false},
            {BPS, "", ""},
            {TR, kUnmark, ""},
            {EF, "", ""}},
           "background, every page");
    // Page 1's mark is still taken off ahead of page 2; after that neither a page setup nor a page
    // line without one brings a new mark.
    Expect(Watermark(L"Enabled", L"Print on background", L"Yes"),
           {{EC, "", ""},
            {BP, kProcedureStart, ""},
            {PG, "", ""},
            {BPS, "", kMark},
            {PG, kUnmark, ""},
            {BPS, "", ""},
            {PG, "", "", false},
            {EF, "", ""}},
           "background, first page only");
    // With no trailer to do it, the end of file has to take the mark off.
    Expect(Watermark(L"Enabled", L"Print on background", L"Yes"),
           {{BP, kProcedureStart, ""}, {PG, "", kMark, false}, {EF, kUnmark, ""}},
           "background, one page without a page setup and no trailer");
    // The page points stay empty because the redefined showpage does the drawing, and no
    // background state was switched on that would need clearing.
    Expect(Watermark(L"Enabled", L"Print on foreground", L"No"),
           {{EC, kShowpage, ""}, {BP, kProcedureStart, ""}, {PG, "", ""}, {BPS, "", ""}, {PG, "", ""}, {TR, "", ""}},
           "foreground, every page");
    // The empty procedure goes in after the second page line, when page 1 has already been shown
    // with its mark. It is sent once; page 3 gets nothing.
    Expect(Watermark(L"Enabled", L"Print on foreground", L"Yes"),
           {{EC, kShowpage, ""}, {BP, kProcedureStart, ""}, {PG, "", ""}, {PG, "", kEmptyProcedure}, {PG, "", ""}},
           "foreground, first page only");
    // No header or prolog comments: the first recognised comment brings the
    // definitions, ahead of its own line.
    Expect(Watermark(L"Enabled", L"Print on background", L"Yes"),
           {{PG, kProcedureStart, kMark, false}, {PG, kUnmark, "", false}}, "only page comments");
    // The end of the header comments doesn't bring the procedure for a background mark; the next
    // point, here the start of the setup section, does.
    Expect(Watermark(L"Enabled", L"Print on background", L"No"),
           {{EC, "", ""}, {BS, kProcedureStart, ""}, {PG, "", ""}, {BPS, "", kMark}}, "no prolog comments");
    // Both definitions arrive in one answer, showpage first.
    Expect(Watermark(L"Enabled", L"Print on foreground", L"No"), {{PG, kShowpage + kProcedureStart, ""}, {PG, "", ""}},
           "foreground, only page comments");
}

TEST(InjectorWatermarkTest, DecidesOnceAndThenFollowsTheSettings)
{
    // The model is changed after the injector has given its first answer, so a decision made at
    // that first call can be told from one made anew each time.
    MapDataModel model = Watermark(L"Disabled", L"Print on background", L"No");
    InjectorWatermark injector(model);
    injector.GetInjectString(EC, 0);
    model.values["Watermark enabled"] = L"Enabled";
    EXPECT_EQ(injector.GetInjectString(BP, 0).m_strBefore, "");
    EXPECT_EQ(injector.GetInjectString(PG, 1).m_strAfter, "");

    // The opposite direction needs its own injector, as the first one has already decided.
    MapDataModel on = Watermark(L"Enabled", L"Print on background", L"No");
    InjectorWatermark second(on);
    second.GetInjectString(EC, 0);
    second.GetInjectString(BP, 0);
    on.values["Watermark enabled"] = L"Disabled";
    EXPECT_EQ(second.GetInjectString(PG, 1).m_strAfter, "");
}

TEST(InjectorWatermarkTest, ProcedureSingleOrTiled)
{
    struct Case
    {
        const wchar_t* type;
        const char* present;
        const char* absent;
    };
    // A single mark first moves the origin by half the page's width and height. A tiled one uses
    // two nested loops, rows stepping by FontSize and columns by MarkLen. An empty type is
    // expected to tile.
    const Case kCases[] = {
        {L"Single", "MaxX MinX sub 2 div MaxY MinY sub 2 div translate\n", "} bind for\n"},
        {L"Multiple", "MinY FontSize MaxY\n{\n   MinX MarkLen MaxX\n   {\n      1 index moveto Watermark show\n",
         "MarkLen 2 div neg"},
        {L"", "} bind for\n", "MarkLen 2 div neg"},
    };
    for (const Case& c : kCases)
    {
        MapDataModel model = Watermark(L"Enabled", L"Print on background", L"No", c.type);
        // The procedure text can be had directly, without walking through any points.
        const std::string ps = InjectorWatermark(model).prologCodePS();
        EXPECT_NE(ps.find(c.present), std::string::npos) << ps;
        EXPECT_EQ(ps.find(c.absent), std::string::npos) << ps;
        EXPECT_NE(ps.find("/FontSize 40 def \n/Font /KozGoPro-Medium-UniJIS-UTF8-H def\n"
                          "/WaterMarkColor {0.58 0.58 0.58 setrgbcolor} bind def\n/Angle 45 def\n"),
                  std::string::npos)
            << ps;
        // The last 15 characters are exactly this text, so the put completes the userdict entry
        // and whatever follows starts on a new line.
        EXPECT_EQ(ps.substr(ps.size() - 15), "end\n} bind put\n");
    }
}

TEST(InjectorWatermarkTest, TextStaysOnePostscriptString)
{
    struct Case
    {
        const wchar_t* text;
        const char* line;
    };
    // An unescaped closing parenthesis would end the string early and let the rest run as
    // PostScript, so parentheses and backslashes get a backslash. Control characters become three
    // octal digits: newline is 10, hence \012, and 0x7f is 127, hence \177. The u-umlaut goes out
    // as its two UTF-8 bytes, unescaped.
    const Case kCases[] = {
        // clang-format off
        {L"Copy (A)", "/Watermark (Copy \\(A\\)) def \n"},
        {L"a\\b", "/Watermark (a\\\\b) def \n"},
        {L") show quit (", "/Watermark (\\) show quit \\() def \n"},
        {L"line\nbreak\r\x7f", "/Watermark (line\\012break\\015\\177) def \n"},
        {L"Entw\u00fcrfe", "/Watermark (Entw\xc3\xbc" "rfe) def \n"},
        {L"", "/Watermark () def \n"},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        MapDataModel model = Watermark(L"Enabled", L"Print on background", L"No", L"Single", c.text);
        EXPECT_NE(InjectorWatermark(model).prologCodePS().find(c.line), std::string::npos) << c.line;
    }
}

TEST(InjectorWatermarkTest, NumbersThatCannotGoIntoThePostscriptMeanNoProcedure)
{
    struct Case
    {
        const wchar_t* fontSize;
        const wchar_t* angle;
        bool drawn;
    };
    // A size must be at least 1, while an angle may be zero or negative. Text such as "45 def" is
    // refused as a whole, not cut down to its leading number, since the rest would become
    // PostScript code.
    const Case kCases[] = {
        {L"40", L"-30", true}, {L"1", L"0", true},     {L"0", L"45", false},      {L"", L"45", false},
        {L"40", L"", false},   {L"4 0", L"45", false}, {L"40", L"45 def", false}, {L"-2", L"45", false},
    };
    for (const Case& c : kCases)
    {
        MapDataModel model =
            Watermark(L"Enabled", L"Print on background", L"No", L"Multiple", L"DRAFT", c.fontSize, c.angle);
        testing::internal::CaptureStderr();
        InjectorWatermark injector(model);
        const InjectData prolog = injector.GetInjectString(BP, 0);
        // Without a page setup the mark is due right after the page line, so a single call is
        // enough to see it.
        injector.SetPageHasPageSetup(false);
        const InjectData page = injector.GetInjectString(PG, 1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(!prolog.m_strBefore.empty(), c.drawn) << c.fontSize << " " << c.angle;
        // The page call checks for the procedure, so it stays harmless.
        EXPECT_EQ(page.m_strAfter, kMark);
        // The error has to appear exactly when the procedure is missing, so a refused number is
        // reported and an accepted one is not.
        EXPECT_EQ(log.find("ERROR: cupsfilter - watermark not drawn") != std::string::npos, !c.drawn) << log;
    }
}

// The numbers go into the PostScript as written, so the accepted set is kept
// exactly: leading blanks other than a space pass, with a sign behind them.
TEST(InjectorWatermarkTest, TheAcceptedNumberTextsAreExactlyTheKnownSet)
{
    struct Case
    {
        const wchar_t* text;
        bool sizeDrawn;
        bool angleDrawn;
    };
    // A space or plus sign at the very start is refused, yet both pass after a tab. Nothing may
    // follow the digits. Values must fit a signed 32-bit integer, so 2147483647 passes and
    // 2147483648 does not. "-0" works as an angle but not as a size, which must be above zero.
    const Case kCases[] = {
        {L"7", true, true},
        {L"007", true, true},
        {L"\t7", true, true},
        {L"\n7", true, true},
        {L"\v7", true, true},
        {L"\f7", true, true},
        {L"\r7", true, true},
        {L"\t \t7", true, true},
        {L"\t+7", true, true},
        {L"\t-7", false, true},
        {L"-0", false, true},
        {L" 7", false, false},
        {L"+7", false, false},
        {L"7\t", false, false},
        {L"7 ", false, false},
        {L"\t", false, false},
        {L"-", false, false},
        {L"\t-", false, false},
        {L"--7", false, false},
        {L"7.0", false, false},
        {L"1e2", false, false},
        {L"0x10", false, false},
        {L"\x0663", false, false},  // a digit, but not an ASCII one
        {L"2147483647", true, true},
        {L"2147483648", false, false},
        {L"-2147483648", false, true},
        {L"-2147483649", false, false},
        {L"99999999999999999999", false, false},
    };
    for (const Case& c : kCases)
    {
        // Each text is tried in both roles while the other number keeps a good value, so the
        // outcome depends on this text alone.
        for (const bool asSize : {true, false})
        {
            MapDataModel model = Watermark(L"Enabled", L"Print on background", L"No", L"Single", L"DRAFT",
                                           asSize ? c.text : L"40", asSize ? L"45" : c.text);
            testing::internal::CaptureStderr();
            InjectorWatermark injector(model);
            const InjectData prolog = injector.GetInjectString(BP, 0);
            // The log isn't examined here, but the capture must be ended before the next round can
            // start one.
            testing::internal::GetCapturedStderr();
            const bool want = asSize ? c.sizeDrawn : c.angleDrawn;
            EXPECT_EQ(!prolog.m_strBefore.empty(), want)
                << (asSize ? "font size " : "angle ") << testing::PrintToString(std::wstring(c.text));
            if (want)
            {
                // Leading blanks and signs are kept: a tab and 7 must show up as a tab and 7 in
                // the definition, not as a tidied 7.
                const std::string number = stringFromWString(c.text);
                EXPECT_NE(
                    prolog.m_strBefore.find(asSize ? "/FontSize " + number + " def \n" : "/Angle " + number + " def\n"),
                    std::string::npos);
            }
        }
    }
}

TEST(InjectorWatermarkTest, AMarkThatWasNeverPlacedIsWarnedAbout)
{
    const char kNoPage[] = "the watermark was not placed: the document has no page comment (\"%%Page:\") of its own";
    const char kNoComment[] = "the watermark was not placed: the document has no structuring comment ahead of its end";
    struct Case
    {
        const char* name;
        MapDataModel model;
        std::vector<PSInjectionPointEnum> points;
        bool endOfInput;      // the input ends without "%%EOF"
        const char* warning;  // null: none
    };
    // A background mark needs a page line, so definitions alone still lead to a warning. A
    // foreground mark counts as placed once showpage has been redefined, which takes some point
    // ahead of the end. A disabled watermark never warns.
    const Case kCases[] = {
        // clang-format off
        {"background, no page", Watermark(L"Enabled", L"Print on background", L"No"), {EC, BP, EF}, false, kNoPage},
        {"background, no page, no end comment", Watermark(L"Enabled", L"Print on background", L"Yes"), {EC, BP}, true,
         kNoPage},
        {"background, first page only", Watermark(L"Enabled", L"Print on background", L"Yes"), {EC, PG, BPS, PG, EF},
         false, nullptr},
        {"foreground", Watermark(L"Enabled", L"Print on foreground", L"No"), {EC, EF}, false, nullptr},
        {"foreground, nothing ahead of the end", Watermark(L"Enabled", L"Print on foreground", L"No"), {EF}, false,
         kNoComment},
        {"off", Watermark(L"Disabled", L"Print on background", L"No"), {EF}, true, nullptr},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        InjectorWatermark injector(c.model);
        testing::internal::CaptureStderr();
        int page = 0;
        for (PSInjectionPointEnum point : c.points)
            injector.GetInjectString(point, point == PG ? ++page : page);
        // Stands in for the end-of-file point when the input just stops. In these rows no mark is
        // on, so there is no text to add, but the warning is still due.
        if (c.endOfInput)
        {
            EXPECT_EQ(injector.InjectAtEndOfInput(page), "") << c.name;
        }
        const std::string log = testing::internal::GetCapturedStderr();
        ExpectWarning(log, c.warning, c.name);
    }
}
}  // namespace
