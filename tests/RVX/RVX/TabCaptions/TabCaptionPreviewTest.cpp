// The caption preview drawn on the cairo canvas: one preview as PNG, the
// text area's place and size, and that redrawing does not move it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>

#include "DrawTabCaption.h"

#include "Image.h"
#include "PlatformBundle.h"
#include "TabCaptionPreview.h"

namespace
{
// Draws the caption preview off screen and checks it by reading canvas pixels and the text area's
// frame. The tests share one 200 x 254 bounds, a settings builder and a dark-pixel counter. They
// set the caption settings and text area size, call display() and then read lastDisplay() or
// textArea().frame(). One test draws the same caption straight into a cairo surface and compares
// the two pixel by pixel. Canvas y counts from the bottom, while the cairo rows count from the
// top.
const std::string kBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const ui::Rect kBounds{0, 0, 200, 254};

// Starts from the defaults, so whatever is not set here keeps its default value. The indent is in
// millimetres: 10 moves the tab by 10 * 72 / 25.4, about 28.35 points.
TabCaptionPreviewSettings Settings(const std::wstring& text, int indent = 0)
{
    TabCaptionPreviewSettings s = TabCaptionPreviewSettings::initWithDefaultSettings();
    s.setCaptionText(text);
    s.setFontName(L"Courier");
    s.setFontSize(14);
    s.setTopBottomIndent(indent);
    return s;
}

// Nearly opaque and below 96 in each colour channel, so light antialiased edges of glyphs and the
// pale background do not count as ink.
bool IsDark(const ui::Pixel& p)
{
    return p.alpha > 200 && p.red < 96 && p.green < 96 && p.blue < 96;
}

// Leaves out two pixels on each side of the rectangle, so that an outline along its edge is not
// taken for caption ink. A rectangle four pixels wide or less therefore counts as 0.
int DarkPixelsIn(const ui::Canvas& canvas, const ui::Rect& r)
{
    int dark = 0;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y)
        for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x)
            dark += IsDark(canvas.pixelAt(x, y)) ? 1 : 0;
    return dark;
}

TEST(TabCaptionPreviewTest, OnePreviewRendersToPng)
{
    PlatformBundle bundle(kBundle);
    ASSERT_FALSE(bundle.PathForResource("TabCaptionPartTop", "png").empty());
    TabCaptionPreview preview(kBounds, &bundle);
    preview.setPreviewSettings(Settings(L"Chapter 1"));
    preview.setTextAreaSize({37, 140});
    // Nothing has been displayed yet, so there is no picture to write and the call must report
    // failure.
    EXPECT_FALSE(preview.writePng(std::string(OSPREL_BINARY_DIR) + "/tab-caption-preview-none.png"));
    preview.display();
    const std::string png = std::string(OSPREL_BINARY_DIR) + "/tab-caption-preview.png";
    ASSERT_TRUE(preview.writePng(png));
    std::shared_ptr<ui::Image> image = ui::Image::FromPngFile(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 200);
    EXPECT_EQ(image->height(), 254);

    const ui::Canvas& canvas = *preview.lastDisplay();
    const ui::Rect area = preview.textArea().frame();
    // The caption is inked inside the white text area, nothing dark in the
    // background right of the tab.
    EXPECT_GT(DarkPixelsIn(canvas, area), 40);
    EXPECT_EQ(canvas.pixelAt(static_cast<int>(area.x + 2), static_cast<int>(area.y + 2)),
              (ui::Pixel{255, 255, 255, 255}));
    // With the area at x 10 and 38 wide, the rectangle starts at x 68 and, after the inset, pixels
    // 70 to 165 are counted.
    EXPECT_EQ(DarkPixelsIn(canvas, {area.x + area.width + 20, 30, 100, 180}), 0);
    EXPECT_EQ(canvas.pixelAt(150, 120), (ui::Pixel{209, 228, 233, 255}));
    // The top cap sits above the text area: white inside it.
    EXPECT_EQ(canvas.pixelAt(static_cast<int>(area.x + 10), static_cast<int>(area.y + area.height + 6)),
              (ui::Pixel{255, 255, 255, 255}));

    // An empty caption leaves the text area white.
    preview.setPreviewSettings(Settings(L""));
    preview.display();
    EXPECT_EQ(DarkPixelsIn(*preview.lastDisplay(), preview.textArea().frame()), 0);
}

