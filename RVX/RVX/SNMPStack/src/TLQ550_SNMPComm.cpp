/*
 * Turns one numeric OID into a map of returned OIDs and printable values, over a session that is
 * opened and closed within the call. GET and walk share one loop: a GET passes through it once,
 * while a walk feeds the last accepted OID into the next GET-NEXT until a stop condition holds.
 * Values are rendered by their ASN.1 type, octet strings through a UTF-8 decoder with a length
 * cap. The time-out is shared by the whole process and read while a session is set up, so a change
 * affects later calls only.
 */
#include "TLQ550_SNMPComm.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "LogToConsole.h"
#include "Utf8.h"

namespace
{
// Atomic, as one thread may set it while a polling thread reads it. The initial -1 keeps the
// library's default.
std::atomic<long> g_timeout{-1};

// A logger at the level in force now.
TLQ550_LogToConsole Log()
{
    return TLQ550_LogToConsole("SNMPComm");
}

// Once per process: numeric OIDs only, so no MIB is loaded and no
// configuration or persistent file is read or written.
void InitialiseLibrary()
{
    static std::once_flag once;
    // Concurrent first requests wait here until one of them has finished the set-up, so none opens
    // a session on a half-initialised library.
    std::call_once(once, [] {
        // The options have to be in place before init_snmp, which acts on them.
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 0);
        netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIBDIRS, "");
        // Without MIBS in the environment the library loads a default list
        // of modules, complaining on stderr for each one it cannot find. An
        // empty list from a remembered configuration line instead of a
        // setenv: the first request can start while another thread (the
        // HTTP client) reads the environment.
        char noModules[] = "mibs :";  // the library keeps a copy
        netsnmp_config_remember(noModules);
        init_snmp("snmpapp");
    });
}

// Version 2c reports a missing object or the end of the MIB as a value type inside a successful
// response, so the error status alone does not reveal it.
bool IsException(u_char type)
{
    return type == SNMP_NOSUCHOBJECT || type == SNMP_NOSUCHINSTANCE || type == SNMP_ENDOFMIBVIEW;
}

// The type decides which member of the val union is valid. A type without a rendering gives an
// empty text, and the caller still enters its OID in the result.
std::string ValueText(const netsnmp_variable_list& var)
{
    char buffer[64];
    switch (var.type)
    {
        case ASN_INTEGER: std::snprintf(buffer, sizeof buffer, "%ld", *var.val.integer); return buffer;
        case ASN_BIT_STR: {
            // Sized from the value: 2 bytes give 2 * 8 + 64 = 80 characters. A negative return
            // means that the text did not fit.
            std::vector<char> text(var.val_len * 8 + 64);
            if (snprint_bitstring(text.data(), text.size(), &var, nullptr, nullptr, nullptr) < 0)
                return std::string();
            return text.data();
        }
        case ASN_OCTET_STR:
        case ASN_OPAQUE: return TLQ550_SNMPComm::OctetStringText(var.val.string, var.val_len);
        case ASN_NULL: return std::string();
        case ASN_OBJECT_ID: {
            std::string text;
            // val_len counts bytes, hence the division: 80 bytes of 8-byte elements are 10
            // sub-identifiers. Unlike ConvertOIDArray this puts a dot in front as well, so 1.3.6
            // reads ".1.3.6".
            for (size_t i = 0; i < var.val_len / sizeof(oid); ++i)
                text += "." + std::to_string(static_cast<unsigned long>(var.val.objid[i]));
            return text;
        }
        case ASN_IPADDRESS:
            if (var.val_len < 4)
                return std::string();
            std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d", var.val.string[0], var.val.string[1], var.val.string[2],
                          var.val.string[3]);
            return buffer;
        case ASN_COUNTER:
        case ASN_GAUGE:
        case ASN_TIMETICKS:
        case ASN_UINTEGER:
            // These types are 32 bits wide but sit in a long. The mask drops any sign extension: a
            // stored -1 prints as 4294967295.
            std::snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(*var.val.integer) & 0xffffffffUL);
            return buffer;
        case ASN_COUNTER64: {
            // The two halves are 32 bits each: high 1 and low 5 give 4294967301.
            const uint64_t value = (static_cast<uint64_t>(var.val.counter64->high) << 32) | var.val.counter64->low;
            std::snprintf(buffer, sizeof buffer, "%" PRIu64, value);
            return buffer;
        }
        default: std::fprintf(stderr, "snprint_value: asn type not handled %d\n", var.type); return std::string();
    }
}
}  // namespace

