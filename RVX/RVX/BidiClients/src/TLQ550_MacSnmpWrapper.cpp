/*
 * Places SNMP tasks built by the caller and flattens each delivery into one map from OID to wide
 * text. The base class keeps the request bookkeeping, and its verdict decides whether the callback
 * gets data, a time-out or nothing.
 */
#include "TLQ550_MacSnmpWrapper.h"

std::shared_ptr<TLQ550_MacSnmpWrapper> TLQ550_MacSnmpWrapper::Create(ui::IMainQueue* queue)
{
    std::shared_ptr<TLQ550_MacSnmpWrapper> wrapper(new TLQ550_MacSnmpWrapper(queue));
    wrapper->startIfNeeded();
    return wrapper;
}

TLQ550_MacSnmpWrapper::TLQ550_MacSnmpWrapper(ui::IMainQueue* queue) : TLQ550_PollerWrapper(queue, "MacSnmpWrapper") {}

TLQ550_MacSnmpWrapper::~TLQ550_MacSnmpWrapper()
{
    // Called here rather than left to the base destructor, which runs only after this class's part
    // is gone.
    StopBeforeDestruction();
}

unsigned TLQ550_MacSnmpWrapper::fetchSnmpData(const std::shared_ptr<TLQ550_SnmpClientData>& task,
                                              ISnmpClientWrapperCallback* callback)
{
    // Changes the caller's task, and must precede Place so that the task already names its client
    // when placed.
    task->client = shared_from_this();
    return Place(task, callback);
}

void TLQ550_MacSnmpWrapper::onAsyncSnmpClientReceivedData(const std::shared_ptr<TLQ550_SnmpClientData>& task,
                                                          const TLQ550_SnmpResult& data, int,
                                                          const std::optional<TLQ550_PollError>& error)
{
    // The outer grouping is dropped. emplace keeps the first value of a repeated key, so if two
    // groups both hold the same OID, the later value is ignored.
    std::map<std::string, std::wstring> merged;
    for (const auto& oid : data)
        for (const auto& value : oid.second)
            merged.emplace(value.first, WideFromUtf8(value.second));

    // Groups without any values leave the map empty and count as no answer.
    const Outcome outcome = Settle(task, !merged.empty(), error.has_value());
    if (!outcome.callback)
        return;
    if (!merged.empty())
        outcome.callback->ReceivedSnmpData(merged);
    else if (outcome.timedOut)
        outcome.callback->ConnectionTimeOut();
}

void TLQ550_MacSnmpWrapper::onAsyncSnmpClientAdded(const std::shared_ptr<TLQ550_SnmpClientData>& task, int)
{
    NoteAdded(task);
}

void TLQ550_MacSnmpWrapper::onAsyncSnmpClientRemoved(const std::shared_ptr<TLQ550_SnmpClientData>& task, int)
{
    NoteRemoved(task);
}
