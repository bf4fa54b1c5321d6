#include "SystemUtils.h"

#include "PlatformBundle.h"
#include "PlatformException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Utils = TLQ550_SystemUtils;
using Map = std::map<std::string, std::wstring>;

const std::string kFixtures = std::string(OSPREL_TEST_DIR) + "/fixtures";

// Sets environment variables for one test and restores them afterwards.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& v : values) {
      const char* old = std::getenv(v.first);
      m_saved.push_back({v.first, old != nullptr, old ? old : ""});
      if (v.second) setenv(v.first, v.second, 1);
      else unsetenv(v.first);
    }
  }
  ~ScopedEnv() {
    for (const Saved& s : m_saved) {
      if (s.set) setenv(s.name.c_str(), s.value.c_str(), 1);
      else unsetenv(s.name.c_str());
    }
  }

 private:
  struct Saved {
    std::string name;
    bool set;
    std::string value;
  };
  std::vector<Saved> m_saved;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

class DriverResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Utils::appBundle = nullptr;
    Utils::appBundlePath = kFixtures + "/Good.bundle";
  }
  void TearDown() override {
    Utils::appBundle = nullptr;
    Utils::appBundlePath.clear();
  }
};

TEST_F(DriverResourcesTest, DriverSettingsLaterEntryWinsAndIncompleteEntriesAreSkipped) {
  Map settings = {{"Kept", L"yes"}};
  ASSERT_TRUE(Utils::TryGetResource(Utils::FEATURESUBITEM_DEVICESPECIFICSETTINGS, settings));
  EXPECT_EQ((Map{{"Kept", L"yes"}, {"ModelCode", L"3230"}, {"Halftone", L"Gr\u00fcn"}}), settings);
}

TEST_F(DriverResourcesTest, FeatureList) {
  Map features;
  ASSERT_TRUE(Utils::TryGetResource(Utils::FEATURESUBITEM_FEATURELIST, features));
  EXPECT_EQ((Map{{"Staple", L"true"}, {"Punch", L"false"}}), features);
}

