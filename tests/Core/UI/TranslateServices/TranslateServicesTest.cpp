/*
 * Checks how texts are found by language, by id and by number, and what comes back when files are
 * missing or broken. The tests that look up texts first lay out a temporary bundle and point the
 * global bundle path at it, then set the language variables, and only then create the services.
 * That order matters because both the path and the environment are process-wide state the services
 * depend on. The parser is also tested directly on a small XML text.
 */
#include "TranslateServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ScopedEnv.h"
#include "SystemUtils.h"
#include "TempFolder.h"

namespace
{

namespace fs = std::filesystem;

// A bundle in a temporary folder holding the repository's US texts and,
// when asked, the German fixture.
class TranslationBundle
{
public:
    // Either file can be left out, which is how the fallback tests get a bundle without German or
    // without any texts.
    explicit TranslationBundle(bool withGerman = true, bool withUs = true)
    {
        const fs::path resources = fs::path(m_folder.path()) / "Contents" / "Resources";
        fs::create_directories(resources);
        if (withUs)
        {
            fs::copy_file(fs::path(OSPREL_SOURCE_DIR) / "resources" / "shared" / "translations-US_IDS.xml",
                          resources / "translations-US_IDS.xml");
        }
        if (withGerman)
        {
            fs::copy_file(fs::path(OSPREL_TEST_DIR) / "fixtures" / "translations-DE_IDS.xml",
                          resources / "translations-DE_IDS.xml");
        }
        // The services find their files through this global state, so the path has to be set
        // before they are created. Two bundles alive at once would overwrite each other's path.
        TLQ550_SystemUtils::appBundle = nullptr;
        TLQ550_SystemUtils::appBundlePath = m_folder.path();
    }
    // The path is cleared before the folder member is destroyed, so no later test is left pointing
    // at a folder that is gone.
    ~TranslationBundle() { TLQ550_SystemUtils::appBundlePath.clear(); }

    std::string resources() const { return m_folder.path() + "/Contents/Resources"; }

private:
    TempFolder m_folder;
};

// The other three locale variables are passed as nullptr so that the settings of the machine do
// not decide the result. Keep the returned object in a local for as long as the language is
// needed, since it holds the change by scope.
ScopedEnv Language(const char* language)
{
    return ScopedEnv({{"LANGUAGE", language}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}});
}

TEST(TranslateServicesTest, TextsFollowTheFirstPreferredLanguage)
{
    TranslationBundle bundle;
    struct Case
    {
        const char* language;
        const char* id;
        std::wstring want;
    };
    // Only the first entry of the list counts: "fr:de" gives the US text "Image" although the
    // bundle has German, because the missing French file falls back to US and not to the next
    // language.
    const Case kCases[] = {
        {"de", "IDS_FEA_TRIMMING", L"Schneiden"},
        {"de", "IDS_MM", L"mm \u2013 Gr\u00f6\u00dfe"},
        {"de:fr", "IDS_IMAGE", L"Bild"},
        // French has no file in the bundle: US texts stand in.
        {"fr", "IDS_FEA_TRIMMING", L"Trimming"},
        {"fr:de", "IDS_IMAGE", L"Image"},
        // A locale name counts by its language where the table lists no region.
        {"de_AT.UTF-8", "IDS_FEA_TRIMMING", L"Schneiden"},
        {"en_AU", "IDS_FEA_TRIMMING", L"Trimming"},
        {"en_US", "IDS_OK", L"OK"},
        {"en_US", "IDS_INITIALISING", L"Connecting to %s..."},
    };
    for (const Case& c : kCases)
    {
        // Declared before the services so that they see this language, and renewed in each round
        // so that no case inherits the one before.
        ScopedEnv env = Language(c.language);
        TranslateServices services;
        EXPECT_EQ(c.want, services.getTranslation(c.id, "")) << c.language << " " << c.id;
    }
}

