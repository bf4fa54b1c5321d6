// The installed tree, staged as a packager stages it (DESTDIR, prefix /usr):
// programs under lib, nothing architecture-dependent under share, a filter
// per family that prints through CUPS with the installed PPD, and a manifest
// that names every file and link the install made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildFolder.h"
#include "ChildProcess.h"
#include "FilterTestSupport.h"

namespace
{
namespace fs = std::filesystem;

const char kElfMagic[] = {0x7f, 'E', 'L', 'F'};
const char* const kPrograms[] = {"Osprel", "ConstraintHost", "Merivane", "TabCaptionRenderer"};

bool IsElf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, sizeof(magic));
    return in.gcount() == 4 && std::memcmp(magic, kElfMagic, sizeof(magic)) == 0;
}

std::string FilterNameOf(const std::string& family)
{
    std::string name = "osprel-" + family;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

class InstallTreeTest : public ::testing::Test
{
protected:
    // One staged install for the whole suite.
    static void SetUpTestSuite()
    {
        s_root = std::make_unique<BuildFolder>();
        if (s_root->path().empty())
            return;
        ChildOptions options;
        options.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "DESTDIR=" + Stage()};
        options.timeoutSeconds = 120;
        // The component's own manifest: other tests install from this build
        // folder at the same time and rewrite the plain one. Each test of this
        // suite runs in a process of its own and installs too, so the install
        // and the read of its manifest hold a lock together.
        const std::string lockPath = std::string(OSPREL_BINARY_DIR) + "/install_manifest_Unspecified.lock";
        const int lock = open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        if (lock >= 0)
            flock(lock, LOCK_EX);
        s_install = RunChild(
            {CMAKE_COMMAND, "--install", OSPREL_BINARY_DIR, "--prefix", "/usr", "--component", "Unspecified"}, options);
        s_manifest = ReadFile(std::string(OSPREL_BINARY_DIR) + "/install_manifest_Unspecified.txt");
        if (lock >= 0)
            close(lock);
    }
    static void TearDownTestSuite() { s_root.reset(); }

    void SetUp() override
    {
        ASSERT_FALSE(s_root->path().empty());
        ASSERT_EQ(s_install.exitStatus, 0) << s_install.out << s_install.err;
    }

    static std::string Stage() { return s_root->path() + "/stage"; }
    static std::string Usr() { return Stage() + "/usr"; }

    static std::unique_ptr<BuildFolder> s_root;
    static ChildResult s_install;
    static std::string s_manifest;
};

std::unique_ptr<BuildFolder> InstallTreeTest::s_root;
ChildResult InstallTreeTest::s_install;
std::string InstallTreeTest::s_manifest;

TEST_F(InstallTreeTest, ProgramsLieUnderLibAndNoneUnderShare)
{
    for (const std::string& family : kFamilies)
    {
        const fs::path resources = Usr() + "/lib/osprel/" + family + ".bundle/Contents/Resources";
        for (const char* program : kPrograms)
            EXPECT_TRUE(IsElf(resources / program)) << resources / program;
        EXPECT_TRUE(fs::is_regular_file(resources / "DeviceSpecificSettings.xml")) << family;
        EXPECT_TRUE(fs::is_regular_file(Usr() + "/share/ppd/osprel/" + family + ".ppd")) << family;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(Usr() + "/share", error), end; !error && it != end; it.increment(error))
        EXPECT_FALSE(it->is_regular_file() && IsElf(it->path())) << it->path();
    EXPECT_FALSE(error) << error.message();
}

// CUPS finds the filter the installed PPD names in its ServerBin, here the
// staged one; the link leads the filter to its bundle's resources.
TEST_F(InstallTreeTest, EachInstalledFilterWritesItsTicketThroughCupsfilter)
{
    const std::string conf = s_root->path() + "/cups-files.conf";
    WriteFile(conf, "ServerBin " + Usr() + "/lib/cups\n");
    const std::string job = s_root->path() + "/job.ps";
    WriteFile(job, SamplePostScript());
    for (const std::string& family : kFamilies)
    {
        SCOPED_TRACE(family);
        const fs::path link = Usr() + "/lib/cups/filter/" + FilterNameOf(family);
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), "../../osprel/" + family + ".bundle/Contents/Resources/Osprel");
        ChildOptions options;
        options.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
        options.timeoutSeconds = 120;
        const ChildResult run =
            RunChild({"/usr/sbin/cupsfilter", "-c", conf, "-p", Usr() + "/share/ppd/osprel/" + family + ".ppd", "-m",
                      "printer/osprel", "-e", "-n", "2", job},
                     options);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        std::string ticket;
        ASSERT_TRUE(SplitOutput(run.out, SamplePostScript(), ticket)) << run.out.substr(0, 400);
        std::string why;
        EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
        EXPECT_NE(ticket.find("Amount=\"2\""), std::string::npos) << ticket;
    }
}

TEST_F(InstallTreeTest, TheManifestNamesEveryInstalledFileAndLink)
{
    std::istringstream manifest(s_manifest);
    std::set<std::string> listed;
    for (std::string line; std::getline(manifest, line);)
        listed.insert(line);
    for (const std::string& family : kFamilies)
        EXPECT_EQ(listed.count("/usr/lib/cups/filter/" + FilterNameOf(family)), 1u) << family;

    // What an uninstall from the manifest would leave behind, folders aside.
    std::set<std::string> installed;
    std::error_code error;
    for (fs::recursive_directory_iterator it(Stage(), error), end; !error && it != end; it.increment(error))
        if (it->is_symlink() || !it->is_directory())
            installed.insert(it->path().string().substr(Stage().size()));
    ASSERT_FALSE(error) << error.message();
    std::vector<std::string> unlisted;
    std::set_difference(installed.begin(), installed.end(), listed.begin(), listed.end(), std::back_inserter(unlisted));
    EXPECT_EQ(unlisted, std::vector<std::string>{});
    std::vector<std::string> missing;
    std::set_difference(listed.begin(), listed.end(), installed.begin(), installed.end(), std::back_inserter(missing));
    EXPECT_EQ(missing, std::vector<std::string>{});
}
}  // namespace
