// The media type pane, its temporary media dialog and the page programmer
// played by the host on the built bundles, through save and the filter.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "HostRun.h"
#include "PeerServers.h"

namespace
{

using namespace hosttest;

// Builds the opening that most scripts here share. The preset is glued in unchanged before load,
// so it must be empty or end in a newline, as Preset's result does. SNMP is switched off; the
// tests that need a printer address build their own opening instead. On return pane 1 is already
// shown, and the caller's commands follow directly.
std::string Start(const std::string& preset = std::string())
{
    return "setting " + kPrefix + "EnableSNMP No\n" + preset + "load\npanes\nshow 1\n";
}

// Settings restored at binding, as a saved preset carries them.
std::string Preset(const std::vector<std::pair<std::string, std::string>>& values)
{
    // This line is written even for an empty list, so Preset({}) is not the same as passing no
    // preset at all.
    std::string script = "setting " + kPrefix + "MacDriverIdentifier Classic64bit\n";
    // Names and values both go through Quoted, because names such as "Media type used" hold spaces
    // and the stored media are JSON text full of quotation marks.
    for (const auto& v : values)
        script += "setting " + Quoted(kPrefix + v.first) + " " + Quoted(v.second) + "\n";
    return script;
}

// A host run under another locale (HostRun's is "C", which is metric).
ChildResult RunWithLang(HostRun& host, const std::string& script, const std::string& lang)
{
    // The script has to be on disk before the child starts, since the host receives its path as
    // the last argument and not the text itself.
    WriteFile(host.Path("script"), script);
    ChildOptions options;
    const std::string home = host.Path("");
    // HOME and the cache directory both point into this run's own directory, so cached catalogs do
    // not mix with those of the user or of another run. Appending "cache" directly relies on
    // Path("") ending in a slash; without one it would name a sibling directory.
    options.env = {"HOME=" + home, "XDG_CACHE_HOME=" + home + "cache", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                   "LANG=" + lang};
    options.timeoutSeconds = 120;
    return RunChild({DIALOG_HOST, "--bundle", host.bundle, "--ppd", host.ppd, "--device-uri", host.uri, "--session",
                     host.Path("session"), host.Path("script")},
                    options);
}

// The lines of the output that begin with prefix.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix)
{
    // The prefix is compared at the very start of the line, so an indented line matches if the
    // prefix carries the same indentation. A line shorter than the prefix compares unequal and is
    // skipped. The order of the output is kept, which ModelValue's occurrence index depends on,
    // and the newline is stripped.
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    return lines;
}

// The value of a "model:" line, or "(none)".
std::string ModelValue(const std::string& out, const std::string& key, size_t occurrence = 0)
{
    // The " = " in the prefix keeps a key from matching a longer key that begins with the same
    // words. The occurrence counts from zero in output order, so with one line for the key in each
    // dump, 2 is the value in the third "dump model". A key absent from two dumps gives "(none)"
    // twice and so compares as unchanged.
    const std::vector<std::string> lines = Lines(out, "model: " + key + " = ");
    if (lines.size() <= occurrence)
        return "(none)";
    return lines[occurrence].substr(std::string("model: " + key + " = ").size());
}

// Runs the script, saves, sends the job through cupsfilter; the ticket, or
// empty when any of it failed.
std::string MediaTicketOf(HostRun& host, const std::string& script, ChildResult& run)
{
    // The script must end in a newline, because "save" is appended directly to it. The run is
    // handed back through the reference so that a test can check the exit status and the dumps
    // before it looks at the ticket.
    const std::string job = host.Path("job.ps");
    WriteFile(job, SamplePostScript());
    run = host.Run(script + "save\nfilter cupsfilter " + job + " " + host.Path("out") + "\n");
    std::string ticket;
    // Two separate results are needed: the host's own exit status and the line in which it reports
    // the exit code of cupsfilter.
    if (run.exitStatus != 0 || !Has(run.out, "filter: exit 0\n"))
        return ticket;
    // SplitOutput may have written to ticket before failing, so a new empty string is returned
    // here to keep the promise that a failure gives an empty result.
    if (!SplitOutput(ReadFile(host.Path("out")), SamplePostScript(), ticket))
        return std::string();
    return ticket;
}

// Leaves the temporary media dialog open, so the caller decides whether "ok" follows once or
// twice. The sizes are in tenths of a millimetre under the metric locale: 2100 by 2970 is 210 by
// 297 mm, which is A4. Only the length can be varied, for the test that goes beyond the engine's
// maximum.
std::string HeavyCard(const std::string& length = "2970")
{
    return "click tempMediaButton\ntype mediaNameTextField \"Heavy card\"\ntype mediaWidthTextField 2100\n"
           "type mediaLengthTextField " +
           length + "\ntype mediaWeightTextField 120\n";
}

// The catalog popup's item lines of an "inspect mediaCatalogPopup".
std::vector<std::string> CatalogItems(const std::string& out)
{
    // Reads the first inspection in the output and ignores later ones, so a test that inspects the
    // popup before and after a change gets the list from before. No inspection at all gives an
    // empty vector.
    std::vector<std::string> items;
    const size_t at = out.find("inspect: mediaCatalogPopup ");
    if (at == std::string::npos)
        return items;
    std::istringstream in(out.substr(at));
    std::string line;
    // The first line is the "inspect:" header itself. It has to be skipped, or the loop below
    // would stop at once on a line that is not an item.
    std::getline(in, line);
    // The first line that is not an item ends the list, which keeps the items of popups inspected
    // later out of it.
    while (std::getline(in, line) && line.compare(0, 5, "item ") == 0)
        items.push_back(line);
    return items;
}

// The represented object of an item line.
std::string ObjectOf(const std::string& item)
{
    // The object is taken as the rest of the line, 8 being the length of " object=". The text can
    // then be compared directly with a JSON value returned by ModelValue.
    const size_t at = item.find(" object=");
    return at == std::string::npos ? std::string() : item.substr(at + 8);
}

// Width and height of a PNG file; 0 x 0 when it is none.
std::pair<unsigned, unsigned> PngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the two sizes: 8 bytes of signature, 4 of chunk length, 4 of chunk
    // type, then the width at 16 and the height at 20. A shorter file fails the read and counts as
    // no PNG.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G')
        return {0, 0};
    // PNG stores its numbers with the highest byte first, so the bytes 0, 0, 0, 16 give 16. The
    // casts come before the shifts because an unsigned char is promoted to a signed int, which a
    // high byte shifted by 24 could overflow.
    auto word = [&](int at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
               header[at + 3];
    };
    return {word(16), word(20)};
}

