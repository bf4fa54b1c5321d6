// Places HTTP GET requests on its own poller for the clients that call it,
// makes each request one-shot (repeated every 5 s until data comes, then
// dropped), counts failed runs and reports a time-out after the third.
// Held by shared pointer: the poller's deliveries refer to it weakly, so a
// result that arrives after the wrapper is gone is dropped.
#pragma once

#include <memory>

#include "ISystemFactory.h"
#include "TLQ550_AsyncXML.h"
#include "TLQ550_PollerWrapper.h"

struct TLQ550_HttpPollerTraits
{
    typedef TLQ550_AsyncXML Poller;
    typedef TLQ550_XMLClientData Task;
    typedef IHttpClientWrapperCallback Callback;
    static bool Add(Poller& poller, const std::shared_ptr<Task>& task) { return poller.addXMLClient(task); }
    static void Remove(Poller& poller, const std::shared_ptr<Task>& task) { poller.removeXMLClient(task); }
    static bool Idle(const Poller& poller) { return poller.currentXMLClients().empty(); }
};

class TLQ550_MacHttpWrapper : public XMLClientCallback,
                              public TLQ550_PollerWrapper<TLQ550_HttpPollerTraits>,
                              public std::enable_shared_from_this<TLQ550_MacHttpWrapper>
{
public:
    // Started, with a running poller. Results go to queue (by default the
    // installed main queue).
    static std::shared_ptr<TLQ550_MacHttpWrapper> Create(ui::IMainQueue* queue = nullptr);
    // stop must have been called (a wrapper that is still running is
    // stopped here, and that is logged).
    ~TLQ550_MacHttpWrapper() override;

    // A GET of the URL (UTF-8) every 5 s until a document comes. 1 when
    // placed; 0 when an equal request is still pending. Main thread.
    unsigned fetchXMLFrom(const std::string& url, IHttpClientWrapperCallback* callback);

    void onAsyncXMLClientReceivedData(const std::shared_ptr<TLQ550_XMLClientData>& task, const TLQ550_XMLResult& data,
                                      int tag, const std::optional<TLQ550_PollError>& error) override;
    void onAsyncXMLClientAdded(const std::shared_ptr<TLQ550_XMLClientData>& task, int tag) override;
    void onAsyncXMLClientRemoved(const std::shared_ptr<TLQ550_XMLClientData>& task, int tag) override;

private:
    explicit TLQ550_MacHttpWrapper(ui::IMainQueue* queue);
};
