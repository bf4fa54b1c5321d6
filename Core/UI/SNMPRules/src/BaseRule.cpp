/*
 * Files the variables of an answer under the name of the request whose OID they extend, and lets
 * the derived rule parse once it calls its data complete. InitialiseOID has to run first, since
 * filtering drops whatever matches no registered OID. Filed rows outlive the answer, so a table
 * may arrive in pieces.
 */
#include "BaseRule.h"

IRule::RuleOIDRequest WalkedRequest(const std::string& oid, const std::string& name)
{
    IRule::RuleOIDRequest request;
    request.oid = oid;
    request.name = name;
    request.walk = true;
    request.reserved = 0;
    return request;
}

void BaseRule::InitialiseOID(const RuleOIDRequest& request)
{
    m_RequestedOIDs.emplace(request.oid, request);
    m_ReceivedValues.emplace(request.name, Rows());
}

void BaseRule::FilterRequestedOIDs(const SnmpAnswer& answer)
{
    for (const auto& variable : answer)
    {
        // The last sub-identifier is the row: "1.3.6.1.2.1.43.18.1.1.4.1.7" belongs to request
        // "1.3.6.1.2.1.43.18.1.1.4.1" and is filed as row "7".
        const std::string::size_type dot = variable.first.rfind('.');
        if (dot == std::string::npos)
            continue;
        auto request = m_RequestedOIDs.find(variable.first.substr(0, dot));
        if (request == m_RequestedOIDs.end())
            continue;
        m_ReceivedValues[request->second.name][variable.first.substr(dot + 1)] = variable.second;
    }
}

bool BaseRule::TryParse(const SnmpAnswer& answer)
{
    FilterRequestedOIDs(answer);
    if (!IsDataComplete())
        return false;
    return TryParseRequestedOIDs();
}

std::list<IRule::RuleOIDRequest> BaseRule::RetrieveOIDToQuery()
{
    std::list<RuleOIDRequest> requests;
    for (const auto& entry : m_RequestedOIDs)
        requests.push_back(entry.second);
    return requests;
}

void BaseRule::ClearData()
{
    for (auto& entry : m_ReceivedValues)
        entry.second.clear();
}

const BaseRule::Rows& BaseRule::RowsOf(const std::string& name) const
{
    static const Rows kNone;
    auto it = m_ReceivedValues.find(name);
    return it == m_ReceivedValues.end() ? kNone : it->second;
}