// Given both to the SNMP agent and to the host's SNMPCommunityName setting, which must agree for
// the agent to answer. It goes into the script unquoted, so it must stay free of spaces.
const char kCatalogCommunity[] = "Mq7catalogCommunity";

// One medium of a printer's media catalog; an empty name leaves it out.
std::string CatalogMedium(const std::string& name, bool tab, bool insert, int weight)
{
    // Every medium has the same size, 2100 by 2970 in units of 0.1 mm, which is why all the
    // expected titles say A4. The name is inserted without XML escaping, so it must not contain
    // characters such as & or <.
    return "  <MediaItem>\n    <MediaIdentification>\n" +
           (name.empty() ? std::string() : "      <MediaName>" + name + "</MediaName>\n") +
           "      <MediaType>\n        <StandardMediaType>Coated</StandardMediaType>\n      </MediaType>\n"
           "      <MediaSize>\n        <MediaWidth>2100</MediaWidth>\n        <MediaHeight>2970</MediaHeight>\n"
           "        <MediaSizeUnit>0.1mm</MediaSizeUnit>\n      </MediaSize>\n"
           "      <MediaWeight>\n        <Weight>" +
           std::to_string(weight) +
           "</Weight>\n      </MediaWeight>\n"
           "      <MediaColor>\n        <StandardColor>White</StandardColor>\n      </MediaColor>\n"
           "      <TabMedia>" +
           (tab ? "TabInclusive" : "TabExclusive") +
           "</TabMedia>\n"
           "      <Insert>" +
           (insert ? "Insert" : "NoInsert") +
           "</Insert>\n"
           "      <CycleLength>1</CycleLength>\n    </MediaIdentification>\n  </MediaItem>\n";
}

// http.server and snmpd on one port number of 127.0.0.1.
struct CatalogPrinter
{
    peers::HttpServer http;
    peers::SnmpAgent snmp;
    bool Start()
    {
        // A port reported free can be taken before the server binds it, and the check is made for
        // a stream socket while SNMP normally uses UDP. A failed attempt is therefore repeated
        // with a new port, up to five times.
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const int port = peers::FreePort(SOCK_STREAM);
            // The HTTP server goes first; if it does not start, the agent is not tried at all.
            // Both get the same number because the host is given a single address for the printer.
            if (http.Start(port) && snmp.Start(kCatalogCommunity, peers::PrinterOverrides("SS"), port))
                return true;
            // This also runs when the HTTP server failed and the agent was not started in this
            // attempt, so Stop has to accept that.
            snmp.Stop();
        }
        return false;
    }
    // Meaningful once Start has returned true, as the port comes from the running server. The same
    // text serves as the HostName setting and as a directory name in the host's cache.
    std::string host() const { return "127.0.0.1:" + std::to_string(http.port()); }
};

// One row describes both sides of the test: name, flags and weight go into the served XML, while
// title, icon and bold are what the popup must show for them. Rows and popup items are matched by
// index, so their order matters.
struct CatalogCase
{
    const char* name;
    bool tab;
    bool insert;
    int weight;
    // The parts are joined in the order name, size, tab, insert, weight, type and colour, and a
    // flag that is off leaves its part out. Without a name the title begins with a space.
    const char* title;
    // The image name in the popup line, and also the stem of the PNG file looked up in the
    // bundle's resources.
    const char* icon;
    const char* bold;  // empty: a medium without a name of its own is plain
};
// The rows cover all four combinations of the two flags, plus a medium without a name. The bold
// range is start and length of the name: "Tab insert" has 10 characters, hence 0+10, and "Bond"
// has 4, hence 0+4.
const CatalogCase kCatalogCases[] = {
    {"Tab insert", true, true, 160, "Tab insert, A4, Tab inclusive, Insert, 160 g/m2, Coated, White", "tab_insert",
     " bold=0+10"},
    {"Insert", false, true, 120, "Insert, A4, Insert, 120 g/m2, Coated, White", "insert", " bold=0+6"},
    {"Tabs", true, false, 170, "Tabs, A4, Tab inclusive, 170 g/m2, Coated, White", "tab_inclusive", " bold=0+4"},
    {"Bond", false, false, 90, "Bond, A4, 90 g/m2, Coated, White", "blank", " bold=0+4"},
    {"", false, false, 100, " A4, 100 g/m2, Coated, White", "blank", ""},
};

