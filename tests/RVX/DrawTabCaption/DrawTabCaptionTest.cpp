/*
 * Draws captions onto a small white cairo page in memory and judges the result by where dark
 * pixels appear. Page owns the surface, FindInk reduces its pixels to one bounding box, and the
 * tests compare the edges and centres of that box with the tab, which covers the whole page.
 * Settings builds the input for the tests that call the drawing class directly; others start from
 * a caption value with several slots. The last test renders PostScript and looks at its text
 * instead of at pixels.
 */
#include "DrawTabCaption.h"

#include <memory>
#include <string>

#include <cairo.h>
#include <gtest/gtest.h>

#include "DataTypesPageProgramme.h"
#include "LogToConsole.h"
#include "PlatformException.h"
#include "TabCaptionDrawing.h"
#include "TabCaptionPreviewSettings.h"

namespace
{
// Where a drawing left ink on a white page, in device pixels (one per point).
struct Ink
{
    // While this is false the bounds are only zeros, not a box at the origin, so tests check it
    // before they use them.
    bool any = false;
    // Both ends are inclusive pixel indexes: a single dark pixel gives left == right, and right -
    // left is one less than the width.
    int left = 0, top = 0, right = 0, bottom = 0;
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
};

class Page
{
public:
    Page(int width, int height)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), m_context(cairo_create(m_surface))
    {
        // A new cairo image surface starts zeroed, which is black in this format; without the
        // white fill FindInk would take the whole page for ink. The source colour stays white
        // afterwards, so drawing code has to set its own to be seen.
        cairo_set_source_rgb(m_context, 1, 1, 1);
        cairo_paint(m_context);
    }
    ~Page()
    {
        cairo_destroy(m_context);
        cairo_surface_destroy(m_surface);
    }
    cairo_t* context() { return m_context; }

    // Scans every pixel and returns the smallest box around the dark ones. Several separate marks
    // give one box that spans them all, which is what the two-line test relies on.
    Ink FindInk()
    {
        // The pixels are read directly below, so cairo must first finish any drawing it still
        // holds back.
        cairo_surface_flush(m_surface);
        Ink ink;
        const int width = cairo_image_surface_get_width(m_surface);
        const int height = cairo_image_surface_get_height(m_surface);
        // Rows may be padded, so the row offset is taken from the stride and not from the width
        // times four.
        const int stride = cairo_image_surface_get_stride(m_surface);
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const unsigned char* p = data + y * stride + x * 4;
                // One channel at 200 or less makes a pixel ink: a grey of 230 at a smoothed glyph
                // edge counts as paper, a grey of 200 counts as ink. All three channels have the
                // same limit, so their byte order does not matter.
                if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                    continue;
                // The first dark pixel sets all four bounds; starting from the zeros would pin
                // left and top to 0.
                if (!ink.any)
                    ink = Ink{true, x, y, x, y};
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    }

private:
    // Declared before the context because members are initialised in this order and the context is
    // created from the surface.
    cairo_surface_t* m_surface;
    cairo_t* m_context;
};

// As large as the pages made below and at their origin, so ink coordinates can be read as
// positions in the tab.
const TabCaptionRect kTab{0, 0, 37, 140};

// As the cases below show, rotation 1 is 90 degrees, 2 is 270 degrees and 0 is vertical forms;
// alignment 0 is top, 1 is centred and 2 is bottom. The margin is in millimetres.
TabCaptionPreviewSettings Settings(const std::wstring& text, int rotation, int alignment, int margin = 0)
{
    TabCaptionPreviewSettings settings = TabCaptionPreviewSettings::initWithCaptionText(&text);
    settings.setTabRotation(rotation);
    settings.setTabAlignment(alignment);
    settings.setMargin(margin);
    return settings;
}

