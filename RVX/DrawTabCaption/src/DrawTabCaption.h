// Draws one tab caption, one or two lines of text turned by a quarter turn so
// that it runs along the tab, into a rectangle of a cairo context with pango
// (fontconfig fonts).
//
// The rectangle is given in the context's user space; the drawing lays the
// caption out as on a page whose y axis points up, with the rectangle's
// origin at its lower left corner. Every call leaves the context's
// transformation turned as the layout turned it: callers that draw more
// afterwards save and restore the context around the call.
#pragma once

#include <memory>

#include <cairo.h>

#include "TabCaptionPreviewSettings.h"

struct TabCaptionRect
{
    double x = 0;
    double y = 0;
    double width = 0;   // across the tab
    double height = 0;  // along the tab
};

// One laid-out line of caption text.
class TabCaptionLine
{
public:
    ~TabCaptionLine();
    TabCaptionLine(const TabCaptionLine&) = delete;
    TabCaptionLine& operator=(const TabCaptionLine&) = delete;

    // Typographic measures in points.
    double width() const;
    double ascent() const;
    double descent() const;
    double leading() const { return 0; }
    // Width of the inked part.
    double imageWidth() const;
    // Draws the line with its baseline origin at the current point of a
    // context whose y axis points up.
    void draw(cairo_t* context) const;

private:
    friend class DrawTabCaption;
    explicit TabCaptionLine(struct _PangoLayout* layout);
    struct _PangoLayout* m_layout;
};

class DrawTabCaption
{
public:
    // Draws; true when the caption fits.
    static bool drawCaption(TabCaptionPreviewSettings& settings, const TabCaptionRect& rect, cairo_t* context);
    // The fit test alone; draws nothing.
    static bool isValidCaption(TabCaptionPreviewSettings& settings, const TabCaptionRect& rect, cairo_t* context);
    // Both: draws when shouldDraw. With two lines the settings' caption text
    // holds the text of the second laid-out line afterwards.
    static bool CreateCaption(TabCaptionPreviewSettings& settings, const TabCaptionRect& rect, cairo_t* context,
                              bool shouldDraw);
    // A line of the settings' current caption text in its font and size; the
    // rectangle is not used. A font that fontconfig does not have is replaced
    // by its substitute, which is logged once per font name.
    static std::unique_ptr<TabCaptionLine> createLineWithRect(const TabCaptionRect& rect,
                                                              const TabCaptionPreviewSettings& settings);
};
