#include "TLQ550_MacSnmpWrapper.h"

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

std::shared_ptr<TLQ550_MacSnmpWrapper> TLQ550_MacSnmpWrapper::Create(ui::IMainQueue* queue)
{
    std::shared_ptr<TLQ550_MacSnmpWrapper> wrapper(new TLQ550_MacSnmpWrapper(queue));
    wrapper->startIfNeeded();
    return wrapper;
}

TLQ550_MacSnmpWrapper::TLQ550_MacSnmpWrapper(ui::IMainQueue* queue) : m_queue(queue) {}

TLQ550_MacSnmpWrapper::~TLQ550_MacSnmpWrapper()
{
    if (!isStopped())
    {
        TLQ550_LogToConsole("MacSnmpWrapper").error("Stop most be called first");
        stop();
    }
}

void TLQ550_MacSnmpWrapper::startIfNeeded()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_AsyncSnmp)
        return;
    m_AsyncSnmp.reset(new TLQ550_AsyncSNMP(m_queue));
    m_CurrentClients.reset(new Registry());
    m_errors = 0;
}

void TLQ550_MacSnmpWrapper::stop()
{
    std::unique_ptr<TLQ550_AsyncSNMP> poller;
    std::unique_ptr<Registry> registry;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        poller.swap(m_AsyncSnmp);
        registry.swap(m_CurrentClients);
    }
    // Outside the lock: destroying the poller waits for its loop, whose
    // removed callback takes the lock.
    poller.reset();
}

bool TLQ550_MacSnmpWrapper::isStopped() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return !m_AsyncSnmp;
}

uint64_t TLQ550_MacSnmpWrapper::errorCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_errors;
}

ISnmpClientWrapperCallback* TLQ550_MacSnmpWrapper::KeyForObject(const std::shared_ptr<TLQ550_SnmpClientData>& task) const
{
    if (!m_CurrentClients)
        return nullptr;
    for (const auto& entry : *m_CurrentClients)
        if (entry.second == task)
            return entry.first;
    return nullptr;
}

unsigned TLQ550_MacSnmpWrapper::fetchSnmpData(const std::shared_ptr<TLQ550_SnmpClientData>& task,
                                              ISnmpClientWrapperCallback* callback)
{
    task->client = shared_from_this();
    startIfNeeded();
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const auto& entry : *m_CurrentClients)
        if (entry.second->isEqualToClientData(*task))
            return 0;
    (*m_CurrentClients)[callback] = task;
    if (!m_AsyncSnmp->addSnmpClient(task))
        m_CurrentClients->erase(callback);
    return 1;
}

void TLQ550_MacSnmpWrapper::onAsyncSnmpClientReceivedData(const std::shared_ptr<TLQ550_SnmpClientData>& task,
                                                          const TLQ550_SnmpResult& data, int,
                                                          const std::optional<TLQ550_PollError>& error)
{
    std::map<std::string, std::wstring> merged;
    for (const auto& oid : data)
        for (const auto& value : oid.second)
            merged.emplace(value.first, WideFromUtf8(value.second));

    ISnmpClientWrapperCallback* callback = nullptr;
    bool timedOut = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        callback = KeyForObject(task);
        if (!merged.empty())
        {
            if (m_AsyncSnmp)
                m_AsyncSnmp->removeSnmpClient(task);
        }
        else if (error && m_AsyncSnmp)
        {
            ++m_errors;
            if (m_errors >= kFailuresBeforeTimeOut)
            {
                m_AsyncSnmp->removeSnmpClient(task);
                timedOut = true;
            }
        }
    }
    if (timedOut)
        stop();
    if (!callback)
        return;
    if (!merged.empty())
        callback->ReceivedSnmpData(merged);
    else if (timedOut)
        callback->ConnectionTimeOut();
}

void TLQ550_MacSnmpWrapper::onAsyncSnmpClientAdded(const std::shared_ptr<TLQ550_SnmpClientData>& task, int)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // A request dropped by a stop before its task entered the loop.
    if (!KeyForObject(task))
        TLQ550_LogToConsole("MacSnmpWrapper").debug("added task is no longer registered");
}

void TLQ550_MacSnmpWrapper::onAsyncSnmpClientRemoved(const std::shared_ptr<TLQ550_SnmpClientData>& task, int)
{
    std::unique_ptr<TLQ550_AsyncSNMP> poller;
    std::unique_ptr<Registry> registry;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (ISnmpClientWrapperCallback* callback = KeyForObject(task))
            m_CurrentClients->erase(callback);
        // Taken under the lock, so a request placed meanwhile keeps the poller.
        if (m_AsyncSnmp && m_AsyncSnmp->currentSnmpClients().empty())
        {
            poller.swap(m_AsyncSnmp);
            registry.swap(m_CurrentClients);
        }
    }
    // On the loop's own thread this only cancels the loop.
    poller.reset();
}
