// The clients and their wrappers against python's http.server and a real
// snmpd, with a handler that records what it hears.
#include <gtest/gtest.h>

#include "HttpClient.h"
#include "PeerServers.h"
#include "SnmpClient.h"
#include "SystemFactory.h"
#include "TLQ550_SNMPComm.h"

namespace
{
// Keeps the answers in order of arrival, so a test can look at the first one even when a repeated
// run delivers again. No lock guards the fields; the tests read them on the thread that pumps the
// queue.
class RecordingHandler : public IBidiHandler
{
public:
    void OnDataReceived(const std::map<std::string, std::wstring>& data) override { answers.push_back(data); }
    void OnTimeOut() override { ++timeOuts; }
    void Update() override {}

    std::vector<std::map<std::string, std::wstring>> answers;
    int timeOuts = 0;
};

class ClientsTest : public ::testing::Test
{
protected:
    // 0.2 s, so that requests nobody answers fail quickly. The setting is static and holds for the
    // whole suite.
    static void SetUpTestSuite() { TLQ550_SNMPComm::SetTimeoutMicroseconds(200000); }
    // Runs the queue on the calling thread until done() holds or the time is up. With a condition
    // that is never true it serves as a plain wait that still delivers callbacks.
    bool PumpUntil(const std::function<bool()>& done, int seconds)
    {
        return queue.RunUntil(done, std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
    }
    ui::MainQueue queue;
};

// Covers two ways to fail: a server that answers 404 and a listener that sends nothing. Both must
// end in a single time-out call and no answer.
TEST_F(ClientsTest, HttpDocumentsAreDeliveredAndFailuresTimeOutAfterThreeRuns)
{
    peers::HttpServer server;
    server.AddFile("tessary.xml", "<tessary>caf\xc3\xa9</tessary>");
    ASSERT_TRUE(server.Start());
    peers::SilentListener silent;

    // Declared before the clients that refer to them, so the clients are destroyed first.
    RecordingHandler ok, missing, quiet;
    HttpClient okClient(ok, &queue), missingClient(missing, &queue), quietClient(quiet, &queue);
    const std::string url = server.url("/tessary.xml");
    // Widening character by character is enough here because the URL is plain ASCII.
    okClient.GetData(std::wstring(url.begin(), url.end()));
    const std::string missingUrl = server.url("/missing.xml");
    missingClient.GetData(std::wstring(missingUrl.begin(), missingUrl.end()));
    const std::string quietUrl = silent.url("/tessary.xml");
    quietClient.GetData(std::wstring(quietUrl.begin(), quietUrl.end()));
    const auto start = std::chrono::steady_clock::now();

    ASSERT_TRUE(PumpUntil([&] { return missing.timeOuts == 1 && quiet.timeOuts == 1; }, 45));
    // Three failed runs, each at least 5 s after the one before.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_GE(ok.answers.size(), 1u);
    // The answer is keyed by the requested URL, and the UTF-8 bytes c3 a9 arrive as the one
    // character U+00E9.
    EXPECT_EQ(ok.answers[0], (std::map<std::string, std::wstring>{{url, L"<tessary>caf\u00e9</tessary>"}}));
    EXPECT_EQ(ok.timeOuts, 0);
    EXPECT_TRUE(missing.answers.empty());
    EXPECT_TRUE(quiet.answers.empty());
}

TEST_F(ClientsTest, AnEqualSnmpRequestIsRefusedWhileTheFirstIsPending)
{
    std::shared_ptr<TLQ550_MacSnmpWrapper> wrapper = TLQ550_MacSnmpWrapper::Create(&queue);
    class Callback : public ISnmpClientWrapperCallback
    {
        void ReceivedSnmpData(const std::map<std::string, std::wstring>&) override {}
        void ConnectionTimeOut() override {}
    } first, second;
    // Nothing listens on the free port, so a request made from this task stays pending while the
    // next ones are tried.
    auto task = [] {
        auto t = std::make_shared<TLQ550_SnmpClientData>();
        t->host = "127.0.0.1:" + std::to_string(peers::FreePort(SOCK_DGRAM));
        t->oidList = {"1.3.6.1.2.1.1.6"};
        t->walkTree = true;
        t->repeat = 5;
        return t;
    };
    auto a = task();
    // A separate object with equal contents and another callback: its refusal shows that requests
    // are compared by value, not by pointer. The host is copied because a second call of task()
    // could pick another port.
    auto b = std::make_shared<TLQ550_SnmpClientData>();
    b->host = a->host;
    b->oidList = a->oidList;
    b->walkTree = true;
    b->repeat = 5;
    EXPECT_EQ(wrapper->fetchSnmpData(a, &first), 1u);
    EXPECT_EQ(wrapper->fetchSnmpData(b, &second), 0u);
    // One differing field is enough to make it a new request.
    b->walkTree = false;
    EXPECT_EQ(wrapper->fetchSnmpData(b, &second), 1u);
    // The callbacks are locals declared after the wrapper and so die before it. Stopping and then
    // draining the queue must happen while they still exist.
    wrapper->stop();
    EXPECT_TRUE(wrapper->isStopped());
    queue.RunPending();
}

TEST_F(ClientsTest, AnSnmpAnswerIsOneMapAndTheWrapperStopsAfterTheFinalRun)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start("public", peers::PrinterOverrides("SS")));
    RecordingHandler handler;
    SystemFactory factory(&queue);
    std::unique_ptr<ISnmpClient> client(factory.CreateSnmpClient(handler));
    // A second call returns the client that already exists. The unique_ptr above owns it, so this
    // pointer must not be given to another owner.
    EXPECT_EQ(factory.CreateSnmpClient(handler), client.get());
    const std::string narrowHost = agent.host();
    const std::wstring host(narrowHost.begin(), narrowHost.end());
    // The two OIDs are roots of subtrees. The answer is keyed by the leaves found below them, so
    // 1.3.6.1.2.1.1.6 comes back as 1.3.6.1.2.1.1.6.0, and the second root yields two entries in
    // the same map.
    client->GetData({"1.3.6.1.2.1.1.6", "1.3.6.1.2.1.43.11.1.1.9.1"}, host, "public", true, 0);
    ASSERT_TRUE(PumpUntil([&] { return !handler.answers.empty(); }, 10));
    EXPECT_EQ(handler.answers[0], (std::map<std::string, std::wstring>{{"1.3.6.1.2.1.1.6.0", L"Room 4"},
                                                                       {"1.3.6.1.2.1.43.11.1.1.9.1.1", L"80"},
                                                                       {"1.3.6.1.2.1.43.11.1.1.9.1.2", L"10"}}));
    // The final run of the removed task may deliver once more; then nothing.
    PumpUntil([] { return false; }, 2);
    EXPECT_LE(handler.answers.size(), 2u);
    EXPECT_EQ(handler.timeOuts, 0);
}

}  // namespace
