/*
 * Draws a schematic tab with its caption and checks whether a caption fits a given text area.
 * TabCaptionPreview paints the background, edge strip and tab ends, then places and scales its one
 * text area view and has that view draw the caption through DrawTabCaption. Settings and size set
 * on the preview reach the text area only during drawRect, which display calls with a fresh
 * canvas. The fit check goes through the same renderer but depends on none of the stored settings,
 * so it can be asked before anything is drawn.
 */
#include "TabCaptionPreview.h"

#include <cairo.h>

#include <cmath>

#include "DrawTabCaption.h"
#include "LogToConsole.h"

namespace
{
TLQ550_LogToConsole& Log()
{
    return TLQ550_LogToConsole::getSharedLoggingWithContext("TabCaptionPreview");
}

// The headless screen: 72 dots per inch on both axes.
const double kScreenDpiX = 72;
const double kScreenDpiY = 72;

void StrokeRect(cairo_t* cr, const ui::Rect& r)
{
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // Cairo centres a stroke on its path, so the half-point inset keeps the line inside r: for x 0
    // and width 10 the path runs from 0.5 to 9.5 and the ink covers 0 to 10.
    cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.width - 1, r.height - 1);
    cairo_stroke(cr);
}

void VerticalLine(cairo_t* cr, double x, double y0, double y1, double width, double gray)
{
    cairo_set_source_rgb(cr, gray, gray, gray);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y1);
    cairo_stroke(cr);
}
}  // namespace

TLQ550_TabCaptionTextArea::TLQ550_TabCaptionTextArea(ui::Rect frame)
    : ui::View(ui::ViewKind::View, "TLQ550_TabCaptionTextArea", frame)
{
}

void TLQ550_TabCaptionTextArea::setFrameAndTabCaptionSettings(const ui::Rect& frame,
                                                              const TabCaptionPreviewSettings& settings,
                                                              ui::Size actualTextAreaSize)
{
    setFrame(frame);
    m_needsDisplay = true;
    m_captionPreviewSettings = settings;
    m_textAreaSize = actualTextAreaSize;
}

void TLQ550_TabCaptionTextArea::scaleUnitSquareToSize(ui::Size factors)
{
    // Factors accumulate across calls, so a caller that wants to return to the unscaled state has
    // to apply the inverse factors.
    m_unitScale.width *= factors.width;
    m_unitScale.height *= factors.height;
}

bool TLQ550_TabCaptionTextArea::validateCaptionWithSettings(const TabCaptionPreviewSettings& settings,
                                                            ui::Size textAreaSize) const
{
    // The renderer needs a cairo context even for checking the fit; one pixel is enough because
    // nothing drawn here is kept.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    TabCaptionPreviewSettings copy = settings;
    const bool fits = DrawTabCaption::isValidCaption(copy, {0, 0, textAreaSize.width, textAreaSize.height}, cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return fits;
}

void TLQ550_TabCaptionTextArea::drawRect(cairo_t* cr, const ui::Rect& dirty)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, dirty.x, dirty.y, dirty.width, dirty.height);
    cairo_fill(cr);
    TabCaptionPreviewSettings copy = m_captionPreviewSettings;
    // The renderer draws on a context whose y axis points down, as on a
    // page, into a rectangle at the top; here that rectangle keeps its place
    // at the lower left of the area to redraw.
    cairo_translate(cr, 0, dirty.y + m_textAreaSize.height);
    // With dirty.y 0 and a text height of 140, the origin moves to y 140 and the axis flips, so
    // the renderer's y 0 lands at 140 and its y 140 at 0. Translating has to come first, since the
    // offset is given in unflipped coordinates.
    cairo_scale(cr, 1, -1);
    // What does not fit is drawn all the same, clipped by the text area.
    DrawTabCaption::drawCaption(copy, {dirty.x, 0, m_textAreaSize.width, m_textAreaSize.height}, cr);
    cairo_restore(cr);
    m_needsDisplay = false;
}

TabCaptionPreview::TabCaptionPreview(ui::Rect frame, const PlatformBundle* bundle)
    : ui::View(ui::ViewKind::View, "TabCaptionPreview", frame),
      m_textArea(
          std::make_shared<TLQ550_TabCaptionTextArea>(ui::Rect{0, 0, kDefaultTextAreaWidth, kDefaultTextAreaHeight}))
{
    m_textArea->setFrameAndTabCaptionSettings({0, 0, kDefaultTextAreaWidth, kDefaultTextAreaHeight}, m_previewSettings,
                                              m_textAreaSize);
    Log().debug("Dpi of you screen is x:%f y:%f", kScreenDpiX, kScreenDpiY);
    m_scaleFactorX = kScreenDpiX / 72;
    m_scaleFactorY = kScreenDpiY / 72;
    if (bundle)
    {
        m_topCap = ui::BundleImageNamed(*bundle, "TabCaptionPartTop.png");
        m_bottomCap = ui::BundleImageNamed(*bundle, "TabCaptionPartBottom.png");
    }
}

