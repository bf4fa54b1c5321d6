// Where a print job's document starts by the filter's rule: the first line,
// or piece of a line longer than 1,023 bytes, that without the Ctrl-D bytes
// it starts with and with its first byte set to "%" begins with "%!PS" or
// "%PDF". The filter writes that piece with "%" first and everything after
// it; the lines ahead of it are dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

inline std::optional<std::string> DocumentFromHeader(const std::string& input)
{
    std::size_t at = 0;
    while (at < input.size())
    {
        std::size_t end = at;
        while (end < input.size() && end - at < 1023 && input[end] != '\n' && input[end] != '\r')
            ++end;
        if (end < input.size() && end - at < 1023)
            ++end;  // the line end belongs to the line
        std::size_t start = at;
        while (start < end && input[start] == '\x04')
            ++start;
        std::string line = input.substr(start, end - start);
        at = end;
        if (line.empty())
            continue;
        line[0] = '%';
        if (line.compare(0, 4, "%!PS") == 0 || line.compare(0, 4, "%PDF") == 0)
            return line + input.substr(end);
    }
    return std::nullopt;
}
