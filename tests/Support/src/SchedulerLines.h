// What the CUPS scheduler makes of a filter's standard error: it reads it
// line by line, cuts a line over 2,047 bytes into pieces that it reads as
// lines of their own, and obeys one that begins "PPD:", "STATE:" or "ATTR:".
// A filter's line is safe when it begins with a level word and stays well
// under the cut.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "LogToConsole.h"

namespace schedulerlines
{
inline bool BeginsWithLevelWord(const std::string& line)
{
    for (const char* word : {"DEBUG: ", "INFO: ", "WARNING: ", "ERROR: "})
        if (line.compare(0, std::char_traits<char>::length(word), word) == 0)
            return true;
    return false;
}

// The lines of text that do not begin with a level word or are longer than
// the logger's bound (its newline counted); a last line without its end too.
inline std::vector<std::string> UnsafeLines(const std::string& text)
{
    std::vector<std::string> unsafe;
    std::size_t from = 0;
    while (from < text.size())
    {
        std::size_t end = text.find('\n', from);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        if (!ended || !BeginsWithLevelWord(line) || line.size() + 1 > TLQ550_LogToConsole::kMaxLineBytes)
            unsafe.push_back(line.size() > 200 ? line.substr(0, 200) + "... (" + std::to_string(line.size()) + ")"
                                               : line);
        from = end + 1;
    }
    return unsafe;
}
}  // namespace schedulerlines
