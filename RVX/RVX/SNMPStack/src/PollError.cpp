/*
 * Defines the error domain strings once, for the header's extern declarations.
 */
#include "PollError.h"

const char* const kURLErrorDomain = "NSURLErrorDomain";
const char* const kSnmpErrorDomain = "snmp_error";
const char* const kHttpErrorDomain = "http_error";
const char* const kCurlErrorDomain = "curl_error";
