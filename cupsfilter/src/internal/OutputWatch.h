// Watches the job's output while a child works for it: once nothing can read
// what the filter writes (the reading end of a pipe or socket closed, as when
// the backend dies), the child is of no use, however long it would still
// take. A file never counts as gone.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class OutputWatch
{
public:
    OutputWatch() = default;
    // Stop()s.
    ~OutputWatch();
    OutputWatch(const OutputWatch&) = delete;
    OutputWatch& operator=(const OutputWatch&) = delete;

    // Watches a duplicate of output (the caller may close or move its own) on
    // a thread of its own, which takes no signal, and calls gone there once
    // when the reader goes away. False when it cannot watch (the job then
    // runs unwatched).
    bool Start(int output, std::function<void()> gone);
    // Ends the watch; once it returns, gone is not called any more.
    void Stop();
    // Whether gone was called.
    bool Gone() const { return m_gone; }

private:
    void Run();
    void CloseAll();

    std::function<void()> m_onGone;
    int m_watched = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<bool> m_gone{false};
};
