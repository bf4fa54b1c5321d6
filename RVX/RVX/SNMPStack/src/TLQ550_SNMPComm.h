// Reads one OID from a printer with SNMP version 2c through Net-SNMP, as a
// single GET or as a walk of the OID's subtree, synchronously. Class-level
// operations only; the library is initialised once per process without
// MIBs and without configuration files, so OIDs are numeric.
#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <string>

#include "PollError.h"

class TLQ550_SNMPComm
{
public:
    TLQ550_SNMPComm() = delete;

    typedef std::map<std::string, std::string> Values;  // OID text -> UTF-8 value text

    // Every variable of the answer, OID text (no leading dot) to value text;
    // nothing when no session could be opened. error receives an
    // "snmp_error" error when the first request fails and is left untouched
    // otherwise. A walk ends when it leaves the subtree, at an exception
    // value, at an OID that does not increase, after kMaxWalkSteps requests,
    // or when cancelled is set. An OID text that does not parse answers an
    // empty result (logged). host is "name[:port]" as the library takes it.
    static std::optional<Values> snmpV2RetrieveOID(const std::string& oid, const std::string& host,
                                                   const std::string& communityName, bool walk,
                                                   std::optional<TLQ550_PollError>* error,
                                                   const std::atomic<bool>* cancelled = nullptr);

    // True for the error of a first request that had no answer within the
    // time-out and its retry: nobody answered at all.
    static bool IsTimeout(const TLQ550_PollError& error);

    // Sub-identifiers in decimal joined by ".".
    static std::string ConvertOIDArray(const unsigned long* oid, size_t count);

    // The time-out of one request in microseconds (one retry follows);
    // negative means the library's default.
    static void SetTimeoutMicroseconds(long timeout);
    static long TimeoutMicroseconds();

    static const size_t kMaxValueBytes = 512;
    static const unsigned kMaxWalkSteps = 10000;

    // The text of an octet string: at most kMaxValueBytes bytes of UTF-8,
    // cut on a character boundary; ill-formed input becomes U+FFFD.
    static std::string OctetStringText(const unsigned char* bytes, size_t length);
};
