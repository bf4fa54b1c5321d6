// Watermark and tab options with a document through the parser and the
// filter's injector chain. The input is option lines up to the first empty
// line, then the job's data:
//   Watermark enabled=Enabled            any settings key and its value
//   step=<process>,<first>,<last>,<tab 0|1>,<set size>,<repeat 0|1>
//   caption=<text>                       the next tab caption
// The run must end, and a finished run's output must start with the ticket
// and the document's header line. Steps that insert sheets, and every step
// of a repeating programme, share a budget of sheets (kBoundedSheets).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "DataTypesPageProgramme.h"
#include "FuzzDefaultFlags.h"
#include "InjectorImageShift.h"
#include "InjectorTabCaption.h"
#include "InjectorWatermark.h"
#include "MapDataModel.h"
#include "PostscriptParser.h"
#include "StringServices.h"
#include "TabCaptionDrawing.h"

namespace
{
std::vector<long> Numbers(const std::string& text)
{
    std::vector<long> numbers;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        numbers.push_back(std::strtol(item.c_str(), nullptr, 10));
    return numbers;
}

// A step's media as its settings text; a run has few distinct ones, and
// writing each once keeps the record's writer out of every input's cost.
const std::string& MediaText(int setSize, bool tab)
{
    static std::map<std::pair<int, bool>, std::string>* texts = new std::map<std::pair<int, bool>, std::string>;
    std::string& text = (*texts)[{setSize, tab}];
    if (text.empty())
        text = TLQ550_CMedia(L"Tab", L"Tabs", L"", 2230, 2970, 160, 0, setSize, tab, false).SerializedString();
    return text;
}

// Sheets of their own (before or after a page) are written whole, caption
// and all, each one the programme asks for: a few thousand make an input cost
// a tenth of a second under ASan, and the loops' counters tell no count past
// 128 from another. A repeating programme may write its whole list
// again at every page, so there every step shares the budget. Page steps of
// other programmes stay unbounded: they cost little per sheet beyond the
// document's pages, and reach the filter's own sheet limit.
const int kBoundedSheets = 128;

// Shortens a step to what is left of the input's budget.
void BoundSheets(int16_t& first, int16_t& last, int& left)
{
    const int asked = last == -1 ? 1 : std::max(0, last - first + 1);
    if (asked <= left)
    {
        left -= asked;
        return;
    }
    if (left == 0)
    {
        first = 1;  // no sheet; not -1, which would make the step open-ended
        last = 0;
        return;
    }
    last = static_cast<int16_t>(first + left - 1);
    left = 0;
}

// The programme as its settings text, written here with only the steps the
// input gives: a record of all 250 would cost more than the rest of a run,
// and the reader leaves steps the text does not hold at their defaults, as
// an empty step of the full record reads.
std::string ProgrammeText(const std::vector<std::string>& steps)
{
    std::vector<std::vector<long>> numbers;
    bool repeats = false;
    for (const std::string& step : steps)
    {
        numbers.push_back(Numbers(step));
        numbers.back().resize(6, 0);
        repeats = repeats || static_cast<int16_t>(numbers.back()[5]) != 0;
    }
    std::string text = "{\"m_sPageProgram\": {\"aPageProgramStepDataVector\": [";
    int left = kBoundedSheets;
    for (std::size_t i = 0; i < numbers.size(); ++i)
    {
        const std::vector<long>& n = numbers[i];
        int16_t first = static_cast<int16_t>(n[1]), last = static_cast<int16_t>(n[2]);
        const int process = static_cast<int>(n[0]);
        if (repeats || process == 4 || process == 5)
            BoundSheets(first, last, left);
        text += (i == 0 ? "" : ", ");
        text += "{\"eProcess\": " + std::to_string(static_cast<int>(n[0])) +
                ", \"sRangeMin\": " + std::to_string(first) + ", \"sRangeMax\": " + std::to_string(last) +
                ", \"sRepeatEnabled\": " + std::to_string(static_cast<int16_t>(n[5])) +
                ", \"mediaId\": " + MediaText(static_cast<int>(n[4]), n[3] != 0) + "}";
    }
    return text + "], \"bDefaultFrontCoverMediaUsed\": 1, \"bDefaultBackCoverMediaUsed\": 1}}";
}

// The captions as their settings text, only those the input gives: the
// reader leaves the rest of the record at its defaults, as the full record's
// empty captions and default fields read.
void AppendQuoted(const std::string& value, std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    text += '"';
    for (const char c : value)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            text += {'\\', c};
        else if (byte < 0x20)
            text += {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 15]};
        else
            text += c;
    }
    text += '"';
}

