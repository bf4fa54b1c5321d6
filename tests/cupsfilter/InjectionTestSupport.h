// Job options of watermarks and page programmes, and where their ink lands,
// for the tests that print such jobs through the filter.
#pragma once

#include <string>
#include <vector>

#include "GhostscriptRender.h"

// A print setting as a job option, its value quoted as lp quotes one with blanks.
std::string SettingOption(const std::string& key, const std::string& value);

// One step of a page programme: its process (0 simplex, 4 and 5 a sheet
// inserted before or after the range, ...), its pages (last -1: open-ended),
// on 223 x 297 mm tab stock (in sets of five unless asked) or on plain A4.
struct ProgrammeStep
{
    int process;
    int first, last;
    bool tab;
    int repeat = 0;
};
// Page-programme and tab-caption options, compressed as the dialog stores
// them, in one text with a blank between the two; captions in fontSize
// points, the tab stock in sets of tabsPerSet.
std::string ProgrammeOptions(const std::vector<ProgrammeStep>& steps, const std::vector<std::wstring>& captions,
                             int fontSize = 18, int tabsPerSet = 5);
// The same two options, each as one job option, with the captions "Intro",
// "Methods" and "Index".
std::vector<std::string> ProgrammeOptionList(const std::vector<ProgrammeStep>& steps);

// The document as Ghostscript's output device writes it into out, or empty.
std::string GhostscriptWrite(const char* device, const std::string& document, const std::string& out);

// A filter's output without its ticket: everything from the PostScript
// header behind it on; empty when there is none.
std::string PostscriptOf(const std::string& output);
// That document rendered (see RenderPostscript); not ran when there is none.
GhostscriptResult RenderFilterOutput(const std::string& output, const std::string& folder, const std::string& prefix);

// Ink in the caption area of a tab on a 632 x 841 tab sheet rendered at 72
// dpi: the strip right of x 595, a fifth of the length per tab, tab 1 at the top.
int TabInk(const RenderedPage& page, int tab);
// Ink in the middle of an A4 page, where a single watermark lies.
int CentreInk(const RenderedPage& page);

// Four A4 pages; page n has a black square at x = 100 n near its top edge.
std::string SquaresDocument();
// The page of that document a rendered page shows; 0 for none or several.
int DocumentPageOf(const RenderedPage& page);

// A document of count short pages, page n a line that shows n, as labels
// are; with pages given, only those (header and trailer all the same), as
// the filter prints it when they are the selected ones.
std::string ShortPagesDocument(int count, const std::vector<int>& pages = {});
// The page numbers shown by a document such pages, read with Ghostscript's
// text device, in the order it renders them; empty when gs fails.
std::vector<int> ShortPagesShown(const std::string& postscript, const std::string& folder);

// A Type 1 font the system has (NimbusRoman-Regular), as its font file holds
// it from its header "%!PS-AdobeFont-1.0:"; empty when it is missing.
std::string SystemType1Font();
// Page one drawn by code ahead of any comment, then that font, then page two
// in it: two pages in Ghostscript, and no header of its own.
std::string CodeFirstWithAFont();
