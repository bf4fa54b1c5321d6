#include "TLQ550_HttpGet.h"

#include <curl/curl.h>

#include <mutex>

#include "LogToConsole.h"
#include "Utf8.h"

namespace
{
// A logger at the level in force now.
TLQ550_LogToConsole Log()
{
    return TLQ550_LogToConsole("HttpGet");
}

struct Transfer
{
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* context)
{
    Transfer& transfer = *static_cast<Transfer*>(context);
    const size_t n = size * count;
    if (transfer.body.size() + n > TLQ550_HttpGet::kMaxBodyBytes)
    {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, n);
    return n;
}

int Progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const Transfer& transfer = *static_cast<Transfer*>(context);
    return transfer.cancelled && *transfer.cancelled ? 1 : 0;
}

bool ParsesAsUrl(const std::string& url)
{
    CURLU* handle = curl_url();
    const bool ok = handle && curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    curl_url_cleanup(handle);
    return ok;
}
}  // namespace

std::optional<std::string> TLQ550_HttpGet::Get(const std::string& url, std::optional<TLQ550_PollError>& error,
                                               const std::atomic<bool>* cancelled)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (!ParsesAsUrl(url))
    {
        Log().error("not a URL: \"%s\"", url.c_str());
        error = TLQ550_PollError{kURLErrorDomain, kNothingCameErrorCode};
        return std::nullopt;
    }
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        error = TLQ550_PollError{kCurlErrorDomain, CURLE_FAILED_INIT};
        return std::nullopt;
    }
    Transfer transfer;
    transfer.cancelled = cancelled;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (transfer.tooLarge)
    {
        Log().error("GET \"%s\": body larger than %zu bytes", url.c_str(), kMaxBodyBytes);
        error = TLQ550_PollError{kHttpErrorDomain, kHttpBodyTooLargeCode};
        return std::nullopt;
    }
    if (code != CURLE_OK)
    {
        Log().debug("GET \"%s\" failed: %s", url.c_str(), curl_easy_strerror(code));
        error = TLQ550_PollError{kCurlErrorDomain, static_cast<long>(code)};
        return std::nullopt;
    }
    if (status < 200 || status > 299)
    {
        Log().error("GET \"%s\": status %ld", url.c_str(), status);
        error = TLQ550_PollError{kHttpErrorDomain, status};
        return std::nullopt;
    }
    if (transfer.body.empty())
    {
        Log().error("GET \"%s\": empty body", url.c_str());
        error = TLQ550_PollError{kHttpErrorDomain, kHttpEmptyBodyCode};
        return std::nullopt;
    }
    if (!IsWellFormedUtf8(reinterpret_cast<const unsigned char*>(transfer.body.data()), transfer.body.size()))
    {
        Log().error("GET \"%s\": body is not UTF-8", url.c_str());
        error = TLQ550_PollError{kHttpErrorDomain, kHttpBodyNotUtf8Code};
        return std::nullopt;
    }
    return transfer.body;
}