void TLQ550_SNMPComm::SetTimeoutMicroseconds(long timeout)
{
    g_timeout = timeout;
}

long TLQ550_SNMPComm::TimeoutMicroseconds()
{
    return g_timeout;
}

bool TLQ550_SNMPComm::IsTimeout(const TLQ550_PollError& error)
{
    // The domain is compared too, because a code has a meaning only within its domain.
    return error.domain == kSnmpErrorDomain && error.code == SNMPERR_TIMEOUT;
}

std::string TLQ550_SNMPComm::ConvertOIDArray(const unsigned long* oid, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        text += std::to_string(oid[i]);
        if (i + 1 < count)
            text += ".";
    }
    return text;
}

std::string TLQ550_SNMPComm::OctetStringText(const unsigned char* bytes, size_t length)
{
    // Decoding gives at most one character per input byte, so this is large enough, and the extra
    // element keeps the buffer non-empty for a zero length.
    std::vector<wchar_t> wide(length + 1);
    const size_t count = DecodeUtf8(bytes, length, wide.data());
    std::string text;
    char encoded[4];
    for (size_t i = 0; i < count; ++i)
    {
        const size_t n = EncodeUtf8(wide[i], encoded);
        // The size is checked before appending: with 511 bytes collected, a two-byte character
        // would make 513, so the text ends at 511.
        if (text.size() + n > kMaxValueBytes)
            break;
        text.append(encoded, n);
    }
    return text;
}

