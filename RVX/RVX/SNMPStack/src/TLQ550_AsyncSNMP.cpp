/*
 * Runs SNMP tasks for a polling loop and turns the answers into one result per run. Run asks for
 * the task's OIDs one after the other through TLQ550_SNMPComm and files non-empty answers under
 * the requested OID. A run that collects nothing reports a general error in place of the last SNMP
 * one.
 */
#include "TLQ550_AsyncSNMP.h"

#include "UIServices.h"

// Comparing owners in both directions finds the same client even after it has expired; two tasks
// without a client match as well.
bool TLQ550_SnmpClientData::isEqualToClientData(const TLQ550_SnmpClientData& other) const
{
    return tag == other.tag && host == other.host && communityName == other.communityName &&
           walkTree == other.walkTree && repeat == other.repeat && oidList == other.oidList &&
           !client.owner_before(other.client) && !other.client.owner_before(client);
}

std::string TLQ550_SnmpClientData::description() const
{
    std::string text = "SnmpClientData tag: " + std::to_string(tag) + ", host: " + host +
                       ", walk: " + (walkTree ? "yes" : "no") + ", repeat: " + std::to_string(repeat.load()) +
                       ", OIDs:";
    for (const std::string& oid : oidList)
        text += " " + oid;
    return text;
}

void TLQ550_SnmpRunloopTraits::Run(const Task& task, const std::atomic<bool>& cancelled, Result& result,
                                   std::optional<TLQ550_PollError>& error)
{
    std::optional<TLQ550_PollError> slot;
    bool answered = false;
    for (const std::string& oid : task.oidList)
    {
        std::optional<TLQ550_PollError> failure;
        std::optional<TLQ550_SNMPComm::Values> values =
            TLQ550_SNMPComm::snmpV2RetrieveOID(oid, task.host, task.communityName, task.walkTree, &failure, &cancelled);
        if (failure)
            slot = failure;
        if (!slot && values && !values->empty())
            result[oid] = std::move(*values);
        // A printer that is off would make every further OID wait for its
        // own time-out and retry; one that has answered is asked for all.
        const bool timedOut = failure && TLQ550_SNMPComm::IsTimeout(*failure);
        if (timedOut && !answered)
            break;
        // An SNMP error status counts as an answer too: the printer is there, so a later time-out
        // does not end the run.
        answered = answered || (values && !timedOut);
        if (cancelled)
            break;
    }
    if (result.empty())
        error = TLQ550_PollError{kURLErrorDomain, kNothingCameErrorCode};
    else
        error = slot;
}

TLQ550_AsyncSNMP::TLQ550_AsyncSNMP(ui::IMainQueue* queue)
    : m_loop("SnmpRunloop", queue ? queue : ui::CurrentUIServices().mainQueue)
{
}
