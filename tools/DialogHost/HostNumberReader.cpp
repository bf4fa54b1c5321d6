/*
 * Turns a whole text into an int or a finite double with from_chars, which ignores the locale; the
 * result goes into a local first and is handed over once the checks have passed.
 */
#include "HostNumberReader.h"

#include <charconv>
#include <cmath>

namespace
{

// Where from_chars is to start: behind a leading "+", which it does not take,
// unless a second sign follows.
const char* NumberStart(const std::string& text)
{
    const char* first = text.data();
    if (!text.empty() && text[0] == '+')
    {
        // Without this test "+-5" would be read as -5, since from_chars does take a minus.
        if (text.size() > 1 && (text[1] == '+' || text[1] == '-'))
            return nullptr;
        ++first;
    }
    return first;
}

}  // namespace

bool TryReadWholeNumber(const std::string& text, int& number)
{
    const char* first = NumberStart(text);
    const char* last = text.data() + text.size();
    int value = 0;
    if (!first || first == last)
        return false;
    const auto result = std::from_chars(first, last, value, 10);
    // A ptr short of last means trailing text: "12a" stops at the "a" and is refused. A value
    // beyond int is reported in ec.
    if (result.ec != std::errc() || result.ptr != last)
        return false;
    number = value;
    return true;
}

bool TryReadDecimalNumber(const std::string& text, double& number)
{
    const char* first = NumberStart(text);
    const char* last = text.data() + text.size();
    double value = 0;
    if (!first || first == last)
        return false;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return false;
    number = value;
    return true;
}
