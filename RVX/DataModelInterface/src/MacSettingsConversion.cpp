// The platform's own print settings (copies, duplex, collation) as data keys.
// Each setting is read under its plain name or, failing that, with the type
// suffix the print system adds when it passes the setting as a job option.
#include <cmath>
#include <cstdio>

#include "MacDataModelInterface.h"
#include "NumberReader.h"

namespace
{
const char kCopies[] = "com.apple.print.PrintSettings.PMCopies";
const char kDuplexing[] = "com.apple.print.PrintSettings.PMDuplexing";
const char kCollate[] = "com.apple.print.PrintSettings.PMCopyCollate";

// Null means that neither spelling is present, which the callers take as leaving their default in
// force; when both are present the plain name wins.
const PlatformValue* Setting(const PlatformDictionary& settings, const char* name, const char* suffix)
{
    const PlatformValue* value = settings.objectForKey(name);
    return value ? value : settings.objectForKey(std::string(name) + suffix);
}

std::string NumberText(double number)
{
    char text[64];
    // Whole numbers are written without fraction or exponent, so 3.0 gives "3" while 2.5 gives
    // "2.5". The bound also keeps the cast to long long in range; NaN and infinities fail the test
    // and take the second format.
    if (std::fabs(number) < 1e15 && number == std::floor(number))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
    else
        std::snprintf(text, sizeof text, "%.17g", number);
    return text;
}

// The integer a text starts with, 0 when it starts with none.
int IntegerValue(const PlatformValue& value)
{
    if (value.kind() == PlatformValue::KIND_NUMBER)
    {
        const double number = value.number();
        // Casting a double that int cannot hold is undefined, so such numbers, NaN included,
        // become 0. The others are cut towards zero: 2.9 gives 2.
        return std::isfinite(number) && std::fabs(number) < 2147483647.0 ? static_cast<int>(number) : 0;
    }
    int32_t number = 0;
    NumberReader::TryReadLeadingWholeNumber(value.string().wString(), number);
    return number;
}
}  // namespace

PlatformDictionary MacDataModelInterface::GetCopiesFromMacSettings(const PlatformDictionary& settings) const
{
    // Stands when the setting is absent or of another kind. A text is passed on as it is, without
    // being parsed here.
    std::string copies = "1";
    if (const PlatformValue* value = Setting(settings, kCopies, "..n."))
    {
        if (value->isString())
            copies = value->string().UTF8String();
        else if (value->kind() == PlatformValue::KIND_NUMBER)
            copies = NumberText(value->number());
        else
            m_logger.warning("Value of #noofcopies is neither string nor a number, so resetting it to 1");
    }
    return PlatformDictionary({{"NumberOfCopies", PlatformValue::String(copies)}});
}

PlatformDictionary MacDataModelInterface::GetPlexityFromMacSettings(const PlatformDictionary& settings) const
{
    // Absent and unreadable differ: without the setting these defaults stand, while a text such as
    // "abc" reads as 0 and ends in the default case, simplex.
    std::string plexity = "duplex";
    std::string edge = "Long edge";
    if (const PlatformValue* value = Setting(settings, kDuplexing, "..n."))
    {
        if (value->isString() || value->kind() == PlatformValue::KIND_NUMBER)
        {
            switch (IntegerValue(*value))
            {
                case 2:  // duplex without tumble
                    break;
                case 3:  // duplex with tumble
                    edge = "Short edge";
                    break;
                case 4:  // simplex with tumble
                    plexity = "simplex";
                    edge = "Short edge";
                    break;
                // Takes 1 and every number not listed above. The edge stays "Long edge", so
                // simplex results carry a binding edge too.
                default: plexity = "simplex"; break;
            }
        }
        else
        {
            m_logger.warning("Value of plexity is neither string nor a number, keep it as default (duplex)");
        }
    }
    return PlatformDictionary(
        {{"Plexity", PlatformValue::String(plexity)}, {"binding edge", PlatformValue::String(edge)}});
}

PlatformDictionary MacDataModelInterface::GetCollateFromMacSettings(const PlatformDictionary& settings) const
{
    bool bySet = true;
    if (const PlatformValue* value = Setting(settings, kCollate, "..b."))
    {
        // A text has to be exactly "true" to sort by set: "TRUE" gives "By Page", while any number
        // except 0 gives "By Set".
        if (value->isString())
            bySet = value->string().UTF8String() == "true";
        else if (value->kind() == PlatformValue::KIND_NUMBER)
            bySet = value->number() != 0;
        else
            m_logger.warning("Value of collate setting is neither string nor a number, keep it as default (enabled)");
    }
    return PlatformDictionary({{"Sort", PlatformValue::String(std::string(bySet ? "By Set" : "By Page"))}});
}

PlatformDictionary MacDataModelInterface::GetDataItemsFromMacSettings(const PlatformDictionary& settings) const
{
    // The three parts use different keys, so the merge order decides nothing. Empty settings still
    // give a full result: 1 copy, duplex, long edge, by set.
    PlatformDictionary items = GetCopiesFromMacSettings(settings);
    items = items.dictionaryByMergingWith(GetPlexityFromMacSettings(settings));
    return items.dictionaryByMergingWith(GetCollateFromMacSettings(settings));
}
