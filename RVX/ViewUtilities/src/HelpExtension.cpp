/*
 * Builds the location of a help page from the first preferred language and the bundle's place on
 * disk, as a plain path or as an escaped file URL made from that path.
 */
#include "HelpExtension.h"

#include <cstdio>
#include <vector>

#include "PlatformLocale.h"

namespace
{

struct HelpLanguage
{
    const char* language;
    const char* folder;
};

const HelpLanguage kHelpLanguages[] = {
    {"zh-Hans", "zh"}, {"cs", "cs"},       {"de", "de"}, {"da", "da"}, {"es", "es"}, {"fi", "fi"},
    {"fr", "fr"},      {"en-GB", "en_gb"}, {"hu", "hu"}, {"it", "it"}, {"ja", "ja"}, {"nl", "nl"},
    {"nb", "no"},      {"pl", "pl"},       {"pt", "pt"}, {"ru", "ru"}, {"sv", "sv"}, {"en-US", "en_us"},
};

bool KeptInFileURL(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string HelpLanguageFolder(const std::string& language)
{
    for (const HelpLanguage& h : kHelpLanguages)
    {
        // Only an exact match counts: "nb" gives "no", but "de-AT" or an empty language ends at
        // the US English folder.
        if (language == h.language)
            return h.folder;
    }
    return "en_us";
}

std::string createHelpPath(const std::string& page, const std::string& bundlePath)
{
    const std::vector<std::string> languages = PreferredLanguages();
    const std::string folder = HelpLanguageFolder(languages.empty() ? std::string() : languages.front());
    // Cuts at the first "/RVX", so "/A/RVX/B" gives "/A"; a path without it is kept whole.
    const size_t cut = bundlePath.find("/RVX");
    const std::string base = cut == std::string::npos ? bundlePath : bundlePath.substr(0, cut);
    return base + "/Help/" + folder + "/context_" + page;
}

std::string createHelpURL(const std::string& page, const std::string& bundlePath)
{
    const std::string path = createHelpPath(page, bundlePath);
    std::string url = "file://";
    for (unsigned char c : path)
    {
        if (KeptInFileURL(c))
        {
            url += static_cast<char>(c);
        }
        else
        {
            // Room for the percent sign, two hex digits and the terminator; a space becomes "%20".
            // Bytes are unsigned, so non-ASCII ones also give two digits.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}
