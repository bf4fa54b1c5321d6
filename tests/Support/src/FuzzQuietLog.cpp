// Compiled into each fuzz target by osprel_fuzzer; empty in the support
// library. The system logs one or more WARNING or ERROR lines for nearly
// every input a target refuses, which over a run buries libFuzzer's own
// lines and any sanitizer report (those do not go through the system's
// logger and stay). The lines are silenced before the first input unless
// OSPREL_FUZZ_LOG is set to a non-empty value.
#ifdef OSPREL_FUZZ_TARGET

#include <cstdlib>

#include "LogSilence.h"

namespace
{
bool SilenceUnlessAsked()
{
    const char* wanted = std::getenv("OSPREL_FUZZ_LOG");
    const bool silence = !wanted || !*wanted;
    TLQ550_LogSilence::SetSilenced(silence);
    return silence;
}

// Before main, so before libFuzzer's set-up and the target's own.
const bool g_silenced = SilenceUnlessAsked();
}  // namespace

#endif
