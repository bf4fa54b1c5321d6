// Places SNMP requests on its own poller for the clients that call it,
// makes each request one-shot (repeated every 5 s until data comes, then
// dropped), counts failed runs and reports a time-out after the third.
// Held by shared pointer: the poller's deliveries refer to it weakly, so a
// result that arrives after the wrapper is gone is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "ISystemFactory.h"
#include "TLQ550_AsyncSNMP.h"

class TLQ550_MacSnmpWrapper : public SnmpClientCallback, public std::enable_shared_from_this<TLQ550_MacSnmpWrapper>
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
    void startIfNeeded();
    // Drops the poller (its loop is cancelled) and every placed request;
    // nothing is called back afterwards. Stopping a stopped wrapper does nothing.
    void stop();
    bool isStopped() const;
    uint64_t errorCount() const;

    void onAsyncSnmpClientReceivedData(const std::shared_ptr<TLQ550_SnmpClientData>& task,
                                       const TLQ550_SnmpResult& data, int tag,
                                       const std::optional<TLQ550_PollError>& error) override;
    void onAsyncSnmpClientAdded(const std::shared_ptr<TLQ550_SnmpClientData>& task, int tag) override;
    void onAsyncSnmpClientRemoved(const std::shared_ptr<TLQ550_SnmpClientData>& task, int tag) override;

private:
    typedef std::map<ISnmpClientWrapperCallback*, std::shared_ptr<TLQ550_SnmpClientData>> Registry;

    explicit TLQ550_MacSnmpWrapper(ui::IMainQueue* queue);
    ISnmpClientWrapperCallback* KeyForObject(const std::shared_ptr<TLQ550_SnmpClientData>& task) const;

    ui::IMainQueue* m_queue;
    mutable std::recursive_mutex m_lock;
    std::unique_ptr<TLQ550_AsyncSNMP> m_AsyncSnmp;
    std::unique_ptr<Registry> m_CurrentClients;
    uint64_t m_errors = 0;
};