TEST(DrawTabCaptionTest, DefaultsComeFromTheTabCaptionServices)
{
    const TabCaptionPreviewSettings s = TabCaptionPreviewSettings::initWithDefaultSettings();
    EXPECT_EQ(s.captionText(), L"");
    EXPECT_EQ(s.fontName(), L"Courier");
    EXPECT_EQ(s.tabAlignment(), 1);
    EXPECT_EQ(s.tabRotation(), 1);
    EXPECT_FALSE(s.boldFont());
    EXPECT_FALSE(s.italicFont());
    EXPECT_EQ(s.topBottomIndent(), 0);
    EXPECT_EQ(s.fontSize(), 12);
    EXPECT_EQ(s.margin(), 0);
}

TEST(DrawTabCaptionTest, NullCaptionTextIsABrokenPrecondition)
{
    try
    {
        // If this returns normally, FAIL ends the test without throwing, so the handler below sees
        // only exceptions from the call itself.
        TabCaptionPreviewSettings::initWithCaptionText(nullptr);
        FAIL() << "no exception";
    }
    catch (const PlatformException& e)
    {
        EXPECT_EQ(e.Reason(), "CaptionText string is nil");
    }
}

// Placement of one line in a 37 x 140 tab: alignment along the tab, and the
// side of the baseline the glyphs hang from, told apart with underscores
// (which lie below the baseline).
TEST(DrawTabCaptionTest, PlacesOneLineByRotationAlignmentAndMargin)
{
    enum Along
    {
        Top,
        Middle,
        Bottom
    };
    enum Across
    {
        LeftOfCentre,
        RightOfCentre
    };
    struct Case
    {
        const char* name;
        const wchar_t* text;
        int rotation, alignment, margin;
        Along along;
        Across across;
    };
    // The margin case differs from the one before it only in its 5 mm, about 14.2 points, which
    // carries the ink from right of the centre line to left of it.
    const Case kCases[] = {
        {"90 degrees, centred", L"____", 1, 1, 0, Middle, LeftOfCentre},
        {"90 degrees, top", L"____", 1, 0, 0, Top, LeftOfCentre},
        {"90 degrees, bottom", L"____", 1, 2, 0, Bottom, LeftOfCentre},
        {"270 degrees, top is laid out as bottom after the turn", L"____", 2, 0, 0, Top, RightOfCentre},
        {"270 degrees, bottom", L"____", 2, 2, 0, Bottom, RightOfCentre},
        {"270 degrees, centred", L"____", 2, 1, 0, Middle, RightOfCentre},
        {"270 degrees, a margin of 5 mm moves the text left", L"____", 2, 1, 5, Middle, LeftOfCentre},
        {"vertical forms run like 90 degrees", L"____", 0, 0, 0, Top, LeftOfCentre},
    };
    for (const Case& c : kCases)
    {
        // Each case needs a new page: ink would add up in the box, and the context can keep the
        // turn of an earlier call.
        Page page(37, 140);
        TabCaptionPreviewSettings settings = Settings(c.text, c.rotation, c.alignment, c.margin);
        EXPECT_TRUE(DrawTabCaption::drawCaption(settings, kTab, page.context())) << c.name;
        const Ink ink = page.FindInk();
        ASSERT_TRUE(ink.any) << c.name;
        // Text turned to run along the tab: taller than wide.
        EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left) << c.name;
        // Top wants the first ink in rows 0 to 2, bottom wants the last in rows 137 to 139, and
        // middle allows the centre 3 pixels either way from row 70, half of 140.
        switch (c.along)
        {
            case Top: EXPECT_LT(ink.top, 3) << c.name; break;
            case Bottom: EXPECT_GT(ink.bottom, 136) << c.name; break;
            case Middle: EXPECT_NEAR(ink.centreY(), 70, 3) << c.name; break;
        }
        // Half of the tab's width of 37 is 18.5.
        if (c.across == LeftOfCentre)
            EXPECT_LT(ink.centreX(), 18.5) << c.name;
        else
            EXPECT_GT(ink.centreX(), 18.5) << c.name;
    }
}

