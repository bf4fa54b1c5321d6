/*
 * Turns status values from the model into a connection text and a staple picture name, keeping no
 * state between calls. For the text, the SNMP switch is tested first and overrides any status; the
 * connecting and connected texts then also need a host name. Translated templates are filled in by
 * one shared helper.
 */
#include "FeedbackStatus.h"

#include "LogToConsole.h"
#include "MacDataModelInterface.h"

namespace
{

bool IsSet(const std::optional<std::string>& value)
{
    return value && !value->empty();
}

// Replaces, left to right, every "'%s'" by quoted and every other "%s" by
// plain; inserted text is never scanned again.
std::string FillPlaceholders(const std::string& text, const std::string& quoted, const std::string& plain)
{
    std::string out;
    for (size_t i = 0; i < text.size();)
    {
        // The quoted form must be tested first, or its apostrophe would be copied and the rest
        // taken as a plain "%s". With quoted lp1 and plain 'Hall', "'%s' at %s" becomes "lp1 at
        // 'Hall'".
        if (text.compare(i, 4, "'%s'") == 0)
        {
            out += quoted;
            i += 4;
        }
        else if (text.compare(i, 2, "%s") == 0)
        {
            out += plain;
            i += 2;
        }
        else
        {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

std::string ConnectionStatusText(const FeedbackConnectionValues& values, const FeedbackTranslator& translate)
{
    const bool hostSet = IsSet(values.hostName);
    // A missing value counts as switched off, and so does any spelling other than "Yes".
    if (!values.enableSNMP || *values.enableSNMP != "Yes")
    {
        const std::string host = hostSet ? *values.hostName + ": " : std::string();
        return host + translate("IDS_SNMP_NOT_AVAILABLE");
    }
    const std::string status = values.status.value_or("");
    if (hostSet && status == "BidiConnecting")
    {
        const std::string& host = *values.hostName;
        return FillPlaceholders(translate("IDS_INITIALISING"), "'" + host + "'", host);
    }
    if (hostSet && status == "BidiConnected")
    {
        // The location brings its own quotes, so the translated word for unknown stays unquoted.
        const std::string location = IsSet(values.location) ? "'" + *values.location + "'" : translate("IDS_UNKNOWN");
        return FillPlaceholders(translate("IDS_CONNECTED"), *values.hostName, location);
    }
    return translate("IDS_BIDI_NOT_CONFIGURED");
}

std::string StapleImageName(const std::vector<std::pair<std::string, MacViewModelDynamicItem>>& rows)
{
    if (rows.size() != 1)
    {
        TLQ550_LogToConsole("Printer feedback")
            .error("Only one of these expected but got: %ld", static_cast<long>(rows.size()));
        return std::string();
    }
    std::string name;
    for (const auto& property : rows[0].second.propertyBag.entries())
    {
        // A value that is not a string reads as empty and so ends up as "staple_full".
        const std::string value = property.second.isString() ? property.second.string().UTF8String() : std::string();
        if (value == "StaplerStapleStateEmpty")
            name = "staple_empty";
        else if (value == "StaplerStapleStateLow")
            name = "staple_low";
        else
            name = "staple_full";
    }
    return name;
}
