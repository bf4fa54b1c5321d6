// The pattern of the HTTP document handlers over a recording client and a
// recording model: where they load from, what they request, what they cache
// and what a time-out does. Peers and the real store: tests/RVX/RVX/BidiClients.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "ColorPresetsHandler.h"
#include "DestinationsHandler.h"
#include "MapDataModel.h"
#include "SystemUtils.h"
#include "TempFolder.h"

namespace
{
// Notes the URL instead of sending a request, so no answer ever arrives by itself; tests call
// OnDataReceived or OnTimeOut directly. The client holds a reference to the factory's list, which
// must outlive it.
class RecordingHttpClient : public IHttpClient
{
public:
    explicit RecordingHttpClient(std::vector<std::wstring>& urls) : m_urls(urls) {}
    void GetData(const std::wstring& url) override { m_urls.push_back(url); }

private:
    std::vector<std::wstring>& m_urls;
};

// All clients of one factory append to the same list, so a test that builds several handlers
// clears it in between. The factory has to be declared before the handlers that use it.
class RecordingFactory : public ISystemFactory
{
public:
    IHttpClient* CreateHttpClient(IBidiHandler&) override { return new RecordingHttpClient(urls); }
    ISnmpClient* CreateSnmpClient(IBidiHandler&) override { return nullptr; }
    std::vector<std::wstring> urls;
};

// A file that is missing reads as an empty string, so a comparison with the expected text fails
// instead of throwing. Binary mode keeps the bytes exactly as they were written.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // a handler looks for them. The folder must exist already; the stream creates none.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Creates every parent in turn, then the folder itself: for "/a/b" the search starts behind the
// leading slash, makes "/a" and finally "/a/b". Results of mkdir are ignored, so folders that
// exist already do no harm.
void MakeFolders(const std::string& path)
{
    for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
}

// The bundle and the cache name different boxes, so the name found in the model tells which of the
// two was loaded.
const char* const kDefaultBoxes = "<tessary><Tessary name=\"From the bundle\"/></tessary>";
const char* const kCachedBoxes = "<tessary><Tessary name=\"Cached\"/></tessary>";
const char* const kDefaultColours =
    "<coloursettings><infobars><infobar>Bundle bar</infobar></infobars></coloursettings>";

class HttpDocumentHandlerTest : public ::testing::Test
{
protected:
    // Moves the cache root into the temporary folder, so that the tests neither read nor change
    // the user's own cache, and builds a small bundle holding the two default documents.
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CACHE_HOME");
        // Unset and empty are different states of the variable, so a flag is kept beside the
        // value. The value is copied because setenv may invalidate the pointer from getenv.
        hadCacheHome = old != nullptr;
        if (old)
            savedCacheHome = old;
        setenv("XDG_CACHE_HOME", (folder.path() + "/cache").c_str(), 1);
        const std::string resources = folder.path() + "/Test.bundle/Contents/Resources";
        MakeFolders(resources);
        Write(resources + "/Qmx.Vek", kDefaultBoxes);
        Write(resources + "/Col.Vek", kDefaultColours);
        TLQ550_SystemUtils::appBundlePath = folder.path() + "/Test.bundle";
        model.values = {{"HostName", L"printer.example.com:8080"},
                        {"ProductName", L"Tarnline"},
                        {"BidiConnectionStatus", L"BidiConnecting"}};
    }
    void TearDown() override
    {
        TLQ550_SystemUtils::appBundlePath.clear();
        if (hadCacheHome)
            setenv("XDG_CACHE_HOME", savedCacheHome.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }

    // Cache path of the product and host set in SetUp, port included. It has to equal the path the
    // handlers build, since tests both plant files here and read back what a handler stored.
    std::string CacheFolder() { return folder.path() + "/cache/vek/Tarnline/printer.example.com:8080"; }
    void Cache(const char* name, const std::string& text)
    {
        MakeFolders(CacheFolder());
        Write(CacheFolder() + "/" + name, text);
    }
    std::vector<std::wstring> Boxes()
    {
        std::vector<std::wstring> names;
        // The at() call throws for a row without the property, so a wrongly named property fails
        // the test instead of reading as an empty name.
        for (const auto& row : model.lists["destinations"])
            names.push_back(row.at("name"));
        return names;
    }
    std::vector<std::wstring> InfoBars()
    {
        std::vector<std::wstring> names;
        for (const auto& row : model.lists["InfoBarList"])
            names.push_back(row.at("InfoBar"));
        return names;
    }

    TempFolder folder;
    std::string savedCacheHome;
    bool hadCacheHome = false;
    MapDataModel model;
    RecordingFactory factory;
};

// Construction alone fills the list: from the cache if that parses as XML, else from the bundle.
// An unreadable cache therefore falls back, while well-formed XML without boxes gives an empty
// list.
TEST_F(HttpDocumentHandlerTest, CreationReadsTheCacheAndElseTheBundleDefault)
{
    struct Case
    {
        const char* name;
        const char* cache;  // null: no cache file
        std::vector<std::wstring> boxes;
    };
    const Case kCases[] = {
        {"no cache", nullptr, {L"From the bundle"}},
        {"a cache", kCachedBoxes, {L"Cached"}},
        {"no XML", "Service unavailable", {L"From the bundle"}},
        {"broken XML", "<tessary><Tessary name=\"Cut", {L"From the bundle"}},
        // A document box list may have any root: XML without boxes is one.
        {"no boxes", "<boxes/>", {}},
        {"an error page in XML", "<html><body>Not found</body></html>", {}},
    };
    for (const Case& c : kCases)
    {
        // Removes the file of the case before, without which a case with a null cache would still
        // find it. A failure because no file exists yet is ignored.
        std::remove((CacheFolder() + "/tessary.xml").c_str());
        if (c.cache)
            Cache("tessary.xml", c.cache);
        // Emptied so that the rows compared below can only come from the handler built next.
        model.lists.clear();
        DestinationsHandler handler(&model, factory);
        EXPECT_EQ(Boxes(), c.boxes) << c.name;
        // Nothing is requested before Configure is called.
        EXPECT_TRUE(factory.urls.empty()) << c.name;
    }
    // A colour set of another root in the cache counts as none.
    Cache("colourset.xml", "<colorsettings><infobars><infobar>Wrong</infobar></infobars></colorsettings>");
    // Here the root element counts, unlike for the boxes: "colorsettings" is not "coloursettings",
    // so the cached "Wrong" is passed over and the bundle's bar is loaded.
    ColorPresetsHandler colours(&model, factory);
    EXPECT_EQ(InfoBars(), std::vector<std::wstring>{L"Bundle bar"});
}

// The URL is the scheme, the host name as given and a fixed path. A port and the brackets of an
// IPv6 literal are kept, while a host that is empty or contains a slash, "@" or "#" leads to no
// request at all.
TEST_F(HttpDocumentHandlerTest, ConfigureRequestsTheDocumentOfACheckedHostName)
{
    struct Case
    {
        const wchar_t* host;
        std::vector<std::wstring> urls;
    };
    const Case kCases[] = {
        {L"printer.example.com:8080", {L"http://printer.example.com:8080/colourset/colourset.xml"}},
        {L"[fe80::1]", {L"http://[fe80::1]/colourset/colourset.xml"}},
        {L"", {}},
        {L"printer/evil?x=", {}},
        {L"user@printer", {}},
        {L"printer#", {}},
    };
    for (const Case& c : kCases)
    {
        factory.urls.clear();
        model.values["HostName"] = c.host;
        ColorPresetsHandler handler(&model, factory);
        handler.Configure();
        EXPECT_EQ(factory.urls, c.urls);
    }
    // The last case left "printer#" in the model, for which no request would be placed.
    model.values["HostName"] = L"printer.example.com:8080";
    factory.urls.clear();
    DestinationsHandler boxes(&model, factory);
    boxes.Configure();
    EXPECT_EQ(factory.urls, std::vector<std::wstring>{L"http://printer.example.com:8080/tessary/tessary.xml"});
}

TEST_F(HttpDocumentHandlerTest, OnlyADocumentOfItsKindIsCached)
{
    ColorPresetsHandler handler(&model, factory);
    const std::wstring good =
        L"<coloursettings><infobars><infobar>R\u00e9sum\u00e9 bar</infobar></infobars>"
        L"</coloursettings>";
    // Plays the client's part: answers are keyed by the URL that was requested.
    handler.OnDataReceived({{"http://printer.example.com:8080/colourset/colourset.xml", good}});
    EXPECT_EQ(InfoBars(), std::vector<std::wstring>{L"R\u00e9sum\u00e9 bar"});
    // In UTF-8, exactly the answer.
    EXPECT_EQ(Read(CacheFolder() + "/colourset.xml"),
              "<coloursettings><infobars><infobar>R\xc3\xa9sum\xc3\xa9 bar</infobar></infobars></coloursettings>");
    // Another root, a misspelt root, an empty text and an unclosed element. The same handler
    // receives them after the good document, so each must leave both the model's list and the
    // cache file as that document made them.
    for (const wchar_t* bad : {L"<html><body>500</body></html>", L"<colorsettings/>", L"", L"<coloursettings>"})
    {
        handler.OnDataReceived({{"http://printer.example.com:8080/colourset/colourset.xml", bad}});
        EXPECT_EQ(InfoBars(), std::vector<std::wstring>{L"R\u00e9sum\u00e9 bar"});
        EXPECT_EQ(Read(CacheFolder() + "/colourset.xml"),
                  "<coloursettings><infobars><infobar>R\xc3\xa9sum\xc3\xa9 bar</infobar></infobars></coloursettings>");
    }
}

// A time-out turns any state but "BidiConnected" into "BidiUnConnected", and loads the cached
// document into the model once more.
TEST_F(HttpDocumentHandlerTest, ATimeOutLeavesAConnectedStateAndAppliesTheCacheAgain)
{
    struct Case
    {
        const wchar_t* before;
        const wchar_t* after;
    };
    const Case kCases[] = {
        {L"BidiConnecting", L"BidiUnConnected"},
        {L"BidiUnConnected", L"BidiUnConnected"},
        {L"BidiConnected", L"BidiConnected"},
    };
    Cache("tessary.xml", kCachedBoxes);
    for (const Case& c : kCases)
    {
        DestinationsHandler handler(&model, factory);
        // The constructor has just filled this list; emptying it proves that the rows found below
        // were written by OnTimeOut.
        model.lists["destinations"].clear();
        model.values["BidiConnectionStatus"] = c.before;
        handler.OnTimeOut();
        EXPECT_EQ(model.values["BidiConnectionStatus"], c.after);
        EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Cached"});
    }
    // A status that is missing altogether is treated like one that is not connected.
    model.values.erase("BidiConnectionStatus");
    DestinationsHandler handler(&model, factory);
    handler.OnTimeOut();
    EXPECT_EQ(model.values["BidiConnectionStatus"], L"BidiUnConnected");
}

}  // namespace
