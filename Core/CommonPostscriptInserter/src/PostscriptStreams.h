// Buffered reading and writing of the job's data over file descriptors.
// The job is streamed: neither side ever holds more than its buffer.
#pragma once

#include <cstddef>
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
    // A read failed (not the end of the input).
    bool Failed() const { return m_failed; }

private:
    // Reads more behind what is buffered; false at the end or on failure.
    bool ReadMore();

    int m_fd;
    std::vector<char> m_buffer;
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

    void Write(const char* data, std::size_t length);
    // Writes everything buffered; false when any write failed.
    bool Flush();
    bool Failed() const { return m_failed; }

private:
    void WriteThrough(const char* data, std::size_t length);

    int m_fd;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    bool m_failed = false;
};
