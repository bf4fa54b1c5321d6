#include "InjectorWatermark.h"

#include <cstdint>
#include <cstdio>
#include <list>

#include "LogToConsole.h"
#include "NumberReader.h"
#include "StringServices.h"

namespace
{
const char kShowpageRedefinition[] =
    "/showpage\r\n{\r\ngsave\r\n"
    "userdict /DrawWaterMark known {userdict /DrawWaterMark get exec} if\r\n"
    "grestore\r\nsystemdict /showpage get exec\r\n} bind def\r\n";
// A background mark lies under the page content: it is drawn when the page
// starts and again from the page device's BeginPage procedure, which runs
// after every erase of the page, so that a page size the document asks for
// (setpagedevice erases the page) does not take it away. It is drawn only
// while the current page is marked; the page's showpage (EndPage with reason
// 0) ends that. The switch lives in global VM, so that a restore after the
// page's showpage cannot turn it on again. The document's own BeginPage and
// EndPage, if any, still run.
const char kBeginPageHook[] =
    "currentglobal true setglobal userdict /WaterMarkState 1 dict put setglobal\n"
    "userdict /WaterMarkState get /OnPage false put\n"
    "userdict /WaterMarkBeginPage currentpagedevice /BeginPage known "
    "{currentpagedevice /BeginPage get} {{pop}} ifelse put\n"
    "userdict /WaterMarkEndPage currentpagedevice /EndPage known "
    "{currentpagedevice /EndPage get} {{exch pop 2 ne}} ifelse put\n"
    "<< /BeginPage {userdict /WaterMarkBeginPage get exec userdict /WaterMarkState get /OnPage get "
    "{userdict /DrawWaterMark known {userdict /DrawWaterMark get exec} if} if}\n"
    "/EndPage {dup 0 eq {userdict /WaterMarkState get /OnPage false put} if userdict /WaterMarkEndPage get exec}\n"
    ">> systemdict /setpagedevice get exec\n";
const char kMarkPage[] =
    "userdict /WaterMarkState known {userdict /WaterMarkState get /OnPage true put} if\n"
    "userdict /DrawWaterMark known {userdict /DrawWaterMark get exec} if\n";
const char kUnmarkPage[] = "userdict /WaterMarkState known {userdict /WaterMarkState get /OnPage false put} if\n";
const char kEmptyProcedure[] = "userdict /DrawWaterMark\r\n{\r\n} bind put\r\n";

std::string Value(const DataModelValues& values, const char* key)
{
    const auto it = values.find(key);
    return it == values.end() ? std::string() : stringFromWString(it->second);
}

// A whole decimal number within int, optionally signed, nothing else but
// leading blanks other than a space ("\t5" and "\t+5" pass; " 5" and "+5"
// do not), as the PostScript has always taken it.
bool IsWholeNumber(const std::string& text, int32_t minimum)
{
    if (text.empty() || text[0] == ' ' || text[0] == '+')
        return false;
    std::wstring wide;
    for (const char c : text)
        wide.push_back(static_cast<unsigned char>(c));
    std::size_t at = 0;
    int32_t number = 0;
    return NumberReader::TryReadWholeNumberAt(wide, at, number) && at == wide.size() && number >= minimum;
}
}  // namespace

InjectorWatermark::InjectorWatermark(const IDataModel& dataModel)
    : m_eState(0), m_iWatermarkPage(0), m_bProcedureWritten(false), m_bShowpageWritten(false), m_bPageMarked(false),
      m_bMarkPending(false), m_bPageHasPageSetup(true), m_bMarkPlaced(false), m_bEndChecked(false),
      m_pDataModel(&dataModel)
{
}

InjectorWatermark::Switches InjectorWatermark::ReadSwitches() const
{
    DataModelValues values;
    Switches switches;
    if (!m_pDataModel->TryGetDataItems({"Watermark enabled", "Watermark position", "Watermark first page only"},
                                       values))
    {
        // A key that fails reads as empty: the mark counts as off then.
        if (Value(values, "Watermark enabled").empty())
            return switches;
    }
    switches.bEnabled = Value(values, "Watermark enabled") == "Enabled";
    switches.bForeground = Value(values, "Watermark position") == "Print on foreground";
    switches.bFirstPageOnly = Value(values, "Watermark first page only") == "Yes";
    return switches;
}

std::string InjectorWatermark::Definitions(const Switches& switches, bool bProcedure)
{
    std::string text;
    if (switches.bForeground && !m_bShowpageWritten)
    {
        text += kShowpageRedefinition;
        m_bShowpageWritten = true;
    }
    if (bProcedure && !m_bProcedureWritten)
    {
        const std::string procedure = prologCodePS();
        text += procedure;
        if (!switches.bForeground && !procedure.empty())
            text += kBeginPageHook;
        m_bProcedureWritten = true;
    }
    return text;
}

