#include "FilterMain.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "InjectorImageShift.h"
#include "InjectorTabCaption.h"
#include "InjectorWatermark.h"
#include "JobCancellation.h"
#include "JobMarker.h"
#include "JobTicketText.h"
#include "LogRelay.h"
#include "LogToConsole.h"
#include "PdfConverter.h"
#include "PlatformException.h"
#include "PostscriptParser.h"
#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "SystemUtils.h"
#include "TabCaptionModule.h"
#include "TabCaptionServices.h"
#include "cupsfilter.h"

namespace
{
// Poppler's converter, by its installed path: CUPS puts its own filter folder,
// which may hold a CUPS filter of the same name, first in a filter's PATH.
const char kPdfToPostscript[] = "/usr/bin/pdftops";

// The job's page size as the tab-caption injector takes it.
ppd_size_t InjectorPageSize(const CupsPageSize& size)
{
    ppd_size_t record{};
    record.width = size.width;
    record.length = size.length;
    return record;
}

// The engine's longest sheet in points; without a capability object no
// sheet counts as too long.
int EngineMaxHeightInPoints()
{
    CPrinterDriverSpecs* specs = CPrinterDriverSpecs::GetInstance();
    if (!specs || !specs->m_pSystemCapabilities)
        return INT_MAX;
    const double tenthMm = specs->m_pSystemCapabilities->GetEnginePaperSizeLimits().m_dMaxHeight;
    if (!(tenthMm > 0) || tenthMm > 1e9)
        return INT_MAX;
    return TabCaptionServices::TenthMmToPoints(static_cast<int>(tenthMm));
}

// A wrapper or a harness may start the filter with descriptor 0 or 2
// closed; the next file opened would take that number (the pipe of standard
// error landing on 0, say). Each is opened on /dev/null before anything
// else. Descriptor 1 is not: it carries the job, and a job written into
// /dev/null would count as printed.
void OpenStandardDescriptors()
{
    for (const int wanted : {0, 2})
    {
        if (::fcntl(wanted, F_GETFD) >= 0 || errno != EBADF)
            continue;
        const int fd = ::open("/dev/null", O_RDWR);
        if (fd < 0 || fd == wanted)
            continue;
        ::dup2(fd, wanted);
        ::close(fd);
    }
}

// Takes the real standard output aside and points descriptor 1 at
// /dev/null, so that nothing but the job reaches CUPS. -1 on failure, with
// errno saying why (EBADF: descriptor 1 is closed).
int TakeStandardOutputAside()
{
    std::fflush(stdout);
    const int saved = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (saved < 0)
        return -1;
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0)
    {
        const int why = errno;
        ::close(saved);
        errno = why;
        return -1;
    }
    ::dup2(nothing, 1);
    ::close(nothing);
    return saved;
}

// How much of the converter's last line the error of a failed conversion quotes.
const std::size_t kConverterLineBytes = 120;