// The dialog against a printer serving the catalog of kCatalogCases: shown
// once, then again when the printer's catalog has arrived (a pane fills its
// popups when it is shown), then script.
ChildResult RunWithServedCatalog(HostRun& host, CatalogPrinter& printer, const std::string& preset,
                                 const std::string& script)
{
    std::string catalog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MediaCatalog>\n";
    for (const CatalogCase& c : kCatalogCases)
        catalog += CatalogMedium(c.name, c.tab, c.insert, c.weight);
    catalog += "</MediaCatalog>\n";
    // The file must be on the server before the host runs, since the host fetches it during the
    // run.
    printer.http.AddFile("mediacatalog/mediacatalog.xml", catalog);
    // The place where the host stores the fetched catalog. The script waits for this file, so a
    // change in the cache layout makes the wait miss it. The path contains spaces and has to be
    // quoted in the script.
    const std::string cached = host.Path("cache/vek/Vek Tarnline 3230 PS/" + printer.host() + "/mediacatalog.xml");
    // The model is dumped after loading but before the first show, so occurrence 0 in ModelValue
    // is the restored state and a dump in the caller's script is occurrence 1. The wait stands
    // between the two shows because the second one must find the catalog already there.
    return host.Run("setting " + kPrefix + "HostName " + Quoted(printer.host()) + "\nsetting " + kPrefix +
                    "EnableSNMP Yes\nsetting " + kPrefix + "AutoDetect No\nsetting " + kPrefix + "SNMPCommunityName " +
                    kCatalogCommunity + "\n" + preset + "load\npanes\ndump model\nshow 1\nwait-file " + Quoted(cached) +
                    " 20\nhide\nshow 1\n" + script);
}

