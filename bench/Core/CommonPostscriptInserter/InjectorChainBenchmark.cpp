// The parser with the filter's injector chain over a 200-page document:
// without a watermark, and with a watermark on every page. The tab injector
// alone on a programme of 65536 sheets, read and walked to the end of a
// one-page document: its cost per sheet. The tab injector alone writing a
// thousand captioned tab sheets ahead of a page: its cost per written sheet.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "DataTypesPageProgramme.h"
#include "InjectorImageShift.h"
#include "InjectorTabCaption.h"
#include "InjectorWatermark.h"
#include "LogToConsole.h"
#include "MapDataModel.h"
#include "PostscriptParser.h"
#include "ProgrammeRecord.h"
#include "StringServices.h"
#include "TabCaptionDrawing.h"

namespace
{
// Builds a minimal PostScript document in memory, with the structure comments written out for
// every page, so the benchmarks need no sample file.
std::string Document(int pages)
{
    std::string ps = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(pages) +
                     "\n%%EndComments\n%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    for (int p = 1; p <= pages; ++p)
    {
        // The page setup section is empty but present, because injected text is placed by such
        // markers.
        ps += "%%Page: " + std::to_string(p) + " " + std::to_string(p) + "\n%%BeginPageSetup\n%%EndPageSetup\n";
        // Forty lines, 12 points apart: the first at y = 72, the last at 72 + 39 * 12 = 540.
        for (int line = 0; line < 40; ++line)
            ps += "72 " + std::to_string(72 + line * 12) + " moveto (Line of text on the page) show\n";
        ps += "showpage\n%%PageTrailer\n";
    }
    return ps + "%%Trailer\n%%EOF\n";
}

// A4 tab stock in sets of five, and plain A4 (the job's media).
const TLQ550_CMedia kTab(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
// The tab stock above is 2230 wide against 2100 here, with the same height of 2970.
const TLQ550_CMedia kPlain(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);

// A job of the given page programme and captions, logging quiet.
RefusingMapDataModel ProgrammeModel(const std::vector<ProgrammeRecordStep>& steps, CDataTypeTabCaption captions)
{
    // The level is a static setting that outlives this call, so RunChain sets its own too instead
    // of relying on which benchmark ran before.
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_ERROR + 1);
    RefusingMapDataModel model;
    model.values = {{"Page programmer used", L"Yes"}};
    PutProgrammeValues(steps, captions, kPlain, model.values);
    return model;
}

// Times the whole parser run, including the building of the injectors and the parser, which are
// new in each iteration.
void RunChain(benchmark::State& state, bool watermark)
{
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_ERROR);
    RefusingMapDataModel model;
    // The two chain benchmarks differ in this first value alone, so the gap between their times is
    // the cost of the watermark.
    model.values = {{"Watermark enabled", watermark ? L"Enabled" : L"Disabled"},
                    {"Watermark position", L"Print on background"},
                    {"Watermark first page only", L"No"},
                    {"Watermark text string", L"DRAFT"},
                    {"Watermark font size", L"40"},
                    {"Watermark angle", L"45"},
                    {"Watermark color", L"Gray"},
                    {"Watermark type", L"Multiple"},
                    {"Page programmer used", L"No"}};
    const std::string document = Document(200);
    // The input lives in memory, which keeps disk reads out of the timing.
    const int input = memfd_create("bench-in", 0);
    if (write(input, document.data(), document.size()) != static_cast<ssize_t>(document.size()))
        state.SkipWithError("input not written");
    const ppd_size_t a4 = A4PageSize();
    for (auto _ : state)
    {
        // The write above leaves the offset at the end of the document; without the rewind even
        // the first iteration would start there.
        lseek(input, 0, SEEK_SET);
        // Both outputs go to /dev/null, so the figures hold no cost of storing the result.
        const int saved = open("/dev/null", O_WRONLY);
        const int slot = open("/dev/null", O_WRONLY);
        std::vector<IPostscriptInject*> chain = {new InjectorImageShift(model), new InjectorWatermark(model),
                                                 new InjectorTabCaption(model, a4, 1380, RenderTabCaptionPostScript)};
        // The callback returns the same short text for every document kind, which keeps the making
        // of a real job ticket out of the figure.
        PostscriptParser parser(chain, [](PostscriptParser::DocumentKind) { return std::string("<JDF/>"); });
        parser.SetStandardOutput(slot);
        benchmark::DoNotOptimize(parser.updateFile(input, saved, true));
        close(slot);
    }
    close(input);
    // Counts input bytes, not output, so the rates with and without a watermark share the same
    // base.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(document.size()));
}

void BM_ChainWithoutWatermark(benchmark::State& state)
{
    RunChain(state, false);
}
void BM_ChainWithWatermarkOnEveryPage(benchmark::State& state)
{
    RunChain(state, true);
}
// No captions and a default-constructed renderer are passed, so this measures the programme itself
// and not the drawing of captions.
void BM_TabInjectorLongestProgramme(benchmark::State& state)
{
    // The third numbers of the steps add up to the sheets: 32767 + 32767 + 2 = 65536, the count
    // reported below. Change both together.
    const RefusingMapDataModel model =
        ProgrammeModel({{0, 1, 32767, kPlain}, {0, 1, 32767, kTab}, {5, 1, 2, kTab}}, CDataTypeTabCaption());
    const ppd_size_t a4 = A4PageSize();
    for (auto _ : state)
    {
        // Built inside the loop, so reading the programme counts towards the time per sheet.
        InjectorTabCaption injector(model, a4, 1380, TabCaptionRenderer());
        benchmark::DoNotOptimize(injector.GetInjectString(PSINJECTIONPOINT_PAGE, 1));
        // The document ends after page 1, so this call has to deal with the rest of the programme.
        benchmark::DoNotOptimize(injector.GetInjectString(PSINJECTIONPOINT_EOF, 1));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 65536);
}

void BM_TabInjectorThousandInsertedSheets(benchmark::State& state)
{
    CDataTypeTabCaption captions;
    captions.setCaptionsFormSerialization({L"Contents", L"Summary", L"Figures"});
    const RefusingMapDataModel model = ProgrammeModel({{5, 1, 1000, kTab}, {0, 1, 1, kPlain}}, captions);
    const ppd_size_t a4 = A4PageSize();
    std::size_t written = 0;
    // Only adds up the lengths, so the time is that of producing the text and not of storing it.
    const InjectTextWriter writer = [&written](const std::string& text) { written += text.size(); };
    for (auto _ : state)
    {
        // Each run draws its four captions again, as each job does.
        InjectorTabCaption injector(model, a4, 1380, RenderTabCaptionPostScript);
        injector.GetInjectString(PSINJECTIONPOINT_PAGE, 1);
        // Set after the PAGE call and cleared after the next one, so the writer receives only what
        // BEGINPAGESETUP produces.
        injector.SetBeforeWriter(&writer);
        benchmark::DoNotOptimize(injector.GetInjectString(PSINJECTIONPOINT_BEGINPAGESETUP, 1));
        injector.SetBeforeWriter(nullptr);
        // The rate below assumes 1000 sheets per iteration; if fewer were written, it would look
        // better than it is.
        if (injector.InsertedSheets() != 1000)
            state.SkipWithError("the sheets were not all written");
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}

// Milliseconds suit these runs, since one iteration covers a whole document or programme.
BENCHMARK(BM_ChainWithoutWatermark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabInjectorThousandInsertedSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabInjectorLongestProgramme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainWithWatermarkOnEveryPage)->Unit(benchmark::kMillisecond);
}  // namespace
