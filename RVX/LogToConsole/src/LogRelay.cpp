#include "LogRelay.h"

#include <atomic>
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

void CloseBoth(int (&ends)[2])
{
    CloseIfOpen(ends[0]);
    CloseIfOpen(ends[1]);
}

// What the relay's thread is asked to do.
const char kStop = 's';
const char kDrain = 'd';

// The running relay's wake and its answer once its run has ended, for a
// signal handler. Lock-free, so the handler may read them.
std::atomic<int> g_wake{-1};
std::atomic<int> g_done{-1};

void WakeWith(int fd, char what)
{
    while (::write(fd, &what, 1) < 0 && errno == EINTR) {}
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
    if (m_realError < 0 || ::pipe2(pipeEnds, O_CLOEXEC) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0 ||
        ::pipe2(m_done, O_CLOEXEC) != 0)
    {
        why = std::string("no pipe for standard error: ") + std::strerror(errno);
        CloseBoth(pipeEnds);
        CloseBoth(m_wake);
        CloseBoth(m_done);
        CloseIfOpen(m_realError);
        return false;
    }
    m_read = pipeEnds[0];
    // Read only once poll has seen something, or to drain what is there.
    ::fcntl(m_read, F_SETFL, O_NONBLOCK);
    const int capacity = ::fcntl(m_read, F_GETPIPE_SZ);
    m_pipeBytes = capacity > 0 ? static_cast<std::size_t>(capacity) : 65536;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_asked = 0;
        m_answers = 0;
        m_finished = false;
        m_heard = Heard();
    }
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
    g_done.store(m_done[0]);
    g_wake.store(m_wake[1]);
    return true;
}

void TLQ550_LogRelay::Stop()
{
    if (!m_thread.joinable())
        return;
    // From here on a signal handler leaves this relay alone: its descriptors
    // are about to close.
    int mine = m_wake[1];
    g_wake.compare_exchange_strong(mine, -1);
    mine = m_done[0];
    g_done.compare_exchange_strong(mine, -1);
    std::fflush(stderr);
    // Closes the pipe's last end of this process's own.
    ::dup2(m_realError, 2);
    WakeWith(m_wake[1], kStop);
    m_thread.join();
    TLQ550_LogToConsole::setOutputDescriptor(m_previousOutput);
    ReportSanitizerFindingsTo(2);
    CloseIfOpen(m_read);
    CloseBoth(m_wake);
    CloseBoth(m_done);
    CloseIfOpen(m_realError);
}

TLQ550_LogRelay::Heard TLQ550_LogRelay::HeardSoFar()
{
    if (!m_thread.joinable())
        return Heard();
    std::unique_lock<std::mutex> guard(m_lock);
    const std::size_t ticket = ++m_asked;
    guard.unlock();
    WakeWith(m_wake[1], kDrain);
    guard.lock();
    m_answered.wait(guard, [&] { return m_answers >= ticket || m_finished; });
    return m_heard;
}

void TLQ550_LogRelay::FinishFromSignalHandler()
{
    const int wake = g_wake.exchange(-1);
    const int done = g_done.exchange(-1);
    if (wake < 0 || done < 0)
        return;
    WakeWith(wake, kStop);
    pollfd answer = {done, POLLIN, 0};
    while (::poll(&answer, 1, kFinishMs) < 0 && errno == EINTR) {}
}

