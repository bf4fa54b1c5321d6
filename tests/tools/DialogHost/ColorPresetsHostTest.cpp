// The Color pane and its custom dialog played by the host program on the
// built Dovrin bundle: before any colour set has arrived from a printer, and
// with the colour set that python's http.server serves beside a real snmpd
// on the same port number of 127.0.0.1.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../RVX/RVX/CustomColorPreset/BundleCopy.h"
#include "FilterTestSupport.h"
#include "HostRun.h"
#include "PeerServers.h"

namespace
{

using namespace hosttest;

// The eleven values the custom dialog edits and the preset.
const char* const kColourKeys[] = {"colorTicket",       "RgbSourceProfile",      "RgbRenderingIntent",
                                   "RgbOverrule",       "CmykSourceProfile",     "CmykRenderingIntent",
                                   "CmykOverrule",      "SpotColourMatching",    "Halftone text",
                                   "Halftone graphics", "ColorMappingGroupName", "colorPreset"};

// The colour values of every "dump model" between two echo marks.
std::map<std::string, std::string> ColourValuesBetween(const std::string& out, const std::string& from,
                                                       const std::string& to)
{
    // Only the first occurrence of the start mark counts, so a caller that wants a later dump has
    // to cut the output down to that point first.
    const size_t begin = out.find(from + "\n");
    // The search for the end mark begins at the start mark, which lets several dumps share one end
    // mark such as "end". When the start mark is missing, begin is npos, this search fails as
    // well, and the map comes back empty.
    const size_t end = out.find(to + "\n", begin);
    std::map<std::string, std::string> values;
    if (begin == std::string::npos || end == std::string::npos)
        return values;
    std::istringstream lines(out.substr(begin, end - begin));
    std::string line;
    while (std::getline(lines, line))
    {
        for (const char* key : kColourKeys)
        {
            // The trailing " = " makes the key match as a whole name, so a longer name that starts
            // with the same letters is not taken for it. "model: colorTicket = Color" gives
            // values["colorTicket"] = "Color". A key without a line stays out of the map, and a
            // repeated key keeps its last value.
            const std::string prefix = std::string("model: ") + key + " = ";
            if (line.compare(0, prefix.size(), prefix) == 0)
                values[key] = line.substr(prefix.size());
        }
    }
    return values;
}

// Every script in these tests goes through these three commands. Settings are put in front of
// them, so they are in place before "load" runs.
const char kOpen[] = "load\npanes\nshow Color\n";

// The model keeps 20 characters of a community.
const char kCommunity[] = "Cq4colourSetSecret";

// Builds one preset of the colour set. The single overrule value goes into both the rgb and the
// cmyk element, and spot colour matching is fixed at Yes. The texts are inserted without XML
// escaping, so an argument must not contain characters such as & or <.
std::string ColourMode(const std::string& name, const std::string& rgb, const std::string& rgbIntent,
                       const std::string& cmyk, const std::string& cmykIntent, const std::string& overrule,
                       const std::string& halftoning, const std::string& text, const std::string& group)
{
    return "    <colourmode>\n      <name>" + name + "</name>\n      <description>" + name +
           " work</description>\n      <colour>Yes</colour>\n      <rgb>\n        <profile>" + rgb +
           "</profile>\n        <intent>" + rgbIntent + "</intent>\n        <overrule>" + overrule +
           "</overrule>\n      </rgb>\n      <cmyk>\n        <profile>" + cmyk + "</profile>\n        <intent>" +
           cmykIntent + "</intent>\n        <overrule>" + overrule +
           "</overrule>\n      </cmyk>\n      <spotcolourmatching>Yes</spotcolourmatching>\n      <halftoning>" +
           halftoning + "</halftoning>\n      <halftoningtext>" + text +
           "</halftoningtext>\n      <colourmappinggroup>" + group + "</colourmappinggroup>\n    </colourmode>\n";
}

// Two presets that differ in every colour value, two colour bars and one
// information bar.
const std::string kColourSet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<coloursettings>\n  <colourmodes colourmoderef=\"Office\">\n" +
    ColourMode("Office", "sRGB", "Perceptual", "FOGRA39_Coated", "Perceptual", "No", "Gradation", "Resolution",
               "None") +
    ColourMode("Photo", "AdobeRGB", "Relative Colorimetric", "GRACoL", "Saturation", "Yes", "Error Diffusion",
               "Gradation", "None") +
    "  </colourmodes>\n  <rgbprofiles>\n    <profile>sRGB</profile>\n    <profile>AdobeRGB</profile>\n"
    "  </rgbprofiles>\n  <cmykprofiles>\n    <profile>FOGRA39_Coated</profile>\n    <profile>GRACoL</profile>\n"
    "  </cmykprofiles>\n  <colourbars>\n    <colourbar>Strip A</colourbar>\n    <colourbar>Strip B</colourbar>\n"
    "  </colourbars>\n  <infobars>\n    <infobar>Job line</infobar>\n  </infobars>\n</coloursettings>\n";

// The colour presets handler's document on http.server, and snmpd on the
// same port number so that one host name reaches both. Without documents
// only snmpd answers: the printer is connected but sends no colour set.
struct Printer
{
    peers::HttpServer http;
    peers::SnmpAgent snmp;
    // Stays 0 until Start has chosen a number, so host() is of use only after Start has returned
    // true.
    int port = 0;

