/*
 * Keeps a locked list of timed work that threads add to and the main thread drains. Entries are
 * taken out one at a time under the lock and run after it is released, so work may itself post
 * more. RunUntil alternates between draining the list and sleeping until something could have
 * changed, and PerformOnMainAndWait builds a blocking call on top of a post.
 */
#include "MainQueue.h"

#include <algorithm>
#include <exception>
#include <future>

namespace ui
{

MainQueue::MainQueue() : m_mainThread(std::this_thread::get_id()) {}

void MainQueue::Post(std::function<void()> work)
{
    PostAfter(Clock::duration::zero(), std::move(work));
}

void MainQueue::PostAfter(Clock::duration delay, std::function<void()> work)
{
    if (!work)
        return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back({Clock::now() + delay, m_nextOrder++, std::move(work)});
    }
    m_posted.notify_all();
}

bool MainQueue::TakeDue(std::function<void()>& work)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const Clock::time_point now = Clock::now();
    auto best = m_entries.end();
    for (auto e = m_entries.begin(); e != m_entries.end(); ++e)
    {
        if (e->due > now)
            continue;
        // The earliest due time wins; equal times fall back to the posting number, which keeps
        // posting order even when the clock gives two posts the same time.
        if (best == m_entries.end() || e->due < best->due || (e->due == best->due && e->order < best->order))
            best = e;
    }
    if (best == m_entries.end())
        return false;
    work = std::move(best->work);
    m_entries.erase(best);
    return true;
}

size_t MainQueue::RunPending()
{
    size_t ran = 0;
    std::function<void()> work;
    while (TakeDue(work))
    {
        work();
        ++ran;
    }
    return ran;
}

bool MainQueue::RunUntil(const std::function<bool()>& done, Clock::time_point deadline)
{
    for (;;)
    {
        RunPending();
        if (done && done())
            return true;
        // Held from the scan of the entries until the wait releases it, so a post cannot slip in
        // between and go unnoticed.
        std::unique_lock<std::mutex> guard(m_lock);
        const Clock::time_point now = Clock::now();
        // Without a done condition the call simply pumps until the deadline and answers false.
        if (now >= deadline)
            return done ? done() : false;
        Clock::time_point wake = deadline;
        for (const Entry& e : m_entries)
            wake = std::min(wake, e.due);
        if (wake > now)
        {
            // A post wakes the wait; the done condition may change on another
            // thread without a post, so it is looked at every few milliseconds.
            wake = std::min(wake, now + std::chrono::milliseconds(5));
            m_posted.wait_until(guard, wake);
        }
    }
}

void PerformOnMainAndWait(IMainQueue& queue, const std::function<void()>& work)
{
    if (queue.IsMainThread())
    {
        work();
        return;
    }
    std::promise<void> finished;
    std::future<void> waited = finished.get_future();
    // Capturing locals by reference works because this thread stays blocked in get() until the
    // work has finished or thrown.
    queue.Post([&work, &finished] {
        try
        {
            work();
            finished.set_value();
        }
        catch (...)
        {
            finished.set_exception(std::current_exception());
        }
    });
    // Rethrows on the waiting thread what the work threw on the main thread.
    waited.get();
}

}  // namespace ui
