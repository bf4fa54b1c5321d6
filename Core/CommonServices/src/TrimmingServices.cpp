#include "TrimmingServices.h"

namespace {

PaperSizeLimits MillimetreLimits(double minWidth, double maxWidth, double minHeight, double maxHeight)
{
    return PaperSizeLimits{minWidth, maxWidth, minHeight, maxHeight, PAPERSIZEUNIT_MM};
}

TrimmingCapabilities Trimming(int32_t trimSize, int32_t finishedSize, PaperSizeLimits first,
                              PaperSizeLimits second, PaperSizeLimits third)
{
    return TrimmingCapabilities{trimSize, finishedSize, first, second, third};
}

} // namespace

TrimmingCapabilities TrimmingServices::GetTrimmingCapabilities(const std::string& modules)
{
    const auto contains = [&modules](const char* name) { return modules.find(name) != std::string::npos; };
    const bool trimmerQ7 = contains("TrimmerQ7");
    const bool trimmerH6 = contains("TrimmerH6");
    const bool binder = contains("PerfectBinderN3") || contains("PerfectBinderL4");

    if (trimmerQ7 && trimmerH6)
        return Trimming(1, 1, MillimetreLimits(2.0, 2.0, -1.0, 2.0), MillimetreLimits(15.0, 15.0, -1.0, 20.0),
                        MillimetreLimits(210.0, 330.2, 279.4, 487.7));
    if (trimmerH6)
        return Trimming(1, binder ? 1 : 0, MillimetreLimits(-1.0, -1.0, -1.0, 2.0),
                        MillimetreLimits(-1.0, -1.0, -1.0, 20.0), MillimetreLimits(210.0, 330.2, -1.0, -1.0));
    if (binder)
        return Trimming(1, 1, MillimetreLimits(6.5, 6.5, -1.0, 6.5), MillimetreLimits(39.5, 39.5, -1.0, 49.5),
                        MillimetreLimits(182.0, 228.6, 257.0, 320.0));
    const PaperSizeLimits none = MillimetreLimits(-1.0, -1.0, -1.0, -1.0);
    return Trimming(0, 0, none, none, none);
}