TEST(TranslateServicesTest, LookupRules)
{
    TranslationBundle bundle;
    ScopedEnv env = Language("de");
    TranslateServices services;
    struct Case
    {
        std::string id;
        std::wstring want;
    };
    // Ids are compared exactly, so "ids_ok" is unknown although IDS_OK exists. An unknown id comes
    // back behind "[X] ", decoded from UTF-8: the bytes C3 A9 become the single character U+00E9.
    const Case kCases[] = {
        // The empty text whatever the file says.
        {"IDS_SYMBOLS_EMPTY", L""},
        {"IDS_NOT_THERE", L"[X] IDS_NOT_THERE"},
        {"ids_ok", L"[X] ids_ok"},
        // The later of two texts wins.
        {"IDS_CAPTION", L"Beschriftung"},
        // Nested elements are read; child elements add nothing.
        {"IDS_TEXT_NO", L"Nein"},
        {"IDS_TEXT_YES", L"Ja"},
        // An element without text adds nothing.
        {"IDS_NONE", L"[X] IDS_NONE"},
        {"IDS_UNKNOWN", L"<unbekannt> & mehr"},
        // The file has an element with an empty id.
        {"", L"Leere Kennung"},
        {"IDS_\xC3\xA9", L"[X] IDS_\u00e9"},
    };
    // The second argument has no influence on the text, which is why a meaningless word is passed.
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, services.getTranslation(c.id, "ignored")) << c.id;
}

TEST(TranslateServicesTest, NumericIds)
{
    TranslationBundle bundle;
    ScopedEnv env = Language("en_US");
    TranslateServices services;
    struct IdCase
    {
        const char* id;
        int number;
    };
    // Each pair is looked up in both directions. The spelling of an id is part of the key:
    // INFORBARPOSITION is found, and the same id without the first R is among the unknown ones
    // below.
    const IdCase kIds[] = {
        {"IDS_COLORMAPPINGGROUP", 16017},
        {"IDC_BUTTON_REDO", 3394},
        {"IDC_BUTTON_SUBSETON", 3073},
        {"IDC_BUTTON_SET2SIDED", 3082},
        {"IDS_TEMPLATE_SAVE", 3328},
        {"IDS_85LPI_196GV", 15001},
        {"IDS_VERTICAL", 16040},
        {"IDS_SYMBOLS_EMPTY", 15911},
        {"IDS_INFORBARPOSITION_LEFT", 16032},
        {"IDS_FEA_ENABLE_OPTIONALPUNCHER_L4_4", 16065},
    };
    for (const IdCase& c : kIds)
    {
        EXPECT_EQ(c.number, services.StringIdToIdsValue(c.id)) << c.id;
        EXPECT_EQ(c.id, services.IdsValueToStringId(c.number)) << c.number;
    }
    // 0 stands for an id without a number. IDS_IMAGE is such an id, yet it does have a text, as
    // the last check shows.
    for (const char* unknown : {"IDS_INFOBARPOSITION_LEFT", "IDS_IMAGE", "", "ids_vertical"})
    {
        EXPECT_EQ(0, services.StringIdToIdsValue(unknown)) << unknown;
    }
    // Several of these lie directly beside numbers in use, such as 3072 before 3073 and 16041
    // after 16040, so a lookup that picks the nearest entry would fail here.
    for (int gap : {3083, 16041, 0, -1, 3072, 16066, 15017})
    {
        EXPECT_EQ("", services.IdsValueToStringId(gap)) << gap;
    }
    // A number is first turned into its id and then into a text. 15911 leads to the id whose text
    // is empty, whereas 3083 has no id, so nothing follows the "[X] ".
    EXPECT_EQ(L"", services.getTranslation(15911, ""));
    EXPECT_EQ(L"[X] ", services.getTranslation(3083, ""));
    EXPECT_EQ(L"OK", services.getTranslation(services.StringIdToIdsValue("IDS_OK"), ""));
    // Without the table an id still has its text.
    EXPECT_EQ(L"Image", services.getTranslation("IDS_IMAGE", ""));
}

