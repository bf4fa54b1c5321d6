#ifndef TRIMMINGSERVICES_H
#define TRIMMINGSERVICES_H

#include <string>

#include "ISystemCapabilities.h"

// The trimming rule that the families with a two-trimmer saddle line share.
class TrimmingServices
{
public:
    // Searches the text for "TrimmerQ7", "TrimmerH6", "PerfectBinderN3" and
    // "PerfectBinderL4" as plain, case-sensitive substrings, so any text of
    // module names may be passed (a finisher part without the engine, or a
    // name inside a longer one). Both trimmers: trim and finished size; the
    // H6 trimmer: trim size, finished size only with a binder; a binder alone:
    // both; nothing of these: neither. Limits in millimetres, -1.0 where a
    // value does not apply.
    static TrimmingCapabilities GetTrimmingCapabilities(const std::string& modules);
};

#endif
