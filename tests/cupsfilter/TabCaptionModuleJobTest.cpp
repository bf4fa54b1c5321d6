// The caption drawing as a module of the bundle: the filter links none of
// the drawing libraries, loads the module only for a job with captions, and
// fails such a job when the module is missing rather than print it without
// its captions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataModelKey.h"
#include "DataTypesPageProgramme.h"
#include "FilterTestSupport.h"
#include "PrivateCupsd.h"

namespace
{

const char kModule[] = "/Contents/Resources/TabCaptionRenderer";

// Two simplex steps of a page each on tab stock, a caption per page.
std::string CaptionOptions()
{
    const TLQ550_CMedia tab(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    for (int page = 1; page <= 2; ++page)
    {
        SPageProgramStepDataTag& step = programme->m_sPageProgram.aPageProgramStepDataVector[page - 1];
        step.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(0);
        step.sRangeMin = static_cast<int16_t>(page);
        step.sRangeMax = static_cast<int16_t>(page);
        step.mediaId = tab;
    }
    auto captions = std::make_unique<CDataTypeTabCaption>();
    captions->setCaptionsFormSerialization({L"Intro", L"Methods"});
    captions->m_iCaptions = 2;
    captions->m_iFontSize = 18;
    return "com.vek.print.printsettings.PageProgrammerDataTypeJSONString=" +
           *CompressAndEncode(programme->SerializedString()) +
           " com.vek.print.printsettings.SerializedTabCaptionDataType=" +
           *CompressAndEncode(captions->SerializedString());
}

std::string Document()
{
    return "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n%%BeginSetup\n%%EndSetup\n"
           "%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\nshowpage\n%%PageTrailer\n"
           "%%Page: 2 2\n%%BeginPageSetup\n%%EndPageSetup\nshowpage\n%%PageTrailer\n%%Trailer\n%%EOF\n";
}

ChildResult RunJob(const std::string& program, const std::string& options)
{
    ChildOptions run;
    run.program = program;
    run.env = {"PATH=/usr/bin:/bin", "PPD=" + TestPpdOf("Dovrin")};
    run.stdinData = Document();
    run.timeoutSeconds = 120;
    return RunChild({"q", "1", "u", "t", "1", options}, run);
}

// The caption's own page, as the injector wraps it.
const char kCaption[] = "/BeforeTabCaption save def";

TEST(TabCaptionModuleJobTest, TheFilterLinksNoDrawingLibrary)
{
    ChildOptions options;
    options.env = {"PATH=/usr/bin:/bin"};
    const ChildResult dynamic = RunChild({"/usr/bin/readelf", "-d", FilterOf("Dovrin")}, options);
    ASSERT_EQ(dynamic.exitStatus, 0) << dynamic.err;
    ASSERT_NE(dynamic.out.find("(NEEDED)"), std::string::npos) << dynamic.out;
    for (const char* library : {"libcairo", "libpango", "libfontconfig", "libfreetype", "libharfbuzz"})
        EXPECT_EQ(dynamic.out.find(library), std::string::npos) << library << "\n" << dynamic.out;
    // The module beside it has them.
    const ChildResult module = RunChild({"/usr/bin/readelf", "-d", BundleOf("Dovrin") + kModule}, options);
    ASSERT_EQ(module.exitStatus, 0) << module.err;
    EXPECT_NE(module.out.find("libpangocairo"), std::string::npos) << module.out;
}

TEST(TabCaptionModuleJobTest, ACaptionJobWithoutTheModuleFailsAndOthersPrint)
{
    // A hard-linked copy of the bundle without the module.
    BuildFolder root;
    ASSERT_FALSE(root.path().empty());
    const std::string bundle = root.path() + "/Dovrin.bundle";
    ChildOptions copy;
    copy.env = {"PATH=/usr/bin:/bin"};
    ASSERT_EQ(RunChild({"/bin/cp", "-al", BundleOf("Dovrin"), bundle}, copy).exitStatus, 0);
    ASSERT_EQ(std::remove((bundle + kModule).c_str()), 0);
    const std::string filter = bundle + "/Contents/Resources/Osprel";

    const ChildResult captions = RunJob(filter, CaptionOptions());
    EXPECT_EQ(captions.exitStatus, 1) << captions.err;
    EXPECT_TRUE(captions.out.empty()) << captions.out.substr(0, 200);
    EXPECT_NE(captions.err.find("ERROR: cupsfilter - the job has tab captions, but their renderer cannot be "
                                "loaded: " +
                                bundle + kModule),
              std::string::npos)
        << captions.err;

    // Without captions nothing is loaded: the job prints.
    const ChildResult plain = RunJob(filter, "");
    EXPECT_EQ(plain.exitStatus, 0) << plain.err;
    EXPECT_NE(plain.out.find(Document()), std::string::npos);

    // The same caption job through the whole bundle has its captions.
    const ChildResult whole = RunJob(FilterOf("Dovrin"), CaptionOptions());
    EXPECT_EQ(whole.exitStatus, 0) << whole.err;
    EXPECT_EQ(whole.err.find("ERROR:"), std::string::npos) << whole.err;
    std::size_t pages = 0;
    for (std::size_t at = 0; (at = whole.out.find(kCaption, at)) != std::string::npos; ++at)
        ++pages;
    EXPECT_EQ(pages, 2u);
}

TEST(TabCaptionModuleJobTest, TheInstalledFilterFindsTheInstalledModule)
{
    BuildFolder root;
    ASSERT_FALSE(root.path().empty());
    ChildOptions options;
    options.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    options.timeoutSeconds = 120;
    const ChildResult install =
        RunChild({CMAKE_COMMAND, "--install", OSPREL_BINARY_DIR, "--prefix", root.path() + "/usr"}, options);
    ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;
    // Run as CUPS runs it: through the filter folder's link.
    const ChildResult run = RunJob(root.path() + "/usr/lib/cups/filter/osprel-dovrin", CaptionOptions());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err.find("ERROR:"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(kCaption), std::string::npos);
    EXPECT_NE(install.out.find("lib/osprel/Dovrin.bundle" + std::string(kModule)), std::string::npos) << install.out;
}
}  // namespace
