// Test helper: renders PostScript with Ghostscript (started with an argument
// vector, no shell) into one PNG per page and reads the pages back.
#pragma once

#include <string>
#include <vector>

struct RenderedPage
{
    int width = 0;  // pixels; at 72 dpi one per point
    int height = 0;
    std::vector<unsigned char> gray;  // one byte per pixel, rows from the top

    // Pixels darker than nearly white inside the rectangle (points from the
    // page's lower left corner, as PostScript measures).
    int InkIn(int x0, int y0, int x1, int y1) const;
    int Ink() const { return InkIn(0, 0, width, height); }
};

struct GhostscriptResult
{
    bool ran = false;    // gs started and exited with status 0
    std::string output;  // its standard output and error
    std::vector<RenderedPage> pages;
    bool HasError() const;  // a PostScript error was reported
};

// Renders at 72 dpi on A4 unless the job asks otherwise. The page files are
// written into folder as <prefix>-<n>.png and stay there.
GhostscriptResult RenderPostscript(const std::string& postscript, const std::string& folder, const std::string& prefix);
