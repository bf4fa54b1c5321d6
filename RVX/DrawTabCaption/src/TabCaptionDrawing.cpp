/*
 * Draws one caption of a tab caption record, and can deliver the drawing as encapsulated
 * PostScript text. drawTabCaptionRect copies the record into preview settings and passes them to
 * DrawTabCaption. RenderTabCaptionPostScript calls it on a cairo surface that streams into a
 * string, and hands that string over only after the surface has finished without error.
 */
#include "TabCaptionDrawing.h"

#include <algorithm>
#include <cairo-ps.h>

#include "DataTypesPageProgramme.h"
#include "LogToConsole.h"
#include "TabCaptionServices.h"

bool drawTabCaptionRect(const CDataTypeTabCaption& value, const TabCaptionRect& rect, cairo_t* context,
                        int captionIndex)
{
    TabCaptionPreviewSettings settings = TabCaptionPreviewSettings::initWithDefaultSettings();
    TLQ550_LogToConsole("cupsfilter").debug("captionindex %d", captionIndex);
    std::wstring text;
    // An index outside the array leaves the text empty, and the drawing still runs.
    if (captionIndex >= 0 && captionIndex < CDataTypeTabCaption::kMaxCaptions)
        text = GetFixedText(value.m_pstrCaptions[captionIndex]);
    settings.setCaptionText(text);
    settings.setFontName(value.getFont());
    settings.setFontSize(
        std::clamp<int>(value.m_iFontSize, TabCaptionServices::kMinFontSize, TabCaptionServices::kMaxFontSize));
    settings.setMargin(value.m_iMargin);
    settings.setBoldFont(value.m_eBold != 0);
    settings.setItalicFont(value.m_eItalic != 0);
    settings.setTabAlignment(TabCaptionServices::AlignmentCodeOf(value.m_eAlignment));
    settings.setTabRotation(TabCaptionServices::RotationCodeOf(value.m_eRotation));
    settings.setTopBottomIndent(value.m_iTopBottom);
    return DrawTabCaption::drawCaption(settings, rect, context);
}

namespace
{
// Cairo delivers the output in pieces, so each one is appended.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

// True means that PostScript was produced, not that the caption fits. On failure text keeps its
// former content.
bool RenderTabCaptionPostScript(const CDataTypeTabCaption& value, int captionIndex, double width, double height,
                                std::string& text)
{
    // Written as negations so that NaN is refused as well.
    if (!(width > 0) || !(height > 0))
        return false;
    std::string out;
    cairo_surface_t* surface = cairo_ps_surface_create_for_stream(AppendToString, &out, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return false;
    }
    // Encapsulated: no page device request, and its own dictionary.
    cairo_ps_surface_set_eps(surface, 1);
    cairo_t* context = cairo_create(surface);
    // The caption drawing leaves the context turned, hence the save and restore around it.
    cairo_save(context);
    drawTabCaptionRect(value, TabCaptionRect{0, 0, width, height}, context, captionIndex);
    cairo_restore(context);
    cairo_show_page(context);
    const bool drawn = cairo_status(context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(context);
    // Finishing writes the remaining output into out, so the surface status is read after it and
    // before the surface is destroyed.
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!drawn || !finished || out.empty())
        return false;
    text.swap(out);
    return true;
}
