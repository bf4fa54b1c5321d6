// The SNMP poller: one loop thread that performs SNMP tasks through
// TLQ550_SNMPComm and hands each result to the task's client on the main
// thread.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PollingLoop.h"
#include "TLQ550_SNMPComm.h"

class SnmpClientCallback;

// One request, which may name several OIDs.
struct TLQ550_SnmpClientData
{
    int tag = 0;                       // groups tasks for removal by tag
    std::string host;                  // "name[:port]"
    std::string communityName;         // never written to a log
    std::vector<std::string> oidList;  // requested in this order
    bool walkTree = false;             // walk each subtree, or one GET each
    std::atomic<double> repeat{0};     // seconds between runs; 0: one more run, then dropped
    std::weak_ptr<SnmpClientCallback> client;

    bool isEqualToClientData(const TLQ550_SnmpClientData& other) const;
    // For the log; leaves the community out.
    std::string description() const;
};

// Requested OID -> (returned OID -> value text). Only OIDs that gave a value appear.
typedef std::map<std::string, TLQ550_SNMPComm::Values> TLQ550_SnmpResult;

class SnmpClientCallback
{
public:
    virtual ~SnmpClientCallback() = default;
    // Main thread, after every run; error is none on full success.
    virtual void onAsyncSnmpClientReceivedData(const std::shared_ptr<TLQ550_SnmpClientData>& task,
                                               const TLQ550_SnmpResult& data, int tag,
                                               const std::optional<TLQ550_PollError>& error) = 0;
    // The loop's thread, when the task has entered the list.
    virtual void onAsyncSnmpClientAdded(const std::shared_ptr<TLQ550_SnmpClientData>&, int) {}
    // The loop's thread, holding the task-list lock, after the task has left the list.
    virtual void onAsyncSnmpClientRemoved(const std::shared_ptr<TLQ550_SnmpClientData>&, int) {}
};

struct TLQ550_SnmpRunloopTraits
{
    typedef TLQ550_SnmpClientData Task;
    typedef SnmpClientCallback Callback;
    typedef TLQ550_SnmpResult Result;
    // Asks for the OIDs in order. When a request times out before anything
    // of the run has been answered, nobody is answering: the run ends there.
    static void Run(const Task& task, const std::atomic<bool>& cancelled, Result& result,
                    std::optional<TLQ550_PollError>& error);
    static void Deliver(Callback& client, const std::shared_ptr<Task>& task, const Result& result, int tag,
                        const std::optional<TLQ550_PollError>& error)
    {
        client.onAsyncSnmpClientReceivedData(task, result, tag, error);
    }
    static void Added(Callback& client, const std::shared_ptr<Task>& task, int tag)
    {
        client.onAsyncSnmpClientAdded(task, tag);
    }
    static void Removed(Callback& client, const std::shared_ptr<Task>& task, int tag)
    {
        client.onAsyncSnmpClientRemoved(task, tag);
    }
};

typedef TLQ550_PollingLoop<TLQ550_SnmpRunloopTraits> TLQ550_SnmpRunloop;

class TLQ550_AsyncSNMP
{
public:
    // Starts the loop "SnmpRunloop"; results go to the queue (by default the
    // installed main queue).
    explicit TLQ550_AsyncSNMP(ui::IMainQueue* queue = nullptr);
    // Cancels the loop and waits for it (only cancels on the loop's own thread).
    ~TLQ550_AsyncSNMP() = default;

    // False for a task without a client; otherwise the task enters the loop
    // at the next pass.
    bool addSnmpClient(const std::shared_ptr<TLQ550_SnmpClientData>& task) { return m_loop.Add(task); }
    // That very task runs once more at the next pass and then leaves the loop.
    void removeSnmpClient(const std::shared_ptr<TLQ550_SnmpClientData>& task) { m_loop.Remove(task); }
    void removeSnmpClientsForTag(int tag) { m_loop.RemoveForTag(tag); }
    std::vector<std::shared_ptr<TLQ550_SnmpClientData>> currentSnmpClients() const { return m_loop.Current(); }

private:
    TLQ550_SnmpRunloop m_loop;
};
