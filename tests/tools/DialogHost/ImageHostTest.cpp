// The image pane and its image shift dialog played by the host program on
// the Dovrin bundle, through to the ticket Osprel writes under cupsfilter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "HostRun.h"

namespace
{

using namespace hosttest;

// Steps that bring up the image pane. The text ends with a newline, so a test can append its own
// steps directly.
const char kShowImage[] = "load\npanes\nshow com.vek.rvx.pde.ImageKind\n";

// Put ahead of "load" in the scripts here, so that printer communication is already off when the
// host carries that step out.
std::string NoPrinter()
{
    return "setting " + kPrefix + "EnableSNMP No\n";
}

// The keywords of the "item: TITLE = KEYWORD" lines that follow the line
// "# " + name, in their order.
std::vector<std::string> ItemKeywords(const std::string& out, const std::string& name)
{
    std::vector<std::string> keywords;
    // The header is what the script's "echo # NAME" step printed just before "items"; it tells one
    // popup's list from another's in the same output.
    std::size_t at = out.find("# " + name + "\n");
    // A missing header and a header with no items after it both give an empty list.
    if (at == std::string::npos)
        return keywords;
    // Moves from the header to the start of the line after it.
    at = out.find('\n', at) + 1;
    // The first line of another kind ends the list, so later output is not mixed in.
    while (out.compare(at, 6, "item: ") == 0)
    {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        // Searches from the right, so a title that contains " = " itself is not cut short. For
        // "item: 600 x 600 dpi = 600 x 600" the keyword is "600 x 600".
        keywords.push_back(line.substr(line.rfind(" = ") + 3));
        at = end + 1;
    }
    return keywords;
}

// Follows the typed values through each stage: the model, the saved options and finally the ticket
// that the filter run puts ahead of the document.
TEST(ImageHostTest, AResolutionAndAFrontShiftTypedInTheDialogReachTheTicket)
{
    HostRun host;
    const std::string job = host.Path("job.ps");
    // The filter step at the end of the script reads this file, so it has to exist before the host
    // starts.
    WriteFile(job, SamplePostScript());
    const ChildResult run = host.Run(NoPrinter() + kShowImage +
                                     "pick resolutionPopup \"600 x 600 dpi\"\n"
                                     "pick imageShiftPopup Independent\n"
                                     "click imageShiftProperties\n"
                                     "type frontHorText 15\n"
                                     "type frontVerText -20\n"
                                     "ok\n"
                                     "save\ndump model\ndump options\n"
                                     "filter cupsfilter " +
                                     job + " " + host.Path("out") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // The fields take tenths: 15 typed is 1.5 in the model, and -20 is -2.
    for (const char* line : {"model: Resolution = 600 x 600\n", "model: Image shift = Independent\n",
                             "model: Front Horizontal Image Shift = 1.5\n", "model: Front Vertical Image Shift = -2\n",
                             "save: ok\n", "filter: exit 0\n"})
        EXPECT_TRUE(Has(run.out, line)) << line << run.out;
    // In the option's name the blanks of the model's name are written as plus signs.
    EXPECT_TRUE(Has(run.out, "option: " + kPrefix + "Front+Horizontal+Image+Shift = 1.5\n")) << run.out;

    std::string ticket;
    // Splits the output at the sample document, which must come through unchanged; without a
    // ticket the checks below would have nothing to look at.
    ASSERT_TRUE(SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket)) << run.err;
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    // 1.5 mm across and 2 mm down (the ticket's y grows upwards) in points.
    for (const char* expected : {"Resolution=\"600 600\"", "ShiftFront=\"4.252 5.669\""})
        EXPECT_TRUE(Has(ticket, expected)) << expected << "\n" << ticket;
}

// Nothing is picked in imageShiftPopup, so the button stays out of reach. The host must report the
// step and exit with 1 instead of passing over it.
TEST(ImageHostTest, WithPrinterDefaultThePropertiesButtonCannotBeClicked)
{
    HostRun host;
    const ChildResult run = host.Run(NoPrinter() + kShowImage + "click imageShiftProperties\n");
    EXPECT_EQ(run.exitStatus, 1) << run.out;
    EXPECT_TRUE(Has(run.err, "control \"imageShiftProperties\" does not take this step")) << run.err;
}

// Opens the dialog twice in one session: the first visit is cancelled, the second confirmed.
TEST(ImageHostTest, CancelInTheDialogLeavesTheShiftsAndTheSessionGoesOn)
{
    HostRun host;
    const ChildResult run = host.Run(NoPrinter() + kShowImage +
                                     "pick imageShiftPopup \"Back mirrors front\"\n"
                                     "click imageShiftProperties\ntype frontHorText 15\ncancel\n"
                                     "click imageShiftProperties\ntype frontVerText 7\nok\n"
                                     "dump model\ndump controls\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // The 15 typed before the cancel must not return with the later "ok", which confirms only the
    // vertical 7, shown as 0.7.
    EXPECT_TRUE(Has(run.out, "model: Front Horizontal Image Shift = 0\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: Front Vertical Image Shift = 0.7\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: Image shift = Back Mirrors Front\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

// The bridge lists these keywords in an order that is not their byte order.
TEST(ImageHostTest, PopupsListTheirEntriesInTheOrderOfTheBridgesValueTable)
{
    HostRun host;
    const ChildResult run = host.Run(NoPrinter() + kShowImage +
                                     "echo # resolutionPopup\nitems resolutionPopup\n"
                                     "echo # imageShiftPopup\nitems imageShiftPopup\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // The tables give the full order; a popup may show fewer entries, since a configuration need
    // not offer them all.
    const struct
    {
        const char* popup;
        std::vector<std::string> table;
    } kCases[] = {
        {"resolutionPopup", {"Default", "300 x 300", "600 x 600", "600 x 1200", "1200 x 1200", "600 x 2400"}},
        {"imageShiftPopup",
         {"Printer Default", "Independent", "Back As Front", "Back Mirrors Front", "Cover And Body"}},
    };
    for (const auto& c : kCases)
    {
        const std::vector<std::string> shown = ItemKeywords(run.out, c.popup);
        // With fewer than three entries the comparison of the order would prove little.
        ASSERT_GE(shown.size(), 3u) << c.popup << "\n" << run.out;
        // Keeps the table's order and drops what the popup does not show. An entry the table
        // lacks, or one shown twice, makes the two lists differ.
        std::vector<std::string> expected;
        for (const std::string& keyword : c.table)
            if (std::find(shown.begin(), shown.end(), keyword) != shown.end())
                expected.push_back(keyword);
        EXPECT_EQ(shown, expected) << c.popup << "\n" << run.out;
        // Guards the test itself: in byte order "600 x 1200" would come before "600 x 600", so a
        // popup that merely sorted its keywords cannot pass.
        EXPECT_FALSE(std::is_sorted(shown.begin(), shown.end())) << c.popup << "\n" << run.out;
    }
}

// Cover and body shift is made for perfect binding, and the rules undo it
// without: a configuration with no perfect binder never offers it.
TEST(ImageHostTest, CoverAndBodyShiftIsOfferedWhereTheConfigurationBindsPerfectly)
{
    const struct
    {
        const char* family;
        bool offered;
    } kCases[] = {
        {"Dovrin", false},
        {"MirelOrange", true},
    };
    for (const auto& c : kCases)
    {
        HostRun host;
        // Bundle and PPD have to be changed together and before Run, which passes both to the
        // host.
        host.bundle = BundleOf(c.family);
        host.ppd = TestPpdOf(c.family);
        const ChildResult run =
            host.Run(NoPrinter() + kShowImage + "echo # imageShiftPopup\nitems imageShiftPopup\ndump lists\n");
        ASSERT_EQ(run.exitStatus, 0) << c.family << "\n" << run.out << run.err;
        const std::vector<std::string> shown = ItemKeywords(run.out, "imageShiftPopup");
        // An exact count, so an entry offered twice fails as well.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "Cover And Body"), c.offered ? 1 : 0) << c.family;
        // Independent is expected in both families. It shows that the list was really read, so the
        // absence of the other entry means something.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "Independent"), 1) << c.family << "\n" << run.out;
        // The dumped lists must agree with the popup on whether the entry is offered.
        EXPECT_EQ(Has(run.out, "list: Image shift: Cover And Body = "), c.offered) << c.family << "\n" << run.out;
    }
}

// Quarn's halftone mode has separate text and graphics screens and no
// whole-page screen: the store keeps nothing a whole-page pick writes, so the
// image pane's halftone popup offers nothing there. Elsewhere it offers the
// screens of the family's mode, each taken (see PopupChoiceHostTest).
TEST(ImageHostTest, TheHalftonePopupOffersOnlyScreensTheFamilysModeKeeps)
{
    const struct
    {
        // The whole list in its expected order, which here is byte order: Halftone106lpi stands
        // ahead of Halftone85lpi because "1" sorts before "8".
        const char* family;
        std::vector<std::string> screens;
    } kCases[] = {
        {"Quarn", {}},
        {"Dovrin",
         {"Halftone106lpi", "Halftone125lpi", "Halftone141lpi", "Halftone180lpi", "Halftone85lpi",
          "HalftonePrinterDefault"}},
    };
    for (const auto& c : kCases)
    {
        HostRun host;
        host.bundle = BundleOf(c.family);
        host.ppd = TestPpdOf(c.family);
        const ChildResult run = host.Run(NoPrinter() + kShowImage + "echo # halftonePopup\nitems halftonePopup\n");
        // Checked first because a host that failed before the "items" step would also give an
        // empty list, just what Quarn is expected to show.
        ASSERT_EQ(run.exitStatus, 0) << c.family << "\n" << run.out << run.err;
        EXPECT_EQ(ItemKeywords(run.out, "halftonePopup"), c.screens) << c.family << "\n" << run.out;
    }
}

}  // namespace
