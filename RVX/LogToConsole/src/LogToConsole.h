// Levelled logging to standard error, one line per message:
//   ERROR: cupsfilter - incorrect number of cups filter options: 5, bailing out...
// Under CUPS every such line reaches the scheduler's log; standard output is
// never touched, since it carries the job.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <mutex>
#include <string>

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

    // "DEBUG", "INFO", "WARNING", "ERROR", or "UNKOWN" for any other number.
    static const char* LevelName(int32_t level);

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
    // text cannot start a line of its own.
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
