/*
 * Finds where the link runs of a label fall and opens the link under a click. Both paths start
 * alike: LinksOf turns the attributed runs into byte ranges, and MakeLayout lays the text out in
 * the width of textFrame. hyperlinkInfos then goes from bytes to rectangles and mouseUp from a
 * point to a byte, so they agree only while both use the same layout and the same flip of y. The
 * rectangles kept by resetCursorRects are a snapshot, to be rebuilt after the text, font or frame
 * changes.
 */
#include "HyperlinkTextField.h"

#include <algorithm>
#include <memory>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "UIServices.h"

namespace
{

struct LayoutDeleter
{
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// The half-open byte range of a link, as pango indexes UTF-8 bytes, beside its character range for
// callers. The url is borrowed from the run and must not outlive it.
struct LinkBytes
{
    size_t start;
    size_t end;
    size_t charStart;
    size_t charLength;
    const std::string* url;
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", the bytes C3 A9, is
// one character.
size_t Characters(const std::string& text, size_t from, size_t to)
{
    size_t count = 0;
    for (size_t i = from; i < to; ++i)
    {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// A layout of the field's text in its font, wrapped to width points.
LayoutPtr MakeLayout(const ui::TextField& field, double width)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    LayoutPtr layout(pango_cairo_create_layout(cr));
    // The layout keeps its own reference to its pango context, so the 1 by 1 surface and cr can go
    // at once.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, field.fontFamily().c_str());
    pango_font_description_set_absolute_size(font, field.fontSize() * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    // Pango takes -1 as no wrapping; a field 4 points wide or less arrives here with width 0.
    pango_layout_set_width(layout.get(), width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    const std::string& text = field.stringValue();
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

// Offsets add up run by run, so the runs joined in order must equal stringValue(). The runs "é "
// and "link" give the link bytes 3 to 7, charStart 2 and charLength 4.
std::vector<LinkBytes> LinksOf(const ui::TextField& field)
{
    std::vector<LinkBytes> links;
    const std::string& text = field.stringValue();
    size_t offset = 0;
    for (const ui::TextRun& run : field.attributedStringValue())
    {
        if (!run.link.empty())
        {
            links.push_back({offset, offset + run.text.size(), Characters(text, 0, offset),
                             Characters(text, offset, offset + run.text.size()), &run.link});
        }
        offset += run.text.size();
    }
    return links;
}

}  // namespace

HyperlinkTextField::HyperlinkTextField(ui::Rect frame) : ui::TextField(frame, "HyperlinkTextField")
{
    setEditable(false);
    setSelectable(false);
}

ui::Rect HyperlinkTextField::textFrame() const
{
    const ui::Rect& f = frame();
    const double width = f.width > 4 ? f.width - 4 : 0;
    return {2, 0, width, f.height};
}

std::vector<HyperlinkInfo> HyperlinkTextField::hyperlinkInfos() const
{
    std::vector<HyperlinkInfo> infos;
    const std::vector<LinkBytes> links = LinksOf(*this);
    if (links.empty())
        return infos;
    const ui::Rect area = textFrame();
    LayoutPtr layout = MakeLayout(*this, area.width);
    for (const LinkBytes& link : links)
    {
        PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
        do
        {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            const size_t lineStart = static_cast<size_t>(line->start_index);
            const size_t lineEnd = lineStart + static_cast<size_t>(line->length);
            const size_t from = std::max(lineStart, link.start);
            const size_t to = std::min(lineEnd, link.end);
            if (from >= to)
                continue;
            PangoRectangle extents;
            pango_layout_iter_get_line_extents(iter, nullptr, &extents);
            int x0 = 0, x1 = 0;
            pango_layout_line_index_to_x(line, static_cast<int>(from), FALSE, &x0);
            pango_layout_line_index_to_x(line, static_cast<int>(to), FALSE, &x1);
            if (to == lineEnd)
            {
                // The end of a line has no next character: take the trailing edge of the last one.
                const char* text = pango_layout_get_text(layout.get());
                const char* last = g_utf8_find_prev_char(text + from, text + to);
                if (last)
                    pango_layout_line_index_to_x(line, static_cast<int>(last - text), TRUE, &x1);
            }
            // In right-to-left text the end of a range lies left of its start, hence min and max.
            const double left = std::min(x0, x1) / static_cast<double>(PANGO_SCALE);
            const double right = std::max(x0, x1) / static_cast<double>(PANGO_SCALE);
            const double top = extents.y / static_cast<double>(PANGO_SCALE);
            const double height = extents.height / static_cast<double>(PANGO_SCALE);
            HyperlinkInfo info;
            info.location = link.charStart;
            info.length = link.charLength;
            info.url = *link.url;
            // Text runs top down from the field's upper edge; the field's y grows upwards.
            info.rect = {area.x + left, area.y + area.height - top - height, right - left, height};
            infos.push_back(info);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
    return infos;
}

void HyperlinkTextField::resetCursorRects()
{
    m_cursorRects.clear();
    for (const HyperlinkInfo& info : hyperlinkInfos())
        m_cursorRects.push_back(info.rect);
}

int HyperlinkTextField::mouseUp(ui::Point point)
{
    const std::vector<LinkBytes> links = LinksOf(*this);
    if (links.empty())
        return 0;
    const ui::Rect area = textFrame();
    LayoutPtr layout = MakeLayout(*this, area.width);
    const int x = static_cast<int>((point.x - area.x) * PANGO_SCALE);
    // Undoes the flip in hyperlinkInfos: in a field 20 points high, point.y 15 is 5 points below
    // the upper edge.
    const int y = static_cast<int>((area.y + area.height - point.y) * PANGO_SCALE);
    int index = 0, trailing = 0;
    // Beside the text pango still sets index to the nearest character, so only the return value
    // tells a miss.
    if (!pango_layout_xy_to_index(layout.get(), x, y, &index, &trailing))
        return 0;
    int opened = 0;
    for (const LinkBytes& link : links)
    {
        // Runs do not overlap, so at most one link holds the byte.
        if (static_cast<size_t>(index) >= link.start && static_cast<size_t>(index) < link.end)
        {
            ui::OpenURL(*link.url);
            ++opened;
        }
    }
    return opened;
}
