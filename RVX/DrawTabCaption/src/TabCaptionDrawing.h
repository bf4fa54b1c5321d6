// The filter's side of caption drawing: one caption of a tab captions value
// drawn into a rectangle, and that caption as PostScript.
#pragma once

#include <string>

#include <cairo.h>

#include "DrawTabCaption.h"

class CDataTypeTabCaption;

// Draws caption captionIndex of the value with the value's font, size,
// margin, alignment and rotation. The caption is looked up by its own slot:
// an empty slot or an index outside 0 to 124 draws an empty (blank) tab.
// True when the caption fits.
bool drawTabCaptionRect(const CDataTypeTabCaption& value, const TabCaptionRect& rect, cairo_t* context,
                        int captionIndex);

// The caption as a one-page encapsulated PostScript document of width x
// height points, drawn in process (no converter, no temporary file). It
// defines its procedures in a dictionary of its own, requests no page size
// and ends its page with showpage. False, with text untouched, when cairo
// cannot produce it.
bool RenderTabCaptionPostScript(const CDataTypeTabCaption& value, int captionIndex, double width, double height,
                                std::string& text);