TEST(TabCaptionPreviewTest, TheTextAreaShowsWhatTheFiltersRendererDraws)
{
    // The filter draws a caption into a page rectangle of a cairo context.
    const TabCaptionPreviewSettings settings = Settings(L"Chapter 1");
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 37, 140);
    cairo_t* cr = cairo_create(page);
    // A new ARGB32 surface is all zero. Without the white ground its untouched pixels would have
    // green 0 and be counted as dark below.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    TabCaptionPreviewSettings copy = settings;
    DrawTabCaption::drawCaption(copy, {0, 0, 37, 140}, cr);
    cairo_destroy(cr);
    // Cairo wants a flush before the pixel memory is read directly. The data pointer stays valid
    // only until the surface is destroyed, which is why that happens after the loop.
    cairo_surface_flush(page);

    TabCaptionPreview preview(kBounds);
    preview.setPreviewSettings(settings);
    preview.setTextAreaSize({37, 140});
    preview.display();
    const ui::Canvas& canvas = *preview.lastDisplay();
    const ui::Rect area = preview.textArea().frame();
    const unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    int darkOnPage = 0, same = 0;
    for (int row = 0; row < 140; ++row)
        for (int x = 0; x < 37; ++x)
        {
            const bool dark = data[row * stride + x * 4 + 1] < 96;  // green of a gray pixel
            // The page's top row is the text area's top row; canvas y counts from the bottom.
            const bool shown =
                IsDark(canvas.pixelAt(static_cast<int>(area.x) + x, static_cast<int>(area.y) + 139 - row));
            darkOnPage += dark ? 1 : 0;
            same += dark && shown ? 1 : 0;
        }
    cairo_surface_destroy(page);
    // Proves that the renderer inked something; with no dark pixels the ratio check below would
    // pass as 0 >= 0.
    ASSERT_GT(darkOnPage, 40);
    // Nine tenths in whole numbers: of 100 dark page pixels at least 90 must be dark in the
    // preview too. Extra dark pixels in the preview are not counted.
    EXPECT_GE(same * 10, darkOnPage * 9) << same << " of " << darkOnPage;
}

TEST(TabCaptionPreviewTest, AtSeventyTwoDpiTheTextAreaIsWholePointsPlusOne)
{
    TabCaptionPreview preview(kBounds);
    preview.setTextAreaSize({37.35, 140});
    preview.display();
    const ui::Rect area = preview.textArea().frame();
    EXPECT_EQ(area.x, 10);
    EXPECT_EQ(area.width, 39);    // ceil(37.35) + 1
    EXPECT_EQ(area.height, 141);  // ceil(140) + 1
    // The top edge 46 points below the top; moved down by the growth.
    EXPECT_EQ(area.y, 254 - 46 - 140 - 1);
    // Only the frame is rounded up; the size that was set stays exact.
    EXPECT_EQ(preview.textArea().textAreaSize().width, 37.35);
}

TEST(TabCaptionPreviewTest, DrawingTwiceLeavesTheTextAreaFrameUnchanged)
{
    TabCaptionPreview preview(kBounds);
    preview.setPreviewSettings(Settings(L"Index", 3));
    preview.setTextAreaSize({37, 120});
    preview.display();
    const ui::Rect first = preview.textArea().frame();
    const ui::Size scale = preview.textArea().unitScale();
    // A second pass must start from the same state as the first, so neither the frame's shift nor
    // the scale may add up, and the text area may not be added as a subview again.
    preview.display();
    EXPECT_EQ(preview.textArea().frame(), first);
    EXPECT_EQ(preview.textArea().unitScale().width, scale.width);
    EXPECT_EQ(preview.textArea().unitScale().height, scale.height);
    EXPECT_EQ(preview.textArea().superview(), &preview);
    EXPECT_EQ(preview.subviews().size(), 1u);
}

TEST(TabCaptionPreviewTest, ALargerIndentMovesTheTabDownByTheIndentInPoints)
{
    TabCaptionPreview preview(kBounds);
    preview.setTextAreaSize({37, 140});
    preview.setPreviewSettings(Settings(L"A", 0));
    preview.display();
    const ui::Rect at0 = preview.textArea().frame();
    preview.setPreviewSettings(Settings(L"A", 10));
    preview.display();
    const ui::Rect at10 = preview.textArea().frame();
    // y grows upwards, so moving down makes at10.y the smaller one.
    EXPECT_NEAR(at0.y - at10.y, 10 * 72 / 25.4, 1e-4);
    EXPECT_EQ(at10.height, at0.height);
    EXPECT_EQ(at10.x, at0.x);
}

TEST(TabCaptionPreviewTest, TheFitCheckIsTheRenderersRule)
{
    // The check takes its settings and size as arguments and runs here without any display()
    // before it. The last case shows that a CR LF pair in a caption is accepted.
    TabCaptionPreview preview(kBounds);
    EXPECT_TRUE(preview.validateCaptionWithSettings(Settings(L"Intro"), {37, 140}));
    EXPECT_FALSE(preview.validateCaptionWithSettings(Settings(L"This caption is far too long for one tab"), {37, 140}));
    EXPECT_TRUE(preview.validateCaptionWithSettings(Settings(L"Two\r\nlines"), {37, 140}));
}
}  // namespace
