// A job's whole option string through the filter's job set-up: CUPS option
// parsing, the platform settings, every product option's decoding and
// inflating, and the write into the settings model. Nothing may escape but
// the documented refusal of missing resources, which cannot happen here.
//
// One bridge serves every input (opening the store costs far more than an
// input); the model goes back to its defaults before each one, so an input
// replays alone as it ran.
#include <cstddef>
#include <cstdint>
#include <string>

#include "IDataModel.h"
#include "cupsfilter.h"

namespace
{
cupsfilter::Arguments JobArguments(std::string options)
{
    cupsfilter::Arguments arguments;
    arguments.printer = "q";
    arguments.jobID = "1";
    arguments.userName = "user";
    arguments.jobTitle = "title";
    arguments.numberOfCopies = "1";
    arguments.options = std::move(options);
    arguments.filterPath = OSPREL_BINARY_DIR "/Dovrin.bundle/Contents/Resources/Osprel";
    arguments.ppdPath = OSPREL_BINARY_DIR "/ppd/Dovrin.ppd";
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    MacDataModelInterface& bridge = Bridge();
    bridge.getDataModelInterfacePointer()->ResetToDefaults();
    cupsfilter job(JobArguments(std::string(reinterpret_cast<const char*>(data), size)), bridge);
    (void)job.dataModelInterface().RetrieveAllSettings();
    return 0;
}