void TLQ550_LogRelay::Run()
{
    pollfd watched[2] = {{m_read, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    for (;;)
    {
        if (::poll(watched, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        std::size_t drains = 0;
        bool stop = false;
        if (watched[1].revents != 0)
        {
            char asked[16];
            const ssize_t got = ::read(m_wake[0], asked, sizeof asked);
            if (got <= 0 && errno != EINTR)
                break;
            for (ssize_t i = 0; i < got; ++i)
            {
                if (asked[i] == kDrain)
                    ++drains;
                else
                    stop = true;
            }
        }
        // Only what is in the pipe by now: a writer left running (a child's
        // child) is not waited for. A pipe without writers is read no more.
        if (watched[0].fd >= 0 && (stop || drains > 0 || watched[0].revents != 0) &&
            !ReadAvailable(stop || drains > 0 ? m_pipeBytes : 1))
            watched[0].fd = -1;
        if (stop)
            break;
        if (drains > 0)
        {
            // Not while stopping: the handler that stops may have come
            // while its thread held the lock.
            std::lock_guard<std::mutex> guard(m_lock);
            m_heard = HeardNow();
            m_answers += drains;
            m_answered.notify_all();
        }
    }
    EndRun();
    // A signal handler waits for this before it ends the process.
    WakeWith(m_done[1], kStop);
    std::lock_guard<std::mutex> guard(m_lock);
    m_finished = true;
    m_answered.notify_all();
}

bool TLQ550_LogRelay::ReadAvailable(std::size_t limit)
{
    char buffer[4096];
    std::size_t taken = 0;
    while (taken < limit)
    {
        const ssize_t got = ::read(m_read, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (got <= 0)
            return false;
        taken += static_cast<std::size_t>(got);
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
    return true;
}

TLQ550_LogRelay::Heard TLQ550_LogRelay::HeardNow() const
{
    Heard heard;
    heard.lines = m_linesHeard;
    if (m_lineSize > 0)
    {
        ++heard.lines;
        heard.last = m_line;
        heard.lastBytes = m_lineSize;
    }
    else if (m_ringSize > 0)
    {
        const Kept& last = m_ring[(m_ringNext + kLastLines - 1) % kLastLines];
        heard.last = last.text;
        heard.lastBytes = last.bytes;
    }
    return heard;
}

void TLQ550_LogRelay::EndRun()
{
    LogLine();
    std::size_t notLogged = 0;
    for (std::size_t n = 0; n < m_ringSize; ++n)
        notLogged += m_ring[n].logged ? 0 : 1;
    if (m_leftOut > 0)
        TLQ550_LogToConsole(m_context, TLQ550_LogToConsole::LEVEL_DEBUG)
            .debug("%s: … %s more lines left out; the last %s follow", m_label.c_str(), LogCount(m_leftOut).c_str(),
                   LogCount(notLogged).c_str());
    const std::size_t oldest = m_ringSize < kLastLines ? 0 : m_ringNext;
    for (std::size_t n = 0; n < m_ringSize; ++n)
    {
        Kept& line = m_ring[(oldest + n) % kLastLines];
        if (!line.logged)
            Write(line);
        line = Kept();
    }
    m_ringNext = 0;
    m_ringSize = 0;
    m_debugLines = 0;
    m_levelledLines = 0;
    m_leftOut = 0;
    m_linesHeard = 0;
}

void TLQ550_LogRelay::LogLine()
{
    if (m_lineSize == m_line.size() && !m_line.empty() && m_line.back() == '\r')
    {
        m_line.pop_back();
        --m_lineSize;
    }
    if (m_lineSize == 0)
    {
        m_line.clear();
        return;
    }
    // A module loaded into the process logs through a logger of its own
    // onto descriptor 2: its errors and warnings keep their level.
    int32_t level = TLQ550_LogToConsole::LEVEL_DEBUG;
    std::size_t skip = 0;
    for (const int32_t kept : {TLQ550_LogToConsole::LEVEL_ERROR, TLQ550_LogToConsole::LEVEL_WARNING})
    {
        const char* word = TLQ550_LogToConsole::LevelName(kept);
        const std::size_t length = std::strlen(word);
        if (m_line.compare(0, length, word) == 0 && m_line.size() > length && m_line[length] == ':')
        {
            level = kept;
            skip = length + 1;
            while (skip < m_line.size() && m_line[skip] == ' ')
                ++skip;
            break;
        }
    }
    ++m_linesHeard;
    // Every line goes through the ring; one that falls out of it unlogged is
    // only counted.
    Kept& slot = m_ring[m_ringNext];
    if (m_ringSize == kLastLines)
        m_leftOut += slot.logged ? 0 : 1;
    else
        ++m_ringSize;
    m_ringNext = (m_ringNext + 1) % kLastLines;
    slot.text.swap(m_line);
    slot.bytes = m_lineSize;
    slot.level = level;
    slot.skip = skip;
    std::size_t& logged = level == TLQ550_LogToConsole::LEVEL_DEBUG ? m_debugLines : m_levelledLines;
    slot.logged = logged < kMaxLines;
    if (slot.logged)
    {
        ++logged;
        Write(slot);
    }
    m_line.clear();
    m_lineSize = 0;
}

void TLQ550_LogRelay::Write(const Kept& line) const
{
    const std::string quoted =
        LogQuoted(std::string_view(line.text).substr(line.skip), line.bytes - line.skip, kQuotedBytes);
    TLQ550_LogToConsole log(m_context, TLQ550_LogToConsole::LEVEL_DEBUG);
    if (line.level == TLQ550_LogToConsole::LEVEL_ERROR)
        log.error("%s: %s", m_label.c_str(), quoted.c_str());
    else if (line.level == TLQ550_LogToConsole::LEVEL_WARNING)
        log.warning("%s: %s", m_label.c_str(), quoted.c_str());
    else
        log.debug("%s: %s", m_label.c_str(), quoted.c_str());
}