// Walks the number range and maps each id back. If two numbers shared an id, the way back could
// return just one of them, and the other would fail.
TEST(TranslateServicesTest, EveryNumberAndIdIsUniqueInTheTable)
{
    TranslationBundle bundle;
    ScopedEnv env = Language("en_US");
    TranslateServices services;
    std::map<int, std::string> byNumber;
    int found = 0;
    for (int number = 3000; number <= 16100; ++number)
    {
        const std::string id = services.IdsValueToStringId(number);
        if (id.empty())
            continue;
        ++found;
        EXPECT_EQ(number, services.StringIdToIdsValue(id)) << id;
        EXPECT_TRUE(id.rfind("IDS_", 0) == 0 || id.rfind("IDC_", 0) == 0) << id;
    }
    // The total catches entries that are lost or added, so it has to change together with the
    // table. Numbers outside the loop's range are not counted.
    EXPECT_EQ(1036, found);
}

TEST(TranslateServicesTest, MissingOrBrokenFilesGiveIdForms)
{
    struct Case
    {
        const char* name;
        bool withGerman;
        bool withUs;
        const char* usContent;  // replaces the US file when set
        const char* language;
        const char* id;
        std::wstring want;
    };
    // Broken content acts like a file without texts: the id form is returned and no US text can
    // stand in, as the US file is the broken one. In the last row the entity reference drops out
    // of "a&e;b" and leaves "ab".
    const Case kCases[] = {
        {"language file missing falls back to US", false, true, nullptr, "de", "IDS_OK", L"OK"},
        {"no file at all", false, false, nullptr, "de", "IDS_OK", L"[X] IDS_OK"},
        {"no file, empty id", false, false, nullptr, "en_US", "IDS_SYMBOLS_EMPTY", L""},
        {"not XML", false, true, "this is not XML", "en_US", "IDS_OK", L"[X] IDS_OK"},
        {"no PTXT", false, true, "<?xml version=\"1.0\"?><T><X ID=\"IDS_OK\">OK</X></T>", "en_US", "IDS_OK",
         L"[X] IDS_OK"},
        {"empty file", false, true, "", "en_US", "IDS_OK", L"[X] IDS_OK"},
        {"external entity not read", false, true,
         "<?xml version=\"1.0\"?><!DOCTYPE T [<!ENTITY e SYSTEM \"/etc/hostname\">]>"
         "<T><PTXT ID=\"IDS_OK\">a&e;b</PTXT></T>",
         "en_US", "IDS_OK", L"ab"},
    };
    for (const Case& c : kCases)
    {
        TranslationBundle bundle(c.withGerman, c.withUs);
        if (c.usContent)
        {
            // Mode "w" empties the copied file first, so just the case's content remains. This
            // happens before the services are created below.
            std::FILE* f = std::fopen((bundle.resources() + "/translations-US_IDS.xml").c_str(), "w");
            ASSERT_NE(nullptr, f);
            std::fputs(c.usContent, f);
            std::fclose(f);
        }
        ScopedEnv env = Language(c.language);
        std::wstring got;
        // Creating the services is inside the check as well, since a bad file must not throw there
        // either. The result is declared outside because the block ends the life of the services.
        ASSERT_NO_THROW({
            TranslateServices services;
            got = services.getTranslation(c.id, "");
        }) << c.name;
        EXPECT_EQ(c.want, got) << c.name;
    }
}

// Needs no bundle, as the parser takes the XML text directly. The nested A comes later and
// replaces 1 with 2, B has no text and the last element no id, so the map ends with one entry.
TEST(TranslateServicesTest, ParseKeepsTheLastTextAndSkipsIncompleteElements)
{
    std::map<std::string, std::wstring> texts;
    TranslateServices::ParseTranslations(
        "<r><PTXT ID=\"A\">1</PTXT><x><PTXT ID=\"A\">2</PTXT></x><PTXT ID=\"B\"/><PTXT>3</PTXT></r>", texts);
    EXPECT_EQ((std::map<std::string, std::wstring>{{"A", L"2"}}), texts);
}

}  // namespace
