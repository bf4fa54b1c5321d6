// The printer's documents end to end: the bridge with the plug-in's
// communication factory against python's http.server and a real snmpd on
// one port number of 127.0.0.1, the per-user caches in a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>

#include "BidiClientsTestSupport.h"
#include "DataStorage.h"
#include "DataTypesProxy.h"
#include "FilterTestSupport.h"
#include "IBidiHandler.h"
#include "MacDataModelInterface.h"
#include "PeerServers.h"
#include "PrinterCommunicationFactory.h"
#include "StringServices.h"
#include "SystemUtils.h"
#include "TLQ550_SNMPComm.h"
#include "TestConstraintHandler.h"
#include "TempFolder.h"
#include "UIServices.h"

namespace
{
// Sent to the bridge as ProductName and also a folder name in the cache path, so CacheFile() must
// use the same text.
const char* const kProduct = "Tarnline 3230";

// Longer than the model keeps: the expected dump holds the first 40 characters, ending in "of fi".
const std::string kLongName = "Heavy coated gloss 300 with a name of fifty chars.";  // 50

// Builds one entry of either media document. Without a usage it is a MediaItem for the catalog;
// with one it is a UseOfMedia that names its purpose first. The name goes in unescaped, so it must
// not contain XML special characters.
std::string MediaItem(const std::string& name, const std::string& usage = "")
{
    return "  <" + std::string(usage.empty() ? "MediaItem" : "UseOfMedia") + ">\n" +
           (usage.empty() ? "" : "    <UsageItem>" + usage + "</UsageItem>\n") +
           "    <MediaIdentification>\n      <MediaName>" + name +
           "</MediaName>\n      <MediaType>\n        <StandardMediaType>Coated</StandardMediaType>\n"
           "      </MediaType>\n      <MediaSize>\n        <MediaWidth>3200</MediaWidth>\n"
           "        <MediaHeight>4500</MediaHeight>\n        <MediaSizeUnit>0.1mm</MediaSizeUnit>\n"
           "      </MediaSize>\n      <MediaWeight>\n        <Weight>250</Weight>\n      </MediaWeight>\n"
           "      <MediaColor>\n        <StandardColor>White</StandardColor>\n      </MediaColor>\n"
           "    </MediaIdentification>\n  </" +
           (usage.empty() ? "MediaItem" : "UseOfMedia") + ">\n";
}

// Built while the program starts, from kLongName. Constants in one source file are initialised
// from top to bottom, so kLongName has to stay above.
const std::string kMediaCatalog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MediaCatalog>\n" +
                                  MediaItem(kLongName) + MediaItem("Bond 90 blue") + "</MediaCatalog>\n";
const std::string kMediaUsage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MediaUsage>\n" +
                                MediaItem("Cover front", "DefaultFrontCover") +
                                MediaItem("Cover back", "DefaultBackCover") + "</MediaUsage>\n";
// The accented name checks that text beyond ASCII survives the way through server, cache and
// model.
const std::string kDocumentBoxes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tessary>\n  <Tessary name=\"Archive\"/>\n"
    "  <Tessary name=\"Proofs \u00e9t\u00e9\"/>\n</tessary>\n";

// Only the fields that the tests tell apart are parameters. An empty group is allowed and shows up
// as "None" in the dump.
std::string ColourMode(const std::string& name, const std::string& colour, const std::string& rgb,
                       const std::string& group)
{
    return "    <colourmode>\n      <name>" + name + "</name>\n      <description>" + name +
           " work</description>\n      <colour>" + colour + "</colour>\n      <rgb>\n        <profile>" + rgb +
           "</profile>\n        <intent>Saturation</intent>\n        <overrule>No</overrule>\n      </rgb>\n"
           "      <cmyk>\n        <profile>FOGRA39_Coated</profile>\n        <intent>Perceptual</intent>\n"
           "        <overrule>Yes</overrule>\n      </cmyk>\n      <spotcolourmatching>Yes</spotcolourmatching>\n"
           "      <halftoning>Resolution</halftoning>\n      <halftoningtext>Gradation</halftoningtext>\n"
           "      <colourmappinggroup>" +
           group + "</colourmappinggroup>\n    </colourmode>\n";
}

// The colourmoderef attribute names Photo although Office comes first, so the expected current
// preset shows that the reference decides and not the position.
const std::string kColourSet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<coloursettings>\n  <colourmodes colourmoderef=\"Photo\">\n" +
    ColourMode("Office", "Yes", "sRGB", "") + ColourMode("Photo", "Yes", "AdobeRGB", "Group 1") +
    "  </colourmodes>\n  <rgbprofiles>\n    <profile>sRGB</profile>\n    <profile>AdobeRGB</profile>\n"
    "  </rgbprofiles>\n  <cmykprofiles>\n    <profile>FOGRA39_Coated</profile>\n    <profile>GRACoL</profile>\n"
    "  </cmykprofiles>\n  <colourbars>\n    <colourbar>Bar 1</colourbar>\n  </colourbars>\n"
    "  <infobars>\n    <infobar>Info 1</infobar>\n    <infobar>Info 2</infobar>\n  </infobars>\n"
    "  <colourmappinggroups>\n    <colourmappinggroup>Group 1</colourmappinggroup>\n"
    "  </colourmappinggroups>\n</coloursettings>\n";

// Ties a document's name in the cache to its path on the server and its text. The two names differ
// in folder: the usage document is served below mediacatalog/ but cached next to the others.
struct Served
{
    const char* cacheFile;
    const char* path;  // below the server's root
    const std::string* text;
};
// The order matters: entry n belongs to handler n + 1 of the bridge, because the SNMP handler
// comes first and has no document.
const Served kServed[] = {
    {"mediacatalog.xml", "mediacatalog/mediacatalog.xml", &kMediaCatalog},
    {"mediausage.xml", "mediacatalog/mediausage.xml", &kMediaUsage},
    {"tessary.xml", "tessary/tessary.xml", &kDocumentBoxes},
    {"colourset.xml", "colourset/colourset.xml", &kColourSet},
};

// Drops white space that stands between two tags, so ">\n  <" becomes "><". Spaces inside a name
// stay, and so does the line break after the last tag, since no "<" follows it.
std::string Compact(const std::string& text)
{
    return std::regex_replace(text, std::regex(">\\s+<"), "><");
}

// Puts "|" between the names, as in "Info 1|Info 2"; an empty list gives an empty text.
std::string Joined(const std::vector<std::wstring>& names)
{
    std::string text;
    for (const std::wstring& name : names)
        text += (text.empty() ? "" : "|") + stringFromWString(name);
    return text;
}

// http.server and snmpd on the same port number, TCP and UDP.
struct Printer
{
    peers::HttpServer http;
    peers::SnmpAgent snmp;

