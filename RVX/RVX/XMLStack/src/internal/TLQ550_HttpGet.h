// One synchronous HTTP GET through libcurl: 3 s in all, no cache, at most
// 5 redirects over http(s), a body of at most 16 MiB that must be UTF-8.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "PollError.h"

class TLQ550_HttpGet
{
public:
    TLQ550_HttpGet() = delete;

    static const long kTimeoutMilliseconds = 3000;
    static const size_t kMaxBodyBytes = 16u << 20;

    // The body text; nothing with error set when the URL does not parse
    // ("NSURLErrorDomain" -1000), the transfer fails ("curl_error"), the
    // status is not 2xx, or the body is empty, too large or not UTF-8
    // ("http_error"). Setting cancelled ends a transfer early. A URL's
    // failure, a time-out or a refused or reset connection as much as a bad
    // answer, is an ERROR line once, and again only after the URL was
    // fetched or failed another way; repeats are debug lines.
    static std::optional<std::string> Get(const std::string& url, std::optional<TLQ550_PollError>& error,
                                          const std::atomic<bool>* cancelled = nullptr);
};
