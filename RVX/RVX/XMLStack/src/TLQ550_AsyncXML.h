// The HTTP poller: one loop thread that performs HTTP GET tasks and hands
// each body to the task's client on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PollingLoop.h"

class XMLClientCallback;

// One polling job. The atomic member makes it non-copyable, so it is passed around as a shared_ptr
// and the loop and its clients see the same object.
struct TLQ550_XMLClientData
{
    int tag = 0;
    std::string URL;
    std::atomic<double> repeat{0};  // seconds between runs; 0: one more run, then dropped
    // Weak, so a queued task does not keep its client alive.
    std::weak_ptr<XMLClientCallback> client;

    // Compares contents, not identity: tag, URL, interval and client owner must all agree.
    bool isEqualToClientData(const TLQ550_XMLClientData& other) const;
    std::string description() const;
};

// The body as UTF-8 text, or nothing when the run failed.
typedef std::optional<std::string> TLQ550_XMLResult;

class XMLClientCallback
{
public:
    virtual ~XMLClientCallback() = default;
    // Must be implemented. The error parameter says why when data is empty.
    virtual void onAsyncXMLClientReceivedData(const std::shared_ptr<TLQ550_XMLClientData>& task,
                                              const TLQ550_XMLResult& data, int tag,
                                              const std::optional<TLQ550_PollError>& error) = 0;
    // The two notices below do nothing by default, so a client overrides them only if it cares.
    virtual void onAsyncXMLClientAdded(const std::shared_ptr<TLQ550_XMLClientData>&, int) {}
    virtual void onAsyncXMLClientRemoved(const std::shared_ptr<TLQ550_XMLClientData>&, int) {}
};

// Binds the generic loop to HTTP: Run does the fetching, and the other three functions forward the
// loop's events to the matching client method.
struct TLQ550_XMLRunloopTraits
{
    typedef TLQ550_XMLClientData Task;
    typedef XMLClientCallback Callback;
    typedef TLQ550_XMLResult Result;
    static void Run(const Task& task, const std::atomic<bool>& cancelled, Result& result,
                    std::optional<TLQ550_PollError>& error);
    static void Deliver(Callback& client, const std::shared_ptr<Task>& task, const Result& result, int tag,
                        const std::optional<TLQ550_PollError>& error)
    {
        client.onAsyncXMLClientReceivedData(task, result, tag, error);
    }
    static void Added(Callback& client, const std::shared_ptr<Task>& task, int tag)
    {
        client.onAsyncXMLClientAdded(task, tag);
    }
    static void Removed(Callback& client, const std::shared_ptr<Task>& task, int tag)
    {
        client.onAsyncXMLClientRemoved(task, tag);
    }
};

typedef TLQ550_PollingLoop<TLQ550_XMLRunloopTraits> TLQ550_XMLRunloop;

class TLQ550_AsyncXML
{
public:
    // A null queue selects the main queue of the current UI services, which is looked up once, at
    // construction, so those must be in place by then.
    explicit TLQ550_AsyncXML(ui::IMainQueue* queue = nullptr);

    bool addXMLClient(const std::shared_ptr<TLQ550_XMLClientData>& task) { return m_loop.Add(task); }
    void removeXMLClient(const std::shared_ptr<TLQ550_XMLClientData>& task) { m_loop.Remove(task); }
    void removeXMLClientsForTag(int tag) { m_loop.RemoveForTag(tag); }
    std::vector<std::shared_ptr<TLQ550_XMLClientData>> currentXMLClients() const { return m_loop.Current(); }

private:
    // Holds the tasks; the methods above only forward to it.
    TLQ550_XMLRunloop m_loop;
};
