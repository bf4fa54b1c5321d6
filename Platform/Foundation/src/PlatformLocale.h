// What the user's locale says, read from the environment's locale names so
// that no generated locale is needed and nothing changes the process locale.
#pragma once

#include <string>
#include <vector>

// From the first set of LC_ALL, LC_MEASUREMENT, LANG: territories US, LR and
// MM measure in inches, every other locale (and none) is metric.
bool UsesMetricSystem();

// The user's languages, most preferred first: LANGUAGE (a ":" list), then the
// first set of LC_ALL, LC_MESSAGES, LANG; "C" and "POSIX" are skipped.
// Each is given as the driver's translation table spells it: the language
// alone ("de"), English with its region ("en-GB", "en-US"), Chinese by script
// ("zh-Hans", "zh-Hant"); Norwegian "no" is "nb".
std::vector<std::string> PreferredLanguages();

// One locale name ("de_DE.UTF-8@euro") in that form; empty for "C", "POSIX"
// and names without a language.
std::string LanguageCodeOfLocaleName(const std::string& localeName);
