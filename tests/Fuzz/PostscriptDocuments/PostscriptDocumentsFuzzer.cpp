// Whole documents built from the fuzzer's bytes, at the sizes where the
// filter's buffers turn over: a few hundred bytes of input describe thousands
// of pages, or pages of kilobytes, or several input buffers. The bytes decide
// the page count, each page's make-up (lines short and long, leading comments,
// page setup, included documents, counted data and binary sections whose
// bytes look like comments), the line ends, the header and what stands ahead
// of it, prolog, setup and trailer, a page selection and an injection.
//
// Input: byte 0 the document's switches, bytes 1-2 the page count, byte 3 the
// selection, byte 4 the injection, byte 5 how the input pipe is fed, byte 6
// the ranges' forms, bytes 7-12 their numbers, byte 13 what stands ahead of
// the header (for the kinds that have several lines, byte 14 which, and for a
// resource's header how its line is written); the rest are page recipes,
// taken in turn.
//
// Each document goes through the parser twice, fed through a pipe in chunks
// the input chooses. A document whose header was lost, or stands behind a
// comment, or is a resource's, a figure's or a bare "%!" header behind a line
// of code (however many Ctrl-D bytes its own line starts with), is refused
// both times, with nothing written (a line with "!PS" or "PDF" behind its
// first byte but no header's exact shape is never the header); any other:
//   - plain: the output must be the ticket, then the document from its
//     header, byte for byte;
//   - with the selection and the injection (a watermark, a tab programme,
//     both or neither): with the injected frames taken out, the output must
//     be the ticket, then the document's part ahead of its first page, the
//     selected pages in order, and its trailer, byte for byte (every page when
//     the document has none to select by).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "FuzzDefaultFlags.h"
#include "InjectorTabCaption.h"
#include "InjectorWatermark.h"
#include "MapDataModel.h"
#include "PageSelection.h"
#include "PostscriptParser.h"
#include "ProgrammeRecord.h"
#include "StringServices.h"
#include "TabCaptionDrawing.h"

