// A label whose link runs can be clicked. Link rectangles and the character
// under a click come from a pango layout of the field's text in the field's
// font, wrapped to the field's text area; nothing is cached.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Controls.h"

struct HyperlinkInfo
{
    // Characters (not bytes) of the whole text that the link covers.
    size_t location = 0;
    size_t length = 0;
    std::string url;
    // One rectangle in the field's coordinates (y up); a link wrapped over
    // two lines has one record per line.
    ui::Rect rect;
};

class HyperlinkTextField : public ui::TextField
{
public:
    // Neither editable nor selectable.
    explicit HyperlinkTextField(ui::Rect frame = {});

    // Empty when the text has no link.
    std::vector<HyperlinkInfo> hyperlinkInfos() const;
    // The rectangle the text is laid out in: the bounds less a 2-point inset
    // on the left and right.
    ui::Rect textFrame() const;
    // The pointing-hand areas: the rectangle of every link record.
    void resetCursorRects();
    const std::vector<ui::Rect>& cursorRects() const { return m_cursorRects; }

    // A click at point (field coordinates) opens every link whose range holds
    // the character under it, through the installed URL opener. A click
    // beside the text does nothing. Returns how many links were opened.
    int mouseUp(ui::Point point);

private:
    std::vector<ui::Rect> m_cursorRects;
};
