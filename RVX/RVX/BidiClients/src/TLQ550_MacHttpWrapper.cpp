#include "TLQ550_MacHttpWrapper.h"

#include <vector>

#include "LogToConsole.h"
#include "Utf8.h"

namespace
{
std::wstring WideFromUtf8(const std::string& text)
{
    std::vector<wchar_t> wide(text.size() + 1);
    const size_t n = DecodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), wide.data());
    return std::wstring(wide.data(), n);
}

const unsigned kFailuresBeforeTimeOut = 3;
}  // namespace

std::shared_ptr<TLQ550_MacHttpWrapper> TLQ550_MacHttpWrapper::Create(ui::IMainQueue* queue)
{
    std::shared_ptr<TLQ550_MacHttpWrapper> wrapper(new TLQ550_MacHttpWrapper(queue));
    wrapper->startIfNeeded();
    return wrapper;
}

TLQ550_MacHttpWrapper::TLQ550_MacHttpWrapper(ui::IMainQueue* queue) : m_queue(queue) {}

TLQ550_MacHttpWrapper::~TLQ550_MacHttpWrapper()
{
    if (!isStopped())
    {
        TLQ550_LogToConsole("MacHttpWrapper").error("Stop most be called first");
        stop();
    }
}

void TLQ550_MacHttpWrapper::startIfNeeded()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_AsyncXML)
        return;
    m_AsyncXML.reset(new TLQ550_AsyncXML(m_queue));
    m_CurrentClients.reset(new Registry());
    m_errors = 0;
}

void TLQ550_MacHttpWrapper::stop()
{
    std::unique_ptr<TLQ550_AsyncXML> poller;
    std::unique_ptr<Registry> registry;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        poller.swap(m_AsyncXML);
        registry.swap(m_CurrentClients);
    }
    // Outside the lock: destroying the poller waits for its loop, whose
    // removed callback takes the lock.
    poller.reset();
}

bool TLQ550_MacHttpWrapper::isStopped() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return !m_AsyncXML;
}

uint64_t TLQ550_MacHttpWrapper::errorCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_errors;
}

IHttpClientWrapperCallback* TLQ550_MacHttpWrapper::KeyForObject(const std::shared_ptr<TLQ550_XMLClientData>& task) const
{
    if (!m_CurrentClients)
        return nullptr;
    for (const auto& entry : *m_CurrentClients)
        if (entry.second == task)
            return entry.first;
    return nullptr;
}

unsigned TLQ550_MacHttpWrapper::fetchXMLFrom(const std::string& url, IHttpClientWrapperCallback* callback)
{
    std::shared_ptr<TLQ550_XMLClientData> task = std::make_shared<TLQ550_XMLClientData>();
    task->tag = 0;
    task->URL = url;
    task->repeat = 5;
    task->client = shared_from_this();
    startIfNeeded();
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const auto& entry : *m_CurrentClients)
        if (entry.second->isEqualToClientData(*task))
            return 0;
    (*m_CurrentClients)[callback] = task;
    if (!m_AsyncXML->addXMLClient(task))
        m_CurrentClients->erase(callback);
    return 1;
}

void TLQ550_MacHttpWrapper::onAsyncXMLClientReceivedData(const std::shared_ptr<TLQ550_XMLClientData>& task,
                                                         const TLQ550_XMLResult& data, int,
                                                         const std::optional<TLQ550_PollError>& error)
{
    const bool answered = data && !data->empty();
    IHttpClientWrapperCallback* callback = nullptr;
    bool timedOut = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        callback = KeyForObject(task);
        if (answered)
        {
            if (m_AsyncXML)
                m_AsyncXML->removeXMLClient(task);
        }
        else if (error && m_AsyncXML)
        {
            ++m_errors;
            if (m_errors >= kFailuresBeforeTimeOut)
            {
                m_AsyncXML->removeXMLClient(task);
                timedOut = true;
            }
        }
    }
    if (timedOut)
        stop();
    if (!callback)
        return;
    if (answered)
        callback->ReceivedHttpData(WideFromUtf8(*data), task->URL);
    else if (timedOut)
        callback->ConnectionTimeOut();
}

void TLQ550_MacHttpWrapper::onAsyncXMLClientAdded(const std::shared_ptr<TLQ550_XMLClientData>& task, int)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // A request dropped by a stop before its task entered the loop.
    if (!KeyForObject(task))
        TLQ550_LogToConsole("MacHttpWrapper").debug("added task is no longer registered");
}

void TLQ550_MacHttpWrapper::onAsyncXMLClientRemoved(const std::shared_ptr<TLQ550_XMLClientData>& task, int)
{
    std::unique_ptr<TLQ550_AsyncXML> poller;
    std::unique_ptr<Registry> registry;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (IHttpClientWrapperCallback* callback = KeyForObject(task))
            m_CurrentClients->erase(callback);
        // Taken under the lock, so a request placed meanwhile keeps the poller.
        if (m_AsyncXML && m_AsyncXML->currentXMLClients().empty())
        {
            poller.swap(m_AsyncXML);
            registry.swap(m_CurrentClients);
        }
    }
    // On the loop's own thread this only cancels the loop.
    poller.reset();
}
