// The Finishing pane and its Trimming dialog played through the dialog host
// on the family whose default configuration has a stapler and trimmers, the
// saved options sent through cupsfilter to a validated ticket.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "HostRun.h"

namespace
{

using namespace hosttest;

struct TrimmerHost : HostRun
{
    TrimmerHost()
    {
        bundle = BundleOf("X7Q3");
        ppd = TestPpdOf("X7Q3");
    }
};

// The line of text that holds part, else "".
std::string LineWith(const std::string& text, const std::string& part)
{
    const size_t at = text.find(part);
    if (at == std::string::npos)
        return std::string();
    const size_t newline = text.rfind('\n', at);
    const size_t begin = newline == std::string::npos ? 0 : newline + 1;
    const size_t end = text.find('\n', at);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The output before and from the line "marker"; all of it before when the
// line is missing.
std::pair<std::string, std::string> SplitAt(const std::string& out, const std::string& marker)
{
    const size_t at = out.find(marker + "\n");
    if (at == std::string::npos)
        return {out, std::string()};
    return {out.substr(0, at), out.substr(at)};
}

// Runs the script, saves, and sends the saved options through cupsfilter;
// the ticket, validated.
std::string FinishingTicketOf(HostRun& host, const std::string& script, std::string& out)
{
    const std::string job = host.Path("job.ps");
    WriteFile(job, SamplePostScript());
    const ChildResult run =
        host.Run(kNoSnmp + "load\npanes\nshow Finishing\n" + script + "dump model\ndump controls\nsave\noptions " +
                 host.Path("options") + "\nfilter cupsfilter " + job + " " + host.Path("out") + "\n");
    out = run.out;
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "save: ok\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "filter: exit 0\n")) << run.err;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
    EXPECT_FALSE(Has(run.out, "IDS_")) << run.out;
    std::string ticket;
    EXPECT_TRUE(SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket)) << run.err;
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    return ticket;
}

TEST(FinishingHostTest, AStapleAndTheNineSameUpLayoutReachTheTicket)
{
    TrimmerHost host;
    std::string out;
    const std::string ticket = FinishingTicketOf(host,
                                                 "pick bindingSelection \"1 staple, top left\"\n"
                                                 "pick layoutPopup \"9 same up\"\n",
                                                 out);
    for (const char* expected :
         {"model: Binding = StapleTopLeft\n", "model: Layout = Same Up\n", "model: Pages per sheet = 9-up\n",
          "selected=\"9 same up\"", "selected=\"1 staple, top left\""})
        EXPECT_TRUE(Has(out, expected)) << expected << "\n" << out;
    EXPECT_EQ(TicketValues(ticket, "//j:ResourcePool/j:StitchingParams/@StitchType"),
              std::vector<std::string>{"Corner"});
    EXPECT_EQ(TicketValues(ticket, "//j:ResourcePool/j:LayoutPreparationParams/@NumberUp"),
              std::vector<std::string>{"3 3"})
        << ticket;
}

// Absolute trimming goes with perfect binding in every family's rules, so
// the model resolves the staple and the 9-up layout picked before it away;
// the finished size picked in the Trimming dialog reaches the ticket.
TEST(FinishingHostTest, AFinishedSizePickedInTheTrimmingDialogReachesTheTicket)
{
    HostRun host;
    host.bundle = BundleOf("MirelOrange");
    host.ppd = TestPpdOf("MirelOrange");
    std::string out;
    const std::string ticket = FinishingTicketOf(host,
                                                 "pick bindingSelection \"1 staple, top left\"\n"
                                                 "pick layoutPopup \"9 same up\"\n"
                                                 "pick trimmingPopup Absolute\n"
                                                 "click trimmingProperties\n"
                                                 "pick finishingSizePopup A4\n"
                                                 "ok\n",
                                                 out);
    for (const char* expected : {"model: TrimmingMethod = FinishedSize\n", "model: TrimSizeLongEdge = 210\n",
                                 "model: TrimSizeShortEdge = 297\n", "selected=\"Absolute\""})
        EXPECT_TRUE(Has(out, expected)) << expected << "\n" << out;
    // 210 x 297 mm in points.
    EXPECT_EQ(TicketValues(ticket, "//j:TrimmingParams/@Width"), std::vector<std::string>{"595.3"}) << ticket;
    EXPECT_EQ(TicketValues(ticket, "//j:TrimmingParams/@Height"), std::vector<std::string>{"841.9"});
}

TEST(FinishingHostTest, CancelInTheTrimmingDialogWritesNothing)
{
    // An inner booklet trimmer: relative trimming of the long edge only.
    HostRun host;
    host.bundle = BundleOf("MirelBlue");
    host.ppd = TestPpdOf("MirelBlue");
    const ChildResult run = host.Run(kNoSnmp +
                                     "load\npanes\nshow Finishing\n"
                                     "pick trimmingPopup Relative\n"
                                     "click trimmingProperties\n"
                                     "type longEdgeTextField 15\n"
                                     "ok\n"
                                     "dump model\n"
                                     "click trimmingProperties\n"
                                     "type longEdgeTextField 5\n"
                                     "cancel\n"
                                     "echo cancelled\n"
                                     "dump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const auto parts = SplitAt(run.out, "cancelled");
    ASSERT_FALSE(parts.second.empty()) << run.out;
    for (const std::string& part : {parts.first, parts.second})
    {
        EXPECT_TRUE(Has(part, "model: TrimmingMethod = TrimSize\n")) << part;
        EXPECT_TRUE(Has(part, "model: TrimSizeLongEdge = 1.5\n")) << part;
    }
}

// The model alone keeps a booklet once set: picking another layout changes
// the pages per sheet only. The family's rules forbid a booklet with one
// page per sheet, so the dialog's resolution turns the booklet off.
TEST(FinishingHostTest, NormalPickedAfterABookletWithItsOwnSheetSizeEndsTheBooklet)
{
    TrimmerHost host;
    const ChildResult run = host.Run(kNoSnmp +
                                     "load\npanes\nshow Finishing\n"
                                     "pick layoutPopup Booklet\n"
                                     "pick mediaSize B5\n"
                                     "echo booklet\ndump model\n"
                                     "pick layoutPopup Normal\n"
                                     "echo normal\ndump model\ndump controls\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const auto [before, after] = SplitAt(run.out, "normal");
    ASSERT_FALSE(after.empty()) << run.out;
    for (const char* expected : {"model: Layout = Booklet\n", "model: mediaSizeSelection = MediaSizeExplicit\n",
                                 "model: outputMediaSize = JIS B5\n"})
        EXPECT_TRUE(Has(before, expected)) << expected << "\n" << before;
    for (const char* expected : {"model: Layout = Normal\n", "model: Pages per sheet = 1-up\n",
                                 "model: mediaSizeSelection = MediaSizeOther\n"})
        EXPECT_TRUE(Has(after, expected)) << expected << "\n" << after;
    EXPECT_TRUE(Has(LineWith(after, "id=layoutPopup "), "selected=\"Normal\"")) << after;
    EXPECT_TRUE(Has(LineWith(after, "id=mediaSize "), " disabled ")) << after;
}

TEST(FinishingHostTest, WithoutAStaplerTheBindingPopupHasNoStaples)
{
    // A saved preset whose configuration has the copy tray only.
    const std::string preset = "setting " + kPrefix +
                               "MacDriverIdentifier Classic64bit\n"
                               "setting " +
                               kPrefix + "CurrentPrinterConfiguration CopyTray\n";
    const std::string script =
        "load\npanes\nshow Finishing\ndump model\n"
        "pick bindingSelection \"1 staple, top left\"\n";
    for (bool withStapler : {true, false})
    {
        SCOPED_TRACE(withStapler ? "default configuration" : "copy tray only");
        TrimmerHost host;
        const ChildResult run = host.Run(kNoSnmp + (withStapler ? std::string() : preset) + script + "dump model\n");
        EXPECT_EQ(Has(run.out, "model: CurrentPrinterConfiguration = CopyTray\n"), !withStapler) << run.out;
        EXPECT_EQ(run.exitStatus == 0, withStapler) << run.out << run.err;
        EXPECT_EQ(Has(run.out, "model: Binding = StapleTopLeft\n"), withStapler) << run.out;
    }
}

// The stacker-stapler Z3 on its own: the configuration pane switches to it,
// the Finishing pane offers its two trays, and the tray picked is the
// output bin of the ticket.
TEST(FinishingHostTest, TheStackerStaplerZ3AloneCanBeChosenAndItsTrayReachesTheTicket)
{
    TrimmerHost host;
    std::string script = "show Configuration\n";
    for (const char* module :
         {"FolderW8", "PerfectBinderH6", "PuncherN3", "StackerHCS3_1", "StackerStaplerQZ", "TrimmerQ7", "TrimmerH6"})
        script += std::string("pick ") + module + " Off\n";
    script +=
        "pick StackerStaplerZ3 On\nshow Finishing\nitems outputPopup\n"
        "pick outputPopup \"Stacker stapler QZ, upper tray\"\n";
    std::string out;
    const std::string ticket = FinishingTicketOf(host, script, out);
    EXPECT_FALSE(Has(out, "alert shown: ")) << out;
    EXPECT_TRUE(Has(out,
                    "item: Stacker stapler QZ, upper tray = StackerStaplerZ3_UpperTray\n"
                    "item: Stacker stapler QZ, lower tray = StackerStaplerZ3_LowerTray\n"))
        << out;
    EXPECT_TRUE(Has(out, "model: PrintDelivery = StackerStaplerZ3_UpperTray\n")) << out;
    EXPECT_EQ(TicketValues(ticket, "//j:DigitalPrintingParams/@OutputBin"),
              std::vector<std::string>{"StackerStapler_UpperTray"})
        << ticket;
}

// Perfect binding is a process of its own, not a staple position: its
// entries say so, as the staple entries name theirs.
TEST(FinishingHostTest, ThePerfectBindingEntriesNameTheProcess)
{
    TrimmerHost host;
    const ChildResult run =
        host.Run(kNoSnmp + "load\npanes\nshow com.vek.rvx.pde.FinishingKind\nitems bindingSelection\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    for (const char* item :
         {"item: Perfect binding, left = PerfectBindLocationLeft\n",
          "item: Perfect binding, right = PerfectBindLocationRight\n",
          "item: Perfect binding, top = PerfectBindLocationTop\n",
          "item: Perfect binding, bottom = PerfectBindLocationBottom\n", "item: 2 staples, left = StapleDualLeft\n"})
        EXPECT_TRUE(Has(run.out, item)) << item << run.out;
    for (const char* bare : {"item: Left = ", "item: Right = ", "item: Top = ", "item: Bottom = "})
        EXPECT_FALSE(Has(run.out, bare)) << bare << run.out;
}

}  // namespace