TEST(DrawTabCaptionTest, MarginShiftsTheTextByItsLengthInPoints)
{
    Page plain(37, 140), shifted(37, 140);
    TabCaptionPreviewSettings a = Settings(L"Chapter 1", 1, 1, 0);
    TabCaptionPreviewSettings b = Settings(L"Chapter 1", 1, 1, 3);
    DrawTabCaption::drawCaption(a, kTab, plain.context());
    DrawTabCaption::drawCaption(b, kTab, shifted.context());
    // 3 mm is about 8.5 points, and one point is one pixel here. The difference is plain minus
    // shifted, so a positive value means the margin moves the text left; one pixel of slack covers
    // rounding at glyph edges.
    const double mm3 = 3 * 72.0 / 25.4;
    EXPECT_NEAR(plain.FindInk().centreX() - shifted.FindInk().centreX(), mm3, 1.0);
}

TEST(DrawTabCaptionTest, FitTestComparesTheInkWithTheTabLength)
{
    struct Case
    {
        const wchar_t* text;
        int fontSize;
        bool fits;
    };
    // In the fourth case the first line alone would fit, as the first case shows, so one line that
    // is too long is enough to refuse the whole caption.
    const Case kCases[] = {
        {L"Chapter 1", 12, true},
        {L"", 12, true},
        {L"A caption far too long for one tab", 12, false},
        {L"Chapter 1\r\nand a second line too long", 12, false},
        {L"Short\r\nlines", 12, true},
    };
    for (const Case& c : kCases)
    {
        Page page(37, 140);
        TabCaptionPreviewSettings settings = Settings(c.text, 1, 1);
        settings.setFontSize(c.fontSize);
        EXPECT_EQ(DrawTabCaption::isValidCaption(settings, kTab, page.context()), c.fits);
    }
}

// A caller that goes on drawing with the same context also gets this rotation, unless it saves and
// restores the cairo state around the call.
TEST(DrawTabCaptionTest, TheFitTestDrawsNothingButLeavesTheTurn)
{
    Page page(37, 140);
    TabCaptionPreviewSettings settings = Settings(L"Chapter 1", 1, 1);
    EXPECT_TRUE(DrawTabCaption::isValidCaption(settings, kTab, page.context()));
    EXPECT_FALSE(page.FindInk().any);
    cairo_matrix_t m;
    cairo_get_matrix(page.context(), &m);
    // Turned by a quarter: no scale left on the axes.
    EXPECT_NEAR(m.xx, 0, 1e-9);
    EXPECT_NEAR(m.yy, 0, 1e-9);
}

// Drawing changes the settings it is given: afterwards they hold the line laid out last, which is
// how this test sees the order. With three lines the third is never laid out, so the last case
// ends with the second.
TEST(DrawTabCaptionTest, TwoLinesSplitAtTheFirstSeparator)
{
    struct Case
    {
        const wchar_t* text;
        int rotation;
        const wchar_t* lastLaidOut;
    };
    const Case kCases[] = {
        // The second laid-out line holds the first text line unless the
        // glyphs stand upright.
        {L"One\r\nTwo", 1, L"One"},
        {L"One\r\nTwo", 0, L"Two"},
        {L"One\r\n", 0, L" "},  // an empty second line is a blank
        {L"One\r\nTwo\r\nThree", 0, L"Two"},
    };
    for (const Case& c : kCases)
    {
        Page page(37, 140);
        TabCaptionPreviewSettings settings = Settings(c.text, c.rotation, 1);
        DrawTabCaption::drawCaption(settings, kTab, page.context());
        EXPECT_EQ(settings.captionText(), c.lastLaidOut);
    }
}

// The text runs down the page, so width measures across the lines and height along them. Lines
// drawn over each other would keep the single width, and lines set one after the other would
// double the height.
TEST(DrawTabCaptionTest, TwoLinesLieSideBySideAcrossTheTab)
{
    Page one(37, 140), two(37, 140);
    TabCaptionPreviewSettings a = Settings(L"MMMM", 1, 1);
    TabCaptionPreviewSettings b = Settings(L"MMMM\r\nMMMM", 1, 1);
    DrawTabCaption::drawCaption(a, kTab, one.context());
    DrawTabCaption::drawCaption(b, kTab, two.context());
    const Ink single = one.FindInk(), pair = two.FindInk();
    ASSERT_TRUE(single.any && pair.any);
    EXPECT_GT(pair.right - pair.left, 2 * (single.right - single.left));
    EXPECT_NEAR(pair.bottom - pair.top, single.bottom - single.top, 1);
}

