/*
 * Sends a message to the console logger at the level its leading word selects, with that word
 * removed. The text is an argument to a "%s" format, so a percent sign in it is not read as a
 * conversion.
 */
#include "WLogging.h"

#include <cstdint>
#include <cstring>

#include "LogToConsole.h"

void WLogging(const char* text)
{
    if (!text)
        return;
    struct Level
    {
        const char* word;
        int32_t level;
    };
    static const Level kLevels[] = {
        {"ERROR: ", TLQ550_LogToConsole::LEVEL_ERROR},
        {"WARNING: ", TLQ550_LogToConsole::LEVEL_WARNING},
        {"INFO: ", TLQ550_LogToConsole::LEVEL_INFO},
        {"DEBUG: ", TLQ550_LogToConsole::LEVEL_DEBUG},
    };
    TLQ550_LogToConsole log("cupsfilter");
    for (const Level& l : kLevels)
    {
        // The match is case-sensitive and includes the space: "ERROR: x" is logged as error "x",
        // while "ERROR:x" fits no row and goes out whole as debug.
        const std::size_t n = std::strlen(l.word);
        if (std::strncmp(text, l.word, n) != 0)
            continue;
        if (l.level == TLQ550_LogToConsole::LEVEL_ERROR)
            log.error("%s", text + n);
        else if (l.level == TLQ550_LogToConsole::LEVEL_WARNING)
            log.warning("%s", text + n);
        else if (l.level == TLQ550_LogToConsole::LEVEL_INFO)
            log.info("%s", text + n);
        else
            log.debug("%s", text + n);
        return;
    }
    log.debug("%s", text);
}

bool WLoggingDebugEnabled()
{
    return TLQ550_LogToConsole("cupsfilter").debugEnabled();
}
