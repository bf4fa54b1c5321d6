/*
 * Checks the file helpers against real files in a temporary folder: decoding of text files, strict
 * UTF-8 reading, atomic replacement, creation of nested folders and the choice of the cache root.
 * The fixture prepares the folder and offers a plain write and read that do not use the helpers
 * under test. Failing reads are checked for leaving the output untouched, and failing writes for
 * leaving no stray file.
 */
#include "PlatformFiles.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

class PlatformFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.path().empty());
        m_dir = m_folder.path();
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::string path = m_dir + "/" + name;
        // The unnamed stream closes the file at the end of the statement, so the returned path can
        // be read at once.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempFolder m_folder;
    std::string m_dir;
};

TEST_F(PlatformFilesTest, TextFilesDecodeByByteOrderMark)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool ok;
        std::string want;
    };
    // The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so the longer one has to
    // be tried first. In the UTF-16LE row "=" is the byte 3D: D83D and DE00 form a surrogate pair
    // for U+1F600. The last row holds the value 110000 (hex), just past the Unicode range.
    const Case kCases[] = {
        // clang-format off
        {"plain UTF-8", "caf\xC3\xA9", true, "caf\xC3\xA9"},
        {"UTF-8 with mark", "\xEF\xBB\xBF" "a", true, "a"},
        {"UTF-16LE", std::string("\xFF\xFE" "a\0\xE9\0=\xD8\0\xDE", 10), true, "a\xC3\xA9\xF0\x9F\x98\x80"},
        {"UTF-16BE", std::string("\xFE\xFF\0a\0\xE9", 6), true, "a\xC3\xA9"},
        {"UTF-32LE", std::string("\xFF\xFE\0\0" "a\0\0\0", 8), true, "a"},
        {"UTF-32BE", std::string("\0\0\xFE\xFF\0\0\0a", 8), true, "a"},
        {"empty", "", true, ""},
        {"not UTF-8", "caf\xE9", false, ""},
        {"odd UTF-16", std::string("\xFF\xFE" "a", 3), false, ""},
        {"lone surrogate", std::string("\xFF\xFE\x00\xD8" "a\0", 6), false, ""},
        {"UTF-32 above range", std::string("\xFF\xFE\0\0\0\0\x11\0", 8), false, ""},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        std::string out = "untouched";
        EXPECT_EQ(c.ok, TryReadTextFile(Write("f", c.bytes), out)) << c.name;
        // A file that is empty succeeds with empty text, which the marker "untouched" tells apart
        // from a failure.
        EXPECT_EQ(c.ok ? c.want : "untouched", out) << c.name;
    }
}

TEST_F(PlatformFilesTest, OnlyRegularFilesAreRead)
{
    std::string out = "untouched";
    EXPECT_FALSE(IsReadableFile(m_dir));
    EXPECT_FALSE(IsReadableFile(m_dir + "/missing"));
    EXPECT_FALSE(TryReadTextFile(m_dir, out));
    EXPECT_FALSE(TryReadUtf8File(m_dir + "/missing", out));
    EXPECT_EQ("untouched", out);
    EXPECT_TRUE(IsReadableFile(Write("f", "x")));
}

TEST_F(PlatformFilesTest, Utf8FilesAreStrict)
{
    std::string out = "untouched";
    EXPECT_FALSE(TryReadUtf8File(Write("bad", "a\xFF"), out));
    EXPECT_EQ("untouched", out);
    // A NUL is valid UTF-8 and must not end the text.
    EXPECT_TRUE(TryReadUtf8File(Write("good", std::string("a\0\xC3\xA9", 4)), out));
    EXPECT_EQ(std::string("a\0\xC3\xA9", 4), out);
}

TEST_F(PlatformFilesTest, AtomicWriteReplacesAndLeavesNothingBehind)
{
    const std::string path = m_dir + "/cache.xml";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    // The second name keeps the old file alive, so an overwrite in place would show up as changed
    // text under "held".
    ASSERT_EQ(0, link(path.c_str(), (m_dir + "/held").c_str()));
    ASSERT_TRUE(WriteFileAtomically(path, std::string("new\0text", 8)));
    EXPECT_EQ("old", Read(m_dir + "/held"));
    EXPECT_EQ(std::string("new\0text", 8), Read(path));
    EXPECT_EQ((std::vector<std::string>{"cache.xml", "held"}), FolderEntries(m_dir));

    // Three targets that cannot be replaced: one in a missing folder, one that is itself a folder,
    // and one without a file name. The listing afterwards shows that no temporary file remained.
    EXPECT_FALSE(WriteFileAtomically(m_dir + "/missing/cache.xml", "x"));
    ASSERT_EQ(0, mkdir((m_dir + "/taken").c_str(), 0700));
    EXPECT_FALSE(WriteFileAtomically(m_dir + "/taken", "x"));
    EXPECT_FALSE(WriteFileAtomically(m_dir + "/", "x"));
    EXPECT_EQ((std::vector<std::string>{"cache.xml", "held", "taken"}), FolderEntries(m_dir));
}

TEST_F(PlatformFilesTest, CreateFolderWithParents)
{
    EXPECT_TRUE(CreateFolderWithParents(m_dir + "/a/b/c"));
    // A folder that already exists counts as success, so callers need not check first. A regular
    // file in the way, as the last part or in the middle of the path, is a failure.
    EXPECT_TRUE(CreateFolderWithParents(m_dir + "/a/b/c"));
    EXPECT_TRUE(CreateFolderWithParents(m_dir + "/a/b/c/"));
    struct stat info;
    EXPECT_EQ(0, stat((m_dir + "/a/b/c").c_str(), &info));
    Write("file", "x");
    EXPECT_FALSE(CreateFolderWithParents(m_dir + "/file"));
    EXPECT_FALSE(CreateFolderWithParents(m_dir + "/file/sub"));
    EXPECT_FALSE(CreateFolderWithParents(""));
}

TEST_F(PlatformFilesTest, CacheHome)
{
    const char* old = std::getenv("XDG_CACHE_HOME");
    // The text is copied because a later setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_CACHE_HOME", "/some/where", 1);
    EXPECT_EQ("/some/where", UserCacheHome());
    setenv("XDG_CACHE_HOME", "relative", 1);
    // The result is kept and the variable restored before anything is asserted, since a failed
    // ASSERT returns early and would leave the changed value to later tests.
    std::string fallback = UserCacheHome();
    if (old)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    ASSERT_FALSE(fallback.empty());
    EXPECT_EQ('/', fallback[0]);
    EXPECT_EQ("/.cache", fallback.substr(fallback.size() - 7));
}

}  // namespace