TabCaptionPreview::~TabCaptionPreview() = default;

bool TabCaptionPreview::validateCaptionWithSettings(const TabCaptionPreviewSettings& settings,
                                                    ui::Size textAreaSize) const
{
    return m_textArea->validateCaptionWithSettings(settings, textAreaSize);
}

void TabCaptionPreview::drawRect(ui::Canvas& canvas, const ui::Rect& r)
{
    cairo_t* cr = canvas.createContext();
    // The tab bank's background and frame.
    cairo_set_source_rgb(cr, 209 / 255.0, 228 / 255.0, 233 / 255.0);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    StrokeRect(cr, r);
    // The sheet's edge strip.
    const ui::Rect strip{r.x, r.y - 1, 10, r.height - 21};
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, strip.x, strip.y, strip.width, strip.height);
    cairo_fill(cr);
    StrokeRect(cr, strip);

    // Converts the indent from millimetres to points: 25.4 gives 72, and 5 gives about 14.17. A
    // larger indent moves the tab further down from the top.
    const float t = static_cast<float>(m_previewSettings.topBottomIndent()) * 72.0f / 25.4f;
    const double W = m_textAreaSize.width;
    const double H = m_textAreaSize.height;
    // Every drawing starts from the unscaled text area.
    if (m_checkScale)
        m_textArea->scaleUnitSquareToSize({1 / m_scaleFactorX, 1 / m_scaleFactorY});
    m_textArea->setFrameAndTabCaptionSettings({r.x + 10, r.y + r.height - 46 - t - H, W, H}, m_previewSettings, {W, H});
    // The height takes the horizontal factor and the width the vertical one.
    const double h3 = std::ceil(m_scaleFactorX * H) + 1;
    const double w3 = std::ceil(W * m_scaleFactorY) + 1;
    const double d = std::fabs(H - h3);
    ui::Rect area = m_textArea->frame();
    // The y axis points up, so lowering the origin by the added height keeps the top edge in
    // place: with d 1, the top is y - 1 + 141, still y + 140.
    area.y -= d;
    area.width = w3;
    area.height = h3;
    m_textArea->setFrame(area);
    m_textArea->scaleUnitSquareToSize({m_scaleFactorX, m_scaleFactorY});
    m_checkScale = true;
    // The text area stays a subview between drawings, so it is added only once.
    if (m_textArea->superview() != this)
        addSubview(m_textArea);

    // Open the strip towards the tab; the tab's outer edge.
    VerticalLine(cr, area.x - 1, area.y, area.y + h3, 2, 1);
    VerticalLine(cr, area.x + w3 + 1 + 0.5, area.y, area.y + h3, 1, 0);
    cairo_destroy(cr);

    // The rounded ends of the tab; a missing image draws nothing.
    if (m_topCap)
        canvas.drawImage(*m_topCap, {r.x + 1, r.y + r.height - 47 - t, w3 + 10, 24});
    if (m_bottomCap)
        canvas.drawImage(*m_bottomCap, {r.x + 1, r.y + r.height - 69 - t - h3, w3 + 10, 24});

    // The text area draws after its superview, clipped to its frame.
    cr = canvas.createContext();
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    cairo_translate(cr, area.x, area.y);
    const ui::Size scale = m_textArea->unitScale();
    cairo_scale(cr, scale.width, scale.height);
    // The context is already scaled, so the size is divided by the scale to make the white fill
    // cover exactly the clipped area.
    m_textArea->drawRect(cr, {0, 0, area.width / scale.width, area.height / scale.height});
    cairo_destroy(cr);
}

void TabCaptionPreview::display()
{
    // Fractional frame sizes are rounded up so that the last partial point still has a pixel. The
    // previous display is replaced only once the new one has been drawn.
    auto canvas = std::make_unique<ui::Canvas>(static_cast<int>(std::ceil(frame().width)),
                                               static_cast<int>(std::ceil(frame().height)));
    drawRect(*canvas, {0, 0, frame().width, frame().height});
    m_lastDisplay = std::move(canvas);
}

bool TabCaptionPreview::writePng(const std::string& path) const
{
    return m_lastDisplay && m_lastDisplay->writePng(path);
}
