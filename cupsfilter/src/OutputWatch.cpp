#include "OutputWatch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <system_error>
#include <unistd.h>
#include <utility>

OutputWatch::~OutputWatch()
{
    Stop();
}

bool OutputWatch::Start(int output, std::function<void()> gone)
{
    if (m_thread.joinable())
        return false;
    // The parser moves the job's output onto descriptor 1 once the ticket goes.
    m_watched = ::fcntl(output, F_DUPFD_CLOEXEC, 3);
    if (m_watched < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
    {
        CloseAll();
        return false;
    }
    m_onGone = std::move(gone);
    m_gone = false;
    // The cancellation handler and its holds stay the main thread's.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &previous);
    try
    {
        m_thread = std::thread([this] { Run(); });
    }
    catch (const std::system_error&)
    {
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (m_thread.joinable())
        return true;
    CloseAll();
    return false;
}

void OutputWatch::Stop()
{
    if (!m_thread.joinable())
        return;
    const char wake = 1;
    while (::write(m_wake[1], &wake, 1) < 0 && errno == EINTR) {}
    m_thread.join();
    CloseAll();
}

void OutputWatch::CloseAll()
{
    for (int* fd : {&m_watched, &m_wake[0], &m_wake[1]})
    {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void OutputWatch::Run()
{
    // Asked for no event, poll still reports an error (a pipe without a
    // reader) or a hang-up (a socket whose peer has gone).
    pollfd watched[2] = {{m_watched, 0, 0}, {m_wake[0], POLLIN, 0}};
    for (;;)
    {
        if (::poll(watched, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[1].revents != 0)
            return;
        if (watched[0].revents & (POLLERR | POLLHUP))
        {
            m_gone = true;
            m_onGone();
            return;
        }
        // Not a descriptor poll can watch: only the wake is left.
        if (watched[0].revents & POLLNVAL)
            watched[0].fd = -1;
    }
}