    // Brings up the servers on one common port number and returns false when five attempts fail.
    // Callers assert the result, since the port in host() would otherwise lead to no working
    // printer.
    bool Start(bool documents)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            // The number is looked up as free for a stream socket only, and nothing reserves it
            // between the lookup and the start of the servers. Either start can therefore still
            // fail, which is why each attempt takes a fresh number.
            port = peers::FreePort(SOCK_STREAM);
            // With documents false the left side is already true, so http.Start is never called
            // and only snmpd has to come up.
            if ((!documents || http.Start(port)) && snmp.Start(kCommunity, peers::PrinterOverrides("SS"), port))
            {
                // The document is added before Start returns, so a host run started afterwards
                // finds it at its first request.
                if (documents)
                    http.AddFile("colourset/colourset.xml", kColourSet);
                return true;
            }
            snmp.Stop();
        }
        return false;
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port); }
};

// The session's connection settings, the dialog with the Color pane, and a
// wait for the printer's answer.
std::string OpenConnected(const Printer& printer, const std::string& waitFor)
{
    // The settings precede kOpen so that the session loads with the printer's name and community.
    // waitFor comes after the wait for the connection and may be empty; otherwise it must end with
    // a newline, because callers append further commands directly to the result.
    return "setting " + kPrefix + "HostName " + Quoted(printer.host()) + "\n" + "setting " + kPrefix +
           "EnableSNMP Yes\n" + "setting " + kPrefix + "AutoDetect Yes\n" + "setting " + kPrefix +
           "SNMPCommunityName " + kCommunity + "\n" + kOpen + "wait BidiConnectionStatus BidiConnected 20\n" + waitFor;
}

// The "items" lines that follow an echo mark.
std::vector<std::string> ItemsAfter(const std::string& out, const std::string& mark)
{
    // Collects the unbroken run of item lines directly below the mark and returns them without
    // their six-character "item: " prefix: "presets", "item: Office = Office", "echo" gives one
    // entry, "Office = Office". A missing mark and a popup without items both give an empty list.
    std::vector<std::string> items;
    const size_t at = out.find(mark + "\n");
    if (at == std::string::npos)
        return items;
    std::istringstream lines(out.substr(at + mark.size() + 1));
    std::string line;
    // The first line of another kind ends the list, so the items of a later popup in the same
    // output are not mixed in.
    while (std::getline(lines, line) && line.compare(0, 6, "item: ") == 0)
        items.push_back(line.substr(6));
    return items;
}