int RunJob(int argc, char* argv[], const std::string& executablePath, int savedOutput, TLQ550_LogRelay& standardError,
           TLQ550_LogToConsole& log)
{
    log.debug("number of cups filter arguments   : %d", argc);
    log.debug("printer queue,             argv 0 : %s", LogQuoted(argv[0]).c_str());
    log.debug("job id,                    argv 1 : %s", LogQuoted(argv[1]).c_str());
    log.debug("user name,                 argv 2 : %s", LogQuoted(argv[2]).c_str());
    log.debug("job title,                 argv 3 : %s", LogQuoted(argv[3]).c_str());
    log.debug("number of copies,          argv 4 : %s", LogQuoted(argv[4]).c_str());
    log.debug("cups options,              argv 5 : %s", LogQuoted(argv[5], 512).c_str());
    if (argc == 7)
        log.debug("optional file name,        argv 6 : %s", LogQuoted(argv[6]).c_str());
    log.debug("cupsfilter path,                  : %s", LogQuoted(executablePath).c_str());

    // Before anything reads a driver resource.
    TLQ550_SystemUtils::appBundlePath = cupsfilter::BundlePathOfExecutable(executablePath);

    const char* tmpdir = std::getenv("TMPDIR");
    const char* ppd = std::getenv("PPD");

    cupsfilter::Arguments arguments;
    arguments.printer = argv[0];
    arguments.jobID = argv[1];
    arguments.userName = argv[2];
    arguments.jobTitle = argv[3];
    arguments.numberOfCopies = argv[4];
    arguments.options = argv[5];
    arguments.tmpdir = tmpdir && *tmpdir ? std::string(tmpdir) + "/" : std::string();
    arguments.filterPath = executablePath;
    arguments.ppdPath = ppd ? ppd : "";

    std::unique_ptr<cupsfilter> job;
    try
    {
        job.reset(new cupsfilter(arguments));
    }
    catch (const PlatformException& failure)
    {
        log.error("%s: %s, bailing out...", failure.Name().c_str(), failure.Reason().c_str());
        return 1;
    }

    // The caption drawing is loaded only for a job whose programme has
    // captions. Without it such a job would lose them: it fails before
    // anything is written.
    auto drawing = std::make_shared<TabCaptionRenderer>();
    const IDataModel& settings = *job->dataModelInterface().getDataModelInterfacePointer();
    std::unique_ptr<InjectorTabCaption> tabs(new InjectorTabCaption(
        settings, InjectorPageSize(job->pageSize()), EngineMaxHeightInPoints(),
        [drawing](const CDataTypeTabCaption& value, int captionIndex, double width, double height, std::string& text) {
            return *drawing && (*drawing)(value, captionIndex, width, height, text);
        }));
    tabs->SetFallbackPageSize(InjectorPageSize(job->defaultPageSize()));
    // A page the document asks for counts for a tab page's centring within
    // the bound the job's size is held to.
    if (std::isfinite(job->largestPageSide()))
        tabs->SetLargestPageSide(job->largestPageSide());
    if (tabs->DrawsCaptions())
    {
        std::string why;
        if (!LoadTabCaptionModule(TLQ550_SystemUtils::appBundlePath, *drawing, why))
        {
            log.error("the job has tab captions, but their renderer cannot be loaded: %s, bailing out...", why.c_str());
            return 1;
        }
    }

    int input = 0;
    if (argc == 7)
    {
        input = ::open(argv[6], O_RDONLY | O_CLOEXEC);
        if (input < 0)
        {
            log.error("unable to open print file %s, bailing out...", LogQuoted(argv[6]).c_str());
            return 1;
        }
    }

    // A PDF job gets its watermark and tab sheets drawn in, and its pages
    // selected, as PostScript: only such a job is converted; any other PDF
    // passes unchanged.
    std::unique_ptr<InjectorWatermark> watermark(new InjectorWatermark(settings));
    const bool drawsIntoDocument = watermark->WatermarkEnabled() || tabs->DrawsCaptions();
    const bool selectsPages = !job->pageSelection().All();
    PdfConverter converter(kPdfToPostscript, &CupsAdapter::TemporaryFile, savedOutput);

    std::vector<IPostscriptInject*> injectors;
    injectors.push_back(new InjectorImageShift(settings));
    injectors.push_back(watermark.release());
    injectors.push_back(tabs.release());
    PostscriptParser parser(injectors, [](PostscriptParser::DocumentKind kind) {
        return JobTicketText(kind == PostscriptParser::DOCUMENT_PDF ? JOBTICKET_PDF : JOBTICKET_POSTSCRIPT);
    });
    // The converter's lines are told from those ahead of it by their count.
    std::size_t linesBefore = 0;
    if (drawsIntoDocument || selectsPages)
    {
        parser.SetPdfConverter(&converter);
        linesBefore = standardError.HeardSoFar().lines;
    }
    parser.SetPageSelection(job->pageSelection());

    const JobMarker marker(tmpdir, arguments.jobID);
    const bool firstRun = !marker.Exists();
    const PostscriptParser::UpdateResult result = parser.updateFile(input, savedOutput, true);
    const int updateError = errno;  // what the marker and close may change
    if (firstRun)
        marker.Write();
    if (input != 0)
        ::close(input);

    // The converter was stopped because nothing reads the job any more; what
    // the parser made of its cut output says nothing more.
    if (result != PostscriptParser::UPDATE_DONE && converter.OutputGone())
    {
        log.error("writing the job failed: %s", std::strerror(EPIPE));
        return 1;
    }
    switch (result)
    {
        case PostscriptParser::UPDATE_DONE: return 0;
        case PostscriptParser::UPDATE_NO_HEADER:
            log.error("the print data has no PostScript or PDF header line, nothing printed");
            return 1;
        case PostscriptParser::UPDATE_READ_FAILED:
            log.error("reading the print data failed: %s", std::strerror(updateError));
            return 1;
        case PostscriptParser::UPDATE_WRITE_FAILED:
            log.error("writing the job failed: %s", std::strerror(updateError));
            return 1;
        case PostscriptParser::UPDATE_CONVERSION_FAILED: {
            // A converter often names its fatal cause last, after a flood
            // the log leaves out.
            std::string said;
            if (converter.Started())
            {
                const TLQ550_LogRelay::Heard heard = standardError.HeardSoFar();
                if (heard.lines > linesBefore)
                    said = "; its last line: " + LogQuoted(heard.last, heard.lastBytes, kConverterLineBytes);
            }
            log.error("the PDF job asks for %s, which need%s it as PostScript, but %s%s",
                      drawsIntoDocument && selectsPages ? "a watermark or tab sheets and a page selection"
                      : drawsIntoDocument               ? "a watermark or tab sheets"
                                                        : "a page selection",
                      drawsIntoDocument ? "" : "s", converter.Failure().c_str(), said.c_str());
            return 1;
        }
    }
    return 1;
}
}  // namespace

int OsprelMain(int argc, char* argv[], const std::string& executablePath)
{
    OpenStandardDescriptors();
    TLQ550_LogToConsole log("cupsfilter");
    // When the backend or the next filter goes away, the failed write ends
    // the job with its error line and status 1 instead of a signal. Children
    // the filter starts get the default disposition back.
    std::signal(SIGPIPE, SIG_IGN);
    // A cancelled job leaves no copy of the document and no converter behind.
    JobCancellation::Install();
    // What the converter and the libraries write reaches the scheduler only
    // as the log's own lines; it outlives every child of the job.
    TLQ550_LogRelay standardError("cupsfilter", "stderr");
    try
    {
        const int savedOutput = TakeStandardOutputAside();
        const int asideError = errno;
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        if (savedOutput < 0 && asideError == EBADF)
        {
            log.error("standard output is closed, nothing printed");
            return 1;
        }
        if (savedOutput < 0)
        {
            log.error("cannot take standard output aside: %s, bailing out...", std::strerror(asideError));
            return 1;
        }
        std::string why;
        if (!standardError.Start(why))
        {
            log.error("cannot read back standard error: %s, bailing out...", why.c_str());
            return 1;
        }
        if (argc != 6 && argc != 7)
        {
            log.error("incorrect number of cups filter options: %d, bailing out...", argc);
            return 1;
        }
        return RunJob(argc, argv, executablePath, savedOutput, standardError, log);
    }
    catch (const std::exception& failure)
    {
        log.error("unexpected failure: %s, bailing out...", failure.what());
    }
    catch (...)
    {
        log.error("unexpected failure, bailing out...");
    }
    return 1;
}
