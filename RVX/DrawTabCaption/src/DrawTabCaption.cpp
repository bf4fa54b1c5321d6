/*
 * Lays out a caption of one or two lines with pango, tests whether it fits along the tab and, if
 * asked, draws it with cairo. Drawing and testing share CreateCaption, which splits the text, has
 * createLineWithRect build a TabCaptionLine for each part, turns the context and then places the
 * lines. Both therefore change the context's transformation, and with two lines the settings'
 * caption text as well. The lines measure themselves from their pango layout whenever they are
 * asked.
 */
#include "DrawTabCaption.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include <pango/pangocairo.h>

#include "LogToConsole.h"
#include "StringServices.h"

namespace
{
const double kPi = 3.14159265358979323846;

std::string Utf8Of(const std::wstring& text)
{
    return stringFromWString(text);
}

// Ignores ASCII case, so that a font loaded as "Arial" for a wanted "arial" is not reported as a
// substitute.
bool SameFamily(const std::string& a, const std::string& b)
{
    return g_ascii_strcasecmp(a.c_str(), b.c_str()) == 0;
}

void LogSubstituteOnce(PangoContext* context, const PangoFontDescription* wanted, const std::string& name)
{
    static std::mutex lock;
    static std::set<std::string> logged;
    {
        std::lock_guard<std::mutex> guard(lock);
        // The name is recorded before the font is loaded, so a second thread with the same name
        // returns at once and the lock is not held during the slow load.
        if (!logged.insert(name).second)
            return;
    }
    PangoFont* font = pango_context_load_font(context, wanted);
    if (!font)
    {
        TLQ550_LogToConsole("cupsfilter")
            .error("tab caption font %s and every substitute are missing", LogQuoted(name).c_str());
        return;
    }
    PangoFontDescription* loaded = pango_font_describe(font);
    const char* family = pango_font_description_get_family(loaded);
    // The family text belongs to the description, so it is copied before the description is freed.
    const std::string used = family ? family : "";
    if (!SameFamily(used, name))
        TLQ550_LogToConsole("cupsfilter")
            .warning("tab caption font %s not found, using %s", LogQuoted(name).c_str(), LogQuoted(used).c_str());
    pango_font_description_free(loaded);
    g_object_unref(font);
}

// A box in turned coordinates: width runs along the caption, height across its lines.
struct Box
{
    double x, y, width, height;
};

// Horizontal place of a line in its box for an alignment code.
double Offset(int alignment, double boxWidth, double lineWidth)
{
    // For a box of 100 and a line of 40, code 1 (centred) gives 30, code 2 (far end) gives 60 and
    // other codes 0. A line wider than the box gets a negative offset for codes 1 and 2.
    if (alignment == 1)
        return boxWidth / 2 - lineWidth / 2;
    if (alignment == 2)
        return boxWidth - lineWidth;
    return 0;
}

long RoundedWidth(double width)
{
    return static_cast<long>(std::floor(width + 0.5));
}
}  // namespace

// Takes over the caller's reference without adding one; the destructor gives it back.
TabCaptionLine::TabCaptionLine(PangoLayout* layout) : m_layout(layout) {}

TabCaptionLine::~TabCaptionLine()
{
    g_object_unref(m_layout);
}

namespace
{
void Extents(PangoLayout* layout, PangoRectangle& ink, PangoRectangle& logical)
{
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    pango_layout_line_get_extents(line, &ink, &logical);
}
}  // namespace

