// Levelled logging to standard error, one line per message:
//   ERROR: cupsfilter - incorrect number of cups filter options: 5, bailing out...
// Under CUPS every such line reaches the scheduler's log; standard output is
// never touched, since it carries the job. The scheduler cuts a longer line
// into pieces that it reads as lines of their own, and obeys one that begins
// "PPD:", "STATE:" or "ATTR:": so every line is bounded and its control bytes
// are escaped, and text from outside is quoted short (LogQuoted).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#if defined(__GNUC__)
#define TLQ550_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define TLQ550_PRINTF_FORMAT(fmt, args)
#endif

class TLQ550_LogToConsole
{
public:
    enum : int32_t
    {
        LEVEL_DEBUG = 0,
        LEVEL_INFO = 1,
        LEVEL_WARNING = 2,
        LEVEL_ERROR = 3
    };

    // The longest line written, level word, context and newline included:
    // well under the 2,047 bytes of the scheduler's buffer. A longer message
    // is cut, and the line ends saying so: "… (2,913 bytes more)".
    static constexpr std::size_t kMaxLineBytes = 1024;

    // "DEBUG", "INFO", "WARNING", "ERROR", or "UNKOWN" for any other number.
    static const char* LevelName(int32_t level);

    // Where every logger writes its lines: descriptor 2 unless set (a relay
    // of descriptor 2 points it at the real standard error, see LogRelay.h).
    static int outputDescriptor();
    static void setOutputDescriptor(int fd);

    // Process-wide settings, shared by every logger.
    static char indentChar();
    static void setIndentChar(char c);
    static unsigned numberOfIndentChars();
    static void setNumberOfIndentChars(unsigned count);
    // Line format: "%@" takes the next of (indentation, level name, context,
    // message), "%N$@" takes the Nth; "%%" is a percent sign.
    static std::string format();
    static void setFormat(const std::string& lineFormat);
    static int32_t defaultLoggingLevel();
    static void setDefaultLoggingLevel(int32_t level);
    static std::string defaultLoggingContext();
    static void setDefaultLoggingContext(const std::string& context);
    // The shared logger, with its context set to the given one. It lives until
    // the process ends.
    static TLQ550_LogToConsole& getSharedLoggingWithContext(const std::string& context);

    // A logger at the shared logger's current level.
    explicit TLQ550_LogToConsole(const std::string& context);
    TLQ550_LogToConsole(const std::string& context, int32_t level);

    std::string context() const { return m_context; }
    void setContext(const std::string& context) { m_context = context; }
    int32_t level() const { return m_level; }
    void setLevel(int32_t level) { m_level = level; }

    // True for levels 0 to 3 at or above the threshold (compared unsigned, so
    // a negative threshold enables nothing).
    bool levelEnabled(int32_t level) const;
    bool debugEnabled() const { return levelEnabled(LEVEL_DEBUG); }
    bool infoEnabled() const { return levelEnabled(LEVEL_INFO); }
    bool warningEnabled() const { return levelEnabled(LEVEL_WARNING); }
    bool errorEnabled() const { return levelEnabled(LEVEL_ERROR); }

    // printf-style; control characters in the result are escaped, so outside
    // text cannot start a line of its own, and the line is cut at
    // kMaxLineBytes.
    TLQ550_LogToConsole& debug(const char* fmt, ...) TLQ550_PRINTF_FORMAT(2, 3);
    TLQ550_LogToConsole& info(const char* fmt, ...) TLQ550_PRINTF_FORMAT(2, 3);
    TLQ550_LogToConsole& warning(const char* fmt, ...) TLQ550_PRINTF_FORMAT(2, 3);
    TLQ550_LogToConsole& error(const char* fmt, ...) TLQ550_PRINTF_FORMAT(2, 3);

    // true adds one step to the process-wide indentation; false removes one
    // when a full step is there.
    TLQ550_LogToConsole& indent(bool deeper);

    // "Logger instance - level: <level name>, context: <context>".
    std::string description() const;

private:
    static std::mutex& SharedLock();
    static TLQ550_LogToConsole& Shared();
    void Write(int32_t level, const char* fmt, va_list args) const;

    std::string m_context;
    int32_t m_level;
};

// How a log line quotes text it did not write (an option value, a document's
// text, a file name, a program's output, a printer's reply): in double
// quotes, with control bytes, bytes that are no UTF-8, quotes and
// backslashes escaped; when the escaped text is longer than maxBytes, only a
// prefix of it, whole characters, then "…" and the text's length:
//   "A4,Letter"
//   "AAAAAAAAAAAAAAAAAAAA…" (3,000 bytes)
std::string LogQuoted(std::string_view text, std::size_t maxBytes = 64);
// The same for a text of which only the start is kept: totalBytes is the
// whole text's length, and the length is said whenever it exceeds what is
// shown.
std::string LogQuoted(std::string_view start, std::size_t totalBytes, std::size_t maxBytes);
// A count as a log line writes it, in groups of three: "3,037".
std::string LogCount(std::size_t count);
