// Owns the SNMP rules, gathers their OIDs into one request list and hands
// every answer to all of them.
#pragma once

#include <list>
#include <vector>

#include "IDataModel.h"
#include "IRule.h"

class RuleEngine
{
public:
    // The configuration rule takes part only when "AutoDetect" reads "Yes" now.
    explicit RuleEngine(IDataModel* pDataModel);
    virtual ~RuleEngine();
    RuleEngine(const RuleEngine&) = delete;
    RuleEngine& operator=(const RuleEngine&) = delete;

    // Every rule's requests, rule after rule; a request two rules make appears twice.
    std::list<IRule::RuleOIDRequest> RetrieveOIDListToQuery();
    // Every rule parses; true when at least one wrote.
    bool TryToParse(const SnmpAnswer& answer);
    void ClearData();

private:
    IDataModel* m_pDataModel;     // not owned
    std::vector<IRule*> m_Rules;  // owned
};
