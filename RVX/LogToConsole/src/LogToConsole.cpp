/*
 * Turns a printf-style call into one bounded line on a descriptor shared by the whole process.
 * Write checks the level, formats the arguments, fills the line format, escapes control
 * characters, cuts what is too long and passes the line to WriteAll. Line format and indentation
 * share one lock, the shared logger's defaults have a second and the output a third, while the
 * silence flag and the descriptor are atomics. LogQuoted uses the same escaping in a stricter form
 * for text that is put inside a message.
 */
#include "LogToConsole.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "LogSilence.h"

namespace
{

// One set for the process: indenting through one logger also moves the lines of the others.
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
std::atomic<int> g_output{2};

Settings& TheSettings()
{
    static Settings* settings = new Settings;  // never destroyed: loggers may run at exit
    return *settings;
}

std::string FormatArgs(const char* fmt, va_list args)
{
    if (!fmt)
        return std::string();
    // vsnprintf uses up the list it is given, so the first try works on a copy and args stays
    // fresh for the second.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int needed = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    // needed leaves out the terminating null: 255 characters still fit in small, 256 go to the
    // vector.
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::vector<char> big(static_cast<size_t>(needed) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<size_t>(needed));
}

// Fills "%@" and "%N$@" placeholders from args.
std::string FillFormat(const std::string& format, const std::string* args, size_t count)
{
    // A single pass: text taken from args is not scanned again, so a "%@" inside a message stays
    // as it is. A placeholder without a matching argument adds nothing.
    std::string out;
    // Moved on by plain "%@" alone: in "%2$@ %@" the second placeholder still takes args[0].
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
            // One digit only, counted from 1: "%2$@" takes args[1]. The 3 added here and the
            // loop's own step pass its four characters.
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

// The length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    // The smallest code that needs n bytes. It rejects overlong forms: C0 AF decodes to 0x2F,
    // below 0x80.
    uint32_t least = 0;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, least = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, least = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, least = 0x10000;
    else
        return 0;
    // Compared with what is left of text, so that the loop below cannot read past its end.
    if (n > text.size() - i)
        return 0;
    // Keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for n of 2, 3 or 4. E2 82 AC
    // becomes 0x20AC.
    uint32_t code = c & (0x7Fu >> n);
    for (std::size_t k = 1; k < n; ++k)
    {
        const unsigned char d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (d & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

// The escaped form of the character at text[i] into piece; the bytes of text
// it stands for. A line keeps bytes that are no UTF-8 as they come; a quote
// escapes them, and its own quotes and backslashes.
std::size_t EscapeOne(std::string_view text, std::size_t i, bool quoting, std::string& piece)
{
    static const char kHex[] = "0123456789abcdef";
    piece.clear();
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    // A line break inside a message must not start a second line, which a reader would take for an
    // entry with a level of its own.
    if (c == '\n')
        piece = "\\n";
    else if (c == '\r')
        piece = "\\r";
    else if (c == '\t')
        piece = "\\t";
    else if (c < 0x20 || c == 0x7F || (quoting && c >= 0x80 && (n = Utf8SequenceLength(text, i)) == 0))
    {
        // A failed UTF-8 test has left n at 0. It must be 1 again, or AppendEscaped would never
        // get past this byte.
        n = 1;
        piece = "\\x";
        piece += kHex[c >> 4];
        piece += kHex[c & 0xF];
    }
    else if (quoting && (c == '"' || c == '\\'))
    {
        piece = '\\';
        piece += static_cast<char>(c);
    }
    else
    {
        if (c >= 0x80 && (n = Utf8SequenceLength(text, i)) == 0)
            n = 1;
        piece.assign(text.substr(i, n));
    }
    return n;
}

// Appends text escaped while out stays within limit bytes, whole characters
// only; the number of text's bytes taken.
std::size_t AppendEscaped(std::string& out, std::string_view text, bool quoting, std::size_t limit)
{
    std::string piece;
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::size_t n = EscapeOne(text, i, quoting, piece);
        // The limit covers what out already held, and an escape counts at its written length. A
        // piece that does not fit whole ends the loop, so no escape or UTF-8 character is cut.
        if (out.size() + piece.size() > limit)
            break;
        out += piece;
        i += n;
    }
    return i;
}

// One line at a time, whatever the threads: where standard error is a file,
// two writes at once may land at the same offset and one line is lost.
void WriteAll(int fd, const std::string& bytes)
{
    static std::mutex* const lock = new std::mutex;  // never destroyed: loggers may run at exit
    std::lock_guard<std::mutex> guard(*lock);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0)
    {
        const ssize_t put = ::write(fd, data, left);
        if (put < 0 && errno == EINTR)
            continue;
        // Short writes go on with the rest; any failure but an interrupted call drops what remains
        // of the line without telling the caller.
        if (put <= 0)
            return;
        data += put;
        left -= static_cast<std::size_t>(put);
    }
}

// Drops a leading "<LEVEL>:" that repeats the line's own level word.
std::string WithoutLevelWord(const std::string& message, const char* levelName)
{
    // "ERROR: disk full" logged as an error becomes "disk full". "ERRORS: 3" stays, as the colon
    // must follow the word directly, and so does "WARNING: x" logged as an error.
    size_t n = std::strlen(levelName);
    if (message.compare(0, n, levelName) != 0 || message.size() <= n || message[n] != ':')
        return message;
    size_t start = n + 1;
    while (start < message.size() && message[start] == ' ')
        ++start;
    return message.substr(start);
}

}  // namespace

// WithoutLevelWord and the relay's LogLine match the start of a text against these words, so
// changing one changes what they recognise.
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

int TLQ550_LogToConsole::outputDescriptor()
{
    return g_output.load(std::memory_order_relaxed);
}

// The descriptor is not closed here; whoever sets it keeps it open while loggers may write. Write
// reads it anew for each line.
void TLQ550_LogToConsole::setOutputDescriptor(int fd)
{
    g_output.store(fd, std::memory_order_relaxed);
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
    // The returned copy is made before guard is released, so setFormat on another thread cannot
    // change it halfway.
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
    // Needs the constructor that takes a level: the other one calls defaultLoggingLevel, which
    // would lock SharedLock again while the caller holds it.
    static TLQ550_LogToConsole* shared = new TLQ550_LogToConsole(std::string(), LEVEL_ERROR);
    return *shared;
}

TLQ550_LogToConsole& TLQ550_LogToConsole::getSharedLoggingWithContext(const std::string& context)
{
    std::lock_guard<std::mutex> guard(SharedLock());
    TLQ550_LogToConsole& shared = Shared();
    // There is one shared object, so this changes the context for those who got the reference
    // earlier too.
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

// The default level is copied now; a later setDefaultLoggingLevel does not reach this logger.
TLQ550_LogToConsole::TLQ550_LogToConsole(const std::string& context)
    : m_context(context), m_level(defaultLoggingLevel())
{
}

TLQ550_LogToConsole::TLQ550_LogToConsole(const std::string& context, int32_t level) : m_context(context), m_level(level)
{
}

bool TLQ550_LogToConsole::levelEnabled(int32_t level) const
{
    // As unsigned, a negative level becomes a huge number and fails the upper bound. A logger at
    // LEVEL_ERROR passes errors alone.
    uint32_t asked = static_cast<uint32_t>(level);
    return asked <= static_cast<uint32_t>(LEVEL_ERROR) && asked >= static_cast<uint32_t>(m_level) &&
           !TLQ550_LogSilence::Silenced();
}

// Declares locals and returns, so it has to be the whole body of a method whose last named
// parameter is fmt.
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
        // Guarded by the test above because the count is unsigned and would wrap. An indentation
        // smaller than the present step stays as it is.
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
    // Tested before any formatting, so a line that is switched off costs little more than this
    // check.
    if (!levelEnabled(level))
        return;
    const char* levelName = LevelName(level);
    std::string message = WithoutLevelWord(FormatArgs(fmt, args), levelName);
    std::string filled;
    {
        Settings& s = TheSettings();
        std::lock_guard<std::mutex> guard(s.lock);
        // The order here gives the placeholders their numbers. With the default format, an
        // indentation of 2, context "Filter" and message "start", an info line reads "INFO:
        // Filter - start".
        const std::string fields[] = {std::string(s.indentation, s.indentChar), levelName, m_context, message};
        filled = FillFormat(s.format, fields, 4);
    }
    const std::size_t room = kMaxLineBytes - 1;  // the newline
    std::string line;
    // Without quoting, so text that LogQuoted has already escaped does not get its backslashes
    // doubled.
    std::size_t taken = AppendEscaped(line, filled, false, room);
    if (taken < filled.size())
    {
        // Room for the note at its longest, then the note with the real count.
        const std::size_t noteRoom = std::string("… ( bytes more)").size() + LogCount(filled.size()).size();
        // The first try may have used all the room, so the line is built again with the note's
        // share kept free. The bytes left out cannot have more digits than the whole size, which
        // is why that size measures the note.
        line.clear();
        taken = AppendEscaped(line, filled, false, room - noteRoom);
        line += "… (" + LogCount(filled.size() - taken) + " bytes more)";
    }
    line += '\n';
    WriteAll(outputDescriptor(), line);
}

std::string LogCount(std::size_t count)
{
    std::string digits = std::to_string(count);
    // Works from the right, so commas already put in do not shift the next place: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

std::string LogQuoted(std::string_view text, std::size_t maxBytes)
{
    return LogQuoted(text, text.size(), maxBytes);
}

std::string LogQuoted(std::string_view start, std::size_t totalBytes, std::size_t maxBytes)
{
    std::string quoted = "\"";
    // One more than maxBytes for the opening quote already there; the closing quote and the note
    // come on top. "abcdef" with maxBytes 3 gives "abc…" (6 bytes).
    const std::size_t taken = AppendEscaped(quoted, start, true, maxBytes + 1);
    // start may be only the beginning of a longer text, as the relay passes it. Then the note is
    // added even when all of start fitted.
    if (taken == start.size() && totalBytes <= start.size())
        return quoted + '"';
    return quoted + "…\" (" + LogCount(std::max(totalBytes, start.size())) + " bytes)";
}
