#include "PostscriptStreams.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

PostscriptInput::PostscriptInput(int fd, std::size_t bufferSize) : m_fd(fd), m_buffer(bufferSize)
{
}

bool PostscriptInput::ReadMore()
{
    if (m_atEnd || m_failed)
        return false;
    if (m_begin > 0 && (m_end == m_buffer.size() || m_begin == m_end))
    {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size())
        return false;  // callers never ask for more than the buffer holds
    for (;;)
    {
        const ssize_t got = ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (got > 0)
        {
            m_end += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0)
        {
            m_atEnd = true;
            return false;
        }
        if (errno != EINTR)
        {
            m_failed = true;
            return false;
        }
    }
}

bool PostscriptInput::NextLine(std::size_t maxLength, const char*& data, std::size_t& length)
{
    if (maxLength == 0 || maxLength > m_buffer.size())
        return false;
    std::size_t scanned = 0;
    for (;;)
    {
        const std::size_t available = m_end - m_begin;
        const std::size_t limit = available < maxLength ? available : maxLength;
        if (limit > scanned)
        {
            const char* start = m_buffer.data() + m_begin;
            const char* from = start + scanned;
            const std::size_t span = limit - scanned;
            const char* lineFeed = static_cast<const char*>(std::memchr(from, '\n', span));
            const std::size_t carriageSpan = lineFeed ? static_cast<std::size_t>(lineFeed - from) : span;
            const char* carriage = static_cast<const char*>(std::memchr(from, '\r', carriageSpan));
            const char* lineEnd = carriage ? carriage : lineFeed;
            if (lineEnd)
            {
                data = start;
                length = static_cast<std::size_t>(lineEnd - start) + 1;
                m_begin += length;
                return true;
            }
            scanned = limit;
        }
        if (scanned == maxLength || !ReadMore())
        {
            if (scanned == 0)
                return false;
            data = m_buffer.data() + m_begin;
            length = scanned;
            m_begin += length;
            return true;
        }
        // ReadMore may have moved the buffered bytes to the front; scanned
        // counts from m_begin, so it stays right.
    }
}

bool PostscriptInput::NextPlainRun(char marker, std::size_t maxLength, const char*& data, std::size_t& length)
{
    if (maxLength == 0 || (m_begin == m_end && !ReadMore()))
        return false;
    // Lines never straddle m_begin: it always stands at the start of one.
    const char* begin = m_buffer.data() + m_begin;
    const char* end = m_buffer.data() + m_end;
    const char* found = static_cast<const char*>(std::memchr(begin, marker, static_cast<std::size_t>(end - begin)));
    const char* stop = found ? found : end;
    const std::size_t span = static_cast<std::size_t>(stop - begin);
    const char* lineFeed = static_cast<const char*>(memrchr(begin, '\n', span));
    const char* carriage = static_cast<const char*>(memrchr(begin, '\r', span));
    const char* lastEnd = !lineFeed ? carriage : !carriage ? lineFeed : lineFeed > carriage ? lineFeed : carriage;
    // The line that holds stop starts behind the last line end, or every
    // maxLength bytes after that.
    const char* lineStart = lastEnd ? lastEnd + 1 : begin;
    lineStart += (static_cast<std::size_t>(stop - lineStart) / maxLength) * maxLength;
    data = begin;
    length = static_cast<std::size_t>(lineStart - begin);
    m_begin += length;
    return true;
}

bool PostscriptInput::NextBlock(const char*& data, std::size_t& length)
{
    if (m_begin == m_end && !ReadMore())
        return false;
    data = m_buffer.data() + m_begin;
    length = m_end - m_begin;
    m_begin = m_end;
    return true;
}

PostscriptOutput::PostscriptOutput(int fd, std::size_t bufferSize) : m_fd(fd), m_buffer(bufferSize)
{
}

PostscriptOutput::~PostscriptOutput()
{
    Flush();
}

void PostscriptOutput::Write(const char* data, std::size_t length)
{
    if (m_failed)
        return;
    if (length <= m_buffer.size() - m_used)
    {
        std::memcpy(m_buffer.data() + m_used, data, length);
        m_used += length;
        return;
    }
    Flush();
    if (length >= m_buffer.size())
    {
        WriteThrough(data, length);
        return;
    }
    std::memcpy(m_buffer.data(), data, length);
    m_used = length;
}

bool PostscriptOutput::Flush()
{
    if (m_used > 0)
    {
        const std::size_t used = m_used;
        m_used = 0;
        WriteThrough(m_buffer.data(), used);
    }
    return !m_failed;
}

void PostscriptOutput::WriteThrough(const char* data, std::size_t length)
{
    while (length > 0 && !m_failed)
    {
        const ssize_t put = ::write(m_fd, data, length);
        if (put > 0)
        {
            data += put;
            length -= static_cast<std::size_t>(put);
        }
        else if (put < 0 && errno == EINTR)
        {
            continue;
        }
        else
        {
            m_failed = true;
        }
    }
}