namespace
{
const char kTicket[] = "<JDF/>";
// The frames the parser writes around every injected text.
const char kBeforeStart[] = "%%----------------------------------------------------------------------- BEFORE\r\n";
const char kBeforeEnd[] = "%%----------------------------------------------------------------------- BEFORE end\r\n";
const char kAfterStart[] = "%%----------------------------------------------------------------------- AFTER\r\n";
const char kAfterEnd[] = "%%----------------------------------------------------------------------- AFTER end\r\n";

// Past this the remaining pages stay short, so that a run stays well under
// a second in the sanitizer build.
const std::size_t kMaxDocumentBytes = 1u << 20;
const int kMaxPages = 6000;

class Bytes
{
public:
    Bytes(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }
    // The recipes: what is left after the fixed bytes, taken in turn.
    void StartRecipes() { m_recipes = m_at; }
    uint8_t Recipe(std::size_t n) const
    {
        return m_recipes < m_size ? m_data[m_recipes + n % (m_size - m_recipes)] : 0;
    }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    std::size_t m_recipes = 0;
};

// The job's data in one text, and where its parts begin: what stands ahead
// of the header (not part of the output), what comes ahead of the first
// page, each page from its "%%Page:" line up to the next one, and the
// trailer from "%%Trailer" or "%%EOF" on. A refused document has no header
// of its own: nothing of it may be printed. A header behind a stray first
// byte goes out with "%" in its place.
struct Document
{
    std::string data;
    std::size_t header = 0;
    std::vector<std::size_t> pages;
    std::size_t tail = 0;
    bool refused = false;
    bool strayFirstByte = false;
};

class Writer
{
public:
    Writer(std::string& out, int style) : m_out(out), m_style(style) {}
    // One line: its text (never empty, never holding a line end) and a line end.
    void Line(const std::string& text)
    {
        m_out += text;
        End();
    }
    void End()
    {
        static const char* const kEnds[] = {"\n", "\r\n", "\r"};
        m_out += kEnds[m_style < 3 ? m_style : (m_count * 7 + m_count / 3) % 3];
        ++m_count;
    }
    std::string& Out() { return m_out; }

private:
    std::string& m_out;
    int m_style;  // 0 LF, 1 CR LF, 2 CR, 3 mixed
    unsigned m_count = 0;
};

// Filler text with neither "%" nor parentheses nor line ends, so that a
// piece of a long line read on its own holds no comment.
std::string Filler(std::size_t length, unsigned seed)
{
    static const char kText[] = "0 0 moveto 12 rlineto stroke gsave grestore /Name 3.5 [1 2] {pop} exec ";
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text += kText[(i + seed) % (sizeof kText - 1)];
    return text;
}

// Bytes of a binary or data section: anything but "-" (the frames are made
// of it), starting with a byte that cannot be taken for the line feed of
// the opening comment's line end. Comments show up in them on purpose.
std::string SectionBytes(std::size_t length, unsigned seed)
{
    static const char kLooks[] = "\n%%Page: 9 9\n%%Trailer\r%%EOF\r\n%%EndDocument\n%%BeginDocument\n%%EndBinary";
    std::string bytes = "B";
    while (bytes.size() < length)
    {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 4;
        if (pick == 0)
            bytes.append(kLooks, (seed >> 8) % (sizeof kLooks - 1));
        else
            bytes += static_cast<char>(seed >> 24);
    }
    bytes.resize(length);
    std::replace(bytes.begin(), bytes.end(), '-', '_');
    return bytes;
}

void IncludedDocument(Writer& w, int depth, unsigned seed)
{
    w.Line("%%BeginDocument: inner" + std::to_string(depth) + ".eps");
    w.Line("%!PS-Adobe-3.0 EPSF-3.0");
    w.Line("%%Pages: 1");
    w.Line("%%EndComments");
    w.Line("%%Page: 1 1");
    w.Line("%%BeginPageSetup");
    w.Line("%%EndPageSetup");
    w.Line(Filler(20 + seed % 50, seed));
    if (depth < 2 && seed % 3 == 0)
        IncludedDocument(w, depth + 1, seed / 3);
    w.Line("%%PageTrailer");
    w.Line("%%Trailer");
    w.Line("%%EOF");
    w.Line("%%EndDocument");
}

void CountedSection(Writer& w, uint8_t kind, unsigned seed)
{
    const std::size_t length = 1 + seed % 300;
    switch (kind % 3)
    {
        case 0: {
            w.Line("%%BeginBinary: " + std::to_string(length));
            w.Out() += SectionBytes(length, seed);
            w.End();
            w.Line("%%EndBinary");
            break;
        }
        case 1: {
            const unsigned lines = 1 + seed % 5;
            w.Line("%%BeginData: " + std::to_string(lines) + " ASCII Lines");
            for (unsigned i = 0; i < lines; ++i)
                w.Line(i % 2 ? "%%Page: 8 8" : "%%Trailer in data " + Filler(seed % 40, i));
            w.Line("%%EndData");
            break;
        }
        default: {
            // No count: up to the end comment.
            w.Line("%%BeginData:");
            w.Line("%%Page: 7 7");
            w.Line("%%EOF");
            w.Line("%%EndData");
            break;
        }
    }
}

void Page(Writer& w, int number, uint8_t recipe, std::size_t budget)
{
    const unsigned seed = static_cast<unsigned>(number) * 2654435761u ^ recipe;
    if (recipe & 0x80)
        w.Line("%%Page: (" + std::to_string(number) + ") " + std::to_string(number));
    else
        w.Line("%%Page: " + std::to_string(number) + " " + std::to_string(number));
    if (recipe & 0x08)
    {
        w.Line("%%PageBoundingBox: 0 0 595 842");
        w.Line(" ");
        w.Line("%%PageOrientation: Portrait");
    }
    if (recipe & 0x04)
    {
        w.Line("%%BeginPageSetup");
        w.Line("<< /PageSize [595 842] >> setpagedevice");
        w.Line("%%EndPageSetup");
    }
    switch (recipe & 0x03)
    {
        case 0: w.Line("(" + std::to_string(number) + ") show showpage"); break;
        case 1:
            for (unsigned i = 0; i < 1 + seed % 12; ++i)
                w.Line(Filler(1 + (seed >> i) % 90, i));
            w.Line("showpage");
            break;
        case 2:
            // Lines longer than the parser's line pieces.
            w.Line(Filler(1000 + seed % 3000, seed));
            w.Line("0 0 moveto (%%EOF) show % a comment");
            w.Line("showpage");
            break;
        default: {
            const std::size_t size = budget > kMaxDocumentBytes / 4 ? 4096 + seed % 60000 : 100;
            for (std::size_t done = 0; done < size; done += 80)
                w.Line(Filler(79, static_cast<unsigned>(done)));
            w.Line("showpage");
            break;
        }
    }
    if (recipe & 0x20)
        IncludedDocument(w, 0, seed);
    if (recipe & 0x40)
        CountedSection(w, recipe >> 2, seed);
    if (recipe & 0x10)
        w.Line("%%PageTrailer");
}

// What stands ahead of the header, on its line or on lines of their own: the
// job prints from its header, or, when the header was lost, a comment stands
// ahead of it or code ahead of a resource's header, is refused.
enum Ahead
{
    AHEAD_NOTHING,
    AHEAD_BYTE_ORDER_MARK,
    AHEAD_RESET,  // "ESC%-12345X" on the header's line
    AHEAD_RESET_AND_BYTE_ORDER_MARK,
    AHEAD_CTRL_D_AND_RESET,
    AHEAD_ALL_OF_THEM,  // a byte-order mark, Ctrl-Ds and a reset
    AHEAD_JUNK_LINES,
    AHEAD_BARE_HEADER,  // the header is "%!" alone
    AHEAD_HEADER_LOST,  // the document starts with the line behind its header
    AHEAD_HEADER_LOST_BEHIND_BYTE_ORDER_MARK,
    AHEAD_A_COMMENT,         // "%%Creator:" ahead of the header
    AHEAD_RESOURCE,          // the header is a font's, a resource's, a figure's or a bare one, behind a line
    AHEAD_NO_HEADER_SHAPE,   // "!PS" or "PDF" behind a first byte, no header's shape
    AHEAD_STRAY_FIRST_BYTE,  // the header's first byte is not "%"
    AHEAD_COUNT
};

// The fixed bytes ahead of the recipes.
struct Plan
{
    uint8_t switches = 0;
    int pages = 0;
    uint8_t selection = 0;
    uint8_t injection = 0;
    uint8_t feeding = 0;
    uint8_t forms = 0;  // two bits per range (which ends it gives), then even or odd
    uint8_t numbers[6] = {};
    uint8_t ahead = 0;    // what stands ahead of the header, see Ahead
    uint8_t variant = 0;  // for the kinds from AHEAD_RESOURCE on, which of their lines and how
};

Plan ReadPlan(Bytes& in)
{
    Plan plan;
    plan.switches = in.Next();
    plan.pages = in.Next();
    plan.pages = (plan.pages | in.Next() << 8) % kMaxPages;
    plan.selection = in.Next();
    plan.injection = in.Next();
    plan.feeding = in.Next();
    plan.forms = in.Next();
    for (uint8_t& number : plan.numbers)
        number = in.Next();
    plan.ahead = in.Next();
    // Only these kinds take a byte more, so that older seeds keep their recipes.
    if (plan.ahead % AHEAD_COUNT >= AHEAD_RESOURCE)
        plan.variant = in.Next();
    in.StartRecipes();
    return plan;
}

// Headers of files that print alone but are carried inside documents too.
const char* const kResourceHeaders[] = {
    "%!PS-AdobeFont-1.0: Fuzz-Regular 1.00", "%!FontType1-1.0: Fuzz",   "%!PS-TrueTypeFont-65536-65536-1",
    "%!PS-Adobe-3.0 Resource-ProcSet",       "%!PS-Adobe-3.0 EPSF-3.0",
};
const std::size_t kResourceHeaderCount = sizeof kResourceHeaders / sizeof kResourceHeaders[0];

// Lines with "!PS" or "PDF" behind their first byte that are no header: no
// header's exact shape follows, or the first byte begins a PostScript token
// (code), or a version stands inside a spooler's banner.
const char* const kNoHeaderShape[] = {
    "/!PSx (Page one) def",
    " PDF banner line from a spooler",
    "XPDF-x",
    "XPDF1.4",
    "X!PSx",
    "X!PS\tAdobe",
    "/!PS (Page one) def",
    "/!PS-x (Page one) def",
    "(!PS- draft) /Helvetica findfont 36 scalefont setfont 72 700 moveto show showpage",
    "[PDF-1.4] job 17 from host",
    " PDF-1.7 job 17 from host",
    "X!PS Adobe-3.0",
};
const std::size_t kNoHeaderShapeCount = sizeof kNoHeaderShape / sizeof kNoHeaderShape[0];

const char* const kStrayFirstByteHeaders[] = {"X!PS-Adobe-3.0", "\x80!PS", "X!PS-AdobeFont-1.0: Fuzz-Regular 1.00"};

// Headers that are not "%!PS...": those of re-encoding programs and procedure
// sets, which print alone and which documents carry inside them.
const char* const kBareHeaders[] = {"%!", "%! re-encoding"};

// A line ahead of a resource's header; true when it is code, which the
// resource then belongs to: neither blank nor printer job language.
bool LineAheadOfResource(Writer& w, unsigned which)
{
    switch (which % 8)
    {
        case 1: w.Line(" "); return false;
        case 2:
            w.Out() += "\x04";
            w.End();
            return false;
        case 3: w.Line("@PJL ENTER LANGUAGE=POSTSCRIPT"); return false;
        case 4:
            w.Out() += "\x1b%-12345X";
            w.End();
            return false;
        case 5: w.Line("/Helvetica findfont 36 scalefont setfont 72 700 moveto (Page one) show showpage"); return true;
        case 6: w.Line(kNoHeaderShape[0]); return true;
        case 7:
            // Code in a blank line's second piece.
            w.Line(std::string(1100, ' ') + "showpage");
            return true;
        default: return false;
    }
}

// Writes what stands ahead of the header and the header; false when the job
// has no header of its own.
bool Header(Writer& w, Ahead ahead, unsigned variant, Document& d)
{
    std::string& out = w.Out();
    switch (ahead)
    {
        case AHEAD_BYTE_ORDER_MARK: out += "\xef\xbb\xbf"; break;
        case AHEAD_RESET: out += "\x1b%-12345X"; break;
        case AHEAD_RESET_AND_BYTE_ORDER_MARK: out += "\x1b%-12345X\xef\xbb\xbf"; break;
        case AHEAD_CTRL_D_AND_RESET: out += "\x04\x1b%-12345X"; break;
        case AHEAD_ALL_OF_THEM: out += "\xef\xbb\xbf\x04\x04\x1b%-12345X\x04"; break;
        case AHEAD_JUNK_LINES:
            w.Line("junk one");
            w.End();
            w.Line("junk two");
            break;
        case AHEAD_A_COMMENT:
            w.Line("%%Creator: fuzz");
            d.header = out.size();
            w.Line("%!PS-Adobe-3.0");
            return false;
        case AHEAD_HEADER_LOST: return false;
        case AHEAD_HEADER_LOST_BEHIND_BYTE_ORDER_MARK: out += "\xef\xbb\xbf"; return false;
        case AHEAD_RESOURCE: {
            const bool code = LineAheadOfResource(w, variant / kResourceHeaderCount);
            // How the header's line is written: plain, behind Ctrl-D bytes that
            // fill most of its first 1,023 bytes, or a bare header instead.
            const unsigned form = (variant / (kResourceHeaderCount * 8)) % 4;
            if (form == 1 || form == 2)
                out.append(form == 1 ? 1013 : 1004, '\x04');
            d.header = out.size();
            w.Line(form == 3 ? kBareHeaders[variant % 2] : kResourceHeaders[variant % kResourceHeaderCount]);
            return !code;
        }
        case AHEAD_NO_HEADER_SHAPE:
            w.Line(kNoHeaderShape[variant % kNoHeaderShapeCount]);
            // Ahead of the header, or in its place.
            if ((variant / kNoHeaderShapeCount) % 2)
                return false;
            break;
        case AHEAD_STRAY_FIRST_BYTE:
            d.header = out.size();
            d.strayFirstByte = true;
            w.Line(kStrayFirstByteHeaders[variant % 3]);
            return true;
        default: break;
    }
    d.header = out.size();
    w.Line(ahead == AHEAD_BARE_HEADER ? "%!" : "%!PS-Adobe-3.0");
    return true;
}

Document Build(const Plan& plan, const Bytes& in)
{
    Document d;
    d.data.reserve(kMaxDocumentBytes + 128 * static_cast<std::size_t>(plan.pages));
    Writer w(d.data, plan.switches & 0x03);
    if (plan.switches & 0x80)
        d.data = "\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=POSTSCRIPT\r\n";
    d.refused = !Header(w, static_cast<Ahead>(plan.ahead % AHEAD_COUNT), plan.variant, d);
    if (plan.switches & 0x04)
    {
        w.Line("%%Title: (fuzz)");
        w.Line("%%Pages: " + std::to_string(plan.pages));
        w.Line("%%EndComments");
    }
    if (plan.switches & 0x08)
    {
        w.Line("%%BeginProlog");
        w.Line("/Helvetica findfont 12 scalefont setfont");
        w.Line("%%EndProlog");
    }
    if (plan.switches & 0x10)
    {
        w.Line("%%BeginSetup");
        IncludedDocument(w, 1, 7);
        CountedSection(w, 0, 5);
        w.Line("%%EndSetup");
    }
    for (int n = 1; n <= plan.pages; ++n)
    {
        d.pages.push_back(d.data.size());
        const std::size_t budget = kMaxDocumentBytes > d.data.size() ? kMaxDocumentBytes - d.data.size() : 0;
        Page(w, n, budget > 4096 ? in.Recipe(static_cast<std::size_t>(n - 1)) : 0, budget);
    }
    d.tail = d.data.size();
    if (plan.switches & 0x20)
    {
        w.Line("%%Trailer");
        w.Line("%%Pages: " + std::to_string(plan.pages));
    }
    if (plan.switches & 0x40)
    {
        w.Line("%%EOF");
        w.Out() += "\x04";
    }
    return d;
}

// page-ranges from the plan's numbers (scaled to the page count, so that
// ranges fall inside, across and past the document) and page-set.
PageSelection Selection(const Plan& plan)
{
    PageSelection selection;
    const int kind = plan.selection & 3;
    if (kind == 0)
        return selection;
    if (kind != 1)
    {
        std::string ranges;
        const int count = 1 + ((plan.selection >> 2) & 3) % 3;
        for (int r = 0; r < count; ++r)
        {
            int first = 1 + plan.numbers[2 * r] * (plan.pages + 16) / 255;
            int last = 1 + plan.numbers[2 * r + 1] * (plan.pages + 16) / 255;
            if (first > last)
                std::swap(first, last);
            const int form = (plan.forms >> (2 * r)) & 3;
            ranges += r == 0 ? "" : ",";
            ranges += form == 0   ? std::to_string(first)
                      : form == 1 ? "-" + std::to_string(last)
                      : form == 2 ? std::to_string(first) + "-"
                                  : std::to_string(first) + "-" + std::to_string(last);
        }
        selection.TrySetRanges(ranges);
    }
    if (kind != 2)
        selection.TrySetPageSet(plan.forms & 0x40 ? "even" : "odd");
    return selection;
}

// Whether the output is what the filter must print of the document under the
// selection: the ticket, the part ahead of the first page, the selected pages
// in order and the trailer (a document without pages whole, as the selection
// then selects all).
bool IsSelected(const char* output, std::size_t size, const Document& d, const PageSelection& selection)
{
    std::size_t at = 0;
    const auto next = [&](const char* text, std::size_t length) {
        if (length > size - at || std::memcmp(output + at, text, length) != 0)
            return false;
        at += length;
        return true;
    };
    const auto part = [&](std::size_t from, std::size_t to) { return next(d.data.data() + from, to - from); };
    if (!next(kTicket, sizeof kTicket - 1) || (d.strayFirstByte && !next("%", 1)) ||
        !part(d.header + (d.strayFirstByte ? 1 : 0), d.pages.empty() ? d.tail : d.pages[0]))
        return false;
    for (std::size_t n = 0; n < d.pages.size(); ++n)
        if (selection.Prints(static_cast<int>(n + 1)) &&
            !part(d.pages[n], n + 1 < d.pages.size() ? d.pages[n + 1] : d.tail))
            return false;
    return part(d.tail, d.data.size()) && at == size;
}

const TLQ550_CMedia& TabMedia()
{
    static const TLQ550_CMedia* media =
        new TLQ550_CMedia(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
    return *media;
}

const TLQ550_CMedia& PlainMedia()
{
    static const TLQ550_CMedia* media =
        new TLQ550_CMedia(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
    return *media;
}

// A few page programmes with tab sheets on pages, ahead of and behind pages,
// deep in the document and past a short one; each one's settings are written
// once, as a full record costs more than a run.
const DataModelValues& Programme(unsigned choice)
{
    const TLQ550_CMedia& tab = TabMedia();
    const TLQ550_CMedia& plain = PlainMedia();
    const std::vector<std::vector<ProgrammeRecordStep>> kProgrammes = {
        {{0, 1, 3, tab}, {0, 4, -1, plain}},
        {{0, 1, 1, plain}, {4, 2, 2, tab}, {0, 2, 4, plain}, {5, 5, 5, tab}, {0, 6, -1, plain}},
        {{1, 1, -1, plain}},
        {{0, 1, 2, plain}, {0, 3, 3, tab}, {0, 4, 300, plain}, {4, 301, 301, tab}, {0, 301, -1, plain}},
        {{0, 1, 5, plain}, {5, 5, 5, tab}},
    };
    static std::map<std::size_t, DataModelValues>* programmes = new std::map<std::size_t, DataModelValues>;
    const std::size_t index = choice % kProgrammes.size();
    DataModelValues& values = (*programmes)[index];
    if (!values.empty())
        return values;
    CDataTypeTabCaption captions;
    captions.setCaptionsFormSerialization({L"A", L"Tab two", L"3"});
    values["Page programmer used"] = L"Yes";
    PutProgrammeValues(kProgrammes[index], captions, plain, values);
    return values;
}

void Settings(uint8_t injection, MapDataModel& model)
{
    const int kind = injection % 5;
    if (kind == 1 || kind == 3)
    {
        model.values["Watermark enabled"] = L"Enabled";
        model.values["Watermark position"] = injection & 0x08 ? L"Print on foreground" : L"Print on background";
        model.values["Watermark first page only"] = injection & 0x10 ? L"Yes" : L"No";
        model.values["Watermark text string"] = L"DRAFT";
        model.values["Watermark font size"] = L"40";
        model.values["Watermark angle"] = L"45";
        model.values["Watermark color"] = L"Gray";
        model.values["Watermark type"] = L"Single";
    }
    if (kind == 2 || kind == 3)
    {
        const DataModelValues& programme = Programme(injection >> 5u);
        model.values.insert(programme.begin(), programme.end());
    }
}

// The output without the parser's frames and what they hold.
std::string WithoutFrames(std::string_view output)
{
    std::string rest;
    rest.reserve(output.size());
    std::size_t at = 0;
    for (;;)
    {
        const std::size_t before = output.find(kBeforeStart, at);
        const std::size_t after = output.find(kAfterStart, at);
        const std::size_t start = std::min(before, after);
        if (start == std::string::npos)
            break;
        const char* end = start == before ? kBeforeEnd : kAfterEnd;
        const std::size_t stop = output.find(end, start);
        if (stop == std::string::npos)
            break;  // an unclosed frame: left in, so the comparison fails
        rest.append(output, at, start - at);
        at = stop + std::strlen(end);
    }
    return rest.append(output.substr(at));
}

// The whole of a memory file, mapped: a job's output may be megabytes.
class Mapped
{
public:
    explicit Mapped(int fd)
    {
        struct stat info;
        if (fstat(fd, &info) != 0)
            __builtin_trap();
        m_size = static_cast<std::size_t>(info.st_size);
        if (m_size == 0)
            return;
        m_data = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (m_data == MAP_FAILED)
            __builtin_trap();
    }
    ~Mapped()
    {
        if (m_data)
            munmap(m_data, m_size);
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    const char* Data() const { return static_cast<const char*>(m_data); }
    std::size_t Size() const { return m_size; }

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
};

// One run of the parser over the job's data, fed through a pipe in chunks
// of at most the given size; the output file, the ticket and the document.
// A refused document must leave it empty, the ticket unwritten.
int Run(const Document& d, std::size_t chunk, std::vector<IPostscriptInject*> chain, const PageSelection& selection)
{
    int fds[2];
    if (pipe(fds) != 0)
        __builtin_trap();
    std::thread feeder([&d, chunk, fds] {
        for (std::size_t at = 0; at < d.data.size();)
        {
            const ssize_t put = write(fds[1], d.data.data() + at, std::min(chunk, d.data.size() - at));
            if (put <= 0)
                break;
            at += static_cast<std::size_t>(put);
        }
        close(fds[1]);
    });
    const int saved = memfd_create("out", 0);
    const int slot = memfd_create("slot", 0);
    PostscriptParser::UpdateResult result;
    {
        PostscriptParser parser(chain, [](PostscriptParser::DocumentKind) { return std::string(kTicket); });
        parser.SetStandardOutput(slot);
        parser.SetPageSelection(selection);
        result = parser.updateFile(fds[0], saved, true);
    }
    // Whatever the parser left unread.
    char drain[65536];
    while (read(fds[0], drain, sizeof drain) > 0) {}
    feeder.join();
    close(fds[0]);
    if (result != (d.refused ? PostscriptParser::UPDATE_NO_HEADER : PostscriptParser::UPDATE_DONE))
        __builtin_trap();
    if (d.refused)
    {
        // The parser closes the saved output only once it writes the ticket.
        struct stat info;
        if (fstat(saved, &info) != 0 || info.st_size != 0)
            __builtin_trap();
        close(saved);
    }
    return slot;
}

// Defaults for this target unless the command line gives its own: as in the
// injector target, cairo keeps a few blocks per drawn caption, which would
// make libFuzzer scan the heap after nearly every input; leaks are still
// checked when the process ends.
void RunDefaults(int* argc, char*** argv)
{
    AddDefaultFuzzFlags(argc, argv, {"-detect_leaks=0"});
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    RunDefaults(argc, argv);
    // What fontconfig, pango and cairo keep for the process is set up before
    // the first input.
    CDataTypeTabCaption captions;
    captions.setCaptionsFormSerialization({L"A"});
    std::string text;
    RenderTabCaptionPostScript(captions, 0, 100, 30, text);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    const Plan plan = ReadPlan(in);
    const Document document = Build(plan, in);
    const std::size_t chunk = 512 + (plan.feeding * 4099u) % 400000u;

    const PageSelection all;
    {
        const int plain = Run(document, chunk, {}, all);
        const Mapped output(plain);
        if (document.refused ? output.Size() != 0 : !IsSelected(output.Data(), output.Size(), document, all))
            __builtin_trap();
        close(plain);
    }

    const PageSelection selection = Selection(plan);
    MapDataModel model;
    Settings(plan.injection, model);
    ppd_size_t a4{};
    a4.width = 595;
    a4.length = 842;
    const int injected = Run(
        document, chunk + 4096,
        {new InjectorWatermark(model), new InjectorTabCaption(model, a4, 1380, RenderTabCaptionPostScript)}, selection);
    {
        const Mapped output(injected);
        const std::string rest = WithoutFrames(std::string_view(output.Data() ? output.Data() : "", output.Size()));
        if (document.refused ? output.Size() != 0 : !IsSelected(rest.data(), rest.size(), document, selection))
            __builtin_trap();
    }
    close(injected);
    return 0;
}
