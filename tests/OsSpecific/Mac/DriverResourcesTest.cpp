/*
 * Checks how resource files are read out of an application bundle and how cache files are written
 * and read back per product and host. The bundle tests steer the code through two static members,
 * appBundle and appBundlePath, which the first fixture sets before a test and clears after it. The
 * cache tests redirect the cache root through XDG_CACHE_HOME to a temporary folder, then compare
 * what a write left on disk with what a read returns. Outputs are preloaded with a marker text in
 * many tests, so a failing call that still changes them is noticed.
 */
#include "SystemUtils.h"

#include "PlatformBundle.h"
#include "PlatformException.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using Utils = TLQ550_SystemUtils;
using Map = std::map<std::string, std::wstring>;

const std::string kFixtures = std::string(OSPREL_TEST_DIR) + "/fixtures";

// Reads the raw bytes with a plain stream instead of the cache reader, so that a matching mistake
// in the writer and the reader cannot cancel out. A file that cannot be opened gives the same
// empty string as an empty file.
std::string ReadBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DriverResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The object takes precedence over the path, so a pointer left set would hide the path
        // chosen on the next line.
        Utils::appBundle = nullptr;
        Utils::appBundlePath = kFixtures + "/Good.bundle";
    }
    void TearDown() override
    {
        // Two tests point this at a PlatformBundle that is local to the test body. That object is
        // already destroyed when TearDown runs, so the pointer must not survive into the next
        // test.
        Utils::appBundle = nullptr;
        Utils::appBundlePath.clear();
    }
};

TEST_F(DriverResourcesTest, DriverSettingsLaterEntryWinsAndIncompleteEntriesAreSkipped)
{
    // This entry has to be there afterwards, which shows that the call adds to the map instead of
    // replacing it.
    Map settings = {{"Kept", L"yes"}};
    ASSERT_TRUE(Utils::TryGetResource(Utils::FEATURESUBITEM_DEVICESPECIFICSETTINGS, settings));
    // Comparing the whole map also catches an incomplete entry that slipped in as an extra key,
    // which looking up the wanted keys would miss.
    EXPECT_EQ((Map{{"Kept", L"yes"}, {"ModelCode", L"3230"}, {"Halftone", L"Gr\u00fcn"}}), settings);
}

TEST_F(DriverResourcesTest, FeatureList)
{
    Map features;
    ASSERT_TRUE(Utils::TryGetResource(Utils::FEATURESUBITEM_FEATURELIST, features));
    EXPECT_EQ((Map{{"Staple", L"true"}, {"Punch", L"false"}}), features);
}

// False here means that there is nothing to deliver, and the map must then keep exactly what it
// held. A bundle that lacks the file is a different matter and raises, as the next test shows.
TEST_F(DriverResourcesTest, ResourcesThatGiveNothing)
{
    struct Case
    {
        const char* bundle;
        Utils::EFeatureSubItem kind;
    };
    const Case kCases[] = {
        {"Good.bundle", Utils::FEATURESUBITEM_OPTITEMS},
        {"Good.bundle", Utils::FEATURESUBITEM_VALIDTEMPLATEKEYS},
        {"Good.bundle", Utils::FEATURESUBITEM_FEATURES},
        {"Good.bundle", Utils::FEATURESUBITEM_TRANSLATIONS},             // has no XPath
        {"Empty.bundle", Utils::FEATURESUBITEM_DEVICESPECIFICSETTINGS},  // no Settings element
        {"Empty.bundle", Utils::FEATURESUBITEM_FEATURELIST},             // does not parse
    };
    for (const Case& c : kCases)
    {
        Utils::appBundlePath = kFixtures + "/" + c.bundle;
        Map out = {{"untouched", L"x"}};
        EXPECT_FALSE(Utils::TryGetResource(c.kind, out)) << c.bundle << " " << c.kind;
        EXPECT_EQ((Map{{"untouched", L"x"}}), out);
    }
}

