// The main thread and its queue. Work from any thread is posted to the queue
// and runs when the main thread pumps it (the host's loop, a modal run or a
// test), in the order it was posted.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ui
{

class IMainQueue
{
public:
    using Clock = std::chrono::steady_clock;

    virtual ~IMainQueue() = default;
    virtual bool IsMainThread() const = 0;
    // Thread-safe.
    virtual void Post(std::function<void()> work) = 0;
    virtual void PostAfter(Clock::duration delay, std::function<void()> work) = 0;
    // Main thread: runs the work that is due now, including work posted while
    // it runs; returns how many ran.
    virtual size_t RunPending() = 0;
    // Main thread: pumps until done answers true (checked before each wait and
    // after each batch) or the deadline passes; answers done's last word.
    virtual bool RunUntil(const std::function<bool()>& done, Clock::time_point deadline) = 0;
};

class MainQueue : public IMainQueue
{
public:
    // The constructing thread is the main thread.
    MainQueue();

    bool IsMainThread() const override { return std::this_thread::get_id() == m_mainThread; }
    void Post(std::function<void()> work) override;
    void PostAfter(Clock::duration delay, std::function<void()> work) override;
    size_t RunPending() override;
    bool RunUntil(const std::function<bool()>& done, Clock::time_point deadline) override;

private:
    struct Entry
    {
        Clock::time_point due;
        unsigned long long order;
        std::function<void()> work;
    };
    bool TakeDue(std::function<void()>& work);

    std::thread::id m_mainThread;
    std::mutex m_lock;
    std::condition_variable m_posted;
    std::vector<Entry> m_entries;
    unsigned long long m_nextOrder = 0;
};

// Runs work on the main thread and returns when it has run: inline on the
// main thread, otherwise posted to the queue, waiting until the main thread
// pumps it.
void PerformOnMainAndWait(IMainQueue& queue, const std::function<void()>& work);

// Stands in for an operation queue: tasks run inline, in order, so waiting
// for them returns at once.
class TaskRunner
{
public:
    void AddTask(const std::function<void()>& task)
    {
        if (task)
            task();
        ++m_finished;
    }
    void WaitUntilAllTasksAreFinished() const {}
    int finishedCount() const { return m_finished; }

private:
    int m_finished = 0;
};

}  // namespace ui
