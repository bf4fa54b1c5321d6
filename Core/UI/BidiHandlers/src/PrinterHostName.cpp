/*
 * Decides whether a host text may be used in a request. A leading bracket selects the IPv6 branch;
 * otherwise the first colon splits the text into a name and a port, and each part goes to its own
 * check. The functions keep no state and only return a verdict; the text is not altered.
 */
#include "PrinterHostName.h"

namespace
{
bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsNameCharacter(wchar_t c)
{
    return IsAsciiDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'-' || c == L'_';
}

bool IsValidPort(const std::wstring& port)
{
    // At most five digits keep the value at 99999 or below, so the sum cannot overflow a long.
    // Leading zeros count as digits.
    if (port.empty() || port.size() > 5)
        return false;
    long value = 0;
    for (wchar_t c : port)
    {
        if (!IsAsciiDigit(c))
            return false;
        value = value * 10 + (c - L'0');
    }
    return value >= 1 && value <= 65535;
}

// Labels of name characters separated by single dots; an IPv4 literal
// passes as such a name too.
bool IsValidName(const std::wstring& name)
{
    if (name.empty() || name.front() == L'.' || name.back() == L'.')
        return false;
    wchar_t previous = 0;
    for (wchar_t c : name)
    {
        if (c == L'.')
        {
            // A dot straight after a dot means an empty label, so "a..b" is refused.
            if (previous == L'.')
                return false;
        }
        else if (!IsNameCharacter(c))
            return false;
        previous = c;
    }
    return true;
}

bool IsValidIpv6(const std::wstring& address)
{
    if (address.size() < 2)
        return false;
    for (wchar_t c : address)
        if (!(IsAsciiDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F') || c == L':' || c == L'.'))
            return false;
    // The colon is required, so dotted digits alone in brackets are refused.
    return address.find(L':') != std::wstring::npos;
}
}  // namespace

bool IsValidPrinterHostName(const std::wstring& host)
{
    if (host.empty())
        return false;
    if (host.front() == L'[')
    {
        const std::wstring::size_type close = host.find(L']');
        // For "[a:b]:80" close is 4, the address is "a:b" and the rest is ":80". With "[]" the
        // address is empty and is refused.
        if (close == std::wstring::npos || !IsValidIpv6(host.substr(1, close - 1)))
            return false;
        const std::wstring rest = host.substr(close + 1);
        return rest.empty() || (rest.front() == L':' && IsValidPort(rest.substr(1)));
    }
    const std::wstring::size_type colon = host.find(L':');
    if (colon == std::wstring::npos)
        return IsValidName(host);
    // "printer:9100" splits at 7 into "printer" and "9100". A second colon would fall into the
    // port and fail its digit check.
    return IsValidName(host.substr(0, colon)) && IsValidPort(host.substr(colon + 1));
}
