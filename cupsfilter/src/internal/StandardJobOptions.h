// The standard job options of CUPS and the IPP job template attributes a job
// may carry, what the filter does with each of them, and the warning for one
// it does not apply.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace StandardJobOptions
{
// What the filter does with a standard option.
enum Handling
{
    APPLIED,     // the filter applies it
    SCHEDULER,   // the scheduler's own: it adds it to every job, or acts on it itself
    NOT_APPLIED  // nobody applies it: the PPD keeps CUPS's own filters away from the document
};

// The handling of an option by name, in any case; nothing for an option
// that is no standard one (a PPD's option, a driver setting).
const Handling* HandlingOf(const std::string& name);

// The job's value of an option by its name, in any case; null when the job
// has none.
typedef std::function<const std::string*(const std::string& name)> OptionLookup;

// One message (without level and context) for each option of the job that
// the filter does not apply and whose value asks for something, in the
// table's order: the option with its value quoted short, and the driver's
// setting that does the same where there is one. An option that only
// repeats another of the job (cupsPrintQuality beside print-quality) has
// none of its own.
std::vector<std::string> NotAppliedMessages(const OptionLookup& option);

// "the driver's "A" setting does that instead (job option
// com.vek.print.printsettings.A)" for the data keys, joined by "|".
std::string DriverSettingsInstead(const std::string& dataKeys);
}  // namespace StandardJobOptions
