/*
 * Turns a URL into a repeating poll task and each poller delivery into at most one callback.
 * Placing, settling and stopping are left to the shared base class; this code supplies the task
 * and decides what the callback hears.
 */
#include "TLQ550_MacHttpWrapper.h"

std::shared_ptr<TLQ550_MacHttpWrapper> TLQ550_MacHttpWrapper::Create(ui::IMainQueue* queue)
{
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<TLQ550_MacHttpWrapper> wrapper(new TLQ550_MacHttpWrapper(queue));
    wrapper->startIfNeeded();
    return wrapper;
}

TLQ550_MacHttpWrapper::TLQ550_MacHttpWrapper(ui::IMainQueue* queue) : TLQ550_PollerWrapper(queue, "MacHttpWrapper") {}

TLQ550_MacHttpWrapper::~TLQ550_MacHttpWrapper()
{
    StopBeforeDestruction();
}

unsigned TLQ550_MacHttpWrapper::fetchXMLFrom(const std::string& url, IHttpClientWrapperCallback* callback)
{
    std::shared_ptr<TLQ550_XMLClientData> task = std::make_shared<TLQ550_XMLClientData>();
    task->tag = 0;
    task->URL = url;
    task->repeat = 5;
    // Needs an owning shared pointer, which Create guarantees.
    task->client = shared_from_this();
    return Place(task, callback);
}

void TLQ550_MacHttpWrapper::onAsyncXMLClientReceivedData(const std::shared_ptr<TLQ550_XMLClientData>& task,
                                                         const TLQ550_XMLResult& data, int,
                                                         const std::optional<TLQ550_PollError>& error)
{
    // An empty document counts as no answer.
    const bool answered = data && !data->empty();
    // Settled before the callback runs; a null callback means nobody is to be told.
    const Outcome outcome = Settle(task, answered, error.has_value());
    if (!outcome.callback)
        return;
    // Data wins over a time-out; with neither, the caller hears nothing of this run.
    if (answered)
        outcome.callback->ReceivedHttpData(WideFromUtf8(*data), task->URL);
    else if (outcome.timedOut)
        outcome.callback->ConnectionTimeOut();
}

void TLQ550_MacHttpWrapper::onAsyncXMLClientAdded(const std::shared_ptr<TLQ550_XMLClientData>& task, int)
{
    NoteAdded(task);
}

void TLQ550_MacHttpWrapper::onAsyncXMLClientRemoved(const std::shared_ptr<TLQ550_XMLClientData>& task, int)
{
    NoteRemoved(task);
}
