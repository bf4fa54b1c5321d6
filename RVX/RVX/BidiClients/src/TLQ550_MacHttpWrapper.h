// Places HTTP GET requests on its own poller for the clients that call it,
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
#include "TLQ550_AsyncXML.h"

class TLQ550_MacHttpWrapper : public XMLClientCallback, public std::enable_shared_from_this<TLQ550_MacHttpWrapper>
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
    void startIfNeeded();
    // Drops the poller (its loop is cancelled) and every placed request;
    // nothing is called back afterwards. Stopping a stopped wrapper does nothing.
    void stop();
    bool isStopped() const;
    uint64_t errorCount() const;

    void onAsyncXMLClientReceivedData(const std::shared_ptr<TLQ550_XMLClientData>& task,
                                       const TLQ550_XMLResult& data, int tag,
                                       const std::optional<TLQ550_PollError>& error) override;
    void onAsyncXMLClientAdded(const std::shared_ptr<TLQ550_XMLClientData>& task, int tag) override;
    void onAsyncXMLClientRemoved(const std::shared_ptr<TLQ550_XMLClientData>& task, int tag) override;

private:
    typedef std::map<IHttpClientWrapperCallback*, std::shared_ptr<TLQ550_XMLClientData>> Registry;

    explicit TLQ550_MacHttpWrapper(ui::IMainQueue* queue);
    IHttpClientWrapperCallback* KeyForObject(const std::shared_ptr<TLQ550_XMLClientData>& task) const;

    ui::IMainQueue* m_queue;
    mutable std::recursive_mutex m_lock;
    std::unique_ptr<TLQ550_AsyncXML> m_AsyncXML;
    std::unique_ptr<Registry> m_CurrentClients;
    uint64_t m_errors = 0;
};