TEST_F(DriverResourcesTest, MissingResourceRaisesTheBundleError)
{
    Utils::appBundlePath = kFixtures + "/Missing.bundle";
    Map out;
    // EXPECT_THROW would check the type alone; catching by hand gives access to the three texts of
    // the exception.
    try
    {
        Utils::TryGetResource(Utils::FEATURESUBITEM_DEVICESPECIFICSETTINGS, out);
        // FAIL records the failure and returns from the test, so the check after the handlers is
        // skipped in that case.
        FAIL() << "no exception";
    }
    catch (const PlatformException& e)
    {
        // With a bundle path the message carries the full file name that was tried. With a bundle
        // object the lookup yields no path, and the message has "(null)" in that place.
        const std::string want = "Failed to load: " + kFixtures +
                                 "/Missing.bundle/Contents/Resources/DeviceSpecificSettings.xml from bundle";
        EXPECT_EQ(want, e.Name());
        EXPECT_EQ(want, e.Reason());
        EXPECT_EQ(want, e.what());
    }
    EXPECT_TRUE(out.empty());
}

TEST_F(DriverResourcesTest, BundleObjectWinsOverPath)
{
    PlatformBundle bundle(kFixtures + "/Good.bundle");
    Utils::appBundle = &bundle;
    // Nothing can be loaded from here, so a successful read proves that the bundle object was
    // asked.
    Utils::appBundlePath = "/nonexistent";
    std::string text;
    EXPECT_TRUE(Utils::ReadResourceFromDisk(L"FeatureListMac", L"xml", text));
    EXPECT_NE(std::string::npos, text.find("Staple"));
    try
    {
        Utils::ReadResourceFromDisk(L"Nothing", L"xml", text);
        FAIL() << "no exception";
    }
    catch (const PlatformException& e)
    {
        EXPECT_EQ("Failed to load: (null) from bundle", e.Reason());
    }
}

TEST_F(DriverResourcesTest, ResourceTheBundleLacksIsNeverReadFromTheWorkingFolder)
{
    PlatformBundle bundle(kFixtures + "/Good.bundle");
    Utils::appBundle = &bundle;
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // If the "(null)" of the error message were ever used as a relative file name, this
    // well-formed file would be opened and the read would succeed.
    std::ofstream(folder.path() + "/(null)") << "<DeviceSpecificSettings/>";
    // With a null buffer getcwd allocates the result itself, which is why it is freed further
    // down.
    char* previous = getcwd(nullptr, 0);
    ASSERT_NE(nullptr, previous);
    // The working folder belongs to the whole process. From here to the call that restores it the
    // checks are EXPECT, not ASSERT, because an early return would leave later tests in the
    // temporary folder.
    ASSERT_EQ(0, chdir(folder.path().c_str()));
    std::string text = "untouched";
    bool raised = false;
    try
    {
        Utils::ReadResourceFromDisk(L"Nothing", L"xml", text);
    }
    catch (const PlatformException& e)
    {
        raised = true;
        EXPECT_EQ("Failed to load: (null) from bundle", e.Reason());
    }
    EXPECT_EQ(0, chdir(previous));
    free(previous);
    EXPECT_TRUE(raised);
    EXPECT_EQ("untouched", text);
}

// A resource that is found but cannot be decoded is answered with false, whereas one that is not
// found raises.
TEST_F(DriverResourcesTest, TextThatDoesNotDecodeGivesFalse)
{
    std::string text = "untouched";
    EXPECT_FALSE(Utils::ReadResourceFromDisk(L"Col", L"Vek", text));
    EXPECT_EQ("untouched", text);
}

