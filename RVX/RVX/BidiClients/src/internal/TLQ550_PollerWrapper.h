// The part the HTTP and SNMP wrappers share: one poller of their own, a
// registry of placed requests (one per caller), the count of failed runs and
// the time-out after the third. Traits names the poller, its task, the
// callers' callback type and the poller's add/remove/idle calls.
// The poller is created lazily and dropped when its last request goes, so a
// stop (or a time-out) leaves nothing running.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "LogToConsole.h"
#include "Utf8.h"

namespace ui
{
class IMainQueue;
}

template <class Traits>
class TLQ550_PollerWrapper
{
public:
    typedef typename Traits::Poller Poller;
    typedef typename Traits::Task Task;
    typedef typename Traits::Callback Callback;

    void startIfNeeded()
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_poller)
            return;
        m_poller.reset(new Poller(m_queue));
        m_CurrentClients.reset(new Registry());
        m_errors = 0;
    }

    // Drops the poller (its loop is cancelled) and every placed request;
    // nothing is called back afterwards. Stopping a stopped wrapper does nothing.
    void stop()
    {
        std::unique_ptr<Poller> poller;
        std::unique_ptr<Registry> registry;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            poller.swap(m_poller);
            registry.swap(m_CurrentClients);
        }
        // Outside the lock: destroying the poller waits for its loop, whose
        // removed callback takes the lock.
        poller.reset();
    }

    bool isStopped() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return !m_poller;
    }

    uint64_t errorCount() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return m_errors;
    }

protected:
    // What a delivery means for its caller: whom to tell (null when the
    // request is no longer registered) and whether the runs timed out.
    struct Outcome
    {
        Callback* callback;
        bool timedOut;
    };

    // context names the wrapper in log lines.
    TLQ550_PollerWrapper(ui::IMainQueue* queue, const char* context) : m_queue(queue), m_context(context) {}
    ~TLQ550_PollerWrapper() = default;

    // A printer's UTF-8 answer; ill-formed bytes as the decoder defines them.
    static std::wstring WideFromUtf8(const std::string& text)
    {
        std::vector<wchar_t> wide(text.size() + 1);
        const size_t n = DecodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), wide.data());
        return std::wstring(wide.data(), n);
    }

    // For the derived destructor, while the derived part still exists.
    void StopBeforeDestruction()
    {
        if (!isStopped())
        {
            TLQ550_LogToConsole(m_context).error("Stop most be called first");
            stop();
        }
    }

    // 1 when placed; 0 when an equal request is still pending.
    unsigned Place(const std::shared_ptr<Task>& task, Callback* callback)
    {
        startIfNeeded();
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        for (const auto& entry : *m_CurrentClients)
            if (entry.second->isEqualToClientData(*task))
                return 0;
        (*m_CurrentClients)[callback] = task;
        if (!Traits::Add(*m_poller, task))
            m_CurrentClients->erase(callback);
        return 1;
    }

    // An answered request is dropped; a failed run counts, and the third
    // failure drops the request and stops the wrapper.
    Outcome Settle(const std::shared_ptr<Task>& task, bool answered, bool failed)
    {
        Outcome outcome = {nullptr, false};
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            outcome.callback = KeyForObject(task);
            if (answered)
            {
                if (m_poller)
                    Traits::Remove(*m_poller, task);
            }
            else if (failed && m_poller)
            {
                ++m_errors;
                if (m_errors >= kFailuresBeforeTimeOut)
                {
                    Traits::Remove(*m_poller, task);
                    outcome.timedOut = true;
                }
            }
        }
        if (outcome.timedOut)
            stop();
        return outcome;
    }

    void NoteAdded(const std::shared_ptr<Task>& task)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // A request dropped by a stop before its task entered the loop.
        if (!KeyForObject(task))
            TLQ550_LogToConsole(m_context).debug("added task is no longer registered");
    }

    void NoteRemoved(const std::shared_ptr<Task>& task)
    {
        std::unique_ptr<Poller> poller;
        std::unique_ptr<Registry> registry;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            if (Callback* callback = KeyForObject(task))
                m_CurrentClients->erase(callback);
            // Taken under the lock, so a request placed meanwhile keeps the poller.
            if (m_poller && Traits::Idle(*m_poller))
            {
                poller.swap(m_poller);
                registry.swap(m_CurrentClients);
            }
        }
        // On the loop's own thread this only cancels the loop.
        poller.reset();
    }

private:
    typedef std::map<Callback*, std::shared_ptr<Task>> Registry;
    static const unsigned kFailuresBeforeTimeOut = 3;

    Callback* KeyForObject(const std::shared_ptr<Task>& task) const
    {
        if (!m_CurrentClients)
            return nullptr;
        for (const auto& entry : *m_CurrentClients)
            if (entry.second == task)
                return entry.first;
        return nullptr;
    }

    ui::IMainQueue* m_queue;
    const char* m_context;
    mutable std::recursive_mutex m_lock;
    std::unique_ptr<Poller> m_poller;
    std::unique_ptr<Registry> m_CurrentClients;
    uint64_t m_errors = 0;
};
