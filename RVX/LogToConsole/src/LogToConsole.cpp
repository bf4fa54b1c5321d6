#include "LogToConsole.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "LogSilence.h"

namespace
{

struct Settings
{
    std::mutex lock;
    char indentChar = ' ';
    unsigned indentCharsPerStep = 2;
    // CUPS reads the level word at the start of each line, so it comes first.
    std::string format = "%2$@: %1$@%3$@ - %4$@";
    unsigned indentation = 0;
};

// Read on every line, so apart from the lock; constant-initialised, so it
// may be set before any static of the process is made.
std::atomic<bool> g_silenced{false};

Settings& TheSettings()
{
    static Settings* settings = new Settings;  // never destroyed: loggers may run at exit
    return *settings;
}

std::string FormatArgs(const char* fmt, va_list args)
{
    if (!fmt)
        return std::string();
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int needed = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::vector<char> big(static_cast<size_t>(needed) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<size_t>(needed));
}

// Fills "%@" and "%N$@" placeholders from args.
std::string FillFormat(const std::string& format, const std::string* args, size_t count)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size())
        {
            out += c;
            continue;
        }
        char d = format[i + 1];
        if (d == '%')
        {
            out += '%';
            ++i;
        }
        else if (d == '@')
        {
            if (next < count)
                out += args[next];
            ++next;
            ++i;
        }
        else if (d >= '1' && d <= '9' && i + 3 < format.size() && format[i + 2] == '$' && format[i + 3] == '@')
        {
            size_t index = static_cast<size_t>(d - '1');
            if (index < count)
                out += args[index];
            i += 3;
        }
        else
        {
            out += c;
        }
    }
    return out;
}