TEST_F(DriverResourcesTest, TranslationFileByFirstPreferredLanguage)
{
    struct Case
    {
        const char* language;
        const char* lang;
        const char* wantTag;
    };
    // LANGUAGE outranks LANG, and its first entry decides: "fr:de" gives FR although LANG asks for
    // German. British English has its own file, while en_AU, the C locale and no setting at all
    // end at the US text.
    const Case kCases[] = {
        {nullptr, "de_DE.UTF-8", "lang=\"DE\""}, {"fr:de", "de_DE.UTF-8", "lang=\"FR\""},
        {nullptr, "en_GB.UTF-8", "lang=\"GB\""}, {nullptr, "en_AU.UTF-8", "lang=\"US\""},
        {nullptr, "C", "lang=\"US\""},           {nullptr, nullptr, "lang=\"US\""},
    };
    for (const Case& c : kCases)
    {
        // LC_ALL and LC_MESSAGES are overridden too, since a value from the developer's shell
        // would otherwise outrank LANG and change the result.
        ScopedEnv env({{"LANGUAGE", c.language}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", c.lang}});
        const std::string name = std::string(c.language ? c.language : "") + "/" + (c.lang ? c.lang : "");
        std::string text;
        // The extension passed for this kind has no influence: the file is found even though
        // "ignored" is given.
        ASSERT_TRUE(Utils::ReadResourceFromDisk(Utils::FEATURESUBITEM_TRANSLATIONS, L"ignored", text)) << name;
        EXPECT_NE(std::string::npos, text.find(c.wantTag)) << name << ": " << text;
    }
}

// Unlike en_AU above, which settles for the US text, a language that is listed but has no file is
// an error.
TEST_F(DriverResourcesTest, TranslationOfAListedLanguageWithoutFileRaises)
{
    ScopedEnv env({{"LANGUAGE", "ja"}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}});
    std::string text;
    EXPECT_THROW(Utils::ReadResourceFromDisk(Utils::FEATURESUBITEM_TRANSLATIONS, L"xml", text), PlatformException);
}

TEST_F(DriverResourcesTest, DefaultCaches)
{
    std::string text;
    EXPECT_TRUE(Utils::TryReadDefaultCache(Utils::CACHEFILE_MEDIACATALOG, text));
    EXPECT_EQ("catalog default\n", text);
    // A missing default is an answer, not an error.
    std::string untouched = "x";
    EXPECT_FALSE(Utils::TryReadDefaultCache(Utils::CACHEFILE_MEDIAUSAGE, untouched));
    // Values outside the enumeration, one on either side, are refused. The negative one could slip
    // past a check of the upper bound alone.
    EXPECT_FALSE(Utils::TryReadDefaultCache(static_cast<Utils::ECacheFileTypes>(4), untouched));
    EXPECT_FALSE(Utils::TryReadDefaultCache(static_cast<Utils::ECacheFileTypes>(-1), untouched));
    EXPECT_EQ("x", untouched);
}

// Gives a test its own empty cache root. m_home is declared before m_env and so outlives it, which
// keeps the pointer handed to ScopedEnv valid for as long as that object exists.
class LocalCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written when
        // there is no temporary folder.
        ASSERT_FALSE(m_folder.path().empty());
        m_home = m_folder.path();
        m_env.reset(new ScopedEnv({{"XDG_CACHE_HOME", m_home.c_str()}}));
    }
    void TearDown() override { m_env.reset(); }

    TempFolder m_folder;
    std::string m_home;
    std::unique_ptr<ScopedEnv> m_env;
};

TEST_F(LocalCacheTest, WriteCreatesFoldersAndReadGivesTheTextBack)
{
    const std::wstring text = L"<catalog name=\"Gr\u00fcn \U0001F600\"/>";
    ASSERT_TRUE(Utils::TryWriteLocalCache(Utils::CACHEFILE_MEDIACATALOG, text, L"192.168.1.10", L"Quarn X"));
    // The product comes before the host in the path, although the calls take the host first. The
    // expected bytes are UTF-8: U+00FC becomes C3 BC and U+1F600 becomes F0 9F 98 80.
    EXPECT_EQ(std::string("<catalog name=\"Gr\xC3\xBCn \xF0\x9F\x98\x80\"/>"),
              ReadBack(m_home + "/vek/Quarn X/192.168.1.10/mediacatalog.xml"));
    std::wstring back;
    ASSERT_TRUE(Utils::ReadLocalCache(Utils::CACHEFILE_MEDIACATALOG, back, L"192.168.1.10", L"Quarn X"));
    EXPECT_EQ(text, back);
}