    // The bridge gets one host text with one port, so both servers must share the number. FreePort
    // looks for a TCP port, and the same number may be taken for UDP; hence up to five attempts
    // with a new port each time.
    bool Start()
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const int port = peers::FreePort(SOCK_STREAM);
            if (http.Start(port) && snmp.Start(kCommunity, peers::PrinterOverrides("SS"), port))
                return true;
            snmp.Stop();
        }
        return false;
    }
    // May be called while the server is running, as FetchAll() does. With compact set, the
    // documents go out without white space between the tags.
    void Serve(bool compact)
    {
        for (const Served& s : kServed)
            http.AddFile(s.path, compact ? Compact(*s.text) : *s.text);
    }
    // The port is part of the host name, and therefore also of the cache folder's name.
    std::string host() const { return "127.0.0.1:" + std::to_string(http.port()); }
};

class PrinterDocumentsPeerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TLQ550_SNMPComm::SetTimeoutMicroseconds(200000); }

    void SetUp() override
    {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        const char* old = std::getenv("XDG_CACHE_HOME");
        if (old)
            savedCacheHome = old;
        // Tells a variable that was unset from one that was empty, so that TearDown() can restore
        // either state.
        hadCacheHome = old != nullptr;
        setenv("XDG_CACHE_HOME", cacheHome.path().c_str(), 1);
        g_dialogConstraintHandler = true;
    }
    void TearDown() override
    {
        // The bridge goes first, while the cache variable and the constraint handler flag are
        // still those it was opened with.
        bridge.reset();
        g_dialogConstraintHandler = false;
        TLQ550_SystemUtils::appBundlePath.clear();
        if (hadCacheHome)
            setenv("XDG_CACHE_HOME", savedCacheHome.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }

    // Opens a bridge for the host and creates the handlers; start says
    // whether they are started too.
    void Open(const std::string& host, bool start = true, const std::string& enable = "Yes")
    {
        // Needed as a step of its own: the reset below constructs the new bridge before it deletes
        // the old one, so two would exist for a moment.
        bridge.reset();  // one bridge at a time
        bridge.reset(new MacDataModelInterface(kDovrinModel, kDovrinBundle, &factory));
        // The items come before InitNetworking(), which acts on them: with EnableSNMP at "No" it
        // returns false. A failed assertion leaves only Open(), not the test that called it.
        ASSERT_TRUE(bridge->TrySetDataItems({{"HostName", Text(host)},
                                             {"ProductName", Text(kProduct)},
                                             {"EnableSNMP", Text(enable)},
                                             {"AutoDetect", Text("No")},
                                             {"SNMPCommunityName", Text(kCommunity)}}));
        networking = bridge->InitNetworking();
        if (start)
            bridge->StartBidi();
    }

    std::string CacheFile(const std::string& host, const std::string& name)
    {
        return cacheHome.path() + "/vek/" + kProduct + "/" + host + "/" + name;
    }
    // Looks only at whether the files exist, not at their contents; files left by an earlier
    // bridge for the same host count too.
    bool AllCached(const std::string& host)
    {
        for (const Served& s : kServed)
            if (access(CacheFile(host, s.cacheFile).c_str(), F_OK) != 0)
                return false;
        return true;
    }
    // Answers reach the handlers through the main queue, so a test has to pump here rather than
    // sleep.
    bool Pump(const std::function<bool()>& done, int seconds)
    {
        return ui.mainQueue().RunUntil(done, std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
    }

    // "(none)" stands for a key without a value and differs from "None", which is a real value of
    // the profile settings.
    std::string Value(const std::string& key) { return bridge->TryGetDataItemforKey(key).value_or("(none)"); }
    // The store is reached through the current bridge, so the reference must not be kept across a
    // reset or a new Open().
    TLQ550_DataStorage& Store() { return *static_cast<TLQ550_DataStorage*>(bridge->getDataModelInterfacePointer()); }

    // What the printer's documents put into the model, one line each.
    std::string Dump()
    {
        // Results of the get calls are not checked: an item that cannot be read shows as whatever
        // its fresh object holds. That keeps the dump usable for an empty model too, where the
        // covers line is just "|".
        std::ostringstream out;
        CDataTypeMediaCollection collection;
        Store().getDataItem(DT_MEDIA_COLLECTION, collection);
        std::vector<std::wstring> media;
        for (const TLQ550_CMedia& m : collection.m_vecMedia)
            media.push_back(m.getName() + L"/" + m.getType() + L"/" + std::to_wstring(m.m_iWeight));
        out << "media: " << Joined(media) << "\n";
        TLQ550_CMedia front, back;
        // The covers are asked for through static functions, not through Store(). They come from
        // the media usage document and do not appear in the media line.
        TLQ550_CDataTypeProxyMediaCollection::TryGetDefaultFrontCoverMedia(front);
        TLQ550_CDataTypeProxyMediaCollection::TryGetDefaultBackCoverMedia(back);
        out << "covers: " << stringFromWString(front.getName()) << "|" << stringFromWString(back.getName()) << "\n";
        CDataTypeTessaryDestinations boxes;
        Store().getDataItem(DT_TESSARY_DESTINATIONS, boxes);
        out << "destinations: " << Joined(boxes.m_destinations) << "\n";
        TLQ550_CDataTypeColorProfiles presets;
        Store().getDataItem(DT_COLOR_PROFILES, presets);
        std::vector<std::wstring> names;
        // Each preset is written as name/RGB profile/group. GetFixedText supplies the "None" shown
        // for Office, whose group is empty in the document.
        for (const SColourMode& preset : presets.m_presets)
            names.push_back(preset.m_strName + L"/" + GetFixedText(preset.m_iccWorkflow.m_strRgbSourceProfile) + L"/" +
                            GetFixedText(preset.m_strColorMappingGroupName));
        out << "presets: " << Joined(names) << " current " << stringFromWString(presets.m_currentPreset.m_strName)
            << "\n";
        TLQ550_CDataTypeICCProfilesCatalog catalog;
        Store().getDataItem(DT_ICC_PROFILES_CATALOG, catalog);
        out << "rgb: " << Joined(catalog.m_rgbSourceProfiles) << "\n"
            << "cmyk: " << Joined(catalog.m_cmykSourceProfiles) << "\n"
            << "bars: " << Joined(catalog.m_colorBars) << "\n"
            << "info: " << Joined(catalog.m_infoBars) << "\n"
            << "groups: " << Joined(catalog.m_colorMappingGroups) << "\n";
        return out.str();
    }

    // Serves the documents, opens the dialog's bridge and waits for all four
    // answers; the dump afterwards.
    std::string FetchAll(Printer& printer, bool compact)
    {
        // The documents must be in place before Open() starts the handlers, or the first requests
        // would meet a 404.
        printer.Serve(compact);
        Open(printer.host());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed wait the dump is still returned and shows what is
        // lacking.
        EXPECT_TRUE(networking);
        EXPECT_TRUE(
            Pump([&] { return AllCached(printer.host()) && Value("BidiConnectionStatus") == "BidiConnected"; }, 20));
        return Dump();
    }

    // The handler of a kind, through which an answer can be handed over again.
    IBidiHandler* Handler(size_t index) { return dynamic_cast<IBidiHandler*>(bridge->Handlers().at(index)); }

    // A new folder for each test, since gtest builds a new fixture object every time; no test sees
    // the cache of another.
    TempFolder cacheHome;
    std::string savedCacheHome;
    bool hadCacheHome = false;
    // The order of these members counts: the factory takes the queue's address from ui, and the
    // bridge takes the factory's. Destruction runs backwards, so each is gone before what it
    // points to.
    ui::HostUIServices ui;
    PrinterCommunicationFactory factory{&ui.mainQueue()};
    std::unique_ptr<MacDataModelInterface> bridge;
    bool networking = false;
};

// What the four documents must produce, whether served indented or compact, loaded from the cache
// or received twice. Most tests compare against this one text, so a change to a document above has
// to be matched here.
const std::string kExpectedDump =
    "media: Heavy coated gloss 300 with a name of fi/Coated/250|Bond 90 blue/Coated/250\n"
    "covers: Cover front|Cover back\n"
    "destinations: Archive|Proofs \u00e9t\u00e9\n"
    "presets: Office/sRGB/None|Photo/AdobeRGB/Group 1 current Photo\n"
    "rgb: sRGB|AdobeRGB\n"
    "cmyk: FOGRA39_Coated|GRACoL\n"
    "bars: Bar 1\n"
    "info: Info 1|Info 2\n"
    "groups: Group 1\n";

// The plain course of events: fetch the documents, then look at the model, the cache files and the
// validation of a profile.
TEST_F(PrinterDocumentsPeerTest, ThePrintersDocumentsFillTheModelAndTheCache)
{
    Printer printer;
    ASSERT_TRUE(printer.Start());
    const std::string dump = FetchAll(printer, false);
    EXPECT_EQ(dump, kExpectedDump);
    for (IConfigureDataModel* handler : bridge->Handlers())
        EXPECT_NE(handler, nullptr);
    // Each cache holds exactly the bytes the printer served.
    for (const Served& s : kServed)
        EXPECT_EQ(peers::ReadFile(CacheFile(printer.host(), s.cacheFile)), *s.text) << s.cacheFile;
    EXPECT_EQ(Value("BidiConnectionStatus"), "BidiConnected");

    // The bridge registered the factory's validator: a profile the colour
    // set lists stays, any other becomes "None".
    bridge->TrySetDataItems({{"CmykSourceProfile", Text("GRACoL")}});
    EXPECT_EQ(Value("CmykSourceProfile"), "GRACoL");
    // The return value is left unchecked on purpose of the next line: what counts is the value
    // read back, which is "None" and not the GRACoL set before.
    bridge->TrySetDataItems({{"CmykSourceProfile", Text("Unlisted")}});
    EXPECT_EQ(Value("CmykSourceProfile"), "None");
}

// Without white space, the nodes between elements that hold only indentation vanish. A parser that
// counted on them would give another dump here.
TEST_F(PrinterDocumentsPeerTest, CompactDocumentsGiveTheSameModel)
{
    Printer printer;
    ASSERT_TRUE(printer.Start());
    EXPECT_EQ(FetchAll(printer, true), kExpectedDump);
    for (const Served& s : kServed)
        EXPECT_EQ(peers::ReadFile(CacheFile(printer.host(), s.cacheFile)), Compact(*s.text)) << s.cacheFile;
}

// The second bridge is not started and the queue is not pumped, so the documents in the model must
// come from the files of the first. Both use the same host, as the port is part of the folder.
TEST_F(PrinterDocumentsPeerTest, TheNextDialogStartsFromTheCache)
{
    Printer printer;
    ASSERT_TRUE(printer.Start());
    FetchAll(printer, false);
    bridge.reset();
    // Created, not started: the model holds the cached documents at once.
    Open(printer.host(), false);
    EXPECT_EQ(Dump(), kExpectedDump);
}

TEST_F(PrinterDocumentsPeerTest, AMissingOrBrokenDocumentLeavesTheCacheAndTheConnection)
{
    Printer printer;
    ASSERT_TRUE(printer.Start());
    FetchAll(printer, false);
    bridge.reset();

    // The printer now lacks the colour set (404) and serves an error page in
    // place of the media catalog.
    printer.http.RemoveFile("colourset/colourset.xml");
    const std::string errorPage = "<html><body><h1>Internal error</h1></body></html>\n";
    printer.http.AddFile("mediacatalog/mediacatalog.xml", errorPage);
    // The log already holds the requests of the first fetch. Only what follows this length is
    // counted below.
    const size_t logged = printer.http.log().size();
    Open(printer.host());
    // Counts the 404 lines for the colour set in the new part of the log. It reads the log afresh
    // on each call, as the wait below calls it again and again.
    auto failures = [&] {
        const std::string log = printer.http.log().substr(logged);
        size_t count = 0;
        for (size_t at = log.find("\"GET /colourset/colourset.xml HTTP/1.1\" 404"); at != std::string::npos;
             at = log.find("\"GET /colourset/colourset.xml HTTP/1.1\" 404", at + 1))
            ++count;
        return count;
    };
    // Three failed runs, at least 5 s apart; then the time-out reaches the
    // handler on the main thread.
    ASSERT_TRUE(Pump([&] { return failures() >= 3; }, 40)) << printer.http.log();
    // The log shows the third request, not yet its effect on the handler; these two seconds let
    // the time-out arrive before the checks.
    Pump([] { return false; }, 2);
    // The SNMP agent still answers, and a failing document must not change the status.
    EXPECT_EQ(Value("BidiConnectionStatus"), "BidiConnected");
    EXPECT_EQ(peers::ReadFile(CacheFile(printer.host(), "colourset.xml")), kColourSet);
    EXPECT_EQ(peers::ReadFile(CacheFile(printer.host(), "mediacatalog.xml")), kMediaCatalog);
    // The model still matches the good documents: the error page replaced nothing, and the missing
    // colour set did not clear the presets.
    EXPECT_EQ(Dump(), kExpectedDump);
}

TEST_F(PrinterDocumentsPeerTest, AnErrorPageInTheCacheGivesTheBundleDefaults)
{
    // A port number with no server behind it is enough, because the bridge is never started and
    // only the cache is read.
    const std::string host = "127.0.0.1:" + std::to_string(peers::FreePort(SOCK_STREAM));
    const std::string errorPage = "<html><body>404 Not Found</body></html>";
    const std::string folder = cacheHome.path() + "/vek/" + kProduct + "/" + host;
    // The folder has to exist before the files can be written. The quotes keep the space in the
    // product name from splitting the path.
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    for (const Served& s : kServed)
        WriteFile(CacheFile(host, s.cacheFile), errorPage);
    // Created only: what the handlers load at creation.
    Open(host, false);
    // With no usable cache the model shows four plain papers and the Standard preset, while
    // covers, destinations, bars and groups stay empty.
    EXPECT_EQ(Dump(),
              "media: Plain A4/Plain paper/80|Plain A3/Plain paper/80|Plain Letter/Plain paper/75|"
              "Plain A4 100/Plain paper/100\n"
              "covers: |\n"
              "destinations: \n"
              "presets: Standard/sRGB/None current Standard\n"
              "rgb: sRGB\n"
              "cmyk: FOGRA39_Coated\n"
              "bars: \n"
              "info: \n"
              "groups: \n");
    // Loading neither deletes nor rewrites a file it could not use.
    for (const Served& s : kServed)
        EXPECT_EQ(peers::ReadFile(CacheFile(host, s.cacheFile)), errorPage);
}

// FetchAll() has already put the documents into the model, so even the first call here is a
// repeat. Lists that were appended to instead of replaced would show names twice.
TEST_F(PrinterDocumentsPeerTest, TheSameAnswerTwiceLeavesTheModelAsOnce)
{
    Printer printer;
    ASSERT_TRUE(printer.Start());
    ASSERT_EQ(FetchAll(printer, false), kExpectedDump);
    // The order of Handlers(): SNMP, media catalog, media usage, boxes, colour set.
    for (size_t index = 1; index <= 4; ++index)
    {
        // Handler 1 matches entry 0 because the SNMP handler at index 0 has no document.
        const Served& s = kServed[index - 1];
        IBidiHandler* handler = Handler(index);
        ASSERT_NE(handler, nullptr);
        // Has the shape an HTTP answer arrives in: the URL as key and the text as a wide string.
        const std::map<std::string, std::wstring> answer = {
            {printer.http.url(std::string("/") + s.path), stringToWString(*s.text)}};
        // Called directly, so the answer is handled without the network.
        handler->OnDataReceived(answer);
        EXPECT_EQ(Dump(), kExpectedDump) << s.cacheFile;
        handler->OnDataReceived(answer);
        EXPECT_EQ(Dump(), kExpectedDump) << s.cacheFile;
    }
}

TEST_F(PrinterDocumentsPeerTest, AnAnswerThatIsNoDocumentOfItsKindIsNeitherParsedNorCached)
{
    Printer printer;
    ASSERT_TRUE(printer.Start());
    ASSERT_EQ(FetchAll(printer, false), kExpectedDump);
    struct Case
    {
        size_t handler;
        const char* cacheFile;
        std::string answer;
    };
    // The cases range from an HTML page over a valid document of another kind to a root element
    // that differs in spelling ("colorsettings" for "coloursettings") and an empty text. Swapping
    // the catalog and usage documents shows that being well-formed XML is not enough.
    const Case kCases[] = {
        {1, "mediacatalog.xml", "<html><body>Not here</body></html>"},
        {1, "mediacatalog.xml", kMediaUsage},
        {2, "mediausage.xml", kMediaCatalog},
        {4, "colourset.xml", "<colorsettings><colourmodes/></colorsettings>"},
        {4, "colourset.xml", ""},
        {3, "tessary.xml", "Service unavailable"},  // last: it empties the boxes
    };
    for (const Case& c : kCases)
    {
        // Read anew for each case, so the comparison is with the file as it was just before the
        // answer.
        const std::string before = peers::ReadFile(CacheFile(printer.host(), c.cacheFile));
        Handler(c.handler)->OnDataReceived({{"http://" + printer.host() + "/x", stringToWString(c.answer)}});
        EXPECT_EQ(peers::ReadFile(CacheFile(printer.host(), c.cacheFile)), before) << c.answer;
        // Handler 3 is left out because its answer empties the destinations, which would no longer
        // match the expected dump.
        if (c.handler != 3)
        {
            EXPECT_EQ(Dump(), kExpectedDump) << c.answer;
        }
    }
    // A text that is no XML gives no boxes, as before; it is not cached.
    EXPECT_NE(Dump().find("destinations: \n"), std::string::npos);
}

// The host text carries a path and a question mark after the port. Put into a URL, it would turn
// the document's path into a query. The port is the real one, so a request sent in spite of that
// would appear in the server's log.
TEST_F(PrinterDocumentsPeerTest, ARefusedHostNameRequestsNothingAndCachesNothing)
{
    Printer printer;
    ASSERT_TRUE(printer.Start());
    printer.Serve(false);
    const size_t logged = printer.http.log().size();
    Open("127.0.0.1:" + std::to_string(printer.http.port()) + "/x?");
    EXPECT_TRUE(networking);
    // Nothing signals that a request was not made, so the test waits two seconds and then looks.
    Pump([] { return false; }, 2);
    EXPECT_EQ(printer.http.log().substr(logged), "");
    // Not even the product's folder may have been created below the cache root.
    EXPECT_EQ(FolderEntries(cacheHome.path()), std::vector<std::string>{});
}

// Follows the settings of a dialog without networking into a print job: the preset is read from
// the bridge, passed to cupsfilter as options, and the resulting ticket is checked.
TEST_F(PrinterDocumentsPeerTest, WithSnmpOffASavedJobCarriesTheDefaultProfiles)
{
    // No colour set was ever loaded, and none is: every resolution runs the
    // validator against empty catalog lists.
    Open("127.0.0.1:1", false, "No");
    EXPECT_FALSE(networking);
    ASSERT_TRUE(bridge->TrySetDataItems({{"Layout", Text("2")}}));
    ASSERT_TRUE(bridge->TrySetDataItems({{"colorTicket", Text("Color")}}));
    // The defaults must come back by name and not as "None", the value an unlisted profile gets in
    // the first test.
    EXPECT_EQ(Value("RgbSourceProfile"), "sRGB");
    EXPECT_EQ(Value("CmykSourceProfile"), "FOGRA39_Coated");
    // Taken before the bridge goes; from here on the test works with the preset alone, as a saved
    // job does.
    const PlatformDictionary preset = bridge->TryGetSettingsForPreset();
    bridge.reset();

    std::vector<std::string> argv = {"/usr/sbin/cupsfilter", "-p", TestPpdOf("Dovrin"), "-m", "printer/osprel", "-e"};
    for (const auto& entry : preset.entries())
    {
        std::string value;
        // Options are passed as text, so entries that are not strings are skipped.
        if (!preset.TryGetString(entry.first, value))
            continue;
        // The quotes are for the CUPS option parser, not for a shell: without them a space in a
        // value would begin a new option. Quotes and backslashes inside get a backslash, so it's
        // becomes 'it\'s'. The closing quote is added where the option is put together.
        std::string quoted = "'";
        for (char c : value)
        {
            if (c == '\'' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        argv.push_back("-o");
        argv.push_back(MacDataModelInterface::GetFQDNForKey(entry.first) + "=" + quoted + "'");
    }
    // In the build tree: cupsfilter refuses a job below a folder others may write.
    const std::string job = std::string(OSPREL_BINARY_DIR) + "/snmp-off-job-" + std::to_string(getpid()) + ".ps";
    WriteFile(job, SamplePostScript());
    argv.push_back(job);
    ChildOptions run;
    run.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    run.timeoutSeconds = 120;
    const ChildResult result = RunChild(argv, run);
    // Removed before the assertions, since a failing one would leave the test and the file behind.
    std::remove(job.c_str());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    std::string ticket;
    // Fatal, because without the split there is no ticket to validate below.
    ASSERT_TRUE(SplitOutput(result.out, SamplePostScript(), ticket));
    std::string why;
    EXPECT_TRUE(IsValidTicket(ticket, why)) << why;
    // The saved job's profiles are what the filter gets.
    for (const auto& profile :
         {std::make_pair("RgbSourceProfile", "sRGB"), std::make_pair("CmykSourceProfile", "FOGRA39_Coated")})
    {
        std::string value;
        // Both names are string entries, so the loop above has handed them to cupsfilter as
        // options.
        EXPECT_TRUE(preset.TryGetString(profile.first, value));
        EXPECT_EQ(value, profile.second);
    }
}

}  // namespace
