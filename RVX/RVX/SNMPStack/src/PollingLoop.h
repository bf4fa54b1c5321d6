// The loop both pollers share: one thread that performs every due task
// synchronously, one after the other, repeats a task when its interval has
// passed and posts each result to the main queue.
//
// Traits supply the task, callback and result types and the run itself:
//   typedef ... Task;      // has tag, repeat (std::atomic<double>) and
//                          // client (std::weak_ptr<Callback>)
//   typedef ... Callback;  // the result, added and removed callbacks
//   typedef ... Result;
//   static void Run(const Task&, const std::atomic<bool>& cancelled, Result&, std::optional<TLQ550_PollError>&);
//   static void Deliver(Callback&, const std::shared_ptr<Task>&, const Result&, int tag,
//                       const std::optional<TLQ550_PollError>&);
//   static void Added(Callback&, const std::shared_ptr<Task>&, int tag);
//   static void Removed(Callback&, const std::shared_ptr<Task>&, int tag);
//
// Add and remove requests are queued and taken at the start of the next
// pass, so callers never wait for the pass that holds the task list.
// A delivery holds weak references only: a result for a client that is gone,
// or of a loop that has been cancelled, is dropped on the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LogToConsole.h"
#include "MainQueue.h"
#include "PollError.h"

template <class Traits>
class TLQ550_PollingLoop
{
public:
    typedef typename Traits::Task Task;
    typedef std::shared_ptr<Task> TaskPtr;
    typedef typename Traits::Callback Callback;
    typedef typename Traits::Result Result;
    typedef std::chrono::steady_clock Clock;

    // Run counters of one task; bookkeeping for the log only.
    struct Counters
    {
        std::optional<Clock::time_point> lastExecuted;
        unsigned long timesExectuted = 0;
        double lastExecutionTime = 0;
        double totalExecutionTime = 0;
    };

    // Starts the loop's thread at once. Results go to queue, which must
    // outlive every delivery; null drops them (logged).
    TLQ550_PollingLoop(const std::string& name, ui::IMainQueue* queue) : m_state(std::make_shared<State>())
    {
        m_state->name = name;
        m_state->queue = queue;
        std::shared_ptr<State> state = m_state;
        m_thread = std::thread([state] { Main(state); });
    }

    // Cancels the loop and waits for it, unless this runs on the loop's own
    // thread (a client stopping its poller from a callback): then the loop
    // ends on its own when the current pass returns to its check.
    ~TLQ550_PollingLoop()
    {
        m_state->cancelled = true;
        {
            std::lock_guard<std::mutex> lock(m_state->sleepLock);
        }
        m_state->wake.notify_all();
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }

    TLQ550_PollingLoop(const TLQ550_PollingLoop&) = delete;
    TLQ550_PollingLoop& operator=(const TLQ550_PollingLoop&) = delete;

    // False, and nothing happens, for a task without a client.
    bool Add(const TaskPtr& task)
    {
        if (!task || task->client.expired())
            return false;
        Queue(Request{Request::ADD, task, 0});
        return true;
    }
    // Marks that very task (identity) for one last run and removal.
    void Remove(const TaskPtr& task) { Queue(Request{Request::REMOVE, task, 0}); }
    void RemoveForTag(int tag) { Queue(Request{Request::REMOVE_TAG, nullptr, tag}); }

    // The tasks in the loop and those waiting to enter it, in order. Takes
    // the task-list lock, which is re-entrant: callable from the removed
    // callback on the loop's thread.
    std::vector<TaskPtr> Current() const
    {
        std::vector<TaskPtr> tasks;
        std::lock_guard<std::recursive_mutex> lock(m_state->taskLock);
        for (const Entry& entry : m_state->tasks)
            tasks.push_back(entry.data);
        std::lock_guard<std::mutex> requests(m_state->requestLock);
        for (const Request& request : m_state->requests)
            if (request.kind == Request::ADD)
                tasks.push_back(request.task);
        return tasks;
    }

    bool IsLoopThread() const { return m_thread.get_id() == std::this_thread::get_id(); }

private:
    struct Entry
    {
        TaskPtr data;
        Counters counters;
    };
    struct Request
    {
        enum Kind
        {
            ADD,
            REMOVE,
            REMOVE_TAG
        } kind;
        TaskPtr task;
        int tag;
    };
    struct State
    {
        std::string name;
        ui::IMainQueue* queue = nullptr;
        mutable std::recursive_mutex taskLock;
        std::vector<Entry> tasks;
        mutable std::mutex requestLock;
        std::vector<Request> requests;
        std::mutex sleepLock;
        std::condition_variable wake;
        std::atomic<bool> cancelled{false};
    };