TEST_F(LocalCacheTest, ContentIsKeptWholeOrNotWritten)
{
    struct Case
    {
        std::wstring content;
        bool written;
    };
    // The length 3 is passed because the literal would otherwise end at its NUL. Empty text is
    // valid content and must read back as empty. A lone surrogate has no UTF-8 form, so the write
    // is refused instead of storing a substitute.
    const Case kCases[] = {
        {std::wstring(L"a\0b", 3), true},
        {L"", true},
        {std::wstring(1, wchar_t(0xD800)), false},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(c.written, Utils::TryWriteLocalCache(Utils::CACHEFILE_MEDIAUSAGE, c.content, L"h", L"P"));
        std::wstring back = L"untouched";
        if (c.written)
        {
            ASSERT_TRUE(Utils::ReadLocalCache(Utils::CACHEFILE_MEDIAUSAGE, back, L"h", L"P"));
            EXPECT_EQ(c.content, back);
        }
    }
}

TEST_F(LocalCacheTest, EachKindHasItsFile)
{
    struct Case
    {
        Utils::ECacheFileTypes kind;
        const char* file;
    };
    const Case kCases[] = {
        {Utils::CACHEFILE_MEDIACATALOG, "mediacatalog.xml"},
        {Utils::CACHEFILE_MEDIAUSAGE, "mediausage.xml"},
        {Utils::CACHEFILE_TESSARY, "tessary.xml"},
        {Utils::CACHEFILE_COLOURSET, "colourset.xml"},
    };
    for (const Case& c : kCases)
    {
        ASSERT_TRUE(Utils::TryWriteLocalCache(c.kind, L"kind", L"printer.example.com", L"P"));
        EXPECT_EQ("kind", ReadBack(m_home + "/vek/P/printer.example.com/" + c.file));
    }
    const auto outside = static_cast<Utils::ECacheFileTypes>(4);
    EXPECT_FALSE(Utils::TryWriteLocalCache(outside, L"x", L"h", L"P"));
    std::wstring untouched = L"u";
    EXPECT_FALSE(Utils::ReadLocalCache(outside, untouched, L"h", L"P"));
    EXPECT_FALSE(ResolveFileName(outside, "/f").has_value());
    EXPECT_EQ(L"u", untouched);
}

TEST_F(LocalCacheTest, NamesThatCouldLeaveTheCacheFolderAreRefused)
{
    struct Case
    {
        std::wstring product;
        std::wstring host;
        bool accepted;
    };
    // A leading ".." is harmless when it is part of a longer name, as in "..x". Refused are "."
    // and "..", empty names, names with a slash, and a name with a NUL, which would cut the path
    // short at "h" in a C call.
    const Case kCases[] = {
        {L"P", L"192.168.1.10", true},
        {L"P", L"printer.example.com", true},
        {L"P", L"..x", true},
        {L"P", L"../x", false},
        {L"..", L"h", false},
        {L"P", L".", false},
        {L"", L"h", false},
        {L"P", L"", false},
        {L"a/b", L"h", false},
        {L"P", L"/etc", false},
        {L"P", std::wstring(L"h\0x", 3), false},
    };
    for (const Case& c : kCases)
    {
        std::optional<std::string> folder = ResolveUserCacheFolder(c.product, c.host);
        EXPECT_EQ(c.accepted, folder.has_value()) << Utils::wstringToString(c.product + L"|" + c.host);
        // The write comes before the read on purpose: the read of an accepted name succeeds
        // because the file has just been created.
        EXPECT_EQ(c.accepted, Utils::TryWriteLocalCache(Utils::CACHEFILE_MEDIAUSAGE, L"t", c.host, c.product));
        std::wstring out = L"u";
        EXPECT_EQ(c.accepted, Utils::ReadLocalCache(Utils::CACHEFILE_MEDIAUSAGE, out, c.host, c.product));
    }
    // Nothing was written outside the cache folder.
    EXPECT_EQ(std::vector<std::string>{"vek"}, FolderEntries(m_home));
    // The accepted cases share the product P. Had "../x" been let through, vek/P/../x would show
    // up here as "x" beside "P".
    EXPECT_EQ(std::vector<std::string>{"P"}, FolderEntries(m_home + "/vek"));
}

