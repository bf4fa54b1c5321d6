#include "ChildProgram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "JobCancellation.h"

extern char** environ;

namespace
{
// Releases what posix_spawn needs, on every path.
struct SpawnSettings
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    bool ready = false;

    SpawnSettings()
    {
        if (posix_spawn_file_actions_init(&actions) != 0)
            return;
        if (posix_spawnattr_init(&attributes) != 0)
        {
            posix_spawn_file_actions_destroy(&actions);
            return;
        }
        ready = true;
    }
    ~SpawnSettings()
    {
        if (!ready)
            return;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
};
}  // namespace

ChildProgram::~ChildProgram()
{
    std::string ignored;
    Finish(ignored);
}

bool ChildProgram::Start(const std::vector<std::string>& arguments, std::string& error)
{
    return Start(arguments, -1, error);
}

bool ChildProgram::Start(const std::vector<std::string>& arguments, int handedOn, std::string& error)
{
    if (m_pid > 0 || arguments.empty() || arguments[0].empty() || arguments[0][0] != '/')
    {
        error = m_pid > 0 ? "already running" : "the program is not given by an absolute path";
        return false;
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        error = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    SpawnSettings settings;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    // Started under a Hold; the child must still be stoppable.
    sigset_t nothingBlocked;
    sigemptyset(&nothingBlocked);
    // The pipe's ends are close-on-exec; the duplicate on descriptor 1 is not.
    int failed = settings.ready ? 0 : ENOMEM;
    if (!failed)
        failed = posix_spawn_file_actions_addopen(&settings.actions, 0, "/dev/null", O_RDONLY, 0);
    if (!failed)
        failed = posix_spawn_file_actions_adddup2(&settings.actions, pipeEnds[1], 1);
    // After the pipe, which may be descriptor 3 itself; a dup2 onto the same
    // number clears close-on-exec.
    if (!failed && handedOn >= 0)
        failed = posix_spawn_file_actions_adddup2(&settings.actions, handedOn, 3);
    if (!failed)
        failed = posix_spawnattr_setsigdefault(&settings.attributes, &defaults);
    if (!failed)
        failed = posix_spawnattr_setsigmask(&settings.attributes, &nothingBlocked);
    if (!failed)
        failed = posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    {
        // A cancelled job stops the child: it is recorded before the
        // handler can run.
        const JobCancellation::Hold hold;
        if (!failed)
            failed = posix_spawn(&pid, argv[0], &settings.actions, &settings.attributes, argv.data(), environ);
        if (!failed)
            JobCancellation::RecordChild(pid);
    }
    ::close(pipeEnds[1]);
    if (failed)
    {
        ::close(pipeEnds[0]);
        error = std::string("cannot be started: ") + std::strerror(failed);
        return false;
    }
    m_pid = pid;
    m_output = pipeEnds[0];
    return true;
}

bool ChildProgram::OutputEnded() const
{
    if (m_output < 0)
        return true;
    pollfd ready = {m_output, POLLIN, 0};
    int polled;
    while ((polled = ::poll(&ready, 1, 0)) < 0 && errno == EINTR) {}
    if (polled <= 0)
        return false;
    // Ready with nothing to read is the end; a byte left means the reader
    // gave up early, and that byte is never needed.
    char byte;
    ssize_t got;
    while ((got = ::read(m_output, &byte, 1)) < 0 && errno == EINTR) {}
    return got == 0;
}

void ChildProgram::Kill() const
{
    // The child is reaped only in Finish, so its number is still its own.
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

bool ChildProgram::Finish(std::string& how)
{
    if (m_output >= 0)
    {
        ::close(m_output);
        m_output = -1;
    }
    if (m_pid <= 0)
    {
        how = "was not started";
        return false;
    }
    // Waits without reaping, so that the child's number stays its own while
    // it is recorded; it is reaped and forgotten at once under a Hold.
    siginfo_t ended = {};
    while (::waitid(P_PID, static_cast<id_t>(m_pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}
    int status = 0;
    pid_t waited;
    int waitError = 0;
    {
        const JobCancellation::Hold hold;
        do
            waited = ::waitpid(m_pid, &status, 0);
        while (waited < 0 && errno == EINTR);
        waitError = errno;
        JobCancellation::ForgetChild(m_pid);
    }
    m_pid = -1;
    if (waited < 0)
    {
        how = std::string("could not be waited for: ") + std::strerror(waitError);
        return false;
    }
    if (WIFEXITED(status))
    {
        if (WEXITSTATUS(status) == 0)
            return true;
        how = "exited with status " + std::to_string(WEXITSTATUS(status));
        return false;
    }
    if (WIFSIGNALED(status))
    {
        how = "was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
        return false;
    }
    how = "ended in an unknown way";
    return false;
}
