// End to end: captions committed in the dialog for a programme with tab
// pages 3-5 go through the bridge's preset save into job options, and
// Osprel, run by the real cupsfilter with the family's test PPD, prints one
// caption page per captioned tab page, which Ghostscript renders.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "BuildFolder.h"
#include "ChildProcess.h"
#include "DataModelKey.h"
#include "GhostscriptRender.h"
#include "TabCaptionDialogFixture.h"

namespace
{
using C = TLQ550_TabCaptionViewController;

const char kCupsfilter[] = "/usr/sbin/cupsfilter";

// A blank job of six pages with page setup sections, where captions go.
std::string SixPages()
{
    std::string ps =
        "%!PS-Adobe-3.0\n%%Pages: 6\n%%EndComments\n%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    for (int p = 1; p <= 6; ++p)
        ps += "%%Page: " + std::to_string(p) + " " + std::to_string(p) +
              "\n%%BeginPageSetup\n%%EndPageSetup\nshowpage\n%%PageTrailer\n";
    return ps + "%%Trailer\n%%EOF\n";
}

// The caption area of tab k on the 632 x 841 point tab sheet, tab 1 at the top.
int TabInk(const RenderedPage& page, int tab)
{
    const int top = 841 - (tab - 1) * 168;
    return page.InkIn(596, top - 168, 632, top);
}

class TabCaptionJobTest : public TabCaptionDialogTest
{
};

TEST_F(TabCaptionJobTest, CommittedCaptionsPrintOnTheirTabPagesThroughCupsfilter)
{
    // The working programme as the page programmer hands it over, and in
    // the store as its dialog commits it.
    const std::wstring programme = ProgrammeJson(kTabPages3To5);
    PlatformDictionary items;
    items.setString("PageProgrammerDataTypeJSONString", stringFromWString(programme));
    ASSERT_TRUE(bridge->TrySetDataItems(items));

    C& c = Open(kTabPages3To5);
    ASSERT_TRUE(c.outlet<ui::Button>("addButton")->performClick());
    EditCaption(0, "Intro");
    EditCaption(1, "Methods");
    EditCaption(2, "Index");
    services.script().OK();
    ASSERT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseOK) << services.modal().lastError();
    ASSERT_EQ(StoredCaptions(), "Intro|Methods|Index");

    // The preset save: the captions travel compressed.
    const PlatformDictionary preset = bridge->TryGetSettingsForPreset();
    std::string saved;
    ASSERT_TRUE(preset.TryGetString("SerializedTabCaptionDataType", saved));
    EXPECT_EQ(saved.find("Intro"), std::string::npos);
    const std::optional<std::string> inflated = DecodeAndInflate(saved);
    ASSERT_TRUE(inflated);
    EXPECT_NE(inflated->find("\"Methods\""), std::string::npos);

    std::vector<std::string> argv = {kCupsfilter,      "-p", std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd", "-m",
                                     "printer/osprel", "-e"};
    // The job carries the preset's keys that the filter reads.
    for (const auto& key : bridge->GetDataKeys())
    {
        std::string value;
        if (!(key->presetToDM & DataModelKey::FILTER_READS) || !preset.TryGetString(key->iDataKey, value))
            continue;
        argv.push_back("-o");
        argv.push_back(MacDataModelInterface::GetFQDNForKey(key->iDataKey) + "=" + value);
    }
    BuildFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string job = folder.path() + "/job.ps";
    std::ofstream(job, std::ios::binary) << SixPages();
    argv.push_back(job);
    ChildOptions run;
    run.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    run.timeoutSeconds = 120;
    const ChildResult result = RunChild(argv, run);
    ASSERT_TRUE(result.started);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err.find("ERROR:"), std::string::npos) << result.err;

    const std::string::size_type start = result.out.find("%!PS-Adobe-3.0\n");
    ASSERT_NE(start, std::string::npos);
    const GhostscriptResult gs = RenderPostscript(result.out.substr(start), folder.path(), "page");
    ASSERT_TRUE(gs.ran) << gs.output;
    EXPECT_FALSE(gs.HasError()) << gs.output;
    ASSERT_EQ(gs.pages.size(), 6u);
    for (int p = 0; p < 6; ++p)
    {
        const RenderedPage& page = gs.pages[p];
        const bool tabPage = p >= 2 && p <= 4;
        EXPECT_EQ(page.width, tabPage ? 632 : 595) << "page " << p + 1;
        if (!tabPage)
        {
            EXPECT_EQ(page.Ink(), 0) << "page " << p + 1;
            continue;
        }
        // Tab page k carries caption k on tab k, nothing on the other tabs.
        for (int tab = 1; tab <= 5; ++tab)
        {
            if (tab == p - 1)
                EXPECT_GT(TabInk(page, tab), 10) << "page " << p + 1 << " tab " << tab;
            else
                EXPECT_EQ(TabInk(page, tab), 0) << "page " << p + 1 << " tab " << tab;
        }
    }
}
}  // namespace