InjectData InjectorWatermark::GetInjectString(PSInjectionPointEnum ePoint, int)
{
    InjectData data;
    if (m_eState == 0)
        m_eState = ReadSwitches().bEnabled ? 1 : 2;
    if (m_eState != 1)
        return data;

    if (ePoint == PSINJECTIONPOINT_PAGE)
        ++m_iWatermarkPage;
    const Switches switches = ReadSwitches();
    if (!switches.bEnabled)
        return data;

    if (ePoint == PSINJECTIONPOINT_EOF)
    {
        // Whatever would be written here comes after every page; sheets the
        // tab injector places behind the last page carry no mark.
        data.m_strBefore = Unmark();
        WarnWhenNotPlaced(switches);
        return data;
    }

    // Header comments end at "%%EndComments": the procedure waits for the
    // prolog, or for whatever comes first after the header.
    data.m_strBefore = Definitions(switches, ePoint != PSINJECTIONPOINT_ENDCOMMENTS);
    if (m_bShowpageWritten)
        m_bMarkPlaced = true;

    if (switches.bForeground)
    {
        if (ePoint == PSINJECTIONPOINT_PAGE && switches.bFirstPageOnly && m_iWatermarkPage == 2)
            data.m_strAfter = kEmptyProcedure;
        return data;
    }
    switch (ePoint)
    {
        case PSINJECTIONPOINT_PAGE:
            // The page's mark starts where its content can start: behind its
            // page setup's opening line when it has one (the sheets the tab
            // injector inserts ahead of the page come before that), else
            // behind the page line.
            data.m_strBefore += Unmark();
            m_bMarkPending = !switches.bFirstPageOnly || m_iWatermarkPage == 1;
            if (m_bMarkPending && !m_bPageHasPageSetup)
                data.m_strAfter = Mark();
            break;
        case PSINJECTIONPOINT_BEGINPAGESETUP:
            if (m_bMarkPending)
                data.m_strAfter = Mark();
            break;
        case PSINJECTIONPOINT_TRAILER: data.m_strBefore += Unmark(); break;
        default: break;
    }
    return data;
}

std::string InjectorWatermark::Mark()
{
    m_bMarkPending = false;
    m_bPageMarked = true;
    m_bMarkPlaced = true;
    return kMarkPage;
}

std::string InjectorWatermark::Unmark()
{
    if (!m_bPageMarked)
        return std::string();
    m_bPageMarked = false;
    return kUnmarkPage;
}

std::string InjectorWatermark::InjectAtEndOfInput(int)
{
    if (m_eState == 0)
        m_eState = ReadSwitches().bEnabled ? 1 : 2;
    if (m_eState != 1)
        return std::string();
    WarnWhenNotPlaced(ReadSwitches());
    return Unmark();
}

void InjectorWatermark::WarnWhenNotPlaced(const Switches& switches)
{
    if (m_bEndChecked || !switches.bEnabled)
        return;
    m_bEndChecked = true;
    if (m_bMarkPlaced || m_bNoPageSelected)
        return;
    TLQ550_LogToConsole("cupsfilter", TLQ550_LogToConsole::LEVEL_WARNING)
        .warning("the watermark was not placed: the document has no %s", switches.bForeground
                                                                             ? "structuring comment ahead of its end"
                                                                             : "page comment (\"%%Page:\") of its own");
}

std::string InjectorWatermark::EscapeForPostscriptString(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\')
        {
            out += '\\';
            out += ch;
        }
        else if (c < 0x20 || c == 0x7F)
        {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
        else
        {
            out += ch;
        }
    }
    return out;
}

std::string InjectorWatermark::prologCodePS() const
{
    DataModelValues values;
    m_pDataModel->TryGetDataItems(
        {"Watermark text string", "Watermark font size", "Watermark angle", "Watermark color", "Watermark type"},
        values);
    const std::string text = Value(values, "Watermark text string");
    const std::string fontSize = Value(values, "Watermark font size");
    const std::string angle = Value(values, "Watermark angle");
    const std::string type = Value(values, "Watermark type");
    // Both go into the procedure as PostScript numbers; a font size of 0
    // would also make the tiling loop below endless.
    if (!IsWholeNumber(fontSize, 1) || !IsWholeNumber(angle, INT32_MIN))
    {
        TLQ550_LogToConsole("cupsfilter")
            .error("watermark not drawn: font size %s or angle %s is no usable whole number",
                   LogQuoted(fontSize).c_str(), LogQuoted(angle).c_str());
        return std::string();
    }

    std::string ps;
    ps += "userdict /DrawWaterMark {\n";
    ps += "userdict begin\n";
    ps += "/Watermark (" + EscapeForPostscriptString(text) + ") def \n";
    ps += "/FontSize " + fontSize + " def \n";
    ps += "/Font /KozGoPro-Medium-UniJIS-UTF8-H def\n";
    ps += "/WaterMarkColor {0.58 0.58 0.58 setrgbcolor} bind def\n";
    ps += "/Angle " + angle + " def\n";
    ps += "gsave\n";
    ps += "initgraphics\n";
    if (type == "Single")
    {
        ps += "clippath\n";
        ps += "pathbbox /MaxY exch def /MaxX exch def /MinY exch def /MinX exch def\n";
        ps += "WaterMarkColor\n";
        ps += "Font findfont FontSize scalefont setfont\n";
        ps += "/MarkLen Watermark stringwidth pop def\n";
        ps += "MaxX MinX sub 2 div MaxY MinY sub 2 div translate\n";
        ps += "Angle rotate\n";
        ps += "MarkLen 2 div neg FontSize 2 div neg  moveto Watermark show\n";
        ps += "grestore\n";
    }
    else
    {
        ps += "Angle rotate\n";
        ps += "clippath\n";
        ps += "pathbbox /MaxY exch def /MaxX exch def /MinY exch def /MinX exch def\n";
        ps += "Font findfont FontSize scalefont setfont\n";
        ps += "/MarkLen Watermark stringwidth pop 1 add 1.20 mul def\n";
        ps += "WaterMarkColor\n";
        ps += "MinY FontSize MaxY\n";
        ps += "{\n";
        ps += "   MinX MarkLen MaxX\n";
        ps += "   {\n";
        ps += "      1 index moveto Watermark show\n";
        ps += "   }for\n";
        ps += "   pop\n";
        ps += "} bind for\n";
        ps += "grestore\n";
    }
    ps += "end\n";
    ps += "} bind put\n";
    return ps;
}
