#include "StandardJobOptions.h"

#include <cstdint>
#include <strings.h>

#include "DataModelKey.h"
#include "LogToConsole.h"
#include "NumberReader.h"

namespace
{
using StandardJobOptions::APPLIED;
using StandardJobOptions::Handling;
using StandardJobOptions::NOT_APPLIED;
using StandardJobOptions::SCHEDULER;

// The driver's settings (data keys, joined by "|") that a value of
// finishings asks for: the enums of the IPP finishings registry by group.
std::string FinishingSettings(const std::string& value);

struct Option
{
    const char* name;
    Handling handling;
    // Values that ask for nothing, joined by "|", in any case (a default, "none", "false").
    const char* askNothing;
    // The driver's settings that do the same, data keys joined by "|"; null: none.
    const char* settings;
    // What the driver's one setting does, where it is not the same ("does that instead").
    const char* settingDoes;
    // What to say first, before the driver's setting.
    const char* note;
    // Another option that says the same: with it in the job, this one says nothing.
    const char* sameAs;
    // A password: its value never reaches the log.
    bool secret;
    std::string (*settingsOf)(const std::string& value);
};

constexpr Option Applied(const char* name)
{
    return {name, APPLIED, "", nullptr, nullptr, nullptr, nullptr, false, nullptr};
}
constexpr Option Scheduler(const char* name)
{
    return {name, SCHEDULER, "", nullptr, nullptr, nullptr, nullptr, false, nullptr};
}
constexpr Option NotApplied(const char* name, const char* askNothing, const char* settings = nullptr)
{
    return {name, NOT_APPLIED, askNothing, settings, nullptr, nullptr, nullptr, false, nullptr};
}
constexpr Option SameAs(Option option, const char* other)
{
    option.sameAs = other;
    return option;
}

constexpr const char* kBooleanOff = "false|no|off";

// The options CUPS documents for lp and the IPP job template attributes a
// client sends, as the scheduler hands them to a filter (it keeps some to
// itself: job-priority, job-hold-until, job-name, document-format, the
// collections media-col and finishings-col, ...). Any other option (a PPD's
// own, a driver setting) is not looked at here.
const Option kOptions[] = {
    // What the scheduler adds to every job, or acts on itself.
    Scheduler("job-uuid"),
    Scheduler("job-originating-host-name"),
    Scheduler("time-at-creation"),
    Scheduler("time-at-processing"),
    Scheduler("time-at-completed"),
    Scheduler("date-time-at-creation"),
    Scheduler("date-time-at-processing"),
    Scheduler("date-time-at-completed"),
    Scheduler("document-name-supplied"),
    Scheduler("job-sheets"),
    Scheduler("job-priority"),
    Scheduler("job-hold-until"),
    Scheduler("job-cancel-after"),

    // What the filter applies: the sides, collation and page selection, and
    // the job's size (cupsfilter.cpp says what it makes of media).
    Applied("sides"),
    Applied("Collate"),
    Applied("multiple-document-handling"),
    Applied("page-ranges"),
    Applied("page-set"),
    Applied("media"),
    Applied("PageSize"),

    // What no one applies.
    NotApplied("number-up", "1", "Pages per sheet"),
    NotApplied("number-up-layout", "lrtb"),
    NotApplied("presentation-direction-number-up", "toright-tobottom"),
    NotApplied("page-border", "none"),
    NotApplied("output-order", "normal", "Order"),
    // Also the PPD form "OutputOrder", which the scheduler adds beside output-order.
    SameAs(NotApplied("outputorder", "normal", "Order"), "output-order"),
    NotApplied("page-delivery", "system-specified", "Order|FaceUpDown"),
    {"orientation-requested", NOT_APPLIED, "3", "Document orientation", "tells its layouts how the pages stand",
     "the filter turns no page", nullptr, false, nullptr},
    {"landscape", NOT_APPLIED, kBooleanOff, "Document orientation", "tells its layouts how the pages stand",
     "the filter turns no page", nullptr, false, nullptr},
    NotApplied("fit-to-page", kBooleanOff, "ScaleType"),
    NotApplied("print-scaling", "auto|none", "ScaleType"),
    NotApplied("mirror", kBooleanOff, "Mirrored"),
    {"finishings", NOT_APPLIED, "3", nullptr, nullptr, nullptr, nullptr, false, FinishingSettings},
    NotApplied("imposition-template", "none", "Layout"),
    NotApplied("output-bin", "auto", "PrintDelivery"),
    NotApplied("media-type", "auto", "SelectedMediaJsonString"),
    NotApplied("media-source", "auto"),
    NotApplied("feed-orientation", "", "FeedEdge"),
    NotApplied("print-color-mode", "color|auto", "colorTicket"),
    NotApplied("output-mode", "color|auto", "colorTicket"),
    NotApplied("print-quality", "4", "Resolution"),
    // The scheduler adds its PPD form to a job's print-quality, and libcups
    // keeps the later of the two: the filter sees this one.
    NotApplied("cupsPrintQuality", "normal", "Resolution"),
    NotApplied("printer-resolution", "", "Resolution"),
    NotApplied("print-rendering-intent", "auto", "RgbRenderingIntent|CmykRenderingIntent"),
    NotApplied("print-content-optimize", "auto"),
    NotApplied("x-image-position", "none"),
    NotApplied("y-image-position", "none"),
    NotApplied("x-image-shift", "0", "Front Horizontal Image Shift|Back Horizontal Image Shift"),
    NotApplied("x-side1-image-shift", "0", "Front Horizontal Image Shift"),
    NotApplied("x-side2-image-shift", "0", "Back Horizontal Image Shift"),
    NotApplied("y-image-shift", "0", "Front Vertical Image Shift|Back Vertical Image Shift"),
    NotApplied("y-side1-image-shift", "0", "Front Vertical Image Shift"),
    NotApplied("y-side2-image-shift", "0", "Back Vertical Image Shift"),
    NotApplied("force-front-side", ""),
    NotApplied("page-order-received", "1-to-n-order"),
    NotApplied("pages-per-subset", ""),
    NotApplied("confirmation-sheet-print", kBooleanOff),
    NotApplied("job-account-id", "", "AccountingId"),
    NotApplied("job-accounting-user-id", ""),
    {"job-password", NOT_APPLIED, "", nullptr, nullptr, nullptr, nullptr, true, nullptr},
    SameAs(NotApplied("job-password-encryption", "none"), "job-password"),
    NotApplied("print-darkness", ""),
    NotApplied("print-speed", ""),
};

// The elements of a "|"- or ","-separated list.
std::vector<std::string> Split(const std::string& list, char separator)
{
    std::vector<std::string> elements;
    std::string::size_type from = 0;
    while (from <= list.size())
    {
        std::string::size_type to = list.find(separator, from);
        if (to == std::string::npos)
            to = list.size();
        if (to > from)
            elements.push_back(list.substr(from, to - from));
        from = to + 1;
    }
    return elements;
}

bool AsksForNothing(const Option& option, const std::string& value)
{
    for (const std::string& nothing : Split(option.askNothing, '|'))
        if (strcasecmp(nothing.c_str(), value.c_str()) == 0)
            return true;
    return false;
}

std::string FinishingSettings(const std::string& value)
{
    std::string settings;
    const auto add = [&settings](const char* key) {
        for (const std::string& known : Split(settings, '|'))
            if (known == key)
                return;
        settings += std::string(settings.empty() ? "" : "|") + key;
    };
    for (const std::string& element : Split(value, ','))
    {
        int32_t finishing = 0;
        if (!NumberReader::TryReadPlainWholeNumber(std::wstring(element.begin(), element.end()), finishing))
            continue;
        if (finishing == 4 || finishing == 7 || finishing == 8 || finishing == 9 ||
            (finishing >= 20 && finishing <= 35) || (finishing >= 50 && finishing <= 53))
            add("Binding");  // staples, stitching and binding
        else if (finishing == 5 || (finishing >= 70 && finishing <= 93))
            add("Punchhole");
        else if (finishing == 10 || (finishing >= 100 && finishing <= 113))
            add("Folding");
        else if (finishing == 11 || (finishing >= 60 && finishing <= 63))
            add("TrimmingMethod");
        else if (finishing == 6)
            add("Front cover enabled");
        else if (finishing == 13)
            add("Layout");  // booklet maker
        else if (finishing == 14)
            add("OffsetStacked");  // jog offset
    }
    return settings;
}

std::string Phrase(const std::string& dataKeys, const char* settingDoes)
{
    const std::vector<std::string> keys = Split(dataKeys, '|');
    if (keys.empty())
        return std::string();
    std::string names;
    std::string options;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        names += (i == 0 ? "" : i + 1 == keys.size() ? " and " : ", ") + ("\"" + keys[i] + "\"");
        options += (i == 0 ? "" : ", ") + FQDNForDataKey(keys[i]);
    }
    if (keys.size() == 1)
        return "the driver's " + names + " setting " + (settingDoes ? settingDoes : "does that instead") +
               " (job option " + options + ")";
    return "the driver's " + names + " settings do that instead (job options " + options + ")";
}
}  // namespace

