#include "TLQ550_HttpGet.h"

#include <curl/curl.h>

#include <map>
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

// The last failure of each URL. A poller asks again every few seconds, so a
// failure is logged once, and again only after the URL was fetched or failed
// another way.
class FailureMemory
{
public:
    // True when the URL's last failure was another one, or there was none.
    bool IsNews(const std::string& url, const TLQ550_PollError& error)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto found = m_last.find(url);
        if (found != m_last.end() && found->second == error)
            return false;
        m_last[url] = error;
        return true;
    }
    void Forget(const std::string& url)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_last.erase(url);
    }

private:
    std::mutex m_lock;
    std::map<std::string, TLQ550_PollError> m_last;
};

FailureMemory& Failures()
{
    static FailureMemory memory;
    return memory;
}

// Sets error and logs what went wrong with the URL: as an error when the
// failure is news, otherwise as a debug line.
void Fail(const std::string& url, std::optional<TLQ550_PollError>& error, const TLQ550_PollError& failure,
          const std::string& what)
{
    error = failure;
    if (Failures().IsNews(url, failure))
        Log().error("%s", what.c_str());
    else
        Log().debug("%s", what.c_str());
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

    const std::string quoted = LogQuoted(url, 200);
    if (!ParsesAsUrl(url))
    {
        Fail(url, error, TLQ550_PollError{kURLErrorDomain, kNothingCameErrorCode}, "not a URL: " + quoted);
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
        Fail(url, error, TLQ550_PollError{kHttpErrorDomain, kHttpBodyTooLargeCode},
             "GET " + quoted + ": body larger than " + std::to_string(kMaxBodyBytes) + " bytes");
        return std::nullopt;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK)
    {
        // Cancelled: says nothing about the document.
        Log().debug("GET %s cancelled", quoted.c_str());
        error = TLQ550_PollError{kCurlErrorDomain, static_cast<long>(code)};
        return std::nullopt;
    }
    if (code != CURLE_OK)
    {
        // A time-out, a refused or reset connection: the poller gives up
        // after a few of these, so the first is the only word the log gets.
        Fail(url, error, TLQ550_PollError{kCurlErrorDomain, static_cast<long>(code)},
             "GET " + quoted + " failed: " + curl_easy_strerror(code));
        return std::nullopt;
    }
    if (status < 200 || status > 299)
    {
        Fail(url, error, TLQ550_PollError{kHttpErrorDomain, status},
             "GET " + quoted + ": status " + std::to_string(status));
        return std::nullopt;
    }
    if (transfer.body.empty())
    {
        Fail(url, error, TLQ550_PollError{kHttpErrorDomain, kHttpEmptyBodyCode}, "GET " + quoted + ": empty body");
        return std::nullopt;
    }
    if (!IsWellFormedUtf8(reinterpret_cast<const unsigned char*>(transfer.body.data()), transfer.body.size()))
    {
        Fail(url, error, TLQ550_PollError{kHttpErrorDomain, kHttpBodyNotUtf8Code},
             "GET " + quoted + ": body is not UTF-8");
        return std::nullopt;
    }
    Failures().Forget(url);
    return transfer.body;
}