TEST_F(DriverResourcesTest, ResourcesThatGiveNothing) {
  struct Case {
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
  for (const Case& c : kCases) {
    Utils::appBundlePath = kFixtures + "/" + c.bundle;
    Map out = {{"untouched", L"x"}};
    EXPECT_FALSE(Utils::TryGetResource(c.kind, out)) << c.bundle << " " << c.kind;
    EXPECT_EQ((Map{{"untouched", L"x"}}), out);
  }
}

TEST_F(DriverResourcesTest, MissingResourceRaisesTheBundleError) {
  Utils::appBundlePath = kFixtures + "/Missing.bundle";
  Map out;
  try {
    Utils::TryGetResource(Utils::FEATURESUBITEM_DEVICESPECIFICSETTINGS, out);
    FAIL() << "no exception";
  } catch (const PlatformException& e) {
    const std::string want =
        "Failed to load: " + kFixtures + "/Missing.bundle/Contents/Resources/DeviceSpecificSettings.xml from bundle";
    EXPECT_EQ(want, e.Name());
    EXPECT_EQ(want, e.Reason());
    EXPECT_EQ(want, e.what());
  }
  EXPECT_TRUE(out.empty());
}

TEST_F(DriverResourcesTest, BundleObjectWinsOverPath) {
  PlatformBundle bundle(kFixtures + "/Good.bundle");
  Utils::appBundle = &bundle;
  Utils::appBundlePath = "/nonexistent";
  std::string text;
  EXPECT_TRUE(Utils::ReadResourceFromDisk(L"FeatureListMac", L"xml", text));
  EXPECT_NE(std::string::npos, text.find("Staple"));
  try {
    Utils::ReadResourceFromDisk(L"Nothing", L"xml", text);
    FAIL() << "no exception";
  } catch (const PlatformException& e) {
    EXPECT_EQ("Failed to load: (null) from bundle", e.Reason());
  }
}

TEST_F(DriverResourcesTest, TextThatDoesNotDecodeGivesFalse) {
  std::string text = "untouched";
  EXPECT_FALSE(Utils::ReadResourceFromDisk(L"Col", L"Vek", text));
  EXPECT_EQ("untouched", text);
}

TEST_F(DriverResourcesTest, TranslationFileByFirstPreferredLanguage) {
  struct Case {
    const char* language;
    const char* lang;
    const char* wantTag;
  };
  const Case kCases[] = {
      {nullptr, "de_DE.UTF-8", "lang=\"DE\""},
      {"fr:de", "de_DE.UTF-8", "lang=\"FR\""},
      {nullptr, "en_GB.UTF-8", "lang=\"GB\""},
      {nullptr, "en_AU.UTF-8", "lang=\"US\""},
      {nullptr, "C", "lang=\"US\""},
      {nullptr, nullptr, "lang=\"US\""},
  };
  for (const Case& c : kCases) {
    ScopedEnv env({{"LANGUAGE", c.language}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", c.lang}});
    std::string text;
    ASSERT_TRUE(Utils::ReadResourceFromDisk(Utils::FEATURESUBITEM_TRANSLATIONS, L"ignored", text)) << c.lang;
    EXPECT_NE(std::string::npos, text.find(c.wantTag)) << (c.lang ? c.lang : "(unset)") << ": " << text;
  }
}

TEST_F(DriverResourcesTest, TranslationOfAListedLanguageWithoutFileRaises) {
  ScopedEnv env({{"LANGUAGE", "ja"}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}});
  std::string text;
  EXPECT_THROW(Utils::ReadResourceFromDisk(Utils::FEATURESUBITEM_TRANSLATIONS, L"xml", text), PlatformException);
}

TEST_F(DriverResourcesTest, DefaultCaches) {
  std::string text;
  EXPECT_TRUE(Utils::TryReadDefaultCache(Utils::CACHEFILE_MEDIACATALOG, text));
  EXPECT_EQ("catalog default\n", text);
  // A missing default is an answer, not an error.
  std::string untouched = "x";
  EXPECT_FALSE(Utils::TryReadDefaultCache(Utils::CACHEFILE_MEDIAUSAGE, untouched));
  EXPECT_FALSE(Utils::TryReadDefaultCache(static_cast<Utils::ECacheFileTypes>(4), untouched));
  EXPECT_FALSE(Utils::TryReadDefaultCache(static_cast<Utils::ECacheFileTypes>(-1), untouched));
  EXPECT_EQ("x", untouched);
}

class LocalCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/vekcacheXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    m_home = folder;
    m_env.reset(new ScopedEnv({{"XDG_CACHE_HOME", m_home.c_str()}}));
  }
  void TearDown() override {
    m_env.reset();
    std::vector<char*> none;
    RemoveTree(m_home);
  }
  static void RemoveTree(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return;
    if (S_ISDIR(info.st_mode)) {
      for (const std::string& name : FolderEntries(path)) RemoveTree(path + "/" + name);
      rmdir(path.c_str());
    } else {
      unlink(path.c_str());
    }
  }

  std::string m_home;
  std::unique_ptr<ScopedEnv> m_env;
};

TEST_F(LocalCacheTest, WriteCreatesFoldersAndReadGivesTheTextBack) {
  const std::wstring text = L"<catalog name=\"Gr\u00fcn \U0001F600\"/>";
  ASSERT_TRUE(Utils::TryWriteLocalCache(Utils::CACHEFILE_MEDIACATALOG, text, L"192.168.1.10", L"Quarn X"));
  EXPECT_EQ(stringFromWStringForTest(text), ReadFile(m_home + "/vek/Quarn X/192.168.1.10/mediacatalog.xml"));
  std::wstring back;
  ASSERT_TRUE(Utils::ReadLocalCache(Utils::CACHEFILE_MEDIACATALOG, back, L"192.168.1.10", L"Quarn X"));
  EXPECT_EQ(text, back);
}
