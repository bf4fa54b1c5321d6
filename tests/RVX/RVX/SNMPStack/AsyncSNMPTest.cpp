/*
 * Runs the SNMP poller against a real snmpd and against ports that stay silent, and checks what
 * its client is told. A task built by Task goes in through addSnmpClient, the poller queries the
 * host away from the test's thread, and the results come back as work on a ui::MainQueue. A test
 * therefore has to pump that queue before the Recorder holds a result. The Recorder keeps the
 * calls in order of arrival, so tests can check both their content and their sequence. The last
 * test compares task objects alone and needs neither poller nor peer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sstream>

#include "PeerServers.h"
#include "TLQ550_AsyncSNMP.h"

namespace
{
// Task and the agents must use the same community, since snmpd does not answer a request that
// carries another one.
const char* const kCommunity = "t3stCommunity";

// Records what the poller calls, on whatever thread.
class Recorder : public SnmpClientCallback
{
public:
    void onAsyncSnmpClientReceivedData(const std::shared_ptr<TLQ550_SnmpClientData>&, const TLQ550_SnmpResult& data,
                                       int tag, const std::optional<TLQ550_PollError>& error) override
    {
        // All four lists grow under one lock, so the same index in results, errors and tags
        // belongs to the same call, and a count of n "result" events means that n entries are
        // there.
        std::lock_guard<std::mutex> lock(m_lock);
        results.push_back(data);
        errors.push_back(error);
        tags.push_back(tag);
        events.push_back("result");
    }
    void onAsyncSnmpClientAdded(const std::shared_ptr<TLQ550_SnmpClientData>&, int) override { Note("added"); }
    void onAsyncSnmpClientRemoved(const std::shared_ptr<TLQ550_SnmpClientData>&, int) override { Note("removed"); }

    std::vector<std::string> Events()
    {
        // The copy is made under the lock, so the caller can go through it while further calls
        // arrive.
        std::lock_guard<std::mutex> lock(m_lock);
        return events;
    }
    size_t Count(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::count(events.begin(), events.end(), event);
    }

    // These are read without the lock, so a test first waits until Count shows that the result it
    // wants has arrived.
    std::vector<TLQ550_SnmpResult> results;
    std::vector<std::optional<TLQ550_PollError>> errors;
    std::vector<int> tags;

private:
    void Note(const char* event)
    {
        // Note takes the lock itself and std::mutex is not recursive, so it must not be called
        // with m_lock held; the result callback adds its event directly for that reason.
        std::lock_guard<std::mutex> lock(m_lock);
        events.push_back(event);
    }
    std::mutex m_lock;
    std::vector<std::string> events;
};

std::shared_ptr<TLQ550_SnmpClientData> Task(const std::shared_ptr<Recorder>& client, const std::string& host,
                                            std::vector<std::string> oids, double repeat)
{
    auto task = std::make_shared<TLQ550_SnmpClientData>();
    task->tag = 7;
    task->host = host;
    task->communityName = kCommunity;
    task->oidList = std::move(oids);
    // With a walk, an OID stands for the subtree below it: asking for 1.3.6.1.2.1.1.6 brings the
    // value stored at 1.3.6.1.2.1.1.6.0.
    task->walkTree = true;
    task->repeat = repeat;
    task->client = client;
    return task;
}

class AsyncSNMPTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TLQ550_SNMPComm::SetTimeoutMicroseconds(200000); }
    bool PumpUntil(const std::function<bool()>& done, int seconds = 15)
    {
        return queue.RunUntil(done, std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
    }
    // As a fixture member the queue outlives the pollers, which are locals of the tests and hold a
    // pointer to it.
    ui::MainQueue queue;
    std::shared_ptr<Recorder> client = std::make_shared<Recorder>();
};

TEST_F(AsyncSNMPTest, ATaskAddedWithRepeatZeroRunsOnceThenLeaves)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::Override("1.3.6.1.2.1.1.6.0", "octet_str", "\"Room 4\"")));
    TLQ550_AsyncSNMP poller(&queue);
    auto task = Task(client, agent.host(), {"1.3.6.1.2.1.1.6", "1.3.6.1.2.1.43.99"}, 0);
    ASSERT_TRUE(poller.addSnmpClient(task));
    // The wait asks for both events and leaves their order open; only "added" is later required to
    // be first.
    ASSERT_TRUE(PumpUntil([&] { return client->Count("removed") == 1 && client->Count("result") == 1; }));
    // The OID without values does not appear; no error since one OID gave values.
    EXPECT_EQ(client->results[0], (TLQ550_SnmpResult{{"1.3.6.1.2.1.1.6", {{"1.3.6.1.2.1.1.6.0", "Room 4"}}}}));
    EXPECT_EQ(client->errors[0], std::nullopt);
    EXPECT_EQ(client->tags[0], 7);
    EXPECT_EQ(client->Events()[0], "added");
    EXPECT_TRUE(poller.currentSnmpClients().empty());
}

TEST_F(AsyncSNMPTest, ARunWithoutValuesReportsNothingCame)
{
    TLQ550_AsyncSNMP poller(&queue);
    // An empty OID list, and a host where nothing listens.
    ASSERT_TRUE(poller.addSnmpClient(Task(client, "127.0.0.1:1", {}, 0)));
    // FreePort closes its socket before it returns, so the port has no listener when the request
    // is sent.
    const std::string silent = "127.0.0.1:" + std::to_string(peers::FreePort(SOCK_DGRAM));
    ASSERT_TRUE(poller.addSnmpClient(Task(client, silent, {"1.3.6.1.2.1.1.6"}, 0)));
    // Both tasks report to the same recorder and may finish in either order, which is why the loop
    // expects the same outcome from both.
    ASSERT_TRUE(PumpUntil([&] { return client->Count("result") == 2; }));
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(client->results[i].empty());
        EXPECT_EQ(client->errors[i], (TLQ550_PollError{"NSURLErrorDomain", -1000}));
    }
}

// Lines of a log text that begin with the level word.
size_t ErrorLines(const std::string& log)
{
    size_t count = 0;
    std::istringstream lines(log);
    std::string line;
    // Only a match at the start of the line counts. A line shorter than six characters simply
    // compares unequal.
    while (std::getline(lines, line))
        count += line.compare(0, 6, "ERROR:") == 0 ? 1 : 0;
    return count;
}

// The handler asks 21 OIDs in one run. A peer that never answers ends the
// run at its first time-out: one request and its retry, one ERROR line. A
// printer that answers is asked for every OID, the missing ones included.
TEST_F(AsyncSNMPTest, ARunEndsAtItsFirstTimeOutOnlyWhenNothingHasAnswered)
{
    std::vector<std::string> oids;
    for (int i = 1; i <= 20; ++i)
        oids.push_back("1.3.6.1.2.1.43.99." + std::to_string(i));
    // The one OID with a value comes last, so a poller that stopped at the first OID without
    // values would miss it.
    oids.push_back("1.3.6.1.2.1.1.6");

    // This peer holds its port open without answering, so the request really times out; a closed
    // port could be reported as unreachable sooner.
    peers::SilentUdpPeer silent;
    ASSERT_NE(silent.port(), 0);
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::Override("1.3.6.1.2.1.1.6.0", "octet_str", "\"Room 4\"")));
    struct Case
    {
        const char* name;
        std::string host;
        size_t errorLines;
        TLQ550_SnmpResult result;
    };
    const Case kCases[] = {
        {"nothing answers", silent.host(), 1, {}},
        {"only the last OID has values", agent.host(), 0, {{"1.3.6.1.2.1.1.6", {{"1.3.6.1.2.1.1.6.0", "Room 4"}}}}},
    };
    for (const Case& c : kCases)
    {
        // Each case has its own recorder and poller, so the wait for one result cannot be met by
        // the case before it.
        auto recorder = std::make_shared<Recorder>();
        TLQ550_AsyncSNMP poller(&queue);
        // Capture starts before the task is added, so that no line of the run is missed. It is
        // ended before ran is asserted, so a failed wait does not leave stderr captured.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(poller.addSnmpClient(Task(recorder, c.host, oids, 0)));
        const bool ran = PumpUntil([&] { return recorder->Count("result") == 1; });
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ran) << c.name;
        EXPECT_EQ(ErrorLines(log), c.errorLines) << c.name << "\n" << log;
        EXPECT_EQ(recorder->results[0], c.result) << c.name;
    }
    // The first OID's request and its one retry, nothing for the other 20.
    EXPECT_EQ(silent.Datagrams(), 2);
}

TEST_F(AsyncSNMPTest, ARemovedTaskRunsOnceMoreAndATaskWithoutClientIsRefused)
{
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::Override("1.3.6.1.2.1.1.6.0", "octet_str", "\"Room 4\"")));
    TLQ550_AsyncSNMP poller(&queue);
    // A repeat other than 0 keeps the task in the poller after its first run, so there is still
    // something to remove.
    auto task = Task(client, agent.host(), {"1.3.6.1.2.1.1.6"}, 5);
    ASSERT_TRUE(poller.addSnmpClient(task));
    ASSERT_TRUE(PumpUntil([&] { return client->Count("result") == 1; }));
    poller.removeSnmpClient(task);
    ASSERT_TRUE(PumpUntil([&] { return client->Count("removed") == 1; }));
    // Delivers whatever is still queued, so that a surplus result would be counted. The expected
    // total of 2 is the first run plus the one that removal brings, and "removed" must come after
    // both.
    queue.RunPending();
    EXPECT_EQ(client->Count("result"), 2u);
    EXPECT_EQ(client->Events().back(), "removed");

    auto orphan = Task(nullptr, agent.host(), {"1.3.6.1.2.1.1.6"}, 0);
    EXPECT_FALSE(poller.addSnmpClient(orphan));
}

TEST_F(AsyncSNMPTest, ResultsOfADestroyedPollerAreDropped)
{
    // Counts what reaches the queue, delivered or not.
    class CountingQueue : public ui::MainQueue
    {
    public:
        void Post(std::function<void()> work) override
        {
            // The poller posts from its own thread while the test reads the counter, hence the
            // atomic.
            ++posted;
            ui::MainQueue::Post(std::move(work));
        }
        std::atomic<int> posted{0};
    } counting;
    peers::SnmpAgent agent;
    ASSERT_TRUE(agent.Start(kCommunity, peers::Override("1.3.6.1.2.1.1.6.0", "octet_str", "\"Room 4\"")));
    {
        // The inner scope destroys the poller while its result is still waiting in the queue.
        TLQ550_AsyncSNMP poller(&counting);
        ASSERT_TRUE(poller.addSnmpClient(Task(client, agent.host(), {"1.3.6.1.2.1.1.6"}, 5)));
        // Sleeps and does not pump, since running the queue here would deliver the result too
        // early. The limit is 500 x 20 ms = 10 s.
        for (int i = 0; i < 500 && counting.posted == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(counting.posted, 1);
    }
    // The queued work still runs, as the return value 1 shows, but it must notice that the poller
    // is gone and leave the client alone.
    EXPECT_EQ(counting.RunPending(), 1u);
    EXPECT_EQ(client->Count("result"), 0u);
}

TEST(SnmpClientDataTest, Equality)
{
    // Two recorders with equal content, so the client case shows that tasks are compared by which
    // client they have.
    auto a = std::make_shared<Recorder>();
    auto b = std::make_shared<Recorder>();
    auto base = Task(a, "h", {"1.3", "1.4"}, 5);
    struct Case
    {
        const char* name;
        std::function<void(TLQ550_SnmpClientData&)> change;
        bool equal;
    };
    const Case kCases[] = {
        // clang-format off
        {"all equal", [](TLQ550_SnmpClientData&) {}, true},
        {"walk flag", [](TLQ550_SnmpClientData& t) { t.walkTree = false; }, false},
        {"client", [&](TLQ550_SnmpClientData& t) { t.client = b; }, false},
        {"OID order", [](TLQ550_SnmpClientData& t) { t.oidList = {"1.4", "1.3"}; }, false},
        {"repeat", [](TLQ550_SnmpClientData& t) { t.repeat = 0; }, false},
        {"community", [](TLQ550_SnmpClientData& t) { t.communityName = "x"; }, false},
        {"tag", [](TLQ550_SnmpClientData& t) { t.tag = 1; }, false},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        // Built anew for each case, so that exactly one field differs from base and the changes do
        // not add up.
        auto other = Task(a, "h", {"1.3", "1.4"}, 5);
        c.change(*other);
        EXPECT_EQ(base->isEqualToClientData(*other), c.equal) << c.name;
    }
    // The community name works like a password in SNMP, so the description, which may end up in a
    // log, must not contain it.
    EXPECT_EQ(base->description().find(kCommunity), std::string::npos);
}

}  // namespace
