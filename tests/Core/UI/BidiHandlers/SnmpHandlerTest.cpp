/*
 * Checks how SnmpHandler turns model settings into one SNMP request, and answers or time-outs into
 * a connection status. A recording factory hands the handler a client that only notes its
 * arguments, so the tests themselves deliver answers by calling the handler. The clients write
 * into members of their factory, which therefore has to outlive the handler. The rules for a valid
 * host name, which decide whether a request is placed, are tested separately on the plain
 * function.
 */
#include <gtest/gtest.h>

#include "PrinterHostName.h"
#include "MapDataModel.h"
#include "SnmpHandler.h"
#include "SnmpOids.h"
#include "StringServices.h"

namespace
{
// Owned copies of the arguments of one GetData call, so they can be checked after the handler and
// its client are gone.
struct Request
{
    std::vector<std::string> oids;
    std::wstring host;
    std::string community;
    bool walk;
};

// A client that records the requests and is told when it is deleted.
class RecordingClient : public ISnmpClient
{
public:
    RecordingClient(std::vector<Request>& requests, bool& deleted) : m_requests(requests), m_deleted(deleted) {}
    // Reports through the reference, because the object itself can no longer be asked once it is
    // deleted.
    ~RecordingClient() override { m_deleted = true; }
    void GetData(const std::list<std::string>& oids, const std::wstring& host, const std::string& community, bool walk,
                 unsigned int) override
    {
        m_requests.push_back({{oids.begin(), oids.end()}, host, community, walk});
    }

private:
    std::vector<Request>& m_requests;
    bool& m_deleted;
};

class RecordingSnmpFactory : public ISystemFactory
{
public:
    IHttpClient* CreateHttpClient(IBidiHandler&) override { return nullptr; }
    ISnmpClient* CreateSnmpClient(IBidiHandler& handler) override
    {
        // The parameter hides the member of the same name, so "this->" is needed to store it.
        this->handler = &handler;
        return new RecordingClient(requests, deleted);
    }
    std::vector<Request> requests;
    bool deleted = false;
    IBidiHandler* handler = nullptr;
};

// The base settings allow a request: a valid host and SNMP enabled. Each test changes only the
// setting it is about.
class SnmpHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.values = {{"HostName", L"printer.example.com"},
                        {"EnableSNMP", L"Yes"},
                        {"SNMPCommunityName", L"public"},
                        {"AutoDetect", L"No"}};
    }
    MapDataModel model;
    RecordingSnmpFactory factory;
};

