/*
 * Checks that a MainQueue runs posted work on the thread that owns it, in order, and that other
 * threads can wait for such work. Work runs only while that thread pumps the queue with RunPending
 * or RunUntil, so each test posts first and then pumps. The last test covers TaskRunner, which
 * needs no pump.
 */
#include "MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using namespace ui;
using namespace std::chrono_literals;

TEST(MainQueueTest, PostsFromSeveralThreadsKeepEachThreadsOrder)
{
    MainQueue queue;
    EXPECT_TRUE(queue.IsMainThread());
    constexpr int kThreads = 4;
    constexpr int kPosts = 200;
    std::vector<std::pair<int, int>> ran;  // (thread, sequence), only touched on the main thread
    std::vector<std::thread> workers;
    std::atomic<int> notMain{0};
    for (int t = 0; t < kThreads; ++t)
    {
        // t is captured by value, because the loop changes it while the workers are running.
        workers.emplace_back([&, t] {
            if (!queue.IsMainThread())
                ++notMain;
            for (int i = 0; i < kPosts; ++i)
                queue.Post([&ran, t, i] { ran.emplace_back(t, i); });
        });
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(kThreads, notMain.load());
    // All workers have been joined, so the number is exact: 4 * 200 = 800.
    EXPECT_EQ(static_cast<size_t>(kThreads * kPosts), queue.RunPending());
    std::map<int, int> next;
    for (const auto& r : ran)
    {
        // A missing entry in the map starts at 0, so each thread must deliver 0, 1, 2 and so on.
        // How the threads interleave is left open.
        EXPECT_EQ(next[r.first], r.second) << "thread " << r.first;
        next[r.first] = r.second + 1;
    }
    EXPECT_EQ(0u, queue.RunPending());
}

TEST(MainQueueTest, WorkPostedWhileRunningRunsInTheSamePump)
{
    MainQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Goes behind the 2 that is already waiting, yet the same RunPending call still reaches
        // it, hence the count of 3.
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    EXPECT_EQ(3u, queue.RunPending());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
}

TEST(MainQueueTest, RunUntilStopsAtTheConditionOrTheDeadline)
{
    MainQueue queue;
    bool late = false;
    queue.PostAfter(1h, [&] { late = true; });
    // Nothing will ever make the condition true: the deadline ends the run.
    EXPECT_FALSE(queue.RunUntil([] { return false; }, IMainQueue::Clock::now() + 20ms));
    EXPECT_FALSE(late);

    int count = 0;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue.Post([&] { ++count; });
    });
    // The 60 seconds are only an upper limit, as the run ends once the condition holds. A plain
    // int is enough for count, because it is touched only on the main thread.
    EXPECT_TRUE(queue.RunUntil([&] { return count == 3; }, IMainQueue::Clock::now() + 60s));
    worker.join();
    EXPECT_EQ(3, count);

    bool soon = false;
    queue.PostAfter(1ms, [&] { soon = true; });
    EXPECT_TRUE(queue.RunUntil([&] { return soon; }, IMainQueue::Clock::now() + 60s));
}

TEST(MainQueueTest, PerformOnMainAndWaitFromAWorker)
{
    MainQueue queue;
    std::atomic<bool> workDone{false};
    std::atomic<bool> returned{false};
    bool ranOnMain = false;
    std::thread worker([&] {
        PerformOnMainAndWait(queue, [&] {
            ranOnMain = queue.IsMainThread();
            workDone = true;
        });
        // Returning implies the main loop ran the work.
        EXPECT_TRUE(workDone.load());
        returned = true;
    });
    // The worker is blocked until this thread pumps the queue, so joining it before this line
    // would hang both.
    EXPECT_TRUE(queue.RunUntil([&] { return returned.load(); }, IMainQueue::Clock::now() + 60s));
    worker.join();
    EXPECT_TRUE(ranOnMain);

    // On the main thread it runs inline, with nothing pumped.
    bool inlineRan = false;
    // Queueing the work and waiting for it here would never end, since this thread is the one that
    // has to run it.
    PerformOnMainAndWait(queue, [&] { inlineRan = true; });
    EXPECT_TRUE(inlineRan);
    EXPECT_EQ(0u, queue.RunPending());
}

TEST(MainQueueTest, AThrowingWorkItemReachesTheWaitingWorker)
{
    MainQueue queue;
    std::atomic<bool> caught{false};
    std::thread worker([&] {
        try
        {
            PerformOnMainAndWait(queue, [] { throw std::runtime_error("boom"); });
        }
        catch (const std::runtime_error&)
        {
            caught = true;
        }
    });
    // The exception must not come out of this call on the main thread. It is carried over and
    // thrown again in the worker, which sets caught.
    EXPECT_TRUE(queue.RunUntil([&] { return caught.load(); }, IMainQueue::Clock::now() + 60s));
    worker.join();
}

TEST(TaskRunnerTest, TasksRunInlineInOrder)
{
    TaskRunner runner;
    std::vector<int> order;
    runner.AddTask([&] { order.push_back(1); });
    runner.AddTask([&] { order.push_back(2); });
    // Checked before the wait, which shows that each task has already run when AddTask returns.
    EXPECT_EQ((std::vector<int>{1, 2}), order);
    runner.WaitUntilAllTasksAreFinished();
    EXPECT_EQ(2, runner.finishedCount());
}

}  // namespace
