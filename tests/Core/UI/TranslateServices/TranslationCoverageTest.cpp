// Every string id that the sources name has a US English text.
#include "TranslateServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The folders whose sources show texts: the plug-in and its builders, the
// platform layer, the bridge and its value tables, the model's row titles.
const char* const kSourceRoots[] = {"RVX", "Platform", "Core", "cupsfilter", "Family", "OsSpecific"};

// The built-in table lists every known id, shown or not.
bool IsIdTable(const fs::path& path)
{
    return path.filename() == "StringIdTable.cpp";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// id -> one file that names it.
std::map<std::string, std::string> IdsInSources()
{
    const std::regex literal("\"(ID[SC]_[A-Za-z0-9_]+)\"");
    std::map<std::string, std::string> ids;
    for (const char* root : kSourceRoots)
    {
        const fs::path folder = fs::path(OSPREL_SOURCE_DIR) / root;
        if (!fs::exists(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
        {
            const fs::path& path = entry.path();
            const std::string ext = path.extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || IsIdTable(path))
                continue;
            const std::string text = ReadFile(path);
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
            {
                ids.emplace((*m)[1].str(), fs::relative(path, OSPREL_SOURCE_DIR).string());
            }
        }
    }
    return ids;
}

TEST(TranslationCoverageTest, EveryIdNamedInTheSourcesHasAUsText)
{
    std::map<std::string, std::wstring> texts;
    TranslateServices::ParseTranslations(
        ReadFile(fs::path(OSPREL_SOURCE_DIR) / "resources" / "shared" / "translations-US_IDS.xml"), texts);
    const std::map<std::string, std::string> ids = IdsInSources();
    // The scan reaches the model's row titles and the sample builder.
    ASSERT_EQ(1u, ids.count("IDS_OUTPUT_FINISHER_CIC"));
    ASSERT_EQ(1u, ids.count("IDS_CANCEL"));
    for (const auto& id : ids)
    {
        // Its text is empty by rule, whatever the file holds.
        if (id.first == "IDS_SYMBOLS_EMPTY")
            continue;
        // A literal ending in "_" is a prefix that code completes with a keyword:
        // at least one id must complete it.
        if (id.first.back() == '_')
        {
            auto completed = texts.lower_bound(id.first);
            EXPECT_TRUE(completed != texts.end() && completed->first.compare(0, id.first.size(), id.first) == 0)
                << id.first << " (prefix named in " << id.second << ")";
            continue;
        }
        auto text = texts.find(id.first);
        EXPECT_TRUE(text != texts.end() && !text->second.empty()) << id.first << " (named in " << id.second << ")";
    }
}

TEST(TranslationCoverageTest, PlaceholdersAreTheOnesTheirUsersFill)
{
    std::map<std::string, std::wstring> texts;
    TranslateServices::ParseTranslations(
        ReadFile(fs::path(OSPREL_SOURCE_DIR) / "resources" / "shared" / "translations-US_IDS.xml"), texts);
    struct Case
    {
        const char* id;
        const wchar_t* placeholder;
    };
    // One argument each, in the form its user replaces or formats.
    const Case kCases[] = {
        {"IDS_INITIALISING", L"%s"},   {"IDS_CONNECTED", L"'%s'"},    {"IDS_TCWARNING_TOOLONGTEXTS", L"%s"},
        {"IDS_MAX_STEPS_USED", L"%d"}, {"IDS_MAX_MEDIA_USED", L"%d"}, {"IDS_TABPURGING1", L"%s"},
        {"IDS_UNUSED_SHEETS", L"%s"},  {"IDS_TABPURGING2", L"%d"},
    };
    for (const Case& c : kCases)
    {
        ASSERT_EQ(1u, texts.count(c.id)) << c.id;
        EXPECT_NE(std::wstring::npos, texts[c.id].find(c.placeholder)) << c.id;
    }
    // A text that no one formats carries no conversion that could read a missing argument.
    const std::set<std::string> formatted = {"IDS_INITIALISING",   "IDS_CONNECTED",      "IDS_TCWARNING_TOOLONGTEXTS",
                                             "IDS_MAX_STEPS_USED", "IDS_MAX_MEDIA_USED", "IDS_TABPURGING1",
                                             "IDS_UNUSED_SHEETS",  "IDS_TABPURGING2"};
    for (const auto& t : texts)
    {
        if (formatted.count(t.first))
            continue;
        EXPECT_EQ(std::wstring::npos, t.second.find(L'%')) << t.first;
    }
}

}  // namespace
