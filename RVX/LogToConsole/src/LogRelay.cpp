#include "LogRelay.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <string_view>
#include <utility>

#include "LogToConsole.h"

#if defined(__SANITIZE_ADDRESS__)
#define LOG_RELAY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOG_RELAY_SANITIZED 1
#endif
#endif
#ifdef LOG_RELAY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace
{
// A sanitizer's report is written as the process dies, when the relay can no
// longer read it: it goes to the real standard error.
void ReportSanitizerFindingsTo(int fd)
{
#ifdef LOG_RELAY_SANITIZED
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
#else
    (void)fd;
#endif
}

void CloseIfOpen(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}
}  // namespace

TLQ550_LogRelay::TLQ550_LogRelay(std::string context, std::string label)
    : m_context(std::move(context)), m_label(std::move(label))
{
}

TLQ550_LogRelay::~TLQ550_LogRelay()
{
    Stop();
}

bool TLQ550_LogRelay::Start(std::string& why)
{
    if (m_thread.joinable())
    {
        why = "already running";
        return false;
    }
    int pipeEnds[2] = {-1, -1};
    m_realError = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (m_realError < 0 || ::pipe2(pipeEnds, O_CLOEXEC) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
    {
        why = std::string("no pipe for standard error: ") + std::strerror(errno);
        CloseIfOpen(pipeEnds[0]);
        CloseIfOpen(pipeEnds[1]);
        CloseIfOpen(m_wake[0]);
        CloseIfOpen(m_wake[1]);
        CloseIfOpen(m_realError);
        return false;
    }
    m_read = pipeEnds[0];
    // The thread takes no signal: a handler, and a block of signals around
    // a critical step, stay the main thread's.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &previous);
    m_thread = std::thread([this] { Run(); });
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    std::fflush(stderr);
    m_previousOutput = TLQ550_LogToConsole::outputDescriptor();
    TLQ550_LogToConsole::setOutputDescriptor(m_realError);
    ReportSanitizerFindingsTo(m_realError);
    // dup2 leaves descriptor 2 open across exec, so children write here too.
    ::dup2(pipeEnds[1], 2);
    ::close(pipeEnds[1]);
    return true;
}

void TLQ550_LogRelay::Stop()
{
    if (!m_thread.joinable())
        return;
    std::fflush(stderr);
    // Closes the pipe's last end of this process's own.
    ::dup2(m_realError, 2);
    const char wake = 1;
    while (::write(m_wake[1], &wake, 1) < 0 && errno == EINTR) {}
    m_thread.join();
    TLQ550_LogToConsole::setOutputDescriptor(m_previousOutput);
    ReportSanitizerFindingsTo(2);
    CloseIfOpen(m_read);
    CloseIfOpen(m_wake[0]);
    CloseIfOpen(m_wake[1]);
    CloseIfOpen(m_realError);
}

void TLQ550_LogRelay::Run()
{
    pollfd watched[2] = {{m_read, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    bool stopping = false;
    char buffer[4096];
    for (;;)
    {
        if (!stopping)
        {
            if (::poll(watched, 2, -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (watched[1].revents != 0)
            {
                // Only what is in the pipe by now: a writer left running
                // (a child's child) is not waited for.
                stopping = true;
                ::fcntl(m_read, F_SETFL, O_NONBLOCK);
            }
            else if (watched[0].revents == 0)
                continue;
        }
        const ssize_t got = ::read(m_read, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i)
        {
            if (buffer[i] == '\n')
            {
                LogLine();
                continue;
            }
            // A little past the quote, so that it cuts whole characters
            // after a level word.
            if (m_line.size() < kQuotedBytes + 32)
                m_line += buffer[i];
            ++m_lineSize;
        }
    }
    LogLine();
    if (m_leftOut > 0)
        TLQ550_LogToConsole(m_context, TLQ550_LogToConsole::LEVEL_DEBUG)
            .debug("%s: … %s more lines left out", m_label.c_str(), LogCount(m_leftOut).c_str());
    m_debugLines = 0;
    m_levelledLines = 0;
    m_leftOut = 0;
}

void TLQ550_LogRelay::LogLine()
{
    if (m_lineSize == m_line.size() && !m_line.empty() && m_line.back() == '\r')
    {
        m_line.pop_back();
        --m_lineSize;
    }
    if (m_lineSize > 0)
    {
        // A module loaded into the process logs through a logger of its own
        // onto descriptor 2: its errors and warnings keep their level.
        int32_t level = TLQ550_LogToConsole::LEVEL_DEBUG;
        std::size_t skip = 0;
        for (const int32_t kept : {TLQ550_LogToConsole::LEVEL_ERROR, TLQ550_LogToConsole::LEVEL_WARNING})
        {
            const std::string word = std::string(TLQ550_LogToConsole::LevelName(kept)) + ":";
            if (m_line.compare(0, word.size(), word) == 0)
            {
                level = kept;
                skip = word.size();
                while (skip < m_line.size() && m_line[skip] == ' ')
                    ++skip;
                break;
            }
        }
        std::size_t& logged = level == TLQ550_LogToConsole::LEVEL_DEBUG ? m_debugLines : m_levelledLines;
        if (logged < kMaxLines)
        {
            ++logged;
            const std::string quoted =
                LogQuoted(std::string_view(m_line).substr(skip), m_lineSize - skip, kQuotedBytes);
            TLQ550_LogToConsole log(m_context, TLQ550_LogToConsole::LEVEL_DEBUG);
            if (level == TLQ550_LogToConsole::LEVEL_ERROR)
                log.error("%s: %s", m_label.c_str(), quoted.c_str());
            else if (level == TLQ550_LogToConsole::LEVEL_WARNING)
                log.warning("%s: %s", m_label.c_str(), quoted.c_str());
            else
                log.debug("%s: %s", m_label.c_str(), quoted.c_str());
        }
        else
            ++m_leftOut;
    }
    m_line.clear();
    m_lineSize = 0;
}
