/*
 * Works out what can be trimmed from the module names found in a text. GetTrimmingCapabilities
 * passes the shared table to FirstMatch, which goes through the rules in order and returns the
 * capabilities of the first one that fits, or NoTrimming when none does. The table is a
 * function-local static, built on first use and shared by later calls.
 */
#include "TrimmingServices.h"

TrimmingCapabilities TrimmingServices::GetTrimmingCapabilities(const std::string& modules)
{
    return FirstMatch(SaddleLineRules(), modules);
}

const std::vector<TrimmingRule>& TrimmingServices::SaddleLineRules()
{
    static const std::vector<TrimmingRule> rules = [] {
        const TrimmingCapabilities h6 = {1, 0, MillimetreLimits(-1.0, -1.0, -1.0, 2.0),
                                         MillimetreLimits(-1.0, -1.0, -1.0, 20.0),
                                         MillimetreLimits(210.0, 330.2, -1.0, -1.0)};
        // Apart from this flag the binder variant equals the H6 rule, limits included.
        TrimmingCapabilities h6WithBinder = h6;
        h6WithBinder.m_iFinishedSizeAllowed = 1;
        // The first match wins, so the rules with two names must stand before those with one: a
        // text with "TrimmerH6" and "PerfectBinderN3" would otherwise stop at the plain H6 rule,
        // which leaves the finished size flag at 0. "TrimmerQ7" alone matches nothing.
        return std::vector<TrimmingRule>{
            {{"TrimmerQ7", "TrimmerH6"},
             {1, 1, MillimetreLimits(2.0, 2.0, -1.0, 2.0), MillimetreLimits(15.0, 15.0, -1.0, 20.0),
              MillimetreLimits(210.0, 330.2, 279.4, 487.7)}},
            {{"TrimmerH6", "PerfectBinderN3"}, h6WithBinder},
            {{"TrimmerH6", "PerfectBinderL4"}, h6WithBinder},
            {{"TrimmerH6"}, h6},
            {{"PerfectBinderN3"}, BinderTrimming()},
            {{"PerfectBinderL4"}, BinderTrimming()},
        };
    }();
    return rules;
}

TrimmingCapabilities TrimmingServices::FirstMatch(const std::vector<TrimmingRule>& rules, const std::string& modules)
{
    for (const TrimmingRule& rule : rules)
    {
        // A rule without names would match every text.
        bool all = true;
        for (const char* name : rule.names)
            all = all && modules.find(name) != std::string::npos;
        if (all)
            return rule.capabilities;
    }
    return NoTrimming();
}

TrimmingCapabilities TrimmingServices::NoTrimming()
{
    const PaperSizeLimits none = MillimetreLimits(-1.0, -1.0, -1.0, -1.0);
    return TrimmingCapabilities{0, 0, none, none, none};
}

TrimmingCapabilities TrimmingServices::BinderTrimming()
{
    return TrimmingCapabilities{1, 1, MillimetreLimits(6.5, 6.5, -1.0, 6.5), MillimetreLimits(39.5, 39.5, -1.0, 49.5),
                                MillimetreLimits(182.0, 228.6, 257.0, 320.0)};
}

PaperSizeLimits TrimmingServices::MillimetreLimits(double minWidth, double maxWidth, double minHeight, double maxHeight)
{
    return PaperSizeLimits{minWidth, maxWidth, minHeight, maxHeight, PAPERSIZEUNIT_MM};
}