const Handling* StandardJobOptions::HandlingOf(const std::string& name)
{
    for (const Option& option : kOptions)
        if (strcasecmp(option.name, name.c_str()) == 0)
            return &option.handling;
    return nullptr;
}

std::string StandardJobOptions::DriverSettingsInstead(const std::string& dataKeys)
{
    return Phrase(dataKeys, nullptr);
}

std::vector<std::string> StandardJobOptions::NotAppliedMessages(const OptionLookup& lookup)
{
    std::vector<std::string> messages;
    for (const Option& option : kOptions)
    {
        if (option.handling != NOT_APPLIED)
            continue;
        const std::string* value = lookup(option.name);
        if (!value || AsksForNothing(option, *value) || (option.sameAs && lookup(option.sameAs)))
            continue;
        std::string message = option.name;
        message += option.secret ? " (its value not shown)" : "=" + LogQuoted(*value);
        message += " is not applied";
        const std::string settings = option.settingsOf ? option.settingsOf(*value)
                                     : option.settings ? option.settings
                                                       : "";
        std::string reasons = option.note ? option.note : "";
        if (!settings.empty())
            reasons += (reasons.empty() ? "" : "; ") + Phrase(settings, option.settingDoes);
        if (!reasons.empty())
            message += ": " + reasons;
        messages.push_back(message);
    }
    return messages;
}