// A reader that still holds the old file sees the old text: the new text
// goes to a new file that replaces the old one, never into the old file.
TEST_F(LocalCacheTest, WriteReplacesTheFileAtomically)
{
    ASSERT_TRUE(Utils::TryWriteLocalCache(Utils::CACHEFILE_COLOURSET, L"old", L"h", L"P"));
    const std::string folder = m_home + "/vek/P/h";
    // The hard link is a second name for the same file, so it stands in for a reader that has the
    // old file open. Writing in place would change the text seen through it.
    ASSERT_EQ(0, link((folder + "/colourset.xml").c_str(), (m_home + "/held").c_str()));
    ASSERT_TRUE(Utils::TryWriteLocalCache(Utils::CACHEFILE_COLOURSET, L"new and longer", L"h", L"P"));
    EXPECT_EQ("old", ReadBack(m_home + "/held"));
    EXPECT_EQ("new and longer", ReadBack(folder + "/colourset.xml"));
    EXPECT_EQ(std::vector<std::string>{"colourset.xml"}, FolderEntries(folder));
}

TEST_F(LocalCacheTest, FailedWriteLeavesNothingBehind)
{
    const std::string folder = m_home + "/vek/P/h";
    // This write also creates the folder that the mkdir below needs, and its file must outlast the
    // failed write.
    ASSERT_TRUE(Utils::TryWriteLocalCache(Utils::CACHEFILE_TESSARY, L"kept", L"h", L"P"));
    // A folder where the file should be makes the final step fail.
    ASSERT_EQ(0, mkdir((folder + "/mediausage.xml").c_str(), 0700));
    EXPECT_FALSE(Utils::TryWriteLocalCache(Utils::CACHEFILE_MEDIAUSAGE, L"x", L"h", L"P"));
    std::vector<std::string> entries = FolderEntries(folder);
    std::sort(entries.begin(), entries.end());
    // Here mediausage.xml is the folder made above. A temporary file left by the failed write
    // would appear as a third entry.
    EXPECT_EQ((std::vector<std::string>{"mediausage.xml", "tessary.xml"}), entries);
}

TEST_F(LocalCacheTest, MissingOrBrokenCacheGivesFalse)
{
    std::wstring out = L"untouched";
    EXPECT_FALSE(Utils::ReadLocalCache(Utils::CACHEFILE_MEDIACATALOG, out, L"never", L"P"));
    const std::string folder = m_home + "/vek/P/h";
    ASSERT_TRUE(Utils::TryWriteLocalCache(Utils::CACHEFILE_MEDIACATALOG, L"x", L"h", L"P"));
    // The byte FF does not occur in UTF-8. The unnamed stream is destroyed at the end of the
    // statement, so the file is flushed and closed before it is read.
    std::ofstream(folder + "/mediacatalog.xml", std::ios::binary) << "bad \xff";
    EXPECT_FALSE(Utils::ReadLocalCache(Utils::CACHEFILE_MEDIACATALOG, out, L"h", L"P"));
    EXPECT_EQ(L"untouched", out);
}

TEST_F(LocalCacheTest, CacheHomeFallsBackToTheUserDatabase)
{
    // Neither variable may be used: the first is not absolute and the second names a folder that
    // does not exist. The path checked below therefore has to come from the user database.
    ScopedEnv env({{"XDG_CACHE_HOME", "relative/ignored"}, {"HOME", "/nonexistent-home"}});
    std::optional<std::string> folder = ResolveUserCacheFolder(L"P", L"h");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(0u, folder->find('/'));
    EXPECT_EQ(std::string::npos, folder->find("relative"));
    EXPECT_EQ(std::string::npos, folder->find("nonexistent-home"));
    EXPECT_NE(std::string::npos, folder->find("/.cache/vek/P/h"));
}

}  // namespace
