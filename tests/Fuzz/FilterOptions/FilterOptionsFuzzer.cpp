// A job's whole option string through the filter's job set-up: CUPS option
// parsing, the platform settings, every product option's decoding and
// inflating, and the write into the settings model; then every setting the
// job wrote is read back. Nothing may escape but the documented refusal of
// missing resources, which cannot happen here.
//
// One bridge serves every input, opened before the first one (opening the
// store costs far more than an input, and what it keeps would look like a
// leak of that input); the model goes back to its defaults after each input,
// so an input replays alone as it ran. Reading back only what the job
// wrote keeps an input cheap: reading every setting costs several times the
// job itself, and the settings a job leaves alone read the same every time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "DataModelKey.h"
#include "IDataModel.h"
#include "LogSilence.h"
#include "LogToConsole.h"
#include "SchedulerLines.h"
#include "cupsfilter.h"

namespace
{
// Room for an option value past the ceiling of the compressed values, with
// the rest of a job's options.
const size_t kMaxInput = kMaxInflatedValueBytes + 64 * 1024;

cupsfilter::Arguments JobArguments(std::string options)
{
    cupsfilter::Arguments arguments;
    arguments.printer = "q";
    arguments.jobID = "1";
    arguments.userName = "user";
    arguments.jobTitle = "title";
    arguments.numberOfCopies = "1";
    arguments.options = std::move(options);
    arguments.filterPath = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle/Contents/Resources/Osprel";
    arguments.ppdPath = std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd";
    return arguments;
}

// The store of the model the PPD names, as the filter opens it; kept to the
// end of the process, past the store's own statics.
MacDataModelInterface& Bridge()
{
    static MacDataModelInterface* const bridge = [] {
        const cupsfilter::Arguments arguments = JobArguments("");
        return new MacDataModelInterface(CupsAdapter::ModelName(arguments.ppdPath).value_or(""),
                                         cupsfilter::BundlePathOfExecutable(arguments.filterPath));
    }();
    return *bridge;
}

// Where the loggers write while an input runs: a file in memory, read back
// and emptied after each input.
int LogFile()
{
    static const int fd = ::memfd_create("filter-options-log", MFD_CLOEXEC);
    return fd;
}

std::string TakeLog()
{
    std::string text;
    char buffer[65536];
    off_t at = 0;
    for (ssize_t got; (got = ::pread(LogFile(), buffer, sizeof buffer, at)) > 0; at += got)
        text.append(buffer, static_cast<std::size_t>(got));
    (void)!::ftruncate(LogFile(), 0);
    ::lseek(LogFile(), 0, SEEK_SET);
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A first job, so that what the store and the CUPS library keep for the
    // life of the process is in place before the first input.
    {
        cupsfilter warmUp(JobArguments("PageSize=A4"), Bridge());
    }
    Bridge().getDataModelInterfacePointer()->ResetToDefaults();
    // Every level, into the file the oracle reads.
    if (LogFile() < 0)
        std::abort();
    TLQ550_LogToConsole::setOutputDescriptor(LogFile());
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_DEBUG);
    TLQ550_LogSilence::SetSilenced(false);
    TakeLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    MacDataModelInterface& bridge = Bridge();
    {
        cupsfilter job(JobArguments(std::string(reinterpret_cast<const char*>(data), size)), bridge);
        PlatformDictionary settings;
        for (const auto& entry : job.cupsOptionsDict().entries())
            if (std::optional<std::string> value = bridge.TryGetDataItemforKey(entry.first))
                settings.setString(entry.first, *value);
    }
    // Back to the defaults within the input, so that what the job left in the
    // store is freed before the leak checker compares allocations.
    bridge.getDataModelInterfacePointer()->ResetToDefaults();
    const std::string log = TakeLog();
    const char* shown = std::getenv("OSPREL_FUZZ_LOG");
    if (shown && *shown)
        (void)!::write(2, log.data(), log.size());
    const std::vector<std::string> unsafe = schedulerlines::UnsafeLines(log);
    if (!unsafe.empty())
    {
        std::fprintf(stderr, "a log line the scheduler would misread: %s\n", unsafe.front().c_str());
        std::abort();
    }
    return 0;
}