// Checks the whole way of a catalog: fetched over HTTP, cached, and turned into popup items whose
// title, icon, bold range and object follow from the served XML.
TEST(MediaHostTest, TheServedCatalogFillsThePopupWithIconsByTheTabAndInsertFlags)
{
    CatalogPrinter printer;
    ASSERT_TRUE(printer.Start());
    HostRun host;
    const ChildResult run = RunWithServedCatalog(host, printer, "", "inspect mediaCatalogPopup\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // The server's own log shows that the catalog was really requested, so the items below cannot
    // be explained by the bundle's default list.
    EXPECT_TRUE(Has(printer.http.log(), "\"GET /mediacatalog/mediacatalog.xml HTTP/1.1\" 200")) << printer.http.log();
    const std::vector<std::string> items = CatalogItems(run.out);
    // Fatal on purpose, because the loop indexes kCatalogCases with the positions of the items.
    ASSERT_EQ(items.size(), sizeof kCatalogCases / sizeof kCatalogCases[0]) << run.out;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const CatalogCase& c = kCatalogCases[i];
        // For the second row this gives: item 1: "Insert, A4, Insert, 120 g/m2, Coated, White"
        // image=insert bold=0+6 object={. The star marks the selected entry, here the first. In
        // the row without a name " object=" must follow the icon directly, which proves that no
        // bold range is printed.
        const std::string head = "item " + std::to_string(i) + (i == 0 ? " *" : "") + ": \"" + c.title +
                                 "\" image=" + c.icon + c.bold + " object={";
        EXPECT_EQ(items[i].substr(0, head.size()), head) << items[i];
        EXPECT_TRUE(Has(ObjectOf(items[i]), "\"m_iWeight\" : " + std::to_string(c.weight))) << items[i];
        EXPECT_TRUE(Has(ObjectOf(items[i]), std::string("\"m_bIsTab\" : ") + (c.tab ? "true" : "false"))) << items[i];
        EXPECT_TRUE(Has(ObjectOf(items[i]), std::string("\"m_bIsInsert\" : ") + (c.insert ? "true" : "false")))
            << items[i];
        // Each icon is a picture of the bundle, 16 x 16.
        const std::pair<unsigned, unsigned> size = PngSize(host.bundle + "/Contents/Resources/" + c.icon + ".png");
        EXPECT_EQ(size, std::make_pair(16u, 16u)) << c.icon;
    }
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

// The popup has to select something even when the stored medium is not in its list. Merely showing
// that entry must not replace the user's stored choice.
TEST(MediaHostTest, AStoredMediumMissingFromTheServedCatalogShowsTheFirstEntryAndWritesNothing)
{
    CatalogPrinter printer;
    ASSERT_TRUE(printer.Start());
    HostRun host;
    // A medium whose name and colour do not occur in kCatalogCases, so no served entry can match
    // it.
    const std::string gone =
        "{\"m_bIsInsert\":false,\"m_bIsTab\":false,\"m_iCycleLength\":1,\"m_iLength\":2970,\"m_iPunchCount\":0,"
        "\"m_iWeight\":95,\"m_iWidth\":2100,\"m_strColorName\":\"Grey\",\"m_strName\":\"Gone\",\"m_strType\":\"Bond\"}";
    // The pane is hidden and shown once more before the last dump, so that a write caused by
    // either leaving or refilling it would be seen.
    const ChildResult run = RunWithServedCatalog(
        host, printer, Preset({{"SelectedMediaJsonString", gone}, {"Media type used", "Media catalog"}}),
        "inspect mediaCatalogPopup\nhide\nshow 1\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // The later comparison uses the dumped text and not the literal above, because the model
    // prints its JSON with spaces around the colons.
    const std::string stored = ModelValue(run.out, "SelectedMediaJsonString", 0);
    ASSERT_TRUE(Has(stored, "\"m_strName\" : \"Gone\"")) << run.out;
    const std::vector<std::string> items = CatalogItems(run.out);
    ASSERT_EQ(items.size(), sizeof kCatalogCases / sizeof kCatalogCases[0]) << run.out;
    // 9 is the length of "item 0 *:", that is, the first entry carrying the selection mark.
    EXPECT_EQ(items[0].compare(0, 9, "item 0 *:"), 0) << items[0];
    EXPECT_EQ(ModelValue(run.out, "SelectedMediaJsonString", 1), stored);
    EXPECT_EQ(ModelValue(run.out, "Media type used", 1), "Media catalog");
}

// The catalog's A3 medium as the bundle's default catalog lists it.
const char kPlainA3[] = "Plain A3, A3, 80 g/m2, Plain paper, White";

// Printer communication on, with a printer address where nothing answers:
// the media lists come from the bundle's default catalog.
std::string UnansweredPrinter()
{
    // The port is picked as free and then left without a server. Communication is switched on
    // here, unlike in Start, so a script uses one or the other and adds its own load and show.
    return "setting " + kPrefix + "EnableSNMP Yes\nsetting " + kPrefix +
           "HostName 127.0.0.1:" + std::to_string(peers::FreePort(SOCK_STREAM)) + "\n";
}

// Follows one catalog medium from the popup through the model and the print options into the job
// ticket. The popup is inspected before anything is picked, so that the expected objects come from
// the untouched list.
TEST(MediaHostTest, ACatalogMediumPickedWithTheCatalogCellReachesTheTicket)
{
    HostRun host;
    const std::string job = host.Path("job.ps");
    const std::string out = host.Path("out");
    WriteFile(job, SamplePostScript());
    const ChildResult run = host.Run(
        UnansweredPrinter() +
        "load\npanes\nshow 1\ninspect mediaCatalogPopup\npick mediaTypeUsedMatrix \"Media catalog\"\ndump model\n"
        "pick mediaCatalogPopup " +
        Quoted(kPlainA3) +
        "\ndump model\ninspect mediaCatalogPopup\n"
        "inspect mediaTypeUsedMatrix\nprint " +
        host.Path("options") + " cupsfilter " + job + " " + out + "\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // This is the list from before the picks, as CatalogItems stops after the first inspection.
    const std::vector<std::string> before = CatalogItems(run.out);
    ASSERT_GE(before.size(), 2u) << run.out;
    std::string a3;
    // The opening and closing quotation marks are part of the search, so the whole title has to
    // match and not just its beginning.
    for (const std::string& item : before)
        if (Has(item, std::string(": \"") + kPlainA3 + "\""))
            a3 = ObjectOf(item);
    ASSERT_FALSE(a3.empty()) << run.out;
    // The cell writes the shown entry, then the type; the pick writes its own entry.
    EXPECT_EQ(ModelValue(run.out, "SelectedMediaJsonString", 0), ObjectOf(before[0]));
    // Dump 0 was taken after the matrix cell was picked, dump 1 after the popup entry was picked.
    EXPECT_EQ(ModelValue(run.out, "Media type used", 0), "Media catalog");
    EXPECT_EQ(ModelValue(run.out, "SelectedMediaJsonString", 1), a3);
    EXPECT_TRUE(Has(run.out, "cell 200 *: \"Media catalog\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "print: accepted\n")) << run.out;
    ASSERT_TRUE(Has(run.out, "filter: exit 0\n")) << run.out << run.err;
    std::string ticket;
    ASSERT_TRUE(SplitOutput(ReadFile(out), SamplePostScript(), ticket));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    // The dimensions are in points of 1/72 inch. A3 is 297 by 420 mm, and 297 / 25.4 * 72 = 841.9
    // while 420 / 25.4 * 72 = 1190.6.
    for (const char* part : {"DescriptiveName=\"Plain A3\"", "Weight=\"80\"", "vek:CustomMediaType=\"Plain paper\"",
                             "Dimension=\"841.9 1190.6\""})
        EXPECT_TRUE(Has(ticket, part)) << part << "\n" << ticket;
}

// Defining a temporary medium puts a new entry at the top of both cover lists and moves the others
// down. The selections must follow their media and not stay at the old positions.
TEST(MediaHostTest, EachCoverKeepsItsMediumWhenATemporaryMediumIsDefined)
{
    HostRun host;
    const char kPlainLetter[] = "Plain Letter, Letter 8.5x11, 75 g/m2, Plain paper, White";
    const ChildResult run = host.Run(
        UnansweredPrinter() + "load\npanes\nshow 1\ncheck frontCoverCheckBox on\n" + "pick frontCoverMediaPopup " +
        Quoted(kPlainA3) + "\ncheck backCoverCheckBox on\n" + "pick backCoverMediaPopup " + Quoted(kPlainLetter) +
        "\n" + HeavyCard() + "ok\ninspect frontCoverMediaPopup\ninspect backCoverMediaPopup\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // The items of both popups arrive in one list, front cover first, because the script inspects
    // them in that order.
    const std::vector<std::string> selected = Lines(run.out, "item ");
    std::vector<std::string> titles;
    for (const std::string& item : selected)
    {
        // The star appears on selected items, so one title for each popup should remain.
        if (!Has(item, " *: \""))
            continue;
        // The title is what stands between the first two quotation marks of the line; the length
        // leaves out both of them.
        const size_t open = item.find('"');
        titles.push_back(item.substr(open + 1, item.find('"', open + 1) - open - 1));
    }
    // Comparing the whole vector checks the number of selections and their order together with the
    // titles.
    EXPECT_EQ(titles, (std::vector<std::string>{kPlainA3, kPlainLetter})) << run.out;
    // The new medium leads both lists.
    EXPECT_EQ(Lines(run.out, "item 0: \"Heavy card, ").size(), 2u) << run.out;
}

// The page programme is built on the custom medium, so the controls that could change the media or
// the covers are expected to be disabled once it exists.
TEST(MediaHostTest, CustomMediaWithAPageProgrammeLocksTheMediaAndCoverControls)
{
    HostRun host;
    const ChildResult run = host.Run(
        Start() + HeavyCard() +
        "ok\ninspect tempMediaButton\nclick pageProgrammerButton\ntype addSpecialPagesTextField 3\nok\ndump model\n"
        "inspect mediaTypeUsedMatrix\ninspect tempMediaButton\ninspect mediaCatalogPopup\n"
        "inspect frontCoverCheckBox\ninspect backCoverCheckBox\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // Unlocked before the programme, locked after it.
    const std::vector<std::string> button = Lines(run.out, "inspect: tempMediaButton ");
    // One inspection comes from before the programme and one from after it. With the first shown
    // to be enabled, the "disabled" line found for this button in the loop below can come from the
    // second alone.
    ASSERT_EQ(button.size(), 2u) << run.out;
    EXPECT_FALSE(Has(button[0], " disabled")) << button[0];
    EXPECT_TRUE(Has(ModelValue(run.out, "PageProgrammerDataTypeJSONString"), "\"sRangeMin\" : 3")) << run.out;
    EXPECT_EQ(ModelValue(run.out, "Media type used"), "Custom media");
    EXPECT_TRUE(Has(run.out, "cell 300 *: \"Custom media\"\n")) << run.out;
    for (const char* control :
         {"mediaTypeUsedMatrix", "tempMediaButton", "mediaCatalogPopup", "frontCoverCheckBox", "backCoverCheckBox"})
        EXPECT_TRUE(Has(run.out, std::string("inspect: ") + control + " disabled")) << control << "\n" << run.out;
}

// A booklet and a perfect binding both wrap one cover around the job: the
// front check box is retitled and every back control is put out of the way.
TEST(MediaHostTest, ABookletOrAPerfectBindingTitlesTheFrontCoverAndHidesTheBackCover)
{
    // One way of binding and what the front cover controls must then show. The expectations for
    // the back cover are the same in both cases and stand in the loop.
    struct Case
    {
        const char* family;  // null: the default bundle
        const char* key;
        const char* value;
        const char* frontTitle;
        // The text right after the control's name tells the state: "disabled" when it is locked,
        // and "title=" when no state word comes between.
        const char* frontPrintOn;  // how the front's printed sides show
    };
    const Case cases[] = {
        {nullptr, "Layout", "Booklet", "Print a cover for the booklet", "inspect: frontPrintOnPopup disabled"},
        // Unlike a booklet, the front cover keeps its printed sides.
        {"MirelOrange", "Binding", "PerfectBindLocationTop", "Bind a cover around the book",
         "inspect: frontPrintOnPopup title="},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // A new host for each case, so that no setting of the previous one is carried over.
        HostRun host;
        if (c.family)
        {
            // The bundle and the PPD belong to the same family and are exchanged together, before
            // Run uses them.
            host.bundle = BundleOf(c.family);
            host.ppd = TestPpdOf(c.family);
        }
        const ChildResult run =
            host.Run(Start(Preset({{c.key, c.value}})) +
                     "dump model\ncheck frontCoverCheckBox on\ninspect frontCoverCheckBox\ninspect frontPrintOnPopup\n"
                     "inspect backCoverCheckBox\ninspect backCoverMediaPopup\ninspect backPrintOnPopup\ninspect "
                     "backPrintOnLabel\n");
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        // Makes sure that the preset arrived in the model; otherwise the checks below would judge
        // an ordinary job.
        ASSERT_EQ(ModelValue(run.out, c.key), c.value) << run.out;
        EXPECT_TRUE(Has(run.out, std::string("inspect: frontCoverCheckBox title=\"") + c.frontTitle + "\"")) << run.out;
        EXPECT_TRUE(Has(run.out, c.frontPrintOn)) << run.out;
        EXPECT_TRUE(Has(run.out, "inspect: backCoverCheckBox disabled transparent")) << run.out;
        EXPECT_TRUE(Has(run.out, "inspect: backCoverMediaPopup disabled transparent")) << run.out;
        EXPECT_TRUE(Has(run.out, "inspect: backPrintOnPopup disabled transparent")) << run.out;
        EXPECT_TRUE(Has(run.out, "inspect: backPrintOnLabel hidden")) << run.out;
    }
}

TEST(MediaHostTest, TheSizePolicyBoxShowsAndWritesTheStoredPolicy)
{
    // One stored policy, the state the box must show for it, the state the script then sets and
    // the policy this must write.
    struct Case
    {
        const char* stored;  // null: never stored
        const char* state;
        const char* check;
        const char* written;
    };
    // A policy that was never stored shows the box off, just like the catalog size. Each row sets
    // the box to the opposite of what it shows, so the written value has to come from the change.
    const Case kCases[] = {
        {nullptr, "state: 0\n", "on", "Media Size Policy As Document Size"},
        {"Media Size Policy As Document Size", "state: 1\n", "off", "Media Size Policy As MediaCatalog Size"},
        {"Media Size Policy As MediaCatalog Size", "state: 0\n", "on", "Media Size Policy As Document Size"},
    };
    for (const Case& c : kCases)
    {
        HostRun host;
        // Without a stored value the preset is left out completely, so the first case starts from
        // the default settings.
        const std::string preset = c.stored ? Preset({{"MediaSizePolicy", c.stored}}) : std::string();
        const ChildResult run =
            host.Run(Start(preset) + "inspect mediaSizePolicyCheckBox\ncheck mediaSizePolicyCheckBox " + c.check +
                     "\ndump model\n");
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        // The search for the state starts at the box's own inspection, so a "state:" line printed
        // earlier for something else cannot satisfy it.
        const size_t at = run.out.find("inspect: mediaSizePolicyCheckBox ");
        ASSERT_NE(at, std::string::npos) << run.out;
        EXPECT_TRUE(Has(run.out.substr(at), c.state)) << (c.stored ? c.stored : "never stored") << "\n" << run.out;
        EXPECT_EQ(ModelValue(run.out, "MediaSizePolicy"), c.written) << run.out;
    }
}

// Follows the temporary medium from the dialog to the ticket. Confirming the dialog alone must
// switch the media type to "Custom media"; the script does not pick that cell.
TEST(MediaHostTest, ATemporaryMediumBecomesTheCustomMediaLeadsTheCoverPopupsInBoldAndReachesTheTicket)
{
    HostRun host;
    ChildResult run;
    const std::string ticket =
        MediaTicketOf(host,
                      Start() + HeavyCard() +
                          "ok\ndump model\ninspect mediaTypeUsedMatrix\ninspect frontCoverMediaPopup\n"
                          "inspect backCoverMediaPopup\n",
                      run);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(ModelValue(run.out, "Media type used"), "Custom media");
    EXPECT_TRUE(Has(run.out, "cell 300 *: \"Custom media\"\n")) << run.out;
    // The prefix matches item 0 with or without the selection mark. Two lines are expected, one
    // from each cover popup.
    const std::vector<std::string> first = Lines(run.out, "item 0");
    ASSERT_EQ(first.size(), 2u) << run.out;
    for (const std::string& item : first)
    {
        EXPECT_TRUE(Has(item, ": \"Heavy card, ")) << item;
        // The range covers the 10 characters of "Heavy card". The space after it keeps a longer
        // number such as 0+100 from matching.
        EXPECT_TRUE(Has(item, " bold=0+10 ")) << item;
        EXPECT_TRUE(Has(item, "\"m_iWeight\" : 120")) << item;
    }
    const std::string stored = ModelValue(run.out, "TempMediaJsonString");
    for (const char* member :
         {"\"m_iWidth\" : 2100", "\"m_iLength\" : 2970", "\"m_iWeight\" : 120", "\"m_strName\" : \"Heavy card\""})
        EXPECT_TRUE(Has(stored, member)) << member << " in " << stored;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;

    ASSERT_FALSE(ticket.empty()) << run.err;
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    EXPECT_TRUE(Has(ticket, "DescriptiveName=\"Heavy card\"")) << ticket;
    EXPECT_TRUE(Has(ticket, "Weight=\"120\"")) << ticket;
    // The size typed in tenths of a millimetre arrives in points: 210 / 25.4 * 72 = 595.3 and 297
    // / 25.4 * 72 = 841.9.
    EXPECT_TRUE(Has(ticket, "Dimension=\"595.3 841.9\"")) << ticket;
}

// Unwanted characters are dropped while the rest of the input stays: 12a0 becomes 120, and the
// fifth digit of 21000 is lost, leaving 2100. An emptied punch count reads as 0. The dialog is
// cancelled, as just the fields matter here.
TEST(MediaHostTest, TheDialogRefusesLettersAndExtraDigitsAsTheyAreTyped)
{
    HostRun host;
    const ChildResult run = host.Run(Start() +
                                     "click tempMediaButton\ninspect mainView\ntype mediaWeightTextField 12a0\n"
                                     "inspect mediaWeightTextField\ntype mediaWidthTextField 21000\n"
                                     "inspect mediaWidthTextField\ntype mediaPunchCountTextField \"\"\n"
                                     "inspect mediaPunchCountTextField\ncancel\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "inspect: mediaWeightTextField title=\"\" value=\"120\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "inspect: mediaWidthTextField title=\"\" value=\"2100\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "inspect: mediaPunchCountTextField title=\"\" value=\"0\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "inspect: window \"Define temporary media\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "    TextField id=mediaWidthUnitLabel ")) << run.out;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

// The first OK corrects the length from 9999 to 4880, or 488 mm, and must leave the dialog open so
// that the user sees the change. The three dumps are taken before the dialog, after the first OK
// and after the second.
TEST(MediaHostTest, ALengthAboveTheEngineMaximumIsClampedOnTheFirstOkAndWrittenOnTheSecond)
{
    HostRun host;
    const ChildResult run = host.Run(Start() + "dump model\n" + HeavyCard("9999") +
                                     "ok\ninspect mediaLengthTextField\ndump model\nok\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // Still in the dialog after the first OK, showing the engine's maximum.
    EXPECT_TRUE(Has(run.out, "inspect: mediaLengthTextField title=\"\" value=\"4880\"\n")) << run.out;
    // Nothing may be stored by the OK that corrected the value, so the medium is as before and,
    // below, the media type is still the default.
    EXPECT_EQ(ModelValue(run.out, "TempMediaJsonString", 1), ModelValue(run.out, "TempMediaJsonString", 0));
    EXPECT_EQ(ModelValue(run.out, "Media type used", 1), "Printer default media");
    EXPECT_TRUE(Has(ModelValue(run.out, "TempMediaJsonString", 2), "\"m_iLength\" : 4880")) << run.out;
    EXPECT_EQ(ModelValue(run.out, "Media type used", 2), "Custom media");
}

// The stored medium is metric whatever the locale, and the dialog converts it for display.
// Cancelling after two fields were changed must leave the model as it was.
TEST(MediaHostTest, AnInchLocaleShowsHundredthsOfAnInchAndCancelKeepsTheStoredMedium)
{
    HostRun host;
    const std::string card =
        "{\"m_bIsInsert\":false,\"m_bIsTab\":false,\"m_iCycleLength\":1,\"m_iLength\":2970,\"m_iPunchCount\":0,"
        "\"m_iWeight\":90,\"m_iWidth\":2100,\"m_strColorName\":\"Blue\",\"m_strName\":\"Stored\",\"m_strType\":"
        "\"Bond\"}";
    // The units follow LANG, which is why this run goes through RunWithLang. The first dump is
    // taken before the dialog opens and serves as the reference for the last one.
    const ChildResult run = RunWithLang(host,
                                        Start(Preset({{"TempMediaJsonString", card}})) +
                                            "dump model\nclick tempMediaButton\ninspect mediaWidthTextField\n"
                                            "inspect mediaWidthUnitLabel\ninspect mediaLengthUnitLabel\n"
                                            "inspect mediaNameTextField\ntype mediaNameTextField Changed\n"
                                            "type mediaWidthTextField 500\ncancel\ndump model\n",
                                        "en_US.UTF-8");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // 2100 tenths of a millimetre are 210 mm, and 210 / 25.4 = 8.268 inches, shown as 827
    // hundredths.
    EXPECT_TRUE(Has(run.out, "inspect: mediaWidthTextField title=\"\" value=\"827\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "inspect: mediaWidthUnitLabel title=\"\" value=\"(0.01 inch)\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "inspect: mediaLengthUnitLabel title=\"\" value=\"(0.01 inch)\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "inspect: mediaNameTextField title=\"\" value=\"Stored\"\n")) << run.out;
    EXPECT_TRUE(Has(ModelValue(run.out, "TempMediaJsonString", 0), "\"m_strName\" : \"Stored\"")) << run.out;
    EXPECT_EQ(ModelValue(run.out, "TempMediaJsonString", 1), ModelValue(run.out, "TempMediaJsonString", 0));
    EXPECT_EQ(ModelValue(run.out, "Media type used", 1), ModelValue(run.out, "Media type used", 0));
}

// Runs all four combinations of the two cover boxes. The page programmer button may be enabled
// only when both covers are off.
TEST(MediaHostTest, TheCoverPreviewAndThePageProgrammerButtonFollowTheCovers)
{
    struct Case
    {
        const char* front;
        const char* back;
        const char* image;
        bool programmerEnabled;
    };
    const Case kCases[] = {
        {"on", "on", "coverfb", false},
        {"on", "off", "coverfr", false},
        {"off", "on", "coverba", false},
        {"off", "off", "coverno", true},
    };
    for (const Case& c : kCases)
    {
        HostRun host;
        // Both boxes are set explicitly, even to "off", so the result does not rest on their
        // defaults.
        const ChildResult run =
            host.Run(Start() + "check frontCoverCheckBox " + c.front + "\ncheck backCoverCheckBox " + c.back +
                     "\ninspect coverPreview\ninspect pageProgrammerButton\n");
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        EXPECT_TRUE(Has(run.out, std::string("image: ") + c.image + " loaded\n")) << c.image << run.out;
        // Comparing the two truth values checks both directions: the button must be disabled with
        // a cover and must not be disabled without one.
        EXPECT_EQ(Has(run.out, "inspect: pageProgrammerButton disabled"), !c.programmerEnabled) << c.image << run.out;
    }
}

// A cover printed on both sides takes up two pages of the job. The ticket counts pages from zero,
// so these are the run indexes 0 ~ 1, and they must be marked as two-sided.
TEST(MediaHostTest, AFrontCoverPrintedOnBothSidesReachesTheTicket)
{
    HostRun host;
    ChildResult run;
    const std::string ticket =
        MediaTicketOf(host, Start() + "check frontCoverCheckBox on\npick frontPrintOnPopup Both\ndump model\n", run);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(ModelValue(run.out, "Front cover enabled"), "Front: Yes");
    EXPECT_EQ(ModelValue(run.out, "Front cover print on"), "Both");
    ASSERT_FALSE(ticket.empty()) << run.err;
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    for (const char* part : {"<Comment Name=\"vek:Covers\">Front</Comment>",
                             "<LayoutPreparationParams RunIndex=\"0 ~ 1\" Sides=\"TwoSidedFlipY\"/>",
                             "<DigitalPrintingParams RunIndex=\"0 ~ 1\">"})
        EXPECT_TRUE(Has(ticket, part)) << part << "\n" << ticket;
}

// Goes through the page programmer in one session: a refused range, an accepted list of ranges, a
// staple on one step and the change mode. The steps build on each other, as the row picked for the
// staple exists only after 3,5-9 was accepted.
TEST(MediaHostTest, ThePageProgrammerAddsRangesStaplesThemAndTheTicketCarriesThem)
{
    HostRun host;
    ChildResult run;
    const std::string ticket = MediaTicketOf(
        host,
        Start() +
            "dump controls\nclick pageProgrammerButton\ninspect pageProgrammerView\ntype "
            "addSpecialPagesTextField 9-5\ninspect addSpecialPagesTextField\n"
            "dump log\ntype addSpecialPagesTextField 3,5-9\ninspect addSpecialPagesTextField\n"
            "pick pageProgrammerTable 3\nclick singleStapleButton\ninspect pageProgrammerTable\n"
            "double-click pageProgrammerTable 3\ninspect addButton\ninspect addSpecialPagesTextField\nok\n"
            "dump model\n",
        run);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "inspect: window \"Page programmer\"\n")) << run.out;
    // The invalid range: its alert names the typed text, and the field keeps it.
    EXPECT_TRUE(Has(run.out, "inspect: addSpecialPagesTextField title=\"\" value=\"9-5\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "alert: Invalid page range: 9-5\\nEnter a valid page range")) << run.out;
    // A valid range empties the field.
    EXPECT_TRUE(Has(run.out, "inspect: addSpecialPagesTextField title=\"\" value=\"\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out,
                    "row 1: PP_COLUMN_SET=\"\" PP_COLUMN_SUBSET_IMAGE=\"SUBSET_DARK\" "
                    "PP_COLUMN_PROCESS_IMAGE=\"PROCESS_SIMPLEX_SPECIAL\" PP_COLUMN_PAGE_RANGE=\"3/.\" "
                    "PP_COLUMN_MEDIA=\"My media, A4, 100 g/m2, Plain paper, White\"\n"))
        << run.out;
    // Row 3 is the step for pages 5 to 9, which the script selected before it clicked the staple
    // button. The expected text stops after the page range, so the media column is left unchecked
    // here.
    EXPECT_TRUE(Has(run.out,
                    "row 3 *: PP_COLUMN_SET=\"2\" PP_COLUMN_SUBSET_IMAGE=\"SUBSET_START_LIGHT\" "
                    "PP_COLUMN_PROCESS_IMAGE=\"PROCESS_SIMPLEX_SPECIAL\" PP_COLUMN_PAGE_RANGE=\"5/. - 9/.\""))
        << run.out;
    EXPECT_TRUE(Has(run.out, "    Button id=singleStapleButton ")) << run.out;
    EXPECT_TRUE(Has(run.out, "  View id=coversView ")) << run.out;
    // The double click enters change mode with the step's range.
    EXPECT_TRUE(Has(run.out, "inspect: addButton title=\"Change\"")) << run.out;
    EXPECT_TRUE(Has(run.out, "inspect: addSpecialPagesTextField title=\"\" value=\"5 - 9\"\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;

    ASSERT_FALSE(ticket.empty()) << run.err;
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    // The user's page numbers start at 1 and the ticket's at 0: page 3 becomes RunIndex 2, and 5-9
    // becomes 4 ~ 8. The staple must carry exactly the range of its own step.
    for (const char* part : {"<DigitalPrintingParams RunIndex=\"2\">", "<DigitalPrintingParams RunIndex=\"4 ~ 8\">",
                             "<StitchingParams RunIndex=\"4 ~ 8\" StitchType=\"Corner\" NumberOfStitches=\"1\"/>",
                             "DescriptiveName=\"My media\""})
        EXPECT_TRUE(Has(ticket, part)) << part << "\n" << ticket;
}

// The caption editor is opened from within the page programmer, so the "ok" closes the inner
// window and the "cancel" after it the outer one. The captions confirmed inside must survive,
// while the page range typed outside must not.
TEST(MediaHostTest, CaptionsConfirmedFromThePageProgrammerStayWhenThePageProgrammerIsCancelled)
{
    HostRun host;
    const ChildResult run =
        host.Run(Start() +
                 "click tempMediaButton\ntype mediaNameTextField Tabs\npick tabSheetType \"Tab sheet\"\n"
                 "type mediaCycleLengthTextField 5\nok\ndump model\nclick pageProgrammerButton\n"
                 "inspect pageProgrammerMedia\ntype addSpecialPagesTextField 3-4\nclick tabCaptionButton\n"
                 "inspect tabCaptionView\n"
                 "inspect tabCaptionTable\nclick addButton\ninspect tabCaptionTable\nok\ncancel\ndump model\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, ": \"Tabs, A4, Tab inclusive, Cyclic (5), ") &&
                Has(run.out, " image=tab_inclusive bold=0+4 "))
        << run.out;
    EXPECT_TRUE(Has(run.out, "inspect: window \"Tab caption editor\"\n")) << run.out;
    EXPECT_TRUE(Has(run.out, " id=tabCaptionTable ")) << run.out;
    // The cycle length of 5 typed in the media dialog gives five captions. Rows count from 0 and
    // serial numbers from 1, so the last is row 4 with number 5.
    EXPECT_TRUE(Has(run.out, "row 4: TC_COLUMN_SERIAL_NUMBER=\"5\" TC_COLUMN_CAPTION_TEXT=\"Caption5\"")) << run.out;
    EXPECT_TRUE(Has(ModelValue(run.out, "SerializedTabCaptionDataType", 1), "\"m_iCaptions\" : 5")) << run.out;
    // Dump 0 was taken after the tab medium had been confirmed but before the editor was opened.
    // It shows that the five captions were stored by the editor and not by the media dialog.
    EXPECT_FALSE(Has(ModelValue(run.out, "SerializedTabCaptionDataType", 0), "\"m_iCaptions\" : 5")) << run.out;
    // The programme typed in the cancelled page programmer is not kept.
    EXPECT_EQ(ModelValue(run.out, "PageProgrammerDataTypeJSONString", 1),
              ModelValue(run.out, "PageProgrammerDataTypeJSONString", 0));
    EXPECT_FALSE(Has(run.out, "[X] ")) << run.out;
}

}  // namespace