double TabCaptionLine::width() const
{
    PangoRectangle ink, logical;
    Extents(m_layout, ink, logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double TabCaptionLine::ascent() const
{
    PangoRectangle ink, logical;
    Extents(m_layout, ink, logical);
    // Pango measures y downwards from the baseline, so the top is negative: y -9216 and height
    // 12288 give an ascent of 9 and a descent of 3 at 1024 units to the point.
    return -static_cast<double>(logical.y) / PANGO_SCALE;
}

double TabCaptionLine::descent() const
{
    PangoRectangle ink, logical;
    Extents(m_layout, ink, logical);
    return static_cast<double>(logical.height + logical.y) / PANGO_SCALE;
}

double TabCaptionLine::imageWidth() const
{
    PangoRectangle ink, logical;
    Extents(m_layout, ink, logical);
    return static_cast<double>(ink.width) / PANGO_SCALE;
}

void TabCaptionLine::draw(cairo_t* context) const
{
    double x = 0, y = 0;
    cairo_get_current_point(context, &x, &y);
    cairo_save(context);
    cairo_translate(context, x, y);
    // pango draws for a y axis pointing down.
    cairo_scale(context, 1, -1);
    cairo_move_to(context, 0, 0);
    pango_cairo_show_layout_line(context, pango_layout_get_line_readonly(m_layout, 0));
    cairo_restore(context);
}

std::unique_ptr<TabCaptionLine> DrawTabCaption::createLineWithRect(const TabCaptionRect&,
                                                                   const TabCaptionPreviewSettings& settings)
{
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fontMap);
    // Unhinted metrics, so that a caption measures the same on every surface.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);

    const std::string family = Utf8Of(settings.fontName());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    // An absolute size bypasses the font map's resolution, so size 12 is 12 user-space units,
    // which are points here.
    pango_font_description_set_absolute_size(font, static_cast<double>(settings.fontSize()) * PANGO_SCALE);
    LogSubstituteOnce(context, font, family);

    PangoLayout* layout = pango_layout_new(context);
    // The layout holds its own reference to the context, so this one can go.
    g_object_unref(context);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // Keeps a line break left in the text from starting a second layout line, which would be
    // neither measured nor drawn.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    if (settings.tabRotation() == 0)
    {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_font_features_new("vert 1"));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    const std::string text = Utf8Of(settings.captionText());
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return std::unique_ptr<TabCaptionLine>(new TabCaptionLine(layout));
}

bool DrawTabCaption::drawCaption(TabCaptionPreviewSettings& settings, const TabCaptionRect& rect, cairo_t* context)
{
    return CreateCaption(settings, rect, context, true);
}

bool DrawTabCaption::isValidCaption(TabCaptionPreviewSettings& settings, const TabCaptionRect& rect, cairo_t* context)
{
    return CreateCaption(settings, rect, context, false);
}

bool DrawTabCaption::CreateCaption(TabCaptionPreviewSettings& settings, const TabCaptionRect& rect, cairo_t* context,
                                   bool shouldDraw)
{
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // Millimetres to points: a margin of 10 becomes about 28.35.
    double m = settings.margin() * 72.0 / 25.399999618530273;
    const int rotation = settings.tabRotation();

    const std::wstring text = settings.captionText();
    const std::wstring::size_type separator = text.find(L"\r\n");
    const bool twoLines = separator != std::wstring::npos;
    std::wstring first = text, second;
    if (twoLines)
    {
        // Only the first two lines count: "A", "B" and "C" separated by CR LF give "A" and "B",
        // and the rest is dropped.
        first = text.substr(0, separator);
        const std::wstring rest = text.substr(separator + 2);
        second = rest.substr(0, rest.find(L"\r\n"));
        if (second.empty())
            second = L" ";
    }

    // Laid out across the turned rectangle: width h, height w.
    const double g = rotation == 0 ? 0.5 : 1.5;
    Box box1{x, y, h, w};
    // With w 72 and rotation 0 the first box covers 0 to 35.5 and the second 37 to 72.5, on the
    // side the glyph tops point to.
    Box box2{x, w / 2 + 2 * g, h, w / 2 - g};
    if (twoLines)
        box1.height = w / 2 - g;

    std::unique_ptr<TabCaptionLine> line1, line2;
    if (twoLines)
    {
        // Rotation 0 puts the first text in box1, the other rotations in box2.
        settings.setCaptionText(rotation == 0 ? first : second);
        line1 = createLineWithRect(rect, settings);
        settings.setCaptionText(rotation == 0 ? second : first);
        line2 = createLineWithRect(rect, settings);
    }
    else
    {
        line1 = createLineWithRect(rect, settings);
    }

    // A y axis pointing up over the rectangle, then the quarter turn.
    cairo_translate(context, 0, 2 * y + h);
    cairo_scale(context, 1, -1);
    // Rotation 2 starts at the bottom and runs up, glyph tops to the left; the others start at the
    // top and run down, tops to the right. Negating the margin makes a positive one shift the
    // caption left in both cases.
    if (rotation == 2)
    {
        cairo_rotate(context, kPi / 2);
        cairo_translate(context, 0, -w);
        m = -m;
    }
    else
    {
        cairo_rotate(context, -kPi / 2);
        cairo_translate(context, -h, 0);
    }
    if (shouldDraw)
        cairo_set_source_rgb(context, 0, 0, 0);

    int alignment = settings.tabAlignment();
    // Rotation 2 runs the other way, so the ends are swapped: code 0 then means the top of the
    // rectangle in every rotation.
    if (rotation == 2)
    {
        if (alignment == 0)
            alignment = 2;
        else if (alignment == 2)
            alignment = 0;
    }
    // Falls from 1 at size 8 to 0 at size 28 and is negative above that.
    const float f = (28.0f - static_cast<float>(settings.fontSize())) / 20.0f;

    auto place = [&](const TabCaptionLine& line, const Box& box, bool isSecond) {
        const double lineHeight = line.ascent() + line.descent() + line.leading();
        const double offset = Offset(alignment, box.width, line.width());
        double u = 0;
        if (twoLines)
            u = f * box.height * 0.5 + f * lineHeight * -0.25;
        // u draws two lines together. With box height 35.5, box2 at 37, size 8 and line height 10,
        // u is 15.25 and the baselines lie at 33 and 54.75 - 15.25 = 39.5, before the shifts
        // below. At size 28 u is 0 and each baseline is in the middle of its box.
        double py = isSecond ? box.height * 0.5 + box.y - u : box.height * 0.5 + u;
        if (rotation != 0)
            py += lineHeight * -0.25;
        py -= m;
        if (shouldDraw)
        {
            cairo_move_to(context, offset + box.x, py);
            line.draw(context);
            cairo_new_path(context);
        }
        // Only the inked length is compared, rounded to the nearest point: 100.4 fits a box of
        // 100, 100.5 does not. Height, offset and margin play no part.
        return RoundedWidth(line.imageWidth()) <= box.width;
    };

    bool fits = place(*line1, box1, false);
    // place comes first in the expression, so the second line is drawn even when the first does
    // not fit.
    if (line2)
        fits = place(*line2, box2, true) && fits;
    return fits;
}
