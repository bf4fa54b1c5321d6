// The printer's host name as settings give it, checked before it is used in
// a request or a URL.
#pragma once

#include <string>

// A name of letters, digits, "-", "_" and single dots, an IPv4 literal or a
// bracketed IPv6 literal, each with an optional ":port" (1 to 65535).
// Anything else ("/", "@", blanks, "..", an empty text) is refused.
bool IsValidPrinterHostName(const std::wstring& host);
