// The error of one poller run: a domain and a code, nothing more. The
// wrappers only look at whether a run brought one.
#pragma once

#include <string>

struct TLQ550_PollError
{
    std::string domain;
    long code = 0;

    bool operator==(const TLQ550_PollError& other) const { return domain == other.domain && code == other.code; }
};

// A run that brought nothing at all, whatever the transport said.
extern const char* const kURLErrorDomain;  // "NSURLErrorDomain"
const long kNothingCameErrorCode = -1000;
// Net-SNMP failures; the code is the library's error number.
extern const char* const kSnmpErrorDomain;  // "snmp_error"
// HTTP answers that are no document; the code is the status, or one of the
// codes below.
extern const char* const kHttpErrorDomain;  // "http_error"
const long kHttpEmptyBodyCode = -1;
const long kHttpBodyNotUtf8Code = -2;
const long kHttpBodyTooLargeCode = -3;
// libcurl transport failures; the code is the CURLcode.
extern const char* const kCurlErrorDomain;  // "curl_error"
