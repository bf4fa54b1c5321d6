#include "JobCancellation.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "LogRelay.h"

namespace
{
const int kCancelSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written only under a Hold, read by the handler; the filter has one thread.
std::atomic<pid_t> g_child{0};

sigset_t CancelSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : kCancelSignals)
        sigaddset(&set, signalNumber);
    return set;
}

// Async-signal-safe calls only. The child's output would be thrown away,
// and one that ignored SIGTERM would outlive the job, so it gets SIGKILL.
// Its last lines, and the count of those left out, still reach the log.
void OnCancel(int)
{
    const pid_t child = g_child.load();
    if (child > 0)
    {
        ::kill(child, SIGKILL);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    }
    TLQ550_LogRelay::FinishFromSignalHandler();
    ::_exit(1);
}
}  // namespace

void JobCancellation::Install()
{
    struct sigaction action = {};
    action.sa_handler = OnCancel;
    action.sa_mask = CancelSignals();
    for (const int signalNumber : kCancelSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

JobCancellation::Hold::Hold()
{
    const sigset_t set = CancelSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, &m_previous);
}

JobCancellation::Hold::~Hold()
{
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

void JobCancellation::RecordChild(pid_t pid)
{
    g_child.store(pid);
}

void JobCancellation::ForgetChild(pid_t pid)
{
    pid_t recorded = pid;
    g_child.compare_exchange_strong(recorded, 0);
}
