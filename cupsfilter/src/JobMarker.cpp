#include "JobMarker.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool TryReadJobNumber(const std::string& text, long long& number)
{
    if (text.empty() || text.size() > 18)
        return false;
    long long value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value <= 0)
        return false;
    number = value;
    return true;
}
}  // namespace

JobMarker::JobMarker(const char* tmpdir, const std::string& jobId) : m_jobId(jobId)
{
    long long number = 0;
    if (!tmpdir || !*tmpdir || !TryReadJobNumber(jobId, number))
        return;
    std::string folder(tmpdir);
    if (folder.back() != '/')
        folder += '/';
    m_path = folder + std::to_string(number);
    if (number > 1)
        m_previousPath = folder + std::to_string(number - 1);
}

bool JobMarker::Exists() const
{
    if (!m_path)
        return false;
    // Non-blocking, so that a FIFO at the path cannot hold the job. Whatever
    // is there and is no regular file (a FIFO, a folder, a link, a socket)
    // counts as a marker: the job prints and nothing is touched.
    const int fd = ::open(m_path->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
    {
        ::close(fd);
        return true;
    }
    struct stat info;
    return ::lstat(m_path->c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

void JobMarker::Write() const
{
    if (!m_path)
        return;
    const int fd = ::open(m_path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
    {
        const ssize_t put = ::write(fd, m_jobId.data(), m_jobId.size());
        (void)put;
        ::close(fd);
    }
    struct stat info;
    if (m_previousPath && ::lstat(m_previousPath->c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::unlink(m_previousPath->c_str());
}