// Slot 1 stays empty so that a lookup counting only filled slots would show up: it would find the
// second caption at index 1.
std::unique_ptr<CDataTypeTabCaption> ThreeCaptionsWithAGap()
{
    auto value = std::make_unique<CDataTypeTabCaption>();
    SetFixedText(value->m_pstrCaptions[0], std::wstring(L"Intro"));
    SetFixedText(value->m_pstrCaptions[2], std::wstring(L"Index"));
    return value;
}

TEST(DrawTabCaptionTest, ACaptionIsLookedUpByItsOwnSlot)
{
    const auto value = ThreeCaptionsWithAGap();
    struct Case
    {
        int index;
        bool ink;
    };
    // An empty slot and an index outside the slots, negative or far too large, both draw nothing
    // and still return true.
    const Case kCases[] = {{0, true}, {1, false}, {2, true}, {7, false}, {-1, false}, {125, false}, {100000, false}};
    for (const Case& c : kCases)
    {
        Page page(37, 140);
        EXPECT_TRUE(drawTabCaptionRect(*value, kTab, page.context(), c.index)) << c.index;
        EXPECT_EQ(page.FindInk().any, c.ink) << c.index;
    }
    // The caption in slot 2, behind the gap, is not part of this list, although it can be drawn by
    // its index.
    EXPECT_EQ(value->getCaptions(), std::vector<std::wstring>{L"Intro"});
}

TEST(DrawTabCaptionTest, TheValueDecidesRotationAndAlignment)
{
    const auto value = ThreeCaptionsWithAGap();
    value->m_eAlignment = CDataTypeTabCaption::ALIGNMENT_TOP;
    value->m_eRotation = CDataTypeTabCaption::ROTATION_270;
    Page page(37, 140);
    drawTabCaptionRect(*value, kTab, page.context(), 0);
    const Ink ink = page.FindInk();
    ASSERT_TRUE(ink.any);
    // With 270 degrees the text runs the other way, yet top must still mean the upper end of the
    // page, as in the direct cases above.
    EXPECT_LT(ink.top, 3);
}

TEST(DrawTabCaptionTest, AMissingFontIsReplacedAndLogged)
{
    const int32_t saved = TLQ550_LogToConsole::defaultLoggingLevel();
    // The logging level is shared by the whole process. It is lowered so that the warning gets
    // through, and put back below before the results are checked.
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_WARNING);
    testing::internal::CaptureStderr();
    Page page(37, 140);
    TabCaptionPreviewSettings settings = Settings(L"Chapter 1", 1, 1);
    settings.setFontName(L"No Such Caption Font");
    DrawTabCaption::drawCaption(settings, kTab, page.context());
    const std::string log = testing::internal::GetCapturedStderr();
    TLQ550_LogToConsole::setDefaultLoggingLevel(saved);
    EXPECT_TRUE(page.FindInk().any);
    // The match stops at the opening quote because the name of the replacement font depends on the
    // fonts installed.
    EXPECT_NE(log.find("WARNING: cupsfilter - tab caption font \"No Such Caption Font\" not found, using \""),
              std::string::npos)
        << log;
}

TEST(DrawTabCaptionTest, PostScriptOfACaptionIsOneEncapsulatedPage)
{
    const auto value = ThreeCaptionsWithAGap();
    std::string ps;
    ASSERT_TRUE(RenderTabCaptionPostScript(*value, 0, 37, 140, ps));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    EXPECT_NE(ps.find("%%BeginPageSetup"), std::string::npos);
    EXPECT_NE(ps.find("%%EOF"), std::string::npos);
    // Encapsulated PostScript is placed inside another page, where this operator would reset the
    // output device.
    EXPECT_EQ(ps.find("setpagedevice"), std::string::npos);

    std::string untouched = "kept";
    // A width of zero is refused, and the output string must then keep what it held.
    EXPECT_FALSE(RenderTabCaptionPostScript(*value, 0, 0, 140, untouched));
    EXPECT_EQ(untouched, "kept");
}
}  // namespace
