// Loading the caption drawing from a bundle: the built module draws a
// caption; a missing module, a file that is no module and a library without
// the entry are refused with the reason, the renderer left as it was.
#include "TabCaptionModule.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "DataTypesPageProgramme.h"
#include "TempFolder.h"

namespace
{
// Each Content value selects what Bundle puts at the module's path, and both tests hand the
// resulting folder to LoadTabCaptionModule. The refusal test walks a table of cases with a
// renderer that is already set, then calls that renderer to prove it survived. The success test
// starts from an unset renderer and draws with the one the loader supplied.
enum class Content
{
    kNothing,
    kText,
    kLibraryWithoutEntry,
    kBuiltModule
};

// A bundle folder under the temporary folder with the given module file.
std::string Bundle(const TempFolder& folder, Content content)
{
    std::string bundle = folder.path() + "/Family.bundle";
    const std::string resources = bundle + "/Contents/Resources";
    // mkdir creates a single level, so each parent has to be made before its child.
    mkdir(bundle.c_str(), 0755);
    mkdir((bundle + "/Contents").c_str(), 0755);
    mkdir(resources.c_str(), 0755);
    const std::string module = resources + "/" + kTabCaptionModuleFile;
    switch (content)
    {
        case Content::kNothing: break;
        case Content::kText:
            if (FILE* file = std::fopen(module.c_str(), "w"))
            {
                std::fputs("not a module\n", file);
                std::fclose(file);
            }
            break;
        // A relative link target would resolve against the Resources folder, not the working
        // directory, so the macro has to hold an absolute path.
        case Content::kLibraryWithoutEntry: EXPECT_EQ(symlink(ZLIB_LIBRARY_FILE, module.c_str()), 0); break;
        case Content::kBuiltModule: EXPECT_EQ(symlink(TAB_CAPTION_MODULE, module.c_str()), 0); break;
    }
    return bundle;
}

TEST(TabCaptionModuleTest, RefusalsKeepTheRendererAndSayWhy)
{
    struct Case
    {
        const char* what;
        Content content;
        // When true, Bundle is not called and content is ignored.
        bool emptyBundlePath;
        // A fragment to find in the error, not the whole message, so the varying temporary path in
        // front of it does not matter.
        const char* reason;
    };
    const Case kCases[] = {
        {"no bundle path", Content::kNothing, true, "bundle is not known"},
        {"no module", Content::kNothing, false, "/Contents/Resources/TabCaptionRenderer"},
        {"a text file", Content::kText, false, "/Contents/Resources/TabCaptionRenderer"},
        {"a library without the entry", Content::kLibraryWithoutEntry, false,
         "no entry OsprelRenderTabCaptionPostScript"},
    };
    for (const Case& c : kCases)
    {
        TempFolder folder;
        const std::string bundle = c.emptyBundlePath ? std::string() : Bundle(folder, c.content);
        // Declared inside the loop, so a call made in one case cannot satisfy the check in the
        // next.
        bool called = false;
        TabCaptionRenderer renderer = [&called](const CDataTypeTabCaption&, int, double, double, std::string&) {
            called = true;
            return true;
        };
        std::string error;
        EXPECT_FALSE(LoadTabCaptionModule(bundle, renderer, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        std::string text;
        CDataTypeTabCaption value;
        // Stops the test before an emptied renderer would be called.
        ASSERT_TRUE(renderer) << c.what;
        EXPECT_TRUE(renderer(value, 0, 37, 140, text));
        EXPECT_TRUE(called) << c.what;
    }
}

TEST(TabCaptionModuleTest, TheBuiltModuleDrawsACaption)
{
    TempFolder folder;
    const std::string bundle = Bundle(folder, Content::kBuiltModule);
    TabCaptionRenderer renderer;
    std::string error;
    ASSERT_TRUE(LoadTabCaptionModule(bundle, renderer, error)) << error;
    ASSERT_TRUE(renderer);
    CDataTypeTabCaption value;
    value.setCaptionsFormSerialization({L"Intro"});
    std::string ps;
    ASSERT_TRUE(renderer(value, 0, 37, 140, ps));
    // With start position 0, rfind can match only at index 0, so this checks a prefix; a header
    // further in gives npos.
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u) << ps.substr(0, 80);
    EXPECT_NE(ps.find("%%EOF"), std::string::npos);
    // No room: refused, the text untouched.
    std::string untouched = "kept";
    // Of the three numbers only the last differs from the successful call, 0 instead of 140.
    EXPECT_FALSE(renderer(value, 0, 37, 0, untouched));
    EXPECT_EQ(untouched, "kept");
}
}  // namespace