// Ports run from 1 to 65535, so 0 and 65536 are refused. Dots may not leave an empty label, and a
// colon inside an address needs brackets: "[::1]" passes, "a:1:2" does not.
TEST(PrinterHostNameTest, NamesAndLiteralsWithAnOptionalPort)
{
    struct Case
    {
        const wchar_t* host;
        bool valid;
    };
    const Case kCases[] = {
        {L"printer", true},
        {L"printer.example.com", true},
        {L"print_er-1.example.com", true},
        {L"192.168.1.10", true},
        {L"127.0.0.1:16161", true},
        {L"[::1]", true},
        {L"[fe80::1]:161", true},
        {L"", false},
        {L"printer/../x", false},
        {L"user@printer", false},
        {L"print er", false},
        {L"printer..example.com", false},
        {L".printer", false},
        {L"printer.", false},
        {L"..", false},
        {L"printer:", false},
        {L"printer:0", false},
        {L"printer:65536", false},
        {L"printer:1x", false},
        {L"[::1", false},
        {L"[::1]x", false},
        {L"[printer]", false},
        {L"printer\n", false},
        {L"pr\u00efnter", false},
        {L"a:1:2", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsValidPrinterHostName(c.host), c.valid) << stringFromWString(c.host);
}

// With auto-detection the list grows from 20 to 21 OIDs and begins with one from the private
// subtree; the last OID stays the same.
TEST_F(SnmpHandlerTest, ConfigurePlacesOneWalkOfAllTheRulesOids)
{
    struct Case
    {
        const wchar_t* autoDetect;
        size_t count;
        std::string first;
    };
    const Case kCases[] = {
        {L"No", 20, "1.3.6.1.2.1.43.10.2.1.15.1"},
        {L"Yes", 21, TLQ550_PRIVATE_SUBTREE ".22.10.2.43.9.2.1.9.1"},
    };
    for (const Case& c : kCases)
    {
        model.values["AutoDetect"] = c.autoDetect;
        // A factory for each case, so the request list and the deleted flag start afresh.
        RecordingSnmpFactory clients;
        {
            // The inner scope ends the handler's life before the flag is checked: the client must
            // survive Configure, as answers come later, and must go with the handler.
            SnmpHandler handler(&model, clients);
            EXPECT_EQ(model.values["BidiConnectionStatus"], L"BidiConnecting");
            handler.Configure();
            EXPECT_FALSE(clients.deleted);
        }
        EXPECT_TRUE(clients.deleted);
        ASSERT_EQ(clients.requests.size(), 1u);
        const Request& r = clients.requests[0];
        EXPECT_TRUE(r.walk);
        EXPECT_EQ(r.host, L"printer.example.com");
        EXPECT_EQ(r.community, "public");
        ASSERT_EQ(r.oids.size(), c.count);
        EXPECT_EQ(r.oids.front(), c.first);
        EXPECT_EQ(r.oids.back(), "1.3.6.1.2.1.1.6");
    }
}

// Without a request neither an answer nor a time-out would follow, so the status has to be
// "BidiUnConnected" as soon as Configure returns.
TEST_F(SnmpHandlerTest, NoRequestWithoutAUsableHostOrWithSnmpDisabled)
{
    struct Case
    {
        const char* name;
        const wchar_t* host;
        const wchar_t* enabled;
    };
    const Case kCases[] = {
        {"empty host", L"", L"Yes"},
        {"disabled", L"printer", L"No"},
        {"path in host", L"printer/../../etc", L"Yes"},
        {"user in host", L"admin@printer", L"Yes"},
        {"blank in host", L"my printer", L"Yes"},
        {"double dot", L"printer..local", L"Yes"},
    };
    for (const Case& c : kCases)
    {
        model.values["HostName"] = c.host;
        model.values["EnableSNMP"] = c.enabled;
        RecordingSnmpFactory clients;
        SnmpHandler handler(&model, clients);
        handler.Configure();
        EXPECT_TRUE(clients.requests.empty()) << c.name;
        EXPECT_EQ(model.values["BidiConnectionStatus"], L"BidiUnConnected") << c.name;
    }
}

TEST_F(SnmpHandlerTest, TheCommunityKeepsTheLow8BitsOfEachCharacter)
{
    model.values["SNMPCommunityName"] = L"pub\u0141ic";  // U+0141 -> 0x41
    SnmpHandler handler(&model, factory);
    handler.Configure();
    ASSERT_EQ(factory.requests.size(), 1u);
    EXPECT_EQ(factory.requests[0].community, "pubAic");
}

// Any answer connects, even one that no rule uses. A time-out disconnects even after that, whereas
// the HTTP document handlers leave a connected state alone.
TEST_F(SnmpHandlerTest, AnswersConnectAndTimeOutsDisconnect)
{
    SnmpHandler handler(&model, factory);
    // The handler passes itself to the factory on construction, as the receiver of the client's
    // answers.
    ASSERT_EQ(factory.handler, &handler);
    handler.Configure();
    handler.OnDataReceived({{"1.3.6.1.2.1.1.7.0", L"nothing a rule uses"}});
    EXPECT_EQ(model.values["BidiConnectionStatus"], L"BidiConnected");
    // The rule's OID ends in ".6"; the answer carries the instance ".0" behind it and still
    // reaches the rule.
    handler.OnDataReceived({{"1.3.6.1.2.1.1.6.0", L"Room 4"}});
    EXPECT_EQ(model.values["PrinterLocation"], L"Room 4");
    handler.OnTimeOut();
    EXPECT_EQ(model.values["BidiConnectionStatus"], L"BidiUnConnected");
}

}  // namespace
