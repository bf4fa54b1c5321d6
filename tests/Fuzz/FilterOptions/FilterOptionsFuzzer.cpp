// A job's whole option string through the filter's job set-up: CUPS option
// parsing, the platform settings, every product option's decoding and
// inflating, and the write into the settings model. Nothing may escape but
// the documented refusal of missing resources, which cannot happen here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cupsfilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    cupsfilter::Arguments arguments;
    arguments.printer = "q";
    arguments.jobID = "1";
    arguments.userName = "user";
    arguments.jobTitle = "title";
    arguments.numberOfCopies = "1";
    arguments.options.assign(reinterpret_cast<const char*>(data), size);
    arguments.filterPath = OSPREL_BINARY_DIR "/Dovrin.bundle/Contents/Resources/Osprel";
    arguments.ppdPath = OSPREL_BINARY_DIR "/ppd/Dovrin.ppd";
    cupsfilter job(arguments);
    (void)job.dataModelInterface().RetrieveAllSettings();
    return 0;
}
