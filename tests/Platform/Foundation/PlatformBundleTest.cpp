/*
 * Checks how a bundle folder is derived from a program's path and how resources are looked up
 * inside it. The first two tests work on plain paths and a fixture bundle. The last one copies the
 * running test program into a temporary bundle and starts the copy, which recognises its role by
 * an environment variable and reports through its exit status.
 */
#include "PlatformBundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

TEST(PlatformBundleTest, BundleFolderOfPath)
{
    struct Case
    {
        const char* path;
        bool found;
        const char* folder;
    };
    // The first "/Contents/Resources/" decides, and the slash after it is required. A bundle at
    // the root is found with an empty folder name, so callers must go by the return value and not
    // by the text.
    const Case kCases[] = {
        {"/opt/vek/Quarn.bundle/Contents/Resources/Osprel", true, "/opt/vek/Quarn.bundle"},
        {"/a/Contents/Resources/b/Contents/Resources/c", true, "/a"},
        {"/Contents/Resources/Osprel", true, ""},
        {"/usr/lib/cups/filter/Osprel", false, "untouched"},
        {"/a/Contents/Resources", false, "untouched"},
        {"", false, "untouched"},
    };
    for (const Case& c : kCases)
    {
        std::string folder = "untouched";
        EXPECT_EQ(c.found, TryGetBundleFolderOfPath(c.path, folder)) << c.path;
        EXPECT_EQ(c.folder, folder) << c.path;
    }
}

TEST(PlatformBundleTest, PathForResource)
{
    PlatformBundle bundle(std::string(OSPREL_TEST_DIR) + "/fixtures/Test.bundle");
    EXPECT_EQ(bundle.BundlePath() + "/Contents/Resources/DeviceSpecificSettings.xml",
              bundle.PathForResource("DeviceSpecificSettings", "xml"));
    // Name and extension must both match; a miss gives an empty string and no exception.
    EXPECT_EQ("", bundle.PathForResource("DeviceSpecificSettings", "Vek"));
    EXPECT_EQ("", bundle.PathForResource("Missing", "xml"));
}

// A copy of this program inside a bundle folder finds that folder from its
// own resolved path; the copy runs this same test with the folder it expects.
TEST(PlatformBundleTest, ProgramInsideABundleFindsItsFolder)
{
    if (const char* expected = std::getenv("OSPREL_EXPECTED_BUNDLE"))
    {
        std::string folder;
        ASSERT_TRUE(TryGetBundleFolderOfExecutable(folder));
        EXPECT_EQ(expected, folder);
        // Without this return the copy would go on to create and start a copy of itself.
        return;
    }
    std::string unbundled = "untouched";
    EXPECT_FALSE(TryGetBundleFolderOfExecutable(unbundled));
    EXPECT_EQ("untouched", unbundled);

    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char root[] = "/tmp/bundletestXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(root));
    const std::string bundle = std::string(root) + "/Family.bundle";
    const std::string program = bundle + "/Contents/Resources/Osprel";
    ASSERT_EQ(0, mkdir(bundle.c_str(), 0700));
    ASSERT_EQ(0, mkdir((bundle + "/Contents").c_str(), 0700));
    ASSERT_EQ(0, mkdir((bundle + "/Contents/Resources").c_str(), 0700));
    {
        // The inner block closes the output before the program is started; Linux refuses to
        // execute a file that is still open for writing.
        std::ifstream self("/proc/self/exe", std::ios::binary);
        std::ofstream copy(program, std::ios::binary);
        copy << self.rdbuf();
    }
    ASSERT_EQ(0, chmod(program.c_str(), 0700));

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back("OSPREL_EXPECTED_BUNDLE=" + bundle);
    // These pointers lead into the strings of env, so they are collected after the last push_back,
    // which could have moved the strings.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    // Restricts the copy to this one test, so its exit status reflects nothing else.
    std::string filter = "--gtest_filter=PlatformBundleTest.ProgramInsideABundleFindsItsFolder";
    std::string argv0 = program;
    std::vector<char*> argv = {&argv0[0], &filter[0], nullptr};
    pid_t pid;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()));
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Removal goes from the inside out because rmdir accepts only empty folders.
    unlink(program.c_str());
    rmdir((bundle + "/Contents/Resources").c_str());
    rmdir((bundle + "/Contents").c_str());
    rmdir(bundle.c_str());
    rmdir(root);
}

}  // namespace