void AppendEscaped(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    for (char ch : text)
    {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7F)
        {
            out += ch;
        }
        else if (c == '\n')
        {
            out += "\\n";
        }
        else if (c == '\r')
        {
            out += "\\r";
        }
        else if (c == '\t')
        {
            out += "\\t";
        }
        else
        {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

// Drops a leading "<LEVEL>:" that repeats the line's own level word.
std::string WithoutLevelWord(const std::string& message, const char* levelName)
{
    size_t n = std::strlen(levelName);
    if (message.compare(0, n, levelName) != 0 || message.size() <= n || message[n] != ':')
        return message;
    size_t start = n + 1;
    while (start < message.size() && message[start] == ' ')
        ++start;
    return message.substr(start);
}

}  // namespace

const char* TLQ550_LogToConsole::LevelName(int32_t level)
{
    switch (level)
    {
        case LEVEL_DEBUG: return "DEBUG";
        case LEVEL_INFO: return "INFO";
        case LEVEL_WARNING: return "WARNING";
        case LEVEL_ERROR: return "ERROR";
        default: return "UNKOWN";
    }
}

char TLQ550_LogToConsole::indentChar()
{
    std::lock_guard<std::mutex> guard(TheSettings().lock);
    return TheSettings().indentChar;
}

void TLQ550_LogToConsole::setIndentChar(char c)
{
    std::lock_guard<std::mutex> guard(TheSettings().lock);
    TheSettings().indentChar = c;
}

unsigned TLQ550_LogToConsole::numberOfIndentChars()
{
    std::lock_guard<std::mutex> guard(TheSettings().lock);
    return TheSettings().indentCharsPerStep;
}

void TLQ550_LogToConsole::setNumberOfIndentChars(unsigned count)
{
    std::lock_guard<std::mutex> guard(TheSettings().lock);
    TheSettings().indentCharsPerStep = count;
}

std::string TLQ550_LogToConsole::format()
{
    std::lock_guard<std::mutex> guard(TheSettings().lock);
    return TheSettings().format;
}

void TLQ550_LogToConsole::setFormat(const std::string& lineFormat)
{
    std::lock_guard<std::mutex> guard(TheSettings().lock);
    TheSettings().format = lineFormat;
}

bool TLQ550_LogSilence::Silenced()
{
    return g_silenced.load(std::memory_order_relaxed);
}

void TLQ550_LogSilence::SetSilenced(bool silenced)
{
    g_silenced.store(silenced, std::memory_order_relaxed);
}

std::mutex& TLQ550_LogToConsole::SharedLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

TLQ550_LogToConsole& TLQ550_LogToConsole::Shared()
{
    static TLQ550_LogToConsole* shared = new TLQ550_LogToConsole(std::string(), LEVEL_ERROR);
    return *shared;
}

TLQ550_LogToConsole& TLQ550_LogToConsole::getSharedLoggingWithContext(const std::string& context)
{
    std::lock_guard<std::mutex> guard(SharedLock());
    TLQ550_LogToConsole& shared = Shared();
    shared.m_context = context;
    return shared;
}

int32_t TLQ550_LogToConsole::defaultLoggingLevel()
{
    std::lock_guard<std::mutex> guard(SharedLock());
    return Shared().m_level;
}

void TLQ550_LogToConsole::setDefaultLoggingLevel(int32_t level)
{
    std::lock_guard<std::mutex> guard(SharedLock());
    Shared().m_level = level;
}

std::string TLQ550_LogToConsole::defaultLoggingContext()
{
    std::lock_guard<std::mutex> guard(SharedLock());
    return Shared().m_context;
}

void TLQ550_LogToConsole::setDefaultLoggingContext(const std::string& context)
{
    getSharedLoggingWithContext(context);
}

TLQ550_LogToConsole::TLQ550_LogToConsole(const std::string& context)
    : m_context(context), m_level(defaultLoggingLevel())
{
}

TLQ550_LogToConsole::TLQ550_LogToConsole(const std::string& context, int32_t level) : m_context(context), m_level(level)
{
}

bool TLQ550_LogToConsole::levelEnabled(int32_t level) const
{
    uint32_t asked = static_cast<uint32_t>(level);
    return asked <= static_cast<uint32_t>(LEVEL_ERROR) && asked >= static_cast<uint32_t>(m_level) &&
           !TLQ550_LogSilence::Silenced();
}

#define TLQ550_LOG_AT(level) \
    va_list args;            \
    va_start(args, fmt);     \
    Write(level, fmt, args); \
    va_end(args);            \
    return *this

TLQ550_LogToConsole& TLQ550_LogToConsole::debug(const char* fmt, ...)
{
    TLQ550_LOG_AT(LEVEL_DEBUG);
}
TLQ550_LogToConsole& TLQ550_LogToConsole::info(const char* fmt, ...)
{
    TLQ550_LOG_AT(LEVEL_INFO);
}
TLQ550_LogToConsole& TLQ550_LogToConsole::warning(const char* fmt, ...)
{
    TLQ550_LOG_AT(LEVEL_WARNING);
}
TLQ550_LogToConsole& TLQ550_LogToConsole::error(const char* fmt, ...)
{
    TLQ550_LOG_AT(LEVEL_ERROR);
}

#undef TLQ550_LOG_AT

TLQ550_LogToConsole& TLQ550_LogToConsole::indent(bool deeper)
{
    Settings& s = TheSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    if (deeper)
    {
        s.indentation += s.indentCharsPerStep;
    }
    else if (s.indentation >= s.indentCharsPerStep)
    {
        s.indentation -= s.indentCharsPerStep;
    }
    return *this;
}

std::string TLQ550_LogToConsole::description() const
{
    return std::string("Logger instance - level: ") + LevelName(m_level) + ", context: " + m_context;
}

void TLQ550_LogToConsole::Write(int32_t level, const char* fmt, va_list args) const
{
    if (!levelEnabled(level))
        return;
    const char* levelName = LevelName(level);
    std::string message = WithoutLevelWord(FormatArgs(fmt, args), levelName);
    std::string line;
    {
        Settings& s = TheSettings();
        std::lock_guard<std::mutex> guard(s.lock);
        const std::string fields[] = {std::string(s.indentation, s.indentChar), levelName, m_context, message};
        AppendEscaped(line, FillFormat(s.format, fields, 4));
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}
