// Buffered reading and writing of the job's data over file descriptors.
// The job is streamed: neither side ever holds more than its buffer. The
// output can send bytes straight from the input's buffer (WriteView), so a
// document is copied once, as cat copies it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <sys/uio.h>
#include <vector>

class PostscriptInput
{
public:
    // Reads fd (not owned) from its current position.
    explicit PostscriptInput(int fd, std::size_t bufferSize = 256 * 1024);

    // The next line: its bytes up to and including the first line feed or
    // carriage return, at most maxLength bytes, or what is left at the end of
    // the input. data stays valid until the next call. False at the end of
    // the input or after a read error (see Failed).
    bool NextLine(std::size_t maxLength, const char*& data, std::size_t& length);
    // The longest run of whole lines (cut as NextLine cuts them) that lies
    // ahead of the first line holding the byte marker, taken from what is
    // buffered (reading when nothing is). length is 0 when the next line
    // holds the marker or is not complete yet: NextLine gives it. False at
    // the end of the input.
    bool NextPlainRun(char marker, std::size_t maxLength, const char*& data, std::size_t& length);
    // The next bytes as they come, buffered ones first; false at the end.
    bool NextBlock(const char*& data, std::size_t& length);
    // The same, at most maxLength bytes.
    bool NextBytes(std::size_t maxLength, const char*& data, std::size_t& length);
    // The next byte, left in place; -1 at the end of the input.
    int PeekByte();
    // The next bytes, left in place: at least maxLength of them (at most the
    // buffer's size) unless the input ends first. data stays valid until the
    // next call. False at the end of the input.
    bool PeekBytes(std::size_t maxLength, const char*& data, std::size_t& length);
    // A read failed (not the end of the input).
    bool Failed() const { return m_failed; }
    // Called before bytes already handed out are moved or overwritten, so
    // that views of them can be written out first.
    void SetBeforeReuse(std::function<void()> beforeReuse) { m_beforeReuse = std::move(beforeReuse); }

private:
    // Reads more behind what is buffered; false at the end or on failure.
    bool ReadMore();

    std::function<void()> m_beforeReuse;
    int m_fd;
    // Not cleared: only bytes read into it are ever looked at.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    bool m_failed = false;
};

class PostscriptOutput
{
public:
    // Writes to fd (not owned).
    explicit PostscriptOutput(int fd, std::size_t bufferSize = 256 * 1024);
    ~PostscriptOutput();

    // Copies the bytes.
    void Write(const char* data, std::size_t length);
    // Takes the bytes by reference: they must stay as they are until the
    // next Flush (see PostscriptInput::SetBeforeReuse).
    void WriteView(const char* data, std::size_t length);
    // Writes everything pending; false when any write failed.
    bool Flush();
    // While set, written bytes are dropped (the pages a job does not print).
    void SetDiscarding(bool discarding) { m_discarding = discarding; }
    bool Failed() const { return m_failed; }

private:
    // Whether the bytes at data can be pending without a flush first: there
    // is room for one more piece, or they extend the last one.
    bool TakesWithoutFlush(const char* data) const;
    // Adds a pending piece; the caller has made room (TakesWithoutFlush).
    void Append(const char* data, std::size_t length);
    void WriteThrough(struct iovec* pieces, std::size_t count);

    int m_fd;
    // Copied bytes; never reallocated, as pending pieces point into it, and
    // not cleared, as only copied bytes are written out.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size;
    std::size_t m_used = 0;
    std::vector<struct iovec> m_pieces;
    std::size_t m_pendingBytes = 0;
    bool m_failed = false;
    bool m_discarding = false;
};
