// Places SNMP requests on its own poller for the clients that call it,
// makes each request one-shot (repeated every 5 s until data comes, then
// dropped), counts failed runs and reports a time-out after the third.
// Held by shared pointer: the poller's deliveries refer to it weakly, so a
// result that arrives after the wrapper is gone is dropped.
#pragma once

#include <memory>

#include "ISystemFactory.h"
#include "TLQ550_AsyncSNMP.h"
#include "TLQ550_PollerWrapper.h"

struct TLQ550_SnmpPollerTraits
{
    typedef TLQ550_AsyncSNMP Poller;
    typedef TLQ550_SnmpClientData Task;
    typedef ISnmpClientWrapperCallback Callback;
    static bool Add(Poller& poller, const std::shared_ptr<Task>& task) { return poller.addSnmpClient(task); }
    static void Remove(Poller& poller, const std::shared_ptr<Task>& task) { poller.removeSnmpClient(task); }
    static bool Idle(const Poller& poller) { return poller.currentSnmpClients().empty(); }
};

class TLQ550_MacSnmpWrapper : public SnmpClientCallback,
                              public TLQ550_PollerWrapper<TLQ550_SnmpPollerTraits>,
                              public std::enable_shared_from_this<TLQ550_MacSnmpWrapper>
{
public:
    // Started, with a running poller. Results go to queue (by default the
    // installed main queue).
    static std::shared_ptr<TLQ550_MacSnmpWrapper> Create(ui::IMainQueue* queue = nullptr);
    // stop must have been called (a wrapper that is still running is
    // stopped here, and that is logged).
    ~TLQ550_MacSnmpWrapper() override;

    // 1 when placed; 0 when an equal request is still pending. The task's
    // client becomes this wrapper. Main thread.
    unsigned fetchSnmpData(const std::shared_ptr<TLQ550_SnmpClientData>& task, ISnmpClientWrapperCallback* callback);

    void onAsyncSnmpClientReceivedData(const std::shared_ptr<TLQ550_SnmpClientData>& task,
                                       const TLQ550_SnmpResult& data, int tag,
                                       const std::optional<TLQ550_PollError>& error) override;
    void onAsyncSnmpClientAdded(const std::shared_ptr<TLQ550_SnmpClientData>& task, int tag) override;
    void onAsyncSnmpClientRemoved(const std::shared_ptr<TLQ550_SnmpClientData>& task, int tag) override;

private:
    explicit TLQ550_MacSnmpWrapper(ui::IMainQueue* queue);
};
