/*
 * Checks how the environment decides the measurement system and the ordered list of preferred
 * languages, and how a single locale name turns into a language code. Each environment case builds
 * a LocaleEnv, which clears five locale variables and then sets the pairs of that case, so the
 * locale of the machine running the tests can't change the result. The language code cases need
 * none of this, since they pass the name in directly.
 */
#include "PlatformLocale.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Clears every locale variable, then sets those of one case; all are restored afterwards.
class LocaleEnv
{
public:
    explicit LocaleEnv(const std::vector<std::pair<const char*, const char*>>& values)
        : m_cleared({{"LANGUAGE", nullptr},
                     {"LC_ALL", nullptr},
                     {"LC_MESSAGES", nullptr},
                     {"LC_MEASUREMENT", nullptr},
                     {"LANG", nullptr}}),
          m_set(values)
    {
    }

private:
    // Members are built in this order and destroyed in reverse, so clearing comes before the
    // values of the case are set. Swapping the two would wipe those values again.
    ScopedEnv m_cleared;
    ScopedEnv m_set;
};

TEST(PlatformLocaleTest, MeasurementSystemFromTheLocaleName)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> env;
        bool metric;
    };
    // LC_ALL beats LC_MEASUREMENT, which beats LANG. The territory decides and not the language:
    // es_US is not metric, en_GB is.
    const Case kCases[] = {
        {{}, true},
        {{{"LANG", "en_US.UTF-8"}}, false},
        {{{"LANG", "en_LR"}}, false},
        {{{"LANG", "my_MM.UTF-8"}}, false},
        {{{"LANG", "en_GB.UTF-8"}}, true},
        {{{"LANG", "C"}}, true},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MEASUREMENT", "de_DE.UTF-8"}}, true},
        {{{"LC_MEASUREMENT", "de_DE.UTF-8"}, {"LC_ALL", "es_US.UTF-8"}}, false},
        {{{"LANG", "en_US"}, {"LC_ALL", ""}}, false},  // empty counts as not set
    };
    for (const Case& c : kCases)
    {
        LocaleEnv env(c.env);
        EXPECT_EQ(c.metric, UsesMetricSystem()) << (c.env.empty() ? "(none)" : c.env.back().second);
    }
}

TEST(PlatformLocaleTest, LanguageCodes)
{
    struct Case
    {
        const char* name;
        const char* code;
    };
    // English keeps its region for GB and US only, so en_AU gives plain "en". Chinese gets a
    // script instead of a region.
    const Case kCases[] = {
        {"de_DE.UTF-8", "de"},
        {"de", "de"},
        {"en_GB.UTF-8", "en-GB"},
        {"en_US", "en-US"},
        {"en_AU.UTF-8", "en"},
        {"EN_gb", "en-GB"},
        {"zh_CN.UTF-8", "zh-Hans"},
        {"zh_TW", "zh-Hant"},
        {"zh", "zh-Hans"},
        {"nb_NO.UTF-8", "nb"},
        {"no_NO", "nb"},
        {"pt_BR.UTF-8", "pt"},
        {"sr_RS@latin", "sr"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"_US", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.code, LanguageCodeOfLocaleName(c.name)) << c.name;
}

TEST(PlatformLocaleTest, PreferredLanguagesInOrder)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> env;
        std::vector<std::string> want;
    };
    // LANGUAGE is a colon-separated list that comes first. An empty one falls through to the other
    // variables, and "C" entries are dropped, so "C:it" leaves just "it".
    const Case kCases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de"}},
        {{{"LANGUAGE", "fr:en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, {"fr", "en-GB", "de"}},
        {{{"LANGUAGE", ""}, {"LANG", "sv_SE.UTF-8"}}, {"sv"}},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "de_DE"}}, {"ja"}},
        {{{"LC_MESSAGES", "ko_KR"}, {"LANG", "de_DE"}}, {"ko"}},
        {{{"LANGUAGE", "C:it"}, {"LANG", "C.UTF-8"}}, {"it"}},
    };
    for (const Case& c : kCases)
    {
        LocaleEnv env(c.env);
        EXPECT_EQ(c.want, PreferredLanguages());
    }
}

}  // namespace