// No connection settings are given here, so the pane has only what the bundle itself brings. The
// preset popup and the button for the custom dialog must be there, while the views for colour bars
// and information bars must be absent.
TEST(ColorPresetsHostTest, WithoutAColourSetThePaneShowsOnlyThePresetViewWithTheCustomEntry)
{
    HostRun host;
    const ChildResult run = host.Run(std::string(kOpen) + "dump controls\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "show: com.vek.rvx.pde.ColorPresetsKind \"Color\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "id=colorPresets ")) << run.out;
    EXPECT_TRUE(Has(run.out, "PopUpButton id=colorPresetList frame=")) << run.out;
    EXPECT_TRUE(Has(run.out, "selected=\"Custom\"")) << run.out;
    EXPECT_TRUE(Has(run.out, "Button id=customPreset frame=")) << run.out;
    EXPECT_TRUE(Has(run.out, "title=\"Custom settings\"")) << run.out;
    EXPECT_FALSE(Has(run.out, "colorBarView")) << run.out;
    EXPECT_FALSE(Has(run.out, "infoBarView")) << run.out;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

// The model is dumped before the dialog opens, while it is open with four values changed, and
// after Cancel. The middle dump proves that the dialog really wrote to the model, without which
// the equality of the first and last dump would show nothing.
TEST(ColorPresetsHostTest, CancelInTheCustomDialogRestoresEveryValueAndADefaultColourTicket)
{
    HostRun host;
    const ChildResult run = host.Run(
        // clang-format off
        "setting " + kPrefix + "MacDriverIdentifier Classic64bit\n"
        "setting " + kPrefix + "colorTicket Default\n" + kOpen +
        "echo before\ndump model\necho end\n"
        "click customPreset\n"
        "pick colorTicketMatrix Color\n"
        "pick rgbOverruleMatrix \"Overrule embedded RGB profiles\"\n"
        "pick cmykOverruleMatrix \"Overrule embedded CMYK profiles\"\n"
        "check spotColorCheckbox off\n"
        "echo inside\ndump model\necho end\n"
        "cancel\n"
        "echo after\ndump model\necho end\n"
        "dump controls\n");
    // clang-format on
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const auto before = ColourValuesBetween(run.out, "before", "end");
    // The output is cut at the mark before it is searched. If the mark was never printed, find
    // returns npos and substr throws std::out_of_range, so the test fails here and not in a later
    // comparison.
    const auto inside = ColourValuesBetween(run.out.substr(run.out.find("inside\n")), "inside", "end");
    const auto after = ColourValuesBetween(run.out.substr(run.out.find("after\n")), "after", "end");
    // Asserted because at() on the next line throws for a missing key.
    ASSERT_EQ(before.count("colorTicket"), 1u) << run.out;
    EXPECT_EQ(before.at("colorTicket"), "Default");
    // One entry for each of the four controls the script touches, under the model's key and with
    // the value expected while the dialog is open. A control added to the script needs its entry
    // here to be checked.
    const std::map<std::string, std::string> changed = {
        {"colorTicket", "Color"}, {"RgbOverrule", "true"}, {"CmykOverrule", "true"}, {"SpotColourMatching", "Off"}};
    for (const auto& entry : changed)
    {
        ASSERT_EQ(inside.count(entry.first), 1u) << entry.first << "\n" << run.out;
        EXPECT_EQ(inside.at(entry.first), entry.second) << entry.first;
        // The starting value must differ from the picked one, otherwise the pick would have
        // changed nothing and Cancel would have nothing to restore.
        EXPECT_NE(before.at(entry.first), entry.second) << entry.first;
    }
    // Whole maps are compared, so the values the script did not touch must match too, and a key
    // that appears in only one of the dumps is also a failure.
    EXPECT_EQ(after, before) << run.out;
    EXPECT_TRUE(Has(run.out, "selected=\"Custom\"")) << run.out;
}

// Follows two values from the custom dialog through the model and the filter into the job ticket.
// The model is dumped after "ok", so the dump shows what the dialog left behind when it closed.
TEST(ColorPresetsHostTest, OkWithSettingsEqualToNoPresetSelectsTheCustomEntryAndTheTicketHasThem)
{
    // Colour values reach the ticket where the driver settings enable presets.
    BundleCopy copy("Dovrin", {PresetsEnabled()});
    ASSERT_TRUE(copy.ok) << copy.error;
    HostRun host;
    // Bundle and PPD are both taken from the copy, so the host and the filter work with the same
    // changed driver settings.
    host.bundle = copy.bundle;
    host.ppd = copy.ppd;
    const std::string job = host.Path("job.ps");
    WriteFile(job, SamplePostScript());
    const ChildResult run = host.Run(std::string(kOpen) +
                                     "click customPreset\n"
                                     "pick colorTicketMatrix Color\n"
                                     "pick cmykOverruleMatrix \"Overrule embedded CMYK profiles\"\n"
                                     "ok\n"
                                     "dump model\ndump controls\nsave\n"
                                     "filter cupsfilter " +
                                     job + " " + host.Path("out") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // The newline directly after "= " requires an empty value; a preset name left in the model
    // would not match.
    EXPECT_TRUE(Has(run.out, "model: colorPreset = \n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: colorTicket = Color\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "model: CmykOverrule = true\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "selected=\"Custom\"")) << run.out;
    EXPECT_TRUE(Has(run.out, "filter: exit 0\n")) << run.err;
    std::string ticket, why;
    // The sample text written to the job file is passed in again so that the ticket can be told
    // from the job itself. The ticket is filled in by this call and the checks below all read it,
    // hence the assertion.
    ASSERT_TRUE(SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket));
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    EXPECT_EQ(TicketValues(ticket, "//j:ColorantControl/@ProcessColorModel"), (std::vector<std::string>{"DeviceCMYK"}));
    // Comparing whole vectors fixes the number of operations as well as their order, Retag before
    // Convert.
    EXPECT_EQ(TicketValues(ticket, "//j:ColorSpaceConversionOp[@SourceCS='CMYK']/@Operation"),
              (std::vector<std::string>{"Retag", "Convert"}))
        << ticket;
    // Without a colour set the store's own profiles stay.
    const std::vector<std::string> urls = TicketValues(ticket, "//j:FileSpec[@ResourceUsage='SourceProfile']/@URL");
    // Guards the two index accesses below. The first address belongs to the RGB profile and the
    // second to the CMYK profile; only the profile name within each is checked.
    ASSERT_EQ(urls.size(), 2u) << ticket;
    EXPECT_NE(urls[0].find("sRGB"), std::string::npos) << urls[0];
    EXPECT_NE(urls[1].find("FOGRA39_Coated"), std::string::npos) << urls[1];
}

TEST(ColorPresetsHostTest, ThePresetAndBarPopupsListTheColourSetThePrinterServes)
{
    struct Case
    {
        const char* name;
        bool documents;
        // Commands that hold the script until the colour set has arrived, as being connected does
        // not yet mean that the document was read. The case without a document has nothing to wait
        // for.
        const char* waitFor;
        std::vector<std::string> presets;
        bool bars;
    };
    // Without a document the bundle's own colour set stays: one preset, no bars.
    const Case kCases[] = {
        // clang-format off
        {"served", true, "wait-item colorPresetList Photo 20\n",
         {"Custom = IDS_CUSTOM", "Office = Office", "Photo = Photo"}, true},
        {"snmpd only", false, "", {"Custom = IDS_CUSTOM", "Standard = Standard"}, false},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Each case has its own printer and host, so the request log checked at the end holds the
        // requests of this case alone.
        Printer printer;
        ASSERT_TRUE(printer.Start(c.documents));
        HostRun host;
        // The bar popups are queried only where the case expects their views to exist.
        const ChildResult run = host.Run(
            OpenConnected(printer, c.waitFor) + "echo presets\nitems colorPresetList\n" +
            (c.bars ? "echo bars\nitems colorBarList\necho info\nitems infoBarList\n" : "") + "dump controls\n");
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        EXPECT_EQ(ItemsAfter(run.out, "presets"), c.presets) << run.out;
        // Comparing the two booleans checks presence in the served case and absence in the other
        // with one line.
        EXPECT_EQ(Has(run.out, "colorBarView"), c.bars) << run.out;
        EXPECT_EQ(Has(run.out, "infoBarView"), c.bars) << run.out;
        if (c.bars)
        {
            // The served document has no None entry, yet both bar popups offer one. Its place
            // differs: before "Strip A" here, but after "Job line" in the information bars.
            EXPECT_EQ(ItemsAfter(run.out, "bars"),
                      (std::vector<std::string>{"None = None", "Strip A = Strip A", "Strip B = Strip B"}))
                << run.out;
            EXPECT_EQ(ItemsAfter(run.out, "info"), (std::vector<std::string>{"Job line = Job line", "None = None"}))
                << run.out;
        }
        EXPECT_EQ(Has(printer.http.log(), "GET /colourset/colourset.xml"), c.documents) << printer.http.log();
        EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
    }
}

// Takes the second preset, Photo, from the printer's document to the finished ticket. Its profiles
// and intents differ from those of Office, which the document names as its reference, so values of
// the wrong preset would be noticed.
TEST(ColorPresetsHostTest, AServedPresetAndBarsPickedInThePaneReachTheTicketThroughCupsfilter)
{
    // The ticket carries preset values only where the driver settings enable
    // colour presets.
    BundleCopy copy("Dovrin", {PresetsEnabled()});
    ASSERT_TRUE(copy.ok) << copy.error;
    Printer printer;
    ASSERT_TRUE(printer.Start(true));
    HostRun host;
    host.bundle = copy.bundle;
    host.ppd = copy.ppd;
    const std::string job = host.Path("job.ps");
    WriteFile(job, SamplePostScript());
    // The script waits for Photo to be listed before picking it, because the popup gets that title
    // only once the colour set has arrived.
    const ChildResult run = host.Run(OpenConnected(printer, "wait-item colorPresetList Photo 20\n") +
                                     "pick colorPresetList Photo\n"
                                     "pick colorBarList \"Strip B\"\n"
                                     "pick colorBarPositionList Top\n"
                                     "pick colorBarAlignmentList Right\n"
                                     "pick infoBarList \"Job line\"\n"
                                     "dump model\n"
                                     "print " +
                                     host.Path("options") + " cupsfilter " + job + " " + host.Path("out") + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "model: colorPreset = Photo\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "print: accepted\n")) << run.out;
    ASSERT_TRUE(Has(run.out, "filter: exit 0\n")) << run.out << run.err;
    std::string ticket, why;
    ASSERT_TRUE(SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket));
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    struct Check
    {
        const char* xpath;
        std::vector<std::string> want;
    };
    // The intents are read from the Convert operations only. "Relative Colorimetric" in the colour
    // set becomes "RelativeColorimetric" in the ticket, without the space. The condition on
    // MarkObject limits position and justification to the mark that holds the colour bar, so marks
    // of other kinds do not add values to the list.
    const Check kChecks[] = {
        {"//j:ColorCorrectionParams/@vek:ColorPresetName", {"Photo"}},
        {"//j:ColorantControl/@ProcessColorModel", {"DeviceCMYK"}},
        {"//j:ColorSpaceConversionOp[@SourceCS='RGB']/@Operation", {"Retag", "Convert"}},
        {"//j:ColorSpaceConversionOp[@SourceCS='RGB' and @Operation='Convert']/@RenderingIntent",
         {"RelativeColorimetric"}},
        {"//j:ColorSpaceConversionOp[@SourceCS='CMYK']/@Operation", {"Retag", "Convert"}},
        {"//j:ColorSpaceConversionOp[@SourceCS='CMYK' and @Operation='Convert']/@RenderingIntent", {"Saturation"}},
        {"//j:ColorControlStrip/@DescriptiveName", {"Strip B"}},
        {"//j:MarkObject[j:ColorControlStrip]/j:DeviceMark/@MarkPosition", {"Top"}},
        {"//j:MarkObject[j:ColorControlStrip]/j:DeviceMark/@MarkJustification", {"Right"}},
        {"//j:JobField/@DescriptiveName", {"Job line"}},
    };
    // A failed check does not stop the loop, so one run reports every value that is wrong.
    for (const Check& c : kChecks)
        EXPECT_EQ(TicketValues(ticket, c.xpath), c.want) << c.xpath << "\n" << ticket;
    const std::vector<std::string> urls = TicketValues(ticket, "//j:FileSpec[@ResourceUsage='SourceProfile']/@URL");
    ASSERT_EQ(urls.size(), 2u) << ticket;
    EXPECT_NE(urls[0].find("AdobeRGB"), std::string::npos) << urls[0];
    EXPECT_NE(urls[1].find("GRACoL"), std::string::npos) << urls[1];
}

// Separate text and graphics screens exist only in the halftone mode that has
// them; the families' device settings give that mode to Quarn alone, and
// elsewhere the model refuses every text and graphics screen.
TEST(ColorPresetsHostTest, TheHalftonePopupsOfferTextAndGraphicsScreensWhereTheFamilysModeHasThem)
{
    const std::vector<std::string> kScreens = {"Coarse = HalftoneCoarse", "Fine = HalftoneFine",
                                               "Very fine = HalftoneVeryFine"};
    struct Case
    {
        const char* family;
        std::vector<std::string> items;
    };
    const Case kCases[] = {
        {"Dovrin", {}}, {"MirelBlue", {}}, {"X7Q3", {}}, {"MirelOrange", {}}, {"Quarn", kScreens},
    };
    // A fresh host per family, with the bundle and the PPD of that same family. The dialog is
    // closed with "cancel", since only its popups are of interest.
    for (const Case& c : kCases)
    {
        HostRun host;
        host.bundle = BundleOf(c.family);
        host.ppd = TestPpdOf(c.family);
        const ChildResult run = host.Run(std::string(kOpen) +
                                         "click customPreset\n"
                                         "echo text\nitems halftoneTextButton\n"
                                         "echo graphics\nitems halftoneGraphicsButton\n"
                                         "echo intents\nitems rgbRenderIntentButton\n"
                                         "cancel\n");
        ASSERT_EQ(run.exitStatus, 0) << c.family << "\n" << run.out << run.err;
        // An empty expected list means that the popup offers nothing at all. The next echo mark
        // ends each list, so graphics screens cannot be counted as text screens.
        EXPECT_EQ(ItemsAfter(run.out, "text"), c.items) << c.family;
        EXPECT_EQ(ItemsAfter(run.out, "graphics"), c.items) << c.family;
        // The dialog itself is filled: its intent popup lists the four intents.
        EXPECT_EQ(ItemsAfter(run.out, "intents").size(), 4u) << c.family << "\n" << run.out;
    }
}

// No printer is set up, so Photo cannot arrive and the wait has to run out. The limit of 0.2 keeps
// the test short where the other tests allow 20.
TEST(ColorPresetsHostTest, WaitItemNamesATitleThePopupNeverOfferedAsAnError)
{
    HostRun host;
    const ChildResult run = host.Run(std::string(kOpen) + "wait-item colorPresetList Photo 0.2\n");
    // A wait that runs out must end the host with status 1, so the tests that assert status 0 also
    // notice a colour set that never came.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(Has(run.err, "wait-item: \"colorPresetList\" never offered \"Photo\"")) << run.err;
}

}  // namespace