std::optional<TLQ550_SNMPComm::Values> TLQ550_SNMPComm::snmpV2RetrieveOID(const std::string& oidText,
                                                                          const std::string& host,
                                                                          const std::string& communityName, bool walk,
                                                                          std::optional<TLQ550_PollError>* error,
                                                                          const std::atomic<bool>* cancelled)
{
    InitialiseLibrary();
    Values result;

    netsnmp_session settings;
    snmp_sess_init(&settings);
    // The session structure takes non-const pointers, hence the writable, terminated copies. They
    // have to live until snmp_sess_open has made its own.
    std::vector<char> peer(host.begin(), host.end());
    peer.push_back('\0');
    std::vector<u_char> community(communityName.begin(), communityName.end());
    community.push_back('\0');
    settings.peername = peer.data();
    settings.version = SNMP_VERSION_2c;
    settings.community = community.data();
    // Leaves out the terminator, which would otherwise be sent as part of the community.
    settings.community_len = communityName.size();
    settings.retries = 1;
    if (g_timeout >= 0)
        settings.timeout = g_timeout;

    // The single-session API keeps this session out of the library's global list. Each return
    // after a successful open has to close it.
    void* session = snmp_sess_open(&settings);
    if (!session)
    {
        Log().error("no SNMP session for host %s", LogQuoted(host).c_str());
        return std::nullopt;
    }

    oid root[MAX_OID_LEN];
    size_t rootLength = MAX_OID_LEN;
    // rootLength goes in as the capacity and comes back as the number of sub-identifiers. Zero is
    // refused because the boundary below increments element rootLength - 1.
    if (!snmp_parse_oid(oidText.c_str(), root, &rootLength) || rootLength == 0)
    {
        Log().error("OID does not parse: \"%s\"", oidText.c_str());
        snmp_sess_close(session);
        return result;
    }
    // The first OID past the subtree.
    oid boundary[MAX_OID_LEN];
    std::copy(root, root + rootLength, boundary);
    // For the root 1.3.6.1.2 the boundary is 1.3.6.1.3: 1.3.6.1.2.9 sorts before it and is kept,
    // 1.3.6.1.3 itself ends the loop.
    ++boundary[rootLength - 1];

    oid current[MAX_OID_LEN];
    size_t currentLength = rootLength;
    std::copy(root, root + rootLength, current);

    // False for a GET, so the do loop runs exactly once.
    bool running = walk;
    bool first = true;
    unsigned steps = 0;
    do
    {
        netsnmp_pdu* request = snmp_pdu_create(walk ? SNMP_MSG_GETNEXT : SNMP_MSG_GET);
        snmp_add_null_var(request, current, currentLength);
        netsnmp_pdu* response = nullptr;
        // The library takes over the request; only the response has to be freed here.
        const int status = snmp_sess_synch_response(session, request, &response);
        ++steps;
        if (status != STAT_SUCCESS || !response || response->errstat != SNMP_ERR_NOERROR)
        {
            // Only a failing first request sets the error. When a later one fails, the walk just
            // ends and keeps the values it has.
            if (first)
            {
                long code = 0;
                if (status != STAT_SUCCESS || !response)
                {
                    int libraryError = 0, systemError = 0;
                    char* text = nullptr;
                    snmp_sess_error(session, &libraryError, &systemError, &text);
                    Log().error("SNMP request to %s failed: %s", LogQuoted(host).c_str(), text ? text : "");
                    // snmp_sess_error allocates the text for the caller; free accepts null.
                    free(text);
                    // The single-session API does not always keep the number.
                    if (status == STAT_TIMEOUT)
                        code = SNMPERR_TIMEOUT;
                    else
                        code = libraryError != 0 ? libraryError : SNMPERR_GENERR;
                }
                else
                {
                    Log().error("Error in packet from %s: %s", LogQuoted(host).c_str(),
                                snmp_errstring(response->errstat));
                    code = response->errstat;
                }
                if (error)
                    *error = TLQ550_PollError{kSnmpErrorDomain, code};
            }
            if (response)
                snmp_free_pdu(response);
            break;
        }
        first = false;
        for (netsnmp_variable_list* var = response->variables; var; var = var->next_variable)
        {
            // A result of zero or less means that the variable lies at or past the boundary.
            if (snmp_oid_compare(boundary, rootLength, var->name, var->name_length) <= 0 || IsException(var->type))
            {
                running = false;
                break;
            }
            // An agent that answers GET-NEXT with an OID that does not
            // increase would keep the walk going for ever.
            if (walk && snmp_oid_compare(var->name, var->name_length, current, currentLength) <= 0)
            {
                Log().warning("walk of %s on %s ends: the agent repeats an OID", oidText.c_str(),
                              LogQuoted(host).c_str());
                running = false;
                break;
            }
            // The library's oid need not be the same integer type as unsigned long, so the
            // elements are converted one by one.
            std::vector<unsigned long> name(var->name, var->name + var->name_length);
            result[ConvertOIDArray(name.data(), name.size())] = ValueText(*var);
            // The next GET-NEXT continues from the last accepted OID.
            currentLength = std::min<size_t>(var->name_length, MAX_OID_LEN);
            std::copy(var->name, var->name + currentLength, current);
        }
        snmp_free_pdu(response);
        if (steps >= kMaxWalkSteps)
        {
            Log().warning("walk of %s on %s ends after %u requests", oidText.c_str(), LogQuoted(host).c_str(), steps);
            running = false;
        }
        // Looked at between requests only: one in progress still runs to its answer or time-out,
        // and the values gathered so far are returned.
        if (cancelled && *cancelled)
            running = false;
    } while (running);

    snmp_sess_close(session);
    return result;
}