    void Queue(Request request)
    {
        std::lock_guard<std::mutex> lock(m_state->requestLock);
        m_state->requests.push_back(std::move(request));
    }

    // A pause of half a second that a cancel cuts short; false when cancelled.
    static bool Sleep(State& state)
    {
        std::unique_lock<std::mutex> lock(state.sleepLock);
        return !state.wake.wait_for(lock, std::chrono::milliseconds(500), [&state] { return state.cancelled.load(); });
    }

    // Takes the queued requests into the task list; answers the added tasks.
    static std::vector<TaskPtr> TakeRequests(State& state)
    {
        std::vector<Request> requests;
        {
            std::lock_guard<std::mutex> lock(state.requestLock);
            requests.swap(state.requests);
        }
        std::vector<TaskPtr> added;
        std::lock_guard<std::recursive_mutex> lock(state.taskLock);
        for (Request& request : requests)
        {
            if (request.kind == Request::ADD)
            {
                state.tasks.push_back(Entry{request.task, Counters()});
                added.push_back(request.task);
                continue;
            }
            for (Entry& entry : state.tasks)
            {
                if ((request.kind == Request::REMOVE && entry.data == request.task) ||
                    (request.kind == Request::REMOVE_TAG && entry.data->tag == request.tag))
                    entry.data->repeat = 0;
            }
        }
        return added;
    }

    static void Post(const std::shared_ptr<State>& state, const TaskPtr& task, Result result,
                     std::optional<TLQ550_PollError> error)
    {
        if (!state->queue)
        {
            TLQ550_LogToConsole(state->name).error("no main queue: a result is dropped");
            return;
        }
        std::weak_ptr<State> weakState = state;
        std::weak_ptr<Callback> weakClient = task->client;
        state->queue->Post([weakState, weakClient, task, result = std::move(result), error] {
            std::shared_ptr<State> alive = weakState.lock();
            if (!alive || alive->cancelled)
                return;
            if (std::shared_ptr<Callback> client = weakClient.lock())
                Traits::Deliver(*client, task, result, task->tag, error);
        });
    }

    static void Main(std::shared_ptr<State> state)
    {
        std::vector<Entry> removals;
        while (!state->cancelled)
        {
            for (const TaskPtr& task : TakeRequests(*state))
            {
                if (state->cancelled)
                    break;
                if (std::shared_ptr<Callback> client = task->client.lock())
                    Traits::Added(*client, task, task->tag);
            }
            std::unique_lock<std::recursive_mutex> lock(state->taskLock);
            for (Entry& entry : state->tasks)
            {
                const Clock::time_point start = Clock::now();
                const double repeat = entry.data->repeat;
                const bool due = !entry.counters.lastExecuted ||
                                 std::chrono::duration<double>(start - *entry.counters.lastExecuted).count() >= repeat;
                if (due)
                {
                    Result result;
                    std::optional<TLQ550_PollError> error;
                    Traits::Run(*entry.data, state->cancelled, result, error);
                    const Clock::time_point end = Clock::now();
                    entry.counters.lastExecuted = end;
                    ++entry.counters.timesExectuted;
                    entry.counters.lastExecutionTime = std::chrono::duration<double>(end - start).count();
                    entry.counters.totalExecutionTime += entry.counters.lastExecutionTime;
                    Post(state, entry.data, std::move(result), error);
                }
                if (entry.data->repeat == 0)
                    removals.push_back(entry);
                if (state->cancelled || !Sleep(*state))
                    break;
            }
            if (state->cancelled)
                break;
            for (const Entry& removed : removals)
            {
                for (auto it = state->tasks.begin(); it != state->tasks.end(); ++it)
                {
                    if (it->data == removed.data)
                    {
                        state->tasks.erase(it);
                        break;
                    }
                }
                if (state->cancelled)
                    continue;
                if (std::shared_ptr<Callback> client = removed.data->client.lock())
                    Traits::Removed(*client, removed.data, removed.data->tag);
            }
            removals.clear();
            lock.unlock();
            if (!state->cancelled)
                Sleep(*state);
        }
        std::lock_guard<std::recursive_mutex> lock(state->taskLock);
        state->tasks.clear();
    }

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
