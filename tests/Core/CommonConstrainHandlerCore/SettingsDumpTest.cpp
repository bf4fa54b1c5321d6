// The debugging dump: off by default, private, never through a link, capped.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "SettingsDump.h"
#include "TLQ550_CSettings.h"
#include "TempFolder.h"

namespace
{
// A file that cannot be opened reads as an empty string, so a comparison with non-empty text also
// proves that the file exists.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    struct stat info;
    // lstat looks at the entry itself, so even a dangling link counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

TEST(SettingsDump, NothingIsWrittenWithoutTheSwitch)
{
    TempFolder cache;
    // Unset, empty and "0" all mean off. The cast gives the list one element type, which a bare
    // nullptr would prevent.
    for (const char* value : {static_cast<const char*>(nullptr), "", "0"})
    {
        // Pointing the cache folder at a temporary one keeps the test away from the user's own
        // cache.
        ScopedEnv env({{"XDG_CACHE_HOME", cache.path().c_str()}, {"MERIVANE_DUMP_SETTINGS", value}});
        TLQ550_CSettings().DumpSettingsMAC("Load DataStorage to Settings");
        SettingsDump::Append("text\n");
        // Not even the folder may appear, so the switch has to be checked before any path is
        // created.
        EXPECT_FALSE(Exists(cache.path() + "/vek")) << (value ? value : "unset");
    }
}

TEST(SettingsDump, WithTheSwitchThePrivateFileGetsEveryAttribute)
{
    TempFolder cache;
    ScopedEnv env({{"XDG_CACHE_HOME", cache.path().c_str()}, {"MERIVANE_DUMP_SETTINGS", "1"}});
    ASSERT_EQ(SettingsDump::Path(), cache.path() + "/vek/dumpsettings.txt");
    TLQ550_CSettings().DumpSettingsMAC("Load DataStorage to Settings");
    const std::string text = ReadAll(SettingsDump::Path());
    // rfind with position 0 matches at the start only, so this is a test for a prefix.
    EXPECT_EQ(text.rfind("\n\nLoad DataStorage to Settings\n    Settings - bind_location = ", 0), 0u)
        << text.substr(0, 80);
    size_t lines = 0;
    for (size_t at = text.find("    Settings - "); at != std::string::npos; at = text.find("    Settings - ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 87u);
    EXPECT_NE(text.find("    Settings - drv_copy_count = 0   ValueIsValid (ValueIsValid)\n"), std::string::npos);
    struct stat info;
    ASSERT_EQ(stat(SettingsDump::Path().c_str(), &info), 0);
    // The mask drops the file type bits and leaves owner read and write, with nothing for group or
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SettingsDump, ControlCharactersAreEscaped)
{
    TempFolder cache;
    ScopedEnv env({{"XDG_CACHE_HOME", cache.path().c_str()}, {"MERIVANE_DUMP_SETTINGS", "1"}});
    SettingsDump::Append("a\rb\x1b[2Jc\n");
    // The carriage return and the escape byte become visible text, while the newline stays because
    // it separates the lines of the dump.
    EXPECT_EQ(ReadAll(SettingsDump::Path()), "a\\x0Db\\x1B[2Jc\n");
}

TEST(SettingsDump, APlantedLinkIsNotFollowed)
{
    TempFolder cache;
    TempFolder elsewhere;
    ScopedEnv env({{"XDG_CACHE_HOME", cache.path().c_str()}, {"MERIVANE_DUMP_SETTINGS", "1"}});
    ASSERT_EQ(mkdir((cache.path() + "/vek").c_str(), 0700), 0);
    const std::string target = elsewhere.path() + "/victim";
    // The temporary stream closes at the end of the statement, so "keep" is on disk before Append
    // runs.
    std::ofstream(target) << "keep";
    ASSERT_EQ(symlink(target.c_str(), SettingsDump::Path().c_str()), 0);
    SettingsDump::Append("planted\n");
    EXPECT_EQ(ReadAll(target), "keep");
}

TEST(SettingsDump, TheFileNeverGrowsBeyondTheCap)
{
    TempFolder cache;
    ScopedEnv env({{"XDG_CACHE_HOME", cache.path().c_str()}, {"MERIVANE_DUMP_SETTINGS", "1"}});
    const std::string block(300 * 1024, 'x');
    for (int i = 0; i < 5; ++i)
        SettingsDump::Append(block);
    struct stat info;
    ASSERT_EQ(stat(SettingsDump::Path().c_str(), &info), 0);
    // Three blocks make 900 KiB and a fourth would make 1200 KiB. A block that does not fit is
    // dropped whole, not cut.
    EXPECT_EQ(static_cast<size_t>(info.st_size), 3 * block.size());
    EXPECT_LE(static_cast<size_t>(info.st_size), SettingsDump::kMaxBytes);
}

}  // namespace
