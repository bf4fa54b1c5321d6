#include "PostscriptStreams.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Pieces per writev; flushing earlier keeps each call well below IOV_MAX.
const std::size_t kMaxPieces = 512;
// Views are gathered up to this many bytes before they go out.
const std::size_t kMaxPendingBytes = 1024 * 1024;
// A pipe this large takes a whole gathered write at once, so the writer and
// the next process in the chain do not wake each other every 64 KiB.
const int kPipeBytes = 1024 * 1024;

// Grows a pipe to kPipeBytes, never shrinks one; anything else is left as it is.
void EnlargePipe(int fd)
{
    const int size = fcntl(fd, F_GETPIPE_SZ);
    if (size >= 0 && size < kPipeBytes)
        fcntl(fd, F_SETPIPE_SZ, kPipeBytes);  // an unprivileged limit may refuse; the default size still works
}
}  // namespace

PostscriptInput::PostscriptInput(int fd, std::size_t bufferSize)
    : m_fd(fd), m_buffer(new char[bufferSize]), m_size(bufferSize)
{
}

bool PostscriptInput::ReadMore()
{
    if (m_atEnd || m_failed)
        return false;
    if (m_begin > 0 && (m_end == m_size || m_begin == m_end))
    {
        if (m_beforeReuse)
            m_beforeReuse();
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_size)
        return false;  // callers never ask for more than the buffer holds
    for (;;)
    {
        const ssize_t got = ::read(m_fd, m_buffer.get() + m_end, m_size - m_end);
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
    if (maxLength == 0 || maxLength > m_size)
        return false;
    std::size_t scanned = 0;
    for (;;)
    {
        const std::size_t available = m_end - m_begin;
        const std::size_t limit = available < maxLength ? available : maxLength;
        if (limit > scanned)
        {
            const char* start = m_buffer.get() + m_begin;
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
            data = m_buffer.get() + m_begin;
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
    const char* begin = m_buffer.get() + m_begin;
    const char* end = m_buffer.get() + m_end;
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
    return NextBytes(m_size, data, length);
}

bool PostscriptInput::NextBytes(std::size_t maxLength, const char*& data, std::size_t& length)
{
    if (maxLength == 0 || (m_begin == m_end && !ReadMore()))
        return false;
    data = m_buffer.get() + m_begin;
    length = m_end - m_begin < maxLength ? m_end - m_begin : maxLength;
    m_begin += length;
    return true;
}

int PostscriptInput::PeekByte()
{
    if (m_begin == m_end && !ReadMore())
        return -1;
    return static_cast<unsigned char>(m_buffer[m_begin]);
}

bool PostscriptInput::PeekBytes(std::size_t maxLength, const char*& data, std::size_t& length)
{
    if (maxLength > m_size)
        maxLength = m_size;
    while (m_end - m_begin < maxLength && ReadMore()) {}
    if (maxLength == 0 || m_begin == m_end)
        return false;
    data = m_buffer.get() + m_begin;
    length = m_end - m_begin < maxLength ? m_end - m_begin : maxLength;
    return true;
}

PostscriptOutput::PostscriptOutput(int fd, std::size_t bufferSize)
    : m_fd(fd), m_buffer(new char[bufferSize]), m_size(bufferSize)
{
    EnlargePipe(fd);
    m_pieces.reserve(kMaxPieces);
}

PostscriptOutput::~PostscriptOutput()
{
    Flush();
}

bool PostscriptOutput::TakesWithoutFlush(const char* data) const
{
    if (m_pieces.size() < kMaxPieces)
        return true;
    const struct iovec& last = m_pieces.back();
    return static_cast<const char*>(last.iov_base) + last.iov_len == data;
}

void PostscriptOutput::Append(const char* data, std::size_t length)
{
    if (!m_pieces.empty())
    {
        struct iovec& last = m_pieces.back();
        if (static_cast<const char*>(last.iov_base) + last.iov_len == data)
        {
            last.iov_len += length;
            m_pendingBytes += length;
            return;
        }
    }
    m_pieces.push_back({const_cast<char*>(data), length});
    m_pendingBytes += length;
}

void PostscriptOutput::Write(const char* data, std::size_t length)
{
    if (m_failed || m_discarding || length == 0)
        return;
    // A flush hands the whole buffer out again: it comes before the copy is
    // made, never between the copy and the piece that points at it.
    if (length > m_size - m_used || !TakesWithoutFlush(m_buffer.get() + m_used))
    {
        Flush();
        if (length >= m_size)
        {
            struct iovec piece = {const_cast<char*>(data), length};
            WriteThrough(&piece, 1);
            return;
        }
    }
    char* copy = m_buffer.get() + m_used;
    std::memcpy(copy, data, length);
    m_used += length;
    Append(copy, length);
}

void PostscriptOutput::WriteView(const char* data, std::size_t length)
{
    if (m_failed || m_discarding || length == 0)
        return;
    if (!TakesWithoutFlush(data))
        Flush();
    Append(data, length);
    if (m_pendingBytes >= kMaxPendingBytes)
        Flush();
}

bool PostscriptOutput::Flush()
{
    if (!m_pieces.empty())
        WriteThrough(m_pieces.data(), m_pieces.size());
    m_pieces.clear();
    m_pendingBytes = 0;
    m_used = 0;
    return !m_failed;
}

void PostscriptOutput::WriteThrough(struct iovec* pieces, std::size_t count)
{
    while (count > 0 && !m_failed)
    {
        const ssize_t put = ::writev(m_fd, pieces, static_cast<int>(count < IOV_MAX ? count : IOV_MAX));
        if (put < 0)
        {
            if (errno != EINTR)
                m_failed = true;
            continue;
        }
        if (put == 0)
        {
            m_failed = true;
            break;
        }
        // Skip what went out; a piece written in part goes on from its rest.
        std::size_t done = static_cast<std::size_t>(put);
        while (count > 0 && done >= pieces->iov_len)
        {
            done -= pieces->iov_len;
            ++pieces;
            --count;
        }
        if (count > 0)
        {
            pieces->iov_base = static_cast<char*>(pieces->iov_base) + done;
            pieces->iov_len -= done;
        }
    }
}
