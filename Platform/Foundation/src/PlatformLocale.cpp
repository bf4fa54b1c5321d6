/*
 * Turns the locale names in the environment into two answers: whether the user measures in metric,
 * and which languages they prefer. A variable is picked by FirstSet, cut by SplitLocaleName into a
 * lower-case language and an upper-case region, and the public functions decide from those two
 * parts. No result is kept, so a later call sees a changed environment.
 */
#include "PlatformLocale.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// An empty variable counts as unset, so an empty LC_ALL lets the next name decide. The result
// points into the environment; use or copy it before the environment changes.
const char* FirstSet(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return nullptr;
}

// Changes ASCII letters alone, so the process locale cannot alter a code.
std::string Lower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string Upper(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Splits "ll_RR.codeset@modifier" (also "ll-RR") into language and region.
void SplitLocaleName(const std::string& name, std::string& language, std::string& region)
{
    // "de_DE.UTF-8@euro" is cut at the dot to "de_DE", then at the underscore into "de" and "DE".
    std::string::size_type end = name.find_first_of(".@");
    std::string base = name.substr(0, end);
    std::string::size_type sep = base.find_first_of("_-");
    language = Lower(base.substr(0, sep));
    region = sep == std::string::npos ? std::string() : Upper(base.substr(sep + 1));
}

}  // namespace

bool UsesMetricSystem()
{
    const char* name = FirstSet({"LC_ALL", "LC_MEASUREMENT", "LANG"});
    if (!name)
        return true;
    std::string language, region;
    SplitLocaleName(name, language, region);
    return region != "US" && region != "LR" && region != "MM";
}

std::string LanguageCodeOfLocaleName(const std::string& localeName)
{
    if (localeName == "C" || localeName == "POSIX" || localeName.compare(0, 2, "C.") == 0)
        return std::string();
    std::string language, region;
    SplitLocaleName(localeName, language, region);
    if (language.empty())
        return std::string();
    // Other English regions fall through to the plain language: "en_AU" gives "en".
    if (language == "en" && (region == "GB" || region == "US"))
        return "en-" + region;
    if (language == "zh")
    {
        // HANT is a script, not a territory; it arrives here from names such as "zh-Hant".
        bool traditional = region == "TW" || region == "HK" || region == "MO" || region == "HANT";
        return traditional ? "zh-Hant" : "zh-Hans";
    }
    if (language == "no")
        return "nb";
    return language;
}

std::vector<std::string> PreferredLanguages()
{
    std::vector<std::string> names;
    if (const char* list = std::getenv("LANGUAGE"))
    {
        std::string all(list);
        std::string::size_type start = 0;
        for (;;)
        {
            // "de::fr" gives "de", an empty name and "fr"; the empty one is dropped below because
            // it has no language.
            std::string::size_type colon = all.find(':', start);
            names.push_back(all.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    if (const char* name = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"}))
        names.push_back(name);
    std::vector<std::string> codes;
    for (const std::string& name : names)
    {
        std::string code = LanguageCodeOfLocaleName(name);
        // Duplicates are judged by the finished code, and the first keeps its place: "de_DE:de_AT"
        // gives one "de".
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    return codes;
}
