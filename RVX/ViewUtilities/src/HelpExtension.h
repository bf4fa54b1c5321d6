// Where the context help page of a pane lives.
#pragma once

#include <string>

// The help folder of a language ("en_gb", "no", "zh", ...): the first
// preferred language by exact code, "en_us" for any language not listed.
std::string HelpLanguageFolder(const std::string& language);

// <base>/Help/<language folder>/context_<page>, where base is the bundle
// path cut before its first "/RVX" (the whole path when it holds none) and
// the language is the first of PreferredLanguages(). The file is not checked.
std::string createHelpPath(const std::string& page, const std::string& bundlePath);
// The same as a file URL ("file://" and the path, percent-encoded).
std::string createHelpURL(const std::string& page, const std::string& bundlePath);
