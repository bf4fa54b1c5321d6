/*
 * Converts between UTF-8 and wide strings, replaces and splits wide text, and formats numbers as
 * wide strings. The two pointer-returning converters hand out malloc buffers that the caller must
 * release with free; the std::string variants manage their own memory. Number formatting writes to
 * a narrow stream from ClassicStream and then widens the result through stringToWString.
 */
#include "StringServices.h"

#include "Utf8.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iomanip>
#include <locale>
#include <new>
#include <sstream>
#include <type_traits>

namespace
{

std::ostringstream ClassicStream()
{
    std::ostringstream os;
    // Pins the format against the global locale, which could otherwise group digits or use a
    // decimal comma.
    os.imbue(std::locale::classic());
    return os;
}

}  // namespace

wchar_t* stringToWideString(const char* text)
{
    size_t n = text ? std::strlen(text) : 0;
    // One wide character per input byte is enough, as a UTF-8 sequence never decodes to more units
    // than it has bytes. Null text gives an empty string, so a null result means only that
    // allocation failed.
    wchar_t* buffer = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
    if (!buffer)
        return nullptr;
    size_t written = n ? DecodeUtf8(reinterpret_cast<const unsigned char*>(text), n, buffer) : 0;
    buffer[written] = 0;
    return buffer;
}

char* stringWithWideString(const wchar_t* text)
{
    size_t n = text ? std::wcslen(text) : 0;
    char* buffer = static_cast<char*>(std::malloc(8 * n + 1));
    if (!buffer)
        return nullptr;
    size_t written = 0;
    for (size_t i = 0; i < n; ++i)
        written += EncodeUtf8(text[i], buffer + written);
    buffer[written] = 0;
    return buffer;
}

std::wstring stringToWString(const std::string& text)
{
    // As stringToWideString: the text ends at its first NUL byte.
    const size_t n = std::strlen(text.c_str());
    std::wstring result(n, L'\0');
    // The string starts at its largest possible length and shrinks to what was decoded; "é" takes
    // two bytes but leaves one character.
    if (n)
        result.resize(DecodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), n, &result[0]));
    return result;
}

std::string stringFromWString(const std::wstring& text)
{
    // Passing c_str() ends the conversion at the first NUL character.
    char* buffer = stringWithWideString(text.c_str());
    if (!buffer)
        throw std::bad_alloc();
    std::string result(buffer);
    std::free(buffer);
    return result;
}

std::wstring Replace(std::wstring text, const std::wstring& pattern, const std::wstring& replacement)
{
    // An empty pattern matches at every position, so the loop below would never end.
    if (pattern.empty())
        return text;
    std::wstring::size_type at = text.find(pattern);
    while (at != std::wstring::npos)
    {
        text.replace(at, pattern.size(), replacement);
        // Resumes after the inserted text, so a replacement that contains the pattern is not
        // expanded again: "a" to "aa" terminates.
        at = text.find(pattern, at + replacement.size());
    }
    return text;
}

std::vector<std::wstring> splitOnNewline(const std::wstring& text)
{
    std::wstring unified = Replace(text, L"\r\n", L"\n");
    unified = Replace(unified, std::wstring(1, wchar_t(0x2028)), L"\n");
    unified = Replace(unified, L"\r", L"\n");
    std::vector<std::wstring> lines;
    std::wstring::size_type start = 0;
    for (;;)
    {
        std::wstring::size_type at = unified.find(L'\n', start);
        if (at == std::wstring::npos)
        {
            lines.push_back(unified.substr(start));
            return lines;
        }
        lines.push_back(unified.substr(start, at - start));
        // Skips a whole run of newlines, so blank lines inside the text vanish: "a\n\nb" gives "a"
        // and "b". A leading newline still yields an empty first line.
        start = unified.find_first_not_of(L'\n', at);
        if (start == std::wstring::npos)
        {
            // Text ending in newlines gets one empty last line: "a\n\n" gives "a" and "".
            lines.emplace_back();
            return lines;
        }
    }
}

std::wstring StringOf(int value)
{
    std::ostringstream os = ClassicStream();
    os << value;
    return stringToWString(os.str());
}

std::wstring WidthStringOf(int value, unsigned width)
{
    std::ostringstream os = ClassicStream();
    // The width is a minimum: 7 at width 3 gives "007", while 1234 stays "1234".
    os << std::setfill('0') << std::setw(static_cast<int>(width)) << value;
    return stringToWString(os.str());
}

std::wstring PrecisionStringOf(const double value, int decimals)
{
    std::ostringstream os = ClassicStream();
    // With fixed, the precision counts digits after the point, so 2.5 with 2 decimals gives
    // "2.50".
    os << std::fixed << std::setprecision(decimals) << value;
    return stringToWString(os.str());
}
