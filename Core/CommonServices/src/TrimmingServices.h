#pragma once

#include <string>
#include <vector>

#include "ISystemCapabilities.h"

// One trimming case of a family: what a configuration can trim when every
// one of the names occurs in its text.
struct TrimmingRule
{
    std::vector<const char*> names;
    TrimmingCapabilities capabilities;
};

// Trimming decided by module names found in a text: the families' rules and
// the one shared by the families with a two-trimmer saddle line.
class TrimmingServices
{
public:
    // The shared rules over "TrimmerQ7", "TrimmerH6", "PerfectBinderN3" and
    // "PerfectBinderL4". Both trimmers: trim and finished size; the H6
    // trimmer: trim size, finished size only with a binder; a binder alone:
    // both; nothing of these: neither.
    static TrimmingCapabilities GetTrimmingCapabilities(const std::string& modules);
    static const std::vector<TrimmingRule>& SaddleLineRules();

    // The first rule whose names all occur in the text as plain,
    // case-sensitive substrings decides, so any text of module names may be
    // passed (a finisher part without the engine, or a name inside a longer
    // one); with none, NoTrimming().
    static TrimmingCapabilities FirstMatch(const std::vector<TrimmingRule>& rules, const std::string& modules);

    // Both flags 0, every limit -1.0.
    static TrimmingCapabilities NoTrimming();
    // What a perfect binder trims by itself.
    static TrimmingCapabilities BinderTrimming();
    static PaperSizeLimits MillimetreLimits(double minWidth, double maxWidth, double minHeight, double maxHeight);
};