void ReadOptions(const std::string& options, RefusingMapDataModel& model)
{
    std::vector<std::string> steps;
    std::string captions = "{\"m_pstrCaptions\": [";
    bool firstCaption = true;
    std::stringstream in(options);
    std::string line;
    while (std::getline(in, line))
    {
        const std::string::size_type eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "step")
        {
            if (steps.size() < static_cast<std::size_t>(SPageProgramTag::kMaxSteps))
                steps.push_back(value);
        }
        else if (key == "caption")
        {
            captions += firstCaption ? "" : ", ";
            AppendQuoted(value, captions);
            firstCaption = false;
        }
        else
        {
            model.values[key] = stringToWString(value);
        }
    }
    if (!steps.empty())
        model.values["Page programmer used"] = L"Yes";
    model.values["PageProgrammerDataTypeJSONString"] = stringToWString(ProgrammeText(steps));
    model.values["SerializedTabCaptionDataType"] = stringToWString(captions + "]}");
    static const std::wstring* plainText = new std::wstring(
        stringToWString(TLQ550_CMedia(L"Plain", L"", L"", 2100, 2970, 80, 0, 1, false, false).SerializedString()));
    model.values["SelectedMediaJsonString"] = *plainText;
}

int MemoryFile(const std::string& bytes)
{
    const int fd = memfd_create("fuzz", 0);
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

const char kTicket[] = "<JDF/>";

bool OutputStartsWithHeader(int fd)
{
    // A PostScript header may be a bare "%!".
    char start[sizeof kTicket - 1 + 4];
    const ssize_t got = pread(fd, start, sizeof start, 0);
    if (got < static_cast<ssize_t>(sizeof kTicket - 1 + 2))
        return false;
    const std::string text(start, static_cast<std::size_t>(got));
    return text.compare(0, sizeof kTicket + 1, std::string(kTicket) + "%!") == 0 ||
           text == std::string(kTicket) + "%PDF";
}

// One caption drawn, so that what fontconfig, pango and cairo keep for the
// process is set up before the first input.
void SetUp()
{
    CDataTypeTabCaption captions;
    std::wstring printable;
    for (wchar_t c = 0x20; c < 0x7f; ++c)
        printable += c;
    captions.setCaptionsFormSerialization({printable});
    std::string text;
    RenderTabCaptionPostScript(captions, 0, 100, 30, text);
}

// Defaults for this target unless the command line gives its own.
// cairo's PostScript surface keeps two blocks each time a caption surface is
// finished, so every input that draws a caption ends with more allocations
// than frees, and libFuzzer then runs it again and scans the whole heap for
// leaks: most of a run's time, and never a finding, as the leak checker is
// told to pass over cairo's own blocks. libFuzzer's check after each input is
// left off; the leak checker still runs when the process ends, and every
// replay of the corpus ends the process. The entropic schedule's bookkeeping
// searches its list of rare features for every feature of every input, which
// with this target's many loop counts cost a third of a run; the plain
// schedule finds as much here.
void RunDefaults(int* argc, char*** argv)
{
    AddDefaultFuzzFlags(argc, argv, {"-detect_leaks=0", "-entropic=0"});
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    RunDefaults(argc, argv);
    SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string::size_type split = input.find("\n\n");
    const std::string options = split == std::string::npos ? std::string() : input.substr(0, split);
    const std::string document = split == std::string::npos ? input : input.substr(split + 2);

    RefusingMapDataModel model;
    ReadOptions(options, model);
    ppd_size_t a4{};
    a4.width = 595;
    a4.length = 842;
    const int in = MemoryFile(document);
    const int saved = memfd_create("out", 0);
    const int slot = open("/dev/null", O_WRONLY);
    PostscriptParser::UpdateResult result;
    {
        std::vector<IPostscriptInject*> chain = {new InjectorImageShift(model), new InjectorWatermark(model),
                                                 new InjectorTabCaption(model, a4, 1380, RenderTabCaptionPostScript)};
        PostscriptParser parser(chain, [](PostscriptParser::DocumentKind) { return std::string(kTicket); });
        parser.SetStandardOutput(slot);
        result = parser.updateFile(in, saved, true);
    }
    if (result != PostscriptParser::UPDATE_DONE && result != PostscriptParser::UPDATE_NO_HEADER)
        __builtin_trap();
    // A finished run has put the saved output in the slot: the ticket, then
    // the document's header line.
    if (result == PostscriptParser::UPDATE_DONE && !OutputStartsWithHeader(slot))
        __builtin_trap();
    if (result == PostscriptParser::UPDATE_NO_HEADER)
        close(saved);
    close(slot);
    close(in);
    return 0;
}
