/*
 * Builds option strings and small PostScript documents for tests of a print filter, and reads the
 * results back through Ghostscript. Filter output passes through PostscriptOf before rendering;
 * the rendered pages are then judged by the ink inside fixed rectangles, or the text is extracted
 * and its numbers read. Generators and readers come in pairs: SquaresDocument with DocumentPageOf,
 * ShortPagesDocument with ShortPagesShown. A change to the layout one of them draws has to be
 * matched in its reader.
 */
#include "InjectionTestSupport.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "DataModelKey.h"
#include "DataTypesPageProgramme.h"
#include "FilterTestSupport.h"
#include "ProgrammeRecord.h"
#include "SystemUtils.h"

// Only the key goes through EncodeString; the value lands between the single quotes exactly as the
// caller gave it.
std::string SettingOption(const std::string& key, const std::string& value)
{
    return "com.vek.print.printsettings." + TLQ550_SystemUtils::EncodeString(key) + "='" + value + "'";
}

std::string ProgrammeOptions(const std::vector<ProgrammeStep>& steps, const std::vector<std::wstring>& captions,
                             int fontSize, int tabsPerSet)
{
    // The tab sheet is 130 units wider than the plain one. Read as tenths of a millimetre, 2230 is
    // about 632 points, the right edge of the strip TabInk measures.
    const TLQ550_CMedia tab(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, tabsPerSet, true, false);
    const TLQ550_CMedia plain(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
    std::vector<ProgrammeRecordStep> record;
    for (const ProgrammeStep& step : steps)
        record.push_back({step.process, step.first, step.last, step.tab ? tab : plain, step.repeat});
    const auto programme = ProgrammeRecord(record);
    auto value = std::make_unique<CDataTypeTabCaption>();
    value->setCaptionsFormSerialization(captions);
    // The count is stored apart from the list, so it is taken from the same vector to keep the two
    // in agreement.
    value->m_iCaptions = static_cast<int32_t>(captions.size());
    value->m_iFontSize = fontSize;
    return "com.vek.print.printsettings.PageProgrammerDataTypeJSONString=" +
           *CompressAndEncode(programme->SerializedString()) +
           " com.vek.print.printsettings.SerializedTabCaptionDataType=" + *CompressAndEncode(value->SerializedString());
}

std::vector<std::string> ProgrammeOptionList(const std::vector<ProgrammeStep>& steps)
{
    // Two options in one text: split at the blank between them.
    const std::string both = ProgrammeOptions(steps, {L"Intro", L"Methods", L"Index"});
    // The leading blank in the pattern keeps it from matching the first option, which starts the
    // text; the match is therefore the separator, and blank + 1 drops it.
    const std::size_t blank = both.find(" com.vek");
    return {both.substr(0, blank), both.substr(blank + 1)};
}

std::string GhostscriptWrite(const char* device, const std::string& document, const std::string& out)
{
    ChildOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    // -dBATCH and -dNOPAUSE make Ghostscript run through and exit instead of waiting for input. A
    // failed run gives an empty string, whatever was written to the file.
    const ChildResult run = RunChild({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                      std::string("-sDEVICE=") + device, "-sOutputFile=" + out, document},
                                     options);
    return run.exitStatus == 0 ? ReadFile(out) : std::string();
}

std::string PostscriptOf(const std::string& output)
{
    // Behind the ticket: a document's header may be a bare "%!", and one
    // further in (an included figure's) is not the document's.
    const std::string::size_type ticketEnd = output.find("</JDF>");
    const std::string::size_type start = output.find("%!", ticketEnd == std::string::npos ? 0 : ticketEnd);
    return start == std::string::npos ? std::string() : output.substr(start);
}

GhostscriptResult RenderFilterOutput(const std::string& output, const std::string& folder, const std::string& prefix)
{
    const std::string document = PostscriptOf(output);
    // Output without a "%!" gives a default result and Ghostscript is not started.
    return document.empty() ? GhostscriptResult() : RenderPostscript(document, folder, prefix);
}

int TabInk(const RenderedPage& page, int tab)
{
    // Five tabs share the 841 point page height, 168 points each, counted from the top: tab 1
    // covers 673 to 841, tab 5 covers 1 to 169. The strip starts at x 596, just right of the 595
    // point A4 width.
    const int top = 841 - (tab - 1) * 168;
    return page.InkIn(596, top - 168, 632, top);
}

int CentreInk(const RenderedPage& page)
{
    return page.InkIn(200, 321, 395, 521);
}

std::string SquaresDocument()
{
    std::string ps =
        "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n%%BeginProlog\n"
        "/Square { 100 mul 700 40 40 rectfill } def\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    for (int p = 1; p <= 4; ++p)
        ps += "%%Page: " + std::to_string(p) + " " + std::to_string(p) + "\n%%BeginPageSetup\n%%EndPageSetup\n" +
              std::to_string(p) + " Square showpage\n%%PageTrailer\n";
    return ps + "%%Trailer\n%%EOF\n";
}

int DocumentPageOf(const RenderedPage& page)
{
    int found = 0;
    for (int p = 1; p <= 4; ++p)
    {
        // The rectangle lies 5 points inside the 40 point square, so edge rendering does not
        // matter: for page 2 it spans x 205 to 235, within the square at 200 to 240.
        if (page.InkIn(100 * p + 5, 705, 100 * p + 35, 735) < 500)
            continue;
        // A second square means the sheet is ambiguous, which gives the same 0 as a sheet with
        // none.
        if (found != 0)
            return 0;
        found = p;
    }
    return found;
}

std::string ShortPagesDocument(int count, const std::vector<int>& pages)
{
    // %%Pages states count even when pages lists fewer, repeated or reordered numbers; an empty
    // list stands for 1 to count.
    std::string ps = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(count) +
                     "\n%%EndComments\n%%BeginProlog\n/Label { 72 720 moveto show showpage } def\n%%EndProlog\n";
    std::vector<int> all;
    for (int n = 1; n <= count; ++n)
        all.push_back(n);
    for (const int n : pages.empty() ? all : pages)
        ps += "%%Page: " + std::to_string(n) + " " + std::to_string(n) +
              "\n/Helvetica findfont 12 scalefont setfont (" + std::to_string(n) + ") Label\n";
    return ps + "%%Trailer\n%%EOF\n";
}

std::vector<int> ShortPagesShown(const std::string& postscript, const std::string& folder)
{
    const std::string path = folder + "/short-pages.ps";
    WriteFile(path, postscript);
    ChildOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    options.timeoutSeconds = 120;
    const ChildResult text = RunChild(
        {"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-sOutputFile=-", path}, options);
    std::vector<int> shown;
    if (text.exitStatus != 0)
        return shown;
    std::istringstream lines(text.out);
    for (std::string line; std::getline(lines, line);)
    {
        // The number is the first run of digits in a line, since atoi stops at the next other
        // character. Order and duplicates are kept, and lines without digits are skipped.
        const std::string::size_type start = line.find_first_of("0123456789");
        if (start != std::string::npos)
            shown.push_back(std::atoi(line.c_str() + start));
    }
    return shown;
}

std::string SystemType1Font()
{
    return ReadFile("/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1");
}

std::string CodeFirstWithAFont()
{
    // The text opens with page code instead of a "%!" header, and the font program sits between
    // the two pages, ahead of the findfont that asks for it.
    return "/Helvetica findfont 36 scalefont setfont 72 700 moveto (Page one) show showpage\n" + SystemType1Font() +
           "/NimbusRoman-Regular findfont 36 scalefont setfont 72 700 moveto (Page two) show showpage\n";
}
